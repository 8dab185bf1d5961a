/*
 * An event filter installed on each box drives both the colours and the keyboard moves. The filter
 * looks the box up in m_boxes, and its index there gives the neighbour to go to. A key press is
 * swallowed only when it counts as a move; the rest goes on to the box. The chain does not own the
 * boxes: each is held by a QPointer, so a destroyed one leaves a null entry and the others keep
 * their places.
 */
#include "FocusChain.h"

#include "EntradaFoco.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

FocusChain::FocusChain(const QList<QWidget *> &boxes, Colours colours, QWidget *afterLast,
                       QObject *parent)
    : QObject(parent), m_colours(colours), m_afterLast(afterLast)
{
    for (QWidget *b : boxes) {
        m_boxes << b;
        b->installEventFilter(this);
        // A box that already has the focus will get no FocusIn for it, so the first colour is set
        // here.
        paint(b, b->hasFocus() ? m_colours.withFocus : m_colours.withoutFocus);
    }
}

void FocusChain::paint(QWidget *box, const QColor &colour)
{
    // Only the open look: a disabled box keeps the style's own, and looks disabled.
    QPalette p = box->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::Base, colour);
    box->setPalette(p);
}

namespace {

// A widget of another kind reads as empty, so Backspace in it goes straight back to the previous
// box.
QString textOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return t->toPlainText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    return {};
}

} // namespace

void FocusChain::focusAndSelect(QWidget *w)
{
    // Null is what a destroyed box's entry in m_boxes gives; the focus then stays where it is.
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    else if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
        c->lineEdit()->selectAll();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->selectAll();
    else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        t->selectAll();
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        s->selectAll();
}

bool FocusChain::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QWidget *>(watched);
    const int i = box ? m_boxes.indexOf(box) : -1;
    if (i < 0)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        paint(box, m_colours.withFocus);
        break;
    case QEvent::FocusOut:
        if (EntradaFoco::sale(event))
            paint(box, m_colours.withoutFocus);
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        // Enter on the numeric pad carries KeypadModifier, so it has to pass here. With Ctrl, Alt
        // or Meta held the key is left to the box.
        if (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            return false;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // With three boxes, Enter at i = 1 goes to box 2; at i = 2, 3 < 3 fails and
            // m_afterLast is tried.
            if (i + 1 < m_boxes.size())
                focusAndSelect(m_boxes[i + 1]);
            else if (m_afterLast)
                m_afterLast->setFocus(Qt::OtherFocusReason);
            // Swallowed even when there was nowhere to go, so Enter never reaches the box or its
            // parents.
            return true;
        }
        if (k->key() == Qt::Key_Backspace && i > 0 && textOf(box).isEmpty()) {
            focusAndSelect(m_boxes[i - 1]);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
