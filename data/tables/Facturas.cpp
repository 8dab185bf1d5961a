/*
 * Reads, writes and deletes what an invoice spreads over several tables, plus the sums and lists
 * the reports take from them. A sale is stored by agregar for the header and the other agregar
 * functions for its payments, commission rows and lines; the quitar functions undo them. No
 * function opens a transaction, so a caller wanting all or nothing must hold one around the whole
 * series. Sales and credit notes share venta_productos under numbers that may coincide, and the
 * sign of the quantity tells them apart.
 */
#include "Facturas.h"

// ---- what the management reports read and delete of the invoices and payments

#include "EnBloque.h"
#include "Modulo_Abrir.h"

namespace Facturas {

SumasDeFacturas sumasDeFacturas(const QDate &desde, const QDate &hasta,
                                const std::optional<QString> &patronVendedor)
{
    // The seller run differs in three places that must change together: the join, the condition
    // and the extra bound value. Its inner join leaves out an invoice whose user is no longer in
    // usuarios, so the sellers' sums can come to less than the general one.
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
    // Bound by position: the two dates, both inclusive, come first and the pattern last, as its
    // placeholder closes the statement.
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
    // The first three values serve both statements, since each asks for means, start and end in
    // that order; the pattern is appended only where a fourth placeholder exists.
    QVariantList valores{tipo, desde, hasta};
    QString sql;
    if (!patronVendedor) {
        sql =
            QStringLiteral("select sum(monto) from pagos where tipo = ? and fecha between ? and ?");
    } else {
        // The seller is reached through the invoice, as a payment row is not asked for one. The
        // period still goes by the payment's date: an invoice of March paid in April counts in
        // April.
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
    // The left join keeps payments whose customer is missing from propietarios; an inner one would
    // drop their amounts from the report.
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

namespace Facturas {

// Writes the header alone. The values are bound by position, so a column added to the list needs
// its value at the same place.
void agregar(const Cabecera &c)
{
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("insert into facturas (nu_factura, fecha, cedula, id_usuario, "
                       "modo_pago, subtotal, iva, total) values (?,?,?,?,?,?,?,?)"),
        {c.numero, c.fecha, c.cedula, c.idUsuario, c.modoPago, c.subtotal, c.iva, c.total});
}

void agregarPagos(int numero, const QDate &fecha, const QString &cedula, const QList<Pago> &pagos)
{
    QList<QVariantList> filas;
    // Two numbers meet here: p.numero is the payment's own and goes to the column numero, while
    // the parameter `numero` is the invoice's and goes to nu_factura. The order must match the
    // column names given below.
    for (const Pago &p : pagos)
        filas << QVariantList{p.numero, p.banco,       fecha,  p.monto,
                              numero,   p.tipoTarjeta, p.tipo, cedula};
    EnBloque::insertar(Modulo_Abrir::Conexion, QStringLiteral("pagos"),
                       {QStringLiteral("numero"), QStringLiteral("banco"), QStringLiteral("fecha"),
                        QStringLiteral("monto"), QStringLiteral("nu_factura"),
                        QStringLiteral("tipo_tarjeta"), QStringLiteral("tipo"),
                        QStringLiteral("cedula")},
                       filas);
}

void agregarServicios(int numero, const QList<Servicio> &servicios)
{
    // Each row keeps the date of its own service, unlike payments, which all take the one date
    // passed in.
    QList<QVariantList> filas;
    for (const Servicio &s : servicios)
        filas << QVariantList{numero,      s.fecha,  s.cantidad,  s.codProducto,
                              s.facturado, s.apagar, s.idUsuario, s.idMascota};
    EnBloque::insertar(Modulo_Abrir::Conexion, QStringLiteral("servicios_proveedores"),
                       {QStringLiteral("nu_factura"), QStringLiteral("fecha"),
                        QStringLiteral("cantidad"), QStringLiteral("cod_producto"),
                        QStringLiteral("facturado"), QStringLiteral("apagar"),
                        QStringLiteral("id_usuario"), QStringLiteral("idmascota")},
                       filas);
}

void agregarLineas(int numero, const QDate &fecha, const QList<Linea> &lineas)
{
    // Both lists are filled in step, so an invoice of three lines gives three rows in ventas and
    // three in venta_productos. Only the second carries the date and only the first the price,
    // description and cost.
    QList<QVariantList> ventas, vendidos;
    for (const Linea &l : lineas) {
        ventas << QVariantList{numero,           l.precio,   l.codProducto, l.descripcion,
                               l.nombreProducto, l.cantidad, l.subtotal,    l.costo};
        vendidos << QVariantList{l.codProducto, l.cantidad, fecha, numero};
    }
    EnBloque::insertar(Modulo_Abrir::Conexion, QStringLiteral("ventas"),
                       {QStringLiteral("nu_factura"), QStringLiteral("precio"),
                        QStringLiteral("cod_producto"), QStringLiteral("descripcion"),
                        QStringLiteral("nombre_producto"), QStringLiteral("cantidad"),
                        QStringLiteral("subtotal"), QStringLiteral("costo")},
                       ventas);
    EnBloque::insertar(Modulo_Abrir::Conexion, QStringLiteral("venta_productos"),
                       {QStringLiteral("cod_producto"), QStringLiteral("cantidad"),
                        QStringLiteral("fecha"), QStringLiteral("nu_factura")},
                       vendidos);
}

void agregarDevoluciones(int nota, const QDate &fecha, const QList<Devolucion> &devueltas)
{
    QList<QVariantList> filas;
    // The note's number goes into nu_factura, and quantity and amount are stored with the sign
    // they come with. A caller passing positive quantities would hide the return from
    // hayDevoluciones and expose it to quitarVendidos.
    for (const Devolucion &d : devueltas)
        filas << QVariantList{d.codProducto, d.cantidad, fecha, nota, d.monto};
    EnBloque::insertar(Modulo_Abrir::Conexion, QStringLiteral("venta_productos"),
                       {QStringLiteral("cod_producto"), QStringLiteral("cantidad"),
                        QStringLiteral("fecha"), QStringLiteral("nu_factura"),
                        QStringLiteral("monto")},
                       filas);
}

bool existe(qint64 numero)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select count(*) as n from facturas where nu_factura=?"), {numero});
    // count(*) yields a row even when nothing matches, so the field is read without testing eof().
    return r->field(QStringLiteral("n")).toInt() != 0;
}

// Goes by the largest number, not the latest stored: after 7, 9 and 8 it gives 9.
qint64 ultima()
{
    RecordsetPtr u = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select coalesce(max(nu_factura), 0) as ultima from facturas"));
    return u->field(QStringLiteral("ultima")).toLongLong();
}

// The lock lasts only as long as a transaction: called outside one, the row is free again once the
// statement ends. A stored total that is null reads as 0, which differs from none.
std::optional<double> totalBloqueado(qint64 numero)
{
    RecordsetPtr f = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select total from facturas where nu_factura=? for update"), {numero});
    if (f->eof())
        return std::nullopt;
    return f->field(QStringLiteral("total")).toDouble();
}

// Rounding both sides absorbs the noise of doubles: 25.004 and 25.0 both compare as 25.00, while
// 25.01 does not match. Number, user and customer must agree as well, so another workstation's
// invoice under the same number is not taken for this one.
bool guardada(int numero, int idUsuario, const QString &cedula, double total)
{
    RecordsetPtr f = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select count(*) as n from facturas where nu_factura=? and "
                       "id_usuario=? and cedula=? and round(total, 2)=round(?, 2)"),
        {numero, idUsuario, cedula, total});
    return f->field(QStringLiteral("n")).toInt() > 0;
}

