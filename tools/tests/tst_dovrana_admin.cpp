/*
 * Runs the installation tool as a child process and judges it by its exit status, its text and
 * what it leaves behind in the users table, the settings file or the printer's roll. Small helpers
 * start the tool, feed its standard input and wait with a time limit; table-driven tests pair a
 * data function with a body that runs once for each row. Statuses follow one pattern: 0 for done,
 * 1 for a request refused by the state of things, 2 for arguments or input that are not
 * acceptable. The tests of the database start from an emptied users table, while those of the
 * printer share a temporary data folder between the tool and a virtual printer living in this
 * process.
 */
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
        // Gives the tool the fixed password "clave" and keeps only its exit status, so the callers
        // of this helper can check refusals by number but not by text.
        QProcess p;
        p.start(QStringLiteral(DOVRANA_ADMIN), QStringList{"add-user"} + options);
        p.write("clave\n");
        p.closeWriteChannel();
        // No test expects -1, so a tool that hangs for 30 seconds fails the comparison instead of
        // passing for a refusal.
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitCode();
    }

    // The tool run with `args`, `input` on its standard input, and the
    // settings of `configHome` (the test's own when empty); its exit status
    // and all it wrote.
    static QPair<int, QString> admin(const QStringList &args, const QByteArray &input,
                                     const QString &configHome = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With an empty `configHome` the variable is left as inherited, and the tool then finds
        // the same settings as this process.
        if (!configHome.isEmpty())
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        env.insert(QStringLiteral("DOVRANA_DB_DIR"), QStringLiteral(DOVRANA_SOURCE_DIR "/db"));
        p.setProcessEnvironment(env);
        // One stream for both channels lets a row look for its text without saying whether it goes
        // to standard output or to standard error.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(DOVRANA_ADMIN), args);
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(30000))
            return {-1, QStringLiteral("(did not end)")};
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }
    static QString adminPassword()
    {
        // The account is on the first line of the file and the password on the second, hence
        // section 1. A file that cannot be opened gives an empty string.
        QFile f(TestDatabases::serverDir() + QStringLiteral("/admin"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).section('\n', 1, 1)
                                           : QString();
    }

private slots:
    // Qt Test runs this once, ahead of the data functions too, which matters because one of them
    // reads the server's password file and the saved settings.
    void initTestCase() { TestDatabases::setUp(); }
    // Runs before each test function and before each data row, so a row can add the user ana again
    // without meeting the one left by the row before.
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
        // A missing or non-numeric identity number is a usage error, status 2; the duplicate above
        // is well formed and refused only after a look at the existing users, status 1.
        QCOMPARE(addUser({"--login", "eva", "--name", "Eva", "--level", "Admin"}), 2);
        QCOMPARE(addUser({"--login", "eva", "--name", "Eva", "--level", "Admin", "--cedula", "x"}),
                 2);
        // Counting the rows shows that none of the three refused calls left a user behind: ana
        // alone remains.
        QCOMPARE(TestDatabases::scalar("select count(*) from usuarios").toInt(), 1);
    }

    // What the technician reads, in Spanish, from each command and each of
    // its failures; a connection that cannot be opened is named with its
    // group of the settings file, where it leads and its account.
    void theToolSpeaksSpanish_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("settings"); // "" as set up, or what differs
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        // The list stops at "--cedula" so that each row using it supplies its own number.
        const QStringList ana{"add-user", "--login", "ana",   "--name",
                              "Ana",      "--level", "Admin", "--cedula"};
        // The newline ends the password as the tool reads it by line. This local name hides the
        // helper `admin` within the function.
        const QByteArray admin = adminPassword().toUtf8() + '\n';
        QTest::newRow("no command") << QStringList{} << QByteArray() << "" << 2
                                    << "uso: dovrana-admin configure --socket RUTA";
        QTest::newRow("unknown command") << QStringList{"borrar"} << QByteArray() << "" << 2
                                         << "(contraseña por la entrada estándar)";
        // The body has already added ana with number 5. Number 7 is free, so the login is the only
        // thing in conflict; the next row turns this round with a new login and the number 5.
        QTest::newRow("login taken") << (ana + QStringList{"7"}) << QByteArray("clave\n") << "" << 1
                                     << "dovrana-admin: ya existe un usuario con el login ana";
        QTest::newRow("identity number taken")
            << QStringList{"add-user", "--login", "eva",      "--name", "Eva",
                           "--level",  "Admin",   "--cedula", "5"}
            << QByteArray("clave\n") << "" << 1 << "dovrana-admin: otro usuario tiene la cédula 5";
        // Ana's login is taken here as well, yet the text expected is the one about the empty
        // password, so the row also fixes which of the two problems is reported.
        QTest::newRow("empty password") << (ana + QStringList{"9"}) << QByteArray("\n") << "" << 1
                                        << "dovrana-admin: la contraseña está vacía";
        QTest::newRow("maintenance code of four digits")
            << QStringList{"set-maintenance", "Mant"} << QByteArray("x\n1234\n") << "" << 2
            << "dovrana-admin: hacen falta una contraseña y un código de cinco cifras";
        QTest::newRow("upgrade") << QStringList{"upgrade", "server", "--account", "dovrana_admin"}
                                 << admin << "" << 0
                                 << "base de datos del servidor: versión del esquema ";
        QTest::newRow("wrong password")
            << QStringList{"upgrade", "server", "--account", "dovrana_admin"}
            << QByteArray("mala\n") << "" << 1
            << "dovrana-admin: no se pudo abrir la conexión [server] (el socket " +
                   TestDatabases::serverDir() +
                   "/mysqld.sock, cuenta dovrana_admin): el servidor no acepta la cuenta";
        QTest::newRow("no server at the port")
            << QStringList{"upgrade", "server", "--account", "dovrana_admin"} << admin
            << "server 127.0.0.1:1" << 1
            << "dovrana-admin: no se pudo abrir la conexión [server] (el equipo 127.0.0.1, "
               "puerto 1, cuenta dovrana_admin): no se pudo conectar con el servidor de base de "
               "datos (Error 200"; // 2002 or 2003, by the client library
        QTest::newRow("no server at the socket")
            << QStringList{"upgrade", "workstation", "--account", "dovrana_admin"} << admin
            << "workstation /nonexistent/mysqld.sock" << 1
            << "dovrana-admin: no se pudo abrir la conexión [workstation] (el socket "
               "/nonexistent/mysqld.sock, cuenta dovrana_admin): no se pudo conectar con el "
               "servidor de base de datos (Error 2002)";
        // The password is the right one, taken from the settings, so the login succeeds and the
        // failure comes later, from the server: 1142 is its error for a command denied on a table.
        QTest::newRow("the program's account upgrading")
            << QStringList{"upgrade", "server", "--account", "dovrana"}
            << WorkstationSettings::load().server.password.toUtf8() + '\n'
            << "" << 1
            << "dovrana-admin: la base de datos del servidor no se pudo poner al día: la cuenta "
               "dovrana no tiene permiso para esta operación (Error 1142)";
    }
    void theToolSpeaksSpanish()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, settings);
        // The table was emptied before this row, so this must succeed each time; the rows about a
        // taken login or number depend on it.
        QCOMPARE(addUser({"--login", "ana", "--name", "Ana", "--level", "Admin", "--cedula", "5"}),
                 0);
        QTemporaryDir home;
        if (!settings.isEmpty()) {
            // Starting from the working settings and changing one connection keeps the other one,
            // and the account, valid, so the failure can only come from the place written here.
            WorkstationSettings s = WorkstationSettings::load();
            const QString lugar = settings.section(' ', 1);
            // A reference, not a copy: the changes below have to land in `s`, which is what gets
            // saved.
            ConnectionSettings &c = settings.startsWith("server") ? s.server : s.local;
            if (lugar.startsWith('/')) {
                c.socket = lugar;
            } else {
                // The loaded settings may carry a socket; it is emptied so that only the host and
                // port describe the connection.
                c.socket.clear();
                c.host = lugar.section(':', 0, 0);
                c.port = lugar.section(':', 1).toInt();
            }
            // The tool looks for dovrana/dovrana.conf below XDG_CONFIG_HOME, which is set to this
            // folder in the call that follows.
            QVERIFY(s.save(home.path() + "/dovrana/dovrana.conf"));
        }
        const QPair<int, QString> r = admin(args, input, settings.isEmpty() ? "" : home.path());
        QFETCH(QString, said);
        // The text is checked before the status because a failure here prints all that the tool
        // said, which explains a wrong status too.
        QVERIFY2(r.second.contains(said), qPrintable(r.second));
        QTEST(r.first, "code");
    }

    // Without --account the upgrade says how it is used and reads no
    // password: a standard input left open, with nothing on it, does not
    // hold it.
    void anUpgradeWithoutAnAccountReadsNoPassword()
    {
        // The three ways of lacking an account: no options at all, a database named without one,
        // and --account with no value after it.
        for (const QStringList &args : {QStringList{"upgrade"}, QStringList{"upgrade", "server"},
                                        QStringList{"upgrade", "--account"}}) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral(DOVRANA_ADMIN), args);
            QVERIFY(p.waitForStarted());
            // The write channel is deliberately not closed. A tool that tried to read a password
            // would wait on the open pipe and run into this limit of 10 seconds.
            QVERIFY2(p.waitForFinished(10000), qPrintable(args.join(' ')));
            QCOMPARE(p.exitCode(), 2);
            const QString said = QString::fromUtf8(p.readAll());
            QVERIFY2(said.startsWith("uso: dovrana-admin") && !said.contains("contraseña: "),
                     qPrintable(said));
        }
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
        // A password is supplied and the input closed, so the tool cannot stop for want of one and
        // the missing file is the only obstacle.
        p.start(QStringLiteral(DOVRANA_ADMIN), {"upgrade", "--account", "dovrana_admin"});
        p.write("x\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        // The channels are kept apart here, so the message has to arrive on standard error to be
        // found.
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.startsWith("dovrana-admin: El archivo de configuración " + empty.path() +
                                "/dovrana/dovrana.conf no existe."),
                 qPrintable(err));
    }

    // The maintenance secrets reach the settings file only as hashes; a code
    // that is not five digits is refused and changes nothing.
    void setMaintenanceKeepsOnlyHashes()
    {
        // Input is the password on one line and the code on the next. The environment is inherited
        // unchanged, so the tool writes the same settings file that the checks below read.
        const auto run = [](const QByteArray &input) {
            QProcess p;
            p.start(QStringLiteral(DOVRANA_ADMIN), QStringList{"set-maintenance", "Mant"});
            p.write(input);
            p.closeWriteChannel();
            return p.waitForFinished(30000) ? p.exitCode() : -1;
        };
        QCOMPARE(run("Clave-Mant7\n24680\n"), 0);
        // The raw bytes are searched, not the loaded fields, so a secret written in clear under
        // any key would be noticed.
        QFile f(WorkstationSettings::filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        f.close();
        QVERIFY(!written.contains("Clave-Mant7"));
        QVERIFY(!written.contains("24680"));
        const WorkstationSettings s = WorkstationSettings::load();
        QCOMPARE(s.mantenimientoUsuario, QString("Mant"));
        // A hash cannot be compared with the text directly; `coincide` takes the plain secret
        // first and the stored value second.
        QVERIFY(Claves::coincide("Clave-Mant7", s.mantenimientoClave));
        QVERIFY(Claves::coincide("24680", s.mantenimientoCodigo));
        QVERIFY(!s.server.account.isEmpty()); // the connections stay as they were
        // One digit too few, a letter among five characters, and one digit too many: both the
        // length and the content are covered.
        for (const QByteArray &bad :
             {QByteArray("x\n1234\n"), QByteArray("x\n12a45\n"), QByteArray("x\n123456\n")})
            QCOMPARE(run(bad), 2);
        // Each refused input carried the password "x". That the first password still matches shows
        // that a bad code keeps the password beside it from being stored as well.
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
        // The rates of a printer nobody has programmed. Each refused row expects them, which
        // proves that no rate was changed in part.
        const QString factory = "TASAS G 16,00% R 8,00% A 22,00%";
        QTest::newRow("whole percents") << QStringList{"12", "8", "22"} << false << 0
                                        << "general 12,00 %, reducida 8,00 %, adicional 22,00 %"
                                        << "TASAS G 12,00% R 8,00% A 22,00%";
        // "12,5" is printed as 12,50, "7.75" as 7,75 and "22.0000" as 22,00. Zeros beyond the
        // second decimal are accepted, whereas the 5 of "12,345" in a later row is not.
        QTest::newRow("comma, point and the database's zeros")
            << QStringList{"12,5", "7.75", "22.0000"} << false << 0 << "general 12,50 %"
            << "TASAS G 12,50% R 7,75% A 22,00%";
        // The rates are the acceptable ones of the first row; only the day's invoice makes the
        // difference, hence status 1 and not 2.
        QTest::newRow("a day with an invoice") << QStringList{"12", "8", "22"} << true << 1
                                               << "imprima primero un reporte Z" << factory;
        QTest::newRow("three decimals")
            << QStringList{"12,345", "8", "22"} << false << 2 << "12,345 no es una tasa" << factory;
        QTest::newRow("a hundred")
            << QStringList{"100", "8", "22"} << false << 2 << "100 no es una tasa" << factory;
        QTest::newRow("a word") << QStringList{"12", "ocho", "22"} << false << 2
                                << "ocho no es una tasa" << factory;
        QTest::newRow("two rates") << QStringList{"12", "8"} << false << 2 << "uso:" << factory;
    }
    void fiscalRatesProgramsThePrinter()
    {
        QFETCH(QStringList, rates);
        QFETCH(bool, invoiceFirst);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        // The printer object in this process and the tool in its own must find the same folder, so
        // the variable is set here as well as in the child's environment.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        VirtualFiscalPrinter printer;
        qint32 status = 0, error = 0;
        printer.OpenFpctrl("COM1");
        // These three commands, in this order, make one complete invoice, and each must be
        // accepted.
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

        // The report is asked of the printer object opened before the tool ran, so it shows that
        // rates programmed by another process reach it without reopening.
        QVERIFY(printer.SendCmd(status, error, "I0X"));
        printer.CloseFpctrl();
        QFile roll(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
        QVERIFY(roll.open(QIODevice::ReadOnly));
        const QString paper = QString::fromUtf8(roll.readAll());
        qputenv("XDG_DATA_HOME", before);
        QFETCH(QString, printed);
        // Only the text from the last X report onwards is searched, so rates printed earlier on
        // the same roll cannot satisfy the check.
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
        // A failed check returns from the function at once; the destructor puts the variable back
        // on that path too, so later tests do not inherit the temporary folder.
        struct Back
        {
            QByteArray v;
            ~Back() { qputenv("XDG_DATA_HOME", v); }
        } back{before};
        // Hides the class's helper of the same name: this one passes the data folder instead of
        // the settings and needs no input. On a timeout it returns -1 and leaves `output` as it
        // was.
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
        // Stops at the first refused command, which leaves that command's code in `error` for the
        // caller to compare.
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
        QVERIFY2(said.contains("la memoria fiscal está en su lugar"), qPrintable(said));

        // The folder goes while the printer object stays open. The next invoice must then fail
        // with MemoryMissing, not quietly begin a fresh memory.
        QVERIFY(QDir(VirtualFiscalPrinter::dataFolder()).removeRecursively());
        QVERIFY(!invoice());
        QCOMPARE(error, qint32(VirtualFiscalPrinter::MemoryMissing));
        QCOMPARE(admin({"fiscal-rates", "12", "8", "22"}, &said), 1);
        QVERIFY2(said.contains("su memoria fiscal no se encuentra"), qPrintable(said));

        QCOMPARE(admin({"fiscal-new-printer"}, &said), 0);
        QVERIFY2(said.contains("impresora fiscal nueva iniciada"), qPrintable(said));
        // The new printer accepts rates straight away, as its day holds no document yet.
        QCOMPARE(admin({"fiscal-rates", "12", "8", "22"}), 0);
        // The same printer object, never reopened, prints again once the tool has made the new
        // memory.
        QVERIFY(invoice());
        QVERIFY(printer.SendCmd(status, error, "I0X"));
        printer.CloseFpctrl();
        QFile roll(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
        QVERIFY(roll.open(QIODevice::ReadOnly));
        const QString paper = QString::fromUtf8(roll.readAll());
        // The tax of 1,20 is 12 % of 10,00; at the unprogrammed 16 % it would be 1,60, so this
        // line also proves that the new rates apply to invoices.
        QVERIFY2(paper.contains("FACTURA 00000001") && paper.contains("IVA G 1,20"),
                 qPrintable(paper));
        // A second number would mean that the count had gone on from the invoice lost with the old
        // memory.
        QVERIFY(!paper.contains("FACTURA 00000002"));
    }
};

QTEST_MAIN(TstDovranaAdmin)
#include "tst_dovrana_admin.moc"
