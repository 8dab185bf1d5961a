#include "Compartidos.h"
#include "ListaCatalogo.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QTest>

// The catalogue lists as the windows read them: names in the snapshot's order, a name's number
// and a number's name compared as a grid shows them or as stored, the snapshot read again only
// when asked.
class TstListaCatalogo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"categoria"});
        TestDatabases::exec("insert into categoria (cod_categoria, categoria) values "
                            "(1, 'Vacunas'), (2, 'Alimentos'), (3, NULL), (30, 'Vacunas')");
        Modulo_Abrir::Conectar_Servidor();
        ListaCatalogo::grupos.releer();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }
    void cleanupTestCase() { TestDatabases::reset({"categoria"}); }

    // A name finds its row by either rule letter for letter; only a row stored without a name
    // tells them apart: its blank entry in a list finds it, an empty box looking for a name as
    // stored does not.
    void aNameFindsItsNumberExactly_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QVariant>("numero");     // null: none
        QTest::addColumn<QVariant>("almacenado"); // filaDeNombre's number; null: none
        QTest::newRow("the first of two so named") << "Vacunas" << QVariant(1) << QVariant(1);
        QTest::newRow("another name") << "Alimentos" << QVariant(2) << QVariant(2);
        // The server compares ignoring case and trailing blanks; the list does not.
        QTest::newRow("in other case") << "vacunas" << QVariant() << QVariant();
        QTest::newRow("with a trailing blank") << "Vacunas " << QVariant() << QVariant();
        QTest::newRow("nothing typed") << "" << QVariant(3) << QVariant();
        QTest::newRow("no such name") << "Otros" << QVariant() << QVariant();
    }
    void aNameFindsItsNumberExactly()
    {
        QFETCH(QString, nombre);
        QFETCH(QVariant, numero);
        QFETCH(QVariant, almacenado);
        const QVariant n = ListaCatalogo::grupos.numero(nombre);
        QCOMPARE(n.isNull(), numero.isNull());
        if (!numero.isNull())
            QCOMPARE(n.toInt(), numero.toInt());
        const std::optional<ListaCatalogo::Fila> f = ListaCatalogo::grupos.filaDeNombre(nombre);
        QCOMPARE(f.has_value(), !almacenado.isNull());
        if (f) {
            QCOMPARE(f->numero.toInt(), almacenado.toInt());
            QCOMPARE(f->nombre, nombre);
        }
        // Whoever reads the snapshot next finds it on its first row.
        QCOMPARE(Compartidos::categoria()->field("cod_categoria").toInt(), 1);
    }

    void aNumberFindsItsName_data()
    {
        QTest::addColumn<QVariant>("numero");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("a number") << QVariant(30) << "Vacunas";
        QTest::newRow("the same number as text") << QVariant("2") << "Alimentos";
        QTest::newRow("a row without a name") << QVariant(3) << "";
        QTest::newRow("no such number") << QVariant(5) << "";
        QTest::newRow("null") << QVariant() << "";
    }
    void aNumberFindsItsName()
    {
        QFETCH(QVariant, numero);
        QFETCH(QString, nombre);
        QCOMPARE(ListaCatalogo::grupos.nombre(numero), nombre);
        QCOMPARE(ListaCatalogo::grupos.fila(numero).has_value(),
                 !numero.isNull() && numero.toInt() != 5);
    }

    // The rows of a column's value, every one in the snapshot's order, with their columns.
    void theRowsOfAValueAreEveryOneSoStored()
    {
        TestDatabases::exec("update categoria set id_grupo = 7 where cod_categoria in (2, 30)");
        ListaCatalogo::grupos.releer();
        const QList<ListaCatalogo::Fila> f = ListaCatalogo::grupos.filas("id_grupo", 7);
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].numero.toInt(), 2);
        QCOMPARE(f[1].nombre, QStringLiteral("Vacunas"));
        QCOMPARE(f[1].valor("id_grupo").toInt(), 7);
        QVERIFY(ListaCatalogo::grupos.filas("id_grupo", QVariant()).isEmpty());
        QVERIFY(!ListaCatalogo::grupos.vacia());
    }

    // A row stored by another workstation shows once the list is read again, not before.
    void theNamesAreTheSnapshotsUntilReadAgain()
    {
        const QStringList antes{"Vacunas", "Alimentos", "", "Vacunas"};
        QCOMPARE(ListaCatalogo::grupos.nombres(), antes);
        TestDatabases::exec(
            "insert into categoria (cod_categoria, categoria) values (40, 'Otros')");
        QCOMPARE(ListaCatalogo::grupos.nombres(), antes);
        QVERIFY(ListaCatalogo::grupos.numero("Otros").isNull());
        ListaCatalogo::grupos.releer();
        QCOMPARE(ListaCatalogo::grupos.nombres(), antes + QStringList{"Otros"});
        QCOMPARE(ListaCatalogo::grupos.numero("Otros").toInt(), 40);
    }
};

QTEST_GUILESS_MAIN(TstListaCatalogo)
#include "tst_lista_catalogo.moc"
