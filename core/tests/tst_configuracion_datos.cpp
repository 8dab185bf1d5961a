#include "ConfiguracionDatos.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QTest>

// The settings' row is read afresh each time a window asks: what another workstation stored
// since is what is read.
class TstConfiguracionDatos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"configuracion"});
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }
    void cleanupTestCase() { TestDatabases::reset({"configuracion"}); }

    void theRowIsReadAfresh()
    {
        TestDatabases::exec("delete from configuracion");
        TestDatabases::exec("insert into configuracion (fiscal, p1, p2) values (1, 10.5, NULL)");
        const QVariantList leidos = ConfiguracionDatos::leer({"p1", "p2", "fiscal"});
        QCOMPARE(leidos.size(), 3);
        QCOMPARE(leidos[0].toDouble(), 10.5);
        QVERIFY(leidos[1].isNull());
        QCOMPARE(leidos[2].toInt(), 1);
        TestDatabases::exec("update configuracion set fiscal = 0, p2 = 3");
        const QVariantList v = ConfiguracionDatos::leer({"fiscal", "p2"});
        QCOMPARE(v.size(), 2);
        QCOMPARE(v[0].toInt(), 0);
        QCOMPARE(v[1].toDouble(), 3.0);
        // Without the row there is nothing to read.
        TestDatabases::exec("delete from configuracion");
        QVERIFY(ConfiguracionDatos::leer({"fiscal"}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstConfiguracionDatos)
#include "tst_configuracion_datos.moc"
