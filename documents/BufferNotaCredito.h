#pragma once

#include "AceptacionNotaCredito.h"
#include "BufferDocumento.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The credit note's own rows of the workstation's line buffer, as its
// acceptance reads them and as they follow the note once it is stored. Each
// raises DbError.
class BufferNotaCredito
{
public:
    explicit BufferNotaCredito(BufferDocumento lineas);

    // The note's lines as the acceptance takes them, and the keys of their
    // rows, both in the buffer's order.
    struct Leidas
    {
        QList<AceptacionNotaCredito::Linea> lineas;
        QVariantList filas;
    };
    Leidas leer() const;

    // A note accepted before the window was closed (or the program ended): the number its
    // acceptance stamped on the rows, when the server holds that invoice's returns; 0 when
    // none.
    qint64 aceptada() const;

    // A note just stored on the server, as its rows take it.
    struct Aceptada
    {
        int numero = 0;      // the note's number
        double subtotal = 0; // the totals the labels showed
        double iva = 0;
        QVariantList filas; // the keys of the note's rows, in the order of its lines
        QString garantia;   // the warranty a grouped line takes
        double porIva = 0;  // the general rate a grouped line is taxed at
    };
    // In one transaction: the customer and the note's stamp on every row, and
    // the grouped lines, one per rate, in place of the folded ones; then the
    // table's shared recordset re-opened.
    void ponerAceptada(const AceptacionNotaCredito &nota, const Aceptada &a) const;

private:
    BufferDocumento m_lineas;
};
