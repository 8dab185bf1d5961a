#include "TestDatabases.h"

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
};

QTEST_MAIN(TstDovranaAdmin)
#include "tst_dovrana_admin.moc"
