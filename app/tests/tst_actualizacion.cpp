// A clinic that ran the previous release installs this one: its database,
// made from that release's schema files (esquema-anterior/) and holding an
// owner, a sale, a pending invoice and a credit note, is brought up to date by
// the command scripts/run runs on every start, as the administration account.
// Then the program, under its own account, invoices as usual: a sale is
// accepted, the pending invoice is charged once, credit notes are limited, no
// line the old version left in the sale's buffer opens as an open sale, and
// every row the clinic had is still there.
#include "AceptacionNotaCredito.h"
#include "AceptacionVenta.h"
#include "BaseAnterior.h"
#include "DbError.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Recordset.h"
#include "ScriptedBoxes.h"
#include "TestMain.h"
#include "Ventanas.h"
#include "VersionEsquema.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace Modulo_Abrir;

namespace {

const QString anterior = QStringLiteral(DOVRANA_SOURCE_DIR "/app/tests/esquema-anterior/");

// The old version's rows, as it wrote them: owner V-1; invoice 1 of 29,00
// (one unit of P1, exempt), credited whole by credit note 1 (its returned row
// in venta_productos under the note's number, the counter at 1); pending
// invoice 1 (two units of P2 at 5,00, stock already lowered); in the
// workstation's buffer the pending invoice's lines as its save left them,
// unstamped, and a quotation's line.
const char *filasAnteriores[] = {
    "insert into propietarios (cedulapk, nombre, apellido, tipo_precio) "
    "values ('V-1', 'Ana', 'Pérez', 1)",
    "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, exento, "
    "precio, preciofinal, id_tipoproducto) values "
    "('P1', 'Collar', 'Collar', 10, 20, 'SI', 29, 29, 1), "
    "('P2', 'Jabón', 'Jabón', 2, 8, 'SI', 5, 5, 1)",
    "insert into facturas (nu_factura, fecha, cedula, id_usuario, modo_pago, subtotal, iva, total) "
    "values (1, curdate(), 'V-1', 1, 'Efectivo', 29, 0, 29)",
    "insert into ventas (nu_factura, precio, cod_producto, descripcion, nombre_producto, cantidad, "
    "subtotal, costo) values (1, 29, 'P1', 'Collar', 'Collar', 1, 29, 10)",
    "insert into venta_productos (cod_producto, cantidad, fecha, nu_factura) values "
    "('P1', 1, curdate(), 1), ('P1', -1, curdate(), 1)",
    "update nu_factura set numero = 1",
    "update configuracion set nu_notacredito = 1",
    "insert into facturasporcobrar (nu_factura, cedula, nombre, precio, cod_producto, descripcion, "
    "nombre_producto, iva, cantidad, subtotal, costo, iva_ind, iva_ind2, exento, base) values "
    "(1, 'V-1', 'Ana Pérez', 5, 'P2', 'Jabón', 'Jabón', 16, 2, 10, 2, '(E)', 0, 10, 0)",
    "insert into facturas_fpc (nu_factura, fecha, cedula, id_usuario, subtotal, iva, total) "
    "values (1, curdate(), 'V-1', 1, 10, 0, 10)",
    "update nu_facturaporcobrar set numero = 1",
    "insert into temp_venta (nu_factura, cedula, nombre, precio, cod_producto, descripcion, "
    "nombre_producto, iva, cantidad, subtotal, costo, iva_ind, iva_ind2, exento, base, ventana) "
    "values (1, 'V-1', 'Ana Pérez', 5, 'P2', 'Jabón', 'Jabón', 16, 2, 10, 2, '(E)', 0, 10, 0, "
    "'Form_venta'), (1, '', '', 29, 'P1', 'Collar', 'Collar', 16, 1, 29, 10, '(E)', 0, 29, 0, "
    "'Form_cotizacion')",
};

} // namespace

class TstActualizacion : public QObject
{
    Q_OBJECT
    BaseAnterior m_base;
    QMap<QString, qlonglong> m_antes; // rows of each table before the upgrade
    QString m_salida;                 // what the upgrade said

