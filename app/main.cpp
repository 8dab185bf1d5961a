#include "Core.h"
#include "DbError.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "WindowRegistry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dovrana"));
    QApplication::setOrganizationName(QStringLiteral("dovrana"));

    registerCoreWindows();

    if (WindowRegistry::isRegistered(QStringLiteral("frmSplash"))) {
        WindowRegistry::show(QStringLiteral("frmSplash"));
        return app.exec();
    }
    // Until the start-up windows are part of the program, check that both
    // databases answer and say so.
    try {
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    } catch (const DbError &e) {
        Mensajes::MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()),
                         Mensajes::vbCritical);
        return 1;
    }
    Mensajes::MsgBox(QStringLiteral("Las dos bases de datos están disponibles."), Mensajes::vbInformation);
    return 0;
}
