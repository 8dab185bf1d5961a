#pragma once

// The owner and animal searches that the clients part offers to the windows
// of other parts through Busquedas, each read into the grid's model through
// the scratch recordset rs_general:
//   "propietarios"            owners whose field ("Cédula", "Nombre") begins
//                             with the word;
//   "mascotas"                animals whose field ("Nombre Mascota", "Chip")
//                             begins with it;
//   "mascotas_de_propietario" the active animals of one owner (no field, the
//                             owner's key given).
// The reads are shared with the clients' own windows (ClientesDatos).
#include "ModeloPaginas.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace BusquedaClientes {
void registrar();

// The owners whose column (cedulapk, nombre, apellido) is like the pattern;
// none for another column. The order is the caller's.
std::optional<ModeloPaginas::Consulta> propietarios(const QString &columna, const QVariant &patron);
} // namespace BusquedaClientes
