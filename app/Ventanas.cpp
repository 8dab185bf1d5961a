#include "Ventanas.h"

#include "Catalogues.h"
#include "Clients.h"
#include "Consultation.h"
#include "Core.h"
#include "Documents.h"
#include "Fiscal.h"
#include "Inventory.h"
#include "ManagementReports.h"
#include "Messaging.h"
#include "Purchases.h"
#include "Sales.h"
#include "SearchWindows.h"

void registerAllWindows()
{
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
}
