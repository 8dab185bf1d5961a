#pragma once

#include "BufferDocumento.h"
#include "BuffersVenta.h"
#include "Recordset.h"

#include <QString>
#include <optional>

// What the sale's frames ask of the window that shows the sale: its totals, its line grid,
// its rate and its product in hand. Everything else they share is the sale's state
// (EstadoVenta).
class VentanaVenta
{
public:
    // The totals shown again (a failure shown); the total in cents as the labels show it, none
    // when the totals could not be read.
    virtual std::optional<qint64> totalizarMostrando() = 0;
    // The totals shown and returned, so that a save stores what was shown. Raises DbError.
    virtual BufferDocumento::Totales totalesMostrados() = 0;
    // The line grid shows the buffer again.
    virtual void llenarLineas() = 0;
    // The lines of a pending invoice shown in the grid, in place of the sale's.
    virtual void verLineas(const RecordsetPtr &lineas) = 0;
    // Lines taxed at an older rate taxed again at today's (told); false when the rate could
    // not be checked, and then nothing is charged.
    virtual bool retasar() = 0;
    // Today's VAT percent, read afresh.
    virtual double ivaDeHoy() = 0;
    // The lines of stored procedure `numero` appended to the sale.
    virtual void tomarProcedimiento(qint64 numero) = 0;
    // A line of a quotation taken in, once written: the product in hand becomes it, and a
    // service asks for its provider (his commission row). Raises DbError.
    virtual void lineaTomada(const BuffersVenta::LineaTomada &linea) = 0;

protected:
    ~VentanaVenta() = default;
};
