#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The statements of the animal registry's grid: the latest ten active
// animals, and the animals found by one of the six fields of its search.
namespace BusquedaMascotas {

QString ultimas();

// The statement and its values for the field's search of the word; false
// for a field the search does not offer.
bool porCampo(const QString &campo, const QString &word, QString &sql, QVariantList &params);

// The columns that order the field's matches, a page at a time: by name and
// number for a name's beginning (its index), by number for the others.
QStringList orden(const QString &campo);

} // namespace BusquedaMascotas
