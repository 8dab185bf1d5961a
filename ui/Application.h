#pragma once

#include <QApplication>
#include <functional>

// The program's application object. Every handler tells the database failures
// it meets in its own frame (Guarded.h); one that still leaves a handler is
// shown here, as every window shows one, and the program goes on: no DbError
// ends the program.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Called with where it happened after such a failure is shown: the event
    // and the control that took it. The tests fail the running test there.
    // Gives back the call it replaces.
    using LeftAHandler = std::function<void(const QString &where)>;
    static LeftAHandler whenAFailureLeftAHandler(LeftAHandler call);

    // "MouseButtonRelease to QPushButton boton_falla in Form_falla".
    static QString describe(const QObject *receiver, const QEvent *event);
};
