/*
 * Keeps the sale's quotations: the owners' list is built by the query Propietarios shares, while
 * the counter, the deletion and the lines each run their own statement on the server connection.
 */
#include "Cotizaciones.h"

#include "Modulo_Abrir.h"

#include <QVariantList>

namespace Cotizaciones {

RecordsetPtr deClientes(std::optional<Propietarios::Campo> campo, const QString &patron)
{
    return Propietarios::documentosDeClientes(
        {QStringLiteral("cotizaciones_pc"), QStringLiteral("nu_cotizacion"),
         QStringLiteral("cotizaciones_pc.nu_cotizacion desc")},
        campo, patron);
}

using Modulo_Abrir::Conexion;

void subirContador(qint64 numero)
{
    // greatest() makes the raise a single statement: a counter at 120 stays at 120 for 95 and
    // becomes 130 for 130.
    Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("update nu_cotizacion set numero=greatest(numero, ?)"), {numero});
}

qint64 borrar(int n)
{
    // Rows of both tables are summed: three lines and their header give 4, an unknown number gives
    // 0.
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
