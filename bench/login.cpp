// Measures the login against a bare client sending the same statements.
//
//   dovrana-bench-login --socket PATH --account A [--runs N]   (password on stdin)
//
// After one warm-up pair, each run alternates whole processes, start-up and
// exit included on both sides: (a) the mariadb command-line client sending,
// once per connection, the statements the login sends on it, with --quick
// into /dev/null; (b) a fresh process of this program running
// Conectar_Servidor and Conectar_Local; (c) the same login with the
// protocol's compression on. Ratios are the medians of each run's pair
// ratios; the server's bytes and the rows its handlers read are printed
// beside the times.
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Options.h"
#include "Settings.h"
#include "Stats.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <unistd.h>

namespace {

using Stats::loadAverage;
using Stats::median;

// The process's peak resident memory, in bytes.
double peakResident()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// What the login sends on each of its two connections once it is open: the
// session's lock waits, the schema version, the list of the database's
// tables (Modulo_Abrir::Conectar_Servidor, Conectar_Local). The client sends
// them twice, as the login does.
QStringList loginStatements()
{
    const QStringList una{
        "set session innodb_lock_wait_timeout = 10, lock_wait_timeout = 10",
        "select version from version_esquema where base = 'servidor'",
        "select table_name from information_schema.tables where table_schema = database()"};
    QStringList otra = una;
    otra[1] = "select version from version_esquema where base = 'estacion'";
    return una + otra;
}

double bytesSent(const QString &connection)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.exec("select variable_value from information_schema.session_status where variable_name = "
           "'BYTES_SENT'");
    return q.next() ? q.value(0).toDouble() : 0;
}

double rowsRead(const QString &connection)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.exec("select sum(variable_value) from information_schema.session_status where "
           "variable_name like 'HANDLER!_READ!_%' escape '!'");
    return q.next() ? q.value(0).toDouble() : 0;
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// In the child: one login. Prints "name value" lines.
int child()
{
    QMap<QString, double> out;
    try {
        QElapsedTimer t;
        t.start();
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
        out["ms"] = msSince(t);
        out["bytes"] = bytesSent(Modulo_Abrir::Conexion) + bytesSent(Modulo_Abrir::Conexion_Local);
        out["rows"] = rowsRead(Modulo_Abrir::Conexion) + rowsRead(Modulo_Abrir::Conexion_Local);
    } catch (const DbError &e) {
        std::fprintf(stderr, "login: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    out["peak"] = peakResident();
    for (auto it = out.begin(); it != out.end(); ++it)
        std::printf("%s %.3f\n", qPrintable(it.key()), it.value());
    return 0;
}

// A whole process, timed from its start to its exit.
double runProcess(QProcess &p, const QString &program, const QStringList &args)
{
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    const double ms = msSince(t);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), p.readAllStandardError().constData());
        std::exit(1);
    }
    return ms;
}

struct Client
{
    QString defaultsFile;
    double run(const QString &sqlFile, QByteArray *output = nullptr) const
    {
        QProcess p;
        p.setStandardInputFile(sqlFile);
        if (!output)
            p.setStandardOutputFile(QProcess::nullDevice());
        const double ms =
            runProcess(p, "mariadb",
                       {"--defaults-file=" + defaultsFile, "--default-character-set=utf8mb4",
                        "bd_veterinaria_orvo", "-B", "-N", "--quick"});
        if (output)
            *output = p.readAllStandardOutput();
        return ms;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == "--child")
        return child();

