// The soak in its short form: two workstations of twenty sales each at 12 %
// VAT, prices of odd cents sold in quantities of three decimals, with a
// workstation killed, a connection killed by the server and a lock wait that
// times out; then the checks, shown to find what they are there to find, and
// a server holding invoices left alone.
#include "TestDatabases.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Salida
{
    int codigo = -1;
    QString texto;
    int cifra(const QString &nombre) const
    {
        const auto m = QRegularExpression(
                           QStringLiteral("^%1 (\\d+)$").arg(QRegularExpression::escape(nombre)),
                           QRegularExpression::MultilineOption)
                           .match(texto);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

Salida soak(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(DOVRANA_SOAK_PROGRAM),
            QStringList{QStringLiteral("--server-dir"), TestDatabases::serverDir()} + args);
    Salida s;
    if (!p.waitForFinished(480000)) {
        p.kill();
        p.waitForFinished();
    }
    s.texto = QString::fromUtf8(p.readAll());
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return s;
}

} // namespace

class TstSoak : public QObject
{
    Q_OBJECT
    QTemporaryDir m_trabajo;

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        QVERIFY(m_trabajo.isValid());
    }

    void twoWorkstationsWithFaults()
    {
        const Salida s = soak({QStringLiteral("--workstations"),
                               QStringLiteral("2"),
                               QStringLiteral("--sales"),
                               QStringLiteral("20"),
                               QStringLiteral("--kills"),
                               QStringLiteral("1"),
                               QStringLiteral("--connection-kills"),
                               QStringLiteral("1"),
                               QStringLiteral("--lock-waits"),
                               QStringLiteral("1"),
                               QStringLiteral("--fiscal-kills"),
                               QStringLiteral("1"),
                               QStringLiteral("--refusals"),
                               QStringLiteral("1"),
                               QStringLiteral("--note-kills"),
                               QStringLiteral("1"),
                               QStringLiteral("--credit-notes"),
                               QStringLiteral("10"),
                               QStringLiteral("--pending"),
                               QStringLiteral("25"),
                               QStringLiteral("--seed"),
                               QStringLiteral("36"),
                               QStringLiteral("--vat"),
                               QStringLiteral("12"),
                               QStringLiteral("--work"),
                               m_trabajo.path(),
                               QStringLiteral("--keep"),
                               QStringLiteral("--wipe")});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QCOMPARE(s.cifra("anomalies"), 0);
        // The connection killed and the lock wait always stop their acceptance;
        // the workstation killed may die before, in or after one.
        // The workstation killed after the printer's closing, the invoice stored,
        // and a printer refusing for three sales: each stored invoice is in its
        // fiscal memory once, in order (the checks above).
        QVERIFY2(s.texto.contains("fault fiscal at closing"), qPrintable(s.texto));
        QVERIFY2(s.texto.contains(QRegularExpression("fault refuse at items \\(workstation \\d, "
                                                     "sale \\d+\\) \\(three sales\\)")),
                 qPrintable(s.texto));
        // Credit notes on the workstations' own invoices, one of them killed
        // inside its fiscal document: each stored note is in its workstation's
        // fiscal memory once, to the cent, and none exceeds its invoice (the
        // checks above).
        QVERIFY2(s.texto.contains(QRegularExpression("fault fiscal at note-\\w+ \\(workstation "
                                                     "\\d, sale \\d+\\)\\n")),
                 qPrintable(s.texto));
        // A sale's COMMIT answer lost, the server committing: stored and
        // printed once, the clerk told so (the checks above).
        QVERIFY2(
            s.texto.contains(QRegularExpression("answer lost \\(workstation \\d, sale \\d+\\): "
                                                "invoice \\d+ stored once\\n")),
            qPrintable(s.texto));
        const auto notas =
            QRegularExpression("credit notes made (\\d+), stored (\\d+) \\((\\d+) in all\\)")
                .match(s.texto);
        QVERIFY2(notas.hasMatch(), qPrintable(s.texto));
        const int hechas = notas.captured(1).toInt(), enTodo = notas.captured(3).toInt();
        QVERIFY2(enTodo >= 1, qPrintable(s.texto));
        QCOMPARE(TestDatabases::scalar("select count(*) from notas_credito").toInt(), enTodo);
        const int interrumpidas = s.cifra("acceptances interrupted");
        QVERIFY2(interrumpidas >= 4 && interrumpidas <= 5, qPrintable(s.texto));
        // Each sale stores one invoice, but for those saved as pending, those
        // the faults stopped and a pending invoice charged elsewhere first.
        const auto m =
            QRegularExpression("pending invoices saved (\\d+), charged (\\d+), handed to two "
                               "workstations (\\d+)")
                .match(s.texto);
        QVERIFY2(m.hasMatch(), qPrintable(s.texto));
        const int pendientes = m.captured(1).toInt(), dobles = m.captured(3).toInt();
        QVERIFY2(dobles >= 1, "no pending invoice was handed to two workstations");
        const int guardadas = s.cifra("sales stored");
        // (A sale killed inside its credit note made no invoice and said nothing.)
        QVERIFY2(guardadas <= 40 - pendientes - hechas &&
                     guardadas >= 40 - pendientes - hechas - 1 - 4 - dobles - 3,
                 qPrintable(s.texto));
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), guardadas);
    }

    // Each kind of damage to what the soak stored is reported.
    void checksFindWhatIsWrong_data()
    {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QString>("reparacion");
        QTest::addColumn<QString>("anomalia");
        QTest::newRow("a number skipped")
            << "update facturas set nu_factura=9000 where nu_factura=%1"
            << "update facturas set nu_factura=%1 where nu_factura=9000"
            << "invoice numbers are not one contiguous range";
        QTest::newRow("lines without their header")
            << "update venta_productos set nu_factura=-%1 where nu_factura=%1"
            << "update venta_productos set nu_factura=%1 where nu_factura=-%1"
            << "venta_productos rows without their invoice";
        QTest::newRow("payments short") << "update pagos set monto=monto-1 where nu_factura=%1"
                                        << "update pagos set monto=monto+1 where nu_factura=%1"
                                        << "payments do not sum to their total";
        QTest::newRow("stock lost")
            << "update productos set cantidad=cantidad+1 where cod_producto='P01'"
            << "update productos set cantidad=cantidad-1 where cod_producto='P01'"
            << "products whose stock is not the initial stock";
        QTest::newRow("book number twice")
            << "update libro_ventas set nu_operacion=nu_operacion+1 where nu_factura=%1"
            << "update libro_ventas set nu_operacion=nu_operacion-1 where nu_factura=%1"
            << "sales-book operation numbers not unique";
        QTest::newRow("VAT other than the printed one")
            << "update facturas set iva=iva+1, subtotal=subtotal-1 where nu_factura=%1"
            << "update facturas set iva=iva-1, subtotal=subtotal+1 where nu_factura=%1"
            << "workstation 1: stored invoices and fiscal documents differ";
        QTest::newRow("a fraction of a cent")
            << "update facturas set iva=iva+0.004, total=total+0.004 where nu_factura=%1"
            << "update facturas set iva=iva-0.004, total=total-0.004 where nu_factura=%1"
            << "amounts stored in fractions of a cent";
        QTest::newRow("a sales book of other cents")
            << "update libro_ventas set impuesto_iva=impuesto_iva+0.01 where nu_factura=%1"
            << "update libro_ventas set impuesto_iva=impuesto_iva-0.01 where nu_factura=%1"
            << "do not carry their cents";
        QTest::newRow("a credit note beyond its invoice")
            << "update notas_credito set monto=monto+100000 where nu_notacredito=1"
            << "update notas_credito set monto=monto-100000 where nu_notacredito=1"
            << "credit notes beyond their invoice";
        QTest::newRow("a credit note of other cents than printed")
            << "update notas_credito set monto=monto-0.01 where nu_notacredito=1"
            << "update notas_credito set monto=monto+0.01 where nu_notacredito=1"
            << "stored credit notes and fiscal documents differ";
        QTest::newRow("returns without their credit note")
            << "update venta_productos set nu_factura=nu_factura+7000 where cantidad<0 and "
               "nu_factura=1"
            << "update venta_productos set nu_factura=nu_factura-7000 where cantidad<0 and "
               "nu_factura=7001"
            << "returned rows without their credit note";
        QTest::newRow("not in the fiscal memory")
            << "update facturas set id_usuario=912 where nu_factura=%1"
            << "update facturas set id_usuario=911 where nu_factura=%1"
            << "workstation 1: ";
    }
    void checksFindWhatIsWrong()
    {
        QFETCH(QString, dano);
        QFETCH(QString, reparacion);
        QFETCH(QString, anomalia);
        const int n =
            TestDatabases::scalar("select min(nu_factura) from facturas where id_usuario=911")
                .toInt();
        QVERIFY2(n > 0, "the soak stored nothing for workstation 1");
        const QStringList args{QStringLiteral("--workstations"), QStringLiteral("2"),
                               QStringLiteral("--work"), m_trabajo.path(),
                               QStringLiteral("--check-only")};
        const Salida antes = soak(args);
        QVERIFY2(antes.codigo == 0, qPrintable(antes.texto));
        TestDatabases::exec(dano.arg(n));
        const Salida s = soak(args);
        TestDatabases::exec(reparacion.arg(n));
        QVERIFY2(s.codigo == 1, qPrintable(s.texto));
        QVERIFY2(QRegularExpression("^ANOMALY .*" + QRegularExpression::escape(anomalia),
                                    QRegularExpression::MultilineOption)
                     .match(s.texto)
                     .hasMatch(),
                 qPrintable(s.texto));
    }

    // A server that holds invoices (a clinic's, or bench/generate's) is not
    // emptied without --wipe: the soak says why and changes nothing, the
    // lock wait time-out included.
    void serverHoldingInvoicesIsRefused()
    {
        if (TestDatabases::scalar("select count(*) from facturas").toInt() == 0)
            TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, total) values "
                                "(77, curdate(), 'V-1', 10)");
        const QString huella =
            "select concat_ws('|', (select count(*) from facturas), (select sum(total) from "
            "facturas), (select count(*) from productos), (select count(*) from propietarios), "
            "(select count(*) from mascotas), (select por_iva from iva), "
            "@@global.innodb_lock_wait_timeout)";
        const QString antes = TestDatabases::scalar(huella).toString();
        QTemporaryDir trabajo;
        const Salida s =
            soak({QStringLiteral("--workstations"), QStringLiteral("1"), QStringLiteral("--sales"),
                  QStringLiteral("3"), QStringLiteral("--work"), trabajo.path()});
        QVERIFY2(s.codigo == 2, qPrintable(s.texto));
        QVERIFY2(s.texto.contains("holds") && s.texto.contains("--wipe"), qPrintable(s.texto));
        QCOMPARE(TestDatabases::scalar(huella).toString(), antes);
        QVERIFY(!QDir(trabajo.path() + "/ws1").exists());
    }
};

QTEST_GUILESS_MAIN(TstSoak)
#include "tst_soak.moc"
