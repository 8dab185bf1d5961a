#pragma once

#include "InventarioFiscal.h"
#include "ModeloPaginas.h"
#include "Productos.h"
#include "Rechazo.h"
#include "Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class RecordsetModel;

// The inventory windows' reads and writes on the server besides the product
// record's (ProductosDatos): the groups' list, what keeps a group or a supplier
// from being deleted, the price lookup, the VAT rate, the price option names and
// the product lists. Each raises DbError.
namespace InventarioDatos {

// ---- the groups --------------------------------------------------------------

// The groups with their class and discount (GRUPO, CATEGORIA, porcentaje),
// bound to the grid through the shared general recordset; with a class, the
// groups of the classes whose name starts with it as typed. A failure leaves
// the grid empty.
void listarGrupos(RecordsetModel &grid, const std::optional<QString> &clase = std::nullopt);

// ---- what keeps a record from being deleted ----------------------------------

// The counts of the record window's delete check, each of the rows naming
// the record's first identity column. Each raises DbError.
qint64 contarProductosDelGrupo(const QVariant &codCategoria);
qint64 contarProductosDelProveedor(const QVariant &idProveedor);
// The supplier's purchases (by its code) and purchase-book rows (by its id).
qint64 contarComprasDelProveedor(const QVariant &idProveedor);

// ---- the price lookup --------------------------------------------------------

// What the lookup shows of the product of that code exactly (code, name,
// description, price, exemption, stock and photo), the recordset standing on
// it; null when none holds it.
RecordsetPtr consultaDePrecio(const QString &codigo);

// What the settings windows (the VAT rate, the price options) are told when
// their one row is not there to store into, or could not be stored.
extern const QString noModificado;

// ---- the VAT rate ------------------------------------------------------------

// The one row of iva read afresh into the shared recordset: its rate; none
// when the table holds no row or the row no rate.
std::optional<double> leerIva();
// Stores the rate into the row of iva the shared recordset read, in one
// transaction: the row as it was read, so that a rate another workstation
// stored since is not overwritten. Refused with noModificado, nothing
// written, when no row was read or the row is no longer as read. Raises
// DbError, and then the row and the shared recordset keep what they held.
Resultado<void> guardarIva(double porcentaje);

// ---- the price option names --------------------------------------------------

// The one row of precios read afresh into the shared recordset; after a
// failed read the shared one is closed.
RecordsetPtr leerPrecios();
// The same read as the settings window shows it: the three names and the
// option; none when the table holds no row.
struct NombresPrecios
{
    std::array<QString, 3> nombres;
    int opcion = 0;
};
std::optional<NombresPrecios> nombresPrecios();
// Stores the three names and the option into the one row of precios, in one
// transaction, as the window shows them, whatever another workstation stored
// since it was read; the shared recordset is read afresh when next handed
// out. Refused with noModificado, nothing written, when the table holds no
// row. Raises DbError, and then nothing was written.
Resultado<void> guardarPrecios(const std::array<QString, 3> &nombres, int opcion);

// ---- the product lists -------------------------------------------------------

// Each list is opened into the grid's model, a page at a time, with the
// columns chosen; each raises DbError. Every product, in the order chosen.
void listaProductos(ModeloPaginas &modelo, Productos::Columnas columnas, Productos::Orden orden);
// The products of the groups whose name matches the text as typed (its own %
// and _ included), by name and code.
void listaDelGrupo(ModeloPaginas &modelo, Productos::Columnas columnas, const QString &grupo);
// The products whose description holds the word as typed, or the word in
// capitals, by description and code. An empty word with `vacioEsTodo` lists
// every product, those without a description too (a NULL is never like
// '%%'); without it, those with a description.
void listaConPalabra(ModeloPaginas &modelo, Productos::Columnas columnas, const QString &palabra,
                     bool vacioEsTodo);

// ---- the stock journal -------------------------------------------------------

// The journal's movements of the days (InventarioFiscal::movimientos), in
// the grid's model.
void movimientos(ModeloPaginas &modelo, const QDate &desde, const QDate &hasta);
constexpr int columnasMovimientos = InventarioFiscal::columnasMovimientos;

} // namespace InventarioDatos
