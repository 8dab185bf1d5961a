#include "LockKeys.h"

#include <QGuiApplication>

#ifdef DOVRANA_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
// Xlib's macros (None, Bool, Status…) clash with Qt: it comes last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

LockKeys LockKeys::read()
{
    LockKeys k;
#ifdef DOVRANA_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return k;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *d = x11 ? x11->display() : nullptr;
    if (!d)
        return k;
    // By name: the indicator numbers differ between keyboard maps.
    // A keyboard map without that indicator reads as off.
    auto state = [d](const char *name) {
        const Atom a = XInternAtom(d, name, False);
        Bool s = False;
        return XkbGetNamedIndicator(d, a, nullptr, &s, nullptr, nullptr) && s;
    };
    k.known = true;
    k.caps = state("Caps Lock");
    k.num = state("Num Lock");
    k.scroll = state("Scroll Lock");
#endif
    return k;
}
