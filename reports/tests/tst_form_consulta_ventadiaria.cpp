/*
 * Drives the daily sales window as a user would and checks the same figures in several places: the
 * labels and grids on screen, the workstation's row in rp_ventas, the local staging tables and the
 * text of the exported reports. init lays down a small day of sales, sets the identity to caja-1
 * and connects before each test; cleanup closes the windows and connections after it. Opening the
 * window already computes a run for today, so the tests write their extra rows before they open
 * it. A later click on Boton_Procesar (pickers 1 and 2) or Command1 (a seller, pickers 3 and 4)
 * replaces that run's figures.
 */
#include "Compartidos.h"
#include "Informes.h"

#include "Conversiones.h"
#include "ToolbarFlag.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace Informes;

namespace {

// The order carries the meaning: total, subtotal, VAT, cash, cheque, debit, credit. The expected
// lists and the column list in stored() follow the same order, so a change here has to be made in
// both.
const QStringList valueLabels = {"Label2", "Label11", "Label14", "Label4",
                                 "Label6", "Label8",  "Label10"};

// A label that is missing ends the whole program through the qFatal in ctl, rather than failing
// one comparison.
QStringList shown(QWidget *w)
{
    QStringList out;
    for (const QString &l : valueLabels)
        out << ctl<QLabel>(w, l)->text();
    return out;
}

// Expected amounts pass through the program's own formatter, so the comparisons are between texts
// and hold whatever separators the locale gives.
QStringList moneda(const QList<double> &values)
{
    QStringList out;
    for (double v : values)
        out << Conversiones::moneda(v);
    return out;
}

// rp_ventas keeps the amounts as formatted text, which is why the result can be compared with
// moneda() directly. A workstation without a row gives an empty list, and callers that read
// value(0) from it then get an empty string instead of an index out of range.
QStringList stored(const QString &estacion)
{
    const QStringList r =
        rows("select totalventa, subtotal, totaliva, totalefectivo, totalcheque, totaldebito, "
             "totalcredito from rp_ventas where estacion = '" +
                 estacion + "'",
             true);
    return r.isEmpty() ? QStringList() : r.first().split('|');
}

// Pickers 1 and 2 are DESDE and HASTA of the period run, 3 and 4 those of the seller run.
QDateEdit *picker(QWidget *w, int n)
{
    return ctl<QDateEdit>(w, "DTPicker" + QString::number(n));
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each one. theThreeRuns is
// run once for every row of its _data slot, so each row starts from the fresh fixture too.
class TstFormConsultaVentaDiaria : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Informes::setUp(); }
    void init()
    {
        TestDatabases::reset({"usuarios", "productos", "facturas", "ventas", "pagos",
                              "propietarios", "venta_productos", "rp_ventas", "iva"});
        TestDatabases::reset({"rpt_facturas", "RPT_venta_productos"});
        // The rate agrees with invoice 1 below: 12 on a subtotal of 100.
        TestDatabases::exec("update iva set por_iva = 12");
        TestDatabases::exec(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel) values "
            "(1, 'luis', 'x', 'Luis', 'Recepcion'), (2, 'marta', 'x', 'Marta', 'Admin')");
        // One taxed and one exempt product at the same price of 50.
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, exento, precio, "
                            "id_tipoproducto) "
                            "values ('T', 'Collar', 'NO', 50, 1), ('E', 'Vacuna', 'SI', 50, 1)");
        // Only V-123 has an owner record. Invoice 2 belongs to J-999, who has none, so its payment
        // has to be listed without a name.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-123', 'Ana', 'Pérez')");
        // Together the two invoices give 112 + 50 = 162 in total, 100 + 50 = 150 in subtotals and
        // 12 in VAT. They belong to different users, so that a run for one seller differs from the
        // run for the day.
        TestDatabases::exec(
            QString("insert into facturas (nu_factura, fecha, cedula, id_usuario, subtotal, iva, "
                    "total) values (1, '%1', 'V-123', 1, 100, 12, 112), "
                    "(2, '%1', 'J-999', 2, 50, 0, 50)")
                .arg(hoy()));
        // The lines add up to the invoices' subtotals: 2 x 50 = 100 and 1 x 50 = 50.
        TestDatabases::exec(
            "insert into ventas (nu_factura, cod_producto, precio, cantidad, subtotal) values "
            "(1, 'T', 50, 2, 100), (2, 'E', 50, 1, 50)");
        // Invoice 1 is paid in full, 100 in cash and 12 by debit, but invoice 2 only 40 of its 50.
        // The payments thus come to 152 against 162 invoiced, which tells a total taken from the
        // invoices from one summed over the payments.
        TestDatabases::exec(
            QString("insert into pagos (nu_factura, fecha, tipo, monto, banco, cedula) values "
                    "(1, '%1', 'EF', 100, '', 'V-123'), (1, '%1', 'TD', 12, 'Banco Sur', 'V-123'), "
                    "(2, '%1', 'TC', 40, 'Banco Sur', 'J-999')")
                .arg(hoy()));
        identidad("caja-1");
        // The qualified name is needed: inside the class a plain connect would find
        // QObject::connect.
        Informes::connect();
    }
    // Without the qualifier the slot would call itself without end.
    void cleanup() { Informes::cleanup(); }

    void theThreeRuns_data()
    {
        // "load" presses nothing and checks what opening the window computed; the other values
        // choose the button, and for a seller the text after the colon goes into the list.
        QTest::addColumn<QString>("run"); // load, period, or seller:<text>
        QTest::addColumn<bool>("desdeAfterHasta");
        QTest::addColumn<bool>("negativeCheque");
        QTest::addColumn<QList<double>>(
            "expected"); // total, subtotal, VAT, cash, cheque, debit, credit
        // Every run states the invoices as stored, whatever was paid.
        QTest::newRow("load: what was invoiced")
            << "load" << false << false << QList<double>{162, 150, 12, 100, 0, 12, 40};
        QTest::newRow("period: what was invoiced")
            << "period" << false << false << QList<double>{162, 150, 12, 100, 0, 12, 40};
        // Invoice 1 alone, with its own payments: the credit payment of 40 belongs to Marta's
        // invoice and drops out.
        QTest::newRow("seller picked")
            << "seller:Luis" << false << false << QList<double>{112, 100, 12, 100, 0, 12, 0};
        // The name as typed: a percent sign is no wildcard.
        QTest::newRow("seller %") << "seller:%" << false << false
                                  << QList<double>{0, 0, 0, 0, 0, 0, 0};
        // An empty seller finds nothing; it does not stand for every seller.
        QTest::newRow("seller empty")
            << "seller:" << false << false << QList<double>{0, 0, 0, 0, 0, 0, 0};
        // A reversed range counts as an empty one and gives zeros; the dates are not swapped.
        QTest::newRow("period DESDE after HASTA")
            << "period" << true << false << QList<double>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("seller DESDE after HASTA")
            << "seller:Luis" << true << false << QList<double>{0, 0, 0, 0, 0, 0, 0};
        // The cheque of -5 leaves the cheque figure at 0, not -5, and the invoiced total at 162.
        QTest::newRow("negative cheque, load")
            << "load" << false << true << QList<double>{162, 150, 12, 100, 0, 12, 40};
        QTest::newRow("negative cheque, period")
            << "period" << false << true << QList<double>{162, 150, 12, 100, 0, 12, 40};
    }
    void theThreeRuns()
    {
        QFETCH(QString, run);
        QFETCH(bool, desdeAfterHasta);
        QFETCH(bool, negativeCheque);
        QFETCH(QList<double>, expected);
        // Has to be stored before the window opens, since the load run reads the payments at that
        // moment.
        if (negativeCheque)
            TestDatabases::exec(
                QString(
                    "insert into pagos (nu_factura, fecha, tipo, monto) values (1, '%1', 'CH', -5)")
                    .arg(hoy()));
        ScriptedBoxes boxes;
        // Cleared first, so that the check after opening shows that the window itself does not
        // switch the toolbar on.
        ToolbarFlag::set(false);
        QWidget *w = open("Form_Consulta_VentaDiaria");
        QVERIFY(!ToolbarFlag::visible()); // the menu's own business
        QCOMPARE(w->windowTitle(), QString("RESUMEN DE VENTAS DEL DIA"));
        // The load run covers today because the pickers start there.
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(picker(w, n)->date(), QDate::currentDate());
        // Stays hidden until a period run has listed payments; see
        // thePeriodPaymentsAreListedAndStaged.
        QVERIFY(!ctl<QWidget>(w, "Command4")->isVisible());
        QCOMPARE(ctl<QToolButton>(w, "Command3")->toolTip(),
                 QString("Reporte de Productos Vendidos"));
        const QStringList captions = {"DESDE",
                                      "TOTAL VENTA",
                                      "HASTA",
                                      "DESDE",
                                      "VENDEDOR",
                                      "HASTA",
                                      "FACTURAS DEL DIA",
                                      "PRODUCTOS VENDIDOS"};
        // The index is part of the control's name, so captions[4] is the text of Label1_4.
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(ctl<QLabel>(w, "Label1_" + QString::number(i))->text(), captions[i]);

        // "load" matches neither branch and goes straight to the final comparison.
        if (run == "period") {
            // Only DESDE moves, to tomorrow; HASTA stays at today, which makes the range empty.
            if (desdeAfterHasta)
                picker(w, 1)->setDate(QDate::currentDate().addDays(1));
            QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        } else if (run.startsWith("seller:")) {
            if (desdeAfterHasta)
                picker(w, 3)->setDate(QDate::currentDate().addDays(1));
            auto *combo = ctl<QComboBox>(w, "Combo1");
            // Drops the seven characters of "seller:", so "seller:%" leaves "%" and "seller:"
            // leaves an empty text.
            const QString seller = run.mid(7);
            // Luis is in the list and can be picked. "%" and the empty text are not, so they are
            // typed; escribir still gives the list the focus for an empty text, which fills it and
            // lets the count below hold.
            if (seller == "Luis") {
                QVERIFY(elegir(combo, seller));
            } else {
                escribir(combo, seller);
            }
            QCOMPARE(combo->count(), 2); // every user, whatever the level
            QCOMPARE(combo->currentText(), seller);
            QTest::mouseClick(ctl<QPushButton>(w, "Command1"), Qt::LeftButton);
        }
        // The screen and the stored row have to agree, since the summary report is printed from
        // the stored row.
        QCOMPARE(shown(w), moneda(expected));
        QCOMPARE(stored("caja-1"), moneda(expected));
    }

    void aWorkstationPrintsItsOwnLastRun()
    {
        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        // Nothing was pressed: opening the window stored today's run under caja-1.
        QCOMPARE(stored("caja-1").value(0), Conversiones::moneda(162));
        // The window is deleted later, through a posted event. Sending the deferred deletions at
        // once makes the next open build a new window under the new identity.
        WindowRegistry::unload("Form_Consulta_VentaDiaria");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // No invoice falls in January 2001, so caja-2 stores zeros. caja-1 must keep its 162,
        // which shows that a run replaces the row of its own workstation alone.
        identidad("caja-2");
        w = open("Form_Consulta_VentaDiaria");
        picker(w, 1)->setDate(QDate(2001, 1, 1));
        picker(w, 2)->setDate(QDate(2001, 1, 31));
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(stored("caja-2").value(0), Conversiones::moneda(0));
        QCOMPARE(stored("caja-1").value(0), Conversiones::moneda(162));

        // The identity changes back while the window still shows the zeros of caja-2. The printed
        // 162 can then come only from the stored row of caja-1, not from the labels, and the
        // identity has to be read at the time of printing.
        identidad("caja-1");
        QTest::mouseClick(ctl<QToolButton>(w, "Boton_rp"), Qt::LeftButton);
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("Form_RP_VentaDiaria");
        QVERIFY(v && v->isVisible());
        QTemporaryDir dir;
        const QString pdf = dir.filePath("rp.pdf");
        ReportTestSupport::exportTo(v, boxes, pdf);
        const QString text = ReportTestSupport::pdfText(pdf);
        QVERIFY2(text.contains("Total de ventas " + Conversiones::moneda(162)), qPrintable(text));
        QVERIFY2(text.contains("Tarjeta de crédito " + Conversiones::moneda(40)), qPrintable(text));
    }

    void thePeriodPaymentsAreListedAndStaged()
    {
        // The empty surname tests how the full name is put together in the second run below.
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido) values ('V-7', 'Caja', '')");
        // Dated yesterday, so the first run, for today alone, must leave it out.
        TestDatabases::exec(
            QString("insert into pagos (nu_factura, fecha, tipo, monto, banco, cedula) values "
                    "(9, '%1', 'EF', 5, '', 'V-7')")
                .arg(hoy(-1)));
        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        auto *grid = ctl<QTableView>(w, "DataGrid_facturas");
        QCOMPARE(headers(grid), (QStringList{"nu_factura", "fecha", "nombre", "apellido", "monto",
                                             "tipo", "banco"}));
        // Column 5 is tipo; the payments come in the order in which init stored them.
        QCOMPARE(column(grid, 5), (QStringList{"EF", "TD", "TC"}));
        // Each staged row repeats the totals of the run by type (cash 100, cheque 0, debit 12,
        // credit 40), then the heading name and the two ends of the period.
        const QString tail = "|100|0|12|40|..:: Morvania ::..|" + staging() + "|" + staging();
        // The row of invoice 2 shows that a payment whose customer has no owner record is kept,
        // with an empty name, instead of being lost in a join.
        QCOMPARE(
            rows(
                "select nu_factura, nombre, cast(monto as double), tipo, cast(efectivo as double), "
                "cast(cheque as double), cast(td as double), cast(tc as double), veterinaria, "
                "fecha_inicio, "
                "fecha_final from rpt_facturas order by nu_factura, tipo",
                false),
            (QStringList{"1|Ana Pérez|100|EF" + tail, "1|Ana Pérez|12|TD" + tail,
                         "2||40|TC" + tail}));
        QVERIFY(ctl<QWidget>(w, "Command4")->isVisible());

        // A customer without a surname: the name and one blank.
        picker(w, 1)->setDate(QDate::currentDate().addDays(-1));
        picker(w, 2)->setDate(QDate::currentDate().addDays(-1));
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        // A single row also proves that the three rows of the run before were removed.
        QCOMPARE(rows("select nombre from rpt_facturas", false), QStringList{"Caja "});

        // A period without payments.
        picker(w, 1)->setDate(QDate(2001, 1, 1));
        picker(w, 2)->setDate(QDate(2001, 1, 31));
        // An empty period tells the user, hides the button again and leaves the staging table
        // empty, so that no rows of the earlier run can be printed.
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("No se encontro Ningun registro"));
        QCOMPARE(boxes.last().titulo, QString(" Busqueda "));
        QCOMPARE(boxes.last().estilo, 64);
        QVERIFY(!ctl<QWidget>(w, "Command4")->isVisible());
        QCOMPARE(TestDatabases::scalar("select count(*) from rpt_facturas", false).toInt(), 0);
    }

    void theProductsSoldAreStagedFromTheWindowsOwnList()
    {
        // Yesterday's invoice of 3 beside today's of 2 (init).
        TestDatabases::exec(
            QString("insert into facturas (nu_factura, fecha, cedula, id_usuario, subtotal, iva, "
                    "total) values (3, '%1', 'V-123', 1, 150, 18, 168)")
                .arg(hoy(-1)));
        TestDatabases::exec("insert into ventas (nu_factura, cod_producto, precio, cantidad, "
                            "subtotal) values (3, 'T', 50, 3, 150)");
        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        auto *grid = ctl<QTableView>(w, "DataGrid_productos");
        QCOMPARE(headers(grid),
                 (QStringList{" CODIGO ", " DESCRIPCION ", " PRECIO ", " CANTIDAD ", "FECHA"}));

        // Right after opening: today's products.
        QTest::mouseClick(ctl<QToolButton>(w, "Command3"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        // T is 2 and not 5: yesterday's invoice lies outside the period the window opened with.
        QCOMPARE(rows("select cod_producto, cast(cantidad as double) from RPT_venta_productos "
                      "order by cod_producto",
                      false),
                 (QStringList{"E|1", "T|2"}));
        QVERIFY(ReportTestSupport::viewerWindow("RPT_ProductosVendidos"));
        // Closed here so that the viewer looked up at the end is the one the second print opens.
        WindowRegistry::unload("RPT_ProductosVendidos");

        picker(w, 1)->setDate(QDate::currentDate().addDays(-1));
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        // From yesterday to today T adds up to 3 + 2 = 5 in a single row, dated today like that of
        // E.
        QCOMPARE(grid->model()->rowCount(), 2);
        // Row 1 is T, as the rows come by code. value(1) gives an empty text, hence 0, if the row
        // is missing, so the comparison fails without a crash.
        QCOMPARE(column(grid, 3).value(1).toDouble(), 5.0);
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(column(grid, 4), (QStringList{today, today}));

        // Another window re-opens the shared recordset; the pickers move on;
        // the product window chose its own template last.
        Compartidos::aux1() = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        // Every quantity in this recordset is 7. If the print took its rows from the shared
        // recordset, 7 would turn up in the staged rows instead of 1 and 5.
        Compartidos::aux1()->open(
            "select cod_producto, nombre_producto, precio, 7 as cantv, null as FECHA "
            "from productos");
        // The dates change but Boton_Procesar is not pressed, so the staged range must still be
        // that of the list on screen, yesterday to today.
        picker(w, 1)->setDate(QDate(2001, 5, 1));
        picker(w, 2)->setDate(QDate(2001, 5, 31));
        // The print has to set this back to 0 and load its own template, whatever value was left
        // behind.
        sesion().Tipo_Reporte_Productos = 1;
        QTest::mouseClick(ctl<QToolButton>(w, "Command3"), Qt::LeftButton);
        QCOMPARE(
            rows("select cod_producto, cast(cantidad as double), fecha, fecha_inicio, fecha_final "
                 "from RPT_venta_productos order by cod_producto",
                 false),
            (QStringList{"E|1|" + hoy() + "|" + staging(-1) + "|" + staging(),
                         "T|5|" + hoy() + "|" + staging(-1) + "|" + staging()}));
        QCOMPARE(sesion().Tipo_Reporte_Productos, 0);
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_ProductosVendidos");
        QVERIFY(v && v->templatePath().endsWith("/ProductosVendidos.rpt"));
    }

    // A month of invoices charged at 12 % and 8 %, with exempt lines, read
    // while the rate is 16 %: the totals are the invoices' own, to the cent,
    // and so is what the products sold brought in (each line at the price it
    // was sold at), whatever the products cost today.
    void aMonthOfTwoRatesIsStatedAsInvoiced()
    {
        // Clears what init stored today, so that the month holds only the rows below.
        TestDatabases::reset({"facturas", "ventas", "pagos", "venta_productos"});
        // Neither the rate of 16 nor the price of 120 was used in a sale. An amount worked out
        // again from either would differ from the expected ones.
        TestDatabases::exec("update iva set por_iva = 16");
        TestDatabases::exec("update productos set precio = 120 where cod_producto = 'T'");
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, exento, precio, "
                            "id_tipoproducto) values ('U', 'Correa', 'NO', 70, 1)");
        // The November invoices give 142 + 108 + 20 = 270 in total, 130 + 100 + 20 = 250 in
        // subtotals and 12 + 8 + 0 = 20 in VAT. Invoice 24 falls on the day after the period and
        // must stay out.
        TestDatabases::exec(
            "insert into facturas (nu_factura, fecha, cedula, id_usuario, subtotal, iva, total) "
            "values (21, '2016-11-03', 'V-123', 1, 130, 12, 142), "
            "(22, '2016-11-10', 'V-123', 2, 100, 8, 108), "
            "(23, '2016-11-30', 'V-123', 1, 20, 0, 20), "
            "(24, '2016-12-01', 'V-123', 1, 50, 6, 56)");
        // Invoice, product, price, quantity, date. The prices 33.33 and 66.67 add up to exactly
        // 100, so a cent lost in rounding would show.
        const QStringList lineas{"21|T|100|1|2016-11-03",   "21|E|30|1|2016-11-03",
                                 "22|T|33.33|1|2016-11-10", "22|U|66.67|1|2016-11-10",
                                 "23|E|10|2|2016-11-30",    "24|T|50|1|2016-12-01"};
        for (const QString &l : lineas) {
            const QStringList f = l.split('|');
            // The form of arg with several texts fills both places of %3, which makes the subtotal
            // price times quantity: 10 x 2 = 20 for invoice 23.
            TestDatabases::exec(QString("insert into ventas (nu_factura, cod_producto, precio, "
                                        "cantidad, subtotal) values (%1, '%2', %3, %4, %3 * %4)")
                                    .arg(f[0], f[1], f[2], f[3]));
            // The same sales are entered here as well, yet the print must count each once: E comes
            // to 1 + 2 = 3, not 6.
            TestDatabases::exec(QString("insert into venta_productos (cod_producto, cantidad, "
                                        "fecha, nu_factura) values ('%1', %2, '%3', %4)")
                                    .arg(f[1], f[3], f[4], f[0]));
        }
        // For November cash is 142 + 20 = 162 and debit 108; the 56 of December is left out.
        TestDatabases::exec("insert into pagos (nu_factura, fecha, tipo, monto, banco, cedula) "
                            "values (21, '2016-11-03', 'EF', 142, '', 'V-123'), "
                            "(22, '2016-11-10', 'TD', 108, 'Banco Sur', 'V-123'), "
                            "(23, '2016-11-30', 'EF', 20, '', 'V-123'), "
                            "(24, '2016-12-01', 'EF', 56, '', 'V-123')");

        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        // Typed as a user would, so the reading of day, month and year is tested too; the two
        // comparisons below confirm the dates.
        Gui::typeDate(picker(w, 1), "01/11/2016");
        Gui::typeDate(picker(w, 2), "30/11/2016");
        QCOMPARE(picker(w, 1)->date(), QDate(2016, 11, 1));
        QCOMPARE(picker(w, 2)->date(), QDate(2016, 11, 30));
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        const QList<double> mes{270, 250, 20, 162, 0, 108, 0};
        QCOMPARE(shown(w), moneda(mes));
        QCOMPARE(stored("caja-1"), moneda(mes));

        // The same for one seller: Marta's one invoice at 8 %.
        Gui::typeDate(picker(w, 3), "01/11/2016");
        Gui::typeDate(picker(w, 4), "30/11/2016");
        QVERIFY(elegir(ctl<QComboBox>(w, "Combo1"), "Marta"));
        QTest::mouseClick(ctl<QPushButton>(w, "Command1"), Qt::LeftButton);
        // Only the first three labels, total, subtotal and VAT, are compared.
        QCOMPARE(shown(w).mid(0, 3), moneda({108, 100, 8}));

        // Every amount of the two grids in the currency format.
        auto *productos = ctl<QTableView>(w, "DataGrid_productos");
        // The seller run has not narrowed the two grids: they still hold the products and payments
        // of the whole month.
        QCOMPARE(column(productos, 0), (QStringList{"E", "T", "U"}));
        // This column shows the price of the product today, hence 120 for T, though T was sold at
        // 100 and at 33.33.
        QCOMPARE(column(productos, 2), moneda({50, 120, 70}));
        auto *pagos = ctl<QTableView>(w, "DataGrid_facturas");
        QCOMPARE(column(pagos, 4), moneda({142, 108, 20}));

        // The products sold: 250,00 in all, the invoices' subtotals.
        QTest::mouseClick(ctl<QToolButton>(w, "Command3"), Qt::LeftButton);
        // The amounts come from the lines as sold: E 30 + 20 = 50, T 100 + 33.33 = 133.33, U
        // 66.67, together 250.
        QCOMPARE(rows("select cod_producto, cast(cantidad as double), cast(monto as double) "
                      "from RPT_venta_productos order by cod_producto",
                      false),
                 (QStringList{"E|3|50", "T|2|133.33", "U|1|66.67"}));
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_ProductosVendidos");
        QVERIFY(v);
        QTemporaryDir dir;
        ReportTestSupport::exportTo(v, boxes, dir.filePath("p.pdf"));
        const QString text = ReportTestSupport::pdfText(dir.filePath("p.pdf"));
        for (const QString &monto :
             {Conversiones::moneda(133.33), Conversiones::moneda(66.67), Conversiones::moneda(250)})
            QVERIFY2(text.contains(monto), qPrintable(text));
        // 240 would be the two units of T at today's price of 120.
        QVERIFY2(!text.contains(Conversiones::moneda(240)), qPrintable(text));
    }

    // Returns net the products sold in quantity and amount alike, from the
    // same rows on the same dates: today's invoices (T 2 for 100, E 1 for 50)
    // less a note returning both collars; the total is the invoices' less
    // the note's.
    void aCreditNoteNetsTheProductsSold()
    {
        // Returned goods are entered with negative quantity and amount, so that adding them to the
        // sales gives the net: T 2 - 2 = 0 and 100 - 100 = 0.
        TestDatabases::exec(
            QString("insert into venta_productos (cod_producto, cantidad, fecha, nu_factura, "
                    "monto) values ('T', -2, '%1', 1, -100)")
                .arg(hoy()));
        // A note of yesterday is not of today's period.
        TestDatabases::exec(
            QString("insert into venta_productos (cod_producto, cantidad, fecha, nu_factura, "
                    "monto) values ('E', -1, '%1', 2, -50)")
                .arg(hoy(-1)));
        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        QTest::mouseClick(ctl<QToolButton>(w, "Command3"), Qt::LeftButton);
        // T is still listed, with zeros: a product returned in full is not dropped.
        QCOMPARE(rows("select cod_producto, cast(cantidad as double), cast(monto as double) "
                      "from RPT_venta_productos order by cod_producto",
                      false),
                 (QStringList{"E|1|50", "T|0|0"}));
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_ProductosVendidos");
        QVERIFY(v);
        QTemporaryDir dir;
        ReportTestSupport::exportTo(v, boxes, dir.filePath("p.pdf"));
        const QString text = ReportTestSupport::pdfText(dir.filePath("p.pdf"));
        // The totals line must read 1 unit and the amount for 50. The amount is escaped because
        // its separators may mean something else in a regular expression.
        QVERIFY2(text.contains(QRegularExpression(
                     "Totales\\s+1\\s+" + QRegularExpression::escape(Conversiones::moneda(50)))),
                 qPrintable(text));
        // 150 is the total before the return and 100 the amount of T before it; neither may be
        // printed.
        QVERIFY2(!text.contains(Conversiones::moneda(150)) &&
                     !text.contains(Conversiones::moneda(100)),
                 qPrintable(text));
    }

    void anEmptyProductsListStagesNothing()
    {
        // The invoices stay; the list of products depends on the sales lines, and without them it
        // is empty.
        TestDatabases::exec("delete from ventas"); // nothing sold today
        // A row left from an earlier print: the table has to be emptied even when there is nothing
        // new to stage.
        TestDatabases::exec("insert into RPT_venta_productos (cod_producto) values ('viejo')",
                            false);
        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        QTest::mouseClick(ctl<QToolButton>(w, "Command3"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("No se encontro Ningun registro"));
        QCOMPARE(TestDatabases::scalar("select count(*) from RPT_venta_productos", false).toInt(),
                 0);
        // With nothing staged the report must not open at all.
        QVERIFY(!WindowRegistry::find("RPT_ProductosVendidos"));
    }
};

// Supplies main with a QApplication, which the windows need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstFormConsultaVentaDiaria)
#include "tst_form_consulta_ventadiaria.moc"
