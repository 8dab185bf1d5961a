/*
 * Handles keys and focus for a list of line edits through one event filter installed on each of
 * them. An event is first matched to its box's position; focus events only repaint the box and
 * pass on, while Enter and a Backspace that steps back are consumed.
 */
#include "ColumnaCajas.h"

#include "DbError.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "Mensajes.h"
#include "Teclas.h"

#include <QKeyEvent>
#include <QLineEdit>

ColumnaCajas::ColumnaCajas(const QList<QLineEdit *> &cajas, bool colorear,
                           std::function<void(int)> enter, QObject *parent)
    : Guarded(parent), m_cajas(cajas), m_colorear(colorear), m_enter(std::move(enter))
{
    for (QLineEdit *e : m_cajas)
        e->installEventFilter(this);
}

bool ColumnaCajas::eventFilter(QObject *watched, QEvent *event)
try {
    auto *e = qobject_cast<QLineEdit *>(watched);
    // -1 stands for a watched object outside the column, whose events pass through untouched.
    const int i = e ? int(m_cajas.indexOf(e)) : -1;
    if (i < 0)
        return false;
    const auto tipo = event->type();
    if (m_colorear && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut))
        FocusChain::paint(e, tipo == QEvent::FocusIn ? Formulario_Maestro::colorFoco
                                                     : Formulario_Maestro::colorNormal);
    if (tipo != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    if (Teclas::esEnter(k)) {
        m_enter(i);
        return true;
    }
    // i > 0 keeps m_cajas[i - 1] in range, so Backspace in the first box stays ordinary editing.
    if (k->key() == Qt::Key_Backspace && i > 0 && e->text().isEmpty()) {
        FocusChain::focusAndSelect(m_cajas[i - 1]);
        return true;
    }
    return false;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
