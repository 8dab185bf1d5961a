// The private database instance as scripts/db leaves it: its root is the
// user who owns it, through the instance's socket only; over TCP nothing logs
// in without a password, and there is no anonymous account. An instance made
// by the release before this one (its scripts/db kept in scripts-version-1/)
// is locked so at its next start, and the clinic's day on it goes on.
#include "RaizInstancia.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString scriptNuevo = QStringLiteral(DOVRANA_SOURCE_DIR "/scripts/db");
const QString scriptAnterior =
    QStringLiteral(DOVRANA_SOURCE_DIR "/tools/tests/scripts-version-1/db");
const QString esquemaAnterior = QStringLiteral(DOVRANA_SOURCE_DIR "/app/tests/esquema-version-1/");

QString propietario()
{
    return raizInstancia();
}

// A TCP port of 127.0.0.1 that nothing listens on now.
int puertoLibre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    int puerto = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &largo) == 0)
        puerto = ntohs(a.sin_port);
    ::close(s);
    return puerto;
}

// One instance in a folder of the test's own, driven by one scripts/db or
// the other; stopped at the end whatever the test did.
class Instancia
{
public:
    ~Instancia() { db(scriptNuevo, {"stop"}); }
    QString dir() const { return m_dir.path(); }
    QString socket() const { return m_dir.path() + QStringLiteral("/mysqld.sock"); }

    // scripts/db COMMAND DIR ARGS…, a file on its standard input; false with
    // what it said in fallo.
    bool db(const QString &script, const QStringList &args, const QString &entrada = {})
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), dir() + QStringLiteral("/tmp"));
        QDir(dir()).mkpath(QStringLiteral("tmp"));
        p.setProcessEnvironment(env);
        if (!entrada.isEmpty())
            p.setStandardInputFile(entrada);
        QStringList a = args;
        a.insert(1, dir());
        p.start(script, a);
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
                        p.exitCode() == 0;
        salida = QString::fromLocal8Bit(p.readAll());
        return ok;
    }
    // The account and password kept in `archivo` (account, admin).
    QPair<QString, QString> cuenta(const char *archivo) const
    {
        QFile f(dir() + u'/' + QLatin1String(archivo));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
        return {l.value(0), l.value(1)};
    }
    // The instance's root's answer to a statement, one line per row, tab-separated.
    QStringList filas(const QString &sql)
    {
        if (!db(scriptNuevo, {"sql", "-N", "-B", "-e", sql}))
            return {QStringLiteral("(refused) ") + salida};
        return salida.split(u'\n', Qt::SkipEmptyParts);
    }

    QString salida;

private:
    QTemporaryDir m_dir;
};

// 0 when the account logs in over TCP on the port, else the server's error number.
int entraPorTcp(int puerto, const QString &cuenta, const QString &clave)
{
    int error = 0;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("tcp"));
        d.setHostName(QStringLiteral("127.0.0.1"));
        d.setPort(puerto);
        d.setUserName(cuenta);
        d.setPassword(clave);
        d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        if (!d.open())
            error = d.lastError().nativeErrorCode().toInt();
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tcp"));
    return error;
}

// The accounts that log in with no password, or as whoever runs the client,
// besides the owner's through the socket and the machine's root: none is
// wanted.
QStringList cuentasAbiertas(Instancia &i)
{
    return i.filas(
        QStringLiteral("select concat(user, '@', host) from mysql.global_priv "
                       "where ifnull(json_extract(priv, '$.is_role'), 'false') <> 'true' and "
                       "ifnull(json_extract(priv, '$.account_locked'), 'false') <> 'true' and "
                       "(ifnull(json_value(priv, '$.authentication_string'), '') = '' or "
                       "json_value(priv, '$.plugin') in ('unix_socket', 'auth_socket')) and not "
                       "(host = 'localhost' and user in ('root', '%1') and "
                       "json_value(priv, '$.plugin') = 'unix_socket')")
            .arg(propietario()));
}

} // namespace

class TstInstanciaPrivada : public QObject
{
    Q_OBJECT

    // Who may log in over TCP, and who through the socket, on an instance
    // listening on `puerto`: only the program's and the administration
    // accounts, with their passwords.
    static void soloConClave(Instancia &i, int puerto)
    {
        const auto programa = i.cuenta("account");
        const auto admin = i.cuenta("admin");
        QVERIFY(!programa.second.isEmpty());
        QCOMPARE(entraPorTcp(puerto, programa.first, programa.second), 0);
        QCOMPARE(entraPorTcp(puerto, admin.first, admin.second), 0);
        const struct
        {
            QString cuenta, clave;
        } refusals[] = {
            {QStringLiteral("root"), QString()}, {QStringLiteral("root"), QStringLiteral("root")},
            {propietario(), QString()},          {QString(), QString()},
            {programa.first, QString()},         {admin.first, programa.second},
        };
        for (const auto &r : refusals) {
            const int error = entraPorTcp(puerto, r.cuenta, r.clave);
            QVERIFY2(error == 1045 || error == 1698,
                     qPrintable(QStringLiteral("'%1' over TCP: %2").arg(r.cuenta).arg(error)));
        }
        QCOMPARE(cuentasAbiertas(i), QStringList());
        QVERIFY2(i.filas("select count(*) from mysql.global_priv where user = 'root' and host <> "
                         "'localhost'") == QStringList{"0"},
                 qPrintable(i.salida));
    }

