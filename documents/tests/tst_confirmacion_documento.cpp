#include "../../fiscal/tests/ImpresoraConFallas.h"
#include "../../fiscal/tests/ImpresoraVirtual.h"
#include "../../fiscal/tests/TraceCapture.h"
#include "ImpresionFiscal.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ProxyServidor.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "VentanaDocumento.h"
#include "VirtualFiscalPrinter.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <memory>

using namespace Ventana;

namespace {

// The documents of a kind ("invoice", "creditNote") in the printer's memory.
int enMemoria(const QString &kind)
{
    int n = 0;
    for (const QJsonValue &d :
         VirtualFiscalPrinter::storedMemory()["day"].toObject()["documents"].toArray())
        if (d.toObject()["kind"] == kind)
            ++n;
    return n;
}

QStringList textos(const ScriptedBoxes &boxes)
{
    QStringList out;
    for (const Mensajes::Caja &c : boxes.boxes())
        out << c.prompt;
    return out;
}

int contar(const QString &tabla, bool servidor = true)
{
    return TestDatabases::scalar("select count(*) from " + tabla, servidor).toInt();
}

// The sale's charge: Ana Rojas's key, paid in cash; ready for ACEPTAR.
void cobrarVenta(QWidget *w)
{
    clickOn(w, "boton_cobrar");
    typeInto(w, "Text_Datos_0", "12345");
    typeInto(w, "Text_efectivo", "100");
    enterOn(w, "Text_efectivo");
}

// A sale of one vaccine, paid in cash, ready for ACEPTAR.
QWidget *venta()
{
    QWidget *w = abrir("Form_venta");
    clickOn(w, "boton_nuevo");
    linea(w, "VR", "1");
    cobrarVenta(w);
    return w;
}

// The note's charge: Ana Rojas, found by her key, against invoice 123.
void cobrarNota(QWidget *w)
{
    clickOn(w, "boton_cobrar");
    clickOn(w, "Image1");
    typeInto(w, "Palabra", "12345");
    clickCell(w, "RejaConsulta", 0, 1);
    typeInto(w, "Text_Datos_4", "123");
}

// A credit note of one vaccine for Ana Rojas, against invoice 123, ready for ACEPTAR.
QWidget *nota()
{
    QWidget *w = abrir("Form_NotaCredito");
    clickOn(w, "boton_nuevo");
    linea(w, "VR", "1");
    cobrarNota(w);
    return w;
}

// A person's key press: what follows is another action, whose failures are
// told afresh (a window is opened from the menu).
void actuar()
{
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(qApp, &tecla);
}

// The window closed as by its close box: gone, its buffer kept.
void cerrar(const QString &ventana)
{
    WindowRegistry::unload(ventana);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The answer of the commit that stores a sale or a credit note lost on the
// way back (a relay between the workstation and the server cuts it): what
// the server holds is found out, never guessed. Each stored document is
// printed once, the clerk is told once what really happened, and a second
// ACEPTAR never stores it again.
class TstConfirmacionDocumento : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProxyServidor> m_proxy;
    std::unique_ptr<TraceCapture> m_datos;
    WorkstationSettings m_antes;

private slots:
    void initTestCase()
    {
        prepararPruebas();
        registerSalesWindows();
        m_proxy = std::make_unique<ProxyServidor>(TestDatabases::serverDir() + "/mysqld.sock");
        QVERIFY(m_proxy->ok());
        m_antes = WorkstationSettings::load();
        WorkstationSettings s = m_antes;
        s.server.host = "127.0.0.1";
        s.server.socket.clear();
        s.server.port = m_proxy->puerto();
        s.server.timeout = 2;
        s.server.connectTimeout = 1;
        QVERIFY(s.save());
    }
    void cleanupTestCase()
    {
        QVERIFY(m_antes.save());
        m_proxy.reset();
    }
    void init()
    {
        TestDatabases::reset({"productos", "categoria", "iva", "precios", "nu_factura",
                              "configuracion", "temp_venta", "temp_servicios_proveedores",
                              "temp_pagos", "facturas", "ventas", "venta_productos", "pagos",
                              "servicios_proveedores", "inventario_fiscal", "libro_ventas",
                              "propietarios", "notas_credito"});
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        TestDatabases::exec("drop trigger if exists sin_guardar", false); // a test that failed
        TestDatabases::exec("update configuracion set fiscal=1, nu_notacredito=41, "
                            "id_maquinafiscal='Z1A000123'");
        TestDatabases::exec("update iva set por_iva=12");
        TestDatabases::exec("update nu_factura set numero=56");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0)");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values ('VR', 'Vacuna', 'VACUNA RABIA', 4, 10, "
            "'NO', 12.5, 12.5, 12.5, 12.5, 1, '', 1, 0, 0, 0)");
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                            "tlfcasa) values ('V-12345', 'Ana', 'Rojas', 'Calle 1', '555')");
        login();
        sesion().Id_Usuario = 1;
        m_datos = std::make_unique<TraceCapture>(); // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        m_proxy->siguienteCommit(ProxyServidor::Commit::Pasar);
        m_proxy->rechazarConexiones(false);
    }
    void cleanup()
    {
        mdFPCtrl::instalar(nullptr); // the shipped printer again
        m_proxy->rechazarConexiones(false);
        closeAll();
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
        m_datos.reset();
    }

    // The document's print kept on the workstation fails (its database
    // cannot write): it is kept before the commit, so the document is not
    // stored either, and nothing is printed; once the workstation writes
    // again, ACEPTAR stores it and prints it, once.
    void aPrintThatCannotBeKeptStoresNothing_data()
    {
        QTest::addColumn<bool>("esVenta");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("sale") << true << "La factura no fue guardada: ";
        QTest::newRow("note") << false << "La nota de crédito no fue guardada: ";
    }
    void aPrintThatCannotBeKeptStoresNothing()
    {
        QFETCH(bool, esVenta);
        QFETCH(QString, aviso);
        const QString tabla = esVenta ? "facturas" : "notas_credito";
        const QString clase = esVenta ? "invoice" : "creditNote";
        TestDatabases::exec("create trigger sin_guardar before insert on temp_impresion_pendiente "
                            "for each row signal sqlstate '45000' set message_text = "
                            "'disco lleno'",
                            false);
        QWidget *w = esVenta ? venta() : nota();
        ScriptedBoxes boxes;
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().prompt.startsWith(aviso), qPrintable(boxes.last().prompt));
        QCOMPARE(contar(tabla), 0);
        QCOMPARE(enMemoria(clase), 0);

        TestDatabases::exec("drop trigger sin_guardar", false);
        boxes.clear();
        clickOn(w, "boton_aceptar");
        QCOMPARE(textos(boxes), QStringList());
        QCOMPARE(contar(tabla), 1);
        QCOMPARE(enMemoria(clase), 1);
        QCOMPARE(contar("temp_impresion_pendiente", false), 0);
    }

    // A credit note and an invoice of one number, the note kept unprinted (the
    // printer could not write) when the invoice is accepted: each is kept as
    // its own, and both are printed, once.
    void aNoteAndAnInvoiceOfOneNumberArePrintedBoth()
    {
        TestDatabases::exec("update nu_factura set numero=41"); // invoice 42, as note 42
        auto impresora = std::make_shared<ImpresoraConFallas>();
        mdFPCtrl::instalar(impresora);
        impresora->preparar(ImpresoraConFallas::Falla::RechazaItems);
        ScriptedBoxes boxes;
        clickOn(nota(), "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().prompt.startsWith("La nota de crédito 42 quedó guardada y no fue "
                                                "impresa"),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(contar("temp_impresion_pendiente", false), 1);

        // The sales window opens while the printer still cannot write: the note stays kept.
        QWidget *w = venta();
        QCOMPARE(contar("temp_impresion_pendiente", false), 1);
        impresora->mendar();
        boxes.clear();
        clickOn(w, "boton_aceptar");
        QCOMPARE(textos(boxes), QStringList());
        QCOMPARE(TestDatabases::scalar("select nu_factura from facturas").toInt(), 42);
        QCOMPARE(enMemoria("creditNote"), 1);
        QCOMPARE(enMemoria("invoice"), 1);
        QCOMPARE(contar("temp_impresion_pendiente", false), 0);
    }

    void theOutcomeIsAskedOfTheServer_data()
    {
        QTest::addColumn<bool>("esVenta");
        QTest::addColumn<int>("commit");
        QTest::addColumn<bool>("servidorAusente"); // no connection taken while it is asked
        QTest::addColumn<QString>("primero");      // the box of the first ACEPTAR
        QTest::addColumn<int>("guardadosTrasPrimero");
        QTest::addColumn<QString>("segundo"); // of the second, the server back; empty: none
        const int perdida = int(ProxyServidor::Commit::PerderRespuesta);
        const int tragado = int(ProxyServidor::Commit::Tragar);
        const QString factura = "La factura 57 quedó guardada: se perdió la respuesta del "
                                "servidor al guardarla, y el servidor confirmó que la tiene.";
        const QString notaGuardada = "La nota de crédito 42 quedó guardada: se perdió la "
                                     "respuesta del servidor al guardarla, y el servidor "
                                     "confirmó que la tiene.";
        const QString noSe = "No se sabe si %1 quedó guardada: se perdió la comunicación con el "
                             "servidor al guardarla y no se pudo preguntar. No se guardará otra "
                             "vez: pulse ACEPTAR cuando el servidor responda, para saberlo.";
        const QString perdidaLaComunicacion =
            "se perdió la comunicación con el servidor (Error 2013)";
        QTest::newRow("sale committed, its answer lost")
            << true << perdida << false << factura << 1 << QString();
        QTest::newRow("sale never committed")
            << true << tragado << false << "La factura no fue guardada: " + perdidaLaComunicacion
            << 0 << QString();
        QTest::newRow("sale committed, the server away, then back")
            << true << perdida << true << noSe.arg("la factura 57") << 1 << factura;
        QTest::newRow("sale not committed, the server away, then back")
            << true << tragado << true << noSe.arg("la factura 57") << 0 << QString();
        QTest::newRow("note committed, its answer lost")
            << false << perdida << false << notaGuardada << 1 << QString();
        QTest::newRow("note never committed")
            << false << tragado << false
            << "La nota de crédito no fue guardada: " + perdidaLaComunicacion << 0 << QString();
        QTest::newRow("note committed, the server away, then back")
            << false << perdida << true << noSe.arg("la nota de crédito 42") << 1 << notaGuardada;
        QTest::newRow("note not committed, the server away, then back")
            << false << tragado << true << noSe.arg("la nota de crédito 42") << 0 << QString();
        // A commit the server refused stored nothing: its print is forgotten with it.
        const int rechazado = int(ProxyServidor::Commit::Rechazar);
        const QString noPudo = "el servidor no pudo escribir los cambios (Error 1180)";
        QTest::newRow("sale refused at its commit")
            << true << rechazado << false << "La factura no fue guardada: " + noPudo << 0
            << QString();
        QTest::newRow("note refused at its commit")
            << false << rechazado << false << "La nota de crédito no fue guardada: " + noPudo << 0
            << QString();
    }
    void theOutcomeIsAskedOfTheServer()
    {
        QFETCH(bool, esVenta);
        QFETCH(int, commit);
        QFETCH(bool, servidorAusente);
        QFETCH(QString, primero);
        QFETCH(int, guardadosTrasPrimero);
        QFETCH(QString, segundo);
        const QString tabla = esVenta ? "facturas" : "notas_credito";
        const QString clase = esVenta ? "invoice" : "creditNote";

        QWidget *w = esVenta ? venta() : nota();
        ScriptedBoxes boxes;
        m_proxy->siguienteCommit(ProxyServidor::Commit(commit));
        m_proxy->rechazarConexiones(servidorAusente);
        clickOn(w, "boton_aceptar");
        QCOMPARE(m_proxy->commitsTratados() > 0, true);
        QCOMPARE(textos(boxes), QStringList{primero});
        QCOMPARE(contar(tabla), guardadosTrasPrimero);
        // Printed only once the server said it holds the document.
        QCOMPARE(enMemoria(clase), servidorAusente ? 0 : guardadosTrasPrimero);
        // Kept for printing while it is not known, never otherwise.
        QCOMPARE(contar("temp_impresion_pendiente", false), servidorAusente ? 1 : 0);
        if (servidorAusente) {
            // ACEPTAR again while the server still cannot be asked: refused, as
            // unknown, and nothing stored, printed or forgotten.
            boxes.clear();
            clickOn(w, "boton_aceptar");
            QCOMPARE(textos(boxes), QStringList{primero});
            QCOMPARE(contar(tabla), guardadosTrasPrimero);
            QCOMPARE(enMemoria(clase), 0);
            QCOMPARE(contar("temp_impresion_pendiente", false), 1);
        }

        // The second ACEPTAR, the server back: what it holds printed once, never stored twice;
        // what it never got stored now, once.
        m_proxy->rechazarConexiones(false);
        boxes.clear();
        if (QWidget *b = ctl(w, "boton_aceptar"); b->isEnabled())
            clickOn(w, "boton_aceptar");
        QCOMPARE(textos(boxes), segundo.isEmpty() ? QStringList{} : QStringList{segundo});
        QCOMPARE(contar(tabla), 1);
        QCOMPARE(enMemoria(clase), 1);
        QCOMPARE(contar("temp_impresion_pendiente", false), 0);
        if (esVenta)
            QCOMPARE(TestDatabases::scalar("select cantidad from productos").toDouble(), 9.0);
    }

    // The outcome still unknown when the window is closed: the kept print is
    // neither printed unasked nor forgotten. The next sending (the sales
    // window's opening) asks the server first: while it cannot be asked,
    // nothing prints and the document stays kept; once it answers, what it
    // holds is printed once and what it does not is forgotten, the clerk told
    // either way. The window opened again takes the document up: ACEPTAR
    // stores nothing twice.
    void theUnknownOutcomeOutlivesTheWindow_data()
    {
        QTest::addColumn<bool>("esVenta");
        QTest::addColumn<bool>("llego"); // the COMMIT reached the server
        QTest::newRow("sale committed") << true << true;
        QTest::newRow("sale never committed") << true << false;
        QTest::newRow("note committed") << false << true;
        QTest::newRow("note never committed") << false << false;
    }
    void theUnknownOutcomeOutlivesTheWindow()
    {
        QFETCH(bool, esVenta);
        QFETCH(bool, llego);
        const QString tabla = esVenta ? "facturas" : "notas_credito";
        const QString clase = esVenta ? "invoice" : "creditNote";
        const QString ventana = esVenta ? "Form_venta" : "Form_NotaCredito";
        const QString nombre = esVenta ? "la factura 57" : "la nota de crédito 42";
        const QString Nombre = esVenta ? "La factura 57" : "La nota de crédito 42";
        const QString noSe = "No se sabe si " + nombre +
                             " quedó guardada: se perdió la comunicación con el servidor al "
                             "guardarla y no se pudo preguntar. No se guardará otra vez: pulse "
                             "ACEPTAR cuando el servidor responda, para saberlo.";

        QWidget *w = esVenta ? venta() : nota();
        ScriptedBoxes boxes;
        m_proxy->siguienteCommit(llego ? ProxyServidor::Commit::PerderRespuesta
                                       : ProxyServidor::Commit::Tragar);
        m_proxy->rechazarConexiones(true);
        clickOn(w, "boton_aceptar");
        QCOMPARE(textos(boxes), QStringList{noSe});
        cerrar(ventana);

        // The sales window opened (its sending) while the server still cannot
        // be asked: the lost connection told once, nothing printed, the
        // document kept.
        boxes.clear();
        actuar();
        abrir("Form_venta");
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY2(boxes.boxes()[0].prompt.endsWith(
                     "se perdió la comunicación con el servidor (Error 2013)"),
                 qPrintable(boxes.boxes()[0].prompt));
        QCOMPARE(enMemoria(clase), 0);
        QCOMPARE(contar("temp_impresion_pendiente", false), 1);
        cerrar("Form_venta");

        // The server back: the next opening sends what is kept, asked first.
        m_proxy->rechazarConexiones(false);
        boxes.clear();
        actuar();
        w = abrir("Form_venta");
        QCOMPARE(textos(boxes),
                 QStringList{llego ? Nombre + " quedó guardada: el servidor confirmó que la "
                                              "tiene. Se imprime ahora."
                                   : Nombre + " no quedó guardada: el servidor no la tiene, y no "
                                              "se imprimirá."});
        QCOMPARE(enMemoria(clase), llego ? 1 : 0);
        QCOMPARE(contar(tabla), llego ? 1 : 0);
        QCOMPARE(contar("temp_impresion_pendiente", false), 0);

        // The note's window opened again offers no ACEPTAR of the lines left:
        // the note starts over with "Nueva Factura".
        if (!esVenta) {
            cerrar("Form_venta");
            w = abrir(ventana);
            QVERIFY(!ctl(w, "boton_aceptar")->isEnabled());
            QCOMPARE(contar(tabla), llego ? 1 : 0);
            QCOMPARE(enMemoria(clase), llego ? 1 : 0);
            return;
        }
        // The sale's window takes the sale up: ACEPTAR stores it once in all,
        // and it is printed once in all.
        cobrarVenta(w);
        boxes.clear();
        clickOn(w, "boton_aceptar");
        QCOMPARE(textos(boxes),
                 llego ? QStringList{Nombre + " quedó guardada: se perdió la respuesta del "
                                              "servidor al guardarla, y el servidor confirmó que "
                                              "la tiene."}
                       : QStringList{});
        QCOMPARE(contar(tabla), 1);
        QCOMPARE(enMemoria(clase), 1);
        QCOMPARE(contar("temp_impresion_pendiente", false), 0);
        QCOMPARE(TestDatabases::scalar("select cantidad from productos").toDouble(), 9.0);
    }
};

QTEST_MAIN(TstConfirmacionDocumento)
#include "tst_confirmacion_documento.moc"
