#pragma once

#include "Recordset.h"

#include <QString>

class BufferDocumento;

// The reads and writes of a document window as it builds a document, asked
// of the data modules (Productos, Procedimientos, Configuracion and the
// buffer's own): a product by its code, a stored procedure's lines and their
// products, the accepted document a buffer may still hold, and the buffer's
// lines taxed again at a new rate. Every read is of the server as it stands now, never of a
// snapshot taken at the login. Each raises DbError.
namespace LecturasDocumento {

// The product of exactly that code (ProductoPorCodigo) with its group's
// number (grupo_hallado), name (nombre_del_grupo) and percent
// (porcentaje_del_grupo), null where the group has no row; the recordset
// stands on it. Null when no product holds the code.
RecordsetPtr producto(const QString &codigo);

// The procedure's lines: cod_producto and cantidad.
RecordsetPtr lineasProcedimiento(qint64 numero);
// A procedure line's product with its group's name (nombre_del_grupo, null
// where the group has no row); empty when the product is gone.
RecordsetPtr productoDeLinea(const QString &codigo);

// The buffer's own taxed lines (iva_ind not "(E)") at another rate than
// `porIva`, or at none, taxed again at it: the rate, its text, and each
// line's VAT to the cent as Dinero::ivaLinea takes it (halves up). Returns
// how many lines there were; with none the buffer is not written.
int retasar(const BufferDocumento &buffer, double porIva);

// The credit notes' counter, a column of the settings' row
// (configuracion.nu_notacredito), as its shared snapshot holds it, 0 when
// none is stored (the counters of a table of their own are
// ContadorDocumento's); the number is taken for good when the note is
// accepted. releerConfiguracion reads the row again from the server first
// (another workstation may have taken one since), raising DbError.
void releerConfiguracion();
qint64 ultimaNotaCredito();

// The price option a new document starts at (precios.opcion), 0 when none.
double opcionPrecio();

} // namespace LecturasDocumento
