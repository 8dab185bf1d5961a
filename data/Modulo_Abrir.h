#pragma once

#include "Recordset.h"
#include "Settings.h"

#include <QString>
#include <QStringList>
#include <vector>

// The two connections, one shared recordset per table with its opener, and
// the shared scratch recordsets.
namespace Modulo_Abrir {

inline const QString Conexion = QStringLiteral("Conexion");
inline const QString Conexion_Local = QStringLiteral("Conexion_Local");

enum class Base { Servidor, Local };

struct Tabla
{
    QString nombre;    // the table's name, case as the database spells it
    Base base;         // which connection holds it
    QString sentencia; // what its opener runs (the whole table)
    // Whether the table has a shared whole-table copy. The tables that grow
    // with the clinic's years (owners, animals, products, the clinical
    // history, the documents and their lines) have none: they are read by
    // key or a page at a time through the data modules, and Abrir or
    // abrirAlUsar of one raises DbError as for a table with no opener. The
    // staging tables of the listings whose viewers read the server have none
    // either: nothing reads them.
    bool copia = true;
};

// Every table the login checks or that has an opener, in the order of the
// login's openers, then those opened only by their windows.
const std::vector<Tabla> &tablas();
const Tabla *tabla(const QString &nombre);
// Whether the table has a shared copy that Abrir and abrirAlUsar re-open.
bool tieneCopia(const QString &nombre);

// The openers run by the login, in order.
QStringList ordenServidor();
QStringList ordenLocal();

// Opens (again) a named connection the way the system's connections are
// opened; raises DbError. The login's two connections come from the
// workstation settings through Conectar_Servidor and Conectar_Local.
void abrirConexion(const QString &name, const ConnectionSettings &settings);

// Open (again) each connection; raises DbError. Its tables' shared
// recordsets are read when next handed out (abrirAlUsar), so whatever a
// window reads first is what the server holds then.
void Conectar_Servidor();
void Conectar_Local();

// Re-opens the table's shared recordset ("Abrir_mascotas" is Abrir("mascotas")).
// Raises DbError; a failure leaves the variable holding what it held.
void Abrir(const QString &tabla);
void Abrir_Vacio();
// Re-opens the table's shared recordset when rs() next hands it out, rather
// than now: for a window that needs fresh rows of a large table only for
// whoever reads it later. A failed re-open raises DbError from rs() and is
// tried again at the next rs().
void abrirAlUsar(const QString &tabla);

// The module-wide recordset variables, by name: "rs_mascotas" for each table,
// and the scratch ones "rs_general", "rs_aux1" … "rs_aux11", "rs_vacio".
// A variable never opened holds a closed recordset.
RecordsetPtr &rs(const QString &variable);

// A new recordset on a connection, with the system's settings.
RecordsetPtr nuevo(const QString &conexion);

// Runs one statement with its values bound on a connection and hands back
// its recordset (the rows of a select; nothing to read after a write).
// Raises DbError.
RecordsetPtr ejecutar(const QString &conexion, const QString &sql,
                      const QVariantList &valores = {});

// Drops both connections and every shared recordset (tests, exit).
void cerrarTodo();

// Whether the named connection exists and is open.
bool conexionAbierta(const QString &conexion);
// Closes the named connection; it opens again at its next statement.
void cerrarConexion(const QString &conexion);

// A copy of a connection under a name of its own, for a thread that reads
// beside the windows: opened when made (raises DbError), closed and dropped
// when it ends. Recordsets on it must end before it does.
class ConexionAparte
{
public:
    ConexionAparte(const QString &fuente, const QString &nombre);
    ~ConexionAparte();
    ConexionAparte(const ConexionAparte &) = delete;
    ConexionAparte &operator=(const ConexionAparte &) = delete;

    const QString &nombre() const { return m_nombre; }

private:
    QString m_nombre;
};

} // namespace Modulo_Abrir
