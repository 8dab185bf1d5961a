#pragma once

#include "Recordset.h"

#include <QDate>

// The vaccine reminders (recordatorios on the server) as the reminders'
// report lists them.
namespace RecordatoriosDatos {

// The boosters still to be given ('Por aplicar') that fall due from `desde`
// to `hasta`, both days included, by due date and then owner's name: NOMBRE,
// APÈLLIDO, CEDULA, TLFCASA, CELULAR of the owner, RECORDATORIO and
// Fecha_Estimada. A reminder whose history, animal or owner is missing has
// nobody to call and is left out. In a recordset of its own (no shared one
// holds it). Raises DbError.
RecordsetPtr pendientes(const QDate &desde, const QDate &hasta);

} // namespace RecordatoriosDatos
