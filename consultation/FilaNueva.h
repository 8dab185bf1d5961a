#pragma once

#include "Historias.h"

// The columns of a row to add and their values, in order, as the
// consultation's writes and printouts hand them to the clinical record.
namespace FilaNueva {

using Columnas = Historias::Columnas;

} // namespace FilaNueva
