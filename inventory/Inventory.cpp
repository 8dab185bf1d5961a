/*
 * Hands the window registry a name and a maker function for each inventory window, the name being
 * the text by which the registry knows it.
 */
#include "Inventory.h"

#include "Form_Productos.h"
#include "Form_categorias.h"
#include "Form_consultaprecio.h"
#include "Form_iva.h"
#include "Form_precios.h"
#include "Form_proveedores.h"
#include "WindowRegistry.h"

// Nothing is built here: a window is created each time its maker is called, with no parent, so its
// lifetime is up to the caller.
void registerInventoryWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Form_Productos"),
                                   [] { return new Form_Productos; });
    WindowRegistry::registerWindow(QStringLiteral("Form_consultaprecio"),
                                   [] { return new Form_consultaprecio; });
    WindowRegistry::registerWindow(QStringLiteral("Form_categorias"),
                                   [] { return new Form_categorias; });
    WindowRegistry::registerWindow(QStringLiteral("Form_proveedores"),
                                   [] { return new Form_proveedores; });
    WindowRegistry::registerWindow(QStringLiteral("Form_iva"), [] { return new Form_iva; });
    WindowRegistry::registerWindow(QStringLiteral("Form_precios"), [] { return new Form_precios; });
}
