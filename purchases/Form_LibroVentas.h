#pragma once

#include "LibroIva.h"

// The VAT sales book: the sale's own row per invoice, and rows the clerk adds by hand.
class Form_LibroVentas : public LibroIva
{
    Q_OBJECT
public:
    explicit Form_LibroVentas(QWidget *parent = nullptr);
};
