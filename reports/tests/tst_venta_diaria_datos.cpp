/*
 * Checks the daily sales figures from the tables up: payments give the amounts by means of
 * payment, invoices give subtotal, VAT and total, and sale lines give the amounts by product. The
 * totals are then stored as one row per workstation and read back. Figures are compared through
 * small helpers that put the seven values in one fixed order, which the expected lists, the stored
 * row and its formatted texts all share.
 */
#include "Compartidos.h"
#include "Conversiones.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"
#include "VentaDiariaDatos.h"

#include <QLocale>
#include <QTest>

using VentaDiariaDatos::Totales;

namespace {

const QDate marzo1(2026, 3, 1), marzo31(2026, 3, 31);

// Changing this order means changing the columns in guardada() and every expected list with it.
QList<double> cifras(const Totales &t)
{
    return {t.efectivo, t.cheque, t.debito, t.credito, t.subtotal, t.iva, t.venta};
}

// The workstation's stored row, in the order of cifras().
QStringList guardada(const QString &estacion)
{
    // concat_ws leaves out NULL columns, so an unset figure would make the list shorter than seven
    // and the comparison fail.
    return TestDatabases::scalar("select concat_ws('|', totalefectivo, totalcheque, totaldebito, "
                                 "totalcredito, subtotal, totaliva, totalventa) from rp_ventas "
                                 "where estacion = '" +
                                 estacion + "'")
        .toString()
        .split('|');
}

// The stored row holds formatted money texts, not numbers, so the totals are formatted the same
// way before comparing.
QStringList escritas(const Totales &t)
{
    QStringList out;
    for (double v : cifras(t))
        out << Conversiones::moneda(v);
    return out;
}

} // namespace

