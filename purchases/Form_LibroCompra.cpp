/*
 * Settles for purchases what LibroIva leaves open: the operation number must be filled but may be
 * any text, and the server is asked whether it is taken.
 */
#include "Form_LibroCompra.h"

Form_LibroCompra::Form_LibroCompra(QWidget *parent) : LibroIva(Libro::Compras, parent)
{
    setObjectName(QStringLiteral("Form_LibroCompra"));
}

QList<QWidget *> Form_LibroCompra::numerosRechazados() const
{
    if (texto(0).isEmpty())
        return {caja(0)};
    return {};
}

bool Form_LibroCompra::numeroEnOtraFila(const QString &clave, bool alModificar)
{
    return claveRepetidaEnServidor(tabla(), clave, alModificar);
}

void Form_LibroCompra::agregarFila(Recordset &r)
{
    // The columns in the table's order.
    r.setField(QStringLiteral("id_proveedor"), idProveedor());
    ponerDocumento(r);
}

QVariant Form_LibroCompra::numeroGuardado(int caja) const
{
    // No conversion, so "07" is handed over with its zero.
    return texto(caja);
}
