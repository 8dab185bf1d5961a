#pragma once

#include "FilaNueva.h"

// The writes of a consultation of the window: the new one, the change and
// the delete, each standing or falling whole. Raise DbError.
namespace GuardadoConsulta {

// The columns of consultas and their values, in the record's order.
using Valores = FilaNueva::Columnas;

// Adds the consultation of the history named by its idhistoria value, under
// the number the history gives it now (another workstation may have taken the
// one proposed); its nroconsulta value is replaced by that number. Returns
// the stored consultation's key.
int agregar(Valores valores);

// Writes the columns over the consultation of that key, which must still be
// there.
void modificar(int idConsulta, const Valores &valores);

// Deletes the consultation of that key, which must still be there.
void eliminar(int idConsulta);

} // namespace GuardadoConsulta
