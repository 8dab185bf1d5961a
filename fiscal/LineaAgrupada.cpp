/*
 * Builds the single line that replaces a group of materials lines, copying the customer and totals
 * from the document and the amount from the group.
 */
#include "LineaAgrupada.h"

namespace LineaAgrupada {

Linea_Documento linea(const Documento &d, const ComandosFiscales::Grupo &g)
{
    Linea_Documento l;
    l.nu_factura = d.numero;
    l.cedula = d.cedula;
    l.nombre = d.nombre;
    l.direccion = d.direccion;
    l.telefono = d.telefono;
    l.precio = g.monto;
    l.cod_producto = QStringLiteral("4");
    // This is the namespace's constant, while l.categoria below takes d.categoria, the category of
    // the document's last line.
    l.descripcion = categoria;
    l.nombre_producto = categoria;
    l.modo_pago = d.modoPago;
    l.categoria = d.categoria;
    l.iva = d.porIva;
    l.cantidad = 1;
    l.subtotal = g.monto;
    l.garantia = d.garantia;
    l.costo = 0;
    l.dividirGrupo(g.gravado, g.monto, g.iva_ind2, d.porIva);
    l.mascota = QStringLiteral("");
    l.sub_final = d.subFinal;
    l.iva_final = d.ivaFinal;
    return l;
}

} // namespace LineaAgrupada
