#pragma once

#include <QList>
#include <QtGlobal>
#include <array>
#include <optional>

// The money rule of every document: amounts in whole cents, quantities in
// thousandths, each line's amount rounded to the cent as the fiscal printer
// rounds its items, the VAT of each rate computed once on that rate's base.
// The document windows, their acceptances and the fiscal printer all count
// with these functions, so the stored document, the books and the printed
// one agree to the cent by construction.
namespace Dinero {

// An amount in cents, half away from zero, a hair above the exact product so
// that 9.995 stored as 9.99499… is 1000 as the clerk reads it. None for a
// negative, non-finite or out-of-range amount.
std::optional<qint64> centimos(double monto);
// A quantity in thousandths, by the same rounding.
std::optional<qint64> milesimas(double cantidad);
// A rate in percent (12.5) in hundredths of a percent (1250), by the same
// rounding: 8.12 is 812, never 811.
std::optional<qint64> centesimasTasa(double porcentaje);

// Whether a typed number has at most `decimales` decimals: the clerk's 1,2555
// is no quantity and 12,495 no price; a value is never rounded silently.
bool cabeEnDecimales(double valor, int decimales);

// Back to the amounts the tables and labels hold.
inline double aMonto(qint64 centimos)
{
    return double(centimos) / 100;
}
inline double aCantidad(qint64 milesimas)
{
    return double(milesimas) / 1000;
}

// Checked arithmetic on cents: none when the result would not fit.
std::optional<qint64> sumar(qint64 a, qint64 b);

// The amount of an item: price (cents) × quantity (thousandths), to the cent,
// halves up. None when it overflows or an operand is negative.
std::optional<qint64> importe(qint64 precio, qint64 cantidad);
// The VAT of a base (cents) at a rate (hundredths of a percent), to the cent,
// halves up. None when it overflows or an operand is negative.
std::optional<qint64> impuesto(qint64 base, qint64 tasa);

// The amount of a line of unit price `precio` and quantity `cantidad` as the
// tables hold them (whole cents); 0 when they are no amount.
double montoLinea(double precio, double cantidad);
// The VAT of one line on its own, to the cent (shown on the line; the
// document's VAT is the rate's, on the rate's base).
double ivaLinea(double base, double porIva);

// The totals of one document: its lines added one by one, the exempt ones
// apart, the taxed ones by their rate; the VAT of each rate on its base.
class Documento
{
public:
    static constexpr int tasas = 4; // exempt, and up to three rates in one document

    // A line of `monto` (whole cents in currency units); taxed at `porIva`
    // percent, or exempt. False (and nothing added) when the sums would
    // overflow or a fourth rate appears.
    bool agregar(double monto, bool gravado, double porIva);
    bool agregarCentimos(qint64 monto, bool gravado, qint64 tasa);
    // A taxed line that records no rate (kept from before rates travelled
    // with the lines): its own VAT, to the cent, counts as it stands.
    bool agregarConIva(double monto, double iva);

    bool valido() const { return m_valido; }
    qint64 subtotalCentimos() const;
    qint64 ivaCentimos() const;
    qint64 totalCentimos() const;
    qint64 baseCentimos() const;   // the taxed lines' amounts, every rate
    qint64 exentoCentimos() const; // the exempt lines' amounts
    double subtotal() const { return aMonto(subtotalCentimos()); }
    double iva() const { return aMonto(ivaCentimos()); }
    double total() const { return aMonto(totalCentimos()); }
    double base() const { return aMonto(baseCentimos()); }
    double exento() const { return aMonto(exentoCentimos()); }
    // The rates of the taxed lines, in hundredths of a percent.
    QList<qint64> tasasGravadas() const;

    // Whether every sum fits an amount field of `digitos` digits of cents
    // (the fiscal printer's are 12).
    bool cabe(int digitos = 12) const;

private:
    struct Tasa
    {
        qint64 tasa = 0;
        qint64 base = 0;
        bool usada = false;
    };
    qint64 m_exento = 0;
    qint64 m_sinTasa = 0, m_ivaSinTasa = 0; // lines that record no rate
    std::array<Tasa, tasas - 1> m_tasas{};
    bool m_valido = true;
};

} // namespace Dinero
