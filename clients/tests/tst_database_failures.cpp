/*
 * Opens the search window from the main window, breaks the database just before the first search,
 * and checks what the user is told and what the grid shows. The main window is built once, after
 * the settings, the tables and both connections are ready, and it serves all the data rows;
 * between rows the search window is unloaded. The fault has to fall after the window is visible
 * and before the first key is typed, because typing is what sets off the query.
 */
#include "Core.h"
#include "Holgura.h"
#include "MDI_ppal.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "TestMain.h"
#include "ToolbarFlag.h"
#include "WindowRegistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

using namespace Modulo_Abrir;

// The database failing under a running program, reached through the main
// window's own toolbar and menu: a renamed table and a connection the server
// killed.
class TstDatabaseFailures : public QObject
{
    Q_OBJECT
    MDI_ppal *mdi = nullptr;

    // A click on the toolbar button, or the menu opened and the entry
    // clicked in it, as a person does.
    void choose(const QString &entry)
    {
        // The prefix picks the route: "Toolbar1_5" is clicked as a widget of the toolbar,
        // "M_Busqueda" goes on to the menu. A failed check here returns from this helper alone, so
        // callers still run their next line.
        if (entry.startsWith("Toolbar1_")) {
            QWidget *b = mdi->findChild<QToolBar *>("Toolbar1")->findChild<QWidget *>(entry);
            QVERIFY2(b, qPrintable(entry));
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
        auto *menu = mdi->menuBar()->findChild<QMenu *>("Operaciones");
        QAction *a = mdi->findChild<QAction *>(entry);
        QVERIFY(menu && a);
        // The menu must be on screen before the click, since actionGeometry gives the entry's
        // rectangle in the coordinates of the laid-out menu.
        menu->popup(mdi->mapToGlobal(QPoint(10, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }
    // Asks through Conexion itself, so the answer is the id of the session to kill and, asked
    // again later, tells whether that session was replaced.
    static qlonglong connectionId()
    {
        auto r = nuevo(Conexion);
        r->open("select connection_id() as id");
        return r->field("id").toLongLong();
    }
    // Widgets given to deleteLater live on until this event reaches them; nullptr delivers it to
    // all receivers at once.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        WorkstationSettings s = WorkstationSettings::load();
        s.messagePort = 0;
        QVERIFY(s.save());
        registerMainWindow();
        registerSearchWindows();
        // One owner and one animal joined by V1, so the search for "To" has a single row to find.
        TestDatabases::reset({"propietarios", "mascotas"});
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido) values ('V1', 'Ana', 'Paz')");
        TestDatabases::exec("insert into mascotas (nombre, cedulafk) values ('Toby', 'V1')");
        Conectar_Servidor();
        Conectar_Local();
        sesion().Nivel_Usuario = "Admin";
        mdi = qobject_cast<MDI_ppal *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(mdi);
        QVERIFY(QTest::qWaitForWindowExposed(mdi));
    }
    // Unloading gives the next row a fresh window that has searched nothing yet.
    void cleanup()
    {
        WindowRegistry::unload("Busqueda_general");
        settle();
        ToolbarFlag::set(true);
    }
    void cleanupTestCase()
    {
        mdi->closeWithoutAsking();
        WindowRegistry::unloadAll();
        settle();
        cerrarTodo();
    }

    void aFailureInAWindowsFirstReading_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("fault");
        QTest::newRow("toolbar, table renamed") << "Toolbar1_5"
                                                << "rename";
        QTest::newRow("menu, table renamed") << "M_Busqueda"
                                             << "rename";
        QTest::newRow("toolbar, connection killed") << "Toolbar1_5"
                                                    << "kill";
        QTest::newRow("menu, connection killed") << "M_Busqueda"
                                                 << "kill";
    }
    // The search window reads nothing when it opens; its first search is
    // where the fault meets it.
    void aFailureInAWindowsFirstReading()
    {
        QFETCH(QString, entry);
        QFETCH(QString, fault);
        ScriptedBoxes boxes;
        choose(entry);
        QTRY_VERIFY_WITH_TIMEOUT(WindowRegistry::find("Busqueda_general"), Holgura::esperaMs);
        QWidget *w = WindowRegistry::find("Busqueda_general");
        QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), Holgura::esperaMs);
        auto *palabra = w->findChild<QLineEdit *>("Palabra1");
        auto *reja = w->findChild<QAbstractItemView *>("RejaConsulta2");
        QVERIFY(palabra && reja);
        // Read before the fault: asking after the kill would give the id of another session.
        const qlonglong before = connectionId();
        if (fault == "rename")
            TestDatabases::exec("rename table mascotas to mascotas_fuera");
        else
            TestDatabases::exec(QString("kill %1").arg(before));
        QTest::mouseClick(palabra, Qt::LeftButton);
        QTest::keyClicks(palabra, "To");
        // The table gets its name back before any check, because a failing check leaves the
        // function at once and the later rows would miss the table.
        if (fault == "rename") {
            TestDatabases::exec("rename table mascotas_fuera to mascotas");
            // Said once per search typed, the window still there.
            QVERIFY(boxes.count() >= 1);
            QVERIFY2(boxes.last().prompt.endsWith("la base de datos no tiene la tabla mascotas "
                                                  "(Error 1146)"),
                     qPrintable(boxes.last().prompt));
            QCOMPARE(boxes.last().estilo, 16);
            QCOMPARE(boxes.last().titulo, QString("Dovrana"));
            QVERIFY(WindowRegistry::find("Busqueda_general"));
            // Once the table is back, the same search works.
            boxes.clear();
            palabra->clear();
            QTest::keyClicks(palabra, "To");
        } else {
            // The lost connection was opened again and the reading ran again.
            QVERIFY(connectionId() != before);
        }
        // After a rename the boxes were cleared, so zero covers the repeated search; after a kill
        // nothing was cleared, so zero means the user was never told.
        QCOMPARE(boxes.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(reja->model()->rowCount(), 1, Holgura::esperaMs);
        QCOMPARE(reja->model()->index(0, 1).data().toString(), QString("Toby"));
        QVERIFY(w->isVisible());
        QVERIFY(mdi->isVisible());
    }
};

DOVRANA_TEST_MAIN(TstDatabaseFailures)
#include "tst_database_failures.moc"
