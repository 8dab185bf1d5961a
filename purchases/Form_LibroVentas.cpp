#include "Form_LibroVentas.h"

Form_LibroVentas::Form_LibroVentas(QWidget *parent) : LibroIva(Libro::Ventas, parent)
{
    setObjectName(QStringLiteral("Form_LibroVentas"));
}
