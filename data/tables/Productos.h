#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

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
