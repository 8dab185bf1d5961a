#include "Conversiones.h"
#include "Core.h"
#include "Historia.h"
#include "Module_variable.h"
#include "ReportError.h"
#include "ReportListing.h"
#include "ReportTestSupport.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

using namespace ReportTestSupport;

// A listing's viewer reads what it shows: it opens on the listing's first
// rows, shows the pages those fill as not final, and reads the rest when a
// page past them, the last page, printing or export is asked for.
class TstReportFirstPages : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // n active owners listed in their keys' order, each as long as the
    // others; the owner `wide` (when given) has an address that widens its
    // column.
    static void owners(int n, int wide = 0)
    {
        TestDatabases::reset({"propietarios"});
        TestDatabases::exec(QString("insert into propietarios (cedulapk, nombre, apellido, "
                                    "direccionh, tlfcasa, status) select concat('V-', lpad(seq, "
                                    "5, '0')), concat('Nombre ', lpad(seq, 5, '0')), 'Apellido', "
                                    "if(seq = %2, 'Avenida principal del casco central de la "
                                    "ciudad, edificio de la esquina, piso doce, apartamento "
                                    "doce-B', 'Calle 1'), '0212-5550000', 'activo' from "
                                    "seq_1_to_%1")
                                .arg(n)
                                .arg(wide));
    }

    // n storable products in two groups: the first `first` in "Alimentos",
    // the rest in "Vacunas"; each costs 2 and there are 3 of each.
    static void products(int n, int first)
    {
        TestDatabases::exec("delete from productos");
        TestDatabases::exec("delete from categoria");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria) values "
                            "(1, 'Alimentos'), (2, 'Vacunas')");
        TestDatabases::exec(QString("insert into productos (cod_producto, nombre_producto, "
                                    "cantidad, cantidad_min, costo, cod_categoria, "
                                    "id_tipoproducto) select concat('P', lpad(seq, 5, '0')), "
                                    "concat('Producto ', lpad(seq, 5, '0')), 3, 1, 2, if(seq <= "
                                    "%2, 1, 2), 1 from seq_1_to_%1")
                                .arg(n)
                                .arg(first));
    }

    // n animals in their numbers' order, of 1,000 owners at most (fewer
    // owners than animals); every seventh has no owner row, and is not listed.
    static void animals(int n)
    {
        TestDatabases::reset({"propietarios", "mascotas"});
        TestDatabases::exec(QString("insert into propietarios (cedulapk, nombre, apellido) "
                                    "select concat('V-', lpad(seq, 5, '0')), concat('Nombre ', "
                                    "lpad(seq, 5, '0')), 'Apellido' from seq_1_to_%1")
                                .arg(std::min(n, 1000)));
        TestDatabases::exec(QString("insert into mascotas (idmascota, nombre, sexo, fnacimiento, "
                                    "descripcion, cedulafk) select seq, concat('Mascota ', "
                                    "lpad(seq, 5, '0')), 'Macho', '2020-03-15', 'Manchas', "
                                    "if(seq mod 7 = 0, 'X-0', concat('V-', lpad(%1 - seq mod "
                                    "%1, 5, '0'))) from seq_1_to_%2")
                                .arg(std::min(n, 1000))
                                .arg(n));
    }

    QString folderWith(const QString &file, const QString &text)
    {
        return ReportTestSupport::folderWith(m_dir, file, text);
    }

    static QString pageLabel(QWidget *w) { return w->findChild<QLabel *>("pagina")->text(); }
    static void press(QWidget *w, const char *button)
    {
        auto *b = w->findChild<QToolButton *>(button);
        QVERIFY(b && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The page's body, between its header band (title, print time) and its
    // footer (page number).
    static QImage body(const ReportDocument &d, int page)
    {
        const QImage img = d.pageImage(page, 1.0);
        return img.copy(0, 48 + 34, img.width(), img.height() - 2 * 48 - 34 - 28);
    }

    // Every page of `whole` as the viewer shows it now.
    static void sameAsWhole(ReportViewer *v, const ReportDocument &whole)
    {
        QVERIFY(v->isWhole());
        QCOMPARE(v->pageCount(), whole.pageCount());
        for (int p : {0, 1, whole.pageCount() / 2, whole.pageCount() - 1})
            QVERIFY2(body(*v->document(), p) == body(whole, p), qPrintable(QString::number(p)));
    }

private slots:
    void initTestCase()
    {
        connectProgram();
        registerReportWindows();
    }
    void init() { useSourceTemplates(); }
    void cleanup()
    {
        closeAll();
        sesion().Tipo_Reporte_Productos = 0;
    }

    // The owners' list sends the same statements and bytes for 2,000 owners
    // as for 20,000, the server reads as many rows (they are read in their
    // order by an index), and it shows its first pages as not final.
    void openingReadsAsMuchForAShortListAsForALongOne()
    {
        QList<Historia::Envio> envios;
        QList<qint64> leidas;
        for (int n : {2000, 20000}) {
            owners(n);
            Modulo_Abrir::Conectar_Servidor();
            // Read outside the bytes counted: its answer's digits vary.
            const qint64 filas = Historia::filasLeidas();
            const Historia::Envio primera = Historia::enviado();
            const Historia::Envio antes = Historia::enviado();
            const Historia::Envio lectura = antes - primera;
            ScriptedBoxes boxes;
            auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Propietarios"));
            envios << Historia::enviado() - antes - lectura;
            leidas << Historia::filasLeidas() - filas;
            QVERIFY(w);
            QCOMPARE(boxes.count(), 0);
            QVERIFY(!w->crViewer()->isWhole());
            QCOMPARE(pageLabel(w), QString("Página 1 de ?"));
            closeAll();
        }
        QCOMPARE(envios[0].sentencias, envios[1].sentencias);
        QCOMPARE(envios[0].bytes, envios[1].bytes);
        QVERIFY2(envios[1].bytes < 40000, qPrintable(QString::number(envios[1].bytes)));
        QCOMPARE(leidas[1], leidas[0]);
        // A sort of the owners would read each of them.
        QVERIFY2(leidas[0] < 1000, qPrintable(QString::number(leidas[0])));
    }

    // The pages of the first rows are the whole report's pages when the
    // rows read are as wide as the rest; moving past them reads the rest.
    void theFirstPagesAreTheWholeReportsPages()
    {
        owners(2000);
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Propietarios"));
        ReportViewer *v = w->crViewer();
        QVERIFY(!v->isWhole());
        const int first = v->pageCount();
        QVERIFY2(first >= 2, qPrintable(QString::number(first)));
        const auto whole = v->reportSource()->run();
        QVERIFY(whole->pageCount() > first + 10);
        for (int p = 0; p < first; ++p)
            QVERIFY2(body(*v->document(), p) == body(*whole, p), qPrintable(QString::number(p)));
        // The rows shown are the whole report's first rows, and no count.
        const ReportListing &l = v->document()->listing(0);
        QVERIFY(l.rowText(0).startsWith("V-00001\tNombre 00001\tApellido"));
        QVERIFY(!v->document()->html().contains("Total de propietarios: 2000"));

        for (int p = 2; p <= first; ++p) {
            press(w, "siguiente");
            QCOMPARE(v->currentPage(), p);
            QCOMPARE(pageLabel(w), QString("Página %1 de ?").arg(p));
            QVERIFY(!v->isWhole());
        }
        press(w, "siguiente");
        QCOMPARE(v->currentPage(), first + 1);
        QCOMPARE(pageLabel(w), QString("Página %1 de %2").arg(first + 1).arg(whole->pageCount()));
        sameAsWhole(v, *whole);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(boxes.count(), 0);
    }

    // The inventory's first page, and the real inventory's, read their
    // groups' products by an index: the server reads as many rows, and sends
    // as much, for 20,000 products as for 2,000, and the rows shown are the
    // whole listing's first rows.
    void theInventorysFirstPageReadsAsMuchForFewProductsAsForMany_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::newRow("inventory") << "Form_rpinventario";
        QTest::newRow("real stock") << "RPT_InventarioReal";
        QTest::newRow("stock list") << "RPT_ProductosVendidos";
    }
    void theInventorysFirstPageReadsAsMuchForFewProductsAsForMany()
    {
        QFETCH(QString, ventana);
        sesion().Tipo_Reporte_Productos = 1; // the stock list, of every group
        ScriptedBoxes boxes;
        QList<qint64> leidas;
        QList<QStringList> shown;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                const qint64 antes = Historia::filasLeidas();
                auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show(ventana));
                leidas << Historia::filasLeidas() - antes;
                QVERIFY(w);
                QVERIFY(!w->crViewer()->isWhole());
                const ReportListing &l = w->crViewer()->document()->listing(0);
                QStringList rows;
                for (int r = 0; r < l.rowCount(); ++r)
                    rows << l.rowText(r);
                shown << rows;
            },
            [] { closeAll(); }, {2000, 20000}, [](int n) { products(n, n / 2); });
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        QCOMPARE(leidas[1], leidas[0]);
        // A sort of the products would read each of them.
        QVERIFY2(leidas[0] < 1000, qPrintable(QString::number(leidas[0])));
        QCOMPARE(shown[1], shown[0]);
        QVERIFY2(shown[0].value(1).startsWith("P00001\tProducto 00001"),
                 qPrintable(shown[0].join('\n')));
    }

    // The animal list's first page reads the animals in their numbers'
    // order by their key, each owner by his: as many rows and bytes for
    // 20,000 animals as for 2,000. Its first rows are the whole listing's,
    // which export writes whole: every owned animal, once, in that order.
    void theAnimalListsFirstPageReadsAsMuchForFewAnimalsAsForMany()
    {
        ScriptedBoxes boxes;
        QList<qint64> leidas;
        QList<QStringList> shown;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                const qint64 antes = Historia::filasLeidas();
                auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Mascotas"));
                leidas << Historia::filasLeidas() - antes;
                QVERIFY(w);
                QVERIFY(!w->crViewer()->isWhole());
                const ReportListing &l = w->crViewer()->document()->listing(0);
                QStringList rows;
                for (int r = 0; r < l.rowCount(); ++r)
                    rows << l.rowText(r);
                shown << rows;
            },
            [] { closeAll(); }, {2000, 20000}, [](int n) { animals(n); });
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        QCOMPARE(leidas[1], leidas[0]);
        // A sort of the animals, or a walk of the owners, reads thousands.
        QVERIFY2(leidas[0] < 1000, qPrintable(QString::number(leidas[0])));
        QCOMPARE(shown[1], shown[0]);
        QVERIFY2(shown[0].value(0).startsWith("1\tMascota 00001\t15-03-2020\tMacho\tNombre "
                                              "00999 Apellido\tV-00999\tManchas"),
                 qPrintable(shown[0].join('\n')));
        QVERIFY(shown[0].value(5).startsWith("6\tMascota 00006"));
        QVERIFY(shown[0].value(6).startsWith("8\tMascota 00008")); // 7 has no owner row

        // 20,000 animals are there now.
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Mascotas"));
        ReportViewer *v = w->crViewer();
        const ReportListing &first = v->document()->listing(0);
        const auto whole = v->reportSource()->run();
        const ReportListing &all = whole->listing(0);
        QCOMPARE(all.rowCount(), 20000 - 20000 / 7);
        for (int r = 0; r < first.rowCount(); ++r)
            QCOMPARE(first.rowText(r), all.rowText(r));
        int anterior = 0;
        for (int r = 0; r < all.rowCount(); ++r) {
            const int id = all.rowText(r).section('\t', 0, 0).toInt();
            QVERIFY2(id > anterior && id % 7 != 0, qPrintable(all.rowText(r)));
            anterior = id;
        }
        const QString pdf = m_dir.filePath("mascotas.pdf");
        exportTo(w, boxes, pdf);
        const QString last = pdfText(pdf, whole->pageCount());
        QVERIFY2(last.contains("Total de mascotas: " + QString::number(20000 - 20000 / 7)),
                 qPrintable(last));
        QVERIFY2(last.contains("19998 Mascota 19998 15-03-2020 Macho Nombre 00002 Apellido "
                               "V-00002 Manchas"),
                 qPrintable(last.right(300)));
        sameAsWhole(v, *whole);
    }

    // Read a group at a time, the inventory's first rows are the whole
    // listing's in its order: names that tie (in letters or only in case),
    // empty groups, a first page over two groups. Products with no group or
    // one that no longer exists, and a name two groups share, have no key of
    // their own: such a first page is read by the whole statement, as it is
    // on a database that lacks the index.
    void theInventoryReadByGroupsIsTheWholeListing_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("categorias");
        QTest::addColumn<QString>("categoria"); // of product `seq`, as SQL
        QTest::addColumn<bool>("porIndice");
        QTest::addColumn<bool>("anterior"); // the database a version behind
        QTest::newRow("inventory: names that tie") << "Form_rpinventario"
                                                   << "(1, 'Vacunas'), (2, 'Alimentos')"
                                                   << "1 + seq mod 2" << true << false;
        QTest::newRow("inventory: empty groups first")
            << "Form_rpinventario"
            << "(1, 'Vacunas'), (2, 'Aaa'), (3, 'Abb'), (4, 'Alimentos')"
            << "if(seq mod 3 = 0, 1, 4)" << true << false;
        QTest::newRow("inventory: a short first group") << "Form_rpinventario"
                                                        << "(1, 'Accesorios'), (2, 'Alimentos')"
                                                        << "if(seq <= 60, 1, 2)" << true << false;
        QTest::newRow("inventory: no group and a group deleted")
            << "Form_rpinventario"
            << "(1, 'Vacunas')"
            << "case when seq <= 400 then null when seq <= 600 then 9 else 1 end" << false << false;
        QTest::newRow("inventory: a name two groups share")
            << "Form_rpinventario"
            << "(1, 'Alimentos'), (2, 'Alimentos'), (3, 'Vacunas')"
            << "1 + seq mod 3" << false << false;
        // The previous version's database, without the groups' index.
        QTest::newRow("inventory: a database not brought up to date")
            << "Form_rpinventario"
            << "(1, 'Vacunas'), (2, 'Alimentos')"
            << "1 + seq mod 2" << false << true;
        // The real inventory lists only products of an existing group: those
        // without one are not its rows, and a group without a name has no key.
        QTest::newRow("real stock: names that tie") << "RPT_InventarioReal"
                                                    << "(1, 'Vacunas'), (2, 'Alimentos')"
                                                    << "1 + seq mod 2" << true << false;
        QTest::newRow("real stock: no group and a group deleted")
            << "RPT_InventarioReal"
            << "(1, 'Vacunas')"
            << "case when seq <= 400 then null when seq <= 600 then 9 else 1 end" << true << false;
        QTest::newRow("real stock: a group without a name") << "RPT_InventarioReal"
                                                            << "(1, 'Vacunas'), (2, null)"
                                                            << "1 + seq mod 2" << false << false;
        QTest::newRow("real stock: a name two groups share")
            << "RPT_InventarioReal"
            << "(1, 'Alimentos'), (2, 'Alimentos'), (3, 'Vacunas')"
            << "1 + seq mod 3" << false << false;
        QTest::newRow("real stock: a database not brought up to date")
            << "RPT_InventarioReal"
            << "(1, 'Vacunas'), (2, 'Alimentos')"
            << "1 + seq mod 2" << false << true;
        // The stock list lists products of every type of an existing group.
        QTest::newRow("stock list: names that tie") << "RPT_ProductosVendidos"
                                                    << "(1, 'Vacunas'), (2, 'Alimentos')"
                                                    << "1 + seq mod 2" << true << false;
        QTest::newRow("stock list: empty groups first")
            << "RPT_ProductosVendidos"
            << "(1, 'Vacunas'), (2, 'Aaa'), (3, 'Abb'), (4, 'Alimentos')"
            << "if(seq mod 3 = 0, 1, 4)" << true << false;
        QTest::newRow("stock list: a group without a name") << "RPT_ProductosVendidos"
                                                            << "(1, 'Vacunas'), (2, null)"
                                                            << "1 + seq mod 2" << false << false;
        QTest::newRow("stock list: a database not brought up to date")
            << "RPT_ProductosVendidos"
            << "(1, 'Vacunas'), (2, 'Alimentos')"
            << "1 + seq mod 2" << false << true;
    }
    void theInventoryReadByGroupsIsTheWholeListing()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, categorias);
        QFETCH(QString, categoria);
        QFETCH(bool, porIndice);
        QFETCH(bool, anterior);
        sesion().Tipo_Reporte_Productos = 1; // the stock list, of every group
        // The index the window's groups are read by.
        const bool lista = ventana == "RPT_ProductosVendidos";
        const QString indice =
            lista ? "ix_productos_categoria_nombre" : "ix_productos_tipo_categoria_nombre";
        const QString columnas = lista ? "(cod_categoria, nombre_producto)"
                                       : "(id_tipoproducto, cod_categoria, nombre_producto)";
        if (anterior) {
            TestDatabases::exec("alter table productos drop index " + indice);
            TestDatabases::exec("update version_esquema set version = version - 1 "
                                "where base = 'servidor'");
        }
        const auto restaurar = qScopeGuard([anterior, indice, columnas] {
            if (anterior) {
                TestDatabases::exec("alter table productos add index " + indice + " " + columnas);
                TestDatabases::exec("update version_esquema set version = version + 1 "
                                    "where base = 'servidor'");
                Modulo_Abrir::Conectar_Servidor();
            }
        });
        TestDatabases::exec("delete from productos");
        TestDatabases::exec("delete from categoria");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria) values " +
                            categorias);
        // 3,000 products whose names repeat every 700, a third of them in
        // capitals; some not storable.
        TestDatabases::exec(
            QString("insert into productos (cod_producto, nombre_producto, "
                    "cantidad, cantidad_min, costo, cod_categoria, "
                    "id_tipoproducto) select concat('P', lpad(seq, 5, '0')), "
                    "concat(if(seq mod 3 = 1, 'PRODUCTO ', 'Producto '), lpad(seq "
                    "mod 700, 3, '0')), seq mod 7, 1, 2, %1, if(seq mod 11 = 0, 2, 1) "
                    "from seq_1_to_3000")
                .arg(categoria));
        Modulo_Abrir::Conectar_Servidor();
        ScriptedBoxes boxes;
        const qint64 antes = Historia::filasLeidas();
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show(ventana));
        const qint64 leidas = Historia::filasLeidas() - antes;
        QVERIFY(w);
        QCOMPARE(boxes.count(), 0);
        // The whole statement reads at least each of the products listed
        // (2,727 storable ones, or more).
        QVERIFY2(porIndice ? leidas < 1000 : leidas > 2727, qPrintable(QString::number(leidas)));
        ReportViewer *v = w->crViewer();
        QVERIFY(!v->isWhole());
        const ReportListing &first = v->document()->listing(0);
        const auto whole = v->reportSource()->run();
        const ReportListing &all = whole->listing(0);
        QVERIFY(first.rowCount() > 50);
        for (int r = 0; r < first.rowCount(); ++r)
            QCOMPARE(first.rowText(r), all.rowText(r));
    }

    // The last page, the print dialog and export each read the whole
    // report first; its column widths are then the whole listing's.
    void theLastPagePrintAndExportGiveTheWholeReport_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("last page") << "ultima";
        QTest::newRow("print") << "imprimir";
        QTest::newRow("export") << "exportar";
    }
    void theLastPagePrintAndExportGiveTheWholeReport()
    {
        QFETCH(QString, button);
        owners(2000, 1500);
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Propietarios"));
        ReportViewer *v = w->crViewer();
        QVERIFY(!v->isWhole());
        const auto firstPages = v->document();
        const auto whole = v->reportSource()->run();
        const int pages = whole->pageCount();
        // The wide address of a row not read yet widens its column.
        QVERIFY(body(*firstPages, 0) != body(*whole, 0));

        const QString pdf = m_dir.filePath("propietarios.pdf");
        int offered = 0;
        if (button == "ultima") {
            press(w, "ultima");
            QCOMPARE(v->currentPage(), pages);
        } else if (button == "imprimir") {
            // The print dialog offers every page; it is dismissed.
            QTimer dismiss;
            connect(&dismiss, &QTimer::timeout, this, [&] {
                if (auto *d =
                        qobject_cast<QAbstractPrintDialog *>(QApplication::activeModalWidget())) {
                    offered = d->maxPage();
                    d->reject();
                }
            });
            dismiss.start(10);
            press(w, "imprimir");
            QCOMPARE(offered, pages);
        } else {
            exportTo(w, boxes, pdf);
            QVERIFY2(pdfText(pdf, 1).contains(QString("Página 1 de %1").arg(pages)),
                     qPrintable(pdfText(pdf, 1)));
            const QString last = pdfText(pdf, pages);
            QVERIFY2(last.contains(QString("Página %1 de %1").arg(pages)), qPrintable(last));
            QVERIFY2(last.contains("Total de propietarios: 2000"), qPrintable(last));
            QVERIFY(
                pdfText(pdf).contains("V-01500 Nombre Apellido 0212-5550000 Avenida principal"));
        }
        sameAsWhole(v, *whole);
        QCOMPARE(pageLabel(w), QString("Página %1 de %2").arg(v->currentPage()).arg(pages));
        QVERIFY(!QApplication::overrideCursor());
    }

    // A reading that runs longer than the delay shows the progress under the
    // wait cursor; its "Cancelar" leaves the first pages as they were, and a
    // later request reads it all.
    void aStoppedReadingKeepsTheFirstPages()
    {
        owners(2000);
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Propietarios"));
        ReportViewer *v = w->crViewer();
        const auto firstPages = v->document();
        v->setProgressDelay(0);
        bool seen = false, hourglass = false;
        QTimer cancel;
        connect(&cancel, &QTimer::timeout, this, [&] {
            auto *d = w->findChild<QProgressDialog *>("progreso");
            if (!d || !d->isVisible())
                return;
            seen = true;
            hourglass = QApplication::overrideCursor() &&
                        QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == "Cancelar")
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        cancel.start(0);
        press(w, "ultima");
        cancel.stop();
        QVERIFY(seen);
        QVERIFY(hourglass);
        QVERIFY(!v->isWhole());
        QCOMPARE(v->document(), firstPages);
        QCOMPARE(v->currentPage(), 1);
        QCOMPARE(pageLabel(w), QString("Página 1 de ?"));
        QVERIFY(!QApplication::overrideCursor());

        v->setProgressDelay(60000);
        press(w, "ultima");
        QVERIFY(v->isWhole());
        QCOMPARE(v->currentPage(), v->pageCount());
        QCOMPARE(boxes.count(), 0);
    }

    // A failure while the rest is read is shown; the first pages stay.
    void aFailedReadingIsShownAndKeepsTheFirstPages()
    {
        animals(2000);
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Mascotas"));
        ReportViewer *v = w->crViewer();
        QVERIFY(!v->isWhole());
        const auto firstPages = v->document();
        struct Hidden
        {
            Hidden() { TestDatabases::exec("rename table mascotas to mascotas_x"); }
            ~Hidden() { TestDatabases::exec("rename table mascotas_x to mascotas"); }
        };
        {
            Hidden hidden;
            press(w, "ultima");
        }
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().prompt.contains("mascotas"), qPrintable(boxes.last().prompt));
        QVERIFY(!v->isWhole());
        QCOMPARE(v->document(), firstPages);
        QCOMPARE(pageLabel(w), QString("Página 1 de ?"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // A statement that ends in a limit of its own, or in a semicolon, is
    // read as it is written: whole.
    void aStatementThatTakesNoFurtherLimitIsReadWhole_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("its own limit") << "limit 1500";
        QTest::newRow("a semicolon") << ";";
    }
    void aStatementThatTakesNoFurtherLimitIsReadWhole()
    {
        QFETCH(QString, ending);
        owners(2000);
        qputenv("DOVRANA_REPORTS_DIR",
                folderWith("Propietarios.rpt",
                           "titulo = PROPIETARIOS\nconexion = servidor\n@consulta filas\nselect "
                           "cedulapk from propietarios order by cedulapk " +
                               ending +
                               "\n@diseno\n<table class=\"datos\"><thead><tr><th>Cédula</th>"
                               "</tr></thead><tbody>{{#filas}}<tr><td>{{cedulapk}}</td></tr>"
                               "{{/filas}}</tbody></table><p>{{filas_cuenta}} propietarios</p>\n")
                    .toUtf8());
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Propietarios"));
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.last().prompt));
        QVERIFY(w->crViewer()->isWhole());
        QVERIFY(w->crViewer()->document()->html().contains(
            QString("%1 propietarios").arg(ending == ";" ? 2000 : 1500)));
    }

    // A count, total or subtotal is never shown from the first rows: a
    // layout that places one before the listing is read whole, and a
    // grouped listing's first pages stop before its first subtotal (or it
    // is read whole when that leaves no page).
    void totalsAreNeverShownFromTheFirstRows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("layout"); // empty: the template in Reportes/
        QTest::addColumn<int>("firstGroup");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("shown"); // in the document's text
        const QString countFirst =
            "titulo = PROPIETARIOS\nconexion = servidor\n@consulta filas\nselect cedulapk, "
            "nombre from propietarios where status = 'activo' order by cedulapk\n@diseno\n"
            "<p>Propietarios: {{filas_cuenta}}</p>\n"
            "<table class=\"datos\" width=\"100%\" border=\"1\" cellpadding=\"3\"><thead><tr>"
            "<th>Cédula</th><th>Nombre</th></tr></thead><tbody>{{#filas}}<tr><td>{{cedulapk}}"
            "</td><td>{{nombre}}</td></tr>{{/filas}}</tbody></table>\n";
        QTest::newRow("count before the listing")
            << "RPT_Propietarios" << countFirst << 0 << true << "Propietarios: 2000";
        QTest::newRow("owners: count after the listing") << "RPT_Propietarios"
                                                         << "" << 0 << false << "V-00100";
        QTest::newRow("inventory: a long first group") << "Form_rpinventario"
                                                       << "" << 1500 << false << "Producto 00100";
        // 3 products of the first group: its subtotal is on the first page.
        QTest::newRow("inventory: a short first group")
            << "Form_rpinventario"
            << "" << 3 << true
            << "Total del inventario\t" + Conversiones::general(6000) + "\t\t\t" +
                   Conversiones::moneda(12000);
    }
    void totalsAreNeverShownFromTheFirstRows()
    {
        QFETCH(QString, window);
        QFETCH(QString, layout);
        QFETCH(int, firstGroup);
        QFETCH(bool, whole);
        QFETCH(QString, shown);
        owners(2000);
        products(2000, firstGroup);
        if (!layout.isEmpty())
            qputenv("DOVRANA_REPORTS_DIR", folderWith("Propietarios.rpt", layout).toUtf8());
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show(window));
        QVERIFY(w);
        QCOMPARE(boxes.count(), 0);
        ReportViewer *v = w->crViewer();
        QCOMPARE(v->isWhole(), whole);
        const ReportDocument &d = *v->document();
        QString text = d.html();
        for (int i = 0; i < d.listingCount(); ++i)
            for (int r = 0; r < d.listing(i).rowCount(); ++r)
                text += '\n' + d.listing(i).rowText(r);
        QVERIFY2(text.contains(shown), qPrintable(shown));
        if (!whole) {
            for (int r = 0; r < d.listing(0).rowCount(); ++r)
                QVERIFY2(d.listing(0).rowKind(r) != ReportListing::RowKind::Total,
                         qPrintable(d.listing(0).rowText(r)));
            QCOMPARE(pageLabel(w), QString("Página 1 de ?"));
            // The rows read are the whole report's first rows (its subtotals,
            // wider than the rows, may yet widen their columns).
            const auto all = v->reportSource()->run();
            for (int r = 0; r < d.listing(0).rowCount(); ++r)
                QCOMPARE(d.listing(0).rowText(r), all->listing(0).rowText(r));
            press(w, "ultima");
            sameAsWhole(v, *all);
        }
        if (window == "Form_rpinventario") {
            const QString pdf = m_dir.filePath("inventario.pdf");
            exportTo(w, boxes, pdf);
            const QString all = pdfText(pdf);
            QVERIFY2(all.contains("Total Alimentos " + Conversiones::general(3 * firstGroup)),
                     qPrintable(all.right(400)));
            QVERIFY2(all.contains("Total del inventario " + Conversiones::general(6000) + " " +
                                  Conversiones::moneda(12000)),
                     qPrintable(all.right(400)));
        }
    }
};

QTEST_MAIN(TstReportFirstPages)
#include "tst_report_first_pages.moc"
