// Measures the login's opening of whole tables against the cost of simply
// moving the same rows over the wire with the mariadb command-line client.
//
//   dovrana-bench-login --socket PATH --account A [--runs N]   (password on stdin)
//
// After one warm-up pair, each run alternates whole processes, start-up and
// exit included on both sides: (a) the client fetching the login's
// statements with --quick into /dev/null, (b) a fresh process of this
// program running Conectar_Servidor and Conectar_Local, (c) the same login
// with the protocol's compression on; then, untimed as a process, a login
// that reads every cell of every shared recordset once (by number, by name,
// and by name as stored text); then the client fetching `ventas` against
// Abrir_ventas. Ratios are the medians of each run's pair ratios.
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

QStringList loginTables()
{
    return Modulo_Abrir::ordenServidor() + Modulo_Abrir::ordenLocal();
}

QStringList loginStatements()
{
    QStringList out;
    for (const QString &n : loginTables())
        out << Modulo_Abrir::tabla(n)->sentencia;
    return out;
}

double bytesSent(const QString &connection)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.exec("select variable_value from information_schema.session_status where variable_name = "
           "'BYTES_SENT'");
    return q.next() ? q.value(0).toDouble() : 0;
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// In the child: one login, or one re-opening of `ventas`. Prints "name value"
// lines.
int child(const QString &what)
{
    QMap<QString, double> out;
    try {
        QElapsedTimer t;
        if (what == "reopen") {
            Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, WorkstationSettings::load().server);
            t.start();
            Modulo_Abrir::Abrir("ventas");
            out["ms"] = msSince(t);
        } else {
            // "login" ends with the login; "cells" goes on to read, in a
            // process whose time is not the login's.
            t.start();
            Modulo_Abrir::Conectar_Servidor();
            Modulo_Abrir::Conectar_Local();
            out["ms"] = msSince(t);
            out["bytes"] =
                bytesSent(Modulo_Abrir::Conexion) + bytesSent(Modulo_Abrir::Conexion_Local);
        }
        if (what == "cells") {
            // Every cell of every login snapshot once, by column number and
            // then by name, as a window reads its fields.
            std::vector<RecordsetPtr> sets;
            double snapshot = 0, cells = 0;
            for (const QString &n : loginTables()) {
                sets.push_back(Modulo_Abrir::rs("rs_" + n));
                snapshot += double(sets.back()->memoryUsed());
                cells += double(sets.back()->recordCount()) * sets.back()->columnCount();
            }
            size_t nulls = 0;
            t.start();
            for (const RecordsetPtr &rs : sets)
                for (int r = 0; r < rs->recordCount(); ++r)
                    for (int c = 0; c < rs->columnCount(); ++c)
                        nulls += rs->value(r, c).isNull();
            out["byNumber"] = msSince(t);
            t.start();
            for (const RecordsetPtr &rs : sets) {
                const QStringList names = rs->columnNames();
                for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                    for (const QString &name : names)
                        nulls += rs->field(name).isNull();
            }
            out["byName"] = msSince(t);
            // The same by name, as stored text without making a value (the
            // way loops that compare many rows read).
            t.start();
            for (const RecordsetPtr &rs : sets) {
                const QStringList names = rs->columnNames();
                for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                    for (const QString &name : names)
                        nulls += rs->fieldText(name).isNull();
            }
            out["byNameText"] = msSince(t);
            out["nulls"] = double(nulls);
            out["cells"] = cells;
            out["snapshot"] = snapshot;
        }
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
    if (args.size() >= 3 && args[1] == "--child")
        return child(args[2]);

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
    const QString loginSql = dir.path() + "/login.sql", ventasSql = dir.path() + "/ventas.sql";
    const QString bytesSql = dir.path() + "/bytes.sql";
    {
        QFile f(loginSql), g(ventasSql), b(bytesSql);
        f.open(QIODevice::WriteOnly);
        g.open(QIODevice::WriteOnly);
        b.open(QIODevice::WriteOnly);
        for (const QString &st : loginStatements()) {
            f.write((st.trimmed() + ";\n").toUtf8());
            b.write((st.trimmed() + ";\n").toUtf8());
        }
        b.write("select variable_value from information_schema.session_status where variable_name "
                "= 'BYTES_SENT';\n");
        g.write("select * from ventas;\n");
    }
    const QString loadBefore = loadAverage();
    // The bytes the client receives for the login's statements.
    QByteArray out;
    client.run(bytesSql, &out);
    const QList<QByteArray> lines = out.trimmed().split('\n');
    const double bytes = lines.isEmpty() ? 0 : lines.last().trimmed().toDouble();

    auto runChild = [&](const QString &what, const QString &home, QMap<QString, double> &report) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home);
        p.setProcessEnvironment(env);
        const double ms = runProcess(p, QCoreApplication::applicationFilePath(), {"--child", what});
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
        const double l = runChild("login", plain, r);
        const bool warmUp = i == 0;
        if (!warmUp) {
            f["client"].push_back(c);
            f["login"].push_back(l);
            f["loginRatio"].push_back(l / c);
            for (const char *k : {"ms", "peak", "bytes"})
                f[QString("login.") + k].push_back(r[k]);
            runChild("cells", plain, r);
            for (const char *k : {"byNumber", "byName", "byNameText", "snapshot", "cells"})
                f[QString("login.") + k].push_back(r[k]);
            f["byNameRatio"].push_back(r["byName"] / r["ms"]);
            f["byNameTextRatio"].push_back(r["byNameText"] / r["ms"]);
        }
        const double z = runChild("login", compressed, r);
        const double cv = client.run(ventasSql);
        QMap<QString, double> rv;
        const double v = runChild("reopen", plain, rv);
        if (!warmUp) {
            f["compressed"].push_back(z);
            f["compressed.bytes"].push_back(r["bytes"]);
            f["compressedRatio"].push_back(z / l);
            f["clientVentas"].push_back(cv);
            f["reopen"].push_back(v);
            f["reopen.ms"].push_back(rv["ms"]);
            f["reopenRatio"].push_back(v / cv);
        }
    }
    auto m = [&](const char *k) { return median(f[k]); };
    const double peak = m("login.peak"), snapshot = m("login.snapshot");
    const double loginBytes = m("login.bytes"), zBytes = m("compressed.bytes");
    std::printf("machine: %ld cores, load average %s before, %s after\n",
                sysconf(_SC_NPROCESSORS_ONLN), qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("runs: %d after one warm-up pair; times are medians of whole processes\n", runs);
    std::printf("statements:                      %lld\n", (long long)loginStatements().size());
    std::printf("cells in the login's snapshots:  %.0f\n", m("login.cells"));
    std::printf("client bytes received:           %.0f\n", bytes);
    std::printf("client time:                     %.1f ms\n", m("client"));
    std::printf("login time (process):            %.1f ms\n", m("login"));
    std::printf("login time (openers only):       %.1f ms\n", m("login.ms"));
    std::printf("login/time ratio:                %.2f\n", m("loginRatio"));
    std::printf("every cell read by number:       %.1f ms\n", m("login.byNumber"));
    std::printf("every cell read by name:         %.1f ms\n", m("login.byName"));
    std::printf("by name / login (openers):       %.2f\n", m("byNameRatio"));
    std::printf("every cell by name, stored text: %.1f ms\n", m("login.byNameText"));
    std::printf("stored text by name / login:     %.2f\n", m("byNameTextRatio"));
    std::printf("program peak resident memory:    %.0f bytes\n", peak);
    std::printf("snapshots hold:                  %.0f bytes\n", snapshot);
    std::printf("peak resident / bytes received:  %.2f\n", bytes > 0 ? peak / bytes : 0.0);
    std::printf("snapshots / bytes received:      %.2f\n", bytes > 0 ? snapshot / bytes : 0.0);
    std::printf("server bytes sent, login:        %.0f (%.1f s at 100 Mbit/s)\n", loginBytes,
                loginBytes * 8 / 1e8);
    std::printf("  with compression:              %.0f (%.1f s at 100 Mbit/s)\n", zBytes,
                zBytes * 8 / 1e8);
    std::printf("  bytes plain / compressed:      %.2f\n", zBytes > 0 ? loginBytes / zBytes : 0.0);
    std::printf("login time, compressed:          %.1f ms\n", m("compressed"));
    std::printf("compressed/plain time ratio:     %.2f\n", m("compressedRatio"));
    std::printf("client ventas:                   %.1f ms\n", m("clientVentas"));
    std::printf("Abrir_ventas (process):          %.1f ms\n", m("reopen"));
    std::printf("Abrir_ventas (opener only):      %.1f ms\n", m("reopen.ms"));
    std::printf("reopen/time ratio:               %.2f\n", m("reopenRatio"));
    return 0;
}
