/*
 * Audits a finished soak by comparing what the database stored with what the workstations reported
 * and with what their fiscal printers remember and printed. The SQL checks go through filas and
 * mostly select rows that break a rule, so an empty result means the rule held. Findings collect
 * in m_anomalias as text with a few sample rows, and plain figures for the report in m_cifras.
 * comprobar runs the database checks first and then memoriaFiscal for one workstation at a time,
 * because that step redirects an environment variable of the whole process. Sales must have ended
 * before it starts: related facts are read by separate queries, and a sale stored between two of
 * them would look like an error.
 */
#include "Comprobaciones.h"

#include "Clinica.h"
#include "VirtualFiscalPrinter.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {

// Rounds to the nearest cent instead of truncating, since a decimal amount is seldom exact as a
// double: 0.29 * 100 is 28.999999999999996, which a plain cast would turn into 28. A null value
// counts as 0. Fractions of a cent disappear here, so they have to be looked for in SQL, as
// centavos does.
qint64 centimos(const QVariant &v)
{
    return std::llround(v.toDouble() * 100);
}

// An amount as the fiscal printer prints it ("1.234,56") in cents.
qint64 impreso(QString s)
{
    // The thousands dots must go before the comma becomes the decimal point: "1.234,56" turns into
    // "1234,56", then "1234.56", and gives 123456. In the other order the new decimal point would
    // be removed as well and the amount would come out a hundred times larger. Text that is not a
    // number gives 0.
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return std::llround(s.toDouble() * 100);
}

} // namespace

// conexion is the name of a Qt database connection that must already be registered when the checks
// run; it is looked up again for each query. trabajo is the directory that holds the workstations'
// folders ws1, ws2 and so on, and estaciones is how many of them there are, numbered from 1.
Comprobaciones::Comprobaciones(QString conexion, int estaciones, QString trabajo)
    : m_conexion(std::move(conexion)), m_estaciones(estaciones), m_trabajo(std::move(trabajo))
{
}

// Runs one statement with its values bound to the question marks in order, and copies the whole
// result, so callers can index rows and columns freely. Callers read an empty list as "nothing
// wrong", which is why a statement that fails also leaves an anomaly of its own.
QList<QVariantList> Comprobaciones::filas(const QString &sentencia,
                                          const QVariantList &valores) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexion));
    q.prepare(sentencia);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QList<QVariantList> out;
    if (!q.exec()) {
        // The method is const for its callers, but a check that could not run must not pass for
        // one that found nothing, so the error is recorded through the cast. This requires that
        // the object itself is not declared const.
        const_cast<Comprobaciones *>(this)->m_anomalias << QStringLiteral("check could not run: ") +
                                                               sentencia + QStringLiteral(": ") +
                                                               q.lastError().text();
        return out;
    }
    while (q.next()) {
        QVariantList f;
        // The column count comes from the result, so the same function serves selects of any
        // width; the caller has to know the column order of its own statement.
        for (int i = 0; i < q.record().count(); ++i)
            f << q.value(i);
        out << f;
    }
    return out;
}

// Adds one line to the findings, with at most five rows as examples so that a widespread error
// stays readable. The rows {1003, 1004} and {1007, 1009} are appended as " (1003/1004,
// 1007/1009)". With no rows the text stands alone. Where the total number of rows matters, the
// caller puts it in the text.
void Comprobaciones::anomalia(const QString &que, const QList<QVariantList> &ejemplos)
{
    QStringList e;
    for (int i = 0; i < ejemplos.size() && i < 5; ++i) {
        QStringList c;
        for (const QVariant &v : ejemplos[i])
            c << v.toString();
        e << c.join(QLatin1Char('/'));
    }
    m_anomalias << (e.isEmpty() ? que
                                : que + QStringLiteral(" (") + e.join(QStringLiteral(", ")) +
                                      QLatin1Char(')'));
}

void Comprobaciones::comprobar(const QList<Esperada> &esperadas)
{
    // numeros and notas also set m_guardadas and m_notas, the counts of stored invoices and credit
    // notes. Otherwise the checks don't build on one another, and their order here is the order of
    // the findings.
    numeros();
    completas(esperadas);
    pagos();
    centavos();
    existencias();
    libro();
    notas();
    for (int i = 1; i <= m_estaciones; ++i)
        memoriaFiscal(i);
}

