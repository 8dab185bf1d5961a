#pragma once

// Makes the products and inventory windows known to the window registry:
// Form_Productos, Form_consultaprecio, Form_categorias, Form_proveedores, Form_iva and
// Form_precios.
void registerInventoryWindows();
