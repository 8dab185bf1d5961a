#pragma once

#include "BufferCompras.h"
#include "Rechazo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// The save of a purchase: the supplier's invoice stored with its lines, each product's stock
// raised and its cost and eight prices rewritten, and the line buffer emptied, in one transaction
// on the server. And the
// delete of a stored one: its stock taken back, its header and lines gone, in one transaction.
// The window gathers the input, shows the outcome and brings its boxes and grid in line.
class AceptacionCompra
{
public:
    struct Entrada
    {
        QString numero;    // the supplier's invoice number, trimmed
        QString proveedor; // the supplier's code; empty: no supplier has the name typed
        QDate fecha, vigencia;
        QString condicion;
        QList<BufferCompras::Leida> lineas;
        // Whose lines are emptied with the save.
        BufferCompras buffer;
        // The window's VAT percent, read afresh once the header is written: the lines' prices
        // with VAT are taken at it.
        std::function<double()> porIva;
    };
    explicit AceptacionCompra(Entrada entrada);

    // The refusal of the same invoice of the same supplier stored (here or elsewhere); the
    // window's description says the same of a duplicate key.
    static const QString textoDuplicada;

    // Refused, and nothing written, when the same invoice of the same supplier is stored
    // (textoDuplicada) or the invoice number or the supplier is missing; each refusal names its
    // box. Raises DbError, and then nothing was written.
    Resultado<void> guardar() const;

    // Deletes stored purchase `clave`, its stock taken back as a movement of the journal.
    // Raises DbError, and then nothing changed; a purchase no longer stored is such a failure.
    static void eliminar(const QString &clave);

private:
    Entrada m_e;
};
