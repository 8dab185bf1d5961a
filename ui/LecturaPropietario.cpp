/*
 * Hands cedula unchecked to Propietarios::porClave; an empty result reaches the caller unchanged.
 */
#include "LecturaPropietario.h"

namespace LecturaPropietario {

std::optional<Propietario> porClave(const QString &cedula)
{
    return Propietarios::porClave(cedula);
}

} // namespace LecturaPropietario
