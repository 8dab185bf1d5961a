#include "Core.h"

#include "MDI_ppal.h"
#include "Mensajeria.h"
#include "WindowRegistry.h"

void registerMainWindow()
{
    WindowRegistry::registerWindow(
        QStringLiteral("MDI_ppal"), [] { return new MDI_ppal; }, true);
    // A received message shows on its own, not inside the main window.
    WindowRegistry::registerWindow(
        QStringLiteral("Mensajeria"), [] { return new Mensajeria; }, true);
}
