#include "DbError.h"
#include "Holgura.h"
#include "Modulo_Abrir.h"
#include "ProxyServidor.h"
#include "Reconnect.h"
#include "Recordset.h"
#include "ServidorPrivado.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "Transaccion.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <optional>
#include <thread>

// The connections under the faults of a server room: a lock another
// workstation holds, a server that takes its time or stops answering, and
// the answer that comes after. Each action ends within its time-out with the
// database's error, nothing is half-written, and the next action works.
namespace {

// Short time-outs, so that each fault costs a second or two.
ConnectionSettings shortTimeouts(ConnectionSettings c)
{
    c.timeout = 2;
    c.lockTimeout = 1;
    c.connectTimeout = 1;
    return c;
}

// Runs the action; the error number it raised (0 for none) and how long it took.
struct Outcome
{
    int error = 0;
    qint64 ms = 0;
};
Outcome timed(const std::function<void()> &action)
{
    QElapsedTimer t;
    t.start();
    Outcome o;
    try {
        action();
    } catch (const DbError &e) {
        o.error = e.number();
    }
    o.ms = t.elapsed();
    return o;
}

qlonglong connectionId(const QString &connection)
{
    Recordset r(connection);
    r.open(QStringLiteral("select connection_id()"));
    return r.field(0).toLongLong();
}

} // namespace

class TstReconnect : public QObject
{
    Q_OBJECT

