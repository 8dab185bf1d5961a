#include "ConfiguracionVenta.h"

#include "Modulo_Abrir.h"

using namespace FormatoGrid;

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
    c.columnasGrid = QStringLiteral("descripcion,precio,cantidad");
    c.formatoGrid = {{0, QStringLiteral(" PRODUCTO "), 4500, {}},
                     {1, QStringLiteral(" PRECIO "), 1500, derecha},
                     {2, QStringLiteral(" CANT "), 800, derecha}};
    c.buffer =
        BufferDocumento(QStringLiteral("temp_venta"), Modulo_Abrir::Conexion_Local,
                        QStringLiteral("ventana"), nombreVentana, QStringLiteral("id_temp_venta"));
    const QList<FormatoColumna> productos{{0, QStringLiteral(" CODIGO "), 1000, {}},
                                          {1, QStringLiteral(" DESCRIPCION "), 4500, izquierda},
                                          {2, QStringLiteral(" PRECIO "), 1000, derecha}};
    c.busqueda = {QStringLiteral("Consulta de Productos"), productos, productos};
    return c;
}

} // namespace ConfiguracionVenta
