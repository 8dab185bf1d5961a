#include "Compartidos.h"
#include "Conversiones.h"
#include "FormatoGrid.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

using namespace Modulo_Abrir;

// What a grid shows of the values the database gives, and what a window
// reads back from it.
class TstModeloGrid : public QObject
{
    Q_OBJECT
    ModeloGrid m_modelo;

    // One row of the statement's values, shown in a grid.
    void abrir(const QString &valores)
    {
        m_modelo.abrir(Compartidos::general(), Conexion, "select " + valores);
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        abrirConexion(Conexion, WorkstationSettings::load().server);
    }

    // Numbers as the clinic writes them: decimal comma, no trailing zeros;
    // a column given a format shows in it. Whole numbers, texts that look
    // like numbers and dates are left as they are.
    void cellsShowNumbersAsTheClinicWritesThem_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("moneda");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        QTest::newRow("whole decimal") << "cast(90 as decimal(20,6))" << false << "90" << 90.0;
        QTest::newRow("one decimal") << "cast(12.5 as decimal(20,6))" << false << "12,5" << 12.5;
        QTest::newRow("two decimals")
            << "cast(31.25 as decimal(20,6))" << false << "31,25" << 31.25;
        QTest::newRow("below one") << "cast(0.19 as decimal(9,4))" << false << "0,19" << 0.19;
        QTest::newRow("three places") << "cast(2.5 as decimal(9,3))" << false << "2,5" << 2.5;
        QTest::newRow("negative") << "cast(-7.50 as decimal(20,6))" << false << "-7,5" << -7.5;
        QTest::newRow("zero") << "cast(0 as decimal(20,6))" << false << "0" << 0.0;
        QTest::newRow("thousands, no groups")
            << "cast(1234.5 as decimal(20,6))" << false << "1234,5" << 1234.5;
        QTest::newRow("double") << "cast(0.5 as double)" << false << "0,5" << 0.5;
        QTest::newRow("in the currency format")
            << "cast(1234.5 as decimal(20,6))" << true << Conversiones::moneda(1234.5) << 1234.5;
        QTest::newRow("negative amount")
            << "cast(-5.5 as decimal(20,6))" << true << "Bs. -5,50" << -5.5;
        QTest::newRow("whole number") << "cast(280 as signed)" << false << "280" << 280.0;
        QTest::newRow("number in a text") << "'12.50'" << false << "12.50" << 12.5;
    }
    void cellsShowNumbersAsTheClinicWritesThem()
    {
        QFETCH(QString, valor);
        QFETCH(bool, moneda);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        abrir(valor + " as v");
        QTableView grid;
        grid.setModel(&m_modelo);
        FormatoGrid::aplicar(
            m_modelo, grid,
            {{0, " V ", 1500, FormatoGrid::derecha, moneda ? &Conversiones::moneda : nullptr}});
        const QModelIndex i = m_modelo.index(0, 0);
        QCOMPARE(i.data().toString(), shown);
        // A window reads the stored value, not the text.
        QCOMPARE(m_modelo.recordset()->field(0).toDouble(), stored);
        QCOMPARE(i.data(Qt::EditRole).toDouble(), stored);
    }

    void nullShowsNothing()
    {
        abrir("cast(null as decimal(20,6)) as v, null as t");
        QCOMPARE(m_modelo.index(0, 0).data().toString(), QString());
        QCOMPARE(m_modelo.index(0, 1).data().toString(), QString());
        QVERIFY(m_modelo.index(0, 0).data(Qt::EditRole).isNull());
    }

    // Sorting compares numbers, not texts: 9 before 10 before 12,5.
    void sortingComparesTheStoredNumbers()
    {
        abrir("v from (select cast(12.5 as decimal(20,6)) as v union all select cast(9 as "
              "decimal(20,6)) "
              "union all select cast(10 as decimal(20,6))) as t");
        QSortFilterProxyModel orden;
        orden.setSourceModel(&m_modelo);
        orden.setSortRole(Qt::EditRole);
        orden.sort(0);
        QStringList vistos;
        for (int r = 0; r < orden.rowCount(); ++r)
            vistos << orden.index(r, 0).data().toString();
        QCOMPARE(vistos, (QStringList{"9", "10", "12,5"}));
    }
};

QTEST_MAIN(TstModeloGrid)
#include "tst_modelo_grid.moc"
