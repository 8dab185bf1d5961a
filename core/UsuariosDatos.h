#pragma once

#include "EscriturasFila.h"
#include "Rechazo.h"
#include "Recordset.h"
#include "Usuarios.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class ModeloPaginas;

// The users' table (usuarios) as the login, the password change, the staff
// registry and the consultation's veterinarians read and write it. Every
// function raises DbError.
namespace UsuariosDatos {

// The rows of the users whose login the server takes for `login` (its
// comparison ignores trailing blanks), by number: login, clave,
// nombre_usuario, nivel, id_usuario, dato1, dato2, profesion. The caller
// compares the login and the password exactly.
RecordsetPtr deLogin(const QString &login);
// The session's six user values (Module_variable) from the current row of
// a read with deLogin's columns: the user who logs in, or who takes the
// consultation over.
void aSesion(const Recordset &usuario);
// Whether there is any user at all.
bool hayUsuarios();

// The stored password hash of the user; none when the user is gone.
std::optional<QString> clave(int idUsuario);
// Replaces the user's password hash `anterior`, as read by clave(), with
// `nueva`. Another workstation's change of the password since, or the user's
// deletion, writes nothing and raises DbError::filaNoEncontrada().
void cambiarClave(int idUsuario, const QString &anterior, const QString &nueva);

// ---- the users' shared snapshot (rs_usuarios), as the staff registry keeps it ----

// Whoever next reads the shared users reads them afresh from the server.
void releerAlUsar();

// Whether a user other than `excepto` has that identity number or that login (exactly).
bool duplicado(qint64 cedula, const QString &login, std::optional<int> excepto);

// A user as the staff registry and the session take him; the password's hash is not read.
struct Usuario
{
    int id = 0;
    QVariant login, cedula, nombre, profesion, fnacimiento, tlfcasa, tlfcel, email, direccion,
        nivel, dato1, dato2, tipo, pfijo;
};
// The user of that number; none when the snapshot holds no such user.
std::optional<Usuario> usuario(qint64 idUsuario);

// The user stored under exactly that name (ListaCatalogo: as stored, so no empty box finds a
// user without a name), with the stored hash of his password, for the password asked when the
// consultation changes its veterinarian (Claves::coincide compares it); none when none is.
struct ConClave
{
    Usuario usuario;
    QString clave;
};
std::optional<ConClave> conClave(const QString &nombre);

// The names of the users of level "Medico" as written, in the snapshot's order: those the
// consultation and the diagnosis sheet offer as veterinarians.
QStringList veterinarios();

// A new user, a change of the user of that number and its deletion, each in one transaction
// (EscriturasFila): a user deleted or changed elsewhere since is refused, nothing written.
void agregar(const EscriturasFila::Campos &campos);
Resultado<void> escribir(int idUsuario, const EscriturasFila::Campos &campos);
Resultado<void> borrar(int idUsuario);

// ---- the staff registry's grid ----

// The staff registry's grid: every user, its columns in the grid's order.
// The user's number travels in the last one (columnaId), which the grid
// hides: identity numbers are not unique.
// Raises DbError.
void listado(ModeloPaginas &modelo);
constexpr int columnaId = 10;

// The grid's search: the users whose identity number, or whose name,
// contains the word as typed. Raises DbError.
using BuscarPor = Usuarios::BuscarPor;
void busqueda(ModeloPaginas &modelo, BuscarPor campo, const QString &word);

} // namespace UsuariosDatos
