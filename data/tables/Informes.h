#pragma once

#include "Recordset.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The management reports' reads that join several families of tables, and the
// reports' own working tables: the daily summary's row of each workstation
// (rp_ventas), the sales by group's working rows (ventas_categorias) and its
// chart's rows on the workstation (rpt_grafico). Every function raises
// DbError.
namespace Informes {

// ---- the vaccine reminders --------------------------------------------------

// The boosters still to be given ('Por aplicar') that fall due from `desde` to
// `hasta`, both days included, by due date and then owner's name: NOMBRE,
// APÈLLIDO, CEDULA, TLFCASA, CELULAR of the owner, RECORDATORIO and
// Fecha_Estimada. A reminder whose history, animal or owner is missing is left
// out. In a recordset of its own.
RecordsetPtr recordatoriosPendientes(const QDate &desde, const QDate &hasta);

// ---- the service providers' work ---------------------------------------------

// The entries of the period of the providers whose user name matches
// `patronProveedor` (with `patronServicio`, only of the services whose name
// matches it; LIKE patterns, '!' the escape), by invoice and entry: ID,
// nu_factura, fecha, cantidad, producto, facturado, apagar, usuario and
// mascota. In a recordset of its own.
RecordsetPtr trabajosDeProveedores(const QDate &desde, const QDate &hasta,
                                   const QString &patronProveedor,
                                   const std::optional<QString> &patronServicio);

// ---- the daily sales summary --------------------------------------------------

// What each product brought in over the period, by its code: its lines of the
// period's invoices at the price they were sold at (before VAT), less what the
// period's credit notes returned of it.
QHash<QString, double> montosPorProducto(const QDate &desde, const QDate &hasta);
// The products sold in the period, by code: cod_producto, nombre_producto,
// precio, cantv and FECHA, from the same rows as montosPorProducto, in a
// recordset of its own.
RecordsetPtr productosVendidos(const QDate &desde, const QDate &hasta);

// The daily summary's amounts, as amounts are written.
struct VentaDiaria
{
    QString venta, efectivo, cheque, debito, credito, iva, subtotal;
};
// Writes them to the workstation's row of rp_ventas, added on its first run
// and replaced afterwards.
void escribirVentaDiaria(const QString &estacion, const VentaDiaria &v);

// ---- the sales by product group -----------------------------------------------

// Deletes the workstation's working rows (ventas_categorias), and no other's.
void vaciarVentasCategorias(const QString &estacion);

// A line of the period's invoices with its invoice's VAT as it was charged, its
// product's exemption and group (null when the product or its group is missing).
struct LineaDelPeriodo
{
    QVariant nu_factura, iva_factura, subtotal, exento, categoria;
};
// The period's lines by invoice, product and amount.
QList<LineaDelPeriodo> lineasDelPeriodo(const QDate &desde, const QDate &hasta);

// Adds the workstation's working row of one group, `orden` its place.
void agregarVentaCategoria(const QString &categoria, double monto, const QString &estacion,
                           int orden);

// The chart's rows on the workstation (rpt_grafico) replaced by these, each
// with the period.
struct BarraGrafico
{
    QString categoria;
    double monto = 0;
};
void rehacerGrafico(const QList<BarraGrafico> &barras, const QDate &desde, const QDate &hasta);

// The workstation's working rows: categoria and monto, in the order they were
// staged; also put into the shared ventas_categorias recordset.
RecordsetPtr filasVentasCategorias(const QString &estacion);

} // namespace Informes
