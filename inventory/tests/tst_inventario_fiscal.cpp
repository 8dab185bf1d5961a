#include "Historia.h"
#include "ModeloPaginas.h"
#include "PruebaProductos.h"
#include "ReportViewer.h"

using namespace ProductosPrueba;

// The movements of a range of days: the product window's grid and the
// fiscal inventory's viewer read the server's journal a page at a time, by
// date and, within a day, in the order the movements were written, and stage
// nothing.
class TstInventarioFiscal : public PruebaProductos
{
    Q_OBJECT
    QTemporaryDir m_dir;

    static QString dia(const QDate &d) { return d.toString("yyyy-MM-dd"); }

    // The journal's movement, written now: after every one written before.
    static void movimiento(const QString &codigo, int cantidad, const QDate &fecha,
                           const QString &entrada = "X")
    {
        TestDatabases::exec(QString("insert into inventario_fiscal (cod_producto, entrada, salida, "
                                    "cantidad, total, costo, fecha) values ('%1', '%2', '%3', %4, "
                                    "%4, 1.5, '%5')")
                                .arg(codigo, entrada, entrada.isEmpty() ? QString("X") : QString())
                                .arg(cantidad)
                                .arg(dia(fecha)));
    }

    void procesar(const QDate &desde, const QDate &hasta)
    {
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(2);
        Gui::find<QDateEdit>(w.get(), "DTPicker1")->setDate(desde);
        Gui::find<QDateEdit>(w.get(), "DTPicker2")->setDate(hasta);
        Gui::mouseClick(ctl<QAbstractButton>("Boton_procesar"));
    }

    // The grid's rows as "CONCEPTO CANTIDAD FECHA", every page read.
    QStringList filasDelGrid()
    {
        auto *m = qobject_cast<ModeloPaginas *>(ctl<QTableView>("DataGrid2")->model());
        while (m->canFetchMore({}))
            m->fetchMore({});
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 3).data().toString() + ' ' + m->index(r, 0).data().toString() + ' ' +
                       m->index(r, 6).data(Qt::EditRole).toDate().toString("dd-MM-yyyy");
        return out;
    }

    // A listing's rows as "producto cantidad fecha".
    static QStringList filasDelListado(const ReportListing &l)
    {
        QStringList out;
        for (int r = 0; r < l.rowCount(); ++r)
            out << l.rowText(r).section('\t', 1, 1) + ' ' + l.rowText(r).section('\t', 4, 4) + ' ' +
                       l.rowText(r).section('\t', 0, 0);
        return out;
    }

