#pragma once

// Makes the purchase windows known to the window registry: the purchase
// window Form_compras.
void registerPurchaseWindows();
