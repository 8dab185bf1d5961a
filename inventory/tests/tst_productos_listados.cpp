/*
 * Drives the product window through its own widgets and checks what the grid, the barcode preview,
 * the dialogs, the saved files and the report viewers then hold. A test usually calls abrir() with
 * rows of SQL values, acts through ctl(), Gui and QTest, and reads the result back with texto(),
 * columna() or the report viewer. The tests share w, which owns the window, and boxes, which
 * answers and records the dialogs, so an answer has to be queued before the click that asks for
 * it. Qt Test runs initTestCase() first, cleanup() after each test function or data row, and
 * cleanupTestCase() last.
 */
#include "PruebaProductos.h"

using namespace ProductosPrueba;

// The product window's list, its barcodes and its stock reports.
class TstProductosListados : public PruebaProductos
{
    Q_OBJECT

private slots:
    void initTestCase() { preparar(); }
    // Qt Test also calls this when a check has failed. QVERIFY and QCOMPARE return from the test
    // at once, so closing steps at the end of a test body cannot be relied on.
    void cleanup() { limpiar(); }
    void cleanupTestCase() { terminar(); }

    // ---- the list -------------------------------------------------------------

    void theListFiltersAndPicks()
    {
        // The values are code, name, description, stock, product type and group. In M1 the doubled
        // quotes are SQL's way to write one quote, so its description is Jarabe 'dulce'.
        abrir({"'V1', 'Vacuna 50% dosis', 'Vacuna 50% dosis', 0, 1, 1",
               "'V2', 'Vacuna 500 mg', 'Vacuna 500 mg', 0, 1, 1",
               "'M1', 'Amoxicilina', 'Jarabe ''dulce''', 0, 1, 2"});
        QCOMPARE(titulos(w.get()).first(), QString(" CODIGO "));
        QCOMPARE(titulos(w.get()).last(), QString(" PRECIO FINAL "));
        auto *grupo = ctl<QComboBox>("Combo2");
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        QVERIFY(Gui::pick(grupo, "TODOS"));
        QCOMPARE(columna(w.get(), 0), QStringList({"M1", "V1", "V2"}));
        QVERIFY(Gui::pick(grupo, "100%"));
        QVERIFY(columna(w.get(), 0).isEmpty());
        QVERIFY(Gui::pick(grupo, "Vacunas"));
        QCOMPARE(columna(w.get(), 0), QStringList({"V1", "V2"}));
        // "Nada" is typed, not picked, and is no group's name. Enter must then empty the list that
        // still shows Vacunas.
        escribir(grupo, "Nada");
        Gui::enter(grupo);
        QVERIFY(columna(w.get(), 0).isEmpty());

        auto *palabra = ctl<QLineEdit>("Text2");
        // The percent sign has to be matched as a plain character. Taken as an SQL wildcard, "50%"
        // would also find V2, whose text has "500 mg".
        escribir(palabra, "50%");
        QCOMPARE(columna(w.get(), 0), QStringList{"V1"});
        // A lone quote must reach the search as text, where it finds M1 by its description. M1's
        // name has no quote, so this also shows that the description is searched.
        escribir(palabra, "'");
        QCOMPARE(columna(w.get(), 0), QStringList{"M1"});
        QCOMPARE(boxes->count(), 0);

        // A click on the name cell shows that row's product.
        clicFila(w.get(), 0, 1);
        QCOMPARE(Gui::find<QTabWidget>(w.get(), "SSTab1")->currentIndex(), 0);
        QCOMPARE(texto(w.get(), 0), QString("M1"));
        // After "Modificar" clicks do nothing until the tab changes.
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        // The search leaves V1 and V2, so row 0 is now V1. That the code field still says M1 after
        // the click proves that the click was ignored, not that it picked the same product again.
        escribir(palabra, "Vacuna");
        Gui::mouseClick(ctl<QAbstractButton>("Command1"));
        clicFila(w.get(), 0, 0);
        QCOMPARE(texto(w.get(), 0), QString("M1"));
        // Changing the tab ends the blocked state, and the same click on row 0 now loads V1.
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(0);
        clicFila(w.get(), 0, 0);
        QCOMPARE(texto(w.get(), 0), QString("V1"));
        QVERIFY(!ctl("Command2")->isVisible());
    }

    // ---- the barcode -----------------------------------------------------------