    QVariant other(const QString &sql) { return TestDatabases::scalar(sql); }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        TestDatabases::exec("create table if not exists rc_filas (id int primary key, n int)");
        Modulo_Abrir::abrirConexion("impaciente",
                                    shortTimeouts(WorkstationSettings::load().server));
    }
    void init()
    {
        TestDatabases::exec("delete from rc_filas");
        TestDatabases::exec("insert into rc_filas values (1, 1), (2, 2)");
    }
    void cleanupTestCase()
    {
        TestDatabases::exec("drop table if exists rc_filas");
        QSqlDatabase::database("impaciente", false).close();
        QSqlDatabase::removeDatabase("impaciente");
    }

    // Another workstation holds a row or the whole table: the write waits
    // the lock time-out, no longer, and ends with the lock's error; its
    // transaction wrote nothing; once the lock is let go the same write works
    // on the same connection.
    void aHeldLockEndsTheWriteWithinItsTimeout_data()
    {
        QTest::addColumn<QStringList>("hold");
        QTest::newRow("row lock") << QStringList{"start transaction",
                                                 "select * from rc_filas where id = 1 for update"};
        QTest::newRow("table lock") << QStringList{"lock tables rc_filas write"};
    }
    void aHeldLockEndsTheWriteWithinItsTimeout()
    {
        QFETCH(QStringList, hold);
        QSqlDatabase holder = TestDatabases::openExtra("retiene");
        QSqlQuery q(holder);
        for (const QString &s : hold)
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
        const qlonglong id = connectionId("impaciente");

        const Outcome o = timed([] {
            Transaccion t("impaciente");
            Recordset("impaciente").open("update rc_filas set n = 20 where id = 2");
            Recordset("impaciente").open("update rc_filas set n = 10 where id = 1");
            t.commit();
        });
        QVERIFY(q.exec("rollback"));
        QVERIFY(q.exec("unlock tables"));
        QCOMPARE(o.error, 1205);
        QVERIFY2(o.ms >= 900 && o.ms < 1000 + Holgura::cargaMs,
                 qPrintable(
                     QString("the write ended after %1 ms, for a lock time-out of 1 s").arg(o.ms)));
        QCOMPARE(other("select group_concat(n order by id) from rc_filas").toString(),
                 QString("1,2"));

        Recordset("impaciente").open("update rc_filas set n = 10 where id = 1");
        QCOMPARE(other("select n from rc_filas where id = 1").toInt(), 10);
        QCOMPARE(connectionId("impaciente"), id);
    }

    // A statement the server does not answer within the time-out ends with
    // the lost-connection error and is not run again (the server may have
    // done it); the next statement runs on a new connection.
    void aStatementWithoutAnswerEndsWithinTheTimeoutAndIsNotRepeated()
    {
        const qlonglong id = connectionId("impaciente");
        const Outcome o = timed([] { Recordset("impaciente").open("select sleep(5)"); });
        QCOMPARE(o.error, 2013);
        // Under two time-outs: the statement was not sent a second time.
        QVERIFY2(
            o.ms >= 1900 && o.ms < 3900,
            qPrintable(QString("the read ended after %1 ms, for one time-out of 2 s").arg(o.ms)));
        const Outcome next = timed([&] { QVERIFY(connectionId("impaciente") != id); });
        QCOMPARE(next.error, 0);
    }

    // What a failure proves about the connection and the statement: gone before the statement
    // left (run it again on a new connection), gone while it ran or killed by the server (it
    // may have been done: reported, the connection opened again for the next one), or a
    // failure of the statement alone on a sound connection. Some servers answer a KILL during a
    // statement with 1927, others drop the connection (2013).
    void whatAFailureProves_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<bool>("neverSent");
        QTest::newRow("gone away") << 2006 << true << true;
        QTest::newRow("lost during the statement") << 2013 << true << false;
        QTest::newRow("killed by the server") << 1927 << true << false;
        QTest::newRow("lock wait") << 1205 << false << false;
        QTest::newRow("duplicate key") << 1062 << false << false;
    }
    void whatAFailureProves()
    {
        QFETCH(int, number);
        QFETCH(bool, lost);
        QFETCH(bool, neverSent);
        QCOMPARE(Reconnect::isLost(number), lost);
        QCOMPARE(Reconnect::neverSent(number), neverSent);
        QCOMPARE(DbError(number, QString()).esDeConexion(), lost);
    }

    // The server kills the connection while its statement runs: the action ends at once
    // with the error of a connection that is gone (it may have done the statement, so it is
    // not run again), and the next statement runs on a new connection.
    void aConnectionKilledDuringAStatementIsToldLost()
    {
        Modulo_Abrir::abrirConexion("matable", WorkstationSettings::load().server);
        const auto quitar = qScopeGuard([] {
            QSqlDatabase::database("matable", false).close();
            QSqlDatabase::removeDatabase("matable");
        });
        const qlonglong id = connectionId("matable");
        // The kill comes once the statement has run half a second on the
        // server, however late a loaded machine sends it.
        QString sinMatar;
        std::thread asesino([id, &sinMatar] {
            {
                QSqlDatabase db = QSqlDatabase::cloneDatabase("matable", "asesino");
                if (!db.open()) {
                    sinMatar = "the killer's connection: " + db.lastError().text();
                } else {
                    QSqlQuery q(db);
                    q.prepare("select count(*) from information_schema.processlist where id = ? "
                              "and info like 'select sleep(3)%' and time_ms >= 500");
                    q.addBindValue(id);
                    const QDeadlineTimer hasta(Holgura::esperaMs);
                    bool corre = false;
                    while (!(corre = q.exec() && q.next() && q.value(0).toInt() > 0) &&
                           !hasta.hasExpired())
                        QThread::msleep(10);
                    if (!corre)
                        sinMatar = QString("the statement was not seen running 500 ms within "
                                           "%1 ms")
                                       .arg(Holgura::esperaMs);
                    else if (!q.exec(QString("kill %1").arg(id)))
                        sinMatar = "the kill: " + q.lastError().text();
                }
            }
            QSqlDatabase::removeDatabase("asesino");
        });
        const Outcome o = timed([] { Recordset("matable").open("select sleep(3)"); });
        asesino.join();
        QVERIFY2(sinMatar.isEmpty(), qPrintable(sinMatar));
        QVERIFY2(Reconnect::isLost(o.error), qPrintable(QString::number(o.error)));
        QVERIFY(DbError(o.error, QString()).esDeConexion());
        // Ended by the kill, not by the statement's own 3 s nor by a second run of it.
        QVERIFY2(o.ms >= 400 && o.ms < 2500 + Holgura::cargaMs,
                 qPrintable(QString("the statement ended %1 ms after it was sent, killed once it "
                                    "had run 500 ms of its 3 s")
                                .arg(o.ms)));
        const Outcome next = timed([&] { QVERIFY(connectionId("matable") != id); });
        QCOMPARE(next.error, 0);
        QVERIFY2(
            next.ms < 1000 + Holgura::cargaMs,
            qPrintable(QString("the next statement took %1 ms on a new connection").arg(next.ms)));
    }

    // The connection goes while a transaction is open on it: the transaction went with it.
    // Its next statements fail as well, rather than run on a new connection outside it, so
    // none of the transaction's rows is stored; the first statement after it works.
    void aTransactionLostMidwayIsNotGoneOnWithElsewhere()
    {
        const qlonglong id = connectionId("impaciente");
        int first = 0, second = 0;
        {
            Transaccion t("impaciente");
            Recordset("impaciente").open("insert into rc_filas values (3, 3)");
            TestDatabases::exec(QString("kill %1").arg(id));
            first = timed([] {
                        Recordset("impaciente").open("insert into rc_filas values (4, 4)");
                    }).error;
            second = timed([] {
                         Recordset("impaciente").open("insert into rc_filas values (5, 5)");
                     }).error;
        }
        QVERIFY2(Reconnect::isLost(first), qPrintable(QString::number(first)));
        QVERIFY2(second != 0, "a statement of the lost transaction ran elsewhere");
        QCOMPARE(other("select group_concat(id order by id) from rc_filas").toString(),
                 QString("1,2"));
        Recordset("impaciente").open("insert into rc_filas values (6, 6)");
        QCOMPARE(other("select group_concat(id order by id) from rc_filas").toString(),
                 QString("1,2,6"));
        QVERIFY(connectionId("impaciente") != id);
    }

    // A connection the server let go while it lay idle (a restart, an administrator's kill,
    // the server's own idle limit) is found gone before the next write, which then runs once,
    // on a new connection, without a word to the clerk. Over the server's socket a write to a
    // closed connection fails before it leaves; over TCP, as the workstations reach the
    // server, it leaves and its answer is lost: only the ping of the idle connection keeps it
    // from being told as a write whose outcome is unknown.
    void anIdleConnectionLetGoIsOpenedAgainForTheNextWrite_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<bool>("porInactividad"); // the server's wait_timeout, not a kill
        QTest::newRow("killed, over the socket") << false << false;
        QTest::newRow("killed, over TCP") << true << false;
        QTest::newRow("past the server's idle limit, over TCP") << true << true;
    }
    void anIdleConnectionLetGoIsOpenedAgainForTheNextWrite()
    {
        QFETCH(bool, tcp);
        QFETCH(bool, porInactividad);
        std::unique_ptr<ProxyServidor> relevo;
        QString conexion = "impaciente";
        auto cerrar = qScopeGuard([&] {
            if (conexion != "impaciente") {
                QSqlDatabase::database(conexion, false).close();
                QSqlDatabase::removeDatabase(conexion);
            }
        });
        if (tcp) {
            relevo = std::make_unique<ProxyServidor>(TestDatabases::serverDir() + "/mysqld.sock");
            QVERIFY(relevo->ok());
            ConnectionSettings c = shortTimeouts(WorkstationSettings::load().server);
            c.host = "127.0.0.1";
            c.socket.clear();
            c.port = relevo->puerto();
            conexion = "impaciente_tcp";
            Modulo_Abrir::abrirConexion(conexion, c);
        }
        const qlonglong id = connectionId(conexion);
        if (porInactividad)
            Recordset(conexion).open("set session wait_timeout = 1");
        else
            TestDatabases::exec(QString("kill %1").arg(id));
        QTRY_VERIFY2_WITH_TIMEOUT(
            other(QString("select count(*) from information_schema.processlist where id = %1")
                      .arg(id))
                    .toInt() == 0,
            "the server let the connection go", Holgura::esperaMs);
        // Idle long enough that the next use asks the server first.
        QTest::qWait(Reconnect::pingAfterMs + 200);
        const Outcome write =
            timed([&] { Recordset(conexion).open("update rc_filas set n = n + 10 where id = 1"); });
        QCOMPARE(write.error, 0);
        QCOMPARE(other("select n from rc_filas where id = 1").toInt(), 11);
        QVERIFY(connectionId(conexion) != id);
    }

    // The server stops answering altogether (paused) and goes on later.
    // Meanwhile each action ends within its time-out: a read, a transaction's
    // write, and the next read, which must open the connection again. Once
    // the server answers the next read works, and the transaction that was
    // under way left nothing behind.
    void aPausedServerEndsEachActionWithinTheBound()
    {
        ServidorPrivado server;
        QVERIFY2(server.ok(), qPrintable(server.fallo()));
        Modulo_Abrir::abrirConexion("pausado", shortTimeouts(server.conexion(true)));
        {
            // A private instance as scripts/db starts it (scripts/run's) syncs
            // each commit before it answers: a stored invoice outlives a power cut.
            Recordset sync("pausado");
            sync.open("select @@global.innodb_flush_log_at_trx_commit as f");
            QCOMPARE(sync.field("f").toInt(), 1);
        }
        Recordset("pausado").open("create table t (id int primary key, n int)");
        Recordset("pausado").open("insert into t values (1, 1)");
        auto idle = [] { Recordset("pausado").open("select 1"); };

        std::optional<Transaccion> t;
        t.emplace("pausado");
        Recordset("pausado").open("insert into t values (2, 2)");
        // Every thread of the server stopped before the next statement
        // leaves: a thread not yet stopped would still run it.
        QVERIFY(server.pausar());
        // The rest of the action, the rollback of the transaction it leaves
        // included.
        const Outcome write = timed([&] {
            const auto rollback = qScopeGuard([&] { t.reset(); });
            Recordset("pausado").open("insert into t values (3, 3)");
            t->commit();
        });
        // Each within its time-out (2 s to answer, 1 s to connect) and no
        // longer, as a loaded machine measures it.
        const auto within = [](const char *what, const Outcome &o) {
            return QString("%1 with the server paused: error %2 after %3 ms, for a time-out of 2 s")
                .arg(what)
                .arg(o.error)
                .arg(o.ms)
                .toUtf8();
        };
        QVERIFY2(Reconnect::isLost(write.error), within("the write", write).constData());
        QVERIFY2(write.ms < 2000 + Holgura::cargaMs, within("the write", write).constData());
        const Outcome read = timed(idle);
        QVERIFY2(read.error != 0, within("a read", read).constData());
        QVERIFY2(read.ms < 2000 + Holgura::cargaMs, within("a read", read).constData());
        const Outcome again = timed(idle);
        QVERIFY2(again.error != 0, within("the next read", again).constData());
        QVERIFY2(again.ms < 2000 + Holgura::cargaMs, within("the next read", again).constData());

        server.reanudar();
        Outcome after;
        // The server may take a moment to let the old session go.
        QTRY_VERIFY_WITH_TIMEOUT((after = timed(idle)).error == 0, 20000);
        Recordset r("pausado");
        r.open("select group_concat(id order by id) from t");
        QCOMPARE(r.field(0).toString(), QString("1"));
        QSqlDatabase::database("pausado", false).close();
        QSqlDatabase::removeDatabase("pausado");
    }
};

QTEST_GUILESS_MAIN(TstReconnect)
#include "tst_reconnect.moc"
