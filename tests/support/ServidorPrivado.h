#pragma once

#include "DbError.h"
#include "Recordset.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

// A database server of the test's own (scripts/db in a temporary folder), so
// that pausing it stops no other test: started with the database and the
// program's account, continued and stopped whatever the test did.
class ServidorPrivado
{
public:
    ServidorPrivado()
    {
        m_ok = run({"init", m_dir.path()});
        QFile pid(m_dir.path() + "/mysqld.pid");
        m_ok = m_ok && pid.open(QIODevice::ReadOnly);
        if (m_ok)
            m_pid = pid_t(pid.readAll().trimmed().toLong());
        m_ok = m_ok && m_pid > 0;
    }
    ~ServidorPrivado()
    {
        reanudar();
        run({"stop", m_dir.path()});
    }
    ServidorPrivado(const ServidorPrivado &) = delete;
    ServidorPrivado &operator=(const ServidorPrivado &) = delete;

    bool ok() const { return m_ok; }
    // What scripts/db said when it failed.
    QString fallo() const { return m_fallo; }
    // The server stops answering, as one that hangs; and goes on. The stop
    // reaches the server's threads one after the other, each when it next
    // runs: until the last has stopped, one of them may still take a
    // statement sent after the kill. So pausar() returns once every thread
    // is stopped (false when that does not happen within the time-out).
    bool pausar(int timeoutMs = 30000)
    {
        if (m_pid <= 0 || ::kill(m_pid, SIGSTOP) != 0)
            return false;
        return QTest::qWaitFor([this] { return todosParados(); }, timeoutMs);
    }
    // Without a server of its own (it did not start) there is nothing to
    // continue: kill(0, …) would signal every process of the test's group.
    void reanudar()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }

    // Runs a file of statements in the database as the instance's root.
    bool cargar(const QString &archivo)
    {
        QProcess p;
        p.setStandardInputFile(archivo);
        p.setProcessEnvironment(entorno());
        p.start(QStringLiteral(DOVRANA_SOURCE_DIR "/scripts/db"),
                {"sql", m_dir.path(), QString::fromLatin1(WorkstationSettings::databaseName)});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    // The program's account; with `administrador`, the account that owns the
    // database (tables made and changed).
    // Loads the server schema and makes this instance the workstation's
    // server, with time-outs short enough for a test to wait them out: 2 s
    // for an answer, 1 s for a lock or a connection.
    bool servirAlPrograma(const QString &esquema)
    {
        if (!cargar(esquema))
            return false;
        WorkstationSettings s = WorkstationSettings::load();
        s.server = conexion();
        s.server.timeout = 2;
        s.server.lockTimeout = 1;
        s.server.connectTimeout = 1;
        return static_cast<bool>(s.save());
    }

    // A value read on the program's own connection; nothing while the server
    // does not answer yet (the caller asks again until it does).
    static QVariant leerSiResponde(const QString &sql)
    {
        try {
            Recordset r(QStringLiteral("Conexion"));
            r.open(sql);
            return r.field(0);
        } catch (const DbError &) {
            return {}; // asked again by the caller until it answers
        }
    }

    ConnectionSettings conexion(bool administrador = false) const
    {
        ConnectionSettings c;
        c.host = QStringLiteral("localhost");
        c.socket = m_dir.path() + "/mysqld.sock";
        QFile f(m_dir.path() + (administrador ? "/admin" : "/account"));
        if (f.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
            c.account = lines.value(0).trimmed();
            c.password = lines.value(1).trimmed();
        }
        return c;
    }

private:
    // The server's temporary files go to a folder of its own: in a /tmp
    // that other servers and their installs share, a name of its (made of a
    // process number) may be another's, and be removed under it.
    QProcessEnvironment entorno() const
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("TMPDIR"), m_dir.path() + QStringLiteral("/tmp"));
        return e;
    }

    // Every thread of the server is stopped: the state in
    // /proc/PID/task/TID/stat, after the command's name in parentheses, is
    // 'T' (stopped) or 't' (stopped by a tracer).
    bool todosParados() const
    {
        const QString tareas = QStringLiteral("/proc/%1/task").arg(m_pid);
        const QStringList hilos = QDir(tareas).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (hilos.isEmpty())
            return false;
        for (const QString &h : hilos) {
            QFile f(tareas + u'/' + h + QStringLiteral("/stat"));
            if (!f.open(QIODevice::ReadOnly))
                continue; // the thread has ended
            const QByteArray stat = f.readAll();
            const qsizetype fin = stat.lastIndexOf(')');
            if (fin < 0 || fin + 2 >= stat.size())
                return false;
            const char estado = stat.at(fin + 2);
            if (estado != 'T' && estado != 't' && estado != 'Z' && estado != 'X')
                return false;
        }
        return true;
    }

    bool run(const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setProcessEnvironment(entorno());
        p.start(QStringLiteral(DOVRANA_SOURCE_DIR "/scripts/db"), args);
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
                        p.exitCode() == 0;
        if (!ok)
            m_fallo = args.join(' ') + ": " + QString::fromLocal8Bit(p.readAll()) + p.errorString();
        return ok;
    }

    QTemporaryDir m_dir;
    bool m_ok = false;
    pid_t m_pid = 0;
    QString m_fallo;
};
