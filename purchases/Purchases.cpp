#include "Purchases.h"

#include "Form_compras.h"
#include "WindowRegistry.h"

void registerPurchaseWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Form_compras"), [] { return new Form_compras; });
}
