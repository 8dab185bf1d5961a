#pragma once

// The deletion of a pending invoice by its number: its header and its lines, in one
// transaction on the server.
namespace EliminacionPorCobrar {

struct Entrada
{
    int numero = 0; // the pending invoice's number
};

enum class Resultado {
    Eliminada,
    NoExiste, // no pending invoice has that number: nothing was written
};

// Raises DbError, and then nothing was deleted.
Resultado eliminar(const Entrada &e);

} // namespace EliminacionPorCobrar
