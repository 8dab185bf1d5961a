/*
 * Lists a line's columns and values for storage and works out its four VAT columns, iva_ind,
 * iva_ind2, exento and base. Either split overwrites all four, so nothing of an earlier call
 * remains, and leaves the other columns, subtotal included, to the caller.
 */
#include "Linea_Documento.h"

#include "Conversiones.h"
#include "Dinero.h"

QStringList Linea_Documento::columnas()
{
    return {QStringLiteral("nu_factura"),
            QStringLiteral("cedula"),
            QStringLiteral("nombre"),
            QStringLiteral("direccion"),
            QStringLiteral("telefono"),
            QStringLiteral("precio"),
            QStringLiteral("cod_producto"),
            QStringLiteral("descripcion"),
            QStringLiteral("nombre_producto"),
            QStringLiteral("modo_pago"),
            QStringLiteral("categoria"),
            QStringLiteral("iva"),
            QStringLiteral("cantidad"),
            QStringLiteral("subtotal"),
            QStringLiteral("garantia"),
            QStringLiteral("costo"),
            QStringLiteral("iva_ind"),
            QStringLiteral("iva_ind2"),
            QStringLiteral("exento"),
            QStringLiteral("base"),
            QStringLiteral("mascota"),
            QStringLiteral("cheque"),
            QStringLiteral("numero_cheque"),
            QStringLiteral("banco"),
            QStringLiteral("sub_final"),
            QStringLiteral("iva_final"),
            QStringLiteral("cpago")};
}

QVariantList Linea_Documento::valores() const
{
    // Values pair with columnas() by position alone: a column added, removed or moved in one list
    // must change at the same place in the other.
    return {nu_factura,  cedula,          nombre,    direccion, telefono,  precio,   cod_producto,
            descripcion, nombre_producto, modo_pago, categoria, iva,       cantidad, subtotal,
            garantia,    costo,           iva_ind,   iva_ind2,  exento,    base,     mascota,
            cheque,      numero_cheque,   banco,     sub_final, iva_final, cpago};
}

void Linea_Documento::dividirIva(const QString &exentoProducto, double u, double q, double porIva)
{
    const double monto = Dinero::montoLinea(u, q);
    if (exentoProducto == QLatin1String("NO")) {
        iva_ind = Conversiones::general(porIva);
        iva_ind2 = Dinero::ivaLinea(monto, porIva);
        base = monto;
        exento = QVariant();
    } else {
        // Any mark but "NO" lands here, an empty one or "no" included. The unused amount becomes
        // NULL, not zero.
        iva_ind = QStringLiteral("(E)");
        iva_ind2 = 0.0;
        exento = monto;
        base = QVariant();
    }
}

void Linea_Documento::dividirGrupo(bool gravado, double monto, double ivaGrupo, double porIva)
{
    // The VAT is taken as given, not worked out from monto. For an amount of 50 with VAT 6, taxed
    // gives base 50 and exento 0; exempt gives exento 50, with base and VAT 0.
    iva_ind = gravado ? Conversiones::general(porIva) : QStringLiteral("(E)");
    iva_ind2 = gravado ? ivaGrupo : 0.0;
    exento = gravado ? 0.0 : monto;
    base = gravado ? monto : 0.0;
}
