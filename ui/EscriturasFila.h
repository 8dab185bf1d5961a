#pragma once

#include "Rechazo.h"
#include "Recordset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// A registry window's writes apart from its boxes: a new row, a change and a
// delete of the row of a key, either in a table's shared recordset
// (Compartidos::razas()) or in a server table's row read by its key alone
// (LecturasRegistro::filaExacta), for a table that grows. Each runs in one
// transaction on the recordset's connection. The row of a key that no row
// holds any more (another workstation deleted it, or changed it since the
// shared recordset read it) is refused with filaNoEncontrada, nothing written.
// A failure of the database raises DbError with nothing written either: the
// transaction rolled back and the shared recordset holding what it held (a
// new row's pending values dropped); after a commit that failed it is read
// again when next handed out.
namespace EscriturasFila {

using Campos = QList<QPair<QString, QVariant>>;

// What the clerk is told of a row gone: the words of DbError::filaNoEncontrada.
Rechazo filaNoEncontrada();

// ---- a table's shared recordset ----------------------------------------------

// A new row with the columns given; the shared recordset stands on it.
void agregar(const RecordsetPtr &compartido, const Campos &campos);
// The row whose key column equals the key (texts exactly; a null key finds
// none) changed to the columns given.
Resultado<void> escribir(const RecordsetPtr &compartido, const QString &columnaClave,
                         const QVariant &clave, const Campos &campos);
// The row whose key column equals the key deleted.
Resultado<void> borrar(const RecordsetPtr &compartido, const QString &columnaClave,
                       const QVariant &clave);

// ---- a server table's row read by its key ------------------------------------

// A new row of the table with the columns given: its recordset, standing on
// the row as written (its number included).
RecordsetPtr agregarFila(const QString &tabla, const Campos &campos);
// The row whose key column equals the key exactly changed to the columns given.
Resultado<void> escribirFila(const QString &tabla, const QString &columnaClave,
                             const QVariant &clave, const Campos &campos);
// The row whose key column equals the key exactly deleted.
Resultado<void> borrarFila(const QString &tabla, const QString &columnaClave,
                           const QVariant &clave);

} // namespace EscriturasFila
