#pragma once

#include <QString>

// The counter of a document kind: a table of one row whose column `numero`
// holds the last number taken.
namespace ContadorDocumento {

// Reads the counter again as it stands now on the server (another
// workstation may have saved since it was last read here). Raises DbError,
// and then the copy last read stands.
void releer(const QString &tabla);

// The number a new document proposes: the copy of the counter last read,
// plus 1; 1 when it holds no row.
qint64 siguiente(const QString &tabla);

} // namespace ContadorDocumento
