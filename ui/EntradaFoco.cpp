#include "EntradaFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace EntradaFoco {

namespace {

// One focus change of the program: where the focus was and where it went.
struct Cambio
{
    QPointer<QWidget> antes;
    QPointer<QWidget> ahora;
};

// The last two changes, the latest second.
Cambio &penultimo()
{
    static Cambio c;
    return c;
}
Cambio &ultimo()
{
    static Cambio c;
    return c;
}

// The window a widget belongs to: its child window of the main window, or its own window.
const QWidget *ventana(const QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow *>(w))
            return w;
    return w;
}

bool dentroDe(const QWidget *w, const QWidget *control)
{
    return w && (w == control || control->isAncestorOf(w));
}

} // namespace

void seguir()
{
    static bool siguiendo = false;
    if (siguiendo || !qApp)
        return;
    siguiendo = true;
    ultimo().ahora = QApplication::focusWidget();
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *antes, QWidget *ahora) {
        penultimo() = ultimo();
        ultimo() = {antes, ahora};
    });
}

bool entra(const QWidget *control, const QEvent *focusIn)
{
    seguir();
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(focusIn)->reason();
    if (r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason)
        return false;
    // Where the focus comes from, and where that one had it from. The focus-in is sent before
    // the program tells of the change, but either order is read right.
    const bool contado = ultimo().ahora == control;
    const QWidget *desde = contado ? ultimo().antes.data() : ultimo().ahora.data();
    const QWidget *antesDeDesde = contado ? penultimo().antes.data() : ultimo().antes.data();
    if (!desde)
        return true;
    if (dentroDe(desde, control))
        return false;
    // The frame around the control that took the focus from it a moment ago and gives it back.
    if (desde->isAncestorOf(control) && dentroDe(antesDeDesde, control))
        return false;
    // From another window (a message box, the pop-up list, another child window of the main
    // one) the focus is given back, unless the person clicked or tabbed into the control.
    if (ventana(desde) != ventana(control))
        return r == Qt::MouseFocusReason || r == Qt::TabFocusReason ||
               r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason;
    return true;
}

bool sale(const QEvent *focusOut)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(focusOut)->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}

} // namespace EntradaFoco
