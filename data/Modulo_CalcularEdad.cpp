/*
 * Turns a birth date into whole years and months by dividing the days elapsed by average lengths,
 * not by the calendar.
 */
#include "Modulo_CalcularEdad.h"

#include <cmath>

namespace Modulo_CalcularEdad {

QString CalcularEdad(const QDate &nacimiento)
{
    return CalcularEdad(nacimiento, QDate::currentDate());
}

QString CalcularEdad(const QDate &nacimiento, const QDate &hoy)
{
    const double dias = double(nacimiento.daysTo(hoy));
    const double anios = std::floor(dias / 365.25);
    // 400 days: one year, 34.75 days left, one month.
    const double resto = dias - anios * 365.25;
    const double meses = std::floor(resto / 30.4375);
    return QString::number((long long)anios) + QStringLiteral(" años ") +
           QString::number((long long)meses) + QStringLiteral(" meses ");
}

} // namespace Modulo_CalcularEdad
