#pragma once

#include "Mascotas.h"

#include <QString>

#include <optional>

// The diagnosis sheet's data: the chosen animal with its owner, read from
// the server, and the sheet's one row staged on the workstation
// (rpt_formato_diagnositco) for its report.
namespace DiagnosticoStaging {

// The animal's name, sex and birth date, with its owner's key and names.
using Mascota = Mascotas::ConDueno;

// The animal with its breed, species and owner; none when any of them is
// missing. Raises DbError.
std::optional<Mascota> mascota(int idMascota);

struct Hoja
{
    int idMascota = 0;
    QString medico, motivo; // as the clerk chose or typed them
};

// Replaces the staged row with the sheet of the animal, its age at today, in
// one transaction on the workstation, then re-reads the shared staging.
// Whether it was staged: an animal or owner gone since the pick writes
// nothing. Raises DbError, and then the staging is as it was.
bool preparar(const Hoja &hoja);

} // namespace DiagnosticoStaging
