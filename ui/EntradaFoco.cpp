#include "EntradaFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace EntradaFoco {

namespace {

// The last focus change the program made: where the focus was and where it went.
struct Cambio
{
    QPointer<QWidget> antes;
    QPointer<QWidget> ahora;
    bool conocido = false;
};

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

} // namespace

void seguir()
{
    static bool siguiendo = false;
    if (siguiendo || !qApp)
        return;
    siguiendo = true;
    ultimo().ahora = QApplication::focusWidget();
    ultimo().conocido = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *antes, QWidget *ahora) {
        ultimo().antes = antes;
        ultimo().ahora = ahora;
    });
}

bool entra(const QWidget *control, const QEvent *focusIn)
{
    seguir();
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(focusIn)->reason();
    if (r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason)
        return false;
    // The widget the focus comes from: the focus-in is sent before the program tells of the
    // change, but either order is read right.
    const Cambio &c = ultimo();
    const QWidget *desde = c.ahora == control ? c.antes.data() : c.ahora.data();
    if (!desde)
        return true;
    // Its own edit field, or the frame around it that handed the focus back.
    if (desde == control || control->isAncestorOf(desde) || desde->isAncestorOf(control))
        return false;
    // From another window (a message box, the pop-up list, another child window of the main
    // one) the focus is given back, unless the person clicked or tabbed into the control.
    if (ventana(desde) != ventana(control))
        return r == Qt::MouseFocusReason || r == Qt::TabFocusReason ||
               r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason;
    return true;
}

} // namespace EntradaFoco
