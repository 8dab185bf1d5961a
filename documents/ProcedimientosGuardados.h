#pragma once

#include "Marco_Guardar.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>

class BufferDocumento;

// The stored procedures as the procedures window keeps them: a save of the
// workstation's buffer under a new number or annexed to a stored one, a
// stored procedure loaded back into the buffer, and a procedure's name. Each
// raises DbError.
namespace ProcedimientosGuardados {

// The columns of a procedure line, in the order of the buffer and the stored
// lines, besides the number.
extern const QStringList columnasLinea;

struct Guardado
{
    qint64 mostrado = 0; // the number the save frame shows
    QString textoAnexo;  // the annex box as typed
    QString nombre;      // as typed; empty keeps a replaced procedure's own
    qint64 cargado = 0;  // the stored procedure the buffer was loaded from
    double subtotal = 0; // the totals the labels show
    double iva = 0;
};
// The buffer's lines stored with their header in one transaction; on an
// error nothing was stored.
Marco_Guardar::Hecho guardar(const BufferDocumento &buffer, const Guardado &g);

// The buffer's own rows replaced by the stored procedure's lines in one
// transaction, then the buffer's shared recordset re-opened; the stored
// lines are handed back at their first row. A procedure without lines
// leaves the buffer as it is: none then.
RecordsetPtr cargar(const BufferDocumento &buffer, qint64 numero);

// The stored procedure's name; empty when it has no header.
QString nombre(qint64 numero);
void renombrar(qint64 numero, const QString &nombre);

} // namespace ProcedimientosGuardados