// Walks the invoice numbers in ascending order, starting from the one after the seeded counter:
// with primeraFactura at 1000 the first must be 1001. A number lost by a failed sale shows as a
// gap, and one given to two sales as a repeat.
void Comprobaciones::numeros()
{
    const auto n = filas(QStringLiteral("select nu_factura from facturas order by nu_factura"));
    m_guardadas = int(n.size());
    int esperado = Clinica::primeraFactura + 1;
    QList<QVariantList> fuera;
    for (const QVariantList &f : n) {
        if (f[0].toInt() != esperado)
            fuera << QVariantList{esperado, f[0]};
        // Continues from the number found, not from the one expected, so one gap gives one entry:
        // 1001, 1002, 1004, 1005 yields just 1003/1004, rather than a mismatch for each later
        // invoice.
        esperado = f[0].toInt() + 1;
    }
    if (!fuera.isEmpty())
        anomalia(QStringLiteral("invoice numbers are not one contiguous range: expected/found"),
                 fuera);
    // A repeat also breaks the walk above, but there it reads as an odd expected/found pair; this
    // names the number and how often it was used.
    const auto dup = filas(QStringLiteral(
        "select nu_factura, count(*) from facturas group by nu_factura having count(*) > 1"));
    if (!dup.isEmpty())
        anomalia(QStringLiteral("invoice numbers used twice"), dup);
    const auto contador = filas(QStringLiteral("select numero from nu_factura"));
    // With no invoice stored the counter must still have its seeded value. Its table must hold
    // exactly one row, and that is tested first so that an empty result is never indexed.
    const int ultimo = n.isEmpty() ? Clinica::primeraFactura : n.last()[0].toInt();
    if (contador.size() != 1 || contador[0][0].toInt() != ultimo)
        anomalia(
            QStringLiteral("the invoice counter is not the last invoice's number %1").arg(ultimo),
            contador);
    m_cifras << QStringLiteral("invoice numbers %1 to %2")
                    .arg(n.isEmpty() ? 0 : n.first()[0].toInt())
                    .arg(n.isEmpty() ? 0 : n.last()[0].toInt());
}

// Looks for sales stored in part, in both directions: invoices that lack rows in a table they
// need, and rows whose invoice does not exist. Then it compares the invoices with what the
// workstations reported.
void Comprobaciones::completas(const QList<Esperada> &esperadas)
{
    // These four tables need at least one row for each invoice. The table name is put into the
    // text with arg because SQL placeholders can stand for values but not for names.
    for (const char *t : {"ventas", "venta_productos", "pagos", "libro_ventas"}) {
        const auto sin =
            filas(QStringLiteral("select f.nu_factura from facturas f where not exists "
                                 "(select 1 from %1 t where t.nu_factura = f.nu_factura)")
                      .arg(QLatin1String(t)));
        if (!sin.isEmpty())
            anomalia(
                QStringLiteral("%1 invoices without %2 rows").arg(sin.size()).arg(QLatin1String(t)),
                sin);
    }
    // The reverse direction takes in two more tables, inventario_fiscal and servicios_proveedores,
    // which an invoice is not required to have rows in but whose rows still need an invoice.
    for (const char *t : {"ventas", "venta_productos", "pagos", "libro_ventas", "inventario_fiscal",
                          "servicios_proveedores"}) {
        // A pending invoice's commissions carry no invoice number yet (0).
        // A credit note's returns (negative quantities) carry the note's number.
        const QString propias = QLatin1String(t) == QLatin1String("servicios_proveedores")
                                    ? QStringLiteral("and t.nu_factura <> 0")
                                : QLatin1String(t) == QLatin1String("venta_productos")
                                    ? QStringLiteral("and t.cantidad > 0")
                                    : QString();
        // A null invoice number equals nothing, so "not exists" holds for it and, in the tables
        // without a filter on the number, such rows are listed too. The coalesce makes them
        // readable as NULL in the message.
        const auto huerfanas =
            filas(QStringLiteral("select coalesce(t.nu_factura, 'NULL'), count(*) from %1 t "
                                 "where not exists (select 1 from facturas f where "
                                 "f.nu_factura = t.nu_factura) %2 group by t.nu_factura")
                      .arg(QLatin1String(t), propias));
        if (!huerfanas.isEmpty())
            anomalia(QStringLiteral("%1 rows without their invoice").arg(QLatin1String(t)),
                     huerfanas);
    }
    // Grouping the book's own rows can't produce a count of 0, so this finds repeats; an invoice
    // with no book row at all is caught by the first loop.
    const auto libroDoble =
        filas(QStringLiteral("select nu_factura, count(*) from libro_ventas group by nu_factura "
                             "having count(*) <> 1"));
    if (!libroDoble.isEmpty())
        anomalia(QStringLiteral("invoices with more than one sales-book row"), libroDoble);
    const auto lineas = filas(
        QStringLiteral("select f.nu_factura, (select count(*) from ventas v where "
                       "v.nu_factura = f.nu_factura), (select count(*) from venta_productos v "
                       "where v.nu_factura = f.nu_factura and v.cantidad > 0) from facturas f"));
    QList<QVariantList> distintas;
    // Keeps the number of ventas rows by invoice, to be compared below with the number of lines
    // the workstation says it entered.
    QHash<int, int> porFactura;
    for (const QVariantList &f : lineas) {
        porFactura.insert(f[0].toInt(), f[1].toInt());
        if (f[1].toInt() != f[2].toInt())
            distintas << f;
    }
    if (!distintas.isEmpty())
        anomalia(QStringLiteral("invoices whose ventas and venta_productos rows differ in number"),
                 distintas);
    const auto libroMonto = filas(
        QStringLiteral("select f.nu_factura, f.total, l.monto from facturas f join libro_ventas l "
                       "using (nu_factura) where round(f.total, 2) <> round(l.monto, 2)"));
    if (!libroMonto.isEmpty())
        anomalia(QStringLiteral("sales-book amounts that are not the invoice's total"), libroMonto);

    // What each workstation said it stored is stored, as it was entered.
    QList<QVariantList> mal;
    // Indexed by invoice number, so each reported sale is found with one lookup instead of one
    // query.
    QHash<int, QVariantList> facturas;
    for (const QVariantList &f :
         filas(QStringLiteral("select nu_factura, id_usuario, cedula, total from facturas")))
        facturas.insert(f[0].toInt(), f);
    // An invoice that isn't stored gives an empty row, and that test must stay first because the
    // others index into it. Workstation 3 has to appear as user 913, usuarioBase plus its number.
    // The comparison runs one way: a stored invoice that no workstation reported is not listed
    // here.
    for (const Esperada &e : esperadas) {
        const QVariantList f = facturas.value(e.factura);
        if (f.isEmpty() || f[1].toInt() != Clinica::usuarioBase + e.estacion ||
            f[2].toString() != e.cliente || centimos(f[3]) != e.total ||
            porFactura.value(e.factura) != e.lineas)
            mal << QVariantList{e.estacion, e.factura, e.cliente, e.total, e.lineas};
    }
    if (!mal.isEmpty())
        anomalia(QStringLiteral("invoices a workstation stored that are not as it entered them "
                                "(workstation/number/customer/cents/lines)"),
                 mal);
}

