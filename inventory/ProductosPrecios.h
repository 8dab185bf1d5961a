#pragma once

#include "Guarded.h"

#include <QObject>
#include <array>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The four price levels of the data tab, each a price with VAT and one
// without, with the automatic-price percentages and each level's profit,
// margin and markup over the cost. While the user types, a price without VAT
// gives its price with VAT, Enter in a price with VAT works back the one
// without, and Enter in the cost gives the four levels from the percentages
// when automatic prices are on. The boxes are the record window's.
class ProductosPrecios : public Guarded<QObject>
{
    Q_OBJECT
public:
    using Cajas = std::array<QLineEdit *, 16>; // the cost is box 3, the prices 8 to 15

    // exento: the record's exemption list; VAT applies when it reads exactly "NO".
    ProductosPrecios(QWidget *datos, QBoxLayout *destino, const Cajas &cajas, QComboBox *exento);

    // The percentages as the settings hold them; raises DbError.
    void leerPorcentajes();
    // What Enter in a box does before the focus moves on; false: the focus stays.
    bool alPulsarEnter(int index);
    // Every level's figures from the boxes as they stand, or emptied.
    void figuras();
    void limpiarFiguras();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Each returns false where the arithmetic stops (a box without a
    // number, no VAT row): what it wrote stays.
    void alCambiar(int index);
    bool convertirSinIva(int index);
    void figuras(int nivel);
    bool precioAutomatico();
    bool convertirConIva(int index);
    std::optional<double> porIva() const;
    bool conIva() const;
    void guardarPorcentaje(int index);

    QString texto(int index) const;
    void ponerTexto(int index, const QString &t);

    Cajas m_cajas;
    QComboBox *m_exento;
    std::array<QLineEdit *, 4> Text_PF{};
    // Per level: "Ganancia", "% de Ganancia", "% de Aumento".
    std::array<std::array<QLabel *, 3>, 4> m_figuras{};
    QCheckBox *Check_Auto;
};
