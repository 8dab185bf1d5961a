#pragma once

#include "BufferCompras.h"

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
    enum class Resultado {
        Guardada,
        Duplicada,  // the same invoice of the same supplier is stored (here or elsewhere)
        Incompleta, // no invoice number or no supplier
    };

    explicit AceptacionCompra(Entrada entrada);

    // Nothing is written unless it gives Guardada. Raises DbError, and then nothing was written.
    Resultado guardar() const;

    // Deletes stored purchase `clave`, its stock taken back as a movement of the journal.
    // Raises DbError, and then nothing changed; a purchase no longer stored is such a failure.
    static void eliminar(const QString &clave);

private:
    Entrada m_e;
};
