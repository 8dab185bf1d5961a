#pragma once

#include "Catalogos.h"
#include "EscrituraImagenes.h"
#include "Mascotas.h"
#include "Recordset.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class ModeloGrid;

// What the consultation window reads from the server about its animal: the
// header (animal, breed, species, owner), the animal's consultations, the
// owner's other animals, the summary grid, the pictures; and the entries of
// the medicine and recommendation catalogues its panels pick. Raise DbError.
namespace LecturaConsulta {

// The animal with its breed, species and owner, as the header shows it.
using Cabecera = Mascotas::CabeceraConsulta;

// None when the animal lacks its breed, species or owner.
std::optional<Cabecera> cabecera(int idMascota);

enum class Orden { PorNumero, PorFecha };
// The animal's consultations, every column, on a recordset of its own.
RecordsetPtr consultas(int idMascota, Orden orden);

// The owner's active animals of a known breed, species and pedigree, by
// number: the key (as stored) and the name.
QList<QPair<QVariant, QString>> mascotasActivas(const QString &cedula);

// The summary grid: the history's consultations by number, with their captions.
// A null history finds nothing.
void abrirResumen(ModeloGrid &modelo, const QVariant &historia);

// The animal's pictures of one picture tab, every column, by key, on a
// recordset of its own.
RecordsetPtr imagenes(const EscrituraImagenes::Tabla &tabla, int mascota);

// The catalogue panels' searches, into their grid through rs_general: key and
// name of the medicines (recommendations) whose name holds the word as typed
// (its %, _ and ! included), by name.
void buscarMedicamentos(ModeloGrid &modelo, const QString &palabra);
void buscarRecomendaciones(ModeloGrid &modelo, const QString &palabra);

// The medicine of that key with its presentation, read into rs_general; none
// when it was deleted or has no presentation.
using Medicamento = Catalogos::Medicamento;
std::optional<Medicamento> medicamento(int clave);

// The recommendation of that key, read into rs_general; none when deleted.
using Recomendacion = Catalogos::Recomendacion;
std::optional<Recomendacion> recomendacion(int clave);

// The shared snapshots of the breeds and species (of the recommendations)
// read again now, as the window's refresh (its opening) wants them.
void releerRazasYEspecies();
void releerRecomendaciones();

// The wording of the dosage-time code, from the shared dosage times; empty
// when no time has exactly that code.
QString indicacionDeTiempo(const QString &codigo);

} // namespace LecturaConsulta
