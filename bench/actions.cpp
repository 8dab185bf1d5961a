// What the windows' actions cost on the generated database: every window of
// the program, registered by the program's own list (registerAllWindows),
// driven as the tests drive them (offscreen, message boxes answered by
// script), in a fresh process after a login, with fiscal printing on and the
// virtual printer in a folder of the run's own.
//
//   dovrana-bench-actions --socket PATH --account A [--runs N] [--only TEXT]   (password on stdin)
//
// For each action: its median time over the runs (after one warm-up; one run
// only for an action whose warm-up took over 10 s) and the bytes the server
// sent for it on every connection of the program (the windows' own, and the
// ones the grids count on), the action ending when those background reads
// have ended and their results are in. The program runs under an account of
// the run's own, a copy of the clinic's (ActionMeasure): other clients of the
// clinic's account may work beside it, and are neither counted nor waited
// for; beside the bytes, the rows the server's tables gave up for it on
// those connections (Rows_read). A report viewer is timed with its staging,
// from the click that stages it to the shown page, as the program's own code
// for it stages it, and gets its parameters as its printing window passes
// them (ReportStaging; the line says what was staged). An action over 100 ms or 1 MB is run once
// more, untimed, with the server's log of statements on, and its line is
// followed by what it sent the server.
#include "Acciones.h"
#include "ActionMeasure.h"
#include "DbError.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Options.h"
#include "ReportStaging.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "Stats.h"
#include "Ventanas.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <iostream>
#include <unistd.h>

