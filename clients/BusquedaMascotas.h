#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class ModeloPaginas;

// The reads of the animal registry's grid: the latest ten active animals,
// and the animals found by one of the six fields of its search. Each raises
// DbError.
namespace BusquedaMascotas {

void ultimas(ModeloPaginas &modelo);

// The field's search of the word, a page at a time: by name and number for
// a name's beginning (its index), by number for the others. A field the
// search does not offer reads nothing.
void porCampo(ModeloPaginas &modelo, const QString &campo, const QString &word);

} // namespace BusquedaMascotas
