#include "Core.h"
#include "DbError.h"
#include "Holgura.h"
#include "Modulo_Abrir.h"
#include "Recordset.h"
#include "RegistroPrueba.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "ServidorPrivado.h"
#include "Settings.h"
#include "VentaPrueba.h"

#include <QElapsedTimer>
#include <memory>

using namespace VentaPrueba;

// The server stops answering (one of the test's own, paused) when the clerk presses ACEPTAR
// on a sale ready to be stored: the action ends within the time-outs with one box, in
// Spanish, saying that the invoice was not stored; nothing of it is on the server, the sale
// stays on the screen, and once the server answers the same ACEPTAR stores it once.
class TstVentaServidorPausado : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServidorPrivado> servidor;

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        qputenv("DOVRANA_REPORTS_DIR", DOVRANA_SOURCE_DIR "/Reportes");
        servidor = std::make_unique<ServidorPrivado>();
        QVERIFY2(servidor->ok(), qPrintable(servidor->fallo()));
        QVERIFY(servidor->servirAlPrograma(TestDatabases::schemaPath(true)));
        TestDatabases::reset({"temp_venta", "temp_servicios_proveedores", "temp_pagos"});
        registerCoreWindows();
        registerSalesWindows();
        Prueba::login();
        for (const char *sql :
             {"insert into categoria (cod_categoria, categoria, porcentaje) values (1, 'GASAS', 0)",
              "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
              "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, "
              "id_tipoproducto, porcentaje, porcentajeb, porcentajec) values ('E1', 'Exento', "
              "'GASA', 5, 10, 'SI', 100, 100, 100, 100, 1, '', 1, 0, 0, 0)"})
            Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, QString::fromLatin1(sql), {});
        Prueba::login();
        sesion().Id_Usuario = 1;
    }
    void cleanupTestCase()
    {
        Prueba::closeAll();
        servidor.reset();
    }

    void acceptWhileTheServerHangsStoresNothingAndSaysItOnce()
    {
        QWidget *w = abrirVenta();
        entrarLinea(w, "E1", "1");
        procesar(w);
        clickOn(w, "boton_cobrar");
        teclearCliente(w);
        pagar(w, "100");
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());

        ScriptedBoxes boxes;
        QVERIFY(servidor->pausar());
        QElapsedTimer t;
        t.start();
        clickOn(w, "boton_aceptar");
        const qint64 ms = t.elapsed();
        servidor->reanudar();
        // Two of the server's 2 s time-outs, and what a loaded machine adds.
        QVERIFY2(ms < 2 * 2000 + Holgura::cargaMs,
                 qPrintable(QString("ACEPTAR ended after %1 ms with the server paused, for a "
                                    "time-out of 2 s")
                                .arg(ms)));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La factura no fue guardada: se perdió la comunicación con el servidor "
                         "(Error 2013)"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Verificación de la Información"));

        // Nothing of it on the server; the sale is still on the screen.
        QTRY_VERIFY_WITH_TIMEOUT(
            ServidorPrivado::leerSiResponde("select count(*) from facturas").isValid(),
            Holgura::esperaMs);
        QCOMPARE(ServidorPrivado::leerSiResponde("select count(*) from facturas").toInt(), 0);
        QCOMPARE(ServidorPrivado::leerSiResponde("select count(*) from ventas").toInt(), 0);
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 1);

        boxes.clear();
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        clickOn(w, "boton_aceptar");
        QCOMPARE(ServidorPrivado::leerSiResponde("select count(*) from facturas").toInt(), 1);
        for (const Mensajes::Caja &c : boxes.boxes())
            QVERIFY2(c.estilo != 16, qPrintable(c.prompt));
    }
};

QTEST_MAIN(TstVentaServidorPausado)
#include "tst_venta_servidor_pausado.moc"
