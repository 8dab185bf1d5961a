#pragma once

#include <QList>
#include <QString>
#include <optional>

// The fields of the fiscal documents' item commands, built once for every
// document that prints items (the invoice and the credit note).
namespace ComandosFiscales {

// An amount in hundredths, rounded as the money rule rounds (Dinero),
// left-padded with zeros to the width: precio(12.5) is "0000001250",
// precio(9.999) is "0000001000". None when it is negative or needs more
// digits than the width.
std::optional<QString> centesimas(double value, int width);
std::optional<QString> precio(double value); // 10 characters
std::optional<QString> monto(double value);  // 12 characters
// A quantity in thousandths, 8 characters: 1.255 is "00001255".
std::optional<QString> cantidad(double value);

// A text as the printer takes it: each run of line breaks and tabs becomes
// one blank, other control characters (below 32, and 127) are removed;
// everything else is kept as typed and not cut.
QString texto(const QString &value);

// An invoice item: the flag (" " exempt, "!" general rate), the price, the
// quantity and the description. None when the price or quantity does not fit.
std::optional<QString> item(bool gravado, double precioUnitario, double cantidadItem,
                            const QString &descripcion);

// A credit note's return item: "d" and the fields of an invoice item.
std::optional<QString> devolucion(bool gravado, double precioUnitario, double cantidadItem,
                                  const QString &descripcion);
// A return item at the printer's rate `ranura`: 0 exempt, 1 general (" " and
// "!" as above), 2 reduced and 3 additional (the rate's digit). None when the
// price or quantity does not fit, or there is no such rate.
std::optional<QString> devolucionEnTasa(int ranura, double precioUnitario, double cantidadItem,
                                        const QString &descripcion);
// The closing of a credit note: "f01" and its amount. None when it does not fit.
std::optional<QString> cierreNotaCredito(double montoNota);

// Lines grouped into one item per rate, as the invoice and the credit note
// print their materials and medicines: the taxed lines (those that carry VAT)
// apart from the exempt ones, so that the printer taxes exactly what the
// document stores.
struct Grupo
{
    bool gravado = false;
    double monto = 0;    // the amounts of its lines, each to the cent
    double iva_ind2 = 0; // their VAT, line by line
};
class Agrupacion
{
public:
    // A line; `gravado` when it is taxed (its VAT may round to 0).
    void agregar(double precio, double cantidadLinea, bool gravado, double iva_ind2);
    // The taxed group first; a group without lines is left out.
    QList<Grupo> grupos() const;

private:
    Grupo m_gravado{true, 0, 0}, m_exento{false, 0, 0};
    bool m_hayGravado = false, m_hayExento = false;
};

// The groups of a document's lines that `agrupada` folds into grouped items
// (the invoice and the credit note fold theirs alike).
template <class Lineas, class Agrupada>
QList<Grupo> agrupar(const Lineas &lineas, Agrupada agrupada)
{
    Agrupacion a;
    for (const auto &l : lineas)
        if (agrupada(l))
            a.agregar(l.precio, l.cantidad, l.gravado, l.iva_ind2);
    return a.grupos();
}

} // namespace ComandosFiscales
