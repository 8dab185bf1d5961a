#include "Application.h"
#include "Mensajes.h"
#include "Settings.h"
#include "Traducciones.h"
#include "Ventanas.h"
#include "WindowRegistry.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dovrana"));
    QApplication::setOrganizationName(QStringLiteral("dovrana"));
    Traducciones::instalar(app);

    // The settings hold two passwords: a file others can read is not used.
    // No file, or one with nothing in it, would start on the default
    // connections: it is named, with what makes it. A file that cannot be
    // read or makes no sense is named, with what is wrong, rather than met
    // later as a connection that fails.
    for (const auto &comprobar :
         {&WorkstationSettings::checkPermissions, &WorkstationSettings::checkPresent,
          &WorkstationSettings::check}) {
        const Resultado<void> hecho = comprobar(WorkstationSettings::filePath());
        if (!hecho) {
            Mensajes::mostrarRechazo(hecho.rechazo(), Mensajes::vbCritical);
            return 1;
        }
    }

    // Every window of the system, by its own name.
    registerAllWindows();

    WindowRegistry::show(QStringLiteral("frmSplash"));
    return app.exec();
}
