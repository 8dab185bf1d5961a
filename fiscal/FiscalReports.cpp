/*
 * Builds the printer's reports as lines of text from the JSON memory, each returned with an error
 * code. dayReport() is the one function here that changes the memory: it adds up the day's
 * documents, and a Z report then moves them to the archive and leaves their totals in the "z"
 * list. That list is what zReports() prints and auditState() counts, while auditCopies() uses it
 * to pick the archived days that may hold the documents asked for. Ranges are checked before the
 * memory is searched, and both of their ends are included.
 */
#include "FiscalReports.h"

#include "FiscalMemory.h"
#include "FiscalRates.h"
#include "FiscalSums.h"
#include "PrinterFiles.h"
#include "PrinterText.h"

#include <QJsonArray>

using namespace FiscalSums;
using namespace PrinterText;
using enum PrinterWords::Error;

namespace {

// The exempt rate gets a base line only; the other three get a base and a tax line each. One set
// of rates can label the whole day because FiscalRates::program() refuses a change once the day
// holds a document.
QStringList totalsLines(const QString &title, const QJsonObject &t, const QJsonArray &rates)
{
    QStringList out;
    out << QStringLiteral("%1 %2  DESDE %3 HASTA %4")
               .arg(title)
               .arg(t.value("count").toInteger())
               .arg(number(t.value("first").toInteger(), 8),
                    number(t.value("last").toInteger(), 8));
    const QJsonArray base = t.value("base").toArray(), tax = t.value("tax").toArray();
    out << QStringLiteral("  EXENTO %1").arg(amount(base.at(0).toInteger()));
    for (int i = 1; i < rateCount; ++i) {
        const QString r =
            rateName(i) + QStringLiteral(" (") + percent(rates.at(i).toInteger()) + u')';
        out << QStringLiteral("  BI %1 %2").arg(r, amount(base.at(i).toInteger()));
        out << QStringLiteral("  IVA %1 %2").arg(r, amount(tax.at(i).toInteger()));
    }
    out << QStringLiteral("  TOTAL %1 %2").arg(title, amount(t.value("total").toInteger()));
    return out;
}

// Each arg() call fills the lowest place markers still free, so the order of the chain matters:
// the first call takes %1 and %2, the invoice count %3, the numbers and total %4 to %6, and the
// credit notes the rest.
QString zLine(const QJsonObject &z)
{
    const QJsonObject inv = z.value("invoices").toObject(), cn = z.value("creditNotes").toObject();
    return QStringLiteral("Z %1  %2  FACTURAS %3 (%4-%5) TOTAL %6  NOTAS DE CREDITO %7 TOTAL %8")
        .arg(number(z.value("number").toInteger(), 4),
             shownDate(QDateTime::fromString(z.value("date").toString(), Qt::ISODate)))
        .arg(inv.value("count").toInteger())
        .arg(number(inv.value("first").toInteger(), 8), number(inv.value("last").toInteger(), 8),
             amount(inv.value("total").toInteger()))
        .arg(cn.value("count").toInteger())
        .arg(amount(cn.value("total").toInteger()));
}

} // namespace

