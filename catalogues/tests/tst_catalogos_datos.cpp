/*
 * Tests the data functions behind the small catalogues against the test databases. One data-driven
 * test modifies and deletes dosage times that are identified by their two values; the other reads
 * presentations and consultation types through their in-memory lists. The server connection is
 * opened once for the whole run, while each case fills its own tables first, so no case depends on
 * what an earlier one left.
 */
#include "CatalogosDatos.h"
#include "DbError.h"
#include "ListaCatalogo.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// A dosage time has no key: a row is found by its two values. Two equal
// rows, a null indication, a trailing blank and a capital letter are what
// the table's collation and "=" would get wrong.
const QStringList inicial{"[8H|cada 8 horas]", "[12h|-]", "[24h|diario ]", "[6h|x]", "[6h|x]"};

// Has to insert the same rows that inicial spells out, because the expected results are worked out
// from that list. It runs before each change, so a deletion starts from all five rows again and
// not from what the modification left.
void sembrar()
{
    TestDatabases::reset({"tiempos"});
    TestDatabases::exec("insert into tiempos (tiempo, indicacion) values ('8H', 'cada 8 horas'), "
                        "('12h', null), ('24h', 'diario '), ('6h', 'x'), ('6h', 'x')");
}

// Every row, its values in brackets so that blanks show; a null is "-".
QStringList tiempos()
{
    QSqlQuery q(TestDatabases::server());
    q.exec("select concat('[', tiempo, '|', ifnull(indicacion, '-'), ']') from tiempos");
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    // The select has no order, so the rows are sorted here and the expected list is sorted in the
    // same way before the two are compared.
    out.sort();
    return out;
}

} // namespace

class TstCatalogosDatos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, WorkstationSettings::load().server);
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    void aDosageTimeIsFoundByItsValuesByteForByte_data()
    {
        QTest::addColumn<QString>("tiempo");
        QTest::addColumn<QVariant>("indicacion");
        QTest::addColumn<QString>("fila"); // the row written; empty: none is found

        // A variant that has the text type but is null. It differs from QVariant(""), which holds
        // an empty text, and the two cases below expect different results for them.
        const QVariant nula(QMetaType::fromType<QString>());
        QTest::newRow("the same values") << "8H" << QVariant("cada 8 horas") << "[8H|cada 8 horas]";
        QTest::newRow("another case") << "8h" << QVariant("cada 8 horas") << "";
        QTest::newRow("without the trailing blank") << "24h" << QVariant("diario") << "";
        QTest::newRow("a null matches a null") << "12h" << nula << "[12h|-]";
        QTest::newRow("an empty text is not a null") << "12h" << QVariant("") << "";
        // Nothing tells the two rows apart, so either may be taken, but only one: the other
        // "[6h|x]" must still be in the table afterwards.
        QTest::newRow("one of two equal rows") << "6h" << QVariant("x") << "[6h|x]";
    }
    void aDosageTimeIsFoundByItsValuesByteForByte()
    {
        QFETCH(QString, tiempo);
        QFETCH(QVariant, indicacion);
        QFETCH(QString, fila);
        // Modifying and deleting must find the row by the same rule, so every data row is run
        // through both, each time on a fresh seed.
        for (const bool borrar : {false, true}) {
            sembrar();
            bool noEncontrada = false;
            try {
                if (borrar)
                    CatalogosDatos::eliminarTiempo({tiempo, indicacion});
                else
                    CatalogosDatos::modificarTiempo({tiempo, indicacion}, "9h", "nueva");
            } catch (const DbError &e) {
                // Only "row not found" is an accepted failure. Another database error ends the
                // test here with its description.
                QVERIFY2(e.esFilaNoEncontrada(), qPrintable(e.description()));
                noEncontrada = true;
            }
            QStringList esperadas = inicial;
            if (!fila.isEmpty()) {
                // removeOne takes out a single copy. For "6h" the five expected rows become four
                // with one "[6h|x]" left, and a modification then adds "[9h|nueva]" to make five
                // again.
                esperadas.removeOne(fila);
                if (!borrar)
                    esperadas << "[9h|nueva]";
            }
            esperadas.sort();
            // An empty fila means the call must have thrown; the next comparison then shows that
            // the table kept its five rows.
            QCOMPARE(noEncontrada, fila.isEmpty());
            QCOMPARE(tiempos(), esperadas);
        }
    }

    // The presentations and consultation types read from their snapshots:
    // a name to its number and back as a grid shows them, letter for letter;
    // an unknown or null one gives none.
    void theSmallCataloguesAreReadByNameAndNumber()
    {
        TestDatabases::reset({"presentaciones", "tipoconsultas"});
        // In place of the presentations every installation has.
        TestDatabases::exec("delete from presentaciones");
        TestDatabases::exec("delete from tipoconsultas");
        TestDatabases::exec("insert into presentaciones (id_presentacion, presentacion) values "
                            "(3, 'Tableta'), (7, 'Jarabe'), (8, null)");
        TestDatabases::exec("insert into tipoconsultas (id, nombre, descripcion) values "
                            "(1, 'Control', null), (2, 'Cirugía', 'Quirófano')");
        // The lists answer from snapshots, so the tables are opened only after their rows are in.
        for (const char *t : {"presentaciones", "tipoconsultas"})
            Modulo_Abrir::Abrir(QString::fromLatin1(t));

        const ListaCatalogo &presentaciones = ListaCatalogo::presentaciones;
        // Keeps a missing row apart from a row without a name: number 8 exists with a null name
        // and gives an empty text, while 9 and a null number give nullopt.
        auto nombrePresentacion = [&](const QVariant &numero) {
            const std::optional<ListaCatalogo::Fila> f = presentaciones.fila(numero);
            return f ? std::optional<QString>(f->nombre) : std::nullopt;
        };
        QCOMPARE(presentaciones.nombres(), QStringList({"Tableta", "Jarabe", ""}));
        QCOMPARE(presentaciones.numero("Jarabe"), QVariant(7));
        QVERIFY(presentaciones.numero("jarabe").isNull());
        QCOMPARE(nombrePresentacion(3), std::optional<QString>("Tableta"));
        QCOMPARE(nombrePresentacion(8), std::optional<QString>(""));
        QCOMPARE(nombrePresentacion(9), std::nullopt);
        QCOMPARE(nombrePresentacion(QVariant()), std::nullopt);

        QCOMPARE(ListaCatalogo::tiposConsulta.nombres(), QStringList({"Control", "Cirugía"}));
        const std::optional<ListaCatalogo::Descrita> t = ListaCatalogo::tiposConsulta.descrita(2);
        QVERIFY(t);
        QCOMPARE(t->nombre + '|' + t->descripcion, QStringLiteral("Cirugía|Quirófano"));
        QCOMPARE(ListaCatalogo::tiposConsulta.descrita(1)->descripcion, QString());
        QVERIFY(!ListaCatalogo::tiposConsulta.descrita(5));
    }
};

// Runs with a core application only, so no widget can be created in these tests.
QTEST_GUILESS_MAIN(TstCatalogosDatos)
#include "tst_catalogos_datos.moc"
