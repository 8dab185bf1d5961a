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

// ---- what the sale and the maintenance write of the sales book

// Each runs on the server connection inside whatever transaction the caller
// holds there; each raises DbError.
namespace Libros {

// The sales book's named lock of the server, held from its taking until the
// object ends (after the transaction that needed it has ended): the
// operation number of the month is read and taken under it.
class BloqueoVentas
{
public:
    BloqueoVentas() = default;
    ~BloqueoVentas();
    BloqueoVentas(const BloqueoVentas &) = delete;
    BloqueoVentas &operator=(const BloqueoVentas &) = delete;
    // False when another connection held it for 10 seconds.
    bool tomar();

private:
    bool m_tomado = false;
};

// The next operation number of the sales book in the month of `fecha`.
int siguienteOperacionVentas(const QDate &fecha);

// An invoice's row of the sales book: a registration (transaction type 1)
// numbered as the invoice.
struct Venta
{
    QString cedula;
    QDate fecha;
    int operacion = 0;
    int factura = 0;
    double exento = 0, monto = 0, base = 0, alicuota = 0, iva = 0;
};
void agregarVenta(const Venta &v);
// The sales-book rows numbered as invoice `factura` (its control number).
void quitarVentaDeFactura(int factura);

} // namespace Libros