    void theBarcodeFollowsTheCodeAndTheOption()
    {
        abrir();
        auto *pic = ctl<QLabel>("picBarCode");
        // Compares the preview pixel by pixel with bars drawn by barras() at the label's size.
        // Both sides must be RGB32, because QImage counts images of different formats as unequal
        // even when they look the same.
        auto shows = [&](const QString &s, const QString &t) {
            return pic->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
                   barras(s, t, pic->size());
        };
        // With no code typed yet, the preview is already that of Code 39 for an empty text.
        QVERIFY(shows("39", ""));
        boton(w.get(), 1);
        typeIn(0, "ab1");
        QVERIFY(shows("39", "ab1"));
        Gui::mouseClick(ctl<QRadioButton>("Code128"));
        QVERIFY(shows("128", "ab1"));
        typeIn(0, "xy");
        QVERIFY(shows("128", "xy"));
        // Interleaved 2 of 5 holds digits only, so "xy" has no bars in it. The preview then shows
        // 1234567890 while the code field keeps "xy": the sample must not leak into the product's
        // code.
        Gui::mouseClick(ctl<QRadioButton>("Code25"));
        QVERIFY(shows("2/5", "1234567890"));
        QCOMPARE(texto(w.get(), 0), QString("xy"));
        typeIn(0, "12a4"); // no Interleaved 2 of 5 of it: an empty preview
        // The expected picture is plain white at the label's size. Neither the earlier bars nor
        // the 1234567890 sample may remain once "12a4" is typed.
        QImage blanco(pic->size(), QImage::Format_RGB32);
        blanco.fill(Qt::white);
        QCOMPARE(pic->pixmap().toImage().convertToFormat(QImage::Format_RGB32), blanco);
    }

    void printingGivesOnePage()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("barras.pdf");
        // The temporary QSettings object writes its change to the ini file when it is destroyed at
        // the end of the statement, so the path is on disk before the window opens. With this key
        // set, printing ends up in the PDF file.
        QSettings(WorkstationSettings::filePath(), QSettings::IniFormat)
            .setValue("impresora/archivo", pdf);
        abrir();
        boton(w.get(), 1);
        Gui::mouseClick(ctl<QRadioButton>("Code25"));
        typeIn(0, "12a4");
        Gui::mouseClick(ctl<QPushButton>("cmdPrint"));
        QVERIFY(!QFile::exists(pdf)); // nothing to print
        typeIn(0, "1234");
        Gui::mouseClick(ctl<QPushButton>("cmdPrint"));
        // The setting is taken out before the checks on the file, since a failing check returns at
        // once and would leave later tests printing to this path.
        QSettings(WorkstationSettings::filePath(), QSettings::IniFormat).remove("impresora");
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character, so the compressed parts of the PDF cannot upset
        // the conversion.
        const QString datos = QString::fromLatin1(f.readAll());
        // Counts page objects. The [^s] leaves out "/Type /Pages", the node that holds the page
        // tree, which would otherwise make a one-page file count as two.
        QCOMPARE(datos.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
        QCOMPARE(boxes->count(), 0);
    }

