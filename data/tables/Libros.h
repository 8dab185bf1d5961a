#pragma once

#include "Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

class RecordsetModel;

// The VAT books: the sales book (libro_ventas) and the purchases book
// (libro_compras), each row under its own row number. Every function raises
// DbError.
namespace Libros {

enum class Libro { Compras, Ventas };

QString tabla(Libro libro);
QString columnaId(Libro libro);

// The book's columns and no row: where a new row is added.
RecordsetPtr filaNueva(Libro libro);
// The book's row of that row number as the server holds it now; null when it
// is gone.
RecordsetPtr fila(Libro libro, const QVariant &id);
// The book's rows dated from `desde` to `hasta`, by date and row number, into
// the shared rs_general the grid shows: the row's columns with the customer's
// (owner's) or supplier's name and the transaction type's, and those three as
// a listing prints them (empty for none).
void abrirListado(RecordsetModel &grid, Libro libro, const QDate &desde, const QDate &hasta);
// Whether a row of the sales book other than row `propia` (null: any row)
// holds that operation number.
bool otraVentaConOperacion(qlonglong numero, const QVariant &propia);

} // namespace Libros
