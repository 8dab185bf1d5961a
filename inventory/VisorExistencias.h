#pragma once

#include <QString>

// The stock list's viewer, apart from the stock reports' reads, which touch no
// window.
namespace ProductosInformes {

// Shows the stock list of the group in RPT_ProductosVendidos, which reads the
// server a page at a time.
void mostrarExistencias(const QString &grupo);

} // namespace ProductosInformes
