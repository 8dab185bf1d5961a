#pragma once

#include "FichaConsulta.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <optional>

class ModeloGrid;

// Vaccinations of the loaded animal: the vaccine list, the registration
// (the workstation's certificate row and the booster reminder on the
// server) and the tick-off of a reminder. Raise DbError.
namespace Vacunacion {

// The names of the products of the group named "INMUNIZACIONES", by name,
// read from the server by the group's key.
QStringList vacunas();

// The description of the last product (by code) of that exact name, of any
// group, read by the name's index; none when no product has it.
std::optional<QString> descripcion(const QString &nombre);

// The booster date for the interval chosen (21, 30 or 365 days).
QDate refuerzo(const QDate &aplicada, int dias);

// Stores the certificate row and the reminder together: when the reminder
// cannot be stored, the certificate row is not kept either.
void registrar(const FichaConsulta &ficha, const QString &vacuna, const QDate &aplicada,
               const QDate &refuerzo);

enum class Marca { Aplicado, YaAplicado, NoExiste };
// Sets the reminder of that key to "aplicado", reading its status on the
// server; a status that is exactly "aplicado" is left as it is.
Marca marcarAplicado(int idRecordatorio);

// The history's reminders still to apply, by key, into the reminder grid.
// A null history finds nothing.
void abrirRecordatorios(ModeloGrid &modelo, const QVariant &historia);

// The certificate rows of the workstation, into the certificate grid; and
// all of them deleted.
void abrirCertificado(ModeloGrid &modelo);
void vaciarCertificado();
// The workstation's shared snapshot of the certificate rows read again now.
void releerCertificado();

} // namespace Vacunacion