void Comprobaciones::pagos()
{
    // An invoice may have several payments, so they are summed before the join. The left join
    // keeps invoices with none, which count as 0 paid and are listed unless their total is 0 too.
    const auto mal = filas(
        QStringLiteral("select f.nu_factura, f.total, coalesce(p.s, 0) from facturas f left join "
                       "(select nu_factura, sum(monto) s from pagos group by nu_factura) p "
                       "using (nu_factura) where round(f.total, 2) <> round(coalesce(p.s, 0), 2)"));
    if (!mal.isEmpty())
        anomalia(
            QStringLiteral("%1 invoices whose payments do not sum to their total").arg(mal.size()),
            mal);
}

void Comprobaciones::centavos()
{
    // Every amount stored is whole cents, as printed; the invoice's lines and
    // its sales-book row carry the header's cents.
    const auto fracciones = filas(QStringLiteral(
        "select 'facturas', nu_factura, subtotal, iva, total from facturas where "
        "subtotal <> round(subtotal, 2) or iva <> round(iva, 2) or total <> round(total, 2) "
        "union all select 'ventas', nu_factura, precio, subtotal, cantidad from ventas where "
        "precio <> round(precio, 2) or subtotal <> round(subtotal, 2) "
        "union all select 'libro_ventas', nu_factura, base_imponible, impuesto_iva, monto from "
        "libro_ventas where base_imponible <> round(base_imponible, 2) or "
        "impuesto_iva <> round(impuesto_iva, 2) or monto <> round(monto, 2) "
        "union all select 'pagos', nu_factura, monto, null, null from pagos where "
        "monto <> round(monto, 2) limit 20"));
    // The four selects share five columns so that they can form one union; pagos fills its last
    // two with nulls, and the quantity of a ventas row is there for context, not tested. An amount
    // such as 4.995 is listed because it differs from its rounded value 5.00. The limit of 20
    // covers the whole union.
    if (!fracciones.isEmpty())
        anomalia(QStringLiteral("amounts stored in fractions of a cent (table/invoice/amounts)"),
                 fracciones);
    // Unlike the comparisons in completas and pagos, these don't round first: 10.004 against 10.00
    // would pass there and is a difference here. The lines are summed by invoice before the join,
    // so the header's amounts are not repeated for each line.
    const auto distintas = filas(QStringLiteral(
        "select f.nu_factura, f.subtotal, v.s, f.iva, l.impuesto_iva, f.total, l.monto "
        "from facturas f join (select nu_factura, sum(subtotal) s from ventas group by nu_factura) "
        "v "
        "using (nu_factura) join libro_ventas l using (nu_factura) "
        "where f.subtotal <> v.s or f.iva <> l.impuesto_iva or f.total <> l.monto "
        "or f.total <> f.subtotal + f.iva limit 20"));
    if (!distintas.isEmpty())
        anomalia(QStringLiteral("invoices whose lines or sales-book row do not carry their cents "
                                "(invoice/subtotal/lines/VAT/book VAT/total/book amount)"),
                 distintas);
}

