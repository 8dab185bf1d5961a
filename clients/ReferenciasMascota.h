#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What an animal's row refers to — its owner, its species and its breed: the
// owner read by his key, a breed looked up under its species in the shared
// snapshots (ListaCatalogo::especies, razas), each left on its first row. The
// breeds' registry reads its rows here too.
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

// The species and breeds are read through ListaCatalogo (especies, razas); what
// follows are the lookups of a breed under its species.

// The breeds listed under the species of exactly that name; none when the
// breeds are not read or no species has the name.
std::optional<QStringList> razasDe(const QString &especie);

// The number of the species of exactly that name.
std::optional<int> numeroEspecie(const QString &especie);

// The number of the first breed of that name (as a list shows it) listed
// under the species.
std::optional<int> numeroRaza(const QString &raza, int especie);

// The breed of that number, with the name of its species (none when the
// breed has none or its species is not listed); none when it is not listed.
struct Raza
{
    QString nombre, descripcion;
    std::optional<QString> especie;
};
std::optional<Raza> raza(int numero);

} // namespace ReferenciasMascota
