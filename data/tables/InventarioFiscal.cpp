#include "InventarioFiscal.h"

// ---- the purchases' movements of the fiscal stock journal

#include "Modulo_Abrir.h"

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
