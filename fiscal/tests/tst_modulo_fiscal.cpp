#include "Acciones.h"
#include "Avisos.h"
#include "Compartidos.h"
#include "Fiscal.h"
#include "ImpresionFiscal.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "RecordingFiscal.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "TraceCapture.h"
#include "VirtualFiscalPrinter.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>

// The X and Z reports of the main window's menu and the fiscal steps of the
// exit, against the recording library and the real configuration row.
namespace {

// The shipped printer prints an invoice, then its folder disappears.
bool imprimirYPerderLaCarpeta()
{
    mdFPCtrl::instalar(nullptr);
    qint32 status = 0, error = 0;
    if (!mdFPCtrl::OpenFpctrl("COM1"))
        return false;
    for (const char *c : {"iS*Ana", "!000000100000001000Vacuna", "101"})
        if (!mdFPCtrl::SendCmd(status, error, c))
            return false;
    mdFPCtrl::CloseFpctrl();
    return QDir(VirtualFiscalPrinter::dataFolder()).removeRecursively();
}

} // namespace

class TstModuloFiscal : public QObject
{
    Q_OBJECT

    std::shared_ptr<RecordingFiscal> m_library;

    static void setSwitch(int value)
    {
        TestDatabases::exec(QStringLiteral("update configuracion set fiscal = %1").arg(value));
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, WorkstationSettings::load().server);
        // The workstation's database: the fiscal documents kept unprinted.
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion_Local,
                                    WorkstationSettings::load().local);
        registerFiscal();
    }
    void init()
    {
        TestDatabases::reset({"configuracion"});
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        m_library = std::make_shared<RecordingFiscal>();
        mdFPCtrl::instalar(m_library);
    }
    void cleanupTestCase()
    {
        mdFPCtrl::instalar(nullptr);
        Modulo_Abrir::cerrarTodo();
    }

    void registersItsActionsAndWindow()
    {
        for (const char *a : {"Reporte X", "Reporte Z", "Salida fiscal"})
            QVERIFY2(Acciones::existe(QString::fromUtf8(a)), a);
        QVERIFY(WindowRegistry::isRegistered(QStringLiteral("Form_auditoria")));
    }

    void reports_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("letter");
        QTest::newRow("X") << "Reporte X"
                           << "X";
        QTest::newRow("Z") << "Reporte Z"
                           << "Z";
    }

    void reports()
    {
        QFETCH(QString, action);
        QFETCH(QString, letter);
        const QString question =
            QStringLiteral(" ¿Esta usted seguro de imprimir un reporte %1 ?").arg(letter);
        ScriptedBoxes boxes;
        TraceCapture trace;

        // No: nothing sent, and the switch is not even read.
        setSwitch(1);
        auto sentinel = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        Compartidos::configuracion() = sentinel;
        boxes.answerNo();
        QVERIFY(Acciones::ejecutar(action));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, question);
        QCOMPARE(boxes.last().estilo, Mensajes::vbQuestion | Mensajes::vbYesNo);
        QCOMPARE(boxes.last().titulo, QStringLiteral("confirmar"));
        QVERIFY(m_library->calls().isEmpty());
        QVERIFY(Compartidos::configuracion() == sentinel);
        QVERIFY(trace.raw().isEmpty());

        // Yes with the switch off (0, or any value but 1): nothing, silently.
        for (int off : {0, 2, -1}) {
            setSwitch(off);
            boxes.clear();
            boxes.answerYes();
            Acciones::ejecutar(action);
            QCOMPARE(boxes.count(), 1);
            QVERIFY(m_library->calls().isEmpty());
        }

        // Yes with the switch on: the job, in order, with its trace.
        setSwitch(1);
        boxes.clear();
        boxes.answerYes();
        Acciones::ejecutar(action);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(m_library->summary(),
                 QStringList({"OpenFpctrl(COM1)", "SendCmd(I0" + letter + ")", "CloseFpctrl()"}));
        QCOMPARE(trace.texts(), QStringList({"**Open COM PORT**", "OpenFpctrl = True",
                                             "Reporte " + letter + " = True status = 0 error = 0",
                                             "**Close COM Port**", "CloseFpctrl = True"}));
        QVERIFY(QRegularExpression(
                    QStringLiteral("^\\d\\d:\\d\\d:\\d\\d     \\*\\*Open COM PORT\\*\\*$"))
                    .match(trace.raw().first())
                    .hasMatch());
    }

    void switchChangedElsewhereCountsAtOnce()
    {
        // The configuration row as the main window last read it says off;
        // another workstation switches fiscal printing on just before the Yes.
        setSwitch(0);
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
        QSqlDatabase other = TestDatabases::openExtra(QStringLiteral("other_workstation"));
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("update configuracion set fiscal = 1")));
        ScriptedBoxes boxes;
        boxes.answerYes();
        MenuFiscal::Reporte_Z();
        QCOMPARE(m_library->summary(),
                 QStringList({"OpenFpctrl(COM1)", "SendCmd(I0Z)", "CloseFpctrl()"}));

        // And switched off again: the next report sends nothing.
        QVERIFY(q.exec(QStringLiteral("update configuracion set fiscal = 0")));
        m_library->clear();
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        QVERIFY(m_library->calls().isEmpty());
    }

    void failureIsToldAfterTheJob_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<qint32>("answer");
        QTest::addColumn<qint32>("error"); // the printer's error word
        QTest::addColumn<bool>("told");
        QTest::addColumn<QString>("trace"); // the job's line, empty when none
        const QStringList whole{"OpenFpctrl(COM1)", "SendCmd(I0Z)", "CloseFpctrl()"};
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("box"); // what the clerk is told
        const QString silence = "La impresora fiscal no respondió: el reporte Z no fue impreso";
        QTest::newRow("command fails")
            << "SendCmd" << 0 << 0 << true << "Reporte Z = False status = 0 error = 0" << whole
            << silence;
        QTest::newRow("port does not open: nothing is sent")
            << "OpenFpctrl" << 0 << 0 << true << "" << QStringList({"OpenFpctrl(COM1)"}) << silence;
        // The printer answered: its refusal is not silence.
        QTest::newRow("printer sets its error word")
            << "" << 1 << 0x10 << true << "Reporte Z = True status = 0 error = 10" << whole
            << "La impresora fiscal rechazó el reporte: error 10; el reporte Z no fue impreso";
        QTest::newRow("printer cannot write")
            << "SendCmd" << 0 << 6 << true << "Reporte Z = False status = 0 error = 6" << whole
            << "La impresora fiscal rechazó el reporte: la memoria fiscal no puede escribirse; "
               "el reporte Z no fue impreso";
        // A document left open that the printer will not annul: the report is not sent over it.
        QTest::newRow("open document not annulled")
            << "" << 1 << 3 << true << "Reporte Z = True status = 0 error = 3"
            << QStringList({"OpenFpctrl(COM1)", "SendCmd(I0Z)", "SendCmd(7)", "CloseFpctrl()"})
            << "La impresora fiscal rechazó el reporte: hay un documento abierto o no hay "
               "ninguno; el reporte Z no fue impreso";
        QTest::newRow("close fails, report printed")
            << "CloseFpctrl" << 0 << 0 << false << "Reporte Z = True status = 0 error = 0" << whole
            << "";
        QTest::newRow("any non-zero answer is success")
            << "SendCmd" << -5 << 0 << false << "Reporte Z = True status = 0 error = 0" << whole
            << "";
    }

    void failureIsToldAfterTheJob()
    {
        QFETCH(QString, failing);
        QFETCH(qint32, answer);
        QFETCH(qint32, error);
        QFETCH(bool, told);
        QFETCH(QString, trace);
        QFETCH(QStringList, calls);
        QFETCH(QString, box);
        setSwitch(1);
        if (!failing.isEmpty())
            m_library->answer(failing, answer);
        m_library->setWords(0, error);
        ScriptedBoxes boxes;
        TraceCapture lines;
        boxes.answerYes();
        MenuFiscal::Reporte_Z();
        QCOMPARE(m_library->summary(), calls);
        if (trace.isEmpty())
            QCOMPARE(lines.texts(), QStringList({"**Open COM PORT**", "OpenFpctrl = False"}));
        else
            QCOMPARE(lines.texts().at(2), trace);
        QCOMPARE(boxes.count(), told ? 2 : 1);
        if (told) {
            QCOMPARE(boxes.last().prompt, box);
            QCOMPARE(boxes.last().estilo, int(Mensajes::vbExclamation));
        }
    }

    // The report's job itself asks nothing and shows nothing: what the
    // printer did gives back the refusal the menu item shows.
    void reportJobGivesItsRefusal_data() { failureIsToldAfterTheJob_data(); }
    void reportJobGivesItsRefusal()
    {
        QFETCH(QString, failing);
        QFETCH(qint32, answer);
        QFETCH(qint32, error);
        QFETCH(bool, told);
        QFETCH(QStringList, calls);
        QFETCH(QString, box);
        if (!failing.isEmpty())
            m_library->answer(failing, answer);
        m_library->setWords(0, error);
        ScriptedBoxes boxes;
        const Resultado<void> r = Modulo_Fiscal::imprimirReporte("Z");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(m_library->summary(), calls);
        QCOMPARE(r.rechazado(), told);
        if (told) {
            QCOMPARE(r.rechazo().texto, box);
            QCOMPARE(r.rechazo().caja, Rechazo::Caja::Exclamacion);
            QCOMPARE(r.rechazo().titulo, QString());
        }
    }

    // The printer's folder gone after it printed an invoice: the reports and
    // the documents' rate check name the lost memory, and nothing is stored
    // or printed, until a new printer is started.
    void lostMemoryIsToldUntilANewPrinter()
    {
        TestDatabases::reset({"configuracion", "iva"});
        TestDatabases::exec("update iva set por_iva=16");
        setSwitch(1);
        TraceCapture data; // a data folder of its own
        QVERIFY(imprimirYPerderLaCarpeta());

        const QString lost = "La memoria fiscal no se encuentra en " +
                             VirtualFiscalPrinter::dataFolder() +
                             ": %1. "
                             "La impresión fiscal queda suspendida hasta que el técnico inicie una "
                             "impresora nueva con \"dovrana-admin fiscal-new-printer\".";
        ScriptedBoxes boxes;
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, lost.arg("el reporte X no fue impreso"));
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes.last().titulo, QStringLiteral("Impresora Fiscal"));
        // The rate check tells no box: its refusal says the same, in the same box.
        boxes.clear();
        const Resultado<void> tasa = Modulo_Fiscal::tasaConcuerda("la factura no fue guardada");
        QVERIFY(tasa.rechazado());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(tasa.rechazo().texto, lost.arg("la factura no fue guardada"));
        QCOMPARE(tasa.rechazo().caja, Rechazo::Caja::Critica);
        QCOMPARE(tasa.rechazo().titulo, QStringLiteral("Impresora Fiscal"));
        QVERIFY(!QFileInfo::exists(VirtualFiscalPrinter::dataFolder()));

        QCOMPARE(VirtualFiscalPrinter::startNewPrinter(QDateTime::currentDateTime()),
                 VirtualFiscalPrinter::NewPrinter::Started);
        boxes.clear();
        QVERIFY(Modulo_Fiscal::tasaConcuerda("la factura no fue guardada")); // the factory's 16 %
        QCOMPARE(boxes.count(), 0);
        mdFPCtrl::instalar(m_library);
    }

    // A stored invoice waiting for a printer whose folder is gone: its box
    // says it waits for the technician's new printer, not for the next job.
    // The sending itself shows nothing: it tells the road it is given, the
    // window's boxes or, here, a list.
    void aLostMemoryTellsWhenAPendingInvoicePrints_data()
    {
        QTest::addColumn<bool>("enCajas");
        QTest::newRow("the window's boxes") << true;
        QTest::newRow("no window") << false;
    }
    void aLostMemoryTellsWhenAPendingInvoicePrints()
    {
        QFETCH(bool, enCajas);
        TestDatabases::reset({"facturas"});
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        TraceCapture data; // a data folder of its own
        QVERIFY(imprimirYPerderLaCarpeta());
        TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, id_usuario, "
                            "modo_pago, subtotal, iva, total) values (57, curdate(), 'V-1', 1, "
                            "'Efectivo', 10, 1.6, 11.6)");
        ImpresionFiscal::guardar(
            {ImpresionFiscal::Tipo::Factura, 57, 1, "V-1", 11.6,
             QStringList{"i01Nombre: Ana", "i02Cedula: V-1", "i03Direccion: ", "i04Telefono: ",
                         "i05Modo de Pago: Efectivo", "!000000100000001000Vacuna", "101"}});
        ScriptedBoxes boxes;
        QList<Rechazo> dichos;
        int fallos = 0;
        const Avisos lista{
            [&dichos](const Rechazo &r) { dichos << r; },
            [&fallos](const QString &, const DbError &, const QString &) { ++fallos; }};
        QCOMPARE(ImpresionFiscal::imprimirPendientes(
                     enCajas ? Mensajes::avisos() : lista,
                     ImpresionFiscal::Referencia{ImpresionFiscal::Tipo::Factura, 57}),
                 1);
        const QString dicho =
            "La factura 57 quedó guardada y no fue impresa: la impresora fiscal "
            "rechazó el documento: la memoria fiscal no se encuentra. Se imprimirá "
            "cuando el técnico inicie una impresora nueva con \"dovrana-admin "
            "fiscal-new-printer\".";
        if (enCajas) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, dicho);
            QCOMPARE(boxes.last().estilo, int(Mensajes::vbExclamation));
            QCOMPARE(boxes.last().titulo, QStringLiteral("Impresora Fiscal"));
        } else {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(fallos, 0);
            QCOMPARE(dichos.size(), 1);
            QCOMPARE(dichos[0].texto, dicho);
            QCOMPARE(dichos[0].caja, Rechazo::Caja::Exclamacion);
            QCOMPARE(dichos[0].titulo, QStringLiteral("Impresora Fiscal"));
        }
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        mdFPCtrl::instalar(m_library);
    }

    // The system's rate to the hundredth: a truncated 811 would refuse every
    // sale against a printer programmed 8,12 %.
    void systemRateIsReadToTheHundredth_data()
    {
        QTest::addColumn<QString>("porIva");
        QTest::addColumn<qint64>("centesimas");
        QTest::newRow("8,12") << "8.12" << qint64(812);
        QTest::newRow("4,35") << "4.35" << qint64(435);
        QTest::newRow("12") << "12" << qint64(1200);
        QTest::newRow("0") << "0" << qint64(0);
    }
    void systemRateIsReadToTheHundredth()
    {
        QFETCH(QString, porIva);
        TestDatabases::reset({"iva"});
        TestDatabases::exec("update iva set por_iva=" + porIva);
        QTEST(Modulo_Fiscal::tasaDelSistema().value_or(-1), "centesimas");
        // And so it agrees with a printer programmed at that rate.
        QFETCH(qint64, centesimas);
        m_library->setRates(centesimas / 100.0, 8, 22);
        ScriptedBoxes boxes;
        QVERIFY(Modulo_Fiscal::tasaConcuerda("la factura no fue guardada"));
        // The document's own lines at another rate are refused all the same.
        const Resultado<void> otra =
            Modulo_Fiscal::tasaConcuerda("la factura no fue guardada", {centesimas + 1});
        QVERIFY(otra.rechazado());
        QCOMPARE(otra.rechazo().caja, Rechazo::Caja::Critica);
        QCOMPARE(boxes.count(), 0);
    }

    // The rate read answers three four-digit fields; an answer cut short is no rate, however
    // its first field reads.
    void aShortRateAnswerIsNoRate_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<qint64>("general"); // -1: no rate read
        QTest::newRow("three fields") << QByteArray("160008002200") << qint64(1600);
        QTest::newRow("two fields") << QByteArray("16000800") << qint64(-1);
        QTest::newRow("one field") << QByteArray("1600") << qint64(-1);
        QTest::newRow("nothing") << QByteArray() << qint64(-1);
    }
    void aShortRateAnswerIsNoRate()
    {
        QFETCH(QByteArray, respuesta);
        m_library->setRatesAnswer(respuesta);
        QTEST(Modulo_Fiscal::tasaGeneral().value_or(-1), "general");
    }

    // A printer that answered and refused is told apart from one that did
    // not answer.
    void refusalIsNotSilence_data()
    {
        QTest::addColumn<qint32>("error");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("refused: bad parameter")
            << qint32(2)
            << "La impresora fiscal rechazó el documento: un monto, precio o cantidad no es "
               "válido; la factura 3 no fue impresa";
        QTest::newRow("refused: wrong state")
            << qint32(3)
            << "La impresora fiscal rechazó el documento: hay un documento abierto o no hay "
               "ninguno; la factura 3 no fue impresa";
        QTest::newRow("no answer")
            << qint32(0x80) << "La impresora fiscal no respondió: la factura 3 no fue impresa";
        QTest::newRow("failed without a word")
            << qint32(0) << "La impresora fiscal no respondió: la factura 3 no fue impresa";
    }
    void refusalIsNotSilence()
    {
        QFETCH(qint32, error);
        ScriptedBoxes boxes;
        Mensajes::mostrarRechazo(Modulo_Fiscal::rechazoFallo("la factura 3 no fue impresa", error),
                                 Mensajes::vbExclamation);
        QCOMPARE(boxes.count(), 1);
        QTEST(boxes.last().prompt, "aviso");
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbExclamation));
    }

    void exitReleasesThePort()
    {
        TraceCapture trace;
        ScriptedBoxes boxes;
        QVERIFY(Acciones::ejecutar(QStringLiteral("Salida fiscal")));
        QCOMPARE(m_library->summary(),
                 QStringList({"OpenFpctrl(COM1)", "CloseFpctrl()", "CloseFpctrl()"}));
        QCOMPARE(trace.texts(), QStringList({"**Open COM PORT**", "OpenFpctrl = True",
                                             "**Close COM Port**", "CloseFpctrl = True"}));
        QCOMPARE(boxes.count(), 0); // the main window says goodbye itself
    }
};

QTEST_MAIN(TstModuloFiscal)
#include "tst_modulo_fiscal.moc"
