/*
 * Exercises the product window's saves, from filling in a product to the rows it leaves. The usual
 * path is abrir, which opens the window over the given products, then nuevo or buscar, then button
 * 2 to store a new product or 3 to store changes; boxes keeps the messages and filas reads the
 * tables back. Stored saves are checked in productos and, where stock matters, in the journal that
 * diarioSql reads. Refused saves are checked for the message shown and for leaving no new product
 * behind.
 */
#include "PruebaProductos.h"

#include <QSqlQuery>

using namespace ProductosPrueba;

// The product window's saves: what a new product stores, its stock journal,
// and the saves refused before anything is written.
class TstProductosGuardado : public PruebaProductos
{
    Q_OBJECT

private slots:
    void initTestCase() { preparar(); }
    void cleanup() { limpiar(); }
    void cleanupTestCase() { terminar(); }

    // ---- saving, the stock journal ------------------------------------------

    void aNewStockedProductWritesItsStockIn_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QStringList>("journal");
        // The journal row carries the quantity 5 typed and the cost 2 given to nuevo. A stock of 0
        // writes none, and neither does a service, although its 5 is still stored in productos.
        QTest::newRow("stocked, 5") << "PRODUCTO"
                                    << "5" << QStringList{"P1|X||5|5|2|1"};
        QTest::newRow("stocked, 0") << "PRODUCTO"
                                    << "0" << QStringList{};
        QTest::newRow("a service") << "SERVICIO"
                                   << "5" << QStringList{};
    }
    void aNewStockedProductWritesItsStockIn()
    {
        QFETCH(QString, type);
        QFETCH(QString, qty);
        QFETCH(QStringList, journal);
        abrir();
        // The blanks around P1 are there to be dropped: the stored code is P1.
        nuevo("  P1 ", "Gasa", "Vacunas", type, qty, "2");
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
        QCOMPARE(filas("select cod_producto, nombre_producto, cod_categoria, cantidad+0 from "
                       "productos"),
                 QStringList{"P1|Gasa|1|" + qty});
        QCOMPARE(filas(diarioSql), journal);
        // The save takes the window out of the new-product state, whose buttons read 1100011 after
        // a refused save, and disables the code box.
        QCOMPARE(estados(w.get(), 7), QString("1001001"));
        QVERIFY(!box(0)->isEnabled());
    }

    // A product's name stores what a person can type of what was pasted.
    void aPastedNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(255, false); }
    void aPastedNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        abrir();
        nuevo("P1", "Gasa", "Vacunas", "SERVICIO", "0", "2");
        Pegados::pegar(box(1), pegado);
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(filas("select nombre_producto from productos"), QStringList{guardado});
    }

    // The four price levels are stored in the columns they are shown in:
    // the level without VAT in precio … precio3, with VAT in preciofinal …
    // preciofinal4.
    void priceLevelsAreStoredInTheirColumns()
    {
        abrir();
        nuevo("P1", "Gasa", "Vacunas", "PRODUCTO", "0", "2");
        exento("NO");
        const QStringList sinIva{"10,00", "20,00", "30,00", "40,00"};
        QStringList conIva;
        // Level n has its price without VAT in box 9 + 2n and with VAT in box 8 + 2n. Enter in the
        // first works out the second: 20,00 typed in box 11 shows 23,20 in box 10.
        for (int n = 0; n < 4; ++n) {
            typeIn(9 + 2 * n, sinIva[n]);
            enterIn(9 + 2 * n);
            conIva << shown(8 + 2 * n);
        }
        // The parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(conIva, (QStringList{"11,60", "23,20", "34,80", "46,40"}));
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // The two sets are numbered differently: the second level is precio1 without VAT but
        // preciofinal2 with it. Four distinct prices make any swap show.
        QCOMPARE(filas("select precio+0, precio1+0, precio2+0, precio3+0 from productos"),
                 QStringList{"10|20|30|40"});
        QCOMPARE(filas("select preciofinal+0, preciofinal2+0, preciofinal3+0, preciofinal4+0 "
                       "from productos"),
                 QStringList{"11.6|23.2|34.8|46.4"});
    }

    void codesAreComparedExactlyAndWithTheServer()
    {
        abrir({"'P1', 'Gasa', '', 0, 1, 1"});
        // p1 differs from P1 only in case and is a code of its own, so it is stored.
        nuevo("p1", "Gasa chica", "Vacunas", "PRODUCTO", "0", "1");
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // P1 was there when the window opened, while Q9 is inserted behind its back, so finding it
        // takes a look at the server at save time.
        for (const QString code : {"P1", "Q9"}) {
            // Q9: stored by another workstation after this one read the table.
            if (code == "Q9")
                TestDatabases::exec("insert into productos (cod_producto) values ('Q9')");
            nuevo(code, "Otra", "Vacunas", "PRODUCTO", "0", "1");
            boxes->clear();
            boton(w.get(), 2);
            QCOMPARE(boxes->count(), 1);
            QCOMPARE(boxes->last().prompt,
                     QString(" El número del codigo ya exíste en otro registro"));
            QCOMPARE(boxes->last().titulo, QString("Información"));
            QCOMPARE(estados(w.get(), 7), QString("1100011")); // still a new product
        }
        // P1, p1 and Q9; neither product named Otra got in.
        QCOMPARE(filas("select count(*) from productos"), QStringList{"3"});
    }

    void refusedSavesStoreNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("yellow");
        const QString llenar = " Debe llenar los registros en Amarillo necesariamennte";
        QTest::newRow("no name") << "P1"
                                 << ""
                                 << "Vacunas"
                                 << "1" << llenar << QStringList{"Text_Datos_1"};
        // Blanks count as no code, so the message is the one for empty boxes, but none of the four
        // boxes compared is expected in yellow.
        QTest::newRow("a code of blanks") << "   "
                                          << "Gasa"
                                          << "Vacunas"
                                          << "1" << llenar << QStringList{};
        // A group that does not exist is treated like one left empty: the same message, with the
        // combo painted.
        QTest::newRow("no such group") << "P1"
                                       << "Gasa"
                                       << "Vacunaz"
                                       << "1" << llenar << QStringList{"combo_categoria"};
        QTest::newRow("a cost that is no number")
            << "P1"
            << "Gasa"
            << "Vacunas"
            << "abc"
            << " Debe colocar un número válido en los registros en Amarillo"
            << QStringList{"Text_Datos_3"};
        QTest::newRow("a negative cost")
            << "P1"
            << "Gasa"
            << "Vacunas"
            << "-2"
            << " Debe colocar un número válido en los registros en Amarillo"
            << QStringList{"Text_Datos_3"};
        QTest::newRow("a cost beyond its column")
            << "P1"
            << "Gasa"
            << "Vacunas"
            << "123456789012345"
            << " Debe colocar un número válido en los registros en Amarillo"
            << QStringList{"Text_Datos_3"};
        // This refusal names both readings of the number in place of the general message, and
        // still paints the box.
        QTest::newRow("a cost whose point may group thousands")
            << "P1"
            << "Gasa"
            << "Vacunas"
            << "1.500"
            << "El número \"1.500\" puede leerse como 1500 o como 1,5: escriba 1500, sin punto de "
               "miles, o 1,5, con coma decimal"
            << QStringList{"Text_Datos_3"};
        QTest::newRow("a cost of several numbers")
            << "P1"
            << "Gasa"
            << "Vacunas"
            << "5,5,5"
            << " Debe colocar un número válido en los registros en Amarillo"
            << QStringList{"Text_Datos_3"};
    }
    void refusedSavesStoreNothing()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, cost);
        QFETCH(QString, prompt);
        QFETCH(QStringList, yellow);
        abrir();
        nuevo(code, name, group, "PRODUCTO", "5", cost);
        box(4)->setFocus(); // out of the boxes checked
        boton(w.get(), 2);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, prompt);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        // Titles are compared letter by letter: this one has no accent, unlike the Información del
        // Sistema of a stored product.
        QCOMPARE(boxes->last().titulo, QString("Informacion del Sistema"));
        // Comparing the two booleans checks both ways: a listed box must be yellow and an unlisted
        // one must not.
        for (const char *n : {"Text_Datos_0", "Text_Datos_1", "combo_categoria", "Text_Datos_3"})
            QCOMPARE(color(ctl(n)) == Formulario_Maestro::colorRequerido, yellow.contains(n));
        QVERIFY(filas("select * from productos").isEmpty());
        QVERIFY(filas(diarioSql).isEmpty());
        QCOMPARE(texto(w.get(), 1), name);
        QCOMPARE(estados(w.get(), 7), QString("1100011"));
    }

    // Another workstation holds the products (their last gap) past the lock's wait: the save
    // ends with one box naming the product as not stored, under the save's title, and stores
    // nothing; once they are let go the same save stores it.
    void aSaveStalledByAHeldTableSaysTheProductWasNotStored()
    {
        abrir({"'Q1', 'Otra', '', 1, 1, 1"});
        nuevo("P1", "Gasa", "Vacunas", "PRODUCTO", "5", "2");
        // A second connection is needed: locks held by the window's own would not block its
        // insert.
        QSqlQuery holder(TestDatabases::openExtra("retiene"));
        QVERIFY(holder.exec("start transaction"));
        // The select without a condition locks the table's rows until the rollback, so the insert
        // waits until the server gives up with error 1205, its lock wait timeout. The click
        // returns after that, on this same thread.
        QVERIFY(holder.exec("select * from productos for update"));
        boxes->clear();
        boton(w.get(), 2);
        QVERIFY(holder.exec("rollback"));
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString("El producto no fue guardado: otro usuario tiene ocupados los registros; "
                         "espere un momento y vuelva a intentarlo (Error 1205)"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
        QCOMPARE(filas("select cod_producto from productos"), QStringList{"Q1"});
        QVERIFY(filas(diarioSql).isEmpty());
        boxes->clear();
        // The form is not filled in again: the failed save has kept what was typed.
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(filas("select cod_producto from productos order by 1"), (QStringList{"P1", "Q1"}));
    }

    // A stock below 0 (sold beyond it) shown and left as it is saves with
    // the product's other changes, and stays as the server holds it.
    void aStockBelowZeroLeftAsShownIsKept()
    {
        abrir({"'P1', 'Gasa', '', -3, 1, 1"});
        buscar("P1");
        QCOMPARE(texto(w.get(), 5), QString("-3"));
        // Box 9 is the first price without VAT; the stock box is not touched, and its -3 passes
        // although a typed -2 is refused for a new product.
        typeIn(9, "10");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        QCOMPARE(filas("select cantidad+0, precio+0 from productos"), QStringList{"-3|10"});
        // The stock did not change, so there is no movement to write.
        QVERIFY(filas(diarioSql).isEmpty());
    }

    void aJournalRowRefusedLeavesNoProduct()
    {
        abrir();
        // The journal insert fails while the product is being saved, so an empty productos shows
        // that both go in or neither does.
        TestDatabases::exec("create trigger rechaza_diario before insert on inventario_fiscal for "
                            "each row signal sqlstate '45000' set message_text = 'diario "
                            "rechazado'");
        nuevo("P1", "Gasa", "Vacunas", "PRODUCTO", "5", "2");
        boton(w.get(), 2);
        // Dropped before the checks, or a failed one would leave it to block later journal rows.
        TestDatabases::exec("drop trigger rechaza_diario");
        QCOMPARE(boxes->count(), 1);
        QVERIFY2(boxes->last().prompt.contains("diario rechazado"),
                 qPrintable(boxes->last().prompt));
        QVERIFY(filas("select * from productos").isEmpty());
        QCOMPARE(texto(w.get(), 1), QString("Gasa"));
    }
};

QTEST_MAIN(TstProductosGuardado)
#include "tst_productos_guardado.moc"
