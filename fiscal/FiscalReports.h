#pragma once

#include "PrinterWords.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <functional>

// What the virtual fiscal printer reports of its memory:
//   I0X                 X report of the documents since the last Z
//   I0Z                 Z report: numbered, closes the fiscal day
//   I2Addmmyyddmmyy     fiscal memory (the Z reports) by date, printed
//   I3Annnnnnnnnnnn     fiscal memory by Z number (6 + 6 digits), printed
//   U2A…, U3A…          the same, written to the file named (upload only)
//   Rf0yymmdd0yymmdd    copies of the documents of a date range, printed
//   RFnnnnnnnnnnnnnn    copies of the invoices of a number range (7 + 7)
//   E                   state of the audit memory, printed
// The X and Z reports print the programmed rates.
namespace FiscalReports {

// The X report (`closesDay` false) or the Z report at the clock's time; a Z
// report keeps the day's documents with the closed days and starts a new day.
CommandOutcome dayReport(QJsonObject &memory, bool &changed, bool closesDay,
                         const std::function<QDateTime()> &clock);
// The Z reports by date (I2A, U2A) or by number (I3A, U3A): printed, or
// written to the bare file name `file` in the printer's folder.
CommandOutcome zReports(const QJsonObject &memory, const QString &command, const QString *file);
// The copies of the documents (Rf, RF).
CommandOutcome auditCopies(const QJsonObject &memory, const QString &command);
// The state of the audit memory (E).
CommandOutcome auditState(const QJsonObject &memory);

} // namespace FiscalReports
