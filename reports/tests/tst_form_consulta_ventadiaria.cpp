#include "Informes.h"

#include "Conversiones.h"
#include "ToolbarFlag.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Informes;

namespace {

const QStringList valueLabels = {"Label2", "Label11", "Label14", "Label4",
                                 "Label6", "Label8",  "Label10"};

QStringList shown(QWidget *w)
{
    QStringList out;
    for (const QString &l : valueLabels)
        out << ctl<QLabel>(w, l)->text();
    return out;
}

QStringList moneda(const QList<double> &values)
{
    QStringList out;
    for (double v : values)
        out << Conversiones::moneda(v);
    return out;
}

QStringList stored(const QString &estacion)
{
    const QStringList r =
        rows("select totalventa, subtotal, totaliva, totalefectivo, totalcheque, totaldebito, "
             "totalcredito from rp_ventas where estacion = '" +
                 estacion + "'",
             true);
    return r.isEmpty() ? QStringList() : r.first().split('|');
}

QDateEdit *picker(QWidget *w, int n)
{
    return ctl<QDateEdit>(w, "DTPicker" + QString::number(n));
}

} // namespace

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
        TestDatabases::exec("update iva set por_iva = 12");
        TestDatabases::exec(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel) values "
            "(1, 'luis', 'x', 'Luis', 'Recepcion'), (2, 'marta', 'x', 'Marta', 'Admin')");
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, exento, precio, "
                            "id_tipoproducto) "
                            "values ('T', 'Collar', 'NO', 50, 1), ('E', 'Vacuna', 'SI', 50, 1)");
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-123', 'Ana', 'Pérez')");
        TestDatabases::exec(
            QString("insert into facturas (nu_factura, fecha, cedula, id_usuario) values "
                    "(1, '%1', 'V-123', 1), (2, '%1', 'J-999', 2)")
                .arg(hoy()));
        TestDatabases::exec(
            "insert into ventas (nu_factura, cod_producto, precio, cantidad, subtotal) values "
            "(1, 'T', 50, 2, 100), (2, 'E', 50, 1, 50)");
        TestDatabases::exec(
            QString("insert into pagos (nu_factura, fecha, tipo, monto, banco, cedula) values "
                    "(1, '%1', 'EF', 100, '', 'V-123'), (1, '%1', 'TD', 12, 'Banco Sur', 'V-123'), "
                    "(2, '%1', 'TC', 40, 'Banco Sur', 'J-999')")
                .arg(hoy()));
        identidad("caja-1");
        Informes::connect();
    }
    void cleanup() { Informes::cleanup(); }

    void theThreeRuns_data()
    {
        QTest::addColumn<QString>("run"); // load, period, or seller:<text>
        QTest::addColumn<bool>("desdeAfterHasta");
        QTest::addColumn<bool>("negativeCheque");
        QTest::addColumn<QList<double>>(
            "expected"); // total, subtotal, VAT, cash, cheque, debit, credit
        QTest::newRow("load: lines plus VAT")
            << "load" << false << false << QList<double>{162, 150, 12, 100, 0, 12, 40};
        QTest::newRow("period: what was paid")
            << "period" << false << false << QList<double>{152, 140, 12, 100, 0, 12, 40};
        QTest::newRow("seller picked")
            << "seller:Luis" << false << false << QList<double>{112, 100, 12, 100, 0, 12, 0};
        QTest::newRow("seller %") << "seller:%" << false << false
                                  << QList<double>{162, 150, 12, 100, 0, 12, 40};
        QTest::newRow("seller empty")
            << "seller:" << false << false << QList<double>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("period DESDE after HASTA")
            << "period" << true << false << QList<double>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("seller DESDE after HASTA")
            << "seller:%" << true << false << QList<double>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("negative cheque, load")
            << "load" << false << true << QList<double>{162, 150, 12, 100, 0, 12, 40};
        QTest::newRow("negative cheque, period")
            << "period" << false << true << QList<double>{152, 140, 12, 100, 0, 12, 40};
    }
    void theThreeRuns()
    {
        QFETCH(QString, run);
        QFETCH(bool, desdeAfterHasta);
        QFETCH(bool, negativeCheque);
        QFETCH(QList<double>, expected);
        if (negativeCheque)
            TestDatabases::exec(
                QString(
                    "insert into pagos (nu_factura, fecha, tipo, monto) values (1, '%1', 'CH', -5)")
                    .arg(hoy()));
        ScriptedBoxes boxes;
        ToolbarFlag::set(false);
        QWidget *w = open("Form_Consulta_VentaDiaria");
        QVERIFY(!ToolbarFlag::visible()); // the menu's own business
        QCOMPARE(w->windowTitle(), QString("RESUMEN DE VENTAS DEL DIA"));
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(picker(w, n)->date(), QDate::currentDate());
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
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(ctl<QLabel>(w, "Label1_" + QString::number(i))->text(), captions[i]);

        if (run == "period") {
            if (desdeAfterHasta)
                picker(w, 1)->setDate(QDate::currentDate().addDays(1));
            QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        } else if (run.startsWith("seller:")) {
            if (desdeAfterHasta)
                picker(w, 3)->setDate(QDate::currentDate().addDays(1));
            auto *combo = ctl<QComboBox>(w, "Combo1");
            const QString seller = run.mid(7);
            if (seller == "Luis") {
                QVERIFY(elegir(combo, seller));
            } else {
                escribir(combo, seller);
            }
            QCOMPARE(combo->count(), 2); // every user, whatever the level
            QCOMPARE(combo->currentText(), seller);
            QTest::mouseClick(ctl<QPushButton>(w, "Command1"), Qt::LeftButton);
        }
        QCOMPARE(shown(w), moneda(expected));
        QCOMPARE(stored("caja-1"), moneda(expected));
    }

    void aWorkstationPrintsItsOwnLastRun()
    {
        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        QCOMPARE(stored("caja-1").value(0), Conversiones::moneda(162));
        WindowRegistry::unload("Form_Consulta_VentaDiaria");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        identidad("caja-2");
        w = open("Form_Consulta_VentaDiaria");
        picker(w, 1)->setDate(QDate(2001, 1, 1));
        picker(w, 2)->setDate(QDate(2001, 1, 31));
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(stored("caja-2").value(0), Conversiones::moneda(0));
        QCOMPARE(stored("caja-1").value(0), Conversiones::moneda(162));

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
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido) values ('V-7', 'Caja', '')");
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
        QCOMPARE(column(grid, 5), (QStringList{"EF", "TD", "TC"}));
        const QString tail = "|100|0|12|40|..:: Morvania ::..|" + staging() + "|" + staging();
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
        QCOMPARE(rows("select nombre from rpt_facturas", false), QStringList{"Caja "});

        // A period without payments.
        picker(w, 1)->setDate(QDate(2001, 1, 1));
        picker(w, 2)->setDate(QDate(2001, 1, 31));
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
        TestDatabases::exec(
            QString("insert into venta_productos (cod_producto, cantidad, fecha) values "
                    "('T', 2, '%1'), ('T', 3, '%2')")
                .arg(hoy(-1), hoy()));
        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        auto *grid = ctl<QTableView>(w, "DataGrid_productos");
        QCOMPARE(headers(grid),
                 (QStringList{" CODIGO ", " DESCRIPCION ", " PRECIO ", " CANTIDAD ", "FECHA"}));

        // Right after opening: today's products.
        QTest::mouseClick(ctl<QToolButton>(w, "Command3"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(
            rows("select cod_producto, cast(cantidad as double) from RPT_venta_productos", false),
            QStringList{"T|3"});
        QVERIFY(ReportTestSupport::viewerWindow("RPT_ProductosVendidos"));
        WindowRegistry::unload("RPT_ProductosVendidos");

        picker(w, 1)->setDate(QDate::currentDate().addDays(-1));
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(column(grid, 3).value(0).toDouble(), 5.0);
        QCOMPARE(column(grid, 4), QStringList{QDate::currentDate().toString("dd/MM/yyyy")});

        // Another window re-opens the shared recordset; the pickers move on;
        // the product window chose its own template last.
        Modulo_Abrir::rs("rs_aux1") = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        Modulo_Abrir::rs("rs_aux1")->open(
            "select cod_producto, nombre_producto, precio, 7 as cantv, null as FECHA "
            "from productos");
        picker(w, 1)->setDate(QDate(2001, 5, 1));
        picker(w, 2)->setDate(QDate(2001, 5, 31));
        sesion().Tipo_Reporte_Productos = 1;
        QTest::mouseClick(ctl<QToolButton>(w, "Command3"), Qt::LeftButton);
        QCOMPARE(
            rows("select cod_producto, cast(cantidad as double), fecha, fecha_inicio, fecha_final "
                 "from RPT_venta_productos",
                 false),
            QStringList{"T|5|" + hoy() + "|" + staging(-1) + "|" + staging()});
        QCOMPARE(sesion().Tipo_Reporte_Productos, 0);
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_ProductosVendidos");
        QVERIFY(v && v->templatePath().endsWith("/ProductosVendidos.rpt"));
    }

    void aCreditNoteNetsTheProductsSold()
    {
        TestDatabases::exec(
            QString("insert into venta_productos (cod_producto, cantidad, fecha) values "
                    "('T', 3, '%1'), ('T', -1, '%1')")
                .arg(hoy()));
        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        QTest::mouseClick(ctl<QToolButton>(w, "Command3"), Qt::LeftButton);
        QCOMPARE(rows("select cast(cantidad as double) from RPT_venta_productos", false),
                 QStringList{"2"});
    }

    void anEmptyProductsListStagesNothing()
    {
        TestDatabases::exec("insert into RPT_venta_productos (cod_producto) values ('viejo')",
                            false);
        ScriptedBoxes boxes;
        QWidget *w = open("Form_Consulta_VentaDiaria");
        QTest::mouseClick(ctl<QToolButton>(w, "Command3"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("No se encontro Ningun registro"));
        QCOMPARE(TestDatabases::scalar("select count(*) from RPT_venta_productos", false).toInt(),
                 0);
        QVERIFY(!WindowRegistry::find("RPT_ProductosVendidos"));
    }
};

QTEST_MAIN(TstFormConsultaVentaDiaria)
#include "tst_form_consulta_ventadiaria.moc"
