#pragma once

#include "Formulario_Documento.h"

// The sales window as a document window: its name and caption, the shared tables it reads
// at its load, its line grid, its buffer of lines and its product search.
namespace ConfiguracionVenta {

Formulario_Documento::Configuracion documento();

} // namespace ConfiguracionVenta
