// The workstations' package, made in the build tree as scripts/package makes
// it and unpacked into a scratch folder: its program starts from there on a
// fresh home against a private database of its own (as the command
// `dovrana` starts it), its dovrana-admin brings a database of the release
// before this one up to date from the schemas beside it, and what it
// declares it depends on can be installed on this machine.
#include "ServidorPrivado.h"
#include "Settings.h"
#include "VersionEsquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

const QString previa = QStringLiteral(DOVRANA_SOURCE_DIR "/app/tests/esquema-version-1/");

struct Hecho
{
    int codigo = -1;
    QString salida;
};

Hecho correr(const QString &programa, const QStringList &args, const QString &carpeta = {},
             const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
             const QByteArray &entrada = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(env);
    if (!carpeta.isEmpty())
        p.setWorkingDirectory(carpeta);
    p.start(programa, args);
    p.write(entrada);
    p.closeWriteChannel();
    Hecho h;
    if (!p.waitForFinished(120000)) {
        h.salida = QStringLiteral("(did not end) ") + p.errorString();
        p.kill();
        p.waitForFinished();
        return h;
    }
    h.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    h.salida = QString::fromUtf8(p.readAll());
    return h;
}

// The processes whose parent is `pid`.
QList<qint64> hijos(qint64 pid)
{
    QList<qint64> out;
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &n : f.readAll().split(' '))
            if (n.trimmed().toLongLong() > 0)
                out << n.trimmed().toLongLong();
    return out;
}

} // namespace

class TstPaquete : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_raiz; // the unpacked package
    QString m_lib;  // its folder of the program

