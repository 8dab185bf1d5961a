#include "Sales.h"

#include "Form_EliminarFPC.h"
#include "Form_loginmantenimiento.h"
#include "Form_mantenimiento.h"
#include "Form_venta.h"
#include "WindowRegistry.h"

void registerSalesWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Form_venta"), [] { return new Form_venta; });
    WindowRegistry::registerWindow(QStringLiteral("Form_loginmantenimiento"),
                                   [] { return new Form_loginmantenimiento; });
    WindowRegistry::registerWindow(QStringLiteral("Form_mantenimiento"),
                                   [] { return new Form_mantenimiento; });
    WindowRegistry::registerWindow(QStringLiteral("Form_EliminarFPC"),
                                   [] { return new Form_EliminarFPC; });
}
