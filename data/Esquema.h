#pragma once

#include <QString>
#include <QStringList>
#include <limits>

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

// The values a number column holds: DECIMAL(14,4) from -9999999999.9999 to
// 9999999999.9999 with 4 decimals, INT UNSIGNED from 0 to 4294967295 with
// none. A number that fits is stored as it is: the database neither refuses
// it nor rounds it.
struct Rango
{
    double minimo = -std::numeric_limits<double>::max();
    double maximo = std::numeric_limits<double>::max();
    int decimales = -1; // -1: as many as a double holds

    // The narrower of the two: within both, with the fewer decimals.
    Rango y(const Rango &otro) const;
    bool admite(double valor) const;
};
// The column's range; the widest one for a column that is no number column
// or is not there, and while the connection is not open. Read like the
// lengths; raises DbError.
Rango rango(const QString &conexion, const QString &tabla, const QString &columna);

} // namespace Esquema
