#pragma once

#include "CargaListado.h"

#include <QDate>
#include <QString>

class ModeloPaginas;

// The stock reports of the product window. Their viewers read the server by
// themselves, a page at a time, and nothing is staged: each read here says
// whether there are rows to show (Lleno) or none were found (Vacio), and
// raises DbError.
namespace ProductosInformes {

// Whether a stocked product of an existing group is there for the real
// inventory (RP_Inventario_Real.rpt) to list: Lleno or Vacio, staging nothing.
CargaListado::Escenificado inventarioReal();
// The journal's movements of the days, both included, shown in the grid a
// page at a time (InventarioDatos::movimientos), as the fiscal inventory's
// viewer lists them. A failure leaves the grid empty.
CargaListado::Escenificado movimientos(ModeloPaginas &grid, const QDate &desde, const QDate &hasta);
// Whether the stock list (ProductosInventario.rpt) of the group, or of every
// group for an empty text or "TODOS", has a product to list: Lleno or Vacio,
// staging nothing.
CargaListado::Escenificado existencias(const QString &grupo);
// The stock list's "like" pattern of the group's name (its Parametro1): empty
// for every group.
QString patronExistencias(const QString &grupo);
} // namespace ProductosInformes
