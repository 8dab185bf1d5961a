#include "Informes.h"

#include "Conversiones.h"
#include "Historia.h"
#include "ToolbarFlag.h"

#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Informes;

namespace {

// What the workstation staged: each group's figure to the cent, in its order.
QStringList porGrupoPreparado(const QString &estacion)
{
    QStringList out;
    for (const QString &r :
         rows("select categoria, monto from ventas_categorias where estacion = '" + estacion +
                  "' order by orden",
              true)) {
        const QStringList f = r.split('|');
        out << f[0] + "|" + QString::number(f[1].toDouble(), 'f', 2);
    }
    return out;
}

// Rows the server read for the program's server connection so far (every
// handler read: by key, next in an index, a table scan), this reading's own
// included.
qint64 filasLeidas()
{
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open("select sum(variable_value) from information_schema.session_status "
            "where variable_name like 'HANDLER!_READ!_%' escape '!'");
    return r->field(0).toLongLong();
}

// The cursor the program showed while the grid was filled.
struct CursorAlLlenar : QObject
{
    QList<int> formas; // -1: no cursor of the program's own
    explicit CursorAlLlenar(QAbstractItemModel *m)
    {
        QObject::connect(m, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            const QCursor *c = QApplication::overrideCursor();
            formas << (c ? int(c->shape()) : -1);
        });
    }
};

