#pragma once

#include "Recordset.h"

#include <QString>
#include <QVariantList>

#include <optional>

// The users' table (usuarios) as the login, the password change and the
// staff registry read and write it. Every function raises DbError.
namespace UsuariosDatos {

// The rows of the users whose login the server takes for `login` (its
// comparison ignores trailing blanks), by number: login, clave,
// nombre_usuario, nivel, id_usuario, dato1, dato2, profesion. The caller
// compares the login and the password exactly.
RecordsetPtr deLogin(const QString &login);
// Whether there is any user at all.
bool hayUsuarios();

// The stored password hash of the user; none when the user is gone.
std::optional<QString> clave(int idUsuario);
// Replaces the user's password hash `anterior`, as read by clave(), with
// `nueva`. Another workstation's change of the password since, or the user's
// deletion, writes nothing and raises DbError::filaNoEncontrada().
void cambiarClave(int idUsuario, const QString &anterior, const QString &nueva);

// The staff registry's grid: every user, its columns in the grid's order.
// The user's number travels in the last one (columnaId), which the grid
// hides: identity numbers are not unique.
QString listado();
constexpr int columnaId = 10;

// The grid's search: the users whose identity number, or whose name,
// contains the word as typed.
enum class BuscarPor { Cedula, Nombre };
void busqueda(BuscarPor campo, const QString &word, QString &sql, QVariantList &params);

} // namespace UsuariosDatos
