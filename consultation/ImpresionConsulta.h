#pragma once

#include "FichaConsulta.h"
#include "FilaNueva.h"

// The print buttons of the consultation window: the printout staged
// (PreparacionImpresion), then its viewer shown; a failure is told and no
// viewer opens.
namespace ImpresionConsulta {

// The prescription tells its viewer whether there are recommendations to print.
void imprimirRecipe(const FichaConsulta &ficha);
void imprimirHoja(const FichaConsulta &ficha);
void imprimirPeluqueria(const FilaNueva::Columnas &valores);

} // namespace ImpresionConsulta
