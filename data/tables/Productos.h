#pragma once

#include "ConsultaPaginas.h"
#include "Recordset.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>

class RecordsetModel;

// ---- what the purchases and the management reports read and change of the products

// The products, their groups and prices. Every function raises DbError.
namespace Productos {

// The products whose description matches either LIKE pattern ('!' the
// escape), by description; those of the group named so, by name. Code,
// description and first sales price, into the shared scratch recordset
// rs_aux1, which the grid shows.
void abrirPorDescripcion(RecordsetModel &grid, const QString &patron,
                         const QString &patronMayusculas);
void abrirPorGrupo(RecordsetModel &grid, const QString &grupo);

// The description of the product of exactly that code, as a grid shows it;
// none when no product has it.
std::optional<QString> descripcionDeCodigo(const QString &codigo);

// The margins of the four price levels (configuracion's p1 to p4), in
// percent: level 1's over the cost, levels 2 to 4's off level 1. A null one,
// or none stored, reads 0.
std::array<double, 4> margenesDePrecio();

// A purchase's line received: the stock raised by the quantity (so that a
// sale made meanwhile elsewhere stays counted), the cost, the four price
// levels and their prices with VAT rewritten.
void recibirDeCompra(const QVariant &codigo, double cantidad, double costo,
                     const std::array<double, 4> &precios,
                     const std::array<double, 4> &preciosConIva);
// A deleted purchase's line taken back from the stock.
void devolverDeCompra(const QVariant &codigo, double cantidad);

// A product's stock and type as the server holds them now; none when no
// product has the code.
struct ExistenciaYTipo
{
    QVariant cantidad;
    int id_tipoproducto = 0;
};
std::optional<ExistenciaYTipo> existenciaYTipo(const QVariant &codigo);

// The names of the services (products of type 2), by name, read by the
// products' type index.
QStringList nombresDeServicios();

// ---- the consultation's vaccines ---------------------------------------------

// The names of the products of the group of that key, by name, read by the
// group's index.
QStringList nombresDeGrupo(double codCategoria);

// The description of the last product (by code) of exactly that name, of any
// group, read by the name's index (the column's collation may ignore case and
// trailing blanks, so the name must be the same); none when no product has it.
std::optional<QString> descripcionDeNombre(const QString &nombre);

} // namespace Productos

// ---- what the sale and the pending invoice change and read of the products

// Each runs on the server connection inside whatever transaction the caller
// holds there; each raises DbError.
namespace Productos {

// Lowers the stock of each storable product (id_tipoproducto 1) by the
// thousandths given for its code, where the stock stands now, so that a
// sale made meanwhile on another workstation is not lost; a service or a
// code no product holds is left alone. A fixed number of statements
// whatever the number of codes (EnBloque::filasPorSentencia a statement);
// nothing is run for no codes.
void bajarExistencias(const QMap<QString, qint64> &milesimasPorCodigo);

// A product's kind and its three price levels' percents.
struct TipoYPorcentajes
{
    int idTipoProducto = 0;
    double porcentaje = 0, porcentajeb = 0, porcentajec = 0;
};
// None when no product holds the code.
std::optional<TipoYPorcentajes> tipoYPorcentajes(const QString &codigo);

} // namespace Productos

// ---- what the inventory windows and the document windows read and change of the products

