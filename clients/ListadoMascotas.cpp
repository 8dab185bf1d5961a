/*
 * Answers whether the list has anything to print by asking Mascotas.
 */
#include "ListadoMascotas.h"

#include "Mascotas.h"

namespace ListadoMascotas {

bool hayMascotas()
{
    return Mascotas::hayConDueno();
}

} // namespace ListadoMascotas
