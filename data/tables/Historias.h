#pragma once

#include "Recordset.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class RecordsetModel;

// The clinical history: the consultations of a day and of a number, and the
// diagnosis sheet's row staged on the workstation for its report; the
// consultation window's record (historias, consultas, recordatorios and the
// animals' pictures) and its printouts staged on the workstation
// (consulta_rep, rpt_peluqueria, rpt_vacunas). Each raises DbError.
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

// ---- the consultation window's record and printouts --------------------------
// Each runs inside whatever transaction its connection holds.

// The columns of a row and their values, in order, the values bound in order.
using Columnas = QList<QPair<QString, QVariant>>;

// ---- histories and the numbering of their consultations ----------------------

// The animal's first history number; 0 for none.
int historiaDeMascota(const QString &conexion, int idMascota);
// A history of the animal dated today (a second one of the same animal is
// refused by the server as a duplicate key).
void crearHistoria(const QString &conexion, int idMascota);
// The history's highest consultation number plus one, 1 for none.
int numeroPropuesto(const QString &conexion, int idHistoria);
// Locks the history's row until the connection's transaction ends.
void bloquearHistoria(const QString &conexion, int idHistoria);

// ---- consultations -----------------------------------------------------------

// Adds the consultation's row; gives the key the server gave it.
int agregarConsulta(const Columnas &valores);
// Whether the consultation of that key is there, its row then locked until
// the transaction ends.
bool bloquearConsulta(int idConsulta);
// Writes the columns over the consultation of that key.
void escribirConsulta(int idConsulta, const Columnas &valores);
// Deletes the consultation of that key; how many rows went.
qint64 borrarConsulta(int idConsulta);

// The animal's consultations, every column, on a recordset of its own, by
// number or by date.
RecordsetPtr consultasDeMascota(int idMascota, bool porNumero);
// The summary grid: the history's consultations by number (nroconsulta,
// fecha, hora, diagnostico, diagnostico2, tratamiento), opened into the model
// through rs_aux6. A null history finds nothing.
void abrirResumen(RecordsetModel &modelo, const QVariant &historia);

// ---- reminders ---------------------------------------------------------------

// The history's reminders still to apply, by key, with their dates;
// read into rs_general, which is left at its first row.
struct Recordatorio
{
    QVariant nombre, descripcion;
    QDate fecha;
    QVariant status, nrorecordatorio;
    QDate fecha2;
};
QList<Recordatorio> recordatoriosPendientes(int idHistoria);
// The same into the reminder grid (CODIGO, Nombre, Fecha_Actual,
// Fecha_Estimada, Status) through rs_general. A null history finds nothing.
void abrirRecordatoriosPendientes(RecordsetModel &modelo, const QVariant &historia);
// A vaccine's booster reminder, "Por aplicar", for the history.
void agregarRecordatorio(const QString &nombre, const QDate &aplicada, int idHistoria,
                         const QDate &refuerzo);
// The status of the reminder of that key, its row then locked until the
// transaction ends; none when it is gone.
std::optional<QString> estadoRecordatorio(int idRecordatorio);
// Sets the reminder of that key to "aplicado".
void marcarRecordatorioAplicado(int idRecordatorio);

// ---- the animals' pictures ---------------------------------------------------

// The table of one picture tab and its columns.
struct TablaImagenes
{
    const char *nombre, *clave, *ruta, *descripcion;
};
// The animal's pictures of one table, every column, by key, on a recordset
// of its own.
RecordsetPtr imagenes(const TablaImagenes &tabla, int idMascota);
// Adds the animal's picture through `nuevas` (opened for adding to the
// table) and gives the new row's key; a failure leaves the row pending.
int agregarImagen(Recordset &nuevas, const TablaImagenes &tabla, int idMascota, const QString &ruta,
                  const QString &descripcion);
// Writes the picture over the current row of `lista`; a failure leaves the
// change pending.
void escribirImagen(Recordset &lista, const TablaImagenes &tabla, const QString &ruta,
                    const QString &descripcion);
// Deletes the picture of that key; how many rows went.
qint64 borrarImagen(const TablaImagenes &tabla, int clave);

// ---- the consultation's printouts, on the workstation ------------------------

// The prescription's and the consultation sheet's staging: emptied, and a
// row added.
void vaciarConsultaRep();
void agregarConsultaRep(const Columnas &fila);

// The grooming sheet's columns over the one row of rpt_peluqueria, through
// its shared recordset; an empty table gets its row. A change not stored is
// dropped.
void escribirPeluqueria(const Columnas &valores);

// A row of the vaccination certificate, its dates as the staging keeps them.
struct Certificado
{
    QString mascota, especie, raza, sexo, color, fnacimiento, propietario, direccion, telefonos,
        correo, vacuna, fecha, fechav, veterinario, profesion, dato1, dato2, peso, placa, historia,
        edad;
};
void agregarCertificado(const Certificado &c);
// The certificate rows into the certificate grid (VACUNA, FECHA,
// FECHA_VENCIMIENTO) through rs_aux7; and all of them deleted.
void abrirCertificado(RecordsetModel &modelo);
void vaciarCertificado();

} // namespace Historias
