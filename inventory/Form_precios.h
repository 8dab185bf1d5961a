#pragma once

#include "Guarded.h"

#include <QWidget>
#include <array>

class Boton_Imagen;
class QLineEdit;
class QRadioButton;

// The three price option names and the price level a new document starts
// with: the one row of precios.
class Form_precios : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_precios(QWidget *parent = nullptr);

private:
    void guardar();
    int opcion() const;

    std::array<QLineEdit *, 3> m_nombres{}; // Text_Datos_0 … _2
    // Option4 (value 0), Option1 (1), Option2 (2), Option3 (3), top to bottom.
    std::array<QRadioButton *, 4> m_opciones{};
    Boton_Imagen *m_guardar; // Command1
    // Whether the row was read: a window that shows none saves none.
    bool m_leido = false;
};