// Recomputes the stock of each stocked product: 25.000 sold and 2.899 pending leave 100000 -
// 27.899 = 99972.101. Returned quantities are left out, so a credit note is expected not to raise
// the stock. Each sold line needs one journal row, and the lowest journal total serves as the last
// one because sales only lower it. The sums are made in subqueries before joining, otherwise sold
// lines and journal rows would multiply each other. Products never sold count as 0 and must still
// have the initial stock, which is bound twice: once to be shown and once to be compared.
void Comprobaciones::existencias()
{
    // A pending invoice lowered the stock of its lines when it was saved,
    // with no journal row: then the journal's last total is older. The
    // initial stock is counted as a decimal, as the quantities are: a double
    // would leave 99972.10100000001 against a stock of 99972.101.
    const auto mal =
        filas(QStringLiteral("select p.cod_producto, p.cantidad, cast(? as decimal(20,3)) - "
                             "coalesce(v.vendido, 0) - "
                             "coalesce(c.debido, 0), coalesce(v.n, 0), "
                             "coalesce(j.n, 0), j.ultimo, coalesce(c.debido, 0) from productos p "
                             "left join (select cod_producto, sum(cantidad) vendido, count(*) n "
                             "from venta_productos where cantidad > 0 group by cod_producto) v "
                             "using (cod_producto) "
                             "left join (select cod_producto, sum(cantidad) debido from "
                             "facturasporcobrar group by cod_producto) c "
                             "using (cod_producto) "
                             "left join (select cod_producto, count(*) n, min(total) ultimo from "
                             "inventario_fiscal group by cod_producto) j "
                             "using (cod_producto) "
                             "where p.id_tipoproducto = 1 and (p.cantidad <> "
                             "cast(? as decimal(20,3)) - "
                             "coalesce(v.vendido, 0) - coalesce(c.debido, 0) "
                             "or coalesce(v.n, 0) <> coalesce(j.n, 0) or (j.n > 0 and "
                             "coalesce(c.debido, 0) = 0 and j.ultimo <> p.cantidad))"),
              {Clinica::existenciaInicial, Clinica::existenciaInicial});
    if (!mal.isEmpty())
        anomalia(QStringLiteral(
                     "products whose stock is not the initial stock less what was sold, or not the "
                     "journal's last total (code/stock/expected/sold lines/journal rows/journal "
                     "last/pending)"),
                 mal);
}

// The numbering restarts at 1 each month. Distinct numbers with minimum 1 and maximum equal to the
// row count can only be 1 to n. With 1, 2, 4 the maximum 4 exceeds the 3 rows; with 1, 2, 2 there
// are 2 distinct numbers in 3 rows.
void Comprobaciones::libro()
{
    const auto mal = filas(
        QStringLiteral("select year(fecha), month(fecha), count(*), count(distinct nu_operacion), "
                       "min(nu_operacion), max(nu_operacion) from libro_ventas group by "
                       "year(fecha), month(fecha) having count(*) <> count(distinct nu_operacion) "
                       "or min(nu_operacion) <> 1 or max(nu_operacion) <> count(*)"));
    if (!mal.isEmpty())
        anomalia(QStringLiteral("sales-book operation numbers not unique and contiguous in a month "
                                "(year/month/rows/distinct/min/max)"),
                 mal);
}

