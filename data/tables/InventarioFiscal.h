#pragma once

#include "ConsultaPaginas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// ---- the stock-in movements of the fiscal stock journal

// The fiscal stock journal (inventario_fiscal). Every function raises DbError.
namespace InventarioFiscal {

// A movement of a product's stock entered ('X') on `fecha`, inside the
// caller's transaction: `cantidad` taken in (negative: taken back or
// lowered), leaving `total` in stock, at `costo`. A purchase's lines and the
// product window's stock changes write it alike.
void entrada(const QVariant &codigo, double cantidad, const QVariant &total, const QDate &fecha,
             double costo);

} // namespace InventarioFiscal

// ---- the sales' movements of the fiscal stock journal

// Each runs on the server connection inside whatever transaction the caller
// holds there; each raises DbError.
namespace InventarioFiscal {

// A sale's line as it leaves the stock: its product, its quantity, and what
// the sale's later lines of the same product take from the stock after it
// (thousandths).
struct Salida
{
    QString codProducto;
    double cantidad = 0;
    qint64 despues = 0;
};
// The movements of the storable products' lines (id_tipoproducto 1) of
// invoice `factura`, each carrying the product's stock after that line: the
// stock as it stands now plus what the later lines take. A fixed number of
// statements whatever the number of lines (EnBloque::filasPorSentencia a
// statement).
void agregarSalidas(int factura, const QDate &fecha, const QList<Salida> &salidas);

// The movements of invoice `factura`.
void quitarDeFactura(int factura);

} // namespace InventarioFiscal

// ---- the product window's movements of the fiscal stock journal, and the journal's list

namespace InventarioFiscal {

// The journal's movements of the days, both included, with the product's
// name (a product deleted since keeps its movements, under its code): the
// seven columns CANTIDAD, ENTRADA, SALIDA, CONCEPTO, TOTAL, COSTO and FECHA,
// by date and, within a day, in the order they were written. On a database
// brought up to date an eighth column, the movement's number (id_movimiento),
// orders the pages, which are read by the index on the date; on one behind
// it, which lacks the number, the days' movements are read whole by date.
ConsultaPaginas movimientos(const QDate &desde, const QDate &hasta);
constexpr int columnasMovimientos = 7;

} // namespace InventarioFiscal
