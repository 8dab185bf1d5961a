#pragma once

#include <QString>

// The clinical history of an animal and the numbering of its consultations,
// always read on the server (another workstation may have written since).
namespace HistoriaClinica {

// The animal's history number, creating the history (dated today) when the
// animal has none; a history another workstation created meanwhile is used.
// Raises DbError.
int buscarOCrear(const QString &conexion, int idMascota);

// The number proposed for the history's next consultation: its highest
// number plus one, 1 for none. Raises DbError.
int numeroPropuesto(const QString &conexion, int idHistoria);

// The number a new consultation of the history takes. Runs inside a
// transaction of the connection: the history row stays locked until it ends,
// so two workstations never take the same number. Raises DbError.
int tomarNumero(const QString &conexion, int idHistoria);

} // namespace HistoriaClinica
