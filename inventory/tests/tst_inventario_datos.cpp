#include "Compartidos.h"
#include "DbError.h"
#include "InventarioDatos.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QTest>

#include <functional>

using Consulta = ModeloPaginas::Consulta;
using Lista = std::function<Consulta(const QStringList &)>;
Q_DECLARE_METATYPE(Lista)

namespace {

// The codes of a list's rows, in the order it shows them.
QStringList codigos(const Consulta &c)
{
    ModeloPaginas m;
    m.abrir(c);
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
        TestDatabases::reset({"productos", "categoria", "precios"});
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
        QTest::newRow("every product, by code")
            << Lista([](const QStringList &c) { return listaProductos(c, QString()); })
            << QStringList{"P1", "P2", "P3", "P4"};
        QTest::newRow("every product, by name")
            << Lista([](const QStringList &c) { return listaProductos(c, "nombre_producto"); })
            << QStringList{"P4", "P3", "P1", "P2"};
        QTest::newRow("a group") << Lista([](const QStringList &c) {
            return listaDelGrupo(c, "Vacunas");
        }) << QStringList{"P3", "P1"};
        QTest::newRow("a group with _")
            << Lista([](const QStringList &c) { return listaDelGrupo(c, "Va_unas"); })
            << QStringList{"P4", "P2"};
        QTest::newRow("a word with %")
            << Lista([](const QStringList &c) { return listaConPalabra(c, "50%", false); })
            << QStringList{"P1"};
        QTest::newRow("no word, every product")
            << Lista([](const QStringList &c) { return listaConPalabra(c, QString(), true); })
            << QStringList{"P3", "P1", "P2", "P4"};
        QTest::newRow("no word, those described")
            << Lista([](const QStringList &c) { return listaConPalabra(c, QString(), false); })
            << QStringList{"P1", "P2", "P4"};
    }
    void theProductListsMatchAsTyped()
    {
        QFETCH(Lista, lista);
        QFETCH(QStringList, esperados);
        TestDatabases::exec("insert into categoria (cod_categoria, categoria) values "
                            "(1, 'Vacunas'), (2, 'Va_unas')");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, cod_categoria) "
            "values ('P1', 'Gasa', 'Gasa 50% algodon', 1), ('P2', 'Hilo', 'Hilo 500 m', 2), "
            "('P3', 'Aguja', null, 1), ('P4', null, 'Venda', 2)");
        QCOMPARE(codigos(lista({"cod_producto", "nombre_producto", "descripcion"})), esperados);
    }

    // The price options are saved through the shared recordset: a read that
    // fails leaves it closed, not holding the row read before, so the window
    // saves nothing.
    void aFailedReadOfThePriceNamesLeavesNothingToSaveThrough()
    {
        QCOMPARE(InventarioDatos::leerPrecios()->recordCount(), 1);
        QVERIFY(Compartidos::precios()->isOpen());
        TestDatabases::exec("rename table precios to precios_fuera");
        bool fallo = false;
        try {
            InventarioDatos::leerPrecios();
        } catch (const DbError &) {
            fallo = true;
        }
        TestDatabases::exec("rename table precios_fuera to precios");
        QVERIFY(fallo);
        QVERIFY(!Compartidos::precios()->isOpen());
    }
};

QTEST_GUILESS_MAIN(TstInventarioDatos)
#include "tst_inventario_datos.moc"
