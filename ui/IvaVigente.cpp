/*
 * Forwards each call to Configuracion::porIva, passing an empty result through unchanged.
 */
#include "IvaVigente.h"

#include "Configuracion.h"

namespace IvaVigente {

std::optional<double> leer()
{
    return Configuracion::porIva();
}

} // namespace IvaVigente
