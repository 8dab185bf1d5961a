#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QAbstractButton;
class QAbstractItemModel;
class QRect;
class QTableView;
class QWidget;
class RecordsetModel;

// Searches that one part of the system offers to the windows of another (the
// owner and animal searches of the clients part, used by the diagnosis sheet
// too), without either including the other's headers. The offering part
// registers, under a name, the reader that opens the search's rows; a window
// asks for the search by that name, with the field searched as it offers it
// and the word typed, and hands over the grid's model. The statement is the
// offering part's own and never reaches the window.
namespace Busquedas {

// Opens the rows of the field and word into the model; false (the model left
// as it was) for a field the search does not know. Raises DbError.
using Lector =
    std::function<bool(RecordsetModel &modelo, const QString &campo, const QVariant &valor)>;

void registrar(const QString &nombre, Lector lector);

// The named search's rows shown in the grid's model; a database error is
// shown and leaves the grid empty. Does nothing when nobody offers the search
// or the field is not one of its own.
void mostrar(RecordsetModel &modelo, const QString &nombre, const QString &campo,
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
