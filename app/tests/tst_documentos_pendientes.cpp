#include "../../fiscal/tests/ImpresoraConFallas.h"
#include "../../fiscal/tests/ImpresoraVirtual.h"
#include "../../fiscal/tests/TraceCapture.h"
#include "ComandosFiscales.h"
#include "MDI_ppal.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "TestMain.h"
#include "Ventanas.h"
#include "VirtualFiscalPrinter.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace Modulo_Abrir;

namespace {

// A document stored on the server whose fiscal document this workstation
// kept unprinted: invoices 57 (14,00) and 58 (28,00), credit note 3 (14,00),
// each for customer V-1 at the printer's 12 %.
struct Pendiente
{
    const char *tipo; // "factura" or "nota"
    int numero;
    double base;     // the one taxed item's price; its total is base + 12 %
    double cantidad; // 0: an item the printer refuses for what it holds
};

QStringList comandos(const Pendiente &p)
{
    const bool factura = QLatin1String(p.tipo) == QLatin1String("factura");
    QStringList c{"i01Nombre: Ana Pérez", "i02Cedula: V-1", "i03Direccion: ", "i04Telefono: ",
                  factura ? "i05Modo de Pago: Efectivo" : "i05Factura: 57  Impresora: 1"};
    const double total = p.base * 1.12;
    if (factura) {
        c << *ComandosFiscales::item(true, p.base, p.cantidad, "VACUNA RABIA") << "101";
    } else {
        c << *ComandosFiscales::devolucion(true, p.base, p.cantidad, "VACUNA RABIA")
          << *ComandosFiscales::cierreNotaCredito(total);
    }
    return c;
}

// `previo`: as the upgrade carries an invoice of the older version's table
// ("versión anterior"), which may have printed it before it stopped.
void guardarPendiente(const Pendiente &p, const QString &previo = QString())
{
    const bool factura = QLatin1String(p.tipo) == QLatin1String("factura");
    const double total = p.base * 1.12;
    QSqlQuery s(TestDatabases::server());
    if (factura) {
        QVERIFY(s.prepare("insert into facturas (nu_factura, fecha, cedula, id_usuario, "
                          "modo_pago, subtotal, iva, total) values (?, curdate(), 'V-1', ?, "
                          "'Efectivo', ?, ?, ?)"));
        s.addBindValue(p.numero);
        s.addBindValue(sesion().Id_Usuario);
        s.addBindValue(p.base);
        s.addBindValue(total - p.base);
        s.addBindValue(total);
    } else {
        QVERIFY(s.prepare("insert into notas_credito (nu_notacredito, nu_factura, en_factura, "
                          "fecha, cedula, monto) values (?, 57, 1, curdate(), 'V-1', ?)"));
        s.addBindValue(p.numero);
        s.addBindValue(total);
    }
    QVERIFY2(s.exec(), qPrintable(s.lastError().text()));
    QSqlQuery l(TestDatabases::local());
    QVERIFY(l.prepare("insert into temp_impresion_pendiente (tipo, numero, id_usuario, cedula, "
                      "total, comandos, previo) values (?, ?, ?, 'V-1', ?, ?, ?)"));
    l.addBindValue(QString::fromLatin1(p.tipo));
    l.addBindValue(p.numero);
    l.addBindValue(factura ? sesion().Id_Usuario : 0);
    l.addBindValue(total);
    l.addBindValue(QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(comandos(p))).toJson(QJsonDocument::Compact)));
    l.addBindValue(previo.isEmpty() ? QVariant() : QVariant(previo));
    QVERIFY2(l.exec(), qPrintable(l.lastError().text()));
}

// The documents of the printer's day, as "invoice 1 1400", in its order.
QStringList enMemoria()
{
    QStringList out;
    for (const QJsonValue &d :
         VirtualFiscalPrinter::storedMemory()["day"].toObject()["documents"].toArray()) {
        const QJsonObject o = d.toObject();
        out << QStringLiteral("%1 %2 %3")
                   .arg(o["kind"].toString())
                   .arg(o["number"].toInteger())
                   .arg(o["total"].toInteger());
    }
    return out;
}

int guardados()
{
    return TestDatabases::scalar("select count(*) from temp_impresion_pendiente", false).toInt();
}

