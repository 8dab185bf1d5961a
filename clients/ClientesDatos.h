#pragma once

#include "Busquedas.h"
#include "Rechazo.h"
#include "Recordset.h"

#include <QDate>
#include <QString>

#include <optional>

// The clients part's statements apart from its windows: what the owners',
// species' and breeds' registries list, an owner's key read for an animal and
// moved with his animals, the owner's deletion, the general search's animals
// and the owner it hands on, and the waiting list's day and visit.
namespace ClientesDatos {

// What the registries list: the latest ten active owners, every species,
// every breed.
QString ultimosPropietarios();
QString especies();
QString razas();

// The owner stored under the key as the database compares it (cedulapk,
// nombre, apellido, status), then one row of any other owner (its cedulapk
// only): the key's row and whether another owner is stored. Raises DbError.
RecordsetPtr propietarioYOtro(const QString &clave);

// Every animal of the owner's former key points to his new one. Raises DbError.
void cambiarDuenoDeMascotas(const QString &clave, const QString &claveAnterior);

// The owner stored under exactly that key deleted, in one transaction; his
// animals stay as they are. Refused with EscriturasFila::filaNoEncontrada,
// nothing deleted, when no owner has the key any more. Raises DbError, and
// then the owner stays.
Resultado<void> eliminarPropietario(const QString &clave);

// The animals whose name contains the word, each with its owner's names.
Busquedas::Busqueda mascotasPorNombre(const QString &palabra);

struct Propietario
{
    QString cedula, nombre, apellido;
};

// The owner of the key as the database compares it; none when none is
// stored. Raises DbError.
std::optional<Propietario> propietario(const QString &cedula);

// The visits of the day, each with its animal and owner.
Busquedas::Busqueda consultasDelDia(const QDate &dia);

// The animal of the visit as it stands now, 0 when no visit has the number;
// the shared consultations are re-read when next used. Raises DbError.
int mascotaDeConsulta(int idConsulta);

} // namespace ClientesDatos