// The negative quantity is what marks a return; without that condition an ordinary sale with the
// same number would answer true. One row is enough to know.
bool hayDevoluciones(qint64 nota)
{
    return !Modulo_Abrir::ejecutar(
                Modulo_Abrir::Conexion,
                QStringLiteral("select nu_factura from venta_productos where nu_factura=? "
                               "and cantidad<0 limit 1"),
                {nota})
                ->eof();
}

// Also none when the invoice exists but has no matching book row, or only one with a null rate, so
// none does not prove that the invoice is missing.
std::optional<double> tasaDeLibro(qint64 numero)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select l.alicuota from facturas f inner join libro_ventas l on "
                       "l.nu_factura = f.nu_factura and l.nu_control = f.nu_factura and "
                       "l.id_tipo_transaccion = 1 where f.nu_factura = ? and l.alicuota is not "
                       "null limit 1"),
        {numero});
    if (r->eof())
        return std::nullopt;
    return r->field(0).toDouble();
}

void quitarCabecera(int numero)
{
    Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                           QStringLiteral("delete from facturas where nu_factura=?"), {numero});
}

// `numero` must belong to an invoiced sale: commission rows of every pending invoice share the
// number 0, and a call with 0 would delete them all.
void quitarPagosYServicios(int numero)
{
    Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                           QStringLiteral("delete from pagos where nu_factura=?"), {numero});
    Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                           QStringLiteral("delete from servicios_proveedores where nu_factura=?"),
                           {numero});
}

void quitarVendidos(int numero)
{
    // A credit note's rows (negative quantities) may carry the same number: a recorded return
    // is never erased with an invoice.
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("delete from venta_productos where nu_factura=? and cantidad>0"), {numero});
    // No sign is tested here because agregarDevoluciones writes only to venta_productos: returns
    // have no rows in ventas.
    Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                           QStringLiteral("delete from ventas where nu_factura=?"), {numero});
}

} // namespace Facturas
