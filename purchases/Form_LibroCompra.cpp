#include "Form_LibroCompra.h"

Form_LibroCompra::Form_LibroCompra(QWidget *parent) : LibroIva(Libro::Compras, parent)
{
    setObjectName(QStringLiteral("Form_LibroCompra"));
}
