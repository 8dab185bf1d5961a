// What the windows' actions cost on the generated database: the real windows,
// registered as the program registers them, driven as the tests drive them
// (offscreen, message boxes answered by script), in a fresh process after a
// login.
//
//   dovrana-bench-actions --socket PATH --account A [--runs N] [--only TEXT]   (password on stdin)
//
// For each action: its median time over the runs (after one warm-up; one run
// only for an action whose warm-up took over 10 s) and the bytes the server
// sent for it on the program's two connections.
#include "Catalogues.h"
#include "Clients.h"
#include "Consultation.h"
#include "Core.h"
#include "DbError.h"
#include "Fiscal.h"
#include "Gui.h"
#include "Inventory.h"
#include "ManagementReports.h"
#include "Options.h"
#include "Purchases.h"
#include "Report.h"
#include "Sales.h"
#include "Acciones.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "Settings.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QAbstractButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <unistd.h>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double bytesSent()
{
    double total = 0;
    for (const QString &c : {Modulo_Abrir::Conexion, Modulo_Abrir::Conexion_Local}) {
        QSqlQuery q(QSqlDatabase::database(c));
        q.exec("select variable_value from information_schema.session_status where variable_name = 'BYTES_SENT'");
        total += q.next() ? q.value(0).toDouble() : 0;
    }
    return total;
}

QString loadAverage()
{
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 2) : QString("?");
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Types the text key by key, as a person does; each key may search.
void typeInto(QWidget *w, const QString &name, const QString &text)
{
    auto *e = w->findChild<QWidget *>(name);
    if (!e)
        throw DbError(-1, "no control " + name);
    e->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(e)) {
        line->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(e, &erase);
    }
    for (const QChar ch : text) {
        const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &release);
    }
    settle();
}

template <typename T = QWidget> T *control(QWidget *w, const QString &name)
{
    T *c = Gui::find<T>(w, name);
    if (!c)
        throw DbError(-1, "no control " + name);
    return c;
}

void press(QWidget *w, const QString &name)
{
    Gui::click(control<QAbstractButton>(w, name));
    settle();
}

// Clicks the grid's row whose first column reads the text.
void pickRow(QWidget *w, const QString &grid, const QString &text)
{
    QTableView *g = control<QTableView>(w, grid);
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        const QModelIndex i = g->model()->index(r, 0);
        if (i.data().toString() == text) {
            g->scrollTo(i);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
            settle();
            return;
        }
    }
    throw DbError(-1, "no row " + text + " in " + grid);
}

void clickCell(QWidget *w, const QString &grid, int row, int column)
{
    QTableView *g = control<QTableView>(w, grid);
    const QModelIndex i = g->model()->index(row, column);
    if (!i.isValid())
        throw DbError(-1, "no cell in " + grid);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    settle();
}

// A window not built yet, with the buttons other windows press on it: the
// waiting list's pick is then measured up to the hand-off.
void standIn(const QString &name, const QStringList &buttons)
{
    if (WindowRegistry::isRegistered(name))
        return;
    WindowRegistry::registerWindow(name, [buttons] {
        auto *w = new QWidget;
        for (const QString &b : buttons)
            (new QPushButton(b, w))->setObjectName(b);
        return w;
    });
}

// Chooses the item in a list as a person does: the list's own pick.
void choose(QWidget *w, const QString &list, const QString &item)
{
    auto *c = control<QComboBox>(w, list);
    c->setCurrentIndex(c->findText(item));
    emit c->activated(c->currentIndex());
    settle();
}

// Presses the report viewer's export and answers its save dialog.
void exportReport(ScriptedBoxes &boxes, const QString &viewer, const QString &path)
{
    QWidget *w = WindowRegistry::find(viewer);
    if (!w || !w->isVisible())
        throw DbError(-1, "no report window " + viewer);
    boxes.answer(path);
    press(w, "exportar");
    if (!QFile::exists(path))
        throw DbError(-1, "no PDF written by " + viewer + "; last box: " +
                              (boxes.count() ? boxes.last().prompt.left(90) : QString()));
    QFile::remove(path);
}

