/*
 * Registers the users' form by name, with a function that creates it.
 */
#include "Core.h"

#include "Nominas.h"
#include "WindowRegistry.h"

void registerUserWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Nominas"), [] { return new Nominas; });
}
