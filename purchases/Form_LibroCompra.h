#pragma once

#include "LibroIva.h"

// The VAT purchase book: one row per supplier's document, typed by the clerk.
class Form_LibroCompra : public LibroIva
{
    Q_OBJECT
public:
    explicit Form_LibroCompra(QWidget *parent = nullptr);
};
