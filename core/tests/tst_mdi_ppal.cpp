#include "Acciones.h"
#include "Compartidos.h"
#include "Core.h"
#include "Gui.h"
#include "MDI_ppal.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Programa.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "ToolbarFlag.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace Modulo_Abrir;

namespace {

// The windows the main window opens. Until each is built they are stand-ins
// under the real names: counted, and those whose closing shows the main
// toolbar again do so.
const QStringList &windowNames()
{
    // Made once, on the first call. Form_vacunas and Cambio_Pass are in it although no entry is
    // expected to open them, so that an entry found disabled cannot be put down to a window nobody
    // registered.
    static const QStringList n = {"Nominas",
                                  "Add_Propietarios",
                                  "Add_Mascota",
                                  "FrmEspecies",
                                  "FrmRaza",
                                  "Form_vacunas",
                                  "Form_medicamentos",
                                  "Form_recomendaciones",
                                  "Form_tiempos",
                                  "TipoConsultas",
                                  "Busqueda_general",
                                  "Consulta",
                                  "Form_RPT_FPC",
                                  "Form_RPT_Recordatorios",
                                  "Form_Procedimientos",
                                  "ListaEspera",
                                  "Form_EliminarFPC",
                                  "Form_Formato_Diagnostico",
                                  "Form_venta",
                                  "Form_compras",
                                  "Form_cotizacion",
                                  "Form_NotaCredito",
                                  "Form_LibroCompra",
                                  "Form_LibroVentas",
                                  "Form_proveedores",
                                  "Form_categorias",
                                  "Form_Productos",
                                  "Form_iva",
                                  "Form_precios",
                                  "Form_loginmantenimiento",
                                  "Form_Consulta_VentaDiaria",
                                  "Form_RVC",
                                  "Form_auditoria",
                                  "Cambio_Pass",
                                  "frmAbout",
                                  "Form_consultaprecio",
                                  "EnviarMensaje"};
    return n;
}

// Read by StandIn::closeEvent. Being here says nothing of how the window was opened: ListaEspera
// shows the toolbar on closing even when the menu opened it without hiding anything.
const QStringList &showToolbarOnClose()
{
    static const QStringList n = {
        "Consulta",         "Form_RPT_FPC",        "Form_RPT_Recordatorios", "Form_Procedimientos",
        "ListaEspera",      "Form_venta",          "Form_compras",           "Form_cotizacion",
        "Form_NotaCredito", "Form_LibroCompra",    "Form_LibroVentas",       "Form_Productos",
        "Form_RVC",         "Form_consultaprecio", "Busqueda_general"};
    return n;
}

// Keeps its records in static members, because the tests need them by name and often after the
// window itself has gone.
class StandIn : public QWidget
{
public:
    // Counts constructions, not openings: choosing an entry whose window is already open has to
    // leave it unchanged.
    static inline QHash<QString, int> created;
    // The toolbar flag as it was while the window was being built, which tells an entry that hides
    // the toolbar before loading from one that hides it afterwards. A second window of the same
    // name overwrites the value.
    static inline QHash<QString, bool> toolbarAtLoad;
    static inline QString refusing; // the window that will not close

