#pragma once

#include "Rechazo.h"

#include <QString>

// The service providers' entries (servicios_proveedores on the server): what
// the providers' report deletes by hand.
namespace ServiciosProveedoresDatos {

// Deletes the entry whose number the clerk typed. Refused, with nothing
// written, when the text is not a number or no entry has it. Raises DbError,
// and then the entry is still stored.
Resultado<void> eliminar(const QString &id);

} // namespace ServiciosProveedoresDatos
