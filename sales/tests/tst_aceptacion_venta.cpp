// The acceptance of a sale without a window, against the server: what it
// refuses is told in the clerk's words and leaves nothing stored.
#include "AceptacionVenta.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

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
        TestDatabases::reset({"productos", "nu_factura", "facturas_fpc", "facturasporcobrar",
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
};

QTEST_MAIN(TstAceptacionVenta)
#include "tst_aceptacion_venta.moc"