class TstVentaDiariaDatos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set before any figure is formatted, so that default-locale number texts do not vary with
        // the machine's settings.
        QLocale::setDefault(QLocale(QStringLiteral("es_VE")));
        TestDatabases::setUp();
    }
    void init()
    {
        TestDatabases::reset(
            {"usuarios", "facturas", "ventas", "pagos", "rp_ventas", "venta_productos"});
        TestDatabases::exec(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario) values "
            "(1, 'luis', 'x', 'Luis'), (2, 'marta', 'x', 'Marta')");
        // Invoice 3 is of another month; a payment given back (-5) sums below 0.
        TestDatabases::exec(
            "insert into facturas (nu_factura, fecha, id_usuario, subtotal, iva, total) values "
            "(1, '2026-03-02', 1, 100, 16, 116), (2, '2026-03-31', 2, 50, 0, 50), "
            "(3, '2026-04-01', 1, 900, 144, 1044)");
        TestDatabases::exec("insert into pagos (nu_factura, fecha, tipo, monto) values "
                            "(1, '2026-03-02', 'EF', 100), (1, '2026-03-02', 'TD', 16), "
                            "(2, '2026-03-31', 'CH', 50), (2, '2026-03-31', 'TC', -5), "
                            "(3, '2026-04-01', 'EF', 1044)");
        // These lines carry no date: the period they belong to comes from their invoice, so the
        // 900 of invoice 3 is April's.
        TestDatabases::exec("insert into ventas (nu_factura, cod_producto, subtotal) values "
                            "(1, 'T', 60), (1, 'E', 40), (2, 'T', 50), (3, 'T', 900)");
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    void theRunsAddUpPaymentsAndInvoices_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<bool>("porVendedor");
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<QList<double>>("expected"); // as cifras()
        // Cash 100, cheque 50, debit 16; the credit payments sum to -5 and are reported as 0.
        // Subtotal 100 + 50, VAT 16 + 0 and total 116 + 50 come from invoices 1 and 2.
        const QList<double> marzo{100, 50, 16, 0, 150, 16, 166};
        QTest::newRow("the month") << marzo1 << marzo31 << false << "" << marzo;
        // The first invoice and payments are of 2 March, so a single day without sales gives zeros
        // in every figure.
        QTest::newRow("its first day")
            << marzo1 << marzo1 << false << "" << QList<double>{0, 0, 0, 0, 0, 0, 0};
        // Invoice 2 is Marta's, so her cheque, her returned 5 and her 50 of sales all go.
        QTest::newRow("a seller") << marzo1 << marzo31 << true << "Luis"
                                  << QList<double>{100, 0, 16, 0, 100, 16, 116};
        // Taken as a pattern, this would match both sellers and give the whole month again.
        QTest::newRow("a percent sign is no wildcard")
            << marzo1 << marzo31 << true << "%" << QList<double>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("an unknown seller")
            << marzo1 << marzo31 << true << "Pedro" << QList<double>{0, 0, 0, 0, 0, 0, 0};
    }
    void theRunsAddUpPaymentsAndInvoices()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(bool, porVendedor);
        QFETCH(QString, vendedor);
        QFETCH(QList<double>, expected);
        QCOMPARE(cifras(VentaDiariaDatos::totales({desde, hasta, porVendedor, vendedor})),
                 expected);
    }

    // A seller's name is matched as typed: "50%" is that seller alone, not
    // every seller whose name begins with 50; "M_rta" is no one.
    void aSellersNameIsMatchedAsTyped()
    {
        // Both sellers get a sale in March, so a pattern match on 50% would add the 20 of seller
        // 500 to the 10 expected.
        TestDatabases::exec("insert into usuarios (id_usuario, login, clave, nombre_usuario) "
                            "values (3, 'cincuenta', 'x', '50%'), (4, 'quinientos', 'x', '500')");
        TestDatabases::exec(
            "insert into facturas (nu_factura, fecha, id_usuario, subtotal, iva, total) values "
            "(4, '2026-03-05', 3, 10, 0, 10), (5, '2026-03-06', 4, 20, 0, 20)");
        TestDatabases::exec("insert into pagos (nu_factura, fecha, tipo, monto) values "
                            "(4, '2026-03-05', 'EF', 10), (5, '2026-03-06', 'EF', 20)");
        QCOMPARE(cifras(VentaDiariaDatos::totales({marzo1, marzo31, true, "50%"})),
                 (QList<double>{10, 0, 0, 0, 10, 0, 10}));
        // As a pattern this would find Marta and her invoice of 50.
        QCOMPARE(cifras(VentaDiariaDatos::totales({marzo1, marzo31, true, "M_rta"})),
                 (QList<double>{0, 0, 0, 0, 0, 0, 0}));
    }

    void eachWorkstationKeepsItsOwnRow()
    {
        const Totales primera = VentaDiariaDatos::totales({marzo1, marzo31});
        // Luis's figures differ from the month's (116 against 166), which lets the checks tell
        // which run a row holds.
        const Totales segunda = VentaDiariaDatos::totales({marzo1, marzo31, true, "Luis"});
        VentaDiariaDatos::guardar("caja-1", primera);
        VentaDiariaDatos::guardar("caja-2", primera);
        // The second save for caja-1 must replace its first row and leave caja-2's as it was.
        VentaDiariaDatos::guardar("caja-1", segunda);
        QCOMPARE(guardada("caja-1"), escritas(segunda));
        QCOMPARE(guardada("caja-2"), escritas(primera));
        // The installed row without a workstation, and one row for each.
        QCOMPARE(TestDatabases::scalar("select count(*) from rp_ventas").toInt(), 3);
        // The shared copy holds what is stored.
        RecordsetPtr r = Compartidos::rpVentas();
        // Collects every match instead of stopping at the first, so a duplicate row for caja-1
        // would fail the comparison.
        QStringList compartida;
        for (r->moveFirst(); !r->eof(); r->moveNext())
            if (r->field("estacion").toString() == "caja-1")
                compartida << r->field("totalventa").toString();
        QCOMPARE(compartida, QStringList{Conversiones::moneda(116)});
    }

    void productsBroughtInTheirLinesOfThePeriod()
    {
        const QHash<QString, double> montos = VentaDiariaDatos::montosPorProducto(marzo1, marzo31);
        // T adds 60 from invoice 1 and 50 from invoice 2; QHash compares regardless of order.
        QCOMPARE(montos, (QHash<QString, double>{{"T", 110}, {"E", 40}}));
        // A period without sales gives an empty map, not products with an amount of zero.
        QVERIFY(VentaDiariaDatos::montosPorProducto(marzo1.addYears(-1), marzo31.addYears(-1))
                    .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstVentaDiariaDatos)
#include "tst_venta_diaria_datos.moc"
