/*
 * Gives the rest of the program its access to the users. Single users and the veterinarians are
 * read from the ListaCatalogo::usuarios catalogue, while logins, passwords and grid lists come
 * from Usuarios. Adding, changing and deleting go through the shared recordset of Compartidos, the
 * same one that duplicado walks.
 */
#include "UsuariosDatos.h"
#include "Compartidos.h"

#include "Cajas.h"
#include "DbError.h"
#include "ListaCatalogo.h"
#include "ModeloPaginas.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Usuarios.h"

namespace UsuariosDatos {

RecordsetPtr deLogin(const QString &login)
{
    return Usuarios::deLogin(login);
}

// The recordset must stand on the user's row. The session is filled in place through the
// reference; a null field becomes an empty text, or 0 for the id.
void aSesion(const Recordset &usuario)
{
    Module_variable &s = sesion();
    s.Nombre_Usuario = usuario.field(QStringLiteral("nombre_usuario")).toString();
    s.Nivel_Usuario = usuario.field(QStringLiteral("nivel")).toString();
    s.Id_Usuario = usuario.field(QStringLiteral("id_usuario")).toInt();
    s.Dato1_Usuario = usuario.field(QStringLiteral("dato1")).toString();
    s.Dato2_Usuario = usuario.field(QStringLiteral("dato2")).toString();
    s.Profesion_Usuario = usuario.field(QStringLiteral("profesion")).toString();
}

bool hayUsuarios()
{
    return Usuarios::hayUsuarios();
}

std::optional<QString> clave(int idUsuario)
{
    return Usuarios::clave(idUsuario);
}

void cambiarClave(int idUsuario, const QString &anterior, const QString &nueva)
{
    // A count below 1 means that no row was changed; it is thrown as an error so that the caller
    // cannot take it for success.
    if (Usuarios::cambiarClave(idUsuario, anterior, nueva) < 1)
        throw DbError::filaNoEncontrada();
}

void listado(ModeloPaginas &modelo)
{
    modelo.abrir(Usuarios::listado());
}

void busqueda(ModeloPaginas &modelo, BuscarPor campo, const QString &word)
{
    modelo.abrir(Usuarios::busqueda(campo, Cajas::patronContiene(word)));
}

void releerAlUsar()
{
    Modulo_Abrir::abrirAlUsar(QStringLiteral("usuarios"));
}

// Walks the shared recordset from the start and stops at the first match, so its position moves;
// it is left on the first row, not where it stood before. A null cedula matches no number, not
// even 0.
bool duplicado(qint64 cedula, const QString &login, std::optional<int> excepto)
{
    Recordset &r = *Compartidos::usuarios();
    if (!r.isOpen() || r.recordCount() == 0)
        return false;
    bool hay = false;
    for (r.moveFirst(); !r.eof() && !hay; r.moveNext()) {
        if (excepto && r.field(QStringLiteral("id_usuario")).toInt() == *excepto)
            continue;
        const QVariant c = r.field(QStringLiteral("cedula"));
        hay = (!c.isNull() && c.toLongLong() == cedula) ||
              r.field(QStringLiteral("login")).toString() == login;
    }
    r.moveFirst();
    return hay;
}

namespace {

Usuario deFila(const ListaCatalogo::Fila &f)
{
    // Usuario is filled by position, and the columns all come as the same type: two in the wrong
    // order would still compile and swap their values.
    auto c = [&f](const char *columna) { return f.valor(columna); };
    return Usuario{f.numero.toInt(), c("login"),   c("cedula"), c("nombre_usuario"), c("profesion"),
                   c("fnacimiento"), c("tlfcasa"), c("tlfcel"), c("email"),          c("direccion"),
                   c("nivel"),       c("dato1"),   c("dato2"),  c("tipo"),           c("pfijo")};
}

} // namespace

std::optional<Usuario> usuario(qint64 idUsuario)
{
    const std::optional<ListaCatalogo::Fila> f = ListaCatalogo::usuarios.fila(idUsuario);
    return f ? std::optional<Usuario>(deFila(*f)) : std::nullopt;
}

std::optional<ConClave> conClave(const QString &nombre)
{
    const std::optional<ListaCatalogo::Fila> f = ListaCatalogo::usuarios.filaDeNombre(nombre);
    if (!f)
        return std::nullopt;
    // The stored password travels beside the Usuario, not in it, so callers of usuario() never
    // receive it.
    return ConClave{deFila(*f), f->valor("clave").toString()};
}

QStringList veterinarios()
{
    QStringList nombres;
    for (const ListaCatalogo::Fila &f :
         ListaCatalogo::usuarios.filas(QStringLiteral("nivel"), QStringLiteral("Medico")))
        nombres << f.valor("nombre_usuario").toString();
    return nombres;
}

void agregar(const EscriturasFila::Campos &campos)
{
    EscriturasFila::agregar(Compartidos::usuarios(), campos);
}

Resultado<void> escribir(int idUsuario, const EscriturasFila::Campos &campos)
{
    // The row is found by id_usuario, not by where the shared recordset happens to stand.
    return EscriturasFila::escribir(Compartidos::usuarios(), QStringLiteral("id_usuario"),
                                    idUsuario, campos);
}

Resultado<void> borrar(int idUsuario)
{
    return EscriturasFila::borrar(Compartidos::usuarios(), QStringLiteral("id_usuario"), idUsuario);
}

} // namespace UsuariosDatos
