/*
 * Deletes a pending invoice's header, then its lines, inside one transaction.
 */
#include "EliminacionPorCobrar.h"

#include "Modulo_Abrir.h"
#include "Transaccion.h"

namespace EliminacionPorCobrar {

Resultado eliminar(const Entrada &e)
{
    Transaccion t(Modulo_Abrir::Conexion);
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open(QStringLiteral("delete from facturas_fpc where nu_factura=?"), {e.numero});
    // The header's count alone decides whether the invoice exists; one without lines still ends as
    // Eliminada.
    if (r->rowsAffected() < 1)
        return Resultado::NoExiste; // nothing was deleted: the transaction rolls back
    r->open(QStringLiteral("delete from facturasporcobrar where nu_factura=?"), {e.numero});
    t.commit();
    return Resultado::Eliminada;
}

} // namespace EliminacionPorCobrar
