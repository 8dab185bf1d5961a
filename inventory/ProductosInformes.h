#pragma once

#include "CargaListado.h"

#include <QDate>
#include <QString>

class ModeloGrid;
class QWidget;

// The stock reports of the product window. The movements and the stock list
// stage their tables on the workstation from the server (CargaListado: in
// bulk, in one transaction, cancelled with the table as it was), for their
// report viewers to show; the real inventory's viewer reads the server by
// itself. Each says whether there are rows to show, none were found, or the
// clerk cancelled, and raises DbError.
namespace ProductosInformes {

using Resultado = CargaListado::Resultado;

// Whether a stocked product of an existing group is there for the real
// inventory (RP_Inventario_Real.rpt) to list: Lleno or Vacio, staging nothing.
Resultado inventarioReal();
// The journal's movements of the days, both included, shown in the grid and
// staged with the range.
Resultado movimientos(ModeloGrid &grid, const QDate &desde, const QDate &hasta,
                      QWidget *ventana = nullptr);
// The stock and price of the products of the group, or of every group for an
// empty text or "TODOS", staged with today's date.
Resultado existencias(const QString &grupo, QWidget *ventana = nullptr);

} // namespace ProductosInformes
