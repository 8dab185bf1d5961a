#pragma once

#include "Recordset.h"

#include <QString>

// The stored procedures (procedimientos_pc, their lines in procedimientos)
// and the workstations' procedure buffer (procedimientos_temp). Each runs
// inside whatever transaction its connection holds and raises DbError.
namespace Procedimientos {

// ---- the stored procedures as the procedures window keeps them ---------------

// The stored procedure's lines, every column, on a recordset of their own.
RecordsetPtr lineasGuardadas(qint64 numero);

// The buffer rows of that workstation deleted.
void vaciarTemporalDeEstacion(const QString &conexion, const QString &estacion);

// The stored procedure's name; empty when it has no header.
QString nombreGuardado(qint64 numero);
void renombrarGuardado(qint64 numero, const QString &nombre);

} // namespace Procedimientos
