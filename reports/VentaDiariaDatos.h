#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// The figures of the daily sales summary: what the period's payments and
// invoices add up to, and this workstation's row of rp_ventas on the server,
// which the final daily report prints.
namespace VentaDiariaDatos {

struct Periodo
{
    QDate desde, hasta;
    bool porVendedor = false;
    QString vendedor = {}; // a pattern of the seller's name, for the seller's run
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

// What each product brought in on the period's invoices, line by line at the
// price it was sold at (before VAT), by its code. Raises DbError.
QHash<QString, double> montosPorProducto(const QDate &desde, const QDate &hasta);

} // namespace VentaDiariaDatos
