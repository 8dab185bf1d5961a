/*
 * Builds the main window and drives it: menus, toolbar, status bar, timers and message port.
 * Tables of Entry rows describe the menu items and buttons; addEntry and buildToolbar turn rows
 * into actions, refreshEntries enables those whose target exists, and run carries out the chosen
 * one, with a level check before a window opens. One timer rereads the settings and another
 * refreshes the status bar. The toolbar's visibility is a shared flag that run sets and
 * followToolbarFlag applies. Leaving goes through closeEvent, which closes the children, asks, and
 * withdraws the station's announcement before the window goes.
 */
#include "MDI_ppal.h"

#include "AccessCheck.h"
#include "Acciones.h"
#include "ConfiguracionDatos.h"
#include "DbError.h"
#include "LockKeys.h"
#include "Mensajeria.h"
#include "Mensajes.h"
#include "MessageListener.h"
#include "Modulo_Abrir.h"
#include "Programa.h"
#include "Settings.h"
#include "StationAnnouncement.h"
#include "ToolbarFlag.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

using AccessCheck::Rule;

// What a menu item or a toolbar button does.
struct MDI_ppal::Entry
{
    // Window and Action are enabled only while their target is registered, Exit and Calculator at
    // all times. Off is shown but stays disabled, and a Separator is only a line.
    enum class Kind { Window, Action, Exit, Calculator, Off, Separator };
    // HiddenAfter hides the toolbar once the window has opened. HiddenBefore hides it first and
    // brings it back when nothing opened.
    enum class Toolbar { Stays, HiddenAfter, HiddenBefore };

    const char *name; // the item's own name
    const char *caption;
    Kind kind;
    // May be null for the other kinds: available and run read it only for Window and Action.
    const char *target; // the window or the named operation
    // Consulted by run for windows only; on another kind it has no effect.
    Rule rule = Rule::Everyone;
    Toolbar toolbar = Toolbar::Stays;
};

