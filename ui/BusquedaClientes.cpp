#include "BusquedaClientes.h"

#include "ModeloGrid.h"
#include "Modulo_Abrir.h"

namespace BusquedaClientes {

void abrir(ModeloGrid &modelo, const QString &columna, const QString &patron)
{
    modelo.abrir(QStringLiteral("rs_general"), Modulo_Abrir::Conexion,
                 QStringLiteral("select cedulapk as CEDULA,nombre as NOMBRE,apellido as "
                                "APELLIDO,direccionH as DIRECCION_HAB,tlfcasa as TELEFONO "
                                "from propietarios where %1 like ? escape '!'")
                     .arg(columna),
                 {patron});
}

std::optional<Propietario> buscar(const QString &clave)
{
    Recordset &p = *Modulo_Abrir::rs(QStringLiteral("rs_propietarios"));
    if (!p.isOpen() || p.recordCount() == 0)
        return std::nullopt;
    std::optional<Propietario> hallado;
    for (p.moveFirst(); !p.eof(); p.moveNext()) {
        if (p.field(QStringLiteral("cedulapk")).toString() != clave)
            continue;
        const auto campo = [&p](const char *c) {
            const QVariant v = p.field(QLatin1String(c));
            return v.isNull() ? QString() : v.toString();
        };
        hallado =
            Propietario{campo("nombre"), campo("apellido"), campo("direccionh"), campo("tlfcasa")};
        break;
    }
    p.moveFirst();
    return hallado;
}

} // namespace BusquedaClientes
