// Measures the login's opening of whole tables against the cost of simply
// moving the same rows over the wire with the mariadb command-line client.
//
//   dovrana-bench-login --socket PATH --account A [--runs N]   (password on stdin)
//
// Each run alternates: (a) the client fetching the login's statements with
// --quick into /dev/null, (b) a fresh process of this program running
// Conectar_Servidor and Conectar_Local, which reports its time and the
// resident memory the snapshots added. Medians are printed, then the ratios.
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {

long residentBytes()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.value(1).toLong() * sysconf(_SC_PAGESIZE);
}

QStringList loginStatements()
{
    QStringList out;
    for (const QString &n : Modulo_Abrir::ordenServidor() + Modulo_Abrir::ordenLocal())
        out << Modulo_Abrir::tabla(n)->sentencia;
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// In the child: one login, or one re-opening of `ventas`.
int child(const QString &what)
{
    const long before = residentBytes();
    QElapsedTimer t;
    try {
        if (what == "reopen") {
            Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, WorkstationSettings::load().server);
            t.start();
            Modulo_Abrir::Abrir("ventas");
        } else {
            t.start();
            Modulo_Abrir::Conectar_Servidor();
            Modulo_Abrir::Conectar_Local();
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "login: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("%.3f %ld\n", ms, residentBytes() - before);
    return 0;
}

struct Client
{
    QString defaultsFile;
    double run(const QString &sqlFile, QByteArray *output = nullptr, bool quick = true) const
    {
        QProcess p;
        QStringList args{"--defaults-file=" + defaultsFile, "bd_veterinaria_orvo", "-B", "-N"};
        if (quick)
            args << "--quick";
        p.setStandardInputFile(sqlFile);
        if (!output)
            p.setStandardOutputFile("/dev/null");
        QElapsedTimer t;
        t.start();
        p.start("mariadb", args);
        p.waitForFinished(-1);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (output)
            *output = p.readAllStandardOutput();
        if (p.exitCode() != 0)
            std::fprintf(stderr, "mariadb: %s\n", p.readAllStandardError().constData());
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

    auto option = [&](const QString &n, const QString &d = {}) {
        int i = args.indexOf(n);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : d;
    };
    const QString socket = option("--socket"), account = option("--account");
    const int runs = option("--runs", "5").toInt();
    if (socket.isEmpty() || account.isEmpty()) {
        std::fprintf(stderr, "usage: dovrana-bench-login --socket PATH --account A [--runs N]\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);

    QTemporaryDir dir;
    // The program's settings and the client's, both owner-only.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    WorkstationSettings s;
    s.server = {"localhost", 3306, socket, account, QString::fromStdString(password)};
    s.local = s.server;
    s.save();
    Client client{dir.path() + "/client.cnf"};
    {
        QFile f(client.defaultsFile);
        f.open(QIODevice::WriteOnly);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QTextStream(&f) << "[client]\nuser=" << account << "\npassword=" << QString::fromStdString(password)
                        << "\nsocket=" << socket << "\n";
    }
    const QString loginSql = dir.path() + "/login.sql", ventasSql = dir.path() + "/ventas.sql";
    const QString bytesSql = dir.path() + "/bytes.sql";
    const QString bytesQuery =
        "select variable_value from information_schema.session_status where variable_name = 'BYTES_SENT';\n";
    {
        QFile f(loginSql), g(ventasSql), b(bytesSql);
        f.open(QIODevice::WriteOnly);
        g.open(QIODevice::WriteOnly);
        b.open(QIODevice::WriteOnly);
        for (const QString &st : loginStatements()) {
            f.write((st.trimmed() + ";\n").toUtf8());
            b.write((st.trimmed() + ";\n").toUtf8());
        }
        b.write(bytesQuery.toUtf8());
        g.write("select * from ventas;\n");
    }
    // The bytes the client receives for the login's statements.
    QByteArray out;
    client.run(bytesSql, &out);
    const QList<QByteArray> lines = out.trimmed().split('\n');
    const double bytes = lines.isEmpty() ? 0 : lines.last().trimmed().toDouble();

    auto runChild = [&](const QString &what, double &ms, double &rss) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {"--child", what});
        p.waitForFinished(-1);
        const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || parts.size() < 2) {
            std::fprintf(stderr, "%s", p.readAllStandardError().constData());
            std::exit(1);
        }
        ms = parts[0].toDouble();
        rss = parts[1].toDouble();
    };

    std::vector<double> clientMs, loginMs, loginRss, clientVentasMs, reopenMs;
    for (int i = 0; i < runs; ++i) {
        clientMs.push_back(client.run(loginSql));
        double ms, rss;
        runChild("login", ms, rss);
        loginMs.push_back(ms);
        loginRss.push_back(rss);
        clientVentasMs.push_back(client.run(ventasSql));
        runChild("reopen", ms, rss);
        reopenMs.push_back(ms);
    }
    const double c = median(clientMs), l = median(loginMs), m = median(loginRss);
    const double cv = median(clientVentasMs), rv = median(reopenMs);
    std::printf("statements:                %lld\n", (long long)loginStatements().size());
    std::printf("client bytes received:     %.0f\n", bytes);
    std::printf("client time (median):      %.1f ms\n", c);
    std::printf("login time (median):       %.1f ms\n", l);
    std::printf("snapshot memory (median):  %.0f bytes\n", m);
    std::printf("client ventas (median):    %.1f ms\n", cv);
    std::printf("Abrir_ventas (median):     %.1f ms\n", rv);
    std::printf("login/time ratio: %.2f\n", c > 0 ? l / c : 0.0);
    std::printf("login/memory ratio: %.2f\n", bytes > 0 ? m / bytes : 0.0);
    std::printf("reopen/time ratio: %.2f\n", cv > 0 ? rv / cv : 0.0);
    return 0;
}
