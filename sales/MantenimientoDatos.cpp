#include "MantenimientoDatos.h"

#include "Compartidos.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;
using Modulo_Abrir::ejecutar;

namespace MantenimientoDatos {

int contadorFactura()
{
    const Recordset &c = *Compartidos::nuFactura();
    if (!c.isOpen() || c.eof() || c.bof())
        return 0;
    return c.field(QStringLiteral("numero")).toInt();
}

bool fiscalActivo()
{
    const Recordset &c = *Compartidos::configuracion();
    return c.isOpen() && !c.eof() && !c.bof() && c.field(QStringLiteral("fiscal")).toInt() == 1;
}

Resultado<void> fijarContador(int numero)
{
    Transaccion t(Conexion);
    // The counter's row first: a sale taking its number meanwhile waits, and
    // the last invoice read is the last one.
    ejecutar(Conexion, QStringLiteral("select numero from nu_factura for update"));
    RecordsetPtr u = ejecutar(
        Conexion, QStringLiteral("select coalesce(max(nu_factura), 0) as ultima from facturas"));
    const qint64 ultima = u->field(QStringLiteral("ultima")).toLongLong();
    if (numero < ultima)
        return Rechazo{QStringLiteral("El número no fue guardado: la última factura guardada es "
                                      "la Nº %1, y el contador no puede quedar por debajo de ella")
                           .arg(ultima)};
    ejecutar(Conexion, QStringLiteral("update nu_factura set numero=?"), {numero});
    t.commit();
    return {};
}

Resultado<void> eliminarFactura(int n)
{
    Transaccion t(Conexion);
    RecordsetPtr existe = ejecutar(
        Conexion, QStringLiteral("select count(*) as n from facturas where nu_factura=?"), {n});
    if (existe->field(QStringLiteral("n")).toInt() == 0)
        return Rechazo{QStringLiteral("No existe una factura con ese número")};
    ejecutar(Conexion, QStringLiteral("delete from facturas where nu_factura=?"), {n});
    ejecutar(Conexion, QStringLiteral("delete from libro_ventas where nu_control=?"), {n});
    for (const char *tabla : {"inventario_fiscal", "pagos", "servicios_proveedores"})
        ejecutar(Conexion,
                 QStringLiteral("delete from %1 where nu_factura=?").arg(QLatin1String(tabla)),
                 {n});
    // A credit note's rows (negative quantities) may carry the same number: a recorded return
    // is never erased with an invoice.
    ejecutar(Conexion,
             QStringLiteral("delete from venta_productos where nu_factura=? and cantidad>0"), {n});
    ejecutar(Conexion, QStringLiteral("delete from ventas where nu_factura=?"), {n});
    // Its credit notes stay, with the number they credited, and no longer
    // count against that number: the next sale may take it.
    ejecutar(Conexion,
             QStringLiteral("update notas_credito set en_factura=0 where nu_factura=? and "
                            "en_factura=1"),
             {n});
    // The counter goes back only from this invoice's own number, so the next sale never takes
    // the number of an invoice that still exists.
    ejecutar(Conexion, QStringLiteral("update nu_factura set numero=numero-1 where numero=?"), {n});
    t.commit();
    return {};
}

void cambiarFiscal(bool fiscal)
{
    Transaccion t(Conexion);
    ejecutar(Conexion, QStringLiteral("update configuracion set fiscal=?"), {fiscal ? 1 : 0});
    t.commit();
}

} // namespace MantenimientoDatos
