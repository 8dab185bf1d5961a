#include "BusquedaMascotas.h"

#include "Cajas.h"
#include "Mascotas.h"
#include "ModeloPaginas.h"

#include <utility>

namespace BusquedaMascotas {

void ultimas(ModeloPaginas &modelo)
{
    modelo.abrir(Mascotas::ultimasActivas());
}

void porCampo(ModeloPaginas &modelo, const QString &campo, const QString &word)
{
    // The field as the registry's list offers it; an owner's key is found
    // anywhere in it, every other field by its beginning.
    static const std::pair<const char *, Mascotas::Campo> campos[]{
        {"Cédula Propietario", Mascotas::Campo::CedulaPropietario},
        {"Apellido Propietario", Mascotas::Campo::ApellidoPropietario},
        {"Nombre Mascota", Mascotas::Campo::Nombre},
        {"Chip", Mascotas::Campo::Chip},
        {"Nombre Propietario", Mascotas::Campo::NombrePropietario},
        {"Raza", Mascotas::Campo::Raza}};
    for (const auto &[nombre, c] : campos) {
        if (campo != QString::fromUtf8(nombre))
            continue;
        const QString patron = c == Mascotas::Campo::CedulaPropietario ? Cajas::patronContiene(word)
                                                                       : Cajas::patronEmpieza(word);
        modelo.abrir(Mascotas::delRegistroPor(c, patron));
        return;
    }
}

} // namespace BusquedaMascotas