void procesar(QWidget *w, const QString &desde, const QString &hasta)
{
    Gui::typeDate(ctl<QDateEdit>(w, "DTPicker1"), desde);
    Gui::typeDate(ctl<QDateEdit>(w, "DTPicker2"), hasta);
    QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
}

} // namespace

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
        // As the sale stored them, at 12 %: invoice 1 taxes 600 of its 700.
        TestDatabases::exec(
            QString("insert into facturas (nu_factura, fecha, subtotal, iva, total) values "
                    "(1, '%1', 700, 72, 772), (2, '%2', 10, 0, 10)")
                .arg(hoy(), hoy(-1)));
        // Two groups named B sum as one; a product without a group and a line
        // without an invoice count nowhere.
        TestDatabases::exec(
            "insert into ventas (nu_factura, cod_producto, precio, cantidad, subtotal) values "
            "(1, 'TA', 50, 2, 100), (1, 'EB', 100, 1, 100), (2, 'EB2', 10, 1, 10), "
            "(1, 'X', 500, 1, 500), (77, 'TA', 900, 1, 900)");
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
        QCOMPARE(column(grid, 1),
                 (QStringList{Conversiones::moneda(110), Conversiones::moneda(112)}));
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

    // Lines of invoices on the period's first and last days count; those of
    // the days just outside it do not. Invoices charged at three rates, none
    // of them today's; taxed and exempt lines, a taxed line without a group,
    // two groups of one name. Each group is its lines' amounts and the VAT
    // its invoices charged on them, to the cent: the VAT of an invoice is
    // shared among its taxed lines, so the groups add up to the invoices.
    void periodFiguresToTheCentWithTheWaitCursor()
    {
        TestDatabases::exec("delete from ventas");
        TestDatabases::exec("delete from facturas");
        TestDatabases::exec("update iva set por_iva = 16");
        // 11 at 12 %, 12 at 8 % (4,18 on 52,31, of which 0,18 is TA's), 13 at 16 %.
        TestDatabases::exec(
            "insert into facturas (nu_factura, fecha, subtotal, iva, total) values "
            "(10, '2016-02-29', 2000, 160, 2160), (11, '2016-03-01', 54.88, 4.45, 59.33), "
            "(12, '2016-03-15', 72.30, 4.18, 76.48), (13, '2016-03-31', 67.09, 9.14, 76.23), "
            "(14, '2016-04-01', 4000, 320, 4320)");
        TestDatabases::exec(
            "insert into ventas (nu_factura, cod_producto, precio, cantidad, subtotal) values "
            "(10, 'TA', 1000, 1, 1000), (10, 'EB', 1000, 1, 1000), "
            "(11, 'TA', 12.35, 3, 37.05), (11, 'EB', 7.13, 2.5, 17.83), "
            "(12, 'TA', 0.33, 7, 2.31), (12, 'EB2', 19.99, 1, 19.99), (12, 'X', 50, 1, 50), "
            "(13, 'TA', 45.68, 1.25, 57.10), (13, 'EB', 3.33, 3, 9.99), "
            "(14, 'TA', 2000, 1, 2000), (14, 'EB2', 2000, 1, 2000)");
        // A: 96,46 + 13,77 of VAT; B: 47,81, all exempt. With X's 50,00 and
        // 4,00 they are the three invoices' 212,04.
        const QStringList esperado{"A|110.23", "B|47.81"};

        ScriptedBoxes boxes;
        QWidget *w = open("Form_RVC");
        auto *grid = ctl<QTableView>(w, "DataGrid1");
        CursorAlLlenar cursor(grid->model());
        procesar(w, "01/03/2016", "31/03/2016");
        QVERIFY2(boxes.count() == 0,
                 qPrintable(ctl<QDateEdit>(w, "DTPicker1")->text() + " - " +
                            ctl<QDateEdit>(w, "DTPicker2")->text() + ": " + boxes.last().prompt));
        QCOMPARE(porGrupoPreparado("caja-1"), esperado);
        QCOMPARE(column(grid, 0), (QStringList{"A", "B"}));
        QCOMPARE(column(grid, 1),
                 (QStringList{Conversiones::moneda(110.23), Conversiones::moneda(47.81)}));
        QStringList grafico;
        for (const QString &r :
             rows("select categoria, monto, fecha_inicio, fecha_final from rpt_grafico", false)) {
            const QStringList f = r.split('|');
            grafico << f[0] + "|" + QString::number(f[1].toDouble(), 'f', 2) + "|" + f[2] + "|" +
                           f[3];
        }
        QCOMPARE(grafico,
                 (QStringList{"A|110.23|01-03-2016|31-03-2016", "B|47.81|01-03-2016|31-03-2016"}));
        QVERIFY(!cursor.formas.isEmpty());
        for (int forma : cursor.formas)
            QCOMPARE(forma, int(Qt::WaitCursor));
        QVERIFY(!QApplication::overrideCursor());

        // One day: the first day's lines alone.
        procesar(w, "01/03/2016", "01/03/2016");
        QCOMPARE(porGrupoPreparado("caja-1"), (QStringList{"A|41.50", "B|17.83"}));
        // A period without sales: the message comes after the cursor is back.
        procesar(w, "02/03/2016", "14/03/2016");
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The staging reads the period's invoices and their lines by index: as
    // many statements, bytes and rows read with ten times the sales outside
    // the period.
    void readsOnlyThePeriodsLines()
    {
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, exento, "
                            "cod_categoria) values ('P1', 'Uno', 'NO', 1), ('P2', 'Dos', 'SI', 2), "
                            "('P3', 'Tres', 'NO', 3), ('P4', 'Cuatro', 'NO', 1), "
                            "('P5', 'Cinco', 'SI', 2)");
        ScriptedBoxes boxes;
        struct Lectura
        {
            Historia::Envio envio;
            qint64 filas;
            QStringList figuras;
        };
        QList<Lectura> lecturas;
        for (int n : {200, 2000}) {
            Historia::llenar(n); // invoices from 2016-01-02 on, one a day
            TestDatabases::exec("delete from ventas_categorias");
            Informes::connect();
            QWidget *w = open("Form_RVC");
            // Each reading's own cost is taken off, as in Historia::porTamano.
            const qint64 filas0 = filasLeidas();
            const qint64 filas1 = filasLeidas();
            const Historia::Envio primera = Historia::enviado();
            const Historia::Envio antes = Historia::enviado();
            procesar(w, "01/02/2016", "31/03/2016");
            const Historia::Envio envio = Historia::enviado() - antes - (antes - primera);
            const qint64 filas = filasLeidas() - filas1 - (filas1 - filas0);
            lecturas.append({envio, filas, porGrupoPreparado("caja-1")});
            ReportTestSupport::closeAll();
        }
        QCOMPARE(boxes.count(), 0);
        // 60 invoices of 100 and 16 of VAT: B's 60 and A's 40 each, the VAT
        // on the 60 of P1, P3 and P4 (5,34, 5,33, 5,33).
        QCOMPARE(lecturas[0].figuras, (QStringList{"B|3919.80", "A|3040.20"}));
        QCOMPARE(lecturas[1].figuras, lecturas[0].figuras);
        QCOMPARE(lecturas[1].envio.sentencias, lecturas[0].envio.sentencias);
        QCOMPARE(lecturas[1].envio.bytes, lecturas[0].envio.bytes);
        QCOMPARE(lecturas[1].filas, lecturas[0].filas);
    }
};

QTEST_MAIN(TstFormRvc)
#include "tst_form_rvc.moc"
