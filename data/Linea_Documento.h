#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One line of a document as the line buffer holds it, column by column. A
// column without a value is stored as NULL; each window writes the columns
// its own rules give.
struct Linea_Documento
{
    QVariant nu_factura;
    QVariant cedula;
    QVariant nombre;
    QVariant direccion;
    QVariant telefono;
    QVariant precio;
    QVariant cod_producto;
    QVariant descripcion;
    QVariant nombre_producto;
    QVariant modo_pago;
    QVariant categoria;
    QVariant iva;
    QVariant cantidad;
    QVariant subtotal;
    QVariant garantia;
    QVariant costo;
    QVariant iva_ind;
    QVariant iva_ind2;
    QVariant exento;
    QVariant base;
    QVariant mascota;
    QVariant cheque;
    QVariant numero_cheque;
    QVariant banco;
    QVariant sub_final;
    QVariant iva_final;
    QVariant cpago;

    // The column names and the values, in the table's order.
    static QStringList columnas();
    QVariantList valores() const;

    // The VAT split of a line of unit price u and quantity q: taxed only when
    // the product's exempt mark is exactly "NO". The amount is the line's by
    // the money rule (whole cents, as the printer counts the item); the VAT
    // shown on the line is that amount's, to the cent.
    void dividirIva(const QString &exentoProducto, double u, double q, double porIva);
    // The VAT split of a grouped line of materials and medicines: taxed, with
    // the VAT of its lines, or exempt.
    void dividirGrupo(bool gravado, double monto, double ivaGrupo, double porIva);
};