namespace {

using E = MDI_ppal::Entry;
using K = E::Kind;
using T = E::Toolbar;

// One submenu of the billing menu. The top-level menus get their names and captions in buildMenus
// instead.
struct Menu
{
    const char *name;
    const char *caption;
    std::vector<E> entries;
};

const std::vector<E> &datos()
{
    // Static because addEntry keeps the address of each row, in m_entries and in the click
    // handler. A table built afresh at each call would leave those addresses dangling. The same
    // holds for the tables below.
    static const std::vector<E> m = {
        {"Empleados", "Usuarios", K::Window, "Nominas", Rule::NotMedicoNorRecepcion},
        {"Propietarios", "Propietarios", K::Window, "Add_Propietarios"},
        {"add_Mascotas", "Mascotas", K::Window, "Add_Mascota"},
        {"Especie", "Especies", K::Window, "FrmEspecies"},
        {"Raza", "Razas", K::Window, "FrmRaza"},
        // Switched off in the layout: never chosen.
        {"vacunas_menu", "Vacunas", K::Off, "Form_vacunas"},
        {"medicamentos_menu", "Medicamentos", K::Window, "Form_medicamentos"},
        {"recome_menu", "Recomendaciones", K::Window, "Form_recomendaciones"},
        {"tiempos_menu", "Tiempos", K::Window, "Form_tiempos"},
        {"tipoconsultas_menu", "Tipos de Consulta", K::Window, "TipoConsultas"},
        {"S1", "-", K::Separator, nullptr},
        {"salir", "Salir", K::Exit, nullptr},
    };
    return m;
}

const std::vector<E> &operaciones()
{
    // The fields are filled in order, so a row that sets the toolbar behaviour must write its rule
    // first, even when that is Rule::Everyone.
    static const std::vector<E> m = {
        {"M_Busqueda", "Busqueda", K::Window, "Busqueda_general"},
        {"M_Consulta", "Consultas", K::Window, "Consulta", Rule::NotRecepcion, T::HiddenAfter},
        {"Form_fpc_menu", "Trabajos realizados por los Proveedores de Servicio", K::Window,
         "Form_RPT_FPC", Rule::NotMedicoNorRecepcion, T::HiddenAfter},
        {"recordatorios_menu", "Recordatorios", K::Window, "Form_RPT_Recordatorios", Rule::Everyone,
         T::HiddenAfter},
        {"Procedimientos_Menu", "Procedimientos", K::Window, "Form_Procedimientos", Rule::Everyone,
         T::HiddenAfter},
        {"le_menu", "Lista de Espera", K::Window, "ListaEspera"},
        {"mant_fpc_menu", "Mantenimiento FPC", K::Window, "Form_EliminarFPC",
         Rule::NotMedicoNorRecepcion},
    };
    return m;
}

const std::vector<E> &formatos()
{
    static const std::vector<E> m = {
        {"diagnostico_menu", "Diagnostico", K::Window, "Form_Formato_Diagnostico"},
    };
    return m;
}

// The one menu with a second level: buildMenus makes a submenu of each element.
const std::vector<Menu> &facturacion()
{
    static const std::vector<Menu> m = {
        {"op_fa_menu",
         "Operaciones",
         {
             {"venta_menu", "Venta", K::Window, "Form_venta", Rule::Everyone, T::HiddenAfter},
             {"compras_menu", "Compras Inventario", K::Window, "Form_compras", Rule::Everyone,
              T::HiddenAfter},
             {"cotizacion_menu", "Presupuestos", K::Window, "Form_cotizacion", Rule::Everyone,
              T::HiddenAfter},
             {"nc_menu", "Nota de Credito", K::Window, "Form_NotaCredito", Rule::Everyone,
              T::HiddenAfter},
             {"linea2", "-", K::Separator, nullptr},
             {"libro_de_compra_menu", "Libro de Compra", K::Window, "Form_LibroCompra",
              Rule::Everyone, T::HiddenAfter},
             {"libro_venta_menu", "Libro de Venta", K::Window, "Form_LibroVentas", Rule::Everyone,
              T::HiddenAfter},
         }},
        {"datos_menu",
         "Datos",
         {
             {"proveedores_menu", "Proveedores", K::Window, "Form_proveedores"},
             {"categorias_menu", "Grupos", K::Window, "Form_categorias"},
             {"productos_menu", "Productos", K::Window, "Form_Productos", Rule::Everyone,
              T::HiddenAfter},
             {"serial_menu", "Serializacion de Productos", K::Off, nullptr},
             {"linea", "-", K::Separator, nullptr},
             {"iva_menu", "Modificación IVA", K::Window, "Form_iva"},
             {"oppp_menu", "Opciones de Precios", K::Window, "Form_precios"},
             {"mantenimiento_menu", "Mantenimiento", K::Window, "Form_loginmantenimiento"},
         }},
        {"consultas_fact_menu",
         "Consultas",
         {
             {"ventad_menu", "Venta Diaria", K::Window, "Form_Consulta_VentaDiaria"},
             {"vc_menu", "Ventas Por Area de Negocio", K::Window, "Form_RVC", Rule::Everyone,
              T::HiddenAfter},
         }},
        {"rpt_fiscales",
         "Fiscal",
         {
             {"rpt_menux", "Reporte X", K::Action, "Reporte X"},
             {"rpt_menuz", "Reporte Z", K::Action, "Reporte Z"},
             // The documents stored and not yet printed, sent when the clerk asks.
             {"imp_pendientes_menu", "Imprimir Documentos Pendientes", K::Action,
              "Documentos pendientes"},
             {"imp_fc", "Auditoria de la Memoria", K::Window, "Form_auditoria"},
         }},
    };
    return m;
}

const std::vector<E> &utilitarios()
{
    // An Off row stays disabled even if its target is registered, since available does not look
    // the target up for that kind.
    static const std::vector<E> m = {
        {"M_logueo", "Cambio de Clave", K::Off, "Cambio_Pass"},
        {"calc", "Calculadora", K::Calculator, nullptr},
        {"mm_menu", "Mostrar Menu", K::Off, nullptr},
        {"acerca_menu", "Acerca de Dovrana", K::Window, "frmAbout"},
    };
    return m;
}

// The toolbar's buttons, index 1 to 10.
const std::vector<E> &botones()
{
    // The order must match the pictures in buildToolbar, which are taken by the same position: the
    // fifth row, BUSCAR, gets the fifth picture. A row added here needs a picture there, or the
    // index runs past the array.
    static const std::vector<E> m = {
        {"Toolbar1_1", "FACTURACIÓN", K::Window, "Form_venta", Rule::Everyone, T::HiddenAfter},
        {"Toolbar1_2", "PROPIETARIOS", K::Window, "Add_Propietarios"},
        {"Toolbar1_3", "MASCOTAS", K::Window, "Add_Mascota"},
        {"Toolbar1_4", "USUARIOS", K::Window, "Nominas", Rule::NotMedicoNorRecepcion},
        {"Toolbar1_5", "BUSCAR", K::Window, "Busqueda_general", Rule::Everyone, T::HiddenBefore},
        {"Toolbar1_6", "CONSULTA", K::Window, "Consulta", Rule::NotRecepcion, T::HiddenAfter},
        {"Toolbar1_7", "LISTA DE ESPERA", K::Window, "ListaEspera", Rule::Everyone, T::HiddenAfter},
        {"Toolbar1_8", "CONSULTAR PRECIOS", K::Window, "Form_consultaprecio", Rule::Everyone,
         T::HiddenAfter},
        {"Toolbar1_9", "CHAT", K::Window, "EnviarMensaje"},
        {"Toolbar1_10", "SALIR", K::Exit, nullptr},
    };
    return m;
}

// Tells whether the entry's target exists now, not whether the user may open it. The level is
// checked in run, so an enabled item can still be refused on the click.
bool available(const E &e)
{
    switch (e.kind) {
    case K::Window:
        return WindowRegistry::isRegistered(QString::fromUtf8(e.target));
    case K::Action:
        return Acciones::existe(QString::fromUtf8(e.target));
    case K::Exit:
    case K::Calculator:
        return true;
    case K::Off:
    case K::Separator:
        return false;
    }
    // The switch covers each kind; this line serves only a value outside the enumeration.
    return false;
}

} // namespace

