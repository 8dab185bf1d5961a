#include "Clients.h"
#include "Core.h"
#include "DbError.h"
#include "Holgura.h"
#include "RegistroPrueba.h"
#include "ScriptedBoxes.h"
#include "ServidorPrivado.h"
#include "Settings.h"

#include <QElapsedTimer>
#include <QLineEdit>

using namespace Prueba;

// The server stops answering while a person works in the owners registry
// (a server that hangs, here one of the test's own, paused): the change
// ends within the time-outs with the error box, nothing of it is written,
// and once the server answers again the same change works.
class TstServidorPausado : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServidorPrivado> servidor;

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        servidor = std::make_unique<ServidorPrivado>();
        QVERIFY2(servidor->ok(), qPrintable(servidor->fallo()));
        QVERIFY(servidor->servirAlPrograma(TestDatabases::schemaPath(true)));
        registerClientWindows();
        registerUserWindows();
    }
    void cleanupTestCase()
    {
        closeAll();
        servidor.reset();
    }

    // A registry window opened while the server hangs. What it reads to open (its boxes' column
    // lengths, read once by the first window that asks) meets the time-out any statement meets,
    // a save's included: it ends within it with one box in the window's own words, and the
    // window is not made, so no empty one is left open; a window that reads nothing to open
    // opens and says nothing. (First in this program: the lengths are read once in a program's
    // life, and a failed reading reads nothing.)
    void aRegistryOpenedWhileTheServerHangsSaysWhatItCouldNotRead_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("noLeido"); // empty: it reads nothing to open
        QTest::newRow("owners") << "Add_Propietarios"
                                << "No se pudieron leer los propietarios";
        QTest::newRow("animals") << "Add_Mascota"
                                 << "No se pudieron leer las mascotas";
        QTest::newRow("breeds") << "FrmRaza"
                                << "No se pudieron leer las razas";
        QTest::newRow("users") << "Nominas"
                               << "No se pudieron leer los usuarios";
        QTest::newRow("species") << "FrmEspecies" << QString();
    }
    void aRegistryOpenedWhileTheServerHangsSaysWhatItCouldNotRead()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, noLeido);
        closeAll();
        login();
        QVERIFY(servidor->pausar());
        struct Reanudar
        {
            ServidorPrivado &s;
            ~Reanudar() { s.reanudar(); }
        } reanudar{*servidor};
        ScriptedBoxes boxes;
        QElapsedTimer t;
        t.start();
        QWidget *w = WindowRegistry::show(ventana);
        const qint64 ms = t.elapsed();
        servidor->reanudar();
        QVERIFY2(ms < 2000 + Holgura::cargaMs,
                 qPrintable(QString("%1 opened after %2 ms with the server paused, for a "
                                    "time-out of 2 s")
                                .arg(ventana)
                                .arg(ms)));
        if (noLeido.isEmpty()) {
            QVERIFY(w && w->isVisible());
            QCOMPARE(boxes.count(), 0);
        } else {
            QVERIFY(!w && !WindowRegistry::find(ventana));
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt,
                     noLeido + ": se perdió la comunicación con el servidor (Error 2013)");
            QCOMPARE(boxes.last().estilo, 16);
            QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            ServidorPrivado::leerSiResponde("select count(*) from propietarios").isValid(),
            Holgura::esperaMs);
    }
    // Once the server answers, each of them opens, with nothing to say.
    void theRegistriesOpenOnceTheServerAnswers()
    {
        closeAll();
        login();
        ScriptedBoxes boxes;
        for (const char *ventana : {"Add_Propietarios", "Add_Mascota", "FrmRaza", "Nominas"}) {
            QWidget *w = WindowRegistry::show(ventana);
            QVERIFY2(w && w->isVisible(), ventana);
        }
        QCOMPARE(boxes.count(), 0);
    }

    void aChangeWhileTheServerHangsEndsWithinTheBoundAndLeavesNothing()
    {
        login();
        Recordset(QStringLiteral("Conexion"))
            .open(
                "insert into propietarios (cedulapk, nombre, apellido, status, tipo_precio) values "
                "('V-1', 'Ana', 'Rojas', 'activo', 1)");
        Recordset(QStringLiteral("Conexion"))
            .open("insert into mascotas (nombre, cedulafk) values ('Max', 'V-1')");
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        clickCell(w, gridRow(w, 0, "V-1"), 0);
        typeIn(w, "Cedula", "V-2");
        typeIn(w, "Ocupacion", "Chef");
        typeIn(w, "Direccion", "Calle 1");

        boxes.clear();
        QVERIFY(servidor->pausar());
        QElapsedTimer t;
        t.start();
        press(w, "bton_modificar");
        const qint64 ms = t.elapsed();
        servidor->reanudar();
        QVERIFY2(
            ms < 2000 + Holgura::cargaMs,
            qPrintable(QString("the change ended after %1 ms with the server paused").arg(ms)));
        // The question asked before the change, then one box for the failure.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt,
                 QString("Los datos no fueron modificados: se perdió la comunicación con el "
                         "servidor (Error 2013)"));
        QCOMPARE(boxes.last().estilo, 16);

        // The program answers again, and nothing of the change was written.
        QTRY_COMPARE_WITH_TIMEOUT(
            ServidorPrivado::leerSiResponde(
                "select group_concat(concat(cedulapk, ':', coalesce(ocupacion, ''))) "
                "from propietarios")
                .toString(),
            QString("V-1:"), Holgura::esperaMs);
        QCOMPARE(ServidorPrivado::leerSiResponde("select cedulafk from mascotas").toString(),
                 QString("V-1"));
        boxes.clear();
        press(w, "bton_modificar");
        QCOMPARE(boxes.last().prompt, QString("Propietario Modificado"));
        QCOMPARE(ServidorPrivado::leerSiResponde(
                     "select concat(cedulapk, ':', ocupacion) from propietarios")
                     .toString(),
                 QString("V-2:Chef"));
        QCOMPARE(ServidorPrivado::leerSiResponde("select cedulafk from mascotas").toString(),
                 QString("V-2"));
    }

    // The owners registry opened while the server hangs, and its search asked for: the
    // registry reads its owners when first used, so the clerk reads one box, in Spanish, with
    // the number kept, however many of its statements met the fault; once the server answers
    // the same search lists the owners.
    void aWindowUsedWhileTheServerHangsSaysSoOnce()
    {
        closeAll();
        login();
        ScriptedBoxes boxes;
        QVERIFY(servidor->pausar());
        QElapsedTimer t;
        t.start();
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        const qint64 ms = t.elapsed();
        servidor->reanudar();
        // Two of the server's 2 s time-outs, and what a loaded machine adds.
        QVERIFY2(ms < 2 * 2000 + Holgura::cargaMs,
                 qPrintable(QString("opening the registry and its search ended after %1 ms with "
                                    "the server paused, for a time-out of 2 s")
                                .arg(ms)));
        QStringList criticas;
        for (const auto &b : boxes.boxes())
            if (b.estilo == 16)
                criticas << b.prompt;
        QCOMPARE(criticas.size(), 1);
        QVERIFY2(
            criticas.first().endsWith("se perdió la comunicación con el servidor (Error 2013)"),
            qPrintable(criticas.first()));

        QTRY_VERIFY_WITH_TIMEOUT(
            ServidorPrivado::leerSiResponde("select count(*) from propietarios").isValid(),
            Holgura::esperaMs);
        closeAll();
        login();
        boxes.clear();
        w = open("Add_Propietarios");
        press(w, "Buscar");
        QVERIFY(gridRow(w, 0, "V-2") >= 0);
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(TstServidorPausado)
#include "tst_servidor_pausado.moc"
