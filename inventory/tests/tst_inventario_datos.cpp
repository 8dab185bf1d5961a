/*
 * Checks, against a test database, the queries behind the product lists and the saving of the VAT
 * rate and the price options. Each test starts from reset tables and a new connection, prepares
 * its rows with direct SQL and then calls InventarioDatos. The lists fill a ModeloPaginas, whose
 * row keys are compared with the expected codes. The settings functions work through the
 * recordsets in Compartidos, so the tests look at those as well as at the tables.
 */
#include "Compartidos.h"
#include "DbError.h"
#include "InventarioDatos.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QTest>

#include <functional>

using Lista = std::function<void(ModeloPaginas &, Productos::Columnas)>;
// addColumn and QFETCH carry values through Qt's meta-type system, which knows a std::function
// only once it is declared.
Q_DECLARE_METATYPE(Lista)

namespace {

// The codes of a list's rows, in the order it shows them.
QStringList codigos(const Lista &lista, Productos::Columnas columnas)
{
    ModeloPaginas m;
    lista(m, columnas);
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.claveDeFila(m.index(r, 0)).toString();
    return out;
}

} // namespace

class TstInventarioDatos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        // The reset has to leave one row in iva and in precios: tests update those rows without
        // inserting them, and recordCount is expected to be 1.
        TestDatabases::reset({"productos", "categoria", "precios", "iva"});
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    // A group's name and a word are matched as typed, their own % and _
    // included; each list keeps its order, names and descriptions sorting
    // nulls first.
    void theProductListsMatchAsTyped_data()
    {
        using namespace InventarioDatos;
        QTest::addColumn<Lista>("lista");
        QTest::addColumn<QStringList>("esperados");
        // The Lista cast is needed because a row's value must have the type its column declares,
        // and a lambda has a type of its own.
        QTest::newRow("every product, by code")
            << Lista([](ModeloPaginas &m, Productos::Columnas c) {
                   listaProductos(m, c, Productos::Orden::Codigo);
               })
            << QStringList{"P1", "P2", "P3", "P4"};
        QTest::newRow("every product, by name")
            << Lista([](ModeloPaginas &m, Productos::Columnas c) {
                   listaProductos(m, c, Productos::Orden::Nombre);
               })
            << QStringList{"P4", "P3", "P1", "P2"};
        QTest::newRow("a group") << Lista([](ModeloPaginas &m, Productos::Columnas c) {
            listaDelGrupo(m, c, "Vacunas");
        }) << QStringList{"P3", "P1"};
        // Read as a LIKE wildcard, the _ would let Va_unas match Vacunas too and bring in P3 and
        // P1. P4 before P2 also shows that the order is by name, null first: by description, Hilo
        // 500 m would precede Venda.
        QTest::newRow("a group with _") << Lista([](ModeloPaginas &m, Productos::Columnas c) {
            listaDelGrupo(m, c, "Va_unas");
        }) << QStringList{"P4", "P2"};
        // With its % taken as a wildcard, 50% would also find Hilo 500 m, and P2 would be listed.
        QTest::newRow("a word with %") << Lista([](ModeloPaginas &m, Productos::Columnas c) {
            listaConPalabra(m, c, "50%", false);
        }) << QStringList{"P1"};
        // With no word, the last argument decides whether products without a description are
        // listed: true keeps P3, whose null sorts first, and false drops it.
        QTest::newRow("no word, every product")
            << Lista([](ModeloPaginas &m, Productos::Columnas c) {
                   listaConPalabra(m, c, QString(), true);
               })
            << QStringList{"P3", "P1", "P2", "P4"};
        QTest::newRow("no word, those described")
            << Lista([](ModeloPaginas &m, Productos::Columnas c) {
                   listaConPalabra(m, c, QString(), false);
               })
            << QStringList{"P1", "P2", "P4"};
    }
    void theProductListsMatchAsTyped()
    {
        QFETCH(Lista, lista);
        QFETCH(QStringList, esperados);
        // Inserted here and not in the data function, because that runs once, before init resets
        // the tables for each data row.
        TestDatabases::exec("insert into categoria (cod_categoria, categoria) values "
                            "(1, 'Vacunas'), (2, 'Va_unas')");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, cod_categoria) "
            "values ('P1', 'Gasa', 'Gasa 50% algodon', 1), ('P2', 'Hilo', 'Hilo 500 m', 2), "
            "('P3', 'Aguja', null, 1), ('P4', null, 'Venda', 2)");
        QCOMPARE(codigos(lista, Productos::Columnas::ConsultaPrecio), esperados);
    }

    // The price options are saved through the shared recordset: a read that
    // fails leaves it closed, not holding the row read before, so the window
    // saves nothing.
    void aFailedReadOfThePriceNamesLeavesNothingToSaveThrough()
    {
        // This first read opens the shared recordset, so the failed one below has an earlier row
        // to let go of.
        QCOMPARE(InventarioDatos::leerPrecios()->recordCount(), 1);
        QVERIFY(Compartidos::precios()->isOpen());
        TestDatabases::exec("rename table precios to precios_fuera");
        bool fallo = false;
        try {
            InventarioDatos::leerPrecios();
        } catch (const DbError &) {
            fallo = true;
        }
        // The table gets its name back before the checks, since a failed QVERIFY returns at once
        // and would leave it missing for the later tests.
        TestDatabases::exec("rename table precios_fuera to precios");
        QVERIFY(fallo);
        QVERIFY(!Compartidos::precios()->isOpen());
    }

    // The VAT rate is stored into the row as this workstation read it: a
    // table with no row, or a rate another workstation stored since, is
    // refused in the settings windows' words, and nothing is written.
    void theVatRateIsStoredIntoTheRowRead_data()
    {
        QTest::addColumn<QString>("antes");    // what happens after the read
        QTest::addColumn<QString>("guardado"); // the rate stored then; empty: no row
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("stored") << ""
                                << "12.5" << false;
        QTest::newRow("no row") << "delete from iva"
                                << "" << true;
        QTest::newRow("another rate stored since") << "update iva set por_iva = 9"
                                                   << "9" << true;
    }
    void theVatRateIsStoredIntoTheRowRead()
    {
        QFETCH(QString, antes);
        QFETCH(QString, guardado);
        QFETCH(bool, rechazado);
        TestDatabases::exec("update iva set por_iva = 8");
        // The two changes fall on either side of the read. The delete goes first, so leerIva finds
        // no row and returns nullopt; the update waits until 8 has been read, so guardarIva meets
        // a 9 it does not expect and refuses 12.5.
        if (antes == "delete from iva")
            TestDatabases::exec(antes);
        const std::optional<double> leido = InventarioDatos::leerIva();
        QCOMPARE(leido, antes == "delete from iva" ? std::nullopt : std::optional<double>(8));
        if (antes.startsWith("update"))
            TestDatabases::exec(antes);
        const Resultado<void> r = InventarioDatos::guardarIva(12.5);
        QCOMPARE(r.rechazado(), rechazado);
        if (rechazado)
            QCOMPARE(r.rechazo().texto, InventarioDatos::noModificado);
        // group_concat gives null for an empty table, which toString turns into the empty text
        // expected there, and it would show a second row as a longer list. The cast to double
        // keeps trailing zeros out of the comparison.
        QCOMPARE(TestDatabases::scalar("select group_concat(cast(por_iva as double)) from iva")
                     .toString(),
                 guardado);
        QVERIFY(!Compartidos::iva()->editing());
        if (!rechazado)
            QCOMPARE(Compartidos::iva()->field("por_iva").toDouble(), 12.5);
    }

    // The server refusing either write inside its transaction leaves the row
    // and the shared copy as they were.
    void aFailedSettingsWriteLeavesTheRow_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::newRow("the VAT rate") << "iva";
        QTest::newRow("the price options") << "precios";
    }
    void aFailedSettingsWriteLeavesTheRow()
    {
        QFETCH(QString, tabla);
        TestDatabases::exec("update iva set por_iva = 8");
        TestDatabases::exec("update precios set nombre1 = 'Uno', opcion = 1");
        // Both recordsets are read before the trigger exists, so they hold the old values the last
        // checks look for.
        InventarioDatos::leerIva();
        InventarioDatos::leerPrecios();
        // A trigger left from an interrupted run would make the create fail.
        TestDatabases::exec("drop trigger if exists ajuste_cerrado");
        TestDatabases::exec(QString("create trigger ajuste_cerrado before update on %1 for each "
                                    "row signal sqlstate '45000' set message_text = 'cerrado'")
                                .arg(tabla));
        bool fallo = false;
        try {
            if (tabla == "iva")
                InventarioDatos::guardarIva(12.5);
            else
                InventarioDatos::guardarPrecios({"Dos", "", ""}, 2);
        } catch (const DbError &e) {
            // Just the trigger's own message counts; a DbError for another reason leaves fallo
            // false and the test fails.
            fallo = e.description().contains("cerrado");
        }
        TestDatabases::exec("drop trigger ajuste_cerrado");
        QVERIFY(fallo);
        QCOMPARE(TestDatabases::scalar("select por_iva + 0 from iva").toString(), QString("8"));
        // Name and option joined: Uno1 if the row is untouched, Dos2 had the write gone through.
        QCOMPARE(TestDatabases::scalar("select concat(nombre1, opcion) from precios").toString(),
                 QString("Uno1"));
        QVERIFY(!Compartidos::iva()->editing());
        QCOMPARE(Compartidos::iva()->field("por_iva").toDouble(), 8.0);
        QCOMPARE(Compartidos::precios()->field("nombre1").toString(), QString("Uno"));
    }

    // The price options go into the one row whatever was read; a table with
    // no row is refused in the settings windows' words.
    void thePriceOptionsAreStored_data()
    {
        QTest::addColumn<bool>("sinFila");
        QTest::newRow("stored") << false;
        QTest::newRow("no row") << true;
    }
    void thePriceOptionsAreStored()
    {
        QFETCH(bool, sinFila);
        if (sinFila)
            TestDatabases::exec("delete from precios");
        const Resultado<void> r = InventarioDatos::guardarPrecios({"Uno", "Dos", "Tres"}, 3);
        QCOMPARE(r.rechazado(), sinFila);
        if (sinFila) {
            QCOMPARE(r.rechazo().texto, InventarioDatos::noModificado);
            // The refusal must not turn into an insert: the table stays empty.
            QCOMPARE(TestDatabases::scalar("select count(*) from precios").toInt(), 0);
            return;
        }
        QCOMPARE(TestDatabases::scalar("select concat_ws(' ', nombre1, nombre2, nombre3, opcion) "
                                       "from precios")
                     .toString(),
                 QString("Uno Dos Tres 3"));
        QCOMPARE(Compartidos::precios()->field("nombre2").toString(), QString("Dos"));
    }
};

QTEST_GUILESS_MAIN(TstInventarioDatos)
#include "tst_inventario_datos.moc"
