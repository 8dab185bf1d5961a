#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QAbstractButton;
class QAbstractItemModel;
class QRect;
class QTableView;
class QWidget;
class RecordsetModel;

// Searches that one part of the system offers to the windows of another (the
// owner and animal searches of the clients part, used by the diagnosis sheet
// too), without either including the other's headers. The offering part
// registers a builder under a name; a window asks for the statement of a
// search by that name, with the column searched and the bound value.
namespace Busquedas {

struct Busqueda
{
    QString sentencia;
    QVariantList valores;
};

// Returns no statement for a column the search does not know.
using Armador =
    std::function<std::optional<Busqueda>(const QString &columna, const QVariant &valor)>;

void registrar(const QString &nombre, Armador armador);
// Empty when nobody offers the search or the column is not one of its own.
std::optional<Busqueda> armar(const QString &nombre, const QString &columna, const QVariant &valor);

// Shows a search's rows in a grid (LecturasBusqueda::abrir);
// a database error is shown and leaves the grid empty.
void mostrar(RecordsetModel &modelo, const Busqueda &busqueda);
// The same for a named search; does nothing when nobody offers it.
void mostrar(RecordsetModel &modelo, const QString &nombre, const QString &columna,
             const QVariant &valor);

// Keeps each shown column of the grid at least as wide as its heading, now and
// after every fill of its model (a column a window set narrower or hid keeps
// its own width only where it is hidden or of no width at all).
void cabecerasEnteras(QTableView *grid);

// The grid tells each page of its paged model (a ModeloPaginas) that could
// not be read, as every window tells a failure of the database.
void avisarPaginas(QTableView *grid);

// A read-only grid of whole rows over the model, named for tests and users'
// automation; its headings whole; a paged model's unread page told.
QTableView *nuevaReja(QWidget *parent, const QString &name, QAbstractItemModel *modelo);
// The same grid placed at `lugar` of its parent.
QTableView *nuevaReja(QWidget *parent, const QString &name, QAbstractItemModel *modelo,
                      const QRect &lugar);

// A click on the button picks the grid's current row, as a click on that row
// does; with no current row it does nothing.
void elegirConBoton(QAbstractButton *boton, QTableView *grid);

} // namespace Busquedas
