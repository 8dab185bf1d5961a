// The installation's two database accounts, as scripts/db makes them: the
// program's own may read and write rows and nothing more, on the server and
// on the workstation database alike; the schema is loaded and brought up to
// date by the administration account, which the program's settings never
// hold.
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Recordset.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QProcess>
#include <QTest>

using namespace Modulo_Abrir;

// Statements under test go through the program's own connections, while rows are prepared and
// results checked through TestDatabases' administration connections, so a missing permission
// cannot disturb the checks. The upgrade is tried by running the real dovrana-admin as a child
// process.
class TstCuentas : public QObject
{
    Q_OBJECT

    static int errorDe(const QString &conexion, const QString &sql)
    {
        // Turns the outcome of a statement into a number a data row can hold: the DbError's number
        // when it is refused, 0 when it goes through.
        try {
            Recordset(conexion).open(sql);
        } catch (const DbError &e) {
            return e.number();
        }
        return 0;
    }
    // dovrana-admin upgrade on one side, as the account given (the password
    // on its standard input); its exit status and what it wrote.
    static QPair<int, QString> upgrade(const QString &side, const ConnectionSettings &as)
    {
        QProcess p;
        // The copied environment includes the XDG_CONFIG_HOME that setUp set, so the child finds
        // the test's settings and not those of the person running the tests.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DOVRANA_DB_DIR"), QStringLiteral(DOVRANA_SOURCE_DIR "/db"));
        p.setProcessEnvironment(env);
        // The tool writes its refusals to standard error and its result to standard output;
        // merged, readAll() returns either.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(DOVRANA_ADMIN), {"upgrade", side, "--account", as.account});
        // The tool reads one line for the password. Its input is a pipe and not a terminal, so it
        // prints no prompt ahead of its messages.
        p.write(as.password.toUtf8() + '\n');
        p.closeWriteChannel();
        // Also false when the tool could not be started. The -1 is distinct from the tool's own 0,
        // 1 and 2.
        if (!p.waitForFinished(60000))
            return {-1, QString()};
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }
    static ConnectionSettings cuenta(const QString &dir, const char *archivo)
    {
        // Host and socket stay at their defaults because upgrade() uses only the account and
        // password; the tool takes the rest from the settings.
        ConnectionSettings c;
        QFile f(dir + u'/' + QLatin1String(archivo));
        if (f.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
            c.account = lines.value(0).trimmed();
            c.password = lines.value(1).trimmed();
        }
        return c;
    }

private slots:
    void initTestCase()
    {
        // Goes first: the program's two connections below are led to the test instances by the
        // settings it writes.
        TestDatabases::setUp();
        Conectar_Servidor();
        Conectar_Local();
    }
    void cleanupTestCase() { cerrarTodo(); }
    // Qt Test calls this before each data row too, so the rows that insert, update or delete don't
    // depend on one another.
    void init() { TestDatabases::reset({"tiempos"}); }

    // The program connects as its own account, on both sides.
    void theProgramRunsAsItsOwnAccount()
    {
        for (const QString &c : {Conexion, Conexion_Local}) {
            Recordset r(c);
            // current_user() is the account the server matched, as name@host; the part before the
            // @ is compared, so "dovrana@localhost" gives "dovrana".
            r.open(QStringLiteral("select current_user() as u"));
            QCOMPARE(r.field(QStringLiteral("u")).toString().section('@', 0, 0),
                     QString("dovrana"));
        }
        QCOMPARE(WorkstationSettings::load().server.account, QString("dovrana"));
    }

    void theProgramsAccountChangesRowsNotTables_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("error"); // 0: done
        const struct
        {
            const char *name;
            const char *sql;
            int error;
        } rows[] = {
            {"select", "select count(*) from tiempos", 0},
            {"insert", "insert into tiempos (tiempo) values ('cada 8 horas')", 0},
            {"update", "update tiempos set tiempo = 'cada 12 horas'", 0},
            {"delete", "delete from tiempos", 0},
            {"drop table", "drop table tiempos", 1142},
            {"alter table", "alter table tiempos add column otra int", 1142},
            {"truncate", "truncate table tiempos", 1142},
            {"create table", "create table otra_tabla (id int)", 1142},
            {"create trigger",
             "create trigger t_tiempos before insert on tiempos for each row set @x = 1", 1142},
            {"drop database", "drop database bd_veterinaria_orvo", 1044},
        };
        // These rows all run on the server side; the workstation's are added one by one below,
        // with tables of that database.
        for (const auto &r : rows)
            QTest::newRow(r.name) << true << QString::fromLatin1(r.sql) << r.error;
        QTest::newRow("workstation: drop table") << false << "drop table temp_venta" << 1142;
        QTest::newRow("workstation: alter table")
            << false << "alter table temp_venta add column otra int" << 1142;
        QTest::newRow("workstation: delete") << false << "delete from temp_pagos" << 0;
    }
    void theProgramsAccountChangesRowsNotTables()
    {
        QFETCH(bool, servidor);
        QFETCH(QString, sql);
        QFETCH(int, error);
        // Only the two "alter table" rows try to add a column named otra, so finding none
        // afterwards shows that the refusal came before any change.
        QCOMPARE(errorDe(servidor ? Conexion : Conexion_Local, sql), error);
        // What was refused changed nothing.
        QCOMPARE(TestDatabases::scalar("select count(*) from information_schema.columns where "
                                       "table_schema = database() and column_name = 'otra'",
                                       servidor)
                     .toInt(),
                 0);
    }

    // The upgrade is refused to the program's account, with the server's
    // reason, and done by the administration account, rows kept.
    void theUpgradeNeedsTheAdministrationAccount()
    {
        // The row that has to outlive both upgrades. The count of 1 at the end relies on init()
        // having left tiempos empty.
        TestDatabases::exec("insert into tiempos (tiempo) values ('cada 6 horas')");
        const QPair<int, QString> program =
            upgrade(QStringLiteral("server"), cuenta(TestDatabases::serverDir(), "account"));
        // Status 1 is a failure the tool has told; a wrong command line would give 2 and a timeout
        // -1.
        QCOMPARE(program.first, 1);
        QVERIFY2(program.second.contains(QStringLiteral("la cuenta dovrana no tiene permiso para "
                                                        "esta operación (Error 1142)")),
                 qPrintable(program.second));
        const QPair<int, QString> admin =
            upgrade(QStringLiteral("server"), cuenta(TestDatabases::serverDir(), "admin"));
        QVERIFY2(admin.first == 0, qPrintable(admin.second));
        QVERIFY2(admin.second.startsWith(
                     QStringLiteral("base de datos del servidor: versión del esquema ")),
                 qPrintable(admin.second));
        // Still 1 after the schema was loaded over a database in use: the row was neither lost nor
        // doubled.
        QCOMPARE(TestDatabases::scalar("select count(*) from tiempos").toInt(), 1);
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstCuentas)
#include "tst_cuentas.moc"
