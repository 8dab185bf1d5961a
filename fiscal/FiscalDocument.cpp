#include "FiscalDocument.h"

#include "Dinero.h"
#include "FiscalMemory.h"
#include "FiscalSums.h"
#include "PrinterText.h"

#include <QJsonArray>
#include <optional>

using namespace FiscalSums;
using namespace PrinterText;
using enum PrinterWords::Error;

namespace {

// The rate marks of an invoice's items, in the order of the rates.
const QString rateMarks = QStringLiteral(" !\"#");

// What the status read tells of a closed document: its kind, number, total
// and its customer (the text of its second header line, the tax number).
QJsonObject lastOf(const QJsonObject &done)
{
    QString customer;
    for (const QJsonValue &l : done.value("lines").toArray())
        if (l.toString().startsWith(QLatin1String("i02"))) {
            customer = l.toString().mid(3);
            break;
        }
    return {{"kind", done.value("kind")},
            {"number", done.value("number")},
            {"total", done.value("total")},
            {"customer", customer}};
}

// The last closed document of a memory the older version wrote, which kept
// no "last": the last of the day's documents, or with none since a Z, the
// last that Z archived.
QJsonObject lastOfOlder(const QJsonObject &memory)
{
    const QJsonArray day = memory.value("day").toObject().value("documents").toArray();
    if (!day.isEmpty())
        return lastOf(day.last().toObject());
    const QJsonArray zs = memory.value("z").toArray();
    if (zs.isEmpty())
        return {};
    const qint64 lastZ = zs.last().toObject().value("number").toInteger();
    const QJsonArray archived = FiscalMemory::storedDocuments(
        memory, [lastZ](const QJsonObject &z) { return z.value("number").toInteger() == lastZ; });
    return archived.isEmpty() ? QJsonObject{} : lastOf(archived.last().toObject());
}

} // namespace

QString FiscalDocument::lastClosed(const QJsonObject &memory)
{
    const QJsonObject last =
        memory.contains("last") ? memory.value("last").toObject() : lastOfOlder(memory);
    const QString kind = last.value("kind").toString();
    const QChar mark = kind == QLatin1String("invoice")      ? u'F'
                       : kind == QLatin1String("creditNote") ? u'N'
                                                             : u'0';
    return mark + number(last.value("number").toInteger(), 8) +
           number(last.value("total").toInteger(), 12) + last.value("customer").toString();
}

