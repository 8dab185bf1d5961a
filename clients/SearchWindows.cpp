/*
 * Registers the clients' search windows by name, two of them here with functions that create a new
 * window at each call.
 */
#include "SearchWindows.h"

#include "BusquedaClientesRegistro.h"
#include "Busqueda_general.h"
#include "ListaEspera.h"
#include "WindowRegistry.h"

void registerSearchWindows()
{
    BusquedaClientes::registrar();
    WindowRegistry::registerWindow(QStringLiteral("Busqueda_general"),
                                   [] { return new Busqueda_general; });
    WindowRegistry::registerWindow(QStringLiteral("ListaEspera"), [] { return new ListaEspera; });
}
