/*
 * Drives the product window with key presses, clicks and scripted dialog answers, then checks the
 * boxes and labels on screen and the rows that reach the database. A test starts with abrir, which
 * takes the products to seed and leaves the window in w. Numbered buttons do the rest: 1 starts a
 * new product, 2 stores it, 3 saves a change and 5 deletes, while buscar looks a product up by
 * code. SQL run in mid-test stands for another workstation. Boxes 9, 11, 13 and 15 hold the four
 * prices without VAT, and the box numbered one lower holds the same price with VAT.
 */
#include "Compartidos.h"
#include "PruebaProductos.h"

#include <QThread>

using namespace ProductosPrueba;

// The product window: prices, changes, deleting, searching and moving, the
// photo.
class TstFormProductos : public PruebaProductos
{
    Q_OBJECT

private slots:
    void initTestCase() { preparar(); }
    // Qt Test calls this after each test function and each data row, a failed one included, so
    // whatever limpiar releases is released between the rows of one test too.
    void cleanup() { limpiar(); }
    void cleanupTestCase() { terminar(); }

    // ---- price levels and VAT ---------------------------------------------

    void automaticPrices_data()
    {
        // Level 1 is the cost plus its percentage, and levels 2 to 4 are discounts from level 1,
        // not markups on the cost: 100 at 30 percent gives 130, and 10, 20 and 5 percent off that
        // give 117, 104 and 123,50. VAT of 16 percent goes on top, so 130 becomes 150,80.
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("pf0");
        QTest::addColumn<QStringList>("sinIva");
        QTest::addColumn<QStringList>("conIva");
        QTest::addColumn<int>("focus");
        QTest::newRow("ticked") << true << "30"
                                << QStringList{"130,00", "117,00", "104,00", "123,50"}
                                << QStringList{"150,80", "135,72", "120,64", "143,26"} << 4;
        QTest::newRow("unticked") << false << "30" << QStringList{"", "", "", ""}
                                  << QStringList{"", "", "", ""} << 4;
        // Without the first percentage there is no level 1 to discount from, so all eight price
        // boxes stay empty and Enter keeps the focus in the cost box, 3, instead of going on to 4.
        QTest::newRow("an empty percentage")
            << true << "" << QStringList{"", "", "", ""} << QStringList{"", "", "", ""} << 3;
    }
    void automaticPrices()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, pf0);
        QFETCH(QStringList, sinIva);
        QFETCH(QStringList, conIva);
        QFETCH(int, focus);
        abrir();
        boton(w.get(), 1);
        exento("NO");
        ponerPF({pf0, "10", "20", "5"});
        if (ticked) {
            auto *auto_ = ctl<QCheckBox>("Check_Auto"); // a click on its box
            // A check box answers a click within its indicator and text, so the point is taken
            // near the left edge at mid-height. The centre of a widget much wider than its text
            // could miss.
            QTest::mouseClick(auto_, Qt::LeftButton, {}, QPoint(8, auto_->height() / 2));
            QVERIFY(auto_->isChecked());
        }
        typeIn(3, "100");
        // Enter formats the cost as 100,00 and moves the focus on, so the prices and the focus are
        // looked at after it.
        enterIn(3);
        QCOMPARE(shown(3), QString("100,00"));
        for (int n = 0; n < 4; ++n) {
            QCOMPARE(shown(9 + 2 * n), sinIva[n]);
            QCOMPARE(shown(8 + 2 * n), conIva[n]);
        }
        QVERIFY2(box(focus)->hasFocus(), qPrintable(QString::number(focus)));
        // Each level shows its profit, then that profit as a share of the price and as a markup
        // over the cost. Level 1 earns 130 - 100 = 30, which is 23,08 percent of 130 and 30
        // percent of 100. Level 2 earns 17, which is 14,53 percent of 117 and 17 percent of 100.
        if (focus == 4 && ticked) {
            QCOMPARE(label("label_ganancia_fija"), QString("30,00"));
            QCOMPARE(label("Label2"), QString("23,08"));
            QCOMPARE(label("Label_porcentaje_fijo"), QString("30,00"));
            QCOMPARE(label("label_ganancia1"), QString("17,00"));
            QCOMPARE(label("Label_PorGanancia2"), QString("14,53"));
            QCOMPARE(label("Label_porcentaje2"), QString("17,00"));
        }
    }

    void pricesWithAndWithoutVat_data()
    {
        // Typing in one box of a pair fills the other at 16 percent: 1,50 x 1,16 = 1,74 one way,
        // and 1,20 / 1,16 = 1,03 after rounding the other way. The partner is formatted to two
        // decimals at once, the typed box on Enter.
        QTest::addColumn<QString>("exencion");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("con");
        QTest::addColumn<QString>("sin");
        QTest::addColumn<int>("focus");
        QTest::newRow("1,50 without") << "NO" << 9 << "1,50" << false << "1,74"
                                      << "1,50" << 9;
        QTest::newRow("0,50 without") << "NO" << 9 << "0,50" << false << "0,58"
                                      << "0,50" << 9;
        QTest::newRow("116 with") << "NO" << 8 << "116" << true << "116,00"
                                  << "100,00" << 9;
        QTest::newRow("1,20 with") << "NO" << 8 << "1,20" << true << "1,20"
                                   << "1,03" << 9;
        // VAT is added for NO in capitals. In lower case the same word counts as exempt, so 100
        // stays 100,00 in both boxes.
        QTest::newRow("exempt in lower case") << "no" << 9 << "100" << true << "100,00"
                                              << "100,00" << 10;
        QTest::newRow("no exemption") << "" << 9 << "100" << false << "100,00"
                                      << "100" << 9;
        // Enter in an empty price box computes nothing and does not advance.
        QTest::newRow("an empty with-VAT box") << "NO" << 8 << "" << true << ""
                                               << "" << 8;
        // Box 15 ends the chain, so Enter has nowhere to go. Its price belongs to level 4, which
        // is why boxes 8 and 9 stay empty.
        QTest::newRow("Enter in box 15 stays") << "NO" << 15 << "10" << true << ""
                                               << "" << 15;
    }
    void pricesWithAndWithoutVat()
    {
        QFETCH(QString, exencion);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, con);
        QFETCH(QString, sin);
        QFETCH(int, focus);
        abrir();
        boton(w.get(), 1);
        // An empty value means that the exemption is not touched at all. The new product then gets
        // no VAT, as the row with 100 on both sides shows.
        if (!exencion.isEmpty())
            exento(exencion);
        typeIn(index, typed);
        if (enter)
            enterIn(index);
        QCOMPARE(shown(8), con);
        QCOMPARE(shown(9), sin);
        QVERIFY(box(focus)->hasFocus());
    }

    void theBoxesChainOverTheMissingSeven()
    {
        abrir();
        boton(w.get(), 1);
        exento("NO");
        typeIn(6, "1");
        // The window has no box 7: Enter goes from 6 straight to 8, and Backspace in the empty box
        // 8 goes back to 6. Code that walks the boxes by index has to allow for the gap.
        enterIn(6);
        QVERIFY(box(8)->hasFocus());
        Gui::key(box(8), Qt::Key_Backspace);
        QVERIFY(box(6)->hasFocus());
        QCOMPARE(box(6)->objectName(), QString("Text_Datos_6"));
        QVERIFY(!box(7));
        // Clearing a price without VAT leaves its price with VAT.
        typeIn(11, "10");
        QCOMPARE(shown(10), QString("11,60"));
        Gui::key(box(11), Qt::Key_A, Qt::ControlModifier);
        Gui::key(box(11), Qt::Key_Delete);
        QCOMPARE(shown(10), QString("11,60"));
        // A rate saved through the shared VAT row counts at once.
        RecordsetPtr iva = Compartidos::iva();
        // The rate is looked up when a price is typed, not kept from the opening of the window.
        // The same 100 gives 112,00 after this update and 108,00 after the SQL one below, which
        // does not pass through the shared recordset.
        iva->setField("por_iva", 12);
        iva->update();
        typeIn(13, "100");
        QCOMPARE(shown(12), QString("112,00"));
        // So does one saved by another workstation.
        TestDatabases::exec("update iva set por_iva = 8");
        typeIn(15, "100");
        QCOMPARE(shown(14), QString("108,00"));
    }

    void profitFiguresLevelByLevel()
    {
        abrir();
        boton(w.get(), 1);
        // The label numbers do not run in step: label_ganancia1 and Label_PorGanancia2 both
        // describe the price in box 11, while label_ganancia_fija, Label2 and
        // Label_porcentaje_fijo describe box 9. At a cost of 50, box 11 earns 100 - 50 = 50, which
        // is 50 percent of the price and 100 percent of the cost.
        typeIn(9, "0");
        typeIn(11, "100");
        typeIn(13, "80");
        typeIn(15, "60");
        typeIn(3, "50");
        // A price of 0 still shows the loss of 50. Its share of the price stays blank, as that
        // would divide by 0, and the markup reads 0,00.
        QCOMPARE(label("label_ganancia_fija"), QString("-50,00"));
        QCOMPARE(label("Label2"), QString());
        QCOMPARE(label("Label_porcentaje_fijo"), QString("0,00"));
        QCOMPARE(label("Label_PorGanancia2"), QString("50,00"));
        QCOMPARE(label("Label_porcentaje2"), QString("100,00"));
        // No markup over a cost of 0; the other figures of every level follow.
        typeIn(3, "0");
        for (const char *l : {"Label_porcentaje_fijo", "Label_porcentaje2", "Label_porcentaje3",
                              "Label_porcentaje4"})
            QCOMPARE(label(l), QString());
        // With no cost the whole price is profit: 100 at level 2, and 60 out of 60, so 100,00
        // percent, at level 4.
        QCOMPARE(label("label_ganancia1"), QString("100,00"));
        QCOMPARE(label("Label_PorGanancia4"), QString("100,00"));
        // An empty level 2 does not stop levels 3 and 4.
        typeIn(11, "");
        Gui::key(box(11), Qt::Key_Delete);
        typeIn(3, "40");
        QCOMPARE(label("label_ganancia1"), QString());
        // Level 3 earns 80 - 40 = 40, half of its price, and level 4 earns 60 - 40 = 20.
        QCOMPARE(label("label_ganancia2"), QString("40,00"));
        QCOMPARE(label("label_ganancia3"), QString("20,00"));
        QCOMPARE(label("Label_PorGanancia3"), QString("50,00"));
    }

    void percentagesAreSavedOnLeaving_data()
    {
        // An entry that is not a single number above 0 is dropped without a message and the stored
        // 30 stays. The slash can be typed, so 2/5 is turned down on leaving the box, whereas the
        // letter and the comma never get in and 2a,5 arrives as 25.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("25") << "25"
                            << "25";
        QTest::newRow("0") << "0"
                           << "30";
        QTest::newRow("empty") << ""
                               << "30";
        QTest::newRow("negative") << "-5"
                                  << "30";
        QTest::newRow("two numbers") << "2/5"
                                     << "30";
        QTest::newRow("letters and comma are not typed") << "2a,5"
                                                         << "25";
    }
    void percentagesAreSavedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        abrir();
        TestDatabases::exec("update configuracion set p1 = 30");
        // Leaving the box writes p1 to every row of configuracion, so a second row is added and
        // both are compared at the end. The window is then built anew, because the open one was
        // loaded before these values were written.
        TestDatabases::exec("insert into configuracion (fiscal, p1) values (0, 30)");
        w.reset();
        w = std::make_unique<Form_Productos>();
        QVERIFY(mostrar(*w));
        auto *pf = ctl<QLineEdit>("Text_PF_0");
        QCOMPARE(pf->text(), QString("30"));
        pf->setFocus(Qt::OtherFocusReason);
        QCOMPARE(color(pf), Formulario_Maestro::colorFoco);
        pf->selectAll();
        QTest::keyClick(pf, Qt::Key_Delete);
        QTest::keyClicks(pf, typed);
        Gui::enter(pf);
        QVERIFY(ctl<QLineEdit>("Text_PF_1")->hasFocus());
        QCOMPARE(color(pf), Formulario_Maestro::colorNormal);
        QCOMPARE(filas("select p1 from configuracion"), QStringList({stored, stored}));
        QCOMPARE(boxes->count(), 0);
    }

    // ---- changing -------------------------------------------------------------

    void aChangeMovesTheStockByWhatWasTyped()
    {
        abrir({"'P1', 'Gasa', '', 5, 1, 1"});
        buscar("P1");
        QCOMPARE(texto(w.get(), 5), QString("5"));
        // The window still shows 5 when the stock falls to 3. A save moves the stock by the
        // difference between the quantity shown and the quantity typed, here 0, so the sale
        // survives and no journal row appears. Writing the 5 back would undo the sale.
        TestDatabases::exec("update productos set cantidad = 3"); // a sale elsewhere
        typeIn(9, "10");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        QCOMPARE(filas("select cantidad+0, precio+0 from productos"), QStringList{"3|10"});
        QVERIFY(filas(diarioSql).isEmpty());
        QCOMPARE(estados(w.get(), 7), QString("1001001"));

        buscar("P1");
        QCOMPARE(texto(w.get(), 5), QString("3"));
        QVERIFY(qobject_cast<QLineEdit *>(box(0))->isReadOnly());
        // From the 3 now shown, typing 10 moves the stock by 7, and typing 8 after that moves it
        // by -2. A journal row holds the movement followed by the resulting stock, as in 7|10 and
        // -2|8.
        typeIn(5, "10");
        boton(w.get(), 3);
        buscar("P1");
        typeIn(5, "8");
        boton(w.get(), 3);
        QCOMPARE(filas("select cantidad+0 from productos"), QStringList{"8"});
        QCOMPARE(filas(diarioSql), QStringList({"P1|X||-2|8|0|1", "P1|X||7|10|0|1"}));
    }

    // Prices with decimals changed, then changed again in the same window:
    // each change finds the row the one before it wrote.
    void pricesChangedTwiceInARowAreStoredEachTime_data()
    {
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("8,12 then 12") << QStringList{"8,12", "12"} << QStringList{"8.12", "12"};
        QTest::newRow("99,99 then 16,01")
            << QStringList{"99,99", "16,01"} << QStringList{"99.99", "16.01"};
    }
    void pricesChangedTwiceInARowAreStoredEachTime()
    {
        QFETCH(QStringList, costs);
        QFETCH(QStringList, stored);
        abrir({"'P1', 'Gasa', '', 5, 1, 1"});
        for (int i = 0; i < costs.size(); ++i) {
            buscar("P1");
            // Drops the question asked by the search, so that the count of 1 below stands for the
            // message of the save alone.
            boxes->clear();
            typeIn(3, costs[i]);
            typeIn(9, costs[i]);
            boton(w.get(), 3);
            QCOMPARE(boxes->count(), 1);
            QCOMPARE(boxes->last().prompt,
                     QString("Los datos fueron Modificados satisfactoriamente"));
            // Adding 0 makes the server return numbers, so a cost typed as 8,12 is compared as
            // 8.12. Both columns get the same figure in each round.
            QCOMPARE(filas("select costo+0, precio+0 from productos"),
                     QStringList{stored[i] + "|" + stored[i]});
        }
    }

    void typesAndDecimalStocks_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QStringList>("journal");
        // The product starts with a stock of 5. A service takes the new quantity without a journal
        // row, but if the same save turns it into a stocked product the movement is written, 9 - 5
        // = 4: the type chosen decides, not the stored one. In the last row 2,5 is read as 2.5, a
        // movement of -2.5.
        QTest::newRow("a service") << "SERVICIO"
                                   << "SERVICIO"
                                   << "9" << QStringList{};
        QTest::newRow("service to stocked") << "SERVICIO"
                                            << "PRODUCTO"
                                            << "9" << QStringList{"P1|X||4|9|0|1"};
        QTest::newRow("decimal comma") << "PRODUCTO"
                                       << "PRODUCTO"
                                       << "2,5" << QStringList{"P1|X||-2.5|2.5|0|1"};
    }
    void typesAndDecimalStocks()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, qty);
        QFETCH(QStringList, journal);
        abrir({QString("'P1', 'Gasa', '', 5, %1, 1").arg(before == "PRODUCTO" ? 1 : 2)});
        buscar("P1");
        QCOMPARE(ctl<QComboBox>("Combo_Tipo_Producto")->currentText(), before);
        if (after != before)
            QVERIFY(Gui::pick(ctl<QComboBox>("Combo_Tipo_Producto"), after));
        typeIn(5, qty);
        boton(w.get(), 3);
        QCOMPARE(filas(diarioSql), journal);
        // Shown again and saved unchanged: the stock and the journal stay.
        buscar("P1");
        QCOMPARE(texto(w.get(), 5), qty);
        // Tabbing through the type keeps it.
        ctl("Combo_Tipo_Producto")->setFocus(Qt::TabFocusReason);
        box(4)->setFocus(Qt::TabFocusReason);
        QCOMPARE(ctl<QComboBox>("Combo_Tipo_Producto")->currentText(), after);
        boton(w.get(), 3);
        QCOMPARE(filas(diarioSql), journal);
        QCOMPARE(filas("select id_tipoproducto from productos"),
                 QStringList{after == "PRODUCTO" ? "1" : "2"});
    }

    // The type list is as wide as its column, as the group and supplier lists are, at every
    // moment: opened, and as it is entered and read again (a list that sized itself to its
    // entries shrank a moment later, until the record was laid out again).
    void theTypeListKeepsItsColumnsWidth()
    {
        abrir({"'P1', 'Gasa', '', 5, 1, 1"});
        buscar("P1");
        auto *tipo = ctl<QComboBox>("Combo_Tipo_Producto");
        const int columna = ctl<QComboBox>("combo_categoria")->width();
        QCOMPARE(tipo->width(), columna);
        QCOMPARE(ctl<QComboBox>("combo_proveedor")->width(), columna);
        QTest::mouseClick(tipo->lineEdit(), Qt::LeftButton);
        QVERIFY(tipo->hasFocus());
        QVERIFY(tipo->count() > 0);
        // Looked at once the moment is past, before anything lays the record out again.
        QThread::msleep(60);
        QCoreApplication::processEvents();
        QCOMPARE(tipo->width(), columna);
        QTest::qWait(60);
        QCOMPARE(tipo->width(), columna);
        QCOMPARE(tipo->currentText(), QString("PRODUCTO"));
    }

    void aProductGoneMeanwhileIsNotChanged()
    {
        abrir({"'P1', 'Gasa', '', 5, 1, 1"});
        buscar("P1");
        TestDatabases::exec("delete from productos");
        // The typed 9 would be a movement of 4, but with the row gone the save ends in one
        // message. The journal must stay empty too, or it would record a movement for a product
        // that no longer exists.
        typeIn(5, "9");
        boxes->clear();
        boton(w.get(), 3);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString("No se ha encontrado un producto con ese codigo, vuelva a intentarlo"));
        QCOMPARE(boxes->last().titulo, QString("Productos"));
        QVERIFY(filas(diarioSql).isEmpty());
    }

    void showingRecomputesTheVatAndKeepsEmptyPrices()
    {
        abrir({"'P1', 'Gasa', '', 5, 1, 1", "'P2', 'Hilo', '', 5, 1, 1"});
        // The stored price with VAT, 112, does not match the rate of 16 percent. The window shows
        // 100 x 1,16 = 116 and not the stored figure, and the profit is 100 - 80 = 20.
        TestDatabases::exec("update productos set exento = 'NO', costo = 80, precio = 100, "
                            "preciofinal = 112 where cod_producto = 'P1'");
        buscar("P1");
        QCOMPARE(shown(8), QString("116,00"));
        QCOMPARE(shown(9), QString("100,00"));
        QCOMPARE(label("label_ganancia_fija"), QString("20,00"));
        buscar("P2");
        for (int i = 8; i <= 15; ++i)
            QCOMPARE(shown(i), QString());
        boton(w.get(), 3);
        // Here coalesce tells null apart from an empty text or a 0: saving a product whose price
        // boxes are blank has to leave the columns null.
        QCOMPARE(filas("select coalesce(precio, 'null'), coalesce(preciofinal4, 'null') from "
                       "productos where cod_producto = 'P2'"),
                 QStringList{"null|null"});
    }

    // ---- deleting, searching, moving ----------------------------------------

    void theShownProductIsTheOneDeleted()
    {
        abrir({"'A1', 'Alfa', '', 0, 1, 1", "'M1', 'Mono', '', 0, 1, 1",
               "'Z1', 'Zeta', '', 0, 1, 1", "'ZZ', 'Zulu', '', 0, 1, 1"});
        TestDatabases::exec("insert into inventario_fiscal (cod_producto, cantidad) values "
                            "('Z1', 1)");
        buscar("Z1");
        buscar("nada"); // leaves the shared recordset on Alfa
        // The failed search moved the shared recordset but not the product on screen, so a delete
        // that went by the recordset would remove Alfa. The Yes answers the confirmation, which is
        // next to last in the list of boxes; the result message comes last.
        boxes->answerYes();
        boton(w.get(), 5);
        QCOMPARE(boxes->boxes().at(boxes->count() - 2).prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes->last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(filas("select cod_producto from productos order by cod_producto"),
                 QStringList({"A1", "M1", "ZZ"}));
        QCOMPARE(filas("select cod_producto from inventario_fiscal"), QStringList{"Z1"});
        // Next still works from the product just deleted: after Zeta the following name is Zulu.
        // The fiscal stock row of Z1 is left in place by the delete.
        Gui::click(ctl<QAbstractButton>("boton_next"));
        QCOMPARE(texto(w.get(), 1), QString("Zulu"));
        // Gone elsewhere in between.
        TestDatabases::exec("delete from productos where cod_producto = 'ZZ'");
        boxes->clear();
        boxes->answerYes();
        boton(w.get(), 5);
        QCOMPARE(boxes->last().prompt,
                 QString("No se ha encontrado un producto con ese codigo, vuelva a intentarlo"));
        QCOMPARE(texto(w.get(), 1), QString("Zulu"));
    }

    void searchIsExact_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("exact") << "P1"
                               << "Gasa";
        // Case and leading blanks count, so neither p1 nor a P1 with a blank before it finds the
        // product, even where the server itself would compare them as equal.
        QTest::newRow("other case") << "p1" << QString();
        QTest::newRow("blanks") << " P1" << QString();
        QTest::newRow("empty or cancelled") << "" << QString();
    }
    void searchIsExact()
    {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        abrir({"'P1', 'Gasa', '', 0, 1, 1"});
        buscar(answer);
        QCOMPARE(boxes->boxes().at(0).prompt, QString("INGRESE EL CODIGO DEL PRODUCTO"));
        QCOMPARE(boxes->boxes().at(0).titulo, QString("PRODUCTOS"));
        QCOMPARE(texto(w.get(), 1), name);
        if (name.isEmpty()) {
            QCOMPARE(
                boxes->last().prompt,
                QString("No se ha encontrado un producto con ese codigo, vuelva a intentarlo"));
            QCOMPARE(boxes->last().titulo, QString("Productos"));
        } else {
            QCOMPARE(estados(w.get(), 7), QString("1011101"));
        }
    }

    void navigationIsClampedAndHarmlessWhenEmpty()
    {
        abrir();
        // On an empty table the four steps do nothing and open no box. With two products, Previous
        // on the first and Next on the last stay where they are.
        for (const char *b : {"boton_first", "boton_previous", "boton_next", "boton_last"})
            Gui::click(ctl<QAbstractButton>(b));
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(texto(w.get(), 0), QString());
        abrir({"'A1', 'Alfa', '', 0, 1, 1", "'B1', 'Beta', '', 0, 1, 1"});
        Gui::click(ctl<QAbstractButton>("boton_previous"));
        QCOMPARE(texto(w.get(), 1), QString("Alfa"));
        Gui::click(ctl<QAbstractButton>("boton_last"));
        Gui::click(ctl<QAbstractButton>("boton_next"));
        QCOMPARE(texto(w.get(), 1), QString("Beta"));
        QVERIFY(box(1)->isEnabled());
        QCOMPARE(boxes->count(), 0);
    }

    // The steps walk the products by name, the code breaking ties, through
    // missing names, names the server compares equal and both ends.
    void theStepsWalkByName()
    {
        abrir({"'B2', 'gasa', '', 0, 1, 1", "'A9', 'Gasa', '', 0, 1, 1", "'C1', null, '', 0, 1, 1",
               "'A1', null, '', 0, 1, 1", "'Z0', 'Alcohol', '', 0, 1, 1",
               "'M5', 'Zinc', '', 0, 1, 1", "'M4', 'Gasa ', '', 0, 1, 1"});
        // The expected order is asked of the server and not written out here, because the server
        // decides where null names go and whether gasa, Gasa and the Gasa with a trailing blank
        // are ties.
        const QStringList orden =
            filas("select cod_producto from productos order by nombre_producto, cod_producto");
        QCOMPARE(orden.size(), 7);
        auto clic = [&](const char *b) {
            Gui::click(ctl<QAbstractButton>(b));
            return texto(w.get(), 0);
        };
        QStringList adelante{clic("boton_first")};
        // Seven products take six steps, and the loop makes seven, so the list has eight codes
        // with the last one twice. On the way back the codes are prepended, which puts the first
        // one twice at the front.
        for (int i = 1; i < orden.size() + 1; ++i)
            adelante << clic("boton_next");
        QCOMPARE(adelante, orden + QStringList{orden.last()}); // the last stays
        QStringList atras{clic("boton_last")};
        for (int i = 1; i < orden.size() + 1; ++i)
            atras.prepend(clic("boton_previous"));
        QCOMPARE(atras, QStringList{orden.first()} + orden);
        // From a product searched for, on to its neighbour.
        buscar("B2");
        QCOMPARE(clic("boton_next"), orden.value(orden.indexOf("B2") + 1));
        buscar("B2");
        QCOMPARE(clic("boton_previous"), orden.value(orden.indexOf("B2") - 1));
        QCOMPARE(boxes->count(), 2); // the searches' questions
    }

    // ---- the photo ------------------------------------------------------------

    void photos()
    {
        QTemporaryDir dir;
        const QString bmp = dir.filePath("gasa.bmp"), cdr = dir.filePath("x.cdr"),
                      fifo = dir.filePath("tuberia.jpg");
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(bmp, "BMP"));
        QFile f(cdr);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        // Opening a pipe for reading blocks until something opens it for writing, and nothing does
        // here. A window that tried to load a picture from this path would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        abrir();
        nuevo("P1", "Gasa", "Vacunas", "PRODUCTO", "0", "1");
        auto *foto = ctl<QAbstractButton>("boton_foto");
        boxes->answer(bmp);
        Gui::mouseClick(foto);
        QCOMPARE(boxes->last().tipo, Mensajes::Caja::Tipo::Abrir);
        QVERIFY(boxes->last().filtro.startsWith("Mapas de bits (*.bmp *.dib);;Imágenes JPEG "
                                                "(*.jpe *.jpeg *.jpg);;"));
        QVERIFY(!ctl<QLabel>("Image_foto")->pixmap().isNull());
        boxes->answer(cdr);
        Gui::mouseClick(foto);
        // A file that is not a picture empties the path but leaves the earlier picture in the
        // label, so a picture on screen does not prove that a path is set.
        QCOMPARE(w->rutaFotoProducto, QString());
        QVERIFY(!ctl<QLabel>("Image_foto")->pixmap().isNull());
        boxes->answer(bmp);
        Gui::mouseClick(foto);
        // No answer is waiting for this second click, so the dialog counts as cancelled and the
        // path chosen just before stays.
        Gui::mouseClick(foto); // cancelled
        QCOMPARE(w->rutaFotoProducto, bmp);
        boton(w.get(), 2);
        QCOMPARE(filas("select foto from productos"), QStringList{bmp});

        // A path that names a pipe shows at once, without a picture, and stays.
        TestDatabases::exec(QString("update productos set foto = '%1'").arg(fifo));
        buscar("P1");
        QVERIFY(ctl<QLabel>("Image_foto")->pixmap().isNull());
        // The save writes the path back although no picture was loaded from it: an empty label
        // must not clear the foto column.
        boton(w.get(), 3);
        QCOMPARE(filas("select foto from productos"), QStringList{fifo});
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the output of moc has to be included below
// it; without that the program does not link.
QTEST_MAIN(TstFormProductos)
#include "tst_form_productos.moc"
