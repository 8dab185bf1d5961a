#pragma once

#include "ConsultaPaginas.h"
#include "Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class RecordsetModel;

// The purchases' tables: the stored purchases (compras) and their lines
// (compras_productos), the purchase window's line buffer (temp_compras) and
// the suppliers. Every function raises DbError.
namespace Compras {

// ---- the purchase window's line buffer and its save -------------------------

// A number column of the purchase tables as a number: null reads 0.
inline double numeroDe(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// A buffer line as the save reads it back.
struct LineaBuffer
{
    QVariant cod_producto, producto, subtotal, exento;
    double costo = 0, cantidad = 0;
};

// A line as the entry adds it to the buffer: the header boxes as they are at
// that moment, then the line.
struct LineaNueva
{
    QString nu_factura;
    QVariant cod_proveedor; // null: no supplier of that name
    QDate fecha;
    QString condicion;
    QString cod_producto, producto;
    double costo = 0, cantidad = 0;
    QString exento;
    QDate fecha_vigencia;
};

// The header of a purchase, as a stored one or the buffer's last line holds it.
struct CabeceraCompra
{
    QVariant nu_factura, cod_proveedor, fecha, condicion, fecha_vigencia;
};

// The workstation `estacion`'s buffer lines: product, cost, quantity and
// subtotal in the order they were added, into the shared scratch recordset
// rs_aux10 the grid shows.
void mostrarBuffer(RecordsetModel &grid, const QString &estacion);
// The sum of the subtotals of the workstation's lines of that exemption
// ("SI"/"NO"); 0 with none.
double sumaBuffer(const QString &exento, const QString &estacion);
// The workstation's lines, in the order the server gives them.
QList<LineaBuffer> lineasBuffer(const QString &estacion);
// Adds a line to the workstation's buffer; its subtotal is the cost times the
// quantity, unrounded.
void agregarAlBuffer(const LineaNueva &l, const QString &estacion);
// The header of the workstation's last line; none without lines.
std::optional<CabeceraCompra> cabeceraBuffer(const QString &estacion);
// Deletes the workstation's lines, and no other.
void vaciarBuffer(const QString &estacion);
// Stored purchase `clave`'s header as the server holds it; none when it is gone.
std::optional<CabeceraCompra> cabeceraGuardada(const QString &clave);
// Copies stored purchase `clave`'s lines into the workstation's buffer, under
// header `c` (without a due date).
void copiarAlBuffer(const CabeceraCompra &c, const QString &estacion, const QString &clave);

// Whether a purchase of invoice `numero` of supplier `proveedor` is stored; the
// row is locked until the caller's transaction ends.
bool facturaGuardada(const QString &numero, const QString &proveedor);
// Stores a purchase's header under key `clave`; a key taken raises DbError 1062.
void agregarCompra(const QString &clave, const QString &numero, const QString &proveedor,
                   const QDate &fecha, const QString &condicion, const QDate &vigencia);
// Stores one line of purchase `clave`.
void agregarLineaCompra(const QString &clave, const LineaBuffer &l);

// A stored purchase's line as its delete reads it: null numbers read 0.
struct LineaGuardada
{
    QVariant cod_producto;
    double cantidad = 0, precio = 0;
};
QList<LineaGuardada> lineasGuardadas(const QString &clave);
// Deletes purchase `clave`'s header; how many rows went.
int borrarCompra(const QString &clave);
// Deletes purchase `clave`'s lines.
void borrarLineasCompra(const QString &clave);

// ---- the stored purchases' list ---------------------------------------------

// The purchases whose supplier is known, by due date and then by key, a page at
// a time: all of them, or those due from `desde` to `hasta` whose supplier's
// name and condition match the patterns given (LIKE patterns, '!' the escape;
// an empty one: any).
ConsultaPaginas listaCompras();
ConsultaPaginas comprasBuscadas(const QDate &desde, const QDate &hasta,
                                const QString &patronProveedor, const QString &patronCondicion);

// Stored purchase `clave`, every column, as the server holds it now; null when
// it is gone.
RecordsetPtr compra(const QVariant &clave);

} // namespace Compras

// ---- what keeps a supplier from being deleted

namespace Compras {

// The supplier's purchases (by its code) and purchase-book rows (by its id):
// what keeps it from being deleted.
qint64 contarComprasDelProveedor(const QVariant &idProveedor);

} // namespace Compras
