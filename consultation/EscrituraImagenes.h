#pragma once

#include "Historias.h"

#include <QString>
#include <QtGlobal>

class Recordset;

// The writes of the consultation's picture tabs: a picture stored for an
// animal, the one in view changed, or deleted, each in one transaction on the
// server. The tab gathers the input, asks and tells, and reads its list again.
namespace EscrituraImagenes {

// The table of one picture tab and its columns.
using Tabla = Historias::TablaImagenes;

struct Imagen
{
    QString ruta;        // the picture's file
    QString descripcion; // as stored
};

// Stores the picture for the animal through the recordset `nuevas` (opened
// for adding to the table) and gives the new row's key. Raises DbError, and
// then nothing was stored and `nuevas` holds no pending row.
int agregar(Recordset &nuevas, const Tabla &tabla, int mascota, const Imagen &imagen);

// Writes the picture over the current row of `lista`. Raises DbError, and then
// nothing changed and the list holds no pending change.
void modificar(Recordset &lista, const Tabla &tabla, const Imagen &imagen);

// Deletes the picture of that key; how many rows went (0: it was gone already).
// Raises DbError.
qint64 eliminar(const Tabla &tabla, int clave);

} // namespace EscrituraImagenes
