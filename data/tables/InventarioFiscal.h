#pragma once

#include <QDate>
#include <QVariant>

// ---- the purchases' movements of the fiscal stock journal

// The fiscal stock journal (inventario_fiscal). Every function raises DbError.
namespace InventarioFiscal {

// A purchase's movement of a product's stock, entered ('X') on `fecha`:
// `cantidad` taken in (negative: taken back), leaving `total` in stock, at
// `costo`.
void entradaDeCompra(const QVariant &codigo, double cantidad, const QVariant &total,
                     const QDate &fecha, double costo);

} // namespace InventarioFiscal
