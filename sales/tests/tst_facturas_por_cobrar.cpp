// The pending invoices' writes without a window, against the server: rows a
// sale charges taken off, a pending invoice deleted, a save refused.
#include "FacturasPorCobrar.h"
#include "Historia.h"
#include "Marco_Guardar.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"
#include "Transaccion.h"

#include <QDate>
#include <QSqlQuery>
#include <QTest>
#include <functional>

class TstFacturasPorCobrar : public QObject
{
    Q_OBJECT

    static int valor(const QString &sql) { return TestDatabases::scalar(sql).toInt(); }
    static QList<qint64> filas(int numero)
    {
        QList<qint64> out;
        QSqlQuery q(TestDatabases::server());
        q.exec(QString("select id_facturaporcobrar from facturasporcobrar where nu_factura=%1 "
                       "order by id_facturaporcobrar")
                   .arg(numero));
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }
    // Pending invoice 5: three lines of 10,00 taxed at 12 % and one exempt of
    // 4,00, which carries the sale's rate as the windows store it: its mark,
    // not its rate, makes it exempt.
    void init()
    {
        TestDatabases::reset({"facturas_fpc", "facturasporcobrar"});
        TestDatabases::exec("insert into facturas_fpc (nu_factura, cedula, subtotal, iva, total) "
                            "values (5, 'V-1', 34, 3.6, 37.6)");
        TestDatabases::exec("insert into facturasporcobrar (nu_factura, cod_producto, subtotal, "
                            "iva_ind, iva) values (5, 'P1', 10, '12', 12), (5, 'P2', 10, '12', "
                            "12), (5, 'P3', 10, '12', 12), (5, 'P4', 4, '(E)', 12)");
    }

    // The rows a sale charges leave the pending invoice, whose header then
    // carries the rows left; with its last row it goes; without keys every
    // row goes.
    void theChargedRowsLeaveThePendingInvoice_data()
    {
        QTest::addColumn<QList<int>>("tomadas"); // which rows, by position; empty: no keys
        QTest::addColumn<int>("quedan");
        QTest::addColumn<double>("subtotal"); // of the header left
        QTest::addColumn<double>("iva");
        QTest::newRow("one taxed row") << QList<int>{0} << 3 << 24.0 << 2.4;
        QTest::newRow("two taxed rows, the exempt one left")
            << QList<int>{0, 1} << 2 << 14.0 << 1.2;
        QTest::newRow("every taxed row, the exempt one left")
            << QList<int>{0, 1, 2} << 1 << 4.0 << 0.0;
        QTest::newRow("the exempt row") << QList<int>{3} << 3 << 30.0 << 3.6;
        QTest::newRow("every row") << QList<int>{0, 1, 2, 3} << 0 << 0.0 << 0.0;
        QTest::newRow("no keys") << QList<int>{} << 0 << 0.0 << 0.0;
    }
    void theChargedRowsLeaveThePendingInvoice()
    {
        QFETCH(QList<int>, tomadas);
        QFETCH(int, quedan);
        QFETCH(double, subtotal);
        QFETCH(double, iva);
        const QList<qint64> todas = filas(5);
        QList<qint64> claves;
        for (const int i : tomadas)
            claves << todas[i];
        Transaccion t(Modulo_Abrir::Conexion);
        QVERIFY(!FacturasPorCobrar::quitar(Modulo_Abrir::Conexion, 5, claves).rechazado());
        t.commit();
        QCOMPARE(valor("select count(*) from facturasporcobrar where nu_factura=5"), quedan);
        QCOMPARE(valor("select count(*) from facturas_fpc where nu_factura=5"), quedan ? 1 : 0);
        if (quedan) {
            QCOMPARE(TestDatabases::scalar("select subtotal from facturas_fpc").toDouble(),
                     subtotal);
            QCOMPARE(TestDatabases::scalar("select iva from facturas_fpc").toDouble(), iva);
            QCOMPARE(TestDatabases::scalar("select total from facturas_fpc").toDouble(),
                     subtotal + iva);
        }
    }

