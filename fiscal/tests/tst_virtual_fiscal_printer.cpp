#include "Cp1252.h"
#include "FiscalJournal.h"
#include "RecordingFiscal.h"
#include "VirtualFiscalPrinter.h"
#include "mdFPCtrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The virtual fiscal printer through the system's calls: its memory, its
// paper roll and its upload files in a data folder of the test's own.
class TstVirtualFiscalPrinter : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    std::shared_ptr<VirtualFiscalPrinter> m_printer;
    QDateTime m_now;
    qint32 m_status = 0;
    qint32 m_error = 0;

    void install()
    {
        m_printer = std::make_shared<VirtualFiscalPrinter>();
        m_printer->setClock([this] { return m_now; });
        mdFPCtrl::instalar(m_printer);
    }
    bool send(const QString &command) { return mdFPCtrl::SendCmd(m_status, m_error, command); }
    void sendAll(const QStringList &commands)
    {
        for (const QString &c : commands)
            QVERIFY2(send(c), qPrintable(c + " error " + QString::number(m_error)));
    }
    // What the printer printed on a day, without the times.
    QStringList roll(const QDate &day) const
    {
        QFile f(VirtualFiscalPrinter::rollPath(day));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QString &l : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
            out << l.mid(10); // "HH:mm:ss  "
        return out;
    }
    // The memory as a restart finds it.
    static QJsonObject memory() { return VirtualFiscalPrinter::storedMemory(); }
    // The commands the memory holds, in order: the closed documents' and
    // the open one's.
    static QStringList commandsHeld(const QJsonObject &m)
    {
        QStringList out;
        QJsonArray docs = m["day"].toObject()["documents"].toArray();
        if (m.contains("open"))
            docs.append(m["open"]);
        for (const QJsonValue &d : docs)
            for (const QJsonValue &l : d.toObject()["lines"].toArray())
                out << l.toString();
        return out;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(data), data.size());
    }
    static QString fileText(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // One invoice: an exempt item of 10,00 and 2 × 100,00 at the general rate.
    static QStringList invoice(const QString &customer)
    {
        return {"iS*" + customer, " 000000100000001000Consulta", "!000001000000002000Vacuna",
                "101"};
    }
    // One invoice of `items` items, alternately those of invoice().
    static QStringList invoiceOf(const QString &customer, int items)
    {
        const QStringList two = invoice(customer);
        QStringList out{two.first()};
        for (int i = 0; i < items; ++i)
            out << two.at(1 + i % 2);
        return out << two.last();
    }

private slots:
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_data->path().toUtf8());
        m_now = QDateTime(QDate(2013, 1, 5), QTime(9, 30));
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl(QStringLiteral("COM1")));
    }
    void cleanup() { mdFPCtrl::instalar(nullptr); }

    void keepsItsFilesInTheDataFolder()
    {
        QCOMPARE(VirtualFiscalPrinter::dataFolder(), m_data->path() + "/dovrana/fiscal");
        qputenv("XDG_DATA_HOME", "");
        QCOMPARE(VirtualFiscalPrinter::dataFolder(),
                 QDir::homePath() + "/.local/share/dovrana/fiscal");
        qputenv("XDG_DATA_HOME", m_data->path().toUtf8());
    }

    void closedPortOrUnknownCommandFails()
    {
        QVERIFY(mdFPCtrl::CloseFpctrl());
        QVERIFY(!send("I0X"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::NoConnection));
        QCOMPARE(m_status, qint32(VirtualFiscalPrinter::NotConnected));
        QVERIFY(!mdFPCtrl::CloseFpctrl());      // closing a closed port
        QVERIFY(!mdFPCtrl::OpenFpctrl("COM2")); // no printer there
        QVERIFY(!send("I0X"));
        QVERIFY(!mdFPCtrl::UploadReportCmd(m_status, m_error, "U2A050113100113", "Lectura.txt"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::NoConnection));
        QString answer = "x";
        QVERIFY(!mdFPCtrl::UploadStatusCmd(m_status, m_error, "S3", answer));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::NoConnection));
        QCOMPARE(answer, QString());
        QVERIFY(roll(m_now.date()).isEmpty());

        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        for (const char *bad : {"ZZZ", "I0x", "I0XX", "U2A050113100113", "", "S3"}) {
            QVERIFY2(!send(bad), bad);
            QCOMPARE(m_error, qint32(VirtualFiscalPrinter::UnknownCommand));
        }
        // A status read answers only what it is asked; nothing is printed.
        for (const char *bad : {"S2", "I0X", "PT120008002200"}) {
            QVERIFY2(!mdFPCtrl::UploadStatusCmd(m_status, m_error, bad, answer), bad);
            QCOMPARE(m_error, qint32(VirtualFiscalPrinter::UnknownCommand));
        }
        QVERIFY(mdFPCtrl::UploadStatusCmd(m_status, m_error, "S3", answer));
        QCOMPARE(answer, QString("160008002200")); // as it leaves the factory
        QVERIFY(mdFPCtrl::UploadStatusCmd(m_status, m_error, "S1", answer));
        QCOMPARE(answer, QString("0").leftJustified(21, '0')); // no document closed yet
        QVERIFY(roll(m_now.date()).isEmpty());
        for (const char *bad : {"I2A0501131001", "I2A320113100113", "I2A100113050113",
                                "RF0000010000000", "3", "101"}) {
            QVERIFY2(!send(bad), bad);
            QVERIFY(m_error == VirtualFiscalPrinter::BadParameter ||
                    m_error == VirtualFiscalPrinter::WrongState);
        }
        QVERIFY(send("I0X"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::NoError));
        QCOMPARE(m_status, qint32(VirtualFiscalPrinter::Ready));
    }

    void xShowsTheDaySinceTheLastZ()
    {
        sendAll(invoice("Peña"));
        sendAll(invoice("Pérez"));
        QVERIFY(send("I0X"));
        const QStringList x = roll(m_now.date());
        const QStringList report = x.mid(x.indexOf("REPORTE X 0001"));
        QVERIFY(report.contains("FACTURAS 2  DESDE 00000001 HASTA 00000002"));
        QVERIFY(report.contains("  EXENTO 20,00"));
        QVERIFY(report.contains("  BI G (16,00%) 400,00"));
        QVERIFY(report.contains("  IVA G (16,00%) 64,00"));
        QVERIFY(report.contains("  TOTAL FACTURAS 484,00"));
        // Each document kept whole, its commands in order.
        const QJsonArray docs = memory()["day"].toObject()["documents"].toArray();
        QCOMPARE(docs.size(), 2);
        QStringList lines;
        for (const QJsonValue &l : docs.at(1).toObject()["lines"].toArray())
            lines << l.toString();
        QCOMPARE(lines, invoice("Pérez"));
        QCOMPARE(docs.at(1).toObject()["total"].toInteger(), 24200);

        // Z numbers itself and closes the day; the next X starts from zero.
        QVERIFY(send("I0Z"));
        QVERIFY(roll(m_now.date()).contains("REPORTE Z 0001"));
        QVERIFY(send("I0X"));
        QStringList after = roll(m_now.date());
        after = after.mid(after.indexOf("REPORTE X 0002"));
        QVERIFY(after.contains("FACTURAS 0  DESDE 00000000 HASTA 00000000"));
        QVERIFY(after.contains("  TOTAL FACTURAS 0,00"));

        // The memory outlives the program: another run goes on numbering.
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        sendAll(invoice("Rojas"));
        QVERIFY(send("I0Z"));
        const QJsonArray zs = memory()["z"].toArray();
        QCOMPARE(zs.size(), 2);
        QCOMPARE(zs.at(1).toObject()["number"].toInteger(), 2);
        QCOMPARE(zs.at(1).toObject()["invoices"].toObject()["first"].toInteger(), 3);
        QVERIFY(roll(m_now.date()).contains("FACTURA 00000003"));
    }

    // The tax of a rate is rounded to the cent, half a cent upwards, on the
    // invoice and in the X and Z reports that add it up.
    void taxIsRoundedToTheCent_data()
    {
        QTest::addColumn<QString>("price"); // ten digits, two decimals
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("total");
        QTest::newRow("10,05: 1,608 is 1,61") << "0000001005"
                                              << "1,61"
                                              << "11,66";
        QTest::newRow("10,03: 1,6048 is 1,60") << "0000001003"
                                               << "1,60"
                                               << "11,63";
    }
    void taxIsRoundedToTheCent()
    {
        QFETCH(QString, price);
        QFETCH(QString, tax);
        QFETCH(QString, total);
        sendAll({"iS*Cliente", "!" + price + "00001000Vacuna", "101"});
        QStringList printed = roll(m_now.date());
        QVERIFY2(printed.contains("IVA G " + tax), qPrintable(printed.join('\n')));
        QVERIFY(printed.contains("TOTAL " + total));
        for (const char *report : {"I0X", "I0Z"}) {
            QVERIFY(send(report));
            printed = roll(m_now.date());
            const QStringList lines =
                printed.mid(printed.lastIndexOf(QRegularExpression("REPORTE [XZ] \\d{4}")));
            QVERIFY2(lines.contains("  IVA G (16,00%) " + tax), qPrintable(lines.join('\n')));
            QVERIFY2(lines.contains("  TOTAL FACTURAS " + total), qPrintable(lines.join('\n')));
        }
    }

    // Items of the largest size: once the document's sums would not count
    // exactly the item is refused with BadParameter, never printed wrapped.
    void sumsThatWouldOverflowAreRefused()
    {
        const QString largest = "!9999999999"
                                "99999999"
                                "Equipo";
        QVERIFY(send("iS*Cliente"));
        int taken = 0;
        while (taken < 20 && send(largest))
            ++taken;
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::BadParameter));
        QVERIFY2(taken >= 1 && taken < 8, qPrintable(QString::number(taken)));
        // What was taken closes with the sums of its items.
        QVERIFY(send("101"));
        const QJsonObject done =
            memory()["day"].toObject()["documents"].toArray().last().toObject();
        const qint64 item = (9999999999LL * 99999999LL + 500) / 1000;
        QCOMPARE(done["base"].toArray()[1].toInteger(), taken * item);
        QCOMPARE(done["tax"].toArray()[1].toInteger(), (taken * item * 1600 + 5000) / 10000);
        const QRegularExpression negative(" -\\d");
        for (const QString &l : roll(m_now.date()))
            QVERIFY2(!l.contains(negative), qPrintable(l));
    }

    // A day whose sums already stand near the 64-bit limit: one more invoice
    // whose own sums fit is refused when the day's would not, on the day as
    // a starting printer reads it, on a day after a Z report, and on the day
    // the running printer reads again (another process changed its files),
    // having counted the day before; and each document of the day counted once.
    void daySumsAreChecked_data()
    {
        QTest::addColumn<bool>("trasZ");   // the day follows a Z report
        QTest::addColumn<bool>("releida"); // the running printer reads the memory again
        QTest::newRow("the same day") << false << false;
        QTest::newRow("after a Z") << true << false;
        QTest::newRow("after a reload") << false << true;
    }
    void daySumsAreChecked()
    {
        QFETCH(bool, trasZ);
        QFETCH(bool, releida);
        // (Each row's memory is a new one: the test's data folder.)
        if (trasZ)
            sendAll(QStringList{invoice("Ana")} + QStringList{"I0Z"});
        sendAll({"iS*Eva", " 000000100000001000Consulta", "101"});
        // An item counts the day as it stands (Eva's 10,00), then is annulled.
        sendAll({"iS*Pre", " 000000100000001000Consulta", "7"});
        // Eva's invoice made large: 25,00 below the limit of the day's total.
        QJsonObject m = memory();
        QJsonObject day = m["day"].toObject();
        QJsonArray docs = day["documents"].toArray();
        QJsonObject eva = docs.last().toObject();
        const qint64 casi = std::numeric_limits<qint64>::max() - 2500;
        eva["total"] = casi;
        eva["base"] = QJsonArray{casi, 0, 0, 0};
        docs.replace(docs.size() - 1, eva);
        day["documents"] = docs;
        m["day"] = day;
        m.remove("checkpoint");
        writeBytes(VirtualFiscalPrinter::memoryPath(), QJsonDocument(m).toJson());
        QVERIFY(QFile::remove(VirtualFiscalPrinter::journalPath()));
        if (!releida) {
            install();
            QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        }

        // 10,00 fits the day twice, each document counted once.
        sendAll({"iS*Rosa", " 000000100000001000Consulta", "101"});
        sendAll({"iS*Luz", " 000000100000001000Consulta", "101"});
        QVERIFY(send("iS*Mar"));
        QVERIFY(!send(" 000000100000001000Consulta"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::BadParameter));
        QVERIFY(send("7"));
        // Eva's, Rosa's, Luz's
        QCOMPARE(memory()["day"].toObject()["documents"].toArray().size(), 3);
    }

    // A journal with a record missing in the middle (each left whole, its
    // hash valid) is damage, not a crash's torn end: it is not replayed with
    // a hole but refused, and left as it is.
    void journalWithAHoleIsRefused()
    {
        sendAll(invoice("Ana"));
        sendAll(invoice("Eva"));
        const QString path = VirtualFiscalPrinter::journalPath();
        QList<QByteArray> records = bytesOf(path).split('\n');
        QVERIFY(records.size() > 5);
        records.removeAt(3);
        const QByteArray holed = records.join('\n');
        writeBytes(path, holed);
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        bool ok = true;
        VirtualFiscalPrinter::storedMemory(&ok);
        QVERIFY(!ok);
        QVERIFY(!send("iS*Rosa"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::MemoryUnreadable));
        QCOMPARE(bytesOf(path), holed);
    }

    // A record the disk took only half of (the file may grow no further) is
    // refused, and cut off before the next record is appended: a restart
    // then reads every record whole.
    void halfWrittenRecordIsCutBeforeTheNext()
    {
        sendAll({"iS*Ana", " 000000100000001000Consulta"});
        const QString path = VirtualFiscalPrinter::journalPath();
        const qint64 whole = QFileInfo(path).size();
        const auto previo = std::signal(SIGXFSZ, SIG_IGN);
        rlimit antes{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &antes) == 0);
        rlimit corto = antes;
        corto.rlim_cur = rlim_t(whole + 20);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &corto) == 0);
        const bool tomado = send("!000001000000002000Vacuna");
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, previo);
        QVERIFY(!tomado);
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::CannotWrite));
        QCOMPARE(QFileInfo(path).size(), whole + 20); // half a record on the disk

        sendAll({"!000001000000002000Vacuna", "101"});
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        bool ok = false;
        const QJsonObject m = VirtualFiscalPrinter::storedMemory(&ok);
        QVERIFY(ok);
        const QJsonArray docs = m["day"].toObject()["documents"].toArray();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].toObject()["items"].toArray().size(), 2);
        QCOMPARE(docs[0].toObject()["total"].toInteger(), 1000 + 20000 + 3200);
    }

    // A record the disk took only part of (the file may grow no further),
    // longer than the record appended once it may grow again: what it left
    // is cut off before that record, so the journal ends at its last whole
    // record and a restart reads every record whole, none torn.
    void partOfARefusedRecordIsNotLeftBehindAShorterOne()
    {
        const QString path = m_data->path() + "/diario";
        FiscalJournal diario(path);
        QList<QJsonObject> efectos;
        QVERIFY(diario.load(1, efectos));
        QVERIFY(diario.append({{"n", 1}}));
        const qint64 whole = diario.size();
        const auto previo = std::signal(SIGXFSZ, SIG_IGN);
        rlimit antes{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &antes) == 0);
        rlimit corto = antes;
        corto.rlim_cur = rlim_t(whole + 200);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &corto) == 0);
        const bool tomado = diario.append({{"n", QString(400, u'x')}});
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, previo);
        QVERIFY(!tomado);
        QCOMPARE(QFileInfo(path).size(), whole + 200); // part of a record on the disk

        QVERIFY(diario.append({{"n", 3}}));
        QCOMPARE(QFileInfo(path).size(), diario.size());
        FiscalJournal tras(path);
        QVERIFY(tras.load(1, efectos));
        QCOMPARE(efectos, (QList<QJsonObject>{{{"n", 1}}, {{"n", 3}}}));
        QVERIFY(!tras.droppedTornRecord());
    }

    // The status read of the last document closed: its kind, number, total
    // and customer, kept across a Z report and a restart; the status word
    // says whether a document is open now.
    void lastDocumentIsAnswered()
    {
        QString answer;
        sendAll({"i01Nombre: Ana", "i02Cedula: V-123", "!000001000000002000Vacuna", "101"});
        QVERIFY(mdFPCtrl::UploadStatusCmd(m_status, m_error, "S1", answer));
        QCOMPARE(answer, QString("F00000001000000023200Cedula: V-123"));
        QCOMPARE(m_status, qint32(VirtualFiscalPrinter::Ready));
        sendAll({"i02Cedula: V-9", "d!000000100000001000Gasa", "f01000000001120"});
        sendAll({"i02Cedula: V-7", "!000000100000001000Gasa"});
        QVERIFY(mdFPCtrl::UploadStatusCmd(m_status, m_error, "S1", answer));
        QCOMPARE(answer, QString("N00000001000000001160Cedula: V-9"));
        QCOMPARE(m_status, qint32(VirtualFiscalPrinter::DocumentOpen));
        sendAll({"7", "I0Z"});
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        QVERIFY(mdFPCtrl::UploadStatusCmd(m_status, m_error, "S1", answer));
        QCOMPARE(answer, QString("N00000001000000001160Cedula: V-9"));
    }

    void zWaitsForTheOpenDocument()
    {
        sendAll({"iS*Cliente", " 000000100000001000Consulta"});
        QCOMPARE(m_status, qint32(VirtualFiscalPrinter::DocumentOpen));
        QVERIFY(!send("I0Z"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::WrongState));
        QVERIFY(!send("d0000000100000001000Devolucion")); // a credit-note line in an invoice
        QVERIFY(send("101"));
        QVERIFY(send("I0Z"));
    }

    // The credit note as the system sends it: headers, return items flagged
    // like the invoice's, the closing with the amount.
    void creditNoteClosesWithTheAmountSent()
    {
        sendAll({"i01Nombre: Ana Rojas", "i05Factura: 123  Impresora: Z1A000123",
                 "d!000000100000002000GASAS", "d 000000050000001000JERINGA",
                 "d 000000099900001000CONSULTA", "f01000000003739"});
        QCOMPARE(m_status, qint32(VirtualFiscalPrinter::Ready));
        const QJsonObject nota = memory()["day"].toObject()["documents"].toArray().at(0).toObject();
        QCOMPARE(nota["kind"].toString(), QString("creditNote"));
        QCOMPARE(nota["base"].toArray(), (QJsonArray{1499, 2000, 0, 0}));
        QCOMPARE(nota["tax"].toArray(), (QJsonArray{0, 320, 0, 0}));
        QCOMPARE(nota["total"].toInteger(), 3819);
        QCOMPARE(nota["amountSent"].toInteger(), 3739);
        // The older form of the items still makes a credit note.
        sendAll({"d0000000100000001000Devolucion", "101"});
        QVERIFY(send("I0X"));
        const QStringList x = roll(m_now.date());
        const QStringList report = x.mid(x.indexOf("REPORTE X 0001"));
        QVERIFY(report.contains("FACTURAS 0  DESDE 00000000 HASTA 00000000"));
        QVERIFY(report.contains("NOTAS DE CREDITO 2  DESDE 00000001 HASTA 00000002"));
        QVERIFY(report.contains("  TOTAL NOTAS DE CREDITO 48,19"));
    }

    void creditNoteFieldsAndStates_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("error");
        const int bad = VirtualFiscalPrinter::BadParameter,
                  wrong = VirtualFiscalPrinter::WrongState;
        const QStringList nota{"d 000000050000001000JERINGA"};
        QTest::newRow("9-digit price") << QStringList() << "d!00000010000002000GASAS" << bad;
        QTest::newRow("letter in the quantity") << QStringList() << "d 00000005000000x000X" << bad;
        QTest::newRow("flag of no rate") << QStringList() << "d$000000050000001000X" << bad;
        QTest::newRow("d alone") << QStringList() << "d" << bad;
        // An item of nothing: no amount the day could hold.
        QTest::newRow("return item of quantity 0")
            << QStringList() << "d 000000050000000000JERINGA" << bad;
        QTest::newRow("invoice item of quantity 0")
            << QStringList() << " 000000100000000000Consulta" << bad;
        QTest::newRow("11-digit amount") << nota << "f0100000000373" << bad;
        QTest::newRow("13-digit amount") << nota << "f010000000037390" << bad;
        QTest::newRow("letter in the amount") << nota << "f01000000003a39" << bad;
        QTest::newRow("closing with nothing open") << QStringList() << "f01000000003739" << wrong;
        QTest::newRow("closing after the headers only")
            << QStringList{"i01Nombre: Ana"} << "f01000000003739" << wrong;
        QTest::newRow("closing an invoice")
            << QStringList{" 000000100000001000Consulta"} << "f01000000003739" << wrong;
        QTest::newRow("return item in an invoice")
            << QStringList{" 000000100000001000Consulta"} << "d 000000050000001000X" << wrong;
    }
    void creditNoteFieldsAndStates()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, command);
        sendAll(before);
        const QJsonObject antes = memory();
        QVERIFY(!send(command));
        QTEST(int(m_error), "error");
        QCOMPARE(memory(), antes);
        QCOMPARE(m_printer->heldMemory(), antes); // and the running printer's too
    }

    // The rates are programmed only on a fiscal day without documents; a
    // refusal leaves the memory as it was.
    void ratesAreProgrammedBetweenFiscalDays_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("error");
        const int ok = VirtualFiscalPrinter::NoError, bad = VirtualFiscalPrinter::BadParameter,
                  wrong = VirtualFiscalPrinter::WrongState;
        const QStringList dia = invoice("Cliente");
        QTest::newRow("a new printer") << QStringList() << "PT120008002200" << ok;
        QTest::newRow("right after a Z report")
            << dia + QStringList{"I0Z"} << "PT120008002200" << ok;
        QTest::newRow("after an X report of an empty day")
            << QStringList{"I0X"} << "PT120008002200" << ok;
        QTest::newRow("a document open") << QStringList{"iS*Cliente", " 000000100000001000Consulta"}
                                         << "PT120008002200" << wrong;
        QTest::newRow("a header line open")
            << QStringList{"i01Nombre: Ana"} << "PT120008002200" << wrong;
        QTest::newRow("after an invoice of the day") << dia << "PT120008002200" << wrong;
        QTest::newRow("after an X report of the day")
            << dia + QStringList{"I0X"} << "PT120008002200" << wrong;
        QTest::newRow("after a credit note of the day")
            << QStringList{"d 000000050000001000JERINGA", "f01000000000500"} << "PT120008002200"
            << wrong;
        QTest::newRow("two rates") << QStringList() << "PT12000800" << bad;
        QTest::newRow("a decimal comma") << QStringList() << "PT12,0008002200" << bad;
        QTest::newRow("thirteen digits") << QStringList() << "PT1200080022000" << bad;
        QTest::newRow("a letter") << QStringList() << "PT12000800220A" << bad;
        QTest::newRow("PT alone") << QStringList() << "PT" << bad;
    }
    void ratesAreProgrammedBetweenFiscalDays()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, command);
        QFETCH(int, error);
        sendAll(before);
        const QJsonObject antes = memory();
        m_now = m_now.addSecs(3600);
        QCOMPARE(send(command), error == VirtualFiscalPrinter::NoError);
        QCOMPARE(int(m_error), error);
        QString answer;
        QVERIFY(mdFPCtrl::UploadStatusCmd(m_status, m_error, "S3", answer));
        if (error != VirtualFiscalPrinter::NoError) {
            QCOMPARE(memory(), antes);
            QCOMPARE(m_printer->heldMemory(), antes);
            QCOMPARE(answer, QString("160008002200"));
            return;
        }
        QCOMPARE(answer, QString("120008002200"));
        const QJsonArray changes = memory()["rateChanges"].toArray();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).toObject()["date"].toString(), QString("2013-01-05T10:30:00"));
        QCOMPARE(changes.at(0).toObject()["rates"].toArray(), (QJsonArray{0, 1200, 800, 2200}));
        QStringList printed = roll(m_now.date());
        printed = printed.mid(printed.indexOf("PROGRAMACION DE TASAS"));
        QCOMPARE(printed, (QStringList{"PROGRAMACION DE TASAS", "TASAS G 12,00% R 8,00% A 22,00%",
                                       "PROGRAMADAS EL 05-01-2013 10:30:00"}));
    }

    // The programmed rates tax the documents after them, and the X and Z
    // reports print them with the time they took effect.
    void programmedRatesTaxAndArePrinted()
    {
        QVERIFY(send("I0X"));
        QVERIFY(roll(m_now.date()).contains("TASAS G 16,00% R 8,00% A 22,00%"));
        QVERIFY(send("PT125007502000"));
        sendAll(invoice("Cliente"));
        QVERIFY(roll(m_now.date()).contains("IVA G 25,00"));
        QCOMPARE(
            memory()["day"].toObject()["documents"].toArray().at(0).toObject()["total"].toInteger(),
            23500);
        for (const char *report : {"I0X", "I0Z"}) {
            QVERIFY(send(report));
            QStringList r = roll(m_now.date());
            r = r.mid(r.lastIndexOf(QRegularExpression("REPORTE [XZ] \\d+")));
            QCOMPARE(r.mid(2, 2), (QStringList{"TASAS G 12,50% R 7,50% A 20,00%",
                                               "PROGRAMADAS EL 05-01-2013 09:30:00"}));
            QVERIFY2(r.contains("  IVA G (12,50%) 25,00"), report);
            QVERIFY2(r.contains("  TOTAL FACTURAS 235,00"), report);
        }
        QCOMPARE(memory()["z"].toArray().at(0).toObject()["rates"].toArray(),
                 (QJsonArray{0, 1250, 750, 2000}));
    }

    // The memory and the roll hold every customer's name, identity number,
    // address and telephone: they are the owner's alone, and the files an
    // older version left readable are tightened at the next write.
    void filesAreTheOwnersAlone()
    {
        const QString folder = VirtualFiscalPrinter::dataFolder();
        QVERIFY(QDir().mkpath(folder + "/roll"));
        const auto abierta = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                             QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                             QFile::ExeOther;
        for (const QString &d : {folder, folder + "/roll"})
            QVERIFY(QFile::setPermissions(d, abierta));
        QFile viejo(VirtualFiscalPrinter::memoryPath());
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.write("{}");
        viejo.close();
        QVERIFY(viejo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::ReadOther));

        sendAll(invoice("Ana Rojas"));
        QVERIFY(send("I0Z"));
        QVERIFY(mdFPCtrl::UploadReportCmd(m_status, m_error, "U2A050113050113", "Lectura.txt"));
        const auto carpeta = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const auto archivo = QFile::ReadOwner | QFile::WriteOwner;
        const auto propios = [](const QString &path) {
            // The owner's bits and nobody else's; the "user" bits mirror them.
            return QFileInfo(path).permissions() &
                   ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        };
        for (const QString &d : {folder, folder + "/roll", folder + "/days"})
            QCOMPARE(propios(d), carpeta);
        sendAll(invoice("Eva Pérez")); // into the journal
        for (const QString &f :
             {VirtualFiscalPrinter::memoryPath(), VirtualFiscalPrinter::rollPath(m_now.date()),
              folder + "/days/Z0001.json", folder + "/Lectura.txt",
              VirtualFiscalPrinter::journalPath(), VirtualFiscalPrinter::markerPath()})
            QCOMPARE(propios(f), archivo);
    }

    void fiscalMemoryByDateAndNumber()
    {
        // One Z a day on the 4th, 5th, 10th and 11th.
        for (int day : {4, 5, 10, 11}) {
            m_now = QDateTime(QDate(2013, 1, day), QTime(20, 0));
            sendAll(invoice("Cliente"));
            QVERIFY(send("I0Z"));
        }
        const QString folder = VirtualFiscalPrinter::dataFolder();
        QVERIFY(mdFPCtrl::UploadReportCmd(m_status, m_error, "U2A050113100113", "Lectura.txt"));
        const QString byDate = fileText(folder + "/Lectura.txt");
        QVERIFY(byDate.startsWith("MEMORIA FISCAL DEL 05-01-2013 AL 10-01-2013\n"));
        QVERIFY(!byDate.contains("Z 0001") && byDate.contains("Z 0002") &&
                byDate.contains("Z 0003") && !byDate.contains("Z 0004"));
        QVERIFY(byDate.contains("REPORTES Z 2"));

        QVERIFY(mdFPCtrl::UploadReportCmd(m_status, m_error, "U3A000003000004", "Reporte.txt"));
        const QString byNumber = fileText(folder + "/Reporte.txt");
        QVERIFY(!byNumber.contains("Z 0002") && byNumber.contains("Z 0003") &&
                byNumber.contains("Z 0004"));
        QVERIFY(!QFile::exists(QDir::currentPath() + "/Reporte.txt"));

        // Printed, the same selection goes to the roll.
        QVERIFY(send("I3A000001000001"));
        QVERIFY(roll(m_now.date()).contains("MEMORIA FISCAL DEL Z 0001 AL Z 0001"));

        // Copies of invoices 2 and 3 from the audit memory, by number and by date.
        QVERIFY(send("RF00000020000003"));
        QStringList copies = roll(m_now.date());
        copies = copies.mid(copies.indexOf("COPIAS DE LAS FACTURAS 00000002 A 00000003"));
        QCOMPARE(copies.count("*** COPIA ***"), 2);
        QVERIFY(copies.contains("FACTURA 00000002") && copies.contains("FACTURA 00000003"));
        QVERIFY(send("Rf01301050130109"));
        copies = roll(m_now.date());
        copies = copies.mid(copies.indexOf("COPIAS DEL 05-01-2013 AL 09-01-2013"));
        QCOMPARE(copies.count("*** COPIA ***"), 1);
        QVERIFY(send("E"));
        QVERIFY(roll(m_now.date()).contains("DOCUMENTOS 4"));
    }

    void uploadTakesABareFileNameOnly()
    {
        for (const char *name : {"../Lectura.txt", "sub/Lectura.txt", "..\\Lectura.txt",
                                 "/tmp/Lectura.txt", "", ".."}) {
            QVERIFY2(!mdFPCtrl::UploadReportCmd(m_status, m_error, "U2A050113100113", name), name);
            QCOMPARE(m_error, qint32(VirtualFiscalPrinter::BadFileName));
        }
        QVERIFY(!QFile::exists(m_data->path() + "/dovrana/Lectura.txt"));
    }

    void unreadableMemoryIsLeftAlone()
    {
        QDir().mkpath(VirtualFiscalPrinter::dataFolder());
        QFile f(VirtualFiscalPrinter::memoryPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{ torn");
        f.close();
        QVERIFY(!send("I0Z"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::MemoryUnreadable));
        QCOMPARE(fileText(VirtualFiscalPrinter::memoryPath()), QStringLiteral("{ torn"));
    }

    // A printer process killed while it prints: every command it answered is
    // in the memory a restart finds, and no other but the one it was acting
    // on when it died.
    // Killed at whatever it was doing: every answered command is held, a
    // document's lines in the file before its closing synced them.
    void journalReplayedAfterAKillHoldsEveryAnsweredCommand_data()
    {
        QTest::addColumn<int>("items");  // of each invoice
        QTest::addColumn<int>("before"); // commands answered before the kill, at least
        QTest::newRow("invoices of two items") << 2 << 300;
        QTest::newRow("invoices of forty items, killed in one") << 40 << 3000;
    }
    void journalReplayedAfterAKillHoldsEveryAnsweredCommand()
    {
        QFETCH(int, items);
        QFETCH(int, before);
        QStringList commands;
        for (int i = 0; i < 400; ++i)
            commands << invoiceOf(QStringLiteral("Cliente %1").arg(i), items);
        const qsizetype length = items + 2;
        sendAll(commands.mid(0, length)); // the first whole memory written
        mdFPCtrl::CloseFpctrl();
        int answers[2];
        QVERIFY(::pipe(answers) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The printer's process: a byte down the pipe for each answer.
            ::close(answers[0]);
            VirtualFiscalPrinter p;
            qint32 status = 0, error = 0;
            p.OpenFpctrl("COM1");
            for (const QString &c : commands.mid(length))
                if (p.SendCmd(status, error, Cp1252::encode(c)) == 0 ||
                    ::write(answers[1], "1", 1) != 1)
                    ::_exit(1);
            ::_exit(0);
        }
        ::close(answers[1]);
        // Killed once it is well into the day, at whatever it was doing.
        qint64 answered = length;
        char b[256];
        while (answered < length + before) {
            const ssize_t n = ::read(answers[0], b, sizeof b);
            QVERIFY(n > 0);
            answered += n;
        }
        QCOMPARE(::kill(child, SIGKILL), 0);
        int how = 0;
        QCOMPARE(::waitpid(child, &how, 0), child);
        QVERIFY(WIFSIGNALED(how));
        for (ssize_t n; (n = ::read(answers[0], b, sizeof b)) > 0;)
            answered += n;
        ::close(answers[0]);
        QVERIFY(answered < commands.size());

        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        const QStringList held = commandsHeld(memory());
        QVERIFY2(held.size() == answered || held.size() == answered + 1,
                 qPrintable(QStringLiteral("%1 answered, %2 held").arg(answered).arg(held.size())));
        QCOMPARE(held, commands.mid(0, held.size()));
        // The day goes on where it stopped. An invoice cut short is annulled;
        // once it held an item it had taken its number, which stays taken.
        const qsizetype cortada = held.size() % length;
        if (cortada != 0)
            QVERIFY(send("7"));
        sendAll(invoice("Después"));
        QVERIFY(send("I0X"));
        const qsizetype numero = held.size() / length + (cortada >= 2 ? 2 : 1);
        const QString siguiente = QStringLiteral("FACTURA %1").arg(numero, 8, 10, QChar('0'));
        const QStringList rollo = roll(m_now.date());
        QVERIFY2(rollo.contains(siguiente),
                 qPrintable(QStringLiteral("%1 answered, %2 held, no %3 in:\n%4")
                                .arg(answered)
                                .arg(held.size())
                                .arg(siguiente, rollo.mid(rollo.size() - 12).join(u'\n'))));
    }

    // What a power cut may take is what the journal wrote since its last
    // sync: an open document's lines, never a command that closed, annulled
    // or reported. Cut there, the printer restarts with the memory of its
    // last sync: the closed documents whole, the open one gone or shorter,
    // and the document sent again whole closes once, with the next number.
    void powerCutTakesOnlyTheOpenDocument_data()
    {
        QTest::addColumn<QStringList>("open");   // sent after Ana's invoice
        QTest::addColumn<QString>("command");    // then this one
        QTest::addColumn<bool>("staysUnsynced"); // what it wrote may be taken
        const QStringList eva = invoiceOf("Eva", 12).mid(0, 12);
        QTest::newRow("an item") << eva << "!000001000000002000Vacuna" << true;
        QTest::newRow("a header line") << eva.mid(0, 1) << "i02Cedula: V-9" << true;
        QTest::newRow("the subtotal") << eva << "3" << true;
        QTest::newRow("the first item") << eva.mid(0, 1) << " 000000100000001000Consulta" << true;
        QTest::newRow("the closing") << eva << "101" << false;
        QTest::newRow("the annulment") << eva << "7" << false;
        QTest::newRow("an X report over it") << eva << "I0X" << false;
        QTest::newRow("a credit note's closing")
            << QStringList{"i02Cedula: V-9", "d!000000100000001000Gasa"} << "f01000000001120"
            << false;
    }
    void powerCutTakesOnlyTheOpenDocument()
    {
        QFETCH(QStringList, open);
        QFETCH(QString, command);
        QFETCH(bool, staysUnsynced);
        sendAll(invoice("Ana"));
        QCOMPARE(m_printer->unsyncedBytes(), 0);
        const QJsonObject synced = memory();
        sendAll(open);
        QVERIFY(m_printer->unsyncedBytes() > 0);
        QVERIFY(send(command));
        QCOMPARE(m_printer->unsyncedBytes() > 0, staysUnsynced);
        const QJsonObject held = m_printer->heldMemory();
        QCOMPARE(memory(), held); // a kill takes nothing

        const QString path = VirtualFiscalPrinter::journalPath();
        const QByteArray journal = bytesOf(path);
        writeBytes(path, journal.left(journal.size() - m_printer->unsyncedBytes()));
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        const QJsonObject found = memory();
        QCOMPARE(found, staysUnsynced ? synced : held);
        const auto invoices = [] {
            QStringList out;
            for (const QJsonValue &d : memory()["day"].toObject()["documents"].toArray())
                if (d.toObject()["kind"] == "invoice")
                    out << d.toObject()["lines"].toArray().first().toString();
            return out;
        };
        // The system sends Eva's invoice again unless the printer closed it,
        // annulling first what it finds open.
        if (!invoices().contains("iS*Eva")) {
            if (found.contains("open"))
                QVERIFY(send("7"));
            sendAll(invoice("Eva"));
        }
        QCOMPARE(m_printer->unsyncedBytes(), 0);
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        QCOMPARE(invoices().count("iS*Ana"), 1);
        QCOMPARE(invoices().count("iS*Eva"), 1);
        QCOMPARE(invoices().last(), QString("iS*Eva"));
    }

    // A document's journal record holds what its command added, not the
    // document so far: the hundredth item costs the journal what the second
    // did, and the replay gives the document as the printer held it.
    void itemRecordsDoNotGrowWithTheDocument()
    {
        const QStringList commands = invoiceOf("Ana", 100);
        const QString path = VirtualFiscalPrinter::journalPath();
        sendAll(invoice("Primero")); // the first whole memory written
        QList<qint64> sizes;
        for (const QString &c : commands) {
            QVERIFY2(send(c), qPrintable(c));
            sizes << QFileInfo(path).size();
        }
        const qint64 second = sizes[2] - sizes[1], hundredth = sizes[100] - sizes[99];
        QVERIFY2(hundredth < second + 60,
                 qPrintable(
                     QStringLiteral("item 2: %1 bytes, item 100: %2").arg(second).arg(hundredth)));
        QCOMPARE(memory(), m_printer->heldMemory());
        QCOMPARE(commandsHeld(memory()), invoice("Primero") + commands);
    }

    // The journal's last record cut short by a crash is dropped, never read as
    // a document, and cut off before the next record; damage before a whole
    // record is not a crash's: the memory is then left alone.
    void tornLastRecordIsDropped_data()
    {
        QTest::addColumn<int>("cut");          // bytes cut off the end, or
        QTest::addColumn<QByteArray>("added"); // bytes added after the last record
        QTest::addColumn<bool>("readable");
        QTest::newRow("half a record") << -60 << QByteArray() << true;
        QTest::newRow("all but its line end") << -1 << QByteArray() << true;
        QTest::newRow("a record of nothing but its numbers") << 0 << QByteArray("0 9 ") << true;
        QTest::newRow("a whole line with a wrong hash")
            << 0 << QByteArray("1 3 0123456789abcdef {\"documents\":[{\"kind\":\"invoice\"}]}\n")
            << true;
        QTest::newRow("a byte changed in the middle") << 1 << QByteArray() << false;
    }
    void tornLastRecordIsDropped()
    {
        QFETCH(int, cut);
        QFETCH(QByteArray, added);
        QFETCH(bool, readable);
        sendAll(invoice("Ana"));
        sendAll(invoice("Eva").mid(0, 3));
        const QJsonObject before = memory();
        QVERIFY(send("101")); // Eva's invoice closes: its record is the journal's last
        const QJsonObject after = memory();
        const QString path = VirtualFiscalPrinter::journalPath();
        QByteArray journal = bytesOf(path);
        QCOMPARE(journal.count('\n'), 7); // Ana's invoice but its first line, and Eva's
        if (cut < 0)
            journal.chop(-cut);
        else if (cut > 0)
            journal[journal.indexOf('\n') - 5] ^= 1; // in the first record's effect
        writeBytes(path, journal + added);
        const QByteArray damaged = bytesOf(path);

        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        bool ok = false;
        const QJsonObject found = VirtualFiscalPrinter::storedMemory(&ok);
        QCOMPARE(ok, readable);
        if (!readable) {
            QVERIFY(!send("101"));
            QCOMPARE(m_error, qint32(VirtualFiscalPrinter::MemoryUnreadable));
            QCOMPARE(bytesOf(path), damaged);
            return;
        }
        // Eva's invoice is open again as it was before its closing.
        QCOMPARE(found, cut < 0 ? before : after);
        if (cut < 0)
            QVERIFY(send("101"));
        sendAll(invoice("Rosa"));
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        const QJsonArray docs = memory()["day"].toObject()["documents"].toArray();
        QCOMPARE(docs.size(), 3);
        QCOMPARE(docs.at(2).toObject()["number"].toInteger(), 3);
        QVERIFY(!bytesOf(path).contains("0123456789abcdef"));
    }

    // Crashed after a whole memory was written and before its journal was
    // started again: the journal's records are in the memory already.
    void journalOfAnEarlierMemoryIsPassedOver()
    {
        sendAll(invoice("Ana"));
        sendAll(invoice("Eva"));
        const QByteArray journal = bytesOf(VirtualFiscalPrinter::journalPath());
        QVERIFY(!journal.isEmpty());
        QVERIFY(send("I0Z"));
        const QJsonObject afterZ = memory();
        writeBytes(VirtualFiscalPrinter::journalPath(), journal);
        QCOMPARE(memory(), afterZ);
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        sendAll(invoice("Rosa"));
        QCOMPARE(memory()["day"].toObject()["documents"].toArray().size(), 1);
        QCOMPARE(memory()["nextInvoice"].toInteger(), 4);
    }

    // A folder an older version wrote (its memory whole, no journal) is a
    // memory like any other.
    void memoryWithoutJournalLoads()
    {
        sendAll(invoice("Ana"));
        QVERIFY(send("I0X"));
        QJsonObject old = memory();
        old.remove("checkpoint");
        QDir(VirtualFiscalPrinter::dataFolder()).remove("memory.journal");
        writeBytes(VirtualFiscalPrinter::memoryPath(), QJsonDocument(old).toJson());
        install();
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        sendAll(invoice("Eva"));
        QVERIFY(send("I0X"));
        QStringList x = roll(m_now.date());
        x = x.mid(x.lastIndexOf("REPORTE X 0002"));
        QVERIFY2(x.contains("FACTURAS 2  DESDE 00000001 HASTA 00000002"), qPrintable(x.join('\n')));
    }

    // A day of 2,000 invoices: what the printer holds at its end is what a
    // restart reads, through whole memories and the journal; the paper roll
    // is appended to, never written again.
    void memoryAfterADayEqualsAFreshReplay()
    {
        sendAll(invoice("Primero"));
        struct stat first
        {
        };
        QCOMPARE(::stat(QFile::encodeName(VirtualFiscalPrinter::rollPath(m_now.date())).constData(),
                        &first),
                 0);
        for (int i = 2; i <= 2000; ++i)
            for (const QString &c : invoice(QStringLiteral("Cliente %1").arg(i)))
                QVERIFY2(send(c), qPrintable(c + " error " + QString::number(m_error)));
        const QJsonObject held = m_printer->heldMemory();
        QCOMPARE(held["day"].toObject()["documents"].toArray().size(), 2000);
        QCOMPARE(held["nextInvoice"].toInteger(), 2001);
        QVERIFY(held["checkpoint"].toInteger() > 1); // written whole during the day
        QVERIFY(QFileInfo(VirtualFiscalPrinter::journalPath()).size() > 0);
        QCOMPARE(memory(), held);
        struct stat last
        {
        };
        QCOMPARE(::stat(QFile::encodeName(VirtualFiscalPrinter::rollPath(m_now.date())).constData(),
                        &last),
                 0);
        QCOMPARE(last.st_ino, first.st_ino);
        QVERIFY(last.st_size > first.st_size);
    }

    // A printer folder that disappears once it held documents is not taken
    // for a new printer: every command fails with MemoryMissing, nothing is
    // written, until a new printer is started. A folder gone before any
    // document is a new printer as before.
    void lostMemoryIsRefusedUntilANewPrinter()
    {
        QVERIFY(send("PT120008002200"));
        QVERIFY(QDir(VirtualFiscalPrinter::dataFolder()).removeRecursively());
        QVERIFY(send("I0X")); // nothing printed yet: a new printer
        QCOMPARE(VirtualFiscalPrinter::startNewPrinter(m_now),
                 VirtualFiscalPrinter::NewPrinter::MemoryPresent);
        sendAll(invoice("Ana"));
        QVERIFY(QFileInfo::exists(VirtualFiscalPrinter::markerPath()));
        QVERIFY(QDir(VirtualFiscalPrinter::dataFolder()).removeRecursively());
        for (const char *c : {"iS*Eva", "I0X", "I0Z", "E"}) {
            QVERIFY2(!send(c), c);
            QCOMPARE(m_error, qint32(VirtualFiscalPrinter::MemoryMissing));
        }
        QString answer;
        QVERIFY(!mdFPCtrl::UploadStatusCmd(m_status, m_error, "S3", answer));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::MemoryMissing));
        install(); // a restart of the program too
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        QVERIFY(!send("I0X"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::MemoryMissing));
        QVERIFY(!QFileInfo::exists(VirtualFiscalPrinter::dataFolder()));

        m_now = m_now.addSecs(60);
        QCOMPARE(VirtualFiscalPrinter::startNewPrinter(m_now),
                 VirtualFiscalPrinter::NewPrinter::Started);
        QCOMPARE(memory()["started"].toString(), QString("2013-01-05T09:31:00"));
        sendAll(invoice("Eva"));
        QVERIFY(roll(m_now.date()).contains("FACTURA 00000001"));
        QCOMPARE(VirtualFiscalPrinter::startNewPrinter(m_now),
                 VirtualFiscalPrinter::NewPrinter::MemoryPresent);
        QCOMPARE(memory()["day"].toObject()["documents"].toArray().size(), 1);
    }

    void textGoesInTheWorkstationCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ñ") << "Peña"
                           << QByteArray("Pe\xF1"
                                         "a");
        QTest::newRow("é") << "é" << QByteArray("\xE9");
        QTest::newRow("€") << "€ 5" << QByteArray("\x80 5");
        QTest::newRow("Š and ™") << "Š™" << QByteArray("\x8A\x99");
        QTest::newRow("outside the page") << "a✓b" << QByteArray("a?b");
        QTest::newRow("outside the plane, one ?")
            << QString::fromUtf8("x\xF0\x9F\x90\xB6y") << QByteArray("x?y");
    }

    void textGoesInTheWorkstationCodePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Cp1252::encode(text), bytes);
        auto recorder = std::make_shared<RecordingFiscal>();
        mdFPCtrl::instalar(recorder);
        mdFPCtrl::SendCmd(m_status, m_error, "iS*" + text);
        QCOMPARE(recorder->calls().first().arguments.first(), "iS*" + bytes);
        if (!bytes.contains('?'))
            QCOMPARE(Cp1252::decode(bytes), text);
    }

    void undefinedBytesReadAsQuestionMarks()
    {
        QCOMPARE(Cp1252::decode("\x81\x8D\x8F\x90\x9D\x80"), QStringLiteral("?????€"));
    }
};

QTEST_MAIN(TstVirtualFiscalPrinter)
#include "tst_virtual_fiscal_printer.moc"
