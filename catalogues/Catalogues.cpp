#include "Catalogues.h"

#include "Form_Formato_Diagnostico.h"
#include "Form_medicamentos.h"
#include "Form_recomendaciones.h"
#include "Form_tiempos.h"
#include "Form_vacunas.h"
#include "TipoConsultas.h"
#include "WindowRegistry.h"

void registerCatalogueWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Form_medicamentos"),
                                   [] { return new Form_medicamentos; });
    // The main window keeps its "Vacunas" entry switched off; the window is
    // known so that the entry has something to open once it is switched on.
    WindowRegistry::registerWindow(QStringLiteral("Form_vacunas"), [] { return new Form_vacunas; });
    WindowRegistry::registerWindow(QStringLiteral("Form_tiempos"), [] { return new Form_tiempos; });
    WindowRegistry::registerWindow(QStringLiteral("Form_recomendaciones"),
                                   [] { return new Form_recomendaciones; });
    WindowRegistry::registerWindow(QStringLiteral("TipoConsultas"),
                                   [] { return new TipoConsultas; });
    WindowRegistry::registerWindow(QStringLiteral("Form_Formato_Diagnostico"),
                                   [] { return new Form_Formato_Diagnostico; });
}
