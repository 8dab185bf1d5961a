/*
 * Types quantities into the product window's stock and minimum stock boxes, saves, and checks the
 * message shown and the rows stored. One data-driven test does it: abrir opens the window, nuevo
 * fills in a new product, button 2 saves, boxes records the messages and filas reads the tables
 * back. An expected value means the product was stored; an empty one means it was refused, with
 * the box painted and its text kept.
 */
#include "PruebaProductos.h"

using namespace ProductosPrueba;

// The product window's stock boxes: what a save takes from them, and what
// it refuses before anything is written.
class TstProductosCantidades : public PruebaProductos
{
    Q_OBJECT

private slots:
    void initTestCase() { preparar(); }
    void cleanup() { limpiar(); }
    void cleanupTestCase() { terminar(); }

    // The stock and the minimum stock: one number, not negative, that the
    // column holds; anything else is refused, painted, and nothing stored.
    void stockQuantitiesAreBounded_data()
    {
        QTest::addColumn<int>("caja"); // 5 the stock, 6 the minimum
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("guardada"); // empty: refused
        // Thirteen inputs for each of the two boxes, told apart by the name in front.
        for (int c : {5, 6}) {
            const QByteArray n = c == 5 ? "stock" : "minimum";
            QTest::newRow(n + " letters") << c << "abc"
                                          << "";
            QTest::newRow(n + " negative") << c << "-2"
                                           << "";
            QTest::newRow(n + " trailing letters") << c << "5abc"
                                                   << "";
            QTest::newRow(n + " several numbers") << c << "5,5,5"
                                                  << "";
            QTest::newRow(n + " an exponent") << c << "1e2"
                                              << "";
            QTest::newRow(n + " four decimals") << c << "1,0005"
                                                << "";
            QTest::newRow(n + " beyond its column") << c << "123456789012"
                                                    << "";
            QTest::newRow(n + " below one") << c << "0,5"
                                            << "0.5";
            // A single point followed by exactly three digits can be read both ways, so it is
            // refused. Two points, as in 1.234.567, can be just thousands, and 1.50, with two
            // digits after the point, is a decimal.
            QTest::newRow(n + " a point that may group thousands") << c << "1.500"
                                                                   << "";
            QTest::newRow(n + " two groups of thousands") << c << "1.234.567"
                                                          << "1234567";
            QTest::newRow(n + " a decimal point") << c << "1.50"
                                                  << "1.5";
            QTest::newRow(n + " empty") << c << ""
                                        << "0";
            // Eleven whole digits and three decimals still fit, while 123456789012 above has
            // twelve digits and 1,0005 has four decimals.
            QTest::newRow(n + " the largest") << c << "99999999999,999"
                                              << "99999999999.999";
        }
    }
    void stockQuantitiesAreBounded()
    {
        QFETCH(int, caja);
        QFETCH(QString, cantidad);
        QFETCH(QString, guardada);
        abrir();
        // nuevo takes the stock but not the minimum, so the minimum is typed afterwards, with a
        // valid stock of 1 beside it.
        nuevo("P1", "Gasa", "Vacunas", "PRODUCTO", caja == 5 ? cantidad : "1", "2");
        if (caja == 6)
            typeIn(6, cantidad);
        box(4)->setFocus(); // out of the boxes checked
        boton(w.get(), 2);
        QCOMPARE(boxes->count(), 1);
        if (!guardada.isEmpty()) {
            QCOMPARE(boxes->last().prompt,
                     QString("Los datos fueron almacenados satisfactoriamente"));
            // A single row is expected, read from the column of the box under test.
            QCOMPARE(filas(caja == 5 ? "select cantidad+0 from productos"
                                     : "select cantidad_min+0 from productos"),
                     QStringList{guardada});
            return;
        }
        // A point before three digits is told how to write the number.
        QCOMPARE(boxes->last().prompt,
                 cantidad == "1.500"
                     ? QString("El número \"1.500\" puede leerse como 1500 o como 1,5: escriba "
                               "1500, sin punto de miles, o 1,5, con coma decimal")
                     : QString(" Debe colocar un número válido en los registros en Amarillo"));
        QCOMPARE(color(box(caja)), Formulario_Maestro::colorRequerido);
        QVERIFY(filas("select * from productos").isEmpty());
        QVERIFY(filas(diarioSql).isEmpty());
        QCOMPARE(texto(w.get(), caja), cantidad);
    }
};

QTEST_MAIN(TstProductosCantidades)
#include "tst_productos_cantidades.moc"
