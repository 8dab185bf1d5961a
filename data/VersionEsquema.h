#pragma once

#include <QString>

// The schema version each database was brought to (its table version_esquema,
// one row per schema file, written by the last statement of db/server.sql and db/workstation.sql)
// against the version this program was built for (read from the same files at
// build time). A database older than the program lacks what the document
// windows write; the program says so once when it connects and opens none of
// them until the databases are brought up to date.
namespace VersionEsquema {

enum class Base { Servidor, Estacion };

// The version the program was built for.
int requerida(Base base);

// The version of that schema the database on the connection holds: 0 for a
// database made before versions were recorded (no table, or no row). Raises
// DbError on any other failure.
int leida(Base base, const QString &conexion);

// Reads the database's version and keeps it for alDia() and aviso(); the
// connect procedures call it once the connection is open.
void comprobar(Base base, const QString &conexion);
// Forgets what comprobar() kept (the connections were closed).
void olvidar();

// True unless a database checked since the connections opened holds a
// version older than the program's.
bool alDia();

// The one message that says which database is behind and what to run; empty
// while alDia().
QString aviso();

} // namespace VersionEsquema
