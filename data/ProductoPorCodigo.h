#pragma once

#include "Recordset.h"

#include <QString>

// A product read by the code a person typed: the statement each window
// needs (its own columns and joins over productos, bound to the code by its
// one parameter, its rows holding cod_producto) runs on the server
// connection, and the row taken is the one whose code is the typed text
// exactly. The key column's collation pads trailing blanks (and another
// server's may ignore case), so the server may give rows whose code only
// compares equal.
namespace ProductoPorCodigo {

// The recordset standing on that row; null when no row holds the code
// exactly (an empty code included). Raises DbError.
RecordsetPtr leer(const QString &sentencia, const QString &codigo);

} // namespace ProductoPorCodigo