    explicit StandIn(const QString &name) : m_name(name)
    {
        ++created[name];
        toolbarAtLoad[name] = ToolbarFlag::visible();
        setWindowTitle(name);
    }

protected:
    // A refusal returns before the flag is touched, so a window that stays open does not bring the
    // toolbar back.
    void closeEvent(QCloseEvent *e) override
    {
        if (refusing == m_name) {
            e->ignore();
            return;
        }
        if (showToolbarOnClose().contains(m_name))
            ToolbarFlag::set(true);
        e->accept();
    }

private:
    QString m_name;
};

// The third argument decides where the window lives: the maintenance login stands on its own, the
// others become children of the main window's area.
void registerStandIn(const QString &name)
{
    const bool topLevel = name == QLatin1String("Form_loginmantenimiento");
    // The name is captured by value, as the registry calls the factory long after this function
    // has returned.
    WindowRegistry::registerWindow(
        name, [name] { return new StandIn(name); }, topLevel);
}

// Delivers the pending deletes at once, so that a closed window is really gone when the registry
// or a pointer is asked for it.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstMdiPpal : public QObject
{
    Q_OBJECT
    MDI_ppal *mdi = nullptr;
    // Filled by the terminator installed in initTestCase: one code for each time the program would
    // have ended.
    QList<int> ended;

    // Looked up on each call rather than kept, since every test has a main window of its own.
    QToolBar *toolbar() { return mdi->findChild<QToolBar *>("Toolbar1"); }
    QAction *item(const QString &name) { return mdi->findChild<QAction *>(name); }
    // A menu item is chosen, a toolbar button clicked.
    void choose(const QString &name)
    {
        // The prefix tells the two kinds apart: "Toolbar1_4" is a button widget to click,
        // "venta_menu" an action to trigger. Qt ignores both on a disabled entry, so choosing one
        // that is switched off opens nothing. A name that is not found marks the test as failed
        // and returns before the null pointer is used.
        if (name.startsWith("Toolbar1_")) {
            auto *b = Gui::find<QAbstractButton>(mdi, name);
            QVERIFY2(b, qPrintable(name));
            b->click();
        } else {
            QAction *a = item(name);
            QVERIFY2(a, qPrintable(name));
            a->trigger();
        }
    }
    // Writes straight to the table, past the program's open recordset, as another workstation
    // would.
    void setFiscal(int value)
    {
        TestDatabases::exec(QString("update configuracion set fiscal = %1").arg(value));
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        // Any free port: the main window's listener must not meet another test's.
        WorkstationSettings s = WorkstationSettings::load();
        s.messagePort = 0;
        QVERIFY(s.save());
        registerMainWindow();
        for (const QString &n : windowNames())
            registerStandIn(n);
        Programa::instalarTerminador([this](int code) { ended << code; });
    }
    void cleanupTestCase() { Programa::quitarTerminador(); }

    // The main window is shown last, since it needs the settings row, the session and both
    // connections in place. A test that wants another level changes it afterwards.
    void init()
    {
        // Puts the row back to its starting state, in which fiscal is 0; several tests set it to
        // 1.
        TestDatabases::reset({"configuracion"});
        Module_variable::limpiar();
        // Set after limpiar, which would wipe it. Admin passes all the level checks, so the other
        // tests are not stopped by them.
        sesion().Nivel_Usuario = "Admin";
        StandIn::created.clear();
        StandIn::toolbarAtLoad.clear();
        StandIn::refusing.clear();
        ended.clear();
        // In the program it is loading the login that opens these two; no login is shown here, so
        // they are opened by hand.
        abrirConexion(Conexion, WorkstationSettings::load().server);
        abrirConexion(Conexion_Local, WorkstationSettings::load().local);
        mdi = qobject_cast<MDI_ppal *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(mdi);
    }
    // Has to cope with any end a test may leave: a main window still open or already closed, a
    // child that refuses to close, entries taken out or operations added.
    void cleanup()
    {
        StandIn::refusing.clear();
        // The tests of a completed exit may have closed it already. Otherwise it is closed without
        // the question, because the test's ScriptedBoxes is gone and nobody would answer.
        if (auto *m = qobject_cast<MDI_ppal *>(WindowRegistry::find("MDI_ppal")))
            m->closeWithoutAsking();
        WindowRegistry::unloadAll();
        settle();
        QVERIFY(!WindowRegistry::find("MDI_ppal"));
        // Registers the whole list again, so a test that stopped after taking Form_venta out does
        // not leave it missing for the next.
        for (const QString &n : windowNames())
            registerStandIn(n);
        // The operations the tests register capture their local variables by reference, so they
        // must not outlive the test that made them.
        Acciones::quitar("Reporte X");
        Acciones::quitar("Salida fiscal");
        cerrarTodo();
    }

    void laidOutAsTheSystemGivesIt()
    {
        QCOMPARE(mdi->windowTitle(),
                 QString("SISTEMA PARA VETERINARIAS ....:::: Dovrana  ::::....  MENU PRINCIPAL"));
        QStringList tree;
        // A std::function because the walk calls itself for submenus. Each level adds two blanks
        // and each line gives the object name and then the caption, or a dash for a separator, as
        // in "    linea2 -".
        std::function<void(QMenu *, QString)> walk = [&](QMenu *m, QString indent) {
            tree << indent + m->objectName() + " " + m->title();
            for (QAction *a : m->actions()) {
                if (a->menu())
                    walk(a->menu(), indent + "  ");
                else
                    tree << indent + "  " + a->objectName() + " " +
                                (a->isSeparator() ? "-" : a->text());
            }
        };
        for (QAction *a : mdi->menuBar()->actions())
            walk(a->menu(), "");
        const QStringList expected = {
            "archivo &Datos",
            "  Empleados Usuarios",
            "  Propietarios Propietarios",
            "  add_Mascotas Mascotas",
            "  Especie Especies",
            "  Raza Razas",
            "  vacunas_menu Vacunas",
            "  medicamentos_menu Medicamentos",
            "  recome_menu Recomendaciones",
            "  tiempos_menu Tiempos",
            "  tipoconsultas_menu Tipos de Consulta",
            "  S1 -",
            "  salir Salir",
            "Operaciones &Operaciones",
            "  M_Busqueda Busqueda",
            "  M_Consulta Consultas",
            "  Form_fpc_menu Trabajos realizados por los Proveedores de Servicio",
            "  recordatorios_menu Recordatorios",
            "  Procedimientos_Menu Procedimientos",
            "  le_menu Lista de Espera",
            "  mant_fpc_menu Mantenimiento FPC",
            "formato_menu &Formatos",
            "  diagnostico_menu Diagnostico",
            "facturacion_menu &Facturación",
            "  op_fa_menu Operaciones",
            "    venta_menu Venta",
            "    compras_menu Compras Inventario",
            "    cotizacion_menu Presupuestos",
            "    nc_menu Nota de Credito",
            "    linea2 -",
            "    libro_de_compra_menu Libro de Compra",
            "    libro_venta_menu Libro de Venta",
            "  datos_menu Datos",
            "    proveedores_menu Proveedores",
            "    categorias_menu Grupos",
            "    productos_menu Productos",
            "    serial_menu Serializacion de Productos",
            "    linea -",
            "    iva_menu Modificación IVA",
            "    oppp_menu Opciones de Precios",
            "    mantenimiento_menu Mantenimiento",
            "  consultas_fact_menu Consultas",
            "    ventad_menu Venta Diaria",
            "    vc_menu Ventas Por Area de Negocio",
            "  rpt_fiscales Fiscal",
            "    rpt_menux Reporte X",
            "    rpt_menuz Reporte Z",
            "    imp_pendientes_menu Imprimir Documentos Pendientes",
            "    imp_fc Auditoria de la Memoria",
            "edicion &Utilitarios",
            "  M_logueo Cambio de Clave",
            "  calc Calculadora",
            "  mm_menu Mostrar Menu",
            "  acerca_menu Acerca de Dovrana"};
        // One comparison of the whole list covers names, captions, nesting and order at once, so
        // an item added or moved in any menu has to be entered above.
        QCOMPARE(tree, expected);
        QCOMPARE(item("salir")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

        // Switched off for good, even with their windows registered.
        for (const char *off : {"vacunas_menu", "serial_menu", "M_logueo", "mm_menu"})
            QVERIFY2(!item(off)->isEnabled(), off);
        // Two of the disabled entries are triggered as well, to show that being switched off
        // really keeps their windows from being built.
        item("vacunas_menu")->trigger();
        item("M_logueo")->trigger();
        QVERIFY(StandIn::created.isEmpty());

        QStringList captions, pequenas;
        for (QAction *a : toolbar()->actions()) {
            captions << a->text();
            // Every picture drawn at the toolbar's size, none smaller beside the others.
            if (a->icon().actualSize(toolbar()->iconSize()) != toolbar()->iconSize())
                pequenas << a->text();
        }
        // On failure the message lists the captions whose picture is too small, which a plain true
        // or false would not tell.
        QVERIFY2(pequenas.isEmpty(), qPrintable(pequenas.join(", ")));
        // The place in this list is the number in the button's name: FACTURACIÓN is Toolbar1_1 and
        // SALIR is Toolbar1_10.
        QCOMPARE(captions, QStringList({"FACTURACIÓN", "PROPIETARIOS", "MASCOTAS", "USUARIOS",
                                        "BUSCAR", "CONSULTA", "LISTA DE ESPERA",
                                        "CONSULTAR PRECIOS", "CHAT", "SALIR"}));
        QVERIFY(!toolbar()->isHidden());

        QCOMPARE(mdi->statusBar()->objectName(), QString("StatusBar1"));
        QCOMPARE(Gui::find<QLabel>(mdi, "StatusBar1_1")->text(),
                 QString("Bienvenido al sistema hoy es :"));
        QCOMPARE(Gui::find<QLabel>(mdi, "StatusBar1_2")->text(),
                 QDate::currentDate().toString("dd/MM/yyyy"));
        // Offscreen, the lock keys are unknown and their panels stay empty.
        for (const char *p : {"StatusBar1_4", "StatusBar1_5", "StatusBar1_6"})
            QVERIFY(Gui::find<QLabel>(mdi, p)->text().isEmpty());

        auto *t = mdi->findChild<QTimer *>("Timer1");
        // Active from loading on; timerRereadsTheSettingsRow calls its handler directly rather
        // than wait the 20 seconds.
        QVERIFY(t && t->isActive());
        QCOMPARE(t->interval(), 20000);
    }

    void levelChecks_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("refused");
        struct Checked
        {
            // refusedTo lists the levels that must get the message; a level not in it has to open
            // the window.
            const char *entry, *window;
            QStringList refusedTo;
        };
        // Near misses on purpose: another case, nothing at all, a trailing blank. The comparison
        // is exact, so "Admin " counts as unknown and not as Admin.
        const QStringList unknown = {"medico", "", "Admin ", "ADMIN"};
        const Checked checked[] = {
            {"Empleados", "Nominas", QStringList{"Medico", "Recepcion"} + unknown},
            {"Form_fpc_menu", "Form_RPT_FPC", QStringList{"Medico", "Recepcion"} + unknown},
            {"mant_fpc_menu", "Form_EliminarFPC", QStringList{"Medico", "Recepcion"} + unknown},
            {"Toolbar1_4", "Nominas", QStringList{"Medico", "Recepcion"} + unknown},
            {"M_Consulta", "Consulta", QStringList{"Recepcion"} + unknown},
            {"Toolbar1_6", "Consulta", QStringList{"Recepcion"} + unknown},
            // Unchecked: every level, known or not.
            {"Propietarios", "Add_Propietarios", {}},
            {"venta_menu", "Form_venta", {}},
        };
        // Crosses the 8 entries with the 8 levels into 64 rows. For M_Consulta, 'Medico' is not in
        // the list and opens the window, while 'medico' is in it and is refused.
        for (const Checked &c : checked)
            for (const QString &level :
                 QStringList{"Recepcion", "Medico", "Admin", "Privilegiado"} + unknown)
                QTest::addRow("%s by '%s'", c.entry, qPrintable(level))
                    << c.entry << c.window << level << c.refusedTo.contains(level);
    }
    void levelChecks()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(QString, level);
        QFETCH(bool, refused);
        ScriptedBoxes boxes;
        // Changed after the main window was loaded as Admin, so the level has to be read when the
        // entry is chosen and not kept from loading.
        sesion().Nivel_Usuario = level;
        choose(entry);
        if (refused) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString(" No tiene permiso para este modulo"));
            QCOMPARE(boxes.last().estilo, int(Mensajes::vbInformation));
            QCOMPARE(boxes.last().titulo, QString("Seguridad del Sistema"));
            // Both are needed: the window must not have been built at all, not even built and
            // closed again, and it must not be registered as open.
            QCOMPARE(StandIn::created.value(window), 0);
            QVERIFY(!WindowRegistry::find(window));
            QVERIFY(!toolbar()->isHidden()); // not touched
        } else {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(StandIn::created.value(window), 1);
            QVERIFY(WindowRegistry::find(window));
        }
    }

    void eachEntryOpensItsWindow_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("hidesToolbar");
        QTest::addColumn<bool>("hiddenBeforeLoad");
        struct Row
        {
            // hides is the state of the toolbar once the window is open; before says whether it
            // was already hidden while the window was being built.
            const char *entry, *window;
            bool hides, before;
        };
        // The same window can behave differently by its entry. M_Busqueda leaves the toolbar and
        // Toolbar1_5 hides it, and so it is with le_menu and Toolbar1_7. Toolbar1_5 is the one row
        // that hides it before the load.
        const Row rows[] = {
            {"Empleados", "Nominas", false, false},
            {"Propietarios", "Add_Propietarios", false, false},
            {"add_Mascotas", "Add_Mascota", false, false},
            {"Especie", "FrmEspecies", false, false},
            {"Raza", "FrmRaza", false, false},
            {"medicamentos_menu", "Form_medicamentos", false, false},
            {"recome_menu", "Form_recomendaciones", false, false},
            {"tiempos_menu", "Form_tiempos", false, false},
            {"tipoconsultas_menu", "TipoConsultas", false, false},
            {"M_Busqueda", "Busqueda_general", false, false},
            {"M_Consulta", "Consulta", true, false},
            {"Form_fpc_menu", "Form_RPT_FPC", true, false},
            {"recordatorios_menu", "Form_RPT_Recordatorios", true, false},
            {"Procedimientos_Menu", "Form_Procedimientos", true, false},
            {"le_menu", "ListaEspera", false, false},
            {"mant_fpc_menu", "Form_EliminarFPC", false, false},
            {"diagnostico_menu", "Form_Formato_Diagnostico", false, false},
            {"venta_menu", "Form_venta", true, false},
            {"compras_menu", "Form_compras", true, false},
            {"cotizacion_menu", "Form_cotizacion", true, false},
            {"nc_menu", "Form_NotaCredito", true, false},
            {"libro_de_compra_menu", "Form_LibroCompra", true, false},
            {"libro_venta_menu", "Form_LibroVentas", true, false},
            {"proveedores_menu", "Form_proveedores", false, false},
            {"categorias_menu", "Form_categorias", false, false},
            {"productos_menu", "Form_Productos", true, false},
            {"iva_menu", "Form_iva", false, false},
            {"oppp_menu", "Form_precios", false, false},
            {"mantenimiento_menu", "Form_loginmantenimiento", false, false},
            {"ventad_menu", "Form_Consulta_VentaDiaria", false, false},
            {"vc_menu", "Form_RVC", true, false},
            {"imp_fc", "Form_auditoria", false, false},
            {"acerca_menu", "frmAbout", false, false},
            {"Toolbar1_1", "Form_venta", true, false},
            {"Toolbar1_2", "Add_Propietarios", false, false},
            {"Toolbar1_3", "Add_Mascota", false, false},
            {"Toolbar1_4", "Nominas", false, false},
            {"Toolbar1_5", "Busqueda_general", true, true},
            {"Toolbar1_6", "Consulta", true, false},
            {"Toolbar1_7", "ListaEspera", true, false},
            {"Toolbar1_8", "Form_consultaprecio", true, false},
            {"Toolbar1_9", "EnviarMensaje", false, false},
        };
        for (const Row &r : rows)
            QTest::newRow(r.entry) << r.entry << r.window << r.hides << r.before;
    }
    void eachEntryOpensItsWindow()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(bool, hidesToolbar);
        QFETCH(bool, hiddenBeforeLoad);
        ScriptedBoxes boxes;
        choose(entry);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(StandIn::created.value(window), 1);
        // One name in the record means that the entry built its own window and no other.
        QCOMPARE(StandIn::created.size(), 1);
        // For M_Consulta the flag is still true during the build and false afterwards; for
        // Toolbar1_5 it is false already at the build.
        QCOMPARE(StandIn::toolbarAtLoad.value(window), !hiddenBeforeLoad);
        QCOMPARE(toolbar()->isHidden(), hidesToolbar);
        // The widget and the flag are checked apart, since either could change without the other
        // following.
        QCOMPARE(ToolbarFlag::visible(), !hidesToolbar);
        // Children open inside the main window; the maintenance login stands alone.
        QWidget *w = WindowRegistry::find(window);
        // QMdiArea wraps each child in a QMdiSubWindow, so the parent's type tells a child from a
        // window of its own.
        const bool child = qobject_cast<QMdiSubWindow *>(w->parentWidget()) != nullptr;
        QCOMPARE(child, window != "Form_loginmantenimiento");
        QVERIFY(w->isVisible());
    }

    void singleInstancesAndTheOneToolbarFlag()
    {
        auto *area = mdi->findChild<QMdiArea *>();
        choose("venta_menu");
        // Kept to compare with later: the same address means the same window and not a new one of
        // that name.
        QWidget *venta = WindowRegistry::find("Form_venta");
        QVERIFY(toolbar()->isHidden());

        // The waiting list from the menu leaves the toolbar as it is; its
        // closing shows it although the sale is still open: the last writer wins.
        choose("le_menu");
        QVERIFY(toolbar()->isHidden());
        WindowRegistry::unload("ListaEspera");
        settle();
        QVERIFY(!toolbar()->isHidden());
        QVERIFY(WindowRegistry::find("Form_venta"));

        // Choosing the sale again brings the same window forward and hides the toolbar again.
        choose("le_menu");
        choose("venta_menu");
        // Still 1 after the second choice, so the open window was reused.
        QCOMPARE(StandIn::created.value("Form_venta"), 1);
        QCOMPARE(WindowRegistry::find("Form_venta"), venta);
        // The waiting list was opened last and was in front, so the sale must have been brought
        // forward.
        QCOMPARE(area->activeSubWindow()->widget(), venta);
        QVERIFY(toolbar()->isHidden());
        choose("Toolbar1_1");
        QCOMPARE(StandIn::created.value("Form_venta"), 1);
        // The sale and the waiting list, with no empty frame left by the repeated choices.
        QCOMPARE(area->subWindowList().size(), 2);

        // Button 7 hides it where the menu item does not.
        ToolbarFlag::set(true);
        // Already open, so this only brings it forward; the flag set just before has to stay as it
        // is.
        choose("le_menu");
        QVERIFY(!toolbar()->isHidden());
        choose("Toolbar1_7");
        QVERIFY(toolbar()->isHidden());
        // Two over the whole test: the first was closed by the unload, and the second, built at
        // the next le_menu, served all later choices.
        QCOMPARE(StandIn::created.value("ListaEspera"), 2);

        // A window that writes the session flag itself is followed too.
        sesion().Barra_Visible = true;
        // The field is written directly and not through ToolbarFlag::set, so the change is noticed
        // a little later and has to be waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!toolbar()->isHidden(), 15000);
    }

    void entriesWaitForTheirWindowsAndOperations()
    {
        WindowRegistry::unregisterWindow("Form_venta");
        // Follows at once, with no event loop in between: the entries are enabled or disabled as
        // the registry changes.
        QVERIFY(!item("venta_menu")->isEnabled());
        QVERIFY(!Gui::find<QAbstractButton>(mdi, "Toolbar1_1")->isEnabled());
        QVERIFY(item("Propietarios")->isEnabled());
        registerStandIn("Form_venta");
        // Registering the window again is enough; the main window need not be reloaded.
        QVERIFY(item("venta_menu")->isEnabled());
        QVERIFY(Gui::find<QAbstractButton>(mdi, "Toolbar1_1")->isEnabled());

        // The fiscal reports run what the fiscal printer's part offers.
        QVERIFY(!item("rpt_menux")->isEnabled());
        QVERIFY(!item("rpt_menuz")->isEnabled());
        int runs = 0;
        // The text is the key that ties the operation to rpt_menux; Reporte Z has its own and
        // stays disabled.
        Acciones::registrar("Reporte X", [&runs] { ++runs; });
        QVERIFY(item("rpt_menux")->isEnabled());
        QVERIFY(!item("rpt_menuz")->isEnabled());
        item("rpt_menux")->trigger();
        QCOMPARE(runs, 1);
        // Taken out while runs still exists, as the lambda holds a reference to it.
        Acciones::quitar("Reporte X");
        QVERIFY(!item("rpt_menux")->isEnabled());
        // The exit and the calculator need nobody.
        QVERIFY(item("salir")->isEnabled());
        QVERIFY(item("calc")->isEnabled());
    }

    void exitAnsweredNo()
    {
        ScriptedBoxes boxes;
        choose("venta_menu");
        choose("le_menu");
        // The answer is queued beforehand, because the question is put and answered inside the
        // call that follows.
        boxes.answerNo();
        choose("salir");
        settle();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("Desea Salir del programa"));
        // The style is a sum of flags, the question icon plus the yes and no buttons.
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbQuestion + Mensajes::vbYesNo));
        QCOMPARE(boxes.last().titulo, QString("Salir"));
        // The same pointer as before, so the window was kept and not closed and built again.
        QCOMPARE(WindowRegistry::find("MDI_ppal"), mdi);
        QVERIFY(mdi->isVisible());
        // The children closed on the way and stay closed.
        QVERIFY(!WindowRegistry::find("Form_venta"));
        QVERIFY(!WindowRegistry::find("ListaEspera"));
        // The sale had hidden it; closing the children set the flag back, and answering no does
        // not undo that.
        QVERIFY(!toolbar()->isHidden());
        QVERIFY(ended.isEmpty());

        // The toolbar's SALIR asks the same.
        boxes.answerNo();
        choose("Toolbar1_10");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("Desea Salir del programa"));
        // And so does Ctrl+S.
        QVERIFY(QTest::qWaitForWindowActive(mdi));
        boxes.answerNo();
        // A shortcut is matched only in an active window, hence the wait above.
        QTest::keyClick(mdi, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.last().prompt, QString("Desea Salir del programa"));
    }

    // The children are closed before the question is put. One that refuses stops the exit there,
    // which is why no box is counted and close() gives false.
    void aChildThatRefusesToCloseStopsTheExit()
    {
        ScriptedBoxes boxes;
        choose("venta_menu");
        StandIn::refusing = "Form_venta";
        QVERIFY(!mdi->close());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(WindowRegistry::find("MDI_ppal"), mdi);
        QVERIFY(WindowRegistry::find("Form_venta"));
    }

    // With fiscal at 0, closing the main window is all that happens: the registered operation is
    // not called, no exit code is recorded and the server connection stays open.
    void exitWithoutTheFiscalSwitch()
    {
        ScriptedBoxes boxes;
        bool fiscalRan = false;
        Acciones::registrar("Salida fiscal", [&] { fiscalRan = true; });
        setFiscal(0);
        boxes.answerYes();
        QVERIFY(mdi->close());
        settle();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!WindowRegistry::find("MDI_ppal"));
        QVERIFY(!fiscalRan);
        QVERIFY(ended.isEmpty());
        // The false keeps QSqlDatabase from opening the connection just because it is asked for,
        // which would make this check pass by itself.
        QVERIFY(QSqlDatabase::database(Conexion, false).isOpen());
    }

    void exitWithTheFiscalSwitch()
    {
        ScriptedBoxes boxes;
        // A received message is on screen: the program ends all the same.
        mdi->Agrego_Texto("CLIENTE", "Ana: Hola");
        QVERIFY(WindowRegistry::find("Mensajeria"));
        QStringList steps;
        // Notes the state at the moment it is called. One box and an open server place it after
        // the question and before the goodbye, while the operation can still use the database.
        Acciones::registrar("Salida fiscal", [&] {
            steps << QString("salida fiscal, boxes %1, server %2")
                         .arg(boxes.count())
                         .arg(QSqlDatabase::database(Conexion, false).isOpen());
        });
        setFiscal(1);
        boxes.answerYes();
        mdi->close();
        QCOMPARE(steps, QStringList({"salida fiscal, boxes 1, server 1"}));
        // The question and the goodbye; the message window that was on screen adds none.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("¡Hasta Luego!"));
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbInformation));
        QCOMPARE(boxes.last().titulo, QString("Finalizando Sistema"));
        QCOMPARE(ended, QList<int>({0}));
        // Only the server connection is closed on this way out; the workstation's own stays open.
        QVERIFY(!QSqlDatabase::database(Conexion, false).isOpen());
        QVERIFY(QSqlDatabase::database(Conexion_Local, false).isOpen());
    }

    // The goodbye box stays up while the person reads it, long enough for the
    // timer that re-reads the settings to come round: nothing else is shown.
    void theGoodbyeIsTheOnlyBoxWhileItIsUp()
    {
        ScriptedBoxes boxes;
        Acciones::registrar("Salida fiscal", [] {});
        setFiscal(1);
        auto *timer = mdi->findChild<QTimer *>("Timer1");
        QVERIFY(timer);
        // Ten milliseconds instead of twenty seconds, so several ticks fall within the 100 ms that
        // the goodbye is held.
        timer->setInterval(10);
        // Called while a box is up. qWait keeps the event loop turning there, which is what lets
        // the timer fire; the question is not held.
        boxes.mientras([](const Mensajes::Caja &c) {
            if (c.prompt == QStringLiteral("¡Hasta Luego!"))
                QTest::qWait(100);
        });
        boxes.answerYes();
        mdi->close();
        QStringList textos;
        for (const Mensajes::Caja &c : boxes.boxes())
            textos << c.prompt;
        // The whole list is compared and not just its length, so an error box from a tick during
        // the goodbye would show up by its text.
        QCOMPARE(textos, QStringList({"Desea Salir del programa", "¡Hasta Luego!"}));
        QCOMPARE(ended, QList<int>({0}));
        QVERIFY(!QSqlDatabase::database(Conexion, false).isOpen());
    }

    // The recordset keeps the row as it was read: it still says 0 after the table says 1, and only
    // the tick brings it up to date.
    void timerRereadsTheSettingsRow()
    {
        Abrir("configuracion");
        QCOMPARE(Compartidos::configuracion()->field("fiscal").toInt(), 0);
        setFiscal(1); // another workstation's maintenance window
        QCOMPARE(Compartidos::configuracion()->field("fiscal").toInt(), 0);
        // The handler is called directly, which spares the wait and fixes the moment of the
        // reading.
        mdi->Timer1_Timer();
        QCOMPARE(Compartidos::configuracion()->field("fiscal").toInt(), 1);

        // A server that does not answer leaves the row last read in place,
        // and says so once, not at every tick.
        ScriptedBoxes boxes;
        // Stands for a server that is gone: the ticks that follow find the connection closed.
        QSqlDatabase::database(Conexion, false).close();
        mdi->Timer1_Timer();
        mdi->Timer1_Timer();
        QVERIFY(Compartidos::configuracion()->isOpen());
        QCOMPARE(Compartidos::configuracion()->field("fiscal").toInt(), 1);
        // Two failed ticks and one box. Without that limit a lost server would put up a message
        // every 20 seconds.
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().prompt.startsWith("La operación no se pudo completar: "),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
    }

    void calculator()
    {
        // Kept whole, since the variable belongs to the process and is put back at the end.
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir bin;
        const QString log = bin.filePath("started");
        // Both names are offered as small scripts that add their own name to the log, so the log
        // tells which one ran and how many times.
        for (const QString &name : {QString("kcalc"), QString("qalculate-gtk")}) {
            QFile f(bin.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QString("#!/bin/sh\necho %1 >> '%2'\n").arg(name, log).toUtf8());
            f.close();
            // Without the execute permission the search through PATH would pass over them.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Only the temporary folder is left in the path, so a calculator installed on the machine
        // cannot be started. The scripts still run, as /bin/sh is named in full and echo is built
        // into the shell.
        qputenv("PATH", bin.path().toUtf8());
        item("calc")->trigger();
        QFile started(log);
        // The program is started without waiting for it, so the log may appear later, and it can
        // exist for a moment while still empty.
        QTRY_VERIFY_WITH_TIMEOUT(started.exists() && started.size() > 0, 20000);
        QVERIFY(started.open(QIODevice::ReadOnly));
        QCOMPARE(started.readAll(), QByteArray("kcalc\n")); // the first found, once
        QTemporaryDir empty;
        qputenv("PATH", empty.path().toUtf8());
        // With nothing to be found in the path, the start reports false instead of failing
        // silently.
        QVERIFY(!MDI_ppal::startCalculator());
        qputenv("PATH", path);
    }
};

QTEST_MAIN(TstMdiPpal)
#include "tst_mdi_ppal.moc"
