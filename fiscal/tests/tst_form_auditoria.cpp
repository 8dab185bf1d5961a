/*
 * Drives the audit window through its buttons and boxes and checks three results: the calls that
 * reach the fiscal library, the trace lines and the messages shown. Each test gets a fresh
 * recording library, installed before the window opens because opening the window already opens
 * the port. The tests then clear the recorder where they want the button's own calls alone. One
 * test installs the virtual printer instead, to read the copies from its paper roll. Message boxes
 * are answered by ScriptedBoxes, and a TraceCapture gives the trace, and the virtual printer, a
 * data folder of their own.
 */
#include "Fiscal.h"
#include "Gui.h"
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

#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

// The fiscal memory audit window, driven as a person would, against the
// recording library.
class TstFormAuditoria : public QObject
{
    Q_OBJECT

    std::shared_ptr<RecordingFiscal> m_library;
    // Set by open() and reset once the window's pending deletion has run; button(), box() and
    // picker() search in it, so open() must come before them.
    QWidget *m_window = nullptr;

    QWidget *open()
    {
        m_window = WindowRegistry::show(QStringLiteral("Form_auditoria"));
        return m_window;
    }
    QPushButton *button(const QString &name) { return Gui::find<QPushButton>(m_window, name); }
    QLineEdit *box(const QString &name) { return Gui::find<QLineEdit>(m_window, name); }
    QDateEdit *picker(const QString &name) { return Gui::find<QDateEdit>(m_window, name); }

    // Enters the date as text, day first, where fill() sets it directly. A failed comparison in
    // here marks the test as failed but returns from this helper alone, so the calling test runs
    // on.
    void typeDate(const QString &name, const QDate &d)
    {
        Gui::typeDate(picker(name), d.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(picker(name)->date(), d);
    }

    // The numbers are typed key by key so that whatever filter the boxes apply takes part in the
    // test. They are cleared first because the window opens with 0001 in both, and an empty n1 or
    // n2 then leaves its box empty.
    void fill(const QDate &from, const QDate &to, const QString &n1, const QString &n2)
    {
        picker(QStringLiteral("DTPicker1"))->setDate(from);
        picker(QStringLiteral("DTPicker4"))->setDate(to);
        box(QStringLiteral("Text1"))->clear();
        box(QStringLiteral("Text2"))->clear();
        Gui::type(box(QStringLiteral("Text1")), n1);
        Gui::type(box(QStringLiteral("Text2")), n2);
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
        // A new recorder for each test function and each data row, so no call or prepared answer
        // carries over. Installing it also resets the port flag of mdFPCtrl, and the next window
        // starts from a closed port.
        m_library = std::make_shared<RecordingFiscal>();
        mdFPCtrl::instalar(m_library);
    }
    void cleanup()
    {
        // The window goes while this test's library is still installed, so its closing call lands
        // there and not on the next recorder. Deferred deletions are sent by hand because no event
        // loop runs between the tests to carry them out.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window = nullptr;
    }
    void cleanupTestCase() { mdFPCtrl::instalar(nullptr); }

    void opensAsLaidOut()
    {
        QVERIFY(open());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("AUDITORIA DE LA MEMORIA FISCAL"));
        // Two captions appear twice: the date range and the number range each have a fiscal frame
        // and an audit frame, so the object name, not the title, tells them apart.
        const QList<QPair<QString, QString>> frames = {
            {"Frame9", "Memoria Fiscal y Memoria de Auditoria"},
            {"Frame11", "Por Rango de Fecha"},
            {"Frame10", "Por Rango de Nro"},
            {"Frame12", "Memoria Fiscal"},
            {"Frame14", "Memoria de Auditoria"},
            {"Frame13", "Memoria Fiscal"},
            {"Frame15", "Memoria de Auditoria"}};
        for (const auto &[name, caption] : frames) {
            auto *f = Gui::find<QGroupBox>(m_window, name);
            QVERIFY2(f, qPrintable(name));
            QCOMPARE(f->title(), caption);
        }
        // Each button in its frame, with its caption and tooltip.
        const QString tip = QStringLiteral("Función Disponible para el Modelo SPR-350");
        // Object name, frame, caption and whether the button belongs to the audit memory, which
        // decides the tooltip expected below.
        const QList<std::tuple<QString, QString, QString, bool>> buttons = {
            {"Command1", "Frame12", "Imprimir", false},
            {"Command8", "Frame12", "Archivo .txt", false},
            {"btnImpMemAudFech", "Frame14", "Imprimir Copia Factura", true},
            {"Command13", "Frame14", "Imprimir Estado de la Memoria", true},
            {"Command3", "Frame13", "Imprimir", false},
            {"Command9", "Frame13", "Archivo .txt", false},
            {"btnImpAudNum", "Frame15", "Imprimir Copia Factura", true},
            {"Command14", "Frame15", "Imprimir Estado de la Memoria", true}};
        for (const auto &[name, frame, caption, audit] : buttons) {
            // Searching inside the frame, not the whole window, is what proves that the button
            // sits in the right one; captions such as Imprimir are shared.
            QPushButton *b = Gui::find<QPushButton>(Gui::find<QGroupBox>(m_window, frame), name);
            QVERIFY2(b, qPrintable(name));
            QCOMPARE(b->text(), caption);
            // The fiscal memory buttons must have no tooltip at all, so a tip given to every
            // button would fail here.
            QCOMPARE(b->toolTip(), audit ? tip : QString());
        }
        for (const auto &[name, caption] : QList<QPair<QString, QString>>{{"Label3", "Desde:"},
                                                                          {"Label4", "Hasta:"},
                                                                          {"Label5", "Desde:"},
                                                                          {"Label6", "Hasta:"}})
            QCOMPARE(Gui::find<QLabel>(m_window, name)->text(), caption);
        // The values the window opens with. The later tests that press a button without calling
        // fill() rely on them: one day to the next is a range the window accepts.
        QCOMPARE(picker("DTPicker1")->date(), QDate(2008, 1, 23));
        QCOMPARE(picker("DTPicker4")->date(), QDate(2008, 1, 24));
        QCOMPARE(picker("DTPicker1")->minimumDate(), QDate(1601, 1, 1));
        QCOMPARE(picker("DTPicker4")->maximumDate(), QDate(9999, 12, 31));
        QCOMPARE(box("Text1")->text(), QStringLiteral("0001"));
        QCOMPARE(box("Text2")->text(), QStringLiteral("0001"));
    }

