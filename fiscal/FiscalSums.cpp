/*
 * Adds up amounts by VAT rate for one document, for a list of documents and for the running day.
 * Additions go through Dinero::sumar, which yields no value when a sum does not fit. sumsOf()
 * gives the sums of one document, and dayFits() tells whether they can still be added to the day's
 * sums that DayTotals::of() keeps. totals() counts a list from the start instead, for the reports.
 */
#include "FiscalSums.h"

#include "Dinero.h"

#include <QStringList>
#include <limits>

namespace FiscalSums {

namespace {

QJsonArray add(const QJsonArray &a, const QJsonArray &b)
{
    QJsonArray out;
    for (int i = 0; i < rateCount; ++i)
        out.append(Dinero::sumar(a.at(i).toInteger(), b.at(i).toInteger()).value_or(0));
    return out;
}

} // namespace

QString rateName(int rate)
{
    static const QStringList names = {QStringLiteral("EXENTO"), QStringLiteral("G"),
                                      QStringLiteral("R"), QStringLiteral("A")};
    return names.at(rate);
}

QJsonArray zeros()
{
    QJsonArray a;
    for (int i = 0; i < rateCount; ++i)
        a.append(0);
    return a;
}

// Items are first gathered by rate and the tax is worked out once on each base, not item by item:
// 1000 and 500 at a rate of 1200 make a base of 1500, a tax of 180 and a total of 1680. An item's
// rate is used directly as an index, so it must be 0 to 3.
std::optional<Sums> sumsOf(const QJsonArray &items, const QJsonArray &rates)
{
    qint64 b[rateCount] = {};
    for (const QJsonValue &v : items) {
        const QJsonObject item = v.toObject();
        qint64 &into = b[item.value("rate").toInt()];
        const auto s = Dinero::sumar(into, item.value("amount").toInteger());
        if (!s)
            return std::nullopt;
        into = *s;
    }
    Sums out;
    for (int i = 0; i < rateCount; ++i) {
        const auto t = Dinero::impuesto(b[i], rates.at(i).toInteger());
        const auto withBase = t ? Dinero::sumar(out.total, b[i]) : std::nullopt;
        const auto withTax = withBase ? Dinero::sumar(*withBase, *t) : std::nullopt;
        if (!withTax)
            return std::nullopt;
        out.base.append(b[i]);
        out.tax.append(*t);
        out.total = *withTax;
    }
    return out;
}

// Amounts are never negative, so the sum fits when its last step does.
bool dayFits(const KindSums &day, const Sums &doc)
{
    // In KindSums the bases stand at 0 to 3, the taxes at 4 to 7 and the total at 8.
    if (!Dinero::sumar(day[2 * rateCount], doc.total))
        return false;
    for (int i = 0; i < rateCount; ++i)
        if (!Dinero::sumar(day[i], doc.base.at(i).toInteger()) ||
            !Dinero::sumar(day[rateCount + i], doc.tax.at(i).toInteger()))
            return false;
    return true;
}

QJsonObject totals(const QJsonArray &documents, const QString &kind)
{
    qint64 count = 0, first = 0, last = 0, total = 0;
    QJsonArray base = zeros(), tax = zeros();
    for (const QJsonValue &v : documents) {
        const QJsonObject d = v.toObject();
        if (d.value("kind").toString() != kind)
            continue;
        const qint64 n = d.value("number").toInteger();
        if (count == 0)
            first = n;
        last = n;
        ++count;
        base = add(base, d.value("base").toArray());
        tax = add(tax, d.value("tax").toArray());
        total = Dinero::sumar(total, d.value("total").toInteger()).value_or(total);
    }
    return {{"count", count}, {"first", first}, {"last", last},
            {"base", base},   {"tax", tax},     {"total", total}};
}

// Adds only the documents closed since the last call: with 5 counted and 7 in the list, those at 5
// and 6. A list changed in place without getting shorter goes unnoticed, so that needs forget().
const KindSums &DayTotals::of(const QJsonObject &memory, const QString &kind)
{
    const QJsonArray docs = memory.value("day").toObject().value("documents").toArray();
    const qsizetype z = memory.value("z").toArray().size();
    if (m_z != z || m_counted > docs.size()) {
        *this = {};
        m_z = z;
    }
    for (qsizetype i = m_counted; i < docs.size(); ++i) {
        const QJsonObject d = docs.at(i).toObject();
        const QString k = d.value("kind").toString();
        if (k != QLatin1String("invoice") && k != QLatin1String("creditNote"))
            continue;
        KindSums &into = k == QLatin1String("invoice") ? m_invoice : m_creditNote;
        const auto add = [](qint64 &to, qint64 v) {
            // A sum that does not fit stays at the largest value, so dayFits() then refuses any
            // further amount above zero.
            to = Dinero::sumar(to, v).value_or(std::numeric_limits<qint64>::max());
        };
        add(into[2 * rateCount], d.value("total").toInteger());
        const QJsonArray base = d.value("base").toArray(), tax = d.value("tax").toArray();
        for (int r = 0; r < rateCount; ++r) {
            add(into[r], base.at(r).toInteger());
            add(into[rateCount + r], tax.at(r).toInteger());
        }
    }
    m_counted = docs.size();
    return kind == QLatin1String("invoice") ? m_invoice : m_creditNote;
}

} // namespace FiscalSums
