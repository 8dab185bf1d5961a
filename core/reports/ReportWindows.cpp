/*
 * Fills the window registry with the report viewer windows. Each row of a table describes one
 * ReportViewerWindow, and registerReportWindows() turns it into a factory under the row's name. No
 * window is built and no template opened here: that waits until the registry runs a factory and
 * the window loads its report.
 */
#include "Core.h"

#include "Module_variable.h"
#include "ReportViewerWindow.h"
#include "WindowRegistry.h"

namespace {

// Wraps a fixed file name as the function Member::templateFile expects. The name is captured by
// value, so the result depends on nothing outside it.
std::function<QString()> file(const char *name)
{
    const QString f = QString::fromUtf8(name);
    return [f] { return f; };
}

// The twenty viewer windows: name, caption, template (or how it is chosen)
// and whether the viewer fits the page width once the report is attached.
QList<ReportViewerWindow::Member> members()
{
    return {
        {"RPT_Mascotas", "LISTADO DE MASCOTAS", file("Mascotas.rpt")},
        {"RPT_Propietarios", "LISTADO DE PROPIETARIOS", file("Propietarios.rpt")},
        {"RPT_FormatoDiagnositco", "FORMATO DE DIAGNOSTICO DEL PACIENTES",
         file("formato_diagnostico.rpt")},
        {"RPT_Consulta_frm", "Vista Previa de la Consulta",
         [] {
             // The choice is made each time cargar() asks for the file, not at registration, so
             // the session flag must be set before the window loads.
             return sesion().Con_Recomendacion ? QStringLiteral("recipe2.rpt")
                                               : QStringLiteral("recipe.rpt");
         }},
        {"RPT_Recordatorios_frm", "Vista Previa de Recordatorios", file("Report_recordatorio.rpt")},
        {"RPT_CertificadoVacunacion", "CERTIFICADO DE VACUNACIÓN",
         file("CertificadoVacunacion.rpt")},
        {"RPT_Peluqueria", "Vista Previa de la Peluquería", file("Report_peluqueria.rpt")},
        {"RPT_ProductosVendidos", "REPORTE DE PRODUCTOS O SERVICIOS VENDIDOS",
         [] {
             // Only the value 1 picks the inventory template; any other gives the one for products
             // sold.
             return sesion().Tipo_Reporte_Productos == 1 ? QStringLiteral("ProductosInventario.rpt")
                                                         : QStringLiteral("ProductosVendidos.rpt");
         }},
        {"RPT_Inventario_Fiscal", "REPORTE INVENTARIO FISCAL", file("inventariofiscal.rpt")},
        {"RPT_InventarioReal", "INVENTARIO REAL", file("RP_Inventario_Real.rpt")},
        {"Form_factura", "Impresión de Factura", file("FACTURA.rpt"), true},
        {"RPT_Factura_Descriminada", "VISTA PREVIA DE FACTURA DESCRIMINADA",
         file("ResumenFACTURA.rpt")},
        {"RPT_Cotizacion", "Vista Previa de Cotización", file("Cotizacion.rpt")},
        {"RPT_LibroCompras", "IMPRESION DE LIBRO DE COMPRAS", file("LibroCompras.rpt")},
        {"RPT_LibroVentas", "IMPRESION DE LIBRO DE VENTAS", file("LibroVentas.rpt")},
        {"Form_RP_VentaDiaria", "REPORTE FINAL DE VENTA DIARIA", file("rp_ventas.rpt"), true},
        {"RPT_Facturas", "FACTURAS REALIZADAS", file("rpt_facturas.rpt")},
        {"RPT_Grafico", "REPORTE DE VENTAS POR CATEGORIAS", file("Grafico.rpt")},
        {"RPT_ProveedoresServicio", "REPORTE DE LOS TRABAJOS DE LOS PROVEEDORES DE SERVICIO",
         file("TrabajosdeProveedoresdeservicio.rpt")},
        {"Form_rpinventario", "Reporte de Inventario", file("RP_Inventario.rpt"), true},
    };
}

} // namespace

void registerReportWindows()
{
    // The lambda copies `m`, since the list it comes from is a temporary that is gone after the
    // loop.
    for (const ReportViewerWindow::Member &m : members())
        WindowRegistry::registerWindow(m.name, [m] { return new ReportViewerWindow(m); });
}
