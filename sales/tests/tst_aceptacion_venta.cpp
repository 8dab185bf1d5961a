// The acceptance of a sale without a window, against the server: what it
// refuses is told in the clerk's words and leaves nothing stored.
#include "AceptacionVenta.h"
#include "Historia.h"
#include "Modulo_Abrir.h"
#include "RecordingFiscal.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"
#include "mdFPCtrl.h"

#include <QTest>

class TstAceptacionVenta : public QObject
{
    Q_OBJECT

    static int valor(const QString &sql) { return TestDatabases::scalar(sql).toInt(); }

    // A sale of one line of P1 (20,00, exempt) paid `pago` in cash.
    static AceptacionVenta::Entrada venta(double pago)
    {
        AceptacionVenta::Entrada e;
        AceptacionVenta::Linea l;
        l.cod_producto = l.descripcion = l.nombre_producto = QStringLiteral("P1");
        l.precio = 20;
        l.cantidad = 1;
        l.subtotal = 20;
        e.lineas << l;
        e.pagos << AceptacionVenta::Pago{QStringLiteral("0"), QString(), QString(),
                                         QStringLiteral("EF"), pago};
        e.cliente = {QStringLiteral("V-1"), QStringLiteral("Ana Pérez"), QString(), QString()};
        e.idUsuario = 1;
        e.porIva = 12;
        return e;
    }

    // The statements the program's server connection has sent so far.
    static qlonglong sentencias() { return Historia::enviado().sentencias; }

