#include "Ventanas.h"

#include "Catalogues.h"
#include "Clients.h"
#include "Consultation.h"
#include "Core.h"
#include "Documents.h"
#include "Fiscal.h"
#include "Inventory.h"
#include "ManagementReports.h"
#include "Mensajes.h"
#include "Messaging.h"
#include "Purchases.h"
#include "Sales.h"
#include "SearchWindows.h"
#include "VersionEsquema.h"
#include "WindowRegistry.h"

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

    // The document windows write the columns and tables of the schema the
    // program was built for, and the fiscal inventory's viewer orders a
    // day's movements by their number: on a database behind it they are not
    // opened, and the clerk is told what to run, rather than meeting the
    // server's error inside them.
    for (const char *w : {"Form_venta", "Form_cotizacion", "Form_NotaCredito",
                          "Form_Procedimientos", "Form_compras", "RPT_Inventario_Fiscal"})
        WindowRegistry::setGuard(QString::fromLatin1(w), [] {
            if (VersionEsquema::alDia())
                return true;
            Mensajes::MsgBox(VersionEsquema::aviso(), Mensajes::vbExclamation,
                             QStringLiteral("Versión de la base de datos"));
            return false;
        });
}
