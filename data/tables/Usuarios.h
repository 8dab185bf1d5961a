#pragma once

#include "Recordset.h"

#include <QtGlobal>

class QString;

// The users (usuarios) as the sale's frames list them as its service
// providers. Each raises DbError.
namespace Usuarios {

// nombre_usuario of every user, or of those whose name is like the pattern (a
// Cajas pattern, '!' escaping).
RecordsetPtr nombres();
RecordsetPtr nombresCon(const QString &patron);
// id_usuario and nombre_usuario of every user.
RecordsetPtr numerosYNombres();
// tipo and pfijo (the commission's type and fixed percentage) of the user of
// that number; no row when there is none.
RecordsetPtr comision(qint64 idUsuario);

} // namespace Usuarios