    const Options option(args);
    const QString socket = option("--socket"), account = option("--account");
    const int runs = std::max(1, option("--runs", "5").toInt());
    if (socket.isEmpty() || account.isEmpty()) {
        std::fprintf(stderr, "usage: dovrana-bench-login --socket PATH --account A [--runs N]\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);

    QTemporaryDir dir;
    // The program's settings, with compression off and on, and the client's;
    // all owner-only.
    auto settingsIn = [&](const QString &home, bool compress) {
        qputenv("XDG_CONFIG_HOME", home.toUtf8());
        WorkstationSettings s;
        s.server = {"localhost", 3306, socket, account, QString::fromStdString(password)};
        s.server.compress = compress;
        s.local = s.server;
        s.save();
    };
    const QString plain = dir.path() + "/plain", compressed = dir.path() + "/compressed";
    settingsIn(compressed, true);
    settingsIn(plain, false);
    Client client{dir.path() + "/client.cnf"};
    {
        QFile f(client.defaultsFile);
        f.open(QIODevice::WriteOnly);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QTextStream(&f) << "[client]\nuser=" << account
                        << "\npassword=" << QString::fromStdString(password)
                        << "\nsocket=" << socket << "\n";
    }
    const QString loginSql = dir.path() + "/login.sql", bytesSql = dir.path() + "/bytes.sql";
    {
        QFile f(loginSql), b(bytesSql);
        f.open(QIODevice::WriteOnly);
        b.open(QIODevice::WriteOnly);
        for (const QString &st : loginStatements()) {
            f.write((st + ";\n").toUtf8());
            b.write((st + ";\n").toUtf8());
        }
        b.write("select variable_value from information_schema.session_status where variable_name "
                "= 'BYTES_SENT';\n");
    }
    const QString loadBefore = loadAverage();
    // The bytes the client receives for the login's statements.
    QByteArray out;
    client.run(bytesSql, &out);
    const QList<QByteArray> lines = out.trimmed().split('\n');
    const double bytes = lines.isEmpty() ? 0 : lines.last().trimmed().toDouble();

    auto runChild = [&](const QString &home, QMap<QString, double> &report) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home);
        p.setProcessEnvironment(env);
        const double ms = runProcess(p, QCoreApplication::applicationFilePath(), {"--child"});
        report.clear();
        for (const QByteArray &line : p.readAllStandardOutput().trimmed().split('\n'))
            report[QString::fromLatin1(line.split(' ').value(0))] =
                line.split(' ').value(1).toDouble();
        return ms;
    };

    std::map<QString, std::vector<double>> f;
    QMap<QString, double> r;
    for (int i = 0; i <= runs; ++i) {
        const double c = client.run(loginSql);
        const double l = runChild(plain, r);
        const bool warmUp = i == 0;
        if (!warmUp) {
            f["client"].push_back(c);
            f["login"].push_back(l);
            f["loginRatio"].push_back(l / c);
            for (const char *k : {"ms", "peak", "bytes", "rows"})
                f[QString("login.") + k].push_back(r[k]);
        }
        const double z = runChild(compressed, r);
        if (!warmUp) {
            f["compressed"].push_back(z);
            f["compressed.bytes"].push_back(r["bytes"]);
            f["compressedRatio"].push_back(z / l);
        }
    }
    auto m = [&](const char *k) { return median(f[k]); };
    const double loginBytes = m("login.bytes"), zBytes = m("compressed.bytes");
    std::printf("machine: %ld cores, load average %s before, %s after\n",
                sysconf(_SC_NPROCESSORS_ONLN), qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("runs: %d after one warm-up pair; times are medians of whole processes\n", runs);
    std::printf("statements (both connections):   %lld\n", (long long)loginStatements().size());
    std::printf("client bytes received:           %.0f\n", bytes);
    std::printf("client time (process):           %.1f ms\n", m("client"));
    std::printf("login time (process):            %.1f ms\n", m("login"));
    std::printf("login time (connections only):   %.1f ms\n", m("login.ms"));
    std::printf("login/client time ratio:         %.2f\n", m("loginRatio"));
    std::printf("server bytes sent, login:        %.0f\n", loginBytes);
    std::printf("login/client bytes ratio:        %.2f\n", bytes > 0 ? loginBytes / bytes : 0.0);
    std::printf("rows read by the server, login:  %.0f\n", m("login.rows"));
    std::printf("program peak resident memory:    %.0f bytes\n", m("login.peak"));
    std::printf("server bytes sent, compressed:   %.0f\n", zBytes);
    std::printf("login time, compressed:          %.1f ms\n", m("compressed"));
    std::printf("compressed/plain time ratio:     %.2f\n", m("compressedRatio"));
    return 0;
}
