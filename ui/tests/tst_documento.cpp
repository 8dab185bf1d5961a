// A document without a window: its lines entered and a procedure's taken
// in, each in one transaction, its totals in whole cents, its lines taxed
// again at a new rate, and a failure inside a step leaving nothing.
#include "BufferDocumento.h"
#include "DbError.h"
#include "Documento.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using namespace Modulo_Abrir;

namespace {

BufferDocumento buffer()
{
    return BufferDocumento("temp_venta", Conexion_Local, "ventana", "Documento", "id_temp_venta");
}

// A window's rules: the customer on each line, and a commission row written
// with an entered line in its transaction (as the sale's provider writes it).
class Reglas : public Documento::Reglas
{
public:
    void completarLinea(Linea_Documento &l) override { l.nombre = QStringLiteral("Ana"); }
    void antesDeLinea(double u, double q) override
    {
        m_servicios.agregar({"cantidad", "facturado"}, {q, u * q});
    }
    void escribirLinea(const Linea_Documento &l) override { m_lineas.agregar(l); }
    void completarLineaProcedimiento(Linea_Documento &l) override
    {
        l.nombre = QStringLiteral("Ana");
    }

private:
    BufferDocumento m_lineas = buffer();
    BufferDocumento m_servicios{"temp_servicios_proveedores", Conexion_Local, "ventana",
                                "Documento", "id_temp_servicio"};
};

int filas(const QString &tabla)
{
    return TestDatabases::scalar("select count(*) from " + tabla, false).toInt();
}

// "code|price|quantity|amount|rate|VAT|customer" of the buffer's lines, in order.
QStringList lineas()
{
    QStringList out;
    QSqlQuery q(TestDatabases::local());
    q.exec("select cod_producto, precio, cantidad, subtotal, iva, iva_ind2, nombre, nu_factura "
           "from temp_venta order by id_temp_venta");
    while (q.next())
        out << QString("%1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(q.value(0).toString())
                   .arg(q.value(1).toDouble())
                   .arg(q.value(2).toDouble())
                   .arg(q.value(3).toDouble())
                   .arg(q.value(4).toDouble())
                   .arg(q.value(5).toDouble())
                   .arg(q.value(6).toString())
                   .arg(q.value(7).toLongLong());
    return out;
}

void conectar()
{
    TestDatabases::setUp();
    Conectar_Servidor();
    Conectar_Local();
}

// The document's product in hand set to a product of the catalogue.
void enMano(Documento &d, const QString &codigo)
{
    auto p = Documento::buscarProducto(codigo);
    QVERIFY(p);
    p->precio = p->precios[d.nivel()];
    d.ponerProducto(*p);
}

// A step that fails inside its transaction (a line of 2 and a line of the
// vaccine are refused by the buffer) after a first line that stands.
void fallaSinDejarNada(bool procedimiento)
{
    TestDatabases::exec(
        "create trigger sin_lineas before insert on temp_venta for each row begin "
        "if new.cantidad = 2 or new.cod_producto = 'VAC' then signal sqlstate '45000' set "
        "message_text='sin lineas'; end if; end",
        false);
    ScriptedBoxes boxes;
    Reglas reglas;
    Documento d(buffer());
    d.ponerReglas(&reglas);
    d.leerIva();
    enMano(d, "MIN");
    QVERIFY(d.entrarLinea({0.05, 0, 1}));
    const QStringList antes = lineas();
    const Documento::Producto enManoAntes = d.producto();
    bool fallo = false;
    try {
        if (procedimiento)
            d.expandirProcedimiento(7);
        else
            d.entrarLinea({0.05, 0, 2});
    } catch (const DbError &) {
        fallo = true;
    }
    QVERIFY(fallo);
    QCOMPARE(lineas(), antes);
    QCOMPARE(filas("temp_servicios_proveedores"), 1); // the first line's alone
    QCOMPARE(d.producto().cod_producto, enManoAntes.cod_producto);
    QCOMPARE(d.producto().precio, enManoAntes.precio);
    QCOMPARE(boxes.count(), 0);
}

} // namespace

class TstDocumento : public QObject
{
    Q_OBJECT
private slots:
    // Both connections of the program, to the two test databases.
    void initTestCase() { conectar(); }
    void cleanupTestCase() { cerrarTodo(); }
    void init()
    {
        TestDatabases::reset({"productos", "categoria", "procedimientos", "iva"});
        TestDatabases::reset({"temp_venta", "temp_servicios_proveedores"});
        TestDatabases::exec("drop trigger if exists sin_lineas", false);
        TestDatabases::exec("update iva set por_iva=12");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, garantia) values "
            "('GAS', 'Gasa', 'Gasa esteril', 1, 5, 'NO', 10, 11, 12, 13, 'G'), "
            "('VAC', 'Vacuna', 'Vacuna triple', 2, 5, 'SI', 3.33, 4, 5, 6, ''), "
            "('MIN', 'Aguja', 'Aguja', 0, 100, 'NO', 0.05, 0.05, 0.05, 0.05, '')");
    }
    void cleanup() { TestDatabases::exec("drop trigger if exists sin_lineas", false); }

    // The typed boxes read as the clerk means them; a box that is no value
    // the line may take is named, and nothing is written.
    void typedBoxesAreReadOrNamed_data()
    {
        QTest::addColumn<QString>("tecleo"); // price|discount|quantity, as typed
        QTest::addColumn<bool>("vacioRechazado");
        QTest::addColumn<int>("campo"); // -1: read
        QTest::addColumn<double>("unitario");
        const int precio = int(Documento::Campo::Precio);
        const int descuento = int(Documento::Campo::Descuento);
        const int cantidad = int(Documento::Campo::Cantidad);
        QTest::newRow("a price and a discount") << "10,00|1,50|2" << false << -1 << 8.5;
        QTest::newRow("an empty discount") << "10,00||0,5" << false << -1 << 10.0;
        QTest::newRow("a price past the cent") << "12,495||1" << false << precio << 0.0;
        QTest::newRow("an empty price refused") << "||1" << true << precio << 0.0;
        QTest::newRow("a discount above the price") << "10,00|10,01|1" << false << descuento << 0.0;
        QTest::newRow("a negative discount") << "10,00|-1|1" << false << descuento << 0.0;
        for (const char *q : {"abc", "-2", "0", "", "0,0004", "1,2555", "5abc"})
            QTest::addRow("quantity \"%s\"", q)
                << QString("10,00||") + q << false << cantidad << 0.0;
        QTest::newRow("an amount past its column")
            << "99999999||99999999" << false << cantidad << 0.0;
    }
    void typedBoxesAreReadOrNamed()
    {
        QFETCH(QString, tecleo);
        QFETCH(bool, vacioRechazado);
        QFETCH(int, campo);
        const QStringList cajas = tecleo.split('|');
        Documento d(buffer());
        const auto leido = d.leerPedido({cajas[0], cajas[1], cajas[2], vacioRechazado});
        if (campo >= 0) {
            QVERIFY(std::holds_alternative<Documento::Campo>(leido));
            QCOMPARE(int(std::get<Documento::Campo>(leido)), campo);
            return;
        }
        QVERIFY(std::holds_alternative<Documento::Pedido>(leido));
        QTEST(std::get<Documento::Pedido>(leido).unitario(), "unitario");
        QCOMPARE(filas("temp_venta"), 0);
    }

    // The customer as his boxes hold him: each change signalled once, the
    // same customer again is no change, and a document emptied of him holds
    // none (no database).
    void theCustomerIsSetAndCleared()
    {
        Documento d(buffer());
        QSignalSpy cambios(&d, &Documento::clienteCambiado);
        const Documento::Cliente ana{"V-123", "Ana Pérez", "Calle 1\nPiso 2", "0212"};
        d.ponerCliente(ana);
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(d.cliente(), ana);
        d.ponerCliente(ana);
        QCOMPARE(cambios.count(), 1);
        Documento::Cliente otra = ana;
        otra.telefono = "0414";
        d.ponerCliente(otra);
        QCOMPARE(cambios.count(), 2);
        QCOMPARE(d.cliente().telefono, QString("0414"));
        d.ponerCliente({});
        QCOMPARE(cambios.count(), 3);
        QVERIFY(d.cliente().clave.isEmpty() && d.cliente().nombre.isEmpty());
        QVERIFY(d.cliente().direccion.isEmpty() && d.cliente().telefono.isEmpty());
    }

    // A line entered: the product in hand at the ordered price and quantity,
    // the document's number, rate and the window's own columns, in the
    // buffer; the product in hand takes the final price; no box is shown.
    void aLineIsEntered()
    {
        ScriptedBoxes boxes;
        Reglas reglas;
        Documento d(buffer());
        d.ponerReglas(&reglas);
        d.ponerNumero(41);
        d.leerIva();
        QCOMPARE(d.porIva(), 12.0);
        enMano(d, "GAS");
        QSignalSpy cambios(&d, &Documento::lineasCambiaron);
        const auto pedido = std::get<Documento::Pedido>(d.leerPedido({"10,00", "1,50", "2"}));
        const Resultado<Linea_Documento> r = d.entrarLinea(pedido);
        QVERIFY(r);
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(lineas(), QStringList{"GAS|8.5|2|17|12|2.04|Ana|41"});
        QCOMPARE(filas("temp_servicios_proveedores"), 1);
        QCOMPARE(d.producto().precio, 8.5);
        const BufferDocumento::Totales t = d.totalizar();
        QCOMPARE(t.lineas, 1);
        QCOMPARE(t.subtotalCentimos, 1700);
        QCOMPARE(t.ivaCentimos, 204);
        QCOMPARE(t.totalCentimos(), 1904);
        QCOMPARE(boxes.count(), 0);
    }

    // The totals in whole cents: each rate's VAT on its base, not the sum of
    // the lines' own VAT (three lines of 0,05 at 12 % are 0,02, not 0,03);
    // the exempt lines apart.
    void theTotalsAreInCentsByTheMoneyRule()
    {
        Documento d(buffer());
        d.leerIva();
        QSignalSpy totales(&d, &Documento::totalesCambiados);
        enMano(d, "MIN");
        for (int i = 0; i < 3; ++i)
            QVERIFY(d.entrarLinea({0.05, 0, 1}));
        enMano(d, "VAC");
        QVERIFY(d.entrarLinea({3.33, 0, 3}));
        d.totalizar();
        QCOMPARE(totales.count(), 1);
        QCOMPARE(d.totales().lineas, 4);
        QCOMPARE(d.totales().subtotalCentimos, 15 + 999);
        QCOMPARE(d.totales().ivaCentimos, 2);
        QCOMPARE(d.totales().totalCentimos(), 1016);
    }

    // A stored procedure's lines after the document's own, each priced at
    // the document's level and taxed at today's rate (read again), a line
    // whose product is gone named; the product in hand is the last added.
    void aProcedureIsExpanded()
    {
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, cod_producto, "
                            "cantidad) values (7, 'GAS', 2), (7, 'IDO', 1), (7, 'VAC', 1.5), "
                            "(8, 'GAS', 9)");
        Reglas reglas;
        Documento d(buffer());
        d.ponerReglas(&reglas);
        d.ponerNumero(3);
        d.ponerTipoPrecio(2);
        TestDatabases::exec("update iva set por_iva=15");
        const Resultado<Documento::Expansion> r = d.expandirProcedimiento(7);
        QVERIFY(r);
        QCOMPARE(r.valor().agregadas, 2);
        QCOMPARE(r.valor().perdidos, QStringList{"IDO"});
        QCOMPARE(d.porIva(), 15.0);
        QCOMPARE(lineas(), QStringList({"GAS|12|2|24|15|3.6|Ana|3", "VAC|5|1.5|7.5|15|0|Ana|3"}));
        QCOMPARE(d.producto().cod_producto, QString("VAC"));
        QCOMPARE(filas("temp_servicios_proveedores"), 0); // a procedure's line takes none
    }

    // Lines taxed at an older rate take today's; the exempt ones stay, the
    // totals follow to the cent.
    void linesAreTaxedAgainAtANewRate()
    {
        Documento d(buffer());
        d.leerIva();
        enMano(d, "GAS");
        QVERIFY(d.entrarLinea({10.5, 0, 1}));
        enMano(d, "VAC");
        QVERIFY(d.entrarLinea({3.33, 0, 1}));
        QCOMPARE(d.totalizar().ivaCentimos, 126);
        TestDatabases::exec("update iva set por_iva=8.5");
        QSignalSpy tasa(&d, &Documento::porIvaCambiado);
        QCOMPARE(d.tasaLineas(), 0.0);
        QCOMPARE(d.retasar(), 1);
        QCOMPARE(tasa.count(), 1);
        QCOMPARE(d.porIva(), 8.5);
        QCOMPARE(d.tasaLineas(), 8.5);
        QCOMPARE(d.totalizar().ivaCentimos, 89); // 10,50 × 8,5 % = 0,8925
        QCOMPARE(d.totales().totalCentimos(), 1050 + 333 + 89);
        QCOMPARE(d.retasar(), 0);
        // Returned at the rate it was sold at, the document's own rate stays;
        // its lines' is the one it is stored at, also when none changed.
        QCOMPARE(d.retasarA(12), 1);
        QCOMPARE(d.porIva(), 8.5);
        QCOMPARE(d.tasaLineas(), 12.0);
        QCOMPARE(d.totalizar().ivaCentimos, 126);
        QCOMPARE(d.retasarA(12), 0);
        QCOMPARE(d.tasaLineas(), 12.0);
    }

    // A failure inside the step's transaction leaves nothing: no line, no
    // row written with it, the product in hand as it was; the failure is the
    // database's, given back, never shown. A line entered, then a procedure.
    void aFailureInsideTheTransactionLeavesNothing()
    {
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, cod_producto, "
                            "cantidad) values (7, 'GAS', 1), (7, 'VAC', 1)");
        for (const bool procedimiento : {false, true}) {
            TestDatabases::exec("drop trigger if exists sin_lineas", false);
            TestDatabases::reset({"temp_venta", "temp_servicios_proveedores"});
            fallaSinDejarNada(procedimiento);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A procedure line its buffer cannot hold refuses the whole procedure.
    void aProcedureLineBeyondTheBufferIsRefused()
    {
        TestDatabases::exec("update productos set precio=99999999999999 where cod_producto='VAC'");
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, cod_producto, "
                            "cantidad) values (7, 'GAS', 1), (7, 'VAC', 99999)");
        Documento d(buffer());
        const Resultado<Documento::Expansion> r = d.expandirProcedimiento(7);
        QVERIFY(r.rechazado());
        QCOMPARE(r.rechazo().texto, QString("El monto indicado no es válido: VAC"));
        QCOMPARE(filas("temp_venta"), 0);
        QVERIFY(d.producto().cod_producto.isEmpty());
    }
};

QTEST_MAIN(TstDocumento)
#include "tst_documento.moc"
