#include "MantenimientoDatos.h"

#include "Configuracion.h"
#include "ContadorDocumento.h"
#include "Facturas.h"
#include "InventarioFiscal.h"
#include "Libros.h"
#include "Modulo_Abrir.h"
#include "NotasCredito.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;

namespace MantenimientoDatos {

int contadorFactura()
{
    // The copy a new sale proposes its number from, less the step it adds.
    return int(ContadorDocumento::siguiente(QStringLiteral("nu_factura")) - 1);
}

bool fiscalActivo()
{
    return Configuracion::fiscalLeido().activo;
}

Resultado<void> fijarContador(int numero)
{
    Transaccion t(Conexion);
    // The counter's row first: a sale taking its number meanwhile waits, and
    // the last invoice read is the last one.
    Configuracion::bloquearContadorFactura();
    const qint64 ultima = Facturas::ultima();
    if (numero < ultima)
        return Rechazo{QStringLiteral("El número no fue guardado: la última factura guardada es "
                                      "la Nº %1, y el contador no puede quedar por debajo de ella")
                           .arg(ultima)};
    Configuracion::fijarContadorFactura(numero);
    t.commit();
    return {};
}

Resultado<void> eliminarFactura(int n)
{
    Transaccion t(Conexion);
    if (!Facturas::existe(n))
        return Rechazo{QStringLiteral("No existe una factura con ese número")};
    Facturas::quitarCabecera(n);
    Libros::quitarVentaDeFactura(n);
    InventarioFiscal::quitarDeFactura(n);
    Facturas::quitarPagosYServicios(n);
    Facturas::quitarVendidos(n);
    // Its credit notes stay, with the number they credited, and no longer
    // count against that number: the next sale may take it.
    NotasCredito::desligarDeFactura(n);
    // The counter goes back only from this invoice's own number, so the next sale never takes
    // the number of an invoice that still exists.
    Configuracion::retrocederContadorFactura(n);
    t.commit();
    return {};
}

void cambiarFiscal(bool fiscal)
{
    Transaccion t(Conexion);
    Configuracion::cambiarFiscal(fiscal);
    t.commit();
}

} // namespace MantenimientoDatos
