/*
 * Makes the client windows available by name: each is registered with a function that builds a new
 * one when called, and the client search registers itself through its own call.
 */
#include "Clients.h"

#include "Add_Mascota.h"
#include "Add_Propietarios.h"
#include "BusquedaClientesRegistro.h"
#include "FrmEspecies.h"
#include "FrmRaza.h"
#include "WindowRegistry.h"

void registerClientWindows()
{
    BusquedaClientes::registrar();
    WindowRegistry::registerWindow(QStringLiteral("Add_Propietarios"),
                                   [] { return new Add_Propietarios; });
    WindowRegistry::registerWindow(QStringLiteral("Add_Mascota"), [] { return new Add_Mascota; });
    WindowRegistry::registerWindow(QStringLiteral("FrmEspecies"), [] { return new FrmEspecies; });
    WindowRegistry::registerWindow(QStringLiteral("FrmRaza"), [] { return new FrmRaza; });
}