    void holdsThePortWhileOpen()
    {
        // The switch is never read: the window works with it off.
        TestDatabases::reset({"configuracion"});
        TestDatabases::exec(QStringLiteral("update configuracion set fiscal = 0"));
        // Created before open(), because the port is opened, and traced, while the window is being
        // shown.
        TraceCapture trace;
        open();
        QCOMPARE(m_library->summary(), QStringList({"OpenFpctrl(COM1)"}));
        QCOMPARE(trace.texts(), QStringList({"**Open COM PORT**", "OpenFpctrl = True"}));
        Gui::click(button("Command13"));
        Gui::click(button("Command14"));
        // Both state buttons use the port the window already holds: the list shows two commands
        // and no second OpenFpctrl.
        QCOMPARE(m_library->summary(),
                 QStringList({"OpenFpctrl(COM1)", "SendCmd(E)", "SendCmd(E)"}));
        WindowRegistry::unload(QStringLiteral("Form_auditoria"));
        // Runs the deletion now, so that the checks below see the finished close and the second
        // open() builds a new window instead of finding the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_library->summary().last(), QStringLiteral("CloseFpctrl()"));
        QCOMPARE(trace.texts().mid(trace.texts().size() - 2),
                 QStringList({"**Close COM Port**", "CloseFpctrl = True"}));

        // Opened anew: its stored values again.
        open();
        QCOMPARE(box("Text1")->text(), QStringLiteral("0001"));
        QCOMPARE(picker("DTPicker1")->date(), QDate(2008, 1, 23));
    }

