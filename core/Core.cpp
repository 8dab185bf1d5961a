/*
 * Registers the core's windows by calling each group's own function.
 */
#include "Core.h"

void registerCoreWindows()
{
    registerStartupWindows();
    registerMainWindow();
    registerReportWindows();
    registerUserWindows();
}
