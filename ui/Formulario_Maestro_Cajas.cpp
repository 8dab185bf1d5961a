#include "Formulario_Maestro.h"

#include "Cajas.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FocusChain.h"
#include "Mensajes.h"
#include "RecordsetModel.h"
#include "Teclas.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

// The record window's data boxes and combos: how they are built, read,
// filled, emptied, locked and painted, and the chain Enter and Backspace walk.

// ---- building ---------------------------------------------------------------

void Formulario_Maestro::armarCaja(QWidget *w)
{
    w->setObjectName(QStringLiteral("Text_Datos_%1").arg(m_cajas.size()));
    m_cajas << w;
    w->installEventFilter(this);
    pintar(w, colorNormal);
    w->setEnabled(false);
}

QLineEdit *Formulario_Maestro::agregarLinea(int maxLength)
{
    auto *e = new QLineEdit(this);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    else
        Cajas::sinColumna(e); // a number, or a box limited to its column afterwards
    armarCaja(e);
    return e;
}

void Formulario_Maestro::limitarCajas(const QString &tabla, const QStringList &columnas)
{
    for (int i = 0; i < columnas.size() && i < cajas(); ++i)
        if (!columnas[i].isEmpty())
            Cajas::limitarAColumna(caja(i), tabla, columnas[i]);
}

void Formulario_Maestro::saltarCaja()
{
    m_cajas << nullptr;
}

QPlainTextEdit *Formulario_Maestro::agregarTexto(int maxLength, bool scrollBar)
{
    auto *e = new QPlainTextEdit(this);
    e->setTabChangesFocus(true);
    e->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Cajas::limitarLongitud(e, maxLength);
    armarCaja(e);
    return e;
}

void Formulario_Maestro::agregarCombo(QComboBox *combo)
{
    m_combos << combo;
    combo->installEventFilter(this);
    pintar(combo, colorNormal);
    combo->setEnabled(false);
}

QString Formulario_Maestro::texto(int index) const
{
    QWidget *w = caja(index);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText();
    return QString();
}

void Formulario_Maestro::ponerTexto(int index, const QString &text)
{
    QWidget *w = caja(index);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        e->setPlainText(text);
}

QString Formulario_Maestro::textoCampo(const QVariant &v)
{
    return RecordsetModel::cellText(v);
}

void Formulario_Maestro::pintar(QWidget *w, const QColor &c)
{
    // Only the open look is painted: a locked box keeps the style's own.
    QPalette p = w->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, c);
        if (qobject_cast<QComboBox *>(w))
            p.setColor(g, QPalette::Button, c);
    }
    w->setPalette(p);
}

QString Formulario_Maestro::patronPrefijo(const QString &typed)
{
    return Cajas::patronEmpieza(typed);
}

void Formulario_Maestro::Limpiar()
{
    for (QWidget *w : m_cajas) {
        if (!w)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            e->clear();
    }
    for (QComboBox *c : m_combos) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->clearEditText();
    }
    m_hayMostrado = false;
    m_identidad.clear();
    apagarSinRegistro();
}

namespace {

// Opens or locks every box and combo.
void abrirCajas(const QList<QWidget *> &cajas, const QList<QComboBox *> &combos, bool abiertas)
{
    for (QWidget *w : cajas)
        if (w)
            w->setEnabled(abiertas);
    for (QComboBox *c : combos)
        c->setEnabled(abiertas);
}

} // namespace

void Formulario_Maestro::Desbloqueo()
{
    abrirCajas(m_cajas, m_combos, true);
}

void Formulario_Maestro::Bloquear_Text()
{
    abrirCajas(m_cajas, m_combos, false);
}

// ---- focus colours and the entry chain --------------------------------------
// The chain is kept here rather than in FocusChain: in a record window the
// last box keeps its Enter (a box of several lines starts a new line with it),
// and the combos take the colours without being links of the chain.

void Formulario_Maestro::enfocar(int index)
{
    FocusChain::focusAndSelect(caja(index));
}

int Formulario_Maestro::vecina(int index, int paso) const
{
    for (int j = index + paso; j >= 0 && j < cajas(); j += paso)
        if (m_cajas[j])
            return j;
    return -1;
}

bool Formulario_Maestro::eventFilter(QObject *watched, QEvent *event)
try {
    auto *w = qobject_cast<QWidget *>(watched);
    const bool esCaja = w && m_cajas.contains(w);
    const bool esCombo = w && m_combos.contains(qobject_cast<QComboBox *>(w));
    if (!esCaja && !esCombo)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn:
        pintar(w, colorFoco);
        // Only the focus entering the box, not coming back to it: a refill would lose the
        // pick or the typed text.
        if (EntradaFoco::entra(w, event))
            alEnfocar(w);
        break;
    case QEvent::FocusOut:
        if (EntradaFoco::sale(event))
            pintar(w, colorNormal);
        break;
    case QEvent::KeyPress:
        if (esCaja) {
            const auto *k = static_cast<QKeyEvent *>(event);
            const int i = int(m_cajas.indexOf(w));
            if (Teclas::esEnter(k)) {
                if (!alPulsarEnter(i))
                    return true;
                if (const int j = vecina(i, 1); j >= 0) {
                    enfocar(j);
                    return true;
                }
                if (QWidget *siguiente = trasUltimaCaja()) {
                    FocusChain::focusAndSelect(siguiente);
                    return true;
                }
            }
            // The last box keeps Enter: a single line ignores it, several lines start a new one.
            if (k->key() == Qt::Key_Backspace && texto(i).isEmpty()) {
                if (const int j = vecina(i, -1); j >= 0) {
                    enfocar(j);
                    return true;
                }
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