// The Z reports the printer printed.
int zetas()
{
    return int(VirtualFiscalPrinter::storedMemory()["z"].toArray().size());
}

QStringList textos(const ScriptedBoxes &boxes)
{
    QStringList out;
    for (const Mensajes::Caja &c : boxes.boxes())
        out << c.prompt;
    return out;
}

// The answers a clerk gives along a report: Yes to print it, No to print it
// over documents left unprinted, OK to every other box.
void responder(ScriptedBoxes &boxes, const QStringList &cajas)
{
    for (const QString &c : cajas)
        boxes.answer(c.startsWith(" ¿Esta") ? Mensajes::vbYes
                     : c.startsWith("Qued") ? Mensajes::vbNo
                                            : Mensajes::vbOK);
}

} // namespace

// The main window's entry that prints the documents stored and not yet
// printed, picked from its menu as a person does, with the shipped virtual
// printer behind the cable as the oracle of what was printed.
class TstDocumentosPendientes : public QObject
{
    Q_OBJECT
    MDI_ppal *mdi = nullptr;
    std::unique_ptr<TraceCapture> m_datos;
    std::shared_ptr<ImpresoraConFallas> m_impresora;

    // Facturación, then Fiscal, then the entry, each clicked.
    void elegirImprimirPendientes() { elegir("imp_pendientes_menu"); }
    void elegir(const char *nombre)
    {
        QMenuBar *barra = mdi->menuBar();
        auto *facturacion = barra->findChild<QMenu *>("facturacion_menu");
        auto *fiscal = mdi->findChild<QMenu *>("rpt_fiscales");
        QAction *entrada = mdi->findChild<QAction *>(nombre);
        QVERIFY(facturacion && fiscal && entrada);
        QVERIFY(entrada->isEnabled());
        QTest::mouseClick(barra, Qt::LeftButton, {},
                          barra->actionGeometry(facturacion->menuAction()).center());
        QTRY_VERIFY(facturacion->isVisible());
        QTest::mouseClick(facturacion, Qt::LeftButton, {},
                          facturacion->actionGeometry(fiscal->menuAction()).center());
        QTRY_VERIFY(fiscal->isVisible());
        if (QLatin1String(nombre) == QLatin1String("imp_pendientes_menu"))
            QCOMPARE(fiscal->actions().indexOf(entrada), 2); // beside the X and Z reports
        QTest::mouseClick(fiscal, Qt::LeftButton, {}, fiscal->actionGeometry(entrada).center());
        QTRY_VERIFY(!fiscal->isVisible() && !facturacion->isVisible());
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        WorkstationSettings s = WorkstationSettings::load();
        s.messagePort = 0; // any free port for the main window's listener
        QVERIFY(s.save());
        registerAllWindows();
    }
    void init()
    {
        TestDatabases::reset({"configuracion", "facturas", "notas_credito"});
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        TestDatabases::exec("update configuracion set fiscal = 1");
        Module_variable::limpiar();
        sesion().Nivel_Usuario = "Recepcion"; // every level may print them
        sesion().Id_Usuario = 7;
        abrirConexion(Conexion, WorkstationSettings::load().server);
        abrirConexion(Conexion_Local, WorkstationSettings::load().local);
        m_datos = std::make_unique<TraceCapture>(); // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        m_impresora = std::make_shared<ImpresoraConFallas>();
        mdFPCtrl::instalar(m_impresora);
        mdi = qobject_cast<MDI_ppal *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(mdi);
        QVERIFY(QTest::qWaitForWindowExposed(mdi));
    }
    void cleanup()
    {
        if (mdi)
            mdi->closeWithoutAsking();
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdi = nullptr;
        mdFPCtrl::instalar(nullptr);
        m_impresora.reset();
        m_datos.reset();
        cerrarTodo();
    }

