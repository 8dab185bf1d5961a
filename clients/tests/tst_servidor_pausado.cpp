#include "Clients.h"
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

    // On the program's own connection; nothing while the server does not
    // answer yet.
    static QVariant scalar(const QString &sql)
    {
        try {
            Recordset r(QStringLiteral("Conexion"));
            r.open(sql);
            return r.field(0);
        } catch (const DbError &) {
            return {}; // asked again by the caller until it answers
        }
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        servidor = std::make_unique<ServidorPrivado>();
        QVERIFY2(servidor->ok(), qPrintable(servidor->fallo()));
        QVERIFY(servidor->cargar(TestDatabases::schemaPath(true)));
        WorkstationSettings s = WorkstationSettings::load();
        s.server = servidor->conexion();
        s.server.timeout = 2;
        s.server.lockTimeout = 1;
        s.server.connectTimeout = 1;
        QVERIFY(s.save());
        registerClientWindows();
    }
    void cleanupTestCase()
    {
        closeAll();
        servidor.reset();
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
        QVERIFY2(boxes.last().prompt.startsWith("Error 2013: "), qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);

        // The program answers again, and nothing of the change was written.
        QTRY_COMPARE_WITH_TIMEOUT(
            scalar("select group_concat(concat(cedulapk, ':', coalesce(ocupacion, ''))) "
                   "from propietarios")
                .toString(),
            QString("V-1:"), 20000);
        QCOMPARE(scalar("select cedulafk from mascotas").toString(), QString("V-1"));
        boxes.clear();
        press(w, "bton_modificar");
        QCOMPARE(boxes.last().prompt, QString("Propietario Modificado"));
        QCOMPARE(scalar("select concat(cedulapk, ':', ocupacion) from propietarios").toString(),
                 QString("V-2:Chef"));
        QCOMPARE(scalar("select cedulafk from mascotas").toString(), QString("V-2"));
    }
};

QTEST_MAIN(TstServidorPausado)
#include "tst_servidor_pausado.moc"
