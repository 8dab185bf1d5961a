#include "Busquedas.h"
#include "Core.h"
#include "Gui.h"
#include "Historia.h"
#include "Holgura.h"
#include "ModeloPaginado.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"
#include "VentaPrueba.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

using namespace Controles;
using VentaPrueba::abrir;

// The invoices of the history the grids are shown on, five lines each: three
// pages and a half of invoices, enough for rows far from either end of every
// table and for lines of one invoice running over a page.
constexpr int historia = 350;

} // namespace

// The maintenance window's three grids over the invoice tables, and the
// paged model beneath them.
class TstMantenimientoRejillas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerCoreWindows();
        registerSalesWindows();
    }
    void init()
    {
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
        sesion().Nivel_Usuario = "Admin";
    }
    void cleanup()
    {
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
    }

    // The grids show the whole invoice tables as they stand when the window
    // opens, read a page at a time: the end reached with Ctrl+End, a row far
    // down picked with a click, a deletion shown at once.
    void gridsReadTheTablesAsTheyScroll()
    {
        const int n = historia;
        const QString ultima = QString::number(n), nueva = QString::number(n + 1),
                      penultima = QString::number(n - 1);
        Historia::llenar(n);
        TestDatabases::exec("update nu_factura set numero=" + ultima);
        Modulo_Abrir::Conectar_Servidor();
        // Another workstation, after this one's login: an invoice added, one
        // changed and one removed.
        TestDatabases::exec("insert into facturas (nu_factura, fecha) values (" + nueva +
                            ", '2026-03-01')");
        TestDatabases::exec("insert into ventas (nu_factura, descripcion) values (" + nueva +
                            ", 'Añadida')");
        TestDatabases::exec("insert into pagos (nu_factura, banco) values (" + nueva +
                            ", 'Otro banco')");
        TestDatabases::exec("update facturas set fecha='2026-02-02' where nu_factura=" + ultima);
        TestDatabases::exec("update ventas set descripcion='Cambiada' where nu_factura=" + ultima);
        TestDatabases::exec("delete from facturas where nu_factura=" + penultima);
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_mantenimiento");
        const auto celda = [&](const char *grid, int row, int column) {
            return ctl<QTableView>(w, grid)->model()->index(row, column).data().toString();
        };
        // The window opens on each grid's first page, with nothing left
        // counting behind it.
        for (const char *grid : {"DataGrid1", "DataGrid2", "DataGrid3"}) {
            auto *m = qobject_cast<ModeloPaginado *>(ctl<QTableView>(w, grid)->model());
            QVERIFY(m);
            QCOMPARE(m->rowCount(), ModeloPaginado::filasPorPagina);
            QVERIFY(!m->contado());
            QVERIFY(!m->contando());
        }
        // Each grid's last row, reached as a person reaches it: a click in
        // the grid, then Ctrl+End, which reaches the end once the rows the
        // click started counting are in.
        struct Final
        {
            const char *grid;
            int filas, columna;
            QStringList ultimas; // the last two rows' cells of that column
        };
        const QList<Final> finales{{"DataGrid1", n, 1, {"02/02/2026", "01/03/2026"}},
                                   {"DataGrid2", 5 * n + 1, 3, {"Cambiada", "Añadida"}},
                                   {"DataGrid3", n + 1, 1, {"", "Otro banco"}}};
        for (const Final &f : finales) {
            auto *g = ctl<QTableView>(w, f.grid);
            auto *m = qobject_cast<ModeloPaginado *>(g->model());
            clickCell(w, f.grid, 0, 0);
            QVERIFY(g->hasFocus());
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            QTRY_COMPARE_WITH_TIMEOUT(g->currentIndex().row(), f.filas - 1, 30000);
            QVERIFY(m->contado());
            QCOMPARE(m->rowCount(), f.filas);
            const QModelIndex fin = g->currentIndex();
            QVERIFY(g->viewport()->rect().contains(g->visualRect(fin).center()));
            QCOMPARE((QStringList{celda(f.grid, f.filas - 2, f.columna),
                                  celda(f.grid, f.filas - 1, f.columna)}),
                     f.ultimas);
            QCOMPARE(celda(f.grid, f.filas - 1, f.grid == QLatin1String("DataGrid3") ? 4 : 0),
                     nueva);
        }
        // A row picked far from both ends is the row clicked, read from
        // either end of the table; the invoice removed elsewhere is not there.
        auto *facturas = qobject_cast<ModeloPaginado *>(ctl<QTableView>(w, "DataGrid1")->model());
        for (int fila : {n * 2 / 5, n * 7 / 10, n - 2}) {
            clickCell(w, "DataGrid1", fila, 1);
            const QModelIndex i = ctl<QTableView>(w, "DataGrid1")->currentIndex();
            QCOMPARE(i.row(), fila);
            const int clave = fila == n - 2 ? n : fila + 1;
            QCOMPARE(facturas->claveDeFila(i).toInt(), clave);
            QCOMPARE(celda("DataGrid1", fila, 0), QString::number(clave));
        }
        // The counter's invoice deleted here: the grids show the tables without it.
        QCOMPARE(box(w, "Text_Datos_1")->text(), ultima);
        boxes.answerYes();
        clickOn(w, "Command2");
        QCOMPARE(boxes.last().prompt, QString(" Ha modificado el Numero de Factura Correctamente"));
        clickCell(w, "DataGrid1", 0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(facturas->contado(), 30000);
        QCOMPARE(facturas->rowCount(), n - 1);
        QCOMPARE(celda("DataGrid1", n - 3, 0), QString::number(n - 2));
        QCOMPARE(celda("DataGrid1", n - 2, 0), nueva);
        auto *ventas = qobject_cast<ModeloPaginado *>(ctl<QTableView>(w, "DataGrid2")->model());
        clickCell(w, "DataGrid2", 0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(ventas->contado(), 30000);
        QCOMPARE(ventas->rowCount(), 5 * n - 4);
        QCOMPARE(celda("DataGrid2", 5 * n - 6, 0), penultima);
        QCOMPARE(celda("DataGrid2", 5 * n - 5, 0), nueva);
        QCOMPARE(boxes.count(), 2);
    }

    // Pages read anywhere and in any order hold the table's rows in its
    // order: the lines of one invoice in the order they were stored, the
    // lines without an invoice first, and two invoices with more lines than
    // a page, read from the start and from the end.
    void pagesHoldTheTablesRowsWhereverRead()
    {
        const int h = historia;
        const int x = h / 2, y = h * 9 / 10; // the two invoices longer than a page
        Historia::llenar(h);
        TestDatabases::exec("insert into ventas (nu_factura, cod_producto) values "
                            "(null, 'S1'), (null, 'S2')");
        for (const QString &largas :
             {QString("%1, concat('X', seq)").arg(x), QString("%1, concat('Y', seq)").arg(y)})
            TestDatabases::exec(
                QString("insert into ventas (nu_factura, cod_producto) select %1 from "
                        "seq_1_to_230")
                    .arg(largas));
        Modulo_Abrir::Conectar_Servidor();
        QStringList todas{"/S1", "/S2"};
        for (int f = 1; f <= h; ++f) {
            for (int l = 1; l <= 5; ++l)
                todas << QString("%1/P%2").arg(f).arg(l);
            for (int l = 1; (f == x || f == y) && l <= 230; ++l)
                todas << QString("%1/%2%3").arg(f).arg(f == x ? 'X' : 'Y').arg(l);
        }
        ScriptedBoxes boxes;
        ModeloPaginado m;
        m.abrir(Modulo_Abrir::Conexion, "ventas", "nu_factura", "ix_ventas_nu_factura");
        m.contar();
        QTRY_VERIFY_WITH_TIMEOUT(m.contado(), Holgura::esperaMs);
        QCOMPARE(m.rowCount(), todas.size());
        const int n = ModeloPaginado::filasPorPagina;
        // Pages in no order: the first and the last, those of the two long
        // invoices' lines and those beside them, and a few between.
        const int ultima = (m.rowCount() - 1) / n;
        const int px = int(todas.indexOf(QString("%1/X1").arg(x))) / n;
        const int py = int(todas.indexOf(QString("%1/Y1").arg(y))) / n;
        for (int pagina : {px, px / 2, 1, px + 1, ultima, py, py + 2, 0, px + 2, py + 1, px - 1,
                           (px + py) / 2}) {
            for (int fila = pagina * n; fila < std::min((pagina + 1) * n, m.rowCount()); ++fila) {
                const QString celda =
                    m.index(fila, 0).data().toString() + "/" + m.index(fila, 2).data().toString();
                QCOMPARE(celda, todas[fila]);
            }
        }
        QCOMPARE(boxes.count(), 0);
    }

    // A grid let go while its table is still being counted does not wait
    // for the count, whose answer then reaches no one.
    void aGridLetGoDoesNotWaitForItsCount()
    {
        Historia::llenar(200);
        TestDatabases::exec("create or replace view ventas_lentas as "
                            "select * from ventas where sleep(0.002) = 0");
        Modulo_Abrir::Conectar_Servidor();
        const QString contando = "select count(*) from information_schema.processlist "
                                 "where info like 'select count(*) from ventas_lentas%'";
        ScriptedBoxes boxes;
        auto m = std::make_unique<ModeloPaginado>();
        m->abrir(Modulo_Abrir::Conexion, "ventas_lentas", "nu_factura");
        m->contar();
        QVERIFY(m->contando());
        QTRY_COMPARE_WITH_TIMEOUT(TestDatabases::scalar(contando).toInt(), 1, 30000);
        m.reset();
        QCOMPARE(TestDatabases::scalar(contando).toInt(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(TestDatabases::scalar(contando).toInt(), 0, 60000);
        QCoreApplication::processEvents(); // where the count's answer would have come
        QCOMPARE(boxes.count(), 0);
        TestDatabases::exec("drop view ventas_lentas");
    }

    // Before its rows are counted, a grid grows a page at a time as the
    // clerk scrolls down it, and Ctrl+End typed meanwhile waits for the
    // count, then reaches the last row. Only the count is slow here: the
    // view sleeps on every connection but the window's.
    void aGridScrolledWhileItIsCounted()
    {
        Historia::llenar(200);
        Modulo_Abrir::Conectar_Servidor();
        RecordsetPtr id = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        id->open("select connection_id()");
        const QString propia = id->field(0).toString();
        TestDatabases::exec("create or replace view ventas_lentas as select * from ventas "
                            "where sleep(if(connection_id() = " +
                            propia + ", 0, 0.005)) = 0");
        ScriptedBoxes boxes;
        QWidget marco;
        marco.resize(300, 460);
        auto *caja = new QLineEdit(&marco); // where the focus starts
        caja->setGeometry(5, 5, 285, 30);
        auto *m = new ModeloPaginado(&marco);
        QTableView *g = Busquedas::nuevaReja(&marco, "DataGrid2", m, QRect(5, 45, 285, 398));
        m->vigilar(g);
        m->abrir(Modulo_Abrir::Conexion, "ventas_lentas", "nu_factura");
        marco.show();
        QVERIFY(QTest::qWaitForWindowActive(&marco));
        QVERIFY(caja->hasFocus());
        QVERIFY(!m->contando());
        clickCell(&marco, "DataGrid2", 0, 0);
        QVERIFY(m->contando());
        const int n = ModeloPaginado::filasPorPagina;
        for (int i = 0; i < 40 && g->currentIndex().row() < n + 20; ++i)
            QTest::keyClick(g, Qt::Key_PageDown);
        QVERIFY(!m->contado()); // the count takes five seconds
        QVERIFY(g->currentIndex().row() >= n + 20);
        QVERIFY(m->rowCount() > n);
        // Row 120 is the first line of invoice 25.
        QCOMPARE(m->index(n + 20, 0).data().toString(), QString("25"));
        QCOMPARE(m->index(n + 20, 2).data().toString(), QString("P1"));
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(g->currentIndex().row() < 999);
        QTRY_COMPARE_WITH_TIMEOUT(g->currentIndex().row(), 999, 60000);
        QCOMPARE(m->rowCount(), 1000);
        QVERIFY(g->viewport()->rect().contains(g->visualRect(g->currentIndex()).center()));
        QCOMPARE(m->index(999, 0).data().toString(), QString("200"));
        QCOMPARE(m->index(999, 2).data().toString(), QString("P5"));
        QCOMPARE(boxes.count(), 0);
        TestDatabases::exec("drop view ventas_lentas");
    }

    // Opening the window sends as much for a short history as for a long
    // one: the same statements, and the bytes of the rows it shows.
    void openingReadsTheSameForAnyHistory()
    {
        ScriptedBoxes boxes;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [] { QVERIFY(abrir("Form_mantenimiento")->isVisible()); },
            [] {
                WindowRegistry::unloadAll();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        QVERIFY2(envios[0].bytes < 100000, qPrintable(QString::number(envios[0].bytes)));
    }
};

QTEST_MAIN(TstMantenimientoRejillas)
#include "tst_mantenimiento_rejillas.moc"