// The order counts: the actions are made before the first refreshEntries, the toolbar before the
// status bar, whose first update already follows the flag, and the listener and the announcement
// before the port is opened.
MDI_ppal::MDI_ppal(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(
        QStringLiteral("SISTEMA PARA VETERINARIAS ....:::: Dovrana  ::::....  MENU PRINCIPAL"));
    resize(1024, 720);
    // It opens filling the screen, so that the windows, which centre
    // themselves across the screen, stand inside it; the size above is the
    // one it takes when the user restores it.
    setWindowState(windowState() | Qt::WindowMaximized);
    // The toolbar follows the flag only: no menu of the main window hides it.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    // A plain colour: the area repaints only the parts that were covered,
    // and a gradient would be drawn anew over each of them.
    m_mdi->setBackground(QColor(0x2b, 0x54, 0x6e));
    // A child larger than what the area shows is reached by scrolling.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // The destructor takes this back, so that the registry keeps no pointer to a deleted area.
    WindowRegistry::setMdiArea(m_mdi);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    // Gives the first state, for the windows and operations registered before this window was
    // built.
    refreshEntries();

    // A window registered later (or an operation offered later) switches its
    // entries on; nothing here names who registers what.
    auto &reg = WindowRegistry::instance();
    connect(&reg, &WindowRegistry::windowRegistered, this, &MDI_ppal::refreshEntries);
    // Removal counts too: when a target goes, its entry is disabled again.
    connect(&reg, &WindowRegistry::windowUnregistered, this, &MDI_ppal::refreshEntries);
    connect(&Acciones::instance(), &Acciones::registrada, this, &MDI_ppal::refreshEntries);
    connect(&Acciones::instance(), &Acciones::quitada, this, &MDI_ppal::refreshEntries);

    // The toolbar starts shown, whatever the flag held before. The handler is connected only
    // afterwards; a toolbar that still differs is put right by updateStatusBar on the clock's next
    // tick.
    ToolbarFlag::set(true);
    connect(&ToolbarFlag::instance(), &ToolbarFlag::changed, this, &MDI_ppal::followToolbarFlag);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(20000);
    connect(m_timer1, &QTimer::timeout, this, &MDI_ppal::Timer1_Timer);
    m_timer1->start();

    m_clock = new QTimer(this);
    // The lock keys are polled, so this interval is about how late a change of theirs can show.
    m_clock->setInterval(500);
    connect(m_clock, &QTimer::timeout, this, &MDI_ppal::updateStatusBar);
    m_clock->start();

    m_tcp = new MessageListener(this);
    m_anuncio = new StationAnnouncement(this);
    connect(m_tcp, &MessageListener::messageReceived, this,
            [this](const QString &texto) { Agrego_Texto(QStringLiteral("CLIENTE"), texto); });
    // Announced once it listens, whether at once or after the port was freed.
    connect(m_tcp, &MessageListener::escuchando, m_anuncio, &StationAnnouncement::start);
    // Comes last because listening may begin at once, and the signal would be lost if the
    // announcement were not yet connected.
    abrirpuerto();
}

