/*
 * Tests the price lookup window against a test database: what a typed code shows, how the list
 * narrows by group and word, how much is sent to the server, and what happens to focus and
 * toolbar. Each test calls abrir, which refills the tables, creates the ScriptedBoxes and shows a
 * new window in w; the test then drives widgets found by name and compares labels, grid columns
 * and the number of message boxes. The boxes must exist before the window and outlive it, since
 * they answer the messages it raises, and cleanup releases the two in that order.
 */
#include "Catalogo.h"
#include "Form_consultaprecio.h"
#include "ListaDeProductos.h"
#include "ToolbarFlag.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

using namespace Catalogo;
using Modulo_Abrir::Abrir;

class TstFormConsultaprecio : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;
    std::unique_ptr<Form_consultaprecio> w;

    // Each product: (cod_producto, nombre_producto, descripcion, precio,
    // cantidad, exento, cod_categoria, foto).
    void abrir(const QStringList &productos, int porIva = 12)
    {
        // Data goes in before the window is built, because opening it already loads the first rows
        // of the list. The update has no where clause: it relies on reset leaving a row in iva to
        // change.
        TestDatabases::reset({"productos", "categoria", "iva"});
        TestDatabases::exec(QString("update iva set por_iva = %1").arg(porIva));
        TestDatabases::exec("insert into categoria (cod_categoria, categoria) values "
                            "(1, 'Vacunas'), (2, 'Vacias')");
        for (const QString &p : productos)
            TestDatabases::exec("insert into productos (cod_producto, nombre_producto, "
                                "descripcion, precio, cantidad, exento, cod_categoria, foto) "
                                "values (" +
                                p + ")");
        for (const char *t : {"iva", "categoria"})
            Abrir(t); // as the login does
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Form_consultaprecio>();
        // A failing QVERIFY returns from abrir alone; the calling test goes on with its next line,
        // already marked as failed.
        QVERIFY(mostrar(*w));
    }
    QLineEdit *codigo() { return Gui::find<QLineEdit>(w.get(), "Text_codigo"); }
    QString label(const char *name) { return Gui::find<QLabel>(w.get(), name)->text(); }
    QTabWidget *tabs() { return Gui::find<QTabWidget>(w.get(), "SSTab1"); }
    void consultar(const QString &code)
    {
        Gui::type(codigo(), code);
        Gui::enter(codigo());
    }

