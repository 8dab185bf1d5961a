#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The change of an owner: his row, read by the key he had, written with the boxes' values, and when
// his key changes his animals' pointer to it, in one transaction on the server. The window gathers
// the values and shows the outcome.
namespace ModificacionPropietario {

struct Entrada
{
    QString claveAnterior;                  // the key of the owner picked
    QString clave;                          // the key as it is stored from now on
    QList<QPair<QString, QVariant>> campos; // every column written, the key's included
};

// Raises DbError, and then nothing was written and the shared row holds no
// pending change; an owner no longer stored is such a failure.
void escribir(const Entrada &entrada);

} // namespace ModificacionPropietario
