/*
 * Lays out the four price levels and keeps their prices and figures in step with the cost. An edit
 * of the cost or a price arrives through textChanged in alCambiar, where a price without VAT first
 * rewrites its partner with VAT and the figures follow. Enter is handled by alPulsarEnter, which
 * works by writing boxes, so its results run through that same path. The conversions return false
 * when a needed text is no number or the VAT rate cannot be read, and nothing is rolled back. A
 * percentage is saved by itself when its box loses the focus.
 */
#include "ProductosPrecios.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "IvaVigente.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "Modulo_SoloNumeros.h"
#include "ProductosDatos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

using Conversiones::moneda;

namespace {

// The price boxes of each level: without VAT, with VAT.
constexpr int sinIva[4] = {9, 11, 13, 15};
// The box with VAT sits just before its partner: 9 gives 8, 15 gives 14. convertirConIva relies on
// the same pairing the other way, with index + 1.
constexpr int conIvaDe(int sinIvaBox)
{
    return sinIvaBox - 1;
}

// The boxes whose change refreshes each level's figures.
bool refresca(int nivel, int index)
{
    // Levels 0, 2 and 3 wait for their price with VAT: typing in box 9 rewrites box 8, and that
    // change brings the figures. The cost, box 3, touches every level.
    switch (nivel) {
    case 0:
        return index == 3 || index == 8;
    case 1:
        return index == 3 || index == 10 || index == 11;
    case 2:
        return index == 3 || index == 12;
    case 3:
        return index == 3 || index == 14;
    }
    return false;
}

// How far a handler lets a text pass as an amount: the number the text is
// when it is one, otherwise the number it begins with.
double guarda(const QString &t)
{
    // A text such as "2/5" counts here as the 2 it begins with, so it gets past a caller's test
    // for more than zero, and the caller's own strict reading then stops it.
    return Conversiones::numero(t).value_or(Conversiones::numeroInicial(t));
}

} // namespace

ProductosPrecios::ProductosPrecios(QWidget *datos, QBoxLayout *destino, const Cajas &cajas,
                                   QComboBox *exento)
    : m_cajas(cajas), m_exento(exento)
{
    using FabricaControles::etiqueta;
    // A row per level.
    auto *niveles = new QGridLayout;
    const char *cabeceras[] = {
        "Precio con IVA", "Precio de venta sin IVA", "PF", "Ganancia", "% de Aumento",
        "% de Ganancia"};
    for (int c = 0; c < 6; ++c)
        niveles->addWidget(etiqueta(datos, {}, QString::fromLatin1(cabeceras[c])), 0, c + 1);
    const char *nombresFiguras[4][3] = {
        {"label_ganancia_fija", "Label2", "Label_porcentaje_fijo"},
        {"label_ganancia1", "Label_PorGanancia2", "Label_porcentaje2"},
        {"label_ganancia2", "Label_PorGanancia3", "Label_porcentaje3"},
        {"label_ganancia3", "Label_PorGanancia4", "Label_porcentaje4"}};
    for (int n = 0; n < 4; ++n) {
        const int fila = n + 1;
        niveles->addWidget(etiqueta(datos, {}, QStringLiteral("P%1").arg(n + 1)), fila, 0);
        niveles->addWidget(m_cajas[size_t(conIvaDe(sinIva[n]))], fila, 1);
        niveles->addWidget(m_cajas[size_t(sinIva[n])], fila, 2);
        auto *pf = new QHBoxLayout;
        Text_PF[n] = new QLineEdit(datos);
        Text_PF[n]->setObjectName(QStringLiteral("Text_PF_%1").arg(n));
        ::Cajas::sinColumna(Text_PF[n]);
        Text_PF[n]->setMaximumWidth(60);
        Modulo_SoloNumeros::filtrar(*Text_PF[n]);
        Text_PF[n]->installEventFilter(this);
        pf->addWidget(Text_PF[n]);
        pf->addWidget(etiqueta(datos, {}, n == 0 ? QStringLiteral("+") : QStringLiteral("-")));
        niveles->addLayout(pf, fila, 3);
        for (int f = 0; f < 3; ++f)
            m_figuras[n][f] =
                FabricaControles::panel(datos, QString::fromLatin1(nombresFiguras[n][f]), 90);
        // "Ganancia", "% de Aumento", "% de Ganancia"
        niveles->addWidget(m_figuras[n][0], fila, 4);
        // Figure 1 is the margin and figure 2 the markup, so they are placed crosswise to match
        // the headings.
        niveles->addWidget(m_figuras[n][2], fila, 5);
        niveles->addWidget(m_figuras[n][1], fila, 6);
    }
    Check_Auto = new QCheckBox(QStringLiteral("Activar Precios Automaticos"), datos);
    Check_Auto->setObjectName(QStringLiteral("Check_Auto"));
    niveles->addWidget(Check_Auto, 5, 1, 1, 3);
    destino->addLayout(niveles);

    for (int i : {3, 8, 9, 10, 11, 12, 13, 14, 15})
        connect(m_cajas[size_t(i)], &QLineEdit::textChanged, this, [this, i] { alCambiar(i); });
    // Its colours go on before a percentage is saved on leaving.
    new FocusChain({Text_PF.begin(), Text_PF.end()},
                   {Formulario_Maestro::colorFoco, Formulario_Maestro::colorNormal}, nullptr, this);
}

