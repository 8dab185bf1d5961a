#include "ComandosFiscales.h"

#include <cmath>

namespace ComandosFiscales {

namespace {

std::optional<QString> escalado(double value, double factor, int width)
{
    if (!std::isfinite(value) || value < 0)
        return std::nullopt;
    // A hair above the exact product, so that 9.995 stored as 9.99499… still
    // rounds up as the clerk reads it.
    const double scaled = value * factor;
    const long double rounded = std::floor(static_cast<long double>(scaled) + 0.5L + 1e-7L);
    if (rounded >= std::pow(10.0L, width))
        return std::nullopt;
    return QStringLiteral("%1").arg(static_cast<qint64>(rounded), width, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QString> centesimas(double value, int width)
{
    return escalado(value, 100.0, width);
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
    return escalado(value, 1000.0, 8);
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

std::optional<QString> cierreNotaCredito(double montoNota)
{
    const auto m = monto(montoNota);
    if (!m)
        return std::nullopt;
    return QStringLiteral("f01") + *m;
}

void Agrupacion::agregar(double precio, double cantidadLinea, double iva_ind2)
{
    const bool gravado = iva_ind2 != 0;
    Grupo &g = gravado ? m_gravado : m_exento;
    (gravado ? m_hayGravado : m_hayExento) = true;
    g.monto += precio * cantidadLinea;
    g.iva_ind2 += iva_ind2;
}

QList<Grupo> Agrupacion::grupos() const
{
    QList<Grupo> out;
    if (m_hayGravado)
        out << m_gravado;
    if (m_hayExento)
        out << m_exento;
    return out;
}

} // namespace ComandosFiscales
