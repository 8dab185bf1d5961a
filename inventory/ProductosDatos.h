#pragma once

#include "Productos.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>

// The product record's reads and writes on the server. A new product and a
// change of a product each write their stock-journal row in the same
// transaction as the product; each raises DbError.
namespace ProductosDatos {

// What the product window's boxes hold, read as a save or a change stores it.
using Producto = Productos::Producto;

// The new product, with the stock-in row of a stocked product that starts
// with stock. A code stored meanwhile elsewhere raises the key's 1062.
void guardar(const Producto &p);
// The product of that code changed to what p holds, its stock moved by
// cambio over what is stored (a sale made meanwhile elsewhere stays counted)
// and the movement journalled for a stocked product; false when no product
// has that code.
bool modificar(const QString &codigo, const Producto &p, double cambio);
// The product of that code deleted by statement; false when there was none.
bool eliminar(const QString &codigo);
// The stock of that code as the server holds it now; none without the row.
std::optional<QVariant> stock(const QString &codigo);
// Automatic-price percentage 0 to 3 (p1 to p4) of the settings.
void guardarPorcentaje(int indice, double valor);
// The four percentages as the settings hold them now (null: none stored); none when the
// settings have no row.
std::optional<std::array<QVariant, 4>> porcentajes();

// The product of that code exactly, every column, the recordset standing on
// it; null when none holds it.
RecordsetPtr leer(const QString &codigo);
// Whether any product is stored.
bool hayProductos();

// The walk through the products by name, the code breaking ties (names sort
// nulls first), one row read at each step. A product's place in it: its name
// and its code.
using Lugar = Productos::Lugar;
// The first product of the walk (the last when not `primero`), after
// skipping `saltar`; null when none.
RecordsetPtr extremo(bool primero, int saltar = 0);
// The product next to the place, after it or before it; null when none.
RecordsetPtr vecino(const Lugar &lugar, bool despues);

} // namespace ProductosDatos
