#pragma once

#include <QDate>
#include <QString>

// The viewers of the stock list and of the fiscal inventory, apart from the
// stock reports' reads, which touch no window.
namespace ProductosInformes {

// Shows the stock list of the group in RPT_ProductosVendidos, which reads the
// server a page at a time.
void mostrarExistencias(const QString &grupo);
// Shows the fiscal inventory of the days, both included, in
// RPT_Inventario_Fiscal, which reads the server's journal a page at a time.
void mostrarMovimientos(const QDate &desde, const QDate &hasta);

} // namespace ProductosInformes
