#include "Application.h"

#include "DbError.h"
#include "Mensajes.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        // Said, and the event taken as handled: the program goes on.
        Mensajes::mostrarError(e);
        return true;
    }
}
