#include "VentaDiariaDatos.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "Facturas.h"
#include "Informes.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

#include <optional>

using Modulo_Abrir::Conexion;

namespace VentaDiariaDatos {

namespace {

// A sum not above 0, an empty one included, counts as 0.
double positiva(double v)
{
    return v > 0 ? v : 0.0;
}

} // namespace

Totales totales(const Periodo &p)
{
    // For the seller run, only the seller's invoices and their payments.
    const std::optional<QString> vendedor =
        p.porVendedor ? std::optional<QString>(Cajas::escaparLike(p.vendedor)) : std::nullopt;
    auto pagos = [&](const QString &tipo) {
        return positiva(Facturas::sumaDePagos(tipo, p.desde, p.hasta, vendedor));
    };
    Totales t;
    t.efectivo = pagos(QStringLiteral("EF"));
    t.cheque = pagos(QStringLiteral("CH"));
    t.debito = pagos(QStringLiteral("TD"));
    t.credito = pagos(QStringLiteral("TC"));

    // The invoices as they were stored: their base and exempt amounts, their VAT at the rate
    // each was charged and their totals, never their lines taxed again at today's rate.
    const Facturas::SumasDeFacturas f = Facturas::sumasDeFacturas(p.desde, p.hasta, vendedor);
    t.subtotal = positiva(f.subtotal);
    t.iva = positiva(f.iva);
    t.venta = positiva(f.total);
    return t;
}

void guardar(const QString &estacion, const Totales &t)
{
    {
        Transaccion escritura(Conexion);
        Informes::escribirVentaDiaria(
            estacion, {Conversiones::moneda(t.venta), Conversiones::moneda(t.efectivo),
                       Conversiones::moneda(t.cheque), Conversiones::moneda(t.debito),
                       Conversiones::moneda(t.credito), Conversiones::moneda(t.iva),
                       Conversiones::moneda(t.subtotal)});
        escritura.commit();
    }
    Modulo_Abrir::Abrir(QStringLiteral("rp_ventas"));
}

QHash<QString, double> montosPorProducto(const QDate &desde, const QDate &hasta)
{
    return Informes::montosPorProducto(desde, hasta);
}

RecordsetPtr productosVendidos(const QDate &desde, const QDate &hasta)
{
    return Informes::productosVendidos(desde, hasta);
}

RecordsetPtr pagosDelPeriodo(const QDate &desde, const QDate &hasta)
{
    return Facturas::pagosDelPeriodo(desde, hasta);
}

} // namespace VentaDiariaDatos
