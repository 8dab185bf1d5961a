#pragma once

#include "Estacion.h"
#include "VentaInventada.h"

class ImpresoraDeLaEstacion;
class ScriptedBoxes;

namespace NotaDeLaEstacion {

// A credit note on one of this workstation's stored invoices that has none
// yet, through the credit-note window as the clerk makes one: one to three
// of its lines returned at the price they were sold at, each whole or in
// part, and so never more than the invoice. 1 when the note was made
// (stored or not: the server says), 0 when there is no invoice to credit,
// -1 when the coordinator is gone.
int hacer(const Estacion::Opciones &o, int k, const VentaInventada &v,
          ImpresoraDeLaEstacion &impresora, ScriptedBoxes &cajas);

} // namespace NotaDeLaEstacion