    // Two invoices and a credit note waiting: each is printed once, in the
    // order stored, the clerk told in one box; picked again, nothing is
    // pending and nothing more is printed.
    void pendingDocumentsPrintInOrderOnce()
    {
        for (const Pendiente &p : {Pendiente{"factura", 57, 12.5, 1},
                                   Pendiente{"factura", 58, 25, 1}, Pendiente{"nota", 3, 12.5, 1}})
            guardarPendiente(p);
        ScriptedBoxes boxes;
        elegirImprimirPendientes();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("Se imprimieron 3 documentos pendientes."));
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbInformation));
        QCOMPARE(boxes.last().titulo, QString("Impresora Fiscal"));
        const QStringList impresos{"invoice 1 1400", "invoice 2 2800", "creditNote 1 1400"};
        QCOMPARE(enMemoria(), impresos);
        QCOMPARE(guardados(), 0);

        boxes.clear();
        elegirImprimirPendientes();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("No hay documentos pendientes por imprimir."));
        QCOMPARE(enMemoria(), impresos);
    }

    // Nothing kept: the clerk is told so, and the printer is not asked.
    void nothingPending()
    {
        ScriptedBoxes boxes;
        elegirImprimirPendientes();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("No hay documentos pendientes por imprimir."));
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbInformation));
        QCOMPARE(enMemoria(), QStringList());
    }

    // Refusals keep documents pending, told in one box naming the first not
    // printed, why, and how many wait: a printer that cannot write holds back
    // every document; one refused for what it holds (an item of quantity 0)
    // stays alone, the others printed.
    void aRefusalStaysPending_data()
    {
        QTest::addColumn<bool>("noEscribe");
        QTest::addColumn<double>("cantidad58");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QStringList>("impresos");
        QTest::addColumn<int>("quedan");
        QTest::newRow("the printer cannot write")
            << true << 1.0
            << "La factura 57 quedó guardada y no fue impresa: la impresora fiscal rechazó el "
               "documento: la memoria fiscal no puede escribirse. Se imprimirá en el próximo "
               "trabajo fiscal. Quedan 3 documentos por imprimir."
            << QStringList() << 3;
        QTest::newRow("one document refused for what it holds")
            << false << 0.0
            << "Se imprimieron 2 documentos pendientes. La factura 58 quedó guardada y no fue "
               "impresa: la impresora fiscal rechazó el documento: un monto, precio o cantidad no "
               "es válido. Se imprimirá en el próximo trabajo fiscal."
            << QStringList{"invoice 1 1400", "creditNote 1 1400"} << 1;
    }
    void aRefusalStaysPending()
    {
        QFETCH(bool, noEscribe);
        QFETCH(double, cantidad58);
        QFETCH(QString, aviso);
        QFETCH(QStringList, impresos);
        QFETCH(int, quedan);
        for (const Pendiente &p :
             {Pendiente{"factura", 57, 12.5, 1}, Pendiente{"factura", 58, 25, cantidad58},
              Pendiente{"nota", 3, 12.5, 1}})
            guardarPendiente(p);
        if (noEscribe)
            m_impresora->preparar(ImpresoraConFallas::Falla::RechazaItems);
        ScriptedBoxes boxes;
        elegirImprimirPendientes();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, aviso);
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbExclamation));
        QCOMPARE(enMemoria(), impresos);
        QCOMPARE(guardados(), quedan);
        QVERIFY(!VirtualFiscalPrinter::storedMemory().contains("open"));
        if (!noEscribe)
            return;
        // Writing again: the three print once each, in their order.
        m_impresora->mendar();
        boxes.clear();
        elegirImprimirPendientes();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("Se imprimieron 3 documentos pendientes."));
        QCOMPARE(enMemoria(),
                 QStringList({"invoice 1 1400", "invoice 2 2800", "creditNote 1 1400"}));
        QCOMPARE(guardados(), 0);
    }

    // A Z report closes the fiscal day over what the printer holds: a stored
    // document it has not printed, whatever kept it back, is told and the
    // clerk asked first; here he says No, and no Z is printed. With nothing
    // left, the Z goes out at once.
    void theZAsksOverEveryDocumentLeft_data()
    {
        QTest::addColumn<bool>("noEscribe");
        QTest::addColumn<double>("cantidad58"); // -1: no invoice 58
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<QStringList>("impresos");
        QTest::addColumn<int>("z");
        const QString seguro = " ¿Esta usted seguro de imprimir un reporte Z ?";
        const QString ahora = "La factura %1 no llegó a imprimirse; se imprime ahora";
        const QString queda = "Queda 1 documento guardado que la impresora fiscal no ha impreso. "
                              "¿Desea imprimir el reporte Z de todos modos?";
        QTest::newRow("nothing left")
            << false << -1.0 << QStringList{seguro, ahora.arg(57)} << QStringList() << 1;
        QTest::newRow("the one document left, the printer cannot write")
            << true << -1.0
            << QStringList{seguro, ahora.arg(57),
                           "La factura 57 quedó guardada y no fue impresa: la impresora fiscal "
                           "rechazó el documento: la memoria fiscal no puede escribirse. Se "
                           "imprimirá en el próximo trabajo fiscal.",
                           queda}
            << QStringList() << 0;
        QTest::newRow("one refused for what it holds, the other printed")
            << false << 0.0
            << QStringList{seguro, ahora.arg(57), ahora.arg(58),
                           "La factura 58 quedó guardada y no fue impresa: la impresora fiscal "
                           "rechazó el documento: un monto, precio o cantidad no es válido. Se "
                           "imprimirá en el próximo trabajo fiscal.",
                           queda}
            << QStringList{"invoice 1 1400"} << 0;
    }
    void theZAsksOverEveryDocumentLeft()
    {
        QFETCH(bool, noEscribe);
        QFETCH(double, cantidad58);
        QFETCH(QStringList, cajas);
        QFETCH(QStringList, impresos);
        QFETCH(int, z);
        guardarPendiente({"factura", 57, 12.5, 1});
        if (cantidad58 >= 0)
            guardarPendiente({"factura", 58, 25, cantidad58});
        if (noEscribe)
            m_impresora->preparar(ImpresoraConFallas::Falla::RechazaItems);
        ScriptedBoxes boxes;
        responder(boxes, cajas);
        elegir("rpt_menuz");
        QCOMPARE(textos(boxes), cajas);
        QCOMPARE(zetas(), z);
        if (z == 0)
            QCOMPARE(enMemoria(), impresos);
        QCOMPARE(guardados(), 1 - z);
    }

    // A document left open on the printer that no kept document explains (a
    // stop half-way through a document this workstation never kept): the Z
    // report is refused over it, the document annulled, and the Z sent again
    // and printed, the clerk asked nothing more.
    void aZOverAnUnexplainedOpenDocumentIsSentAgain()
    {
        qint32 status = 0, error = 0;
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        for (const char *c :
             {"i01Nombre: Ana Pérez", "i02Cedula: V-1", "!000000125000001000VACUNA RABIA"})
            QVERIFY(mdFPCtrl::SendCmd(status, error, c));
        mdFPCtrl::CloseFpctrl();
        QVERIFY(VirtualFiscalPrinter::storedMemory().contains("open"));
        ScriptedBoxes boxes;
        elegir("rpt_menuz");
        QCOMPARE(textos(boxes), QStringList{" ¿Esta usted seguro de imprimir un reporte Z ?"});
        QCOMPARE(zetas(), 1);
        QVERIFY(!VirtualFiscalPrinter::storedMemory().contains("open"));
        QCOMPARE(enMemoria(), QStringList());
    }

    // A printed document that the workstation cannot forget (its row will not
    // delete) holds back the documents after it: the printer's last document
    // stays that one, so the next sending finds it printed and does not send
    // it again, then prints the others, each once.
    void aPrintedDocumentNotForgottenHoldsBackTheOthers()
    {
        for (const Pendiente &p : {Pendiente{"factura", 57, 12.5, 1},
                                   Pendiente{"factura", 58, 25, 1}, Pendiente{"nota", 3, 12.5, 1}})
            guardarPendiente(p);
        TestDatabases::exec("create trigger sin_olvido before delete on temp_impresion_pendiente "
                            "for each row if old.numero = 57 then signal sqlstate '45000' set "
                            "message_text = 'disco lleno'; end if",
                            false);
        auto quitar =
            qScopeGuard([] { TestDatabases::exec("drop trigger if exists sin_olvido", false); });
        ScriptedBoxes boxes;
        elegirImprimirPendientes();
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().prompt.startsWith(
                     "La factura 57 fue impresa, pero la estación no pudo anotarlo: "),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(enMemoria(), QStringList{"invoice 1 1400"});
        QCOMPARE(guardados(), 3);

        quitar.dismiss();
        TestDatabases::exec("drop trigger sin_olvido", false);
        boxes.clear();
        elegirImprimirPendientes();
        QCOMPARE(textos(boxes), QStringList{"Se imprimieron 2 documentos pendientes. La impresora "
                                            "fiscal ya había impreso 1 documento pendiente."});
        QCOMPARE(enMemoria(),
                 QStringList({"invoice 1 1400", "invoice 2 2800", "creditNote 1 1400"}));
        QCOMPARE(guardados(), 0);
    }

    // Invoices carried from the older version's table, the first of which
    // that version closed before it stopped, and two of one customer and one
    // total among them. The printer is asked about them once: the one it
    // holds is forgotten as printed and counted so; the others, kept back by
    // a printer that cannot write, are printed at the next sending, the
    // second of the two alike never taken for the first printed just before.
    void carriedInvoicesAreJudgedOnce_data()
    {
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<QList<double>>("bases");
        QTest::addColumn<QString>("primera"); // the box of the first sending
        QTest::addColumn<int>("quedan");
        QTest::addColumn<QString>("segunda");
        QTest::addColumn<QStringList>("impresos");
        const QString noEscribe = "La impresora fiscal ya había impreso 1 documento pendiente. La "
                                  "factura 57 quedó guardada y no fue impresa: la impresora "
                                  "fiscal rechazó el documento: la memoria fiscal no puede "
                                  "escribirse. Se imprimirá en el próximo trabajo fiscal.";
        QTest::newRow("the printer holds one of the two alike")
            << QList<int>{57, 58} << QList<double>{12.5, 12.5} << noEscribe << 1
            << "Se imprimió 1 documento pendiente."
            << QStringList{"invoice 1 1400", "invoice 2 1400"};
        QTest::newRow("the printer holds the one before the two alike")
            << QList<int>{56, 57, 58} << QList<double>{25, 12.5, 12.5}
            << noEscribe + " Quedan 2 documentos por imprimir." << 2
            << "Se imprimieron 2 documentos pendientes."
            << QStringList{"invoice 1 2800", "invoice 2 1400", "invoice 3 1400"};
    }
    void carriedInvoicesAreJudgedOnce()
    {
        QFETCH(QList<int>, numeros);
        QFETCH(QList<double>, bases);
        QFETCH(QString, primera);
        QFETCH(int, quedan);
        QFETCH(QString, segunda);
        QFETCH(QStringList, impresos);
        for (qsizetype i = 0; i < numeros.size(); ++i)
            guardarPendiente({"factura", numeros[i], bases[i], 1}, "versión anterior");
        qint32 status = 0, error = 0;
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        for (const QString &c : comandos({"factura", numeros[0], bases[0], 1}))
            QVERIFY(mdFPCtrl::SendCmd(status, error, c));
        mdFPCtrl::CloseFpctrl();
        QCOMPARE(enMemoria(), impresos.mid(0, 1));

        m_impresora->preparar(ImpresoraConFallas::Falla::RechazaItems);
        ScriptedBoxes boxes;
        elegirImprimirPendientes();
        QCOMPARE(textos(boxes), QStringList{primera});
        QCOMPARE(enMemoria(), impresos.mid(0, 1));
        QCOMPARE(guardados(), quedan);

        m_impresora->mendar();
        boxes.clear();
        elegirImprimirPendientes();
        QCOMPARE(textos(boxes), QStringList{segunda});
        QCOMPARE(enMemoria(), impresos);
        QCOMPARE(guardados(), 0);
    }

    // With the fiscal switch off, as the X and Z reports: nothing is sent
    // and nothing is said.
    void fiscalSwitchOff()
    {
        guardarPendiente({"factura", 57, 12.5, 1});
        TestDatabases::exec("update configuracion set fiscal = 0");
        ScriptedBoxes boxes;
        elegirImprimirPendientes();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(enMemoria(), QStringList());
        QCOMPARE(guardados(), 1);
    }
};

DOVRANA_TEST_MAIN(TstDocumentosPendientes)
#include "tst_documentos_pendientes.moc"
