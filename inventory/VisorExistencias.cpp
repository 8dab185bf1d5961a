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
    WindowRegistry::show(QStringLiteral("RPT_ProductosVendidos"));
}

} // namespace ProductosInformes