    // A line of `cantidad` of the product `codigo`, at 20,00 each.
    static AceptacionVenta::Linea linea(const QString &codigo, double cantidad)
    {
        AceptacionVenta::Linea l;
        l.cod_producto = l.descripcion = l.nombre_producto = codigo;
        l.precio = 20;
        l.cantidad = cantidad;
        l.subtotal = 20 * cantidad;
        return l;
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }
    void init()
    {
        TestDatabases::reset({"iva", "productos", "nu_factura", "facturas_fpc", "facturasporcobrar",
                              "propietarios", "facturas", "ventas", "venta_productos", "pagos",
                              "servicios_proveedores", "inventario_fiscal", "libro_ventas",
                              "configuracion"});
        TestDatabases::exec("update configuracion set fiscal=0");
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, cantidad, "
                            "id_tipoproducto) values ('P1', 'P1', 10, 1)");
    }

    void aRefusedSaleStoresNothing_data()
    {
        QTest::addColumn<bool>("sinMascota"); // a commission row without an animal
        QTest::addColumn<double>("pago");
        QTest::addColumn<int>("pendiente"); // a line of a pending invoice gone meanwhile
        QTest::addColumn<QString>("texto");
        QTest::newRow("no animal")
            << true << 20.0 << 0 << "Debe seleccionar una mascota para esta factura";
        QTest::newRow("payments short")
            << false << 19.99 << 0 << "Los pagos no cubren el total de la factura";
        QTest::newRow("a pending invoice gone")
            << false << 20.0 << 9
            << "La factura no fue guardada: La factura por cobrar 9 ya no existe: fue cobrada, "
               "pasada a otra factura o eliminada";
    }
    void aRefusedSaleStoresNothing()
    {
        QFETCH(bool, sinMascota);
        QFETCH(double, pago);
        QFETCH(int, pendiente);
        QFETCH(QString, texto);
        AceptacionVenta::Entrada e = venta(pago);
        if (sinMascota)
            e.servicios << AceptacionVenta::Servicio{QDate::currentDate(), 1, 20, 2,
                                                     QStringLiteral("P1"), 1, 0};
        if (pendiente) {
            e.lineas[0].pendiente = pendiente;
            e.lineas[0].filaPendiente = 1;
            e.desdeFpc = true;
        }
        const int contador = valor("select coalesce(max(numero), 0) from nu_factura");
        const Resultado<AceptacionVenta::Salida> r = AceptacionVenta(e).aceptar();
        QVERIFY(r.rechazado());
        QCOMPARE(r.rechazo().texto, texto);
        QCOMPARE(valor("select count(*) from facturas"), 0);
        QCOMPARE(valor("select count(*) from pagos"), 0);
        QCOMPARE(valor("select count(*) from libro_ventas"), 0);
        QCOMPARE(valor("select coalesce(max(numero), 0) from nu_factura"), contador);
        QCOMPARE(valor("select cantidad from productos where cod_producto='P1'"), 10);
    }

    // With the fiscal switch on, a printer at another rate than the system's,
    // or one that does not answer the read, refuses the sale before any row:
    // the refusal carries the words and the box the clerk is shown, and the
    // acceptance itself shows none.
    void aPrinterRateRefusalIsGivenBackNotShown_data()
    {
        QTest::addColumn<double>("tasa"); // the printer's general rate; 0: it does not answer
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("another rate")
            << 16.0
            << "La tasa de IVA de la impresora fiscal (16 %) no es la del sistema (12 %). El "
               "documento no fue guardado."
            << int(Rechazo::Caja::Critica) << "Verificación de la Información";
        QTest::newRow("no answer")
            << 0.0 << "La impresora fiscal no respondió: la factura no fue guardada"
            << int(Rechazo::Caja::Exclamacion) << "";
    }
    void aPrinterRateRefusalIsGivenBackNotShown()
    {
        QFETCH(double, tasa);
        TestDatabases::exec("update configuracion set fiscal=1");
        TestDatabases::exec("update iva set por_iva=12");
        const auto impresora = std::make_shared<RecordingFiscal>();
        if (tasa > 0)
            impresora->setRates(tasa, 8, 22);
        else
            impresora->answer(QStringLiteral("OpenFpctrl"), 0);
        mdFPCtrl::instalar(impresora);
        const int contador = valor("select coalesce(max(numero), 0) from nu_factura");
        ScriptedBoxes boxes;
        const Resultado<AceptacionVenta::Salida> r = AceptacionVenta(venta(20)).aceptar();
        mdFPCtrl::instalar(nullptr);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(r.rechazado());
        QTEST(r.rechazo().texto, "texto");
        QTEST(int(r.rechazo().caja), "caja");
        QTEST(r.rechazo().titulo, "titulo");
        QCOMPARE(valor("select count(*) from facturas"), 0);
        QCOMPARE(valor("select coalesce(max(numero), 0) from nu_factura"), contador);
        QCOMPARE(valor("select cantidad from productos where cod_producto='P1'"), 10);
    }

    // An accepted sale takes the next number and stores its invoice and its book's row.
    void anAcceptedSaleTakesTheNextNumber()
    {
        const int contador = valor("select coalesce(max(numero), 0) from nu_factura");
        const Resultado<AceptacionVenta::Salida> r = AceptacionVenta(venta(20)).aceptar();
        QVERIFY(!r.rechazado());
        QCOMPARE(r.valor().numero, contador + 1);
        QVERIFY(!r.valor().fiscal);
        QCOMPARE(TestDatabases::scalar(
                     QString("select total from facturas where nu_factura=%1").arg(contador + 1))
                     .toDouble(),
                 20.0);
        QCOMPARE(valor("select count(*) from libro_ventas"), 1);
        QCOMPARE(valor("select cantidad from productos where cod_producto='P1'"), 9);
    }

    // However many lines a sale holds, its acceptance sends the server the
    // same statements: its lines go in a fixed number of multi-row ones.
    void theStatementsDoNotGrowWithTheLines()
    {
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, cantidad, "
                            "id_tipoproducto) values ('P2', 'P2', 50, 1), ('S1', 'S1', 0, 2)");
        QList<qlonglong> enviadas;
        for (const int lineas : {1, 20}) {
            AceptacionVenta::Entrada e = venta(0);
            e.lineas.clear();
            for (int i = 0; i < lineas; ++i)
                e.lineas << linea(QStringList{"P1", "P2", "S1"}[i % 3], 0.25);
            e.pagos[0].monto = 20 * 0.25 * lineas;
            const qlonglong antes = sentencias();
            const Resultado<AceptacionVenta::Salida> r = AceptacionVenta(e).aceptar();
            QVERIFY(!r.rechazado());
            enviadas << sentencias() - antes;
            QCOMPARE(valor(QString("select count(*) from ventas where nu_factura = %1")
                               .arg(r.valor().numero)),
                     lineas);
        }
        QCOMPARE(enviadas[1], enviadas[0]);
    }

    // Each storable line's movement carries the stock as it stood after that
    // line, a product sold on two lines too; a service moves no stock.
    void eachMovementCarriesTheStockAfterItsLine()
    {
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, cantidad, "
                            "id_tipoproducto) values ('P2', 'P2', 5, 1), ('S1', 'S1', 0, 2)");
        AceptacionVenta::Entrada e = venta(0);
        e.lineas = {linea("P1", 2), linea("S1", 1), linea("P2", 1.5), linea("P1", 0.125),
                    linea("P1", 3)};
        e.pagos[0].monto = 20 * 7.625;
        const Resultado<AceptacionVenta::Salida> r = AceptacionVenta(e).aceptar();
        QVERIFY(!r.rechazado());
        RecordsetPtr m = Modulo_Abrir::ejecutar(
            Modulo_Abrir::Conexion,
            // No key: a table without one reads back in the order written.
            QStringLiteral("select cod_producto, cantidad, total from inventario_fiscal"));
        QStringList movimientos;
        for (; !m->eof(); m->moveNext())
            movimientos << QString("%1 %2 %3")
                               .arg(m->field(0).toString())
                               .arg(m->field(1).toDouble())
                               .arg(m->field(2).toDouble());
        QCOMPARE(movimientos,
                 (QStringList{"P1 2 8", "P2 1.5 3.5", "P1 0.125 7.875", "P1 3 4.875"}));
        QCOMPARE(TestDatabases::scalar("select cantidad from productos where cod_producto='P1'")
                     .toDouble(),
                 4.875);
        QCOMPARE(valor("select count(*) from venta_productos"), 5);
    }
};

QTEST_MAIN(TstAceptacionVenta)
#include "tst_aceptacion_venta.moc"
