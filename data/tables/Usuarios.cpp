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

} // namespace Usuarios
