#pragma once

#include "Propietarios.h"
#include "Recordset.h"

#include <QString>
#include <QtGlobal>

#include <QStringList>
#include <optional>

namespace Cotizaciones {

// The stored quotations (cotizaciones_pc) of registered owners as the sale's lists show them:
// nu_cotizacion, FECHA, NOMBRE, APELLIDO, cedula, SUBTOTAL, IVA and TOTAL, newest first by number;
// those whose owner's field (the document's key, the owner's name or surname) is like the pattern
// (a Cajas pattern, '!' escaping), every one with no field. Raises DbError.
RecordsetPtr deClientes(std::optional<Propietarios::Campo> campo, const QString &patron);

// ---- the quotation window's acceptance and deletion --------------------------
// Each runs inside whatever transaction the server connection holds.

// Moves the counter (nu_cotizacion) up to the number (never down).
void subirContador(qint64 numero);

// Deletes stored quotation n, its lines and then its header; how many rows
// went.
qint64 borrar(int n);

} // namespace Cotizaciones

// A quotation's lines (cotizaciones) as the sale takes them in. Raises DbError.
namespace Cotizaciones {

// The lines of quotation `numero` with the named columns (fixed names of the
// system, never typed), as stored.
RecordsetPtr lineasParaVenta(qint64 numero, const QStringList &columnas);

} // namespace Cotizaciones
