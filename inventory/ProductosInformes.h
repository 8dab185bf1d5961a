#pragma once

#include "CargaListado.h"

#include <QDate>
#include <QString>

class ModeloGrid;
class QWidget;

// The stock reports of the product window: each stages its table on the
// workstation from the server (CargaListado: in bulk, in one transaction,
// cancelled with the table as it was), for its report viewer to show. Each
// says whether rows were staged, none were found, or the clerk cancelled,
// and raises DbError.
namespace ProductosInformes {

using Resultado = CargaListado::Resultado;

// The present stock and cost of every stocked product of an existing group.
Resultado inventarioReal(QWidget *ventana = nullptr);
// The journal's movements of the days, both included, shown in the grid and
// staged with the range.
Resultado movimientos(ModeloGrid &grid, const QDate &desde, const QDate &hasta,
                      QWidget *ventana = nullptr);
// The stock and price of the products of the group, or of every group for an
// empty text or "TODOS", staged with today's date.
Resultado existencias(const QString &grupo, QWidget *ventana = nullptr);

} // namespace ProductosInformes
