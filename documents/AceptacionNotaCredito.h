#pragma once

#include "ComandosFiscales.h"
#include "Dinero.h"
#include "LineaAgrupada.h"

#include <QList>
#include <QString>
#include <QStringList>

// The acceptance of a credit note: its returned lines recorded on the server
// under a note number taken there, in one transaction, and the fiscal return
// document sent after it. The window gathers the input, asks whether the
// document fits the printer, stores, and then brings its own rows in line.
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
        QString maquina; // the fiscal printer's identity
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

    // An invoice of the system credited beyond its total: what its notes
    // still admit (0 when they admit nothing).
    struct Excede
    {
        qint64 factura = 0;
        double admite = 0;
        QString mensaje() const; // "La factura 2 admite una nota de crédito de hasta 0,00"
    };

    // Takes the note's number and records the note (the invoice it credits
    // and its amount) and one returned row per line (a negative quantity) in
    // one transaction; returns the number. The notes of an invoice that
    // `facturas` holds never add up to more than its total: throws Excede
    // then. Only the notes stored against an invoice the system held count:
    // those of a deleted invoice (the deletion detaches them) never count
    // against a later one of the same number.
    // Raises DbError; on either, nothing was written. With `fiscal`, the
    // fiscal return document's commands are kept on the workstation before
    // the commit, until the printer has closed it.
    int guardar(bool fiscal = false) const;

    // The commands of the fiscal return document: the header, the items, the
    // closing with the note's amount.
    QStringList comandos() const;
    // Sends the kept fiscal documents, note `n` among them (ImpresionFiscal);
    // false (after telling the clerk) when any stays kept unprinted.
    bool imprimir(int n) const;

private:
    Entrada m_e;
};
