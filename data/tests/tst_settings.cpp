#include "Claves.h"
#include "Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TstSettings : public QObject
{
    Q_OBJECT
private slots:
    void savedOwnerOnlyAndReadBack()
    {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QCOMPARE(WorkstationSettings::filePath(), dir.path() + "/dovrana/dovrana.conf");

        WorkstationSettings s = WorkstationSettings::load();
        QCOMPARE(s.server.host, QString("localhost"));
        QCOMPARE(s.server.port, 3306);
        QCOMPARE(s.messagePort, 1234);

        s.server = {"servidor-clinica", 3307, "", "recepcion", "p@ss;word=1"};
        s.local = {"localhost", 3306, "/tmp/x.sock", "puesto", "otra", true};
        s.messagePort = 4321;
        QVERIFY(s.save());
        QFile f(WorkstationSettings::filePath());
        QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                    QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        WorkstationSettings r = WorkstationSettings::load();
        QCOMPARE(r.server.host, QString("servidor-clinica"));
        QCOMPARE(r.server.port, 3307);
        QCOMPARE(r.server.password, QString("p@ss;word=1"));
        QCOMPARE(r.local.socket, QString("/tmp/x.sock"));
        QCOMPARE(r.local.account, QString("puesto"));
        QVERIFY(r.local.compress);
        QVERIFY(!r.server.compress);
        QCOMPARE(r.messagePort, 4321);
    }

    void theWorkstationIdentityIsWrittenOnceAndStays()
    {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        WorkstationSettings s;
        QVERIFY(s.save());
        const QString id = WorkstationSettings::identidadEstacion();
        QVERIFY(!id.isEmpty());
        QSettings f(WorkstationSettings::filePath(), QSettings::IniFormat);
        QCOMPARE(f.value("estacion/id").toString(), id);
        f.setValue("estacion/id", "caja-2");
        f.sync();
        QCOMPARE(WorkstationSettings::identidadEstacion(), QString("caja-2"));
        QVERIFY(s.save()); // saving the connections keeps it
        QCOMPARE(WorkstationSettings::identidadEstacion(), QString("caja-2"));
        QCOMPARE(QFile(WorkstationSettings::filePath()).permissions() & QFileDevice::ReadOther,
                 QFileDevice::Permissions());
    }

    void aFileOthersCanReadIsTightenedOrRefused_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("modeAfter");
        QTest::newRow("owner only") << 0600 << true << true << 0600;
        QTest::newRow("readable by all, mine") << 0644 << true << true << 0600;
        QTest::newRow("group may write, mine") << 0620 << true << true << 0600;
        QTest::newRow("readable by all, another's") << 0644 << false << false << 0644;
        QTest::newRow("owner only, another's") << 0600 << false << true << 0600;
    }
    void aFileOthersCanReadIsTightenedOrRefused()
    {
        QFETCH(int, mode);
        QFETCH(bool, mine);
        QFETCH(bool, accepted);
        QFETCH(int, modeAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath("dovrana.conf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[server]\npassword=x\n");
        f.close();
        const QByteArray name = QFile::encodeName(path);
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
        if (!mine) {
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another owner");
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        }
        QString reason;
        QCOMPARE(WorkstationSettings::checkPermissions(&reason, path), accepted);
        QCOMPARE(reason.isEmpty(), accepted);
        if (!accepted)
            QVERIFY(reason.contains(path));
        struct stat st;
        QCOMPARE(::stat(name.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), modeAfter);
        QVERIFY(WorkstationSettings::checkPermissions(nullptr, dir.filePath("missing.conf")));
    }

    void passwordHashes()
    {
        const QString h = Claves::cifrar("ñandú 123");
        QVERIFY(h.startsWith("$argon2id$"));
        QVERIFY(!h.contains("ñandú"));
        QVERIFY(Claves::coincide("ñandú 123", h));
        QVERIFY(!Claves::coincide("ñandú 12", h));
        QVERIFY(!Claves::coincide("Ñandú 123", h));
        QVERIFY(!Claves::coincide("ñandú 123 ", h));
        QVERIFY(Claves::cifrar("x") != Claves::cifrar("x")); // a salt of its own each time
        // A stored text that is not a hash (a plain password) never matches.
        QVERIFY(!Claves::coincide("secreto", "secreto"));
        QVERIFY(!Claves::coincide("", ""));
    }
};

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
