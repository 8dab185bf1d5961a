#include "Cp1252.h"
#include "RecordingFiscal.h"
#include "VirtualFiscalPrinter.h"
#include "mdFPCtrl.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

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
    QJsonObject memory() const
    {
        QFile f(VirtualFiscalPrinter::memoryPath());
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    static QString fileText(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // One invoice: an exempt item of 10,00 and 2 × 100,00 at the general rate.
    static QStringList invoice(const QString &customer)
    {
        return {"iS*" + customer, " 000000100000001000Consulta", "!000001000000002000Vacuna", "101"};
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
        QCOMPARE(VirtualFiscalPrinter::dataFolder(), QDir::homePath() + "/.local/share/dovrana/fiscal");
        qputenv("XDG_DATA_HOME", m_data->path().toUtf8());
    }

    void closedPortOrUnknownCommandFails()
    {
        QVERIFY(mdFPCtrl::CloseFpctrl());
        QVERIFY(!send("I0X"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::NoConnection));
        QCOMPARE(m_status, qint32(VirtualFiscalPrinter::NotConnected));
        QVERIFY(!mdFPCtrl::CloseFpctrl()); // closing a closed port
        QVERIFY(!mdFPCtrl::OpenFpctrl("COM2")); // no printer there
        QVERIFY(!send("I0X"));
        QVERIFY(!mdFPCtrl::UploadReportCmd(m_status, m_error, "U2A050113100113", "Lectura.txt"));
        QCOMPARE(m_error, qint32(VirtualFiscalPrinter::NoConnection));
        QVERIFY(roll(m_now.date()).isEmpty());

        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        for (const char *bad : {"ZZZ", "I0x", "I0XX", "U2A050113100113", ""}) {
            QVERIFY2(!send(bad), bad);
            QCOMPARE(m_error, qint32(VirtualFiscalPrinter::UnknownCommand));
        }
        for (const char *bad : {"I2A0501131001", "I2A320113100113", "I2A100113050113", "RF0000010000000", "3", "101"}) {
            QVERIFY2(!send(bad), bad);
            QVERIFY(m_error == VirtualFiscalPrinter::BadParameter || m_error == VirtualFiscalPrinter::WrongState);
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
        const int bad = VirtualFiscalPrinter::BadParameter, wrong = VirtualFiscalPrinter::WrongState;
        const QStringList nota{"d 000000050000001000JERINGA"};
        QTest::newRow("9-digit price") << QStringList() << "d!00000010000002000GASAS" << bad;
        QTest::newRow("letter in the quantity") << QStringList() << "d 00000005000000x000X" << bad;
        QTest::newRow("flag of no rate") << QStringList() << "d$000000050000001000X" << bad;
        QTest::newRow("d alone") << QStringList() << "d" << bad;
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
        QVERIFY(!byDate.contains("Z 0001") && byDate.contains("Z 0002") && byDate.contains("Z 0003") &&
                !byDate.contains("Z 0004"));
        QVERIFY(byDate.contains("REPORTES Z 2"));

        QVERIFY(mdFPCtrl::UploadReportCmd(m_status, m_error, "U3A000003000004", "Reporte.txt"));
        const QString byNumber = fileText(folder + "/Reporte.txt");
        QVERIFY(!byNumber.contains("Z 0002") && byNumber.contains("Z 0003") && byNumber.contains("Z 0004"));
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
        for (const char *name : {"../Lectura.txt", "sub/Lectura.txt", "..\\Lectura.txt", "/tmp/Lectura.txt", "", ".."}) {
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

    void textGoesInTheWorkstationCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ñ") << "Peña" << QByteArray("Pe\xF1" "a");
        QTest::newRow("é") << "é" << QByteArray("\xE9");
        QTest::newRow("€") << "€ 5" << QByteArray("\x80 5");
        QTest::newRow("Š and ™") << "Š™" << QByteArray("\x8A\x99");
        QTest::newRow("outside the page") << "a✓b" << QByteArray("a?b");
        QTest::newRow("outside the plane, one ?") << QString::fromUtf8("x\xF0\x9F\x90\xB6y") << QByteArray("x?y");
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

    void undefinedBytesReadAsQuestionMarks() { QCOMPARE(Cp1252::decode("\x81\x8D\x8F\x90\x9D\x80"), QStringLiteral("?????€")); }
};

QTEST_MAIN(TstVirtualFiscalPrinter)
#include "tst_virtual_fiscal_printer.moc"