namespace {

using namespace ActionMeasure;
using Stats::loadAverage;
using Stats::median;
using namespace WindowDriver;

struct Action
{
    QString name;
    std::function<void()> prepare; // untimed, before each run
    std::function<void()> run;
    std::function<void()> after;           // untimed, after each run
    int runs = 0;                          // 0: as many as the others
    std::function<void()> setUp = nullptr; // untimed, once before the first run
    bool received = false;                 // the bytes the server received told too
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
        std::fprintf(
            stderr,
            "usage: dovrana-bench-actions --socket PATH --account A [--runs N] [--only TEXT]\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    QString runAccount, why;
    if (!openRunAccount(socket, account, &runAccount, &why)) {
        std::fprintf(stderr, "the run's account: %s\n", qPrintable(why));
        dropRunAccount();
        return 1;
    }
    // The run's account goes with the run, however it ends.
    struct Drop
    {
        ~Drop() { dropRunAccount(); }
    } drop;
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    WorkstationSettings s;
    s.server = {"localhost", 3306, socket, runAccount, QString::fromStdString(password)};
    s.local = s.server;
    s.save();

    registerAllWindows();
    ScriptedBoxes boxes;

    try {
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    } catch (const DbError &e) {
        std::fprintf(stderr, "login: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    sesion().Nivel_Usuario = QStringLiteral("Admin");
    // Fiscal printing on for the run, put back as it was at the end.
    QVariant fiscalBefore;
    {
        QSqlQuery q(QSqlDatabase::database(Modulo_Abrir::Conexion));
        q.exec("select fiscal from configuracion limit 1");
        fiscalBefore = q.next() ? q.value(0) : QVariant();
        q.exec("update configuracion set fiscal = 1");
    }
    standIn("Consulta", {"Command4"});
    standIn("Form_venta", {"boton_nuevo", "Bton_Facturar"});
    // The day of the most consultations, for the waiting list.
    static QDate busyDay;
    {
        QSqlQuery q(QSqlDatabase::database(Modulo_Abrir::Conexion));
        q.exec("select fecha from consultas group by fecha order by count(*) desc, fecha desc "
               "limit 1");
        busyDay = q.next() ? q.value(0).toDate() : QDate::currentDate();
    }

    std::vector<Action> actions;
    // Every window a menu opens, each from closed; a report viewer on what
    // the program stages for it.
    const QStringList notOpened{"frmSplash", "Form_Login", "MDI_ppal"};
    QStringList names = WindowRegistry::names();
    names.sort();
    ReportStaging::Period period;
    try {
        period = ReportStaging::period();
    } catch (const DbError &e) {
        std::fprintf(stderr, "the history's dates: error %d: %s\n", e.number(),
                     qPrintable(e.description()));
        return 1;
    }
    for (const QString &n : names) {
        if (notOpened.contains(n))
            continue;
        ReportStaging::Opening o;
        try {
            o = ReportStaging::opening(n, period);
        } catch (const DbError &e) {
            std::fprintf(stderr, "%s: error %d: %s\n", qPrintable(n), e.number(),
                         qPrintable(e.description()));
            return 1;
        }
        actions.push_back({"open " + n + o.how, o.prepare, o.open, o.after, 0, o.set});
    }
    auto search = [](const QString &listName, const QString &item, const QString &box,
                     const QString &word) {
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
                       [] {
                           WindowRegistry::show("Busqueda_general");
                           settle();
                       },
                       search("BuscarPor", "Nombre", "Palabra", "María"), [] {}});
    actions.push_back({"general search: animal's name \"Luna\"",
                       [] {
                           WindowRegistry::show("Busqueda_general");
                           settle();
                       },
                       search({}, {}, "Palabra1", "Luna"), [] {}});

    // The waiting list's pick of a day's first visit, for the consultation
    // and for invoicing.
    for (const char *option : {"Option1", "Option2"}) {
        const QString to = option == QLatin1String("Option1") ? "the consultation" : "invoicing";
        actions.push_back(
            {"waiting-list pick for " + to,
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

    // A listing's viewer opens on its first rows; its last page reads and
    // lays out the whole listing (20,000 owners), as printing and export do.
    actions.push_back({"owners' list: its last page (the whole listing read)",
                       [] {
                           WindowRegistry::show("RPT_Propietarios");
                           settle();
                       },
                       [] { press(WindowRegistry::find("RPT_Propietarios"), "ultima"); },
                       [] {
                           WindowRegistry::unload("RPT_Propietarios");
                           settle();
                       }});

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

    // A sale's line typed at lines 1, 20 and 50, and a fiscal sale of 1, 20
    // and 50 lines accepted. The lines before the one timed (and, for the
    // acceptance, the customer and the cash) are typed beforehand, untimed;
    // a line is timed from its code typed to "Procesar" returned, "ACEPTAR"
    // from the click to its return: the sale stored, printed on the run's
    // virtual printer and its invoice shown. Fifty stocked goods, an owner of
    // the history as customer.
    static QStringList goods;
    static QString customer;
    const auto saleSetUp = [] {
        QSqlQuery q(QSqlDatabase::database(Modulo_Abrir::Conexion));
        q.exec("select cod_producto from productos where id_tipoproducto = 1 and cantidad >= 30 "
               "order by cod_producto limit 50");
        goods.clear();
        while (q.next())
            goods << q.value(0).toString();
        q.exec("select cedulapk from propietarios where cedulapk like 'V-%' order by cedulapk "
               "limit 1");
        customer = q.next() ? q.value(0).toString().mid(2) : QString();
        if (goods.size() < 50 || customer.isEmpty())
            throw DbError(-1, "no 50 stocked goods or no owner for the sale");
    };
    const auto typeLine = [](QWidget *w, const QString &code) {
        typeInto(w, "Text_codigo", code);
        Gui::enter(control(w, "Text_codigo"));
        typeInto(w, "Text_cantidad", "1");
        Gui::enter(control(w, "Text_cantidad"));
        Gui::enter(control(w, "Text_descuento"));
        press(w, "Boton_Procesar");
    };
    const auto saleOf = [typeLine](int lines) {
        QWidget *w = WindowRegistry::show("Form_venta");
        press(w, "boton_nuevo");
        for (int i = 0; i < lines; ++i)
            typeLine(w, goods[i]);
        return w;
    };
    const auto closeSale = [] {
        for (const char *n : {"Form_factura", "Form_venta"})
            WindowRegistry::unload(n);
        settle();
    };
    for (const int n : {1, 20, 50}) {
        actions.push_back(
            {QString("sale line %1 typed (code, quantity, \"Procesar\")").arg(n),
             [saleOf, n] { saleOf(n - 1); },
             [typeLine, n] { typeLine(WindowRegistry::find("Form_venta"), goods[n - 1]); },
             closeSale, 0, saleSetUp});
        actions.push_back({QString("fiscal sale of %1 lines accepted (\"ACEPTAR\")").arg(n),
                           [saleOf, n] {
                               QWidget *w = saleOf(n);
                               press(w, "boton_cobrar");
                               typeInto(w, "Text_Datos_0", customer);
                               Gui::enter(control(w, "Text_Datos_0"));
                               settle();
                               typeInto(w, "Text_efectivo",
                                        control<QLineEdit>(w, "Tex_mt")->text());
                               Gui::enter(control(w, "Text_efectivo"));
                               settle();
                               if (!control<QPushButton>(w, "boton_aceptar")->isEnabled())
                                   throw DbError(-1, "\"ACEPTAR\" not enabled; total " +
                                                         control<QLineEdit>(w, "Tex_mt")->text());
                           },
                           [] { press(WindowRegistry::find("Form_venta"), "boton_aceptar"); },
                           closeSale, 0, saleSetUp, true});
    }

    // An owner saved, changed with a key change, and deleted: each run an
    // owner of its own, its key above the generated ones so that the owners'
    // list shows it. The three actions take the runs' owners in turn.
    const qint64 base = QDateTime::currentSecsSinceEpoch() % 4 * 200;
    auto key = [base](int run, int step) {
        return QString("V-99999%1").arg(base + 2 * run + step, 3, 10, QChar('0'));
    };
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
    // Each run's owner stands ready before it, whichever runs came before
    // (the untimed run of an action over the limits takes one more).
    auto asegurar = [](const QString &clave) {
        Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                               "insert ignore into propietarios (cedulapk, nombre, apellido, "
                               "ocupacion, direccionh, status) values (?, 'Ana', 'Rojas', "
                               "'Docente', 'Calle 1', 'activo')",
                               {clave});
    };
    // The search, the typing and the pick are what the clerk waits for as
    // much as the save: they are timed with it.
    actions.push_back({"owner changed, with a key change",
                       [=] {
                           owner();
                           asegurar(key(changed + 1, 0));
                       },
                       [=] {
                           QWidget *w = owner();
                           press(w, "Buscar");
                           typeInto(w, "Palabra", key(++changed, 0));
                           pickRow(w, "RejaConsulta", key(changed, 0));
                           typeInto(w, "Cedula", key(changed, 1));
                           press(w, "bton_modificar");
                       },
                       [] {}});
    actions.push_back({"owner deleted",
                       [=] {
                           owner();
                           asegurar(key(deleted + 1, 1));
                       },
                       [=] {
                           QWidget *w = owner();
                           press(w, "Buscar");
                           typeInto(w, "Palabra", key(++deleted, 1));
                           pickRow(w, "RejaConsulta", key(deleted, 1));
                           press(w, "Eliminar");
                       },
                       [] {}});
    // An animal changed: the newest animal of the list, its colour.
    static int painted = 0;
    auto animal = [] { return WindowRegistry::show("Add_Mascota"); };
    actions.push_back({"animal changed", [=] { animal(); },
                       [=] {
                           QWidget *w = animal();
                           press(w, "Buscar");
                           choose(w, "BuscarPor", "Nombre Mascota");
                           typeInto(w, "Palabra", "Luna");
                           clickCell(w, "RejaConsulta", 0, 1);
                           typeInto(w, "Color_T", QString("Pinto %1").arg(++painted));
                           press(w, "bton_modificar");
                       },
                       [] {}});
    // The animal list's report written as PDF. Each run reads every animal
    // of the clinic with its owner, so it runs once after the warm-up.
    actions.push_back({"animal list, report to PDF", [=] { animal(); },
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
                           typeInto(w, "Text_Datos_0",
                                    QString("%1-%2").arg(vaccineBase).arg(++vaccines));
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
    // The fiscal reports, with fiscal printing on: each X after an invoice of
    // the day on the run's printer, the Z closing the day.
    const auto invoiceOnPrinter = [] {
        qint32 status = 0, error = 0;
        mdFPCtrl::OpenFpctrl("COM1");
        for (const char *c : {"i01Nombre: Ana Rojas", "i02Cedula: V-1", "!000000250000002000VACUNA",
                              " 000000300000001000CONSULTA", "101"})
            mdFPCtrl::SendCmd(status, error, c);
        mdFPCtrl::CloseFpctrl();
    };
    actions.push_back({"fiscal X report", invoiceOnPrinter,
                       [] {
                           Acciones::ejecutar("Reporte X");
                           settle();
                       },
                       [] {}});
    actions.push_back({"fiscal Z report", invoiceOnPrinter,
                       [] {
                           Acciones::ejecutar("Reporte Z");
                           settle();
                       },
                       [] {}});

    WindowRegistry::show("MDI_ppal");
    settle();
    // Other clients of the clinic's account, working beside the run.
    int others = 0;
    {
        QSqlQuery q(QSqlDatabase::database("bench_root"));
        q.prepare("select count(*) from information_schema.processlist where user = ?");
        q.addBindValue(account);
        q.exec();
        others = q.next() ? q.value(0).toInt() : 0;
    }
    std::printf("machine: %ld cores, load average %s before\n", sysconf(_SC_NPROCESSORS_ONLN),
                qPrintable(loadAverage()));
    std::printf("the run's account %s; other connections of %s: %d\n", qPrintable(runAccount),
                qPrintable(account), others);
    std::printf("runs: %d after one warm-up; median time, median bytes the server sent, median "
                "rows the server read (Rows_read)\n",
                runs);
    std::printf("%-60s %10s %12s %12s\n", "action", "ms", "bytes", "rows read");
    ActionMeasure::StatementLog log;
    const bool logging = log.open();
    struct Run
    {
        double ms = 0, bytes = 0, received = 0, rows = 0;
        QString box; // what the run told the user, if anything
    };
    // A run of the action; with `reads`, the statements of its timed part
    // (the log on after the untimed preparation).
    const auto once = [&](const Action &a, QStringList *reads = nullptr,
                          int *statements = nullptr) {
        a.prepare();
        if (reads)
            log.start();
        const int shown = boxes.count();
        const Counters before = counters();
        QElapsedTimer t;
        t.start();
        a.run();
        awaitBackground();
        Run r;
        r.ms = double(t.nsecsElapsed()) / 1e6;
        const Counters spent = counters() - before;
        r.bytes = spent.sent;
        r.received = spent.received;
        r.rows = spent.rowsRead;
        if (reads)
            *reads = log.stop(statements);
        r.box = boxes.count() > shown ? boxes.last().prompt.trimmed() : QString();
        a.after();
        return r;
    };
    int over = 0;
    for (const Action &a : actions) {
        if (!a.name.contains(only))
            continue;
        std::vector<double> ms, bytes, received, rows;
        QString box, stagingBox;
        QStringList reads;
        int statements = 0;
        try {
            if (a.setUp) {
                const int shown = boxes.count();
                a.setUp();
                if (boxes.count() > shown)
                    stagingBox = boxes.last().prompt.trimmed();
            }
            int n = a.runs ? a.runs : runs;
            for (int i = 0; i <= n; ++i) {
                const Run r = once(a);
                box = r.box;
                if (i > 0) {
                    ms.push_back(r.ms);
                    bytes.push_back(r.bytes);
                    received.push_back(r.received);
                    rows.push_back(r.rows);
                }
                // An action whose warm-up took over 10 s (a report of every
                // owner) is measured once more only, so that a run of the
                // benchmark stays within minutes.
                if (i == 0 && r.ms > 10000)
                    n = 1;
            }
            // What an action over the limits reads: one more run, untimed,
            // with the server's log of statements on.
            if ((median(ms) > 100 || median(bytes) > 1e6) && logging) {
                once(a, &reads, &statements);
            }
        } catch (const DbError &e) {
            std::printf("%-60s error %d: %s\n", qPrintable(a.name), e.number(),
                        qPrintable(e.description()));
            continue;
        }
        const double m = median(ms);
        const double b = median(bytes);
        over += m > 100 || b > 1e6;
        std::printf("%-60s %10.1f %12.0f %12.0f%s%s\n", qPrintable(a.name), m, b, median(rows),
                    m > 100 ? "  over 100 ms" : "", b > 1e6 ? "  over 1 MB" : "");
        if (a.received)
            std::printf("    the server received %.0f bytes (median)\n", median(received));
        if (!stagingBox.isEmpty())
            std::printf("    staging box: %s\n", qPrintable(stagingBox.left(70)));
        if (!box.isEmpty() && !a.name.startsWith("open "))
            std::printf("    box: %s\n", qPrintable(box.left(70)));
        if (!reads.isEmpty()) {
            std::printf("    reads: %d statements\n", statements);
            for (const QString &r : reads.mid(0, 8))
                std::printf("    %s\n", qPrintable(r.left(150)));
            if (reads.size() > 8)
                std::printf("    (%lld other statements)\n", qlonglong(reads.size() - 8));
        }
    }
    std::printf("message boxes answered: %d\n", boxes.count());
    std::printf("actions over 100 ms or 1 MB: %d; load average %s after\n", over,
                qPrintable(loadAverage()));
    WindowRegistry::unloadAll();
    settle();
    {
        QSqlQuery q(QSqlDatabase::database(Modulo_Abrir::Conexion));
        q.prepare("update configuracion set fiscal = ?");
        q.addBindValue(fiscalBefore);
        q.exec();
    }
    Modulo_Abrir::cerrarTodo();
    return 0;
}