    // Another workstation's annex, charge or deletion of pending invoice 5
    // commits while this workstation's transaction is open and has already
    // read: what this one then writes reads the pending invoice by its row
    // locks, as it stands now, never as it stood at that first read.
    void aChangeCommittedMeanwhileIsReadAsItStands_data()
    {
        QTest::addColumn<QString>("otra"); // what the other workstation did meanwhile
        QTest::addColumn<QString>("esta"); // what this one does then
        QTest::addColumn<bool>("rechazada");
        QTest::addColumn<QString>("cabecera"); // subtotal|iva|total left; empty: none
        QTest::addColumn<int>("quedan");       // rows of invoice 5 left
        QTest::newRow("a charge after an annex") << "anexo"
                                                 << "cobro" << false << "34|3.6|37.6" << 4;
        QTest::newRow("an annex after a charge") << "cobro"
                                                 << "anexo" << false << "34|3.6|37.6" << 4;
        QTest::newRow("an annex after its last rows were charged")
            << "cobro de todas"
            << "anexo" << false << "10|1.2|11.2" << 1;
        QTest::newRow("a charge without keys after a deletion")
            << "eliminacion"
            << "cobro sin claves" << true << "" << 0;
    }
    void aChangeCommittedMeanwhileIsReadAsItStands()
    {
        QFETCH(QString, otra);
        QFETCH(QString, esta);
        QFETCH(bool, rechazada);
        const QString otraEstacion = QStringLiteral("otra_estacion");
        TestDatabases::openExtra(otraEstacion);
        const QList<qint64> todas = filas(5);
        // Each operation on a workstation's connection, as the pending save's
        // annex, a sale's charge or a deletion run them there.
        const QMap<QString, std::function<Resultado<void>(const QString &)>> operacion{
            {"anexo",
             [](const QString &c) -> Resultado<void> {
                 Marco_Guardar::Documento d;
                 d.textoAnexo = QStringLiteral("5");
                 d.columnas = {"cod_producto", "subtotal", "iva_ind", "iva"};
                 d.filas << QVariantList{"A1", 10, "12", 12};
                 d.cabecera = {{"cedula", "V-1"}};
                 Marco_Guardar(
                     {"nu_facturaporcobrar", "facturas_fpc", "facturasporcobrar", "nu_factura"})
                     .guardar(c, d);
                 return {};
             }},
            {"cobro",
             [&](const QString &c) { return FacturasPorCobrar::quitar(c, 5, {todas[0]}); }},
            {"cobro de todas",
             [&](const QString &c) { return FacturasPorCobrar::quitar(c, 5, todas); }},
            {"cobro sin claves",
             [](const QString &c) { return FacturasPorCobrar::quitar(c, 5, {}); }},
            {"eliminacion", [](const QString &c) -> Resultado<void> {
                 Modulo_Abrir::ejecutar(c, "delete from facturasporcobrar where nu_factura=5", {});
                 Modulo_Abrir::ejecutar(c, "delete from facturas_fpc where nu_factura=5", {});
                 return {};
             }}};
        Resultado<void> r;
        {
            Transaccion t(Modulo_Abrir::Conexion);
            // What this transaction read first: the pending invoice as it
            // stood then.
            Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                                   "select count(*) from facturasporcobrar where nu_factura=5", {});
            {
                Transaccion o(otraEstacion);
                QVERIFY(!operacion[otra](otraEstacion).rechazado());
                o.commit();
            }
            r = operacion[esta](Modulo_Abrir::Conexion);
            if (!r.rechazado())
                t.commit();
        }
        QCOMPARE(r.rechazado(), rechazada);
        QTEST(valor("select count(*) from facturasporcobrar where nu_factura=5"), "quedan");
        QTEST(TestDatabases::scalar("select coalesce((select concat_ws('|', subtotal + 0e0, "
                                    "iva + 0e0, total + 0e0) from facturas_fpc where "
                                    "nu_factura=5), '')")
                  .toString(),
              "cabecera");
        QSqlDatabase::database(otraEstacion).close();
    }

    // Rows charged or moved elsewhere meanwhile are refused, and what the
    // caller's transaction wrote is rolled back with it.
    void goneRowsAreRefused_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("filaAjena"); // a key that is no row of it
        QTest::newRow("the header is gone") << 6 << false;
        QTest::newRow("a row is gone") << 5 << true;
    }
    void goneRowsAreRefused()
    {
        QFETCH(int, numero);
        QFETCH(bool, filaAjena);
        QList<qint64> claves{filas(5).first()};
        if (filaAjena)
            claves << 999999;
        Resultado<void> r;
        {
            Transaccion t(Modulo_Abrir::Conexion);
            r = FacturasPorCobrar::quitar(Modulo_Abrir::Conexion, numero, claves);
        }
        QVERIFY(r.rechazado());
        QCOMPARE(r.rechazo().texto, QString("La factura por cobrar %1 ya no existe: fue cobrada, "
                                            "pasada a otra factura o eliminada")
                                        .arg(numero));
        QCOMPARE(valor("select count(*) from facturasporcobrar"), 4);
        QCOMPARE(valor("select count(*) from facturas_fpc"), 1);
    }

    // A deletion takes the header and its lines together; a number of no
    // pending invoice is refused with nothing deleted.
    void aPendingInvoiceIsDeletedWhole()
    {
        TestDatabases::exec("insert into facturasporcobrar (nu_factura, cod_producto) "
                            "values (8, 'P9')"); // lines of no header stay
        const Resultado<void> ninguna = FacturasPorCobrar::eliminar(8);
        QVERIFY(ninguna.rechazado());
        QCOMPARE(ninguna.rechazo().texto,
                 QString("No existe una factura por cobrar con ese número"));
        QCOMPARE(valor("select count(*) from facturasporcobrar"), 5);

        QVERIFY(!FacturasPorCobrar::eliminar(5).rechazado());
        QCOMPARE(valor("select count(*) from facturas_fpc"), 0);
        QCOMPARE(valor("select count(*) from facturasporcobrar where nu_factura=5"), 0);
        QCOMPARE(valor("select count(*) from facturasporcobrar"), 1);
    }

    // A save under the number of a stored pending invoice is refused, and
    // nothing of it is written: not even the rows it would move.
    void aSaveUnderATakenNumberIsRefused()
    {
        FacturasPorCobrar::Guardado g;
        g.documento.mostrado = 5;
        g.movidas[5] = {filas(5).first()};
        const Resultado<qint64> r = FacturasPorCobrar::escribir(g);
        QVERIFY(r.rechazado());
        QCOMPARE(r.rechazo().texto, QString("Ya existe una factura por cobrar con ese número"));
        QCOMPARE(valor("select count(*) from facturasporcobrar"), 4);
    }

    // However many lines a pending invoice holds, its save sends the server
    // the same statements: its lines, commissions and stock go in one each.
    // A product on two lines loses both quantities; a service none.
    void theStatementsDoNotGrowWithTheLines()
    {
        TestDatabases::reset(
            {"productos", "servicios_proveedores", "propietarios", "nu_facturaporcobrar"});
        TestDatabases::exec("insert into nu_facturaporcobrar (numero) values (10)");
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, cantidad, "
                            "id_tipoproducto) values ('P1', 'P1', 100, 1), ('P2', 'P2', 100, 1), "
                            "('S1', 'S1', 0, 2)");
        auto enviadas = [] { return Historia::enviado().sentencias; };
        QList<qint64> cuenta;
        for (const int n : {1, 20}) {
            FacturasPorCobrar::Guardado g;
            g.clave = QStringLiteral("V-9");
            g.documento.columnas = {"cod_producto", "subtotal", "iva_ind", "iva"};
            for (int i = 0; i < n; ++i) {
                const QString codigo = QStringList{"P1", "P2", "S1"}[i % 3];
                g.documento.filas << QVariantList{codigo, 10, "(E)", 0};
                g.stock << qMakePair(QVariant(codigo), 0.5);
                g.servicios << QVariantList{QDate::currentDate(), 1, codigo, 10, 3, 1, 1};
            }
            const qint64 antes = enviadas();
            const Resultado<qint64> r = FacturasPorCobrar::escribir(g);
            QVERIFY(!r.rechazado());
            cuenta << enviadas() - antes;
            QCOMPARE(valor(QString("select count(*) from facturasporcobrar where nu_factura = %1")
                               .arg(r.valor())),
                     n);
        }
        QCOMPARE(cuenta[1], cuenta[0]);
        QCOMPARE(valor("select count(*) from servicios_proveedores where nu_factura = 0"), 21);
        // P1 on lines 1, 4, … 19 of the second save (7) and the first's one.
        QCOMPARE(TestDatabases::scalar("select cantidad from productos where cod_producto='P1'")
                     .toDouble(),
                 96.0);
        QCOMPARE(TestDatabases::scalar("select cantidad from productos where cod_producto='P2'")
                     .toDouble(),
                 96.5);
        QCOMPARE(valor("select cantidad from productos where cod_producto='S1'"), 0);
    }
};

QTEST_MAIN(TstFacturasPorCobrar)
#include "tst_facturas_por_cobrar.moc"