private slots:
    void initTestCase()
    {
        for (const char *tool : {"cpack", "dpkg-deb", "apt-get"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("a Debian package is made and unpacked on Debian only");
        QVERIFY(m_tmp.isValid());
        const Hecho cpack = correr("cpack", {"-G", "DEB"}, QStringLiteral(DOVRANA_BUILD_DIR));
        QVERIFY2(cpack.codigo == 0, qPrintable(cpack.salida));
        const QString deb = QStringLiteral(DOVRANA_BUILD_DIR "/dovrana_%1_amd64.deb")
                                .arg(QStringLiteral(DOVRANA_VERSION));
        QVERIFY2(QFile::exists(deb), qPrintable(cpack.salida));
        m_raiz = m_tmp.path() + "/raiz";
        const Hecho x = correr("dpkg-deb", {"-x", deb, m_raiz});
        QVERIFY2(x.codigo == 0, qPrintable(x.salida));
        m_lib = m_raiz + "/usr/lib/dovrana";
        m_deb = deb;
    }

    // What a workstation runs is there, where the program and the commands
    // find it; the menu entry starts the command.
    void thePackageHoldsTheProgramAndWhatItReads()
    {
        for (const char *f :
             {"usr/lib/dovrana/dovrana", "usr/lib/dovrana/dovrana-admin",
              "usr/lib/dovrana/scripts/db", "usr/lib/dovrana/scripts/iniciar",
              "usr/lib/dovrana/db/server.sql", "usr/lib/dovrana/db/workstation.sql",
              "usr/lib/dovrana/Reportes/Mascotas.rpt", "usr/share/applications/dovrana.desktop"})
            QVERIFY2(QFileInfo(m_raiz + u'/' + QLatin1String(f)).isFile(), f);
        QCOMPARE(QFileInfo(m_raiz + "/usr/bin/dovrana").symLinkTarget(),
                 m_lib + "/scripts/iniciar");
        QCOMPARE(QFileInfo(m_raiz + "/usr/bin/dovrana-admin").symLinkTarget(),
                 m_lib + "/dovrana-admin");
        QFile desktop(m_raiz + "/usr/share/applications/dovrana.desktop");
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        QVERIFY(desktop.readAll().contains("\nExec=dovrana\n"));
    }

    // Its dependencies are the runtime's (no compiler, no headers) and this
    // machine's package lists can install them.
    void itsDependenciesCanBeInstalled()
    {
        const Hecho f = correr("dpkg-deb", {"-f", m_deb, "Depends"});
        QCOMPARE(f.codigo, 0);
        for (const char *need : {"libqt6sql6-mysql", "mariadb-server-core", "mariadb-client",
                                 "libqt6widgets6", "libsodium"})
            QVERIFY2(f.salida.contains(QLatin1String(need)), qPrintable(f.salida));
        for (const char *build : {"g++", "cmake", "-dev"})
            QVERIFY2(!f.salida.contains(QLatin1String(build)), qPrintable(f.salida));
        const Hecho s =
            correr("apt-get", {"install", "--simulate", "--no-install-recommends", m_deb});
        QVERIFY2(s.codigo == 0, qPrintable(s.salida));
    }

    // `dovrana` from the unpacked package on a home with nothing in it: the
    // private database is made and started, the program connects to it and
    // shows its login; ended, it stops the database.
    void theProgramStartsOnAFreshHome()
    {
        const QString home = m_tmp.path() + "/home";
        QVERIFY(QDir().mkpath(home));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.remove("DOVRANA_DB_DIR");
        env.insert("DOVRANA_ADMIN_PASSWORD", "Clave-Admin1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", m_tmp.path());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setProcessEnvironment(env);
        p.start(m_raiz + "/usr/bin/dovrana", {});
        QVERIFY(p.waitForStarted());
        const QString dbdir = home + "/.local/share/dovrana/database";
        const QString db = m_lib + "/scripts/db";
        // The program's two connections are open once its login shows.
        QString said;
        const bool conectado = QTest::qWaitFor(
            [&] {
                said += QString::fromUtf8(p.readAll());
                if (p.state() != QProcess::Running)
                    return false;
                const Hecho c = correr(db, {"sql", dbdir, "-N", "-B", "-e",
                                            "select count(*) from information_schema.processlist "
                                            "where user = 'dovrana'"});
                return c.codigo == 0 && c.salida.trimmed().toInt() >= 2;
            },
            40000);
        for (qint64 programa : hijos(p.processId()))
            ::kill(pid_t(programa), SIGTERM);
        QVERIFY(p.waitForFinished(30000));
        said += QString::fromUtf8(p.readAll());
        QVERIFY2(conectado, qPrintable(said));
        QVERIFY2(said.contains("base de datos del servidor: versión del esquema 0, ahora") &&
                     said.contains("Base de datos creada en " + dbdir),
                 qPrintable(said));
        QVERIFY(QFileInfo(home + "/.config/dovrana/dovrana.conf").isFile());
        QVERIFY2(correr(db, {"status", dbdir}).codigo != 0, "the database was left running");
    }

    // The package's dovrana-admin, with no schema folder named, loads the
    // schemas beside it: a database of the release before is brought to this
    // version.
    void itsUpgradeBringsTheLastReleaseUpToDate()
    {
        ServidorPrivado servidor;
        QVERIFY2(servidor.ok(), qPrintable(servidor.fallo()));
        for (const char *archivo : {"server.sql", "workstation.sql"})
            QVERIFY(servidor.cargar(previa + QLatin1String(archivo)));
        const QString config = m_tmp.path() + "/config";
        WorkstationSettings s;
        s.server = s.local = servidor.conexion();
        QVERIFY(s.save(config + "/dovrana/dovrana.conf"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config);
        env.remove("DOVRANA_DB_DIR");
        const ConnectionSettings admin = servidor.conexion(true);
        const Hecho u =
            correr(m_raiz + "/usr/bin/dovrana-admin", {"upgrade", "--account", admin.account}, {},
                   env, admin.password.toUtf8() + '\n');
        QVERIFY2(u.codigo == 0, qPrintable(u.salida));
        for (const auto &[cual, base] :
             {std::pair{"del servidor", VersionEsquema::Base::Servidor},
              std::pair{"de la estación", VersionEsquema::Base::Estacion}})
            QVERIFY2(u.salida.contains(QStringLiteral("base de datos %1: versión del esquema 1, "
                                                      "ahora %2")
                                           .arg(QString::fromUtf8(cual))
                                           .arg(VersionEsquema::requerida(base))),
                     qPrintable(u.salida));
    }

private:
    QString m_deb;
};

QTEST_GUILESS_MAIN(TstPaquete)
#include "tst_paquete.moc"
