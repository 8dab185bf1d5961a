#pragma once

#include <QString>

#include <array>
#include <optional>

class ModeloGrid;
class QEvent;
class QModelIndex;
class QWidget;

// What the customer frames of the quotation and the credit note share: the
// colour of a customer box that has the focus, and the owner picked in the
// customer search grid.
namespace CajasCliente {

// Paints the box as the focus enters or leaves it: true for those two
// events, false for any other (the box's own handling takes it).
bool pintarFoco(QWidget *caja, const QEvent *event);

// The picked row itself, in the grid's columns (key, first name, surname,
// address, telephones), a null cell as empty text: an owner added elsewhere
// since the window loaded is taken too. None when the row holds no owner.
using Fila = std::array<QString, 5>;
std::optional<Fila> elegido(const ModeloGrid &modelo, const QModelIndex &index);

} // namespace CajasCliente
