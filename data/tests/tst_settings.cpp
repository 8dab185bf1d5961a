/*
 * Exercises the workstation's settings file from writing to reading back, the checks that judge
 * its content, presence and permissions, and the hashing of passwords. Tests that go through the
 * default location point XDG_CONFIG_HOME at a temporary directory first; the others hand a path in
 * such a directory straight to the check. Refusals arrive as text through refusal(), so an empty
 * string stands for a pass, both in the results and in the fault columns of the data tables.
 */
#include "Claves.h"
#include "Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a check refused, or nothing when it passed.
QString refusal(const Resultado<void> &r)
{
    return r ? QString() : r.rechazo().texto;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a method once per row
// of the table its _data partner fills. XDG_CONFIG_HOME is process-wide and stays set after a test
// ends, so a new test that uses filePath() must set it to its own directory.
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

        // The password carries ; and =, which have a meaning of their own in an INI file, so it
        // comes back whole only if saving and loading agree on how to quote it.
        s.server = {"servidor-clinica", 3307, "", "recepcion", "p@ss;word=1"};
        s.local = {"localhost", 3306, "/tmp/x.sock", "puesto", "otra", true};
        s.local.timeout = 30;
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
        QCOMPARE(r.local.timeout, 30);
        // The time-outs no file names.
        QCOMPARE(r.server.timeout, 10);
        QCOMPARE(r.server.lockTimeout, 8);
        QCOMPARE(r.server.connectTimeout, 5);
        // What the program writes, it takes at start.
        const QString fault = refusal(WorkstationSettings::check());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A file that cannot be used is named with what is wrong in it, before
    // anything is tried with it.
    void faultsOfTheFileAreNamed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault"); // empty: the file is sound
        QByteArray random(512, 0);
        // Stepping by 7919, which is 239 modulo 256 and odd, walks through every byte value: 13,
        // 252, 235 and so on. The 512 bytes thus hold each value twice, NUL included, and are the
        // same on every run.
        for (int i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + 13) % 256);
        QTest::newRow("random bytes") << random << "no es un archivo de texto";
        QTest::newRow("a line of nothing")
            << QByteArray("[server]\nhost=a\nesto no\n") << "la línea 3 no es";
        // The length is given because a QByteArray built from a bare literal would stop at the
        // NUL; 9 bytes for the first line and 8 for the second make 17.
        QTest::newRow("a NUL in a line")
            << QByteArray("[server]\nho\0st=a\n", 17) << "la línea 2 no es";
        QTest::newRow("port not a number")
            << QByteArray("[messages]\nport=abc\n")
            << "en [messages], port=abc no es válido: debe ser un puerto de 1 a 65535";
        QTest::newRow("port zero")
            << QByteArray("[server]\nport=0\n") << "en [server], port=0 no es válido";
        QTest::newRow("port too high")
            << QByteArray("[workstation]\nport=65536\n") << "port=65536 no es válido";
        QTest::newRow("time-out of no seconds")
            << QByteArray("[server]\ntimeout=0\n")
            << "en [server], timeout=0 no es válido: debe ser segundos";
        // A session that waits no time for a lock fails every write that meets one.
        QTest::newRow("workstation lock time-out of no seconds")
            << QByteArray("[workstation]\nlock_timeout=0\n")
            << "en [workstation], lock_timeout=0 no es válido: debe ser segundos";
        QTest::newRow("connect time-out not a number")
            << QByteArray("[server]\nconnect_timeout=5s\n")
            << "en [server], connect_timeout=5s no es válido";
        QTest::newRow("sound file")
            << QByteArray("; comment\n[server]\nhost=a b\nport= 3307 \ntimeout=4\n\n"
                          "[messages]\nport=65535\nredes=10.0.0.0/8, 10.8.0.0/16\n")
            << "";
    }
    void faultsOfTheFileAreNamed()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath("dovrana.conf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const QString error = refusal(WorkstationSettings::check(path));
        // Both must be empty or both filled: a sound file that is refused fails here, and so does
        // a faulty one that passes. The text itself is matched below as a fragment, so a row may
        // give only part of the message.
        QCOMPARE(error.isEmpty(), fault.isEmpty());
        if (fault.isEmpty())
            return;
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY2(error.contains(fault), qPrintable(error));
    }

    void anUnreadableOrMissingFile()
    {
        QTemporaryDir dir;
        // A missing file is no fault to check(); reporting it is left to checkPresent().
        QVERIFY(WorkstationSettings::check(dir.filePath("missing.conf")));
        const QString path = dir.filePath("dovrana.conf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[server]\nhost=a\n");
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::Permissions()));
        // Root, for one, can open the file in spite of its empty permissions; the refusal could
        // then not occur, so the test is skipped.
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("the test runs with rights that read any file");
        const QString error = refusal(WorkstationSettings::check(path));
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(path) && error.contains("no se puede leer"), qPrintable(error));
    }

    // A file that is not there, or holds no group and no value, is named
    // with what makes it; a file with something in it passes (whether it
    // makes sense is check()'s).
    void aMissingOrEmptyFileIsNamed_data()
    {
        QTest::addColumn<QByteArray>("contents"); // "-": no file at all
        QTest::addColumn<QString>("fault");       // empty: passes
        QTest::newRow("missing") << QByteArray("-") << "no existe";
        QTest::newRow("empty") << QByteArray() << "está vacío";
        QTest::newRow("blank lines") << QByteArray("\n  \n\t\n") << "está vacío";
        QTest::newRow("comments only") << QByteArray("; ajustes\n# nada\n") << "está vacío";
        QTest::newRow("a group") << QByteArray("[server]\n") << QString();
        QTest::newRow("a value") << QByteArray("# puesto\n[server]\nhost=a\n") << QString();
    }
    void aMissingOrEmptyFileIsNamed()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath("dovrana.conf");
        // The block closes the file, and so flushes it, before checkPresent() reads it. An empty
        // array still creates a file of no bytes, which is why a missing one needs the mark "-".
        if (contents != "-") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        const QString error = refusal(WorkstationSettings::checkPresent(path));
        QCOMPARE(error.isEmpty(), fault.isEmpty());
        if (fault.isEmpty())
            return;
        QVERIFY2(error.startsWith(QString("El archivo de configuración %1 %2. ").arg(path, fault)),
                 qPrintable(error));
        QVERIFY2(error.contains("dovrana-admin configure") && error.contains("scripts/run"),
                 qPrintable(error));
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
        // setValue() may leave the change in memory; sync() writes it out at once, so the next
        // calls work on the edited file.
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
        // A file of another owner is left unaltered: with 0644 it is refused and keeps its mode,
        // while with 0600 it passes as it is.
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
            // Run as root, the rows marked mine use a file owned by root, and the others hand it
            // to uid 65534, which differs from the caller's.
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another owner");
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        }
        const QString reason = refusal(WorkstationSettings::checkPermissions(path));
        QCOMPARE(reason.isEmpty(), accepted);
        if (!accepted)
            QVERIFY(reason.contains(path));
        struct stat st;
        QCOMPARE(::stat(name.constData(), &st), 0);
        // Masking with 0777 drops the file type from st_mode, leaving the bits the table gives,
        // such as 0600.
        QCOMPARE(int(st.st_mode & 0777), modeAfter);
        QVERIFY(WorkstationSettings::checkPermissions(dir.filePath("missing.conf")));
    }

    // cifrar() salts each hash, so two hashes of one password differ and can't be compared as
    // text; coincide() takes the typed password first and the stored hash second. The near misses
    // show that a missing last character, a capital and a trailing space each count.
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

// The guiless main builds a QCoreApplication, so the tests need no display. The .moc include is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