MDI_ppal::~MDI_ppal()
{
    // Another main window may have put its own area in the registry since; only this window's own
    // is cleared.
    if (WindowRegistry::mdiArea() == m_mdi)
        WindowRegistry::setMdiArea(nullptr);
}

// Keeps the address of the entry, so the row passed must live as long as the window.
QAction *MDI_ppal::addEntry(QMenu *menu, const Entry &e)
{
    QAction *a = e.kind == K::Separator ? menu->addSeparator()
                                        : menu->addAction(QString::fromUtf8(e.caption));
    a->setObjectName(QString::fromUtf8(e.name));
    // A separator gets its object name but no handler and no place in m_entries, so refreshEntries
    // does not touch it.
    if (e.kind != K::Separator) {
        connect(a, &QAction::triggered, this, [this, &e] { run(e); });
        m_entries.append({a, &e});
    }
    return a;
}

void MDI_ppal::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Accepts the menu bar or a menu. Both can add a menu, but they share no base class that
    // declares it, so the cast picks the right one. Nothing else may be passed as the parent, as
    // the second cast is not checked.
    auto addMenu = [this](QWidget *into, const char *name, const char *caption) {
        QMenu *m = new QMenu(QString::fromUtf8(caption), into);
        m->setObjectName(QString::fromUtf8(name));
        if (auto *b = qobject_cast<QMenuBar *>(into))
            b->addMenu(m);
        else
            static_cast<QMenu *>(into)->addMenu(m);
        return m;
    };
    auto fill = [this](QMenu *m, const std::vector<E> &entries) {
        for (const E &e : entries)
            addEntry(m, e);
    };

    fill(addMenu(bar, "archivo", "&Datos"), datos());
    // The action is found by the object name that addEntry took from the table. The row "salir"
    // must therefore stay in datos(), and the menu must be filled before this line.
    findChild<QAction *>(QStringLiteral("salir"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    fill(addMenu(bar, "Operaciones", "&Operaciones"), operaciones());
    fill(addMenu(bar, "formato_menu", "&Formatos"), formatos());
    QMenu *fact = addMenu(bar, "facturacion_menu", "&Facturación");
    for (const Menu &sub : facturacion())
        fill(addMenu(fact, sub.name, sub.caption), sub.entries);
    fill(addMenu(bar, "edicion", "&Utilitarios"), utilitarios());
}

void MDI_ppal::buildToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    // This action is the one Qt offers in a main window's context menu to hide a toolbar.
    // Disabled, it leaves the flag in charge.
    m_toolbar->toggleViewAction()->setEnabled(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    // ImageList2: the pictures are the desktop style's own.
    static const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_FileDialogDetailedView, QStyle::SP_DirHomeIcon,
        QStyle::SP_FileDialogContentsView, QStyle::SP_DriveNetIcon,
        QStyle::SP_FileDialogStart,        QStyle::SP_DesktopIcon,
        QStyle::SP_FileDialogListView,     QStyle::SP_DialogHelpButton,
        QStyle::SP_MessageBoxInformation,  QStyle::SP_DialogCloseButton};
    // Some of the style's pictures come only small: each is drawn at the toolbar's size, so
    // that all ten stand the same size.
    const auto aTamano = [this](QStyle::StandardPixmap sp) {
        const QSize t = m_toolbar->iconSize();
        const QPixmap p = style()->standardIcon(sp).pixmap(t);
        if (p.size() == t)
            return QIcon(p);
        // An icon may give a smaller picture than asked for. With 32 by 32 wanted, one of 24 by 16
        // is scaled to 32 by 21 and drawn (32 - 21) / 2 = 5 pixels from the top, with transparent
        // bands above and below.
        const QPixmap grande = p.scaled(t, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap lienzo(t);
        lienzo.fill(Qt::transparent);
        // The painter is a temporary that ends with this statement, so the canvas is no longer
        // being painted on when the icon is made from it.
        QPainter(&lienzo).drawPixmap((t.width() - grande.width()) / 2,
                                     (t.height() - grande.height()) / 2, grande);
        return QIcon(lienzo);
    };
    int i = 0;
    for (const E &e : botones()) {
        QAction *a = m_toolbar->addAction(aTamano(pictures[i++]), QString::fromUtf8(e.caption));
        a->setObjectName(QString::fromUtf8(e.name));
        // The button takes its action's name, so that either can be found by it.
        if (QWidget *b = m_toolbar->widgetForAction(a))
            b->setObjectName(QString::fromUtf8(e.name));
        connect(a, &QAction::triggered, this, [this, &e] { run(e); });
        // Kept in the same list as the menu items, so one refreshEntries serves both.
        m_entries.append({a, &e});
    }
}

void MDI_ppal::buildStatusBar()
{
    QStatusBar *s = statusBar();
    s->setObjectName(QStringLiteral("StatusBar1"));
    s->setSizeGripEnabled(true);
    // Panel 0 holds the greeting, 1 the date, 2 the time and 3 to 5 the lock keys. updateStatusBar
    // reaches them by these positions, so all six must exist before its first call.
    for (int i = 1; i <= 6; ++i) {
        auto *p = new QLabel(s);
        p->setObjectName(QStringLiteral("StatusBar1_%1").arg(i));
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Sunken);
        p->setContentsMargins(4, 0, 4, 0);
        // The greeting takes the spare width on the left. The others are permanent widgets, which
        // Qt keeps at the right and does not cover with a temporary message.
        if (i == 1)
            s->addWidget(p, 1);
        else
            s->addPermanentWidget(p);
        m_panels << p;
    }
    m_panels[0]->setText(QStringLiteral("Bienvenido al sistema hoy es :"));
    updateStatusBar();
}

