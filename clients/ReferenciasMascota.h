#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What an animal's row refers to — its owner, its species and its breed: the
// owner read by his key, the species and breeds looked up in their shared
// recordsets (rs_especies, rs_razas), each left on its first row. The species'
// and breeds' registries read their rows here too.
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

// The names of the breed and the species of those numbers, as a grid shows
// them; empty for a null number or one not listed.
QString nombreRaza(const QVariant &numero);
QString nombreEspecie(const QVariant &numero);

// The species of that number; none when it is not listed.
struct Especie
{
    QString nombre, descripcion;
};
std::optional<Especie> especie(int numero);

// The breed of that number, with the name of its species (none when the
// breed has none or its species is not listed); none when it is not listed.
struct Raza
{
    QString nombre, descripcion;
    std::optional<QString> especie;
};
std::optional<Raza> raza(int numero);

// Whether a breed of exactly that name is listed, under any species.
bool razaListada(const QString &nombre);

} // namespace ReferenciasMascota
