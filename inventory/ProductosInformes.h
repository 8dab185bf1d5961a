#pragma once

#include <QDate>
#include <QString>

class ModeloGrid;

// The stock reports of the product window: each empties its staging table on
// the workstation and fills it from the server, for its report viewer to
// show. Each gives false when no row was found and raises DbError.
namespace ProductosInformes {

// The present stock and cost of every stocked product of an existing group.
bool inventarioReal();
// The journal's movements of the days, both included, shown in the grid and
// staged with the range.
bool movimientos(ModeloGrid &grid, const QDate &desde, const QDate &hasta);
// The stock and price of the products of the group, or of every group for an
// empty text or "TODOS", staged with today's date.
bool existencias(const QString &grupo);

} // namespace ProductosInformes