void MDI_ppal::updateStatusBar()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[1]->setText(now.toString(QStringLiteral("dd/MM/yyyy")));
    m_panels[2]->setText(now.toString(QStringLiteral("hh:mm")));
    // A key panel shows its name, dimmed while the key is off; empty where
    // the desktop does not tell the states.
    const LockKeys k = LockKeys::read();
    const std::pair<const char *, bool> keys[] = {
        {"MAYÚS", k.caps}, {"NUM", k.num}, {"DESPL", k.scroll}};
    for (int i = 0; i < 3; ++i) {
        QLabel *p = m_panels[3 + i];
        p->setText(k.known ? QString::fromUtf8(keys[i].first) : QString());
        // Where the states are unknown the three flags are false, so the empty panel is disabled
        // as well.
        p->setEnabled(keys[i].second);
    }
    // A window that wrote the session flag directly is followed here.
    followToolbarFlag();
}

// Goes over all entries instead of the one that changed, so the four signals can share it and it
// may be called again at will.
void MDI_ppal::refreshEntries()
{
    for (const auto &[action, entry] : std::as_const(m_entries))
        action->setEnabled(available(*entry));
}

void MDI_ppal::followToolbarFlag()
{
    // Equal values mean disagreement: hidden is true while the flag says visible, or both are
    // false. When the two agree nothing is done, which matters because this runs twice a second.
    // isHidden is used because isVisible would also be false while the main window itself is not
    // shown.
    if (m_toolbar && m_toolbar->isHidden() == ToolbarFlag::visible())
        m_toolbar->setVisible(ToolbarFlag::visible());
}

