/*
 * Checks the registry that makes windows by name on first use, and what becomes of database errors
 * thrown inside them. init() registers a Counted window before every test and cleanup() unloads
 * it; the tests follow its loads and presses through a shared log. Falla windows throw on purpose:
 * guarded handlers must turn the throw into one message box, while LastResortSpy gathers what gets
 * past them. Closed windows may wait for a deferred deletion, so the tests send those events
 * themselves.
 */
#include "DbError.h"
#include "Guarded.h"
#include "ScriptedBoxes.h"
#include "TestMain.h"
#include "WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// A window whose loading and button presses are counted.
class Counted : public QWidget
{
    Q_OBJECT
public:
    // Shared by all Counted windows; init() sets it back to 0.
    static inline int loads = 0;
    // Not owned: it points to the test object's log, which has to outlive the window.
    QStringList *log;
    explicit Counted(QStringList *l) : log(l)
    {
        ++loads;
        log->append("load");
        auto *b = new QPushButton("Nuevo", this);
        b->setObjectName("boton_nuevo");
        connect(b, &QPushButton::clicked, this, [this] { log->append("boton_nuevo"); });
    }
    // Q_INVOKABLE enters this in the meta-object, where it can be called by name. noInvocable() is
    // not entered, so invoke() must refuse it.
    Q_INVOKABLE void refrescar() { log->append("refrescar"); }
    void noInvocable() { log->append("noInvocable"); }
};

// A window made as the system's windows are: its handlers connected with
// its own connect. Its button and its timer fail as a lost server does.
class Falla : public Guarded<QWidget>
{
    Q_OBJECT
public:
    QTimer reloj;
    int otros = 0;
    // The flag picks the form of connect to try, a pointer to a member or a lambda; both lead to
    // the same throw.
    explicit Falla(bool memberSlot)
    {
        auto *b = new QPushButton("Falla", this);
        b->setObjectName("boton_falla");
        if (memberSlot)
            connect(b, &QPushButton::clicked, this, &Falla::fallar);
        else
            connect(b, &QPushButton::clicked, this, [this] { fallar(); });
        auto *otro = new QPushButton("Otro", this);
        otro->setObjectName("boton_otro");
        otro->move(0, 40);
        connect(otro, &QPushButton::clicked, this, [this] { ++otros; });
        reloj.setObjectName("reloj");
        reloj.setSingleShot(true);
        connect(&reloj, &QTimer::timeout, this, &Falla::fallar);
    }
    void fallar() { throw DbError(2006, "MySQL server has gone away"); }
};

// The failures that reach the application's last resort while it lives, in
// place of failing the test.
struct LastResortSpy
{
    QStringList reached;
    Application::LeftAHandler previous;
    LastResortSpy()
    {
        // The handler holds a pointer to this spy, so the destructor must put the previous one
        // back before the spy is gone.
        previous =
            Application::whenAFailureLeftAHandler([this](const QString &w) { reached << w; });
    }
    ~LastResortSpy() { Application::whenAFailureLeftAHandler(std::move(previous)); }
};

class TstWindowRegistry : public QObject
{
    Q_OBJECT
    QStringList log;
private slots:
    void init()
    {
        log.clear();
        Counted::loads = 0;
        WindowRegistry::registerWindow("Form_venta", [this] { return new Counted(&log); });
    }
    void cleanup()
    {
        WindowRegistry::unloadAll();
        // Carries out deletions put off with deleteLater(), as a test function runs outside the
        // event loop. No old window is then left to write in the log during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::unregisterWindow("Form_venta");
    }

    // find() only looks; show() makes the window, gives it its registered name and hands back the
    // same one the next time. A name that is not registered gives null.
    void createdOnFirstUseAndSingle()
    {
        QVERIFY(!WindowRegistry::find("Form_venta"));
        QWidget *a = WindowRegistry::show("Form_venta");
        QWidget *b = WindowRegistry::show("Form_venta");
        QVERIFY(a);
        QCOMPARE(a, b);
        QCOMPARE(Counted::loads, 1);
        QCOMPARE(a->objectName(), QString("Form_venta"));
        QVERIFY(!WindowRegistry::show("NoExiste"));
    }

