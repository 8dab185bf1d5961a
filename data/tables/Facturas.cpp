#include "Facturas.h"

// ---- what the management reports read and delete of the invoices and payments

#include "Modulo_Abrir.h"

namespace Facturas {

SumasDeFacturas sumasDeFacturas(const QDate &desde, const QDate &hasta,
                                const std::optional<QString> &patronVendedor)
{
    const bool vendedor = patronVendedor.has_value();
    // The invoices as they were stored, never their lines taxed again at today's rate; the
    // seller's condition is added for the seller run.
    const QString sql =
        QStringLiteral("select coalesce(sum(f.subtotal), 0) as subtotal, "
                       "coalesce(sum(f.iva), 0) as iva, coalesce(sum(f.total), 0) as total "
                       "from facturas f ") +
        (vendedor ? QStringLiteral("inner join usuarios u on u.id_usuario = f.id_usuario ")
                  : QString()) +
        QStringLiteral("where f.fecha between ? and ?") +
        (vendedor ? QStringLiteral(" and u.nombre_usuario like ? escape '!'") : QString());
    QVariantList valores{desde, hasta};
    if (vendedor)
        valores << *patronVendedor;
    RecordsetPtr f = Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
    auto suma = [&f](const char *columna) {
        return f->eof() ? 0.0 : f->field(f->columnIndex(QString::fromLatin1(columna))).toDouble();
    };
    return {suma("subtotal"), suma("iva"), suma("total")};
}

double sumaDePagos(const QString &tipo, const QDate &desde, const QDate &hasta,
                   const std::optional<QString> &patronVendedor)
{
    QVariantList valores{tipo, desde, hasta};
    QString sql;
    if (!patronVendedor) {
        sql =
            QStringLiteral("select sum(monto) from pagos where tipo = ? and fecha between ? and ?");
    } else {
        sql = QStringLiteral(
            "select sum(pg.monto) from pagos pg "
            "inner join facturas f on f.nu_factura = pg.nu_factura "
            "inner join usuarios u on u.id_usuario = f.id_usuario "
            "where pg.tipo = ? and pg.fecha between ? and ? and u.nombre_usuario like ? escape "
            "'!'");
        valores << *patronVendedor;
    }
    RecordsetPtr r = Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
    return r->eof() ? 0.0 : r->field(0).toDouble();
}

RecordsetPtr pagosDelPeriodo(const QDate &desde, const QDate &hasta)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select pg.nu_factura, pg.fecha, pr.nombre, pr.apellido, pg.monto, "
                       "pg.tipo, pg.banco "
                       "from pagos pg left join propietarios pr on pg.cedula = pr.cedulapk "
                       "where pg.fecha between ? and ? order by pg.nu_factura, pg.tipo"),
        {desde, hasta});
}

int borrarServicioProveedor(qlonglong id)
{
    return Modulo_Abrir::ejecutar(
               Modulo_Abrir::Conexion,
               QStringLiteral(
                   "delete from servicios_proveedores where id_servicio_proveedor = ? limit 1"),
               {id})
        ->rowsAffected();
}

} // namespace Facturas
