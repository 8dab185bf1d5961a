#include "VentasPorCategoria.h"

#include "Conversiones.h"
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

#include <QList>

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;
using Modulo_Abrir::rs;

namespace VentasPorCategoria {

namespace {

// Lines whose product, group or invoice is missing are left out; two groups
// of one name are one. The server reads the period's invoices by their date
// index, then their lines by the invoice number, and only then the products
// and groups: the lines of other periods are never read, whatever the
// optimiser guesses of a wide period or of a group's share of the sales.
const QString ventasPorGrupo = QStringLiteral(
    "select straight_join c.categoria as categoria, sum(v.precio * v.cantidad) as monto "
    "from facturas f force index (ix_facturas_fecha) "
    "inner join ventas v force index (ix_ventas_nu_factura) on v.nu_factura = f.nu_factura "
    "inner join productos p on p.cod_producto = v.cod_producto "
    "inner join categoria c on c.cod_categoria = p.cod_categoria "
    "where f.fecha between ? and ? group by c.categoria order by monto desc");

// The VAT of the taxed lines at the rate in force today, read the same way.
const QString ivaPorGrupo = QStringLiteral(
    "select straight_join c.categoria as categoria, "
    "sum(v.precio * v.cantidad * i.por_iva / 100) as iva "
    "from facturas f force index (ix_facturas_fecha) "
    "inner join ventas v force index (ix_ventas_nu_factura) on v.nu_factura = f.nu_factura "
    "inner join productos p on p.cod_producto = v.cod_producto "
    "inner join categoria c on c.cod_categoria = p.cod_categoria "
    "cross join iva i "
    "where f.fecha between ? and ? and p.exento = 'NO' group by c.categoria");

} // namespace

bool preparar(const Periodo &periodo)
{
    const QDate &desde = periodo.desde, &hasta = periodo.hasta;
    Transaccion servidor(Conexion);
    // This workstation's working rows only: another's run is left alone.
    RecordsetPtr &trabajo = rs(QStringLiteral("rs_ventas_categorias"));
    trabajo = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("DELETE from ventas_categorias where estacion = ?"),
        {periodo.estacion});

    RecordsetPtr &ventas = rs(QStringLiteral("rs_aux11"));
    ventas = Modulo_Abrir::ejecutar(Conexion, ventasPorGrupo, {desde, hasta});
    struct Grupo
    {
        QString categoria;
        double monto;
    };
    QList<Grupo> grupos;
    for (ventas->moveFirst(); !ventas->eof(); ventas->moveNext())
        grupos.append({ventas->field(QStringLiteral("categoria")).toString(),
                       ventas->field(QStringLiteral("monto")).toDouble()});

    // The VAT joins its group's row; the order stays that of the amounts
    // before VAT.
    RecordsetPtr &iva = rs(QStringLiteral("rs_aux2"));
    iva = Modulo_Abrir::ejecutar(Conexion, ivaPorGrupo, {desde, hasta});
    for (iva->moveFirst(); !iva->eof(); iva->moveNext()) {
        const QString categoria = iva->field(QStringLiteral("categoria")).toString();
        for (Grupo &g : grupos)
            if (g.categoria == categoria) {
                g.monto += iva->field(QStringLiteral("iva")).toDouble();
                break;
            }
    }

    int orden = 0;
    for (const Grupo &g : grupos)
        Modulo_Abrir::ejecutar(
            Conexion,
            QStringLiteral("insert into ventas_categorias (categoria, monto, estacion, orden) "
                           "values (?, ?, ?, ?)"),
            {g.categoria, g.monto, periodo.estacion, ++orden});

    Transaccion estacion(Conexion_Local);
    RecordsetPtr &grafico = rs(QStringLiteral("rs_rpt_grafico"));
    grafico = Modulo_Abrir::ejecutar(Conexion_Local, QStringLiteral("DELETE from rpt_grafico"));
    Modulo_Abrir::Abrir(QStringLiteral("rpt_grafico"));
    Recordset &s = *rs(QStringLiteral("rs_rpt_grafico"));
    for (const Grupo &g : grupos) {
        s.addNew();
        s.setField(QStringLiteral("monto"), g.monto);
        s.setField(QStringLiteral("categoria"), g.categoria);
        s.setField(QStringLiteral("fecha_inicio"), Conversiones::fechaStaging(desde));
        s.setField(QStringLiteral("fecha_final"), Conversiones::fechaStaging(hasta));
        s.update();
    }
    estacion.commit();
    servidor.commit();
    return !grupos.isEmpty();
}

} // namespace VentasPorCategoria