CommandOutcome FiscalReports::dayReport(QJsonObject &memory, bool &changed, bool closesDay,
                                        const std::function<QDateTime()> &clock)
{
    // An open document stops only the Z report. An X report may be printed meanwhile, and leaves
    // that document out, as it reads the day's list and not "open".
    if (closesDay && memory.contains("open"))
        return {WrongState, {}};
    const QDateTime now = clock();
    QJsonObject day = memory.value("day").toObject();
    const QJsonArray docs = day.value("documents").toArray();
    const QJsonArray rates = memory.value("rates").toArray();
    // X and Z reports are numbered by separate counters, so printing an X never leaves a gap among
    // the Z numbers.
    const char *counter = closesDay ? "nextZ" : "nextX";
    const qint64 n = memory.value(counter).toInteger();

    QJsonObject report{{"number", n},
                       {"date", now.toString(Qt::ISODate)},
                       {"rates", rates},
                       {"invoices", totals(docs, QStringLiteral("invoice"))},
                       {"creditNotes", totals(docs, QStringLiteral("creditNote"))}};
    QStringList printed;
    printed << (closesDay ? QStringLiteral("REPORTE Z %1") : QStringLiteral("REPORTE X %1"))
                   .arg(number(n, 4))
            << QStringLiteral("FECHA %1").arg(shownDate(now));
    printed << FiscalRates::lines(memory);
    printed << totalsLines(QStringLiteral("FACTURAS"), report.value("invoices").toObject(), rates);
    printed << totalsLines(QStringLiteral("NOTAS DE CREDITO"),
                           report.value("creditNotes").toObject(), rates);
    printed << (closesDay ? QStringLiteral("FIN DEL REPORTE Z")
                          : QStringLiteral("FIN DEL REPORTE X"));

    // The counter is raised before the archive is written, so a CannotWrite further down returns
    // with the memory already altered. The caller has to undo it, as FiscalMemory::Change does for
    // a refused command.
    memory[counter] = n + 1;
    changed = true;
    if (!closesDay) {
        QJsonArray xs = day.value("x").toArray();
        xs.append(report);
        day["x"] = xs;
        memory["day"] = day;
        return {NoError, printed};
    }
    // The day's documents go to the archive of this Z before the memory lets
    // go of them, so a crash in between loses nothing.
    QString first, last;
    // The list is in printing order, so its ends give the span of dates that auditCopies() later
    // compares with a range. A day without documents leaves both texts empty, which parse as
    // invalid dates, and such a Z is then passed over.
    for (const QJsonValue &v : docs) {
        const QString d = v.toObject().value("date").toString();
        if (first.isEmpty())
            first = d;
        last = d;
    }
    report["firstDocument"] = first;
    report["lastDocument"] = last;
    if (!FiscalMemory::closeDay(n, docs, day.value("x")))
        return {CannotWrite, {}};
    QJsonArray zs = memory.value("z").toArray();
    zs.append(report);
    memory["z"] = zs;
    memory["day"] = QJsonObject{{"documents", QJsonArray{}}, {"x", QJsonArray{}}};
    return {NoError, printed};
}

CommandOutcome FiscalReports::zReports(const QJsonObject &memory, const QString &command,
                                       const QString *file)
{
    const QStringView args = QStringView(command).mid(3);
    if (args.size() != 12 || !allDigits(args))
        return {BadParameter, {}};
    // The second letter tells the two forms apart: I2A and U2A carry dates as ddmmyy, I3A and U3A
    // carry Z numbers of six digits.
    const bool byDate = command.at(1) == u'2';
    QDate from, to;
    qint64 firstZ = 0, lastZ = 0;
    QString title;
    if (byDate) {
        from = dateFrom(args.mid(0, 2), args.mid(2, 2), args.mid(4, 2));
        to = dateFrom(args.mid(6, 2), args.mid(8, 2), args.mid(10, 2));
        if (!from.isValid() || !to.isValid() || from > to)
            return {BadParameter, {}};
        title = QStringLiteral("MEMORIA FISCAL DEL %1 AL %2").arg(shownDay(from), shownDay(to));
    } else {
        firstZ = args.mid(0, 6).toLongLong();
        lastZ = args.mid(6, 6).toLongLong();
        if (firstZ > lastZ)
            return {BadParameter, {}};
        title = QStringLiteral("MEMORIA FISCAL DEL Z %1 AL Z %2")
                    .arg(number(firstZ, 4), number(lastZ, 4));
    }
    QStringList lines{title};
    for (const QJsonValue &v : memory.value("z").toArray()) {
        const QJsonObject z = v.toObject();
        const QDate d = QDateTime::fromString(z.value("date").toString(), Qt::ISODate).date();
        const qint64 n = z.value("number").toInteger();
        if (byDate ? (d >= from && d <= to) : (n >= firstZ && n <= lastZ))
            lines << zLine(z);
    }
    // The title is the one line that is not a report: with three Z reports found the list holds
    // four lines, and 3 is printed.
    lines << QStringLiteral("REPORTES Z %1").arg(lines.size() - 1);
    if (!file)
        return {NoError, lines};

    // The file lands in the printer's folder; a bare name only.
    if (file->isEmpty() || file->contains(u'/') || file->contains(u'\\') ||
        *file == QLatin1String(".") || *file == QLatin1String(".."))
        return {BadFileName, {}};
    // The text goes to the file instead of the paper, so success returns no lines.
    if (!PrinterFiles::writeWhole(PrinterFiles::dataFolder() + u'/' + *file,
                                  (lines.join(u'\n') + u'\n').toUtf8()))
        return {CannotWrite, {}};
    return {NoError, {}};
}

