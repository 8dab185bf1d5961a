#include "Claves.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "VirtualFiscalPrinter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The installation tool run as the scripts run it, on the test databases.
class TstDovranaAdmin : public QObject
{
    Q_OBJECT

    static int addUser(const QStringList &options)
    {
        QProcess p;
        p.start(QStringLiteral(DOVRANA_ADMIN), QStringList{"add-user"} + options);
        p.write("clave\n");
        p.closeWriteChannel();
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitCode();
    }

private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init() { TestDatabases::reset({"usuarios"}); }

    void addUserTakesAnIdentityNumberNoOtherUserHas()
    {
        QCOMPARE(addUser({"--login", "ana", "--name", "Ana", "--level", "Admin", "--cedula", "5"}),
                 0);
        QCOMPARE(TestDatabases::scalar("select cedula from usuarios where login = 'ana'").toInt(),
                 5);
        // The same number for another user, or none at all, adds nobody.
        QCOMPARE(addUser({"--login", "eva", "--name", "Eva", "--level", "Admin", "--cedula", "5"}),
                 1);
        QCOMPARE(addUser({"--login", "eva", "--name", "Eva", "--level", "Admin"}), 2);
        QCOMPARE(addUser({"--login", "eva", "--name", "Eva", "--level", "Admin", "--cedula", "x"}),
                 2);
        QCOMPARE(TestDatabases::scalar("select count(*) from usuarios").toInt(), 1);
    }

