#pragma once

#include <QString>
#include <QStringList>

class CargaListado;

// The printed list of all animals with their owners: the rows read from the
// server into the workstation's staging table rpt_mascotas, which the
// listing RPT_Mascotas shows.
namespace ListadoMascotas {

inline const QString tabla = QStringLiteral("rpt_mascotas");
// The staging table's columns, in the order of the rows given to it.
const QStringList &columnas();

// Reads every animal that has its owner into the staging, in the shared
// rs_general, until the clerk cancels. Raises DbError.
void cargar(CargaListado &carga);

} // namespace ListadoMascotas
