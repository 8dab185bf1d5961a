#include "../../fiscal/tests/ImpresoraVirtual.h"
#include "../../fiscal/tests/TraceCapture.h"
#include "Core.h"
#include "Fiscal.h"
#include "FiscalLibrary.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"
#include "TestMain.h"
#include "VentaPrueba.h"
#include "VirtualFiscalPrinter.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

using namespace VentaPrueba;

namespace {

// The shipped virtual printer, with a moment of the next fiscal job at which
// the test makes the workstation's database fail: once the printer has
// answered the given command.
class ImpresoraConMomento : public FiscalLibrary
{
public:
    void alResponder(const QByteArray &comando, std::function<void()> f)
    {
        m_comando = comando;
        m_momento = std::move(f);
    }

    qint32 OpenFpctrl(const QByteArray &port) override { return m_p.OpenFpctrl(port); }
    qint32 CloseFpctrl() override { return m_p.CloseFpctrl(); }
    qint32 SendCmd(qint32 &status, qint32 &error, const QByteArray &c) override
    {
        const qint32 r = m_p.SendCmd(status, error, c);
        llegado(c);
        return r;
    }
    qint32 UploadReportCmd(qint32 &status, qint32 &error, const QByteArray &c,
                           const QByteArray &file) override
    {
        return m_p.UploadReportCmd(status, error, c, file);
    }
    qint32 UploadStatusCmd(qint32 &status, qint32 &error, const QByteArray &c,
                           QByteArray &answer) override
    {
        const qint32 r = m_p.UploadStatusCmd(status, error, c, answer);
        llegado(c);
        return r;
    }

private:
    void llegado(const QByteArray &c)
    {
        if (c != m_comando || !m_momento)
            return;
        const auto f = std::move(m_momento);
        m_momento = {};
        f();
    }

    VirtualFiscalPrinter m_p;
    QByteArray m_comando;
    std::function<void()> m_momento;
};

const QString apartada = QStringLiteral("rename table temp_impresion_pendiente to "
                                        "temp_impresion_apartada");
const QString devuelta = QStringLiteral("rename table temp_impresion_apartada to "
                                        "temp_impresion_pendiente");

// The table put back where a case left it aside.
void devolverTabla()
{
    if (TestDatabases::scalar("select count(*) from information_schema.tables where "
                              "table_schema = database() and table_name = "
                              "'temp_impresion_apartada'",
                              false)
            .toInt() == 1)
        TestDatabases::exec(devuelta, false);
}

int facturasEnMemoria()
{
    int n = 0;
    for (const QJsonValue &d :
         VirtualFiscalPrinter::storedMemory()["day"].toObject()["documents"].toArray())
        if (d.toObject()["kind"] == QLatin1String("invoice"))
            ++n;
    return n;
}

// A sale of one vaccine paid in cash, and ACEPTAR.
QWidget *aceptarVacuna()
{
    QWidget *w = abrirVenta();
    entrarLinea(w, "VR", "1");
    procesar(w);
    clickOn(w, "boton_cobrar");
    teclearCliente(w);
    pagar(w, "100");
    clickOn(w, "boton_aceptar");
    return w;
}

} // namespace

