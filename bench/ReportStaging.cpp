/*
 * Works out how a benchmark opens a given report window: opening() turns a window name into a set
 * of closures that do the work when called. Where present, set reads the data, prepare brings up
 * and fills the window that stages the report, open is the timed part and after unloads the
 * windows. The set step has to run before prepare and open, since they read what it stored through
 * shared pointers. Most openings pass through staged(), which fails unless the viewer is visible
 * at the end. Period supplies the dates, taken from the latest invoice.
 */
#include "ReportStaging.h"

#include "FichaConsulta.h"
#include "ImpresionConsulta.h"
#include "ModeloPaginas.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ProductosInformes.h"
#include "ReportViewerWindow.h"
#include "Settings.h"
#include "Vacunacion.h"
#include "VisorExistencias.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>

#include <initializer_list>
#include <memory>

using namespace WindowDriver;

namespace ReportStaging {

namespace {

RecordsetPtr read(const QString &sql)
{
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, {});
}

// Unloads the windows named at run time first, usually the viewer, then the fixed ones that staged
// it. Empty names are skipped, so callers can leave out `first` and `second`. The last settle()
// lets the closing finish before the next opening starts.
void closeAll(std::initializer_list<const char *> windows, const QString &first = {},
              const QString &second = {})
{
    for (const QString &w : {first, second})
        if (!w.isEmpty())
            WindowRegistry::unload(w);
    for (const char *w : windows)
        WindowRegistry::unload(QString::fromLatin1(w));
    settle();
}

// A window of dates: shown, the dates set.
QWidget *dates(const QString &window, const QDate &from, const QDate &to,
               const QString &fromBox = QStringLiteral("DTPicker1"),
               const QString &toBox = QStringLiteral("DTPicker2"))
{
    // The window is shown and settled before its date boxes are touched, so that whatever its
    // showing sets off cannot overwrite the dates given here. The box names are parameters because
    // the book windows use DTPicker2 and DTPicker3.
    QWidget *w = WindowRegistry::show(window);
    settle();
    control<QDateEdit>(w, fromBox)->setDate(from);
    control<QDateEdit>(w, toBox)->setDate(to);
    return w;
}

// A window of dates and a button that stages: the dates set, the button pressed.
void process(const QString &window, const QDate &from, const QDate &to, const QString &button,
             const QString &fromBox, const QString &toBox)
{
    press(dates(window, from, to, fromBox, toBox), button);
}

// The consultation the printouts show: the latest of the history with the
// most reminders still to apply, with its animal and owner.
FichaConsulta consultation()
{
    // The inner query picks the history with the most pending reminders, the lowest idhistoria
    // winning a tie; the outer one takes its newest consultation, by date and then by id. The left
    // join keeps a consultation whose animal has no matching owner. With no pending reminder the
    // inner query yields NULL, nothing matches, and an empty record is returned.
    RecordsetPtr r = read(QStringLiteral(
        "select c.idhistoria, c.nroconsulta, c.fecha, c.hora, c.sintomas, c.diagnostico, "
        "c.tratamiento, c.diagnostico2, c.indicaciones, c.veterinario, m.nombre as paciente, "
        "m.chip, m.sexo, m.cedulafk, m.color, m.fnacimiento, m.peso, m.placa, "
        "concat_ws(' ', p.nombre, p.apellido) as propietario, p.tlfcasa, p.email "
        "from consultas c join mascotas m on m.idmascota = c.idmascota "
        "left join propietarios p on p.cedulapk = m.cedulafk where c.idhistoria = "
        "(select idhistoria from recordatorios where lower(status) = 'por aplicar' "
        "group by idhistoria order by count(*) desc, idhistoria limit 1) "
        "order by c.fecha desc, c.idconsulta desc limit 1"));
    FichaConsulta f;
    if (r->eof())
        return f;
    auto t = [&r](const char *c) { return r->field(QString::fromLatin1(c)).toString(); };
    f.historia = t("idhistoria");
    f.consulta = t("nroconsulta");
    f.fecha = r->field(QStringLiteral("fecha")).toDate();
    f.hora = r->field(QStringLiteral("hora")).toTime();
    f.sintomas = t("sintomas");
    f.diagnostico = t("diagnostico");
    f.tratamiento = t("tratamiento");
    f.diagnostico2 = t("diagnostico2");
    f.indicaciones = t("indicaciones");
    f.veterinario = t("veterinario");
    f.paciente = t("paciente");
    f.chip = t("chip");
    f.sexo = t("sexo");
    f.cedula = t("cedulafk");
    // Species, breed, prescription and advice are fixed text, not read from the database, so these
    // parts of the printout are the same whichever consultation was found.
    f.especie = QStringLiteral("CANINO");
    f.raza = QStringLiteral("MESTIZO");
    f.propietario = t("propietario");
    f.telefono = t("tlfcasa");
    f.correo = t("email");
    f.color = t("color");
    f.nacimiento = r->field(QStringLiteral("fnacimiento")).toDate();
    f.peso = t("peso");
    f.placa = t("placa");
    f.recipe = QStringLiteral("Amoxicilina 250 mg, una cada 12 horas por 7 días");
    f.recomendaciones = QStringLiteral("Reposo y mucha agua");
    return f;
}

// The viewer shown as the window that prints it shows it: loaded, given
// its parameters, shown.
std::function<void()> withParameters(const QString &window, QString text, int number)
{
    return [=] {
        // The cast gives null both when nothing was loaded and when the window is of another
        // class, so either case ends in the error below.
        auto *v = qobject_cast<ReportViewerWindow *>(WindowRegistry::load(window));
        if (!v)
            throw DbError(-1, "no report window " + window);
        // Captured values are const inside this lambda. Fresh locals give the call variables it
        // may change, and a repeated run starts again from the same values.
        QString t = text;
        int n = number;
        v->PasarParametros(t, n);
        WindowRegistry::show(window);
        settle();
    };
}

int number(const QString &sql)
{
    // max() over an empty table still returns one row, holding NULL, which reads as 0; callers
    // therefore get 0 both for no row and for no value.
    RecordsetPtr r = read(sql);
    return r->eof() ? 0 : r->field(0).toInt();
}

} // namespace

