/*
 * Ties a sale to the workstation's store of fiscal documents by the pair of type Factura and
 * invoice number, used alike for saving and for printing.
 */
#include "ImpresionVenta.h"

#include "ImpresionFiscal.h"

namespace ImpresionVenta {

void guardarComandos(int n, int idUsuario, const QString &cedula, double total,
                     const QStringList &comandos)
{
    ImpresionFiscal::guardar(
        {ImpresionFiscal::Tipo::Factura, n, idUsuario, cedula, total, comandos});
}

bool imprimir(int n, const Avisos &avisos)
{
    // Only a result of 0 counts as printed.
    return ImpresionFiscal::imprimirPendientes(
               avisos, ImpresionFiscal::Referencia{ImpresionFiscal::Tipo::Factura, n}) == 0;
}

void imprimirInterrumpidas(const Avisos &avisos)
{
    ImpresionFiscal::imprimirPendientes(avisos);
}

} // namespace ImpresionVenta
