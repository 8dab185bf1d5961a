#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What an animal's row refers to — its owner, its species and its breed: the
// owner read by his key, the species and breeds looked up in their shared
// recordsets (rs_especies, rs_razas), each left on its first row.
namespace ReferenciasMascota {

struct Dueno
{
    QString nombre, apellido;
};

struct BusquedaDueno
{
    // An owner of another key was met on the way (the names shown are cleared).
    bool otroVisto = false;
    // The active owner of the key; the owners' recordset stays on his row.
    std::optional<Dueno> activo;
};

// Every owner is compared with the key as stored; none when the owners are not read.
BusquedaDueno duenoActivo(const QString &clave);

// The owner of the key, active or not; none when there is none.
std::optional<Dueno> dueno(const QVariant &cedula);

// Every species' name; empty when the species are not read.
QStringList especies();

// The breeds listed under the species of that name; none when the breeds are
// not read or no species has the name.
std::optional<QStringList> razasDe(const QString &especie);

// The number of the species of that name.
std::optional<int> numeroEspecie(const QString &especie);

// The number of the breed of that name listed under the species.
std::optional<int> numeroRaza(const QString &raza, int especie);

} // namespace ReferenciasMascota
