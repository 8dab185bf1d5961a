#include "Informes.h"

#include "Conversiones.h"
#include "ToolbarFlag.h"

#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Informes;

class TstFormRvc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Informes::setUp(); }
    void init()
    {
        TestDatabases::reset(
            {"productos", "categoria", "facturas", "ventas", "iva", "ventas_categorias"});
        TestDatabases::reset({"rpt_grafico"});
        TestDatabases::exec("update iva set por_iva = 12");
        TestDatabases::exec(
            "insert into categoria (cod_categoria, categoria) values (1, 'A'), (2, 'B'), (3, 'B')");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, exento, cod_categoria) values "
            "('TA', 'Collar', 'NO', 1), ('EB', 'Vacuna', 'SI', 2), ('EB2', 'Otra', 'SI', 3), "
            "('X', 'Sin grupo', 'NO', 99)");
        TestDatabases::exec(
            QString("insert into facturas (nu_factura, fecha) values (1, '%1'), (2, '%2')")
                .arg(hoy(), hoy(-1)));
        // Two groups named B sum as one; a product without a group and a line
        // without an invoice count nowhere.
        TestDatabases::exec(
            "insert into ventas (nu_factura, cod_producto, precio, cantidad) values "
            "(1, 'TA', 50, 2), (1, 'EB', 100, 1), (2, 'EB2', 10, 1), (1, 'X', 500, 1), (77, 'TA', "
            "900, 1)");
        identidad("caja-1");
        Informes::connect();
    }
    void cleanup() { Informes::cleanup(); }

    void groupsInTheirOrderBeforeVat()
    {
        ScriptedBoxes boxes;
        ToolbarFlag::set(false);
        QWidget *w = open("Form_RVC");
        QCOMPARE(w->windowTitle(), QString("Resumen de Ventas por Categorías"));
        QVERIFY(!ctl<QWidget>(w, "boton_Impresion")->isVisible());
        ctl<QDateEdit>(w, "DTPicker1")->setDate(QDate::currentDate().addDays(-1));
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        auto *grid = ctl<QTableView>(w, "DataGrid1");
        QCOMPARE(headers(grid), (QStringList{"categoria", "monto"}));
        QCOMPARE(column(grid, 0), (QStringList{"B", "A"}));
        const QString range = "|" + staging(-1) + "|" + staging();
        QCOMPARE(rows("select categoria, cast(monto as double), fecha_inicio, fecha_final from "
                      "rpt_grafico",
                      false),
                 (QStringList{"B|110" + range, "A|112" + range}));
        QVERIFY(ctl<QWidget>(w, "boton_Impresion")->isVisible());

        // Another workstation's run leaves these working rows alone.
        identidad("caja-2");
        ctl<QDateEdit>(w, "DTPicker1")->setDate(QDate(2001, 1, 1));
        ctl<QDateEdit>(w, "DTPicker2")->setDate(QDate(2001, 1, 31));
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(rows("select estacion, categoria, cast(monto as double) from ventas_categorias "
                      "order by orden",
                      true),
                 (QStringList{"caja-1|B|110", "caja-1|A|112"}));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("No se encontro Ningun registro"));
        QCOMPARE(grid->model()->rowCount(), 0);
        QVERIFY(!ctl<QWidget>(w, "boton_Impresion")->isVisible());

        // Under its own identity, a period without sales clears its rows.
        identidad("caja-1");
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(TestDatabases::scalar(
                     "select count(*) from ventas_categorias where estacion = 'caja-1'")
                     .toInt(),
                 0);
        QCOMPARE(TestDatabases::scalar("select count(*) from rpt_grafico", false).toInt(), 0);

        QTest::mouseClick(ctl<QToolButton>(w, "Command1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find("Form_RVC"));
        QVERIFY(ToolbarFlag::visible());
    }

    void printingShowsTheChartOfTheRun()
    {
        ScriptedBoxes boxes;
        QWidget *w = open("Form_RVC");
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QTest::mouseClick(ctl<QToolButton>(w, "boton_Impresion"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find("Form_RVC"));
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_Grafico");
        QVERIFY(v && v->isVisible());
        QTemporaryDir dir;
        ReportTestSupport::exportTo(v, boxes, dir.filePath("g.pdf"));
        const QString text = ReportTestSupport::pdfText(dir.filePath("g.pdf"));
        QVERIFY2(text.contains(Conversiones::moneda(112)) &&
                     text.contains(Conversiones::moneda(100)),
                 qPrintable(text));
    }
};

QTEST_MAIN(TstFormRvc)
#include "tst_form_rvc.moc"
