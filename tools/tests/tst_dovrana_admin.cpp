#include "Claves.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QFile>

#include <QProcess>
#include <QTest>

// The installation tool run as the scripts run it, on the test databases.
class TstDovranaAdmin : public QObject
{
    Q_OBJECT

    static int addUser(const QStringList &options)
    {
        QProcess p;
        p.start(QStringLiteral(DOVRANA_ADMIN), QStringList{"add-user"} + options);
        p.write("clave\n");
        p.closeWriteChannel();
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitCode();
    }

private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init() { TestDatabases::reset({"usuarios"}); }

    void addUserTakesAnIdentityNumberNoOtherUserHas()
    {
        QCOMPARE(addUser({"--login", "ana", "--name", "Ana", "--level", "Admin", "--cedula", "5"}),
                 0);
        QCOMPARE(TestDatabases::scalar("select cedula from usuarios where login = 'ana'").toInt(),
                 5);
        // The same number for another user, or none at all, adds nobody.
        QCOMPARE(addUser({"--login", "eva", "--name", "Eva", "--level", "Admin", "--cedula", "5"}),
                 1);
        QCOMPARE(addUser({"--login", "eva", "--name", "Eva", "--level", "Admin"}), 2);
        QCOMPARE(addUser({"--login", "eva", "--name", "Eva", "--level", "Admin", "--cedula", "x"}),
                 2);
        QCOMPARE(TestDatabases::scalar("select count(*) from usuarios").toInt(), 1);
    }

    // The maintenance secrets reach the settings file only as hashes; a code
    // that is not five digits is refused and changes nothing.
    void setMaintenanceKeepsOnlyHashes()
    {
        const auto run = [](const QByteArray &input) {
            QProcess p;
            p.start(QStringLiteral(DOVRANA_ADMIN), QStringList{"set-maintenance", "Mant"});
            p.write(input);
            p.closeWriteChannel();
            return p.waitForFinished(30000) ? p.exitCode() : -1;
        };
        QCOMPARE(run("Clave-Mant7\n24680\n"), 0);
        QFile f(WorkstationSettings::filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        f.close();
        QVERIFY(!written.contains("Clave-Mant7"));
        QVERIFY(!written.contains("24680"));
        const WorkstationSettings s = WorkstationSettings::load();
        QCOMPARE(s.mantenimientoUsuario, QString("Mant"));
        QVERIFY(Claves::coincide("Clave-Mant7", s.mantenimientoClave));
        QVERIFY(Claves::coincide("24680", s.mantenimientoCodigo));
        QVERIFY(!s.server.account.isEmpty()); // the connections stay as they were
        for (const QByteArray &bad : {QByteArray("x\n1234\n"), QByteArray("x\n12a45\n"),
                                      QByteArray("x\n123456\n")})
            QCOMPARE(run(bad), 2);
        QVERIFY(Claves::coincide("Clave-Mant7", WorkstationSettings::load().mantenimientoClave));
    }
};

QTEST_MAIN(TstDovranaAdmin)
#include "tst_dovrana_admin.moc"