private slots:
    void initTestCase() { conectar(); }
    void cleanup()
    {
        w.reset();
        boxes.reset();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    // At 12 % a stored 100 shows as 100 x 1.12 = 112,00 when exento is exactly NO. Lower-case no
    // and an empty value show the bare 100,00, so the comparison is case-sensitive.
    void thePriceCarriesVatOnlyWhenNotExempt_data()
    {
        QTest::addColumn<QString>("exento");
        QTest::addColumn<QString>("precio");
        QTest::newRow("NO") << "NO"
                            << "Bs. 112,00";
        QTest::newRow("SI") << "SI"
                            << "Bs. 100,00";
        QTest::newRow("no") << "no"
                            << "Bs. 100,00";
        QTest::newRow("empty") << ""
                               << "Bs. 100,00";
    }
    void thePriceCarriesVatOnlyWhenNotExempt()
    {
        QFETCH(QString, exento);
        QFETCH(QString, precio);
        abrir({QString("'P1', 'Gasa', 'Gasa esteril', 100, 7, '%1', 1, ''").arg(exento)});
        consultar("P1");
        QCOMPARE(label("Text_Precio"), precio);
        QCOMPARE(label("Text_Producto"), QString("Gasa"));
        QCOMPARE(label("text_descripcion"), QString("Gasa esteril"));
        QCOMPARE(label("Text_cantidad"), QString("7"));
        QCOMPARE(boxes->count(), 0);
        // The code stays selected after a hit, so the next one typed replaces it.
        QCOMPARE(codigo()->selectedText(), QString("P1"));
        // The list shows the price as stored, without VAT.
        QCOMPARE(columna(w.get(), 3), QStringList{"100"});
        QCOMPARE(titulos(w.get()), QStringList({" CODIGO ", " NOMBRE DEL PRODUCTO ",
                                                " DESCRIPCION ", " PRECIO ", " CANTIDAD "}));
    }

    // A lookup reads the product and the rate as the server holds them when
    // the code is typed, not as they stood when the window opened.
    void aLookupReadsTheProductAndTheRateOfNow()
    {
        // The window is already open when the rate moves from 12 to 16 and P2 is added. P1 must
        // give 100 x 1.16 = 116,00, where a rate kept from the opening would give 112,00. P2 is
        // exempt, so its 50 stays 50,00.
        abrir({"'P1', 'Gasa', 'Gasa esteril', 100, 7, 'NO', 1, ''"});
        TestDatabases::exec("update iva set por_iva = 16");
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, descripcion, "
                            "precio, cantidad, exento, cod_categoria, foto) values "
                            "('P2', 'Venda', 'Venda nueva', 50, 3, 'SI', 1, '')");
        consultar("P1");
        QCOMPARE(label("Text_Precio"), QString("Bs. 116,00"));
        consultar("P2");
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(label("Text_Producto"), QString("Venda"));
        QCOMPARE(label("Text_Precio"), QString("Bs. 50,00"));
    }

    void anUnknownCodeEmptiesTheLookup()
    {
        // A real image is needed so that the good lookup leaves a pixmap to clear; without one the
        // null check at the end would prove nothing.
        QTemporaryDir dir;
        const QString foto = dir.filePath("gasa.png");
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(foto));
        abrir({QString("'P1', 'Gasa', 'Gasa', 100, 7, 'NO', 1, '%1'").arg(foto)});
        Gui::enter(codigo()); // an empty box: nothing
        QCOMPARE(boxes->count(), 0);
        consultar("P1");
        QVERIFY(!Gui::find<QLabel>(w.get(), "Image_foto")->pixmap().isNull());
        // Codes are matched by case, so p1 is not P1. Coming right after a hit, the failed lookup
        // has to wipe the four labels and the photo, or the old price would stand beside the new
        // code.
        consultar("p1");
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString("Producto no encontrado"));
        QCOMPARE(boxes->last().titulo, QString("busqueda de precios"));
        for (const char *l : {"Text_Producto", "text_descripcion", "Text_Precio", "Text_cantidad"})
            QCOMPARE(label(l), QString());
        QVERIFY(Gui::find<QLabel>(w.get(), "Image_foto")->pixmap().isNull());
        QVERIFY(codigo()->hasFocus());
        QCOMPARE(codigo()->selectedText(), QString("p1"));
        QCOMPARE(color(codigo()), QColor(255, 255, 128));
    }

    void theListsAndTheirPick()
    {
        abrir({"'P1', 'Gasa', 'Gasa 50% algodon', 100, 7, 'NO', 1, ''",
               "'P2', 'Hilo', 'Hilo 500 m', 20, 3, 'SI', 1, ''"});
        tabs()->setCurrentIndex(1);
        auto *grupo = Gui::find<QComboBox>(w.get(), "Combo2");
        QVERIFY(Gui::pick(grupo, "Vacias"));
        QVERIFY(columna(w.get(), 0).isEmpty());
        QCOMPARE(grupo->count(), 2); // no entry for every group
        QVERIFY(Gui::pick(grupo, "Vacunas"));
        QCOMPARE(columna(w.get(), 0), QStringList({"P1", "P2"}));
        // Taken as an SQL wildcard, 50% would also match Hilo 500 m; finding P1 alone shows that
        // the sign is searched for literally.
        escribir(Gui::find<QLineEdit>(w.get(), "Text2"), "50%");
        QCOMPARE(columna(w.get(), 0), QStringList{"P1"});
        QCOMPARE(boxes->count(), 0);
        escribir(Gui::find<QLineEdit>(w.get(), "Text2"), "Hilo");
        // A click on the name cell shows that row's product.
        auto *g = Gui::find<QTableView>(w.get(), "DataGrid1");
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(0, 1)).center());
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(label("Text_Producto"), QString("Hilo"));
        QCOMPARE(label("Text_Precio"), QString("Bs. 20,00"));
        QCOMPARE(boxes->count(), 0);
    }

    // The lookup reads what it shows: opening it, the list's next page, a
    // group, a word, a row picked and a code typed send as much with 500
    // products as with 5,000.
    void whatItReadsDoesNotGrowWithTheProducts()
    {
        // Indexed by size and then by step: porTamano[0] is the run with 500 products,
        // porTamano[1] the one with 5,000.
        QList<QList<Historia::Envio>> porTamano;
        QStringList nombres;
        QList<int> trasLaPagina; // the rows the grid holds after its next page
        for (int n : {500, 5000}) {
            // abrir builds the new boxes before its assignment destroys the old ones, so the old
            // must be gone beforehand.
            boxes.reset(); // the new one answers
            // Called for its table reset and its boxes; the window it opens is dropped so that the
            // products are in place before the measured one opens.
            abrir({});
            w.reset();
            ListaDeProductos::llenar(n);
            // Looked up on each call, because w is empty here and the opening step is what fills
            // it.
            auto grid = [&] { return Gui::find<QTableView>(w.get(), "DataGrid1"); };
            auto enLista = [&] { return grid()->model()->rowCount(); };
            // The steps run in this order and build on one another: the group is picked on the tab
            // that the next page step opened, and the row picked is one of the nine the word left.
            const QList<std::pair<QString, std::function<void()>>> pasos = {
                {"opening",
                 [&] {
                     w = std::make_unique<Form_consultaprecio>();
                     QVERIFY(mostrar(*w));
                     QCOMPARE(enLista(), 100);
                 }},
                {"next page",
                 [&] {
                     tabs()->setCurrentIndex(1);
                     ListaDeProductos::paginaSiguiente(grid());
                     trasLaPagina << enLista();
                 }},
                {"a group",
                 [&] {
                     QVERIFY(Gui::pick(Gui::find<QComboBox>(w.get(), "Combo2"), "Vacias"));
                     QCOMPARE(columna(w.get(), 0).value(1), QString("P00004"));
                 }},
                {"a word",
                 [&] {
                     escribir(Gui::find<QLineEdit>(w.get(), "Text2"), "Descripcion 0000");
                     // Nine matches fit the numbers 00001 to 00009 whatever the size of the table,
                     // so the answer is equally long in both runs, and row index 4 is product
                     // 00005.
                     QCOMPARE(enLista(), 9);
                 }},
                {"a row picked",
                 [&] {
                     QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                                       grid()->visualRect(grid()->model()->index(4, 1)).center());
                     QCOMPARE(tabs()->currentIndex(), 0);
                     QCOMPARE(label("Text_Producto"), QString("Producto 00005"));
                 }},
                {"a code typed",
                 [&] {
                     consultar("P00007");
                     QCOMPARE(label("Text_Producto"), QString("Producto 00007"));
                 }},
            };
            QList<Historia::Envio> envios;
            nombres.clear();
            for (const auto &[nombre, paso] : pasos) {
                envios << ListaDeProductos::medir(paso);
                // A failed check inside a step leaves just its lambda, so the loop has to ask and
                // stop here, naming the step.
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(nombre));
                nombres << nombre;
            }
            porTamano << envios;
        }
        QCOMPARE(trasLaPagina[1], trasLaPagina[0]);
        for (int i = 0; i < nombres.size(); ++i) {
            QVERIFY2(porTamano[1][i].sentencias == porTamano[0][i].sentencias,
                     qPrintable(nombres[i]));
            QVERIFY2(porTamano[1][i].bytes == porTamano[0][i].bytes, qPrintable(nombres[i]));
            // Equality alone would pass if both sizes read too much. The limit is checked on the
            // smaller run and holds for the larger through the comparison above.
            QVERIFY2(porTamano[0][i].bytes < 1000000, qPrintable(nombres[i]));
        }
        QCOMPARE(boxes->count(), 0);
    }

    // A group typed into the list stays there when the focus only comes back to it, in the
    // main window as the program has it: from the child window's frame that a click beside the
    // list handed it to, or from another window. The list refills only when the focus enters it.
    void aTypedGroupStaysWhenTheFocusComesBack_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("a click beside the list") << "click";
        QTest::newRow("another window and back") << "window";
    }
    void aTypedGroupStaysWhenTheFocusComesBack()
    {
        QFETCH(QString, way);
        abrir({"'P1', 'Gasa', 'Gasa', 100, 7, 'NO', 1, ''",
               "'P2', 'Hilo', 'Hilo', 20, 3, 'SI', 2, ''"});
        QMdiArea area;
        // addSubWindow reparents the form, so area would delete it along with the subwindow.
        // Declared after area, the guard runs before area's destructor on an early return too, and
        // detaches the form; otherwise w would delete it a second time.
        const auto suelta = qScopeGuard([&] { w->setParent(nullptr); }); // the test owns it
        area.resize(1000, 700);
        QMdiSubWindow *sub = area.addSubWindow(w.get());
        sub->resize(950, 650);
        sub->show();
        QVERIFY(mostrar(area));
        tabs()->setCurrentIndex(1);
        auto *grupo = Gui::find<QComboBox>(w.get(), "Combo2");
        QTest::mouseClick(grupo->lineEdit(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), grupo);
        QTest::keyClicks(grupo, "Vacias");
        if (way == "click") {
            QWidget *tab = grupo->parentWidget();
            QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(2, tab->height() - 2));
        } else {
            // otra takes the activation away. Getting it back depends on the window system, so the
            // test waits for area to be active before it looks at the focus.
            QWidget otra;
            otra.resize(200, 100);
            QVERIFY(mostrar(otra));
            otra.close();
            area.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&area));
        }
        QCOMPARE(QApplication::focusWidget(), grupo);
        QCOMPARE(grupo->currentText(), QString("Vacias"));
        // Return applies the typed group, and P2 is the one product in category 2.
        QTest::keyClick(grupo, Qt::Key_Return);
        QCOMPARE(grupo->currentText(), QString("Vacias"));
        QCOMPARE(columna(w.get(), 0), QStringList{"P2"});
        QCOMPARE(boxes->count(), 0);
    }

    void closingShowsTheToolbar()
    {
        abrir({});
        // Hidden first, so that a flag left visible earlier cannot make the check pass.
        ToolbarFlag::set(false);
        w->close();
        QVERIFY(ToolbarFlag::visible());
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it for the
// meta-object code to be built.
QTEST_MAIN(TstFormConsultaprecio)
#include "tst_form_consultaprecio.moc"
