#pragma once

#include <QModelIndex>
#include <functional>

class QObject;
class QTableView;

// The choice of a row in a grid of the consultation window: a click on any
// of its cells, or Enter on the current row. The action gets the row's
// index; the key is read from the row's own key column, never from the cell.
namespace FilaElegida {

void alElegir(QTableView *grid, QObject *context, std::function<void(const QModelIndex &)> accion);

} // namespace FilaElegida
