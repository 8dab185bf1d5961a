#pragma once

#include "ConsultaPaginas.h"
#include "Mascotas.h"
#include "Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class RecordsetModel;

// The owners (propietarios): the registries' and the searches' lists of
// them, an owner read by his key, the customers of the document windows, and
// the animals found through their owners. Patterns are Cajas patterns ('!'
// escaping). Each raises DbError.
namespace Propietarios {

// ---- the registries' lists ---------------------------------------------------

// The latest ten active owners, under the registry's captions CEDULA, NOMBRE,
// APELLIDO, OCUPACION, DIRECCION_HAB, TELF_CASA, TELF_TRAB, EMAIL and NOTA,
// read whole.
ConsultaPaginas ultimosActivos();
// The owners whose name (surname) is like the pattern, under the same
// captions; the order is the caller's.
ConsultaPaginas porNombre(const QVariant &patron);
ConsultaPaginas porApellido(const QVariant &patron);

// ---- one owner by his key ----------------------------------------------------

// An owner's key as stored, his names and his status (empty where the read
// does not take it or the row holds none).
struct Propietario
{
    QString cedula, nombre, apellido;
    QString status;
};

// The owner of the key as the database compares it: his key, name and
// surname; none when none is stored.
std::optional<Propietario> porClave(const QString &cedula);
// The owner stored under the key as the database compares it (key, names,
// status), then one row of any other owner (its key alone), in that order.
QList<Propietario> conClaveYOtro(const QString &clave);

// ---- the customers of the document windows -----------------------------------

// What a document's customer search looks through.
enum class Campo { Cedula, Nombre, Apellido };

// The owners whose field is like the pattern, under the grid's captions
// CEDULA, NOMBRE, APELLIDO, DIRECCION_HAB and TELEFONO, opened into
// rs_general on the server connection and shown by the model.
void abrirClientes(RecordsetModel &modelo, Campo campo, const QString &patron);

// A customer as the document windows fill their boxes with him.
struct Cliente
{
    QString nombre, apellido, direccion, telefono;
    QString tipoPrecio; // the price level as stored, empty when none
};
// The owner of exactly that key, case and blanks included, read by the key
// as it stands now; none when there is no such owner. The key column's
// collation ignores case and trailing blanks: the key compares exactly here.
std::optional<Cliente> cliente(const QString &clave);

// ---- the animals through their owners ----------------------------------------

// ID, MASCOTA, PROPIETARIO and APELLIDO of the animals whose field (the
// owner's key, the animal's name or chip, the owner's name or surname) is
// like the pattern; null for a field this search does not offer (Raza).
RecordsetPtr conMascotas(Mascotas::Campo campo, const QString &patron);

// ---- the quotation's customer and the prescription's address -----------------

// Registers the owner of a new key as a document's customer gives him (name,
// address, telephone; the rest blank, "activo"), on the server; an existing
// owner is left as he is.
void registrarClienteCotizacion(const QString &cedula, const QString &nombre,
                                const QString &direccion, const QString &telefono);

// The home address of the owner of exactly that key (the key column's
// collation may ignore case and trailing blanks, so the key must be the
// same); a null text when no owner has it.
QVariant direccionHabitacion(const QString &cedula);

// A document table's stored documents of registered owners as the sale's
// lists show them: its number column, FECHA, NOMBRE, APELLIDO, cedula,
// SUBTOTAL, IVA and TOTAL, in `orden`; those whose owner's field (the
// document's key, the owner's name or surname) is like the pattern, every
// one with no field. The table, its number column and its order are the
// document families' own names, never typed text.
struct DocumentosDeClientes
{
    QString tabla, numero, orden;
};
RecordsetPtr documentosDeClientes(const DocumentosDeClientes &d, std::optional<Campo> campo,
                                  const QString &patron);

} // namespace Propietarios

// The customers the documents' saves add. Each runs on the server connection
// inside whatever transaction the caller holds there; each raises DbError.
namespace Propietarios {

// The customer of a document being stored, added as an active owner when no
// owner holds his identity card; one another workstation added a moment ago
// stays as it is. An invoice's customer joins on `fecha` at price level
// `tipoPrecio` (1 to 3); a pending invoice's carries neither.
void agregarClienteDeFactura(const QString &cedula, const QString &nombre, const QString &direccion,
                             const QString &telefono, const QDate &fecha, int tipoPrecio);
void agregarClienteDePorCobrar(const QString &cedula, const QString &nombre,
                               const QString &direccion, const QString &telefono);

} // namespace Propietarios
