// The sale's payment boxes take one amount above 0, to the cent, that the
// payment's columns hold: anything else is refused in the box with the
// window's message, and no payment row is written.
#include "Core.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "RecordingFiscal.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "VentaPrueba.h"
#include "mdFPCtrl.h"

#include <QComboBox>

using namespace VentaPrueba;

namespace {

// The payment buffer's rows: means and amount.
QList<std::pair<QString, double>> pagosGuardados()
{
    // Reads the local database in id order. A failed query ends the program through qFatal, so an
    // empty list means an empty table, never an unread one.
    QSqlQuery q(TestDatabases::local());
    if (!q.exec("select tipo, monto from temp_pagos order by id_temp_pago"))
        qFatal("temp_pagos");
    QList<std::pair<QString, double>> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toDouble()});
    return out;
}

} // namespace

// Takes the sale window from an empty sale to its charge step once per data row, then enters one
// amount as cash, card or cheque. Qt Test calls init and cleanup around each row, so tables,
// connections and the recording fiscal object are set up anew; a payment left over from one row
// would upset the next row's count.
class TstVentaLimites : public QObject
{
    Q_OBJECT
    std::shared_ptr<RecordingFiscal> m_fiscal;

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerCoreWindows();
        registerSalesWindows();
    }
    void init()
    {
        TestDatabases::reset({"productos", "categoria", "iva", "precios", "nu_factura",
                              "temp_venta", "temp_servicios_proveedores", "temp_pagos"});
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        TestDatabases::exec("update iva set por_iva=12");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'CONSULTAS', 0)");
        // One exempt product with 110 in all four prices. The accepted amounts, 0.5 and
        // 99999999999999.99, lie far below and far above it, so acceptance is tested apart from
        // what the sale comes to.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values ('C110', 'Consulta', 'CONSULTA', 0, 100, 'SI', 110, 110, 110, 110, 1, '', 1)");
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
        sesion().Nivel_Usuario = "Admin";
        m_fiscal = std::make_shared<RecordingFiscal>();
        mdFPCtrl::instalar(m_fiscal);
    }
    void cleanup()
    {
        // Windows close while the recording fiscal object is still installed; it is uninstalled
        // next, and the test's own reference goes last.
        Prueba::closeAll();
        mdFPCtrl::instalar(nullptr);
        m_fiscal.reset();
    }

    void paymentAmountsAreBounded_data()
    {
        QTest::addColumn<QString>("medio"); // EF cash, TC card, CH cheque
        QTest::addColumn<QString>("monto");
        QTest::addColumn<double>("guardado"); // 0: refused
        // Three means by nine amounts give 27 rows. The name is held as a QByteArray because two
        // plain C strings cannot be joined with +.
        for (const char *m : {"EF", "TC", "CH"}) {
            const QByteArray n(m);
            QTest::newRow(n + " letters") << m << "abc" << 0.0;
            QTest::newRow(n + " negative") << m << "-5" << 0.0;
            QTest::newRow(n + " zero") << m << "0" << 0.0;
            QTest::newRow(n + " trailing letters") << m << "5abc" << 0.0;
            QTest::newRow(n + " several numbers") << m << "5,5,5" << 0.0;
            QTest::newRow(n + " an exponent") << m << "1e2" << 0.0;
            QTest::newRow(n + " beyond its column") << m << "123456789012345" << 0.0;
            QTest::newRow(n + " below one") << m << "0,5" << 0.5;
            // Points group thousands and the comma starts the cents: 14 whole digits and 2
            // decimals, stored as 99999999999999.99. The refused 123456789012345 has 15 whole
            // digits, one too many.
            QTest::newRow(n + " the largest its column holds")
                << m << "99.999.999.999.999,99" << 99999999999999.99;
        }
    }
    void paymentAmountsAreBounded()
    {
        QFETCH(QString, medio);
        QFETCH(QString, monto);
        QFETCH(double, guardado);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "C110", "1");
        procesar(w);
        clickOn(w, "boton_cobrar");
        QString caja;
        if (medio == "EF") {
            caja = "Text_efectivo";
            Gui::type(box(w, caja), monto);
            enterOn(w, caja);
        } else if (medio == "TC") {
            caja = "Text_datos_3_1";
            // The means is picked first, then the bank is entered, then the amount. The card's
            // brand and Boton_TC follow even when the amount is a bad one, so a refusal must show
            // one box over the whole route.
            QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo_modo_de_pago"), "Tarjeta de Credito"));
            Gui::type(box(w, "Text_datos_3_0"), "Banco");
            enterOn(w, "Text_datos_3_0");
            typeHere(w, caja, monto);
            enterOn(w, caja);
            QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo1"), "Visa"));
            clickOn(w, "Boton_TC");
        } else {
            caja = "Text_datos_2_2";
            QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo_modo_de_pago"), "Cheque"));
            Gui::type(box(w, "Text_datos_2_0"), "9");
            enterOn(w, "Text_datos_2_0");
            typeHere(w, "Text_datos_2_1", "Banco");
            enterOn(w, "Text_datos_2_1");
            // Selected so that the amount replaces whatever the box already holds instead of being
            // added to it.
            box(w, caja)->selectAll();
            typeHere(w, caja, monto);
            enterOn(w, caja);
            clickOn(w, "Boton_ProcesarCheque");
        }
        if (guardado > 0) {
            QCOMPARE(boxes.count(), 0);
            // The size is compared before filas[0] is read: a failed QCOMPARE leaves the function,
            // so an empty list is never indexed.
            const auto filas = pagosGuardados();
            QCOMPARE(filas.size(), 1);
            QCOMPARE(filas[0].first, medio);
            QCOMPARE(filas[0].second, guardado);
            return;
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("El monto indicado no es válido"));
        QCOMPARE(boxes.last().estilo, 16);
        // After the refusal the clerk is back in the same box with the text exactly as typed, so
        // "5,5,5" stays "5,5,5" and can be corrected.
        QVERIFY2(box(w, caja)->hasFocus(), qPrintable(caja));
        QCOMPARE(box(w, caja)->text(), monto);
        QVERIFY(pagosGuardados().isEmpty());
    }
};

QTEST_MAIN(TstVentaLimites)
#include "tst_venta_limites.moc"
