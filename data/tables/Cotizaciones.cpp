#include "Cotizaciones.h"

#include "Modulo_Abrir.h"

#include <QVariantList>

namespace Cotizaciones {

RecordsetPtr deClientes(std::optional<Propietarios::Campo> campo, const QString &patron)
{
    QString sql = QStringLiteral("select cotizaciones_pc.nu_cotizacion, cotizaciones_pc.fecha AS "
                                 "FECHA, propietarios.nombre AS NOMBRE, "
                                 "propietarios.apellido AS APELLIDO, cotizaciones_pc.cedula, "
                                 "cotizaciones_pc.subtotal AS SUBTOTAL, cotizaciones_pc.iva AS "
                                 "IVA, cotizaciones_pc.total AS TOTAL "
                                 "from cotizaciones_pc inner join propietarios on "
                                 "propietarios.cedulapk=cotizaciones_pc.cedula");
    QVariantList valores;
    if (campo) {
        const QString columna =
            *campo == Propietarios::Campo::Cedula   ? QStringLiteral("cotizaciones_pc.cedula")
            : *campo == Propietarios::Campo::Nombre ? QStringLiteral("propietarios.nombre")
                                                    : QStringLiteral("propietarios.apellido");
        sql += QStringLiteral(" where ") + columna + QStringLiteral(" like ? escape '!'");
        valores << patron;
    }
    sql += QStringLiteral(" order by cotizaciones_pc.nu_cotizacion desc");
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
}

using Modulo_Abrir::Conexion;

void subirContador(qint64 numero)
{
    Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("update nu_cotizacion set numero=greatest(numero, ?)"), {numero});
}

qint64 borrar(int n)
{
    qint64 borradas = 0;
    borradas += Modulo_Abrir::ejecutar(
                    Conexion, QStringLiteral("delete from cotizaciones where nu_cotizacion=?"), {n})
                    ->rowsAffected();
    borradas +=
        Modulo_Abrir::ejecutar(
            Conexion, QStringLiteral("delete from cotizaciones_pc where nu_cotizacion=? limit 1"),
            {n})
            ->rowsAffected();
    return borradas;
}

} // namespace Cotizaciones

namespace Cotizaciones {

RecordsetPtr lineasParaVenta(qint64 numero, const QStringList &columnas)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select %1 from cotizaciones where nu_cotizacion=?").arg(columnas.join(',')),
        {numero});
}

} // namespace Cotizaciones
