#pragma once

#include "Guarded.h"

#include <QWidget>

class Boton_Imagen;
class QLineEdit;

// The VAT percent applied to products that are not exempt: the one row of iva.
class Form_iva : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_iva(QWidget *parent = nullptr);

private:
    void guardar();

    QLineEdit *m_porcentaje; // Text_Datos_0
    Boton_Imagen *m_guardar; // Command1
};
