#pragma once

#include "Propietarios.h"

#include <QString>

#include <optional>

// The owner that one window hands to the animal registry (the general
// search's pick, the consultation's quick lookup): his key as stored and his
// names, read by the key alone.
namespace LecturaPropietario {

using Propietario = Propietarios::Propietario;

// The owner of the key as the database compares it; none when none is
// stored. Raises DbError.
std::optional<Propietario> porClave(const QString &cedula);

} // namespace LecturaPropietario
