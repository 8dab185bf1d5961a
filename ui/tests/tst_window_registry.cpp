#include "DbError.h"
#include "ScriptedBoxes.h"
#include "TestMain.h"
#include "WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// A window whose loading and button presses are counted.
class Counted : public QWidget
{
    Q_OBJECT
public:
    static inline int loads = 0;
    QStringList *log;
    explicit Counted(QStringList *l) : log(l)
    {
        ++loads;
        log->append("load");
        auto *b = new QPushButton("Nuevo", this);
        b->setObjectName("boton_nuevo");
        connect(b, &QPushButton::clicked, this, [this] { log->append("boton_nuevo"); });
    }
    Q_INVOKABLE void refrescar() { log->append("refrescar"); }
    void noInvocable() { log->append("noInvocable"); }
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::unregisterWindow("Form_venta");
    }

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
        QCOMPARE(log, QStringList({"load", "refrescar"}));
    }

    void childrenOpenInsideTheMdiAreaAndLoadAgainAfterClosing()
    {
        QMdiArea area;
        WindowRegistry::setMdiArea(&area);
        QWidget *w = WindowRegistry::show("Form_venta");
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(area.subWindowList().first()->widget(), w);
        WindowRegistry::unload("Form_venta");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find("Form_venta"));
        WindowRegistry::show("Form_venta");
        QCOMPARE(Counted::loads, 2);
        WindowRegistry::unload("Form_venta");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        QVERIFY(w->width() > 580 && w->height() > 420);
        WindowRegistry::unregisterWindow("Add_Propietarios");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::setMdiArea(nullptr);
    }

    // A database failure while a window loads, or in any handler, is shown
    // as "Error <number>: <description>" and the program goes on.
    void databaseFailuresAreShownNotFatal_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("while the window loads") << "load";
        QTest::newRow("in a button's handler") << "click";
        QTest::newRow("in a key handler") << "key";
    }
    void databaseFailuresAreShownNotFatal()
    {
        QFETCH(QString, where);
        ScriptedBoxes boxes;
        WindowRegistry::registerWindow("Form_falla", [where]() -> QWidget * {
            auto *w = new QWidget;
            if (where == "load") {
                delete w;
                throw DbError(1146, "Table 'mascotas' doesn't exist");
            }
            auto *b = new QPushButton("Falla", w);
            b->setObjectName("boton_falla");
            QObject::connect(b, &QPushButton::clicked, [] { throw DbError(2006, "MySQL server has gone away"); });
            return w;
        });
        QWidget *w = WindowRegistry::show("Form_falla");
        if (where == "load") {
            QVERIFY(!w);
            QVERIFY(!WindowRegistry::find("Form_falla"));
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("Error 1146: Table 'mascotas' doesn't exist"));
        } else {
            QVERIFY(w);
            auto *b = w->findChild<QPushButton *>("boton_falla");
            if (where == "click") {
                QTest::mouseClick(b, Qt::LeftButton);
            } else {
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Space);
            }
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("Error 2006: MySQL server has gone away"));
            QVERIFY(WindowRegistry::find("Form_falla"));
        }
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        WindowRegistry::unregisterWindow("Form_falla");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void registeringIsAnnounced()
    {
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
