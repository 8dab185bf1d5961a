/*
 * Hands the reminders' query on to Informes and returns its recordset unchanged.
 */
#include "RecordatoriosDatos.h"

#include "Informes.h"

namespace RecordatoriosDatos {

RecordsetPtr pendientes(const QDate &desde, const QDate &hasta)
{
    return Informes::recordatoriosPendientes(desde, hasta);
}

} // namespace RecordatoriosDatos
