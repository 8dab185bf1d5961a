#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

// How the virtual fiscal printer writes numbers, amounts and dates on its
// paper, and reads the digit fields of its commands.
namespace PrinterText {

// Amounts are kept in cents; shown as the printer prints them: "1.234,56".
QString amount(qint64 cents);
// A rate in hundredths of a percent: "16,00%".
QString percent(qint64 hundredths);
// A whole number with leading zeros to `width` digits.
QString number(qint64 n, int width);
QString shownDate(const QDateTime &t);
QString shownDay(const QDate &d);

bool allDigits(QStringView s);
// A two-digit year as the printer reads it.
QDate dateFrom(QStringView dd, QStringView mm, QStringView yy);

} // namespace PrinterText
