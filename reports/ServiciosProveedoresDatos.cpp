/*
 * Passes the providers' searches on to Informes and Productos, escaping the typed names first, and
 * deletes single entries inside a transaction.
 */
#include "ServiciosProveedoresDatos.h"

#include "Cajas.h"
#include "Facturas.h"
#include "Informes.h"
#include "Modulo_Abrir.h"
#include "Productos.h"
#include "Transaccion.h"

namespace ServiciosProveedoresDatos {

RecordsetPtr trabajos(const Busqueda &b)
{
    // The names are matched as typed, their own % and _ included.
    return Informes::trabajosDeProveedores(
        b.desde, b.hasta, Cajas::escaparLike(b.proveedor),
        b.porServicio ? std::optional<QString>(Cajas::escaparLike(b.servicio)) : std::nullopt);
}

QStringList servicios()
{
    return Productos::nombresDeServicios();
}

Resultado<void> eliminar(const QString &id)
{
    const Rechazo noEncontrado{
        QStringLiteral("No se ha encontrado un registro con ese codigo, vuelva a intentarlo")};
    bool ok = false;
    // Spaces around the number are accepted, so " 12 " gives 12, while "12a" or an empty text is
    // refused before a transaction is opened.
    const qlonglong clave = id.trimmed().toLongLong(&ok);
    if (!ok)
        return noEncontrado;
    using Modulo_Abrir::Conexion;
    Transaccion t(Conexion);
    // No row deleted means no entry has that number, and the return comes before the commit.
    if (Facturas::borrarServicioProveedor(clave) <= 0)
        return noEncontrado;
    t.commit();
    return {};
}

} // namespace ServiciosProveedoresDatos
