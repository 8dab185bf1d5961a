#include "ServiciosProveedoresDatos.h"

#include "Cajas.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"
#include "VersionEsquema.h"

namespace ServiciosProveedoresDatos {

RecordsetPtr trabajos(const Busqueda &b)
{
    // The provider's jobs of the dates by the index of provider then date:
    // left to itself the server may take the provider's index alone and walk
    // every job of ten years. A database not yet brought up to date lacks
    // that index.
    const QString indice =
        VersionEsquema::alDia()
            ? QStringLiteral("force index (ix_servicios_proveedores_usuario_fecha) ")
            : QString();
    QString sql =
        QStringLiteral("select sp.id_servicio_proveedor as ID, sp.nu_factura as nu_factura, "
                       "sp.fecha as fecha, sp.cantidad as cantidad, p.nombre_producto as producto, "
                       "sp.facturado as facturado, sp.apagar as apagar, u.nombre_usuario as "
                       "usuario, m.nombre as mascota from servicios_proveedores sp %1"
                       "left join productos p on sp.cod_producto = p.cod_producto "
                       "left join mascotas m on sp.idmascota = m.idmascota "
                       "inner join usuarios u on sp.id_usuario = u.id_usuario "
                       "where sp.fecha between ? and ? and u.nombre_usuario like ? escape '!'")
            .arg(indice);
    // The names are matched as typed, their own % and _ included.
    QVariantList valores{b.desde, b.hasta, Cajas::escaparLike(b.proveedor)};
    if (b.porServicio) {
        sql += QStringLiteral(" and p.nombre_producto like ? escape '!'");
        valores << Cajas::escaparLike(b.servicio);
    }
    sql += QStringLiteral(" order by sp.nu_factura, sp.id_servicio_proveedor");
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
}

QStringList servicios()
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select nombre_producto from productos where id_tipoproducto = 2 "
                       "order by nombre_producto, cod_producto"));
    QStringList nombres;
    for (; !r->eof(); r->moveNext())
        nombres << r->field(0).toString();
    return nombres;
}

Resultado<void> eliminar(const QString &id)
{
    const Rechazo noEncontrado{
        QStringLiteral("No se ha encontrado un registro con ese codigo, vuelva a intentarlo")};
    bool ok = false;
    const qlonglong clave = id.trimmed().toLongLong(&ok);
    if (!ok)
        return noEncontrado;
    using Modulo_Abrir::Conexion;
    Transaccion t(Conexion);
    const RecordsetPtr borrado = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("delete from servicios_proveedores where id_servicio_proveedor = ? limit 1"),
        {clave});
    if (borrado->rowsAffected() <= 0)
        return noEncontrado;
    t.commit();
    return {};
}

} // namespace ServiciosProveedoresDatos