    // Pressing loads the window when it is not there yet, so "load" comes before the click in the
    // log, and a second press adds the click alone. A missing button and an unregistered window
    // both give false.
    void pressLoadsFirstThenClicks()
    {
        QVERIFY(WindowRegistry::press("Form_venta", "boton_nuevo"));
        QCOMPARE(log, QStringList({"load", "boton_nuevo"}));
        QVERIFY(WindowRegistry::press("Form_venta", "boton_nuevo"));
        QCOMPARE(log, QStringList({"load", "boton_nuevo", "boton_nuevo"}));
        QVERIFY(!WindowRegistry::press("Form_venta", "no_hay"));
        QVERIFY(!WindowRegistry::press("Consulta", "Command4"));
    }

    void invokeLoadsFirstThenCalls()
    {
        QVERIFY(WindowRegistry::invoke("Form_venta", "refrescar"));
        QCOMPARE(log, QStringList({"load", "refrescar"}));
        QVERIFY(!WindowRegistry::invoke("Form_venta", "no_hay"));
        QVERIFY(!WindowRegistry::invoke("Form_venta", "noInvocable"));
        QVERIFY(!WindowRegistry::invoke("Consulta", "busqueda_Rapida"));
        // The three refused calls ran nothing and did not load the window again.
        QCOMPARE(log, QStringList({"load", "refrescar"}));
    }