// The workstation's database failing on the fiscal invoice's road, once the
// sale is stored: each failure is one box, in Spanish, saying what was not
// done and why, with the error's number; and after it the next fiscal job
// leaves the invoice in the fiscal memory exactly once.
class TstVentaImpresionFallos : public QObject
{
    Q_OBJECT
    std::unique_ptr<TraceCapture> m_datos;
    std::shared_ptr<ImpresoraConMomento> m_impresora;

private slots:
    void initTestCase() { iniciarVentanas(); }
    void init()
    {
        devolverTabla();
        TestDatabases::reset({"productos", "categoria", "iva", "precios", "nu_factura",
                              "temp_venta", "temp_servicios_proveedores", "temp_pagos", "facturas",
                              "ventas", "venta_productos", "pagos", "servicios_proveedores",
                              "inventario_fiscal", "libro_ventas", "propietarios",
                              "configuracion"});
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        TestDatabases::exec("update configuracion set fiscal=1");
        TestDatabases::exec("update iva set por_iva=12");
        TestDatabases::exec("update nu_factura set numero=56");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0)");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('VR', 'Vacuna', 'VACUNA RABIA', 4, 10, 'NO', 12.5, 12.5, 12.5, 12.5, 1, '', 1, 0, 0, "
            "0)");
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
        sesion().Nivel_Usuario = "Admin";
        sesion().Id_Usuario = 1;
        m_datos = std::make_unique<TraceCapture>(); // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        m_impresora = std::make_shared<ImpresoraConMomento>();
        mdFPCtrl::instalar(m_impresora);
    }
    void cleanup()
    {
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        devolverTabla();
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
        mdFPCtrl::instalar(nullptr);
        m_impresora.reset();
        m_datos.reset();
    }

    // The sale stored, its kept commands' table taken away at a moment of
    // the printing.
    void aFailureAfterTheCommitIsOneSpanishBox_data()
    {
        QTest::addColumn<QByteArray>("momento");
        QTest::addColumn<QString>("aviso");
        const QString causa = "la base de datos no tiene la tabla temp_impresion_pendiente "
                              "(Error 1146)";
        QTest::newRow("when the printer is asked")
            << QByteArray("S1") << "La factura 57 quedó guardada y no fue impresa: " + causa;
        QTest::newRow("once the printer closed it")
            << QByteArray("101")
            << "La factura 57 fue impresa, pero la estación no pudo anotarlo: " + causa;
    }
    void aFailureAfterTheCommitIsOneSpanishBox()
    {
        QFETCH(QByteArray, momento);
        QFETCH(QString, aviso);
        m_impresora->alResponder(momento, [] { TestDatabases::exec(apartada, false); });
        ScriptedBoxes boxes;
        aceptarVacuna();
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
        QStringList textos;
        for (const auto &c : boxes.boxes())
            textos << c.prompt;
        QCOMPARE(textos, QStringList{aviso});
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbCritical));

        // The table back, the window closed: one fiscal job prints what the
        // printer does not hold, and nothing twice.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        devolverTabla();
        boxes.clear();
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        QCOMPARE(facturasEnMemoria(), 1);
        QCOMPARE(
            TestDatabases::scalar("select count(*) from temp_impresion_pendiente", false).toInt(),
            0);
    }

    // The workstation's copy of the sale failing once the invoice is stored (its payments'
    // buffer gone before the window stamps it): the one box names the invoice as stored, the
    // invoice prints once, and ACEPTAR stores nothing more.
    void aFailureOfTheWorkstationsCopyNamesTheStoredInvoice()
    {
        // The printer's rates are read after the sale is gathered, before it is stored.
        m_impresora->alResponder("S3", [] {
            TestDatabases::exec("rename table temp_pagos to temp_pagos_apartada", false);
        });
        ScriptedBoxes boxes;
        QWidget *w = aceptarVacuna();
        TestDatabases::exec("rename table temp_pagos_apartada to temp_pagos", false);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La factura 57 quedó guardada y no debe aceptarse de nuevo; la estación "
                         "no pudo anotarla: la base de datos no tiene la tabla temp_pagos "
                         "(Error 1146)"));
        QCOMPARE(facturasEnMemoria(), 1);
        QVERIFY(!ctl(w, "boton_aceptar")->isEnabled());
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
    }

    // An invoice kept unprinted, and the table gone when the sales window
    // opens (where kept documents are printed): one box, the window usable.
    void aFailureAtTheWindowsOpeningIsOneSpanishBox()
    {
        TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, id_usuario, "
                            "modo_pago, subtotal, iva, total) values (57, curdate(), 'V-', 1, "
                            "'Efectivo', 12.5, 1.5, 14)");
        const QStringList comandos{"i01Nombre: ",
                                   "i02Cedula: V-",
                                   "i03Direccion: ",
                                   "i04Telefono: ",
                                   "i05Modo de Pago: Efectivo",
                                   "!000000125000001000VACUNA RABIA",
                                   "101"};
        QSqlQuery q(TestDatabases::local());
        QVERIFY(q.prepare("insert into temp_impresion_pendiente (tipo, numero, id_usuario, "
                          "cedula, total, comandos) values ('factura', 57, 1, 'V-', 14, ?)"));
        q.addBindValue(QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(comandos)).toJson(QJsonDocument::Compact)));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        TestDatabases::exec(apartada, false);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        QVERIFY(w);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("Los documentos pendientes no fueron impresos: la base de datos no "
                         "tiene la tabla temp_impresion_pendiente (Error 1146)"));
        QCOMPARE(facturasEnMemoria(), 0);
    }
};

DOVRANA_TEST_MAIN(TstVentaImpresionFallos)
#include "tst_venta_impresion_fallos.moc"
