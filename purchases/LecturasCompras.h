#pragma once

#include "Libros.h"
#include "ModeloPaginas.h"
#include "Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class RecordsetModel;

// What the purchase window and the VAT books read from the server: the product searches of the
// line entry, the stored purchases' list and one purchase by its key, a book's row by its number
// and a book's listing of a period. Every read raises DbError.
namespace LecturasCompras {

// ---- products ---------------------------------------------------------------

// The products whose description holds the word (as typed or in capitals), by description; those
// of the group named so, by name. Code, description and first sales price, into the shared
// scratch recordset rs_aux1, which the grid shows; on a failure the grid shows nothing.
void productosConPalabra(RecordsetModel &grid, const QString &palabra);
void productosDelGrupo(RecordsetModel &grid, const QString &grupo);

// The description of the product of exactly that code; none when no product has it.
std::optional<QString> descripcionProducto(const QString &codigo);

// ---- stored purchases -------------------------------------------------------

// The purchases whose supplier is known, by due date and then by key, a page at a time: all of
// them, or those due from `desde` to `hasta` whose supplier's name and condition hold the texts
// given (an empty text: any).
// Each is opened into the grid's model and raises DbError.
void compras(ModeloPaginas &modelo);
void comprasBuscadas(ModeloPaginas &modelo, const QDate &desde, const QDate &hasta,
                     const QString &proveedor, const QString &condicion);

// Stored purchase `clave`, every column, as the server holds it now; null when it is gone.
RecordsetPtr compra(const QVariant &clave);

// The shared copies of the purchases (and, `conLineas`, of their lines), whole histories, read
// again by their next readers.
void releerComprasAlUsar(bool conLineas);

// ---- the VAT books ----------------------------------------------------------

using Libro = Libros::Libro;

QString tablaLibro(Libro libro);
QString columnaIdLibro(Libro libro);

// The book's shared copy read again by its next reader.
void releerLibroAlUsar(Libro libro);

// The book's columns and no row: where a new row is added.
RecordsetPtr filaNuevaLibro(Libro libro);
// The book's row of that row number as the server holds it now; null when it is gone.
RecordsetPtr filaLibro(Libro libro, const QVariant &id);
// The book's rows dated from `desde` to `hasta`, by date and row number, into the shared rs_general
// the grid shows, in the columns ListadoLibroIva names; on a failure the grid shows nothing.
void abrirListado(RecordsetModel &grid, Libro libro, const QDate &desde, const QDate &hasta);
// Whether a row of the sales book other than row `propia` (null: any row) holds that operation
// number.
bool otraVentaConOperacion(qlonglong numero, const QVariant &propia);

} // namespace LecturasCompras