    QVariant valor(const QString &sql) { return m_base.valor(sql); }
    static AceptacionVenta::Entrada venta(const QList<AceptacionVenta::Linea> &lineas, double pago)
    {
        AceptacionVenta::Entrada e;
        e.lineas = lineas;
        e.pagos << AceptacionVenta::Pago{QStringLiteral("0"), QString(), QString(),
                                         QStringLiteral("EF"), pago};
        e.cliente = {QStringLiteral("V-1"), QStringLiteral("Ana Pérez"), QString(), QString()};
        e.idUsuario = 1;
        e.porIva = 16;
        return e;
    }
    static AceptacionVenta::Linea linea(const QString &codigo, double precio, double cantidad)
    {
        AceptacionVenta::Linea l;
        l.cod_producto = codigo;
        l.descripcion = l.nombre_producto = codigo;
        l.precio = precio;
        l.cantidad = cantidad;
        l.subtotal = precio * cantidad;
        return l;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_base.iniciar(anterior, QStringLiteral("anterior")), qPrintable(m_base.fallo()));
        QVERIFY2(m_base.escribir(filasAnteriores), qPrintable(m_base.fallo()));
        m_antes = m_base.filasPorTabla();
        QVERIFY(m_antes.contains("facturas") && !m_antes.contains("notas_credito"));

        QVERIFY(m_base.servirALaEstacion());
        const BaseAnterior::Salida a = m_base.actualizar();
        m_salida = a.salida;
        QVERIFY2(a.ok, qPrintable(a.fallo));