    void childrenOpenInsideTheMdiAreaAndLoadAgainAfterClosing()
    {
        QMdiArea area;
        WindowRegistry::setMdiArea(&area);
        QWidget *w = WindowRegistry::show("Form_venta");
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(area.subWindowList().first()->widget(), w);
        // Unloading makes the registry forget the window, so the next show() runs the factory
        // again and loads reaches 2.
        WindowRegistry::unload("Form_venta");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find("Form_venta"));
        WindowRegistry::show("Form_venta");
        QCOMPARE(Counted::loads, 2);
        WindowRegistry::unload("Form_venta");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The area is a local, so the registry lets go of it before it is destroyed.
        WindowRegistry::setMdiArea(nullptr);
    }

    void aChildFrameTakesTheSizeTheWindowChose()
    {
        QMdiArea area;
        area.resize(1000, 800);
        WindowRegistry::setMdiArea(&area);
        WindowRegistry::registerWindow("Add_Propietarios", [] {
            auto *w = new QWidget; // sized while loading, without a layout
            w->resize(609, 477);
            return w;
        });
        QWidget *w = WindowRegistry::show("Add_Propietarios");
        QCoreApplication::processEvents();
        // The size is the whole window's, title bar and borders included.
        QCOMPARE(w->parentWidget()->size(), QSize(609, 477));
        // The borders and title bar come out of the 609 x 477: they may take less than 29 pixels
        // of the width and less than 57 of the height.
        QVERIFY(w->width() > 580 && w->height() > 420);
        WindowRegistry::unregisterWindow("Add_Propietarios");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::setMdiArea(nullptr);
    }

    // A database failure while a window loads, or in any of its handlers, is
    // shown once, in Spanish with its number, where it happens: the
    // program goes on, nothing is left pressed or grabbed, and the failure
    // never reaches the application's last resort.
    void databaseFailuresAreShownNotFatal_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("while the window loads") << "load";
        QTest::newRow("in a button's handler") << "click";
        QTest::newRow("in a member slot") << "member";
        QTest::newRow("in a key handler") << "key";
        QTest::newRow("in a timer's timeout") << "timer";
        QTest::newRow("in a single-shot call") << "single shot";
        QTest::newRow("in a queued call") << "queued";
    }
    // The row decides how the window is made and how its failure is set off. Only "load" throws in
    // the factory; "member" differs from "click" just in how the button was connected.
    void databaseFailuresAreShownNotFatal()
    {
        QFETCH(QString, where);
        ScriptedBoxes boxes;
        LastResortSpy lastResort;
        WindowRegistry::registerWindow("Form_falla", [where]() -> QWidget * {
            if (where == "load")
                throw DbError(1146, "Table 'mascotas' doesn't exist");
            return new Falla(where == "member");
        });
        // When the factory throws, show() gives null and keeps no window under the name; the cast
        // passes the null on.
        auto *w = qobject_cast<Falla *>(WindowRegistry::show("Form_falla"));
        if (where == "load") {
            QVERIFY(!w);
            QVERIFY(!WindowRegistry::find("Form_falla"));
            QCOMPARE(boxes.count(), 1);
            // The table's name is picked out of the server's English text and put in the Spanish
            // one.
            QCOMPARE(boxes.last().prompt,
                     QString("La ventana no se pudo abrir: la base de datos no "
                             "tiene la tabla mascotas (Error 1146)"));
        } else {
            QVERIFY(w);
            QVERIFY(QTest::qWaitForWindowExposed(w));
            auto *b = w->findChild<QPushButton *>("boton_falla");
            if (where == "click" || where == "member") {
                QTest::mouseClick(b, Qt::LeftButton);
            } else if (where == "key") {
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Space);
            } else if (where == "timer") {
                w->reloj.start(0);
            } else if (where == "single shot") {
                // This call and the queued one do not go through the window's own connect, so
                // guarded() wraps them by hand. With w as the context, Qt drops the call if the
                // window is deleted first.
                QTimer::singleShot(0, w, guarded([w] { w->fallar(); }));
            } else {
                QMetaObject::invokeMethod(w, guarded([w] { w->fallar(); }), Qt::QueuedConnection);
            }
            // Timers and queued calls run only when events are handled, so this keeps the event
            // loop turning until the box has come.
            QTRY_COMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("La operación no se pudo completar: se perdió la "
                                                  "comunicación con el servidor (Error 2006)"));
            QVERIFY(!b->isDown());
            QVERIFY(!QWidget::mouseGrabber());
            // The window still takes a person's clicks, and the box came once.
            QTest::mouseClick(w->findChild<QPushButton *>("boton_otro"), Qt::LeftButton);
            QCOMPARE(w->otros, 1);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(WindowRegistry::find("Form_falla"), w);
        }
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        // Holds for a failed load as well as for a failed handler.
        QCOMPARE(lastResort.reached, QStringList());
        WindowRegistry::unregisterWindow("Form_falla");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A handler connected past the guard (QObject::connect by name) lets the
    // failure through Qt: the last resort still shows it, and says where it
    // was, which fails a test that reaches it.
    void aFailureThatLeavesAHandlerIsFound()
    {
        ScriptedBoxes boxes;
        LastResortSpy lastResort;
        WindowRegistry::registerWindow("Form_falla", [] { return new Falla(false); });
        auto *w = qobject_cast<Falla *>(WindowRegistry::show("Form_falla"));
        QVERIFY(w);
        auto *suelto = new QTimer(w);
        suelto->setObjectName("suelto");
        suelto->setSingleShot(true);
        // Nothing stands between this throw and Qt, so it leaves through the timer's own event.
        QObject::connect(suelto, &QTimer::timeout, w, [w] { w->fallar(); });
        suelto->start(0);
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("La operación no se pudo completar: se perdió la "
                                              "comunicación con el servidor (Error 2006)"));
        // The text names the event, the class and name of the object that received it, and the
        // window, by the name that show() gave it.
        QCOMPARE(lastResort.reached, QStringList({"Timer to QTimer suelto in Form_falla"}));
        WindowRegistry::unregisterWindow("Form_falla");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void registeringIsAnnounced()
    {
        // Made after init() has registered Form_venta, so it counts ListaEspera alone. The
        // signal's first argument is the window's name.
        QSignalSpy spy(&WindowRegistry::instance(), &WindowRegistry::windowRegistered);
        WindowRegistry::registerWindow("ListaEspera", [] { return new QWidget; });
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toString(), QString("ListaEspera"));
        QVERIFY(WindowRegistry::isRegistered("ListaEspera"));
        WindowRegistry::unregisterWindow("ListaEspera");
        QVERIFY(!WindowRegistry::isRegistered("ListaEspera"));
    }
};

DOVRANA_TEST_MAIN(TstWindowRegistry)
#include "tst_window_registry.moc"
