#include "Core.h"

#include "WindowRegistry.h"

void registerMainWindow()
{
}
