#pragma once

#include "Propietarios.h"
#include "Rechazo.h"
#include "Recordset.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class ModeloPaginas;
class RecordsetModel;

// What the clients part's windows ask of the databases, apart from them: what
// the owners', species' and breeds' registries list, the breeds' writes and
// the species' snapshot the registry writes through, an owner's key read for
// an animal and moved with his animals, the owner's deletion, the general
// search's owners and animals, and the waiting list's day and visit. The
// statements are the family modules' (Propietarios, Mascotas, Historias).
namespace ClientesDatos {

// What the registries list, read into their grids: the latest ten active
// owners, every species, every breed. Each raises DbError.
void ultimosPropietarios(ModeloPaginas &modelo);
void especies(ModeloPaginas &modelo);
void razas(ModeloPaginas &modelo);
// The owners' registry's live search: the owners whose key contains the word,
// or whose name or surname begins with it ("Cédula", "Nombre", "Apellido"),
// a page at a time in the order of the index the server looks through. Any
// other field reads nothing. Raises DbError.
void buscarPropietarios(ModeloPaginas &modelo, const QString &campo, const QString &word);
// The general search's owners: those whose key or surname contains the word,
// or whose name begins with it, a page at a time as above (a surname then
// by the key). Any other field reads nothing. Raises DbError.
void buscarPropietariosEnGeneral(ModeloPaginas &modelo, const QString &campo, const QString &word);
// The animals whose name contains the word, each with its owner's names, a
// page at a time by the animal's number. Raises DbError.
void buscarMascotas(ModeloPaginas &modelo, const QString &palabra);
// Exactly that owner's active animals, read whole. Raises DbError.
void mascotasDePropietario(ModeloPaginas &modelo, const QString &cedula);

// The species' (breeds') shared snapshot read again from the server when next
// used: a registry opened shows the rows as they stand then.
void releerEspecies();
void releerRazas();

// A breed of the species, added to the breeds' shared snapshot, which then
// stands on it. Raises DbError, and then nothing is added.
void agregarRaza(const QString &nombre, const QString &descripcion, int especie);
// The breed of that number changed, or deleted; refused with
// EscriturasFila::filaNoEncontrada, nothing written, when the breeds no longer
// hold it as the snapshot read it. Raise DbError, and then nothing is written.
Resultado<void> modificarRaza(int numero, const QString &nombre, const QString &descripcion,
                              int especie);
Resultado<void> eliminarRaza(int numero);

// The owner stored under the key as the database compares it (his key,
// names and status), then one row of any other owner (its key only): the
// key's row and whether another owner is stored. Raises DbError.
QList<Propietarios::Propietario> propietarioYOtro(const QString &clave);

// Every animal of the owner's former key points to his new one. Raises DbError.
void cambiarDuenoDeMascotas(const QString &clave, const QString &claveAnterior);

// The owner stored under exactly that key deleted, in one transaction; his
// animals stay as they are. Refused with EscriturasFila::filaNoEncontrada,
// nothing deleted, when no owner has the key any more. Raises DbError, and
// then the owner stays.
Resultado<void> eliminarPropietario(const QString &clave);

// The visits of the day, each with its animal and owner, shown in the grid through the scratch
// recordset rs_general. Raises DbError; the grid then shows nothing.
void mostrarConsultasDelDia(RecordsetModel &modelo, const QDate &dia);

// The animal of the visit as it stands now, 0 when no visit has the number;
// the shared consultations are re-read when next used. Raises DbError.
int mascotaDeConsulta(int idConsulta);

} // namespace ClientesDatos
