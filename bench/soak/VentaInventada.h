#pragma once

#include "Clinica.h"
#include "Estacion.h"

#include <QList>
#include <QString>

// One sale of a workstation as its seed draws it: its lines, how it is paid
// and who pays, or whether it is saved as a pending invoice, takes one back,
// or is a credit note instead. The same options and sale number draw the same
// sale.
struct VentaInventada
{
    struct Linea
    {
        const Clinica::Producto *producto = nullptr;
        QString codigo;
        int milesimas = 1000; // the quantity, typed with three decimals where it has them
        qint64 descuento = 0; // cents
    };

    QList<Linea> lineas;
    bool agrupar = false;
    bool clienteNuevo = false;
    int cliente = 0; // the number typed after "V-"
    int medio = 0;   // 0 cash, 1 card and cash, 2 cheque and cash, 3 card and cheque and cash
    bool pendiente = false; // saved as a pending invoice, not charged
    bool tomar = false;     // takes a pending invoice back (its lines only)
    bool nota = false;      // a credit note on one of this workstation's invoices instead
    quint32 azarNota = 0;   // which invoice, which of its lines and how much of each

    static VentaInventada inventar(const Estacion::Opciones &o, int k);
};