Period period()
{
    // The reports are asked for dates that hold data: the day of the last invoice, and its month
    // from the 1st up to that day. An empty table gives a row with NULL, hence the second test
    // before falling back to today.
    RecordsetPtr r = read(QStringLiteral("select max(fecha) from facturas"));
    const QDate day =
        r->eof() || r->field(0).isNull() ? QDate::currentDate() : r->field(0).toDate();
    return {day, QDate(day.year(), day.month(), 1)};
}

// Starts with the plain case, showing the window and unloading it afterwards, and lets the branch
// for `n` replace what differs; a name without a branch keeps the plain case. The closures capture
// by value because they run after this function has returned, when its arguments and locals may be
// gone.
Opening opening(const QString &n, const Period &p)
{
    const QString day = p.day.toString(Qt::ISODate);
    const QString month = p.month.toString(Qt::ISODate) + " to " + day;
    Opening o;
    o.open = [n] {
        WindowRegistry::show(n);
        settle();
    };
    o.after = [n] { closeAll({}, n); };
    // A staged viewer: its staging and its showing are timed together, the
    // viewer is to be up at the end (a staging that found nothing shows a
    // box instead, and the line says so).
    const auto staged = [n](std::function<void()> stage) {
        return [n, stage] {
            stage();
            settle();
            QWidget *v = WindowRegistry::find(n);
            if (!v || !v->isVisible())
                throw DbError(-1, "the viewer " + n + " was not shown");
        };
    };
    if (n == QLatin1String("RPT_Mascotas")) {
        o.how = " (from the server: whether an owned animal is there, then its first page)";
        o.prepare = [] {
            WindowRegistry::show(QStringLiteral("Add_Mascota"));
            settle();
        };
        // The window is looked up when the closure runs, so prepare must have shown it by then.
        // The same holds for the other openings that press a button on a staging window.
        o.open = staged([] { press(WindowRegistry::find("Add_Mascota"), "Image8"); });
        o.after = [n] { closeAll({"Add_Mascota"}, n); };
    } else if (n == QLatin1String("RPT_FormatoDiagnositco")) {
        o.how = " (staged by the diagnosis sheet)";
        o.prepare = [] {
            QWidget *w = WindowRegistry::show(QStringLiteral("Form_Formato_Diagnostico"));
            // Search field, word and grid cells are set in this order, and the button pressed in
            // open works on what they leave selected. Both clicks go to row 0, column 1, so the
            // search for this name has to find something in the data.
            choose(w, QStringLiteral("BuscarPor"), QStringLiteral("Nombre"));
            typeInto(w, QStringLiteral("Palabra"), QStringLiteral("María"));
            clickCell(w, QStringLiteral("RejaConsulta"), 0, 1);
            clickCell(w, QStringLiteral("RejaConsulta2"), 0, 1);
        };
        o.open =
            staged([] { press(WindowRegistry::find("Form_Formato_Diagnostico"), "Command1"); });
        o.after = [n] { closeAll({"Form_Formato_Diagnostico"}, n); };
    } else if (n == QLatin1String("RPT_Consulta_frm") ||
               n == QLatin1String("RPT_Recordatorios_frm")) {
        // The window names do not tell the printouts apart: RPT_Consulta_frm gets the prescription
        // and RPT_Recordatorios_frm the consultation sheet.
        const bool recipe = n == QLatin1String("RPT_Consulta_frm");
        o.how = recipe ? " (staged: a prescription)" : " (staged: a consultation sheet)";
        // One record shared by two closures: set fills it, open prints it. This keeps the query
        // out of the timed part, and running open without set would print an empty record.
        auto f = std::make_shared<FichaConsulta>();
        o.set = [f] { *f = consultation(); };
        o.open = staged([f, recipe] {
            if (recipe)
                ImpresionConsulta::imprimirRecipe(*f);
            else
                ImpresionConsulta::imprimirHoja(*f);
        });
    } else if (n == QLatin1String("RPT_Peluqueria")) {
        o.how = " (staged: a grooming sheet)";
        o.open = staged([] {
            // The sheet is made of column and value pairs, with no query here: p1 to p6 alternate
            // SI and NO, starting with SI, t1 to t7 hold numbered cuts and t8 the remarks.
            FilaNueva::Columnas v;
            for (int i = 1; i <= 6; ++i)
                v.append({QStringLiteral("p%1").arg(i),
                          i % 2 ? QStringLiteral("SI") : QStringLiteral("NO")});
            for (int i = 1; i <= 7; ++i)
                v.append({QStringLiteral("t%1").arg(i), QStringLiteral("Corte %1").arg(i)});
            v.append({QStringLiteral("t8"), QStringLiteral("Sin observaciones")});
            ImpresionConsulta::imprimirPeluqueria(v);
        });
    } else if (n == QLatin1String("RPT_CertificadoVacunacion")) {
        o.how = " (staged: a vaccination registered)";
        auto f = std::make_shared<FichaConsulta>();
        auto vaccine = std::make_shared<QString>();
        o.set = [f, vaccine] {
            *f = consultation();
            // The first vaccine listed is used; a made-up name stands in when the list is empty,
            // so the certificate can be staged on a database without vaccines.
            const QStringList vaccines = Vacunacion::vacunas();
            *vaccine = vaccines.isEmpty() ? QStringLiteral("VACUNA") : vaccines[0];
        };
        o.open = staged([f, vaccine, n] {
            const QDate today = QDate::currentDate();
            // The certificate is emptied before the vaccination is registered, so repeated runs do
            // not pile up entries. The viewer is shown last, once its data is in place.
            Vacunacion::vaciarCertificado();
            Vacunacion::registrar(*f, *vaccine, today, Vacunacion::refuerzo(today, 365));
            WindowRegistry::show(n);
        });
    } else if (n == QLatin1String("RPT_ProductosVendidos")) {
        o.how =
            " (from the server: whether a product is there, then the first page of every group)";
        o.open = staged([] {
            // Both calls take the same group and both are timed: the first looks for products, the
            // second shows the viewer.
            ProductosInformes::existencias(QStringLiteral("TODOS"));
            ProductosInformes::mostrarExistencias(QStringLiteral("TODOS"));
        });
    } else if (n == QLatin1String("RPT_Inventario_Fiscal")) {
        o.how = " (from the server: the grid's first page of the movements of " + month +
                ", then the viewer's)";
        o.open = staged([p] {
            // The grid model lives for one run, so its first page is fetched anew each time and
            // counted together with the viewer's.
            ModeloPaginas grid;
            ProductosInformes::movimientos(grid, p.month, p.day);
            ProductosInformes::mostrarMovimientos(p.month, p.day);
        });
    } else if (n == QLatin1String("RPT_InventarioReal")) {
        o.how = " (from the server: whether a product is there, then its first page)";
        o.open = staged([n] {
            ProductosInformes::inventarioReal();
            WindowRegistry::show(n);
        });
    } else if (n == QLatin1String("RPT_LibroCompras") || n == QLatin1String("RPT_LibroVentas")) {
        const bool sales = n == QLatin1String("RPT_LibroVentas");
        // The window name is a QString chosen here, so it goes to closeAll as `second` and not in
        // the list of literals.
        const QString book =
            sales ? QStringLiteral("Form_LibroVentas") : QStringLiteral("Form_LibroCompra");
        o.how = QString(" (staged: the ") + (sales ? "sales" : "purchases") + " book of " + month +
                ", printed)";
        // The month listed first, untimed; the figure is its printing.
        o.prepare = [p, book] {
            process(book, p.month, p.day, QStringLiteral("Command_Buscar"),
                    QStringLiteral("DTPicker2"), QStringLiteral("DTPicker3"));
        };
        o.open = staged([book] { press(WindowRegistry::find(book), "Bton_Imp"); });
        o.after = [n, book] { closeAll({}, n, book); };
    } else if (n == QLatin1String("RPT_Facturas") || n == QLatin1String("Form_RP_VentaDiaria")) {
        const bool invoices = n == QLatin1String("RPT_Facturas");
        o.how = " (staged: the daily sales of " + day + ", processed and shown)";
        // Both ends of the range are the same day, so the report covers the last day with
        // invoices. Processing is left to open, where it is timed.
        o.prepare = [p] { dates(QStringLiteral("Form_Consulta_VentaDiaria"), p.day, p.day); };
        // "Procesar", then the button that shows the viewer: two clicks
        // timed together.
        o.open = staged([invoices] {
            QWidget *w = WindowRegistry::find("Form_Consulta_VentaDiaria");
            press(w, QStringLiteral("Boton_Procesar"));
            // Events are settled between the clicks so that the second button acts on processed
            // sales. The two reports share all the steps but this last button.
            settle();
            press(w, invoices ? QStringLiteral("Command4") : QStringLiteral("Boton_rp"));
        });
        o.after = [n] { closeAll({"Form_Consulta_VentaDiaria"}, n); };
    } else if (n == QLatin1String("RPT_Grafico")) {
        o.how = " (staged: the sales by group of " + month + ")";
        o.prepare = [p] { dates(QStringLiteral("Form_RVC"), p.month, p.day); };
        // "Procesar", then the print button: two clicks timed together.
        o.open = staged([] {
            QWidget *w = WindowRegistry::find("Form_RVC");
            press(w, "Boton_Procesar");
            settle();
            press(w, "boton_Impresion");
        });
        o.after = [n] { closeAll({"Form_RVC"}, n); };
    } else if (n == QLatin1String("RPT_ProveedoresServicio")) {
        o.how = " (staged: the jobs of " + month + " of its busiest provider)";
        // The provider with the most jobs in the month.
        auto busiest = std::make_shared<QString>();
        o.set = [p, busiest] {
            RecordsetPtr r = Modulo_Abrir::ejecutar(
                Modulo_Abrir::Conexion,
                QStringLiteral("select u.nombre_usuario from servicios_proveedores sp "
                               "join usuarios u on sp.id_usuario = u.id_usuario "
                               "where sp.fecha between ? and ? group by u.nombre_usuario "
                               "order by count(*) desc limit 1"),
                {p.month, p.day});
            // A month without jobs stops here with its own message, before an empty name could be
            // searched for in the list.
            if (r->eof())
                throw DbError(-1, "no provider with jobs in the month");
            *busiest = r->field(0).toString();
        };
        o.prepare = [p, busiest] {
            QWidget *w = WindowRegistry::show(QStringLiteral("Form_RPT_FPC"));
            settle();
            // The providers' list is filled as the focus enters it.
            auto *providers = control<QComboBox>(w, QStringLiteral("Combo_usuario"));
            // The settle after the focus change lets the list fill; searching sooner could miss a
            // provider who is there, and findText would return -1.
            providers->setFocus(Qt::OtherFocusReason);
            settle();
            const int pick = providers->findText(*busiest);
            if (pick < 0)
                throw DbError(-1, "no provider " + *busiest + " in Combo_usuario");
            providers->setCurrentIndex(pick);
            // Setting the index from code does not make Qt emit activated(), which is kept for a
            // choice by the user, so it is emitted by hand for the window to react as to a real
            // pick.
            emit providers->activated(pick);
            settle();
            dates(QStringLiteral("Form_RPT_FPC"), p.month, p.day);
        };
        // "Procesar", then the print button: two clicks timed together.
        o.open = staged([] {
            QWidget *w = WindowRegistry::find("Form_RPT_FPC");
            press(w, "Boton_Procesar");
            settle();
            press(w, "boton_Impresion");
        });
        o.after = [n] { closeAll({"Form_RPT_FPC"}, n); };
    } else if (n == QLatin1String("Form_factura") ||
               n == QLatin1String("RPT_Factura_Descriminada")) {
        // This query runs while the opening is being built, not in set, because the label needs
        // the number; it is therefore outside the timing. The viewer is loaded directly, with no
        // staging window.
        const int invoice = number(QStringLiteral("select max(nu_factura) from facturas"));
        o.how = QStringLiteral(" (invoice %1)").arg(invoice);
        o.open = withParameters(n, QString(), invoice);
    } else if (n == QLatin1String("RPT_Cotizacion")) {
        const int quotation = number(QStringLiteral("select max(nu_cotizacion) from cotizaciones"));
        // Quotation 0 means the table gave no number. The label says so, and the viewer is still
        // opened with 0.
        o.how = quotation ? QStringLiteral(" (quotation %1)").arg(quotation)
                          : QStringLiteral(" (no quotation in the database)");
        o.open = withParameters(n, QString(), quotation);
    }
    return o;
}

} // namespace ReportStaging
