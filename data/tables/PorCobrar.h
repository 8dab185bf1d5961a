#pragma once

#include "Propietarios.h"
#include "Recordset.h"

#include <QString>

#include <optional>

namespace PorCobrar {

// The pending invoices (facturas_fpc) of registered owners as the sale's lists show them:
// nu_factura, FECHA, NOMBRE, APELLIDO, cedula, SUBTOTAL, IVA and TOTAL, newest first by date, then
// number; those whose owner's field (the document's key, the owner's name or surname) is like the
// pattern (a Cajas pattern, '!' escaping), every one with no field. Raises DbError.
RecordsetPtr deClientes(std::optional<Propietarios::Campo> campo, const QString &patron);

} // namespace PorCobrar