CommandOutcome FiscalDocument::act(QJsonObject &memory, bool &changed, const QString &command,
                                   const QDateTime &now, DayTotals &dayTotals)
{
    const QStringView c(command);
    QJsonObject doc = memory.value("open").toObject();
    const bool isOpen = memory.contains("open");
    QStringList printed;

    auto keep = [&](const QJsonObject &d) {
        QJsonObject copy = d;
        QJsonArray lines = copy.value("lines").toArray();
        lines.append(command);
        copy["lines"] = lines;
        QJsonArray paper = copy.value("paper").toArray();
        for (const QString &p : printed)
            paper.append(p);
        copy["paper"] = paper;
        memory["open"] = copy;
        changed = true;
    };
    auto start = [&] {
        if (!isOpen)
            doc = QJsonObject{{"kind", ""},
                              {"opened", now.toString(Qt::ISODate)},
                              {"lines", QJsonArray{}},
                              {"paper", QJsonArray{}},
                              {"items", QJsonArray{}}};
    };

    // Header and comment lines.
    if (c.startsWith(u'i') && c.size() >= 2) {
        start();
        const qsizetype star = command.indexOf(u'*');
        printed << (star >= 0 ? command.mid(star + 1) : command.mid(1));
        keep(doc);
        return {NoError, printed};
    }
    if (c.startsWith(u'@')) {
        start();
        printed << command.mid(1);
        keep(doc);
        return {NoError, printed};
    }

    // Items.
    int rate = -1;
    QString kind;
    qsizetype at = 0;
    if (c.size() >= 19 && rateMarks.contains(c.at(0)) && allDigits(c.mid(1, 18))) {
        rate = int(rateMarks.indexOf(c.at(0)));
        kind = QStringLiteral("invoice");
        at = 1;
    } else if (c.startsWith(u'd')) {
        // A credit-note item: its rate as a digit, or as the invoice's mark
        // (' ' exempt, '!' general) as the system's credit note sends it.
        const QChar r = c.size() >= 2 ? c.at(1) : QChar();
        const bool byDigit = r >= u'0' && r <= u'3';
        if (c.size() < 20 || !(byDigit || r == u' ' || r == u'!') || !allDigits(c.mid(2, 18)))
            return {BadParameter, {}};
        rate = byDigit ? r.unicode() - u'0' : int(rateMarks.indexOf(r));
        kind = QStringLiteral("creditNote");
        at = 2;
    }
    if (rate >= 0) {
        start();
        const QString openKind = doc.value("kind").toString();
        if (!openKind.isEmpty() && openKind != kind)
            return {WrongState, {}};
        const qint64 price = c.mid(at, 10).toLongLong();
        const qint64 qty = c.mid(at + 10, 8).toLongLong();
        if (qty == 0)
            return {BadParameter, {}};
        // Every sum the item enters must count exactly, the day's included.
        const auto value = Dinero::importe(price, qty);
        if (!value)
            return {BadParameter, {}};
        QJsonArray items = doc.value("items").toArray();
        items.append(QJsonObject{{"rate", rate},
                                 {"price", price},
                                 {"quantity", qty},
                                 {"description", command.mid(at + 18)},
                                 {"amount", *value}});
        const auto withItem = sumsOf(items, memory.value("rates").toArray());
        if (!withItem || !dayFits(dayTotals.of(memory, kind), *withItem))
            return {BadParameter, {}};
        if (openKind.isEmpty()) {
            const char *counter =
                kind == QLatin1String("invoice") ? "nextInvoice" : "nextCreditNote";
            const qint64 n = memory.value(counter).toInteger();
            memory[counter] = n + 1;
            doc["kind"] = kind;
            doc["number"] = n;
            printed << (kind == QLatin1String("invoice") ? QStringLiteral("FACTURA %1")
                                                         : QStringLiteral("NOTA DE CREDITO %1"))
                           .arg(number(n, 8))
                    << shownDate(now);
        }
        const QString description = command.mid(at + 18);
        doc["items"] = items;
        printed << QStringLiteral("%1,%2 x %3")
                       .arg(qty / 1000)
                       .arg(qty % 1000, 3, 10, QLatin1Char('0'))
                       .arg(amount(price))
                << QStringLiteral("%1  %2 %3").arg(description, amount(*value), rateName(rate));
        keep(doc);
        return {NoError, printed};
    }

    const bool hasItems = isOpen && !doc.value("items").toArray().isEmpty();
    // Totals of the items, by rate, with the tax at the programmed rates.
    // (Each item was taken only when they fit.)
    auto sums = [&](QJsonArray &base, QJsonArray &tax, qint64 &total) {
        const Sums s = sumsOf(doc.value("items").toArray(), memory.value("rates").toArray())
                           .value_or(Sums{zeros(), zeros(), 0});
        base = s.base;
        tax = s.tax;
        total = s.total;
    };

    if (command == QLatin1String("3")) {
        if (!hasItems)
            return {WrongState, {}};
        QJsonArray base, tax;
        qint64 total = 0;
        sums(base, tax, total);
        printed << QStringLiteral("SUBTOTAL %1").arg(amount(total));
        keep(doc);
        return {NoError, printed};
    }
    // Closes the open document with its totals from its items; a credit
    // note's closing also keeps the amount the system sent beside them.
    auto close = [&](const QString &medium, std::optional<qint64> sent) -> CommandOutcome {
        QJsonArray base, tax;
        qint64 total = 0;
        sums(base, tax, total);
        for (int i = 1; i < rateCount; ++i)
            if (base.at(i).toInteger() != 0)
                printed
                    << QStringLiteral("IVA %1 %2").arg(rateName(i), amount(tax.at(i).toInteger()));
        printed << QStringLiteral("TOTAL %1").arg(amount(total))
                << QStringLiteral("MEDIO DE PAGO %1").arg(medium);
        keep(doc);
        QJsonObject done = memory.value("open").toObject();
        done["base"] = base;
        done["tax"] = tax;
        done["total"] = total;
        done["payment"] = medium;
        if (sent)
            done["amountSent"] = *sent;
        done["date"] = now.toString(Qt::ISODate);
        // Taken out while it grows, the day's list is added to in place, not
        // copied whole.
        QJsonObject day = memory.take("day").toObject();
        QJsonArray docs = day.take("documents").toArray();
        docs.append(done);
        day["documents"] = docs;
        memory["day"] = day;
        memory.remove("open");
        memory["last"] = lastOf(done);
        return {NoError, printed};
    };
    if (c.size() == 3 && c.at(0) == u'1' && allDigits(c.mid(1))) {
        if (!hasItems)
            return {WrongState, {}};
        return close(command.mid(1), std::nullopt);
    }
    if (c.startsWith(u'f')) {
        // f<medium:2><amount:12>: the closing of a credit note.
        if (c.size() != 15 || !allDigits(c.mid(1)))
            return {BadParameter, {}};
        if (!hasItems || doc.value("kind").toString() != QLatin1String("creditNote"))
            return {WrongState, {}};
        return close(command.mid(1, 2), c.mid(3).toLongLong());
    }
    if (command == QLatin1String("7")) {
        if (!isOpen)
            return {WrongState, {}};
        memory.remove("open");
        changed = true;
        return {NoError, {QStringLiteral("DOCUMENTO ANULADO")}};
    }
    return {UnknownCommand, {}};
}
