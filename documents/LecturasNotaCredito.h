#pragma once

#include <QtGlobal>
#include <optional>

// What the credit note reads of the invoice it credits.
namespace LecturasNotaCredito {

// The VAT percent invoice `factura` was sold at, as its row of the sales book
// keeps it; none for a number no stored invoice holds (an invoice from before
// the system, or a deleted one). Raises DbError.
std::optional<double> tasaDeFactura(qint64 factura);

} // namespace LecturasNotaCredito
