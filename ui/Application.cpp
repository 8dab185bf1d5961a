#include "Application.h"

#include "DbError.h"
#include "Mensajes.h"
#include "WindowRegistry.h"

#include <QMetaEnum>
#include <utility>

namespace {

Application::LeftAHandler &leftAHandler()
{
    static Application::LeftAHandler call;
    return call;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        // The last resort: the failure has unwound through Qt's frames.
        // Said, and the event taken as handled: the program goes on.
        Mensajes::mostrarError(e);
        if (leftAHandler())
            leftAHandler()(describe(receiver, event));
        return true;
    }
}

Application::LeftAHandler Application::whenAFailureLeftAHandler(LeftAHandler call)
{
    return std::exchange(leftAHandler(), std::move(call));
}

QString Application::describe(const QObject *receiver, const QEvent *event)
{
    const char *type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    QString where = type ? QString::fromLatin1(type) : QString::number(event->type());
    if (!receiver)
        return where;
    where += QStringLiteral(" to ") + QString::fromLatin1(receiver->metaObject()->className());
    if (!receiver->objectName().isEmpty())
        where += ' ' + receiver->objectName();
    // The window it belongs to, by its registered name.
    for (const QObject *o = receiver->parent(); o; o = o->parent()) {
        if (!o->objectName().isEmpty() && WindowRegistry::find(o->objectName()) == o) {
            where += QStringLiteral(" in ") + o->objectName();
            break;
        }
    }
    return where;
}
