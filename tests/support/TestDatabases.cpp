/*
 * Connects the tests to two database instances that are already running, whose folders come from
 * the environment. For each folder an account file and the socket make up a ConnectionSettings,
 * from which a named Qt connection is opened. setUp has to run before the other helpers that touch
 * a database: it saves the program's settings with the "account" login and opens "test_server" and
 * "test_local" with the "admin" login. The statement helpers and reset then look those two
 * connections up by name.
 */
#include "TestDatabases.h"

#include "DbError.h"
#include "Esquema.h"
#include "Modulo_Abrir.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Null until setUp fills it. Being static, the folder lasts until the process ends and is then
// removed with its contents.
std::unique_ptr<QTemporaryDir> &configDir()
{
    static std::unique_ptr<QTemporaryDir> d;
    return d;
}

// The program's account (file "account") or the administration account
// (file "admin") of an instance.
ConnectionSettings instance(const QString &dir, const char *cuenta = "account")
{
    ConnectionSettings c;
    c.host = QStringLiteral("localhost");
    c.socket = dir + "/mysqld.sock";
    QFile f(dir + u'/' + QLatin1String(cuenta));
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        // A file that is missing or too short gives an empty account or password here, not an
        // error; the failure shows only when the connection is opened.
        c.account = lines.value(0).trimmed();
        c.password = lines.value(1).trimmed();
    }
    return c;
}

QSqlDatabase open(const QString &name, const ConnectionSettings &c)
{
    // A name already registered gives back its existing connection and c is ignored, so a test
    // that wants a second connection needs a name of its own.
    if (!QSqlDatabase::contains(name)) {
        try {
            Modulo_Abrir::abrirConexion(name, c);
        } catch (const DbError &e) {
            qFatal("test database %s: %s", qPrintable(name), qPrintable(e.description()));
        }
    }
    return QSqlDatabase::database(name);
}

} // namespace

QString TestDatabases::serverDir()
{
    return qEnvironmentVariable("DOVRANA_TEST_SERVER_DIR");
}
QString TestDatabases::localDir()
{
    return qEnvironmentVariable("DOVRANA_TEST_LOCAL_DIR");
}

bool TestDatabases::available()
{
    // Looks only for the socket files; whether a server answers on them is found out when setUp
    // connects.
    return !serverDir().isEmpty() && !localDir().isEmpty() &&
           QFile::exists(serverDir() + "/mysqld.sock") &&
           QFile::exists(localDir() + "/mysqld.sock");
}

QString TestDatabases::configHome()
{
    return configDir() ? configDir()->path() : QString();
}

void TestDatabases::setUp()
{
    if (!available())
        qFatal("the test databases are not running: run the tests with scripts/test");
    // Done once per process. The environment has to be changed before save(), so that the settings
    // land in the temporary folder.
    if (!configDir()) {
        configDir() = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", configDir()->path().toUtf8());
        qputenv("XDG_DATA_HOME", (configDir()->path() + "/data").toUtf8());
        WorkstationSettings s;
        s.server = instance(serverDir());
        s.local = instance(localDir());
        if (const Resultado<void> hecho = s.save(); !hecho)
            qFatal("test settings: %s", qPrintable(hecho.rechazo().texto));
    }
    // The program runs as its own account (the settings above); the test's
    // connections, which also make triggers, rename tables and end the
    // program's connections, as the administration account.
    open("test_server", instance(serverDir(), "admin"));
    open("test_local", instance(localDir(), "admin"));
}

QSqlDatabase TestDatabases::server()
{
    return QSqlDatabase::database("test_server");
}
QSqlDatabase TestDatabases::local()
{
    return QSqlDatabase::database("test_local");
}

QString TestDatabases::schemaPath(bool onServer)
{
    return QStringLiteral(DOVRANA_SOURCE_DIR) +
           (onServer ? "/db/server.sql" : "/db/workstation.sql");
}

void TestDatabases::exec(const QString &sql, bool onServer)
{
    QSqlQuery q(onServer ? server() : local());
    // qFail marks the test as failed but does not leave it: the caller's next lines still run.
    if (!q.exec(sql))
        QTest::qFail(qPrintable("statement failed: " + sql + ": " + q.lastError().text()), __FILE__,
                     __LINE__);
}

QVariant TestDatabases::scalar(const QString &sql, bool onServer)
{
    QSqlQuery q(onServer ? server() : local());
    if (!q.exec(sql)) {
        QTest::qFail(qPrintable("statement failed: " + sql + ": " + q.lastError().text()), __FILE__,
                     __LINE__);
        // The invalid QVariant reads as 0 through toInt(), so a caller comparing with 0 goes on,
        // though the test is already marked failed.
        return {};
    }
    if (!q.next()) {
        QTest::qFail(qPrintable("no row: " + sql), __FILE__, __LINE__);
        return {};
    }
    return q.value(0);
}

void TestDatabases::reset(const QStringList &tables)
{
    for (const QString &t : tables) {
        const Modulo_Abrir::Tabla *def = Modulo_Abrir::tabla(t);
        // A table that Modulo_Abrir has no definition for is taken to be on the server.
        const bool onServer = !def || def->base == Modulo_Abrir::Base::Servidor;
        QSqlQuery q(onServer ? server() : local());
        if (!q.exec("delete from `" + t + "`"))
            qFatal("reset %s: %s", qPrintable(t), qPrintable(q.lastError().text()));
        for (const QString &s : Esquema::filasDeInstalacion(schemaPath(onServer), t))
            if (!q.exec(s))
                qFatal("reset %s: %s", qPrintable(t), qPrintable(q.lastError().text()));
    }
}

QSqlDatabase TestDatabases::openExtra(const QString &name, bool onServer)
{
    return open(name, instance(onServer ? serverDir() : localDir(), "admin"));
}
