#include "Informes.h"

#include "Compartidos.h"
#include "Conversiones.h"
#include "Modulo_Abrir.h"
#include "VersionEsquema.h"

namespace Informes {

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;
using Modulo_Abrir::ejecutar;

// ---- the vaccine reminders --------------------------------------------------

RecordsetPtr recordatoriosPendientes(const QDate &desde, const QDate &hasta)
{
    return ejecutar(
        Conexion,
        QStringLiteral(
            "select pr.nombre as NOMBRE, pr.apellido as `APÈLLIDO`, pr.cedulapk as CEDULA, "
            "pr.tlfcasa as TLFCASA, pr.telf_cel as CELULAR, r.nombre as RECORDATORIO, "
            "r.fecha2 as Fecha_Estimada "
            "from recordatorios r inner join historias h on r.idhistoria = h.idhistoria "
            "inner join mascotas m on h.idmascota = m.idmascota "
            "inner join propietarios pr on pr.cedulapk = m.cedulafk "
            "where r.fecha2 between ? and ? and r.status = 'Por aplicar' "
            "order by r.fecha2, pr.nombre"),
        {desde, hasta});
}

// ---- the service providers' work ---------------------------------------------

RecordsetPtr trabajosDeProveedores(const QDate &desde, const QDate &hasta,
                                   const QString &patronProveedor,
                                   const std::optional<QString> &patronServicio)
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
    QVariantList valores{desde, hasta, patronProveedor};
    if (patronServicio) {
        sql += QStringLiteral(" and p.nombre_producto like ? escape '!'");
        valores << *patronServicio;
    }
    sql += QStringLiteral(" order by sp.nu_factura, sp.id_servicio_proveedor");
    return ejecutar(Conexion, sql, valores);
}

// ---- the daily sales summary --------------------------------------------------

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

void escribirVentaDiaria(const QString &estacion, const VentaDiaria &v)
{
    ejecutar(Conexion,
             QStringLiteral(
                 "insert into rp_ventas (estacion, totalventa, totalefectivo, totalcheque, "
                 "totaldebito, totalcredito, totaliva, subtotal) values (?, ?, ?, ?, ?, ?, ?, ?) "
                 "on duplicate key update totalventa = values(totalventa), "
                 "totalefectivo = values(totalefectivo), totalcheque = values(totalcheque), "
                 "totaldebito = values(totaldebito), totalcredito = values(totalcredito), "
                 "totaliva = values(totaliva), subtotal = values(subtotal)"),
             {estacion, v.venta, v.efectivo, v.cheque, v.debito, v.credito, v.iva, v.subtotal});
}

// ---- the sales by product group -----------------------------------------------

void vaciarVentasCategorias(const QString &estacion)
{
    Compartidos::ventasCategorias() = ejecutar(
        Conexion, QStringLiteral("DELETE from ventas_categorias where estacion = ?"), {estacion});
}

QList<LineaDelPeriodo> lineasDelPeriodo(const QDate &desde, const QDate &hasta)
{
    // The server reads the period's invoices by their date index, then their
    // lines by the invoice number, and only then the products and groups:
    // the lines of other periods are never read, whatever the optimiser
    // guesses of a wide period or of a group's share of the sales.
    RecordsetPtr &ventas = Compartidos::aux11();
    ventas = ejecutar(
        Conexion,
        QStringLiteral(
            "select straight_join f.nu_factura, f.iva as iva_factura, v.subtotal, p.exento, "
            "c.categoria "
            "from facturas f force index (ix_facturas_fecha) "
            "inner join ventas v force index (ix_ventas_nu_factura) on v.nu_factura = "
            "f.nu_factura "
            "left join productos p on p.cod_producto = v.cod_producto "
            "left join categoria c on c.cod_categoria = p.cod_categoria "
            "where f.fecha between ? and ? order by f.nu_factura, v.cod_producto, v.subtotal"),
        {desde, hasta});
    const int cFactura = ventas->columnIndex(QStringLiteral("nu_factura")),
              cIva = ventas->columnIndex(QStringLiteral("iva_factura")),
              cMonto = ventas->columnIndex(QStringLiteral("subtotal")),
              cExento = ventas->columnIndex(QStringLiteral("exento")),
              cGrupo = ventas->columnIndex(QStringLiteral("categoria"));
    QList<LineaDelPeriodo> lineas;
    for (ventas->moveFirst(); !ventas->eof(); ventas->moveNext())
        lineas.append({ventas->field(cFactura), ventas->field(cIva), ventas->field(cMonto),
                       ventas->field(cExento), ventas->field(cGrupo)});
    return lineas;
}

void agregarVentaCategoria(const QString &categoria, double monto, const QString &estacion,
                           int orden)
{
    ejecutar(Conexion,
             QStringLiteral("insert into ventas_categorias (categoria, monto, estacion, orden) "
                            "values (?, ?, ?, ?)"),
             {categoria, monto, estacion, orden});
}

void rehacerGrafico(const QList<BarraGrafico> &barras, const QDate &desde, const QDate &hasta)
{
    RecordsetPtr &grafico = Compartidos::rptGrafico();
    grafico = ejecutar(Conexion_Local, QStringLiteral("DELETE from rpt_grafico"));
    Modulo_Abrir::Abrir(QStringLiteral("rpt_grafico"));
    Recordset &s = *Compartidos::rptGrafico();
    for (const BarraGrafico &b : barras) {
        s.addNew();
        s.setField(QStringLiteral("monto"), b.monto);
        s.setField(QStringLiteral("categoria"), b.categoria);
        s.setField(QStringLiteral("fecha_inicio"), Conversiones::fechaStaging(desde));
        s.setField(QStringLiteral("fecha_final"), Conversiones::fechaStaging(hasta));
        s.update();
    }
}

RecordsetPtr filasVentasCategorias(const QString &estacion)
{
    return Compartidos::ventasCategorias() = ejecutar(
               Conexion,
               QStringLiteral("select categoria, monto from ventas_categorias where estacion = ? "
                              "order by orden"),
               {estacion});
}

} // namespace Informes
