#pragma once

#include <QString>

class DbError;

// How the consultation tells a database failure: the window's own words, then
// the cause in Spanish with the database's number, in a critical box under the
// program's title.
namespace FalloConsulta {

// The window's words, then the cause with the database's number.
QString texto(const QString &palabras, const DbError &e);

void avisar(const QString &palabras, const DbError &e);

} // namespace FalloConsulta
