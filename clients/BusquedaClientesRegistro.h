#pragma once

// The owner and animal searches that the clients part offers to the windows
// of other parts through Busquedas:
//   "propietarios"            owners whose column (cedulapk, nombre, apellido)
//                             is like the bound pattern;
//   "mascotas"                animals whose column (m.nombre, m.chip) is like it;
//   "mascotas_de_propietario" the active animals of one owner (column empty,
//                             the owner's key bound).
#include "Busquedas.h"

namespace BusquedaClientes {
void registrar();

// The owners whose column (cedulapk, nombre, apellido) is like the pattern;
// none for another column.
std::optional<Busquedas::Busqueda> propietarios(const QString &columna, const QVariant &patron);
} // namespace BusquedaClientes
