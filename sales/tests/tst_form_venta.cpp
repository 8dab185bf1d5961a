/*
 * Drives the sales window with simulated clicks and keys against test databases and a recorded or
 * virtual fiscal printer, then reads back rows, labels, printer calls and message boxes. A test
 * usually opens the window, starts a sale, enters lines into the workstation's buffer table,
 * charges them and accepts; acceptance reads the printer's rate, stores the sale on the server and
 * prints it. Fixtures must run before the window opens, because the tests depend on their exact
 * rows, on an invoice counter of 56 and on known prices. The printer recorder is shared through
 * one member that is renewed around each test. Later tests cover interruptions, refusals, rounding
 * to the cent, amount limits and reopening.
 */
#include "../../core/tests/ReportTestSupport.h"
#include "../../fiscal/tests/ImpresoraConFallas.h"
#include "../../fiscal/tests/ImpresoraVirtual.h"
#include "../../fiscal/tests/TraceCapture.h"
#include "Boton_Imagen.h"
#include "Compartidos.h"
#include "Conversiones.h"
#include "Core.h"
#include "Esquema.h"
#include "Fiscal.h"
#include "FormVentaPrueba.h"
#include "Formulario_Documento.h"
#include "Gui.h"
#include "Historia.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "RecordingFiscal.h"
#include "Report.h"
#include "ReportViewer.h"
#include "ReportViewerWindow.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "TestDatabases.h"
#include "VirtualFiscalPrinter.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using Conversiones::moneda;
using namespace VentaPrueba;

namespace {

// Reads the pressed state of a picture button: the tests take 1 as pressed and 0 as released. The
// price level pictures Image_p1 to Image_p4 are checked through it.
int borde(QWidget *w, const QString &name)
{
    return ctl<Boton_Imagen>(w, name)->BorderStyle();
}

// A member with the quotation window's choices: no grid at load, a stock
// question, the discount kept, lines of its own in the same buffer.
class Formulario_Prueba : public Formulario_Documento
{
public:
    // config() runs while the base class is still being built, which is why it is static and
    // touches no member of this class. The base receives a complete configuration before either
    // connection below is made.
    Formulario_Prueba() : Formulario_Documento(config())
    {
        // Starting over empties this window's buffer before the grid is filled, so the grid cannot
        // show old lines. The price level is then preset, and the code box is enabled before it is
        // focused, since a disabled widget cannot take the focus.
        connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] {
            m_config.buffer.vaciar();
            Llenar_datagrip();
            presetNivel();
            Text_codigo->setEnabled(true);
            Text_codigo->setFocus();
        });
        // The order matters here too: with the buffer emptied first, the grid shows no rows and
        // TOTALIZAR works on nothing, which gives the zero total that oneBufferPerWindow expects.
        connect(Command1, &Boton_Imagen::clicked, this, [this] {
            m_config.buffer.vaciar();
            Llenar_datagrip();
            TOTALIZAR();
        });
        // Loading comes last, once the configuration is in place and both buttons are connected.
        cargar();
    }
    static Configuracion config()
    {
        Configuracion c;
        c.nombre = "Form_prueba";
        c.titulo = "Gestión de Presupuestos";
        c.etiquetaNumero = "N° de Presupuesto";
        c.tooltipBorrar = "ELiminar Items";
        c.tablasCarga = {"nu_cotizacion", "precios", "categoria"};
        c.columnasGrid = "descripcion,precio";
        // The entries are keyed by column position, so they must keep the order of columnasGrid: 0
        // is descripcion and 1 is precio. Adding or moving a column there means changing the
        // indexes here.
        c.formatoGrid = {{0, " PRODUCTO ", 5000, {}}, {1, " PRECIO ", -1, FormatoGrid::derecha}};
        // Makes a quantity above the stock ask before the line is written: with a stock of 5, a
        // line of 6 asks and a line of 5 does not, as quotationVariantStockQuestion checks.
        c.preguntaExistencia = true;
        // Leaves the typed discount in its box after a line is processed. The sales window empties
        // that box instead, which lineArithmetic checks.
        c.conservaDescuento = true;
        // The table is the one the sales window writes to, on the workstation's connection. Rows
        // are told apart by the ventana column holding "Form_prueba", so emptying this buffer must
        // not touch rows marked "Form_venta".
        c.buffer = BufferDocumento("temp_venta", Modulo_Abrir::Conexion_Local, "ventana",
                                   "Form_prueba", "id_temp_venta");
        c.busqueda = {"Consulta de Codigo ", {}, {}};
        return c;
    }
};

// Five customers, and animals of three of them; animal 60's owner row is
// missing.
void clienteFixture()
{
    // The two tables are reset together before the inserts, so the counts in the search tests
    // depend on nothing but the rows below.
    TestDatabases::reset({"propietarios", "mascotas"});
    // The rows overlap on purpose for the searches: V-123 is contained in V-1234, "Ma" begins two
    // first names but also a surname, O'Brien carries a quote, and V-9 has a NULL surname.
    // Changing a row changes the expected keys in customerSearch_data and animalSearch_data.
    TestDatabases::exec(
        "insert into propietarios (cedulapk, nombre, apellido, direccionh, tlfcasa, tipo_precio) "
        "values ('V-123', 'Ana', 'Rojas', 'Calle 1', '555', 3), "
        "('V-9', 'Luis', NULL, 'Av 9', NULL, 1), ('V-1234', 'Mario', 'Diaz', '', '', 2), "
        "('E-5', 'Marta', 'O''Brien', '', '', NULL), ('J-77', 'Luis', 'Marquez', '', '', 1)");
    // Rex and Bobby belong to V-1234 and V-123, so the key fragment "V-12" finds both. Animal 60
    // points to the owner X-0, which has no row, and must therefore never appear in a search that
    // joins the owners.
    TestDatabases::exec("insert into mascotas (idmascota, nombre, cedulafk, chip) values "
                        "(57, 'Rex', 'V-1234', '99100'), (58, 'Bobby', 'V-123', ''), "
                        "(59, 'Luna', 'E-5', NULL), (60, 'Sola', 'X-0', '1')");
    // Connecting comes after the inserts, so nothing that is read while connecting can miss a row
    // of the fixture.
    Modulo_Abrir::Conectar_Servidor();
}

// What a refused acceptance must have left as it was on the server; empty
// when nothing changed.
QString sinCambiosEnServidor()
{
    // Collects the names of what changed instead of a plain yes or no. The callers compare the
    // result with an empty text, so a failure prints which tables or values moved.
    QStringList cambios;
    // These tables must hold no row when the test starts; a single row in one of them counts as a
    // change. A test that stores an invoice beforehand cannot use this check.
    for (const char *t : {"facturas", "ventas", "venta_productos", "pagos", "servicios_proveedores",
                          "inventario_fiscal", "libro_ventas"})
        if (TestDatabases::scalar(QString("select count(*) from %1").arg(t)).toInt() != 0)
            cambios << t;
    // The fixtures leave the counter at 56, and the first accepted sale moves it to 57. Any other
    // value here means that a number was taken by a sale that should have been refused.
    if (TestDatabases::scalar("select numero from nu_factura").toInt() != 56)
        cambios << "nu_factura";
    // Product T1 starts with 10 in stock, so a refused sale of 2 that had already reduced it would
    // show 8 here.
    if (TestDatabases::scalar("select cantidad from productos where cod_producto='T1'")
            .toDouble() != 10)
        cambios << "stock";
    return cambios.join(", ");
}

// The read of the printer's rates that comes before anything is stored.
const QStringList lecturaTasa{"OpenFpctrl(COM1)", "UploadStatusCmd(S3)", "CloseFpctrl()"};
// The trace of the same rate reading that lecturaTasa describes as printer calls. fiscalInvoice
// expects these five texts before those of the printing, because the port is opened and closed
// once for each step.
const QStringList trazasLectura{"**Open COM PORT**", "OpenFpctrl = True",
                                "Lectura de tasas = True status = 0 error = 0",
                                "**Close COM Port**", "CloseFpctrl = True"};

// One visit of today: animal 5 (Max) of owner E-1, price level 3; animal 6
// has no breed row.
void animalFixture()
{
    // Five tables are reset because the waiting list and the animal lookup work with visits,
    // animals, breeds, species and owners together.
    TestDatabases::reset({"propietarios", "mascotas", "consultas", "razas", "especies"});
    TestDatabases::exec("insert into especies (idespeciepk, especie) values (1, 'Perro')");
    TestDatabases::exec("insert into razas (idrazapk, raza, idespeciepk) values (1, 'Poodle', 1)");
    // tipo_precio 3 counts from one, so it selects the third price level: picture Image_p3 and the
    // column precio2.
    TestDatabases::exec(
        "insert into propietarios (cedulapk, nombre, apellido, direccionh, tlfcasa, tipo_precio) "
        "values ('E-1', 'Ana', 'Rojas', 'Calle 1', '555', 3)");
    // Animal 6 refers to breed 9, which is not inserted above. facStampsTheAnimal relies on that
    // gap to check that an animal without its breed row changes nothing.
    TestDatabases::exec(
        "insert into mascotas (idmascota, nombre, cedulafk, idrazafk, idespeciefk) values "
        "(5, 'Max', 'E-1', 1, 1), (6, 'Sin raza', 'E-1', 9, 1)");
    // The date is the server's current day, so the row counts as a visit of today whenever the
    // test runs.
    TestDatabases::exec(
        "insert into consultas (idconsulta, fecha, hora, idmascota, veterinario) values "
        "(11, curdate(), '10:30:00', 5, 'Dr. Paz')");
    // Connected after the rows exist, for the same reason as in clienteFixture.
    Modulo_Abrir::Conectar_Servidor();
}

// The shipped printer, refusing once the first item whose text holds a word.
class ImpresoraQueRechaza : public FiscalLibrary
{
public:
    // The word is matched against the raw command bytes, so it must be spelled as the printer
    // receives it, for example "GASA" within the text of an item.
    explicit ImpresoraQueRechaza(const QByteArray &palabra) : m_palabra(palabra) {}
    qint32 OpenFpctrl(const QByteArray &port) override { return m_impresora.OpenFpctrl(port); }
    qint32 CloseFpctrl() override { return m_impresora.CloseFpctrl(); }
    // Stands in front of the virtual printer and lets a command through unless it carries the
    // word. A refused command never reaches the inner printer, so its memory holds no trace of
    // that item.
    qint32 SendCmd(qint32 &status, qint32 &error, const QByteArray &command) override
    {
        // The check for an empty word is needed because a byte array contains the empty one:
        // without it, once the word is cleared below, the remaining commands would be refused too.
        if (!m_palabra.isEmpty() && command.contains(m_palabra)) {
            // Clearing the word makes the refusal happen once. The same item sent again later is
            // accepted, which is how refusedInvoiceIsAnnulled can expect the kept invoice to print
            // whole.
            m_palabra.clear();
            // Setting the error word while returning 0 makes this an answer of the printer, not
            // silence. The window then shows a reason in its message instead of saying that the
            // printer did not respond.
            error = VirtualFiscalPrinter::BadParameter;
            return 0;
        }
        return m_impresora.SendCmd(status, error, command);
    }
    qint32 UploadReportCmd(qint32 &status, qint32 &error, const QByteArray &command,
                           const QByteArray &file) override
    {
        return m_impresora.UploadReportCmd(status, error, command, file);
    }
    qint32 UploadStatusCmd(qint32 &status, qint32 &error, const QByteArray &command,
                           QByteArray &answer) override
    {
        return m_impresora.UploadStatusCmd(status, error, command, answer);
    }

private:
    // Owned by value, so the inner printer lives exactly as long as this wrapper.
    VirtualFiscalPrinter m_impresora;
    // The word still to be refused; empty once the refusal has been spent.
    QByteArray m_palabra;
};

// Fetches the stored memory at each call and keeps no copy, so a caller sees the state left by the
// last printer command.
QJsonObject memoriaFiscal()
{
    return VirtualFiscalPrinter::storedMemory();
}

// The last X report as the roll printed it, without the times; empty when none.
QStringList reporteXImpreso()
{
    // The roll is looked up under today's date, so it holds the printing of the whole day and may
    // contain more than one X report.
    QFile rollo(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
    // A roll that cannot be opened gives the same empty list as a roll without an X report.
    // Callers that must tell the two apart check the file themselves.
    if (!rollo.open(QIODevice::ReadOnly))
        return {};
    QStringList papel;
    // A printed line begins with the time and two blanks, "HH:mm:ss  ", which makes ten
    // characters. Cutting them lets the tests compare text that does not change with the hour.
    for (const QString &l : QString::fromUtf8(rollo.readAll()).split('\n'))
        papel << l.mid(10);
    // The expression must match a whole line, not a part of it, and the search runs from the end,
    // so the latest report is the one found.
    const qsizetype x = papel.lastIndexOf(QRegularExpression("REPORTE X \\d+"));
    // A missing report gives -1, which must be caught before mid(). Otherwise the result runs from
    // the heading to the end of the roll, so it also includes anything printed after the report.
    return x < 0 ? QStringList() : papel.mid(x);
}

} // namespace

// Qt Test runs the private slots in their order of declaration and pairs a slot with the one of
// the same name ending in _data. init() and cleanup() run around each data row as well, so rows do
// not inherit windows or printer calls from one another.
class TstFormVenta : public QObject
{
    Q_OBJECT
    std::shared_ptr<FiscalQueMira> m_fiscal;

private slots:
    // Runs once for the whole class. Window factories registered here stay available to all the
    // tests, while databases and windows are prepared again by init().
    void initTestCase()
    {
        iniciarVentanas();
        registerSearchWindows();
        // Registers a factory, not a window: abrir("Form_prueba") gets an instance of the
        // quotation variant through the registry, in the same way as the real windows.
        WindowRegistry::registerWindow("Form_prueba", [] { return new Formulario_Prueba; });
    }
    // Keeps the recorder that prepararVenta() returns, so a test can program its answers before
    // acting and read its calls afterwards. Tests that install another printer leave this recorder
    // unused.
    void init() { m_fiscal = prepararVenta(); }
    // The sale's windows and state are ended while the recorder is still held, and the test's own
    // reference is dropped afterwards. Reversing the two could leave the ending without the
    // recorder.
    void cleanup()
    {
        terminarVenta();
        m_fiscal.reset();
    }

