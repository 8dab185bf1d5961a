/*
 * Checks which peer addresses MessageListener accepts, and that an open main window keeps a row
 * for this workstation in the estaciones table. The address tests call alcanza directly, with
 * extra networks parsed by leerRedes from a literal or from the settings file. The last test opens
 * MDI_ppal, compares the table with the port its listener really got, then closes the window in
 * two ways. All of them share the settings file and test database prepared once by initTestCase.
 */
#include "Core.h"
#include "MDI_ppal.h"
#include "MessageListener.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QTest>

// Who may send this workstation a message, and how the other workstations
// learn where it listens.
class TstMessageNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        // Port 0 is a request, not a port number, so the last test has to ask the listener for its
        // port instead of reading this setting.
        WorkstationSettings s = WorkstationSettings::load();
        s.messagePort = 0; // any free port
        QVERIFY(s.save());
        registerMainWindow();
    }

    void onlyTheClinicsNetworksAreHeard_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<bool>("heard");
        QTest::addColumn<bool>("heardWithExtra"); // with messages/redes "8.8.8.0/24"
        QTest::newRow("loopback") << "127.0.0.1" << true << true;
        QTest::newRow("loopback, IPv4 seen as IPv6") << "::ffff:127.0.0.1" << true << true;
        QTest::newRow("IPv6 loopback") << "::1" << true << true;
        QTest::newRow("10/8") << "10.1.2.3" << true << true;
        // A /12 fixes the top four bits of the second byte: 16 to 31 share 0001, while 32 is 0010
        // and falls outside.
        QTest::newRow("172.16/12, last of it") << "172.31.0.1" << true << true;
        QTest::newRow("172.32 is outside 172.16/12") << "172.32.0.1" << false << false;
        QTest::newRow("192.168/16") << "192.168.5.5" << true << true;
        QTest::newRow("link-local") << "169.254.1.1" << true << true;
        QTest::newRow("IPv6 link-local") << "fe80::1" << true << true;
        QTest::newRow("IPv6 unique local") << "fc00::1" << true << true;
        QTest::newRow("public") << "8.8.8.8" << false << true;
        QTest::newRow("public, IPv4 seen as IPv6") << "::ffff:8.8.8.8" << false << true;
        QTest::newRow("public next to the listed network") << "8.8.9.1" << false << false;
        QTest::newRow("IPv6 public") << "2001:db8::1" << false << false;
    }
    void onlyTheClinicsNetworksAreHeard()
    {
        QFETCH(QString, peer);
        QFETCH(bool, heard);
        QFETCH(bool, heardWithExtra);
        const QHostAddress a(peer);
        // QHostAddress is null for text it cannot parse; without this check a mistyped row could
        // pass as a peer that is not heard.
        QVERIFY(!a.isNull());
        QCOMPARE(MessageListener::alcanza(a), heard);
        QCOMPARE(MessageListener::alcanza(a, MessageListener::leerRedes("8.8.8.0/24")),
                 heardWithExtra);
    }

    void theSettingsListOfNetworksIsRead()
    {
        // A hand-written list, with an entry that is no network among them.
        QFile f(WorkstationSettings::filePath());
        // Append keeps the settings saved by initTestCase.
        QVERIFY(f.open(QIODevice::Append));
        f.write("\n[messages]\nredes=8.8.8.0/24, nonsense, 2001:db8::/32\n");
        f.close();
        const QString redes = WorkstationSettings::load().messageNetworks;
        const QList<MessageListener::Red> r = MessageListener::leerRedes(redes);
        // The entry that is no network is dropped without spoiling its neighbours, and the blanks
        // after the commas do no harm.
        QCOMPARE(r.size(), 2);
        QVERIFY(MessageListener::alcanza(QHostAddress("8.8.8.200"), r));
        QVERIFY(MessageListener::alcanza(QHostAddress("2001:db8::1"), r));
        QVERIFY(!MessageListener::alcanza(QHostAddress("8.8.4.4"), r));
        // The list would otherwise stay in the file for the next test; loading again proves that
        // an empty list replaces the hand-written one.
        WorkstationSettings s = WorkstationSettings::load();
        s.messageNetworks.clear();
        QVERIFY(s.save());
        QCOMPARE(WorkstationSettings::load().messageNetworks, QString());
    }

    void theMainWindowAnnouncesItselfWhileItListens_data()
    {
        QTest::addColumn<bool>("askedToExit"); // the exit question, or a close without it
        QTest::newRow("exit answered Yes") << true;
        QTest::newRow("closed without asking") << false;
    }
    void theMainWindowAnnouncesItselfWhileItListens()
    {
        QFETCH(bool, askedToExit);
        TestDatabases::reset({"estaciones", "configuracion"});
        Modulo_Abrir::Conectar_Servidor();
        const QString yo = WorkstationSettings::identidadEstacion();
        // Another workstation's row stays as it is.
        TestDatabases::exec("insert into estaciones values ('OTRA', '10.0.0.9', 1234, now())");

        auto *mdi = qobject_cast<MDI_ppal *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(mdi);
        auto *tcp = mdi->findChild<MessageListener *>("TCP");
        QVERIFY(tcp && tcp->isListening());
        // Matches a row with this name, the listener's actual port, some address, and a time at
        // most one minute old by the database's own clock.
        const QString fila =
            QString("select count(*) from estaciones where nombre = '%1' and puerto = %2 "
                    "and direccion <> '' and visto >= now() - interval 1 minute")
                .arg(yo)
                .arg(tcp->port());
        QCOMPARE(TestDatabases::scalar(fila).toInt(), 1);

        if (askedToExit) {
            ScriptedBoxes boxes;
            boxes.answerYes();
            QVERIFY(mdi->close());
            QCOMPARE(boxes.last().prompt, QString("Desea Salir del programa"));
        } else {
            mdi->closeWithoutAsking();
        }
        QCOMPARE(TestDatabases::scalar(
                     QString("select count(*) from estaciones where nombre = '%1'").arg(yo))
                     .toInt(),
                 0);
        // With this workstation's row gone, the one row left is OTRA.
        QCOMPARE(TestDatabases::scalar("select count(*) from estaciones").toInt(), 1);
        WindowRegistry::unloadAll();
        // Runs the deferred deletions now, since no event loop does it here, and before the
        // databases are closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
    }
};

QTEST_MAIN(TstMessageNetwork)
#include "tst_message_network.moc"
