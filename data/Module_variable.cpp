/*
 * Holds one session record, built on first use, reset in place.
 */
#include "Module_variable.h"

Module_variable &Module_variable::instance()
{
    static Module_variable v;
    return v;
}

void Module_variable::limpiar()
{
    instance() = Module_variable();
}