private slots:
    void initTestCase() { preparar(); }
    void cleanup() { limpiar(); }
    void cleanupTestCase() { terminar(); }

    // A day's movements keep the order they were written in, whatever their
    // names and amounts, in the grid, on the viewer's first page and in the
    // report printed whole; a product deleted since shows its code; the days
    // outside the range are left out; the period is printed; nothing is
    // staged.
    void aDaysMovementsKeepTheOrderTheyWereWritten()
    {
        const QDate d(2026, 12, 1);
        abrir({"'P1', 'Gasa', '', 0, 1, 1", "'P2', 'Algodon', '', 0, 1, 1",
               "'P3', 'Mecha', '', 0, 1, 1"});
        TestDatabases::reset({"rpt_inventariofiscal"});
        TestDatabases::exec("insert into rpt_inventariofiscal (producto) values ('viejo')", false);
        movimiento("P1", 9, d.addDays(-1)); // before the range
        movimiento("P1", 5, d.addDays(1));
        movimiento("P2", 1, d.addDays(1), "");
        movimiento("X9", 7, d); // its product deleted since: under its code
        movimiento("P3", 3, d.addDays(1));
        movimiento("P2", 2, d);
        movimiento("P1", 4, d.addDays(2)); // after the range
        const QStringList esperadas{"X9 7 01-12-2026", "Algodon 2 01-12-2026", "Gasa 5 02-12-2026",
                                    "Algodon 1 02-12-2026", "Mecha 3 02-12-2026"};

        procesar(d, d.addDays(1));
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(filasDelGrid(), esperadas);
        auto *grid = ctl<QTableView>("DataGrid2");
        QCOMPARE(grid->model()->headerData(6, Qt::Horizontal).toString(), QString("FECHA"));
        // The movement's number orders the pages and is not shown.
        QCOMPARE(grid->model()->columnCount(), 8);
        QVERIFY(grid->isColumnHidden(7));
        QVERIFY(!grid->isColumnHidden(6));
        QVERIFY(ctl<QAbstractButton>("boton_Impresion")->isVisible());

        // Pickers changed after the processing: the print is of the range shown.
        Gui::find<QDateEdit>(w.get(), "DTPicker2")->setDate(d.addDays(2));
        Gui::mouseClick(ctl<QAbstractButton>("boton_Impresion"));
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_Inventario_Fiscal");
        QVERIFY(v && v->isVisible());
        QCOMPARE(filasDelListado(v->crViewer()->document()->listing(0)), esperadas);
        const auto whole = v->crViewer()->reportSource()->run();
        QCOMPARE(filasDelListado(whole->listing(0)), esperadas);
        const QString pdf = m_dir.filePath("fiscal.pdf");
        ReportTestSupport::exportTo(v, *boxes, pdf);
        const QString text = ReportTestSupport::pdfText(pdf);
        QVERIFY2(text.contains("Desde 01-12-2026 hasta 02-12-2026"), qPrintable(text));
        QVERIFY2(text.contains("Movimientos: 5"), qPrintable(text));
        QVERIFY2(QRegularExpression("02-12-2026 +Algodon +X +1").match(text).hasMatch(),
                 qPrintable(text));
        QCOMPARE(
            TestDatabases::scalar("select group_concat(producto) from rpt_inventariofiscal", false)
                .toString(),
            QString("viejo"));
    }

    // Over a page of one day, and a page that ends inside a day: every
    // movement once, in the order written, in the grid as it is scrolled
    // and in the viewer, whose first rows are the whole report's.
    void pagesThatEndInsideADayLoseAndRepeatNothing()
    {
        const QDate d(2026, 12, 1);
        abrir({"'P1', 'Gasa', '', 0, 1, 1"});
        // 150 movements on the first day, 100 on the second, their amounts
        // falling as they were written.
        TestDatabases::exec("insert into inventario_fiscal (cod_producto, entrada, salida, "
                            "cantidad, total, costo, fecha) select 'P1', 'X', '', 1000 - seq, 0, "
                            "1, if(seq <= 150, '2026-12-01', '2026-12-02') from seq_1_to_250");
        QStringList esperadas;
        for (int i = 1; i <= 250; ++i)
            esperadas
                << QString("Gasa %1 %2").arg(1000 - i).arg(i <= 150 ? "01-12-2026" : "02-12-2026");
        procesar(d, d.addDays(1));
        QCOMPARE(filasDelGrid(), esperadas);
        Gui::mouseClick(ctl<QAbstractButton>("boton_Impresion"));
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_Inventario_Fiscal");
        QVERIFY(v);
        QVERIFY(!v->crViewer()->isWhole());
        const QStringList primeras = filasDelListado(v->crViewer()->document()->listing(0));
        QVERIFY(primeras.size() < 250);
        // The row standing for the ones not read yet is last.
        QCOMPARE(primeras.mid(0, primeras.size() - 1), esperadas.mid(0, primeras.size() - 1));
        QCOMPARE(filasDelListado(v->crViewer()->reportSource()->run()->listing(0)), esperadas);
        QCOMPARE(boxes->count(), 0);
    }

    // Processing a range and printing it read as many of the server's rows,
    // and send as much, for a journal of 2,000 movements as for one of
    // 20,000: the range (1,000 movements) is read a page at a time by the
    // date's index, never sorted whole.
    void theFirstPagesReadAsMuchForAShortJournalAsForALongOne()
    {
        const QDate ultimo(2026, 12, 31);
        QList<qint64> grid, visor;
        int cajas = 0;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                qint64 antes = Historia::filasLeidas();
                procesar(ultimo.addDays(-19), ultimo);
                grid << Historia::filasLeidas() - antes;
                QCOMPARE(ctl<QTableView>("DataGrid2")->model()->rowCount(),
                         ModeloPaginas::filasPorPagina);
                antes = Historia::filasLeidas();
                Gui::mouseClick(ctl<QAbstractButton>("boton_Impresion"));
                visor << Historia::filasLeidas() - antes;
                ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_Inventario_Fiscal");
                QVERIFY(v && !v->crViewer()->isWhole());
                cajas += boxes->count();
            },
            [this] { limpiar(); }, {2000, 20000},
            [&](int n) {
                abrir({"'P1', 'Gasa', '', 0, 1, 1"});
                // 50 movements a day, the latest day written first: the
                // range's movements are the same rows, numbered alike.
                TestDatabases::exec(QString("insert into inventario_fiscal (cod_producto, entrada, "
                                            "salida, cantidad, total, costo, fecha) select 'P1', "
                                            "'X', '', 1 + seq mod 50, 10, 1, '%1' - interval "
                                            "((seq - 1) div 50) day from seq_1_to_%2")
                                        .arg(dia(ultimo))
                                        .arg(n));
            });
        QCOMPARE(cajas, 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        QCOMPARE(grid[1], grid[0]);
        QCOMPARE(visor[1], visor[0]);
        // A sort of the range would read its 1,000 movements.
        QVERIFY2(grid[0] < 500, qPrintable(QString::number(grid[0])));
        QVERIFY2(visor[0] < 500, qPrintable(QString::number(visor[0])));
    }
};

QTEST_MAIN(TstInventarioFiscal)
#include "tst_inventario_fiscal.moc"
