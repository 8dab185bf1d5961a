/*
 * Enters the startup, login, about and password windows in WindowRegistry, each under its name
 * with a function that creates a new one. Registering creates no window; that waits until the
 * function is called.
 */
#include "Core.h"

#include "Cambio_Pass.h"
#include "Form_Login.h"
#include "WindowRegistry.h"
#include "frmAbout.h"
#include "frmSplash.h"

void registerStartupWindows()
{
    WindowRegistry::registerWindow(
        QStringLiteral("frmSplash"), [] { return new frmSplash; }, true);
    // Loading the login opens the databases; a failure leaves no window.
    WindowRegistry::registerWindow(
        QStringLiteral("Form_Login"), []() -> QWidget * { return Form_Login::cargar(); }, true);
    WindowRegistry::registerWindow(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    WindowRegistry::registerWindow(QStringLiteral("Cambio_Pass"), [] { return new Cambio_Pass; });
}
