/*
 * Converts between pixels and twips and keeps each position written in twips as a property of the
 * widget, next to its real pixel position. Reads go through kept, which compares the two. A
 * position set on a top-level window is also stored as pending, and a CarryOver filter hands it to
 * the window's MDI frame if it gets one.
 */
#include "Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace Twips {

namespace {

const char *const leftProperty = "dovrana_twips_left";
const char *const topProperty = "dovrana_twips_top";

// The kept value when it still agrees with where the widget stands.
double kept(const QWidget &w, const char *property, int pixels)
{
    // 100 twips place the widget at pixel 7, and reading gives 100 back rather than 105. Once the
    // widget is moved to pixel 8 the property no longer agrees and the answer is 120.
    const QVariant v = w.property(property);
    if (v.isValid() && aPixeles(v.toDouble()) == pixels)
        return v.toDouble();
    return desdePixeles(pixels);
}

// A window places itself while it loads, before the registry gives it its
// frame in the main window's MDI area: the place is carried over to that
// frame when it first shows (after the area has placed it by its own rules).
const char *const pendingLeft = "dovrana_twips_pending_left";
const char *const pendingTop = "dovrana_twips_pending_top";

// Watches its parent window until that window is put in an MDI frame, then watches the frame until
// its first Show, applies the pending place there and deletes itself.
class CarryOver : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::ParentChange && o == parent()) {
            auto *w = static_cast<QWidget *>(o);
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                sub->installEventFilter(this);
        } else if (e->type() == QEvent::Show) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(o)) {
                sub->removeEventFilter(this);
                auto *w = static_cast<QWidget *>(parent());
                if (w->parentWidget() == sub) {
                    const QVariant l = w->property(pendingLeft), t = w->property(pendingTop);
                    if (t.isValid())
                        setTop(*sub, t.toDouble());
                    if (l.isValid())
                        setLeft(*sub, l.toDouble());
                }
                w->removeEventFilter(this);
                // Deleted later because the filter is still running its own code here.
                deleteLater();
            }
        }
        return false;
    }
};

void keepForFrame(QWidget &w, const char *property, double twips)
{
    if (!w.isWindow())
        return;
    // Tested before the property is written, so that setLeft and setTop on the same window share
    // one filter.
    if (!w.property(pendingLeft).isValid() && !w.property(pendingTop).isValid())
        w.installEventFilter(new CarryOver(&w));
    w.setProperty(property, twips);
}

QSize screenSize(const QWidget &w)
{
    QScreen *s = w.screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize();
}

} // namespace

int aPixeles(double twips)
{
    // Rounds to the nearest pixel: 7 twips give 0 and 8 give 1.
    return int(std::lround(twips / porPixel));
}

QWidget &marco(QWidget &w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w.parentWidget()))
        return *sub;
    return w;
}

double left(const QWidget &w)
{
    return kept(w, leftProperty, w.x());
}
double top(const QWidget &w)
{
    return kept(w, topProperty, w.y());
}
double width(const QWidget &w)
{
    return desdePixeles(w.width());
}
double height(const QWidget &w)
{
    return desdePixeles(w.height());
}

void setLeft(QWidget &w, double twips)
{
    keepForFrame(w, pendingLeft, twips);
    // Stored even when the pixel stays the same, so small steps add up: from 0, steps of 3 twips
    // reach 9 on the third, and only then does the widget move to pixel 1.
    w.setProperty(leftProperty, twips);
    const int x = aPixeles(twips);
    if (x != w.x())
        w.move(x, w.y());
}

void setTop(QWidget &w, double twips)
{
    keepForFrame(w, pendingTop, twips);
    w.setProperty(topProperty, twips);
    const int y = aPixeles(twips);
    if (y != w.y())
        w.move(w.x(), y);
}

double anchoPantalla(const QWidget &w)
{
    return desdePixeles(screenSize(w).width());
}
double altoPantalla(const QWidget &w)
{
    return desdePixeles(screenSize(w).height());
}

} // namespace Twips
