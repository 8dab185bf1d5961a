#pragma once

#include "Propietarios.h"

#include <QString>

#include <optional>

class ModeloGrid;

// The customers of the document windows (quotations, credit notes, sales):
// the owners as the customer search grid lists them, and the quick lookup
// of a typed key.
namespace BusquedaClientes {

// The owners whose column (cedulapk, nombre or apellido) is like the
// pattern (a Cajas pattern, '!' escaping), under the grid's captions CEDULA,
// NOMBRE, APELLIDO, DIRECCION_HAB and TELEFONO, opened into rs_general on the
// server connection and shown by the model; any other column leaves the grid
// as it is. Raises DbError.
void abrir(ModeloGrid &modelo, const QString &columna, const QString &patron);

// Names, address, telephone and price level as stored.
using Propietario = Propietarios::Cliente;

// The owner of exactly that key, case and blanks included, read by the key
// from the server as it stands now; none when there is no such owner. Raises
// DbError: the window tells it and takes the key as a new customer's
// (Mensajes::leerOAvisar).
std::optional<Propietario> buscar(const QString &clave);

} // namespace BusquedaClientes
