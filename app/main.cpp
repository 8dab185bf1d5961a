#include "Application.h"
#include "Catalogues.h"
#include "Clients.h"
#include "Consultation.h"
#include "Core.h"
#include "Documents.h"
#include "Fiscal.h"
#include "Inventory.h"
#include "Mensajes.h"
#include "Messaging.h"
#include "Purchases.h"
#include "Sales.h"
#include "ManagementReports.h"
#include "SearchWindows.h"
#include "Settings.h"
#include "Traducciones.h"
#include "WindowRegistry.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dovrana"));
    QApplication::setOrganizationName(QStringLiteral("dovrana"));
    Traducciones::instalar(app);

    // The settings hold two passwords: a file others can read is not used.
    QString reason;
    if (!WorkstationSettings::checkPermissions(&reason)) {
        Mensajes::MsgBox(reason, Mensajes::vbCritical);
        return 1;
    }

    // Every window of the system, by its own name.
    registerCoreWindows();
    registerFiscal();
    registerCatalogueWindows();
    registerClientWindows();
    registerSearchWindows();
    registerInventoryWindows();
    registerSalesWindows();
    registerDocumentWindows();
    registerConsultationWindows();
    registerPurchaseWindows();
    registerManagementReportWindows();
    registerMessagingWindows();

    WindowRegistry::show(QStringLiteral("frmSplash"));
    return app.exec();
}
