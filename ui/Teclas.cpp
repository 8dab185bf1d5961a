/*
 * Recognises both Enter keys; the event overload checks the type before its cast to QKeyEvent.
 */
#include "Teclas.h"

#include <QKeyEvent>

namespace Teclas {

bool esEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

bool esEnter(const QEvent *e)
{
    return e->type() == QEvent::KeyPress && esEnter(static_cast<const QKeyEvent *>(e));
}

} // namespace Teclas
