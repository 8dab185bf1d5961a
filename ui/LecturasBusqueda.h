#pragma once

#include "Procedimientos.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class ModeloPaginas;
class RecordsetModel;

// The lists of a document window's search panels, read on the server
// connection as they stand now: the products of a group or of a word, and
// the stored procedures. Patterns are Cajas patterns ('!' escaping). Each
// raises DbError, the grid then showing nothing.
namespace LecturasBusqueda {

// A list's rows opened into the model through the scratch recordset
// rs_general, the one road of the data modules whose lists a grid shows
// whole (the catalogues' lists, the clients' searches, the waiting list).
void abrirEnGeneral(RecordsetModel &modelo, const QString &sentencia, const QVariantList &valores);

// The products of the group of exactly that name (its own % and _ matched as
// themselves): cod_producto, descripcion and precio, by product name, opened
// into rs_aux1 and shown by the model.
void productosDelGrupo(RecordsetModel &modelo, const QString &grupo);
// The products whose description is like either pattern (the word as typed
// and in capitals), by description; into rs_aux1 as above.
void productosPorDescripcion(RecordsetModel &modelo, const QString &patron,
                             const QString &patronMayusculas);

// Which procedures the panel lists: all, or those whose name or number (as
// text) is like the pattern.
using Procedimientos = ::Procedimientos::Cuales;
// The procedures' columns (the panel's, or the whole row) into the model, a
// page at a time in the numbers' order, which the key serves.
void procedimientos(ModeloPaginas &modelo, ::Procedimientos::Columnas columnas,
                    Procedimientos cuales, const QString &patron = QString());

} // namespace LecturasBusqueda
