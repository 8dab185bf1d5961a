/*
 * Answers the credit note's rate question straight from Facturas, keeping nothing.
 */
#include "LecturasNotaCredito.h"

#include "Facturas.h"

namespace LecturasNotaCredito {

std::optional<double> tasaDeFactura(qint64 factura)
{
    return Facturas::tasaDeLibro(factura);
}

} // namespace LecturasNotaCredito