    // The unit price is the product's price less the discount, which is an amount and not a
    // percentage. Base and exento exclude each other: a taxed line fills the first, an exempt line
    // the second, and the other column stays NULL.
    void lineArithmetic_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("porIva");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("subtotal");
        // Declared as QVariant so that a row can ask for NULL in the column, which is a different
        // expectation from an amount of 0.
        QTest::addColumn<QVariant>("base");
        QTest::addColumn<QVariant>("exento");
        QTest::addColumn<QString>("ivaInd");
        QTest::addColumn<double>("ivaInd2");
        QTest::addColumn<QStringList>("totales");
        const QVariant null;
        // 100 less 10 is 90, times 3 is 270. At 12 % the VAT is 32,40, so the labels must show
        // 270, 32,40 and 302,40.
        QTest::newRow("taxed") << "T1"
                               << "10"
                               << "3"
                               << "12" << 90.0 << 270.0 << QVariant(270.0) << null << "12" << 32.4
                               << QStringList{moneda(270), moneda(32.4), moneda(302.4)};
        // The same 270 on an exempt product goes to exento, the mark becomes "(E)" and the total
        // stays 270, although the rate in force is still 12.
        QTest::newRow("SI exempt") << "E1"
                                   << "10"
                                   << "3"
                                   << "12" << 90.0 << 270.0 << null << QVariant(270.0) << "(E)"
                                   << 0.0 << QStringList{moneda(270), moneda(0), moneda(270)};
        QTest::newRow("empty mark exempt")
            << "V1"
            << "10"
            << "3"
            << "12" << 90.0 << 270.0 << null << QVariant(270.0) << "(E)" << 0.0
            << QStringList{moneda(270), moneda(0), moneda(270)};
        QTest::newRow("lower-case no exempt")
            << "L1"
            << "10"
            << "3"
            << "12" << 90.0 << 270.0 << null << QVariant(270.0) << "(E)" << 0.0
            << QStringList{moneda(270), moneda(0), moneda(270)};
        // The comma is read as the decimal mark: 100 less 0,50 leaves 99,50. Read as a thousands
        // mark it would be a discount of 50.
        QTest::newRow("discount with comma")
            << "E1"
            << "0,50"
            << "1"
            << "12" << 99.5 << 99.5 << null << QVariant(99.5) << "(E)" << 0.0
            << QStringList{moneda(99.5), moneda(0), moneda(99.5)};
        // An empty discount box counts as no discount, and 100 times 1,5 gives 150.
        QTest::newRow("fractional quantity")
            << "E1"
            << ""
            << "1,5"
            << "12" << 100.0 << 150.0 << null << QVariant(150.0) << "(E)" << 0.0
            << QStringList{moneda(150), moneda(0), moneda(150)};
        // 12,5 % of 200 is exactly 25. A rate cut to a whole 12 would give 24, and one rounded up
        // to 13 would give 26. The mark is stored as text with a comma, "12,5".
        QTest::newRow("VAT 12.5 exactly")
            << "T1"
            << ""
            << "2"
            << "12.5" << 100.0 << 200.0 << QVariant(200.0) << null << "12,5" << 25.0
            << QStringList{moneda(200), moneda(25), moneda(225)};
        // A price reduced to 0 is still a taxed line: base must be 0 and not NULL, and the mark
        // stays "12".
        QTest::newRow("discount of the whole price")
            << "T1"
            << "100"
            << "1"
            << "12" << 0.0 << 0.0 << QVariant(0.0) << null << "12" << 0.0
            << QStringList{moneda(0), moneda(0), moneda(0)};
    }
    void lineArithmetic()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descuento);
        QFETCH(QString, cantidad);
        QFETCH(QString, porIva);
        // The rate is changed on the server and the table is opened again before the window
        // exists, so the sale starts with the rate of the row under test.
        TestDatabases::exec("update iva set por_iva=" + porIva);
        Modulo_Abrir::Abrir("iva");
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        // Types the code, quantity and discount of a line and leaves it ready to be processed;
        // procesar() then writes it to the buffer. The tests below use the two calls as a pair.
        entrarLinea(w, codigo, cantidad, descuento);
        procesar(w);
        QCOMPARE(boxes.count(), 0);
        const auto rows = filas("temp_venta", "Form_venta");
        QCOMPARE(rows.size(), 1);
        const QVariantMap r = rows[0];
        QTEST(r["precio"].toDouble(), "precio");
        QTEST(r["subtotal"].toDouble(), "subtotal");
        QFETCH(QVariant, base);
        QFETCH(QVariant, exento);
        QCOMPARE(r["base"].isNull(), base.isNull());
        QCOMPARE(r["exento"].isNull(), exento.isNull());
        if (!base.isNull())
            QCOMPARE(r["base"].toDouble(), base.toDouble());
        if (!exento.isNull())
            QCOMPARE(r["exento"].toDouble(), exento.toDouble());
        QTEST(r["iva_ind"].toString(), "ivaInd");
        QTEST(r["iva_ind2"].toDouble(), "ivaInd2");
        QCOMPARE(r["iva"].toDouble(), porIva.toDouble());
        // The counter stands at 56, so the lines carry 57, the number the sale is shown under
        // before it is stored.
        QCOMPARE(r["nu_factura"].toInt(), 57);
        // The customer is still unknown while lines are being entered; the charge frame writes the
        // key on the rows later.
        QVERIFY(r["cedula"].isNull());
        QCOMPARE(r["modo_pago"].toString(), QString("Efectivo"));
        // toString() gives an empty text for NULL as well, so the next check is what separates an
        // empty animal name from a missing one.
        QCOMPARE(r["mascota"].toString(), QString(""));
        QVERIFY(!r["mascota"].isNull());
        // The focus back in the empty code box has totalled the sale.
        QVERIFY(box(w, "Text_codigo")->hasFocus());
        // The extra parentheses keep the commas of the list from being taken as separate arguments
        // of the macro.
        QTEST((QStringList{label(w, "label_subtotal"), label(w, "Label_iva"),
                           label(w, "Label_total")}),
              "totales");
        // Processing empties the entry boxes, so the next code is typed into a clean line and
        // cannot pick up the previous discount.
        for (const char *b : {"Text_codigo", "Text_Precio", "Text_cantidad", "Text_descuento"})
            QCOMPARE(box(w, b)->text(), QString());
        // With no code in the box there is nothing to process, so the button and the quantity box
        // are disabled again.
        QVERIFY(!ctl(w, "Boton_Procesar")->isEnabled());
        QVERIFY(!ctl(w, "Text_cantidad")->isEnabled());
        QVERIFY(!ctl(w, "Command2")->isEnabled());
        QCOMPARE(gridColumn(w, "DataGrid1", 0).size(), 1);
    }

    // T1 is taxed at its full 100 and E1 is exempt at 100 less 60, which is 40. The VAT is taken
    // on the 100 alone: 140 plus 12 makes 152, whereas taxing both lines would give 16,80.
    void taxedAndExemptTotals()
    {
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        entrarLinea(w, "T1", "1");
        procesar(w);
        entrarLinea(w, "E1", "1", "60");
        procesar(w);
        QCOMPARE(label(w, "label_subtotal"), moneda(140));
        QCOMPARE(label(w, "Label_iva"), moneda(12));
        QCOMPARE(label(w, "Label_total"), moneda(152));
        auto *g = ctl<QTableView>(w, "DataGrid1");
        QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QString(" PRODUCTO "));
        QCOMPARE(g->model()->headerData(2, Qt::Horizontal).toString(), QString(" CANT "));
        // The grid keeps the order of entry, not an alphabetical one.
        QCOMPARE(gridColumn(w, "DataGrid1", 0), (QStringList{"VACUNA RABIA", "GASA"}));
    }

    // A typed amount may use a point or a comma, and grouped thousands with a comma as in
    // 1.234,56. Negative amounts, trailing letters, two points that form no group and more than
    // two decimals are refused rather than repaired.
    void amountReadings_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // empty: refused
        QTest::newRow("point") << "12.5" << moneda(12.5);
        QTest::newRow("comma") << "12,5" << moneda(12.5);
        // An emptied price box is read as 0 and accepted, unlike an empty quantity, which
        // emptyQuantityIsRefused shows to be refused.
        QTest::newRow("empty") << "" << moneda(0);
        QTest::newRow("zero") << "0" << moneda(0);
        QTest::newRow("below one") << "0,75" << moneda(0.75);
        QTest::newRow("negative") << "-5,5"
                                  << "";
        QTest::newRow("groups") << "1.234,56" << moneda(1234.56);
        // The box writes its own value back with the currency text, so that text must be readable
        // again when the clerk presses Enter without changing it.
        QTest::newRow("currency text") << moneda(100) << moneda(100);
        QTest::newRow("trailing letter") << "12,5x"
                                         << "";
        QTest::newRow("two points") << "1.2.3"
                                    << "";
        // 12,495 is refused instead of being rounded to 12,50 or 12,49, so the clerk never charges
        // an amount that was not typed.
        QTest::newRow("three decimals") << "12,495"
                                        << "";
    }
    void amountReadings()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The level must be exactly this one: under the other levels tried in priceBoxByLevel, a
        // typed price does not reach the line.
        sesion().Nivel_Usuario = "Privilegiado";
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        QLineEdit *c = box(w, "Text_codigo");
        QTest::keyClicks(c, "T1");
        enterOn(w, "Text_codigo");
        QLineEdit *p = box(w, "Text_Precio");
        // The code has filled in the price of the level in force, so the box is not empty when the
        // typing starts.
        QCOMPARE(p->text(), moneda(100));
        p->setFocus(Qt::MouseFocusReason);
        p->selectAll();
        // Typing an empty text sends no key at all, so without this Backspace the "empty" row
        // would leave the 100 in the box.
        QTest::keyClick(p, Qt::Key_Backspace);
        QTest::keyClicks(p, typed);
        enterOn(w, "Text_Precio");
        // An empty expectation marks a refusal. The amount of zero is written as the currency text
        // of 0, so it cannot be confused with this mark.
        if (shown.isEmpty()) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("El monto indicado no es válido"));
            QCOMPARE(boxes.last().estilo, 16);
            QCOMPARE(boxes.last().titulo, QString("Verificación de la Información"));
            // After the refusal the focus stays in the price box with the typed text selected, so
            // the next key replaces it.
            QVERIFY(p->hasFocus());
            QCOMPARE(p->selectedText(), typed);
            // Processed anyway, no line is written.
            ctl<QPushButton>(w, "Boton_Procesar")->setEnabled(true);
            // The button was enabled by hand just above to get past the focus handling: processing
            // must check the amount again on its own and write no row.
            QTest::mouseClick(ctl(w, "Boton_Procesar"), Qt::LeftButton);
            QCOMPARE(filas("temp_venta", "Form_venta").size(), 0);
        } else {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(p->text(), shown);
            QVERIFY(box(w, "Text_cantidad")->hasFocus());
        }
    }

    // The quantity box is filled with 1 as soon as a code is found, so leaving it untouched would
    // give a valid line. The Backspace is what makes it empty; processing then warns, returns to
    // the box and writes nothing.
    void emptyQuantityIsRefused()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        entrarLinea(w, "T1", "");
        QTest::keyClick(box(w, "Text_cantidad"), Qt::Key_Backspace);
        procesar(w);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("La cantidad indicada no es válida"));
        QVERIFY(box(w, "Text_cantidad")->hasFocus());
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 0);
    }

    // The stored option counts from 0 and the pictures from 1: option 2 presses Image_p3 and gives
    // 120. An option outside 0 to 3, such as 7, falls back to the first level.
    void pricePreset_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("price");
        QTest::newRow("0") << 0 << "Image_p1" << moneda(100);
        QTest::newRow("1") << 1 << "Image_p2" << moneda(110);
        QTest::newRow("2") << 2 << "Image_p3" << moneda(120);
        QTest::newRow("3") << 3 << "Image_p4" << moneda(130);
        QTest::newRow("7") << 7 << "Image_p1" << moneda(100);
    }
    void pricePreset()
    {
        QFETCH(int, opcion);
        QFETCH(QString, image);
        TestDatabases::exec(QString("update precios set opcion=%1").arg(opcion));
        QWidget *w = abrir();
        // Before a sale is started no level is pressed; the preset is the work of "Nueva Factura",
        // not of opening the window.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(borde(w, QString("Image_p%1").arg(i)), 0);
        clickOn(w, "boton_nuevo");
        for (int i = 1; i <= 4; ++i) {
            const QString n = QString("Image_p%1").arg(i);
            QCOMPARE(borde(w, n), n == image ? 1 : 0);
        }
        QTest::keyClicks(box(w, "Text_codigo"), "T1");
        enterOn(w, "Text_codigo");
        QTEST(box(w, "Text_Precio")->text(), "price");
        QCOMPARE(ctl<QTextEdit>(w, "Text_Producto")->toPlainText(), QString("VACUNA RABIA"));
        // Once the code is found, the focus goes straight to the quantity with its 1 selected, so
        // typing a number replaces it.
        QVERIFY(box(w, "Text_cantidad")->hasFocus());
        QCOMPARE(box(w, "Text_cantidad")->selectedText(), QString("1"));
    }

    // Another workstation changes the price options and the rate while the
    // window is open: the next "Nueva Factura" presets the new level, and
    // its first line is priced at it and taxed at the new rate.
    void newSaleReadsTheOptionsAndRateAsTheyStand()
    {
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        QCOMPARE(borde(w, "Image_p1"), 1);
        TestDatabases::exec("update precios set opcion=2");
        TestDatabases::exec("update iva set por_iva=16");
        // The window has been open since before both updates, so this second start is what must
        // read the option and the rate again. Option 2 is the third picture, which is the i == 3
        // of the loop.
        clickOn(w, "boton_nuevo");
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(borde(w, QString("Image_p%1").arg(i)), i == 3 ? 1 : 0);
        entrarLinea(w, "T1", "1");
        procesar(w);
        const auto rows = filas("temp_venta", "Form_venta");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["precio"].toDouble(), 120.0);
        QCOMPARE(rows[0]["iva"].toDouble(), 16.0);
        // 16 % of 120 is 19,20, and the total is 139,20. With the old level and rate the labels
        // would show 12 and 112.
        QCOMPARE(label(w, "Label_iva"), moneda(19.2));
        QCOMPARE(label(w, "Label_total"), moneda(139.2));
    }

    // A product whose group carries a discount ignores the chosen level. Products without a group
    // discount follow the level, and a code that is not found changes neither the level nor the
    // focus.
    void levelClickAndGroupDiscount()
    {
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        clickOn(w, "Image_p3");
        QCOMPARE(borde(w, "Image_p3"), 1);
        QCOMPARE(borde(w, "Image_p1"), 0);
        QLineEdit *c = box(w, "Text_codigo");
        // The group's discount on the first price, whatever the level.
        QTest::keyClicks(c, "D1");
        enterOn(w, "Text_codigo");
        // The third level is pressed, yet the price is 45: the 10 % is taken off a first price of
        // 50.
        QCOMPARE(box(w, "Text_Precio")->text(), moneda(45));
        QVERIFY(ctl(w, "Label_Descuento")->isVisibleTo(w));
        QCOMPARE(label(w, "Label_Descuento"), QString(" DESCUENTO DEL 10%"));
        // Returning to the code box begins another line, so the discount notice of the previous
        // product must go away with it.
        c->setFocus();
        QVERIFY(!ctl(w, "Label_Descuento")->isVisibleTo(w));
        // No discount: the level's column; the label stays hidden.
        c->selectAll();
        QTest::keyClicks(c, "T1");
        enterOn(w, "Text_codigo");
        QCOMPARE(box(w, "Text_Precio")->text(), moneda(120));
        QVERIFY(!ctl(w, "Label_Descuento")->isVisibleTo(w));
        // Another case is another code: not found, boxes emptied.
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, "t1");
        enterOn(w, "Text_codigo");
        // The boxes are emptied when a code is unknown, so the price and quantity of the T1 found
        // just before cannot be processed under the code t1.
        QCOMPARE(box(w, "Text_Precio")->text(), QString());
        QCOMPARE(box(w, "Text_cantidad")->text(), QString());
        QVERIFY(c->hasFocus());
        c->selectAll();
        QTest::keyClicks(c, "T1");
        enterOn(w, "Text_codigo");
        // The level chosen by the click survives the failed search: T1 is priced at 120 again, not
        // at the preset's 100.
        QCOMPARE(box(w, "Text_Precio")->text(), moneda(120));
    }

    // A product whose group has no row or no value must still be sold. The line is written with an
    // empty group name, and the lookup must not keep the VACUNAS of the line before it.
    void groupWithoutRowOrValueHasNoName()
    {
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        entrarLinea(w, "T1", "1");
        procesar(w);
        for (const char *code : {"SV", "H1"}) {
            entrarLinea(w, code, "1");
            procesar(w);
        }
        const auto rows = filas("temp_venta", "Form_venta");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0]["categoria"].toString(), QString("VACUNAS"));
        // An empty text is also what toString() gives for NULL, so this accepts either in the
        // column.
        QCOMPARE(rows[1]["categoria"].toString(), QString(""));
        QCOMPARE(rows[1]["precio"].toDouble(), 10.0); // no discount, level 1
        QCOMPARE(rows[2]["categoria"].toString(), QString(""));
    }

    // The level name is compared with its exact spelling: "privilegiado" in lower case has no
    // right to change the price. Anyone without the right still sells, at the product's own 100.
    void priceBoxByLevel_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<double>("precio");
        QTest::newRow("Recepcion") << "Recepcion" << 100.0;
        QTest::newRow("Admin") << "Admin" << 100.0;
        QTest::newRow("lower case") << "privilegiado" << 100.0;
        QTest::newRow("unknown") << "Otro" << 100.0;
        QTest::newRow("Privilegiado") << "Privilegiado" << 77.0;
    }
    void priceBoxByLevel()
    {
        QFETCH(QString, nivel);
        sesion().Nivel_Usuario = nivel;
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        QTest::keyClicks(box(w, "Text_codigo"), "E1");
        enterOn(w, "Text_codigo");
        QLineEdit *p = box(w, "Text_Precio");
        // The keys are sent to the price box whatever the level is, and the test looks at the
        // stored line. It does not depend on how the box refuses the typing.
        p->setFocus(Qt::MouseFocusReason);
        p->selectAll();
        QTest::keyClicks(p, "77");
        enterOn(w, "Text_Precio");
        typeHere(w, "Text_cantidad", "1");
        enterOn(w, "Text_cantidad");
        enterOn(w, "Text_descuento");
        procesar(w);
        const auto rows = filas("temp_venta", "Form_venta");
        QCOMPARE(rows.size(), 1);
        QTEST(rows[0]["precio"].toDouble(), "precio");
    }

    // A service line: the provider panel, then the commission row.
    void commissionRows_data()
    {
        // The amount to pay depends on the provider's type: a fixed one gives 10, type B gives the
        // product's B percentage as 30, and another type gives 0. The animal stored is the one
        // held by the session, 0 when there is none.
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<int>("idMascota");
        QTest::addColumn<int>("idUsuario");
        QTest::addColumn<double>("apagar");
        QTest::addColumn<int>("mascotaGuardada");
        QTest::newRow("FIJO") << "Ana Fijo" << 0 << 7 << 10.0 << 0;
        QTest::newRow("B takes the product's B") << "Beto B" << 37 << 8 << 30.0 << 37;
        QTest::newRow("other type") << "Caro Otro" << 37 << 9 << 0.0 << 37;
    }
    void commissionRows()
    {
        QFETCH(QString, proveedor);
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        QFETCH(int, idMascota);
        // Set after "Nueva Factura", because starting a sale puts the session's animal back to 0.
        sesion().Id_Mascota = idMascota;
        entrarLinea(w, "S1", "2");
        QWidget *panel = ctl(w, "Frame_ProveedoreServicios");
        // A service code opens the provider panel and blocks processing, so a service line cannot
        // be written before someone is named for it.
        QVERIFY(panel->isVisibleTo(w));
        QVERIFY(!ctl(w, "Boton_Procesar")->isEnabled());
        QVERIFY(box(w, "Text_Usuarios")->hasFocus());
        // Three letters are enough to leave a single provider in the grid, which filters as the
        // text is typed.
        QTest::keyClicks(box(w, "Text_Usuarios"), proveedor.left(3));
        QCOMPARE(gridColumn(w, "DataGrid_Usuarios", 0), QStringList{proveedor});
        QCOMPARE(ctl<QTableView>(w, "DataGrid_Usuarios")
                     ->model()
                     ->headerData(0, Qt::Horizontal)
                     .toString(),
                 QString("PROVEEDOR SERVICIO"));
        // The shared users' recordset holds every user again.
        QCOMPARE(Compartidos::usuarios()->recordCount(), 3);
        // The filter must not stay on the shared recordset, which is checked just above; the click
        // then takes the provider from the row still shown in the grid.
        clickCell(w, "DataGrid_Usuarios", 0, 0);
        QCOMPARE(box(w, "Text_usuarioselc")->text(), proveedor);
        QVERIFY(ctl(w, "Boton_PS")->hasFocus());
        // Pressing the button by key confirms the provider and hides the panel, after which the
        // line can be processed.
        QTest::keyClick(ctl(w, "Boton_PS"), Qt::Key_Space);
        QVERIFY(!panel->isVisibleTo(w));
        procesar(w);
        QCOMPARE(boxes.count(), 0);
        const auto rows = filas("temp_servicios_proveedores", "Form_venta");
        // Processing writes two rows for a service: the sale line in temp_venta and the commission
        // in temp_servicios_proveedores, both under invoice number 57.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["facturado"].toDouble(), 100.0);
        QTEST(rows[0]["apagar"].toDouble(), "apagar");
        QTEST(rows[0]["id_usuario"].toInt(), "idUsuario");
        QTEST(rows[0]["idmascota"].toInt(), "mascotaGuardada");
        QCOMPARE(rows[0]["nu_factura"].toInt(), 57);
        QCOMPARE(rows[0]["cod_producto"].toString(), QString("S1"));
        // The provider was used: the next line carries no row.
        entrarLinea(w, "T1", "1");
        procesar(w);
        // The provider is spent by the line that used it. If it stayed in memory, the T1 line that
        // follows would create a second commission.
        QCOMPARE(filas("temp_servicios_proveedores", "Form_venta").size(), 1);
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 2);
    }

    // Confirming the panel without a provider keeps it open and leaves processing blocked. The
    // picture Image_SFPS is the way out of the panel without choosing.
    void providerChoiceWithoutName()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        entrarLinea(w, "S1", "1");
        QTest::mouseClick(ctl(w, "Boton_PS"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString(" Debe seleccionar un proveedor de servicio"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Proveedores de Servicio"));
        QVERIFY(!ctl(w, "Boton_Procesar")->isEnabled());
        QVERIFY(ctl(w, "Frame_ProveedoreServicios")->isVisibleTo(w));
        clickOn(w, "Image_SFPS");
        QVERIFY(!ctl(w, "Frame_ProveedoreServicios")->isVisibleTo(w));
    }

    // The two labels act as tabs over the same area: the sale lines and the commissions. Clicking
    // one shows its grid, hides the other and exchanges the two background colours.
    void providerGridAndTabs()
    {
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        for (const char *p : {"Ana Fijo", "Beto B"}) {
            entrarLinea(w, "S1", "1");
            Gui::type(box(w, "Text_Usuarios"), p);
            clickCell(w, "DataGrid_Usuarios", 0, 0);
            QTest::mouseClick(ctl(w, "Boton_PS"), Qt::LeftButton);
            procesar(w);
        }
        auto *lf = ctl<QLabel>(w, "Label_ff");
        auto *l11 = ctl<QLabel>(w, "Label11");
        // The darker blue marks the active tab and the lighter one the idle tab, so the pair of
        // colours must be exchanged after the click below.
        QCOMPARE(lf->palette().color(QPalette::Window), QColor(11, 43, 153));
        QCOMPARE(l11->palette().color(QPalette::Window), QColor(74, 120, 225));
        clickOn(w, "Label11");
        QVERIFY(!ctl(w, "DataGrid1")->isVisibleTo(w));
        auto *ps = ctl<QTableView>(w, "DataGrid_PS");
        QVERIFY(ps->isVisibleTo(w));
        QCOMPARE(ps->model()->rowCount(), 2);
        QCOMPARE(ps->model()->headerData(3, Qt::Horizontal).toString(), QString(" CANTIDAD "));
        QCOMPARE(ps->model()->headerData(4, Qt::Horizontal).toString(), QString(" COD PRODUCTO "));
        QCOMPARE(ps->model()->headerData(6, Qt::Horizontal).toString(), QString(" A PAGAR "));
        QCOMPARE(ps->model()->headerData(7, Qt::Horizontal).toString(), QString(" COD USUARIO "));
        // The query returns ten columns and these six are hidden, which leaves 3, 4, 6 and 7:
        // quantity, product code, amount to pay and user code.
        for (int c : {0, 1, 2, 5, 8, 9})
            QVERIFY(ps->isColumnHidden(c));
        // The user codes appear in the order of entry: 7 for Ana Fijo and 8 for Beto B, the same
        // codes that commissionRows_data expects.
        QCOMPARE(gridColumn(w, "DataGrid_PS", 7), (QStringList{"7", "8"}));
        QCOMPARE(lf->palette().color(QPalette::Window), QColor(74, 120, 225));
        QCOMPARE(l11->palette().color(QPalette::Window), QColor(11, 43, 153));
        clickOn(w, "Label_ff");
        QVERIFY(ctl(w, "DataGrid1")->isVisibleTo(w));
        QVERIFY(!ps->isVisibleTo(w));
        QCOMPARE(lf->palette().color(QPalette::Window), QColor(11, 43, 153));
    }

    // The product panel fills its grid in two ways, by the group picked in the list and by the
    // words typed. A click on any of the cells tried here hands over the code of the row, not the
    // text of the cell.
    void productPanel()
    {
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        auto *combo = ctl<QComboBox>(w, "Combo2");
        QCOMPARE(combo->count(), 5);
        // A pick in the group's list (its popup view).
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
        QAbstractItemView *v = combo->view();
        const QModelIndex i = v->model()->index(combo->findText("A_B"), 0);
        // An item outside the visible part of the popup has no usable position, so it is scrolled
        // into view before the centre of its rectangle is clicked.
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
        QCOMPARE(gridColumn(w, "DataGrid2", 0), QStringList{"AB"});
        auto *g = ctl<QTableView>(w, "DataGrid2");
        QCOMPARE(g->model()->headerData(1, Qt::Horizontal).toString(), QString(" DESCRIPCION "));
        // A click in the description cell takes the row's code.
        clickCell(w, "DataGrid2", 0, 1);
        // The click was on column 1, the description, yet the code of column 0 is what arrives in
        // the code box, which also takes the focus.
        QCOMPARE(box(w, "Text_codigo")->text(), QString("AB"));
        QVERIFY(box(w, "Text_codigo")->hasFocus());
        // Words: as typed or upper-cased, by description.
        clickOn(w, "boton_vista_previa");
        QVERIFY(box(w, "Text2")->hasFocus());
        QTest::keyClicks(box(w, "Text2"), "a_b");
        QCOMPARE(gridColumn(w, "DataGrid2", 0), QStringList{"AB"});
        QTest::keyClick(box(w, "Text2"), Qt::Key_Backspace);
        QTest::keyClick(box(w, "Text2"), Qt::Key_Backspace);
        QTest::keyClick(box(w, "Text2"), Qt::Key_Backspace);
        // Three Backspaces remove the three letters of "a_b". An empty search lists products
        // without a condition, here ten rows, and does not leave the grid empty.
        QCOMPARE(gridColumn(w, "DataGrid2", 0).size(), 10);
        clickOn(w, "Command7");
        QVERIFY(!ctl(w, "Frame4")->isVisibleTo(w));
    }

    // A sale and the test member share the workstation's buffer table.
    void oneBufferPerWindow()
    {
        // The sales window holds two lines and one commission while the quotation variant writes
        // three lines to the same table. Emptying the second must leave the rows of the first
        // untouched.
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        entrarLinea(w, "S1", "1");
        QTest::keyClicks(box(w, "Text_Usuarios"), "Ana");
        clickCell(w, "DataGrid_Usuarios", 0, 0);
        QTest::mouseClick(ctl(w, "Boton_PS"), Qt::LeftButton);
        procesar(w);
        entrarLinea(w, "T1", "1");
        procesar(w);
        const QString total = label(w, "Label_total");

        QWidget *q = abrir("Form_prueba");
        QCOMPARE(ctl<QTableView>(q, "DataGrid1")->model()->rowCount(), 0); // not bound at load
        clickOn(q, "boton_nuevo");
        for (int i = 0; i < 3; ++i) {
            entrarLinea(q, "E1", "1");
            procesar(q);
        }
        QCOMPARE(filas("temp_venta", "Form_prueba").size(), 3);
        boxes.answerYes();
        clickOn(q, "Command1");
        // The three rows of the variant are gone, while the two lines and the commission of the
        // sales window remain: the deletion goes by the ventana column, not by the whole table.
        QCOMPARE(filas("temp_venta", "Form_prueba").size(), 0);
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 2);
        QCOMPARE(filas("temp_servicios_proveedores", "Form_venta").size(), 1);
        QCOMPARE(label(q, "Label_total"), moneda(0));

        abrir("Form_venta");
        // Moving the focus to the empty code box makes the window total its lines again, so the
        // next check is made on a fresh sum and not on an old label.
        box(w, "Text_codigo")->setFocus();
        QCOMPARE(label(w, "Label_total"), total);
        QCOMPARE(gridColumn(w, "DataGrid1", 0), (QStringList{"BANO", "VACUNA RABIA"}));
    }

    // Answering No to the stock question writes no line and returns to the quantity with its text
    // selected, so the clerk can correct it. The question appears before the write, never after
    // it.
    void quotationVariantStockQuestion()
    {
        ScriptedBoxes boxes;
        QWidget *q = abrir("Form_prueba");
        QCOMPARE(label(q, "Label5"), QString("N° de Presupuesto"));
        clickOn(q, "boton_nuevo");
        boxes.answerNo();
        // The last argument is the discount: 2 off a price of 10 gives the 8 that is stored
        // further down.
        entrarLinea(q, "AB", "6", "2");
        procesar(q);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("Esta solicitando una cantidad mayor a la existente "
                                              "en inventario, desea continuar"));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("Advertencia"));
        QCOMPARE(filas("temp_venta", "Form_prueba").size(), 0);
        QVERIFY(box(q, "Text_cantidad")->hasFocus());
        QCOMPARE(box(q, "Text_cantidad")->selectedText(), QString("6"));
        // The stock itself asks nothing; the discount stays for the next line.
        box(q, "Text_cantidad")->selectAll();
        QTest::keyClicks(box(q, "Text_cantidad"), "5");
        enterOn(q, "Text_cantidad");
        enterOn(q, "Text_descuento");
        procesar(q);
        // The count is still 1: a quantity equal to the stock of 5 does not raise the question
        // again.
        QCOMPARE(boxes.count(), 1);
        const auto rows = filas("temp_venta", "Form_prueba");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["precio"].toDouble(), 8.0);
        QCOMPARE(rows[0]["cantidad"].toDouble(), 5.0);
        QCOMPARE(box(q, "Text_descuento")->text(), moneda(2));
    }

    // The number shown is the stored counter plus one, read at the start of each sale. The
    // deletion button and "Nueva Factura" both empty the lines, but they treat the payments
    // differently, as the two halves of the test show.
    void newSaleAndClear()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        QCOMPARE(label(w, "Label_NuFactura"), QString());
        QCOMPARE(label(w, "Labelnameepresa_0"), QString("..:: Morvania ::.."));
        QCOMPARE(w->windowTitle(), QString("Gestion de Ventas"));
        // Until a sale is started the code box is disabled, so no line can be entered without a
        // number.
        QVERIFY(!ctl(w, "Text_codigo")->isEnabled());
        // Another workstation stores an invoice meanwhile: the number shown is
        // the counter as it stands when the sale starts.
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        TestDatabases::exec("update nu_factura set numero=60");
        clickOn(w, "boton_nuevo");
        // The counter was moved to 60 by hand, so the new sale must show 61 and not 58, which
        // adding one to the number on screen would give.
        QCOMPARE(label(w, "Label_NuFactura"), QString("61"));
        // The counter goes back to 56, so the sale is number 57 again and matches the payment
        // inserted below for that number.
        TestDatabases::exec("update nu_factura set numero=56");
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        entrarLinea(w, "T1", "1");
        procesar(w);
        // The last argument, false, sends the statement to the workstation's database. Without it
        // the statement goes to the server.
        TestDatabases::exec(
            "insert into temp_pagos (monto, tipo, nu_factura) values (10, 'EF', 57)", false);
        // "ELiminar Factura": No changes nothing; Yes keeps the payments.
        boxes.answerNo();
        clickOn(w, "Command1");
        QCOMPARE(boxes.last().prompt, QString(" Esta usted seguro de borrar el consumo actual "));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("Eliminacion de Venta"));
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 1);
        boxes.answerYes();
        clickOn(w, "Command1");
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 0);
        // Deleting the lines keeps the payment row, and the sale goes on under the same number,
        // 57.
        QCOMPARE(TestDatabases::scalar("select count(*) from temp_pagos", false).toInt(), 1);
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        QVERIFY(ctl(w, "Command2")->isEnabled());
        // "Nueva Factura" by the clerk asks nothing and drops the payments.
        entrarLinea(w, "T1", "1");
        procesar(w);
        boxes.clear();
        clickOn(w, "boton_nuevo");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 0);
        QCOMPARE(TestDatabases::scalar("select count(*) from temp_pagos", false).toInt(), 0);
    }

    // A press that comes through the registry stands for another window's request and asks before
    // dropping lines. The clerk's own click on the same button, tested above, does not ask.
    void pressFromAnotherWindowAsks()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        entrarLinea(w, "T1", "1");
        procesar(w);
        boxes.answerNo();
        QVERIFY(WindowRegistry::press("Form_venta", "boton_nuevo"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La factura en curso tiene productos sin facturar. ¿Desea descartarla?"));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("Facturación"));
        // With the answer No, the line must still be in the buffer, so the question has to come
        // before anything is emptied.
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 1);
        boxes.answerYes();
        QVERIFY(WindowRegistry::press("Form_venta", "boton_nuevo"));
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 0);
        // An empty sale is simply started.
        QVERIFY(WindowRegistry::press("Form_venta", "boton_nuevo"));
        // The count stays at 2: once the lines are gone, the third press finds an empty sale and
        // asks nothing.
        QCOMPARE(boxes.count(), 2);
    }

    // The waiting list hands a visit to the sale: a sale being entered is
    // dropped only when the clerk says so.
    void waitingListPick()
    {
        // The fixture leaves one visit of today, which the waiting list will show for animal 5.
        animalFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        entrarLinea(w, "T1", "1");
        procesar(w);
        // Opens the list, chooses the option and clicks the visit. It is used twice, and the list
        // window of the first use has to be destroyed before the second one opens.
        const auto pick = [] {
            QCoreApplication::sendPostedEvents(nullptr,
                                               QEvent::DeferredDelete); // the list closed itself
            QWidget *l = abrir("ListaEspera");
            ctl<QRadioButton>(l, "Option2")->click();
            clickCell(l, "RejaConsulta", 0, 1);
        };
        boxes.answerNo();
        pick();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().titulo, QString("Facturación"));
        // A refused hand-over is complete: the line, the number and the empty customer box all
        // stay as they were, so no mixture of two customers is possible.
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 1);
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        // The kept sale does not take the visit's owner either.
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString());
        boxes.answerYes();
        pick();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 0);
        QVERIFY(WindowRegistry::find("Form_venta")->isVisible());
        // The key E-1 is split at its dash: the letter goes to the list and the 1 to the number
        // box.
        QCOMPARE(ctl<QComboBox>(w, "Combo_CI")->currentText(), QString("E"));
        QCOMPARE(box(w, "Text_Datos_0")->text(), QString("1"));
        // Name and surname are joined with a blank here. The same owner found by typing the key is
        // shown with a dash, as customerLookupAndKeys expects.
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana Rojas"));
        QCOMPARE(box(w, "Text_Datos_2")->text(), QString("Calle 1"));
        QCOMPARE(box(w, "Text_Datos_3")->text(), QString("555"));
        // Owner level 3: the third price level, its picture pressed.
        QCOMPARE(borde(w, "Image_p3"), 1);
        QCOMPARE(borde(w, "Image_p1"), 0);
        // The animal must be set after the new sale has been started, since starting one puts it
        // back to 0.
        QCOMPARE(sesion().Id_Mascota, 5);
        // A service line entered afterwards is for the visit's animal.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        abrir(); // the list has closed: the sales window is the clerk's again
        entrarLinea(w, "S1", "1");
        Gui::type(box(w, "Text_Usuarios"), "Ana");
        clickCell(w, "DataGrid_Usuarios", 0, 0);
        QTest::mouseClick(ctl(w, "Boton_PS"), Qt::LeftButton);
        procesar(w);
        QCOMPARE(filas("temp_servicios_proveedores", "Form_venta")[0]["idmascota"].toInt(), 5);
    }

    // "Fac" writes the animal on the rows already entered, of this window only.
    void facStampsTheAnimal()
    {
        animalFixture();
        // Option 1 presses the second picture, so the preset differs from the owner's third level
        // and the two can be told apart at the end.
        TestDatabases::exec("update precios set opcion=1");
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        QCOMPARE(borde(w, "Image_p2"), 1);
        entrarLinea(w, "S1", "1");
        Gui::type(box(w, "Text_Usuarios"), "Ana");
        clickCell(w, "DataGrid_Usuarios", 0, 0);
        QTest::mouseClick(ctl(w, "Boton_PS"), Qt::LeftButton);
        procesar(w);
        // A row of another window in the same table, already carrying an animal. It must keep its
        // "x" when the animal is written on this window's rows.
        TestDatabases::exec("insert into temp_venta (descripcion, mascota, ventana) values "
                            "('otra', 'x', 'Form_otra')",
                            false);
        // An animal without its breed row is nobody's: nothing changes.
        sesion().Id_Mascota = 6;
        QVERIFY(WindowRegistry::press("Form_venta", "Bton_Facturar"));
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString());
        // The line was entered with no animal, and it must stay like that when the animal cannot
        // be looked up through its breed.
        QCOMPARE(filas("temp_venta", "Form_venta")[0]["mascota"].toString(), QString(""));
        sesion().Id_Mascota = 5;
        QVERIFY(WindowRegistry::press("Form_venta", "Bton_Facturar"));
        // The same press with animal 5 writes the name on the sale line already entered and the
        // number 5 on its commission, and it brings the owner Ana Rojas into the charge frame.
        QCOMPARE(filas("temp_venta", "Form_venta")[0]["mascota"].toString(), QString("Max"));
        QCOMPARE(filas("temp_servicios_proveedores", "Form_venta")[0]["idmascota"].toInt(), 5);
        QCOMPARE(filas("temp_venta", "Form_otra")[0]["mascota"].toString(), QString("x"));
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana Rojas"));
        // Only the first picture is released: the preset's stays pressed.
        QCOMPARE(borde(w, "Image_p2"), 1);
        QCOMPARE(borde(w, "Image_p3"), 1);
        // The button has done its work and is hidden, so the animal is not written twice by the
        // clerk.
        QVERIFY(!ctl(w, "Bton_Facturar")->isVisibleTo(w));
    }

    // The sale reads its customer, animal and products by their keys as they
    // stand now: what another workstation wrote after this one's login and
    // the window's opening is what the sale takes, and a product removed
    // there is not found.
    void rowsWrittenElsewhereAreTheOnesTaken()
    {
        animalFixture();
        ScriptedBoxes boxes;
        // Opens the window with a sale already started. The updates below therefore happen while
        // it is in use, and lists loaded at opening cannot know about them.
        QWidget *w = abrirVenta();
        TestDatabases::exec("update propietarios set nombre='Ana María' where cedulapk='E-1'");
        TestDatabases::exec("update mascotas set nombre='Maximo' where idmascota=5");
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                            "tlfcasa) values ('E-77', 'Nuevo', 'Cliente', 'Av 7', '777')");
        // The four prices 30, 31, 32 and 33 are all different, so the stored price tells which
        // level was used.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('N1', 'Nuevo', 'COLLAR NUEVO', 1, 4, 'NO', 30, 31, 32, 33, 1, '', 1, 0, 0, 0)");
        TestDatabases::exec(
            "update productos set descripcion='VACUNA NUEVA', precio=150 where cod_producto='T1'");
        TestDatabases::exec("delete from productos where cod_producto='E1'");
        entrarLinea(w, "T1", "1");
        procesar(w);
        // The visit's animal and its owner, as the waiting list hands them over.
        sesion().Id_Mascota = 5;
        // Takes the changed owner and animal by their keys: the frame shows "Ana María" and the
        // line already entered is stamped "Maximo", both written after the window was opened.
        QVERIFY(WindowRegistry::press("Form_venta", "Bton_Facturar"));
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana María Rojas"));
        entrarLinea(w, "N1", "1");
        procesar(w);
        const QList<QVariantMap> lineas = filas("temp_venta", "Form_venta");
        QCOMPARE(lineas.size(), 2);
        QCOMPARE(lineas[0]["descripcion"].toString(), QString("VACUNA NUEVA"));
        // This line was entered before the owner was known, at the first level, and keeps its 150.
        // The next one follows the owner's third level and costs 32.
        QCOMPARE(lineas[0]["precio"].toDouble(), 150.0);
        QCOMPARE(lineas[0]["mascota"].toString(), QString("Maximo"));
        QCOMPARE(lineas[1]["descripcion"].toString(), QString("COLLAR NUEVO"));
        QCOMPARE(lineas[1]["precio"].toDouble(), 32.0); // the owner's level
        QLineEdit *codigo = box(w, "Text_codigo");
        codigo->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(codigo, "E1");
        enterOn(w, "Text_codigo");
        // A removed product leaves the description empty and the focus away from the quantity, so
        // no line can be made from it.
        QCOMPARE(ctl<QTextEdit>(w, "Text_Producto")->toPlainText(), QString());
        QVERIFY(!box(w, "Text_cantidad")->hasFocus());
        // A customer stored elsewhere, typed by key in the charge frame.
        clickOn(w, "boton_cobrar");
        QCOMPARE(ctl<QComboBox>(w, "Combo_CI")->currentText(), QString("E"));
        // The list still shows the letter E of the visit's owner, so typing 77 looks up the key
        // E-77.
        Gui::type(box(w, "Text_Datos_0"), "77");
        enterOn(w, "Text_Datos_0");
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Nuevo-Cliente"));
        QCOMPARE(box(w, "Text_Datos_2")->text(), QString("Av 7"));
        QCOMPARE(boxes.count(), 0);
    }

    // Opening the window and starting a sale send as much for a short
    // history as for a long one: the sale reads no history.
    void openingAndNewSaleReadTheSameForAnyHistory()
    {
        ScriptedBoxes boxes;
        // Measures the same opening with two sizes of history and returns one count for each. The
        // second function closes the window between measures, so both start from an unopened
        // window.
        const QList<Historia::Envio> envios = Historia::porTamano(
            [] { QCOMPARE(label(abrirVenta(), "Label_NuFactura"), QString("57")); },
            [] {
                WindowRegistry::unloadAll();
                // Runs the pending deletions at once. They would otherwise wait for an event loop
                // that the test does not return to, and the old window would still exist at the
                // next opening.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
        QCOMPARE(boxes.count(), 0);
        // Both the number of statements and their bytes must match: the same statements with a
        // longer list of values inside would pass on the count alone.
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
    }

    // A group and a product added on another workstation after the sale
    // window was last open are offered when it opens again.
    void aWindowOpenedLaterOffersTheGroupAndProductAddedElsewhere()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // Confirms that the group is unknown before it is added, so finding it later is due to the
        // new opening and not to the fixture.
        QCOMPARE(ctl<QComboBox>(w, "Combo2")->findText("CIRUGIAS"), -1);
        WindowRegistry::unloadAll();
        // The first window has to be really destroyed. If it were merely hidden, the next opening
        // could show it again with its old list of groups.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(9, 'CIRUGIAS', 0)");
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, descripcion, "
                            "costo, cantidad, exento, precio, precio1, precio2, precio3, "
                            "cod_categoria, id_tipoproducto) values ('N9', 'Nuevo', 'CASTRACION', "
                            "1, 5, 'NO', 10, 10, 10, 10, 9, 1)");
        w = abrirVenta();
        QVERIFY(ctl<QComboBox>(w, "Combo2")->findText("CIRUGIAS") >= 0);
        entrarLinea(w, "N9", "1");
        procesar(w);
        QCOMPARE(filas("temp_venta", "Form_venta").value(0).value("descripcion").toString(),
                 QString("CASTRACION"));
        QCOMPARE(filas("temp_venta", "Form_venta").value(0).value("categoria").toString(),
                 QString("CIRUGIAS"));
        QCOMPARE(boxes.count(), 0);
    }

    // A sale's twentieth line sends the server as much for a short history
    // as for a long one, and each connection the same as the line before
    // it: a line reads and writes itself and the totals, not the lines
    // before it.
    void theTwentiethLineReadsTheSameForAnyHistory()
    {
        ScriptedBoxes boxes;
        QList<Historia::Envio> vigesimas, decimonovenas, locales;
        for (int n : {200, 2000}) {
            // Fills the history first and connects afterwards, so the connection is made with the
            // history already there.
            Historia::llenar(n);
            Modulo_Abrir::Conectar_Servidor();
            Modulo_Abrir::Conectar_Local();
            QWidget *w = abrirVenta();
            const QString local = Modulo_Abrir::Conexion_Local;
            auto linea = [w, local] {
                const Historia::Envio primera = Historia::enviado();
                const Historia::Envio antes = Historia::enviado();
                // The workstation's connection has its own counter, so it needs its own pair of
                // readings. Both pairs are taken before the line is entered.
                const Historia::Envio primeraLocal = Historia::enviado(local);
                const Historia::Envio antesLocal = Historia::enviado(local);
                entrarLinea(w, "T1", "1");
                procesar(w);
                return std::pair{Historia::enviado() - antes - (antes - primera),
                                 Historia::enviado(local) - antesLocal -
                                     (antesLocal - primeraLocal)};
            };
            // The loop runs from 1 to 18 and enters eighteen lines, so the two measured lines are
            // the nineteenth and the twentieth.
            for (int i = 1; i < 19; ++i) {
                entrarLinea(w, "T1", "1");
                procesar(w);
            }
            const auto [servidor19, local19] = linea();
            const auto [servidor20, local20] = linea();
            decimonovenas << servidor19;
            vigesimas << servidor20;
            locales << local19 << local20;
            // A T1 line is 100 plus 12 of VAT, so twenty lines make 2.240. This shows that the
            // measured lines were really added.
            QCOMPARE(label(w, "Label_total"), moneda(20 * 112));
            QCOMPARE(filas("temp_venta", "Form_venta").size(), 20);
            WindowRegistry::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(boxes.count(), 0);
        // Compares the twentieth line between the two histories; a statement that read the history
        // would send or list more with 2.000 sales than with 200.
        QCOMPARE(vigesimas[1].sentencias, vigesimas[0].sentencias);
        QCOMPARE(vigesimas[1].bytes, vigesimas[0].bytes);
        QCOMPARE(vigesimas[0].sentencias, decimonovenas[0].sentencias);
        QCOMPARE(vigesimas[0].bytes, decimonovenas[0].bytes);
        QCOMPARE(locales[1].sentencias, locales[0].sentencias);
        QCOMPARE(locales[1].bytes, locales[0].bytes);
    }

    // The customer's data are typed in the frame and written on the rows by Command12. Nothing is
    // stored on the server at this point; the sale remains open.
    void chargeFrameAndCustomerStamp()
    {
        QWidget *w = abrir();
        clickOn(w, "boton_nuevo");
        entrarLinea(w, "T1", "1");
        procesar(w);
        TestDatabases::exec(
            "insert into temp_venta (descripcion, ventana) values ('otra', 'Form_otra')", false);
        QVERIFY(!ctl(w, "Frame5")->isVisibleTo(w));
        clickOn(w, "boton_cobrar");
        QVERIFY(ctl(w, "Frame5")->isVisibleTo(w));
        QVERIFY(box(w, "Text_Datos_0")->hasFocus());
        // The amount to pay is the sale's total, 100 plus 12 of VAT, taken over when the frame
        // opens.
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(112));
        // The blank inside the number is dropped and the letter of the list is put in front, which
        // gives V-12345 in the row.
        Gui::type(box(w, "Text_Datos_0"), "12 345");
        Gui::type(box(w, "Text_Datos_1"), "Juan Perez");
        Gui::type(box(w, "Text_Datos_2"), "Av 1");
        Gui::type(box(w, "Text_Datos_3"), "555");
        clickOn(w, "Command12");
        const auto r = filas("temp_venta", "Form_venta")[0];
        QCOMPARE(r["cedula"].toString(), QString("V-12345"));
        QCOMPARE(r["nombre"].toString(), QString("Juan Perez"));
        QCOMPARE(r["direccion"].toString(), QString("Av 1"));
        QCOMPARE(r["telefono"].toString(), QString("555"));
        QCOMPARE(r["modo_pago"].toString(), QString("Efectivo"));
        // The row of the other window has no customer and must keep its NULL, so the write is
        // limited to the rows of this window.
        QVERIFY(filas("temp_venta", "Form_otra")[0]["cedula"].isNull());
        clickOn(w, "Command6");
        QVERIFY(!ctl(w, "Frame5")->isVisibleTo(w));
    }

    // --- Charge frame: customer, searches (payments: tst_form_venta_pagos) --

    void customerLookupAndKeys()
    {
        clienteFixture();
        QWidget *w = abrirCobro();
        QLineEdit *cedula = box(w, "Text_Datos_0");
        QVERIFY(cedula->hasFocus());
        // The box with the focus is shown in yellow and returns to white when it is left, which is
        // checked after the Enter below.
        QCOMPARE(cedula->palette().color(QPalette::Base), QColor(255, 255, 128));
        // Letters and blanks are dropped while typing, so "1a2 3" leaves 123, and the key looked
        // up is V-123.
        QTest::keyClicks(cedula, "1a2 3");
        QCOMPARE(cedula->text(), QString("123"));
        enterOn(w, "Text_Datos_0");
        // A typed key shows name and surname joined by a dash. The search grid and the waiting
        // list join them with a blank.
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana-Rojas"));
        QCOMPARE(box(w, "Text_Datos_2")->text(), QString("Calle 1"));
        QCOMPARE(box(w, "Text_Datos_3")->text(), QString("555"));
        QCOMPARE(cedula->palette().color(QPalette::Base), QColor(Qt::white));
        auto *venta = static_cast<Formulario_Documento *>(w);
        // The owner's tipo_precio is 3 and counts from one, while the window's level counts from
        // zero, hence 2 and the third picture.
        QCOMPARE(venta->tipoPrecio(), 2);
        QCOMPARE((QList<int>{borde(w, "Image_p1"), borde(w, "Image_p2"), borde(w, "Image_p3"),
                             borde(w, "Image_p4")}),
                 (QList<int>{0, 0, 1, 0}));
        // A known customer needs no more typing, so the focus jumps over the remaining boxes to
        // the cash amount.
        QVERIFY(box(w, "Text_efectivo")->hasFocus());
        // A customer of level 1 leaves the level in force.
        Gui::type(cedula, "9");
        enterOn(w, "Text_Datos_0");
        // The surname of V-9 is NULL: the dash is still written and nothing follows it.
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Luis-"));
        // The level 2 set by the previous customer stays. A customer of level 1 does not put the
        // window back to the first level.
        QCOMPARE(venta->tipoPrecio(), 2);
        QCOMPARE(borde(w, "Image_p3"), 1);
        // Nobody with that key: the boxes keep their texts, the name is next.
        Gui::type(cedula, "404");
        enterOn(w, "Text_Datos_0");
        // An unknown key is taken as a new customer to be written down, so the focus goes to the
        // name instead of the payment.
        QVERIFY(box(w, "Text_Datos_1")->hasFocus());
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Luis-"));
        QCOMPARE(box(w, "Text_Datos_2")->text(), QString("Av 9"));
        // Enter moves on; Backspace in an empty box goes back; the last
        // box hands over to the payment mode.
        enterOn(w, "Text_Datos_1");
        QVERIFY(box(w, "Text_Datos_2")->hasFocus());
        QCOMPARE(box(w, "Text_Datos_2")->selectedText(), QString("Av 9"));
        // The box must be empty first, because Backspace in a box with text is an ordinary
        // deletion and does not move the focus.
        box(w, "Text_Datos_2")->clear();
        QTest::keyClick(box(w, "Text_Datos_2"), Qt::Key_Backspace);
        QVERIFY(box(w, "Text_Datos_1")->hasFocus());
        QCOMPARE(box(w, "Text_Datos_1")->selectedText(), QString("Luis-"));
        Gui::type(box(w, "Text_Datos_3"), "1");
        enterOn(w, "Text_Datos_3");
        auto *modos = ctl<QComboBox>(w, "Combo_modo_de_pago");
        QVERIFY(modos->hasFocus());
        QCOMPARE(modos->palette().color(QPalette::Base), QColor(255, 255, 128));
        QTest::keyClick(modos, Qt::Key_Return);
        QVERIFY(box(w, "Text_efectivo")->hasFocus());
        cedula->clear();
        cedula->setFocus();
        QTest::keyClick(cedula, Qt::Key_Backspace);
        // The number is the first box, so Backspace has nowhere to go back to and the focus stays.
        QVERIFY(cedula->hasFocus());
    }

    // First name and surname are matched at their beginning, the key anywhere inside. The last
    // column counts the rows of an empty search, which lists customers with a value in the
    // searched column.
    void customerSearch_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QStringList>("claves");
        QTest::addColumn<int>("todos"); // listed by an empty text: a value in the column
        QTest::newRow("first name begins") << "Nombre"
                                           << "Ma" << QStringList{"V-1234", "E-5"} << 5;
        QTest::newRow("key contains") << "Cédula"
                                      << "123" << QStringList{"V-123", "V-1234"} << 5;
        // The quote must reach the server as part of the text and not end it. The count is 4 and
        // not 5 because the surname of V-9 is NULL.
        QTest::newRow("quote in surname") << "Apellido"
                                          << "O'B" << QStringList{"E-5"} << 4;
        // Taken as a wildcard, the percent sign would match all five first names; taken literally
        // it matches none.
        QTest::newRow("percent is literal") << "Nombre"
                                            << "%" << QStringList{} << 5;
        QTest::newRow("surname begins") << "Apellido"
                                        << "Ro" << QStringList{"V-123"} << 4;
    }
    void customerSearch()
    {
        QFETCH(QString, criterio);
        QFETCH(QString, palabra);
        QFETCH(QStringList, claves);
        clienteFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro();
        clickOn(w, "Image1");
        QVERIFY(ctl(w, "Frame_BusquedaCliente")->isVisibleTo(w));
        QVERIFY(ctl(w, "BuscarPor")->hasFocus());
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "BuscarPor"), criterio));
        Gui::type(box(w, "Palabra"), palabra);
        QCOMPARE(boxes.count(), 0);
        QStringList got = gridColumn(w, "RejaConsulta", 0);
        // Both lists are sorted before comparing, so the test does not depend on the order in
        // which the rows arrive.
        got.sort();
        claves.sort();
        QCOMPARE(got, claves);
        // An empty text lists every customer.
        box(w, "Palabra")->clear();
        QTEST(int(gridColumn(w, "RejaConsulta", 0).size()), "todos");
    }

    // Picks a customer from the grid. The letter, number, name and price level must all come from
    // the picked row, whatever the frame held before.
    void customerSearchPick()
    {
        clienteFixture();
        QWidget *w = abrirCobro();
        clickOn(w, "Image1");
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "BuscarPor"), "Cédula"));
        Gui::type(box(w, "Palabra"), "V-123");
        auto *g = ctl<QTableView>(w, "RejaConsulta");
        QCOMPARE(g->model()->headerData(1, Qt::Horizontal).toString(), QString("NOMBRE"));
        // The word V-123 also finds V-1234, so the row is located by its key instead of assuming a
        // position.
        const int fila = int(gridColumn(w, "RejaConsulta", 0).indexOf("V-123"));
        QVERIFY(fila >= 0);
        // The list is put on a wrong letter first, so that the V checked below can only have come
        // from the picked row.
        ctl<QComboBox>(w, "Combo_CI")->setCurrentText("J");
        clickCell(w, "RejaConsulta", fila, 1); // the NOMBRE cell
        QCOMPARE(ctl<QComboBox>(w, "Combo_CI")->currentText(), QString("V"));
        QCOMPARE(box(w, "Text_Datos_0")->text(), QString("123"));
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana Rojas"));
        QCOMPARE(static_cast<Formulario_Documento *>(w)->tipoPrecio(), 2);
        QVERIFY(!ctl(w, "Frame_BusquedaCliente")->isVisibleTo(w));
        // Picking closes the search and moves on to the payment mode, since the customer's data
        // are now complete.
        QVERIFY(ctl(w, "Combo_modo_de_pago")->hasFocus());
        // The rows stay for the next opening; "Atras" closes.
        clickOn(w, "Image1");
        // Opening the search again keeps the rows of the last one, so the clerk can pick another
        // customer without typing the word again.
        QVERIFY(gridColumn(w, "RejaConsulta", 0).contains("V-123"));
        clickOn(w, "Atras");
        QVERIFY(!ctl(w, "Frame_BusquedaCliente")->isVisibleTo(w));
    }

    // The searches go through the animal and its owner: "V-12" is found in the keys of the owners
    // of 57 and 58, "art" in Marta and "rie" in O'Brien, who both stand for the owner of animal
    // 59.
    void animalSearch_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("owner key") << "Cédula Propietario"
                                   << "V-12" << QStringList{"57", "58"};
        QTest::newRow("animal name") << "Nombre Mascota"
                                     << "ob" << QStringList{"58"};
        QTest::newRow("chip fragment") << "Chip"
                                       << "9100" << QStringList{"57"};
        QTest::newRow("owner name") << "Nombre Propietario"
                                    << "art" << QStringList{"59"};
        QTest::newRow("surname fragment") << "Apellido Propietario"
                                          << "rie" << QStringList{"59"};
        // Animal 60 is called Sola and would match by name, but it has no owner row, so the list
        // must stay empty.
        QTest::newRow("orphan never listed") << "Nombre Mascota"
                                             << "Sola" << QStringList{};
    }
    void animalSearch()
    {
        QFETCH(QString, criterio);
        QFETCH(QString, palabra);
        QFETCH(QStringList, ids);
        clienteFixture();
        QWidget *w = abrirVenta();
        clickOn(w, "Image6");
        QVERIFY(ctl(w, "Frame_BuscarMascota")->isVisibleTo(w));
        QVERIFY(ctl(w, "Combo_buscamascotar_por")->hasFocus());
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo_buscamascotar_por"), criterio));
        Gui::type(box(w, "text_BuscarMascota"), palabra);
        QStringList got = gridColumn(w, "DataGrid_mascota", 0);
        // The order of the grid is not part of the check; the identifiers are sorted to match the
        // order of the data rows.
        got.sort();
        QCOMPARE(got, ids);
        QCOMPARE(ctl<QTableView>(w, "DataGrid_mascota")
                     ->model()
                     ->headerData(3, Qt::Horizontal)
                     .toString(),
                 QString("APELLIDO"));
        clickOn(w, "Image7");
        QVERIFY(!ctl(w, "Frame_BuscarMascota")->isVisibleTo(w));
    }

    // The confirmed animal goes on the rows entered so far only.
    void animalConfirmation()
    {
        clienteFixture();
        QWidget *w = abrirVenta();
        // Enters a complete service line: the code, the provider and the processing. The animal of
        // its commission is the one the session holds at that moment, so calling it before or
        // after the confirmation gives different rows.
        const auto servicio = [&] {
            entrarLinea(w, "S1", "1");
            Gui::type(box(w, "Text_Usuarios"), "Ana");
            clickCell(w, "DataGrid_Usuarios", 0, 0);
            QTest::mouseClick(ctl(w, "Boton_PS"), Qt::LeftButton);
            procesar(w);
        };
        servicio();
        servicio();
        // Without a chosen animal there is nothing to confirm, so the button is disabled until a
        // row is clicked and again after it has been used.
        QVERIFY(!ctl(w, "Command5")->isEnabled());
        clickOn(w, "Image6");
        Gui::type(box(w, "text_BuscarMascota"), "V-12");
        // The fragment "V-12" lists animals 57 and 58, so the row is looked up by the identifier.
        const int fila = int(gridColumn(w, "DataGrid_mascota", 0).indexOf("57"));
        clickCell(w, "DataGrid_mascota", fila, 1); // the MASCOTA cell
        QCOMPARE(box(w, "Text_Mascota_Seleccionada")->text(), QString("Rex"));
        QVERIFY(ctl(w, "Command5")->isEnabled());
        QVERIFY(ctl(w, "Command5")->hasFocus());
        clickOn(w, "Command5");
        QVERIFY(!ctl(w, "Command5")->isEnabled());
        QVERIFY(!ctl(w, "Frame_BuscarMascota")->isVisibleTo(w));
        // The confirmation also brings the animal's owner into the customer boxes: Rex belongs to
        // V-1234, Mario Diaz.
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Mario Diaz"));
        QCOMPARE(box(w, "Text_Datos_0")->text(), QString("1234"));
        // The session's animal stays at 0. That is why the service entered next carries no animal,
        // while the two earlier ones carry 57.
        QCOMPARE(sesion().Id_Mascota, 0);
        servicio();
        const auto lineas = filas("temp_venta", "Form_venta");
        const auto comisiones = filas("temp_servicios_proveedores", "Form_venta");
        QCOMPARE(comisiones.size(), 3);
        // The two commissions that existed at the confirmation are stamped and the third keeps 0.
        // The sale lines follow the same rule with the name Rex.
        QCOMPARE((QList<int>{comisiones[0]["idmascota"].toInt(), comisiones[1]["idmascota"].toInt(),
                             comisiones[2]["idmascota"].toInt()}),
                 (QList<int>{57, 57, 0}));
        QCOMPARE(lineas[0]["mascota"].toString(), QString("Rex"));
        QCOMPARE(lineas[2]["mascota"].toString(), QString(""));
    }

    // --- Acceptance and the fiscal invoice --------------------------------

    void fiscalInvoice_data()
    {
        // The switch decides whether the printer is used at all. What is stored on the server must
        // be the same in both rows.
        QTest::addColumn<int>("fiscal");
        QTest::newRow("fiscal printing on") << 1;
        QTest::newRow("fiscal printing off") << 0;
    }
    // Three units at 12,50 make 37,50, and 12 % of that is 4,50, so the payment of 42 is exact and
    // the change is zero. The test follows this sale through the printer, the server, the buffer
    // and the window.
    void fiscalInvoice()
    {
        QFETCH(int, fiscal);
        aceptacionFixture(fiscal);
        TraceCapture trace;
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "VR", "3");
        procesar(w);
        clickOn(w, "boton_cobrar");
        escribirCliente(w);
        pagar(w, "42");
        QCOMPARE(box(w, "Text_vuelto")->text(), moneda(0));
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        if (fiscal) {
            // An item starts with "!" when it is taxed, then ten digits of price in cents and
            // eight of quantity in thousandths: 0000001250 is 12,50 and 00003000 is 3. The
            // customer lines come before the items, and 101 closes the invoice.
            QCOMPARE(
                m_fiscal->summary(),
                lecturaTasa +
                    (QStringList{"OpenFpctrl(COM1)", "UploadStatusCmd(S1)",
                                 "SendCmd(i01Nombre: Juan Perez)", "SendCmd(i02Cedula: V-12345678)",
                                 "SendCmd(i03Direccion: Av 1)", "SendCmd(i04Telefono: 555-1234)",
                                 "SendCmd(i05Modo de Pago: Efectivo)",
                                 "SendCmd(!000000125000003000VACUNA RABIA)", "SendCmd(101)",
                                 "CloseFpctrl()"}));
            // The rate was read before anything was stored, the sale stored
            // before the printer was opened to print it.
            QCOMPARE(m_fiscal->facturasAlAbrir, (QList<int>{0, 1}));
            QCOMPARE(trace.texts(),
                     trazasLectura +
                         (QStringList{"**Open COM PORT**", "OpenFpctrl = True",
                                      "Ultimo documento = True status = 0 error = 0",
                                      "****** Datos del cliente:*******", "Se envio nombre",
                                      "Se envio cedula", "Se envio dirección", "Se envio Telf.",
                                      "****** Venta ********", "Se envio PLU 1", "Enviando Pago:",
                                      "Resultado de la operación= True status = 0 error = 0",
                                      "**Close COM Port**", "CloseFpctrl = True"}));
        } else {
            // With fiscal printing off, not even the rate is read: the printer is not opened.
            QCOMPARE(m_fiscal->summary(), QStringList());
        }
        // Adding 0e0 turns a decimal column into a floating number, so the text reads 37.5 without
        // trailing zeros. The same device is used in the other queries of this kind.
        QCOMPARE(TestDatabases::scalar("select concat_ws('|', nu_factura, cedula, modo_pago, "
                                       "subtotal + 0e0, iva + 0e0, total + 0e0, fecha = curdate()) "
                                       "from facturas")
                     .toString(),
                 QString("57|V-12345678|Efectivo|37.5|4.5|42|1"));
        // concat_ws leaves out NULL values together with their separator, so the two bars after
        // the name show that the surname was stored as an empty text and not as NULL.
        QCOMPARE(TestDatabases::scalar("select concat_ws('|', nombre, apellido, direccionh, "
                                       "tlfcasa, status, tipo_precio, fecha_ingreso = curdate()) "
                                       "from propietarios where cedulapk='V-12345678'")
                     .toString(),
                 QString("Juan Perez||Av 1|555-1234|activo|1|1"));
        QCOMPARE(
            TestDatabases::scalar("select concat_ws('|', tipo, monto + 0e0, numero, nu_factura) "
                                  "from pagos")
                .toString(),
            QString("EF|42|0|57"));
        QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), 57);
        // The lines stay in the buffer after the sale is stored and are stamped with the customer,
        // the number and the final amounts; the window goes on showing them.
        const QVariantMap linea = filas("temp_venta", "Form_venta")[0];
        QCOMPARE(linea["cpago"].toString(), QString("Contado"));
        QCOMPARE(linea["cedula"].toString(), QString("V-12345678"));
        QCOMPARE(linea["nu_factura"].toInt(), 57);
        QCOMPARE(linea["sub_final"].toDouble(), 37.5);
        QCOMPARE(linea["iva_final"].toDouble(), 4.5);
        QCOMPARE(linea["numero_cheque"].toString(), QString("0"));
        // The window of a stored sale.
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        QVERIFY(!ctl(w, "Frame5")->isVisibleTo(w));
        // A stored sale must not be charged, changed or paid again, so these controls are disabled
        // until a new sale starts. Command2 stays available.
        for (const char *c : {"boton_aceptar", "boton_cobrar", "Text_efectivo", "Text_codigo",
                              "Command3", "boton_cotizaciones", "Boton_buscarctaporcobrar",
                              "Command1", "Boton_mover", "Text_Datos_0", "Combo_modo_de_pago"})
            QVERIFY2(!ctl(w, c)->isEnabled(), c);
        QVERIFY(ctl(w, "Command2")->isEnabled());
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString());
        auto *v = qobject_cast<ReportViewerWindow *>(WindowRegistry::find("Form_factura"));
        QVERIFY(v && v->isVisible());
        // The viewer receives the stored number as a parameter, so it prints invoice 57 whatever
        // the window shows afterwards.
        QCOMPARE(v->crViewer()->reportSource()->parameterValue("Parametro2").toInt(), 57);
        // Another window's "Nueva Factura" asks nothing about a stored sale.
        QVERIFY(WindowRegistry::press("Form_venta", "boton_nuevo"));
        QCOMPARE(boxes.count(), 0);
        for (const char *c :
             {"Text_codigo", "Command3", "boton_cotizaciones", "Boton_buscarctaporcobrar"})
            QVERIFY2(ctl(w, c)->isEnabled(), c);
        // The counter is now 57, so the next sale shows 58.
        QCOMPARE(label(w, "Label_NuFactura"), QString("58"));
    }

    // With the box ticked, the lines of the group MATERIALES Y MEDICINAS are printed as one item
    // with their sum and a quantity of 1. Taxed and exempt lines give one item each, and lines
    // outside the group go before them unchanged.
    void grouping_data()
    {
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<QStringList>("lineas"); // code:quantity
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("buffer"); // descriptions after the acceptance
        QTest::addColumn<double>("base");
        // 0000001250 is a price of 12,50 and 00001000 a quantity of 1; the leading "!" marks it as
        // taxed, while a blank marks an exempt item.
        const QString vr = "!000000125000001000VACUNA RABIA";
        // Two of M1 at 10 and one of M2 at 5,50 are both exempt and become a single item of 25,50.
        // The taxable base is the 12,50 of the vaccine alone.
        QTest::newRow("exempt group")
            << true << QStringList{"M1:2", "M2:1", "VR:1"}
            << QStringList{vr, " 000000255000001000MATERIALES Y MEDICINAS"}
            << QStringList{"VACUNA RABIA", "MATERIALES Y MEDICINAS"} << 12.5;
        // Two of M3 make 20 taxed, and M2 adds 5,50 exempt. A single item would have to carry one
        // mark for both, so they are printed apart.
        QTest::newRow("taxed and exempt apart")
            << true << QStringList{"M3:2", "M2:1"}
            << QStringList{"!000000200000001000MATERIALES Y MEDICINAS",
                           " 000000055000001000MATERIALES Y MEDICINAS"}
            << QStringList{"MATERIALES Y MEDICINAS", "MATERIALES Y MEDICINAS"} << 20.0;
        // Only the group's own spelling is grouped, and only its lines leave
        // the buffer (the table's collation ignores case and trailing blanks).
        QTest::newRow("another spelling stays apart")
            << true << QStringList{"M1:2", "M4:1"}
            << QStringList{" 000000030000001000VENDA", " 000000200000001000MATERIALES Y MEDICINAS"}
            << QStringList{"VENDA", "MATERIALES Y MEDICINAS"} << 0.0;
        QTest::newRow("no line of the group") << true << QStringList{"VR:1"} << QStringList{vr}
                                              << QStringList{"VACUNA RABIA"} << 12.5;
        // Without the tick the same two products go one by one, with their own quantities and
        // descriptions.
        QTest::newRow("unticked") << false << QStringList{"M1:2", "M2:1"}
                                  << QStringList{" 000000100000002000GASA ESTERIL",
                                                 " 000000055000001000ALGODON"}
                                  << QStringList{"GASA ESTERIL", "ALGODON"} << 0.0;
    }
    void grouping()
    {
        QFETCH(bool, agrupar);
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, items);
        aceptacionFixture(1);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        for (const QString &l : lineas) {
            // An entry such as "M1:2" is split at the colon into the code and the quantity.
            entrarLinea(w, l.section(':', 0, 0), l.section(':', 1));
            procesar(w);
        }
        clickOn(w, "boton_cobrar");
        if (agrupar)
            clickOn(w, "Check1");
        teclearCliente(w);
        pagar(w, "1000");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        QStringList sent = m_fiscal->summary();
        // The first ten calls are the three of the rate reading, the opening, the status request
        // and the five customer lines. The last two are the closing command and the closing of the
        // port, which makes twelve calls that are not items.
        sent = sent.mid(10, sent.size() - 12); // between the header and the closing
        // Takes off "SendCmd(", eight characters, and the final bracket, nine in all, which leaves
        // the bare command.
        for (QString &s : sent)
            s = s.mid(8, s.size() - 9);
        QCOMPARE(sent, items);
        QStringList buffer;
        const auto rows = filas("temp_venta", "Form_venta");
        for (const QVariantMap &r : rows)
            buffer << r["descripcion"].toString();
        QTEST(buffer, "buffer");
        // Every line left, a group's too, stamped as the invoice it went on.
        for (const QVariantMap &r : rows)
            QCOMPARE(r["guardado"].toString(), QString("factura 57"));
        // One row per line entered, grouped or not.
        QCOMPARE(TestDatabases::scalar("select count(*) from ventas").toInt(), lineas.size());
        QCOMPARE(TestDatabases::scalar("select count(*) from venta_productos").toInt(),
                 lineas.size());
        // Invoice, sales book and the grouped rows agree.
        QTEST(TestDatabases::scalar("select base_imponible from libro_ventas").toDouble(), "base");
        // The book's VAT and the invoice's must be the same number, however the lines were
        // grouped.
        QCOMPARE(TestDatabases::scalar("select impuesto_iva from libro_ventas").toDouble(),
                 TestDatabases::scalar("select iva from facturas").toDouble());
        // The taxed group carries a base of 20 and a VAT of 2,40. The exempt one carries 5,50 and
        // no VAT, so the invoice's VAT is also 2,40.
        if (QTest::currentDataTag() == QByteArray("taxed and exempt apart")) {
            QCOMPARE(rows[0]["base"].toDouble(), 20.0);
            QCOMPARE(rows[0]["iva_ind2"].toDouble(), 2.4);
            QCOMPARE(rows[0]["iva_ind"].toString(), QString("12"));
            QCOMPARE(rows[1]["exento"].toDouble(), 5.5);
            QCOMPARE(rows[1]["iva_ind"].toString(), QString("(E)"));
            QCOMPARE(TestDatabases::scalar("select iva from facturas").toDouble(), 2.4);
        }
        if (QTest::currentDataTag() == QByteArray("exempt group")) {
            // The group's row holds the sum 25,50 as its price and 1 as its quantity, not the
            // three units entered.
            QCOMPARE(rows[1]["precio"].toDouble(), 25.5);
            QCOMPARE(rows[1]["cantidad"].toDouble(), 1.0);
            QCOMPARE(rows[1]["cod_producto"].toString(), QString("4"));
            QCOMPARE(rows[1]["nu_factura"].toInt(), 57);
        }
    }

    // Two lines of the same product and a service are accepted while another workstation sells one
    // unit. The stock must be reduced from what the server holds at that moment and not from what
    // the window read earlier.
    void stockAndJournal()
    {
        aceptacionFixture(0);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // Set once the sale has been started, so that it is not put back to 0; the service would
        // be refused at acceptance without an animal.
        sesion().Id_Mascota = 5; // the service's animal
        for (const char *q : {"2", "3"}) {
            entrarLinea(w, "T1", q);
            procesar(w);
        }
        entrarLinea(w, "S1", "1");
        Gui::type(box(w, "Text_Usuarios"), "Ana");
        clickCell(w, "DataGrid_Usuarios", 0, 0);
        QTest::mouseClick(ctl(w, "Boton_PS"), Qt::LeftButton);
        procesar(w);
        // Another workstation sells one T1 meanwhile.
        QSqlDatabase otra = TestDatabases::openExtra("otra_estacion");
        // Uses a second connection to the server, as another workstation would, and takes one unit
        // after the lines have been entered.
        QVERIFY(QSqlQuery(otra).exec("update productos set cantidad=cantidad-1 where "
                                     "cod_producto='T1'"));
        clickOn(w, "boton_cobrar");
        teclearCliente(w);
        pagar(w, "1000");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        // 10 less the 1 sold elsewhere leaves 9, and the lines of 2 and 3 leave 4. Writing back a
        // stock of 10 remembered by the window would give 5.
        QCOMPARE(TestDatabases::scalar("select cantidad from productos where cod_producto='T1'")
                     .toDouble(),
                 4.0);
        // A service has no stock to reduce: it stays at 0 instead of going negative, and the
        // journal below has no row for it.
        QCOMPARE(TestDatabases::scalar("select cantidad from productos where cod_producto='S1'")
                     .toDouble(),
                 0.0);
        QSqlQuery q(TestDatabases::server());
        QVERIFY(q.exec("select concat_ws('|', cod_producto, entrada, salida, cantidad + 0e0, "
                       "total + 0e0, nu_factura, fecha = curdate()) from inventario_fiscal"));
        QStringList diario;
        while (q.next())
            diario << q.value(0).toString();
        // Each row shows the stock left after its own line: 9 less 2 is 7, and 7 less 3 is 4. The
        // entry column is an empty text, since a NULL would have been left out together with its
        // bar.
        QCOMPARE(diario, (QStringList{"T1||X|2|7|57|1", "T1||X|3|4|57|1"}));
        QCOMPARE(
            TestDatabases::scalar("select count(*) from ventas where cod_producto='S1'").toInt(),
            1);
        QCOMPARE(
            TestDatabases::scalar("select count(*) from venta_productos where cod_producto='S1'")
                .toInt(),
            1);
        // The commission moves from the buffer to the server with the invoice number 57, animal 5
        // and user 7.
        QCOMPARE(TestDatabases::scalar("select concat_ws('|', nu_factura, idmascota, id_usuario) "
                                       "from servicios_proveedores")
                     .toString(),
                 QString("57|5|7"));
    }

    // The number is taken when the sale is stored, never the one shown.
    void numberTakenAtAcceptance()
    {
        aceptacionFixture(0);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // The number shown is provisional; the next steps let another workstation use it up.
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        entrarLinea(w, "VR", "1");
        procesar(w);
        TestDatabases::exec("insert into facturas (nu_factura, fecha) values (57, curdate())");
        // With the counter at 57 and invoice 57 taken, the acceptance must read the counter again
        // and take 58.
        TestDatabases::exec("update nu_factura set numero=57");
        clickOn(w, "boton_cobrar");
        teclearCliente(w);
        pagar(w, "100");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(label(w, "Label_NuFactura"), QString("58"));
        QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), 58);
        // No row of these tables may carry another number. The lines were entered while 57 was
        // shown, so each of them has to be given the new number before it is stored.
        for (const char *t : {"pagos", "ventas", "venta_productos", "inventario_fiscal"})
            QCOMPARE(TestDatabases::scalar(
                         QString("select count(*) from %1 where nu_factura<>58").arg(t))
                         .toInt(),
                     0);
        QCOMPARE(TestDatabases::scalar("select nu_control from libro_ventas").toInt(), 58);
        // The print button must ask for the number that was stored, 58, and not the one the sale
        // started with.
        clickOn(w, "boton_imprimir");
        auto *v = ReportTestSupport::viewerWindow("Form_factura");
        QVERIFY(v);
        QCOMPARE(v->crViewer()->reportSource()->parameterValue("Parametro2").toInt(), 58);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("factura.pdf");
        // The report is exported and read back as text, so the test sees what would be on paper
        // and not just the parameter. The temporary folder removes itself at the end.
        ReportTestSupport::exportTo(v, boxes, pdf);
        const QString text = ReportTestSupport::pdfText(pdf);
        QVERIFY2(text.contains("58"), qPrintable(text));
        QVERIFY2(text.contains("VACUNA RABIA"), qPrintable(text));
    }

    // The operation number follows the last one in the sales book for the same month of the same
    // year and begins again at 1. The rows put a previous entry into the book and give the number
    // expected after it.
    void salesBookOperation_data()
    {
        QTest::addColumn<QString>("previa"); // rows already in the book
        QTest::addColumn<QString>("porIva");
        QTest::addColumn<int>("operacion");
        // The first day of the current month, written for the server: on the 15th it goes back 14
        // days. It always stays within the month, even on the 1st, when it goes back 0 days.
        const QString mismoMes = "curdate() - interval (day(curdate()) - 1) day";
        QTest::newRow("first of the month") << ""
                                            << "12" << 1;
        QTest::newRow("this month's row 1") << "(" + mismoMes + ", 1)"
                                            << "12" << 2;
        // The same month a year earlier has its row 7, yet the numbering begins at 1: the year
        // counts as well as the month.
        QTest::newRow("same month last year") << "(" + mismoMes + " - interval 1 year, 7)"
                                              << "12" << 1;
        QTest::newRow("this year's row 3") << "(" + mismoMes + ", 3)"
                                           << "12" << 4;
        // The rate in the book keeps its decimals; as a whole number it would read 12 or 13.
        QTest::newRow("rate 12.5") << ""
                                   << "12.5" << 1;
    }
    void salesBookOperation()
    {
        QFETCH(QString, previa);
        QFETCH(QString, porIva);
        QFETCH(int, operacion);
        aceptacionFixture(0);
        TestDatabases::exec("update iva set por_iva=" + porIva);
        // The rate table is opened again after the update, so the window does not calculate with
        // the earlier rate.
        Modulo_Abrir::Abrir("iva");
        if (!previa.isEmpty())
            TestDatabases::exec("insert into libro_ventas (fecha, nu_operacion) values " + previa);
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro("VR");
        teclearCliente(w);
        pagar(w, "100");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        // The last two values are the results of "is null" and read 1 when the credit and debit
        // note numbers are absent. The month is compared with two digits, as in 03.
        QCOMPARE(TestDatabases::scalar("select concat_ws('|', nu_operacion, alicuota + 0e0, mes, "
                                       "id_tipo_transaccion, cedulapk, nu_nota_credito is null, "
                                       "nu_nota_debito is null) from libro_ventas "
                                       "where nu_factura=57")
                     .toString(),
                 QString("%1|%2|%3|1|V-123|1|1")
                     .arg(operacion)
                     .arg(porIva, QDate::currentDate().toString("MM")));
    }

    // What the accepted sale left on the server, read back: each line's row
    // of ventas (the day's sales summary adds up their subtotals) and the
    // sales book's amounts: the untaxed sales are the exempt lines, the base
    // the taxed ones, and with the VAT they make the invoice's total.
    void storedSaleRows_data()
    {
        // The sales book separates the exempt lines, the taxed base and the VAT. Its amount is
        // their sum: 200 + 37,50 + 4,50 = 242.
        QTest::addColumn<bool>("gravada"); // with a taxed line besides the exempt one
        QTest::addColumn<QStringList>("ventas");
        QTest::addColumn<QString>("libro");
        // 200 exempt, 37,50 taxed with 4,50 of VAT.
        QTest::newRow("taxed and exempt")
            << true << QStringList{"57|C110|100|2|200|0", "57|VR|12.5|3|37.5|4"}
            << "200|242|37.5|4.5";
        QTest::newRow("exempt only")
            << false << QStringList{"57|C110|100|2|200|0"} << "200|200|0|0";
    }
    void storedSaleRows()
    {
        QFETCH(bool, gravada);
        aceptacionFixture(0);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        if (gravada) {
            entrarLinea(w, "VR", "3");
            procesar(w);
        }
        // C110 is sold at 110 less a discount of 10, so the unit price stored is 100 and the
        // subtotal 200.
        entrarLinea(w, "C110", "2", "10");
        procesar(w);
        clickOn(w, "boton_cobrar");
        teclearCliente(w);
        pagar(w, "500");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        QSqlQuery q(TestDatabases::server());
        // Ordered by code so that the comparison is stable: C110 comes before VR although VR is
        // entered first.
        QVERIFY(q.exec("select concat_ws('|', nu_factura, cod_producto, precio + 0e0, "
                       "cantidad + 0e0, subtotal + 0e0, costo + 0e0) from ventas "
                       "order by cod_producto"));
        QStringList ventas;
        while (q.next())
            ventas << q.value(0).toString();
        // code, unit price after the discount, quantity, price × quantity, unit cost
        QTEST(ventas, "ventas");
        QTEST(TestDatabases::scalar("select concat_ws('|', ventas_internas + 0e0, monto + 0e0, "
                                    "base_imponible + 0e0, impuesto_iva + 0e0) "
                                    "from libro_ventas where nu_factura=57")
                  .toString(),
              "libro");
        // The book's row adds up as the invoice does.
        QCOMPARE(TestDatabases::scalar("select count(*) from libro_ventas l join facturas f on "
                                       "f.nu_factura = l.nu_factura where round(l.ventas_internas "
                                       "+ l.base_imponible + l.impuesto_iva, 2) = round(f.total, "
                                       "2) and round(l.monto, 2) = round(f.total, 2)")
                     .toInt(),
                 1);
    }

    // The sale holds a product and a service, and the session has no animal. The service makes an
    // animal necessary, and the whole sale is refused, not just its service line.
    void animalCheck()
    {
        aceptacionFixture(1);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "T1", "1");
        procesar(w);
        entrarLinea(w, "S1", "1"); // Id_Mascota is 0 after "Nueva Factura"
        Gui::type(box(w, "Text_Usuarios"), "Ana");
        clickCell(w, "DataGrid_Usuarios", 0, 0);
        QTest::mouseClick(ctl(w, "Boton_PS"), Qt::LeftButton);
        procesar(w);
        clickOn(w, "boton_cobrar");
        teclearCliente(w);
        pagar(w, "1000");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("Debe seleccionar una mascota para esta factura"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Verificación de la Información"));
        QCOMPARE(sinCambiosEnServidor(), QString());
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        // The check comes before the printer is touched: not even the rate reading appears among
        // the calls.
        QCOMPARE(m_fiscal->summary(), QStringList());
    }

    // Any refusal of the server half-way leaves nothing stored and the window
    // as it was.
    void failureHalfWay()
    {
        aceptacionFixture(1);
        // Makes the server refuse the insert into the sales book with a text of its own, which is
        // later looked for inside the message shown to the clerk.
        TestDatabases::exec("create trigger libro_cerrado before insert on libro_ventas for each "
                            "row signal sqlstate '45000' set message_text='libro cerrado'");
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "T1", "2");
        procesar(w);
        clickOn(w, "boton_cobrar");
        escribirCliente(w);
        pagar(w, "1000");
        clickOn(w, "boton_aceptar");
        // The trigger is removed before the first check, because a failed check leaves the
        // function at once and would leave the trigger in the database.
        TestDatabases::exec("drop trigger libro_cerrado");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().prompt.startsWith("La factura no fue guardada: "),
                 qPrintable(boxes.last().prompt));
        QVERIFY(boxes.last().prompt.contains("libro cerrado"));
        QCOMPARE(boxes.last().estilo, 16);
        // Whatever was written before the sales book must have been undone, including the number
        // taken and the stock of T1.
        QCOMPARE(sinCambiosEnServidor(), QString());
        // No printing job may remain on the workstation, since there is no stored invoice to
        // print.
        QCOMPARE(
            TestDatabases::scalar("select count(*) from temp_impresion_pendiente", false).toInt(),
            0);
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios").toInt(), 0);
        // The printer was asked for its rate and nothing more, so no fiscal document exists for
        // the failed sale.
        QCOMPARE(m_fiscal->summary(), lecturaTasa);
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        // The lines are not stamped as charged, and the payment, the frame and the customer are
        // kept, so the clerk can simply press the button again.
        QVERIFY(filas("temp_venta", "Form_venta")[0]["cpago"].isNull());
        QCOMPARE(filasPagos().size(), 1);
        QCOMPARE(filasPagos()[0]["monto"].toDouble(), 1000.0);
        QVERIFY(ctl(w, "Frame5")->isVisibleTo(w));
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Juan Perez"));
        // Once the server takes it, the same sale is stored.
        clickOn(w, "boton_aceptar");
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
    }

    // A stop between the commit and the printer's closing leaves the invoice
    // kept on the workstation; the next opening of the window prints it.
    void interruptedPrintingIsFinishedAtTheNextOpening()
    {
        // Makes one normal sale first, so that invoice 57 really exists and its commands can be
        // collected. The test then puts back by hand the record that an interruption would have
        // left.
        aceptacionFixture(1);
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro("VR");
        teclearCliente(w);
        pagar(w, "100");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        const QString kept = "select count(*) from temp_impresion_pendiente";
        QCOMPARE(TestDatabases::scalar(kept, false).toInt(), 0); // printed whole: nothing kept
        // Takes the commands out of the recorded calls: the first eight characters are "SendCmd("
        // and the last one is the bracket. The rate reading and the port calls are skipped, as
        // they are no part of the invoice.
        QStringList comandos;
        for (const QString &c : m_fiscal->summary())
            if (c.startsWith("SendCmd("))
                comandos << c.mid(8).chopped(1);
        // Five customer lines, one item and the closing command.
        QCOMPARE(comandos.size(), 7);
        // Invoice 57 as the stop left it; 58's commit never happened.
        const QString json = QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(comandos)).toJson(QJsonDocument::Compact));
        QSqlQuery q(TestDatabases::local());
        // Two jobs are kept, and just one of them, 57, has an invoice on the server with the same
        // user, customer and total of 14, which is 12,50 plus 12 %. The job for 58 must be dropped
        // without printing.
        QVERIFY(q.prepare("insert into temp_impresion_pendiente (tipo, numero, id_usuario, "
                          "cedula, total, comandos) values ('factura', 57, ?, 'V-123', 14, ?), "
                          "('factura', 58, ?, 'V-123', 14, ?)"));
        // The statement has four open values, the user and the commands for each of the two rows,
        // so the same pair is bound twice.
        for (int i = 0; i < 2; ++i) {
            q.addBindValue(sesion().Id_Usuario);
            q.addBindValue(json);
        }
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The recorder is emptied so that the calls checked next belong to the new opening alone.
        m_fiscal->clear();
        abrir();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La factura 57 no llegó a imprimirse; se imprime ahora"));
        // The kept commands are sent as they were, inside a new opening of the port. The rate is
        // not read again, because the invoice is already stored.
        QStringList esperadas{"OpenFpctrl(COM1)", "UploadStatusCmd(S1)"};
        for (const QString &c : comandos)
            esperadas << "SendCmd(" + c + ")";
        esperadas << "CloseFpctrl()";
        QCOMPARE(m_fiscal->summary(), esperadas);
        // Both jobs are gone: one printed, the other forgotten because its sale does not exist.
        QCOMPARE(TestDatabases::scalar(kept, false).toInt(), 0);
        // Printed once: the next opening prints nothing.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fiscal->clear();
        abrir();
        QCOMPARE(m_fiscal->summary(), QStringList());
    }

    // A kept job whose sale never committed, and whose number another
    // workstation then took for a sale of its own: the number alone is not
    // this workstation's invoice, so nothing is printed and the job is gone.
    void interruptedPrintingOfAnotherSaleIsForgotten_data()
    {
        // The kept job belongs to user 7, customer "V-" and a total of 14. Each data row changes
        // exactly one of those three in the stored invoice, and a single difference must be enough
        // to reject the match.
        QTest::addColumn<QString>("cedula"); // of the invoice stored as 57
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("usuario"); // 0: this workstation's user
        QTest::newRow("another customer") << "V-77" << 14.0 << 0;
        QTest::newRow("another total") << "V-" << 28.0 << 0;
        QTest::newRow("another user") << "V-" << 14.0 << 8;
    }
    void interruptedPrintingOfAnotherSaleIsForgotten()
    {
        QFETCH(QString, cedula);
        QFETCH(double, total);
        QFETCH(int, usuario);
        aceptacionFixture(1);
        // The session's user is fixed at 7, so that the job inserted below counts as this user's
        // own.
        sesion().Id_Usuario = 7;
        QSqlQuery f(TestDatabases::server());
        QVERIFY(f.prepare("insert into facturas (nu_factura, fecha, cedula, id_usuario, "
                          "modo_pago, subtotal, iva, total) values (57, curdate(), ?, ?, "
                          "'Efectivo', 0, 0, ?)"));
        f.addBindValue(cedula);
        // 0 stands for the workstation's own user and is replaced by 7; the third data row stores
        // the invoice under user 8 instead.
        f.addBindValue(usuario ? usuario : 7);
        f.addBindValue(total);
        QVERIFY2(f.exec(), qPrintable(f.lastError().text()));
        const QStringList comandos{"i01Nombre: ",
                                   "i02Cedula: V-",
                                   "i03Direccion: ",
                                   "i04Telefono: ",
                                   "i05Modo de Pago: Efectivo",
                                   "!000000125000001000VACUNA RABIA",
                                   "101"};
        QSqlQuery q(TestDatabases::local());
        QVERIFY(q.prepare("insert into temp_impresion_pendiente (tipo, numero, id_usuario, "
                          "cedula, total, comandos) values ('factura', 57, 7, 'V-', 14, ?)"));
        q.addBindValue(QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(comandos)).toJson(QJsonDocument::Compact)));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        ScriptedBoxes boxes;
        abrir();
        // Nothing is announced either, unlike a job that does match, which tells the clerk that it
        // is being printed.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(m_fiscal->summary(), QStringList());
        QCOMPARE(
            TestDatabases::scalar("select count(*) from temp_impresion_pendiente", false).toInt(),
            0);
    }

    void printerRefusesAnItem()
    {
        aceptacionFixture(1);
        // Counting from one, commands 1 to 5 are the customer lines, 6 is VR and 7 is T1. The
        // third product, E1, must therefore never be sent.
        m_fiscal->failSendCmdAt(7); // five header lines, then the second item
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        for (const char *c : {"VR", "T1", "E1"}) {
            entrarLinea(w, c, "1");
            procesar(w);
        }
        clickOn(w, "boton_cobrar");
        teclearCliente(w);
        pagar(w, "1000");
        clickOn(w, "boton_aceptar");
        const QStringList calls = m_fiscal->summary();
        // Three calls of the rate reading, the opening, the status request, five customer lines,
        // two items, the cancelling command and the closing of the port make 14.
        QCOMPARE(calls.size(), 14);
        QCOMPARE(calls[4], QString("UploadStatusCmd(S1)"));
        QCOMPARE(calls[10], QString("SendCmd(!000000125000001000VACUNA RABIA)"));
        QCOMPARE(calls[11], QString("SendCmd(!000001000000001000VACUNA RABIA)"));
        // The document refused half-way is annulled, not left open.
        QCOMPARE(calls[12], QString("SendCmd(7)"));
        QCOMPARE(calls.last(), QString("CloseFpctrl()"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La factura 57 quedó guardada y no fue impresa: la impresora fiscal no "
                         "respondió. Se imprimirá en el próximo trabajo fiscal."));
        QCOMPARE(boxes.last().estilo, 48);
        // The refusal comes after the sale is stored, so the invoice remains and its report is
        // still shown; what is left to do is the fiscal printing.
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
        QVERIFY(ReportTestSupport::viewerWindow("Form_factura"));
    }

    // Stops and refusals of the printer once the sale is stored: after the
    // program is started again and one fiscal job (the X report) runs, the
    // shipped printer holds the invoice exactly once, nothing is kept, and
    // the clerk heard of it in one box.
    void storedInvoiceReachesThePrinterOnce_data()
    {
        using F = ImpresoraConFallas::Falla;
        // The failure is carried as a plain integer and converted back to the enumeration where it
        // is used.
        QTest::addColumn<int>("falla");
        QTest::addColumn<QString>("aviso"); // the start of the one box about invoice 57
        const QString noRespondio = "La factura 57 quedó guardada y no fue impresa: la impresora "
                                    "fiscal no respondió. Se imprimirá en el próximo trabajo "
                                    "fiscal.";
        QTest::newRow("stop before the first command") << int(F::AntesDelPrimero) << noRespondio;
        QTest::newRow("stop after the first item") << int(F::TrasPrimerItem) << noRespondio;
        // The invoice is on paper, but the workstation cannot delete the job it kept. The message
        // must say that it was printed, and the next job must recognise it and not print it twice.
        QTest::newRow("stop after the closing, the workstation's delete failing")
            << int(F::TrasCierre)
            << "La factura 57 fue impresa, pero la estación no pudo anotarlo: ";
        QTest::newRow("refusal at an item")
            << int(F::RechazaItems)
            << "La factura 57 quedó guardada y no fue impresa: la impresora fiscal rechazó el "
               "documento: la memoria fiscal no puede escribirse. Se imprimirá en el próximo "
               "trabajo fiscal.";
        QTest::newRow("no answer at an item") << int(F::CallaItems) << noRespondio;
    }
    void storedInvoiceReachesThePrinterOnce()
    {
        QFETCH(int, falla);
        QFETCH(QString, aviso);
        aceptacionFixture(1);
        TraceCapture datos; // a fresh fiscal memory
        // Programs the rate first: acceptance refuses a sale when the printer's rate is not the
        // system's.
        QVERIFY(programarImpresoraVirtual());
        auto impresora = std::make_shared<ImpresoraConFallas>();
        mdFPCtrl::instalar(impresora);
        // Blocks the deletion of the kept job on the workstation's database, so the record
        // survives even though the invoice was printed.
        const QString sinOlvido = "create trigger sin_olvido before delete on "
                                  "temp_impresion_pendiente for each row signal sqlstate '45000' "
                                  "set message_text='disco lleno'";
        // The function passed here runs when the failure occurs. It installs the trigger only in
        // the row of the stop after the closing, so in the other rows deletion works normally.
        impresora->preparar(ImpresoraConFallas::Falla(falla), [&] {
            if (ImpresoraConFallas::Falla(falla) == ImpresoraConFallas::Falla::TrasCierre)
                TestDatabases::exec(sinOlvido, false);
        });
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro("VR");
        teclearCliente(w);
        pagar(w, "100");
        clickOn(w, "boton_aceptar");
        // Whatever the printer did, the sale is stored: 12,50 plus 1,50 of VAT.
        QCOMPARE(TestDatabases::scalar("select total + 0e0 from facturas").toDouble(), 14.0);

        // The program started again, the printer mended.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The trigger exists in one of the data rows only, so the statement must accept its
        // absence.
        TestDatabases::exec("drop trigger if exists sin_olvido", false);
        impresora->mendar();
        boxes.answerYes();
        // Any fiscal job first deals with what is waiting, so asking for the X report is enough to
        // get the invoice printed.
        MenuFiscal::Reporte_X();

        QStringList sobre57;
        // Looks through all the boxes shown since the sale and keeps those about invoice 57. There
        // must be exactly one: the later printing does not report it again.
        for (const auto &c : boxes.boxes())
            if (c.prompt.contains("factura 57"))
                sobre57 << c.prompt;
        QCOMPARE(sobre57.size(), 1);
        QVERIFY2(sobre57[0].startsWith(aviso), qPrintable(sobre57[0]));
        QJsonArray facturas;
        // Reads the printer's own memory, which counts what was really closed as an invoice. An
        // annulled attempt may be there under another kind and is not counted.
        for (const QJsonValue &d : memoriaFiscal()["day"].toObject()["documents"].toArray())
            if (d.toObject()["kind"] == "invoice")
                facturas << d;
        QCOMPARE(facturas.size(), 1);
        // The printer keeps amounts in cents: 1400 is 14,00.
        QCOMPARE(facturas[0].toObject()["total"].toInteger(), 1400);
        QVERIFY(!memoriaFiscal().contains("open"));
        QCOMPARE(
            TestDatabases::scalar("select count(*) from temp_impresion_pendiente", false).toInt(),
            0);
    }

    // While the printer cannot write, each sale is stored and kept; once it
    // writes again, the next fiscal job prints them in their order, each
    // once, and the X report counts them. An X asked for meanwhile tells how
    // many are waiting first.
    void pendingInvoicesPrintInOrderOnce()
    {
        aceptacionFixture(1);
        TraceCapture datos;
        QVERIFY(programarImpresoraVirtual());
        auto impresora = std::make_shared<ImpresoraConFallas>();
        mdFPCtrl::instalar(impresora);
        // No function is passed here: the printer goes on refusing items until it is mended, so
        // both sales remain waiting.
        impresora->preparar(ImpresoraConFallas::Falla::RechazaItems);
        ScriptedBoxes boxes;
        for (const char *pago : {"100", "100"}) {
            QWidget *w = abrirCobro("VR");
            teclearCliente(w);
            pagar(w, pago);
            clickOn(w, "boton_aceptar");
        }
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 2);
        // One box for each sale. The second sale does not announce the first one again, although
        // it is still waiting.
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.boxes()[0].prompt.startsWith("La factura 57 quedó guardada"),
                 qPrintable(boxes.boxes()[0].prompt));
        // The second sale waits behind the first: the box names the sale just accepted and
        // counts both.
        QVERIFY2(boxes.last().prompt.startsWith("La factura 58 quedó guardada") &&
                     boxes.last().prompt.endsWith("Quedan 2 documentos por imprimir."),
                 qPrintable(boxes.last().prompt));

        // An X while they wait: the clerk is told how many, and says No.
        boxes.clear();
        // The answers are queued in the order of the questions: Yes to the report, OK to the
        // refusal that is told again when the waiting invoices are tried, and No to printing the
        // report without them.
        boxes.answerYes();
        boxes.answer(Mensajes::vbOK); // the refusal told again
        boxes.answerNo();
        MenuFiscal::Reporte_X();
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.last().prompt,
                 QString("Quedan 2 documentos guardados que la impresora fiscal no ha impreso. "
                         "¿Desea imprimir el reporte X de todos modos?"));
        // Without a roll there can be no report; if a roll exists, it must not contain one. Either
        // is accepted, since refused attempts may already have written to it.
        QVERIFY(!QFile::exists(VirtualFiscalPrinter::rollPath(QDate::currentDate())) ||
                reporteXImpreso().isEmpty());

        impresora->mendar();
        boxes.clear();
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        QCOMPARE(boxes.count(), 1); // the question only
        QJsonArray docs = memoriaFiscal()["day"].toObject()["documents"].toArray();
        QCOMPARE(docs.size(), 2);
        // The printer numbers its own invoices from 1, apart from the system's 57 and 58. The
        // numbers 1 and 2 in this order show that each one was printed once.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(docs[i].toObject()["kind"].toString(), QString("invoice"));
            QCOMPARE(docs[i].toObject()["number"].toInteger(), i + 1);
        }
        const QStringList x = reporteXImpreso();
        QVERIFY2(x.contains("FACTURAS 2  DESDE 00000001 HASTA 00000002"), qPrintable(x.join('\n')));
        // Two invoices of 14,00 make 28,00.
        QVERIFY2(x.contains("  TOTAL FACTURAS 28,00"), qPrintable(x.join('\n')));
        // Printed once: the next job prints no invoice.
        MenuFiscal::Reporte_X();
        QCOMPARE(memoriaFiscal()["day"].toObject()["documents"].toArray().size(), 2);
    }

    // The shipped printer, programmed with the clinic's 12 %, prints the VAT
    // and total each invoice stores, and its X report counts them.
    void virtualPrinterPrintsWhatIsStored()
    {
        aceptacionFixture(1);
        // G370 is taxed and X395 exempt, both with the same price at the four levels, so the level
        // in force does not affect the amounts.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('G370', 'Cirugia', 'CIRUGIA', 0, 10, 'NO', 370, 370, 370, 370, 1, '', 1, 0, 0, 0), "
            "('X395', 'Alimento', 'ALIMENTO', 0, 10, 'SI', 39.5, 39.5, 39.5, 39.5, 1, '', 1, 0, 0, "
            "0)");
        // Connected again after the new products are in, as the fixture's own connection was made
        // before them.
        Modulo_Abrir::Conectar_Servidor();
        TraceCapture datos; // a data folder of its own: a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        ScriptedBoxes boxes;
        // The first sale totals 42 and the second 14. The third has 370 taxed, with 44,40 of VAT,
        // and 39,50 exempt, which makes 453,90.
        const QList<QStringList> ventas{{"VR:3"}, {"VR:1"}, {"G370:1", "X395:1"}};
        for (const QStringList &lineas : ventas) {
            QWidget *w = abrirVenta();
            for (const QString &l : lineas) {
                entrarLinea(w, l.section(':', 0, 0), l.section(':', 1));
                procesar(w);
            }
            clickOn(w, "boton_cobrar");
            teclearCliente(w);
            pagar(w, "1000");
            clickOn(w, "boton_aceptar");
        }
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        // The third sale is invoice 59, as the numbering begins at 57.
        QCOMPARE(TestDatabases::scalar("select concat_ws('|', subtotal + 0e0, iva + 0e0, total + "
                                       "0e0) from facturas where nu_factura=59")
                     .toString(),
                 QString("409.5|44.4|453.9"));
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        QCOMPARE(boxes.count(), 1); // the question only
        QFile rollo(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
        QVERIFY(rollo.open(QIODevice::ReadOnly));
        QStringList papel;
        for (const QString &l : QString::fromUtf8(rollo.readAll()).split('\n'))
            papel << l.mid(10); // "HH:mm:ss  "
        // Starts at the heading of the third invoice, so the VAT and total found next cannot
        // belong to an earlier one.
        const QStringList tercera = papel.mid(papel.indexOf("FACTURA 00000003"));
        // Two lines are taken from the VAT on, which also checks that the total is printed
        // directly below it.
        QCOMPARE(tercera.mid(tercera.indexOf("IVA G 44,40"), 2),
                 (QStringList{"IVA G 44,40", "TOTAL 453,90"}));
        const QStringList x = papel.mid(papel.lastIndexOf(QRegularExpression("REPORTE X \\d+")));
        QVERIFY2(x.contains("FACTURAS 3  DESDE 00000001 HASTA 00000003"), qPrintable(x.join('\n')));
        // The X report's invoice total is the sum of the stored totals.
        QCOMPARE(TestDatabases::scalar("select sum(total) + 0e0 from facturas").toDouble(), 509.9);
        QVERIFY2(x.contains("  TOTAL FACTURAS 509,90"), qPrintable(x.join('\n')));
    }

    // Awkward lines through the sale, the shipped printer at 12 %: what it
    // prints (base, VAT, total) is what the header, the lines, the sales
    // book, the payment, the line stamps and the labels carry, to the cent.
    void awkwardLinesAreStoredAsPrinted_data()
    {
        // A line is rounded to the cent first, the lines are added, and the VAT is taken on the
        // taxed sum and rounded once. The rows are chosen so that another order of rounding would
        // move a cent.
        QTest::addColumn<QStringList>("lineas"); // code:quantity[:discount]
        QTest::addColumn<QString>("centimos");   // base|VAT|total as printed, in cents
        // 3,33 times 1,5 is 4,995, which rounds to 5,00. The VAT is 0,60 and the total 5,60.
        QTest::newRow("PIPETA 3,33 x 1,5") << QStringList{"PIP:1,5"} << "500|60|560";
        // 0,99 times 0,5 is 0,495 and rounds to 0,50 in each line, so two lines make 1,00.
        // Rounding only the sum would give 0,99.
        QTest::newRow("ALIMENTO 0,99 x 0,5 twice, exempt")
            << QStringList{"ALI:0,5", "ALI:0,5"} << "100|0|100";
        // Each line is 0,333 and rounds to 0,33, so the base is 0,99 and not 1,00. Its VAT,
        // 0,1188, rounds to 0,12.
        QTest::newRow("TORUNDA 1,00 x 0,333 three times")
            << QStringList{"TOR:0,333", "TOR:0,333", "TOR:0,333"} << "99|12|111";
        // 12 % of 1,20 is 0,144, which rounds down to 0,14.
        QTest::newRow("TORUNDA 1,20") << QStringList{"T12:1"} << "120|14|134";
        // 12,50 less 0,49 is 12,01, whose VAT of 1,4412 rounds to 1,44.
        QTest::newRow("a discount of 0,49") << QStringList{"VR:1:0,49"} << "1201|144|1345";
        // The lines are 5,00, 0,50 and 3,07, the last from 3,066. The VAT is taken on the taxed
        // 8,07 alone: 0,9684 rounds to 0,97, and 8,57 plus 0,97 is 9,54.
        QTest::newRow("taxed and exempt together")
            << QStringList{"PIP:1,5", "ALI:0,5", "T12:2,555"} << "857|97|954";
        // Each line's VAT (0,0048) rounds to 0: the lines are taxed all the
        // same, and their rate's VAT is taken on their base, 0,20.
        QTest::newRow("CENTAVO 0,04 five times, each line's VAT 0")
            << QStringList{"C04:1", "C04:1", "C04:1", "C04:1", "C04:1"} << "20|2|22";
    }
    void awkwardLinesAreStoredAsPrinted()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QString, centimos);
        aceptacionFixture(1);
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('PIP', 'Pipeta', 'PIPETA', 1, 10, 'NO', 3.33, 3.33, 3.33, 3.33, 1, '', 1, 0, 0, 0), "
            "('ALI', 'Alimento', 'ALIMENTO', 0, 10, 'SI', 0.99, 0.99, 0.99, 0.99, 1, '', 1, 0, 0, "
            "0), "
            "('TOR', 'Torunda', 'TORUNDA', 0, 10, 'NO', 1, 1, 1, 1, 1, '', 1, 0, 0, 0), "
            "('T12', 'Torunda', 'TORUNDA', 0, 10, 'NO', 1.2, 1.2, 1.2, 1.2, 1, '', 1, 0, 0, 0), "
            "('C04', 'Centavo', 'CENTAVO', 0, 10, 'NO', 0.04, 0.04, 0.04, 0.04, 1, '', 1, 0, 0, "
            "0)");
        Modulo_Abrir::Conectar_Servidor();
        TraceCapture datos; // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        for (const QString &l : lineas) {
            // A line without a third part gives an empty text, which the window reads as no
            // discount.
            entrarLinea(w, l.section(':', 0, 0), l.section(':', 1, 1), l.section(':', 2, 2));
            procesar(w);
        }
        clickOn(w, "boton_cobrar");
        // The labels are read in the charge frame, before the acceptance, so they are the amounts
        // the clerk sees while asking for the money.
        const QStringList etiquetas{label(w, "label_subtotal"), label(w, "Label_iva"),
                                    label(w, "Label_total")};
        teclearCliente(w);
        pagar(w, "1000");
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));

        const QStringList c = centimos.split('|');
        // Turns the expected cents into the units stored on the server, so 1345 becomes 13,45.
        const auto monto = [&](int i) { return c[i].toLongLong() / 100.0; };
        // The printer's own memory of the invoice.
        const QJsonObject d =
            memoriaFiscal()["day"].toObject()["documents"].toArray().last().toObject();
        // The printer keeps base and VAT separated by rate, so the parts are added before
        // comparing them with the document's single amounts.
        qint64 base = 0, iva = 0;
        for (const QJsonValue &v : d["base"].toArray())
            base += v.toInteger();
        for (const QJsonValue &v : d["tax"].toArray())
            iva += v.toInteger();
        QCOMPARE(QString("%1|%2|%3").arg(base).arg(iva).arg(d["total"].toInteger()), centimos);
        // The numbers are written in their shortest form, 5 and not 5.00, which is also how the
        // server returns them after adding 0e0.
        const QString esperado = QString("%1|%2|%3").arg(monto(0)).arg(monto(1)).arg(monto(2));
        QCOMPARE(TestDatabases::scalar("select concat_ws('|', subtotal + 0e0, iva + 0e0, "
                                       "total + 0e0) from facturas")
                     .toString(),
                 esperado);
        // The lines stored in ventas must add up to the header's subtotal, so they have to be
        // stored already rounded to the cent.
        QCOMPARE(TestDatabases::scalar("select sum(subtotal) + 0e0 from ventas").toDouble(),
                 monto(0));
        QCOMPARE(TestDatabases::scalar("select concat_ws('|', impuesto_iva + 0e0, monto + 0e0) "
                                       "from libro_ventas")
                     .toString(),
                 QString("%1|%2").arg(monto(1)).arg(monto(2)));
        QCOMPARE(TestDatabases::scalar("select sum(monto) + 0e0 from pagos").toDouble(), monto(2));
        for (const QVariantMap &f : filas("temp_venta", "Form_venta")) {
            // The final amounts are those of the whole sale and are repeated on each line of the
            // buffer.
            QCOMPARE(f["sub_final"].toDouble(), monto(0));
            QCOMPARE(f["iva_final"].toDouble(), monto(1));
        }
        QCOMPARE(etiquetas, (QStringList{moneda(monto(0)), moneda(monto(1)), moneda(monto(2))}));
    }

    // Three sales of TORUNDA at 1,20: the X report's invoice total and VAT
    // are the sums of the stored invoices and of the sales book.
    void xReportIsTheSumOfTheStoredDocuments()
    {
        aceptacionFixture(1);
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('T12', 'Torunda', 'TORUNDA', 0, 10, 'NO', 1.2, 1.2, 1.2, 1.2, 1, '', 1, 0, 0, 0)");
        Modulo_Abrir::Conectar_Servidor();
        TraceCapture datos;
        QVERIFY(programarImpresoraVirtual());
        ScriptedBoxes boxes;
        // Each sale has 0,14 of VAT and a total of 1,34, so three make 0,42 and 4,02. Taking 12 %
        // of the added base of 3,60 would give 0,43, one cent away from what was stored.
        for (int i = 0; i < 3; ++i) {
            QWidget *w = abrirVenta();
            entrarLinea(w, "T12", "1");
            procesar(w);
            clickOn(w, "boton_cobrar");
            teclearCliente(w);
            pagar(w, "10");
            clickOn(w, "boton_aceptar");
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(TestDatabases::scalar("select concat_ws('|', sum(f.total) + 0e0, "
                                       "sum(l.impuesto_iva) + 0e0) from facturas f join "
                                       "libro_ventas l using (nu_factura)")
                     .toString(),
                 QString("4.02|0.42"));
        boxes.answerYes();
        // The report is read from the roll afterwards, so it must be printed before the file is
        // opened.
        MenuFiscal::Reporte_X();
        QFile rollo(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
        QVERIFY(rollo.open(QIODevice::ReadOnly));
        QStringList papel;
        for (const QString &l : QString::fromUtf8(rollo.readAll()).split('\n'))
            papel << l.mid(10);
        const QStringList x = papel.mid(papel.lastIndexOf(QRegularExpression("REPORTE X \\d+")));
        QVERIFY2(x.contains("  TOTAL FACTURAS 4,02"), qPrintable(x.join('\n')));
        QVERIFY2(x.contains("  IVA G (12,00%) 0,42"), qPrintable(x.join('\n')));
    }

    // Quantities to three decimals, amounts to two: more decimals (or no
    // number) are refused with the window's messages and nothing is written;
    // what fits is stored as typed.
    void decimalsAreRefusedNotRounded_data()
    {
        // Quantities admit three decimals and amounts two. A value beyond that is refused even
        // when the extra digits are small, as 0,0004 and 0,005 show, because it would otherwise be
        // stored as something that was not typed.
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<QString>("aviso"); // empty: stored
        QTest::addColumn<double>("guardada");
        const QString cantidadMala = "La cantidad indicada no es válida";
        const QString montoMalo = "El monto indicado no es válido";
        QTest::newRow("quantity 1,2555") << "1,2555"
                                         << "" << cantidadMala << 0.0;
        QTest::newRow("quantity 0,0004") << "0,0004"
                                         << "" << cantidadMala << 0.0;
        QTest::newRow("quantity 2,5") << "2,5"
                                      << ""
                                      << "" << 2.5;
        // The smallest quantity of three decimals is valid and is stored as 0,001, not rounded to
        // 0.
        QTest::newRow("quantity 0,001") << "0,001"
                                        << ""
                                        << "" << 0.001;
        QTest::newRow("discount 0,005") << "1"
                                        << "0,005" << montoMalo << 0.0;
        QTest::newRow("discount 12,495") << "1"
                                         << "12,495" << montoMalo << 0.0;
        QTest::newRow("discount abc") << "1"
                                      << "abc" << montoMalo << 0.0;
        QTest::newRow("discount 12,49") << "1"
                                        << "12,49"
                                        << "" << 1.0;
    }
    void decimalsAreRefusedNotRounded()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, descuento);
        QFETCH(QString, aviso);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "T1", cantidad, descuento);
        auto *procesarBoton = ctl<QPushButton>(w, "Boton_Procesar");
        // The button has the focus only when the boxes before it were accepted. After a refusal
        // the focus stays at the faulty box, and pressing Enter here would not reach the button.
        if (procesarBoton->hasFocus())
            QTest::keyClick(procesarBoton, Qt::Key_Return);
        const auto rows = filas("temp_venta", "Form_venta");
        if (aviso.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(rows.size(), 1);
            QTEST(rows[0]["cantidad"].toDouble(), "guardada");
            // The price stored is 100 less the discount, so 12,49 gives 87,51. An empty discount
            // is read as 0.
            QCOMPARE(rows[0]["precio"].toDouble(),
                     100 - Conversiones::numero(descuento).value_or(0));
            return;
        }
        // More than one box is allowed, since the same value may be refused at more than one step;
        // the last one must carry the expected message.
        QVERIFY(boxes.count() >= 1);
        QCOMPARE(boxes.last().prompt, aviso);
        QCOMPARE(boxes.last().estilo, 16);
        // Processed anyway: still nothing is written.
        procesarBoton->setEnabled(true);
        QTest::mouseClick(procesarBoton, Qt::LeftButton);
        QCOMPARE(boxes.last().prompt, aviso);
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 0);
    }

    // A sale entered at 12 % while another workstation sets 16 % and the
    // printer is programmed 16: the charge frame taxes it again and tells
    // the clerk once; stored VAT = printed VAT at 16.
    void rateChangedAfterTheWindowOpened()
    {
        aceptacionFixture(1);
        TraceCapture datos;
        // Four digits for each rate, in hundredths of a per cent: 1600, 0800 and 2200 are 16, 8
        // and 22 %. The printer already holds the new rate while the window still works with 12.
        QVERIFY(programarImpresoraVirtual("PT160008002200"));
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "VR", "1");
        procesar(w);
        entrarLinea(w, "M1", "1");
        procesar(w);
        // The VAT at 12 % is taken on the 12,50 of the vaccine alone, because M1 is exempt.
        QCOMPARE(label(w, "Label_iva"), moneda(1.5));
        TestDatabases::exec("update iva set por_iva=16"); // another workstation
        // Opening the charge frame is the moment at which the rate is read again and the lines are
        // taxed anew, before the clerk asks for any money.
        clickOn(w, "boton_cobrar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("El IVA cambió a 16 %: el documento se calculó de nuevo"));
        QCOMPARE(boxes.last().estilo, 48);
        QCOMPARE(boxes.last().titulo, w->windowTitle());
        // 16 % of 12,50 is 2,00. With the exempt 10, the amount to pay becomes 24,50 instead of
        // 24,00.
        QCOMPARE(label(w, "Label_iva"), moneda(2));
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(24.5));
        escribirCliente(w);
        pagar(w, "100");
        clickOn(w, "boton_aceptar");
        // No second warning at the acceptance: the rate has not changed since the frame was
        // opened, and it matches the printer's.
        QVERIFY2(boxes.count() == 1, qPrintable(boxes.last().prompt));
        QCOMPARE(
            TestDatabases::scalar("select concat_ws('|', iva + 0e0, total + 0e0) from facturas")
                .toString(),
            QString("2|24.5"));
        QCOMPARE(TestDatabases::scalar("select concat_ws('|', alicuota + 0e0, impuesto_iva + 0e0) "
                                       "from libro_ventas")
                     .toString(),
                 QString("16|2"));
        const QJsonObject d =
            memoriaFiscal()["day"].toObject()["documents"].toArray().last().toObject();
        // The VAT appears under position 1 of the printer's list of rates, 200 cents, and the
        // total is 2450.
        QCOMPARE(d["tax"].toArray()[1].toInteger(), qint64(200));
        QCOMPARE(d["total"].toInteger(), qint64(2450));
    }

    // The key typed whole into the number box, which keeps no letter: the
    // list's letter and the number, the owner found under that key and the
    // sale stored under it, never a doubled key ("V--…") nor a second owner.
    void keyTypedWholeIsTheRegistrysKey_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("as the registry shows it") << "V-9990289"
                                                  << "V-9990289"
                                                  << "Rosa-Diaz";
        QTest::newRow("lower case") << "v-123"
                                    << "V-123"
                                    << "Ana-Rojas";
        QTest::newRow("a blank for the dash") << "V 123"
                                              << "V-123"
                                              << "Ana-Rojas";
    }
    void keyTypedWholeIsTheRegistrysKey()
    {
        QFETCH(QString, tecleada);
        QFETCH(QString, clave);
        aceptacionFixture(0);
        // The owners exist beforehand under their proper keys, so a key built wrongly would not
        // find them and would create another owner.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-9990289', 'Rosa', 'Diaz'), ('V-123', 'Ana', 'Rojas')");
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro("VR");
        // The clerk types the letter too, although the list next to the box already holds it. The
        // letter, the dash or the blank must not end up in the number.
        Gui::type(box(w, "Text_Datos_0"), tecleada);
        enterOn(w, "Text_Datos_0");
        QTEST(box(w, "Text_Datos_1")->text(), "nombre");
        pagar(w, "20");
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        // The invoice, the sales book and the payments must carry the same key. The distinct list
        // of the payments is a single key when none of them differs.
        QCOMPARE(TestDatabases::scalar("select cedula from facturas").toString(), clave);
        QCOMPARE(TestDatabases::scalar("select cedulapk from libro_ventas").toString(), clave);
        QCOMPARE(
            TestDatabases::scalar("select group_concat(distinct cedula) from pagos").toString(),
            clave);
        // Two owners before and two after: the acceptance recognised the existing one.
        QCOMPARE(TestDatabases::scalar("select group_concat(cedulapk order by cedulapk) from "
                                       "propietarios")
                     .toString(),
                 QString("V-123,V-9990289"));
    }

    // The largest document is refused before any row is written.
    // The amount labels show the largest totals whole: the largest the
    // printer admits, and one past it (refused at acceptance).
    void largestTotalsAreShownWhole_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::newRow("the printer's largest") << "89,285";
        QTest::newRow("past the printer's") << "99999,999";
    }
    void largestTotalsAreShownWhole()
    {
        QFETCH(QString, cantidad);
        // The highest price is given to the four levels, and the stock is large enough that its
        // size plays no part.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('BIG', 'Equipo', 'EQUIPO', 0, 1000000, 'NO', 99999999.99, 99999999.99, 99999999.99, "
            "99999999.99, 1, '', 1, 0, 0, 0)");
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "BIG", cantidad);
        procesar(w);
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 1);
        for (const char *n : {"label_subtotal", "Label_iva", "Label_total"}) {
            auto *l = ctl<QLabel>(w, n);
            QVERIFY2(l->text().startsWith("Bs."), qPrintable(l->text()));
            // Measures the text with the label's own font and compares it with the room inside the
            // label, so a cut amount fails the test even if the text itself is right.
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                     qPrintable(QString("%1 cut: %2").arg(n, l->text())));
        }
    }

    void largestDocumentIsRefusedBeforeAnyRow()
    {
        aceptacionFixture(1);
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('BIG', 'Equipo', 'EQUIPO', 0, 1000000, 'NO', 99999999.99, 99999999.99, 99999999.99, "
            "99999999.99, 1, '', 1, 0, 0, 0)");
        Modulo_Abrir::Conectar_Servidor();
        TraceCapture datos;
        mdFPCtrl::instalar(nullptr);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // The line is accepted into the buffer; the limit belongs to the document and is checked
        // at the acceptance.
        entrarLinea(w, "BIG", "99999,999");
        procesar(w);
        clickOn(w, "boton_cobrar");
        escribirCliente(w);
        pagar(w, "99999999999999");
        clickOn(w, "boton_aceptar");
        QVERIFY(boxes.count() >= 1);
        QCOMPARE(boxes.last().prompt,
                 QString("El documento excede el monto que admite la impresora fiscal"));
        QCOMPARE(boxes.last().estilo, 16);
        // The customer's row is included: a new customer is normally stored together with the
        // sale, so it must not be left behind by a refused one.
        for (const char *t : {"facturas", "ventas", "pagos", "libro_ventas", "propietarios"})
            QVERIFY2(TestDatabases::scalar(QString("select count(*) from %1").arg(t)).toInt() == 0,
                     t);
        // The number is not used up either, so the next sale can still be 57.
        QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), 56);
    }

    // The printer's amount fields end one cent below 10.000.000.000,00: a sale
    // of exactly that total is refused before any row, one of a cent less is
    // stored and printed with the same total.
    void theLargestSaleIsOneCentBelowTenThousandMillion_data()
    {
        QTest::addColumn<QString>("resto"); // the second line's product
        // The amount in cents has twelve digits and does not fit in 32 bits. 0 is free to mean a
        // refusal, as no accepted sale here totals nothing.
        QTest::addColumn<qint64>("total");  // in cents; 0: refused
        QTest::newRow("one cent below") << "C99" << qint64(999999999999);
        QTest::newRow("exactly 10.000.000.000,00") << "C100" << qint64(0);
    }
    void theLargestSaleIsOneCentBelowTenThousandMillion()
    {
        QFETCH(QString, resto);
        QFETCH(qint64, total);
        aceptacionFixture(1);
        // The products are exempt, so the total is exactly the sum of the lines and no VAT moves
        // it away from the limit.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('GR', 'Equipo', 'EQUIPO', 0, 1000, 'SI', 99999999.99, 99999999.99, 99999999.99, "
            "99999999.99, 1, '', 1, 0, 0, 0), "
            "('C99', 'Resto', 'RESTO', 0, 10, 'SI', 0.99, 0.99, 0.99, 0.99, 1, '', 1, 0, 0, 0), "
            "('C100', 'Resto', 'RESTO', 0, 10, 'SI', 1, 1, 1, 1, 1, '', 1, 0, 0, 0)");
        Modulo_Abrir::Conectar_Servidor();
        TraceCapture datos; // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "GR", "100"); // 9.999.999.999,00
        procesar(w);
        entrarLinea(w, resto, "1");
        procesar(w);
        clickOn(w, "boton_cobrar");
        teclearCliente(w);
        // Enough to cover either total, so the refusal cannot be due to a payment that falls
        // short.
        pagar(w, "10000000000");
        clickOn(w, "boton_aceptar");
        const QJsonArray dia = memoriaFiscal()["day"].toObject()["documents"].toArray();
        if (total == 0) {
            QVERIFY(boxes.count() >= 1);
            QCOMPARE(boxes.last().prompt,
                     QString("El documento excede el monto que admite la impresora fiscal"));
            for (const char *t : {"facturas", "ventas", "pagos", "libro_ventas", "propietarios"})
                QVERIFY2(TestDatabases::scalar(QString("select count(*) from %1").arg(t)).toInt() ==
                             0,
                         t);
            QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), 56);
            // The refused sale leaves no document in the printer's memory, because it is turned
            // down before the printing begins.
            QVERIFY(dia.isEmpty());
            return;
        }
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        // The server makes the comparison and returns 1 when it holds, so the long amount is not
        // passed through a number of lower precision.
        QCOMPARE(TestDatabases::scalar(QString("select total * 100 = %1 from facturas").arg(total))
                     .toInt(),
                 1);
        QCOMPARE(dia.size(), 1);
        QCOMPARE(dia.last().toObject()["total"].toInteger(), total);
    }

    // The printer's rate is read before anything is stored: a rate other
    // than the system's, or a printer that does not answer the read, refuses
    // the sale with nothing stored and no invoice command sent.
    void rateOfThePrinterRefuses_data()
    {
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QString>("falla"); // the operation that fails
        QTest::addColumn<QStringList>("llamadas");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("estilo");
        // The two rates must be equal. The message names both, and the sale is refused rather than
        // stored with one VAT and printed with another.
        QTest::newRow("printer at 16 %")
            << 16.0 << "" << lecturaTasa
            << "La tasa de IVA de la impresora fiscal (16 %) no es la del sistema (12 %). El "
               "documento no fue guardado."
            << 16;
        // The printer's rate is written with its decimals, 12,5, so the clerk sees a difference
        // that a whole number would hide.
        QTest::newRow("printer at 12,5 %")
            << 12.5 << "" << lecturaTasa
            << "La tasa de IVA de la impresora fiscal (12,5 %) no es la del sistema (12 %). El "
               "documento no fue guardado."
            << 16;
        QTest::newRow("the read unanswered")
            << 12.0 << "UploadStatusCmd" << lecturaTasa
            << "La impresora fiscal no respondió: la factura no fue guardada" << 48;
        // When the port does not open, the rate is not asked for, but the port is still closed.
        QTest::newRow("the port does not open")
            << 12.0 << "OpenFpctrl" << QStringList{"OpenFpctrl(COM1)", "CloseFpctrl()"}
            << "La impresora fiscal no respondió: la factura no fue guardada" << 48;
        // It answered, with its memory damaged: a refusal, in the words the X report uses.
        QTest::newRow("the memory cannot be read")
            << 12.0 << "memoria" << lecturaTasa
            << "La impresora fiscal rechazó la lectura: la memoria fiscal no puede leerse; la "
               "factura no fue guardada"
            << 48;
    }
    void rateOfThePrinterRefuses()
    {
        QFETCH(double, tasa);
        QFETCH(QString, falla);
        aceptacionFixture(1);
        // Only the first rate differs between the data rows; the other two stay at 8 and 22.
        m_fiscal->setRates(tasa, 8, 22);
        if (falla == "memoria")
            m_fiscal->setWords(0, 5); // the printer's error word: memory unreadable
        else if (!falla.isEmpty())
            m_fiscal->answer(falla, 0);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "T1", "2");
        procesar(w);
        clickOn(w, "boton_cobrar");
        escribirCliente(w);
        pagar(w, "1000");
        clickOn(w, "boton_aceptar");
        QTEST(m_fiscal->summary(), "llamadas");
        QCOMPARE(boxes.count(), 1);
        QTEST(boxes.last().prompt, "aviso");
        QTEST(boxes.last().estilo, "estilo");
        if (falla.isEmpty())
            QCOMPARE(boxes.last().titulo, QString("Verificación de la Información"));
        // The lines, the number and the stock are untouched, and the button stays enabled, so the
        // sale can be tried again from the same window.
        QCOMPARE(sinCambiosEnServidor(), QString());
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios").toInt(), 0);
        QCOMPARE(
            TestDatabases::scalar("select count(*) from temp_impresion_pendiente", false).toInt(),
            0);
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        // Once the printer holds the system's rate, the same sale is stored.
        m_fiscal->setRates(12, 8, 22);
        m_fiscal->setWords(0, 0);
        // Puts back the operation that was made to fail. Rows without one name "SendCmd" just to
        // pass a valid operation, since it was never changed.
        m_fiscal->answer(falla.isEmpty() || falla == "memoria" ? "SendCmd" : falla, 1);
        clickOn(w, "boton_aceptar");
        // The count stays at 1, so the second attempt went through without a further message.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
    }

    // A sale refused by the printer half-way leaves no open document that
    // the next sale's items would join.
    void refusedInvoiceIsAnnulled()
    {
        aceptacionFixture(1);
        TraceCapture datos; // a fresh fiscal memory
        // VR goes through and M1, whose text holds the word GASA, is refused. The refusal
        // therefore comes with one item already in the open document.
        auto impresora = std::make_shared<ImpresoraQueRechaza>("GASA");
        mdFPCtrl::instalar(impresora);
        qint32 status = 0, error = 0;
        // The new memory has no rate yet, so it is programmed here with the port opened and closed
        // around the command. Without the 12 % the acceptance would be refused at the rate
        // reading.
        QVERIFY(mdFPCtrl::OpenFpctrl("COM1"));
        QVERIFY(mdFPCtrl::SendCmd(status, error, "PT120008002200")); // the clinic's 12 %
        mdFPCtrl::CloseFpctrl();
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        for (const char *c : {"VR", "M1"}) {
            entrarLinea(w, c, "1");
            procesar(w);
        }
        clickOn(w, "boton_cobrar");
        teclearCliente(w);
        pagar(w, "100");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        // The printer answered: a refusal with its reason, not silence.
        QCOMPARE(boxes.last().prompt,
                 QString("La factura 57 quedó guardada y no fue impresa: la impresora fiscal "
                         "rechazó el documento: un monto, precio o cantidad no es válido. Se "
                         "imprimirá en el próximo trabajo fiscal."));
        // The half-made document was annulled. If it were still open, the items of the next sale
        // would be added to it.
        QVERIFY(!memoriaFiscal().contains("open"));

        clickOn(w, "boton_nuevo");
        entrarLinea(w, "VR", "2");
        procesar(w);
        clickOn(w, "boton_cobrar");
        teclearCliente(w);
        pagar(w, "100");
        // Accepting the second sale is a fiscal job like any other, so the kept invoice 57 is
        // printed before 58. The printer refuses the word once only, and 57 now goes through.
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        const QJsonObject memoria = memoriaFiscal();
        QVERIFY(!memoria.contains("open"));
        // Invoice 57, kept, goes first and whole; then 58 on its own.
        const QJsonArray docs = memoria["day"].toObject()["documents"].toArray();
        QCOMPARE(docs.size(), 2);
        // Both items of the first sale are there, so the whole document was sent again and not
        // just its missing item.
        QCOMPARE(docs[0].toObject()["items"].toArray().size(), 2);
        const QJsonArray items = docs[1].toObject()["items"].toArray();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].toObject()["description"].toString(), QString("VACUNA RABIA"));
        // Quantities are kept in thousandths: 2000 is the 2 units of the second sale alone.
        QCOMPARE(items[0].toObject()["quantity"].toInteger(), 2000);
    }

    // The window opened again on the lines of an accepted sale (closed with
    // its close box, or the program restarted) holds no sale to charge.
    void acceptedSaleStaysClosedWhenReopened()
    {
        aceptacionFixture(0);
        ScriptedBoxes boxes;
        QWidget *w = abrirCobro("VR");
        escribirCliente(w);
        pagar(w, "100");
        clickOn(w, "boton_aceptar");
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Remembers how many boxes have appeared up to here, so the last check can tell that
        // reopening and starting anew added none.
        const int cajas = boxes.count();

        w = abrir();
        // The number comes from the accepted lines still in the buffer, so the window shows 57 and
        // not the 58 of a new sale.
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        QCOMPARE(gridColumn(w, "DataGrid1", 0), QStringList{"VACUNA RABIA"});
        for (const char *c : {"boton_cobrar", "boton_aceptar", "Text_codigo", "Text2",
                              "boton_cotizaciones", "Boton_buscarctaporcobrar", "Command3"})
            QVERIFY2(!ctl(w, c)->isEnabled(), c);
        // The press goes through the registry although the button is disabled. It must not store a
        // second invoice, a second payment or reduce the stock again: 10 less 1 stays at 9.
        QVERIFY(WindowRegistry::press("Form_venta", "boton_aceptar"));
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
        QCOMPARE(TestDatabases::scalar("select count(*) from pagos").toInt(), 1);
        QCOMPARE(TestDatabases::scalar("select cantidad from productos where cod_producto='VR'")
                     .toDouble(),
                 9.0);
        // The waiting list's "Nueva Factura" does not ask about these lines.
        QVERIFY(WindowRegistry::press("Form_venta", "boton_nuevo"));
        // Accepted lines are already on the server, so dropping them from the buffer loses nothing
        // and needs no question.
        QCOMPARE(boxes.count(), cajas);
        QVERIFY(filas("temp_venta", "Form_venta").isEmpty());
        QVERIFY(ctl(w, "boton_cobrar")->isEnabled());
    }

    // Lines whose number another workstation's invoice took are no accepted
    // sale: only the acceptance stamps a sale's lines as charged.
    void unacceptedLinesUnderAStoredNumberStayOpen()
    {
        aceptacionFixture(0);
        QWidget *w = abrirVenta();
        entrarLinea(w, "VR", "1");
        procesar(w);
        // Another workstation's invoice takes number 57 while these lines, also marked 57, are
        // still open. The matching number alone must not close them.
        TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, total) values "
                            "(57, curdate(), 'V-1', 10)");
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = abrir();
        // The clerk can still charge the sale, as its lines carry no mark of an acceptance.
        QVERIFY(ctl(w, "boton_cobrar")->isEnabled());
    }

    // Lines an acceptance stamped before the buffer kept what they were
    // stored as: still a sale charged, under the number the server holds.
    void saleAcceptedBeforeTheStampStaysClosed()
    {
        aceptacionFixture(0);
        TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, total) values "
                            "(57, curdate(), 'V-1', 10)");
        // The row has "Contado" in cpago, which an acceptance writes, but no value in the guardado
        // column. Together with invoice 57 on the server, that is enough to treat the sale as
        // charged.
        TestDatabases::exec("insert into temp_venta (nu_factura, cod_producto, descripcion, "
                            "precio, cantidad, subtotal, cpago, ventana) values (57, 'VR', "
                            "'VACUNA RABIA', 10, 1, 10, 'Contado', 'Form_venta')",
                            false);
        QWidget *w = abrir();
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        QVERIFY(!ctl(w, "boton_cobrar")->isEnabled());
    }

    // The two report buttons work before a sale exists: the viewer opens with the number 0 as its
    // parameter and does not fail for lack of an invoice.
    void reportButtonsBeforeAnyInvoice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("viewer");
        QTest::newRow("invoice") << "boton_imprimir"
                                 << "Form_factura";
        QTest::newRow("itemised") << "Command4"
                                  << "RPT_Factura_Descriminada";
    }
    void reportButtonsBeforeAnyInvoice()
    {
        QFETCH(QString, button);
        QFETCH(QString, viewer);
        ScriptedBoxes boxes;
        QWidget *w = abrir();
        clickOn(w, button);
        auto *v = qobject_cast<ReportViewerWindow *>(WindowRegistry::find(viewer));
        QVERIFY(v);
        QVERIFY(v->isVisible());
        QVERIFY(v->crViewer()->reportSource());
        QCOMPARE(v->crViewer()->reportSource()->parameterValue("Parametro2").toInt(), 0);
    }

    void olderWorkstationDatabaseIsBroughtUpToDate()
    {
        // The two buffers as the earlier schema made them, with a row each.
        TestDatabases::exec("drop table temp_venta", false);
        TestDatabases::exec("drop table temp_servicios_proveedores", false);
        // This older shape has no ventana and no id_temp_venta column, and its rate is a whole
        // number. The row inserted next must survive the change.
        TestDatabases::exec(
            "create table temp_venta (nu_factura INT, cedula VARCHAR(50), nombre VARCHAR(255), "
            "precio DECIMAL(20,6), iva INT, base DECIMAL(20,6), exento DECIMAL(20,6), "
            "cpago VARCHAR(50))",
            false);
        TestDatabases::exec(
            "insert into temp_venta (nu_factura, nombre, iva) values (5, 'viejo', 12)", false);
        TestDatabases::exec(
            "create table temp_servicios_proveedores (id_temp_servicio INT NOT NULL "
            "AUTO_INCREMENT, "
            "nu_factura INT, fecha DATE, cantidad DECIMAL(14,3), cod_producto VARCHAR(100), "
            "facturado DECIMAL(20,6), apagar DECIMAL(20,6), id_usuario INT, idmascota INT DEFAULT "
            "0, "
            "PRIMARY KEY (id_temp_servicio))",
            false);
        TestDatabases::exec("insert into temp_servicios_proveedores (nu_factura) values (5)",
                            false);
        // Loading the current schema over existing tables has to add and widen columns instead of
        // creating the tables again, or the old rows would be lost.
        Esquema::cargar(TestDatabases::local().connectionName(), TestDatabases::schemaPath(false));
        // Checks the widened column: a whole-number column would not keep the half and could not
        // return 12.5000 below.
        TestDatabases::exec("update temp_venta set iva=12.5", false);
        // concat gives NULL if any of its parts is NULL, so the result also shows that the old row
        // received an empty ventana, hence the two blanks, and the identifier 1.
        QCOMPARE(TestDatabases::scalar(
                     "select concat(nombre, ' ', iva, ' ', ventana, ' ', id_temp_venta) "
                     "from temp_venta",
                     false)
                     .toString(),
                 QString("viejo 12.5000  1"));
        QCOMPARE(TestDatabases::scalar(
                     "select count(*) from temp_servicios_proveedores where ventana=''", false)
                     .toInt(),
                 1);
        // Put back as a fresh workstation has them, for the tests that follow.
        TestDatabases::exec("drop table temp_venta", false);
        TestDatabases::exec("drop table temp_servicios_proveedores", false);
        // Tables are not rebuilt by dropping rows, so both are dropped and created from the schema
        // again; the tests share this database.
        Esquema::cargar(TestDatabases::local().connectionName(), TestDatabases::schemaPath(false));
    }
};

// Provides the main function with a graphical application, which the widgets need. The include
// that follows brings in the generated meta-object code, required because the class with Q_OBJECT
// is declared in a source file and not in a header.
QTEST_MAIN(TstFormVenta)
#include "tst_form_venta.moc"
