/*
 * Stores the flag in the session before emitting changed, so a slot calling visible() reads the
 * new value.
 */
#include "ToolbarFlag.h"

#include "Module_variable.h"

ToolbarFlag &ToolbarFlag::instance()
{
    static ToolbarFlag f;
    return f;
}

void ToolbarFlag::set(bool visible)
{
    sesion().Barra_Visible = visible;
    emit instance().changed(visible);
}

bool ToolbarFlag::visible()
{
    return sesion().Barra_Visible;
}
