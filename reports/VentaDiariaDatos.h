#pragma once

#include "Recordset.h"

#include <QDate>
#include <QHash>
#include <QString>

// The figures of the daily sales summary: what the period's payments and
// invoices add up to, the period's payments and products sold as its two
// grids list them, and this workstation's row of rp_ventas on the server,
// which the final daily report prints.
namespace VentaDiariaDatos {

struct Periodo
{
    QDate desde, hasta;
    bool porVendedor = false;
    QString vendedor = {}; // the seller's name as typed, for the seller's run
};

// Each sum not above 0, an empty one included, counts as 0.
struct Totales
{
    double efectivo = 0, cheque = 0, debito = 0, credito = 0; // the payments by their means
    // What was invoiced, each invoice at its own rate, as the sales book and
    // the printer's memory hold it.
    double subtotal = 0, iva = 0, venta = 0;
};

// Raises DbError.
Totales totales(const Periodo &periodo);

// Writes the totals, as amounts are written, to the workstation's row (added
// on its first run, replaced afterwards), then re-reads the shared rp_ventas.
// Raises DbError, and then the row is as it was.
void guardar(const QString &estacion, const Totales &t);

// What each product brought in over the period, by its code: its lines of the
// period's invoices at the price they were sold at (before VAT), less what the
// period's credit notes returned of it. Raises DbError.
QHash<QString, double> montosPorProducto(const QDate &desde, const QDate &hasta);

// The products sold in the period, by code: cod_producto, nombre_producto,
// precio (today's), cantv (the quantity of the period's invoices less that of
// its credit notes) and FECHA (the last day it moved); from the same rows as
// montosPorProducto, in a recordset of its own (no shared one holds it).
// Raises DbError.
RecordsetPtr productosVendidos(const QDate &desde, const QDate &hasta);

// The period's payments by invoice and means: nu_factura, fecha, nombre and
// apellido of the customer, monto, tipo, banco. A payment whose customer is
// not in the owners' table is listed too, without a name, so that the
// listed payments add up to the totals. In a recordset of its own. Raises
// DbError.
RecordsetPtr pagosDelPeriodo(const QDate &desde, const QDate &hasta);

} // namespace VentaDiariaDatos