QString ProductosPrecios::texto(int index) const
{
    return m_cajas[size_t(index)]->text();
}

void ProductosPrecios::ponerTexto(int index, const QString &t)
{
    m_cajas[size_t(index)]->setText(t);
}

void ProductosPrecios::leerPorcentajes()
{
    const std::optional<std::array<QVariant, 4>> p = ProductosDatos::porcentajes();
    if (!p)
        return;
    for (int i = 0; i < 4; ++i) {
        const QVariant &v = (*p)[size_t(i)];
        Text_PF[i]->setText(v.isNull() ? QString() : Conversiones::general(v.toDouble()));
    }
}

bool ProductosPrecios::conIva() const
{
    return m_exento->currentText() == QLatin1String("NO");
}

std::optional<double> ProductosPrecios::porIva() const
{
    // The rate in force now on the server, at each computation: another
    // workstation may have changed it since the window opened.
    try {
        return IvaVigente::leer();
    } catch (const DbError &e) {
        // The computation stops as it does for a box without a number, and
        // the clerk is told why.
        Mensajes::mostrarError(e);
        return std::nullopt;
    }
}

void ProductosPrecios::alCambiar(int index)
{
    // A price without VAT that cannot be converted ends here with the old figures still showing.
    // Converting it writes the partner box, whose own textChanged comes back into this method
    // before the loop below runs.
    if ((index == 9 || index == 11 || index == 13 || index == 15) && !convertirSinIva(index))
        return;
    for (int n = 0; n < 4; ++n)
        if (refresca(n, index))
            figuras(n);
}

bool ProductosPrecios::convertirSinIva(int index)
{
    const QString t = texto(index);
    if (guarda(t) <= 0)
        return true; // the price with VAT stays
    const std::optional<double> p = Conversiones::numero(t);
    if (!p)
        return false;
    double w = *p;
    // With a rate of 16, a price of 100 gives 100 + 16 * 100 / 100 = 116; without VAT to apply,
    // both boxes get the same amount.
    if (conIva()) {
        const std::optional<double> iva = porIva();
        if (!iva)
            return false;
        w = *p + *iva * *p / 100;
    }
    ponerTexto(conIvaDe(index), moneda(w));
    return true;
}

void ProductosPrecios::figuras()
{
    for (int n = 0; n < 4; ++n)
        figuras(n);
}

void ProductosPrecios::limpiarFiguras()
{
    for (const auto &nivel : m_figuras)
        for (QLabel *f : nivel)
            f->clear();
}

