#include "LecturasNotaCredito.h"

#include "Modulo_Abrir.h"

namespace LecturasNotaCredito {

std::optional<double> tasaDeFactura(qint64 factura)
{
    // The row the sale wrote with the invoice (a registration, numbered as
    // it), not one a clerk typed into the book under the same number.
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select l.alicuota from facturas f inner join libro_ventas l on "
                       "l.nu_factura = f.nu_factura and l.nu_control = f.nu_factura and "
                       "l.id_tipo_transaccion = 1 where f.nu_factura = ? and l.alicuota is not "
                       "null limit 1"),
        {factura});
    if (r->eof())
        return std::nullopt;
    return r->field(0).toDouble();
}

} // namespace LecturasNotaCredito
