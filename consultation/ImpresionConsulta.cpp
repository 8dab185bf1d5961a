/*
 * Runs a preparation step and then opens the matching report viewer, through one template shared
 * by the three printouts. The preparation must finish first, and a DbError from it ends the print
 * with a message.
 */
#include "ImpresionConsulta.h"

#include "DbError.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "PreparacionImpresion.h"
#include "WindowRegistry.h"

namespace ImpresionConsulta {

namespace {

// Stages a printout and shows its viewer; a failure is told instead.
template <typename F> void imprimir(F &&preparar, const QString &visor)
{
    try {
        preparar();
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("No se pudo preparar la impresión"), e);
        return;
    }
    WindowRegistry::show(visor);
}

} // namespace

void imprimirRecipe(const FichaConsulta &f)
{
    imprimir(
        [&f] {
            // The flag is set after the staging has succeeded and before the viewer is opened.
            PreparacionImpresion::recipe(f);
            sesion().Con_Recomendacion = !f.recomendaciones.isEmpty();
        },
        QStringLiteral("RPT_Consulta_frm"));
}

void imprimirHoja(const FichaConsulta &f)
{
    // Capturing by reference is enough, because imprimir runs the lambda before it returns.
    imprimir([&f] { PreparacionImpresion::hoja(f); }, QStringLiteral("RPT_Recordatorios_frm"));
}

void imprimirPeluqueria(const FilaNueva::Columnas &valores)
{
    imprimir([&valores] { PreparacionImpresion::peluqueria(valores); },
             QStringLiteral("RPT_Peluqueria"));
}

} // namespace ImpresionConsulta