    void closingItsFrameInTheMainWindowClosesThePort()
    {
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        // With an area set, the registry shows the window inside a frame of that area, and the
        // window's parent is then the QMdiSubWindow closed below.
        WindowRegistry::setMdiArea(&area);
        open();
        auto *sub = qobject_cast<QMdiSubWindow *>(m_window->parentWidget());
        QVERIFY(sub);
        QCOMPARE(m_library->summary(), QStringList({"OpenFpctrl(COM1)"}));
        sub->close(); // the frame's close box
        // The port must be released by the close itself: this check stands before the deferred
        // deletion is run.
        QCOMPARE(m_library->summary(), QStringList({"OpenFpctrl(COM1)", "CloseFpctrl()"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find(QStringLiteral("Form_auditoria")));
        // The area is a local of this test, so the registry must let go of it before the function
        // returns.
        WindowRegistry::setMdiArea(nullptr);
    }

    void buttonsSendTheirCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("firstTrace");

        // These two days show the field layouts. The fiscal commands write day, month, year:
        // 050113 and 100113. The audit command writes a 0 and then year, month, day: 0130105 and
        // 0130110. The numbers 1 and 12 take six digits after I3A and U3A, and seven after RF.
        const QDate d1(2013, 1, 5), d2(2013, 1, 10);
        const QString fiscalByDate = "**Impresión de los Datos de la Memoria Fiscal Por Fecha...**";
        const QString uploadByDate = "**Carga de los Datos de la Memoria Fiscal Por Fecha...**";
        const QString auditByDate =
            "**Impresión de los Datos de la Memoria de Auditoria Por Fecha...**";
        const QString fiscalByZ =
            "**Impresión de los Datos de la Memoria Fiscal Por Numero de Z...**";
        const QString uploadByZ = "**Carga de los Datos de la Memoria Fiscal Por Numero de Z...**";
        const QString auditByNumber =
            "**Impresión de los Datos de la Memoria de Auditoria por Rango de Números..**";
        const QString state = "Imprimiendo Estado de la Memoria de Auditoria";

        QTest::newRow("Command1") << "Command1" << d1 << d2 << "0001"
                                  << "0012"
                                  << "SendCmd(I2A050113100113)" << fiscalByDate;
        QTest::newRow("Command8") << "Command8" << d1 << d2 << "0001"
                                  << "0012"
                                  << "UploadReportCmd(U2A050113100113, Lectura.txt)"
                                  << uploadByDate;
        QTest::newRow("btnImpMemAudFech") << "btnImpMemAudFech" << d1 << d2 << "0001"
                                          << "0012"
                                          << "SendCmd(Rf01301050130110)" << auditByDate;
        QTest::newRow("Command3") << "Command3" << d1 << d2 << "0001"
                                  << "0012"
                                  << "SendCmd(I3A000001000012)" << fiscalByZ;
        QTest::newRow("Command9") << "Command9" << d1 << d2 << "0001"
                                  << "0012"
                                  << "UploadReportCmd(U3A000001000012, Reporte.txt)" << uploadByZ;
        QTest::newRow("btnImpAudNum") << "btnImpAudNum" << d1 << d2 << "0001"
                                      << "0012"
                                      << "SendCmd(RF00000010000012)" << auditByNumber;
        // The order check refuses a start after the end, not an equal one, in spite of the word
        // Mayor in its message.
        QTest::newRow("same day passes") << "Command1" << d2 << d2 << ""
                                         << ""
                                         << "SendCmd(I2A100113100113)" << fiscalByDate;
        // The command holds two-digit years, 311299 and 010200, in which the first date looks
        // later. The range passes because the order is judged on the full dates, 1999 before 2100.
        QTest::newRow("centuries apart")
            << "Command1" << QDate(1999, 12, 31) << QDate(2100, 2, 1) << ""
            << ""
            << "SendCmd(I2A311299010200)" << fiscalByDate;
        QTest::newRow("both 0001") << "btnImpAudNum" << d1 << d2 << "0001"
                                   << "0001"
                                   << "SendCmd(RF00000010000001)" << auditByNumber;
        // Compared as text, 9 would come after 10 and the range would be refused; as numbers it is
        // in order.
        QTest::newRow("9 to 10 as numbers") << "Command3" << d1 << d2 << "9"
                                            << "10"
                                            << "SendCmd(I3A000009000010)" << fiscalByZ;
        QTest::newRow("0009 to 0010")
            << "Command9" << d1 << d2 << "0009"
            << "0010"
            << "UploadReportCmd(U3A000009000010, Reporte.txt)" << uploadByZ;
        // An empty box counts as zero and is sent as 000000, without a message.
        QTest::newRow("both empty") << "Command3" << d1 << d2 << ""
                                    << ""
                                    << "SendCmd(I3A000000000000)" << fiscalByZ;
        // The boxes end up with 0002 and 0003: the letter, the punctuation and the blank are
        // dropped, and the digits around them close up.
        QTest::newRow("only digits reach the command")
            << "btnImpAudNum" << d1 << d2 << "0a0;0 2"
            << "00%03"
            << "SendCmd(RF00000020000003)" << auditByNumber;
        // The state of the memory: no check, no dates, no numbers.
        QTest::newRow("Command13") << "Command13" << d2 << d1 << "9"
                                   << "1"
                                   << "SendCmd(E)" << state;
        QTest::newRow("Command14") << "Command14" << d2 << d1 << "9"
                                   << "1"
                                   << "SendCmd(E)" << state;
    }

    void buttonsSendTheirCommands()
    {
        QFETCH(QString, button);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, n1);
        QFETCH(QString, n2);
        QFETCH(QString, call);
        QFETCH(QString, firstTrace);
        open();
        fill(from, to, n1, n2);
        // Forgets the OpenFpctrl of the window's opening, so that the summary below must hold
        // exactly one call.
        m_library->clear();
        // A negative status with error 0 still counts as success. It also shows the trace form of
        // a negative word: -2 is written as its two's complement, FFFFFFFE.
        m_library->setWords(-2, 0);
        ScriptedBoxes boxes;
        // Starts after the window has opened, so the port's opening lines are in another file and
        // exactly two lines remain: the step and its result.
        TraceCapture trace;
        Gui::click(this->button(button));
        QCOMPARE(m_library->summary(), QStringList({call}));
        // The operation's name is the part before the parenthesis: SendCmd(E) gives SendCmd, the
        // word that begins the result line.
        const QString op = call.left(call.indexOf('('));
        QCOMPARE(trace.texts(),
                 QStringList({firstTrace, op + " = True status = FFFFFFFE error = 0"}));
        QCOMPARE(boxes.count(), 0);
    }

