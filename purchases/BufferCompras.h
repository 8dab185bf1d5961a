#pragma once

#include "BufferDocumento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The purchase window's line buffer, the server table temp_compras: the lines this workstation
// has entered, under its identity in the column estacion, which the window shows and totals and
// the save stores. Every statement raises DbError.
class BufferCompras
{
public:
    // One line as the entry adds it: the header boxes as they are at that moment, then the line.
    struct Linea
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
    // The header of a stored purchase as the server holds it.
    struct Compra
    {
        QVariant nu_factura, cod_proveedor, fecha, condicion, fecha_vigencia;
    };
    // A line as the save reads it back.
    struct Leida
    {
        QVariant cod_producto, producto, subtotal, exento;
        double costo = 0, cantidad = 0;
    };
    // The subtotals of the taxed ("NO") and of the exempt ("SI") lines; a sum not above 0 is 0.
    struct Sumas
    {
        double gravado = 0, exento = 0;
    };

    BufferCompras();

    // A number column of the purchase tables as a number: null reads 0.
    static double numeroDe(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

    // The statement over this workstation's lines, and its values.
    QString seleccion(const QString &columnas) const { return m_lineas.seleccion(columnas); }
    QVariantList valores() const { return m_lineas.valores(); }

    Sumas sumas() const;
    // The lines for the save, in the order the server gives them.
    QList<Leida> lineas() const;
    // Adds a line; its subtotal is the cost times the quantity, unrounded.
    void agregar(const Linea &linea) const;
    // Deletes this workstation's lines, and no other.
    void vaciar() const;
    // The header the lines of this workstation were entered under (the last line's), as a stop
    // of the program left them; none without lines.
    std::optional<Compra> pendiente() const;
    // Copies stored purchase `clave`'s lines in under its header (without a due date), and
    // gives that header; none when the server no longer holds the purchase (nothing copied).
    std::optional<Compra> copiarCompra(const QString &clave) const;

private:
    BufferDocumento m_lineas;
};
