#pragma once

#include "ConsultaPaginas.h"
#include "Recordset.h"

#include <QString>

// The stored procedures (procedimientos_pc, their lines in procedimientos)
// and the workstations' procedure buffer (procedimientos_temp). Each runs
// inside whatever transaction its connection holds and raises DbError.
namespace Procedimientos {

// ---- the stored procedures as the procedures window keeps them ---------------

// The stored procedure's lines, every column, on a recordset of their own.
RecordsetPtr lineasGuardadas(qint64 numero);

// The buffer rows of that workstation deleted.
void vaciarTemporalDeEstacion(const QString &conexion, const QString &estacion);

// The stored procedure's name; empty when it has no header.
QString nombreGuardado(qint64 numero);
void renombrarGuardado(qint64 numero, const QString &nombre);

} // namespace Procedimientos

// ---- what a document window reads of the procedures

namespace Procedimientos {

// The procedure's lines: cod_producto and cantidad.
RecordsetPtr lineas(qint64 numero);

// The procedures' columns of a document window's panel: the number first,
// then the name and the three amounts.
inline const QString columnasDePanel =
    QStringLiteral("nu_procedimiento,procedimiento,subtotal AS SUBTOTAL,iva AS IVA,total AS TOTAL");
// Which procedures a list holds: all, or those whose name or number (as
// text) is like the pattern.
enum class Cuales { Todos, PorNombre, PorNumero };
// What a list of procedures reads of each: the panel's number, name and
// three amounts (columnasDePanel), or the whole stored row.
enum class Columnas { Panel, Todas };
// The procedures' columns, a page at a time in the numbers' order, which the
// key serves.
ConsultaPaginas lista(Columnas columnas, Cuales cuales, const QString &patron = QString());

} // namespace Procedimientos
