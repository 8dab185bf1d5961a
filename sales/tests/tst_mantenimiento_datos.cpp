/*
 * Calls the MantenimientoDatos functions directly, with no window, and checks the stored rows
 * after each. init() rebuilds two complete invoices, 56 and 57, before every data row, so tests
 * may delete them freely. A rule that forbids a change comes back as a refused Resultado with its
 * text, while a failure of the database arrives as a DbError exception. filasDe() condenses an
 * invoice into nine counts that are compared with entera and borrada.
 */
#include "DbError.h"
#include "MantenimientoDatos.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QTest>

namespace {

// Reads the table anew on each call, so it shows what was stored and not what a function reported.
int contador()
{
    return TestDatabases::scalar("select numero from nu_factura").toInt();
}

// What invoice n still has in each table its acceptance writes, and the
// credit notes counted against it.
QString filasDe(int n)
{
    QStringList out;
    for (const char *t :
         {"facturas", "inventario_fiscal", "pagos", "servicios_proveedores", "ventas"})
        out << TestDatabases::scalar(
                   QString("select count(*) from %1 where nu_factura=%2").arg(t).arg(n))
                   .toString();
    // Four counts with conditions of their own follow the five plain ones, so the position in the
    // text tells which table a number belongs to.
    for (const char *sql : {"select count(*) from libro_ventas where nu_control=%1",
                            "select count(*) from venta_productos where nu_factura=%1 and "
                            "cantidad>0",
                            "select count(*) from venta_productos where nu_factura=%1 and "
                            "cantidad<0",
                            "select count(*) from notas_credito where nu_factura=%1 and "
                            "en_factura=1"})
        out << TestDatabases::scalar(QString(sql).arg(n)).toString();
    return out.join(' ');
}

// facturas inventario_fiscal pagos servicios_proveedores ventas libro_ventas, then the sold
// products, a credit note's returned ones, and the credit notes counted.
const QString entera = "1 1 1 1 1 1 1 1 1";
// The eighth count stays 1 because the returned line, with its negative quantity, outlives the
// invoice. The ninth is 0 because the credit note no longer counts against the number, although it
// is still stored.
const QString borrada = "0 0 0 0 0 0 0 1 0";

} // namespace

class TstMantenimientoDatos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        // The counter gets no value here: each test that checks it sets it first through
        // fijarContador().
        TestDatabases::reset({"facturas", "libro_ventas", "inventario_fiscal", "pagos",
                              "servicios_proveedores", "venta_productos", "ventas", "nu_factura",
                              "notas_credito", "configuracion"});
        for (const QString n : {"56", "57"}) {
            TestDatabases::exec("insert into facturas (nu_factura, fecha, total) values (" + n +
                                ", curdate(), 10)");
            TestDatabases::exec("insert into libro_ventas (nu_control, nu_factura) values (" + n +
                                ", " + n + ")");
            for (const char *t : {"inventario_fiscal", "pagos", "servicios_proveedores", "ventas"})
                TestDatabases::exec(QString("insert into %1 (nu_factura) values (%2)").arg(t, n));
            // A sold product, and one returned by a credit note of the invoice.
            TestDatabases::exec("insert into venta_productos (cod_producto, cantidad, nu_factura) "
                                "values ('P', 2, " +
                                n + "), ('P', -1, " + n + ")");
            TestDatabases::exec("insert into notas_credito (nu_notacredito, nu_factura, "
                                "en_factura, monto) values (" +
                                n + ", " + n + ", 1, 4)");
        }
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    // Never below the last stored invoice (57): every sale would meet a
    // number already taken.
    void theCounterIsSet()
    {
        // A number above the last invoice is accepted, even if it leaves a gap.
        QVERIFY(!MantenimientoDatos::fijarContador(120).rechazado());
        QCOMPARE(contador(), 120);
        const Resultado<void> r = MantenimientoDatos::fijarContador(56);
        QVERIFY(r.rechazado());
        QVERIFY(r.rechazo().texto.contains("Nº 57"));
        QCOMPARE(contador(), 120);
        // 57 itself is the lowest number allowed, and the counter may come down to it from 120.
        QVERIFY(!MantenimientoDatos::fijarContador(57).rechazado());
        QCOMPARE(contador(), 57);
    }

    void theFiscalSwitch_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void theFiscalSwitch()
    {
        QFETCH(bool, fiscal);
        // Starts from the opposite value, so a call that did nothing would fail the check.
        TestDatabases::exec(QString("update configuracion set fiscal=%1").arg(fiscal ? 0 : 1));
        MantenimientoDatos::cambiarFiscal(fiscal);
        // Joins the values of all rows, so a second row would show as "1,1" and fail too.
        QCOMPARE(TestDatabases::scalar("select group_concat(fiscal) from configuracion").toString(),
                 QString(fiscal ? "1" : "0"));
    }

    // The counter goes back by one only when it stands at the invoice's own number.
    void anInvoiceGoesWithAllItsAcceptanceWrote_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("despues");
        // Deleting 57 with the counter at 57 gives 56; in the next row, deleting 56 leaves it at
        // 57.
        QTest::newRow("the last invoice") << 57 << 57 << 56;
        QTest::newRow("an earlier one") << 56 << 57 << 57;
    }
    void anInvoiceGoesWithAllItsAcceptanceWrote()
    {
        QFETCH(int, numero);
        QFETCH(int, antes);
        QFETCH(int, despues);
        QVERIFY(!MantenimientoDatos::fijarContador(antes).rechazado());
        QVERIFY(!MantenimientoDatos::eliminarFactura(numero).rechazado());
        QCOMPARE(filasDe(numero), borrada);
        // The other invoice must keep all nine counts.
        QCOMPARE(filasDe(numero == 57 ? 56 : 57), entera);
        QCOMPARE(contador(), despues);
        // Its credit note stays stored.
        QCOMPARE(TestDatabases::scalar(
                     QString("select count(*) from notas_credito where nu_factura=%1").arg(numero))
                     .toInt(),
                 1);
    }

    void noSuchInvoiceIsRefused()
    {
        // The counter equals the missing invoice's number, the case in which a deletion steps it
        // back. It must still be 58 afterwards, so the refusal may not touch it.
        MantenimientoDatos::fijarContador(58);
        const Resultado<void> r = MantenimientoDatos::eliminarFactura(58);
        QVERIFY(r.rechazado());
        QCOMPARE(r.rechazo().texto, QString("No existe una factura con ese número"));
        QCOMPARE(contador(), 58);
        QCOMPARE(filasDe(57), entera);
    }

    // A failure after the first rows went leaves the invoice whole.
    void aFailureMidwayDeletesNothing()
    {
        MantenimientoDatos::fijarContador(57);
        TestDatabases::exec("drop trigger if exists ventas_guardadas");
        TestDatabases::exec("create trigger ventas_guardadas before delete on ventas for each row "
                            "signal sqlstate '45000' set message_text='ventas guardadas'");
        // Stays false if nothing is thrown or if the error carries another text, so both cases
        // fail at the check below.
        bool raised = false;
        try {
            MantenimientoDatos::eliminarFactura(57);
        } catch (const DbError &e) {
            raised = e.description().contains("ventas guardadas");
        }
        // Removed before the first check, since a failing one leaves the function and the trigger
        // would spoil later deletions.
        TestDatabases::exec("drop trigger ventas_guardadas");
        QVERIFY(raised);
        QCOMPARE(filasDe(57), entera);
        QCOMPARE(contador(), 57);
    }
};

// No widgets are used here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TstMantenimientoDatos)
#include "tst_mantenimiento_datos.moc"
