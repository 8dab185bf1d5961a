/*
 * Checks, against a test database, that taking a stored purchase into the workstation's lines and
 * saving those lines each happen whole or not at all. Every test starts from the rows init writes,
 * acts through BufferCompras or AceptacionCompra, and compares what the tables hold afterwards.
 * Failures are provoked by a trigger named falla, which cleanup drops. The lines of a second
 * workstation, caja-2, stand by to show that they are left alone.
 */
#include "AceptacionCompra.h"
#include "BufferCompras.h"
#include "DbError.h"
#include "Filas.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QSettings>
#include <QSqlError>
#include <QTest>

namespace {

// A query that fails aborts the whole program, so a wrong statement cannot pass for an empty
// result.
QStringList filas(const QString &sql)
{
    QSqlQuery q(TestDatabases::server());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return filasUnidas(q);
}

// Each workstation's lines: estacion, nu_factura, cod_proveedor, costo, no due date.
QStringList lineas()
{
    // Sorted by workstation and cost, so the expected lists can be written in a fixed order; the
    // last value is 1 where the due date is null.
    return filas("select estacion, nu_factura, cod_proveedor, costo+0, fecha_vigencia is null "
                 "from temp_compras order by estacion, costo");
}

// What a save writes: the purchases, their lines, the product's stock, the journal's rows, and
// the workstations that have lines.
QString escrito()
{
    // Joined by blanks in this order: "2 3 10 1 caja-2" is two purchases, three purchase lines, a
    // stock of 10, one journal row, and lines left for caja-2 alone.
    return QStringList{filas("select count(*) from compras").value(0),
                       filas("select count(*) from compras_productos").value(0),
                       filas("select cantidad+0 from productos where cod_producto='P'").value(0),
                       filas("select count(*) from inventario_fiscal").value(0),
                       filas("select group_concat(distinct estacion order by estacion) from "
                             "temp_compras")
                           .value(0)}
        .join(' ');
}

} // namespace

