// The sale's customer boxes, in the charge frame and in the pending save
// frame, store what a person can type of what was pasted into them.
#include "Core.h"
#include "Gui.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Pegados.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"
#include "VentaPrueba.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QTest>

using namespace VentaPrueba;

// Each row sells one product, opens one of the two customer frames, enters a new customer's key,
// pastes the name and saves. The name is then read back from propietarios, so the check covers
// what was stored and not what the box shows.
class TstVentaPegados : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { iniciarVentanas(); }
    void init()
    {
        // Both the stored tables and the temp_ buffers are reset before each row: the test expects
        // exactly one invoice or pending invoice, and V-4444 has to be a customer not yet known.
        TestDatabases::reset({"productos",
                              "categoria",
                              "usuarios",
                              "iva",
                              "precios",
                              "nu_factura",
                              "nu_facturaporcobrar",
                              "facturas_fpc",
                              "facturasporcobrar",
                              "propietarios",
                              "facturas",
                              "ventas",
                              "venta_productos",
                              "pagos",
                              "servicios_proveedores",
                              "inventario_fiscal",
                              "libro_ventas",
                              "configuracion",
                              "temp_venta",
                              "temp_servicios_proveedores",
                              "temp_pagos"});
        TestDatabases::exec("update iva set por_iva=12");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0)");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('P10', 'Diez', 'COLLAR', 4, 10, 'NO', 10, 10, 10, 10, 1, '', 1, 0, 0, 0)");
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
        // Set again for each row, after the connections open, because cleanup calls
        // Module_variable::limpiar.
        sesion().Nivel_Usuario = "Admin";
        sesion().Id_Usuario = 3;
    }
    void cleanup()
    {
        // Order matters here: windows are unloaded, then their deferred deletes are delivered by
        // hand, since no event loop is sure to run between rows. Only then are the connections
        // closed, so no window outlives them.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
    }

    // A new customer's name pasted into either frame: the owner stored with
    // what a person can type of it, cut to its column.
    void aPastedCustomerNameIsStoredAsAPersonCanTypeIt_data()
    {
        QTest::addColumn<bool>("cobro");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("guardado");
        // Each paste case runs once per frame. The frame's name is part of the row's name, which
        // tells the two runs of a case apart in the results.
        for (bool cobro : {true, false})
            for (const auto &c : Pegados::casos(255, false))
                QTest::addRow("%s, %s", cobro ? "charge" : "pending save", c.nombre)
                    << cobro << c.pegado << c.guardado;
    }
    void aPastedCustomerNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(bool, cobro);
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        sesion().Id_Mascota = 5;
        entrarLinea(w, "P10", "1");
        procesar(w);
        if (cobro) {
            clickOn(w, "boton_cobrar");
        } else {
            // The answer is queued before the click, because the click itself raises the question
            // and would not return until it is answered.
            boxes.answerYes();
            clickOn(w, "Boton_mover");
        }
        // The two frames number their boxes alike, 0 for the key and 1 for the name, so one
        // pattern serves both: arg(1) gives Text_Datos_1 or Text_Datos_PorCobrar_1.
        const QString caja = cobro ? "Text_Datos_%1" : "Text_Datos_PorCobrar_%1";
        QLineEdit *clave = box(w, caja.arg(0));
        QVERIFY(clave->hasFocus());
        // The charge frame gets the digits alone and the pending frame gets the prefix too, yet
        // both must store the owner under V-4444, the key the last query looks for.
        QTest::keyClicks(clave, cobro ? "4444" : "V-4444");
        enterOn(w, caja.arg(0));
        Pegados::pegar(box(w, caja.arg(1)), pegado);
        if (cobro) {
            // Only the charge needs a payment before it can be accepted. 150 is well above the
            // price of 10, even with 12 percent added (11.20).
            pagar(w, "150");
            clickOn(w, "boton_aceptar");
            QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
        } else {
            clickOn(w, "botonctaporcobrar");
            QCOMPARE(TestDatabases::scalar("select count(*) from facturas_fpc").toInt(), 1);
        }
        // Read after the count of saved invoices, so a sale that was not stored fails there and is
        // not mistaken for a wrongly cut name.
        QCOMPARE(TestDatabases::scalar("select nombre from propietarios where cedulapk = 'V-4444'")
                     .toString(),
                 guardado);
    }
};

QTEST_MAIN(TstVentaPegados)
#include "tst_venta_pegados.moc"
