#pragma once

// Makes the purchase windows known to the window registry: the purchase
// window Form_compras and the two VAT books, Form_LibroCompra and
// Form_LibroVentas.
void registerPurchaseWindows();
