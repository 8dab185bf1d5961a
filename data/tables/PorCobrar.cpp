#include "PorCobrar.h"

#include "Modulo_Abrir.h"

#include <QVariantList>

namespace PorCobrar {

RecordsetPtr deClientes(std::optional<Propietarios::Campo> campo, const QString &patron)
{
    QString sql = QStringLiteral(
        "select facturas_fpc.nu_factura, facturas_fpc.fecha AS FECHA, propietarios.nombre AS "
        "NOMBRE, "
        "propietarios.apellido AS APELLIDO, facturas_fpc.cedula, "
        "facturas_fpc.subtotal AS SUBTOTAL, facturas_fpc.iva AS IVA, facturas_fpc.total AS TOTAL "
        "from facturas_fpc inner join propietarios on propietarios.cedulapk=facturas_fpc.cedula");
    QVariantList valores;
    if (campo) {
        const QString columna =
            *campo == Propietarios::Campo::Cedula   ? QStringLiteral("facturas_fpc.cedula")
            : *campo == Propietarios::Campo::Nombre ? QStringLiteral("propietarios.nombre")
                                                    : QStringLiteral("propietarios.apellido");
        sql += QStringLiteral(" where ") + columna + QStringLiteral(" like ? escape '!'");
        valores << patron;
    }
    sql += QStringLiteral(" order by facturas_fpc.fecha desc, facturas_fpc.nu_factura desc");
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
}

} // namespace PorCobrar
