#include "EntradaFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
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

// Where each window had the focus when it last lost it to another window: the control that
// window gives the focus back to when it is brought to the front again.
QHash<const QWidget *, QPointer<QWidget>> &alSalir()
{
    static QHash<const QWidget *, QPointer<QWidget>> h;
    return h;
}

void recordarSalida(QWidget *antes, QWidget *ahora)
{
    if (!antes)
        return;
    const QWidget *v = ventana(antes);
    if (ahora && ventana(ahora) == v)
        return;
    auto &h = alSalir();
    h.removeIf([](const auto &e) { return e.value().isNull(); });
    h.insert(v, antes);
}

// Per window, the control whose last focus-out was only a moment away (a message box, its pop-up,
// another program): it has not been told that it lost the focus.
QHash<const QWidget *, QPointer<QWidget>> &fuera()
{
    static QHash<const QWidget *, QPointer<QWidget>> h;
    return h;
}

class Ausencias : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if ((e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn) && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            auto &h = fuera();
            const QWidget *v = ventana(w);
            if (e->type() == QEvent::FocusOut && !sale(e))
                h.insert(v, w);
            else if (h.value(v) == w)
                h.remove(v);
        }
        return false;
    }
};

// The focus came back to a window and landed on another control than the one that was only
// away: that one left for good. It is told now, as any control that loses the focus is, so that
// its colour and its leaving steps follow the focus.
void avisarSalida(QWidget *ahora)
{
    if (!ahora)
        return;
    const QWidget *v = ventana(ahora);
    const QPointer<QWidget> tenia = fuera().value(v);
    if (!tenia || dentroDe(ahora, tenia) || dentroDe(tenia, ahora) ||
        tenia == QApplication::focusWidget())
        return;
    fuera().remove(v);
    QFocusEvent salida(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(tenia, &salida);
}

} // namespace

void seguir()
{
    static bool siguiendo = false;
    if (siguiendo || !qApp)
        return;
    siguiendo = true;
    ultimo().ahora = QApplication::focusWidget();
    auto *ausencias = new Ausencias;
    ausencias->setParent(qApp);
    qApp->installEventFilter(ausencias);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *antes, QWidget *ahora) {
        penultimo() = ultimo();
        ultimo() = {antes, ahora};
        recordarSalida(antes, ahora);
        avisarSalida(ahora);
    });
}

bool sale(const QEvent *focusOut)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(focusOut)->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}

bool entra(const QWidget *control, const QEvent *focusIn)
{
    seguir();
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(focusIn)->reason();
    if (r == Qt::PopupFocusReason)
        return false;
    // Back from a message box or another program: a return to the control that had the focus
    // when its window lost it, an entering into another one (the window moved the focus
    // meanwhile, as a save does). A window shown for the first time is no return either way.
    if (r == Qt::ActiveWindowFocusReason) {
        const QWidget *tenia = alSalir().value(ventana(control)).data();
        return tenia && !dentroDe(tenia, control);
    }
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
    // one), straight or through the frame of the control's own window (a click anywhere in a
    // child window gives the focus to its frame, which hands it to the control that had it):
    // the focus comes back when the control is where it was when its window lost it, however
    // it comes (a click on the control itself included); it enters a control that had it not.
    const QWidget *suya = ventana(control);
    const bool otra = ventana(desde) != suya || (desde->isAncestorOf(control) && antesDeDesde &&
                                                 ventana(antesDeDesde) != suya);
    if (otra)
        return !dentroDe(alSalir().value(suya).data(), control);
    return true;
}

} // namespace EntradaFoco
