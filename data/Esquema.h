#pragma once

#include <QString>
#include <QStringList>

// Schema files (db/server.sql, db/workstation.sql): statements end with ";"
// at the end of a line; lines starting with "--" are comments.
namespace Esquema {

QStringList sentencias(const QString &text);
// Runs every statement of the file on an open connection; raises DbError.
void cargar(const QString &conexion, const QString &path);
// The installation rows' statements of one table ("insert ... into <table>").
QStringList filasDeInstalacion(const QString &path, const QString &table);
// Where the schemas are: beside the program (share/db or ../db), or the
// folder named by DOVRANA_DB_DIR.
QString carpeta();

// The characters a text column of the connection's database holds; 0 for a
// column that is no text column or is not there, and while the connection is
// not open. The lengths are read from the database's own schema once per
// connection; raises DbError.
int longitud(const QString &conexion, const QString &tabla, const QString &columna);

} // namespace Esquema
