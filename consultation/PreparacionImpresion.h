#pragma once

#include "FichaConsulta.h"
#include "FilaNueva.h"

// The printouts of a consultation staged in the workstation's tables for the
// report viewers: consulta_rep for the prescription (one row, with the first
// pending reminder of the history) and the consultation sheet (one row per
// pending reminder), emptied first and filled in one transaction; and the one
// row of rpt_peluqueria for the grooming sheet. Raise DbError.
namespace PreparacionImpresion {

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

} // namespace PreparacionImpresion
