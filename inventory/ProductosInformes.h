#pragma once

#include "CargaListado.h"

#include <QDate>
#include <QString>

class ModeloGrid;
class QWidget;

// The stock reports of the product window. The movements stage their table
// on the workstation from the server (CargaListado: in bulk, in one
// transaction, cancelled with the table as it was), for their report viewer
// to show; the viewers of the real inventory and of the stock list read the
// server by themselves. Each says whether there are rows to show, none were found, or the
// clerk cancelled, and raises DbError.
namespace ProductosInformes {

// Whether a stocked product of an existing group is there for the real
// inventory (RP_Inventario_Real.rpt) to list: Lleno or Vacio, staging nothing.
CargaListado::Escenificado inventarioReal();
// The journal's movements of the days, both included, shown in the grid and
// staged with the range.
CargaListado::Escenificado movimientos(ModeloGrid &grid, const QDate &desde, const QDate &hasta,
                                       QWidget *ventana = nullptr);
// Whether the stock list (ProductosInventario.rpt) of the group, or of every
// group for an empty text or "TODOS", has a product to list: Lleno or Vacio,
// staging nothing.
CargaListado::Escenificado existencias(const QString &grupo);
// The stock list's "like" pattern of the group's name (its Parametro1): empty
// for every group.
QString patronExistencias(const QString &grupo);
} // namespace ProductosInformes