    void thePictureTakesTheFormatItsNameSays_data()
    {
        // "answer" is what the save dialog returns: a plain name, or a list of the name and the
        // chosen filter. "file" is the name expected on disk, and "begins" the first bytes that
        // tell a JPEG from a bitmap whatever the name says.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("begins");
        QTest::newRow("jpg") << QVariant("x.JPG") << "x.JPG" << QByteArray("\xFF\xD8");
        QTest::newRow("bmp") << QVariant("x.bmp") << "x.bmp" << QByteArray("BM");
        // A name without an extension takes the one of the filter, in the filter's capitals: "x"
        // becomes "x.BMP".
        QTest::newRow("no extension, bitmap filter")
            << QVariant(QStringList{"x", "Mapas de bits (*.BMP)"}) << "x.BMP" << QByteArray("BM");
        // With no filter in the answer the first one counts. That is JPEG in the filter list
        // checked below, so "x" becomes "x.JPG".
        QTest::newRow("no extension, first filter")
            << QVariant("x") << "x.JPG" << QByteArray("\xFF\xD8");
    }
    void thePictureTakesTheFormatItsNameSays()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, file);
        QFETCH(QByteArray, begins);
        QTemporaryDir dir;
        abrir();
        boton(w.get(), 1);
        typeIn(0, "P1");
        // In a list only the first entry is a file name and gets the temporary folder put before
        // it. The second is the filter and must stay as it is.
        if (answer.typeId() == QMetaType::QStringList) {
            QStringList a = answer.toStringList();
            a[0] = dir.filePath(a[0]);
            boxes->answer(a);
        } else {
            boxes->answer(dir.filePath(answer.toString()));
        }
        Gui::mouseClick(ctl<QPushButton>("cmdBMP"));
        QCOMPARE(boxes->last().tipo, Mensajes::Caja::Tipo::Guardar);
        QCOMPARE(boxes->last().filtro, QString("Imágenes JPEG (*.JPG);;Mapas de bits (*.BMP)"));
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith(begins));
        // One file and no more: an "x" left beside "x.JPG" would fail here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void aPictureNotWrittenIsSaid()
    {
        QTemporaryDir dir;
        abrir();
        Gui::mouseClick(ctl<QPushButton>("cmdBMP")); // cancelled
        // The one box is the save dialog itself, so cancelling brings no error message after it.
        QCOMPARE(boxes->count(), 1);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        // The folders no/existe are not there and saving does not create them, so the write fails
        // and the window must say so with a critical box.
        boxes->answer(dir.filePath("no/existe/x.jpg"));
        Gui::mouseClick(ctl<QPushButton>("cmdBMP"));
        QCOMPARE(boxes->last().prompt,
                 QString("No se pudo guardar la imagen del código de barras"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
    }

    // ---- the stock reports ------------------------------------------------------

    // The products the stock list's viewer shows, "code|name|group", by code.
    static QStringList existenciasMostradas()
    {
        // No viewer gives an empty list, the same as a report without products. The "nothing" row
        // of theStockList() relies on this.
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_ProductosVendidos");
        if (!v)
            return {};
        const ReportListing &l = v->crViewer()->document()->listing(0);
        QStringList out;
        QString grupo;
        // A heading row names the group for the plain rows below it, so the last heading seen is
        // carried along. Under the heading "Vacunas", a row that starts "P1", tab, "Gasa" becomes
        // "P1|Gasa|Vacunas". Rows of other kinds are skipped.
        for (int r = 0; r < l.rowCount(); ++r) {
            if (l.rowKind(r) == ReportListing::RowKind::Heading)
                grupo = l.rowText(r);
            else if (l.rowKind(r) == ReportListing::RowKind::Plain)
                out << l.rowText(r).section('\t', 0, 1).replace('\t', '|') + '|' + grupo;
        }
        // The report runs group by group. Sorting puts the lines in order of code, which is how
        // the expected lists are written.
        out.sort();
        return out;
    }

    // Runs a query on the local database and gives one string per row, its columns joined by '|'.
    // A statement that fails ends the whole program through qFatal, so a mistake in the SQL cannot
    // pass for an empty result.
    QStringList local(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(TestDatabases::local());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(sql));
        while (q.next()) {
            QStringList cols;
            for (int c = 0; c < q.record().count(); ++c)
                cols << q.value(c).toString();
            out << cols.join('|');
        }
        return out;
    }

    void movementsOfARange()
    {
        TestDatabases::reset({"rpt_inventariofiscal"});
        abrir({"'P1', 'Gasa', '', 0, 1, 1"});
        const QDate d = QDate::currentDate();
        // Four movements, from yesterday to the day after tomorrow, with quantities 1 to 4.
        // Tomorrow's (i = 1, quantity 3) belongs to X9, a code with no product row; the others
        // belong to P1.
        for (int i = -1; i <= 2; ++i)
            TestDatabases::exec(QString("insert into inventario_fiscal (cod_producto, entrada, "
                                        "salida, cantidad, total, fecha) values ('%1', 'X', '', "
                                        "%2, %2, '%3')")
                                    .arg(i == 1 ? "X9" : "P1") // X9: deleted since
                                    .arg(i + 2)
                                    .arg(d.addDays(i).toString("yyyy-MM-dd")));
        auto *hasta = Gui::find<QDateEdit>(w.get(), "DTPicker2");
        QCOMPARE(Gui::find<QDateEdit>(w.get(), "DTPicker1")->date(), d);
        QCOMPARE(hasta->date(), d);
        // The range becomes today to tomorrow. It takes in the movements i = 0 and i = 1 and
        // leaves one outside at either end, which tests both limits.
        hasta->setDate(d.addDays(1));
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(2);
        auto *imprimir = ctl<QAbstractButton>("boton_Impresion");
        QVERIFY(!imprimir->isVisible());
        Gui::mouseClick(ctl<QAbstractButton>("Boton_procesar"));
        QCOMPARE(boxes->count(), 0);
        const QString i = d.toString("dd-MM-yyyy"), f = d.addDays(1).toString("dd-MM-yyyy");
        // The viewer reads the server itself: nothing is staged.
        QCOMPARE(local("select count(*) from rpt_inventariofiscal"), QStringList{"0"});
        auto *grid = ctl<QTableView>("DataGrid2");
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QString("CONCEPTO"));
        // X9 has no product to take a name from, so the CONCEPTO column shows its code. The
        // movement must not drop out of the list because its product is gone.
        QCOMPARE(grid->model()->index(1, 3).data().toString(), QString("X9"));
        QVERIFY(imprimir->isVisible());

        // Cleared first, so that finding it set afterwards proves that opening the report did it.
        ToolbarFlag::set(false);
        Gui::mouseClick(imprimir);
        QVERIFY(!w->isVisible());
        QVERIFY(ToolbarFlag::visible());
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_Inventario_Fiscal");
        QVERIFY(v && v->isVisible());
        QTemporaryDir dir;
        ReportTestSupport::exportTo(v, *boxes, dir.filePath("f.pdf"));
        const QString text = ReportTestSupport::pdfText(dir.filePath("f.pdf"));
        QVERIFY2(text.contains("Gasa") && text.contains("X9"), qPrintable(text));
        QVERIFY2(text.contains("Desde " + i + " hasta " + f), qPrintable(text));

        // A first day after the last finds nothing.
        w->show();
        // The range now runs from the day after tomorrow back to tomorrow. The boxes are cleared
        // so that last() can only be the message of this click.
        Gui::find<QDateEdit>(w.get(), "DTPicker1")->setDate(d.addDays(2));
        boxes->clear();
        Gui::mouseClick(ctl<QAbstractButton>("Boton_procesar"));
        QCOMPARE(boxes->last().prompt, QString("No se encontro Ningun registro"));
        QCOMPARE(boxes->last().titulo, QString(" Busqueda "));
        // The print button is hidden again, so the earlier result cannot be printed under the new
        // dates.
        QVERIFY(!imprimir->isVisible());
    }

    void theRealInventory()
    {
        TestDatabases::reset({"rpt_inventario_real"});
        // S1 has type 2 and no stock. P2 has both the right type and stock, so only its group 99,
        // which does not exist, can keep it out.
        abrir({"'P1', 'Gasa', '', 4, 1, 1", "'S1', 'Consulta', '', 0, 2, 1",
               "'P2', 'Huerfano', '', 3, 1, 99"});
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        Gui::mouseClick(ctl<QAbstractButton>("Boton_InvReal"));
        // The viewer reads the server itself: the stocked product of an
        // existing group, and nothing is staged.
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_InventarioReal");
        QVERIFY(v);
        const ReportListing &l = v->crViewer()->document()->listing(0);
        QStringList filas;
        for (int r = 0; r < l.rowCount(); ++r)
            filas << l.rowText(r);
        QVERIFY2(filas.join('\n').contains("P1\tGasa\t4"), qPrintable(filas.join('\n')));
        QVERIFY2(!filas.join('\n').contains("Consulta") && !filas.join('\n').contains("Huerfano"),
                 qPrintable(filas.join('\n')));
        QVERIFY(v->crViewer()->document()->html().contains("..:: Morvania ::.."));
        QCOMPARE(local("select count(*) from rpt_inventario_real"), QStringList{"0"});
        QVERIFY(w->isVisible());
        // The first viewer must be closed here, or the last check would find it and not tell
        // whether the second click opened one.
        ReportTestSupport::closeAll();
        // Removes P1 and P2, both of type 1. S1 remains, so the report has to be empty with a
        // product still in the table.
        TestDatabases::exec("delete from productos where id_tipoproducto = 1");
        Gui::mouseClick(ctl<QAbstractButton>("Boton_InvReal"));
        QCOMPARE(boxes->last().prompt, QString("No se encontro Ningun registro"));
        QVERIFY(!ReportTestSupport::viewerWindow("RPT_InventarioReal"));
    }

    void theStockList_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QStringList>("rows");
        const QStringList todos{"M1|Jarabe|Medicinas", "P1|Gasa|Vacunas", "S1|Consulta|Vacunas",
                                "X1|Dosis|100%", "X2|Mil|1000"};
        QTest::newRow("TODOS") << "TODOS" << todos;
        QTest::newRow("empty") << "" << todos;
        QTest::newRow("one group")
            << "Vacunas" << QStringList({"P1|Gasa|Vacunas", "S1|Consulta|Vacunas"});
        // The group "1000" is there to catch a name compared as a pattern: "100%" would then match
        // it too and bring in X2.
        QTest::newRow("a percent sign") << "100%" << QStringList{"X1|Dosis|100%"};
        QTest::newRow("nothing") << "Sin productos" << QStringList{};
    }
    void theStockList()
    {
        QFETCH(QString, grupo);
        QFETCH(QStringList, rows);
        TestDatabases::reset({"RPT_venta_productos"});
        // H1's group does not exist and H2 has none: no stock list holds them.
        abrir({"'P1', 'Gasa', '', 4, 1, 1", "'S1', 'Consulta', '', 0, 2, 1",
               "'M1', 'Jarabe', '', 1, 1, 2", "'X1', 'Dosis', '', 1, 1, 3",
               "'X2', 'Mil', '', 1, 1, 4", "'H1', 'Huerfano', '', 2, 1, 99",
               "'H2', 'Suelto', '', 2, 1, null"});
        // abrir() has put X2 in group 4 before that group exists. Until this insert X2 is as
        // groupless as H1, and no list would hold it.
        TestDatabases::exec("insert into categoria (cod_categoria, categoria) values (4, '1000'), "
                            "(5, 'Sin productos')");
        Abrir("categoria");
        // Neither outcome below leaves a 5, so the 0 or 1 found later must have been set by the
        // click.
        sesion().Tipo_Reporte_Productos = 5;
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        if (!grupo.isEmpty())
            QVERIFY(Gui::pick(ctl<QComboBox>("Combo2"), grupo));
        Gui::mouseClick(ctl<QAbstractButton>("Command4"));
        // The viewer reads the server itself, and nothing is staged.
        QCOMPARE(existenciasMostradas(), rows);
        QCOMPARE(local("select count(*) from RPT_venta_productos"), QStringList{"0"});
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_ProductosVendidos");
        if (rows.isEmpty()) {
            QCOMPARE(boxes->last().prompt, QString("No se encontro Ningun registro"));
            QCOMPARE(sesion().Tipo_Reporte_Productos, 0);
            QVERIFY(!v);
        } else {
            // v cannot be null here: rows is not empty and has matched existenciasMostradas(),
            // which finds rows only through this same viewer.
            const QString hoy = QDate::currentDate().toString("dd-MM-yyyy");
            QVERIFY(v->crViewer()->document()->html().contains("Al " + hoy));
            QCOMPARE(sesion().Tipo_Reporte_Productos, 1);
            QVERIFY(v);
            QVERIFY(v->templatePath().endsWith("ProductosInventario.rpt"));
        }
    }

    // A group typed into the stock list's combo box is the one listed, however the focus left
    // it before the button's click: the combo refills itself only when the focus enters it.
    void theStockListTakesATypedGroup_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("enVentanaPrincipal");
        // Four ways of leaving the combo box, each with the window on its own and inside the main
        // window's area, make eight rows. The ninth, added below, needs a second child window and
        // so exists only inside the area.
        for (bool mdi : {false, true})
            for (const char *way :
                 {"click the button", "Tab", "the list's popup", "another window and back"})
                QTest::newRow(qPrintable(QString(way) + (mdi ? ", in the main window" : "")))
                    << way << mdi;
        // The click that brings the window back to the front is the button's own.
        QTest::newRow("another child window, then the button at once")
            << "another child window" << true;
    }
    void theStockListTakesATypedGroup()
    {
        QFETCH(QString, way);
        QFETCH(bool, enVentanaPrincipal);
        TestDatabases::reset({"RPT_venta_productos"});
        abrir({"'P1', 'Gasa', '', 4, 1, 1", "'M1', 'Jarabe', '', 1, 1, 2"});
        // The program's child windows live in the main window's area; there a click on a
        // button that takes no focus hands it to the child window's frame and back.
        std::unique_ptr<QMdiArea> area;
        // Declared after area, so it runs before area is destroyed, also when a check returns
        // early. Without it the area would delete the window as its child, and w would then delete
        // it a second time.
        const auto suelta = qScopeGuard([&] {
            if (area && w)
                w->setParent(nullptr); // the test owns the window, not the area
        });
        if (enVentanaPrincipal) {
            area = std::make_unique<QMdiArea>();
            area->resize(1300, 950);
            QMdiSubWindow *sub = area->addSubWindow(w.get());
            sub->resize(1250, 900);
            sub->show();
            QVERIFY(mostrar(*area));
        }
        // Inside the area this is the area itself, the top-level widget; otherwise it is the
        // product window. Only a top-level window can be activated later on.
        QWidget *ventana = w->window();
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        auto *grupo = ctl<QComboBox>("Combo2");
        // The click lands on the line edit, but the combo box is what reports the focus, since it
        // is its line edit's focus proxy. Entering it leaves the text empty, so what follows is
        // typed text alone.
        QTest::mouseClick(grupo->lineEdit(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), grupo);
        QCOMPARE(grupo->currentText(), QString());
        QTest::keyClicks(grupo, "VACUNAS");
        if (way == "Tab") {
            QTest::keyClick(grupo, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != grupo);
        } else if (way == "the list's popup") {
            // Aims six pixels inside the right edge, at half height, where the arrow is expected.
            // Should the style place it elsewhere, showPopup() opens the list instead. Escape then
            // closes it without a choice, and the typed text has to survive.
            QTest::mouseClick(grupo, Qt::LeftButton, {},
                              QPoint(grupo->width() - 6, grupo->height() / 2));
            if (!grupo->view()->isVisible())
                grupo->showPopup(); // an editable list opens from its arrow only
            QTRY_VERIFY(grupo->view()->isVisible());
            QTest::keyClick(grupo->view(), Qt::Key_Escape);
            QTRY_VERIFY(!grupo->view()->isVisible());
        } else if (way == "another window and back") {
            // Activating another window takes the focus away, and coming back returns it to the
            // combo box. This return must not count as entering it, or the refill would wipe the
            // typed group.
            QWidget otra;
            otra.resize(200, 100);
            QVERIFY(mostrar(otra));
            otra.close();
            ventana->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(ventana));
            QCOMPARE(QApplication::focusWidget(), grupo);
        } else if (way == "another child window") {
            // addSubWindow() gives the new window to the area, which deletes it. Clicking its text
            // box moves both the active child window and the focus away from the combo box.
            auto *iva = new Form_iva;
            area->addSubWindow(iva)->show();
            auto *caja = iva->findChild<QLineEdit *>();
            QVERIFY(caja);
            Gui::mouseClick(caja);
            QTRY_COMPARE(area->activeSubWindow()->widget(), iva);
            QVERIFY(QApplication::focusWidget() != grupo);
        }
        // The list's completion may give the group's own capitals.
        QCOMPARE(grupo->currentText().toUpper(), QString("VACUNAS"));
        // The text is checked before and after the click: a refill caused by the click itself
        // would otherwise go unseen. M1 missing from the report then proves that the typed group
        // was used, not the full list.
        Gui::mouseClick(ctl<QAbstractButton>("Command4"));
        QCOMPARE(grupo->currentText().toUpper(), QString("VACUNAS"));
        QCOMPARE(existenciasMostradas(), QStringList{"P1|Gasa|Vacunas"});
        ReportTestSupport::closeAll();
    }

    // An empty search box lists every product, also those with no description.
    void anEmptySearchListsEveryProduct()
    {
        // M1's null description is the point: in SQL a null matches no LIKE pattern, not even
        // '%%'. Emptying the box therefore has to drop the condition and not just search for an
        // empty word.
        abrir({"'V1', 'Vacuna', 'Vacuna 50%', 0, 1, 1", "'M1', 'Amoxicilina', null, 0, 1, 2",
               "'M2', 'Gasa', '', 0, 1, 2"});
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        auto *palabra = ctl<QLineEdit>("Text2");
        QTest::mouseClick(palabra, Qt::LeftButton);
        QTest::keyClicks(palabra, "va");
        QCOMPARE(columna(w.get(), 0), QStringList{"V1"});
        QTest::keyClick(palabra, Qt::Key_Backspace);
        QTest::keyClick(palabra, Qt::Key_Backspace);
        QCOMPARE(palabra->text(), QString());
        QStringList todos = columna(w.get(), 0);
        todos.sort();
        QCOMPARE(todos, (QStringList{"M1", "M2", "V1"}));
    }

    // The window reads what it shows: opening it, each step, the search,
    // the list's picks, words and next page and a pick of a row send as much
    // with 500 products as with 5,000.
    void whatItReadsDoesNotGrowWithTheProducts()
    {
        // Indexed first by table size, then by step: porTamano[1][i] is step i with 5,000
        // products.
        QList<QList<Historia::Envio>> porTamano;
        QStringList nombres;
        QList<int> trasLaPagina; // the rows the grid holds after its next page
        for (int n : {500, 5000}) {
            boxes.reset(); // the new one answers
            abrir();
            // The window goes before the table is filled, so that the "opening" step creates a new
            // one and its reads are measured too.
            w.reset();
            ListaDeProductos::llenar(n);
            // The number is padded to five digits: 500 gives P00500 and 5000 gives P05000. Codes
            // of equal length keep the byte counts of the two sizes comparable.
            const QString ultimo = QString("P%1").arg(n, 5, 10, QChar('0'));
            // These look the widgets up at each call, because the window they belong to is only
            // created in the first step.
            auto tabs = [&] { return Gui::find<QTabWidget>(w.get(), "SSTab1"); };
            auto grid = [&] { return ctl<QTableView>("DataGrid1"); };
            auto enLista = [&] { return grid()->model()->rowCount(); };
            auto nav = [&](const char *b) { Gui::click(ctl<QAbstractButton>(b)); };
            const QList<std::pair<QString, std::function<void()>>> pasos = {
                {"opening",
                 [&] {
                     w = std::make_unique<Form_Productos>();
                     QVERIFY(mostrar(*w));
                     QCOMPARE(enLista(), 100);
                 }},
                {"first",
                 [&] {
                     nav("boton_first");
                     QCOMPARE(texto(w.get(), 0), QString("P00001"));
                 }},
                {"next",
                 [&] {
                     nav("boton_next");
                     QCOMPARE(texto(w.get(), 0), QString("P00002"));
                 }},
                {"previous",
                 [&] {
                     nav("boton_previous");
                     QCOMPARE(texto(w.get(), 0), QString("P00001"));
                 }},
                {"last",
                 [&] {
                     nav("boton_last");
                     QCOMPARE(texto(w.get(), 0), QString(ultimo));
                 }},
                {"search",
                 [&] {
                     buscar("P00003");
                     QCOMPARE(texto(w.get(), 1), QString("Producto 00003"));
                 }},
                {"next page",
                 [&] {
                     tabs()->setCurrentIndex(1);
                     ListaDeProductos::paginaSiguiente(grid());
                     trasLaPagina << enLista();
                 }},
                {"TODOS",
                 [&] {
                     QVERIFY(Gui::pick(ctl<QComboBox>("Combo2"), "TODOS"));
                     QCOMPARE(enLista(), 100);
                 }},
                {"a group",
                 [&] {
                     QVERIFY(Gui::pick(ctl<QComboBox>("Combo2"), "Vacunas"));
                     QCOMPARE(columna(w.get(), 0).value(1), QString("P00003"));
                 }},
                {"a word",
                 [&] {
                     escribir(ctl<QLineEdit>("Text2"), "Descripcion 0000");
                     // The word fits the descriptions numbered 00001 to 00009, so nine rows are
                     // found whatever the size of the table.
                     QCOMPARE(enLista(), 9);
                 }},
                {"no word",
                 [&] {
                     // Selecting the text and deleting it is a single change. Erasing letter by
                     // letter would start a search for each shorter word and add those reads to
                     // the measure.
                     QTest::keyClick(ctl<QLineEdit>("Text2"), Qt::Key_A, Qt::ControlModifier);
                     QTest::keyClick(ctl<QLineEdit>("Text2"), Qt::Key_Backspace);
                     QCOMPARE(enLista(), 100);
                 }},
                {"a row picked",
                 [&] {
                     clicFila(w.get(), 4, 1);
                     QCOMPARE(tabs()->currentIndex(), 0);
                     QCOMPARE(texto(w.get(), 0), QString("P00005"));
                 }},
            };
            QList<Historia::Envio> envios;
            nombres.clear();
            for (const auto &[nombre, paso] : pasos) {
                envios << ListaDeProductos::medir(paso);
                // A failed check inside a step returns from its lambda only, so the loop has to
                // ask. QFAIL then ends the test and names the step.
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(nombre));
                nombres << nombre;
            }
            porTamano << envios;
        }
        QCOMPARE(trasLaPagina[1], trasLaPagina[0]);
        for (int i = 0; i < nombres.size(); ++i) {
            // Statements and bytes must be equal for both sizes, step by step. The fixed limit
            // below also catches a step that reads too much at either size.
            QVERIFY2(porTamano[1][i].sentencias == porTamano[0][i].sentencias,
                     qPrintable(nombres[i]));
            QVERIFY2(porTamano[1][i].bytes == porTamano[0][i].bytes, qPrintable(nombres[i]));
            QVERIFY2(porTamano[0][i].bytes < 1000000, qPrintable(nombres[i]));
        }
        // boxes was made anew for each size, so this counts the dialogs of the 5,000 run alone.
        QCOMPARE(boxes->count(), 1); // the search's question
    }

    // Each list reads page after page from where the last one ended, to the
    // last product and no further, through names and descriptions that
    // repeat and that are missing.
    void theListsPagesFollowOneAnother_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("esperado");
        // %1 is the condition and %2 the column to order by. The code as last key settles the
        // order of equal or missing names; without it the expected list would not be fixed.
        const QString orden = "select p.cod_producto from productos p, categoria c where "
                              "p.cod_categoria = c.cod_categoria and %1 order by %2, cod_producto";
        QTest::newRow("opening: every product by code")
            << ""
            << ""
            << "select cod_producto from productos order by cod_producto";
        QTest::newRow("TODOS: by name")
            << "TODOS"
            << ""
            << "select cod_producto from productos order by nombre_producto, cod_producto";
        QTest::newRow("a group: by name")
            << "Medicinas"
            << "" << orden.arg("c.categoria = 'Medicinas'", "nombre_producto");
        // A search box emptied again orders by description, while a window just opened orders by
        // code. They are different cases though both show every product.
        QTest::newRow("no word: by description")
            << ""
            << "x"
            << "select cod_producto from productos order by descripcion, cod_producto";
        QTest::newRow("a word: by description")
            << ""
            << "a"
            << "select cod_producto from productos where descripcion like '%a%' order by "
               "descripcion, cod_producto";
    }
    void theListsPagesFollowOneAnother()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, palabra);
        QFETCH(QString, esperado);
        abrir();
        // The window is closed while the products are inserted, so the new one reads its first
        // page from the full table. With 333 products, 47 have no name and 57 are "Nombre 0";
        // MariaDB sorts nulls first, so by name the first page of 100 ends inside that run of
        // equal names.
        w.reset();
        // Names: one in seven missing, five repeated; descriptions: one in
        // five missing, the others of three kinds.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, cod_categoria) "
            "select concat('C', seq), if(seq % 7 = 0, null, concat('Nombre ', seq % 5)), "
            "case seq % 5 when 0 then null when 1 then 'Vacuna' when 2 then 'Jarabe' else "
            "concat('Gasa ', seq % 3) end, 1 + seq % 2 from seq_1_to_333");
        w = std::make_unique<Form_Productos>();
        QVERIFY(mostrar(*w));
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        if (!grupo.isEmpty())
            QVERIFY(Gui::pick(ctl<QComboBox>("Combo2"), grupo));
        if (!palabra.isEmpty()) {
            auto *e = ctl<QLineEdit>("Text2");
            escribir(e, palabra);
            if (palabra == "x") // typed, then taken back: every product
                QTest::keyClick(e, Qt::Key_Backspace);
        }
        // Loads page after page before comparing. The whole column is checked against one unpaged
        // query, so a row skipped or repeated where two pages meet shows up.
        ListaDeProductos::hastaElFinal(ctl<QTableView>("DataGrid1"));
        QCOMPARE(columna(w.get(), 0), filas(esperado));
        QCOMPARE(boxes->count(), 0);
    }

    void anEmptyGroupTableAndClosing()
    {
        abrir();
        // The groups are deleted after abrir() has set things up, and the window is then built
        // again so that it opens on an empty group table.
        TestDatabases::exec("delete from categoria");
        w.reset();
        ToolbarFlag::set(false);
        w = std::make_unique<Form_Productos>();
        QVERIFY(mostrar(*w));
        QCOMPARE(ctl<QComboBox>("combo_categoria")->count(), 0);
        QCOMPARE(ctl<QComboBox>("combo_proveedor")->count(), 1);
        QCOMPARE(ctl<QLineEdit>("Text_PF_0")->text(), QString("0"));
        // With no group to choose, the group list and the percentage are locked, while the
        // exemption list stays usable.
        QVERIFY(ctl("Combo_exento")->isEnabled());
        QVERIFY(!ctl("combo_categoria")->isEnabled());
        QVERIFY(!ctl("Text_Porcentaje_0")->isEnabled());
        QCOMPARE(w->windowTitle(), QString("Control de Productos"));
        // The toolbar flag was cleared before the window was built, so finding it set here is the
        // work of this button or of the window's opening.
        boton(w.get(), 7);
        QVERIFY(ToolbarFlag::visible());
    }
};

// QTEST_MAIN supplies main() and the application object. The moc file has to be included after the
// class, because a Q_OBJECT class declared in a .cpp file gets its meta-object code that way.
QTEST_MAIN(TstProductosListados)
#include "tst_productos_listados.moc"
