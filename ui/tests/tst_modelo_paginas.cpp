#include "Busquedas.h"
#include "DbError.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace Modulo_Abrir;

namespace {

// The statement's first column as the server orders the whole of it.
QStringList enUnaLectura(const QString &sql, int hasta)
{
    QSqlQuery q(TestDatabases::server());
    q.prepare(sql);
    q.addBindValue(hasta);
    if (!q.exec())
        qFatal("%s", qPrintable(sql));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList primeraColumna(const QAbstractItemModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.index(r, 0).data().toString();
    return out;
}

} // namespace

// The rows of a statement read a page at a time, each from the last row
// held on: whatever the sort columns hold, every row comes once, in the
// server's order.
class TstModeloPaginas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        abrirConexion(Conexion, WorkstationSettings::load().server);
    }

    void everyRowOnceInTheServersOrder_data()
    {
        QTest::addColumn<QString>("sentencia"); // its rows up to the bound value
        QTest::addColumn<QStringList>("orden");
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("lecturas"); // the first page and each next one
        const QString de = " from seq_1_to_400 where seq <= ?";
        QTest::newRow("nulls first, across a page's end")
            << "select seq as id, if(seq % 3 = 0, null, seq * 7 % 23) as v" + de
            << QStringList{"v", "id"} << 330 << 4;
        QTest::newRow("one value across two pages' ends")
            << "select seq as id, seq % 2 as v" + de << QStringList{"v", "id"} << 330 << 4;
        QTest::newRow("nulls in the second column of three")
            << "select seq as id, seq % 2 as a, if(seq % 5 < 4, null, seq % 4) as b" + de
            << QStringList{"a", "b", "id"} << 330 << 4;
        QTest::newRow("nulls across two pages' ends, then texts equal by the collation")
            << "select seq as id, if(seq % 4 <> 0, null, elt(1 + seq % 3, 'a', 'A', 'b')) as t" + de
            << QStringList{"t", "id"} << 330 << 4;
        QTest::newRow("exactly a page") << "select seq as id" + de << QStringList{"id"} << 100 << 1;
        QTest::newRow("one past a page")
            << "select seq as id" + de << QStringList{"id"} << 101 << 2;
        QTest::newRow("exactly two pages")
            << "select seq as id" + de << QStringList{"id"} << 200 << 2;
        QTest::newRow("no rows") << "select seq as id" + de << QStringList{"id"} << 0 << 1;
    }
    void everyRowOnceInTheServersOrder()
    {
        QFETCH(QString, sentencia);
        QFETCH(QStringList, orden);
        QFETCH(int, filas);
        QFETCH(int, lecturas);
        ModeloPaginas m;
        m.abrir({sentencia, {filas}, orden});
        QCOMPARE(m.rowCount(), std::min(filas, ModeloPaginas::filasPorPagina));
        int leidas = 1;
        while (m.canFetchMore({}) && leidas <= lecturas) {
            m.fetchMore({});
            ++leidas;
        }
        QCOMPARE(leidas, lecturas);
        QVERIFY(!m.canFetchMore({}));
        const QStringList todas = enUnaLectura(sentencia + " order by " + orden.join(','), filas);
        QCOMPARE(todas.size(), filas);
        QCOMPARE(primeraColumna(m), todas);
        if (filas > 0) // a row of the last page, by any of its cells
            QCOMPARE(m.claveDeFila(m.index(filas - 1, m.columnCount() - 1)).toString(),
                     todas.last());
    }

    // A new statement: the grid hears the later pages go before the first
    // is replaced; one that fails leaves the grid empty.
    void aNewStatementDropsThePagesBefore()
    {
        ModeloPaginas m;
        QStringList oido;
        connect(&m, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [&](const QModelIndex &, int desde, int hasta) {
                    oido << QString("removed %1-%2").arg(desde).arg(hasta);
                });
        connect(&m, &QAbstractItemModel::modelAboutToBeReset, this, [&] { oido << "reset"; });
        m.abrir({"select seq as id from seq_1_to_250", {}, {"id"}});
        m.fetchMore({});
        QCOMPARE(m.rowCount(), 200);
        oido.clear();
        m.abrir({"select seq + 1000 as id from seq_1_to_50", {}, {"id"}});
        QCOMPARE(oido, (QStringList{"removed 100-199", "reset"}));
        QCOMPARE(m.rowCount(), 50);
        QCOMPARE(m.index(0, 0).data().toString(), QString("1001"));
        QVERIFY(!m.canFetchMore({}));

        QVERIFY_THROWS_EXCEPTION(DbError, m.abrir({"select nada from seq_1_to_5", {}, {"id"}}));
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.columnCount(), 0);
        QVERIFY(!m.canFetchMore({}));
    }

    // A next page that cannot be read ends the list where it is: the model
    // keeps its rows and gives the failure, and the grid that shows it tells
    // it once, as every window tells one.
    void aPageThatCannotBeReadIsToldByItsGrid()
    {
        ScriptedBoxes boxes;
        QWidget ventana;
        ModeloPaginas m;
        Busquedas::nuevaReja(&ventana, "Reja", &m);
        int dadas = 0;
        connect(&m, &ModeloPaginas::paginaNoLeida, this, [&dadas] { ++dadas; });
        // A row past the first page asks a subquery of two rows for one value.
        m.abrir({"select seq as id from seq_1_to_250 "
                 "where if(seq > 101, (select 1 union select 2), 1) = 1",
                 {},
                 {"id"}});
        QCOMPARE(m.rowCount(), ModeloPaginas::filasPorPagina);
        QCOMPARE(boxes.count(), 0);
        m.fetchMore({});
        QCOMPARE(dadas, 1);
        QCOMPARE(m.rowCount(), ModeloPaginas::filasPorPagina);
        QVERIFY(!m.canFetchMore({}));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbCritical));
        QVERIFY2(boxes.last().prompt.startsWith("La operación no se pudo completar: "),
                 qPrintable(boxes.last().prompt));

        // A model no grid shows tells no one itself.
        ModeloPaginas solo;
        solo.abrir({"select seq as id from seq_1_to_250 "
                    "where if(seq > 101, (select 1 union select 2), 1) = 1",
                    {},
                    {"id"}});
        solo.fetchMore({});
        QCOMPARE(boxes.count(), 1);
    }
};

QTEST_MAIN(TstModeloPaginas)
#include "tst_modelo_paginas.moc"