CommandOutcome FiscalReports::auditCopies(const QJsonObject &memory, const QString &command)
{
    const QStringView args = QStringView(command).mid(2);
    if (args.size() != 14 || !allDigits(args))
        return {BadParameter, {}};
    QJsonArray docs;
    QString title;
    if (command.at(1) == u'f') {
        // 0yymmdd twice.
        if (args.at(0) != u'0' || args.at(7) != u'0')
            return {BadParameter, {}};
        // The digits run year, month, day here, but dateFrom() takes the day first, so the pieces
        // are picked from right to left: 0080123 gives 23, 01, 08.
        const QDate from = dateFrom(args.mid(5, 2), args.mid(3, 2), args.mid(1, 2));
        const QDate to = dateFrom(args.mid(12, 2), args.mid(10, 2), args.mid(8, 2));
        if (!from.isValid() || !to.isValid() || from > to)
            return {BadParameter, {}};
        title = QStringLiteral("COPIAS DEL %1 AL %2").arg(shownDay(from), shownDay(to));
        auto inRange = [&](const QString &iso) {
            const QDate d = QDateTime::fromString(iso, Qt::ISODate).date();
            return d.isValid() && d >= from && d <= to;
        };
        // This test only spares reading closed days that cannot match; each document is still
        // checked by inRange() below. Two spans overlap when each starts no later than the other
        // ends: a Z with documents from the 3rd to the 5th is read for a range from the 5th to the
        // 9th.
        const QJsonArray stored = FiscalMemory::storedDocuments(memory, [&](const QJsonObject &z) {
            const QDate a =
                QDateTime::fromString(z.value("firstDocument").toString(), Qt::ISODate).date();
            const QDate b =
                QDateTime::fromString(z.value("lastDocument").toString(), Qt::ISODate).date();
            return a.isValid() && b.isValid() && a <= to && b >= from;
        });
        for (const QJsonValue &v : stored)
            if (inRange(v.toObject().value("date").toString()))
                docs.append(v);
    } else {
        const qint64 first = args.mid(0, 7).toLongLong(), last = args.mid(7, 7).toLongLong();
        if (first > last)
            return {BadParameter, {}};
        title =
            QStringLiteral("COPIAS DE LAS FACTURAS %1 A %2").arg(number(first, 8), number(last, 8));
        // The same overlap test on invoice numbers. The count is needed because a day without
        // invoices has 0 as its first and last number, which a range starting at 0 would otherwise
        // match.
        const QJsonArray stored = FiscalMemory::storedDocuments(memory, [&](const QJsonObject &z) {
            const QJsonObject inv = z.value("invoices").toObject();
            return inv.value("count").toInteger() > 0 && inv.value("first").toInteger() <= last &&
                   inv.value("last").toInteger() >= first;
        });
        for (const QJsonValue &v : stored) {
            const QJsonObject d = v.toObject();
            const qint64 n = d.value("number").toInteger();
            // Invoices and credit notes have their own counters, so a number alone can name one of
            // each. The kind is therefore checked here, while the date form copies both kinds.
            if (d.value("kind").toString() == QLatin1String("invoice") && n >= first && n <= last)
                docs.append(v);
        }
    }
    QStringList lines{title};
    for (const QJsonValue &v : docs) {
        lines << QStringLiteral("*** COPIA ***");
        // A copy repeats the lines stored with the document, so it does not depend on the rates in
        // force today.
        for (const QJsonValue &p : v.toObject().value("paper").toArray())
            lines << p.toString();
    }
    lines << QStringLiteral("DOCUMENTOS %1").arg(docs.size());
    return {NoError, lines};
}

// Counts without opening the archive: closed days through the totals in their Z reports, the
// current day by the length of its list. The counters hold the next number to give, so a
// "nextInvoice" of 43 prints 42 as the last invoice.
CommandOutcome FiscalReports::auditState(const QJsonObject &memory)
{
    const QJsonArray zs = memory.value("z").toArray();
    qint64 documents = memory.value("day").toObject().value("documents").toArray().size();
    for (const QJsonValue &v : zs) {
        const QJsonObject z = v.toObject();
        documents += z.value("invoices").toObject().value("count").toInteger() +
                     z.value("creditNotes").toObject().value("count").toInteger();
    }
    return {NoError,
            {QStringLiteral("ESTADO DE LA MEMORIA DE AUDITORIA"),
             QStringLiteral("DOCUMENTOS %1").arg(documents),
             QStringLiteral("REPORTES Z %1").arg(zs.size()),
             QStringLiteral("ULTIMA FACTURA %1")
                 .arg(number(memory.value("nextInvoice").toInteger() - 1, 8)),
             QStringLiteral("ULTIMA NOTA DE CREDITO %1")
                 .arg(number(memory.value("nextCreditNote").toInteger() - 1, 8))}};
}
