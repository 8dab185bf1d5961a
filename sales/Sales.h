#pragma once

// Makes the sales window known to the window registry.
void registerSalesWindows();
