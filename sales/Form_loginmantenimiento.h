#pragma once

#include "Guarded.h"

#include <QList>
#include <QWidget>

class Boton_Imagen;
class QLineEdit;

// The login of the maintenance window: the maintenance user and password of
// the workstation's settings, not a user of the system.
class Form_loginmantenimiento : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_loginmantenimiento(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void entrar();
    void cerrar();

    QList<QLineEdit *> Text_Datos;
    Boton_Imagen *Command1 = nullptr;
    Boton_Imagen *Command2 = nullptr;
};
