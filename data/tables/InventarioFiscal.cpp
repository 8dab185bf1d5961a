#include "InventarioFiscal.h"

// ---- the purchases' movements of the fiscal stock journal

#include "EnBloque.h"
#include "Modulo_Abrir.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>

namespace InventarioFiscal {

void entradaDeCompra(const QVariant &codigo, double cantidad, const QVariant &total,
                     const QDate &fecha, double costo)
{
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("insert into inventario_fiscal (cod_producto, entrada, salida, "
                       "cantidad, total, fecha, costo) values (?,'X','',?,?,?,?)"),
        {codigo, cantidad, total, fecha, costo});
}

} // namespace InventarioFiscal

namespace InventarioFiscal {

void agregarSalidas(int factura, const QDate &fecha, const QList<Salida> &salidas)
{
    for (qsizetype desde = 0; desde < salidas.size(); desde += EnBloque::filasPorSentencia) {
        const qsizetype hasta = std::min(salidas.size(), desde + EnBloque::filasPorSentencia);
        QStringList partes;
        QVariantList valores;
        for (qsizetype i = desde; i < hasta; ++i) {
            const Salida &s = salidas[i];
            partes << QStringLiteral("select ?, '', 'X', ?, cantidad + ? / 1000, ?, ? from "
                                     "productos where cod_producto = ? and id_tipoproducto = 1");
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
