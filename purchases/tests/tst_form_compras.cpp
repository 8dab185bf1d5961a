/*
 * Drives the purchase window as a person would, with clicks and keys on widgets found by name, and
 * checks the result in the widgets, in the message boxes and in the database. A test usually calls
 * preparar, which writes the data and opens the window, then cabecera and linea to enter a
 * purchase, and a toolbar button to save or delete it. Message boxes are answered and recorded by
 * ScriptedBoxes, so none waits for a person. Other workstations are played by writing straight to
 * the tables while the window is open.
 */
#include "Conversiones.h"
#include "Form_compras.h"
#include "Gui.h"
#include "Historia.h"
#include "Modulo_Abrir.h"
#include "Pegados.h"
#include "Purchases.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

using Conversiones::moneda;
using Modulo_Abrir::Abrir;

namespace {

// Gives one string per row, its columns joined by a bar; a null reads as an empty text. A failing
// query aborts the program rather than passing for an empty result.
QStringList filas(const QString &sql)
{
    QStringList out;
    QSqlQuery q(TestDatabases::server());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    while (q.next()) {
        QStringList cols;
        for (int c = 0; c < q.record().count(); ++c)
            cols << q.value(c).toString();
        out << cols.join('|');
    }
    return out;
}

// Changes which workstation the program takes itself for. The sync writes the file at once, so
// that a read right after this finds the new id.
void estacion(const QString &id)
{
    QSettings s(WorkstationSettings::filePath(), QSettings::IniFormat);
    s.setValue("estacion/id", id);
    s.sync();
}

} // namespace

