#include "WindowRegistry.h"

#include "DbError.h"
#include "Mensajes.h"
#include "Module_centrar.h"

#include <QAbstractButton>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

namespace {

const char *const innerAreaProperty = "dovrana_size_is_inner_area";
const char *const outOfViewProperty = "dovrana_out_of_view";
const char *const shownAtProperty = "dovrana_shown_at";

// The size that holds every control the window shows where it placed it,
// and what its layout needs at the least: a window laid out in part sets its
// frames' minimum sizes, and a frame given less than that cuts its controls.
QSize shownExtent(QWidget &w)
{
    w.ensurePolished();
    QSize extent;
    if (QLayout *l = w.layout()) {
        l->activate();
        extent = l->totalMinimumSize();
    }
    extent = extent.expandedTo(w.minimumSize());
    for (const QObject *o : w.children()) {
        const auto *c = qobject_cast<const QWidget *>(o);
        if (!c || c->isWindow() || c->isHidden())
            continue;
        QRect g = c->geometry();
        if (WindowRegistry::isKeptOutOfView(*c))
            g = c->property(shownAtProperty).toRect();
        if (g.isEmpty())
            continue;
        extent = extent.expandedTo(QSize(g.right() + 1, g.bottom() + 1));
    }
    return extent;
}

} // namespace

void WindowRegistry::sizeIsInnerArea(QWidget &window)
{
    window.setProperty(innerAreaProperty, true);
}
void WindowRegistry::keepOutOfView(QWidget &control, const QRect &whereShown)
{
    control.setProperty(outOfViewProperty, true);
    control.setProperty(shownAtProperty, whereShown);
}
bool WindowRegistry::isKeptOutOfView(const QWidget &control)
{
    return control.property(outOfViewProperty).toBool();
}
#include <QMetaMethod>

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

void WindowRegistry::registerWindow(const QString &name, Factory factory, bool topLevel)
{
    auto &r = instance();
    Entry &e = r.m_entries[name];
    e.factory = std::move(factory);
    e.topLevel = topLevel;
    emit r.windowRegistered(name);
}

void WindowRegistry::unregisterWindow(const QString &name)
{
    auto &r = instance();
    unload(name);
    if (r.m_entries.remove(name))
        emit r.windowUnregistered(name);
}

bool WindowRegistry::isRegistered(const QString &name)
{
    return instance().m_entries.contains(name);
}

void WindowRegistry::setGuard(const QString &name, std::function<bool()> allowed)
{
    auto &r = instance();
    auto it = r.m_entries.find(name);
    if (it != r.m_entries.end())
        it->guard = std::move(allowed);
}

QStringList WindowRegistry::names()
{
    return instance().m_entries.keys();
}

void WindowRegistry::setMdiArea(QMdiArea *area)
{
    instance().m_mdi = area;
}
QMdiArea *WindowRegistry::mdiArea()
{
    return instance().m_mdi;
}

QMdiArea *WindowRegistry::areaDeCarga()
{
    auto &r = instance();
    return !r.m_cargando.isEmpty() && r.m_cargando.last().hijo ? r.m_mdi.data() : nullptr;
}

void WindowRegistry::siFallaLaCarga(const QString &queNoSeHizo)
{
    auto &r = instance();
    if (!r.m_cargando.isEmpty())
        r.m_cargando.last().queNoSeHizo = queNoSeHizo;
}

QWidget *WindowRegistry::find(const QString &name)
{
    auto &r = instance();
    auto it = r.m_entries.find(name);
    return it == r.m_entries.end() ? nullptr : it->window.data();
}

QWidget *WindowRegistry::load(const QString &name)
{
    auto &r = instance();
    auto it = r.m_entries.find(name);
    if (it == r.m_entries.end())
        return nullptr;
    if (it->window)
        return it->window;
    if (it->guard && !it->guard())
        return nullptr;
    QWidget *w = nullptr;
    QString queNoSeHizo = QStringLiteral("La ventana no se pudo abrir");
    try {
        struct Cargando
        {
            QList<Carga> &pila;
            QString &queNoSeHizo;
            Cargando(QList<Carga> &p, bool hijo, QString &q) : pila(p), queNoSeHizo(q)
            {
                pila.append({hijo, QString()});
            }
            ~Cargando()
            {
                if (!pila.last().queNoSeHizo.isEmpty())
                    queNoSeHizo = pila.last().queNoSeHizo;
                pila.removeLast();
            }
        } cargando(r.m_cargando, !it->topLevel && r.m_mdi, queNoSeHizo);
        const Mensajes::Tarea tarea(QStringLiteral("La ventana no pudo leer sus datos"));
        w = it->factory();
    } catch (const DbError &e) {
        // A window whose loading fails is not made: nothing half made stays.
        Mensajes::mostrarFallo(queNoSeHizo, e);
        return nullptr;
    }
    if (!w)
        return nullptr;
    w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The factory may have touched the registry; look the entry up again.
    Entry &e = r.m_entries[name];
    e.window = w;
    if (!e.topLevel && r.m_mdi) {
        // The windows size themselves while loading, mostly without layouts:
        // the frame takes the size the window chose, not its (empty) hint,
        // grown where the window's controls would not fit in it.
        const QSize chosen = w->size();
        const bool inner = w->property(innerAreaProperty).toBool();
        QMdiSubWindow *sub = r.m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (w->testAttribute(Qt::WA_Resized) && !chosen.isEmpty()) {
            const QMargins m = sub->contentsMargins();
            const QSize area = (inner ? chosen : chosen.shrunkBy(m)).expandedTo(shownExtent(*w));
            sub->resize(area.grownBy(m));
        } else {
            sub->resize(sub->sizeHint());
        }
        // Centred in what the main window shows of its client area; one
        // larger than that starts at its top-left corner, and the area's
        // scroll bars reach the rest. A place the window chose while it
        // loaded is taken over when it first shows.
        Module_centrar::centrarEnArea(*sub, r.m_mdi->viewport()->size());
        sub->setWindowTitle(w->windowTitle());
        QObject::connect(w, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
        QObject::connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
    }
    emit r.windowLoaded(name);
    return w;
}

QWidget *WindowRegistry::show(const QString &name)
{
    QWidget *w = load(name);
    if (!w)
        return nullptr;
    QWidget *frame = w;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        frame = sub;
    frame->show();
    w->show();
    frame->raise();
    frame->activateWindow();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    return w;
}

bool WindowRegistry::press(const QString &window, const QString &button)
{
    QWidget *w = load(window);
    if (!w)
        return false;
    auto *b = w->findChild<QAbstractButton *>(button);
    if (!b)
        return false;
    b->click();
    return true;
}

bool WindowRegistry::invoke(const QString &window, const QString &method)
{
    QWidget *w = load(window);
    if (!w)
        return false;
    const QByteArray signature =
        QMetaObject::normalizedSignature(qPrintable(method + QStringLiteral("()")));
    const int index = w->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        return false;
    // Called through the window's own meta-call rather than QMetaMethod, so
    // that a failure reaches this frame without crossing Qt's.
    void *noArguments[] = {nullptr};
    try {
        w->qt_metacall(QMetaObject::InvokeMetaMethod, index, noArguments);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
    return true;
}

void WindowRegistry::unload(const QString &name)
{
    QWidget *w = find(name);
    if (!w)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
    else
        w->close();
    // A window that refused to close stays loaded.
}

void WindowRegistry::unloadAll()
{
    for (const QString &n : names())
        unload(n);
}