void MDI_ppal::run(const Entry &e)
{
    switch (e.kind) {
    case K::Window: {
        // A refusal ends the click here, before the flag is changed or the window is shown.
        if (!Mensajes::procede(AccessCheck::permiso(e.rule)))
            return;
        const QString name = QString::fromUtf8(e.target);
        // Lowered before the window is shown, so whatever that window does with the flag while it
        // opens comes later and stands.
        if (e.toolbar == T::HiddenBefore)
            ToolbarFlag::set(false);
        QWidget *w = WindowRegistry::show(name);
        if (!w && e.toolbar == T::HiddenBefore)
            ToolbarFlag::set(true); // nothing opened that would show it again
        // Here the flag drops after the opening and overrides what the window set meanwhile. If
        // nothing opened, the toolbar stays as it was.
        if (w && e.toolbar == T::HiddenAfter)
            ToolbarFlag::set(false);
        break;
    }
    case K::Action:
        Acciones::ejecutar(QString::fromUtf8(e.target));
        break;
    case K::Exit:
        // Goes through closeEvent, where an open child window or the user's answer can still stop
        // the exit.
        close();
        break;
    case K::Calculator:
        startCalculator();
        break;
    // No click arrives here: available keeps an Off entry disabled, and a separator has no
    // handler. The cases complete the switch.
    case K::Off:
    case K::Separator:
        break;
    }
}

const QStringList &MDI_ppal::calculators()
{
    // Tried in this order; the first one found installed is started.
    static const QStringList c = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                  QStringLiteral("galculator"), QStringLiteral("qalculate-gtk")};
    return c;
}

// False when no calculator is found or the one found does not start; the next in the list is not
// tried then. The process is detached, so it outlives this program.
bool MDI_ppal::startCalculator()
{
    for (const QString &c : calculators()) {
        const QString path = QStandardPaths::findExecutable(c);
        if (!path.isEmpty())
            return QProcess::startDetached(path, {});
    }
    return false;
}

void MDI_ppal::Timer1_Timer()
{
    // A failed re-read keeps the row last read. It is said once, not every
    // 20 seconds while the server stays away.
    try {
        ConfiguracionDatos::releer();
        // A success clears the mark, so a later outage is told again. Failures at 20 and 40
        // seconds give one box; after a success at 60, a failure at 80 gives a second.
        m_timerFailing = false;
    } catch (const DbError &e) {
        if (!m_timerFailing) {
            // Set before the box is shown: should the timer fire again while the box waits, that
            // failure finds the mark already set and opens no second box.
            m_timerFailing = true;
            Mensajes::mostrarError(e);
        }
    }
}

// No row, a value that is not a number and a database error all give 0, so closeEvent then takes
// the way out without the fiscal steps.
int MDI_ppal::readFiscalSwitch()
{
    try {
        const QVariantList fiscal = ConfiguracionDatos::leer({QStringLiteral("fiscal")});
        if (!fiscal.isEmpty())
            return fiscal.front().toInt();
    } catch (const DbError &) {
        // Without the row (or without the server) there is no fiscal port to release.
    }
    return 0;
}

