/*
 * Runs the caller's statement and walks its rows to the first exact match, returning the recordset
 * still positioned there for its other columns.
 */
#include "ProductoPorCodigo.h"

#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

RecordsetPtr ProductoPorCodigo::leer(const QString &sentencia, const QString &codigo)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sentencia, {codigo});
    const int columna = r->columnIndex(QStringLiteral("cod_producto"));
    for (; !r->eof(); r->moveNext())
        if (RecordsetModel::cellText(r->field(columna)) == codigo)
            return r;
    return nullptr;
}
