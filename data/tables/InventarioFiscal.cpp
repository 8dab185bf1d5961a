/*
 * Writes and lists the rows of inventario_fiscal, with 'X' in either entrada or salida marking a
 * movement's direction. Stock coming in is written one row at a time, while an invoice's lines
 * going out are written in blocks computed from productos. The outgoing rows carry the invoice
 * number, and that is how they are found again for deletion. The listing only builds a query for
 * paged reading and does not run it here.
 */
#include "InventarioFiscal.h"

// ---- the purchases' movements of the fiscal stock journal

#include "EnBloque.h"
#include "Modulo_Abrir.h"
#include "VersionEsquema.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>

namespace InventarioFiscal {

void entrada(const QVariant &codigo, double cantidad, const QVariant &total, const QDate &fecha,
             double costo)
{
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("insert into inventario_fiscal (cod_producto, entrada, salida, "
                       "cantidad, total, fecha, costo) values (?,'X','',?,?,?,?)"),
        {codigo, cantidad, total, fecha, costo});
}

} // namespace InventarioFiscal

namespace InventarioFiscal {

// Needs productos.cantidad already lowered by the whole sale. With 5 left after lines of 2 and
// then 3 of one product, the first has despues 3000 and records 5 + 3 = 8, the second has 0 and
// records 5. An empty list runs no statement.
void agregarSalidas(int factura, const QDate &fecha, const QList<Salida> &salidas)
{
    for (qsizetype desde = 0; desde < salidas.size(); desde += EnBloque::filasPorSentencia) {
        const qsizetype hasta = std::min(salidas.size(), desde + EnBloque::filasPorSentencia);
        QStringList partes;
        QVariantList valores;
        for (qsizetype i = desde; i < hasta; ++i) {
            const Salida &s = salidas[i];
            // A product of another type, or one not in productos, yields no row here and so gets
            // no movement.
            partes << QStringLiteral("select ?, '', 'X', ?, cantidad + ? / 1000, ?, ? from "
                                     "productos where cod_producto = ? and id_tipoproducto = 1");
            // The values follow the placeholders' order; the code is bound twice, for the column
            // and for the where.
            valores << s.codProducto << s.cantidad << s.despues << fecha << factura
                    << s.codProducto;
        }
        Modulo_Abrir::ejecutar(
            Modulo_Abrir::Conexion,
            QStringLiteral("insert into inventario_fiscal (cod_producto, entrada, salida, "
                           "cantidad, total, fecha, nu_factura) ") +
                partes.join(QStringLiteral(" union all ")),
            valores);
    }
}

void quitarDeFactura(int factura)
{
    Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                           QStringLiteral("delete from inventario_fiscal where nu_factura=?"),
                           {factura});
}

} // namespace InventarioFiscal

// ---- the product window's movements of the fiscal stock journal, and the journal's list

namespace InventarioFiscal {

using namespace Modulo_Abrir;

ConsultaPaginas movimientos(const QDate &desde, const QDate &hasta)
{
    const QString columnas = QStringLiteral(
        "select i.cantidad as CANTIDAD, i.entrada as ENTRADA, i.salida as SALIDA, "
        "coalesce(p.nombre_producto, i.cod_producto) as CONCEPTO, i.total as TOTAL, i.costo as "
        "COSTO, i.fecha as FECHA");
    const QString desdeDiario =
        QStringLiteral(" from inventario_fiscal i force index (ix_inventario_fiscal_fecha) left "
                       "join productos p on p.cod_producto = i.cod_producto where i.fecha between "
                       "? and ?");
    // Without id_movimiento the order goes into the SQL itself and the list of ordering columns
    // stays empty.
    if (!VersionEsquema::alDia())
        return {columnas + desdeDiario + QStringLiteral(" order by i.fecha"), {desde, hasta}, {}};
    return {columnas + QStringLiteral(", i.id_movimiento") + desdeDiario,
            {desde, hasta},
            {QStringLiteral("FECHA"), QStringLiteral("id_movimiento")}};
}

} // namespace InventarioFiscal
