#include "Sales.h"

#include "Form_EliminarFPC.h"
#include "Form_loginmantenimiento.h"
#include "Form_mantenimiento.h"
#include "Form_venta.h"
#include "WindowRegistry.h"

void registerSalesWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Form_venta"), [] { return new Form_venta; });
    // The login in front of the maintenance window stands on its own, as the login does.
    WindowRegistry::registerWindow(
        QStringLiteral("Form_loginmantenimiento"), [] { return new Form_loginmantenimiento; },
        true);
    WindowRegistry::registerWindow(QStringLiteral("Form_mantenimiento"),
                                   [] { return new Form_mantenimiento; });
    WindowRegistry::registerWindow(QStringLiteral("Form_EliminarFPC"),
                                   [] { return new Form_EliminarFPC; });
}