// This workstation's lines, where they are written with other rows: a stored purchase taken
// into them, and a save that stores them and empties them. Each all of it or none, and no other
// workstation's lines touched.
class TstBufferCompras : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        QSettings s(WorkstationSettings::filePath(), QSettings::IniFormat);
        // Makes the tests run as caja-1, whose lines are the ones to be replaced or emptied.
        s.setValue("estacion/id", "caja-1");
        s.sync();
    }
    void init()
    {
        // The start of each test: one stored purchase with two lines, a stock of 7 for P, and one
        // line each for caja-1 and caja-2.
        TestDatabases::reset({"compras", "compras_productos", "temp_compras", "productos",
                              "inventario_fiscal", "configuracion"});
        TestDatabases::exec("insert into compras (id_compra, nu_factura, cod_proveedor, fecha, "
                            "condicion, fecha_vigencia) values "
                            "('8-P02','8','P02','2006-04-02','Credito','2006-05-15')");
        TestDatabases::exec("insert into compras_productos (id_compra, cod_producto, producto, "
                            "precio, cantidad, subtotal, exento) values "
                            "('8-P02','P','Producto P',10,2,20,'NO'), "
                            "('8-P02','S','Servicio S',5,1,5,'SI')");
        TestDatabases::exec("insert into productos (cod_producto, descripcion, cantidad, "
                            "id_tipoproducto) values ('P','Producto P',7,1)");
        TestDatabases::exec("insert into temp_compras (estacion, nu_factura, cod_proveedor, "
                            "cod_producto, producto, costo, cantidad, subtotal, exento, "
                            "fecha_vigencia) values "
                            "('caja-1','old','P01','P','Producto P',100,3,300,'NO','2006-01-01'), "
                            "('caja-2','other','P01','P','Producto P',50,1,50,'NO','2006-01-01')");
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup()
    {
        // A trigger stays in the database when a test ends early, and would make the following
        // tests fail.
        TestDatabases::exec("drop trigger if exists falla");
        Modulo_Abrir::cerrarTodo();
    }

    void aStoredPurchaseTakesThePlaceOfThisWorkstationsLines()
    {
        const std::optional<BufferCompras::Compra> c = BufferCompras().tomarCompra("8-P02");
        QVERIFY(c);
        QCOMPARE(
            QStringList({c->nu_factura.toString(), c->cod_proveedor.toString(), c->fecha.toString(),
                         c->condicion.toString(), c->fecha_vigencia.toString()}),
            QStringList({"8", "P02", "2006-04-02", "Credito", "2006-05-15"}));
        // The "old" line is gone and the purchase's two lines, at costs 5 and 10, carry its number
        // 8 and supplier P02. Their due date is null although the purchase has one; the line of
        // caja-2 keeps its own.
        QCOMPARE(lineas(),
                 QStringList({"caja-1|8|P02|5|1", "caja-1|8|P02|10|1", "caja-2|other|P01|50|0"}));
    }

    void aPurchaseGoneEmptiesTheLinesAndGivesNone()
    {
        TestDatabases::exec("delete from compras");
        QVERIFY(!BufferCompras().tomarCompra("8-P02"));
        // The old line goes even though there is nothing to put in its place, so no lines stay
        // that belong to another purchase.
        QCOMPARE(lineas(), QStringList{"caja-2|other|P01|50|0"});
    }

    void aFailedCopyLeavesTheLinesAsTheyWere()
    {
        // Refuses the inserts of the copy, so lines emptied for it must come back.
        TestDatabases::exec("create trigger falla before insert on temp_compras for each row "
                            "signal sqlstate '45000' set message_text = 'copia rechazada'");
        const QStringList antes = lineas();
        try {
            BufferCompras().tomarCompra("8-P02");
            QFAIL("the copy was refused: it should raise");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains("copia rechazada"), qPrintable(e.description()));
        }
        QCOMPARE(lineas(), antes);
    }

    // Lines left behind a stored purchase would be offered again as a purchase to save.
    void theSaveEmptiesThisWorkstationsLinesOrWritesNothing_data()
    {
        QTest::addColumn<bool>("vaciadoRechazado");
        QTest::addColumn<QString>("despues");
        // The stored purchase and its 2 lines gain one purchase of 1 line, and the stock goes from
        // 7 to 7 + 3 = 10. In the second row the counts are those init wrote.
        QTest::newRow("saved") << false << "2 3 10 1 caja-2";
        QTest::newRow("the lines not emptied") << true << "1 2 7 0 caja-1,caja-2";
    }
    void theSaveEmptiesThisWorkstationsLinesOrWritesNothing()
    {
        QFETCH(bool, vaciadoRechazado);
        QFETCH(QString, despues);
        // Fails the emptying, the part of the save that clears the lines, to show that it takes
        // the purchase, the stock and the journal back with it.
        if (vaciadoRechazado)
            TestDatabases::exec("create trigger falla before delete on temp_compras for each "
                                "row signal sqlstate '45000' set message_text = "
                                "'vaciado rechazado'");
        const BufferCompras buffer;
        const AceptacionCompra compra({.numero = "123",
                                       .proveedor = "P01",
                                       .fecha = QDate(2006, 5, 2),
                                       .vigencia = QDate(2006, 6, 1),
                                       .condicion = "Contado",
                                       .lineas = buffer.lineas(),
                                       .buffer = buffer,
                                       .porIva = [] { return 12.0; }});
        try {
            QVERIFY(!compra.guardar().rechazado());
            // Reached when no error came, which is wrong if the trigger was set.
            QVERIFY(!vaciadoRechazado);
        } catch (const DbError &e) {
            // An error is accepted in the trigger's case alone, and must be the trigger's own.
            QVERIFY2(vaciadoRechazado, qPrintable(e.description()));
            QVERIFY2(e.description().contains("vaciado rechazado"), qPrintable(e.description()));
        }
        QCOMPARE(escrito(), despues);
    }
};

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TstBufferCompras)
#include "tst_buffer_compras.moc"
