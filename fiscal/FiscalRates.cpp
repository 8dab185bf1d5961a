/*
 * Checks and applies the programming of the VAT rates, and turns the stored rates into the
 * printer's answer and its report lines. All three functions work on the array under "rates",
 * whose index 0 stays 0 for the exempt rate so that its indexes match those of FiscalSums.
 * program() returns the text of lines(), built after the change, so the paper shows the new rates
 * and their date.
 */
#include "FiscalRates.h"

#include "PrinterText.h"

#include <QJsonArray>

using namespace PrinterText;
using enum PrinterWords::Error;

namespace FiscalRates {

CommandOutcome program(QJsonObject &memory, bool &changed, const QString &command,
                       const std::function<QDateTime()> &clock)
{
    const QStringView fields = QStringView(command).mid(2);
    if (fields.size() != 12 || !allDigits(fields))
        return {BadParameter, {}};
    // The rates of a fiscal day are those its documents were printed with.
    if (memory.contains("open") ||
        !memory.value("day").toObject().value("documents").toArray().isEmpty())
        return {WrongState, {}};
    // PT120008002200 gives 0, 1200, 800 and 2200, that is 12.00, 8.00 and 22.00 percent.
    const QJsonArray rates{0, fields.mid(0, 4).toInt(), fields.mid(4, 4).toInt(),
                           fields.mid(8, 4).toInt()};
    const QDateTime now = clock();
    memory["rates"] = rates;
    // The new entry must go last: lines() takes the last one as the programming in force.
    QJsonArray changes = memory.value("rateChanges").toArray();
    changes.append(QJsonObject{{"date", now.toString(Qt::ISODate)}, {"rates", rates}});
    memory["rateChanges"] = changes;
    changed = true;
    return {NoError, QStringList{QStringLiteral("PROGRAMACION DE TASAS")} + lines(memory)};
}

QString answer(const QJsonObject &memory)
{
    const QJsonArray rates = memory.value("rates").toArray();
    return number(rates.at(1).toInteger(), 4) + number(rates.at(2).toInteger(), 4) +
           number(rates.at(3).toInteger(), 4);
}

QStringList lines(const QJsonObject &m)
{
    const QJsonArray rates = m.value("rates").toArray();
    QStringList out{QStringLiteral("TASAS G %1 R %2 A %3")
                        .arg(percent(rates.at(1).toInteger()), percent(rates.at(2).toInteger()),
                             percent(rates.at(3).toInteger()))};
    const QJsonArray changes = m.value("rateChanges").toArray();
    if (!changes.isEmpty())
        out << QStringLiteral("PROGRAMADAS EL %1")
                   .arg(shownDate(QDateTime::fromString(
                       changes.last().toObject().value("date").toString(), Qt::ISODate)));
    return out;
}

} // namespace FiscalRates
