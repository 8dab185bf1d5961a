#pragma once

#include "FichaConsulta.h"
#include "FilaNueva.h"

// The two printouts of a consultation, staged in the workstation's
// consulta_rep for the report viewers: the prescription (one row, with the
// first pending reminder of the history) and the consultation sheet (one row
// per pending reminder). The table is emptied first and filled in one
// transaction. Raise DbError.
namespace ImpresionConsulta {

void recipe(const FichaConsulta &ficha);
void hoja(const FichaConsulta &ficha);

// Profession and registration numbers of the veterinarian named: the logged-in
// user's when it is that user, else those of the first user of that exact
// name, else empty.
struct Veterinario
{
    QString profesion, dato1, dato2;
};
Veterinario veterinario(const QString &nombre);

// The grooming sheet's columns (p1 to p6, t1 to t8) over the one row of the
// workstation's rpt_peluqueria, through its shared recordset; an empty table
// gets its row. A change not stored is dropped.
void peluqueria(const FilaNueva::Columnas &valores);

// The print buttons of the window: the printout staged, then its viewer
// shown; a failure is told and no viewer opens. The prescription tells its
// viewer whether there are recommendations to print.
void imprimirRecipe(const FichaConsulta &ficha);
void imprimirHoja(const FichaConsulta &ficha);
void imprimirPeluqueria(const FilaNueva::Columnas &valores);

} // namespace ImpresionConsulta
