#include "Application.h"
#include "Catalogues.h"
#include "Clients.h"
#include "Consultation.h"
#include "Core.h"
#include "Fiscal.h"
#include "Inventory.h"
#include "Purchases.h"
#include "Sales.h"
#include "ManagementReports.h"
#include "SearchWindows.h"
#include "Traducciones.h"
#include "WindowRegistry.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dovrana"));
    QApplication::setOrganizationName(QStringLiteral("dovrana"));
    Traducciones::instalar(app);

    // Every window of the system, by its own name.
    registerCoreWindows();
    registerFiscal();
    registerCatalogueWindows();
    registerClientWindows();
    registerSearchWindows();
    registerInventoryWindows();
    registerSalesWindows();
    registerConsultationWindows();
    registerPurchaseWindows();
    registerManagementReportWindows();

    WindowRegistry::show(QStringLiteral("frmSplash"));
    return app.exec();
}