    void numbersFillTheirFieldsWidth_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<QString>("call"); // empty: refused as too long
        // One number used at both ends, with the command expected from the Z buttons and from the
        // audit button. An empty command means that the number does not fit: 1234567 is too long
        // for the six digits of a Z but fills the seven of the audit range, and 12345678 fits
        // neither.
        const struct
        {
            const char *n, *z, *audit;
        } rows[] = {{"9", "I3A000009000009", "RF00000090000009"},
                    {"123", "I3A000123000123", "RF00001230000123"},
                    {"0001", "I3A000001000001", "RF00000010000001"},
                    {"45678", "I3A045678045678", "RF00456780045678"},
                    {"1234567", "", "RF12345671234567"},
                    {"12345678", "", ""}};
        for (const auto &r : rows) {
            const QString z = *r.z ? QString("SendCmd(%1)").arg(r.z) : QString();
            const QString upload =
                *r.z ? QString("UploadReportCmd(U%1, Reporte.txt)").arg(r.z + 1) : QString();
            const QString audit = *r.audit ? QString("SendCmd(%1)").arg(r.audit) : QString();
            QTest::addRow("Command3 %s", r.n) << "Command3" << r.n << r.n << z;
            QTest::addRow("Command9 %s", r.n) << "Command9" << r.n << r.n << upload;
            QTest::addRow("btnImpAudNum %s", r.n) << "btnImpAudNum" << r.n << r.n << audit;
        }
        // Each end is padded by itself to the full width, whatever the length of the other: 123
        // becomes 000123 beside 045678.
        QTest::newRow("123 to 45678") << "Command3"
                                      << "123"
                                      << "45678"
                                      << "SendCmd(I3A000123045678)";
        QTest::newRow("9 to 10") << "btnImpAudNum"
                                 << "9"
                                 << "10"
                                 << "SendCmd(RF00000090000010)";
    }
    void numbersFillTheirFieldsWidth()
    {
        QFETCH(QString, button);
        QFETCH(QString, n1);
        QFETCH(QString, n2);
        QFETCH(QString, call);
        open();
        fill(QDate(2013, 1, 5), QDate(2013, 1, 10), n1, n2);
        m_library->clear();
        ScriptedBoxes boxes;
        Gui::click(this->button(button));
        // A number that is too long must stop the job before the printer is reached: no call at
        // all and one message. Cutting it to the field's width would ask for another range.
        if (call.isEmpty()) {
            QVERIFY(m_library->calls().isEmpty());
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt,
                     QStringLiteral("El número es demasiado largo para esta consulta"));
            QCOMPARE(boxes.last().estilo, int(Mensajes::vbOKOnly));
            QCOMPARE(boxes.last().titulo, QStringLiteral("Dovrana"));
        } else {
            QCOMPARE(m_library->summary(), QStringList({call}));
            QCOMPARE(boxes.count(), 0);
        }
    }

    // The buttons of one range share a message, except that the audit by number speaks of # where
    // the two fiscal ones speak of Z.
    void refusedRanges_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString dates = "Fecha Final debe ser Mayor que Fecha Inicial";
        const QString z = "Z Final debe ser Mayor que Z Inicial";
        QTest::newRow("Command1") << "Command1" << dates;
        QTest::newRow("Command8") << "Command8" << dates;
        QTest::newRow("btnImpMemAudFech") << "btnImpMemAudFech" << dates;
        QTest::newRow("Command3") << "Command3" << z;
        QTest::newRow("Command9") << "Command9" << z;
        QTest::newRow("btnImpAudNum") << "btnImpAudNum"
                                      << "# Final debe ser Mayor que # Inicial";
    }

    void refusedRanges()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        open();
        // "Desde" one day after "Hasta"; 12 after 0011 (as numbers).
        fill(QDate(2013, 1, 11), QDate(2013, 1, 10), "12", "0011");
        m_library->clear();
        ScriptedBoxes boxes;
        TraceCapture trace;
        Gui::click(this->button(button));
        // The range is checked before anything is sent, though after the first trace line, which
        // is why the trace still holds one entry.
        QVERIFY(m_library->calls().isEmpty());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, message);
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbOKOnly));
        QCOMPARE(boxes.last().titulo, QStringLiteral("Dovrana"));
        QCOMPARE(trace.texts().size(), 1); // only the first trace line
    }

    // The copies by date print the documents of every day of the range, the
    // last day's too, whether a Z has closed that day or not.
    void copiesByDateTakeTheRangesLastDay_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("last day closed by its Z") << true;
        QTest::newRow("last day still open") << false;
    }
    void copiesByDateTakeTheRangesLastDay()
    {
        QFETCH(bool, closed);
        TraceCapture datos; // a data folder of its own: a fresh fiscal memory
        auto printer = std::make_shared<VirtualFiscalPrinter>();
        // The clock's lambda holds the same shared QDateTime, so moving *now forward changes the
        // printer's time without setting the clock again.
        auto now = std::make_shared<QDateTime>(QDate(2013, 1, 9), QTime(18, 0));
        printer->setClock([now] { return *now; });
        mdFPCtrl::instalar(printer);
        // Invoice 1 on the 9th, closed by its Z; invoice 2 on the 10th.
        qint32 status = 0, error = 0;
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        // Each document is a customer line that opens it, one taxed item and the closing 101:
        // 10.00 on the first invoice, 20.00 on the second. I0Z between them closes the day of the
        // first.
        QStringList commands{"iS*Uno", "!000000100000001000Vacuna", "101", "I0Z",
                             "iS*Dos", "!000000200000001000Vacuna", "101"};
        if (closed)
            commands << "I0Z";
        for (const QString &c : commands) {
            // The clock moves to the 10th just before the second invoice opens, after the Z has
            // closed the 9th.
            if (c == "iS*Dos")
                *now = now->addDays(1);
            QVERIFY2(mdFPCtrl::SendCmd(status, error, c), qPrintable(c));
        }
        // Releases the port so that the window opens it by itself, as it does in the other tests.
        QVERIFY(mdFPCtrl::CloseFpctrl());
        *now = now->addDays(1);

        open();
        // The dates are entered as a person would, through the keyboard, because the range the
        // window takes from its pickers is what decides whether the last day is included.
        typeDate("DTPicker1", QDate(2013, 1, 9));
        typeDate("DTPicker4", QDate(2013, 1, 10));
        ScriptedBoxes boxes;
        QTest::mouseClick(button("btnImpMemAudFech"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        // The clock has gone on to the 11th, so the copies are on that day's roll and the original
        // invoices, printed on the 9th and 10th, cannot be counted by mistake.
        QFile f(VirtualFiscalPrinter::rollPath(now->date()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList copies;
        for (const QString &l : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
            copies << l.mid(10); // "HH:mm:ss  "
        // Drops what was printed before the heading of this range, so the count below covers the
        // copies of this job: one mark for each invoice.
        copies = copies.mid(copies.indexOf("COPIAS DEL 09-01-2013 AL 10-01-2013"));
        QCOMPARE(copies.count("*** COPIA ***"), 2);
        QVERIFY2(copies.contains("FACTURA 00000001") && copies.contains("FACTURA 00000002"),
                 qPrintable(copies.join('\n')));
        // Done here and not left to cleanup(), because datos ends with this function and the
        // port's close would then be traced outside its folder.
        WindowRegistry::unloadAll(); // the port closed while this printer is installed
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window = nullptr;
    }

    void reopensThePortAnotherJobClosed()
    {
        TestDatabases::reset({"configuracion"});
        TestDatabases::exec(QStringLiteral("update configuracion set fiscal = 1"));
        open();
        ScriptedBoxes boxes;
        boxes.answerYes();
        MenuFiscal::Reporte_X(); // opens and closes the port behind the window
        m_library->clear();
        Gui::click(button("Command13"));
        // The report has left the port closed, and the window notices it from the port's state,
        // not from its own earlier open. The first click therefore opens the port and then sends;
        // the second finds it open and sends at once.
        QCOMPARE(m_library->summary(), QStringList({"OpenFpctrl(COM1)", "SendCmd(E)"}));
        m_library->clear();
        Gui::click(button("Command14"));
        QCOMPARE(m_library->summary(), QStringList({"SendCmd(E)"}));
    }

    void printerErrorOrAClosedPortIsTold()
    {
        open();
        ScriptedBoxes boxes;
        TraceCapture trace;
        // The call itself succeeds and the error word alone tells of the failure, so a window that
        // looked just at the Boolean would show nothing.
        m_library->setWords(0x60, 0x41); // answered, but the printer reports an error
        Gui::click(button("Command1"));
        QCOMPARE(trace.texts().last(), QStringLiteral("SendCmd = True status = 60 error = 41"));
        QCOMPARE(boxes.count(), 1);
        // It answered: a refusal with its word, not silence.
        QCOMPARE(boxes.last().prompt,
                 QStringLiteral("La impresora fiscal rechazó el reporte: error 41; la memoria "
                                "fiscal por fecha no fue impresa"));

        // The port closed behind the window and does not open again: nothing is sent.
        m_library->setWords(0, 0);
        TestDatabases::reset({"configuracion"});
        TestDatabases::exec(QStringLiteral("update configuracion set fiscal = 1"));
        boxes.clear();
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        // Set after the X report, which needs to open the port itself; from here on each attempt
        // to open fails.
        m_library->answer(QStringLiteral("OpenFpctrl"), 0);
        m_library->clear();
        boxes.clear();
        Gui::click(button("Command13"));
        // The failed open is the single call: E is not sent to a closed port, and the message
        // speaks of a printer that did not respond, not of a refusal.
        QCOMPARE(m_library->summary(), QStringList({"OpenFpctrl(COM1)"}));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QStringLiteral("La impresora fiscal no respondió: el estado "
                                                     "de la memoria de auditoría no fue impreso"));
    }

    void failingCommandIsTold()
    {
        open();
        // Here the call itself fails while both words stay 0, the opposite of the refusal tested
        // above. The result decides, so the user is told that there was no response, and which
        // file was not written.
        m_library->answer(QStringLiteral("UploadReportCmd"), 0);
        ScriptedBoxes boxes;
        TraceCapture trace;
        Gui::click(button("Command8"));
        QCOMPARE(trace.texts().last(),
                 QStringLiteral("UploadReportCmd = False status = 0 error = 0"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QStringLiteral(
                     "La impresora fiscal no respondió: el archivo Lectura.txt no fue escrito"));
    }
};

QTEST_MAIN(TstFormAuditoria)
#include "tst_form_auditoria.moc"
