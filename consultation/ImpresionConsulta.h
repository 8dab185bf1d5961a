#pragma once

#include "FichaConsulta.h"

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

} // namespace ImpresionConsulta
