/*
 * Translates the grid's column names into Propietarios::Campo and leaves the reading to
 * Propietarios.
 */
#include "BusquedaClientes.h"

#include "ModeloGrid.h"

namespace BusquedaClientes {

void abrir(ModeloGrid &modelo, const QString &columna, const QString &patron)
{
    // The names are compared exactly, case included, so "Nombre" matches no branch and the model
    // is not touched.
    if (columna == QLatin1String("cedulapk"))
        Propietarios::abrirClientes(modelo, Propietarios::Campo::Cedula, patron);
    else if (columna == QLatin1String("nombre"))
        Propietarios::abrirClientes(modelo, Propietarios::Campo::Nombre, patron);
    else if (columna == QLatin1String("apellido"))
        Propietarios::abrirClientes(modelo, Propietarios::Campo::Apellido, patron);
}

std::optional<Propietario> buscar(const QString &clave)
{
    return Propietarios::cliente(clave);
}

} // namespace BusquedaClientes
