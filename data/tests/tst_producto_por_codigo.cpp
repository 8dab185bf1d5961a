/*
 * Checks that ProductoPorCodigo::leer() gives a row only when the stored code equals the typed one
 * exactly, gives a null pointer otherwise, and raises DbError when the statement fails. One server
 * connection, opened before the first test, serves them all, and the product rows are laid down
 * anew for each code.
 */
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "ProductoPorCodigo.h"
#include "TestDatabases.h"

#include <QTest>

class TstProductoPorCodigo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    // The server's comparison pads trailing blanks: the row it gives for a
    // code typed with one is not taken.
    void theCodeIsTheOneTypedExactly_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre"); // empty: no row
        QTest::newRow("exact") << "P1"
                               << "Gasa";
        QTest::newRow("another code") << "P2"
                                      << "Hilo";
        QTest::newRow("a trailing blank") << "P1 "
                                          << "";
        QTest::newRow("a leading blank") << " P1"
                                         << "";
        QTest::newRow("other case") << "p1"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("none") << "P9"
                              << "";
    }
    void theCodeIsTheOneTypedExactly()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        // Runs for each data row, so the table holds just P1 and P2 whichever row runs first or
        // alone.
        TestDatabases::reset({"productos", "categoria"});
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto) values "
                            "('P1', 'Gasa'), ('P2', 'Hilo')");
        // The code is passed apart from the statement, for its ? mark. The statement also selects
        // cod_producto, so the stored code comes back with the row.
        const RecordsetPtr r = ProductoPorCodigo::leer(
            "select nombre_producto, cod_producto from productos where cod_producto = ?", codigo);
        // No match is a null pointer, not an empty recordset, so a caller has to test it before
        // reading a field.
        QCOMPARE(bool(r), !nombre.isEmpty());
        if (r)
            QCOMPARE(r->field("nombre_producto").toString(), nombre);
    }

    void aFailureIsRaised()
    {
        // A missing table must not look like an unknown code: the first raises, the second returns
        // null.
        QVERIFY_THROWS_EXCEPTION(
            DbError, ProductoPorCodigo::leer("select * from no_hay where cod_producto = ?", "P1"));
    }
};

QTEST_MAIN(TstProductoPorCodigo)
#include "tst_producto_por_codigo.moc"
