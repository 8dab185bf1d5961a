#pragma once

#include "Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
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

// ---- what the sale, the credit note, the maintenance and the fiscal printing write and read of
// ---- the invoices

// Their headers (facturas), lines (ventas), the products they sold or took
// back (venta_productos), payments (pagos) and commission rows
// (servicios_proveedores). Each runs on the server connection inside whatever
// transaction the caller holds there, the rows of many lines in a fixed
// number of statements (EnBloque). Each raises DbError.
namespace Facturas {

struct Cabecera
{
    int numero = 0;
    QDate fecha;
    QString cedula;
    int idUsuario = 0;
    QString modoPago;
    double subtotal = 0, iva = 0, total = 0;
};
void agregar(const Cabecera &c);

struct Pago
{
    QVariant numero; // "0" cash and debit, the cheque's number, NULL for a card
    QString banco;
    double monto = 0;
    QString tipoTarjeta, tipo;
};
// The payments of invoice `numero`, stored on `fecha` under the customer.
void agregarPagos(int numero, const QDate &fecha, const QString &cedula, const QList<Pago> &pagos);

// A commission row: what the provider of a service line earns. Number 0
// while the sale is a pending invoice, not yet invoiced.
struct Servicio
{
    QVariant fecha;
    double cantidad = 0;
    QString codProducto;
    double facturado = 0, apagar = 0;
    qint64 idUsuario = 0;
    int idMascota = 0;
};
void agregarServicios(int numero, const QList<Servicio> &servicios);

// A sale's line, stored both as the invoice's line and as a product sold.
struct Linea
{
    double precio = 0;
    QString codProducto, descripcion, nombreProducto;
    double cantidad = 0, subtotal = 0, costo = 0;
};
void agregarLineas(int numero, const QDate &fecha, const QList<Linea> &lineas);

// A credit note's returned line: a negative quantity and amount among the
// products sold, under the note's number.
struct Devolucion
{
    QString codProducto;
    double cantidad = 0, monto = 0; // as returned: both negative
};
void agregarDevoluciones(int nota, const QDate &fecha, const QList<Devolucion> &devueltas);

// Whether an invoice of that number is stored.
bool existe(qint64 numero);
// The largest invoice number stored; 0 when none.
qint64 ultima();
// The stored invoice's total, its row locked until the caller's transaction
// ends; none when no invoice has the number.
std::optional<double> totalBloqueado(qint64 numero);
// Whether the server holds invoice `numero` as a workstation stored it: its
// user, customer and total to the cent.
bool guardada(int numero, int idUsuario, const QString &cedula, double total);
// Whether the products sold hold returns under number `nota` (a credit
// note's).
bool hayDevoluciones(qint64 nota);
// The VAT percent invoice `numero` was sold at, as the sales-book row its
// sale wrote keeps it (a registration numbered as the invoice, not one a
// clerk typed under the same number); none for a number no stored invoice
// holds.
std::optional<double> tasaDeLibro(qint64 numero);

// An invoice's rows, deleted in the order the maintenance's deletion takes:
// the header; then the payments and commission rows; then the products sold
// (never a credit note's return: a negative quantity) and the lines.
void quitarCabecera(int numero);
void quitarPagosYServicios(int numero);
void quitarVendidos(int numero);

} // namespace Facturas