    // A command that reaches a database, run where there is no settings file,
    // names the file that is missing rather than trying the default socket.
    void aMissingSettingsFileIsNamed()
    {
        QTemporaryDir empty;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), empty.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DOVRANA_ADMIN), {"upgrade", "--account", "dovrana_admin"});
        p.write("x\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.startsWith("dovrana-admin: El archivo de configuración " + empty.path() +
                                "/dovrana/dovrana.conf no existe."),
                 qPrintable(err));
    }

    // The maintenance secrets reach the settings file only as hashes; a code
    // that is not five digits is refused and changes nothing.
    void setMaintenanceKeepsOnlyHashes()
    {
        const auto run = [](const QByteArray &input) {
            QProcess p;
            p.start(QStringLiteral(DOVRANA_ADMIN), QStringList{"set-maintenance", "Mant"});
            p.write(input);
            p.closeWriteChannel();
            return p.waitForFinished(30000) ? p.exitCode() : -1;
        };
        QCOMPARE(run("Clave-Mant7\n24680\n"), 0);
        QFile f(WorkstationSettings::filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        f.close();
        QVERIFY(!written.contains("Clave-Mant7"));
        QVERIFY(!written.contains("24680"));
        const WorkstationSettings s = WorkstationSettings::load();
        QCOMPARE(s.mantenimientoUsuario, QString("Mant"));
        QVERIFY(Claves::coincide("Clave-Mant7", s.mantenimientoClave));
        QVERIFY(Claves::coincide("24680", s.mantenimientoCodigo));
        QVERIFY(!s.server.account.isEmpty()); // the connections stay as they were
        for (const QByteArray &bad :
             {QByteArray("x\n1234\n"), QByteArray("x\n12a45\n"), QByteArray("x\n123456\n")})
            QCOMPARE(run(bad), 2);
        QVERIFY(Claves::coincide("Clave-Mant7", WorkstationSettings::load().mantenimientoClave));
    }

    // The technician programs a workstation's fiscal printer: the rates take
    // effect at once and the X report prints them; a printer whose day holds
    // a document, or a rate that cannot be programmed, is refused with a
    // reason and the printer keeps its rates.
    void fiscalRatesProgramsThePrinter_data()
    {
        QTest::addColumn<QStringList>("rates");
        QTest::addColumn<bool>("invoiceFirst");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");    // on standard output or error
        QTest::addColumn<QString>("printed"); // the X report's rates
        const QString factory = "TASAS G 16,00% R 8,00% A 22,00%";
        QTest::newRow("whole percents") << QStringList{"12", "8", "22"} << false << 0
                                        << "general 12,00 %, reduced 8,00 %, additional 22,00 %"
                                        << "TASAS G 12,00% R 8,00% A 22,00%";
        QTest::newRow("comma, point and the database's zeros")
            << QStringList{"12,5", "7.75", "22.0000"} << false << 0 << "general 12,50 %"
            << "TASAS G 12,50% R 7,75% A 22,00%";
        QTest::newRow("a day with an invoice")
            << QStringList{"12", "8", "22"} << true << 1 << "print a Z report first" << factory;
        QTest::newRow("three decimals")
            << QStringList{"12,345", "8", "22"} << false << 2 << "12,345 is not a rate" << factory;
        QTest::newRow("a hundred")
            << QStringList{"100", "8", "22"} << false << 2 << "100 is not a rate" << factory;
        QTest::newRow("a word") << QStringList{"12", "ocho", "22"} << false << 2
                                << "ocho is not a rate" << factory;
        QTest::newRow("two rates") << QStringList{"12", "8"} << false << 2 << "usage:" << factory;
    }
    void fiscalRatesProgramsThePrinter()
    {
        QFETCH(QStringList, rates);
        QFETCH(bool, invoiceFirst);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        VirtualFiscalPrinter printer;
        qint32 status = 0, error = 0;
        printer.OpenFpctrl("COM1");
        if (invoiceFirst)
            for (const char *c : {"iCliente", "!000000100000001000Vacuna", "101"})
                QVERIFY(printer.SendCmd(status, error, c));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DOVRANA_ADMIN), QStringList{"fiscal-rates"} + rates);
        QVERIFY(p.waitForFinished(30000));
        const QString output =
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        QTEST(p.exitCode(), "code");
        QFETCH(QString, said);
        QVERIFY2(output.contains(said), qPrintable(output));

        QVERIFY(printer.SendCmd(status, error, "I0X"));
        printer.CloseFpctrl();
        QFile roll(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
        QVERIFY(roll.open(QIODevice::ReadOnly));
        const QString paper = QString::fromUtf8(roll.readAll());
        qputenv("XDG_DATA_HOME", before);
        QFETCH(QString, printed);
        QVERIFY2(paper.mid(paper.lastIndexOf("REPORTE X 0")).contains(printed), qPrintable(paper));
    }

    // The printer's folder lost after it held an invoice: fiscal-rates says
    // so, fiscal-new-printer starts a new printer, numbering from 1, and is
    // refused while a memory is in place.
    void fiscalNewPrinterReplacesALostMemory()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        struct Back
        {
            QByteArray v;
            ~Back() { qputenv("XDG_DATA_HOME", v); }
        } back{before};
        const auto admin = [&](const QStringList &args, QString *output = nullptr) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_DATA_HOME", data.path());
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(DOVRANA_ADMIN), args);
            if (!p.waitForFinished(30000))
                return -1;
            if (output)
                *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
            return p.exitCode();
        };
        VirtualFiscalPrinter printer;
        qint32 status = 0, error = 0;
        const auto invoice = [&] {
            for (const char *c : {"iCliente", "!000000100000001000Vacuna", "101"})
                if (!printer.SendCmd(status, error, c))
                    return false;
            return true;
        };
        printer.OpenFpctrl("COM1");
        QVERIFY(invoice());
        QString said;
        QCOMPARE(admin({"fiscal-new-printer"}, &said), 1);
        QVERIFY2(said.contains("the fiscal memory is in place"), qPrintable(said));

        QVERIFY(QDir(VirtualFiscalPrinter::dataFolder()).removeRecursively());
        QVERIFY(!invoice());
        QCOMPARE(error, qint32(VirtualFiscalPrinter::MemoryMissing));
        QCOMPARE(admin({"fiscal-rates", "12", "8", "22"}, &said), 1);
        QVERIFY2(said.contains("its fiscal memory is not found"), qPrintable(said));

        QCOMPARE(admin({"fiscal-new-printer"}, &said), 0);
        QVERIFY2(said.contains("new fiscal printer started"), qPrintable(said));
        QCOMPARE(admin({"fiscal-rates", "12", "8", "22"}), 0);
        QVERIFY(invoice());
        QVERIFY(printer.SendCmd(status, error, "I0X"));
        printer.CloseFpctrl();
        QFile roll(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
        QVERIFY(roll.open(QIODevice::ReadOnly));
        const QString paper = QString::fromUtf8(roll.readAll());
        QVERIFY2(paper.contains("FACTURA 00000001") && paper.contains("IVA G 1,20"),
                 qPrintable(paper));
        QVERIFY(!paper.contains("FACTURA 00000002"));
    }
};

QTEST_MAIN(TstDovranaAdmin)
#include "tst_dovrana_admin.moc"
