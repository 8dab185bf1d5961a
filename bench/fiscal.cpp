// What an invoice costs the virtual fiscal printer over a busy day: the
// commands of a sale as the sales window sends them (five header lines, three
// items, the payment), each invoice a fiscal job of its own (port opened, the
// nine commands, port closed), on a new printer in a folder of the run's own,
// then the day's Z report.
//
//   dovrana-bench-fiscal [--invoices N] [--buckets B] [--dir DIR]
//
// The day's last tenth alternates, invoice by invoice, with the first
// invoices of a second new printer, so that both meet the same load. It
// prints, for the first and the last tenth of the day, for each of B
// stretches of it and for the second printer's invoices, the median, 95th
// percentile and largest time of one invoice; the ratio of the last tenth's
// median to the first's; the median of the alternating pairs' ratios (the
// day's last invoice against a first one); and what the printer's files hold
// at the end.
#include "Options.h"
#include "Stats.h"
#include "VirtualFiscalPrinter.h"
#include "mdFPCtrl.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using Stats::loadAverage;

struct Figures
{
    double median = 0, p95 = 0, max = 0;
};

Figures figures(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v[std::min(n - 1, size_t(double(n) * 0.95))], v.back()};
}

// A sale's commands: the customer's five lines, two items at the general
// rate and one exempt, paid in cash.
QStringList invoice(int i)
{
    return {
        QStringLiteral("i01Nombre: María José Rodríguez %1").arg(i),
        QStringLiteral("i02Cedula: V-%1").arg(10000000 + i),
        QStringLiteral("i03Direccion: Av. Principal de Los Palos Grandes, edificio %1").arg(i % 90),
        QStringLiteral("i04Telefono: 0212-555%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
        QStringLiteral("i05Modo de Pago: Efectivo"),
        QStringLiteral("!000000250000002000VACUNA POLIVALENTE"),
        QStringLiteral(" 000000300000001000CONSULTA GENERAL"),
        QStringLiteral("!000000045500003000MATERIALES Y MEDICINAS"),
        QStringLiteral("101")};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options option(app.arguments());
    const int invoices = std::max(10, option("--invoices", "2000").toInt());
    const int buckets = std::clamp(option("--buckets", "10").toInt(), 1, invoices);
    QTemporaryDir own;
    const QString dir = option("--dir", own.path());
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "dovrana-bench-fiscal: cannot make %s\n", qPrintable(dir));
        return 2;
    }
    // The day's printer, and a new one whose day starts as the first one's
    // ends: their invoices alternate, so that both sides meet the same load.
    const QString dayFolder = QFileInfo(dir).absoluteFilePath() + QStringLiteral("/day"),
                  freshFolder = QFileInfo(dir).absoluteFilePath() + QStringLiteral("/fresh");
    const auto use = [](const QString &folder, const std::shared_ptr<VirtualFiscalPrinter> &p) {
        qputenv("XDG_DATA_HOME", folder.toUtf8());
        mdFPCtrl::instalar(p);
    };
    for (const QString &f : {dayFolder, freshFolder}) {
        qputenv("XDG_DATA_HOME", f.toUtf8());
        if (QFileInfo::exists(VirtualFiscalPrinter::memoryPath())) {
            std::fprintf(stderr,
                         "dovrana-bench-fiscal: %s holds a printer already; give an empty folder\n",
                         qPrintable(VirtualFiscalPrinter::dataFolder()));
            return 2;
        }
    }
    const auto dayPrinter = std::make_shared<VirtualFiscalPrinter>(),
               freshPrinter = std::make_shared<VirtualFiscalPrinter>();
    use(dayFolder, dayPrinter);

    std::printf("machine: %ld cores, load average %s before\n", sysconf(_SC_NPROCESSORS_ONLN),
                qPrintable(loadAverage()));
    std::printf("printer folder: %s\n", qPrintable(VirtualFiscalPrinter::dataFolder()));
    qint32 status = 0, error = 0;
    // One invoice as a fiscal job: its time, or a negative one when refused.
    const auto timed = [&](int i) {
        const QStringList commands = invoice(i);
        QElapsedTimer t;
        t.start();
        bool ok = mdFPCtrl::OpenFpctrl(QStringLiteral("COM1"));
        for (const QString &c : commands)
            ok = ok && mdFPCtrl::SendCmd(status, error, c);
        ok = mdFPCtrl::CloseFpctrl() && ok;
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (!ok)
            std::fprintf(stderr, "dovrana-bench-fiscal: invoice %d refused (error %d)\n", i,
                         int(error));
        return ok ? ms : -1.0;
    };
    const int paired = std::max(1, invoices / 10);
    std::vector<double> ms, fresh, ratios;
    ms.reserve(size_t(invoices));
    QElapsedTimer day;
    day.start();
    for (int i = 1; i <= invoices - paired; ++i) {
        ms.push_back(timed(i));
        if (ms.back() < 0)
            return 1;
    }
    // The day's last invoices, each beside one of a new printer's first.
    for (int j = 0; j < paired; ++j) {
        double last = 0, first = 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == (j % 2 == 0)) {
                use(dayFolder, dayPrinter);
                last = timed(invoices - paired + 1 + j);
            } else {
                use(freshFolder, freshPrinter);
                first = timed(j + 1);
            }
        }
        if (last < 0 || first < 0)
            return 1;
        ms.push_back(last);
        fresh.push_back(first);
        ratios.push_back(last / first);
    }
    const double dayMs = double(day.nsecsElapsed()) / 1e6;
    use(dayFolder, dayPrinter);
    QElapsedTimer z;
    z.start();
    mdFPCtrl::OpenFpctrl(QStringLiteral("COM1"));
    const QJsonObject beforeZ = VirtualFiscalPrinter::storedMemory();
    const double replayMs = double(z.nsecsElapsed()) / 1e6;
    z.restart();
    const bool zOk = mdFPCtrl::SendCmd(status, error, QStringLiteral("I0Z"));
    mdFPCtrl::CloseFpctrl();
    const double zMs = double(z.nsecsElapsed()) / 1e6;

    const int tenth = std::max(1, invoices / 10);
    const Figures first = figures({ms.begin(), ms.begin() + tenth});
    const Figures last = figures({ms.end() - tenth, ms.end()});
    std::printf("%d invoices of %lld commands each, in %.1f s\n", invoices,
                static_cast<long long>(invoice(1).size()), dayMs / 1000);
    std::printf("%-28s %10s %10s %10s\n", "invoices", "median ms", "p95 ms", "max ms");
    const auto line = [](const QString &what, const Figures &f) {
        std::printf("%-28s %10.2f %10.2f %10.2f\n", qPrintable(what), f.median, f.p95, f.max);
    };
    for (int b = 0; b < buckets; ++b) {
        const int from = int(qint64(invoices) * b / buckets),
                  to = int(qint64(invoices) * (b + 1) / buckets);
        line(QStringLiteral("%1 to %2").arg(from + 1).arg(to),
             figures({ms.begin() + from, ms.begin() + to}));
    }
    line(QStringLiteral("first %1").arg(tenth), first);
    line(QStringLiteral("last %1").arg(tenth), last);
    std::printf("last / first (medians): %.2f\n",
                first.median > 0 ? last.median / first.median : 0);
    line(QStringLiteral("new printer's first %1").arg(paired), figures(fresh));
    std::printf("last of the day / new printer's first, alternating (median of the pairs): %.2f\n",
                figures(ratios).median);
    std::printf("documents in the memory before the Z: %lld\n",
                static_cast<long long>(
                    beforeZ.value("day").toObject().value("documents").toArray().size()));
    std::printf("whole memory written during the day: %lld times\n",
                static_cast<long long>(beforeZ.value("checkpoint").toInteger()));
    std::printf("memory read afresh (whole memory and journal): %.1f ms\n", replayMs);
    std::printf("Z report of the day: %s, %.1f ms\n", zOk ? "printed" : "refused", zMs);
    std::printf("files: memory.json %lld bytes, journal %lld bytes, roll %lld bytes\n",
                static_cast<long long>(QFileInfo(VirtualFiscalPrinter::memoryPath()).size()),
                static_cast<long long>(QFileInfo(VirtualFiscalPrinter::journalPath()).size()),
                static_cast<long long>(
                    QFileInfo(VirtualFiscalPrinter::rollPath(QDate::currentDate())).size()));
    std::printf("load average %s after\n", qPrintable(loadAverage()));
    mdFPCtrl::instalar(nullptr);
    return zOk ? 0 : 1;
}