        registerAllWindows();
        Conectar_Servidor();
        Conectar_Local();
        sesion().Nivel_Usuario = QStringLiteral("Admin");
        sesion().Id_Usuario = 1;
    }
    void cleanupTestCase()
    {
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cerrarTodo();
        m_base.terminar();
    }

    // The upgrade says what it did, and both databases are now at the
    // program's version: the program finds nothing to say when it connects.
    void bothDatabasesReachTheProgramsVersion()
    {
        const auto linea = [](const char *base, int v) {
            return QStringLiteral(
                       "base de datos %1: versión del esquema 0, ahora %2 (se conservan todas las "
                       "filas)")
                .arg(QString::fromUtf8(base))
                .arg(v);
        };
        QVERIFY2(m_salida.contains(linea(
                     "del servidor", VersionEsquema::requerida(VersionEsquema::Base::Servidor))),
                 qPrintable(m_salida));
        QVERIFY2(m_salida.contains(linea(
                     "de la estación", VersionEsquema::requerida(VersionEsquema::Base::Estacion))),
                 qPrintable(m_salida));
        QVERIFY(VersionEsquema::alDia());
        QVERIFY(VersionEsquema::aviso().isEmpty());
    }

    // Every table the clinic had holds the rows it held, and the old rows
    // read as they were written.
    void everyOldRowIsKept()
    {
        const QString cambio = m_base.filasCambiadas(m_antes);
        QVERIFY2(cambio.isEmpty(), qPrintable(cambio));
        QCOMPARE(valor("select total from facturas where nu_factura = 1").toDouble(), 29.0);
        QCOMPARE(valor("select nombre from propietarios where cedulapk = 'V-1'").toString(),
                 QString("Ana"));
        QCOMPARE(valor("select nu_notacredito from configuracion").toInt(), 1);
    }

    // The pending invoice's lines the old version left in the sale's buffer
    // are stamped as stored: the sales window opens on them with nothing to
    // charge or add to until "Nueva Factura". The quotation's line is left as
    // it was.
    void oldBufferLinesOpenNoSale()
    {
        QCOMPARE(valor("select guardado from temp_venta where ventana = 'Form_venta'").toString(),
                 QString("versión anterior"));
        QVERIFY(
            valor("select guardado from temp_venta where ventana = 'Form_cotizacion'").isNull());
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show(QStringLiteral("Form_venta"));
        QVERIFY(w);
        QCOMPARE(boxes.count(), 0);
        auto *cobrar = w->findChild<QAbstractButton *>(QStringLiteral("boton_cobrar"));
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("Text_codigo"));
        QVERIFY(cobrar && codigo);
        QVERIFY(!cobrar->isEnabled());
        QVERIFY(!codigo->isEnabled());
        WindowRegistry::unload(QStringLiteral("Form_venta"));
    }

    // A sale after the upgrade takes the number after the old invoice's.
    void aSaleIsAccepted()
    {
        AceptacionVenta v(venta({linea(QStringLiteral("P1"), 29, 1)}, 29));
        const Resultado<AceptacionVenta::Salida> s = v.aceptar();
        QVERIFY(!s.rechazado());
        QCOMPARE(s.valor().numero, 2);
        QCOMPARE(valor("select total from facturas where nu_factura = 2").toDouble(), 29.0);
        QCOMPARE(valor("select cantidad from productos where cod_producto = 'P1'").toDouble(),
                 19.0);
    }

    // The old pending invoice is taken into a sale and charged once: its rows
    // leave it, the stock it lowered when saved is not lowered again, and a
    // second charge of the same rows stores nothing.
    void thePendingInvoiceIsChargedOnce()
    {
        const qlonglong fila =
            valor("select id_facturaporcobrar from facturasporcobrar where nu_factura = 1")
                .toLongLong();
        QVERIFY(fila >= 1);
        AceptacionVenta::Linea l = linea(QStringLiteral("P2"), 5, 2);
        l.pendiente = 1;
        l.filaPendiente = fila;
        AceptacionVenta::Entrada e = venta({l}, 10);
        e.desdeFpc = true;
        const Resultado<AceptacionVenta::Salida> s = AceptacionVenta(e).aceptar();
        QVERIFY(!s.rechazado());
        QCOMPARE(s.valor().numero, 3);
        QCOMPARE(valor("select count(*) from facturas_fpc where nu_factura = 1").toInt(), 0);
        QCOMPARE(valor("select count(*) from facturasporcobrar where nu_factura = 1").toInt(), 0);
        QCOMPARE(valor("select cantidad from productos where cod_producto = 'P2'").toDouble(), 8.0);

        QVERIFY(AceptacionVenta(e).aceptar().rechazado());
        QCOMPARE(valor("select count(*) from facturas").toInt(), 3);
        QCOMPARE(valor("select numero from nu_factura").toInt(), 3);
    }

    // The old version kept no row saying which invoice its notes credited: the
    // limit counts the notes made since the upgrade. Invoice 1 (29,00) takes a
    // new note of 29,00 and nothing beyond it; the note takes the number after
    // the old note's, and the old note's returned row stays.
    void creditNotesSinceTheUpgradeAreLimited()
    {
        const auto nota = [](double monto) {
            AceptacionNotaCredito::Entrada e;
            AceptacionNotaCredito::Linea l;
            l.cod_producto = l.descripcion = QStringLiteral("P1");
            l.precio = monto;
            l.cantidad = 1;
            e.lineas << l;
            e.clave = QStringLiteral("V-1");
            e.factura = 1;
            e.monto = monto;
            return AceptacionNotaCredito(e);
        };
        QCOMPARE(nota(29).guardar().valor(), 2);
        const Resultado<int> excede = nota(0.01).guardar();
        QVERIFY2(excede.rechazado(), "a note beyond the invoice was stored");
        QCOMPARE(excede.rechazo().texto,
                 QString("La factura 1 admite una nota de crédito de hasta 0,00"));
        QCOMPARE(valor("select count(*) from notas_credito").toInt(), 1);
        QCOMPARE(valor("select nu_notacredito from configuracion").toInt(), 2);
        QCOMPARE(valor("select count(*) from venta_productos where nu_factura = 1 and cantidad < 0")
                     .toInt(),
                 1);
    }
};

DOVRANA_TEST_MAIN(TstActualizacion)
#include "tst_actualizacion.moc"
