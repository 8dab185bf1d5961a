#pragma once

#include "ConsultaPaginas.h"
#include "Recordset.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The users (usuarios) as the sale's frames list them as its service
// providers, and as the login, the password change, the staff registry and
// the consultation's printouts read and write them. Each raises DbError.
namespace Usuarios {

// nombre_usuario of every user, or of those whose name is like the pattern (a
// Cajas pattern, '!' escaping).
RecordsetPtr nombres();
RecordsetPtr nombresCon(const QString &patron);
// id_usuario and nombre_usuario of every user.
RecordsetPtr numerosYNombres();
// tipo and pfijo (the commission's type and fixed percentage) of the user of
// that number; no row when there is none.
RecordsetPtr comision(qint64 idUsuario);

// ---- the login, the password change, the staff registry, the printouts -------

// The rows of the users whose login the server takes for `login` (its
// comparison ignores trailing blanks), by number: login, clave,
// nombre_usuario, nivel, id_usuario, dato1, dato2, profesion.
RecordsetPtr deLogin(const QString &login);
// Whether there is any user at all.
bool hayUsuarios();

// The stored password hash of the user; none when the user is gone.
std::optional<QString> clave(int idUsuario);
// Replaces the user's password hash `anterior` with `nueva`; how many rows
// changed (none when the hash or the user is not there any more).
qint64 cambiarClave(int idUsuario, const QString &anterior, const QString &nueva);

// The staff registry's grid: every user (CEDULA, NOMBRE, LOGIN, PROFESION,
// FECHA_NACIMIENTO, TLF_CASA, TLF_CEL, EMAIL, DIRECCION, NIVEL, ID), read a
// page at a time; and those whose identity number, or whose name, matches
// the like pattern (! escapes).
ConsultaPaginas listado();
enum class BuscarPor { Cedula, Nombre };
ConsultaPaginas busqueda(BuscarPor campo, const QString &patron);

// Profession and registration numbers of the first user (by number) stored
// under exactly that name (the column's comparison ignores case, the name
// must be the same); none when none is.
struct Profesional
{
    QString profesion, dato1, dato2;
};
std::optional<Profesional> profesionalDeNombre(const QString &nombre);

} // namespace Usuarios
