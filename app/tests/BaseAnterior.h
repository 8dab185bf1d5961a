#pragma once

#include "Filas.h"
#include "Modulo_Abrir.h"
#include "ServidorPrivado.h"
#include "Settings.h"

#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A clinic's databases as an earlier release left them, for the upgrade
// tests: a home folder and a private server of the test's own, both
// databases made from that release's schema files, read and written as the
// administration account, and the upgrade scripts/run runs on every start.
class BaseAnterior
{
public:
    // What the upgrade command said, and whether it ended well.
    struct Salida
    {
        bool ok = false;
        QString salida; // its standard output
        QString fallo;  // its standard error, or why it did not end
    };

    // The home folder, the server and the release's schema files in
    // `esquema` (a folder ending in '/'), the administration account's
    // connection opened under `conexion`; false, with fallo() saying why,
    // when any of it failed.
    bool iniciar(const QString &esquema, const QString &conexion)
    {
        m_conexion = conexion;
        if (!m_home.isValid())
            return falla(QStringLiteral("no home folder"));
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
        m_servidor = std::make_unique<ServidorPrivado>();
        if (!m_servidor->ok())
            return falla(m_servidor->fallo());
        // One instance holds both databases, as scripts/run's private one.
        for (const char *archivo : {"server.sql", "workstation.sql"})
            if (!m_servidor->cargar(esquema + QLatin1String(archivo)))
                return falla(esquema + QLatin1String(archivo) + QStringLiteral(" did not load"));
        Modulo_Abrir::abrirConexion(conexion, m_servidor->conexion(true));
        return true;
    }
    QString fallo() const { return m_fallo; }

    // The private server becomes the workstation's server and local database,
    // under the program's account, with no message port.
    bool servirALaEstacion()
    {
        WorkstationSettings s;
        s.server = s.local = m_servidor->conexion();
        s.messagePort = 0;
        return static_cast<bool>(s.save());
    }

    // The program's upgrade, as scripts/run runs it.
    Salida actualizar()
    {
        const ConnectionSettings a = m_servidor->conexion(true);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DOVRANA_DB_DIR"), QStringLiteral(DOVRANA_SOURCE_DIR "/db"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DOVRANA_ADMIN), {"upgrade", "--account", a.account});
        p.write(a.password.toUtf8() + '\n');
        p.closeWriteChannel();
        Salida s;
        if (!p.waitForFinished(60000)) {
            s.fallo = QStringLiteral("the upgrade did not end: ") + p.errorString();
            return s;
        }
        s.salida = QString::fromUtf8(p.readAllStandardOutput());
        s.fallo = QString::fromUtf8(p.readAllStandardError());
        s.ok = p.exitCode() == 0;
        return s;
    }

    // The connection closed and the server stopped.
    void terminar()
    {
        QSqlDatabase::database(m_conexion).close();
        m_servidor.reset();
    }

    QSqlDatabase admin() const { return QSqlDatabase::database(m_conexion); }

    // Runs a statement, its values bound in order; a failure fails the test.
    void exec(const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q(admin());
        QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
        for (const QVariant &v : valores)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(sql + ": " + q.lastError().text()));
    }
    // The earlier release's rows written, statement by statement; false,
    // with fallo() naming the statement, at the first one refused.
    template <size_t N> bool escribir(const char *const (&sentencias)[N])
    {
        for (const char *s : sentencias) {
            QSqlQuery q(admin());
            if (!q.exec(QString::fromUtf8(s)))
                return falla(q.lastError().text());
        }
        return true;
    }
    // The first value of the statement's first row; a failure fails the test.
    QVariant valor(const QString &sql)
    {
        QSqlQuery q(admin());
        if (!q.exec(sql) || !q.next()) {
            QTest::qFail(qPrintable(sql + ": " + q.lastError().text()), __FILE__, __LINE__);
            return {};
        }
        return q.value(0);
    }
    // The statement's rows, each as its values joined by '|'.
    QStringList filas(const QString &sql)
    {
        QSqlQuery q(admin());
        if (!q.exec(sql))
            QTest::qFail(qPrintable(sql + ": " + q.lastError().text()), __FILE__, __LINE__);
        return filasUnidas(q);
    }
    // The rows each table of the database holds, by its name.
    QMap<QString, qlonglong> filasPorTabla()
    {
        QMap<QString, qlonglong> m;
        QSqlQuery t(admin());
        t.exec(QStringLiteral("select table_name from information_schema.tables where "
                              "table_schema = database()"));
        while (t.next()) {
            const QString tabla = t.value(0).toString();
            m.insert(tabla, valor("select count(*) from `" + tabla + "`").toLongLong());
        }
        return m;
    }
    // The first table of `antes` that holds more or fewer rows now than it
    // did then, named with both counts; nothing when every one holds as many.
    QString filasCambiadas(const QMap<QString, qlonglong> &antes)
    {
        const QMap<QString, qlonglong> ahora = filasPorTabla();
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            if (ahora.value(it.key(), -1) != it.value())
                return QStringLiteral("%1: %2 rows before, %3 after")
                    .arg(it.key())
                    .arg(it.value())
                    .arg(ahora.value(it.key(), -1));
        return {};
    }

private:
    bool falla(const QString &por)
    {
        m_fallo = por;
        return false;
    }

    QTemporaryDir m_home;
    std::unique_ptr<ServidorPrivado> m_servidor;
    QString m_conexion;
    QString m_fallo;
};
