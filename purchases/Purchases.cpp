/*
 * Gives the window registry a name and a creating function for each window, so registering builds
 * no window; each call of a function makes a new one.
 */
#include "Purchases.h"

#include "Form_LibroCompra.h"
#include "Form_LibroVentas.h"
#include "Form_compras.h"
#include "WindowRegistry.h"

void registerPurchaseWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Form_compras"), [] { return new Form_compras; });
    WindowRegistry::registerWindow(QStringLiteral("Form_LibroCompra"),
                                   [] { return new Form_LibroCompra; });
    WindowRegistry::registerWindow(QStringLiteral("Form_LibroVentas"),
                                   [] { return new Form_LibroVentas; });
}
