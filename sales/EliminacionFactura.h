#pragma once

// The hand deletion of a stored invoice (the maintenance window's "eliminar el numero de
// factura"): the invoice with everything its acceptance wrote (its sales-book row, stock
// movements, payments, commission rows, sold products and lines; its credit notes stay stored,
// no longer counted against the number), and the invoice counter
// back by one when it stands at this very number, in one transaction on the server.
namespace EliminacionFactura {

struct Entrada
{
    int numero = 0; // the invoice's number
};

enum class Resultado {
    Eliminada,
    NoExiste, // no invoice has that number: nothing was written
};

// Raises DbError, and then nothing was deleted.
Resultado eliminar(const Entrada &e);

} // namespace EliminacionFactura
