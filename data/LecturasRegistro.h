#pragma once

#include "Recordset.h"

#include <QString>
#include <QVariant>

// The rows a record or registry window reads of its server table by key, as
// the table stands now: the rows holding a searched key, one row by its key,
// and the four steps of the navigation, one row a step, in the order of the
// key column. The table and its columns are the window's own names, never
// typed text; every value is bound. Each raises DbError.
namespace LecturasRegistro {

// The rows whose column equals the value as the server compares it (its
// collation may ignore case and trailing blanks), in the order of `orden`.
RecordsetPtr conClave(const QString &tabla, const QString &columna, const QString &orden,
                      const QVariant &valor);
// The number and the key column of the rows whose key equals the value as
// the server compares it: a duplicate check reads no more of them.
RecordsetPtr clavesIguales(const QString &tabla, const QString &id, const QString &columna,
                           const QVariant &valor);
// Whether the table holds no row.
bool vacia(const QString &tabla);
// The row whose column equals the value as the server compares it, its
// recordset standing on it; null when none does.
RecordsetPtr fila(const QString &tabla, const QString &columna, const QVariant &valor);
// The same with the value compared again exactly (iguales); null for a null
// value.
RecordsetPtr filaExacta(const QString &tabla, const QString &columna, const QVariant &valor);
// The table's columns and no row: where a new row is added.
RecordsetPtr paraAlta(const QString &tabla);

// Whether two stored values are the same: texts exactly (case, accents and
// blanks count), numbers as numbers; a null equals nothing.
bool iguales(const QVariant &a, const QVariant &b);

// Walks a recordset already read (a shared snapshot) from its first row to
// the first row whose column equals the value (iguales) and stays there;
// with no match it goes back to its first row and answers false.
bool localizar(Recordset &rs, const QString &columna, const QVariant &valor);

// The steps in the order of the key column `clave`; each null for an empty
// table. `lugar` is the key of the row last shown (null: none shown yet),
// which need not be stored any more.
RecordsetPtr primera(const QString &tabla, const QString &clave);
RecordsetPtr ultima(const QString &tabla, const QString &clave);
// The row after `lugar`; past the last row, the last. Before any row was
// shown, the second row (as a walk from the first).
RecordsetPtr siguiente(const QString &tabla, const QString &clave, const QVariant &lugar);
// The row before `lugar`; before the first row, or with none shown, the first.
RecordsetPtr anterior(const QString &tabla, const QString &clave, const QVariant &lugar);

} // namespace LecturasRegistro
