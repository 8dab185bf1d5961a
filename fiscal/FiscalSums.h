#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>

// The sums the virtual fiscal printer keeps by rate: of one document from its
// items, of a list of documents, of the documents of the day. The rates are
// four, in this order: exempt, general, reduced, additional.
namespace FiscalSums {

constexpr int rateCount = 4;
// As the reports print it: "EXENTO", "G", "R", "A".
QString rateName(int rate);
// A zero for each rate.
QJsonArray zeros();

// A document's sums from its items: the base of each rate, its tax at the
// programmed rate, the total.
struct Sums
{
    QJsonArray base, tax;
    qint64 total = 0;
};
// None when a sum would not fit: the printer refuses such an item rather
// than print a wrapped amount.
std::optional<Sums> sumsOf(const QJsonArray &items, const QJsonArray &rates);

// The day's sums of one kind of document: the bases of the four rates,
// their taxes, the total.
using KindSums = std::array<qint64, 2 * rateCount + 1>;

// Whether the day's totals of the document's kind still count exactly with
// the document's sums added (the X and Z reports print them).
bool dayFits(const KindSums &day, const Sums &doc);

// The totals of one kind of document over a list of documents: their count,
// first and last numbers, bases, taxes and total.
QJsonObject totals(const QJsonArray &documents, const QString &kind);

// The day's sums of each kind of document, kept up to date as documents
// close: an item's check against them then costs the same all day.
class DayTotals
{
public:
    // They are added up again after a Z report (the day starts anew) and
    // when the day's list is shorter than what they counted (a command
    // undone, another memory read).
    const KindSums &of(const QJsonObject &memory, const QString &kind);
    // Counts them again from the start at the next of().
    void forget() { *this = {}; }

private:
    qsizetype m_z = -1;      // the Z reports when they were counted
    qsizetype m_counted = 0; // the day's documents they hold
    KindSums m_invoice{}, m_creditNote{};
};

} // namespace FiscalSums
