#pragma once

#include <QDate>
#include <QString>

class RecordsetModel;

// The clinical history: the consultations of a day and of a number, and the
// diagnosis sheet's row staged on the workstation for its report. Each raises
// DbError.
namespace Historias {

// The visits of the day, each with its animal and owner (idconsulta, mascota,
// propietario_nombre, apellido, veterinario, hora), opened into rs_general on
// the server connection and shown by the model.
void abrirConsultasDelDia(RecordsetModel &modelo, const QDate &dia);

// The animal of the visit as it stands now, read by the visit's key; 0 when
// no visit has the number.
int mascotaDeConsulta(int idConsulta);

// The diagnosis sheet's row as its report prints it.
struct HojaDiagnostico
{
    QString mascota, clienteNombre, clienteApellido, clienteCedula, sexo, edad;
    QString medico, motivo;
};
// The staged sheet (rpt_formato_diagnositco) replaced by this one, on the
// workstation, inside the caller's transaction there.
void reemplazarHojaDiagnostico(const HojaDiagnostico &hoja);

} // namespace Historias
