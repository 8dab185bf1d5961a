#include "ConfiguracionVenta.h"

namespace ConfiguracionVenta {

namespace {
const QString nombreVentana = QStringLiteral("Form_venta");
} // namespace

Formulario_Documento::Configuracion documento()
{
    Formulario_Documento::Configuracion c;
    c.nombre = nombreVentana;
    c.titulo = QStringLiteral("Gestion de Ventas");
    c.etiquetaNumero = QStringLiteral("N° de Factura");
    c.tooltipBorrar = QStringLiteral("ELiminar Factura");
    c.tablasCarga = {QStringLiteral("nu_factura"), QStringLiteral("precios"),
                     QStringLiteral("categoria")};
    // Read by key as they stand now; their shared copies by their next readers.
    c.tablasAlUsar = {QStringLiteral("libro_ventas")};
    c.gridEnCarga = true;
    Formulario_Documento::lineasDeVenta(c);
    c.buffer = Formulario_Documento::bufferPropio(nombreVentana);
    return c;
}

} // namespace ConfiguracionVenta
