#pragma once

#include <QDate>
#include <QString>

// The age of an animal as its windows show it.
namespace Modulo_CalcularEdad {

// "<years> años <months> meses ", with the trailing blank; the words never
// change with the number ("1 años"), and a birth date ahead of today gives
// a negative year.
QString CalcularEdad(const QDate &nacimiento);
// The same, counted up to the given day.
QString CalcularEdad(const QDate &nacimiento, const QDate &hoy);

} // namespace Modulo_CalcularEdad
