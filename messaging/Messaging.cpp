/*
 * Registers a factory that builds a new message window whenever the registry asks for one.
 */
#include "Messaging.h"

#include "EnviarMensaje.h"
#include "WindowRegistry.h"

void registerMessagingWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("EnviarMensaje"),
                                   [] { return new EnviarMensaje; });
}
