#pragma once

#include "Guarded.h"

#include <QWidget>

class QLineEdit;
class QAbstractButton;

// The session user changes his own password: the current one once, the new
// one twice.
class Cambio_Pass : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Cambio_Pass(QWidget *parent = nullptr);

private:
    void Guargar_Click();

    QLineEdit *m_pass1;
    QLineEdit *m_pass2;
    QLineEdit *m_pass3;
};
