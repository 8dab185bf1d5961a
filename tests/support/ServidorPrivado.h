#pragma once

#include "Settings.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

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
    // The server stops answering, as one that hangs; and goes on.
    void pausar() { ::kill(m_pid, SIGSTOP); }
    void reanudar() { ::kill(m_pid, SIGCONT); }

    // Runs a file of statements in the database as the instance's root.
    bool cargar(const QString &archivo)
    {
        QProcess p;
        p.setStandardInputFile(archivo);
        p.start(QStringLiteral(DOVRANA_SOURCE_DIR "/scripts/db"),
                {"sql", m_dir.path(), QString::fromLatin1(WorkstationSettings::databaseName)});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    ConnectionSettings conexion() const
    {
        ConnectionSettings c;
        c.host = QStringLiteral("localhost");
        c.socket = m_dir.path() + "/mysqld.sock";
        QFile f(m_dir.path() + "/account");
        if (f.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
            c.account = lines.value(0).trimmed();
            c.password = lines.value(1).trimmed();
        }
        return c;
    }

private:
    bool run(const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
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