// Holds one window and its scripted boxes per test. The private functions are the steps and
// readings that the tests share. A check that fails inside one of them leaves that function but
// not the test that called it, so later failures may follow from the first.
class TstFormCompras : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;
    // Declared after the boxes, so it is destroyed before them, the order that cleanup also keeps.
    std::unique_ptr<Form_compras> w;

    // Looks inside the current window, so it can be used only while w holds one.
    template <typename T = QWidget> T *c(const char *name) { return Gui::find<T>(w.get(), name); }
    QLineEdit *e(const char *name) { return c<QLineEdit>(name); }
    QString label(const char *name) { return c<QLabel>(name)->text(); }

    // Clicks a toolbar button by the number in its name. The tests use 1 to begin a purchase, 2 to
    // save it and 5 to delete the one shown.
    void boton(int i)
    {
        QTest::mouseClick(c<QToolButton>(qPrintable(QString("Toolbar1_%1").arg(i))),
                          Qt::LeftButton);
    }
    // One digit per toolbar button from 1 to 7, 1 for enabled: "1100011" says that buttons 1, 2, 6
    // and 7 can be used.
    QString estados()
    {
        QString s;
        for (int i = 1; i <= 7; ++i)
            s += c<QToolButton>(qPrintable(QString("Toolbar1_%1").arg(i)))->isEnabled() ? '1' : '0';
        return s;
    }
    void procesar() { QTest::mouseClick(c<QPushButton>("Boton_Procesar"), Qt::LeftButton); }

    // Opens the tables before the window, and puts the scripted boxes in place first so that a box
    // raised while the window opens is caught. It waits for the window to be active because the
    // tests check which widget has the focus.
    void abrirVentana()
    {
        for (const char *t : {"proveedores", "compras", "compras_productos", "iva", "configuracion",
                              "categoria", "temp_compras"})
            Abrir(t);
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Form_compras>();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // The clinic of every test: VAT 12, margins 30 / 5 / 10 / 15, two
    // suppliers, a stocked product P (stock 7) and a service S.
    void preparar(const QString &iva = "12")
    {
        // The data comes first, since the window reads some of it as it opens.
        clinica(iva);
        abrirVentana();
    }
    // Writes the data without opening a window, for tests that build the window themselves. The
    // rate is pasted into the statement as text, so it needs a decimal point: "12.5", not "12,5".
    void clinica(const QString &iva = "12")
    {
        TestDatabases::reset({"compras", "compras_productos", "temp_compras", "productos",
                              "proveedores", "categoria", "inventario_fiscal", "iva",
                              "configuracion"});
        // Updates, not inserts: this and the next statement count on a row being there after the
        // reset.
        TestDatabases::exec("update iva set por_iva=" + iva);
        TestDatabases::exec("update configuracion set p1=30, p2=5, p3=10, p4=15");
        TestDatabases::exec("insert into proveedores (cod_proveedor, nombre_proveedor, rif) values "
                            "('P01','Farma Uno','J-1'), ('P02','Farma Dos','J-2')");
        TestDatabases::exec(
            "insert into categoria (cod_categoria, categoria) values (1,'Medicinas'), (2,'Otros')");
        // P is exempt here while a line for it starts as "NO", so a test can tell the line's own
        // value from the product's. Type 1 marks the stocked product and type 2 the service.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, cantidad, precio, "
            "cod_categoria, id_tipoproducto, exento) values "
            "('P','Producto P','Producto P', 7, 55, 1, 1, 'SI'), ('S','Servicio S','Servicio S', "
            "0, 20, 2, 2, 'NO')");
        estacion("caja-1");
    }

    // Begins a purchase and enters its number and supplier. Enter in the number must hand the
    // focus to the supplier list, which then takes the typed name.
    void cabecera(const QString &numero, const QString &proveedor)
    {
        boton(1);
        Gui::type(c("Text_Datos_0"), numero);
        Gui::enter(c("Text_Datos_0"));
        QVERIFY(c("Combo1")->hasFocus());
        QTest::keyClicks(c("Combo1"), proveedor);
    }

    // Enters one line and processes it, following the focus that Enter moves from the code to the
    // cost, to the quantity, to the exempt list and to the button. The code must be one that the
    // lookup finds, or the focus check on the cost fails.
    void linea(const QString &codigo, const QString &costo, const QString &cantidad = "1")
    {
        Gui::type(e("Text_codigo"), codigo);
        Gui::enter(e("Text_codigo"));
        QVERIFY(e("Text_Precio")->hasFocus());
        QTest::keyClicks(e("Text_Precio"), costo);
        Gui::enter(e("Text_Precio"));
        QVERIFY(e("Text_cantidad")->hasFocus());
        // The lookup has already put 1 in the quantity; without clearing it, typing 3 could give
        // 13 or 31.
        QTest::keyClick(e("Text_cantidad"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e("Text_cantidad"), Qt::Key_Backspace);
        QTest::keyClicks(e("Text_cantidad"), cantidad);
        Gui::enter(e("Text_cantidad"));
        Gui::enter(c("Combo_exento"));
        QVERIFY(c("Boton_Procesar")->hasFocus());
        procesar();
    }

    // The purchase that several tests save: 3 of P at 100, a subtotal of 300. The blanks around
    // 123 are there to be trimmed: the stored number is "123".
    void guardarEjemplo()
    {
        cabecera(" 123 ", "Farma Uno");
        w->findChild<QDateEdit *>("DTPicker1")->setDate(QDate(2006, 5, 2));
        w->findChild<QDateEdit *>("DTPicker2")->setDate(QDate(2006, 6, 1));
        QTest::keyClicks(c("Combo_condicion"), "Credito");
        linea("P", "100", "3");
        boton(2);
    }

    // Ten values joined by a bar: stock, cost, the four prices before VAT, then the four with it.
    // Tests pick them by position, so 0 is the stock and 6 the first price with VAT. An unknown
    // code gives an empty text.
    QString producto(const QString &cod)
    {
        return filas("select cantidad+0, costo+0, precio+0, precio1+0, precio2+0, precio3+0, "
                     "preciofinal+0, "
                     "preciofinal2+0, preciofinal3+0, preciofinal4+0 from productos where "
                     "cod_producto='" +
                     cod + "'")
            .value(0);
    }
    // The journal's rows, where the sixth value is 1 for a row dated today. Ordered by quantity
    // from the highest, so a purchase's 3 comes before the -3 of its deletion.
    QStringList diario()
    {
        return filas(
            "select cod_producto, entrada, salida, cantidad+0, total+0, fecha = curdate(), costo+0 "
            "from inventario_fiscal order by cantidad desc");
    }

    // Changes to the second tab by a real click on the tab bar, then checks that the change took
    // place.
    void listado()
    {
        QTabBar *b = c<QTabWidget>("TABLAS")->tabBar();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(1).center());
        QCOMPARE(c<QTabWidget>("TABLAS")->currentIndex(), 1);
    }
    QTableView *rejilla() { return c<QTableView>("DataGrid3"); }
    void clicFila(int row, int col)
    {
        auto *g = rejilla();
        const QModelIndex i = g->model()->index(row, col);
        // A row outside the visible part has no place on the viewport to click, so it is scrolled
        // into view first.
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    // Scrolled to the end as a person does: Ctrl+End while the list has more to show.
    void alFinal()
    {
        auto *g = rejilla();
        g->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier); // onto the first row
        // Each turn must bring more rows before the next key is sent. The limit of ten turns keeps
        // a list that never ends from hanging the test, and the check after the loop fails if rows
        // are still to come.
        for (int vuelta = 0; vuelta < 10 && g->model()->canFetchMore({}); ++vuelta) {
            const int antes = g->model()->rowCount();
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            QTRY_VERIFY(g->model()->rowCount() > antes);
        }
        QVERIFY(!g->model()->canFetchMore({}));
    }
    // The keys of the rows loaded so far, not of the whole list: call alFinal first when every row
    // is wanted.
    QStringList claves()
    {
        QStringList out;
        for (int r = 0; r < rejilla()->model()->rowCount(); ++r)
            out << rejilla()->model()->index(r, 0).data().toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        // After setUp. The connection serves every test and is closed in cleanupTestCase.
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, WorkstationSettings::load().server);
    }
    void cleanup()
    {
        // The window goes first, so that the boxes are still there if closing it raises one.
        w.reset();
        boxes.reset();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    void registeredAndOpensLockedWithItsToolbar()
    {
        registerPurchaseWindows();
        QVERIFY(WindowRegistry::isRegistered("Form_compras"));
        preparar();
        QCOMPARE(w->windowTitle(), QString("Gestion de Compras"));
        // Before a purchase is begun, buttons 1, 4 and 7 are enabled and the fields are locked.
        QCOMPARE(estados(), QString("1001001"));
        QVERIFY(!c("Text_Datos_0")->isEnabled());
        QVERIFY(!c("Text_codigo")->isEnabled());
        QVERIFY(!c("Boton_Procesar")->isEnabled());
        QCOMPARE(c<QDateEdit>("DTPicker3")->date(), QDate::currentDate());
        // One item for each of the two categories that clinica writes.
        QCOMPARE(c<QComboBox>("Combo2")->count(), 2);
        boton(1);
        // Beginning a purchase enables the save, button 2, and takes button 4 away.
        QCOMPARE(estados(), QString("1100011"));
        QVERIFY(c("Text_Datos_0")->hasFocus());
    }

    void totalsCountTaxedAndExemptLinesOnly()
    {
        preparar();
        QCOMPARE(label("label_subtotal"), moneda(0));
        QCOMPARE(label("Label_iva"), moneda(0));
        QCOMPARE(label("Label_total"), moneda(0));
        // The lines are written with the window closed, so the totals checked below come from what
        // the new window reads as it opens.
        w.reset();
        // Each text fills two columns, the exempt mark and the subtotal; the last line has an
        // empty mark.
        for (const char *r : {"'NO',100", "'NO',50", "'SI',30", "'',999"})
            TestDatabases::exec(
                QString("insert into temp_compras (exento, subtotal, producto, estacion) "
                        "values (%1, 'x', 'caja-1')")
                    .arg(r));
        abrirVentana();
        // 100 + 50 + 30 = 180. VAT is due on the two "NO" lines alone, 12 % of 150 = 18, so the
        // total is 198. The 999 with the empty mark shows as a row of the grid but enters none of
        // the three sums.
        QCOMPARE(label("label_subtotal"), moneda(180));
        QCOMPARE(label("Label_iva"), moneda(18));
        QCOMPARE(label("Label_total"), moneda(198));
        QCOMPARE(c<QTableView>("DataGrid1")->model()->rowCount(), 4);
        QCOMPARE(c<QTableView>("DataGrid1")->model()->headerData(1, Qt::Horizontal).toString(),
                 QString(" PRECIO "));
    }

    void costAndQuantityAreReadAsTyped_data()
    {
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("guardado"); // costo|cantidad
        // A lone point or a lone comma marks the decimals: "12.50" and "12,50" both store 12.5.
        // With both present, the point groups thousands: "1.234,50" stores 1234.5.
        QTest::newRow("point") << "12.50"
                               << "2.5"
                               << "12.5|2.5";
        QTest::newRow("comma") << "12,50"
                               << "2,5"
                               << "12.5|2.5";
        QTest::newRow("thousands") << "1.234,50"
                                   << "1"
                                   << "1234.5|1";
        QTest::newRow("empty") << ""
                               << ""
                               << "0|0";
    }
    void costAndQuantityAreReadAsTyped()
    {
        QFETCH(QString, costo);
        QFETCH(QString, cantidad);
        QFETCH(QString, guardado);
        preparar();
        cabecera("9", "Farma Uno");
        linea("P", costo, cantidad);
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(filas("select costo+0, cantidad+0 from temp_compras"), QStringList{guardado});
        // A processed line leaves the window ready for the next code: focus on the code, and the
        // button and quantity locked until a product is looked up.
        QVERIFY(e("Text_codigo")->hasFocus());
        QVERIFY(!c("Boton_Procesar")->isEnabled());
        QVERIFY(!c("Text_cantidad")->isEnabled());
    }

    // A purchase line brings stock in at a cost: a quantity not above 0 or a
    // negative cost is no line (saved, it would lower the stock).
    void quantityAboveZeroAndCostNotNegative_data()
    {
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("caja"); // the refused box; empty: stored
        QTest::newRow("negative quantity") << "10"
                                           << "-2"
                                           << "Text_cantidad";
        QTest::newRow("zero quantity") << "10"
                                       << "0"
                                       << "Text_cantidad";
        QTest::newRow("letters") << "10"
                                 << "abc"
                                 << "Text_cantidad";
        QTest::newRow("negative cost") << "-5"
                                       << "1"
                                       << "Text_Precio";
        // A cost of 0 is allowed, as for goods received free; the quantity 2,5 is stored as 2.5.
        QTest::newRow("cost of 0") << "0"
                                   << "2,5"
                                   << "";
        // One number its column holds, or the line would be lost whole.
        QTest::newRow("quantity beyond its column") << "10"
                                                    << "99999999999999"
                                                    << "Text_cantidad";
        QTest::newRow("more decimals than the column") << "10"
                                                       << "1,2345"
                                                       << "Text_cantidad";
        QTest::newRow("several commas") << "10"
                                        << "5,5,5"
                                        << "Text_cantidad";
        QTest::newRow("an exponent") << "10"
                                     << "1e2"
                                     << "Text_cantidad";
    }
    void quantityAboveZeroAndCostNotNegative()
    {
        QFETCH(QString, costo);
        QFETCH(QString, cantidad);
        QFETCH(QString, caja);
        preparar();
        cabecera("9", "Farma Uno");
        linea("P", costo, cantidad);
        // An empty box name means that the line is accepted. The stored values are fixed here
        // because a single row of the data, the cost of 0, takes this way.
        if (caja.isEmpty()) {
            QCOMPARE(boxes->count(), 0);
            QCOMPARE(filas("select costo+0, cantidad+0 from temp_compras"), QStringList{"0|2.5"});
            return;
        }
        // A refusal is one box whose text names the wrong field, with the focus put back on that
        // field and no line stored.
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, caja == "Text_cantidad"
                                           ? QString("Debe Ingresar la cantidad del producto")
                                           : QString("Debe Ingresar el costo del producto"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Procesar Producto"));
        QVERIFY(e(qPrintable(caja))->hasFocus());
        QVERIFY(filas("select * from temp_compras").isEmpty());
    }

    void aCostThatIsNoNumberIsRefused()
    {
        preparar();
        cabecera("9", "Farma Uno");
        Gui::type(e("Text_codigo"), "P");
        Gui::enter(e("Text_codigo"));
        QTest::keyClicks(e("Text_Precio"), "abc");
        // Enter keeps a cost that cannot be read, text and focus included, so the quantity is not
        // reached. The button is then clicked directly, to show that processing checks the cost on
        // its own.
        Gui::enter(e("Text_Precio"));
        QCOMPARE(e("Text_Precio")->text(), QString("abc"));
        QVERIFY(e("Text_Precio")->hasFocus());
        procesar();
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString("Debe Ingresar el costo del producto"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Procesar Producto"));
        QVERIFY(filas("select * from temp_compras").isEmpty());
        // The cost shown in the currency format reads back as its value.
        e("Text_Precio")->clear();
        QTest::keyClicks(e("Text_Precio"), "7,25");
        Gui::enter(e("Text_Precio"));
        // Enter rewrites the cost in the currency format. Processing must read that format back:
        // the line stores 7.25, the value typed as "7,25".
        QCOMPARE(e("Text_Precio")->text(), moneda(7.25));
        procesar();
        QCOMPARE(filas("select costo+0 from temp_compras"), QStringList{"7.25"});
    }

    void productLookupIsExact_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("encontrado");
        // A MySQL comparison under a common case-insensitive collation that ignores trailing
        // blanks would take "p" or "P " for P, so these rows show that the lookup is stricter than
        // that.
        QTest::newRow("exact") << "P" << true;
        QTest::newRow("other case") << "p" << false;
        QTest::newRow("leading blank") << " P" << false;
        QTest::newRow("trailing blank") << "P " << false;
    }
    void productLookupIsExact()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, encontrado);
        preparar();
        boton(1);
        Gui::type(e("Text_codigo"), codigo);
        Gui::enter(e("Text_codigo"));
        // The button follows the lookup: a code not found leaves it disabled, the product's name
        // empty and the focus on the code to be typed again.
        QCOMPARE(c("Boton_Procesar")->isEnabled(), encontrado);
        QCOMPARE(e("Text_Producto")->text(), encontrado ? QString("Producto P") : QString());
        if (encontrado) {
            QCOMPARE(e("Text_cantidad")->text(), QString("1"));
            QCOMPARE(c<QComboBox>("Combo_exento")->currentText(),
                     QString("NO")); // P itself is exempt
            QVERIFY(e("Text_Precio")->hasFocus());
        } else {
            QVERIFY(e("Text_codigo")->hasFocus());
        }
    }

    // The window reads what it shows: opening it and looking a product up by
    // its code send as much with 2,000 products as with 200.
    void openingAndLookupReadAsMuchForAnyNumberOfProducts()
    {
        QList<Historia::Envio> envios;
        for (int n : {200, 2000}) {
            preparar();
            // Closes the window that preparar opened, so that the measure below covers a window
            // opened from the start with the long table in place.
            w.reset();
            // seq_1_to_N is MariaDB's built-in table of the numbers 1 to N, so one statement adds
            // N products, G1 onwards, beside P and S.
            TestDatabases::exec(QString("insert into productos (cod_producto, nombre_producto, "
                                        "descripcion, cantidad, precio, cod_categoria, "
                                        "id_tipoproducto, exento) select concat('G', seq), "
                                        "concat('Producto ', seq), 'Producto de la lista', 3, 10, "
                                        "1, 1, 'NO' from seq_1_to_%1")
                                    .arg(n));
            // Two readings in a row with nothing between them: their difference is what taking a
            // reading itself sends, and it is subtracted from the result further down.
            const Historia::Envio primera = Historia::enviado();
            const Historia::Envio antes = Historia::enviado();
            const Historia::Envio lectura = antes - primera;
            w = std::make_unique<Form_compras>();
            w->show();
            boton(1);
            Gui::type(e("Text_codigo"), "P");
            Gui::enter(e("Text_codigo"));
            QCOMPARE(e("Text_Producto")->text(), QString("Producto P"));
            envios << Historia::enviado() - antes - lectura;
        }
        // Compared for equality, not for closeness: one more statement or a longer one with 2,000
        // products fails the test.
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
    }

    // The window reads what it shows: opening it on the list, a pick and a
    // step from it, and the list scrolled to a second page send as much, and
    // have the server read as many rows, for a short history of purchases as
    // for a long one.
    void theWindowReadsWhatItShows()
    {
        QList<qint64> leidas;
        // Historia::porTamano gets the steps to measure, the clearing up after them, the two
        // sizes, and the filling of the tables for a size.
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                // Taken before the window is made, so that the rows read to open it count too.
                const qint64 antes = Historia::filasLeidas();
                boxes = std::make_unique<ScriptedBoxes>();
                w = std::make_unique<Form_compras>();
                w->show();
                listado();
                QCOMPARE(rejilla()->model()->index(0, 0).data().toString(), QString("100001-P02"));
                // Row 2 is the third purchase, 100003, because the list starts at 100001. The
                // click falls on the date cell, since any cell picks its row's purchase.
                clicFila(2, 3);
                QCOMPARE(e("Text_Datos_0")->text(), QString("100003"));
                QCOMPARE(c<QComboBox>("Combo1")->currentText(), QString("Farma Uno"));
                QCOMPARE(c<QTableView>("DataGrid1")->model()->rowCount(), 2);
                QTest::mouseClick(c<QToolButton>("boton_next"), Qt::LeftButton);
                // The step goes on from the purchase picked, 100003, and not from the start of the
                // list.
                QCOMPARE(e("Text_Datos_0")->text(), QString("100004"));
                listado();
                const int pagina = rejilla()->model()->rowCount();
                rejilla()->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(rejilla(), Qt::Key_End, Qt::ControlModifier);
                // The next page may arrive after the key is handled, so the check is repeated
                // until the rows grow or the time is up.
                QTRY_VERIFY(rejilla()->model()->rowCount() > pagina);
                QCOMPARE(boxes->count(), 0);
                leidas << Historia::filasLeidas() - antes;
            },
            [this] { cleanup(); }, {300, 3000},
            [this](int n) {
                // Without a window: the measured steps open their own.
                clinica();
                Historia::llenarCompras(n);
            });
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        // The rows read by the server catch what the bytes sent do not: a query that returns one
        // page but goes through the whole history to find it.
        QCOMPARE(leidas[1], leidas[0]);
    }

    // The list is by due date, purchases without one first, then by key,
    // and scrolling brings every row once, whether the page ends inside a
    // run of one date or not; a search pages the same way, and a pick past
    // the first page shows the purchase of its row.
    void theListPagesInDueDateOrder()
    {
        preparar();
        // 260 purchases of the two suppliers, seven due a day, keys against the dates' order;
        // two without a due date.
        TestDatabases::exec(
            "insert into compras (id_compra, nu_factura, cod_proveedor, condicion, "
            "fecha_vigencia) select concat('F', 1000 - seq, '-P0', 1 + seq % 2), 1000 - seq, "
            "concat('P0', 1 + seq % 2), 'Contado', if(seq <= 2, null, date '2006-05-01' + "
            "interval seq div 7 day) from seq_1_to_260");
        QStringList todas, deUno;
        // Rebuilds in memory the rows just inserted, with the date as a prefix of four digits so
        // that a plain text sort gives date and then key. For i = 7 the due date is 2 May and the
        // entry is "0502F993-P02". A purchase without a date gets "0000" and so sorts first.
        for (int i = 1; i <= 260; ++i) {
            const QString clave = QString("F%1-P0%2").arg(1000 - i).arg(1 + i % 2);
            const QDate vence = i <= 2 ? QDate() : QDate(2006, 5, 1).addDays(i / 7);
            todas << (vence.isNull() ? "0000" : vence.toString("MMdd")) + clave;
            // Even numbers belong to P01, Farma Uno. The one without a date is left out because
            // the search by dates must not bring it.
            if (i % 2 == 0 && !vence.isNull())
                deUno << vence.toString("MMdd") + clave;
        }
        todas.sort();
        deUno.sort();
        // Takes the four digits of the date off again, leaving the keys in the order that the sort
        // gave.
        auto sinFecha = [](QStringList l) {
            for (QString &x : l)
                x = x.mid(4);
            return l;
        };
        // The purchases were inserted after the window opened, so the list is read again.
        w->llenar2();
        listado();
        // Fewer rows than purchases shows that the list really comes in pages; otherwise the
        // scrolling would prove nothing.
        QVERIFY(rejilla()->model()->rowCount() < 260);
        alFinal();
        QCOMPARE(claves(), sinFecha(todas));

        // The bounds take in all the due dates inserted, which run from 1 May to 7 June, so the
        // supplier and the lack of a date are what leaves rows out.
        c<QDateEdit>("DTPicker3")->setDate(QDate(2006, 5, 1));
        c<QDateEdit>("DTPicker4")->setDate(QDate(2006, 12, 31));
        Gui::type(c("Combo4"), "uno");
        QTest::mouseClick(c<QAbstractButton>("Buscar_Bton"), Qt::LeftButton);
        alFinal();
        QCOMPARE(claves(), sinFecha(deUno));
        clicFila(120, 2);
        QCOMPARE(c<QTabWidget>("TABLAS")->currentIndex(), 0);
        // The entry at position 120 is F762-P01: cut at the dash and without its F, it gives the
        // number 762 that the window must show.
        QCOMPARE(e("Text_Datos_0")->text(), sinFecha(deUno)[120].section('-', 0, 0).mid(1));
        QCOMPARE(boxes->count(), 0);
    }

    void aChangedCodeNeedsItsOwnLookup()
    {
        preparar();
        boton(1);
        Gui::type(e("Text_codigo"), "P");
        Gui::enter(e("Text_codigo"));
        QVERIFY(c("Boton_Procesar")->isEnabled());
        Gui::type(e("Text_codigo"), "ZZZ");
        // Typing over a code that was found disables the button at once; otherwise P's data could
        // be stored under the new code. Enter on the unknown ZZZ leaves it disabled.
        QVERIFY(!c("Boton_Procesar")->isEnabled());
        Gui::enter(e("Text_codigo"));
        QVERIFY(!c("Boton_Procesar")->isEnabled());

        // A pick from the search grid takes the row's code, whatever cell.
        Gui::type(e("Text2"), "servicio");
        auto *g = c<QTableView>("DataGrid2");
        QCOMPARE(g->model()->rowCount(), 1);
        Gui::key(e("Text2"), Qt::Key_A, Qt::ControlModifier);
        Gui::key(e("Text2"), Qt::Key_Backspace);
        // An emptied search lists both products again.
        QCOMPARE(g->model()->rowCount(), 2);
        QCOMPARE(g->model()->index(0, 2).data().toDouble(), 55.0); // the price, not the cost
        // The click is on column 1, not on the code's own column, and must still give the code P.
        // The button stays disabled after it: a picked code needs its lookup with Enter like a
        // typed one.
        const QRect r = g->visualRect(g->model()->index(0, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(e("Text_codigo")->text(), QString("P"));
        QVERIFY(e("Text_codigo")->hasFocus());
        QVERIFY(!c("Boton_Procesar")->isEnabled());

        // The group search, picked in the list's popup.
        auto *grupo = c<QComboBox>("Combo2");
        // The second group holds the service alone.
        QVERIFY(Gui::pick(grupo, grupo->itemText(1)));
        QCOMPARE(g->model()->rowCount(), 1);
        QCOMPARE(g->model()->index(0, 0).data().toString(), QString("S"));
    }

    void theVatPercentIsTheRateAsStored()
    {
        preparar("12.5");
        cabecera("77", "Farma Uno");
        linea("P", "100", "1");
        // 12.5 % of 100 is 12.5. A rate cut to a whole number would give 12.
        QCOMPARE(label("Label_iva"), moneda(12.5));
        boton(2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // The cost 100 with the 30 % margin is 130, and with 12.5 % VAT it is 146.25.
        QCOMPARE(producto("P").split('|').value(6), QString("146.25"));
    }

    // Another workstation sets 12 % while the window, opened at 12,5 %, is
    // in use: each line processed and the save read the rate in force.
    void aRateChangedElsewhereTaxesTheNextLineAndTheSave_data()
    {
        QTest::addColumn<bool>("beforeTheLine");
        QTest::addColumn<double>("vatShown");
        // The VAT shown after the line is 12 if the rate changed before it and 12.5 if the change
        // came later; the saved price is the same in both cases.
        QTest::newRow("before the line") << true << 12.0;
        QTest::newRow("after the line, before the save") << false << 12.5;
    }
    void aRateChangedElsewhereTaxesTheNextLineAndTheSave()
    {
        QFETCH(bool, beforeTheLine);
        QFETCH(double, vatShown);
        preparar("12.5");
        cabecera("78", "Farma Uno");
        if (beforeTheLine)
            TestDatabases::exec("update iva set por_iva = 12");
        linea("P", "100", "1");
        QCOMPARE(label("Label_iva"), moneda(vatShown));
        QCOMPARE(label("Label_total"), moneda(100 + vatShown));
        if (!beforeTheLine)
            TestDatabases::exec("update iva set por_iva = 12");
        boton(2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // 130 with 12 % VAT is 145.6, even where the window still showed the line taxed at 12.5 %.
        // The old rate would have given 146.25.
        QCOMPARE(producto("P").split('|').value(6), QString("145.6"));
    }

    void saveStoresHeaderLinesStockPricesAndJournal()
    {
        preparar();
        guardarEjemplo();
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbInformation));
        QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
        // The key is the number and the supplier's code joined by a dash, 123-P01, with the number
        // already trimmed.
        QCOMPARE(filas("select id_compra, nu_factura, cod_proveedor, fecha, condicion, "
                       "fecha_vigencia from compras"),
                 QStringList{"123-P01|123|P01|2006-05-02|Credito|2006-06-01"});
        QCOMPARE(filas("select id_compra, cod_producto, producto, precio+0, cantidad+0, "
                       "subtotal+0, exento "
                       "from compras_productos"),
                 QStringList{"123-P01|P|Producto P|100|3|300|NO"});
        // Stock 7 + 3 = 10 and cost 100. The price is 100 plus 30 % = 130, and the next three take
        // 5, 10 and 15 % off it: 123.5, 117 and 110.5. The last four are those prices with 12 %
        // VAT: 145.6, 138.32, 131.04 and 123.76.
        QCOMPARE(producto("P"), QString("10|100|130|123.5|117|110.5|145.6|138.32|131.04|123.76"));
        // An X in the entry column and none in the exit column, 3 units in, 10 in stock
        // afterwards, dated today, at a cost of 100.
        QCOMPARE(diario(), QStringList{"P|X||3|10|1|100"});
        // After a save the lines and the number are cleared and the toolbar is back as when the
        // window opened, ready for another purchase.
        QVERIFY(filas("select * from temp_compras").isEmpty());
        QCOMPARE(e("Text_Datos_0")->text(), QString());
        QCOMPARE(estados(), QString("1001001"));
    }

    // Another workstation holds the purchases past the lock's wait: the save ends with one box
    // naming the purchase as not stored, under the window's title; nothing of it is written
    // and the lines stay, so that the same save, once they are let go, stores it.
    void aSaveStalledByAHeldTableSaysThePurchaseWasNotStored()
    {
        preparar();
        // A connection of its own, since the lock has to be held by a session other than the
        // window's.
        QSqlQuery holder(TestDatabases::openExtra("retiene"));
        QVERIFY(holder.exec("start transaction"));
        // The table is empty, so there is no row to lock; under InnoDB's default isolation this
        // locks the gap instead, and an insert by the save has to wait.
        QVERIFY(holder.exec("select * from compras for update"));
        guardarEjemplo();
        // Lets the purchases go only after the save has given up. Without this the second save
        // would stall as well.
        QVERIFY(holder.exec("rollback"));
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString("La compra no fue guardada: otro usuario tiene ocupados los registros; "
                         "espere un momento y vuelva a intentarlo (Error 1205)"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
        QVERIFY(filas("select * from compras").isEmpty());
        QVERIFY(filas("select * from compras_productos").isEmpty());
        QVERIFY(diario().isEmpty());
        boxes->clear();
        // Nothing is entered again: the header and the line are still in the window.
        boton(2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(filas("select id_compra from compras"), QStringList{"123-P01"});
        QCOMPARE(diario(), QStringList{"P|X||3|10|1|100"});
    }

    // The invoice's number stores what a person can type of what was pasted.
    void aPastedInvoiceNumberIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(50, false); }
    // The pasted text goes into the number, and both the stored number and the key built from it
    // must hold the cleaned form, so the two cannot differ.
    void aPastedInvoiceNumberIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        preparar();
        cabecera("1", "Farma Uno");
        Pegados::pegar(c("Text_Datos_0"), pegado);
        linea("P", "100", "3");
        boton(2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(filas("select nu_factura, id_compra from compras"),
                 QStringList{guardado + "|" + guardado + "-P01"});
    }

    void aServiceGetsPricesAndNoJournalRowAndStockBackToZeroDoes()
    {
        preparar();
        // Minus 3, so that the purchase of 3 brings the stock to exactly 0.
        TestDatabases::exec("update productos set cantidad=-3 where cod_producto='P'");
        cabecera("5", "Farma Uno");
        linea("S", "10", "2");
        linea("P", "10", "3");
        boton(2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // The service's quantity goes from 0 to 2, its cost is 10 and its price 10 plus 30 % = 13,
        // yet it has no row in the journal.
        QCOMPARE(producto("S").split('|').mid(0, 3), QStringList({"2", "10", "13"}));
        // The row for P is written although its total is 0: a total of zero must not be taken for
        // no movement.
        QCOMPARE(diario(), QStringList{"P|X||3|0|1|10"});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("numeroPintado");
        QTest::addColumn<bool>("proveedorPintado");
        const QString dup = " El número del factura ya exíste en otro registro";
        const QString req = " Debe llenar los registros en Amarillo necesariamennte";
        // The blanks around 123 are dropped before the search for a duplicate, so it meets the
        // stored 123 of the same supplier.
        QTest::newRow("same invoice, same supplier") << " 123 "
                                                     << "Farma Uno" << dup << false << false;
        QTest::newRow("empty number") << ""
                                      << "Farma Uno" << req << true << false;
        QTest::newRow("blanks only") << "   "
                                     << "Farma Uno" << req << false << false;
        // A name that matches no supplier is refused like an empty one, and the supplier list is
        // painted.
        QTest::newRow("no such supplier") << "124"
                                          << "Farma Tres" << req << false << true;
        QTest::newRow("no supplier") << "124"
                                     << "" << req << false << true;
    }
    void refusals()
    {
        QFETCH(QString, numero);
        QFETCH(QString, proveedor);
        QFETCH(QString, mensaje);
        QFETCH(bool, numeroPintado);
        QFETCH(bool, proveedorPintado);
        preparar();
        // The first 123 is stored by another workstation after this window loaded.
        TestDatabases::exec("insert into compras (id_compra, nu_factura, cod_proveedor) values "
                            "('123-P01','123','P01')");
        cabecera(numero, proveedor);
        linea("P", "100", "3");
        boton(2);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, mensaje);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo,
                 QString(mensaje.contains("Amarillo") ? "Informacion del Sistema" : "Información"));
        // The refusal marks a field by painting its background yellow; the palette is where that
        // can be read.
        auto amarillo = [](QWidget *x) {
            return x->palette().color(QPalette::Base) == QColor(255, 255, 0);
        };
        QCOMPARE(amarillo(c("Text_Datos_0")), numeroPintado);
        QCOMPARE(amarillo(c("Combo1")), proveedorPintado);
        // Nothing of the refused purchase is written: the one purchase is the other workstation's,
        // the stock is still 7, and the line stays for another attempt.
        QCOMPARE(filas("select id_compra from compras"), QStringList{"123-P01"});
        QVERIFY(filas("select * from compras_productos").isEmpty());
        QCOMPARE(producto("P").section('|', 0, 0), QString("7"));
        QCOMPARE(filas("select count(*) from temp_compras"), QStringList{"1"});
    }

    void theSameNumberOfAnotherSupplierPasses()
    {
        preparar();
        TestDatabases::exec("insert into compras (id_compra, nu_factura, cod_proveedor) values "
                            "('123-P01','123','P01')");
        cabecera("123", "Farma Dos");
        boton(2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // The key includes the supplier, so the number 123 can be stored once for each of them.
        QCOMPARE(filas("select id_compra from compras order by id_compra"),
                 QStringList({"123-P01", "123-P02"}));
    }

    void aFailedLineLeavesNothingWritten()
    {
        preparar();
        // Refuses the service's line but not P's, so that the save fails after part of its work
        // may already be done.
        TestDatabases::exec(
            "create trigger rechaza_linea before insert on compras_productos for each row "
            "if new.cod_producto = 'S' then signal sqlstate '45000' set message_text = "
            "'linea rechazada'; end if");
        cabecera("123", "Farma Uno");
        linea("P", "100", "3");
        linea("S", "10", "1");
        boton(2);
        // Dropped before the checks, so that a failing check does not leave it to later tests, and
        // so that the second save can pass.
        TestDatabases::exec("drop trigger rechaza_linea");
        QCOMPARE(boxes->count(), 1);
        QVERIFY2(boxes->last().prompt.contains("linea rechazada"),
                 qPrintable(boxes->last().prompt));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QVERIFY(filas("select * from compras").isEmpty());
        QVERIFY(filas("select * from compras_productos").isEmpty());
        QVERIFY(diario().isEmpty());
        // The stock is still 7, and the cost and the final price are null as clinica left them:
        // P's part was undone along with the rest.
        QCOMPARE(filas("select cantidad+0, costo is null, preciofinal is null from productos where "
                       "cod_producto='P'"),
                 QStringList{"7|1|1"});
        QCOMPARE(filas("select count(*) from temp_compras"), QStringList{"2"});
        QCOMPARE(e("Text_Datos_0")->text(), QString("123"));
        boton(2); // and it can be saved again
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
    }

    void stockSoldElsewhereMeanwhileStaysCounted()
    {
        preparar();
        // Changed after the window opened. The save must add to the stock the table holds then, 20
        // + 3 = 23; adding to the 7 that was there at first would give 10.
        TestDatabases::exec("update productos set cantidad=20 where cod_producto='P'");
        guardarEjemplo();
        QCOMPARE(producto("P").section('|', 0, 0), QString("23"));
        QCOMPARE(diario(), QStringList{"P|X||3|23|1|100"});
    }

    void eachWorkstationHasItsOwnLines()
    {
        preparar();
        cabecera("1", "Farma Uno");
        linea("P", "100", "1");
        w.reset();
        // The same database seen from another workstation: the line of caja-1 must neither show
        // nor enter the totals.
        estacion("caja-2");
        abrirVentana();
        QCOMPARE(c<QTableView>("DataGrid1")->model()->rowCount(), 0);
        QCOMPARE(label("Label_total"), moneda(0));
        boton(1);
        estacion("caja-1");
        QCOMPARE(filas("select estacion, costo+0 from temp_compras"), QStringList{"caja-1|100"});
        // The window is still the one opened as caja-2. The total becomes 100 plus 12 % = 112, so
        // the workstation's id is read again for the sum and not kept from the opening.
        w->TOTALIZAR();
        QCOMPARE(label("Label_total"), moneda(112));
    }

    // The window closed (or the program stopped) in the middle of a purchase:
    // opened again, it shows the purchase's number, supplier, dates and
    // condition with its lines, ready to save; Nuevo drops them only when the
    // person says so.
    void aPurchaseLeftByAStopIsTakenUpAgain()
    {
        preparar();
        cabecera("A-77", "Farma Dos");
        w->findChild<QDateEdit *>("DTPicker1")->setDate(QDate(2006, 5, 2));
        w->findChild<QDateEdit *>("DTPicker2")->setDate(QDate(2006, 6, 1));
        QTest::keyClicks(c("Combo_condicion"), "Credito");
        linea("P", "100", "2");
        // Closed without saving, with one line processed: what the new window shows can come only
        // from what was stored by then.
        w.reset();
        boxes.reset(); // the boxes of the window opened again answer its questions
        abrirVentana();
        QCOMPARE(e("Text_Datos_0")->text(), QString("A-77"));
        QCOMPARE(c<QComboBox>("Combo1")->currentText(), QString("Farma Dos"));
        QCOMPARE(c<QComboBox>("Combo_condicion")->currentText(), QString("Credito"));
        QCOMPARE(w->findChild<QDateEdit *>("DTPicker1")->date(), QDate(2006, 5, 2));
        QCOMPARE(w->findChild<QDateEdit *>("DTPicker2")->date(), QDate(2006, 6, 1));
        QCOMPARE(c<QTableView>("DataGrid1")->model()->rowCount(), 1);
        // The supplier can still be changed, so the purchase was taken up as one being entered,
        // not as a stored one.
        QVERIFY(c("Combo1")->isEnabled());

        // Beginning a purchase while lines wait asks first. Answered no, it changes nothing: the
        // line and the number stay.
        boxes->answerNo();
        boton(1);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().estilo, 36);
        QCOMPARE(c<QTableView>("DataGrid1")->model()->rowCount(), 1);
        QCOMPARE(e("Text_Datos_0")->text(), QString("A-77"));

        boxes->clear();
        boton(2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // The header taken up is saved with its lines, not with the defaults of a new window.
        QCOMPARE(filas("select nu_factura, cod_proveedor, condicion, fecha from compras"),
                 QStringList{"A-77|P02|Credito|2006-05-02"});
        QCOMPARE(filas("select count(*) from temp_compras"), QStringList{"0"});

        // Lines dropped on the question.
        cabecera("A-78", "Farma Uno");
        linea("P", "50", "1");
        boxes->clear();
        // Answered yes, the same question empties the stored lines and the number.
        boxes->answerYes();
        boton(1);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(filas("select count(*) from temp_compras"), QStringList{"0"});
        QCOMPARE(e("Text_Datos_0")->text(), QString());
    }

    void deleteTakesTheStockBackAndKeepsThePrices()
    {
        preparar();
        guardarEjemplo();
        // The stock is 10 after the save; taking the 3 units back from this 2 leaves -1, so the
        // deletion subtracts from what is there and may go below zero.
        TestDatabases::exec(
            "update productos set cantidad=2 where cod_producto='P'"); // 8 sold elsewhere
        boxes->clear();
        w->llenar2();
        auto *g = c<QTableView>("DataGrid3");
        c<QTabWidget>("TABLAS")->setCurrentIndex(1);
        QCOMPARE(g->model()->rowCount(), 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(0, 0)).center());
        // Buttons 2 to 6 with a stored purchase shown: it can be deleted with button 5 but not
        // saved with button 2.
        QCOMPARE(estados().mid(1, 5), QString("01110"));
        boxes->answerNo();
        boton(5);
        // The question answered no leaves the purchase stored; the next click asks again.
        QCOMPARE(filas("select count(*) from compras"), QStringList{"1"});
        boxes->answerYes();
        boton(5);
        // Position 1 is the second question; the one answered no is at 0.
        QCOMPARE(boxes->boxes().at(1).prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes->boxes().at(1).titulo, QString("confirmar"));
        QCOMPARE(boxes->last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        // The stock alone changes. The cost and the prices stay those of the deleted purchase.
        QCOMPARE(producto("P"), QString("-1|100|130|123.5|117|110.5|145.6|138.32|131.04|123.76"));
        QVERIFY(filas("select * from compras").isEmpty());
        QVERIFY(filas("select * from compras_productos").isEmpty());
        // The first row stays and a second one reverses it, with a quantity of -3 and a total of
        // -1; the journal loses nothing.
        QCOMPARE(diario(), QStringList({"P|X||3|10|1|100", "P|X||-3|-1|1|100"}));
        QCOMPARE(estados().mid(2, 3), QString("010"));
    }

    void deleteActsOnThePurchaseShownAfterAFailedPick()
    {
        preparar();
        // All due on one day, so the list falls back on the key: A is row 0, B row 1 and C row 2.
        TestDatabases::exec(
            "insert into compras (id_compra, nu_factura, cod_proveedor, fecha_vigencia) values "
            "('A-P01','A','P01',curdate()), ('B-P01','B','P01',curdate()), "
            "('C-P02','C','P02',curdate())");
        w->llenar2();
        auto *g = c<QTableView>("DataGrid3");
        c<QTabWidget>("TABLAS")->setCurrentIndex(1);
        auto clic = [&](int row, int col) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->visualRect(g->model()->index(row, col)).center());
        };
        clic(1, 3); // B, on its date cell
        QCOMPARE(e("Text_Datos_0")->text(), QString("B"));
        QCOMPARE(c<QTabWidget>("TABLAS")->currentIndex(), 0);
        // C goes while the list still shows it, so the pick that follows finds no purchase. B must
        // stay the one shown.
        TestDatabases::exec("delete from compras where id_compra='C-P02'");
        c<QTabWidget>("TABLAS")->setCurrentIndex(1);
        clic(2, 1);
        QCOMPARE(boxes->last().prompt, QString("El número del código no existe"));
        QCOMPARE(boxes->last().titulo, QString("Dovrana"));
        boxes->answerYes();
        boton(5);
        // B was deleted, the purchase in the window, not the row clicked last. C was removed above
        // and A is untouched.
        QCOMPARE(filas("select id_compra from compras order by id_compra"), QStringList({"A-P01"}));
    }

    // Deleted elsewhere between the read of its row and the copy of its lines: told as a step
    // that could not be taken, under the title of the way it was reached.
    void aPurchaseGoneBeforeItsLinesAreCopiedIsTold_data()
    {
        QTest::addColumn<bool>("elegida");
        QTest::addColumn<QString>("titulo");
        // Both ways reach the same failure and the same text; the title of the box is what tells
        // them apart.
        QTest::newRow("picked") << true << "Información del Sistema";
        QTest::newRow("stepped to") << false << "Dovrana";
    }
    void aPurchaseGoneBeforeItsLinesAreCopiedIsTold()
    {
        QFETCH(bool, elegida);
        QFETCH(QString, titulo);
        preparar();
        TestDatabases::exec("insert into compras (id_compra, nu_factura, cod_proveedor, "
                            "fecha_vigencia) values ('8-P02','8','P02',curdate())");
        // A line to empty: the trigger below works per deleted row, and without one it would not
        // fire.
        TestDatabases::exec("insert into temp_compras (estacion, cod_producto) values "
                            "('caja-1','P')");
        // Times the loss exactly: the purchase is there when its row is read, and goes when the
        // old lines are emptied to make room for its own.
        TestDatabases::exec("create trigger quita_compra before delete on temp_compras for each "
                            "row delete from compras where id_compra='8-P02'");
        w->llenar2();
        c<QTabWidget>("TABLAS")->setCurrentIndex(1);
        if (elegida)
            clicFila(0, 1);
        else
            QTest::mouseClick(c<QToolButton>("boton_first"), Qt::LeftButton);
        // Dropped before the checks, so that a failure among them leaves no trigger behind.
        TestDatabases::exec("drop trigger quita_compra");
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString("La operación no se pudo completar: El número del código no existe"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, titulo);
        QCOMPARE(c<QTabWidget>("TABLAS")->currentIndex(), 1); // not shown: the list stays
        // The emptying stands although the purchase could not be shown, so the window has neither
        // old lines nor new ones, and no number.
        QCOMPARE(filas("select count(*) from temp_compras"), QStringList{"0"});
        QCOMPARE(e("Text_Datos_0")->text(), QString());
    }

    void listAndSearchByDueDateSupplierAndCondition_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QStringList>("listadas");
        const QDate m1(2006, 5, 1), m15(2006, 5, 15);
        // The due dates of 1 and 15 May are the bounds themselves and are both listed. Purchase
        // 4-X9, due on 2 May, lies between them but appears in none of the lists, because X9 is no
        // known supplier.
        QTest::newRow("both ends included") << m1 << m15 << ""
                                            << "" << QStringList({"1-P01", "2-P02"});
        QTest::newRow("supplier contains") << m1 << m15 << "uno"
                                           << "" << QStringList({"1-P01"});
        QTest::newRow("condition contains") << m1 << QDate(2006, 6, 1) << ""
                                            << "cred" << QStringList({"2-P02", "3-P01"});
        // "%" would match every name if it reached a LIKE pattern as it is; no supplier has that
        // letter, so nothing is listed.
        QTest::newRow("a wildcard is a letter") << m1 << m15 << "%"
                                                << "" << QStringList();
        // A range that ends before it starts lists nothing; the bounds are not swapped.
        QTest::newRow("bounds reversed") << m15 << m1 << ""
                                         << "" << QStringList();
    }
    void listAndSearchByDueDateSupplierAndCondition()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QString, proveedor);
        QFETCH(QString, condicion);
        QFETCH(QStringList, listadas);
        preparar();
        // Inserted after the window opened, so the rows can come only from the search's own
        // reading of the server.
        TestDatabases::exec("insert into compras (id_compra, nu_factura, cod_proveedor, fecha, "
                            "condicion, fecha_vigencia) values "
                            "('1-P01','1','P01','2006-04-01','Contado','2006-05-01'), "
                            "('2-P02','2','P02','2006-04-02','Credito','2006-05-15'), "
                            "('3-P01','3','P01','2006-04-03','Credito','2006-06-01'), "
                            "('4-X9','4','X9','2006-04-03','Contado','2006-05-02')");
        c<QTabWidget>("TABLAS")->setCurrentIndex(1);
        c<QDateEdit>("DTPicker3")->setDate(desde);
        c<QDateEdit>("DTPicker4")->setDate(hasta);
        if (!proveedor.isEmpty())
            Gui::type(c("Combo4"), proveedor);
        if (!condicion.isEmpty())
            Gui::type(c("Combo5"), condicion);
        QTest::mouseClick(c<QAbstractButton>("Buscar_Bton"), Qt::LeftButton);
        auto *g = c<QTableView>("DataGrid3");
        QStringList claves;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            claves << g->model()->index(r, 0).data().toString();
        // Sorted by key to match the expected lists; the order of the grid is checked in
        // theListPagesInDueDateOrder.
        claves.sort();
        QCOMPARE(claves, listadas);
        QCOMPARE(g->model()->headerData(1, Qt::Horizontal).toString(), QString(" NºDE FACTURA"));
    }

    void aPickShowsThePurchaseWithItsLinesAndDueDate()
    {
        preparar();
        TestDatabases::exec("insert into compras (id_compra, nu_factura, cod_proveedor, fecha, "
                            "condicion, fecha_vigencia) "
                            "values ('8-P02','8','P02','2006-04-02','Credito','2006-05-15')");
        TestDatabases::exec("insert into compras_productos (id_compra, cod_producto, producto, "
                            "precio, cantidad, subtotal, "
                            "exento) values ('8-P02','P','Producto P',10,2,20,'NO'), "
                            "('8-P02','S','Servicio S',5,1,5,'SI')");
        // Stored after the window loaded: the search and the pick read the server.
        c<QTabWidget>("TABLAS")->setCurrentIndex(1);
        // Both bounds on the due date itself: a range of one day must still find the purchase.
        c<QDateEdit>("DTPicker3")->setDate(QDate(2006, 5, 15));
        c<QDateEdit>("DTPicker4")->setDate(QDate(2006, 5, 15));
        QTest::mouseClick(c<QAbstractButton>("Buscar_Bton"), Qt::LeftButton);
        auto *g = c<QTableView>("DataGrid3");
        QCOMPARE(g->model()->rowCount(), 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(0, 3)).center());
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(c<QTabWidget>("TABLAS")->currentIndex(), 0);
        QCOMPARE(e("Text_Datos_0")->text(), QString("8"));
        QCOMPARE(c<QComboBox>("Combo1")->currentText(), QString("Farma Dos"));
        QCOMPARE(c<QComboBox>("Combo_condicion")->currentText(), QString("Credito"));
        QCOMPARE(c<QDateEdit>("DTPicker1")->date(), QDate(2006, 4, 2));
        // The due date shown comes from the purchase; the copied lines, checked next, have none.
        QCOMPARE(c<QDateEdit>("DTPicker2")->date(), QDate(2006, 5, 15));
        // Each copied line takes the purchase's number and supplier, and the stored price becomes
        // its cost. The final 1 says that the due date is null.
        QCOMPARE(filas("select nu_factura, cod_proveedor, costo+0, exento, fecha_vigencia is null "
                       "from temp_compras "
                       "order by costo"),
                 QStringList({"8|P02|5|SI|1", "8|P02|10|NO|1"}));
        // 20 + 5 = 25, and the VAT falls on the 20 alone, since S is exempt in this purchase: 12 %
        // gives 2.4.
        QCOMPARE(label("label_subtotal"), moneda(25));
        QCOMPARE(label("Label_iva"), moneda(2.4));
        // Saving, button 2, is disabled for a purchase already stored, while deleting, button 5,
        // is enabled.
        QCOMPARE(estados(), QString("1011101"));
    }
};

// The tests need widgets and focus, so this main creates a full GUI application.
QTEST_MAIN(TstFormCompras)
#include "tst_form_compras.moc"
