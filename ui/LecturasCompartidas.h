#pragma once

#include "Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Typed reads of the small catalogues kept whole in their shared snapshots
// (Compartidos), for the data modules of the parts and the windows that list
// them: a catalogue's row by a column's value, and the users that the
// consultation and the diagnosis sheet offer as veterinarians. A window reads
// a snapshot through these and never holds it. Every read walks the snapshot
// from its first row and leaves it there; a snapshot not read yet is read
// first (DbError raised when that fails).
namespace LecturasCompartidas {

// A row's columns by name, as the snapshot holds them.
using Fila = QHash<QString, QVariant>;

// The first row of the snapshot whose column equals the value
// (LecturasRegistro::iguales: texts exactly, numbers as numbers); none when the
// snapshot is closed or empty, or no row does.
std::optional<Fila> fila(const RecordsetPtr &lista, const QString &columna, const QVariant &valor);

// The names of the users of level "Medico", in the snapshot's order.
QStringList veterinarios();

// The user stored under exactly that name, with his stored password (the
// hash Claves::coincide compares).
struct Usuario
{
    QString nombre, nivel, dato1, dato2, profesion, clave;
    int id = 0;
};
std::optional<Usuario> usuario(const QString &nombre);

} // namespace LecturasCompartidas