void ProductosPrecios::figuras(int nivel)
{
    QLabel *ganancia = m_figuras[nivel][0], *margen = m_figuras[nivel][1],
           *aumento = m_figuras[nivel][2];
    const std::optional<double> c = Conversiones::numero(texto(3));
    const std::optional<double> p = Conversiones::numero(texto(sinIva[nivel]));
    if (!c || !p) {
        // Figures of amounts that are not there are not shown.
        ganancia->clear();
        margen->clear();
        aumento->clear();
        return;
    }
    const double g = *p - *c;
    ganancia->setText(moneda(g));
    double m = 0;
    if (*p > 0) {
        // Price 100 over cost 80: the profit is 20 and the margin 100 * 20 / 100 = 20; the markup
        // below then comes out as 100 * 20 / 80 = 25.
        m = 100 * g / *p;
        margen->setText(Conversiones::fijo(m));
    } else {
        margen->clear();
    }
    if (*c == 0)
        aumento->clear(); // no markup over nothing
    else
        aumento->setText(Conversiones::fijo(*p * m / *c));
}

bool ProductosPrecios::precioAutomatico()
{
    if (!Check_Auto->isChecked())
        return true;
    // All four percentages are read before a price is written, so one that is no number leaves
    // every level as it was and holds the focus, even when the cost is zero.
    double pf[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> n = Conversiones::numero(Text_PF[i]->text());
        if (!n)
            return false;
        pf[i] = *n;
    }
    const QString t = texto(3);
    if (guarda(t) <= 0)
        return true;
    const std::optional<double> c = Conversiones::numero(t);
    if (!c)
        return false;
    // Level 1 is the cost and its markup; levels 2 to 4 are discounts from level 1.
    const double l1 = *c + pf[0] * *c / 100;
    // Cost 100 with percentages 50, 10, 20 and 30: level 1 is 150 and the others 135, 120 and 105,
    // each taken from 150 and not from the level before.
    const double niveles[4] = {l1, l1 - pf[1] * l1 / 100, l1 - pf[2] * l1 / 100,
                               l1 - pf[3] * l1 / 100};
    for (int n = 0; n < 4; ++n)
        ponerTexto(sinIva[n], moneda(niveles[n]));
    return true;
}

bool ProductosPrecios::convertirConIva(int index)
{
    const std::optional<double> q = Conversiones::numero(texto(index));
    if (!q)
        return false;
    double sin = *q;
    if (conIva()) {
        const std::optional<double> iva = porIva();
        if (!iva)
            return false;
        // The inverse of convertirSinIva: at a rate of 16, 116 / 1.16 = 100.
        sin = *q / (1 + *iva / 100);
    }
    // Writing the price without VAT sets off convertirSinIva, which can overwrite this very box; q
    // was read beforehand, so the typed amount is still there to put back.
    ponerTexto(index + 1, moneda(sin));
    // The box ends holding what was typed, not the amount worked back from it.
    ponerTexto(index, moneda(*q));
    return true;
}

bool ProductosPrecios::alPulsarEnter(int index)
{
    switch (index) {
    case 3:
        // The cost is put in money form first and precioAutomatico reads the box again, so the
        // levels are worked from the amount shown. A cost without a number still lets the focus go
        // when automatic prices are off.
        if (const std::optional<double> n = Conversiones::numero(texto(3)))
            ponerTexto(3, moneda(*n));
        return precioAutomatico();
    case 8:
    case 10:
    case 12:
    case 14:
        return convertirConIva(index);
    case 9:
    case 11:
    case 13:
    case 15:
        if (const std::optional<double> n = Conversiones::numero(texto(index)))
            ponerTexto(index, moneda(*n));
        return true;
    default:
        return true;
    }
}

void ProductosPrecios::guardarPorcentaje(int index)
{
    const QString t = Text_PF[index]->text();
    // Nothing is stored for zero or less: the saved percentage stays, and leerPorcentajes would
    // bring it back.
    if (Conversiones::numeroInicial(t) <= 0)
        return;
    const std::optional<double> n = Conversiones::numero(t);
    if (!n || *n <= 0)
        return; // "2/5" and the like are no percentage
    try {
        ProductosDatos::guardarPorcentaje(index, *n);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
}

bool ProductosPrecios::eventFilter(QObject *watched, QEvent *event)
try {
    // An object that is not a percentage box gives 4, one past the last level, and goes straight
    // to the base class.
    const int pf = int(std::find(Text_PF.begin(), Text_PF.end(), watched) - Text_PF.begin());
    if (pf < 4 && event->type() == QEvent::FocusOut && EntradaFoco::sale(event))
        guardarPorcentaje(pf);
    return QObject::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
