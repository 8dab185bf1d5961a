/*
 * Hands each request of a document window to the data module or buffer that owns it, adding no
 * checks and catching nothing, so that results and exceptions reach the window as the owner gives
 * them.
 */
#include "LecturasDocumento.h"

#include "BufferDocumento.h"
#include "Configuracion.h"
#include "Procedimientos.h"
#include "Productos.h"

namespace LecturasDocumento {

RecordsetPtr producto(const QString &codigo)
{
    return Productos::conGrupo(codigo);
}

RecordsetPtr lineasProcedimiento(qint64 numero)
{
    return Procedimientos::lineas(numero);
}

RecordsetPtr productoDeLinea(const QString &codigo)
{
    return Productos::deLinea(codigo);
}

int retasar(const BufferDocumento &b, double porIva)
{
    return b.retasar(porIva);
}

void releerConfiguracion()
{
    Configuracion::releer();
}

qint64 ultimaNotaCredito()
{
    return Configuracion::ultimaNotaCredito();
}

double opcionPrecio()
{
    return Productos::opcionPrecio();
}

} // namespace LecturasDocumento
