/*
 * Opens the program's windows inside the main window on a simulated small screen and checks that
 * nothing is cut off or covered. The function main describes the screen in a file and points Qt at
 * it before the application starts. The test class then registers the windows, connects, and opens
 * the main window once for all the tests. Each data row shows one window, compares its frame,
 * size, controls and captions by their rectangles, and unloads it before the next.
 */
#include "Application.h"
#include "Catalogues.h"
#include "Clients.h"
#include "Core.h"
#include "MDI_ppal.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "TestDatabases.h"
#include "TestMain.h"
#include "WindowRegistry.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// The windows as they open in the main window when it first opens on a
// screen of 1366 x 768, the smallest the clinic's workstations have: each
// stands inside the main window and shows every control whole.
namespace {

// Whether the control would be seen once its window is shown. The walk up the parents also rules
// out anything inside a container that is kept out of view; it stops below the window itself.
bool shownHere(const QWidget *c, const QWidget *window)
{
    if (!c->isVisibleTo(window))
        return false;
    for (const QWidget *p = c; p && p != window; p = p->parentWidget())
        if (WindowRegistry::isKeptOutOfView(*p))
            return false;
    return true;
}

// The control's rectangle in the window's coordinates, so that controls under different parents
// can be compared. The window must be an ancestor of the control.
QRect inWindow(const QWidget *c, const QWidget *window)
{
    return QRect(c->mapTo(window, QPoint(0, 0)), c->size());
}

// The kinds of control a user types or chooses in, which would hide a caption if laid over it.
bool isBox(const QWidget *c)
{
    return qobject_cast<const QLineEdit *>(c) || qobject_cast<const QComboBox *>(c) ||
           qobject_cast<const QAbstractSpinBox *>(c) || qobject_cast<const QPlainTextEdit *>(c);
}

} // namespace

// All tests share the one main window. If it cannot be opened, initTestCase fails and Qt Test
// skips the tests, but still runs cleanupTestCase.
class TstShownWhole : public QObject
{
    Q_OBJECT
    QWidget *m_main = nullptr;

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        // Windows are opened by name further down, so they have to be registered first.
        registerCoreWindows();
        registerCatalogueWindows();
        registerClientWindows();
        registerSearchWindows();
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
        sesion().Nivel_Usuario = "Admin";
        m_main = WindowRegistry::show("MDI_ppal");
        QVERIFY(m_main);
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        // The layout checks mean something only on the intended screen, so a configuration that
        // was not applied stops the run here.
        QCOMPARE(m_main->screen()->size(), QSize(1366, 768));
    }
    void theMainWindowOpensMaximised() { QVERIFY(m_main->isMaximized()); }
    void cleanupTestCase()
    {
        // The cast gives null when the main window never opened, and the close is then left out.
        if (auto *mdi = qobject_cast<MDI_ppal *>(m_main))
            mdi->closeWithoutAsking();
        WindowRegistry::unloadAll();
        // Deferred deletions need an event loop to run, and none is running here. Sending them by
        // hand destroys the windows before the connections are closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
    }

    void everyControlShownWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("inner"); // where the window's size is its inner area
        // A default QSize is not valid, which tells the test to leave out the size comparison for
        // these windows.
        for (const char *w : {"Nominas", "Add_Propietarios", "FrmEspecies", "FrmRaza",
                              "TipoConsultas", "Form_Formato_Diagnostico", "Busqueda_general",
                              "frmAbout", "Form_medicamentos", "Form_vacunas"})
            QTest::newRow(w) << w << QSize();
        QTest::newRow("Add_Mascota") << "Add_Mascota" << QSize(618, 457);
        QTest::newRow("Form_tiempos") << "Form_tiempos" << QSize(530, 265);
        QTest::newRow("Form_recomendaciones") << "Form_recomendaciones" << QSize(737, 488);
    }
    void everyControlShownWhole()
    {
        QFETCH(QString, window);
        QFETCH(QSize, inner);
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show(window);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The window is expected to sit directly in an MDI frame; the position checks below are
        // made on that frame.
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        QMdiArea *area = WindowRegistry::mdiArea();
        // A frame's geometry is in the coordinates of the area's viewport, so the two rectangles
        // compare directly.
        QVERIFY2(area->viewport()->rect().contains(sub->geometry()),
                 qPrintable(QString("frame %1,%2 %3x%4 in an area of %5x%6")
                                .arg(sub->x())
                                .arg(sub->y())
                                .arg(sub->width())
                                .arg(sub->height())
                                .arg(area->viewport()->width())
                                .arg(area->viewport()->height())));
        QVERIFY(sub->contentsRect().contains(w->geometry())); // the window within its frame
        if (inner.isValid())
            QCOMPARE(w->size(), inner);

        const QList<QWidget *> controls = w->findChildren<QWidget *>();
        for (QWidget *c : controls) {
            // Separate top-level widgets, controls without any area and hidden ones have no place
            // in the window to check.
            if (c->isWindow() || c->size().isEmpty() || !shownHere(c, w))
                continue;
            const QRect r = inWindow(c, w);
            QVERIFY2(w->rect().contains(r),
                     qPrintable(QString("%1 (%2) at %3,%4 %5x%6 outside %7x%8")
                                    .arg(c->objectName(), c->metaObject()->className())
                                    .arg(r.x())
                                    .arg(r.y())
                                    .arg(r.width())
                                    .arg(r.height())
                                    .arg(w->width())
                                    .arg(w->height())));
            // A caption is not covered by a box.
            if (auto *l = qobject_cast<QLabel *>(c); l && !l->text().isEmpty()) {
                // Only the part the text needs is tested. A label 200 pixels wide whose hint is 80
                // counts for its first 80, so a box over the blank rest is allowed.
                const QRect text(r.topLeft(), l->size().boundedTo(l->sizeHint()));
                for (QWidget *b : controls)
                    if (isBox(b) && shownHere(b, w) && !b->isAncestorOf(l))
                        QVERIFY2(!text.intersects(inWindow(b, w)),
                                 qPrintable("\"" + l->text() + "\" under " + b->objectName()));
            }
        }
        // The window is really destroyed here, so the next row does not open among leftovers.
        WindowRegistry::unload(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

int main(int argc, char **argv)
{
    // The offscreen platform with one screen of the workstations' size.
    QTemporaryDir dir;
    // The folder is declared before the application and so outlives it; the file stays in place
    // for the whole run.
    QFile config(dir.filePath("screen.json"));
    // A write returns -1 on failure. Without the screen file the run ends at once with an error
    // code.
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1366, "height": 768,
                                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    // Closing flushes the text to disk before Qt reads it.
    config.close();
    // Qt picks its platform while the application object is being built, so this has to be set
    // before that line.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    failTestsWhenAFailureLeavesAHandler();
    TstShownWhole tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_shown_whole.moc"