// Checks the credit notes as numeros checks the invoices, then their ties to the invoice they
// credit and to the returned product rows. Their numbers start at 1, so with no notes the counter
// in configuracion must be 0.
void Comprobaciones::notas()
{
    const auto n =
        filas(QStringLiteral("select nu_notacredito from notas_credito order by nu_notacredito"));
    m_notas = int(n.size());
    QList<QVariantList> fuera;
    int esperado = 1;
    for (const QVariantList &f : n) {
        if (f[0].toInt() != esperado)
            fuera << QVariantList{esperado, f[0]};
        // As with the invoices, the walk resumes from the number found, so a single gap is
        // reported once.
        esperado = f[0].toInt() + 1;
    }
    if (!fuera.isEmpty())
        anomalia(QStringLiteral("credit-note numbers are not one contiguous range from 1: "
                                "expected/found"),
                 fuera);
    const auto contador = filas(QStringLiteral("select nu_notacredito from configuracion"));
    const int ultimo = n.isEmpty() ? 0 : n.last()[0].toInt();
    if (contador.size() != 1 || contador[0][0].toInt() != ultimo)
        anomalia(
            QStringLiteral("the credit-note counter is not the last note's number %1").arg(ultimo),
            contador);
    // The soak credits only invoices it stored, each under its own customer.
    const auto ajenas =
        filas(QStringLiteral("select n.nu_notacredito, n.nu_factura, n.en_factura, n.cedula, "
                             "f.cedula from notas_credito n left join facturas f using "
                             "(nu_factura) where f.nu_factura is null or n.en_factura <> 1 or "
                             "n.cedula <> f.cedula"));
    // The left join keeps a note whose invoice is missing. The query has to test for that
    // explicitly, because comparing a customer with null is neither true nor false and would not
    // list the note.
    if (!ajenas.isEmpty())
        anomalia(QStringLiteral("credit notes not counted against a stored invoice of their "
                                "customer (note/invoice/counted/customer/invoice's customer)"),
                 ajenas);
    // Several notes may credit one invoice, so their sum is what counts: notes of 12.00 and 8.01
    // on an invoice of 20.00 each fit alone, but together they exceed it by a cent.
    const auto excede = filas(QStringLiteral(
        "select f.nu_factura, f.total, sum(n.monto) from facturas f join notas_credito n using "
        "(nu_factura) where n.en_factura = 1 group by f.nu_factura, f.total "
        "having round(sum(n.monto), 2) > round(f.total, 2)"));
    if (!excede.isEmpty())
        anomalia(QStringLiteral("credit notes beyond their invoice (invoice/total/credited)"),
                 excede);
    const auto montos = filas(QStringLiteral(
        "select nu_notacredito, monto from notas_credito where monto <> round(monto, 2) or "
        "monto <= 0"));
    if (!montos.isEmpty())
        anomalia(QStringLiteral("credit-note amounts not of whole cents above 0"), montos);
    // Each note's returns are its own rows, and return no more than the invoice sold.
    const auto sinDevoluciones = filas(QStringLiteral(
        "select nu_notacredito from notas_credito n where not exists (select 1 from "
        "venta_productos v where v.nu_factura = n.nu_notacredito and v.cantidad < 0)"));
    if (!sinDevoluciones.isEmpty())
        anomalia(QStringLiteral("credit notes without their returned rows"), sinDevoluciones);
    // The reverse of the check above. In these rows nu_factura holds the number of the note, and
    // the negative quantity is what distinguishes them from the lines of an invoice.
    const auto sueltas = filas(QStringLiteral(
        "select nu_factura, count(*) from venta_productos v where cantidad < 0 and not exists "
        "(select 1 from notas_credito n where n.nu_notacredito = v.nu_factura) group by "
        "nu_factura"));
    if (!sueltas.isEmpty())
        anomalia(QStringLiteral("returned rows without their credit note"), sueltas);
    // Adds up the returns of a product over all the notes of an invoice and compares them with all
    // of that invoice's lines of the product. With 2.500 sold, returns of 1.500 and 1.001 make
    // 2.501 and are listed. A product the invoice never sold counts as 0 sold, so returning it is
    // listed as well.
    const auto demas = filas(QStringLiteral(
        "select n.nu_factura, v.cod_producto, -sum(v.cantidad), (select coalesce(sum(s.cantidad), "
        "0) from venta_productos s where s.nu_factura = n.nu_factura and s.cantidad > 0 and "
        "s.cod_producto = v.cod_producto) vendida from notas_credito n join venta_productos v on "
        "v.nu_factura = n.nu_notacredito and v.cantidad < 0 group by n.nu_factura, "
        "v.cod_producto having -sum(v.cantidad) > vendida"));
    if (!demas.isEmpty())
        anomalia(QStringLiteral("products returned beyond what their invoice sold "
                                "(invoice/code/returned/sold)"),
                 demas);
    const auto suma = filas(QStringLiteral("select coalesce(sum(monto), 0) from notas_credito"));
    m_cifras << QStringLiteral("credit notes %1 (numbers 1 to %2) for %3 cents")
                    .arg(n.size())
                    .arg(ultimo)
                    .arg(suma.isEmpty() ? 0 : centimos(suma[0][0]));
}

