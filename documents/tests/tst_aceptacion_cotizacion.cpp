#include "AceptacionCotizacion.h"
#include "Compartidos.h"
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"
#include "TestMain.h"

#include <QTest>

// What the quotation writes on the server, without its window: the save
// under a new number or annexed to a stored one, the acceptance that moves
// the counter, the deletion, each in one transaction, and the workstation's
// lines brought in line afterwards.
namespace {

const QString ventana = QStringLiteral("Form_cotizacion");

BufferDocumento buffer()
{
    return BufferDocumento(QStringLiteral("temp_venta"), Modulo_Abrir::Conexion_Local,
                           QStringLiteral("ventana"), ventana, QStringLiteral("id_temp_venta"));
}

// The window's two lines, VAC01 taxed at 12 % (180,00) and JAB01 exempt
// (40,00), and a line of the sales window, which no quotation touches.
void lineas()
{
    TestDatabases::exec(
        "insert into temp_venta (ventana, cod_producto, descripcion, nombre_producto, categoria, "
        "precio, cantidad, subtotal, iva, iva_ind, iva_ind2, base, exento, garantia, costo, "
        "cpago) values "
        "('Form_cotizacion', 'VAC01', 'VACUNA RABIA', 'Vacuna', 'VACUNAS', 90, 2, 180, 12, "
        "'(G)', 21.6, 180, null, 'G1', 40, 'Contado'), "
        "('Form_cotizacion', 'JAB01', 'JABON NEUTRO', 'Jabon', 'ASEO', 40, 1, 40, 12, '(E)', 0, "
        "null, 40, '', 5, 'Contado'), "
        "('Form_venta', 'JAB01', 'JABON NEUTRO', 'Jabon', 'ASEO', 40, 1, 40, 12, '(E)', 0, "
        "null, 40, '', 5, 'Contado')",
        false);
}

// The quotation of those lines for `clave`, as the window gathers it.
AceptacionCotizacion::Entrada entrada(const QString &clave, qint64 numero,
                                      const QString &anexo = QString())
{
    AceptacionCotizacion::Entrada e;
    e.cliente = {clave, QStringLiteral("Rosa Diaz"), QStringLiteral("Av 9"), QStringLiteral("444")};
    e.subtotal = 220;
    e.iva = 21.6;
    e.numero = numero;
    e.anexo = anexo;
    e.idUsuario = 3;
    e.buffer = buffer();
    return e;
}

QString filas(const QString &columnas, const QString &desde, bool servidor = true)
{
    return TestDatabases::scalar(
               QStringLiteral("select coalesce(group_concat(concat_ws('|', %1) order by %1 "
                              "separator ' / '), '') from %2")
                   .arg(columnas, desde),
               servidor)
        .toString();
}

// What the quotations hold on the server: the counter, the headers, the
// lines (number, code, customer and the document's totals they carry) and
// the owners.
QStringList servidor()
{
    return {TestDatabases::scalar("select numero from nu_cotizacion").toString(),
            filas("nu_cotizacion, fecha = curdate(), cedula, id_usuario, subtotal + 0e0, "
                  "iva + 0e0, total + 0e0",
                  "cotizaciones_pc"),
            filas("nu_cotizacion, cod_producto, cedula, nombre, modo_pago, numero_cheque, "
                  "sub_final + 0e0, iva_final + 0e0",
                  "cotizaciones"),
            filas("cedulapk, nombre, direccionh, tlfcasa, status", "propietarios")};
}

// The workstation's lines: window, code, customer, totals, payment condition.
QString estacion()
{
    return filas("ventana, cod_producto, cedula, sub_final + 0e0, cpago", "temp_venta", false);
}

// Quotation 42 stored with one line of 10,00 for Ana.
void cotizacion42()
{
    TestDatabases::exec("insert into cotizaciones_pc (nu_cotizacion, fecha, cedula, id_usuario, "
                        "modo_pago, subtotal, iva, total) values (42, curdate(), 'V-123', 1, '', "
                        "10, 0, 10)");
    TestDatabases::exec(
        "insert into cotizaciones (nu_cotizacion, cod_producto, cedula, nombre, modo_pago, "
        "numero_cheque, subtotal, iva, iva_ind, iva_ind2, sub_final, iva_final) values "
        "(42, 'OLD', 'V-123', 'Ana', '', '0', 10, 12, '(E)', 0, 10, 0)");
}

// The tables the quotation writes, emptied to their installation rows before
// each case and after the last: no other window meets these lines.
const QStringList tablas{"nu_cotizacion", "cotizaciones", "cotizaciones_pc", "propietarios",
                         "temp_venta"};

void sinTriggers()
{
    for (const char *t : {"sin_cabecera", "sin_contador"})
        TestDatabases::exec(QStringLiteral("drop trigger if exists %1").arg(t));
}

} // namespace

