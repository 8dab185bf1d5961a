#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QMdiArea;

// The windows of the system by their own names. A window is created (and so
// loaded) on first use, is a single instance, and opens inside the main
// window's MDI area unless it is top-level by nature. Windows reach one
// another only through here and the session record.
class WindowRegistry : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget *()>;

    static WindowRegistry &instance();

    // Makes a window known. Registering a name again replaces its factory.
    static void registerWindow(const QString &name, Factory factory, bool topLevel = false);
    static void unregisterWindow(const QString &name);
    static bool isRegistered(const QString &name);
    static QStringList names();
    // A condition a window is loaded under: while it answers false the window
    // is not made (load and show give null). The condition tells the user
    // why; it stays set when the window is registered again. A name not
    // registered is passed over.
    static void setGuard(const QString &name, std::function<bool()> allowed);

    // The MDI area children open in; none: every window opens on its own.
    static void setMdiArea(QMdiArea *area);
    static QMdiArea *mdiArea();
    // The MDI area the window being loaded right now will open in: null when
    // none is loading or it opens on its own. A window that places itself
    // while it loads places itself in this area.
    static QMdiArea *areaDeCarga();
    // Said by the window being loaded right now: what a database failure of its loading could
    // not do, in the clerk's words ("No se pudieron leer los propietarios"). The failure is
    // told so, and the window is not made; without it the words are "La ventana no se pudo
    // abrir".
    static void siFallaLaCarga(const QString &queNoSeHizo);

    // The window if it is loaded, without loading it.
    static QWidget *find(const QString &name);
    // Loads the window when it is not loaded (not shown), and returns it. A
    // database failure while it loads is shown, and there is no window (null).
    static QWidget *load(const QString &name);
    // Loads it when needed, shows it and brings it to the front.
    static QWidget *show(const QString &name);
    // Loads the window when needed and clicks its button of that name;
    // false when the window or the button does not exist.
    static bool press(const QString &window, const QString &button);
    // Loads the window when needed and calls its invocable method of that
    // name, without arguments; false when the window or the method does not
    // exist. A database failure in the method is shown here.
    static bool invoke(const QString &window, const QString &method);
    // Closes and forgets a loaded window.
    static void unload(const QString &name);
    // Closes every loaded window (tests, exit).
    static void unloadAll();

    // A window's own size is its outer size, title bar and borders included,
    // unless it says while loading that its size is its inner area. Either
    // way its frame in the main window is made large enough to hold the
    // controls it places, except those it keeps out of view on purpose (a
    // frame that slides into view).
    static void sizeIsInnerArea(QWidget &window);
    // A control kept out of view may name where it stands when it slides into
    // view: the frame then holds it there whole.
    static void keepOutOfView(QWidget &control, const QRect &whereShown = QRect());
    static bool isKeptOutOfView(const QWidget &control);

signals:
    void windowRegistered(const QString &name);
    void windowUnregistered(const QString &name);
    void windowLoaded(const QString &name);

private:
    struct Entry
    {
        Factory factory;
        std::function<bool()> guard;
        bool topLevel = false;
        QPointer<QWidget> window;
    };
    QHash<QString, Entry> m_entries;
    QPointer<QMdiArea> m_mdi;
    // The windows loading, a window loading inside another's load last: whether it is a child,
    // and what its failure says.
    struct Carga
    {
        bool hijo = false;
        QString queNoSeHizo;
    };
    QList<Carga> m_cargando;
};
