/*
 * Drives the report windows the way the program does, by name through WindowRegistry, and checks
 * what the user would get. A typical test stages rows with TestDatabases, puts a ScriptedBoxes in
 * place to record message boxes, shows a window, then reads the viewer's state or the text of an
 * exported PDF. Functions ending in _data supply the rows, and Qt Test runs the function of the
 * same name once per row. The tests share the session object, the registry's MDI area, the
 * DOVRANA_REPORTS_DIR variable and one temporary folder, so init and cleanup put the shared state
 * back around every row.
 */
#include "Core.h"
#include "Module_variable.h"
#include "ReportError.h"
#include "ReportTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ReportTestSupport;

// The viewer windows' behaviour: pages, failures, parameters, the template
// choices and a request for a viewer that is still open.
class TstReportViewer : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Fills in this class's temporary folder. The call inside must stay qualified: this member
    // hides the namespace function of the same name, so an unqualified call with three arguments
    // would not compile.
    QString folderWith(const QString &file, const QString &text)
    {
        return ReportTestSupport::folderWith(m_dir, file, text);
    }

    // The one animal the animal list shows, with its owner.
    static void stageMascota(const QString &name)
    {
        // Comes before the inserts because a test may stage twice, and both times the keys are the
        // same: animal 1 and owner V-9.
        TestDatabases::reset({"mascotas", "propietarios"});
        // The animal's cedulafk repeats this cedulapk, which is what links the two rows.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-9', 'Ana', 'Rojas')");
        // The name becomes part of the statement's text, so callers pass a plain word without a
        // quote, such as Primero or Segundo.
        TestDatabases::exec(
            QString("insert into mascotas (idmascota, nombre, cedulafk) values (1, '%1', 'V-9')")
                .arg(name));
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first test. The windows have to be registered by then, because the
        // tests ask for them by name only.
        connectProgram();
        registerReportWindows();
    }
    // Runs before every data row. Some tests point DOVRANA_REPORTS_DIR at a folder of their own,
    // and templateChoices later expects the paths of the source tree again.
    void init() { useSourceTemplates(); }
    // Qt Test calls this after every data row, also when a failed check returned early from the
    // test. That is why shared state is put back here and not at the end of the test functions.
    void cleanup()
    {
        closeAll();
        // The area is a local variable of the test function and no longer exists at this point, so
        // the registry must not carry its pointer into the next row.
        WindowRegistry::setMdiArea(nullptr);
        sesion().Con_Recomendacion = false;
        sesion().Tipo_Reporte_Productos = 0;
    }

    // A long report: numbered pages, the table's header on every page, the
    // total on the last one, and the page moves of the viewer.
    void longReportPaginatesWithHeadersAndTotal()
    {
        // Row i reads "i, 4 March 2025, Cliente i, 10.25". The same number in the first column and
        // in the name lets the row count further down recognise each row exactly.
        TestDatabases::reset({"rpt_facturas"});
        QStringList rows;
        for (int i = 1; i <= 250; ++i)
            rows << QString("(%1, '2025-03-04', 'Cliente %1', 10.25, 'EF', '', 0, 0, 0, 0, '', "
                            "'01-03-2025', '31-03-2025')")
                        .arg(i);
        // All 250 rows go in with one statement. The false sends it to the workstation's database
        // instead of the server's, as the kill test below shows with the same argument.
        TestDatabases::exec("insert into rpt_facturas values " + rows.join(','), false);

        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Facturas"));
        QVERIFY(w);
        ReportViewer *v = w->crViewer();
        QCOMPARE(v->currentPage(), 1);

        // The export reads the whole report, as the viewer then shows it.
        const QString pdf = m_dir.filePath("largo.pdf");
        exportTo(w, boxes, pdf);
        QVERIFY(v->isWhole());
        // Read only once the report is whole, since this number is compared with the "de N"
        // printed on the pages.
        const int pages = v->pageCount();
        // At least four pages also keep the page moves below distinguishable: with 4 pages they
        // land on 2, 4, 3 and 1.
        QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));
        // The save dialog starts in the user's documents.
        QCOMPARE(boxes.last().porDefecto,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        for (int p = 1; p <= pages; ++p) {
            const QString text = pdfText(pdf, p);
            QVERIFY2(text.contains(QString("Página %1 de %2").arg(p).arg(pages)), qPrintable(text));
            QVERIFY2(text.contains("Factura Fecha Cliente Forma de pago Banco Monto"),
                     qPrintable(QString::number(p)));
            QVERIFY(text.contains("FACTURAS REALIZADAS"));
        }
        // The trailing space matters: without it "Cliente 10" would satisfy the check as well.
        QVERIFY(pdfText(pdf, 1).contains("Cliente 1 "));
        const QString last = pdfText(pdf, pages);
        // 250 payments of 10.25 make 2562.50, printed with a point for thousands and a comma for
        // decimals.
        QVERIFY2(last.contains("Total (250 pagos) Bs. 2.562,50"), qPrintable(last));
        QVERIFY(last.contains("Cliente 250"));
        QVERIFY(!pdfText(pdf, 1).contains("Total (250 pagos)"));
        // Every row is printed once.
        int printed = 0;
        // Without a page number pdfText gives the text of the whole document. The word boundaries
        // in the pattern keep row 1 from being found inside "11 04-03-2025 Cliente 11".
        const QString all = pdfText(pdf);
        for (int i = 1; i <= 250; ++i)
            printed +=
                all.count(QRegularExpression(QString("\\b%1 04-03-2025 Cliente %1\\b").arg(i)));
        QCOMPARE(printed, 250);

        // Finds a button by its object name and clicks it as a user would. A disabled button
        // ignores click(), so a wrong enabled state shows up as a page that did not change.
        auto press = [w](const char *name) { w->findChild<QToolButton *>(name)->click(); };
        press("siguiente");
        QCOMPARE(v->currentPage(), 2);
        press("ultima");
        QCOMPARE(v->currentPage(), pages);
        // On the last page there is nowhere further to go, so the button must be disabled there.
        QVERIFY(!w->findChild<QToolButton *>("siguiente")->isEnabled());
        press("anterior");
        QCOMPARE(v->currentPage(), pages - 1);
        press("primera");
        QCOMPARE(v->currentPage(), 1);
        v->setZoom(200);
        QCOMPARE(v->zoomPercent(), 200);
        v->fitWholePage();
        QCOMPARE(v->zoomMode(), ReportViewer::Zoom::WholePage);
    }

    void missingTemplateShowsTheMessageOnceAndLeavesTheWindowEmpty_data()
    {
        QTest::addColumn<bool>("mdi");
        QTest::newRow("own window") << false;
        QTest::newRow("inside the main window") << true;
    }
    // In the "own window" row the area exists but is neither shown nor given to the registry.
    void missingTemplateShowsTheMessageOnceAndLeavesTheWindowEmpty()
    {
        QFETCH(bool, mdi);
        QMdiArea area;
        if (mdi) {
            area.show();
            WindowRegistry::setMdiArea(&area);
        }
        // This folder is never created, so the template cannot be found in it.
        qputenv("DOVRANA_REPORTS_DIR", m_dir.filePath("no_existe").toUtf8());
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("RPT_Mascotas");
        QVERIFY(w);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(
            boxes.last().prompt,
            QString(
                "El archivo de reporte no se encuentra, restáurelo de los discos de instalación"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        // overrideCursor() is null only when no override is left, so a busy cursor set for the
        // load must be taken back on the failure path too.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w->isVisible());
        auto *v = qobject_cast<ReportViewerWindow *>(w)->crViewer();
        QCOMPARE(v->pageCount(), 0);
        QVERIFY(!w->findChild<QToolButton *>("exportar")->isEnabled());
        // Gives the event loop a turn. A second load waiting there would raise its box now and
        // make the count 2.
        QTest::qWait(1);
        QCOMPARE(boxes.count(), 1);
    }

    // Each template is wrong in one way: a column the table lacks, a section opened and not
    // closed, a key that does not exist, @grupos without its @grupo, and a @grupo naming a query
    // that was not defined before it.
    void otherFailuresShowTheirOwnDescription_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("broken statement")
            << "titulo = X\nconexion = estacion\n@consulta filas\nselect no_existe from "
               "rpt_mascotas\n@diseno\n{{#filas}}{{/filas}}\n"
            << "El reporte no se pudo mostrar: la base de datos no tiene la columna no_existe "
               "(Error 1054)";
        QTest::newRow("malformed layout")
            << "titulo = X\nconexion = estacion\n@diseno\n{{#filas}}\n"
            << "Plantilla de reporte no válida (Mascotas.rpt)";
        QTest::newRow("unknown key") << "titulo = X\nclave = 1\n@diseno\n"
                                     << "clave desconocida «clave»";
        QTest::newRow("groups without the group's rows")
            << "titulo = X\nconexion = estacion\n@consulta filas\nselect idmascota from "
               "rpt_mascotas\n@grupos filas\nselect 1 as n\n@diseno\n"
            << "la consulta «filas» necesita «@grupos» y «@grupo»";
        QTest::newRow("groups of no query")
            << "titulo = X\nconexion = estacion\n@grupo filas\nselect 1\n@diseno\n"
            << "«@grupo» debe nombrar una consulta anterior";
    }
    void otherFailuresShowTheirOwnDescription()
    {
        QFETCH(QString, text);
        QFETCH(QString, prompt);
        // The file must be called Mascotas.rpt, the template that RPT_Mascotas opens. It exists
        // this time, so the failure comes from its content and must not be reported as a missing
        // file.
        qputenv("DOVRANA_REPORTS_DIR", folderWith("Mascotas.rpt", text).toUtf8());
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Mascotas"));
        QCOMPARE(boxes.count(), 1);
        // Only a part of the message is compared, so the row gives the telling words and the box
        // may say more around them.
        QVERIFY2(boxes.last().prompt.contains(prompt), qPrintable(boxes.last().prompt));
        QVERIFY(boxes.last().prompt !=
                "El archivo de reporte no se encuentra, restáurelo de los discos de instalación");
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w->isVisible());
        QCOMPARE(w->crViewer()->pageCount(), 0);
    }

    // "Parametro1" and "Parametro2" get the values passed, bound as values:
    // a quote is a letter of the name, not the end of a text in the statement.
    // A definition named otherwise, even by case only, keeps no value.
    void parametersAreBoundByTheirExactNames_data()
    {
        // The expected text is [Parametro1|Parametro2|parametro1|owners with that name|owners
        // counted when parametro1 is null]. For O'Brien and 41, one of the two owners matches, the
        // lower-case name prints nothing, and its null condition holds for both owners, hence
        // [O'Brien|41||1|2].
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quote in a name") << true << "O'Brien" << 41 << "[O'Brien|41||1|2]";
        // Pasted into the statement, this text would turn the condition into nombre = 'x' or
        // '1'='1' and count both owners. Bound as a value it is just a name nobody has, so the
        // count is 0.
        QTest::newRow("quoted condition")
            << true << "x' or '1'='1" << -7 << "[x' or '1'='1|-7||0|2]";
        // With nothing passed the text prints empty and the number prints 0, and no owner matches.
        // The report still opens without a box.
        QTest::newRow("never passed") << false << "" << 0 << "[|0||0|2]";
    }
    void parametersAreBoundByTheirExactNames()
    {
        QFETCH(bool, passed);
        QFETCH(QString, texto);
        QFETCH(int, numero);
        QFETCH(QString, expected);
        TestDatabases::reset({"propietarios"});
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, status) values ('V-1', "
                            "'O''Brien', 'activo'), "
                            "('V-2', 'Ana', 'activo')");
        // Declares three parameters, two of which differ only in the case of the first letter. The
        // layout prints them between bars so that an empty value stays visible as nothing between
        // two bars.
        qputenv("DOVRANA_REPORTS_DIR",
                folderWith("Propietarios.rpt",
                           "titulo = Prueba\nconexion = servidor\nparametros = Parametro1, "
                           "Parametro2, parametro1\n"
                           "@consulta p\nselect count(*) as coincide from propietarios where "
                           "nombre = :Parametro1\n"
                           "@consulta r\nselect count(*) as sinvalor from propietarios where "
                           ":parametro1 is null\n"
                           "@diseno\n<p>[{{Parametro1}}|{{Parametro2}}|{{parametro1}}|{{#p}}{{"
                           "coincide}}{{/p}}|{{#r}}{{sinvalor}}{{/r}}]</p>\n")
                    .toUtf8());
        ScriptedBoxes boxes;
        // load gives the window before it is shown. The values must be passed between load and
        // show, because showing runs the queries that use them.
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::load("RPT_Propietarios"));
        QVERIFY(w);
        if (passed)
            w->PasarParametros(texto, numero);
        WindowRegistry::show("RPT_Propietarios");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.last().prompt));
        const QString pdf = m_dir.filePath("parametros.pdf");
        exportTo(w, boxes, pdf);
        QVERIFY2(pdfText(pdf).contains(expected), qPrintable(pdfText(pdf)));
    }

    // The server ended both of the program's connections (a restart, a
    // KILL): the next report of either database opens its connection again
    // and shows its rows, with no box.
    void aReportAfterBothConnectionsWereKilledShowsItsRows_data()
    {
        // One window per database, so that both connections are seen to recover. Both are killed
        // in either row.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("expected");
        QTest::newRow("owners, from the server") << "RPT_Propietarios"
                                                 << "O'Brien";
        QTest::newRow("diagnosis sheet, from the workstation") << "RPT_FormatoDiagnositco"
                                                               << "Firulais";
    }
    void aReportAfterBothConnectionsWereKilledShowsItsRows()
    {
        QFETCH(QString, window);
        QFETCH(QString, expected);
        TestDatabases::reset({"propietarios"});
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, status) values "
                            "('V-1', 'O''Brien', 'Paz', 'activo')");
        TestDatabases::reset({"rpt_formato_diagnositco"});
        TestDatabases::exec("insert into rpt_formato_diagnositco (mascota) values ('Firulais')",
                            false);
        // connection_id() names the session that runs the query, so it has to be asked through the
        // program's own connection. The kill then goes to the same database through TestDatabases,
        // with the server flag choosing the matching one.
        for (const bool server : {true, false}) {
            auto r =
                Modulo_Abrir::nuevo(server ? Modulo_Abrir::Conexion : Modulo_Abrir::Conexion_Local);
            r->open("select connection_id()");
            TestDatabases::exec("kill " + r->field(0).toString(), server);
        }
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show(window));
        QVERIFY(w);
        // A box here would mean the user was told about the lost connection instead of getting the
        // report.
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.last().prompt));
        const QString pdf = m_dir.filePath("tras-kill.pdf");
        exportTo(w, boxes, pdf);
        QVERIFY2(pdfText(pdf).contains(expected), qPrintable(pdfText(pdf)));
    }

    // For the products report only type 1 selects the inventory template. Type 2 and the negative
    // -1 stand for values outside 0 and 1, and both get the same template as 0.
    void templateChoices_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("recomendacion");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("file");
        QTest::newRow("sin recomendación") << "RPT_Consulta_frm" << false << 0 << "recipe.rpt";
        QTest::newRow("con recomendación") << "RPT_Consulta_frm" << true << 0 << "recipe2.rpt";
        QTest::newRow("tipo 0") << "RPT_ProductosVendidos" << false << 0 << "ProductosVendidos.rpt";
        QTest::newRow("tipo 1") << "RPT_ProductosVendidos" << false << 1
                                << "ProductosInventario.rpt";
        QTest::newRow("tipo 2") << "RPT_ProductosVendidos" << false << 2 << "ProductosVendidos.rpt";
        QTest::newRow("tipo -1") << "RPT_ProductosVendidos" << false << -1
                                 << "ProductosVendidos.rpt";
    }
    void templateChoices()
    {
        QFETCH(QString, window);
        QFETCH(bool, recomendacion);
        QFETCH(int, tipo);
        QFETCH(QString, file);
        // Both values must be in the session before the window is shown, since the template is
        // chosen from them at that time. cleanup puts them back to false and 0.
        sesion().Con_Recomendacion = recomendacion;
        sesion().Tipo_Reporte_Productos = tipo;
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show(window));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(w->templatePath(), QString(DOVRANA_SOURCE_DIR "/Reportes/") + file);
        // A page count of 1 shows that the chosen template was also read and laid out.
        QCOMPARE(w->crViewer()->pageCount(), 1);
    }

    // A viewer asked for while it is open reads its data again: a document
    // is never printed from an earlier preview. Showing it loads it once.
    void askingAgainForAnOpenViewerShowsTheNewData_data()
    {
        QTest::addColumn<bool>("mdi");
        QTest::newRow("own window") << false;
        QTest::newRow("inside the main window") << true;
    }
    void askingAgainForAnOpenViewerShowsTheNewData()
    {
        QFETCH(bool, mdi);
        QMdiArea area;
        if (mdi) {
            area.show();
            WindowRegistry::setMdiArea(&area);
        }
        ScriptedBoxes boxes;
        stageMascota("Primero");
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Mascotas"));
        QVERIFY(w);
        // Kept so that later checks can tell a new load, which gives another document, from the
        // same one still being shown.
        auto first = w->crViewer()->document();
        QVERIFY(first->html().contains("Primero"));
        // If show had left a second load waiting in the event loop, it would run here and replace
        // the document.
        QTest::qWait(1);
        QCOMPARE(w->crViewer()->document(), first); // nothing ran again by itself

        // Changes the data while the viewer stays open with the old name on display.
        stageMascota("Segundo");
        // The second request must return the very same window, with a new document in it, and not
        // open another viewer beside it.
        QCOMPARE(WindowRegistry::show("RPT_Mascotas"), w);
        QVERIFY(w->crViewer()->document() != first);
        QVERIFY(w->crViewer()->document()->html().contains("Segundo"));
        QVERIFY(!w->crViewer()->document()->html().contains("Primero"));
        auto second = w->crViewer()->document();
        // The same wait as before, now for the reload: asking again must also load once only.
        QTest::qWait(1);
        QCOMPARE(w->crViewer()->document(), second);
        QCOMPARE(boxes.count(), 0);
    }

    // Two windows open in the main window; the clerk asks for a report from
    // one of them and closes its viewer: the focus is back where it was,
    // whichever window was opened first.
    void closingTheViewerReturnsToTheWindowThatAskedForIt_data()
    {
        QTest::addColumn<QString>("abridor");
        QTest::newRow("the first window") << "Uno";
        QTest::newRow("the last window") << "Dos";
    }
    void closingTheViewerReturnsToTheWindowThatAskedForIt()
    {
        QFETCH(QString, abridor);
        QMdiArea area;
        area.resize(900, 700);
        area.show();
        // A widget has keyboard focus only while its window is active, so the focus checks below
        // would be meaningless before this.
        QVERIFY(QTest::qWaitForWindowActive(&area));
        WindowRegistry::setMdiArea(&area);
        // The factory runs later, when show asks for the window, so it captures its own copy of
        // the name and not a reference to the loop variable.
        for (const QString name : {"Uno", "Dos"})
            WindowRegistry::registerWindow(name, [name] {
                auto *w = new QWidget;
                w->setObjectName(name);
                (new QLineEdit(w))->setObjectName("caja");
                return w;
            });
        WindowRegistry::show("Uno");
        WindowRegistry::show("Dos");
        // Dos was shown last. Asking for the window again brings the chosen one forward, so in the
        // "Uno" row the asker is not the most recently opened window.
        QWidget *ventana = WindowRegistry::show(abridor);
        auto *caja = ventana->findChild<QLineEdit *>("caja");
        QTest::mouseClick(caja, Qt::LeftButton);
        // Focus changes arrive through events, so this and the checks below poll for a while
        // instead of looking once.
        QTRY_VERIFY(caja->hasFocus());
        ScriptedBoxes boxes;
        stageMascota("Primero");
        QVERIFY(WindowRegistry::show("RPT_Mascotas"));
        // The viewer must really have taken the focus first. Otherwise the check after unload
        // would pass without anything having been given back.
        QTRY_VERIFY(!caja->hasFocus());
        WindowRegistry::unload("RPT_Mascotas");
        QTRY_VERIFY(caja->hasFocus());
        QCOMPARE(area.activeSubWindow()->widget(), ventana);
        QCOMPARE(boxes.count(), 0);
        // Uno and Dos exist for this test only. They are taken out again because the next data row
        // registers the same names with new factories.
        for (const QString name : {"Uno", "Dos"}) {
            WindowRegistry::unload(name);
            WindowRegistry::unregisterWindow(name);
        }
    }

    // The further command of three members: the page fits the window's width.
    void furtherCommandFitsThePageWidth_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fits");
        QTest::newRow("Form_factura") << "Form_factura" << true;
        QTest::newRow("Form_RP_VentaDiaria") << "Form_RP_VentaDiaria" << true;
        QTest::newRow("Form_rpinventario") << "Form_rpinventario" << true;
        QTest::newRow("RPT_Mascotas") << "RPT_Mascotas" << false;
    }
    void furtherCommandFitsThePageWidth()
    {
        QFETCH(QString, window);
        QFETCH(bool, fits);
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show(window));
        QCOMPARE(boxes.count(), 0);
        // Compared as a yes or no, so RPT_Mascotas may have any zoom mode except the page width
        // one, while the other three must have exactly that.
        QCOMPARE(w->crViewer()->zoomMode() == ReportViewer::Zoom::PageWidth, fits);
        QVERIFY(!w->crViewer()->displayGroupTree());
    }

    // Checked at a very small and a large size, so the viewer has to follow the window when it
    // shrinks and when it grows.
    void viewerFillsTheWindow()
    {
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("RPT_Mascotas");
        auto *v = qobject_cast<ReportViewerWindow *>(w)->crViewer();
        QCOMPARE(v->objectName(), QString("crViewer"));
        for (QSize s : {QSize(120, 80), QSize(1600, 1200)}) {
            w->resize(s);
            // Lets the layout react to the resize before the sizes are read.
            QCoreApplication::processEvents();
            // The geometry is relative to the parent and rect() starts at 0,0, so equality means
            // no margin on any side.
            QCOMPARE(v->geometry(), w->rect());
        }
    }
};

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstReportViewer)
#include "tst_report_viewer.moc"
