/*
 * Checks the network naming calls in two settings. With a FakeNet backend installed, the tests
 * feed raw names and forced failures and compare what NetAPI returns. Without one, NetAPI answers
 * from the estaciones table and the saved workstation settings, so those tests need the database
 * made ready once at the start. The backend and the connections are shared by the whole program,
 * and are put back between tests.
 */
#include "FakeNet.h"
#include "Modulo_Abrir.h"
#include "NetAPI.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QHostInfo>
#include <QTest>

class TstNetAPI : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabases::setUp(); }
    // Qt Test runs this after each test function and each data row, also when one fails, so a fake
    // backend or an open connection doesn't reach the next.
    void cleanup()
    {
        NetAPI::setBackend(nullptr);
        Modulo_Abrir::cerrarTodo();
    }

    void namesKeepTheLowByteOfEachUnit_data()
    {
        QTest::addColumn<QString>("utf16");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "PC-01"
                               << "PC-01";
        // Ł is U+0141, Ź U+0179: their low bytes read as A and y.
        QTest::newRow("above U+00FF") << QString::fromUtf8("ŁÓDŹ") << QString::fromUtf8("AÓDy");
        // Ā is U+0100: its low byte is 0 and ends the name, so the y after it is lost.
        QTest::newRow("zero low byte ends it") << QString::fromUtf8("xĀy") << "x";
        // The unit 0x2080 leaves byte 0x80, which is the euro sign in Windows-1252 but a control
        // character in Latin-1: the row tells the two decodings apart.
        QTest::newRow("euro sign's low byte") << QString(QChar(0x2080)) << QString::fromUtf8("€");
        QTest::newRow("longer than 255") << QString(300, 'n') << QString(255, 'n');
        QTest::newRow("empty") << ""
                               << "";
    }
    void namesKeepTheLowByteOfEachUnit()
    {
        QFETCH(QString, utf16);
        QFETCH(QString, name);
        QCOMPARE(NetAPI::convertirNombre(utf16), name);
        // The list gives its names the same way.
        FakeNet &net = FakeNet::instalar();
        net.nombres = {utf16};
        net.grupoDeRed = utf16;
        // For the empty row this expects a list of one empty name, not an empty list.
        QCOMPARE(NetAPI::Listar_Servidores(NetBackend::tipoEstacion), QStringList{name});
        QCOMPARE(NetAPI::Obtener_Dominio(), name);
    }

    void eachCallAsksAfresh()
    {
        FakeNet &net = FakeNet::instalar();
        net.nombres = {"PC-01", "PC-02"};
        QStringList primera = NetAPI::Listar_Servidores(NetBackend::tipoEstacion);
        net.nombres.removeOne("PC-01");
        const QStringList segunda = NetAPI::Listar_Servidores(NetBackend::tipoEstacion);
        QCOMPARE(primera, (QStringList{"PC-01", "PC-02"}));
        QCOMPARE(segunda, QStringList{"PC-02"});
        // Emptying the first list must not touch what a later call returns.
        primera.clear();
        QCOMPARE(NetAPI::Listar_Servidores(NetBackend::tipoEstacion), QStringList{"PC-02"});

        // Failures give an empty list and an empty name, nothing more.
        net.enumeracionFalla = true;
        net.grupoDeRed.reset();
        QVERIFY(NetAPI::Listar_Servidores(NetBackend::tipoEstacion).isEmpty());
        QCOMPARE(NetAPI::Obtener_Dominio(), QString());
    }

    void theWorkstationsAnnouncedLately()
    {
        TestDatabases::reset({"estaciones"});
        // PC-02 goes in first, yet the list is expected by name. The ages of 1 and 10 minutes lie
        // either side of the limit, without fixing where it is.
        TestDatabases::exec("insert into estaciones values "
                            "('PC-02', '10.0.0.2', 1234, now() - interval 1 minute), "
                            "('PC-01', '127.0.0.1', 4321, now()), "
                            "('PC-VIEJA', '10.0.0.3', 1234, now() - interval 10 minute)");
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, WorkstationSettings::load().server);
        QCOMPARE(NetAPI::Listar_Servidores(NetBackend::tipoEstacion),
                 (QStringList{"PC-01", "PC-02"}));
        QCOMPARE(NetAPI::Listar_Servidores(0), QStringList());
        QCOMPARE(NetAPI::Listar_Servidores(0x2), QStringList());

        const auto d = NetAPI::destino("PC-01");
        QVERIFY(d);
        QCOMPARE(d->direccion, QString("127.0.0.1"));
        QCOMPARE(d->puerto, quint16(4321));
        QVERIFY(!NetAPI::destino("PC-VIEJA")); // gone quiet: reached, if at all, by its name
        // An address no row announces gives no destination, even though it is well formed.
        QVERIFY(!NetAPI::destino("192.168.1.7"));

        // A server out of reach only shortens the list.
        Modulo_Abrir::cerrarTodo();
        QCOMPARE(NetAPI::Listar_Servidores(NetBackend::tipoEstacion), QStringList());
        QVERIFY(!NetAPI::destino("PC-01"));
    }

    void theWorkgroupComesFromTheSettings()
    {
        // The settings are loaded whole and one field changed, so the save keeps the others. Each
        // change is saved before the call, which takes the group from the stored settings.
        WorkstationSettings s = WorkstationSettings::load();
        s.messageGroup = "GRUPO";
        QVERIFY(s.save());
        QCOMPARE(NetAPI::Obtener_Dominio(), QString("GRUPO"));
        s.messageGroup.clear();
        QVERIFY(s.save());
        // Else the machine's DNS domain, which a test machine may lack.
        QCOMPARE(NetAPI::Obtener_Dominio(), NetAPI::convertirNombre(QHostInfo::localDomainName()));
    }
};

QTEST_MAIN(TstNetAPI)
#include "tst_netapi.moc"