// The products with their groups (categoria) and the groups' classes
// (grupos), and the price options (precios). Every read is of the server as
// it stands now. The writes run inside the caller's transaction, where it
// has one.
namespace Productos {

// ---- the product record ------------------------------------------------------

// What the product window's boxes hold, read as a save or a change stores it.
struct Producto
{
    QString codigo, nombre, descripcion, garantia, exento, foto;
    double costo = 0, cantidad = 0, cantidadMin = 0;
    std::array<QVariant, 8> precios; // boxes 8 to 15; null: an empty box
    std::array<double, 3> porcentajes{};
    QVariant categoria, tipo, proveedor; // null: no such name
    int ciclico = 0;
};

// The new product's row. A code stored meanwhile elsewhere raises the key's 1062.
void insertar(const Producto &p);
// The stock of that code, its row locked until the caller's transaction ends;
// none without the row.
std::optional<double> stockBloqueado(const QString &codigo);
// The row of that code changed to what p holds, its stock moved by `cambio`
// over what is stored.
void actualizar(const QString &codigo, const Producto &p, double cambio);
// The product of that code deleted by statement; false when there was none.
bool eliminar(const QString &codigo);
// The stock of that code as the server holds it now; none without the row.
std::optional<QVariant> stock(const QString &codigo);

// The product of that code exactly, every column, the recordset standing on
// it; null when none holds it.
RecordsetPtr leer(const QString &codigo);
// Whether any product is stored.
bool hayProductos();

// The walk through the products by name, the code breaking ties (names sort
// nulls first), one row read at each step. A product's place in it: its name
// and its code.
using Lugar = std::pair<QVariant, QVariant>;
// The first product of the walk (the last when not `primero`), after
// skipping `saltar`; null when none.
RecordsetPtr extremo(bool primero, int saltar = 0);
// The product next to the place, after it or before it; null when none.
RecordsetPtr vecino(const Lugar &lugar, bool despues);

// What the price lookup shows of the product of that code exactly (code,
// name, description, price, exemption, stock and photo), the recordset
// standing on it; null when none holds it.
RecordsetPtr consultaDePrecio(const QString &codigo);

// ---- the groups --------------------------------------------------------------

// The groups with their class and discount (GRUPO, CATEGORIA, porcentaje),
// opened into the grid through the shared general recordset; with a class,
// the groups of the classes whose name is like the pattern.
void listarGrupos(RecordsetModel &grid, const std::optional<QString> &patronClase);

// The products of the group, of the supplier: what keeps either from being
// deleted.
qint64 contarDelGrupo(const QVariant &codCategoria);
qint64 contarDelProveedor(const QVariant &idProveedor);

// ---- the price option names --------------------------------------------------

// The one row of precios read afresh into the shared recordset; after a
// failed read the shared one is closed.
RecordsetPtr leerPrecios();
// The three names and the option stored into the one row of precios, whatever
// another workstation stored since it was read; false when the table holds no
// row, and then nothing was written.
bool guardarPrecios(const std::array<QString, 3> &nombres, int opcion);

// ---- the product lists -------------------------------------------------------

// The columns a product list shows: the product window's (code, name,
// description, cost, price, stock, minimum stock, final price) or the price
// lookup's (code, name, description, price, stock).
enum class Columnas { Inventario, ConsultaPrecio };
// The order of the whole list: the code's, or the name's or the
// description's and then the code's.
enum class Orden { Codigo, Nombre, Descripcion };

// Each a list read a page at a time. Every product.
ConsultaPaginas lista(Columnas columnas, Orden orden);
// The products of the groups whose name is like the pattern, by name and code.
ConsultaPaginas listaDelGrupo(Columnas columnas, const QString &patronGrupo);
// The products whose description is like either pattern (the word as typed
// and in capitals), by description and code.
ConsultaPaginas listaPorDescripcion(Columnas columnas, const QString &patron,
                                    const QString &patronMayusculas);

// ---- the stock reports -------------------------------------------------------

// Whether a stocked product of an existing group is there for the real
// inventory to list.
bool hayInventarioReal();
// Whether a product of an existing group is there for the stock list: of
// every group for an empty pattern, else of the groups whose name is like it.
bool hayExistencias(const QString &patronGrupo);

// ---- a document window's product panel ---------------------------------------

// The products of the groups whose name is like the pattern: cod_producto,
// descripcion and precio, by product name, opened into rs_aux1 and shown by
// the model. Those of a word: abrirPorDescripcion.
void delGrupo(RecordsetModel &modelo, const QString &patronGrupo);

// ---- a document's line -------------------------------------------------------

// The product of exactly that code (ProductoPorCodigo) with its group's
// number (grupo_hallado), name (nombre_del_grupo) and percent
// (porcentaje_del_grupo), null where the group has no row; the recordset
// stands on it. Null when no product holds the code.
RecordsetPtr conGrupo(const QString &codigo);
// A procedure line's product with its group's name (nombre_del_grupo, null
// where the group has no row); empty when the product is gone.
RecordsetPtr deLinea(const QString &codigo);

// The price option a new document starts at (precios.opcion) as its shared
// snapshot holds it, 0 when none.
double opcionPrecio();

} // namespace Productos
