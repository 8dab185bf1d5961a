#pragma once

#include "Avisos.h"
#include "ComandosFiscales.h"
#include "ConfirmacionDocumento.h"
#include "Dinero.h"
#include "LineaAgrupada.h"
#include "Rechazo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The acceptance of a credit note: checked against the fiscal printer, its
// returned lines recorded on the server under a note number taken there, in
// one transaction, and the fiscal return document sent after it. The window
// gathers the input, calls aceptar(), shows the outcome and then brings its
// own rows in line.
class AceptacionNotaCredito
{
public:
    static inline const QString &categoriaAgrupada = LineaAgrupada::categoria;

    struct Linea
    {
        QString cod_producto, descripcion, categoria;
        double precio = 0, cantidad = 0, iva_ind2 = 0;
        // Taxed (its VAT column names a rate, not "(E)"), and at which percent.
        bool gravado = false;
        double porIva = 0;
    };
    struct Entrada
    {
        QList<Linea> lineas; // in the buffer's order
        QString clave, nombre, direccion, telefono;
        qint64 factura = 0; // the credited invoice, as typed
        double monto = 0;   // the note's amount
        bool agrupar = false;
        QString maquina; // the fiscal printer's identity (aceptar() reads it)
    };

    explicit AceptacionNotaCredito(Entrada entrada);

    const Entrada &entrada() const { return m_e; }
    // A line folded into a grouped item (and, in the buffer, a grouped line).
    bool plegada(const Linea &l) const;
    bool hayPlegadas() const;
    // The folded lines grouped as the sale groups them: one item of the
    // taxed ones at the general rate and one of the exempt ones, so that the
    // printer's total is the note's.
    QList<ComandosFiscales::Grupo> grupos() const;
    // Whether every item and the amount fit the printer's fields.
    bool cabe() const;
    // The note's sums by the money rule (its total, bases and taxes; the
    // rates of its taxed lines).
    Dinero::Documento documento() const;

    // What an acceptance gives back: the note's number, and the fiscal
    // switch as it was read (a stored note is then to be printed).
    struct Salida
    {
        int numero = 0;
        bool fiscal = false;
        // Guardado, or Desconocido: the commit's answer was lost and the
        // server could not be asked (the note stays pending, unprinted).
        ConfirmacionDocumento::Desenlace desenlace = ConfirmacionDocumento::Desenlace::Guardado;
        bool respuestaPerdida = false; // stored, known only by asking again
    };
    // Reads the fiscal switch and the printer's identity as they stand now on
    // the server. With the switch on, before anything is written: the total,
    // the bases and the taxes fit the printer's amount fields, every item and
    // the amount fit its item fields, and a rate of the printer (general,
    // reduced or additional) holds each rate of its taxed lines, the rates
    // of the credited invoice (refused as Modulo_Fiscal::ranurasDeTasas
    // words it, naming its own box). Then guardar(). Refused with the text
    // the clerk is told; raises DbError; nothing was written unless it gives
    // the number.
    Resultado<Salida> aceptar();

    // Takes the note's number (the counter's next, past any number a stored
    // note holds) and records the note (the invoice it credits and its
    // amount) and one returned row per line (a negative quantity and amount)
    // in one transaction; gives the number. The notes of an invoice that
    // `facturas` holds never add up to more than its total: it refuses then,
    // saying what the invoice still admits ("La factura 2 admite una nota de
    // crédito de hasta 0,00"). Only the notes stored against an invoice the
    // system held count: those of a deleted invoice (the deletion detaches
    // them) never count against a later one of the same number.
    // Raises DbError; on a refusal or an error nothing was written. With
    // `fiscal`, the fiscal return document's commands are kept on the
    // workstation before the commit, until the printer has closed it. A
    // commit whose answer was lost is found out (ConfirmacionDocumento); aceptar()'s
    // Salida tells its outcome.
    Resultado<int> guardar(bool fiscal = false) const;
    // Note `n` as the server's row is known again: number, customer, amount.
    ImpresionFiscal::Documento identidad(int n) const;

    // The commands of the fiscal return document: the header, the items, the
    // closing with the note's amount.
    QStringList comandos() const;
    // Sends the kept fiscal documents, note `n` among them (ImpresionFiscal);
    // false (after telling the clerk through `avisos`, the window's boxes)
    // when any stays kept unprinted.
    bool imprimir(int n, const Avisos &avisos) const;

private:
    Entrada m_e;
    mutable ConfirmacionDocumento::Desenlace m_desenlace =
        ConfirmacionDocumento::Desenlace::Guardado;
    mutable bool m_perdida = false;
    // The printer's rate (1 to 3) holding each of the note's rates, read by
    // aceptar() with fiscal printing on.
    QHash<qint64, int> m_ranuras;
};
