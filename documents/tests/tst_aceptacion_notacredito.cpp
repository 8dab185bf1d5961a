#include "AceptacionNotaCredito.h"
#include "DbError.h"
#include "Historia.h"
#include "Modulo_Abrir.h"
#include "RecordingFiscal.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"
#include "TestMain.h"
#include "mdFPCtrl.h"

#include <QTest>

#include <cmath>

// The acceptance of a credit note without its window: the fiscal switch and
// the printer's identity read from the server, the checks against the
// printer and the invoice it credits, and the note's rows in one transaction.
namespace {

// The note's lines, "code:price:quantity[:VAT percent]" apart by commas; a
// line without a percent is exempt.
QList<AceptacionNotaCredito::Linea> lineas(const QString &texto)
{
    QList<AceptacionNotaCredito::Linea> out;
    for (const QString &l : texto.split(',')) {
        const QStringList p = l.split(':');
        AceptacionNotaCredito::Linea r;
        r.cod_producto = r.descripcion = p[0];
        r.categoria = QStringLiteral("SERVICIOS");
        r.precio = p[1].toDouble();
        r.cantidad = p[2].toDouble();
        r.porIva = p.value(3).toDouble();
        r.gravado = r.porIva > 0;
        r.iva_ind2 = std::round(r.precio * r.cantidad * r.porIva) / 100;
        out << r;
    }
    return out;
}

// Ana's note of those lines for the invoice, its amount the lines' total.
AceptacionNotaCredito nota(const QString &texto, qint64 factura)
{
    AceptacionNotaCredito::Entrada e;
    e.lineas = lineas(texto);
    e.clave = QStringLiteral("V-12345");
    e.nombre = QStringLiteral("Ana Rojas");
    e.direccion = QStringLiteral("Calle 1");
    e.telefono = QStringLiteral("555");
    e.factura = factura;
    e.monto = AceptacionNotaCredito(e).documento().total();
    return AceptacionNotaCredito(e);
}

QString filas(const QString &columnas, const QString &desde, bool servidor = true)
{
    return TestDatabases::scalar(
               QStringLiteral("select coalesce(group_concat(concat_ws('|', %1) order by %1), '') "
                              "from %2")
                   .arg(columnas, desde),
               servidor)
        .toString();
}

// What an acceptance writes: the counter, the notes, the returned rows, and
// the fiscal documents kept on the workstation.
QStringList escrito()
{
    return {TestDatabases::scalar("select nu_notacredito from configuracion").toString(),
            filas("nu_notacredito, nu_factura, en_factura, cedula, monto + 0e0", "notas_credito"),
            filas("cod_producto, cantidad + 0e0, nu_factura, fecha = curdate()", "venta_productos"),
            filas("tipo, numero, cedula, total + 0e0", "temp_impresion_pendiente", false)};
}

// The read of the printer's rates, the one call before anything is stored.
const QStringList lecturaTasa{"OpenFpctrl(COM1)", "UploadStatusCmd(S3)", "CloseFpctrl()"};

const char *const triggers[] = {"sin_devoluciones", "sin_notas"};

// The tables the acceptance writes, emptied to their installation rows
// before each case and after the last, so that no other test meets a note or
// a kept fiscal document of these.
void vaciar()
{
    TestDatabases::reset({"configuracion", "iva", "facturas", "notas_credito", "venta_productos"});
    TestDatabases::exec("delete from temp_impresion_pendiente", false);
}

void sinTriggers()
{
    for (const char *t : triggers)
        TestDatabases::exec(QStringLiteral("drop trigger if exists %1").arg(t));
    TestDatabases::exec("drop trigger if exists sin_pendientes", false);
}

} // namespace

