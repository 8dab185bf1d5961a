/*
 * Reads the usuarios table and replaces password hashes over the connection Conexion, binding
 * every value received to a ? so that it never becomes part of the statement's text. Some
 * functions hand the recordset back as it comes; others reduce it to a yes or no, a text, a row
 * count or a struct. A password change takes two calls: clave for the stored hash, then
 * cambiarClave with that hash as the condition. The staff grid's lists run nothing here: they only
 * describe the query for a page reader.
 */
#include "Usuarios.h"

#include "Modulo_Abrir.h"

using Modulo_Abrir::Conexion;

namespace Usuarios {

RecordsetPtr nombres()
{
    return Modulo_Abrir::ejecutar(Conexion, QStringLiteral("SELECT nombre_usuario from usuarios "));
}

RecordsetPtr nombresCon(const QString &patron)
{
    return Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral(
            "SELECT nombre_usuario from usuarios where nombre_usuario like ? escape '!'"),
        {patron});
}

RecordsetPtr numerosYNombres()
{
    return Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("SELECT id_usuario,nombre_usuario from usuarios "));
}

RecordsetPtr comision(qint64 idUsuario)
{
    return Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select tipo, pfijo from usuarios where id_usuario=?"),
        {idUsuario});
}

// Several rows can compare equal to one login; ordering by id_usuario keeps their sequence the
// same on each call.
RecordsetPtr deLogin(const QString &login)
{
    return Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select login, clave, nombre_usuario, nivel, id_usuario, dato1, dato2, "
                       "profesion from usuarios where login = ? order by id_usuario"),
        {login});
}

bool hayUsuarios()
{
    // Only the presence of a row counts, so limit 1 spares reading the rest of the table.
    return !Modulo_Abrir::ejecutar(Conexion, QStringLiteral("select 1 from usuarios limit 1"))
                ->eof();
}

std::optional<QString> clave(int idUsuario)
{
    const RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select clave from usuarios where id_usuario = ?"), {idUsuario});
    // A user who is gone gives no value, while one with an empty hash gives an empty text.
    if (r->eof())
        return std::nullopt;
    return r->field(QStringLiteral("clave")).toString();
}

qint64 cambiarClave(int idUsuario, const QString &anterior, const QString &nueva)
{
    // The hash read is the condition: a password changed meanwhile on another
    // workstation is not overwritten unseen. Compared byte for byte, as a
    // hash is.
    return Modulo_Abrir::ejecutar(
               Conexion,
               QStringLiteral(
                   "update usuarios set clave = ? where id_usuario = ? and clave = binary ?"),
               {nueva, idUsuario, anterior})
        ->rowsAffected();
}

namespace {

// The blank after the table name lets busqueda append its WHERE directly.
const QString columnas = QStringLiteral(
    "SELECT cedula as CEDULA,nombre_usuario as NOMBRE,login as LOGIN,profesion as PROFESION,"
    "fnacimiento as FECHA_NACIMIENTO,tlfcasa as TLF_CASA,tlfcel as TLF_CEL,email as EMAIL,"
    "direccion as DIRECCION,nivel as NIVEL,id_usuario as ID FROM usuarios ");

} // namespace

ConsultaPaginas listado()
{
    return {columnas, {}, {}};
}

ConsultaPaginas busqueda(BuscarPor campo, const QString &patron)
{
    // The cast makes like work on the number's digits as text: 12% finds 12 and 1234, not 312.
    return {columnas + (campo == BuscarPor::Cedula
                            ? QStringLiteral("WHERE cast(cedula as char) like ? escape '!'")
                            : QStringLiteral("WHERE nombre_usuario like ? escape '!'")),
            {patron},
            {}};
}

std::optional<Profesional> profesionalDeNombre(const QString &nombre)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral(
            "select nombre_usuario, profesion, dato1, dato2 from usuarios where nombre_usuario=? "
            "order by id_usuario"),
        {nombre});
    // The server's = can also return names that differ in case. For "Ana", a row "ANA" with number
    // 1 is passed over and "Ana" with number 2 is taken.
    for (; !r->eof(); r->moveNext())
        if (r->field(QStringLiteral("nombre_usuario")).toString() == nombre)
            return Profesional{r->field(QStringLiteral("profesion")).toString(),
                               r->field(QStringLiteral("dato1")).toString(),
                               r->field(QStringLiteral("dato2")).toString()};
    return std::nullopt;
}

} // namespace Usuarios
