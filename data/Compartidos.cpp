/*
 * Gives each shared recordset a fixed function that asks Modulo_Abrir::rs() for it under a text
 * key beginning with "rs_". Nothing is stored here: the key alone decides which recordset a caller
 * gets, so two functions that build the same key reach the same one. deTabla() builds its key at
 * run time and can therefore reach what the fixed functions reach.
 */
#include "Compartidos.h"

#include "Modulo_Abrir.h"

namespace Compartidos {

RecordsetPtr &categoria()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_categoria"));
}
RecordsetPtr &configuracion()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_configuracion"));
}
RecordsetPtr &grupos()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_grupos"));
}
RecordsetPtr &iva()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_iva"));
}
RecordsetPtr &libroVentas()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_libro_ventas"));
}
RecordsetPtr &nuCotizacion()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_nu_cotizacion"));
}
RecordsetPtr &nuFactura()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_nu_factura"));
}
RecordsetPtr &precios()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_precios"));
}
RecordsetPtr &presentaciones()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_presentaciones"));
}
RecordsetPtr &proveedores()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_proveedores"));
}
RecordsetPtr &razas()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_razas"));
}
RecordsetPtr &rpVentas()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_rp_ventas"));
}
RecordsetPtr &rptFormatoDiagnostico()
{
    // The key is spelt differently from the function's name. deTabla() meets this recordset only
    // when given "rpt_formato_diagnositco", so a change of the key here must be made wherever that
    // text is used.
    return Modulo_Abrir::rs(QStringLiteral("rs_rpt_formato_diagnositco"));
}
RecordsetPtr &rptGrafico()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_rpt_grafico"));
}
RecordsetPtr &rptPeluqueria()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_rpt_peluqueria"));
}
RecordsetPtr &tiempos()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_tiempos"));
}
RecordsetPtr &tipoProducto()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_tipo_producto"));
}
RecordsetPtr &tipoTransacciones()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_tipo_transacciones"));
}
RecordsetPtr &usuarios()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_usuarios"));
}
RecordsetPtr &ventasCategorias()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_ventas_categorias"));
}

RecordsetPtr &deTabla(const QString &tabla)
{
    // The name is joined as it comes, with no trimming or change of case: "iva" gives "rs_iva",
    // the key of iva(). A table called "general" or "aux1" would likewise share the scratch
    // recordset of that name.
    return Modulo_Abrir::rs(QStringLiteral("rs_") + tabla);
}

RecordsetPtr &general()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_general"));
}
RecordsetPtr &aux1()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_aux1"));
}
RecordsetPtr &aux6()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_aux6"));
}
RecordsetPtr &aux7()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_aux7"));
}
RecordsetPtr &aux10()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_aux10"));
}
RecordsetPtr &aux11()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_aux11"));
}
RecordsetPtr &vacio()
{
    return Modulo_Abrir::rs(QStringLiteral("rs_vacio"));
}

} // namespace Compartidos
