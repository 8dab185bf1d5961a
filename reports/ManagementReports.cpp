/*
 * Registers a factory for each of the four report windows, which builds the window only when it is
 * called. Each name must match the one used to show or unload that window, such as Form_RVC.
 */
#include "ManagementReports.h"

#include "Form_Consulta_VentaDiaria.h"
#include "Form_RPT_FPC.h"
#include "Form_RPT_Recordatorios.h"
#include "Form_RVC.h"
#include "WindowRegistry.h"

void registerManagementReportWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Form_Consulta_VentaDiaria"),
                                   [] { return new Form_Consulta_VentaDiaria; });
    WindowRegistry::registerWindow(QStringLiteral("Form_RPT_FPC"), [] { return new Form_RPT_FPC; });
    WindowRegistry::registerWindow(QStringLiteral("Form_RVC"), [] { return new Form_RVC; });
    WindowRegistry::registerWindow(QStringLiteral("Form_RPT_Recordatorios"),
                                   [] { return new Form_RPT_Recordatorios; });
}
