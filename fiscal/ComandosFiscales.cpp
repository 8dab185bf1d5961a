/*
 * Turns prices, quantities and descriptions into the fixed-width text of printer commands, and
 * sums document lines by rate. Amounts become whole units through Dinero and then digits through
 * campo, whose empty result passes up through item and the returns, so a command comes out whole
 * or not at all. Agrupacion stands apart: agregar builds up its two running sums, and grupos reads
 * them.
 */
#include "ComandosFiscales.h"

#include "Dinero.h"

#include <cmath>

namespace ComandosFiscales {

namespace {

// The printer's fields count by the system's money rule: the value sent is
// the value stored.
std::optional<QString> campo(std::optional<qint64> value, int width)
{
    // 10^width already needs one digit more: at width 8, 99999999 fits and 100000000 does not.
    if (!value || *value >= std::pow(10.0L, width))
        return std::nullopt;
    return QStringLiteral("%1").arg(*value, width, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QString> centesimas(double value, int width)
{
    return campo(Dinero::centimos(value), width);
}

std::optional<QString> precio(double value)
{
    return centesimas(value, 10);
}

std::optional<QString> monto(double value)
{
    return centesimas(value, 12);
}

std::optional<QString> cantidad(double value)
{
    return campo(Dinero::milesimas(value), 8);
}

QString texto(const QString &value)
{
    QString out;
    out.reserve(value.size());
    bool enSalto = false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t') {
            if (!enSalto)
                out += QLatin1Char(' ');
            enSalto = true;
            continue;
        }
        // Cleared even for a removed control character, so breaks on both sides of one leave two
        // blanks.
        enSalto = false;
        if (u < 32 || u == 127)
            continue;
        out += c;
    }
    return out;
}

std::optional<QString> item(bool gravado, double precioUnitario, double cantidadItem,
                            const QString &descripcion)
{
    const auto p = precio(precioUnitario);
    const auto q = cantidad(cantidadItem);
    if (!p || !q)
        return std::nullopt;
    // A taxed 12.50 x 2 of "Gasa" gives "!000000125000002000Gasa".
    return (gravado ? QStringLiteral("!") : QStringLiteral(" ")) + *p + *q + texto(descripcion);
}

std::optional<QString> devolucion(bool gravado, double precioUnitario, double cantidadItem,
                                  const QString &descripcion)
{
    const auto i = item(gravado, precioUnitario, cantidadItem, descripcion);
    if (!i)
        return std::nullopt;
    return QStringLiteral("d") + *i;
}

std::optional<QString> devolucionEnTasa(int ranura, double precioUnitario, double cantidadItem,
                                        const QString &descripcion)
{
    if (ranura < 0 || ranura > 3)
        return std::nullopt;
    const auto i = item(ranura != 0, precioUnitario, cantidadItem, descripcion);
    if (!i)
        return std::nullopt;
    QString d = QStringLiteral("d") + *i;
    // Position 1 holds item's flag, "!" here; rate 2 turns "d!" into "d2" and the digits after it
    // stay in place.
    if (ranura >= 2)
        d[1] = QChar(u'0' + ranura);
    return d;
}

std::optional<QString> cierreNotaCredito(double montoNota)
{
    const auto m = monto(montoNota);
    if (!m)
        return std::nullopt;
    return QStringLiteral("f01") + *m;
}

void Agrupacion::agregar(double precio, double cantidadLinea, bool gravado, double iva_ind2)
{
    Grupo &g = gravado ? m_gravado : m_exento;
    (gravado ? m_hayGravado : m_hayExento) = true;
    // Whole cents, line by line, as the printer would count each item.
    g.monto =
        Dinero::aMonto(Dinero::centimos(g.monto).value_or(0) +
                       Dinero::centimos(Dinero::montoLinea(precio, cantidadLinea)).value_or(0));
    // Each line's VAT is rounded before adding: two lines of 0.333 give 0.66, not 0.67.
    g.iva_ind2 = Dinero::aMonto(Dinero::centimos(g.iva_ind2).value_or(0) +
                                Dinero::centimos(iva_ind2).value_or(0));
}

QList<Grupo> Agrupacion::grupos() const
{
    QList<Grupo> out;
    // The flag decides, not the amount, so a group whose lines add up to 0 is still listed.
    if (m_hayGravado)
        out << m_gravado;
    if (m_hayExento)
        out << m_exento;
    return out;
}

} // namespace ComandosFiscales
