#pragma once

#include <QMap>
#include <QSet>
#include <QString>

class ScriptedBoxes;

// One workstation of the soak: the real sales window on the offscreen
// platform, message boxes answered by script, driven key by key and click by
// click through its sales. It tells the coordinator on standard output what
// it does and waits for its word before each acceptance:
//   READY <sale> <connection id>       the sale is entered and charged
//   READY <sale> <connection id> pending  the sale is about to be saved as a
//                                      pending invoice
//   (reads GO)
//   DONE <sale> <invoice|0> <ms> <lines> <total in cents> <customer key> <new invoices>
//   BOX <sale> <prompt>                every message box the sale showed
//   PENDING <sale> <number|0>          the sale was saved as a pending invoice
//   WANT <sale>                        asks for a pending invoice to take back
//   (reads TAKE <number> or NONE)
//   TAKEN <sale> <number> <1|0>        whether it was listed and taken
//   READY <sale> <connection id> note  a credit note is about to be accepted
//   NOTE <sale> <note|0> <ms> <invoice> <amount in cents> <lines> <notes on the invoice>
//   UNKNOWN <sale>                     told it is not known whether it was stored
//   (reads AGAIN: the server answers again; ACEPTAR is pressed once more)
class Estacion
{
public:
    struct Opciones
    {
        int estacion = 1;
        int ventas = 200;
        int desde = 0; // the first sale to make (after a restart)
        quint32 semilla = 1;
        QSet<int> conFalla;  // the sales that carry the workstation's own product
        int pendientes = 10; // % of the sales saved as pending invoices, and % taking one back
        int notas = 5;       // % of the sales that are credit notes on the workstation's invoices
        // The fiscal faults of sales: "commit", "item", "closing" (the
        // workstation kills itself at that point of the invoice), "refuse"
        // (the printer refuses the items of that sale and the next two);
        // "note-commit", "note-item", "note-closing" make that sale a credit
        // note and kill the workstation at that point of it.
        // "answer", "note-answer": the COMMIT's answer of that sale (a credit
        // note for the second) is lost by the coordinator's link.
        QMap<int, QString> fiscales;
    };
    static int ejecutar(const Opciones &o);
    // Whether the boxes say the outcome of sale k is not known: the
    // coordinator told of it, and its word (true: ACEPTAR again) read.
    static bool desconocido(int k, ScriptedBoxes &cajas);
};
