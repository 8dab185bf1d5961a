#pragma once

#include "PrinterWords.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

// The virtual fiscal printer's VAT rates: the general, reduced and additional
// rates in hundredths of a percent (the exempt one is 0), kept in the memory
// with the time they took effect.
namespace FiscalRates {

// PT<g:4><r:4><a:4>: programs the rates at the clock's time and prints them.
// Refused with WrongState while a document is open or once the day holds a
// document, with BadParameter when the fields are not twelve digits.
CommandOutcome program(QJsonObject &memory, bool &changed, const QString &command,
                       const std::function<QDateTime()> &clock);

// The answer to S3: the three rates as in PT, "120008002200".
QString answer(const QJsonObject &memory);

// The programmed rates as the reports print them, with the time they took
// effect when they were programmed (a new printer's are the factory's).
QStringList lines(const QJsonObject &memory);

} // namespace FiscalRates
