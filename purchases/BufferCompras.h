#pragma once

#include "Compras.h"
#include "Esquema.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class RecordsetModel;

// The purchase window's line buffer, the server table temp_compras: the lines this workstation
// has entered, under its identity in the column estacion, which the window shows and totals and
// the save stores. Every statement raises DbError.
class BufferCompras
{
public:
    // One line as the entry adds it: the header boxes as they are at that moment, then the line.
    using Linea = Compras::LineaNueva;
    // The header of a stored purchase as the server holds it.
    using Compra = Compras::CabeceraCompra;
    // A line as the save reads it back.
    using Leida = Compras::LineaBuffer;
    // The subtotals of the taxed ("NO") and of the exempt ("SI") lines; a sum not above 0 is 0.
    struct Sumas
    {
        double gravado = 0, exento = 0;
    };

    BufferCompras() = default;

    // A number column of the purchase tables as a number: null reads 0.
    static double numeroDe(const QVariant &v) { return Compras::numeroDe(v); }

    // The lines as the window's grid shows them, in the order they were added: product, cost,
    // quantity and subtotal, into the shared scratch recordset rs_aux10 the grid shows.
    void mostrar(RecordsetModel &grid) const;
    Sumas sumas() const;
    // What a line's cost, quantity and subtotal columns hold.
    struct Rangos
    {
        Esquema::Rango costo, cantidad, subtotal;
    };
    static Rangos rangos();
    // The lines for the save, in the order the server gives them.
    QList<Leida> lineas() const;
    // Adds a line; its subtotal is the cost times the quantity, unrounded.
    void agregar(const Linea &linea) const;
    // Deletes this workstation's lines, and no other.
    void vaciar() const;
    // The header the lines of this workstation were entered under (the last line's), as a stop
    // of the program left them; none without lines.
    std::optional<Compra> pendiente() const;
    // In place of this workstation's lines, stored purchase `clave`'s, under its header (without
    // a due date), in one transaction; gives that header. None when the server no longer holds
    // the purchase: then the lines are emptied, nothing copied. Raises DbError, and then the
    // lines are as they were.
    std::optional<Compra> tomarCompra(const QString &clave) const;
};
