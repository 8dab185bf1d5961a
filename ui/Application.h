#pragma once

#include <QApplication>

// The program's application object. A database failure that an event handler
// lets through is shown here, as every window shows one, and the program goes
// on: no DbError ends the program.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
