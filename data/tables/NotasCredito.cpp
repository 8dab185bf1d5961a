/*
 * Stores credit notes and works out what they take off an invoice, by way of one flag: agregar
 * writes en_factura as 1 or 0, acreditado sums the rows at 1, and desligarDeFactura sets them to
 * 0. Each function is a single statement, so a caller needing several to stand or fall together
 * must hold the transaction.
 */
#include "NotasCredito.h"

#include "Modulo_Abrir.h"

using Modulo_Abrir::Conexion;
using Modulo_Abrir::ejecutar;

namespace NotasCredito {

void agregar(const Nota &n)
{
    ejecutar(Conexion,
             QStringLiteral("insert into notas_credito (nu_notacredito, nu_factura, en_factura, "
                            "fecha, cedula, monto) values (?,?,?,?,?,?)"),
             {n.numero, n.factura, n.enFactura ? 1 : 0, n.fecha, n.cedula, n.monto});
}

double acreditado(qint64 factura)
{
    // A sum over no rows is null, which coalesce turns into 0; the aggregate still returns one
    // row, so eof needs no test.
    RecordsetPtr c = ejecutar(Conexion,
                              QStringLiteral("select coalesce(sum(monto), 0) as acreditado from "
                                             "notas_credito where nu_factura=? and en_factura=1"),
                              {factura});
    return c->field(QStringLiteral("acreditado")).toDouble();
}

bool numeroTomado(int numero)
{
    RecordsetPtr tomada = ejecutar(
        Conexion, QStringLiteral("select count(*) from notas_credito where nu_notacredito=?"),
        {numero});
    return tomada->field(0).toInt() != 0;
}

bool guardada(int numero, const QString &cedula, double monto)
{
    // Both amounts are rounded, so 10.499999 matches a stored 10.50.
    RecordsetPtr f =
        ejecutar(Conexion,
                 QStringLiteral("select count(*) as n from notas_credito where "
                                "nu_notacredito=? and cedula=? and round(monto, 2)=round(?, 2)"),
                 {numero, cedula, monto});
    return f->field(QStringLiteral("n")).toInt() > 0;
}

void desligarDeFactura(int factura)
{
    ejecutar(Conexion,
             QStringLiteral("update notas_credito set en_factura=0 where nu_factura=? and "
                            "en_factura=1"),
             {factura});
}

} // namespace NotasCredito
