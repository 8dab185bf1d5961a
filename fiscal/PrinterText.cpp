/*
 * Formats amounts, numbers and dates by plain digit work, independent of the system's locale, and
 * checks and reads digit fields.
 */
#include "PrinterText.h"

namespace PrinterText {

QString amount(qint64 cents)
{
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    QString whole = QString::number(a / 100);
    // Works from the right so that earlier positions stay valid: 123456789 cents gives "1234567",
    // then "1234.567", then "1.234.567", and ",89" is added.
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    return (negative ? QStringLiteral("-") : QString()) + whole + u',' +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString percent(qint64 hundredths)
{
    return amount(hundredths) + u'%';
}

QString number(qint64 n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

QString shownDate(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

QString shownDay(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// Empty text passes, so callers must check the length themselves.
bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QDate dateFrom(QStringView dd, QStringView mm, QStringView yy)
{
    // "24" is read as 2024; an impossible day or month gives an invalid QDate.
    return QDate(2000 + yy.toInt(), mm.toInt(), dd.toInt());
}

} // namespace PrinterText
