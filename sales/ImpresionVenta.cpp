#include "ImpresionVenta.h"

#include "ImpresionFiscal.h"

namespace ImpresionVenta {

void guardarComandos(int n, int idUsuario, const QString &cedula, double total,
                     const QStringList &comandos)
{
    ImpresionFiscal::guardar(
        {ImpresionFiscal::Tipo::Factura, n, idUsuario, cedula, total, comandos});
}

bool imprimir(int n)
{
    return ImpresionFiscal::imprimirPendientes(
               ImpresionFiscal::Referencia{ImpresionFiscal::Tipo::Factura, n}) == 0;
}

void imprimirInterrumpidas()
{
    ImpresionFiscal::imprimirPendientes();
}

} // namespace ImpresionVenta