// Compares one workstation's stored invoices and credit notes with its printer in three places:
// the documents in the fiscal memory, the text on their paper, and the totals of an X report
// requested here. The sums built while going through the documents are used again for the report
// at the end.
void Comprobaciones::memoriaFiscal(int estacion)
{
    const QString datos = m_trabajo + QStringLiteral("/ws%1/data").arg(estacion);
    // VirtualFiscalPrinter is pointed at this workstation's files through XDG_DATA_HOME. The
    // variable belongs to the whole process, so nothing else that depends on it may run meanwhile.
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", datos.toLocal8Bit());
    struct Volver
    {
        // The destructor restores the old value on both ways out, including the early return when
        // there is no report. It is declared before the printer object and so destroyed after it,
        // which keeps the redirection in force for the printer's whole life.
        QByteArray v;
        ~Volver() { qputenv("XDG_DATA_HOME", v); }
    } volver{antes};

    const QJsonObject memoria = VirtualFiscalPrinter::storedMemory();
    if (memoria.contains(QStringLiteral("open")))
        anomalia(QStringLiteral("workstation %1: a fiscal document was left open on the printer")
                     .arg(estacion));
    // The documents are split by kind but keep the order of the memory, which the comparisons
    // below rely on. Other kinds are passed over.
    QList<QJsonObject> docs, notasImpresas;
    for (const QJsonValue &v : memoria.value(QStringLiteral("day"))
                                   .toObject()
                                   .value(QStringLiteral("documents"))
                                   .toArray()) {
        const QString clase = v.toObject().value(QStringLiteral("kind")).toString();
        if (clase == QLatin1String("invoice"))
            docs << v.toObject();
        else if (clase == QLatin1String("creditNote"))
            notasImpresas << v.toObject();
    }
    // The order by matters: the first invoice is compared with the first document, the second with
    // the second, and so on. If a document is missing in the middle, the later ones shift by one
    // and are listed as different too, so the count reported below should be read first.
    const auto facturas =
        filas(QStringLiteral("select nu_factura, cedula, subtotal, total, iva from facturas where "
                             "id_usuario = ? order by nu_factura"),
              {Clinica::usuarioBase + estacion});
    m_cifras << QStringLiteral("workstation %1: %2 invoices stored, %3 in its fiscal memory")
                    .arg(estacion)
                    .arg(facturas.size())
                    .arg(docs.size());
    if (docs.size() != facturas.size())
        anomalia(QStringLiteral("workstation %1: %2 invoices stored but %3 in the fiscal memory")
                     .arg(estacion)
                     .arg(facturas.size())
                     .arg(docs.size()));
    QList<QVariantList> distintas;
    qint64 suma = 0;
    for (int i = 0; i < facturas.size(); ++i) {
        // Added before the bounds test, so that invoices without a document still count in the sum
        // that the X report has to match.
        suma += centimos(facturas[i][3]);
        if (i >= docs.size())
            continue;
        // The memory holds its amounts as whole cents, one entry for each rate in base and tax;
        // their sums are compared with the single subtotal and VAT of the invoice.
        const QJsonObject &d = docs[i];
        qint64 base = 0, impuesto = 0;
        for (const QJsonValue &b : d.value(QStringLiteral("base")).toArray())
            base += b.toInteger();
        for (const QJsonValue &t : d.value(QStringLiteral("tax")).toArray())
            impuesto += t.toInteger();
        bool cedula = false;
        for (const QJsonValue &l : d.value(QStringLiteral("lines")).toArray())
            cedula =
                cedula || l.toString() == QStringLiteral("i02Cedula: ") + facturas[i][1].toString();
        // What the paper shows: the tax of each rate and the total.
        qint64 ivaImpreso = 0, totalImpreso = -1;
        // Anchored at both ends so that a longer line containing the same words is not taken for
        // it. The VAT is added over the rates: "IVA G 1,20" and "IVA R 0,30" give 150. It starts
        // at 0, so paper without such a line agrees only with an invoice without VAT, while the
        // total starts at -1 to tell a missing line from a printed 0,00.
        static const QRegularExpression ivaLinea(QStringLiteral("^IVA [GRA] (-?[\\d.]+,\\d\\d)$"));
        static const QRegularExpression totalLinea(QStringLiteral("^TOTAL (-?[\\d.]+,\\d\\d)$"));
        for (const QJsonValue &p : d.value(QStringLiteral("paper")).toArray()) {
            if (const auto m = ivaLinea.match(p.toString()); m.hasMatch())
                ivaImpreso += impreso(m.captured(1));
            if (const auto m = totalLinea.match(p.toString()); m.hasMatch())
                totalImpreso = impreso(m.captured(1));
        }
        const qint64 subtotal = centimos(facturas[i][2]), total = centimos(facturas[i][3]),
                     iva = centimos(facturas[i][4]);
        // One difference is enough to list the invoice. The example shows the printed VAT and
        // total, not the memory's, so its two sums can look equal when what differs is the
        // customer, the memory's tax or the memory's total.
        if (!cedula || base != subtotal || impuesto != iva || ivaImpreso != iva ||
            d.value(QStringLiteral("total")).toInteger() != total || totalImpreso != total)
            distintas << QVariantList{
                facturas[i][0], facturas[i][1],
                QStringLiteral("%1+%2=%3").arg(subtotal).arg(iva).arg(total),
                d.value(QStringLiteral("number")).toInteger(),
                QStringLiteral("%1+%2=%3").arg(base).arg(ivaImpreso).arg(totalImpreso)};
    }
    if (!distintas.isEmpty())
        anomalia(QStringLiteral("workstation %1: stored invoices and fiscal documents differ "
                                "(invoice/customer/base+VAT=total in cents/fiscal number/printed "
                                "base+VAT=total)")
                     .arg(estacion),
                 distintas);

    // The credit notes on this workstation's invoices (the soak credits no
    // other's), in their order, each once, to the cent: the amount sent, the
    // total of its items and the one printed.
    const auto notas = filas(
        QStringLiteral("select n.nu_notacredito, n.nu_factura, n.cedula, n.monto from "
                       "notas_credito n join facturas f using (nu_factura) where f.id_usuario = ? "
                       "order by n.nu_notacredito"),
        {Clinica::usuarioBase + estacion});
    m_cifras << QStringLiteral("workstation %1: %2 credit notes stored, %3 in its fiscal memory")
                    .arg(estacion)
                    .arg(notas.size())
                    .arg(notasImpresas.size());
    if (notas.size() != notasImpresas.size())
        anomalia(
            QStringLiteral("workstation %1: %2 credit notes stored but %3 in the fiscal memory")
                .arg(estacion)
                .arg(notas.size())
                .arg(notasImpresas.size()));
    QList<QVariantList> notasDistintas;
    qint64 sumaNotas = 0;
    for (int i = 0; i < notas.size(); ++i) {
        const qint64 monto = centimos(notas[i][3]);
        // Counted before the bounds test for the same reason as the invoices: the X report is
        // compared with all the stored notes.
        sumaNotas += monto;
        if (i >= notasImpresas.size())
            continue;
        const QJsonObject &d = notasImpresas[i];
        bool cedula = false, factura = false;
        for (const QJsonValue &l : d.value(QStringLiteral("lines")).toArray()) {
            cedula =
                cedula || l.toString() == QStringLiteral("i02Cedula: ") + notas[i][2].toString();
            // The space after the number is part of the match: without it, invoice 1001 would also
            // accept a line for 10012. What follows the number on that line is not compared.
            factura = factura || l.toString().startsWith(
                                     QStringLiteral("i05Factura: %1 ").arg(notas[i][1].toInt()));
        }
        qint64 totalImpreso = -1;
        static const QRegularExpression totalLinea(QStringLiteral("^TOTAL (-?[\\d.]+,\\d\\d)$"));
        for (const QJsonValue &p : d.value(QStringLiteral("paper")).toArray())
            if (const auto m = totalLinea.match(p.toString()); m.hasMatch())
                totalImpreso = impreso(m.captured(1));
        if (!cedula || !factura || d.value(QStringLiteral("total")).toInteger() != monto ||
            d.value(QStringLiteral("amountSent")).toInteger() != monto || totalImpreso != monto)
            notasDistintas << QVariantList{
                notas[i][0],
                notas[i][1],
                notas[i][2],
                monto,
                d.value(QStringLiteral("number")).toInteger(),
                QStringLiteral("%1/%2/%3")
                    .arg(d.value(QStringLiteral("total")).toInteger())
                    .arg(d.value(QStringLiteral("amountSent")).toInteger())
                    .arg(totalImpreso)};
    }
    if (!notasDistintas.isEmpty())
        anomalia(QStringLiteral("workstation %1: stored credit notes and fiscal documents differ "
                                "(note/invoice/customer/cents/fiscal number/total/sent/printed)")
                     .arg(estacion),
                 notasDistintas);

    // The X report of the printer itself.
    VirtualFiscalPrinter impresora;
    qint32 status = 0, error = 0;
    impresora.OpenFpctrl("COM1");
    // The report is requested only now, after the memory was read. A result of 0 means failure,
    // and then the roll is not read, so an earlier report on it can't be taken for this one.
    const bool x = impresora.SendCmd(status, error, "I0X") != 0;
    impresora.CloseFpctrl();
    QFile rollo(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
    QString papel;
    if (x && rollo.open(QIODevice::ReadOnly))
        papel = QString::fromUtf8(rollo.readAll());
    // The roll may hold earlier reports, so the text is cut at the last heading; the patterns
    // below take the first match they find and would otherwise read old totals.
    const QString reporte =
        papel.mid(papel.lastIndexOf(QRegularExpression(QStringLiteral("REPORTE X \\d"))));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("TOTAL FACTURAS (-?[\\d.]+,\\d\\d)")).match(reporte);
    const QRegularExpressionMatch c =
        QRegularExpression(QStringLiteral("FACTURAS (\\d+)  DESDE")).match(reporte);
    // The report's invoice VAT against the sales book, and its total against
    // the exact sum of the stored totals (a fraction of a cent on each would
    // add up to cents here).
    const QRegularExpressionMatch g =
        QRegularExpression(QStringLiteral("IVA G \\([^)]*\\) (-?[\\d.]+,\\d\\d)")).match(reporte);
    // Here SQL adds the stored amounts and the sum is converted once, whereas suma rounds each
    // invoice first. Three totals of 1.004 would give 301 cents this way and 300 the other. The
    // join repeats an invoice that has two book rows, a case completas reports by itself.
    const auto sumas = filas(QStringLiteral("select coalesce(sum(f.total), 0), "
                                            "coalesce(sum(l.impuesto_iva), 0) from facturas f "
                                            "join libro_ventas l using (nu_factura) "
                                            "where f.id_usuario = ?"),
                             {Clinica::usuarioBase + estacion});
    const qint64 totalLibro = sumas.isEmpty() ? 0 : centimos(sumas[0][0]);
    const qint64 ivaLibro = sumas.isEmpty() ? 0 : centimos(sumas[0][1]);
    // This runs before the test for a complete report, so it has to check its own matches. The
    // book's whole VAT is compared with the G line alone, which fits Clinica's products: they are
    // either exempt or taxed, with no second rate.
    if (x && g.hasMatch() &&
        (impreso(g.captured(1)) != ivaLibro ||
         (m.hasMatch() && impreso(m.captured(1)) != totalLibro)))
        anomalia(QStringLiteral("workstation %1: the X report prints VAT %2 and total %3, the "
                                "stored invoices and sales book sum to %4 and %5 cents")
                     .arg(estacion)
                     .arg(g.captured(1), m.captured(1))
                     .arg(ivaLibro)
                     .arg(totalLibro));
    const QRegularExpressionMatch nm =
        QRegularExpression(QStringLiteral("TOTAL NOTAS DE CREDITO (-?[\\d.]+,\\d\\d)"))
            .match(reporte);
    const QRegularExpressionMatch nc =
        QRegularExpression(QStringLiteral("NOTAS DE CREDITO (\\d+)  DESDE")).match(reporte);
    // The credit-note lines are required even when the workstation stored no notes. Leaving here
    // if one is absent guarantees that the captures used below hold text.
    if (!x || !m.hasMatch() || !c.hasMatch() || !nm.hasMatch() || !nc.hasMatch()) {
        anomalia(QStringLiteral("workstation %1: no X report (error %2)").arg(estacion).arg(error));
        return;
    }
    // Uses the sum of the amounts rounded one by one, as the documents were compared, and the
    // number of stored invoices rather than that of documents, so a sale that never reached the
    // printer shows here too.
    if (impreso(m.captured(1)) != suma || c.captured(1).toInt() != facturas.size())
        anomalia(QStringLiteral("workstation %1: the X report gives %2 invoices for %3, the stored "
                                "ones are %4 for %5 cents")
                     .arg(estacion)
                     .arg(c.captured(1), m.captured(1))
                     .arg(facturas.size())
                     .arg(suma));
    // With no notes stored, the report must give 0 notes for 0,00.
    if (impreso(nm.captured(1)) != sumaNotas || nc.captured(1).toInt() != notas.size())
        anomalia(QStringLiteral("workstation %1: the X report gives %2 credit notes for %3, the "
                                "stored ones are %4 for %5 cents")
                     .arg(estacion)
                     .arg(nc.captured(1), nm.captured(1))
                     .arg(notas.size())
                     .arg(sumaNotas));
}