class TstAceptacionCotizacion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    }
    void init()
    {
        sinTriggers();
        TestDatabases::reset(tablas);
        TestDatabases::exec("update nu_cotizacion set numero=41");
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, direccionh, tlfcasa, "
                            "status) values ('V-123', 'Ana', 'Calle 1', '555', 'activo')");
        lineas();
    }
    void cleanup() { sinTriggers(); }
    void cleanupTestCase()
    {
        TestDatabases::reset(tablas);
        Modulo_Abrir::cerrarTodo();
    }

    // The lines stored stamped with the customer and the totals, under the
    // number shown (or the next free one), or annexed to the typed number,
    // whose header then carries all its lines' sums; a new customer is
    // registered, a known one left as he is. Afterwards the workstation's
    // own lines carry what was stored.
    void saves_data()
    {
        QTest::addColumn<bool>("conLa42"); // quotation 42 stored before
        QTest::addColumn<QString>("clave");
        QTest::addColumn<int>("mostrado");
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("anexado");
        QTest::addColumn<QStringList>("servidor");
        const QString lineas42 = "42|JAB01|V-77|Rosa Diaz||0|220|21.6 / "
                                 "42|VAC01|V-77|Rosa Diaz||0|220|21.6";
        const QString rosa = "V-123|Ana|Calle 1|555|activo / V-77|Rosa Diaz|Av 9|444|activo";
        QTest::newRow("the number shown, a new customer")
            << false << "V-77" << 42 << "" << 42 << false
            << QStringList{"42", "42|1|V-77|3|220|21.6|241.6", lineas42, rosa};
        QTest::newRow("the number shown taken meanwhile, a known customer")
            << true << "V-123" << 42 << "" << 43 << false
            << QStringList{"43", "42|1|V-123|1|10|0|10 / 43|1|V-123|3|220|21.6|241.6",
                           "42|OLD|V-123|Ana||0|10|0 / 43|JAB01|V-123|Rosa Diaz||0|220|21.6 / "
                           "43|VAC01|V-123|Rosa Diaz||0|220|21.6",
                           "V-123|Ana|Calle 1|555|activo"};
        // The annex's lines and the stored one carry the number's new sums.
        QTest::newRow("annexed to quotation 42")
            << true << "V-123" << 0 << "42" << 42 << true
            << QStringList{"41", "42|1|V-123|1|230|21.6|251.6",
                           "42|JAB01|V-123|Rosa Diaz||0|230|21.6 / 42|OLD|V-123|Ana||0|230|21.6 / "
                           "42|VAC01|V-123|Rosa Diaz||0|230|21.6",
                           "V-123|Ana|Calle 1|555|activo"};
    }
    void saves()
    {
        QFETCH(bool, conLa42);
        QFETCH(QString, clave);
        QFETCH(int, mostrado);
        QFETCH(QString, anexo);
        if (conLa42)
            cotizacion42();
        const AceptacionCotizacion c(entrada(clave, mostrado, anexo));
        const Marco_Guardar::Hecho r = c.guardar();
        QTEST(int(r.numero), "numero");
        QTEST(r.anexo, "anexado");
        QVERIFY(!r.reemplazo);
        QTEST(servidor(), "servidor");
        c.alinear(false);
        QCOMPARE(estacion(), QString("Form_cotizacion|JAB01|%1|220|Contado / "
                                     "Form_cotizacion|VAC01|%1|220|Contado / "
                                     "Form_venta|JAB01|Contado")
                                 .arg(clave));
        // The counter's shared copy reads what the save left.
        QCOMPARE(Compartidos::nuCotizacion()->field("numero").toString(), servidor().at(0));
    }

    // Five lines of 0,04 taxed at 12 %, each line's VAT (0,0048) 0,00: taxed
    // by their mark all the same, their rate's VAT taken on their base, so
    // the header holds 0,20 + 0,02, as the printer prints them; annexed to
    // quotation 42, its header counts them so too.
    void linesWhoseVatRoundsToZeroAreTaxed_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QString>("cabecera");
        QTest::newRow("a new quotation") << ""
                                         << "42|1|V-77|3|0.2|0.02|0.22";
        QTest::newRow("annexed to quotation 42") << "42"
                                                 << "42|1|V-123|1|10.2|0.02|10.22";
    }
    void linesWhoseVatRoundsToZeroAreTaxed()
    {
        QFETCH(QString, anexo);
        if (!anexo.isEmpty())
            cotizacion42();
        TestDatabases::exec("delete from temp_venta", false);
        for (int i = 0; i < 5; ++i)
            TestDatabases::exec("insert into temp_venta (ventana, cod_producto, descripcion, "
                                "precio, cantidad, subtotal, iva, iva_ind, iva_ind2, base, "
                                "cpago) values ('Form_cotizacion', 'C04', 'CENTAVO', 0.04, 1, "
                                "0.04, 12, '12', 0, 0.04, 'Contado')",
                                false);
        AceptacionCotizacion::Entrada e = entrada("V-77", anexo.isEmpty() ? 42 : 0, anexo);
        e.subtotal = 0.2;
        e.iva = 0.02;
        AceptacionCotizacion(e).guardar();
        QTEST(servidor().at(1), "cabecera");
    }

    // The acceptance registers the customer and moves the counter up to the
    // number shown, never down; no number leaves it alone. The workstation's
    // lines then lose their payment condition.
    void acceptanceMovesTheCounterUpOnly_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("contador");
        QTest::newRow("above the counter") << 45 << "45";
        QTest::newRow("below it") << 30 << "41";
        QTest::newRow("no number") << 0 << "41";
    }
    void acceptanceMovesTheCounterUpOnly()
    {
        QFETCH(int, numero);
        const AceptacionCotizacion c(entrada("V-77", numero));
        c.aceptar();
        QTEST(servidor().at(0), "contador");
        QCOMPARE(
            servidor().mid(1),
            (QStringList{"", "", "V-123|Ana|Calle 1|555|activo / V-77|Rosa Diaz|Av 9|444|activo"}));
        c.alinear(true);
        QCOMPARE(estacion(), QString("Form_cotizacion|JAB01|V-77|220| / "
                                     "Form_cotizacion|VAC01|V-77|220| / "
                                     "Form_venta|JAB01|Contado"));
    }

    // The deletion takes the quotation's lines and header, and no other's.
    void deletionTakesLinesAndHeader()
    {
        cotizacion42();
        const AceptacionCotizacion guardada(entrada("V-123", 43));
        QCOMPARE(guardada.guardar().numero, 43);
        QCOMPARE(AceptacionCotizacion::borrar(43), qint64(3));
        QCOMPARE(servidor().at(1), QString("42|1|V-123|1|10|0|10"));
        QCOMPARE(servidor().at(2), QString("42|OLD|V-123|Ana||0|10|0"));
        QCOMPARE(AceptacionCotizacion::borrar(43), qint64(0));
    }

    // A statement refused after others of the same operation were done (the
    // header after the owner, the lines and the counter; the counter after
    // the owner) leaves none of them.
    void aFailureMidwayLeavesNothing_data()
    {
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("the save's header")
            << false
            << "create trigger sin_cabecera before insert on cotizaciones_pc for each row "
               "signal sqlstate '45000' set message_text='cotizaciones cerradas'";
        QTest::newRow("the acceptance's counter")
            << true
            << "create trigger sin_contador before update on nu_cotizacion for each row "
               "signal sqlstate '45000' set message_text='cotizaciones cerradas'";
    }
    void aFailureMidwayLeavesNothing()
    {
        QFETCH(bool, aceptar);
        QFETCH(QString, trigger);
        const QStringList antes = servidor();
        TestDatabases::exec(trigger);
        const AceptacionCotizacion c(entrada("V-77", 42));
        if (aceptar)
            QVERIFY_THROWS_EXCEPTION(DbError, c.aceptar());
        else
            QVERIFY_THROWS_EXCEPTION(DbError, c.guardar());
        QCOMPARE(servidor(), antes);
    }
};

DOVRANA_TEST_MAIN(TstAceptacionCotizacion)
#include "tst_aceptacion_cotizacion.moc"
