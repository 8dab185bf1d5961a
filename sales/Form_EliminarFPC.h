#pragma once

#include "Guarded.h"

#include <QWidget>

class Boton_Imagen;
class QLineEdit;

// Deletes one pending invoice (its header and its lines) by its number.
class Form_EliminarFPC : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_EliminarFPC(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void eliminar();

    QLineEdit *Text_Datos = nullptr;
    Boton_Imagen *Command1 = nullptr;
    bool m_colocada = false;
};
