// scripts/setup on a machine whose MariaDB service may be the clinic's
// server: the service is stopped only when that run installed it, and the
// technician is told why one left running does not matter. The machine's
// package tools, its service manager and the build are stand-ins here that
// write down what they were asked to do.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TstPreparacion : public QObject
{
    Q_OBJECT

    static bool escribir(const QString &ruta, const QByteArray &texto)
    {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size() &&
               f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private slots:
    void theServiceIsStoppedOnlyWhenThisRunInstalledIt_data()
    {
        QTest::addColumn<QString>("faltan"); // packages not installed before the run
        QTest::addColumn<bool>("activo");    // the service runs
        QTest::addColumn<bool>("detenido");
        QTest::addColumn<QString>("aviso"); // what the technician reads of it, or "" for nothing
        QTest::newRow("there before, other packages installed")
            << "clang-format poppler-utils" << true << false << "sigue en marcha";
        QTest::newRow("installed by this run")
            << "mariadb-server clang-format" << true << true << "se detiene el servicio mariadb";
        QTest::newRow("installed by this run, not running")
            << "mariadb-server" << false << false << "";
        QTest::newRow("nothing to install") << "" << true << false << "";
    }
    void theServiceIsStoppedOnlyWhenThisRunInstalledIt()
    {
        QFETCH(QString, faltan);
        QFETCH(bool, activo);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bin = dir.path();
        const QString registro = bin + "/registro";
        QVERIFY(escribir(bin + "/dpkg-query", "#!/bin/sh\n"
                                              "for p; do :; done\n"
                                              "case \" $FALTAN \" in *\" $p \"*) exit 1;; esac\n"
                                              "printf 'install ok installed'\n"));
        QVERIFY(escribir(bin + "/apt-get", "#!/bin/sh\necho \"apt-get $*\" >>\"$REGISTRO\"\n"));
        QVERIFY(escribir(bin + "/systemctl", "#!/bin/sh\n"
                                             "echo \"systemctl $*\" >>\"$REGISTRO\"\n"
                                             "[ \"$1\" = is-active ] && exit $INACTIVO\n"
                                             "exit 0\n"));
        QVERIFY(escribir(bin + "/sudo", "#!/bin/sh\nexec \"$@\"\n"));
        QVERIFY(escribir(bin + "/cmake", "#!/bin/sh\nexit 0\n"));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", bin + ':' + env.value("PATH"));
        env.insert("FALTAN", faltan);
        env.insert("INACTIVO", activo ? "0" : "3");
        env.insert("REGISTRO", registro);
        env.insert("DOVRANA_BUILD_DIR", bin + "/build");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(DOVRANA_SOURCE_DIR "/scripts/setup"), {"dovrana"});
        QVERIFY(p.waitForFinished(30000));
        const QString dicho = QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitCode() == 0, qPrintable(dicho));
        QFile r(registro);
        const QString hecho = r.open(QIODevice::ReadOnly) ? QString::fromUtf8(r.readAll()) : "";

        QCOMPARE(hecho.contains("apt-get install"), !faltan.isEmpty());
        QFETCH(bool, detenido);
        QVERIFY2(hecho.contains("systemctl stop mariadb") == detenido, qPrintable(hecho));
        QFETCH(QString, aviso);
        if (aviso.isEmpty())
            QVERIFY2(!dicho.contains("servicio mariadb"), qPrintable(dicho));
        else
            QVERIFY2(dicho.contains(aviso), qPrintable(dicho));
    }
};

QTEST_GUILESS_MAIN(TstPreparacion)
#include "tst_preparacion.moc"
