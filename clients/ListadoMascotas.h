#pragma once

// The printed list of all animals with their owners (RPT_Mascotas,
// Mascotas.rpt), which reads the server a page at a time in the animals'
// order: nothing is staged for it.
namespace ListadoMascotas {

// Whether an animal that has its owner is there for the list to show.
// Raises DbError.
bool hayMascotas();

} // namespace ListadoMascotas
