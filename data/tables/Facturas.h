#pragma once

#include "Recordset.h"

#include <QDate>
#include <QString>
#include <optional>

// ---- what the management reports read and delete of the invoices and payments

// The invoices, their lines, payments and service providers' entries. Every
// function raises DbError.
namespace Facturas {

// The period's invoices as they were stored: the sums of their base amounts,
// of their VAT at the rate each was charged and of their totals; 0 for none.
struct SumasDeFacturas
{
    double subtotal = 0, iva = 0, total = 0;
};
// `patronVendedor` (a LIKE pattern, '!' the escape): only the invoices of the
// sellers whose user name matches it.
SumasDeFacturas sumasDeFacturas(const QDate &desde, const QDate &hasta,
                                const std::optional<QString> &patronVendedor);
// The sum of the period's payments of means `tipo`; with `patronVendedor`,
// only those of the invoices of the sellers whose user name matches it. 0 for
// none.
double sumaDePagos(const QString &tipo, const QDate &desde, const QDate &hasta,
                   const std::optional<QString> &patronVendedor);
// The period's payments by invoice and means: nu_factura, fecha, nombre and
// apellido of the customer (null for a customer not among the owners), monto,
// tipo, banco; in a recordset of its own.
RecordsetPtr pagosDelPeriodo(const QDate &desde, const QDate &hasta);

// Deletes the service provider's entry of that number; how many rows went.
int borrarServicioProveedor(qlonglong id);

} // namespace Facturas
