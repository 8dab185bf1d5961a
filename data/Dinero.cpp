#include "Dinero.h"

#include <QList>
#include <cmath>

namespace Dinero {

namespace {

// Far below what a qint64 holds, so that a product of two scaled values is
// checked, not this conversion.
constexpr long double limite = 9.0e17L;

std::optional<qint64> escalado(double valor, long double factor)
{
    if (!std::isfinite(valor) || valor < 0)
        return std::nullopt;
    const long double s = std::floor(static_cast<long double>(valor) * factor + 0.5L + 1e-7L);
    if (s >= limite)
        return std::nullopt;
    return static_cast<qint64>(s);
}

// a × b / d, halves up; none on overflow or a negative operand.
std::optional<qint64> porDividido(qint64 a, qint64 b, qint64 d)
{
    if (a < 0 || b < 0)
        return std::nullopt;
    qint64 p = 0;
    if (__builtin_mul_overflow(a, b, &p))
        return std::nullopt;
    qint64 q = 0;
    if (__builtin_add_overflow(p, d / 2, &q))
        return std::nullopt;
    return q / d;
}

} // namespace

std::optional<qint64> centimos(double monto)
{
    return escalado(monto, 100.0L);
}

std::optional<qint64> milesimas(double cantidad)
{
    return escalado(cantidad, 1000.0L);
}

std::optional<qint64> centesimasTasa(double porcentaje)
{
    return escalado(porcentaje, 100.0L);
}

bool cabeEnDecimales(double valor, int decimales)
{
    if (!std::isfinite(valor))
        return false;
    const long double escala = std::pow(10.0L, decimales);
    const long double s = std::fabs(static_cast<long double>(valor)) * escala;
    // What a typed decimal text becomes in binary is within this of a whole
    // number of units; a further decimal moves it by a tenth of one.
    return std::fabs(s - std::round(s)) < 1e-6L * std::max(1.0L, s / 1e9L);
}

std::optional<qint64> sumar(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

std::optional<qint64> importe(qint64 precio, qint64 cantidad)
{
    return porDividido(precio, cantidad, 1000);
}

std::optional<qint64> impuesto(qint64 base, qint64 tasa)
{
    return porDividido(base, tasa, 10000);
}

namespace {

// A line's figure from two values in their scaled units, `por` applied:
// 0 when either value or the result is past what they hold.
double enMonto(std::optional<qint64> a, std::optional<qint64> b,
               std::optional<qint64> (*por)(qint64, qint64))
{
    if (!a || !b)
        return 0;
    const auto r = por(*a, *b);
    return r ? aMonto(*r) : 0;
}

} // namespace

double montoLinea(double precio, double cantidad)
{
    return enMonto(centimos(precio), milesimas(cantidad), importe);
}

double ivaLinea(double base, double porIva)
{
    return enMonto(centimos(base), centesimasTasa(porIva), impuesto);
}

bool Documento::agregar(double monto, bool gravado, double porIva)
{
    // A credit note's or a correction's negative line counts as its amount.
    const bool negativo = monto < 0;
    const auto m = centimos(std::fabs(monto));
    const auto t = centesimasTasa(porIva);
    if (!m || (gravado && !t)) {
        m_valido = false;
        return false;
    }
    return agregarCentimos(negativo ? -*m : *m, gravado, gravado ? *t : 0);
}

bool Documento::agregarCentimos(qint64 monto, bool gravado, qint64 tasa)
{
    if (!gravado) {
        const auto s = sumar(m_exento, monto);
        if (!s) {
            m_valido = false;
            return false;
        }
        m_exento = *s;
        return true;
    }
    for (Tasa &t : m_tasas) {
        if (t.usada && t.tasa != tasa)
            continue;
        const auto s = sumar(t.base, monto);
        if (!s) {
            m_valido = false;
            return false;
        }
        t.tasa = tasa;
        t.base = *s;
        t.usada = true;
        return true;
    }
    m_valido = false;
    return false;
}

bool Documento::agregarConIva(double monto, double iva)
{
    const auto m = centimos(monto);
    const auto i = centimos(iva);
    const auto b = m ? sumar(m_sinTasa, *m) : std::nullopt;
    const auto v = i ? sumar(m_ivaSinTasa, *i) : std::nullopt;
    if (!b || !v) {
        m_valido = false;
        return false;
    }
    m_sinTasa = *b;
    m_ivaSinTasa = *v;
    return true;
}

qint64 Documento::baseCentimos() const
{
    qint64 b = m_sinTasa;
    for (const Tasa &t : m_tasas)
        if (t.usada)
            b = sumar(b, t.base).value_or(b);
    return b;
}

qint64 Documento::exentoCentimos() const
{
    return m_exento;
}

qint64 Documento::subtotalCentimos() const
{
    return sumar(m_exento, baseCentimos()).value_or(0);
}

qint64 Documento::ivaCentimos() const
{
    qint64 v = m_ivaSinTasa;
    for (const Tasa &t : m_tasas) {
        if (!t.usada)
            continue;
        // A negative base (a correction) is taxed as its opposite.
        const qint64 b = t.base < 0 ? -t.base : t.base;
        const qint64 i = impuesto(b, t.tasa).value_or(0);
        v = sumar(v, t.base < 0 ? -i : i).value_or(v);
    }
    return v;
}

qint64 Documento::totalCentimos() const
{
    return sumar(subtotalCentimos(), ivaCentimos()).value_or(0);
}

QList<qint64> Documento::tasasGravadas() const
{
    QList<qint64> out;
    for (const Tasa &t : m_tasas)
        if (t.usada)
            out << t.tasa;
    return out;
}

bool Documento::cabe(int digitos) const
{
    if (!m_valido)
        return false;
    const qint64 tope = qint64(std::llround(std::pow(10.0, digitos)));
    const auto dentro = [&](qint64 v) { return v > -tope && v < tope; };
    if (!dentro(m_exento) || !dentro(m_sinTasa) || !dentro(m_ivaSinTasa))
        return false;
    for (const Tasa &t : m_tasas) {
        if (!t.usada)
            continue;
        const qint64 b = t.base < 0 ? -t.base : t.base;
        const auto i = impuesto(b, t.tasa);
        if (!dentro(t.base) || !i || !dentro(*i))
            return false;
    }
    // The sums themselves, checked: each of them may fit while the total not.
    const auto sinTasa = sumar(m_sinTasa, m_ivaSinTasa);
    const auto inicio = sinTasa ? sumar(m_exento, *sinTasa) : std::nullopt;
    if (!inicio)
        return false;
    qint64 total = *inicio;
    for (const Tasa &t : m_tasas) {
        if (!t.usada)
            continue;
        const auto s = sumar(total, t.base);
        if (!s)
            return false;
        // A negative base's VAT is negative too: the total moves away from 0.
        const qint64 b = t.base < 0 ? -t.base : t.base;
        const qint64 i = *impuesto(b, t.tasa);
        const auto s2 = sumar(*s, t.base < 0 ? -i : i);
        if (!s2)
            return false;
        total = *s2;
    }
    return dentro(total);
}

} // namespace Dinero
