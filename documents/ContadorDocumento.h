#pragma once

#include <QString>

class DbError;

// The counter of a document kind: a table of one row whose column `numero`
// holds the last number taken.
namespace ContadorDocumento {

// The number a new document proposes: the counter read again as it stands
// now (another workstation may have saved since it was last read here), plus
// 1; 1 when it holds no row. A failure to read it is told by `fallo`, and the
// copy last read stands.
qint64 siguiente(const QString &tabla, void (*fallo)(const DbError &));

} // namespace ContadorDocumento