    // Another user of the machine, let through the folder to the socket
    // itself, is not the instance's root there either.
    static void otroUsuarioNoEsRoot(Instancia &i)
    {
        if (::geteuid() != 0 || QStandardPaths::findExecutable("runuser").isEmpty() ||
            ::getpwnam("nobody") == nullptr)
            QSKIP("another local user is only taken on by a test run as the machine's root");
        QVERIFY(QFile::setPermissions(i.dir(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ExeOther));
        for (const QString &cuenta : {QStringLiteral("root"), QStringLiteral("nobody")}) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("runuser"),
                    {"-u", "nobody", "--", "mariadb", "--no-defaults", "--socket=" + i.socket(),
                     "-u" + cuenta, "-e", "select 1"});
            QVERIFY(p.waitForFinished(30000));
            const QString said = QString::fromLocal8Bit(p.readAll());
            QVERIFY2(p.exitCode() != 0 && said.contains("Access denied"), qPrintable(said));
        }
        QVERIFY(
            QFile::setPermissions(i.dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

private slots:
    void aNewInstancesRootIsItsOwnerOnItsSocket()
    {
        Instancia i;
        const int puerto = puertoLibre();
        QVERIFY2(i.db(scriptNuevo, {"init", "--port", QString::number(puerto)}),
                 qPrintable(i.salida));
        soloConClave(i, puerto);
        QCOMPARE(i.filas("select current_user()"), QStringList{propietario() + "@localhost"});
        otroUsuarioNoEsRoot(i);
    }

    // An instance of the release before: its root open on every address,
    // and an anonymous account as some installations leave one. Its next
    // start, by scripts/run's init, locks it before it listens on the port;
    // its rows, its accounts and the upgrade to this version are as before.
    void anOldInstanceIsLockedAtItsNextStart()
    {
        Instancia i;
        QVERIFY2(i.db(scriptAnterior, {"init"}), qPrintable(i.salida));
        for (const char *archivo : {"server.sql", "workstation.sql"})
            QVERIFY2(i.db(scriptAnterior, {"admin", "bd_veterinaria_orvo"},
                          esquemaAnterior + QLatin1String(archivo)),
                     qPrintable(i.salida));
        QVERIFY2(i.db(scriptAnterior,
                      {"sql", "-e",
                       "create user ''@'localhost'; insert into bd_veterinaria_orvo.propietarios "
                       "(cedulapk, nombre, apellido, tipo_precio, status) values ('V-1', 'Ana', "
                       "'Pérez', 1, 1)"}),
                 qPrintable(i.salida));
        QVERIFY(i.db(scriptAnterior, {"sql", "-N", "-B", "-e",
                                      "select count(*) from mysql.global_priv where user = 'root' "
                                      "and host = '127.0.0.1'"}));
        QCOMPARE(i.salida.trimmed(), QString("1")); // the fault this release mends
        QVERIFY(i.db(scriptAnterior, {"stop"}));

        const int puerto = puertoLibre();
        QVERIFY2(i.db(scriptNuevo, {"init", "--port", QString::number(puerto)}),
                 qPrintable(i.salida));
        soloConClave(i, puerto);

        // The day goes on: the upgrade as the administration account, the
        // program's account reading and writing rows and nothing more.
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        WorkstationSettings s;
        s.server.socket = s.local.socket = i.socket();
        s.server.account = s.local.account = i.cuenta("account").first;
        s.server.password = s.local.password = i.cuenta("account").second;
        QVERIFY(s.save());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DOVRANA_DB_DIR"), QStringLiteral(DOVRANA_SOURCE_DIR "/db"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(DOVRANA_ADMIN), {"upgrade", "--account", i.cuenta("admin").first});
        p.write(i.cuenta("admin").second.toUtf8() + '\n');
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());

        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), "programa");
        d.setHostName(QStringLiteral("127.0.0.1"));
        d.setPort(puerto);
        d.setDatabaseName(QStringLiteral("bd_veterinaria_orvo"));
        d.setUserName(s.server.account);
        d.setPassword(s.server.password);
        QVERIFY2(d.open(), qPrintable(d.lastError().text()));
        QSqlQuery q(d);
        QVERIFY2(q.exec("update propietarios set nombre = 'Ana María' where cedulapk = 'V-1'"),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec("select nombre from propietarios where cedulapk = 'V-1'") && q.next());
        QCOMPARE(q.value(0).toString(), QString("Ana María"));
        QVERIFY(!q.exec("drop table propietarios"));
        QCOMPARE(q.lastError().nativeErrorCode(), QString("1142"));
        q = QSqlQuery();
        d.close();
    }
};

QTEST_GUILESS_MAIN(TstInstanciaPrivada)
#include "tst_instancia_privada.moc"