class TstAceptacionNotaCredito : public QObject
{
    Q_OBJECT
    std::shared_ptr<RecordingFiscal> m_fiscal;

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    }
    void init()
    {
        sinTriggers();
        vaciar();
        TestDatabases::exec("update iva set por_iva=12");
        TestDatabases::exec(
            "update configuracion set nu_notacredito=41, id_maquinafiscal='Z1A000123'");
        // Invoices 1 and 2 of 40,00, the system's own: the first invoice is
        // limited as any other.
        TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, subtotal, iva, "
                            "total) values (1, curdate(), 'V-12345', 40, 0, 40), "
                            "(2, curdate(), 'V-12345', 40, 0, 40)");
        m_fiscal = std::make_shared<RecordingFiscal>();
        m_fiscal->setRates(12, 8, 22);
        mdFPCtrl::instalar(m_fiscal);
    }
    void cleanup()
    {
        sinTriggers();
        mdFPCtrl::instalar(nullptr);
        m_fiscal.reset();
    }
    void cleanupTestCase()
    {
        vaciar();
        Modulo_Abrir::cerrarTodo();
    }

    // The note takes the number after the counter's; its returned rows carry
    // it. With the switch on it is kept on the workstation for the printer,
    // its header naming the printer's identity read from the server.
    void accepts_data()
    {
        QTest::addColumn<int>("fiscal");
        QTest::addColumn<QString>("lineas");
        QTest::addColumn<int>("factura");
        QTest::addColumn<double>("acreditado"); // an earlier note of the invoice
        QTest::addColumn<QStringList>("escrito");
        QTest::addColumn<QStringList>("llamadas");
        const QString devueltas = "GAS|-2|42|1,JER|-1|42|1";
        QTest::newRow("fiscal off, an invoice from before the system")
            << 0 << "GAS:10:2:12,JER:5:1" << 123 << 0.0
            << QStringList{"42", "42|123|0|V-12345|27.4", devueltas, ""} << QStringList();
        QTest::newRow("fiscal on, kept for the printer")
            << 1 << "GAS:10:2:12,JER:5:1" << 123 << 0.0
            << QStringList{"42", "42|123|0|V-12345|27.4", devueltas, "nota|42|V-12345|27.4"}
            << lecturaTasa;
        QTest::newRow("an invoice of the system credited up to its total")
            << 0 << "GAS:10:2:12,JER:5:1" << 2 << 12.6
            << QStringList{"42", "42|2|1|V-12345|27.4,90|2|1|12.6", devueltas, ""} << QStringList();
        QTest::newRow("invoice 1 credited up to its total")
            << 0 << "GAS:10:2:12,JER:5:1" << 1 << 12.6
            << QStringList{"42", "42|1|1|V-12345|27.4,90|1|1|12.6", devueltas, ""} << QStringList();
    }
    void accepts()
    {
        QFETCH(int, fiscal);
        QFETCH(QString, lineas);
        QFETCH(int, factura);
        QFETCH(double, acreditado);
        TestDatabases::exec(QStringLiteral("update configuracion set fiscal=%1").arg(fiscal));
        if (acreditado > 0)
            TestDatabases::exec(QStringLiteral("insert into notas_credito (nu_notacredito, "
                                               "nu_factura, en_factura, monto) values (90, %1, 1, "
                                               "%2)")
                                    .arg(factura)
                                    .arg(acreditado));
        ScriptedBoxes boxes;
        AceptacionNotaCredito n = nota(lineas, factura);
        const Resultado<AceptacionNotaCredito::Salida> r = n.aceptar();
        QVERIFY2(!r.rechazado(), qPrintable(r.rechazado() ? r.rechazo().texto : QString()));
        QCOMPARE(r.valor().numero, 42);
        QCOMPARE(r.valor().fiscal, fiscal == 1);
        QTEST(escrito(), "escrito");
        QTEST(m_fiscal->summary(), "llamadas");
        QCOMPARE(boxes.count(), 0);
        if (fiscal)
            QVERIFY(TestDatabases::scalar("select comandos from temp_impresion_pendiente", false)
                        .toString()
                        .contains("i05Factura: 123  Impresora: Z1A000123"));
    }

    // However many lines a note holds, its acceptance sends the server the
    // same statements: the returned rows go in one.
    void theStatementsDoNotGrowWithTheLines()
    {
        TestDatabases::exec("update configuracion set fiscal=0");
        auto enviadas = [] { return Historia::enviado().sentencias; };
        QList<qint64> cuenta;
        for (const int n : {1, 20}) {
            QStringList texto;
            for (int i = 0; i < n; ++i)
                texto << QStringLiteral("L%1:1:1").arg(i);
            AceptacionNotaCredito nc = nota(texto.join(','), 123);
            const qint64 antes = enviadas();
            const Resultado<AceptacionNotaCredito::Salida> r = nc.aceptar();
            QVERIFY(!r.rechazado());
            cuenta << enviadas() - antes;
            QCOMPARE(TestDatabases::scalar(QStringLiteral("select count(*) from venta_productos "
                                                          "where nu_factura = %1")
                                               .arg(r.valor().numero))
                         .toInt(),
                     n);
        }
        QCOMPARE(cuenta[1], cuenta[0]);
    }

    // A refusal writes nothing: no number taken, no row, nothing kept for
    // the printer. The printer's rate refusal names its own box.
    void refuses_data()
    {
        QTest::addColumn<int>("fiscal");
        QTest::addColumn<double>("tasa"); // the printer's general rate
        QTest::addColumn<QString>("lineas");
        QTest::addColumn<int>("factura");
        QTest::addColumn<double>("acreditado");
        QTest::addColumn<QString>("rechazo");
        // The box the refusal names, rather than the window's own: the printer's rate's.
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("llamadas");
        QTest::newRow("the total beyond the printer's amount fields")
            << 1 << 12.0 << "MED:50000000:200" << 123 << 0.0
            << "El documento excede el monto que admite la impresora fiscal"
            << "" << QStringList();
        QTest::newRow("a price beyond the printer's item fields")
            << 1 << 12.0 << "BIG:100000000:1" << 123 << 0.0
            << "Un precio, una cantidad o el monto de la nota no cabe en la impresora fiscal"
            << "" << QStringList();
        QTest::newRow("the printer at another rate")
            << 1 << 16.0 << "GAS:10:2:12" << 123 << 0.0
            << "Ninguna tasa de IVA programada en la impresora fiscal es la del documento (12 %): "
               "la nota de crédito no fue guardada"
            << "Verificación de la Información" << lecturaTasa;
        QTest::newRow("an invoice credited in full")
            << 0 << 12.0 << "JER:0.01:1" << 2 << 40.0
            << "La factura 2 admite una nota de crédito de hasta 0,00"
            << "" << QStringList();
        QTest::newRow("beyond what the invoice still admits, fiscal on")
            << 1 << 12.0 << "VEI:20:1" << 2 << 30.0
            << "La factura 2 admite una nota de crédito de hasta 10,00"
            << "" << lecturaTasa;
        QTest::newRow("invoice 1 credited in full")
            << 0 << 12.0 << "JER:0.01:1" << 1 << 40.0
            << "La factura 1 admite una nota de crédito de hasta 0,00"
            << "" << QStringList();
        QTest::newRow("beyond what invoice 1 still admits")
            << 0 << 12.0 << "VEI:20:1" << 1 << 30.0
            << "La factura 1 admite una nota de crédito de hasta 10,00"
            << "" << QStringList();
    }
    void refuses()
    {
        QFETCH(int, fiscal);
        QFETCH(double, tasa);
        QFETCH(QString, lineas);
        QFETCH(int, factura);
        QFETCH(double, acreditado);
        QFETCH(QString, titulo);
        TestDatabases::exec(QStringLiteral("update configuracion set fiscal=%1").arg(fiscal));
        if (acreditado > 0)
            TestDatabases::exec(QStringLiteral("insert into notas_credito (nu_notacredito, "
                                               "nu_factura, en_factura, monto) values (90, %1, 1, "
                                               "%2)")
                                    .arg(factura)
                                    .arg(acreditado));
        m_fiscal->setRates(tasa, 8, 22);
        const QStringList antes = escrito();
        ScriptedBoxes boxes;
        AceptacionNotaCredito n = nota(lineas, factura);
        const Resultado<AceptacionNotaCredito::Salida> r = n.aceptar();
        QVERIFY(r.rechazado());
        // Given back, never shown: the window tells it, once.
        QCOMPARE(boxes.count(), 0);
        QTEST(r.rechazo().texto, "rechazo");
        QCOMPARE(r.rechazo().caja,
                 titulo.isEmpty() ? Rechazo::Caja::DeLaVentana : Rechazo::Caja::Critica);
        QCOMPARE(r.rechazo().titulo, titulo);
        QCOMPARE(escrito(), antes);
        QTEST(m_fiscal->summary(), "llamadas");
    }

    // A statement refused halfway (a returned row, the note's row, or the
    // workstation keeping the fiscal document after every row of the server)
    // leaves nothing: the counter where it was, no row, nothing kept. Once
    // the refusal is gone the same note takes the next number.
    void aFailureMidwayLeavesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("servidor");
        QTest::newRow("a returned row")
            << "create trigger sin_devoluciones before insert on venta_productos for each row "
               "signal sqlstate '45000' set message_text='devoluciones cerradas'"
            << true;
        QTest::newRow("the note's row")
            << "create trigger sin_notas before insert on notas_credito for each row "
               "signal sqlstate '45000' set message_text='notas cerradas'"
            << true;
        QTest::newRow("the fiscal document kept on the workstation")
            << "create trigger sin_pendientes before insert on temp_impresion_pendiente for each "
               "row signal sqlstate '45000' set message_text='estacion llena'"
            << false;
    }
    void aFailureMidwayLeavesNothing()
    {
        QFETCH(QString, trigger);
        QFETCH(bool, servidor);
        TestDatabases::exec("update configuracion set fiscal=1");
        const QStringList antes = escrito();
        TestDatabases::exec(trigger, servidor);
        ScriptedBoxes boxes;
        AceptacionNotaCredito n = nota("GAS:10:2:12,JER:5:1", 2);
        QVERIFY_THROWS_EXCEPTION(DbError, n.aceptar());
        QCOMPARE(escrito(), antes);
        QCOMPARE(boxes.count(), 0);
        sinTriggers();
        const Resultado<AceptacionNotaCredito::Salida> r = n.aceptar();
        QVERIFY(!r.rechazado());
        QCOMPARE(r.valor().numero, 42);
        QCOMPARE(escrito().at(0), QString("42"));
    }
};

DOVRANA_TEST_MAIN(TstAceptacionNotaCredito)
#include "tst_aceptacion_notacredito.moc"
