#include "LecturasPaginado.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QTest>

#include <algorithm>

using namespace Modulo_Abrir;

namespace {

constexpr int filasTabla = 250;

// The ids of the table's rows in the order given, as the server sorts them.
QList<qint64> enOrden(const QString &orden)
{
    QList<qint64> ids;
    QSqlQuery q(TestDatabases::server());
    q.exec("select id from tipoconsultas order by " + orden);
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

QList<qint64> idsDe(const LecturasPaginado::Pagina &p)
{
    QList<qint64> ids;
    for (int i = 0; i < p.filas->recordCount(); ++i)
        ids << p.filas->value(i, p.filas->columnIndex("id")).toLongLong();
    if (p.alReves)
        std::reverse(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TstLecturasPaginado : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Conectar_Servidor();
        // Names shared by runs of seven rows, so that the key found at a
        // page's place is shared by the rows around it.
        TestDatabases::reset({"tipoconsultas"});
        QStringList filas;
        for (int i = 0; i < filasTabla; ++i)
            filas << QString("('g%1')").arg((filasTabla - i) / 7, 2, 10, QChar('0'));
        TestDatabases::exec("insert into tipoconsultas (nombre) values " + filas.join(','));
    }
    void cleanupTestCase() { cerrarTodo(); }

    // Any page holds the rows of its places in the table's order, whether
    // read from the start or (with the table counted) from the end, by
    // whole-number keys or by text keys that many rows share.
    void aPageHoldsTheRowsOfItsPlaces_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("filas");
        QTest::addColumn<bool>("contado");
        QTest::addColumn<bool>("alReves");
        for (const QString orden : {"id", "nombre,id"}) {
            const auto fila = [&](const char *nombre) -> QTestData & {
                return QTest::newRow(qPrintable(orden + ": " + nombre)) << orden;
            };
            fila("the first page") << 0 << 100 << false << false;
            fila("the second, not counted") << 100 << 100 << false << false;
            fila("the second, counted") << 100 << 100 << true << false;
            fila("near the end, counted") << 170 << 80 << true << true;
            fila("the last rows, counted") << 200 << 50 << true << true;
            fila("an odd place") << 37 << 100 << true << false;
        }
    }
    void aPageHoldsTheRowsOfItsPlaces()
    {
        QFETCH(QString, orden);
        QFETCH(int, inicio);
        QFETCH(int, filas);
        QFETCH(bool, contado);
        QFETCH(bool, alReves);
        const LecturasPaginado t(Conexion, "tipoconsultas", orden, QString());
        const LecturasPaginado::Pagina p =
            t.pagina(inicio, filas, filasTabla - inicio - filas, contado);
        QCOMPARE(p.alReves, alReves);
        QCOMPARE(idsDe(p), enOrden(orden).mid(inicio, filas));
    }

    // The first rows by the index that sorts them; the count on the
    // connection named.
    void firstRowsAndCount()
    {
        const LecturasPaginado t(Conexion, "tipoconsultas", "id", "PRIMARY");
        const RecordsetPtr primeras = t.primeras(10);
        QCOMPARE(primeras->recordCount(), 10);
        QCOMPARE(primeras->value(0, primeras->columnIndex("id")).toLongLong(),
                 enOrden("id").first());
        QCOMPARE(t.contar(Conexion), qint64(filasTabla));
    }
};

QTEST_GUILESS_MAIN(TstLecturasPaginado)
#include "tst_lecturas_paginado.moc"
