/*
 * Gives the window registry a factory for each of three document windows, keyed by name; a window
 * is built only when its lambda is called, not when it is registered.
 */
#include "Documents.h"

#include "Form_NotaCredito.h"
#include "Form_Procedimientos.h"
#include "Form_cotizacion.h"
#include "WindowRegistry.h"

void registerDocumentWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Form_cotizacion"),
                                   [] { return new Form_cotizacion; });
    WindowRegistry::registerWindow(QStringLiteral("Form_Procedimientos"),
                                   [] { return new Form_Procedimientos; });
    WindowRegistry::registerWindow(QStringLiteral("Form_NotaCredito"),
                                   [] { return new Form_NotaCredito; });
}