void MDI_ppal::closeWithoutAsking()
{
    // Set before close(), so that closeEvent takes its short way, without the question or the
    // fiscal steps. The children are still asked to close, but one that refuses no longer stops
    // the exit.
    m_closeWithoutAsking = true;
    m_mdi->closeAllSubWindows();
    close();
}

void MDI_ppal::closeEvent(QCloseEvent *event)
try {
    if (m_closeWithoutAsking) {
        m_anuncio->withdraw();
        event->accept();
        return;
    }
    // The child windows close first, each its own way; one that refuses stops the exit.
    m_mdi->closeAllSubWindows();
    // closeAllSubWindows returns no result, so the outcome is read from the list: a subwindow that
    // is still there and not hidden has refused. Hidden ones do not hold up the exit.
    const auto subs = m_mdi->subWindowList();
    if (std::any_of(subs.begin(), subs.end(), [](QMdiSubWindow *s) { return !s->isHidden(); })) {
        // Without this the event would stay accepted and the main window would close over the
        // child that refused.
        event->ignore();
        return;
    }
    // Asked once the children have closed, so after a No the program goes on with its child
    // windows already gone.
    if (Mensajes::MsgBox(QStringLiteral("Desea Salir del programa"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("Salir")) != Mensajes::vbYes) {
        event->ignore();
        return;
    }
    // The other workstations stop offering this one while the connection is still there.
    m_anuncio->withdraw();
    // Only the value 1 takes the fiscal way out. With any other the event is accepted and the
    // window closes without the goodbye box.
    if (readFiscalSwitch() == 1) {
        // The fiscal printer's part releases its port.
        Acciones::ejecutar(QStringLiteral("Salida fiscal"));
        // Nothing more is read on the way out; the goodbye box waits for the
        // person, and the connection is closed last, once nothing can need it.
        m_timer1->stop();
        Mensajes::MsgBox(QStringLiteral("¡Hasta Luego!"),
                         Mensajes::vbInformation + Mensajes::vbOKOnly,
                         QStringLiteral("Finalizando Sistema"));
        Modulo_Abrir::cerrarConexion(Modulo_Abrir::Conexion);
        event->accept();
        Programa::terminar(0);
        return;
    }
    event->accept();
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
}

void MDI_ppal::abrirpuerto()
{
    const WorkstationSettings s = WorkstationSettings::load();
    // A number outside the range of ports leaves the port closed. Without this test the cast below
    // would wrap it: 65536 would become 0 and 70000 would become 4464.
    if (s.messagePort < 0 || s.messagePort > 65535)
        return;
    // The port and the networks are given before the opening, so that listening starts with both
    // in place.
    m_tcp->setPort(quint16(s.messagePort));
    m_tcp->setRedes(MessageListener::leerRedes(s.messageNetworks));
    m_tcp->abrirpuerto();
}

void MDI_ppal::reabrirpuerto()
{
    // Works with what the listener was given before; the settings are not loaded again here.
    m_tcp->reabrirpuerto();
}

void MDI_ppal::Agrego_Texto(const QString &etiqueta, const QString &recibido)
{
    Q_UNUSED(etiqueta); // the sender's name is inside the text already
    // The window is loaded first and shown last, so it appears with the text already in it. The
    // cast gives null when nothing was loaded or the window is of another type, and then nothing
    // is shown.
    if (auto *m = qobject_cast<Mensajeria *>(WindowRegistry::load(QStringLiteral("Mensajeria")))) {
        m->agregar(recibido);
        WindowRegistry::show(QStringLiteral("Mensajeria"));
    }
    // A listener found stopped after a message is opened again, so that the next message can
    // arrive.
    if (!m_tcp->isListening())
        reabrirpuerto();
}
