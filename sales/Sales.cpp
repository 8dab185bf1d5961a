#include "Sales.h"

#include "Form_venta.h"
#include "WindowRegistry.h"

void registerSalesWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Form_venta"), [] { return new Form_venta; });
}
