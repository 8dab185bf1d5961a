#pragma once

#include "Rechazo.h"

// The maintenance window's hand corrections of the invoicing, each in one
// transaction on the server: the invoice counter, the deletion of a stored
// invoice and the fiscal switch; and what it shows of them, from the
// snapshots as last opened.
namespace MantenimientoDatos {

// The invoice counter's number in its snapshot (nu_factura); 0 while the
// snapshot is closed or stands on no row.
int contadorFactura();
// Whether the settings' snapshot (configuracion) has fiscal printing on;
// false while it is closed or stands on no row.
bool fiscalActivo();

// Sets the invoice counter: the next sale takes the number after it.
// Refused, with nothing written, below the last stored invoice: every sale
// would then meet a number already taken. Raises DbError, and then the
// counter is as it was.
Resultado<void> fijarContador(int numero);

// Deletes the invoice with everything its acceptance wrote (its sales-book
// row, stock movements, payments, commission rows, sold products and lines;
// its credit notes stay stored, no longer counted against the number), and
// takes the invoice counter back by one when it stands at this very number.
// Refused, with nothing written, when no invoice has the number. Raises
// DbError, and then nothing was deleted.
Resultado<void> eliminarFactura(int numero);

// Turns fiscal printing on or off for every workstation. Raises DbError,
// and then the switch is as it was.
void cambiarFiscal(bool fiscal);

} // namespace MantenimientoDatos
