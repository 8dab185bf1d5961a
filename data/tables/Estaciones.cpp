/*
 * Keeps a directory of live workstations in one server table: each announces itself again and
 * again, and the others read only the rows fresh enough. The server's clock both stamps and ages
 * the rows, so the workstations' own clocks play no part.
 */
#include "Estaciones.h"

#include "Modulo_Abrir.h"

namespace Estaciones {

using Modulo_Abrir::Conexion;

void anunciar(const QString &nombre, const QString &host, int puerto)
{
    // USER() reads 'user@host' and the part after the last '@' is kept: 'caja@pc2' stores pc2,
    // 'caja@localhost' stores `host`. The refresh in place of a second row rests on a unique key
    // over nombre.
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("INSERT INTO estaciones (nombre, direccion, puerto, visto) "
                       "SELECT ?, IF(yo.h IN ('localhost', '::1') OR yo.h LIKE '127.%', "
                       "?, yo.h), ?, NOW() "
                       "FROM (SELECT SUBSTRING_INDEX(USER(), '@', -1) AS h) AS yo "
                       "ON DUPLICATE KEY UPDATE direccion = VALUES(direccion), puerto = "
                       "VALUES(puerto), "
                       "visto = VALUES(visto)"),
        QVariantList{nombre, host, puerto});
}

void retirar(const QString &nombre)
{
    Modulo_Abrir::ejecutar(Conexion, QStringLiteral("DELETE FROM estaciones WHERE nombre = ?"),
                           {nombre});
}

QStringList vistas(int minutos)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("SELECT nombre FROM estaciones WHERE visto >= NOW() - INTERVAL ? MINUTE "
                       "ORDER BY nombre"),
        {minutos});
    QStringList nombres;
    for (; !r->eof(); r->moveNext())
        nombres.append(r->field(QStringLiteral("nombre")).toString());
    return nombres;
}

std::optional<Direccion> direccion(const QString &nombre, int minutos)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("SELECT direccion, puerto FROM estaciones WHERE nombre = ? "
                       "AND visto >= NOW() - INTERVAL ? MINUTE"),
        {nombre, minutos});
    // A row too old counts the same as no row at all.
    if (r->eof())
        return std::nullopt;
    return Direccion{r->field(QStringLiteral("direccion")).toString(),
                     r->field(QStringLiteral("puerto")).toInt()};
}

} // namespace Estaciones
