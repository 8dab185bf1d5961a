/*
 * Opens two report viewers by their registered window names: load the window, hand it its filter,
 * then show it, so the filter is in place before the window appears.
 */
#include "VisorExistencias.h"
#include "ProductosInformes.h"

#include "Module_variable.h"
#include "ReportViewerWindow.h"
#include "WindowRegistry.h"

namespace ProductosInformes {

void mostrarExistencias(const QString &grupo)
{
    sesion().Tipo_Reporte_Productos = 1;
    if (auto *v = qobject_cast<ReportViewerWindow *>(
            WindowRegistry::load(QStringLiteral("RPT_ProductosVendidos")))) {
        QString patron = patronExistencias(grupo);
        int ninguno = 0;
        v->PasarParametros(patron, ninguno);
    }
    // Reached also when the cast gives no viewer, whereas mostrarMovimientos returns before its
    // show.
    WindowRegistry::show(QStringLiteral("RPT_ProductosVendidos"));
}

void mostrarMovimientos(const QDate &desde, const QDate &hasta)
{
    const QString visor = QStringLiteral("RPT_Inventario_Fiscal");
    // Not loaded (a database behind the program, already told): not shown.
    auto *v = qobject_cast<ReportViewerWindow *>(WindowRegistry::load(visor));
    if (!v)
        return;
    v->pasarValores(desde, hasta);
    WindowRegistry::show(visor);
}

} // namespace ProductosInformes
