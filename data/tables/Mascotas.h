#pragma once

#include "ConsultaPaginas.h"
#include "Recordset.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

// The animals (mascotas) with their breeds, species and pedigrees: the
// registries' and the searches' lists, an animal read by its number, and his
// owner's key moved. Patterns are Cajas patterns ('!' escaping). Each raises
// DbError.
namespace Mascotas {

// What the animals' searches look through: the owner's key, surname or name,
// the animal's name or chip, its breed's name.
enum class Campo { CedulaPropietario, ApellidoPropietario, Nombre, Chip, NombrePropietario, Raza };

// ---- the animal registry's grid ----------------------------------------------

// The latest ten active animals, under the captions ID, NOMBRE, CHIP,
// FECHA_NACIMIENTO, PEDRIGI, SEXO, COLOR, PESO, DESCRIPCION, CEDULA_CLIENTE,
// RAZA, ESPECIE and PLACA, read whole.
ConsultaPaginas ultimasActivas();
// The animals whose field is like the pattern, with the same captions but
// PLACA, a page at a time: by name and number for the name (its index), by
// number for the others.
ConsultaPaginas delRegistroPor(Campo campo, const QString &patron);

// ---- the searches the clients part offers ------------------------------------

// The animals whose name (chip) is like the pattern, each with its breed,
// species and pedigree, under the captions ID, NOMBRE, CHIP, FECHA_NACIMIENTO,
// PEDRIGI, SEXO, COLOR, PESO, DESCRIPCION, CEDULA_CLIENTE, RAZA and ESPECIE;
// none for another field. The order is the caller's.
std::optional<ConsultaPaginas> conReferenciasPor(Campo campo, const QVariant &patron);
// Exactly this owner's active animals, not those whose key merely contains
// his, with the same captions, read whole.
ConsultaPaginas activasDe(const QVariant &cedula);
// The animals whose name is like the pattern, each with its owner's names (ID,
// MASCOTA, PROPIETARIO, APELLIDO), a page at a time by the animal's number.
ConsultaPaginas conDuenoPorNombre(const QVariant &patron);

// ---- the species' and breeds' registries -------------------------------------

// Every species (ID, ESPECIE, DESCRIPCION), every breed (ID, RAZA,
// DESCRIPCION), read whole.
ConsultaPaginas especies();
ConsultaPaginas razas();

// ---- one animal ----------------------------------------------------------------

// Whether an animal that has its owner is stored (the join of the printed
// list of animals with their owners).
bool hayConDueno();

// An animal with its owner's key and names.
struct ConDueno
{
    QString nombre, sexo;
    QString clienteNombre, clienteApellido, clienteCedula;
    QDate nacimiento; // invalid when the animal has none
};
// The animal of that number with its owner, when its breed, species and owner
// rows exist; none otherwise.
std::optional<ConDueno> conDueno(int idMascota);

// cedulafk and nombre of the animal when its breed, species and owner rows
// exist (the animal a sale is invoiced for); no row otherwise.
RecordsetPtr facturada(int idMascota);
// nombre and cedulafk of the animal as it stands now; no row once it is gone.
RecordsetPtr porNumero(int idMascota);

// ---- the owner's key ---------------------------------------------------------

// Every animal of the owner's former key points to his new one.
void cambiarDueno(const QString &clave, const QString &claveAnterior);

// ---- the consultation's animal -----------------------------------------------

// The animal with its breed, species and owner, as the consultation's header
// shows it; none when the animal lacks its breed, species or owner.
struct CabeceraConsulta
{
    QString nombre, chip, sexo, color, placa;
    QDate nacimiento;
    QString cedula, raza, especie;
    QString nombreCliente, apellidoCliente, telefono, email, direccion;
};
std::optional<CabeceraConsulta> cabeceraConsulta(int idMascota);

// The owner's active animals of a known breed, species and pedigree, by
// number: the key (as stored) and the name.
QList<QPair<QVariant, QString>> activasDePropietario(const QString &cedula);

} // namespace Mascotas
