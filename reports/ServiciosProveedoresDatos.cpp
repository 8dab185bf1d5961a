#include "ServiciosProveedoresDatos.h"

#include "Modulo_Abrir.h"
#include "Transaccion.h"

namespace ServiciosProveedoresDatos {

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
