#include "VentaDiariaDatos.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;
using Modulo_Abrir::ejecutar;

namespace VentaDiariaDatos {

namespace {

// The invoices of a period as they were stored: their base and exempt
// amounts, their VAT at the rate each was charged and their totals, never
// their lines taxed again at today's rate. The seller's condition is added
// for the seller run.
QString sumaFacturas(bool vendedor)
{
    return QStringLiteral("select coalesce(sum(f.subtotal), 0) as subtotal, "
                          "coalesce(sum(f.iva), 0) as iva, coalesce(sum(f.total), 0) as total "
                          "from facturas f ") +
           (vendedor ? QStringLiteral("inner join usuarios u on u.id_usuario = f.id_usuario ")
                     : QString()) +
           QStringLiteral("where f.fecha between ? and ?") +
           (vendedor ? QStringLiteral(" and u.nombre_usuario like ? escape '!'") : QString());
}

// Payments of one means in a period; for the seller run only those of the
// seller's invoices.
QString sumaPagos(bool vendedor)
{
    if (!vendedor)
        return QStringLiteral(
            "select sum(monto) from pagos where tipo = ? and fecha between ? and ?");
    return QStringLiteral(
        "select sum(pg.monto) from pagos pg "
        "inner join facturas f on f.nu_factura = pg.nu_factura "
        "inner join usuarios u on u.id_usuario = f.id_usuario "
        "where pg.tipo = ? and pg.fecha between ? and ? and u.nombre_usuario like ? escape '!'");
}

// A sum not above 0, an empty one included, counts as 0.
double positiva(const Recordset &r, int columna)
{
    const double v = r.eof() ? 0.0 : r.field(columna).toDouble();
    return v > 0 ? v : 0.0;
}

} // namespace

Totales totales(const Periodo &p)
{
    auto pagos = [&](const QString &tipo) {
        QVariantList valores{tipo, p.desde, p.hasta};
        if (p.porVendedor)
            valores << Cajas::escaparLike(p.vendedor);
        return positiva(*ejecutar(Conexion, sumaPagos(p.porVendedor), valores), 0);
    };
    Totales t;
    t.efectivo = pagos(QStringLiteral("EF"));
    t.cheque = pagos(QStringLiteral("CH"));
    t.debito = pagos(QStringLiteral("TD"));
    t.credito = pagos(QStringLiteral("TC"));

    QVariantList valores{p.desde, p.hasta};
    if (p.porVendedor)
        valores << Cajas::escaparLike(p.vendedor);
    RecordsetPtr f = ejecutar(Conexion, sumaFacturas(p.porVendedor), valores);
    t.subtotal = positiva(*f, f->columnIndex(QStringLiteral("subtotal")));
    t.iva = positiva(*f, f->columnIndex(QStringLiteral("iva")));
    t.venta = positiva(*f, f->columnIndex(QStringLiteral("total")));
    return t;
}

void guardar(const QString &estacion, const Totales &t)
{
    {
        Transaccion escritura(Conexion);
        ejecutar(
            Conexion,
            QStringLiteral(
                "insert into rp_ventas (estacion, totalventa, totalefectivo, totalcheque, "
                "totaldebito, totalcredito, totaliva, subtotal) values (?, ?, ?, ?, ?, ?, ?, ?) "
                "on duplicate key update totalventa = values(totalventa), "
                "totalefectivo = values(totalefectivo), totalcheque = values(totalcheque), "
                "totaldebito = values(totaldebito), totalcredito = values(totalcredito), "
                "totaliva = values(totaliva), subtotal = values(subtotal)"),
            {estacion, Conversiones::moneda(t.venta), Conversiones::moneda(t.efectivo),
             Conversiones::moneda(t.cheque), Conversiones::moneda(t.debito),
             Conversiones::moneda(t.credito), Conversiones::moneda(t.iva),
             Conversiones::moneda(t.subtotal)});
        escritura.commit();
    }
    Modulo_Abrir::Abrir(QStringLiteral("rp_ventas"));
}

namespace {

// What moved of each product in a period: every invoice line on its
// invoice's date (its quantity and what it was sold for, before VAT) and
// every return of a credit note on the note's date (a negative quantity and
// amount). Both the quantity and the amount of a product are summed from
// these same rows. Returns recorded before they kept their amount count in
// the quantity alone.
const QString movimientos = QStringLiteral(
    "(select v.cod_producto, v.cantidad, v.subtotal as monto, f.fecha from facturas f "
    "inner join ventas v on v.nu_factura = f.nu_factura where f.fecha between ? and ? "
    "union all "
    "select vp.cod_producto, vp.cantidad, coalesce(vp.monto, 0), vp.fecha from venta_productos "
    "vp where vp.cantidad < 0 and vp.fecha between ? and ?) m");

} // namespace

QHash<QString, double> montosPorProducto(const QDate &desde, const QDate &hasta)
{
    QHash<QString, double> montos;
    RecordsetPtr r = ejecutar(Conexion,
                              QStringLiteral("select m.cod_producto, sum(m.monto) as monto from ") +
                                  movimientos + QStringLiteral(" group by m.cod_producto"),
                              {desde, hasta, desde, hasta});
    for (r->moveFirst(); !r->eof(); r->moveNext())
        montos.insert(r->field(0).toString(), r->field(1).toDouble());
    return montos;
}

RecordsetPtr productosVendidos(const QDate &desde, const QDate &hasta)
{
    return ejecutar(
        Conexion,
        QStringLiteral("select m.cod_producto, p.nombre_producto, p.precio, "
                       "sum(m.cantidad) as cantv, max(m.fecha) as FECHA "
                       "from productos p inner join ") +
            movimientos +
            QStringLiteral(" on p.cod_producto = m.cod_producto "
                           "group by m.cod_producto, p.nombre_producto, p.precio order by "
                           "m.cod_producto"),
        {desde, hasta, desde, hasta});
}

RecordsetPtr pagosDelPeriodo(const QDate &desde, const QDate &hasta)
{
    return ejecutar(
        Conexion,
        QStringLiteral("select pg.nu_factura, pg.fecha, pr.nombre, pr.apellido, pg.monto, "
                       "pg.tipo, pg.banco "
                       "from pagos pg left join propietarios pr on pg.cedula = pr.cedulapk "
                       "where pg.fecha between ? and ? order by pg.nu_factura, pg.tipo"),
        {desde, hasta});
}

} // namespace VentaDiariaDatos