struct Action
{
    QString name;
    std::function<void()> prepare; // untimed, before each run
    std::function<void()> run;
    std::function<void()> after;   // untimed, after each run
    int runs = 0;                  // 0: as many as the others
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const Options option(args);
    const QString socket = option("--socket"), account = option("--account");
    const int runs = std::max(1, option("--runs", "5").toInt());
    const QString only = option("--only"); // the actions whose name holds it
    if (socket.isEmpty() || account.isEmpty()) {
        std::fprintf(stderr, "usage: dovrana-bench-actions --socket PATH --account A [--runs N] [--only TEXT]\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    WorkstationSettings s;
    s.server = {"localhost", 3306, socket, account, QString::fromStdString(password)};
    s.local = s.server;
    s.save();

    registerCoreWindows();
    registerFiscal();
    registerCatalogueWindows();
    registerClientWindows();
    registerSearchWindows();
    registerInventoryWindows();
    registerSalesWindows();
    registerConsultationWindows();
    registerPurchaseWindows();
    registerManagementReportWindows();
    ScriptedBoxes boxes;

    std::vector<Action> actions;
    // Every window a menu opens, each from closed.
    const QStringList notOpened{"frmSplash", "Form_Login", "MDI_ppal"};
    QStringList names = WindowRegistry::names();
    names.sort();
    for (const QString &n : names) {
        if (notOpened.contains(n))
            continue;
        actions.push_back({"open " + n, [] {}, [n] {
                               WindowRegistry::show(n);
                               settle();
                           },
                           [n] {
                               WindowRegistry::unload(n);
                               settle();
                           }});
    }
    auto search = [](const QString &listName, const QString &item, const QString &box, const QString &word) {
        return [=] {
            QWidget *w = WindowRegistry::show("Busqueda_general");
            if (!listName.isEmpty()) {
                auto *c = w->findChild<QComboBox *>(listName);
                c->setCurrentIndex(c->findText(item));
                emit c->activated(c->currentIndex());
            }
            typeInto(w, box, word);
        };
    };
    actions.push_back({"general search: owner's name \"María\"",
                       [] { WindowRegistry::show("Busqueda_general"); settle(); },
                       search("BuscarPor", "Nombre", "Palabra", "María"), [] {}});
    actions.push_back({"general search: animal's name \"Luna\"",
                       [] { WindowRegistry::show("Busqueda_general"); settle(); },
                       search({}, {}, "Palabra1", "Luna"), [] {}});

    // The waiting list's pick of a day's first visit, for the consultation
    // and for invoicing.
    static QDate busyDay;
    for (const char *option : {"Option1", "Option2"}) {
        const QString to = option == QLatin1String("Option1") ? "the consultation" : "invoicing";
        actions.push_back({"waiting-list pick for " + to,
                           [option] {
                               QWidget *w = WindowRegistry::show("ListaEspera");
                               control<QDateEdit>(w, "DTPicker1")->setDate(busyDay);
                               press(w, "Image2");
                               control<QRadioButton>(w, option)->click();
                           },
                           [] { clickCell(WindowRegistry::find("ListaEspera"), "RejaConsulta", 0, 1); },
                           [] {
                               for (const char *n : {"ListaEspera", "Consulta", "Form_venta"})
                                   WindowRegistry::unload(n);
                               settle();
                           }});
    }

    // What the inventory report's viewer reads, without laying the report
    // out: its template and its statements, on the connection it names.
    actions.push_back({"inventory report's reading (statements only)", [] {},
                       [] {
                           const ReportTemplate t =
                               ReportTemplate::load(Report::folder() + "/RP_Inventario.rpt");
                           for (const ReportQuery &q : t.queries)
                               Modulo_Abrir::nuevo(t.connection == ReportTemplate::Connection::Server
                                                       ? Modulo_Abrir::Conexion
                                                       : Modulo_Abrir::Conexion_Local)
                                   ->open(q.statement);
                       },
                       [] {}});

    // "Nueva Factura" in a sales window already open.
    actions.push_back({"new sale (\"Nueva Factura\")",
                       [] {
                           WindowRegistry::show("Form_venta");
                           settle();
                       },
                       [] { press(WindowRegistry::find("Form_venta"), "boton_nuevo"); },
                       [] {
                           WindowRegistry::unload("Form_venta");
                           settle();
                       }});

    // An owner saved, changed with a key change, and deleted: each run an
    // owner of its own, its key above the generated ones so that the owners'
    // list shows it. The three actions take the runs' owners in turn.
    const qint64 base = QDateTime::currentSecsSinceEpoch() % 4 * 200;
    auto key = [base](int run, int step) { return QString("V-99999%1").arg(base + 2 * run + step, 3, 10, QChar('0')); };
    auto owner = [] { return WindowRegistry::show("Add_Propietarios"); };
    static int saved = 0, changed = 0, deleted = 0;
    actions.push_back({"owner saved",
                       [=] {
                           QWidget *w = owner();
                           press(w, "Nuevo");
                           typeInto(w, "Cedula", key(++saved, 0));
                           Gui::enter(control(w, "Cedula"));
                           typeInto(w, "Nombre", "Ana");
                           typeInto(w, "Apellido", "Rojas");
                           typeInto(w, "Ocupacion", "Docente");
                           typeInto(w, "Direccion", "Calle 1");
                       },
                       [=] { press(owner(), "Aceptar"); }, [] {}});
    actions.push_back({"owner changed, with a key change",
                       [=] {
                           QWidget *w = owner();
                           press(w, "Buscar");
                           pickRow(w, "RejaConsulta", key(++changed, 0));
                           typeInto(w, "Cedula", key(changed, 1));
                       },
                       [=] { press(owner(), "bton_modificar"); }, [] {}});
    actions.push_back({"owner deleted",
                       [=] {
                           QWidget *w = owner();
                           press(w, "Buscar");
                           pickRow(w, "RejaConsulta", key(++deleted, 1));
                       },
                       [=] { press(owner(), "Eliminar"); }, [] {}});
    // An animal changed: the newest animal of the list, its colour.
    static int painted = 0;
    auto animal = [] { return WindowRegistry::show("Add_Mascota"); };
    actions.push_back({"animal changed",
                       [=] {
                           QWidget *w = animal();
                           press(w, "Buscar");
                           choose(w, "BuscarPor", "Nombre Mascota");
                           typeInto(w, "Palabra", "Luna");
                           clickCell(w, "RejaConsulta", 0, 1);
                           typeInto(w, "Color_T", QString("Pinto %1").arg(++painted));
                       },
                       [=] { press(animal(), "bton_modificar"); }, [] {}});
    // The animal list staged and its report written as PDF. Each run stages
    // every animal of the clinic, so it runs once after the warm-up.
    actions.push_back({"animal list staged, report to PDF", [=] { animal(); },
                       [&boxes, pdf = dir.path() + "/mascotas.pdf", animal] {
                           press(animal(), "Image8");
                           exportReport(boxes, "RPT_Mascotas", pdf);
                       },
                       [] {
                           WindowRegistry::unload("RPT_Mascotas");
                           settle();
                       },
                       1});
    // A catalogue record saved: a new vaccine.
    static int vaccines = 0;
    const QString vaccineBase = QString("Vacuna %1").arg(QDateTime::currentSecsSinceEpoch());
    auto vacunas = [] { return WindowRegistry::show("Form_vacunas"); };
    actions.push_back({"catalogue record saved (a vaccine)",
                       [=] {
                           QWidget *w = vacunas();
                           press(w, "Toolbar1_1");
                           typeInto(w, "Text_Datos_0", QString("%1-%2").arg(vaccineBase).arg(++vaccines));
                       },
                       [=] { press(vacunas(), "Toolbar1_2"); }, [] {}});
    // The diagnosis sheet of an animal of an owner called "María", printed
    // (staged, and its report written as PDF).
    auto sheet = [] { return WindowRegistry::show("Form_Formato_Diagnostico"); };
    actions.push_back({"diagnosis sheet printed, report to PDF",
                       [=] {
                           QWidget *w = sheet();
                           choose(w, "BuscarPor", "Nombre");
                           typeInto(w, "Palabra", "María");
                           clickCell(w, "RejaConsulta", 0, 1);
                           clickCell(w, "RejaConsulta2", 0, 1);
                       },
                       [&boxes, pdf = dir.path() + "/diagnostico.pdf", sheet] {
                           press(sheet(), "Command1");
                           exportReport(boxes, "RPT_FormatoDiagnositco", pdf);
                       },
                       [] {
                           WindowRegistry::unload("RPT_FormatoDiagnositco");
                           settle();
                       }});
    actions.push_back({"fiscal X report", [] {}, [] { Acciones::ejecutar("Reporte X"); settle(); }, [] {}});

    try {
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    } catch (const DbError &e) {
        std::fprintf(stderr, "login: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    sesion().Nivel_Usuario = QStringLiteral("Admin");
    standIn("Consulta", {"Command4"});
    standIn("Form_venta", {"boton_nuevo", "Bton_Facturar"});
    {
        QSqlQuery q(QSqlDatabase::database(Modulo_Abrir::Conexion));
        q.exec("select fecha from consultas group by fecha order by count(*) desc, fecha desc limit 1");
        busyDay = q.next() ? q.value(0).toDate() : QDate::currentDate();
    }
    WindowRegistry::show("MDI_ppal");
    settle();
    // What reading the counter costs by itself.
    const double b0 = bytesSent();
    const double counter = bytesSent() - b0;

    std::printf("machine: %ld cores, load average %s before\n", sysconf(_SC_NPROCESSORS_ONLN),
                qPrintable(loadAverage()));
    std::printf("runs: %d after one warm-up; median time, median bytes the server sent\n", runs);
    std::printf("%-52s %10s %12s\n", "action", "ms", "bytes");
    int over = 0;
    for (const Action &a : actions) {
        if (!a.name.contains(only))
            continue;
        std::vector<double> ms, bytes;
        QString box; // what the last run told the user, if anything
        try {
            int n = a.runs ? a.runs : runs;
            for (int i = 0; i <= n; ++i) {
                a.prepare();
                const int shown = boxes.count();
                const double before = bytesSent();
                QElapsedTimer t;
                t.start();
                a.run();
                const double elapsed = double(t.nsecsElapsed()) / 1e6;
                const double sent = bytesSent() - before - counter;
                box = boxes.count() > shown ? boxes.last().prompt.trimmed() : QString();
                a.after();
                if (i > 0) {
                    ms.push_back(elapsed);
                    bytes.push_back(sent);
                }
                // An action whose warm-up took over 10 s (a report of every
                // owner) is measured once more only, so that a run of the
                // benchmark stays within minutes.
                if (i == 0 && elapsed > 10000)
                    n = 1;
            }
        } catch (const DbError &e) {
            std::printf("%-52s error %d: %s\n", qPrintable(a.name), e.number(), qPrintable(e.description()));
            continue;
        }
        const double m = median(ms);
        over += m > 100;
        std::printf("%-52s %10.1f %12.0f%s\n", qPrintable(a.name), m, median(bytes), m > 100 ? "  over 100 ms" : "");
        if (!box.isEmpty() && !a.name.startsWith("open "))
            std::printf("    box: %s\n", qPrintable(box.left(70)));
    }
    std::printf("message boxes answered: %d\n", boxes.count());
    std::printf("actions over 100 ms: %d; load average %s after\n", over, qPrintable(loadAverage()));
    WindowRegistry::unloadAll();
    settle();
    Modulo_Abrir::cerrarTodo();
    return 0;
}
