#include "Form_LibroCompra.h"

Form_LibroCompra::Form_LibroCompra(QWidget *parent) : LibroIva(Libro::Compras, parent)
{
    setObjectName(QStringLiteral("Form_LibroCompra"));
}

QString Form_LibroCompra::consultaListado() const
{
    return QStringLiteral(
        "select l.nu_operacion, l.fecha, p.nombre_proveedor, p.rif, l.nu_factura, l.nu_control, "
        "l.nu_nota_debito, l.nu_nota_credito, t.tipo, l.compras_internas, l.monto, "
        "l.base_imponible, l.alicuota, l.impuesto_iva, l.id_libro_compra, "
        "coalesce(p.nombre_proveedor, '') as proveedor_impreso, coalesce(p.rif, '') as "
        "rif_impreso, coalesce(t.tipo, '') as tipo_impreso "
        "from libro_compras l "
        "left join proveedores p on p.id_proveedor = l.id_proveedor "
        "left join tipo_transacciones t on t.id_tipo_transaccion = l.id_tipo_transaccion "
        "where l.fecha between ? and ? order by l.fecha, l.id_libro_compra");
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
    return texto(caja);
}
