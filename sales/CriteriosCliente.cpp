/*
 * Turns the criterion text picked by the clerk into an owner's field, and that field and the typed
 * word into a search pattern whose result fills a grid model.
 */
#include "CriteriosCliente.h"

#include "Cajas.h"
#include "ModeloGrid.h"

namespace CriteriosCliente {

QStringList lista()
{
    return {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")};
}

std::optional<Propietarios::Campo> campo(const QString &criterio)
{
    if (criterio == QStringLiteral("Cédula"))
        return Propietarios::Campo::Cedula;
    if (criterio == QLatin1String("Nombre"))
        return Propietarios::Campo::Nombre;
    if (criterio == QLatin1String("Apellido"))
        return Propietarios::Campo::Apellido;
    return std::nullopt;
}

void buscarPropietarios(const QString &criterio, const QString &palabra, ModeloGrid &modelo,
                        bool todosContienen)
{
    const std::optional<Propietarios::Campo> c = campo(criterio);
    // An unknown criterion returns before the model is touched, so it keeps the rows it had.
    if (!c)
        return;
    const QString patron = *c == Propietarios::Campo::Cedula || todosContienen
                               ? Cajas::patronContiene(palabra)
                               : Cajas::patronEmpieza(palabra);
    Propietarios::abrirClientes(modelo, *c, patron);
}

} // namespace CriteriosCliente
