/*
 * Drives the credit-note window "Form_NotaCredito" with simulated clicks and keys, then reads back
 * what an acceptance left in the server's tables, in the workstation's line buffer and on the
 * fiscal printer. init() rebuilds the data, logs in and installs a recording printer before each
 * test; notaFixture() adds the richer data, escribirNota() fills a whole note and each test then
 * presses "boton_aceptar". Tests that need the printer's own arithmetic or its stops work with the
 * virtual printer and read its stored memory or its paper roll. The order matters: data and rates
 * are set before the window opens unless the change itself is under test, and message-box answers
 * are given before the click that raises the box.
 */
#include "../../fiscal/tests/ImpresoraConFallas.h"
#include "../../fiscal/tests/ImpresoraVirtual.h"
#include "../../fiscal/tests/TraceCapture.h"
#include "Boton_Imagen.h"
#include "Conversiones.h"
#include "Fiscal.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "Pegados.h"
#include "RecordingFiscal.h"
#include "Report.h"
#include "ReportViewer.h"
#include "ReportViewerWindow.h"
#include "ScriptedBoxes.h"
#include "VentanaDocumento.h"
#include "VirtualFiscalPrinter.h"
#include "mdFPCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QThread>
#include <atomic>
#include <thread>

using Conversiones::moneda;
using namespace Ventana;

namespace {

// The name the window opens under, also the key of its lines in buffer() and of its entry in
// WindowRegistry.
const QString ventana = QStringLiteral("Form_NotaCredito");

QWidget *abrirNota()
{
    return abrir(ventana);
}

// "CAMPOS " has 7 characters and is padded with 73 X to 80. It is the description of product 'F',
// and fieldsAsSent() expects it uncut at the end of the item command.
const QString descripcion80 = QString("CAMPOS ").leftJustified(80, 'X');

// The note of the acceptance: the owner V-12345 with an address of two lines,
// GASAS (taxed, 10) and JERINGA (exempt, 5) in "MATERIALES Y MEDICINAS",
// CONSULTA (exempt, 9.99) in another group, and two products for the fields.
void notaFixture()
{
    // init() does not reset venta_productos, and devoluciones() reads that whole table, so returns
    // left by an earlier test would show up in the expected string.
    TestDatabases::reset({"venta_productos"});
    // Both triggers belong to databaseFailure(). They go before the update of configuracion that
    // follows, because contador_cerrado refuses any update of that table.
    TestDatabases::exec("drop trigger if exists sin_devoluciones");
    TestDatabases::exec("drop trigger if exists contador_cerrado");
    TestDatabases::exec("update configuracion set fiscal=1, id_maquinafiscal='Z1A000123'");
    TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                        "(2, 'MATERIALES Y MEDICINAS', 0), (3, 'SERVICIOS', 0)");
    // 'GAS', 'JER' and 'CON' make the usual note. 'BIG' at 100.000.000 is too large for the price
    // field of an item, while 'MED' at 50.000.000 fits it but 200 of them overflow the closing
    // amount; refusals() uses both. Price, precio1, precio2 and precio3 are equal here, so the
    // price option in force makes no difference.
    TestDatabases::exec(
        "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
        "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
        "values "
        "('GAS', 'Gasas', 'GASAS', 4, 0, 'NO', 10, 10, 10, 10, 2, 'G-GAS', 1), "
        "('JER', 'Jeringa', 'JERINGA', 2, 0, 'SI', 5, 5, 5, 5, 2, 'G-JER', 1), "
        "('CON', 'Consulta', 'CONSULTA', 0, 0, 'SI', 9.99, 9.99, 9.99, 9.99, 3, 'G-CON', 2), "
        "('BIG', 'Grande', 'EQUIPO', 0, 0, 'SI', 100000000, 100000000, 100000000, 100000000, 3, "
        "'', 1), "
        "('MED', 'Mediano', 'EQUIPO MEDIANO', 0, 0, 'SI', 50000000, 50000000, 50000000, "
        "50000000, 3, '', 1), "
        "('F', 'Campos', '" +
        descripcion80 + "', 0, 0, 'SI', 1, 1, 1, 1, 3, '', 1)");
    // char(10) puts a real line break in the address: the window and the note's rows keep it,
    // while the printer's header shows "Calle 1 Piso 2" on one line.
    TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                        "tlfcasa) values ('V-12345', 'Ana', 'Rojas', "
                        "concat('Calle 1', char(10), 'Piso 2'), '555')");
}

// The lines ("code:quantity", in order), "Cobrar", the customer picked in the
// search by her number, the credited invoice "00123", and the grouping.
void escribirNota(QWidget *w, const QStringList &lineas, bool agrupar = false)
{
    // Starts a new note, so lines entered before the call are not part of it. Each entry is split
    // at its first colon: "PIP:1,5" enters code PIP with quantity 1,5, the decimal comma included.
    clickOn(w, "boton_nuevo");
    for (const QString &l : lineas)
        linea(w, l.section(':', 0, 0), l.section(':', 1, 1));
    // The search frame is reached from the charge frame. The number typed in "Palabra" narrows the
    // grid, and the click on its first row copies the owner's key, name, address and telephone
    // into the boxes.
    clickOn(w, "boton_cobrar");
    clickOn(w, "Image1");
    typeInto(w, "Palabra", "12345");
    clickCell(w, "RejaConsulta", 0, 1);
    typeInto(w, "Text_Datos_4", "00123");
    if (ctl<QCheckBox>(w, "Check1")->isChecked() != agrupar) // a new note keeps the tick
        clickOn(w, "Check1");
    // A failed QCOMPARE here records the failure and returns from this helper only; the calling
    // test goes on to its next statement.
    QCOMPARE(ctl<QCheckBox>(w, "Check1")->isChecked(), agrupar);
}

// Worked total: GAS 2 x 10,00 = 20,00 taxed, JER 5,00 and CON 9,99 exempt. The subtotal is 34,99,
// the VAT at 12 % is 2,40 and the total 37,39, the figure that reappears as 3739 cents in the
// printer's commands and memory.
const QStringList tresLineas{"GAS:2", "JER:1", "CON:1"};

// Invoice 123 of V-12345 sold at 12 % (its header and its sales book's row),
// of base `base`, VAT `iva` and total `total`, as typed; today's rate is 8 %.
void facturaA12(const QString &base, const QString &iva, const QString &total)
{
    // Only the tests of an old rate write to libro_ventas, so it is emptied here and not in
    // init(). The amounts are spliced into the SQL as they come and need a decimal point, such as
    // "44.40".
    TestDatabases::reset({"libro_ventas"});
    TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, subtotal, iva, total) "
                        "values (123, curdate(), 'V-12345', " +
                        base + ", " + iva + ", " + total + ")");
    TestDatabases::exec("insert into libro_ventas (cedulapk, id_tipo_transaccion, fecha, "
                        "nu_operacion, nu_factura, nu_control, ventas_internas, monto, "
                        "base_imponible, alicuota, impuesto_iva, mes) values ('V-12345', 1, "
                        "curdate(), 1, 123, 123, 0, " +
                        total + ", " + base + ", 12, " + iva + ", '01')");
    // Today's rate must differ from the 12 of the sales book's row, or the acceptance would have
    // nothing to recalculate. Callers run this before they open the window, so the lines are first
    // taxed at 8 %.
    TestDatabases::exec("update iva set por_iva=8");
}

// The last number taken, not the next one: init() sets 41, the window then shows 42, and the
// counter reads 42 only after an acceptance.
int contador()
{
    return TestDatabases::scalar("select nu_notacredito from configuracion").toInt();
}

// The returned rows: code:quantity:number:today, by code.
QString devoluciones()
{
    // Adding 0e0 turns the decimal into a double, so a quantity of -2 prints as "-2" without
    // trailing zeros. Two units of GAS returned today by note 42 read "GAS:-2:42:1". With no rows
    // group_concat gives NULL, which arrives as the empty string that the refusal tests compare
    // with.
    return TestDatabases::scalar(
               "select group_concat(concat_ws(':', cod_producto, cantidad + 0e0, nu_factura, "
               "fecha = curdate()) order by cod_producto) from venta_productos")
        .toString();
}

// The read of the printer's rates that comes before anything is stored.
const QStringList lecturaTasa{"OpenFpctrl(COM1)", "UploadStatusCmd(S3)", "CloseFpctrl()"};

// Ten calls in all: three for the reading of the rates, then the port opened again, the status and
// five header lines. Tests count on this: one item, the closing and CloseFpctrl make 13 calls,
// three items make 15. The invoice typed "00123" is sent as 123, and the printer's number is the
// one notaFixture() stores.
QStringList encabezados()
{
    return lecturaTasa + QStringList{"OpenFpctrl(COM1)",
                                     "UploadStatusCmd(S1)",
                                     "SendCmd(i01Nombre: Ana Rojas)",
                                     "SendCmd(i02Cedula: V-12345)",
                                     "SendCmd(i03Direccion: Calle 1 Piso 2)",
                                     "SendCmd(i04Telefono: 555)",
                                     "SendCmd(i05Factura: 123  Impresora: Z1A000123)"};
}

// The address box is a multi-line editor, so it is reached by its own type and not through box()
// like the other customer boxes.
QPlainTextEdit *direccion(QWidget *w)
{
    return ctl<QPlainTextEdit>(w, "Text_Datos_2");
}

// Gives null while no printout has been opened, because qobject_cast passes a null pointer
// through. Tests use that to show that a refused note opened no printout.
ReportViewerWindow *visorFactura()
{
    return qobject_cast<ReportViewerWindow *>(WindowRegistry::find("Form_factura"));
}

// Awkward amounts of the materials and medicines: PIPETA 3,33, TORUNDA 1,20
// and CENTAVO 0,04 taxed, ALIMENTO 0,99 exempt.
void productosTorpes()
{
    // Needs notaFixture() first, which creates category 2. The prices are chosen so that the
    // products round: 3,33 x 1,5 = 4,995 becomes 5,00, and 12 % of 0,04 is 0,0048, below half a
    // cent. 'TOR' at 1,00 is there for fractional quantities such as 0,333.
    TestDatabases::exec(
        "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
        "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
        "values "
        "('PIP', 'Pipeta', 'PIPETA', 0, 0, 'NO', 3.33, 3.33, 3.33, 3.33, 2, '', 1), "
        "('ALI', 'Alimento', 'ALIMENTO', 0, 0, 'SI', 0.99, 0.99, 0.99, 0.99, 2, '', 1), "
        "('TOR', 'Torunda', 'TORUNDA', 0, 0, 'NO', 1, 1, 1, 1, 2, '', 1), "
        "('T12', 'Torunda', 'TORUNDA', 0, 0, 'NO', 1.2, 1.2, 1.2, 1.2, 2, '', 1), "
        "('C04', 'Centavo', 'CENTAVO', 0, 0, 'NO', 0.04, 0.04, 0.04, 0.04, 2, '', 1)");
}

// A fresh fiscal memory in the shipped printer, programmed 12 8 22.
// An amount in cents as the printer prints it ("1,15").
QString impreso(qint64 centimos)
{
    // The cents are padded to two digits: 5 gives "0,05" and 115 gives "1,15". Meant for amounts
    // from zero up.
    return QString("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QChar('0'));
}

// The X report as the roll printed it, without the time stamps.
QStringList reporteX()
{
    // The roll is looked up under today's date. When it cannot be opened the result is an empty
    // list, so the caller's search for a line fails instead of reading something else.
    QFile rollo(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
    if (!rollo.open(QIODevice::ReadOnly))
        return {};
    QStringList papel;
    for (const QString &l : QString::fromUtf8(rollo.readAll()).split('\n'))
        papel << l.mid(10);
    // The roll may hold several reports, so the last one is taken. A regular expression searched
    // in a string list must match a whole entry, which is why the stamp is cut from each line
    // first and the pattern ends in the report's number.
    return papel.mid(papel.lastIndexOf(QRegularExpression("REPORTE X \\d+")));
}

} // namespace

// The slots share no state but the databases and m_fiscal, the recorder that init() creates and
// hands to mdFPCtrl. Once a test has another printer in place the recorder is no longer the
// witness, and the test reads VirtualFiscalPrinter::storedMemory() or the roll instead.
class TstFormNotaCredito : public QObject
{
    Q_OBJECT
    std::shared_ptr<RecordingFiscal> m_fiscal;

private slots:
    // Runs once before all tests. registerFiscal() is needed because
    // openNoteIsClosedByTheNextJob() opens "Form_auditoria".
    void initTestCase()
    {
        prepararPruebas();
        registerFiscal(); // the audit window
    }
    // Runs before each test and again before each data row, so rows cannot lean on one another.
    // The tables are filled before login(), so that the workstation starts with the rate of 12 %
    // and the configuration given here.
    void init()
    {
        TestDatabases::reset({"productos", "categoria", "iva", "precios", "configuracion",
                              "propietarios", "procedimientos", "procedimientos_pc", "temp_venta",
                              "temp_servicios_proveedores", "facturas", "notas_credito"});
        TestDatabases::exec("update iva set por_iva=12");
        // With 41 stored the first note is number 42, the number expected throughout.
        TestDatabases::exec("update configuracion set nu_notacredito=41");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0)");
        // The four products differ in the exempt flag: 'NO', 'SI', empty and lower-case 'no'. Only
        // the exact 'NO' is taxed; the other three come out as "(E)" in processing() and
        // proceduresPulledIn(). precio2 differs from the other prices so that the price option can
        // be told apart: 10,50 for T and 4 for L.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values "
            "('T', 'Gravado', 'VACUNA', 4, 0, 'NO', 100, 100, 10.5, 100, 1, 'G', 1), "
            "('S', 'Exento', 'JABON', 2, 0, 'SI', 100, 100, 4, 100, 1, '', 1), "
            "('V', 'Sin marca', 'GASA', 2, 0, '', 100, 100, 100, 100, 1, '', 1), "
            "('L', 'Minusculas', 'LIMA', 2, 0, 'no', 100, 100, 4, 100, 1, '', 1)");
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                            "tlfcasa) values ('V-123', 'Ana', 'Perez', 'Calle 1', '555')");
        login();
        m_fiscal = std::make_shared<RecordingFiscal>();
        m_fiscal->setRates(12, 8, 22); // as the VAT of the system
        mdFPCtrl::instalar(m_fiscal);
    }
    // The windows close first, while the recorder is still installed, so that nothing they do on
    // closing reaches another printer. Then the recorder is taken out of mdFPCtrl and the test's
    // own reference to it is released.
    void cleanup()
    {
        closeAll();
        mdFPCtrl::instalar(nullptr);
        m_fiscal.reset();
    }

    // The window shows counter + 1 without storing it. Pressing "boton_nuevo" twice still shows 42
    // and the counter stays at 41, so an abandoned note leaves no gap in the numbering.
    void newNoteTakesNoNumber()
    {
        QWidget *w = abrirNota();
        QCOMPARE(w->windowTitle(), QString("NOTA DE CREDITO"));
        QVERIFY(!ctl(w, "boton_aceptar")->isEnabled());
        for (int vez = 0; vez < 2; ++vez) {
            clickOn(w, "boton_nuevo");
            QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        }
        QCOMPARE(TestDatabases::scalar("select nu_notacredito from configuracion").toInt(), 41);
        QVERIFY(box(w, "Text_codigo")->hasFocus());
        QVERIFY(box(w, "Text_Datos_4")->isEnabled());
        QVERIFY(!ctl(w, "boton_aceptar")->isEnabled());
    }

    // Each row gives what is typed and what the buffer must hold. In the first, 100 less the
    // discount of 10 is 90, times 2 is 180, and the VAT at 12 % is 21,60. The blank discount
    // leaves the price at 100, and 1,5 units make 150. "V" has an empty exempt flag and counts as
    // exempt.
    void processing_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("ivaInd");
        QTest::addColumn<bool>("gravado");
        QTest::newRow("taxed") << "T"
                               << "10"
                               << "2" << 90.0 << 180.0 << "12" << true;
        QTest::newRow("SI") << "S"
                            << "10"
                            << "2" << 90.0 << 180.0 << "(E)" << false;
        QTest::newRow("empty flag") << "V"
                                    << "10"
                                    << "2" << 90.0 << 180.0 << "(E)" << false;
        QTest::newRow("discount 0,50") << "S"
                                       << "0,50"
                                       << "1" << 99.5 << 99.5 << "(E)" << false;
        QTest::newRow("quantity 1,5") << "S"
                                      << ""
                                      << "1,5" << 100.0 << 150.0 << "(E)" << false;
    }
    // Enters one line and checks the row that the window writes to the buffer. Columns of the data
    // table are compared by name through QTEST; the VAT is worked out here from the subtotal.
    void processing()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descuento);
        QFETCH(QString, cantidad);
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, codigo, cantidad, descuento);
        QCOMPARE(boxes.count(), 0);
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 1);
        const QVariantMap r = rows[0];
        QCOMPARE(r["nu_factura"].toInt(), 42);
        QTEST(r["precio"].toDouble(), "precio");
        QTEST(r["subtotal"].toDouble(), "subtotal");
        QTEST(r["iva_ind"].toString(), "ivaInd");
        QFETCH(bool, gravado);
        QFETCH(double, subtotal);
        QCOMPARE(r["iva_ind2"].toDouble(), gravado ? subtotal * 12 / 100 : 0.0);
        QCOMPARE(r["base"].isNull(), !gravado);
        QCOMPARE(r["exento"].isNull(), gravado);
        QCOMPARE(r["mascota"].toString(), QString(""));
        QVERIFY(!r["mascota"].isNull());
        // The customer is stamped on the rows at the acceptance. A null cedula therefore marks a
        // line of a note not yet accepted, and the refusal tests rely on it to show that nothing
        // was written.
        QVERIFY(r["cedula"].isNull());
        QVERIFY(r["modo_pago"].isNull());
        QCOMPARE(box(w, "Text_descuento")->text(), QString());
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        QVERIFY(!ctl(w, "Command2")->isEnabled());
    }

    // An unknown code gives no price. The button is enabled by hand so that the click reaches its
    // handler, which must then refuse by itself: no row is written and the focus goes to the price
    // box.
    void noNumberNoLine()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        QTest::keyClicks(box(w, "Text_codigo"), "NADA");
        enterOn(w, "Text_codigo");
        ctl<QPushButton>(w, "Boton_Procesar")->setEnabled(true);
        clickOn(w, "Boton_Procesar");
        QCOMPARE(buffer(ventana).size(), 0);
        QVERIFY(box(w, "Text_Precio")->hasFocus());
    }

    // Follows the clerk through the customer boxes. The number box drops letters and blanks but
    // keeps the slash and the dash, so "12a b/-" leaves "12/-". Enter looks for the key made of
    // the combo's letter, a dash and the number: V-123 is found and fills the name, address and
    // telephone.
    void customer()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1"); // "ACEPTAR" takes the focus only over a note with lines
        clickOn(w, "boton_cobrar");
        QVERIFY(box(w, "Text_Datos_0")->hasFocus());
        QTest::keyClicks(box(w, "Text_Datos_0"), "12a b/-");
        QCOMPARE(box(w, "Text_Datos_0")->text(), QString("12/-"));
        typeInto(w, "Text_Datos_0", "123");
        enterOn(w, "Text_Datos_0");
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana-Perez"));
        QCOMPARE(direccion(w)->toPlainText(), QString("Calle 1"));
        QCOMPARE(box(w, "Text_Datos_3")->text(), QString("555"));
        // After a hit the focus stays on the number with its text selected, so that typing again
        // replaces it. Only a number that finds nobody moves the clerk on to the name.
        QVERIFY(box(w, "Text_Datos_0")->hasFocus());
        QCOMPARE(box(w, "Text_Datos_0")->selectedText(), QString("123"));
        // A lower-case letter is the same key, as the note stores it.
        auto *ci = ctl<QComboBox>(w, "Combo_CI");
        ci->setFocus(Qt::MouseFocusReason);
        ci->lineEdit()->selectAll();
        QTest::keyClicks(ci, "v");
        box(w, "Text_Datos_0")->setFocus(Qt::MouseFocusReason);
        enterOn(w, "Text_Datos_0");
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana-Perez"));
        QVERIFY(box(w, "Text_Datos_0")->hasFocus());
        // Another number is nobody's: the clerk goes on to the name.
        typeInto(w, "Text_Datos_0", "999");
        enterOn(w, "Text_Datos_0");
        QVERIFY(box(w, "Text_Datos_1")->hasFocus());
        // Backspace in an empty telephone box steps back to the address. The box is emptied first,
        // because with text in it the key has a character to delete.
        typeInto(w, "Text_Datos_3", "");
        QTest::keyClick(box(w, "Text_Datos_3"), Qt::Key_Backspace);
        QVERIFY(direccion(w)->hasFocus());
        box(w, "Text_Datos_4")->setFocus(Qt::MouseFocusReason);
        enterOn(w, "Text_Datos_4");
        QVERIFY(ctl(w, "boton_aceptar")->hasFocus());
    }

    // The key typed whole, as the registry shows it: the box keeps no letter,
    // the note is stored under the registry's key and no owner is added.
    void keyTypedWholeIsTheRegistrysKey_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<QString>("clave");
        QTest::newRow("as the registry shows it") << "V-9990289"
                                                  << "V-9990289";
        QTest::newRow("lower case") << "v-12345"
                                    << "V-12345";
        QTest::newRow("a blank for the dash") << "V 12345"
                                              << "V-12345";
        QTest::newRow("blanks everywhere") << " v-12 345 "
                                           << "V-12345";
        QTest::newRow("empty") << ""
                               << "";
    }
    // Enters a whole key in the number box, letter included, and follows it to the stored note. "
    // v-12 345 " loses its blanks and gets a capital letter, giving V-12345. The two keys of the
    // registry must find their owner, and the empty one must stop the acceptance.
    void keyTypedWholeIsTheRegistrysKey()
    {
        QFETCH(QString, tecleada);
        QFETCH(QString, clave);
        notaFixture();
        TestDatabases::reset({"notas_credito"});
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-9990289', 'Rosa', 'Diaz')");
        // Counted after Rosa Diaz is added. An acceptance that took the typed key for a new
        // customer would raise this number, so the final comparison catches a duplicate owner.
        const int duenos = TestDatabases::scalar("select count(*) from propietarios").toInt();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "JER", "1");
        clickOn(w, "boton_cobrar");
        typeInto(w, "Text_Datos_0", tecleada);
        enterOn(w, "Text_Datos_0");
        if (clave.isEmpty()) {
            // A key that names nobody: nothing stored, the clerk sent back.
            typeInto(w, "Text_Datos_4", "777");
            clickOn(w, "boton_aceptar");
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("Debe ingresar la cédula o RIF del cliente"));
            QVERIFY(box(w, "Text_Datos_0")->hasFocus());
            QCOMPARE(TestDatabases::scalar("select count(*) from notas_credito").toInt(), 0);
            QCOMPARE(devoluciones(), QString());
            QCOMPARE(contador(), 41);
            return;
        }
        QVERIFY(!box(w, "Text_Datos_1")->text().isEmpty()); // the owner found
        // Invoice 777 is in no table here, so neither the limit of an invoice nor its old rate
        // plays a part and only the customer's key is tested.
        typeInto(w, "Text_Datos_4", "777");
        clickOn(w, "boton_aceptar");
        // When a box did come up, its prompt becomes the failure text. The count is asked first
        // because last() needs at least one box.
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        QCOMPARE(TestDatabases::scalar("select cedula from notas_credito").toString(), clave);
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios").toInt(), duenos);
    }

    // The address takes line breaks: Enter starts a new line there, Tab goes
    // on to the telephone; the printer's header joins the lines.
    void addressOnSeveralLines()
    {
        // Replaces the name and address of a found owner by hand and checks both destinations: the
        // printer gets the address joined by a blank, the note's row keeps its line break.
        notaFixture();
        TestDatabases::exec("update configuracion set fiscal=1");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "JER", "1");
        clickOn(w, "boton_cobrar");
        typeInto(w, "Text_Datos_0", "12345");
        enterOn(w, "Text_Datos_0"); // V-12345 is found: name, address, telephone filled
        QCOMPARE(direccion(w)->toPlainText(), QString("Calle 1\nPiso 2"));
        typeInto(w, "Text_Datos_1", "Luis Mora");
        enterOn(w, "Text_Datos_1");
        QVERIFY(direccion(w)->hasFocus());
        // Ctrl+A and Delete empty the address; only then does Backspace leave it for the name box,
        // as there is nothing left to delete.
        QTest::keyClick(direccion(w), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(direccion(w), Qt::Key_Delete);
        QTest::keyClick(direccion(w), Qt::Key_Backspace); // empty: back to the name
        QVERIFY(box(w, "Text_Datos_1")->hasFocus());
        enterOn(w, "Text_Datos_1");
        QTest::keyClicks(direccion(w), "Av. 3");
        QTest::keyClick(direccion(w), Qt::Key_Return);
        QTest::keyClicks(direccion(w), "Casa 9");
        QVERIFY(direccion(w)->hasFocus());
        QCOMPARE(direccion(w)->toPlainText(), QString("Av. 3\nCasa 9"));
        // Return stayed inside the address: the telephone still holds 555, so none of the text
        // typed after it went to the next box.
        QCOMPARE(box(w, "Text_Datos_3")->text(), QString("555"));
        QTest::keyClick(direccion(w), Qt::Key_Tab);
        QVERIFY(box(w, "Text_Datos_3")->hasFocus());
        typeInto(w, "Text_Datos_4", "00123");
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        QVERIFY(m_fiscal->summary().contains("SendCmd(i03Direccion: Av. 3 Casa 9)"));
        QVERIFY(m_fiscal->summary().contains("SendCmd(i01Nombre: Luis Mora)"));
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["direccion"].toString(), QString("Av. 3\nCasa 9"));
    }

    // A new customer's boxes take what the note's lines hold, typed or
    // pasted: the note is accepted and its lines stamped with the customer
    // cut to the columns, the key's number cut so that letter, dash and
    // number fit.
    void customerBoxesTakeWhatTheirColumnsHold_data()
    {
        QTest::addColumn<bool>("pegado");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    // Fills each box beyond its column, by keys or by pasting, and reads the stamped row. Name,
    // address and telephone are cut to 255, 500 and 100 characters. The key takes "V-" plus 48
    // digits, 50 characters in all, out of the 60 digits entered.
    void customerBoxesTakeWhatTheirColumnsHold()
    {
        QFETCH(bool, pegado);
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "JER", "1");
        clickOn(w, "boton_cobrar");
        const QList<QPair<QString, QString>> textos{{"Text_Datos_0", QString(60, '4')},
                                                    {"Text_Datos_1", QString(300, 'N')},
                                                    {"Text_Datos_2", QString(600, 'D')},
                                                    {"Text_Datos_3", QString(120, '5')}};
        for (const auto &[nombre, texto] : textos) {
            QWidget *e = ctl(w, nombre);
            // The text goes to the box that has the focus, so a box is clicked when it does not
            // have it yet, and the check that follows stops the test before keys could land
            // elsewhere.
            if (!e->hasFocus())
                QTest::mouseClick(e, Qt::LeftButton);
            QVERIFY2(e->hasFocus(), qPrintable(nombre));
            Gui::typeOrPaste(e, texto, pegado);
        }
        typeInto(w, "Text_Datos_4", "00123");
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["nu_factura"].toInt(), 42);
        QCOMPARE(rows[0]["cedula"].toString(), "V-" + QString(48, '4'));
        QCOMPARE(rows[0]["nombre"].toString(), QString(255, 'N'));
        QCOMPARE(rows[0]["direccion"].toString(), QString(500, 'D'));
        QCOMPARE(rows[0]["telefono"].toString(), QString(100, '5'));
    }

    // A new customer's name pasted is stamped on the note's lines as a person can type it.
    void aPastedCustomerNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(255, false); }
    // Pegados::filas() supplies the pasted text and the form expected in the row, for a limit of
    // 255 characters. Enter is not pressed after the number 444, so the name comes from the paste
    // alone and not from the registry.
    void aPastedCustomerNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "JER", "1");
        clickOn(w, "boton_cobrar");
        QTest::keyClicks(ctl(w, "Text_Datos_0"), "444");
        Pegados::pegar(ctl(w, "Text_Datos_1"), pegado);
        typeInto(w, "Text_Datos_4", "00123");
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["nombre"].toString(), guardado);
    }

    // By number the search looks inside the key: "12" finds V-123 and J-7120. By name it looks
    // from the start: "12" finds "12 Patas" and leaves out "Tienda 12". The row picked is split
    // again into the letter for the combo and the number for its box.
    void customerSearch()
    {
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('J-7120', '12 Patas', 'Tienda'), ('E-9', 'Tienda 12', 'Sur')");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        clickOn(w, "boton_cobrar");
        clickOn(w, "Image1");
        QVERIFY(ctl(w, "BuscarPor")->hasFocus());
        typeInto(w, "Palabra", "12");
        QCOMPARE(gridColumn(w, "RejaConsulta", 0).size(), 2); // V-123, J-7120
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "BuscarPor"), "Nombre"));
        typeInto(w, "Palabra", "12");
        QCOMPARE(gridColumn(w, "RejaConsulta", 0), QStringList{"J-7120"});
        // An owner added elsewhere after the load, picked on its name.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                            "tlfcasa) values ('V-4000', 'Nuevo', 'Dueno', 'Lejos', '321')");
        // Typing a new word must ask the server again: V-4000 was inserted after the earlier
        // searches, and a list kept from then would not show it. Picked here, the name is joined
        // with a blank, while Enter on the number in customer() joins it with a dash.
        typeInto(w, "Palabra", "Nue");
        clickCell(w, "RejaConsulta", 0, 1);
        QCOMPARE(ctl<QComboBox>(w, "Combo_CI")->currentText(), QString("V"));
        QCOMPARE(box(w, "Text_Datos_0")->text(), QString("4000"));
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Nuevo Dueno"));
        QCOMPARE(box(w, "Text_Datos_3")->text(), QString("321"));
        QVERIFY(!ctl(w, "Frame_BusquedaCliente")->isVisibleTo(w));
    }

    void discardKeepsOtherBuffers_data()
    {
        QTest::addColumn<bool>("si");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Command1 asks before it empties the note. The buffer tables are shared by the windows and
    // told apart by their ventana column, so the rows planted for "Form_venta" must outlive either
    // answer.
    void discardKeepsOtherBuffers()
    {
        QFETCH(bool, si);
        TestDatabases::exec("insert into temp_venta (descripcion, ventana) values "
                            "('DE LA VENTA', 'Form_venta')",
                            false);
        TestDatabases::exec("insert into temp_servicios_proveedores (nu_factura, ventana) values "
                            "(7, 'Form_venta')",
                            false);
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1");
        // The answer is set before the click, because the box appears and is answered while the
        // click is still being handled.
        si ? boxes.answerYes() : boxes.answerNo();
        clickOn(w, "Command1");
        QCOMPARE(buffer(ventana).size(), si ? 0 : 1);
        QCOMPARE(ctl(w, "boton_aceptar")->isEnabled(), !si);
        // Discarding the lines gives no new number. None had been taken, so the label still shows
        // counter + 1.
        QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        QCOMPARE(buffer("Form_venta").size(), 1);
        QCOMPARE(
            TestDatabases::scalar("select count(*) from temp_servicios_proveedores", false).toInt(),
            1);
    }

    // One T at 100 plus 12 % is 112, shown alike in the charge frame and the total label. The
    // printout works on a note not yet accepted; it needs a valid invoice number and passes it on
    // as 123, without the leading zeros.
    void chargeFrameAndPrint()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1");
        clickOn(w, "boton_cobrar");
        QCOMPARE(box(w, "Tex_mt")->text(), label(w, "Label_total"));
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(112));
        // Letters after the number name no invoice.
        typeInto(w, "Text_Datos_4", "00123abc");
        clickOn(w, "boton_imprimir");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("El número indicado no es válido"));
        typeInto(w, "Text_Datos_4", "00123");
        clickOn(w, "boton_imprimir");
        auto *v = qobject_cast<ReportViewerWindow *>(WindowRegistry::find("Form_factura"));
        QVERIFY(v && v->crViewer()->reportSource());
        QCOMPARE(v->crViewer()->reportSource()->parameterValue("Parametro2").toInt(), 123);
    }

    // Loads a note from a stored procedure at price option 2. T is 3 x 10,50 = 31,50 with a VAT of
    // 3,78; L, whose flag is the lower-case 'no', is 2 x 4 = 8 exempt. Subtotal 39,50, total
    // 43,28.
    void proceduresPulledIn()
    {
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, procedimiento, "
                            "subtotal, iva, total) values (1, 'Uno', 1, 0, 1), (5, 'Cinco', 1, "
                            "0, 1), (10, 'Diez', 1, 0, 1), (21, 'Veintiuno', 1, 0, 1), (100, "
                            "'Cien', 1, 0, 1)");
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, cod_producto, "
                            "cantidad) values (5, 'T', 3), (5, 'L', 2)");
        TestDatabases::exec("update precios set opcion=2");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        clickOn(w, "Command3");
        QVERIFY(box(w, "Text_NProcedimiento")->hasFocus());
        typeInto(w, "Text_Nu_Procedimiento", "1");
        // The filter matches anywhere in the number: "1" keeps 1, 10, 21 and 100 and drops 5. The
        // rows come back in numeric order, not in the order of text.
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 0),
                 (QStringList{"1", "10", "21", "100"}));
        QCOMPARE(ctl<QTableView>(w, "DataGrid_Procedimientos")->columnWidth(2), 0);
        typeInto(w, "Text_Nu_Procedimiento", "5");
        clickCell(w, "DataGrid_Procedimientos", 0, 1);
        QVERIFY(!ctl(w, "Frame_Procedimientos")->isVisibleTo(w));
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]["nu_factura"].toInt(), 42);
        QCOMPARE(rows[0]["precio"].toDouble(), 10.5);
        QCOMPARE(rows[0]["subtotal"].toDouble(), 31.5);
        QCOMPARE(rows[0]["iva_ind2"].toDouble(), 3.78);
        QCOMPARE(rows[0]["exento"].toDouble(), 0.0);
        QCOMPARE(rows[1]["iva_ind"].toString(), QString("(E)"));
        QCOMPARE(rows[1]["exento"].toDouble(), 8.0);
        // The iva column holds the rate in force, even on an exempt line; the tax itself is in
        // iva_ind2 and the printed mark in iva_ind.
        QCOMPARE(rows[1]["iva"].toDouble(), 12.0);
        QCOMPARE(label(w, "label_subtotal"), moneda(39.5));
        QCOMPARE(label(w, "Label_iva"), moneda(3.78));
        QCOMPARE(label(w, "Label_total"), moneda(43.28));
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
    }

    void acceptance_data()
    {
        QTest::addColumn<int>("fiscal");
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<bool>("materiales"); // GASAS and JERINGA in the grouped category
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("items"); // between the headers and the closing
        QTest::addColumn<QStringList>("filas"); // the note's rows afterwards
        // An item is "d", a mark for the rate ("!" for the general rate, a blank for exempt), the
        // price in cents on ten digits, the quantity in thousandths on eight digits and the
        // description. GASAS at 10,00 x 2 is therefore 0000001000 followed by 00002000.
        const QStringList todos{"d!000000100000002000GASAS", "d 000000050000001000JERINGA",
                                "d 000000099900001000CONSULTA"};
        // One grouped item per rate, as the sale groups them: the printer
        // then taxes the 20,00 of GASAS and its total is the note's 37,39.
        const QStringList agrupados{"d 000000099900001000CONSULTA",
                                    "d!000000200000001000MATERIALES Y MEDICINAS",
                                    "d 000000050000001000MATERIALES Y MEDICINAS"};
        const QStringList sinPlegar{"GASAS", "JERINGA", "CONSULTA"};
        const QStringList plegadas{"CONSULTA", "MATERIALES Y MEDICINAS", "MATERIALES Y MEDICINAS"};
        QTest::newRow("grouping off") << 1 << false << true << tresLineas << todos << sinPlegar;
        QTest::newRow("grouping on") << 1 << true << true << tresLineas << agrupados << plegadas;
        // Same result with the lines entered in another order: the ungrouped line goes first, then
        // the taxed group, then the exempt one. The order of entry only shows in the category and
        // guarantee of the grouped rows.
        QTest::newRow("grouping on, the taxed line last")
            << 1 << true << true << QStringList{"CON:1", "JER:1", "GAS:2"} << agrupados << plegadas;
        QTest::newRow("grouping on, nothing to fold")
            << 1 << true << false << tresLineas << todos << sinPlegar;
        // Without fiscal printing nothing is sent, yet the rows are folded all the same: grouping
        // belongs to the note the workstation keeps, not only to the printer.
        QTest::newRow("fiscal printing off")
            << 0 << true << true << tresLineas << QStringList() << plegadas;
    }
    // Accepts one note and checks every trace of it in turn: the printer's calls, the trace file's
    // lines, the counter, the returned rows, the buffer and the state of the window.
    void acceptance()
    {
        QFETCH(int, fiscal);
        QFETCH(bool, agrupar);
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, items);
        notaFixture();
        TestDatabases::exec(QString("update configuracion set fiscal=%1").arg(fiscal));
        QFETCH(bool, materiales);
        // Moves GAS and JER to category 3, so that the tick finds nothing of the grouped category
        // and the lines go out one by one.
        if (!materiales)
            TestDatabases::exec(
                "update productos set cod_categoria=3 where cod_producto in ('GAS', 'JER')");
        TraceCapture trace;
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, lineas, agrupar);
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(37.39));
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));

        if (fiscal) {
            // The port is opened twice, once to read the rates before anything is stored and once
            // for the document. Five header commands are sent but only name, key and address leave
            // a trace line, and each item leaves the same "Se envio PLU 1".
            QStringList llamadas = encabezados();
            QStringList trazas{"**Open COM PORT**",
                               "OpenFpctrl = True",
                               "Lectura de tasas = True status = 0 error = 0",
                               "**Close COM Port**",
                               "CloseFpctrl = True",
                               "**Open COM PORT**",
                               "OpenFpctrl = True",
                               "Ultimo documento = True status = 0 error = 0",
                               "****** Datos del cliente:*******",
                               "Se envio nombre",
                               "Se envio cedula",
                               "Se envio dirección",
                               "****** Devolucion ********"};
            for (const QString &i : items) {
                llamadas << "SendCmd(" + i + ")";
                trazas << "Se envio PLU 1";
            }
            // The closing carries the note's total in cents on twelve digits: 37,39 is
            // 000000003739.
            llamadas << "SendCmd(f01000000003739)"
                     << "CloseFpctrl()";
            trazas << "**Close COM Port**"
                   << "CloseFpctrl = True";
            QCOMPARE(m_fiscal->summary(), llamadas);
            QCOMPARE(trace.texts(), trazas);
        } else {
            QCOMPARE(m_fiscal->summary(), QStringList());
        }

        // Recorded: the number and the returns, grouped or not.
        QCOMPARE(contador(), 42);
        // Returns are stored with negative quantities and one row per product, even when the
        // printed note is grouped, so that what came back can still be told by product.
        QCOMPARE(devoluciones(), QString("CON:-1:42:1,GAS:-2:42:1,JER:-1:42:1"));

        // The note's rows: stamped, the folded ones replaced by the grouped line.
        const auto rows = buffer(ventana);
        QStringList descripciones;
        for (const QVariantMap &r : rows) {
            descripciones << r["descripcion"].toString();
            QCOMPARE(r["nu_factura"].toInt(), 42);
            QCOMPARE(r["cedula"].toString(), QString("V-12345"));
            QCOMPARE(r["nombre"].toString(), QString("Ana Rojas"));
            QCOMPARE(r["direccion"].toString(), QString("Calle 1\nPiso 2"));
            QCOMPARE(r["telefono"].toString(), QString("555"));
            // Each row repeats the totals of the whole note, 34,99 and 2,40. They are not amounts
            // of the row itself, so summing them over the rows would count the note several times.
            QCOMPARE(r["sub_final"].toDouble(), 34.99);
            QCOMPARE(r["iva_final"].toDouble(), 2.4);
        }
        QTEST(descripciones, "filas");
        // The two groups are the last two rows. They take their category and guarantee from the
        // line entered last, not from what they group: with CON last they carry SERVICIOS and
        // G-CON, with GAS last MATERIALES Y MEDICINAS and G-GAS. The amounts, in contrast, are the
        // sums per rate.
        if (descripciones.contains("MATERIALES Y MEDICINAS")) {
            // The taxed group of GASAS, then the exempt one of JERINGA.
            const QString ultimo = lineas.last().section(':', 0, 0);
            const struct
            {
                double monto, base, exento, iva2;
                QString ivaInd;
            } esperados[] = {{20, 20, 0, 2.4, "12"}, {5, 0, 5, 0, "(E)"}};
            for (int i = 0; i < 2; ++i) {
                const QVariantMap g = rows[rows.size() - 2 + i];
                QCOMPARE(g["cod_producto"].toString(), QString("4"));
                QCOMPARE(g["nombre_producto"].toString(), QString("MATERIALES Y MEDICINAS"));
                QCOMPARE(g["categoria"].toString(),
                         QString(ultimo == "CON" ? "SERVICIOS" : "MATERIALES Y MEDICINAS"));
                QCOMPARE(g["garantia"].toString(), "G-" + ultimo);
                QCOMPARE(g["precio"].toDouble(), esperados[i].monto);
                QCOMPARE(g["subtotal"].toDouble(), esperados[i].monto);
                QCOMPARE(g["exento"].toDouble(), esperados[i].exento);
                QCOMPARE(g["base"].toDouble(), esperados[i].base);
                QCOMPARE(g["iva_ind2"].toDouble(), esperados[i].iva2);
                QCOMPARE(g["iva_ind"].toString(), esperados[i].ivaInd);
                QCOMPARE(g["cantidad"].toDouble(), 1.0);
                QCOMPARE(g["costo"].toDouble(), 0.0);
                QCOMPARE(g["iva"].toDouble(), 12.0);
                QCOMPARE(g["mascota"].toString(), QString(""));
                QCOMPARE(g["modo_pago"].toString(), QString(""));
                QVERIFY(!g["modo_pago"].isNull());
            }
        }

        // The window of an accepted note, and its printout.
        QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        QVERIFY(!ctl(w, "Frame5")->isVisibleTo(w));
        for (const char *c : {"boton_aceptar", "boton_cobrar", "boton_vista_previa", "Text2",
                              "Combo2", "Command1", "Text_codigo", "Command3"})
            QVERIFY2(!ctl(w, c)->isEnabled(), c);
        // Number 2 is left out because the address is a QPlainTextEdit, which box() does not
        // serve; it is checked right after the loop.
        for (int i : {0, 1, 3, 4}) {
            QVERIFY(!box(w, QString("Text_Datos_%1").arg(i))->isEnabled());
            QCOMPARE(box(w, QString("Text_Datos_%1").arg(i))->text(), QString());
        }
        QVERIFY(!direccion(w)->isEnabled());
        QCOMPARE(direccion(w)->toPlainText(), QString());
        QVERIFY(ctl(w, "Command2")->isEnabled());
        ReportViewerWindow *v = visorFactura();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->crViewer()->reportSource()->parameterValue("Parametro2").toInt(), 123);
    }

    // The fields of the items and of the closing, from the lines as entered.
    void fieldsAsSent_data()
    {
        // Prices are written as SQL takes them, quantities as the clerk types them. 9,99 x 1,255 =
        // 12,53745 closes at 12,54, so the total is rounded while the quantity keeps its three
        // decimals. 87.654.321,90 fills the ten digits of the price field completely.
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("campos"); // price and quantity of the item
        QTest::addColumn<QString>("cierre");
        QTest::newRow("9,99 x 1,255") << "9.99"
                                      << "1,255"
                                      << "000000099900001255"
                                      << "f01000000001254";
        QTest::newRow("87.654.321,90") << "87654321.90"
                                       << "1"
                                       << "876543219000001000"
                                       << "f01008765432190";
        QTest::newRow("10 x 2,5") << "10"
                                  << "2,5"
                                  << "000000100000002500"
                                  << "f01000000002500";
        QTest::newRow("4.321,56") << "4321.56"
                                  << "1"
                                  << "000043215600001000"
                                  << "f01000000432156";
        QTest::newRow("0,50") << "0.5"
                              << "1"
                              << "000000005000001000"
                              << "f01000000000050";
    }
    // Sells one line of product 'F' at the row's price and reads the two commands that depend on
    // it. With ten calls ahead, the item is at index 10 and the closing at index 11 of 13.
    void fieldsAsSent()
    {
        QFETCH(QString, precio);
        QFETCH(QString, cantidad);
        QFETCH(QString, campos);
        QFETCH(QString, cierre);
        notaFixture();
        TestDatabases::exec(
            QString("update productos set precio=%1 where cod_producto='F'").arg(precio));
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, {"F:" + cantidad});
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        const QStringList llamadas = m_fiscal->summary();
        QCOMPARE(llamadas.size(), 13);
        // The description of 80 characters whole.
        QCOMPARE(llamadas[10], "SendCmd(d " + campos + descripcion80 + ")");
        QCOMPARE(llamadas[11], "SendCmd(" + cierre + ")");
    }

    // A note accepted meanwhile on another workstation keeps its number.
    void numberTakenAtAcceptance()
    {
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas);
        QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        TestDatabases::exec("update configuracion set nu_notacredito=42");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(contador(), 43);
        QCOMPARE(label(w, "Label_NuFactura"), QString("43"));
        QCOMPARE(devoluciones(), QString("CON:-1:43:1,GAS:-2:43:1,JER:-1:43:1"));
        for (const QVariantMap &r : buffer(ventana))
            QCOMPARE(r["nu_factura"].toInt(), 43);
    }

    // Invoice 2 of 40,00 credited in full, then by 0,01 more: refused with
    // what it still admits, nothing stored. An invoice the system does not
    // hold (from before it) takes the note as typed.
    void creditNeverExceedsItsInvoice()
    {
        notaFixture();
        TestDatabases::reset({"facturas", "notas_credito"});
        TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, subtotal, iva, "
                            "total) values (2, curdate(), 'V-12345', 40, 0, 40)");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values ('C40', 'Cuarenta', 'CUARENTA', 0, 0, 'SI', 40, 40, 40, 40, 3, '', 1), "
            "('C01', 'Centimo', 'CENTIMO', 0, 0, 'SI', 0.01, 0.01, 0.01, 0.01, 3, '', 1)");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        const auto nota = [&](const QString &codigo, const QString &factura) {
            clickOn(w, "boton_nuevo");
            linea(w, codigo, "1");
            clickOn(w, "boton_cobrar");
            typeInto(w, "Text_Datos_0", "12345");
            typeInto(w, "Text_Datos_4", factura);
            clickOn(w, "boton_aceptar");
        };
        // One text per stored note, "number|invoice|amount". Adding 0e0 drops trailing zeros, so
        // 40.00 reads "40".
        const auto notas = [] {
            QSqlQuery q(TestDatabases::server());
            q.exec("select concat_ws('|', nu_notacredito, nu_factura, monto + 0e0) from "
                   "notas_credito order by nu_notacredito");
            QStringList out;
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        nota("C40", "2");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(notas(), QStringList{"42|2|40"});
        nota("C01", "2");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La factura 2 admite una nota de crédito de hasta 0,00"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("NOTA DE CREDITO"));
        QCOMPARE(contador(), 42);
        QCOMPARE(notas(), QStringList{"42|2|40"});
        QCOMPARE(devoluciones(), QString("C40:-1:42:1"));
        QVERIFY(ctl(w, "Frame5")->isVisibleTo(w));
        // The refused note stays on screen and can go to another invoice. It is then stored as 43,
        // which also shows that the refusal used up no number.
        typeInto(w, "Text_Datos_4", "777");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(notas(), (QStringList{"42|2|40", "43|777|0.01"}));
    }

    // Invoice 5 of 117,25 credited by 116, then deleted by hand, and a new
    // sale of 40,00 takes the number 5 again: the old note stays stored with
    // what it credited and no longer counts, so the new invoice admits notes
    // up to its own total, and no more.
    void notesOfADeletedInvoiceDoNotCountForTheNextOfItsNumber()
    {
        notaFixture();
        TestDatabases::reset({"facturas", "notas_credito"});
        TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, subtotal, iva, "
                            "total) values (5, curdate(), 'V-12345', 117.25, 0, 117.25)");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values ('C116', 'Ciento', 'CIENTO DIECISEIS', 0, 0, 'SI', 116, 116, 116, 116, 3, '', "
            "1), ('C40', 'Cuarenta', 'CUARENTA', 0, 0, 'SI', 40, 40, 40, 40, 3, '', 1), "
            "('C01', 'Centimo', 'CENTIMO', 0, 0, 'SI', 0.01, 0.01, 0.01, 0.01, 3, '', 1)");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        const auto nota = [&](const QString &codigo) {
            clickOn(w, "boton_nuevo");
            linea(w, codigo, "1");
            clickOn(w, "boton_cobrar");
            typeInto(w, "Text_Datos_0", "12345");
            typeInto(w, "Text_Datos_4", "5");
            clickOn(w, "boton_aceptar");
        };
        const auto notas = [] {
            QSqlQuery q(TestDatabases::server());
            q.exec("select concat_ws('|', nu_notacredito, nu_factura, monto + 0e0) from "
                   "notas_credito order by nu_notacredito");
            QStringList out;
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        nota("C116");
        QCOMPARE(boxes.count(), 0);
        // The maintenance deletion, as it leaves the invoice's rows; the next
        // sale stores a new invoice under the same number.
        TestDatabases::exec("delete from facturas where nu_factura=5");
        // Clearing the flag is what separates the old note from the next invoice with its number.
        // The row itself stays, with its number and amount.
        TestDatabases::exec("update notas_credito set en_factura=0 where nu_factura=5");
        TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, subtotal, iva, "
                            "total) values (5, curdate(), 'V-12345', 40, 0, 40)");
        nota("C40");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        QCOMPARE(notas(), (QStringList{"42|5|116", "43|5|40"}));
        // One cent more is refused because note 43 alone has used up the 40 of the new invoice, so
        // the new notes do count.
        nota("C01");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La factura 5 admite una nota de crédito de hasta 0,00"));
        QCOMPARE(notas(), (QStringList{"42|5|116", "43|5|40"}));
        // The deleted invoice's note stays, no longer counted.
        QCOMPARE(TestDatabases::scalar("select group_concat(en_factura order by nu_notacredito) "
                                       "from notas_credito")
                     .toString(),
                 QString("0,1"));
    }

    // Another workstation credits invoice 2 (40,00) by 30 and has not yet
    // committed when this one accepts a note of 20 for it: the acceptance
    // waits for the other's and then counts its note, refusing the excess.
    void twoNotesAtOnceNeverExceedTheInvoice()
    {
        notaFixture();
        TestDatabases::reset({"facturas", "notas_credito"});
        TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, subtotal, iva, "
                            "total) values (2, curdate(), 'V-12345', 40, 0, 40)");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values ('C20', 'Veinte', 'VEINTE', 0, 0, 'SI', 20, 20, 20, 20, 3, '', 1)");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "C20", "1");
        clickOn(w, "boton_cobrar");
        typeInto(w, "Text_Datos_0", "12345");
        typeInto(w, "Text_Datos_4", "2");
        QString otraFallo;
        std::atomic<bool> tomada = false;
        // The connection is opened inside the thread because Qt lets a database connection be used
        // only from the thread that created it.
        std::thread otra([&otraFallo, &tomada] {
            QSqlDatabase db = TestDatabases::openExtra("otra_nota");
            QSqlQuery q(db);
            // "for update" locks the invoice's row until the commit, so an acceptance that reads
            // the row the same way stops there. An error in a statement is kept as text and
            // compared in the main thread.
            for (const char *sql :
                 {"start transaction", "select total from facturas where nu_factura=2 for update",
                  "insert into notas_credito (nu_notacredito, nu_factura, en_factura, monto) "
                  "values (90, 2, 1, 30)"})
                if (!q.exec(sql))
                    otraFallo = q.lastError().text();
            tomada = true;
            // Commits once this workstation's acceptance waits for the
            // invoice's row (or, should it never wait, after a while).
            QSqlQuery espera(db);
            QElapsedTimer t;
            t.start();
            // Polls the server's process list every 20 ms for a statement of another connection
            // that starts like the acceptance's read of the invoice. The limit of 20 seconds makes
            // the thread commit in the end, so that join() returns even if nobody waits.
            while (t.elapsed() < 20000 &&
                   !(espera.exec("select count(*) from information_schema.processlist "
                                 "where id <> connection_id() and "
                                 "info like 'select total from facturas%'") &&
                     espera.next() && espera.value(0).toInt() > 0))
                QThread::msleep(20);
            if (!q.exec("commit"))
                otraFallo = q.lastError().text();
        });
        // The click must come after the row is locked; pressed earlier, the acceptance could
        // finish before the other note exists.
        QTRY_VERIFY_WITH_TIMEOUT(tomada, 20000);
        clickOn(w, "boton_aceptar");
        // join() comes before otraFallo is read and before the connection is removed: by then the
        // thread has ended and its queries and its handle on the connection are gone.
        otra.join();
        QSqlDatabase::removeDatabase("otra_nota");
        QCOMPARE(otraFallo, QString());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La factura 2 admite una nota de crédito de hasta 10,00"));
        QCOMPARE(TestDatabases::scalar("select group_concat(concat_ws('|', nu_notacredito, "
                                       "monto + 0e0)) from notas_credito")
                     .toString(),
                 QString("90|30"));
    }

    // One trigger fails the insertion of a returned row, the other the update of the counter, so
    // the acceptance breaks at two different steps. The message text of the signal comes back
    // inside the window's box, with 1644, the server's error number for an unhandled signal.
    void databaseFailure_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("a returned row refused")
            << "create trigger sin_devoluciones before insert on venta_productos for each row "
               "signal sqlstate '45000' set message_text='devoluciones cerradas'";
        QTest::newRow("the counter refused")
            << "create trigger contador_cerrado before update on configuracion for each row "
               "signal sqlstate '45000' set message_text='devoluciones cerradas'";
    }
    // An acceptance is stored whole or not at all. After either failure there is no number, no
    // return and no customer on the rows, and the printer has heard only the reading of its rates,
    // because the document is sent after the storing.
    void databaseFailure()
    {
        QFETCH(QString, trigger);
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas);
        // Created only now: notaFixture() itself updates configuracion, which contador_cerrado
        // would refuse.
        TestDatabases::exec(trigger);
        clickOn(w, "boton_aceptar");
        // Dropped before the first check, since a failed check leaves the function at once and the
        // trigger would stay on the server for the next test.
        TestDatabases::exec("drop trigger if exists sin_devoluciones");
        TestDatabases::exec("drop trigger if exists contador_cerrado");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La nota de crédito no fue guardada: devoluciones cerradas (Error 1644)"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("NOTA DE CREDITO"));
        QCOMPARE(m_fiscal->summary(), lecturaTasa);
        QCOMPARE(contador(), 41);
        QCOMPARE(devoluciones(), QString());
        for (const QVariantMap &r : buffer(ventana))
            QVERIFY(r["cedula"].isNull());
        QVERIFY(ctl(w, "Frame5")->isVisibleTo(w));
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana Rojas"));
        QVERIFY(!visorFactura());
        // Once the server takes it, the same note is accepted.
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(contador(), 42);
        // 18 calls: the three of the first attempt's reading of the rates, then a complete
        // document of 15.
        QCOMPARE(m_fiscal->summary().size(), 18);
    }

    // The expected calls end with the first item, the annulment command "7" and the closing of the
    // port; JERINGA and CONSULTA are never sent.
    void printerFailure_data()
    {
        QTest::addColumn<QStringList>("llamadas");
        // The first refused item ends the document, and it is annulled.
        QStringList todas = encabezados();
        todas << "SendCmd(d!000000100000002000GASAS)"
              << "SendCmd(7)"
              << "CloseFpctrl()";
        QTest::newRow("every return item refused") << todas;
    }
    // A printer that fails after the note is stored does not undo it. Number 42, the returns and
    // the stamped rows stay, the printout opens, and the clerk gets a notice of style 48 instead
    // of the 16 used when a note is refused.
    void printerFailure()
    {
        notaFixture();
        m_fiscal->failSendCmdStarting("d");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas);
        clickOn(w, "boton_aceptar");
        QTEST(m_fiscal->summary(), "llamadas");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La nota de crédito 42 quedó guardada y no fue impresa: la impresora "
                         "fiscal no respondió. Se imprimirá en el próximo trabajo fiscal."));
        QCOMPARE(boxes.last().estilo, 48);
        QCOMPARE(contador(), 42);
        QCOMPARE(devoluciones(), QString("CON:-1:42:1,GAS:-2:42:1,JER:-1:42:1"));
        QCOMPARE(buffer(ventana)[0]["cedula"].toString(), QString("V-12345"));
        QVERIFY(visorFactura() && visorFactura()->isVisible());
    }

    // The printer's rate is read before anything is stored: a rate other
    // than the system's, or a printer that does not answer the read, refuses
    // the note with no number taken, no row written and no command sent.
    void rateOfThePrinterRefuses_data()
    {
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QString>("falla"); // the operation that fails
        QTest::addColumn<QStringList>("llamadas");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("estilo");
        QTest::newRow("printer at 16 %")
            << 16.0 << "" << lecturaTasa
            << "Ninguna tasa de IVA programada en la impresora fiscal es la del documento (12 %): "
               "la nota de crédito no fue guardada"
            << 16;
        QTest::newRow("the read unanswered")
            << 12.0 << "UploadStatusCmd" << lecturaTasa
            << "La impresora fiscal no respondió: la nota de crédito no fue guardada" << 48;
        QTest::newRow("the port does not open")
            << 12.0 << "OpenFpctrl" << QStringList{"OpenFpctrl(COM1)", "CloseFpctrl()"}
            << "La impresora fiscal no respondió: la nota de crédito no fue guardada" << 48;
    }
    // Grouping is ticked on purpose: the buffer must still hold its three lines afterwards,
    // because folding belongs to an accepted note. The button stays enabled, so the clerk can try
    // again once the printer is right.
    void rateOfThePrinterRefuses()
    {
        QFETCH(double, tasa);
        QFETCH(QString, falla);
        notaFixture();
        m_fiscal->setRates(tasa, 8, 22);
        if (!falla.isEmpty())
            m_fiscal->answer(falla, 0);
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas, true);
        clickOn(w, "boton_aceptar");
        QTEST(m_fiscal->summary(), "llamadas");
        QCOMPARE(boxes.count(), 1);
        QTEST(boxes.last().prompt, "aviso");
        QTEST(boxes.last().estilo, "estilo");
        if (falla.isEmpty())
            QCOMPARE(boxes.last().titulo, QString("Verificación de la Información"));
        QCOMPARE(contador(), 41);
        QCOMPARE(devoluciones(), QString());
        QCOMPARE(buffer(ventana).size(), 3);
        for (const QVariantMap &r : buffer(ventana))
            QVERIFY(r["cedula"].isNull());
        QVERIFY(ctl(w, "Frame5")->isVisibleTo(w));
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        QVERIFY(!visorFactura());
    }

    // Nothing accepts an accepted note again until "Nueva Factura".
    void acceptedNoteIsClosed()
    {
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas);
        clickOn(w, "boton_aceptar");
        const int llamadas = int(m_fiscal->summary().size());
        clickOn(w, "boton_aceptar");
        QVERIFY(WindowRegistry::press(ventana, "boton_aceptar"));
        QVERIFY(WindowRegistry::press(ventana, "boton_cobrar"));
        QVERIFY(!ctl(w, "Frame5")->isVisibleTo(w));
        QTest::keyClicks(box(w, "Text_codigo"), "JER");
        enterOn(w, "Text_codigo");
        QVERIFY(!box(w, "Text_cantidad")->isEnabled());
        QCOMPARE(int(m_fiscal->summary().size()), llamadas);
        QCOMPARE(contador(), 42);
        QCOMPARE(TestDatabases::scalar("select count(*) from venta_productos").toInt(), 3);
        QCOMPARE(buffer(ventana).size(), 3);
        // The printout still names the credited invoice.
        visorFactura()->close();
        clickOn(w, "boton_imprimir");
        QCOMPARE(visorFactura()->crViewer()->reportSource()->parameterValue("Parametro2").toInt(),
                 123);
        QCOMPARE(boxes.count(), 0);

        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("43"));
        QVERIFY(box(w, "Text_codigo")->isEnabled());
        QVERIFY(ctl(w, "Command3")->isEnabled());
        // escribirNota() presses "boton_nuevo" once more. That takes no number, so the note is
        // still 43.
        escribirNota(w, {"JER:1"});
        clickOn(w, "boton_aceptar");
        QCOMPARE(contador(), 43);
        QCOMPARE(TestDatabases::scalar("select count(*) from venta_productos where nu_factura=43")
                     .toInt(),
                 1);
    }

    // A line added after "Cobrar" counts in the amount and the stamped totals.
    void amountOfTheLinesAsTheyStand()
    {
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas);
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(37.39));
        linea(w, "JER", "1");
        QVERIFY(ctl(w, "Frame5")->isVisibleTo(w));
        clickOn(w, "boton_aceptar");
        const QStringList llamadas = m_fiscal->summary();
        QCOMPARE(llamadas.size(), 16);
        QCOMPARE(llamadas[14], QString("SendCmd(f01000000004239)"));
        QCOMPARE(buffer(ventana)[0]["sub_final"].toDouble(), 39.99);
    }

    // (A negative price no longer reaches a note: the line refuses a
    // discount above the price.)
    void refusals_data()
    {
        QTest::addColumn<int>("fiscal");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<QString>("aviso");
        const QString campo = "Un precio, una cantidad o el monto de la nota no cabe en la "
                              "impresora fiscal";
        QTest::newRow("price of 100,000,000") << 1 << "BIG"
                                              << "1"
                                              << "" << false << campo;
        // The note's total beyond the printer's amount fields.
        QTest::newRow("amount of 10,000,000,000")
            << 1 << "MED"
            << "200"
            << "" << false << "El documento excede el monto que admite la impresora fiscal";
        QTest::newRow("price of 100,000,000, fiscal off") << 0 << "BIG"
                                                          << "1"
                                                          << "" << true << QString();
    }
    // The printer's list of calls is empty even for the refused rows: the sizes are checked before
    // the rates are read, so the port is not opened for a document that cannot be printed.
    void refusals()
    {
        QFETCH(int, fiscal);
        QFETCH(QString, codigo);
        QFETCH(QString, cantidad);
        QFETCH(QString, descuento);
        QFETCH(bool, aceptada);
        notaFixture();
        TestDatabases::exec(QString("update configuracion set fiscal=%1").arg(fiscal));
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, codigo, cantidad, descuento);
        QCOMPARE(buffer(ventana).size(), 1);
        clickOn(w, "boton_cobrar");
        typeInto(w, "Text_Datos_0", "12345");
        clickOn(w, "boton_aceptar");
        QCOMPARE(m_fiscal->summary(), QStringList());
        QCOMPARE(contador(), aceptada ? 42 : 41);
        if (aceptada) {
            QCOMPARE(boxes.count(), 0);
            return;
        }
        QCOMPARE(boxes.count(), 1);
        QTEST(boxes.last().prompt, "aviso");
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("NOTA DE CREDITO"));
        QCOMPARE(devoluciones(), QString());
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
    }

    // The credited invoice's number is a whole number of the column's range:
    // anything else names no invoice, and nothing is stored or printed.
    void invoiceNumberIsAWholeNumber_data()
    {
        QTest::addColumn<QString>("factura");
        // 4294967419 is 2 to the 32nd plus 123. Cut to 32 bits it would pass for invoice 123, so
        // the range has to be checked before any narrowing.
        QTest::newRow("beyond 32 bits, 123 when narrowed") << "4294967419";
        QTest::newRow("beyond 64 bits") << "123456789012345678901";
        QTest::newRow("trailing letters") << "123abc";
        QTest::newRow("zero") << "0";
    }
    // escribirNota() leaves a valid 00123, which the row's text then replaces. The number is
    // checked before the rates are read: no call is recorded, nothing is stored, and the focus
    // returns to the box to be corrected.
    void invoiceNumberIsAWholeNumber()
    {
        QFETCH(QString, factura);
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, {"JER:1"});
        typeInto(w, "Text_Datos_4", factura);
        m_fiscal->clear();
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("El número indicado no es válido"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("NOTA DE CREDITO"));
        QVERIFY(box(w, "Text_Datos_4")->hasFocus());
        QCOMPARE(m_fiscal->summary(), QStringList());
        QCOMPARE(contador(), 41);
        QCOMPARE(devoluciones(), QString());
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
    }

    // A note whose rows went (emptied by another window of this workstation,
    // say) is not accepted.
    void emptyNoteIsNotAccepted()
    {
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, {"JER:1"});
        TestDatabases::exec("delete from temp_venta", false);
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("El documento no tiene productos"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Verificación de la Información"));
        QCOMPARE(m_fiscal->summary(), QStringList());
        QCOMPARE(valor("select count(*) from venta_productos").toInt(), 0);
        QCOMPARE(contador(), 41);
        QVERIFY(!visorFactura());
    }

    // The window opened again on an accepted note's lines (closed, or the
    // program restarted) holds no note to accept until "Nueva Factura".
    void acceptedNoteStaysClosedWhenReopened()
    {
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, {"JER:1"});
        clickOn(w, "boton_aceptar");
        QCOMPARE(contador(), 42);
        WindowRegistry::unloadAll();
        // Widgets given to deleteLater() are destroyed only when that event is delivered.
        // Delivering it here makes sure that the next abrirNota() builds a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fiscal->clear();

        w = abrirNota();
        QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        for (const char *c : {"boton_cobrar", "boton_aceptar", "Text_codigo", "Text2", "Command3"})
            QVERIFY2(!ctl(w, c)->isEnabled(), c);
        QVERIFY(WindowRegistry::press(ventana, "boton_aceptar"));
        QCOMPARE(contador(), 42);
        QCOMPARE(devoluciones(), QString("JER:-1:42:1"));
        QCOMPARE(m_fiscal->summary(), QStringList());
        clickOn(w, "boton_nuevo");
        QVERIFY(ctl(w, "boton_cobrar")->isEnabled());
        QVERIFY(buffer(ventana).isEmpty());
    }

    // Grouped, a taxed 10,00 × 2 and an exempt 5,50 of the materials and
    // medicines and CONSULTA 9,99: the shipped printer at the clinic's 12 %
    // prints the total that was sent and that the note holds.
    void groupedNotePrintsItsOwnTotal()
    {
        notaFixture();
        TestDatabases::exec("update productos set precio=5.5, precio1=5.5, precio2=5.5, "
                            "precio3=5.5 where cod_producto='JER'");
        TraceCapture datos; // a data folder of its own: a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas, true);
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(37.89));
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        const QJsonObject nota = VirtualFiscalPrinter::storedMemory()["day"]
                                     .toObject()["documents"]
                                     .toArray()
                                     .at(0)
                                     .toObject();
        QStringList items;
        for (const QJsonValue &l : nota["lines"].toArray())
            if (l.toString().startsWith("d"))
                items << l.toString();
        QCOMPARE(items, (QStringList{"d 000000099900001000CONSULTA",
                                     "d!000000200000001000MATERIALES Y MEDICINAS",
                                     "d 000000055000001000MATERIALES Y MEDICINAS"}));
        // Base and tax are in cents, one place per rate: exempt, general, reduced, additional. The
        // exempt place joins CONSULTA and the exempt group.
        QCOMPARE(nota["base"].toArray(), (QJsonArray{1549, 2000, 0, 0}));
        QCOMPARE(nota["tax"].toArray(), (QJsonArray{0, 240, 0, 0}));
        QCOMPARE(nota["total"].toInteger(), 3789);
        QCOMPARE(nota["amountSent"].toInteger(), 3789);
        QStringList papel;
        for (const QJsonValue &p : nota["paper"].toArray())
            papel << p.toString();
        QVERIFY2(papel.contains("IVA G 2,40") && papel.contains("TOTAL 37,89"),
                 qPrintable(papel.join('\n')));
        // The note as the workstation keeps it: its totals and its two groups.
        double sub = 0, iva = 0;
        for (const QVariantMap &r : buffer(ventana)) {
            // sub_final and iva_final repeat the note's totals on each row, so each row alone
            // gives 37,89, while subtotal and iva_ind2 must be summed over the rows. The sum is
            // compared in rounded cents so that binary fractions do not matter.
            QCOMPARE(r["sub_final"].toDouble() + r["iva_final"].toDouble(), 37.89);
            sub += r["subtotal"].toDouble();
            iva += r["iva_ind2"].toDouble();
        }
        QCOMPARE(qRound64((sub + iva) * 100), qint64(3789));
    }

    // Invoice 123 sold 37 gauzes at 12 % (VAT 44,40); the clinic's VAT is now
    // 8 %. The note returns them at 12 %, at the printer's rate that holds
    // it, and is refused before anything is stored when none does.
    void aReturnIsTaxedAtTheRateItWasSoldAt_data()
    {
        // The programming string carries three rates of four digits after "PT": 0800, 1200 and
        // 2200 are 8, 12 and 22 %. With 12 in second place the item goes out with the mark "2" and
        // its tax lands in the third place of the array, after exempt and general; with 12 first
        // the mark is "!".
        QTest::addColumn<QString>("tasas");  // the printer's general, reduced, additional
        QTest::addColumn<QString>("item");   // the return item sent; empty: refused
        QTest::addColumn<QJsonArray>("iva"); // the note's VAT by the printer's rate
        QTest::newRow("12 % the printer's reduced rate")
            << "PT080012002200"
            << "d2000000100000037000GASAS" << QJsonArray{0, 0, 4440, 0};
        QTest::newRow("12 % its general rate")
            << "PT120008002200"
            << "d!000000100000037000GASAS" << QJsonArray{0, 4440, 0, 0};
        QTest::newRow("12 % at no rate of the printer") << "PT080016002200"
                                                        << "" << QJsonArray{};
    }
    // 37 x 10,00 is 370,00: 399,60 at today's 8 % and 414,40 at the invoice's 12 %. The first
    // press only recalculates, tells the clerk and stores nothing, so that the new amount is seen
    // before it is accepted; the second press stores and prints.
    void aReturnIsTaxedAtTheRateItWasSoldAt()
    {
        QFETCH(QString, tasas);
        QFETCH(QString, item);
        notaFixture();
        facturaA12("370", "44.40", "414.40");
        TraceCapture datos; // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual(qPrintable(tasas)));
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, {"GAS:37"});
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(399.60)); // today's 8 %
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("La factura 123 se vendió con IVA de 12 %: la nota "
                                              "de crédito se calculó a esa tasa"));
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(414.40));
        QCOMPARE(TestDatabases::scalar("select count(*) from notas_credito").toInt(), 0);
        clickOn(w, "boton_aceptar");
        const QJsonArray dia =
            VirtualFiscalPrinter::storedMemory()["day"].toObject()["documents"].toArray();
        // When no rate of the printer is 12 %, the second press ends in another refusal. The
        // number, the returns, the notes and the printer's day must all be untouched.
        if (item.isEmpty()) {
            QCOMPARE(boxes.count(), 2);
            QCOMPARE(boxes.last().prompt,
                     QString("Ninguna tasa de IVA programada en la impresora fiscal es la del "
                             "documento (12 %): la nota de crédito no fue guardada"));
            QCOMPARE(contador(), 41);
            QCOMPARE(devoluciones(), QString());
            QCOMPARE(TestDatabases::scalar("select count(*) from notas_credito").toInt(), 0);
            QVERIFY(dia.isEmpty());
            return;
        }
        QVERIFY2(boxes.count() == 1, qPrintable(boxes.last().prompt));
        QCOMPARE(TestDatabases::scalar("select monto + 0e0 from notas_credito").toDouble(), 414.40);
        // The returned row holds its amount without VAT and negative: -370, against the 414,40 of
        // the note.
        QCOMPARE(TestDatabases::scalar("select monto + 0e0 from venta_productos").toDouble(),
                 -370.0);
        QCOMPARE(dia.size(), 1);
        const QJsonObject nota = dia.at(0).toObject();
        QStringList items;
        for (const QJsonValue &l : nota["lines"].toArray())
            if (l.toString().startsWith("d"))
                items << l.toString();
        QCOMPARE(items, QStringList{item});
        QTEST(nota["tax"].toArray(), "iva");
        QCOMPARE(nota["total"].toInteger(), 41440);
    }

    // A grouped return of an invoice sold at 12 % while today's rate is 8 %:
    // the grouped line the workstation keeps of the stored note is at the
    // invoice's rate, as its items were.
    void aGroupedReturnKeepsTheRateItWasSoldAt()
    {
        notaFixture();
        facturaA12("20", "2.40", "22.40");
        TraceCapture datos; // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual("PT120008002200"));
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, {"GAS:2"}, true);
        clickOn(w, "boton_aceptar"); // taxed again at the invoice's rate, and told
        QCOMPARE(boxes.count(), 1);
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 1, qPrintable(boxes.last().prompt));
        QCOMPARE(TestDatabases::scalar("select monto + 0e0 from notas_credito").toDouble(), 22.40);
        const QList<QVariantMap> filas = buffer(ventana);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0]["cod_producto"].toString(), QString("4"));
        QCOMPARE(filas[0]["iva"].toDouble(), 12.0);
    }

    // The counter one behind a stored note (set back by hand): the next note
    // takes the number after it, never a second 42.
    void theCounterStepsOverAStoredNote()
    {
        notaFixture();
        TestDatabases::exec("update configuracion set fiscal=0");
        TestDatabases::exec("insert into notas_credito (nu_notacredito, nu_factura, en_factura, "
                            "cedula, monto) values (42, 0, 0, 'J-9', 5)");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, {"JER:1"});
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.last().prompt));
        QCOMPARE(TestDatabases::scalar("select group_concat(nu_notacredito order by "
                                       "nu_notacredito) from notas_credito")
                     .toString(),
                 QString("42,43"));
        QCOMPARE(contador(), 43);
        QCOMPARE(devoluciones(), QString("JER:-1:43:1"));
    }

    // This workstation logged in at 12 %; another one sets 16 % and the
    // printer is programmed 16: a note opened after the change taxes at 16,
    // and the note stored and printed carry the same VAT.
    void noteOpenedAfterARateChangeTaxesAtTheNewRate()
    {
        notaFixture();
        TestDatabases::exec("update iva set por_iva=16"); // after this workstation's login
        TraceCapture datos;
        // The fiscal memory is written as a file before the virtual printer is put in place, so
        // that it starts from these rates. They are in hundredths of a percent, the exempt one
        // first: 1600 is 16 %. The folder is created first because opening a file for writing does
        // not create its directory.
        QDir().mkpath(VirtualFiscalPrinter::dataFolder());
        QFile memoria(VirtualFiscalPrinter::memoryPath());
        QVERIFY(memoria.open(QIODevice::WriteOnly));
        memoria.write(R"({"rates": [0, 1600, 800, 2200]})");
        memoria.close();
        mdFPCtrl::instalar(nullptr);
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, {"GAS:2", "JER:1"});
        QCOMPARE(boxes.count(), 0); // taxed at 16 from its start: nothing to tell
        QCOMPARE(label(w, "Label_iva"), Conversiones::moneda(3.2));
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        const QJsonArray notas =
            VirtualFiscalPrinter::storedMemory()["day"].toObject()["documents"].toArray();
        QVERIFY(!notas.isEmpty());
        const QJsonObject d = notas.last().toObject();
        QCOMPARE(d["tax"].toArray()[1].toInteger(), qint64(320));
        QCOMPARE(d["total"].toInteger(), qint64(2820));
        for (const QVariantMap &r : buffer("Form_NotaCredito")) {
            QCOMPARE(r["iva_final"].toDouble(), 3.2);
            QCOMPARE(r["sub_final"].toDouble(), 25.0);
        }
    }

    // The lines were entered at 12 %; another workstation then set 16 % and
    // the printer was programmed 16. "Cobrar" takes the note again at 16 and
    // says so, its frame shows the amount at 16, and the note is stored and
    // sent with that VAT without a second word.
    void chargeFrameTaxesAgainAtANewRate()
    {
        notaFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "GAS", "2");
        linea(w, "JER", "1");
        QCOMPARE(label(w, "Label_iva"), moneda(2.4));
        TestDatabases::exec("update iva set por_iva=16");
        m_fiscal->setRates(16, 8, 22);
        clickOn(w, "boton_cobrar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("El IVA cambió a 16 %: el documento se calculó de nuevo"));
        QCOMPARE(label(w, "Label_iva"), moneda(3.2));
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(28.2));
        typeInto(w, "Text_Datos_0", "12345");
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 1, qPrintable(boxes.last().prompt));
        QCOMPARE(TestDatabases::scalar("select monto + 0e0 from notas_credito").toDouble(), 28.2);
        // The closing pays out the note's total, 28,20, at the printer's 16.
        QVERIFY2(m_fiscal->summary().contains("SendCmd(f01000000002820)"),
                 qPrintable(m_fiscal->summary().join('\n')));
    }

    // The shipped printer counts the note apart from the invoices.
    // Stops and refusals of the printer once the note is stored: after the
    // program is started again and one fiscal job (the X report) runs, the
    // shipped printer holds the note exactly once, nothing is kept, and the
    // clerk heard of it in one box.
    void storedNoteReachesThePrinterOnce_data()
    {
        using F = ImpresoraConFallas::Falla;
        QTest::addColumn<int>("falla");
        QTest::addColumn<QString>("aviso"); // the start of the one box about note 42
        const QString noRespondio = "La nota de crédito 42 quedó guardada y no fue impresa: la "
                                    "impresora fiscal no respondió. Se imprimirá en el próximo "
                                    "trabajo fiscal.";
        QTest::newRow("stop before the first command") << int(F::AntesDelPrimero) << noRespondio;
        QTest::newRow("stop after the first item") << int(F::TrasPrimerItem) << noRespondio;
        // Here the paper is out but the workstation cannot delete its note of the pending print.
        // The next job must find out that the printer already holds the document and not print it
        // twice. The expected text stops at the colon because the database's own message follows.
        QTest::newRow("stop after the closing, the workstation's delete failing")
            << int(F::TrasCierre)
            << "La nota de crédito 42 fue impresa, pero la estación no pudo anotarlo: ";
        QTest::newRow("refusal at an item")
            << int(F::RechazaItems)
            << "La nota de crédito 42 quedó guardada y no fue impresa: la impresora fiscal "
               "rechazó el documento: la memoria fiscal no puede escribirse. Se imprimirá en el "
               "próximo trabajo fiscal.";
        QTest::newRow("no answer at an item") << int(F::CallaItems) << noRespondio;
    }
    // Runs a note through a printer with the given failure, then plays the restart and one X
    // report. The X report is the job that has to deliver what was left pending, so everything
    // after it is judged on the final state.
    void storedNoteReachesThePrinterOnce()
    {
        QFETCH(int, falla);
        QFETCH(QString, aviso);
        notaFixture();
        // init() does not reset this table, and a print left pending by an earlier test would be
        // delivered by this one's X report.
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        TraceCapture datos; // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        auto impresora = std::make_shared<ImpresoraConFallas>();
        mdFPCtrl::instalar(impresora);
        impresora->preparar(ImpresoraConFallas::Falla(falla), [&] {
            // Only for the stop after the closing: the trigger makes the workstation's delete
            // fail, which leaves the printed note still marked as pending.
            if (ImpresoraConFallas::Falla(falla) == ImpresoraConFallas::Falla::TrasCierre)
                TestDatabases::exec("create trigger sin_olvido before delete on "
                                    "temp_impresion_pendiente for each row signal sqlstate "
                                    "'45000' set message_text='disco lleno'",
                                    false);
        });
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas);
        clickOn(w, "boton_aceptar");
        QCOMPARE(TestDatabases::scalar("select monto + 0e0 from notas_credito").toDouble(), 37.39);

        // The program started again, the printer mended.
        closeAll();
        login();
        TestDatabases::exec("drop trigger if exists sin_olvido", false);
        impresora->mendar();
        boxes.answerYes();
        MenuFiscal::Reporte_X();

        // The boxes are not cleared after the acceptance, so this counts the notices about note 42
        // over the failure and the recovery together: one, and with the expected wording.
        QStringList sobre42;
        for (const auto &c : boxes.boxes())
            if (c.prompt.contains("nota de crédito 42"))
                sobre42 << c.prompt;
        QCOMPARE(sobre42.size(), 1);
        QVERIFY2(sobre42[0].startsWith(aviso), qPrintable(sobre42[0]));
        const QJsonObject memoria = VirtualFiscalPrinter::storedMemory();
        // Only finished credit notes are counted. A second copy would give two documents, and a
        // note left half printed would show as "open" in the memory.
        QJsonArray notas;
        for (const QJsonValue &d : memoria["day"].toObject()["documents"].toArray())
            if (d.toObject()["kind"] == "creditNote")
                notas << d;
        QCOMPARE(notas.size(), 1);
        QCOMPARE(notas[0].toObject()["total"].toInteger(), 3739);
        QVERIFY(!memoria.contains("open"));
        // (An annulled note keeps the number it took.)
        QVERIFY2(reporteX().filter(QRegularExpression("^NOTAS DE CREDITO 1  DESDE")).size() == 1,
                 qPrintable(reporteX().join('\n')));
        QVERIFY2(reporteX().contains("  TOTAL NOTAS DE CREDITO 37,39"),
                 qPrintable(reporteX().join('\n')));
        QCOMPARE(
            TestDatabases::scalar("select count(*) from temp_impresion_pendiente", false).toInt(),
            0);
    }

    // A stop in the middle of a note leaves it open on the printer: the Z
    // report, the first job after the start, annuls it and prints the note
    // whole before it closes the day; the audit window likewise before its
    // command. Neither says the printer did not answer.
    void openNoteIsClosedByTheNextJob_data()
    {
        QTest::addColumn<bool>("auditoria");
        QTest::newRow("Z report") << false;
        QTest::newRow("audit window") << true;
    }
    // Stops the printer after the first item, so the note stays open in its memory, then lets
    // either the Z report or the audit window be the first job. Both must end the open document
    // and print the pending note before doing their own work.
    void openNoteIsClosedByTheNextJob()
    {
        QFETCH(bool, auditoria);
        notaFixture();
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        TraceCapture datos;
        QVERIFY(programarImpresoraVirtual());
        auto impresora = std::make_shared<ImpresoraConFallas>();
        mdFPCtrl::instalar(impresora);
        impresora->preparar(ImpresoraConFallas::Falla::TrasPrimerItem);
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas);
        clickOn(w, "boton_aceptar");
        closeAll(); // the program started again
        login();
        impresora->mendar();
        // Confirms the starting point: without an open document the rest would pass without
        // testing the recovery.
        QVERIFY(VirtualFiscalPrinter::storedMemory().contains("open"));
        // The notice given at the failed acceptance does say that the printer did not respond. It
        // is removed so that only the boxes of the next job are judged.
        boxes.clear();
        if (auditoria) {
            QWidget *a = abrir("Form_auditoria");
            clickOn(a, "Command13"); // the audit memory's state
        } else {
            boxes.answerYes();
            MenuFiscal::Reporte_Z();
        }
        for (const auto &c : boxes.boxes())
            QVERIFY2(!c.prompt.contains("no respondió") && !c.prompt.contains("rechazó"),
                     qPrintable(c.prompt));
        const QJsonObject memoria = VirtualFiscalPrinter::storedMemory();
        QVERIFY(!memoria.contains("open"));
        // The note once, whole: in the day's documents, or in the day the Z closed.
        qint64 notas = 0, total = 0;
        // The Z report closes the day and moves its totals to the "z" list, so there the note is
        // read from the count and total of its credit notes. The audit command leaves the day
        // open, and the note is still among its documents.
        if (auditoria) {
            for (const QJsonValue &d : memoria["day"].toObject()["documents"].toArray())
                if (d.toObject()["kind"] == "creditNote") {
                    ++notas;
                    total = d.toObject()["total"].toInteger();
                }
        } else {
            const QJsonArray z = memoria["z"].toArray();
            QCOMPARE(z.size(), 1);
            const QJsonObject cn = z[0].toObject()["creditNotes"].toObject();
            notas = cn["count"].toInteger();
            total = cn["total"].toInteger();
        }
        QCOMPARE(notas, 1);
        QCOMPARE(total, 3739);
        QCOMPARE(
            TestDatabases::scalar("select count(*) from temp_impresion_pendiente", false).toInt(),
            0);
    }

    // Prints a note and an X report on the virtual printer and reads the paper. The invoices stay
    // at zero, and the note appears as 00000001: the printer numbers its credit notes by itself,
    // whatever number the clinic gave.
    void virtualPrinterCountsTheNote()
    {
        notaFixture();
        TraceCapture datos; // a data folder of its own: a fresh fiscal memory
        QDir().mkpath(VirtualFiscalPrinter::dataFolder());
        QFile memoria(VirtualFiscalPrinter::memoryPath());
        QVERIFY(memoria.open(QIODevice::WriteOnly));
        memoria.write(R"({"rates": [0, 1200, 800, 2200]})"); // programmed with the clinic's 12 %
        memoria.close();
        mdFPCtrl::instalar(nullptr);
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, tresLineas);
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        QCOMPARE(boxes.count(), 1); // the question only
        QFile rollo(VirtualFiscalPrinter::rollPath(QDate::currentDate()));
        QVERIFY(rollo.open(QIODevice::ReadOnly));
        const QString papel = QString::fromUtf8(rollo.readAll());
        // The pattern is searched inside one long string, so it may match anywhere. The last match
        // is taken because the roll also holds what was printed earlier.
        const QString x = papel.mid(papel.lastIndexOf(QRegularExpression("REPORTE X \\d")));
        QVERIFY2(x.contains("FACTURAS 0  DESDE 00000000 HASTA 00000000"), qPrintable(x));
        QVERIFY2(x.contains("NOTAS DE CREDITO 1  DESDE 00000001 HASTA 00000001"), qPrintable(x));
        QVERIFY2(x.contains("  TOTAL NOTAS DE CREDITO 37,39"), qPrintable(x));
    }
    // Awkward lines, grouped or not, through a fiscal note: what the printer
    // prints (base, VAT, total) is what the note's rows, its stored amount
    // and its labels carry, to the cent. The printer taxes each rate's base
    // whole: three TORUNDA 1,20 are taxed 0,43, not 3 x 0,14, grouped or not.
    void awkwardLinesAreStoredAsPrinted_data()
    {
        // Lines round first, then each rate's VAT is taken on its summed base. In the mixed row
        // PIP gives 5,00 and three T12 3,60: 12 % of 8,60 is 1,03. ALI twice and CON add 0,50 +
        // 0,50 + 9,99 = 10,99 exempt, so the base is 19,59 and the total 20,62.
        QTest::addColumn<QStringList>("lineas"); // code:quantity
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<QString>("centimos"); // base|VAT|total as printed, in cents
        QTest::newRow("PIPETA 3,33 x 1,5") << QStringList{"PIP:1,5"} << false << "500|60|560";
        QTest::newRow("ALIMENTO 0,99 x 0,5 twice, exempt")
            << QStringList{"ALI:0,5", "ALI:0,5"} << false << "100|0|100";
        QTest::newRow("TORUNDA 1,00 x 0,333 three times")
            << QStringList{"TOR:0,333", "TOR:0,333", "TOR:0,333"} << false << "99|12|111";
        QTest::newRow("TORUNDA 1,20 three times")
            << QStringList{"T12:1", "T12:1", "T12:1"} << false << "360|43|403";
        QTest::newRow("TORUNDA 1,20 three times, grouped")
            << QStringList{"T12:1", "T12:1", "T12:1"} << true << "360|43|403";
        QTest::newRow("taxed and exempt together, grouped")
            << QStringList{"PIP:1,5", "ALI:0,5", "T12:1", "ALI:0,5", "T12:1", "T12:1", "CON:1"}
            << true << "1959|103|2062";
        // Each line's VAT (0,0048) rounds to 0: taxed all the same, their
        // rate's VAT taken on their base.
        QTest::newRow("CENTAVO 0,04 five times")
            << QStringList{"C04:1", "C04:1", "C04:1", "C04:1", "C04:1"} << false << "20|2|22";
        QTest::newRow("CENTAVO 0,04 five times, grouped")
            << QStringList{"C04:1", "C04:1", "C04:1", "C04:1", "C04:1"} << true << "20|2|22";
    }
    // Compares four records of the same note: the printer's document, the stored amount, the rows
    // and the labels. All must give the row's base, VAT and total in cents.
    void awkwardLinesAreStoredAsPrinted()
    {
        QFETCH(QStringList, lineas);
        QFETCH(bool, agrupar);
        QFETCH(QString, centimos);
        notaFixture();
        productosTorpes();
        TraceCapture datos; // a data folder of its own: a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        escribirNota(w, lineas, agrupar);
        // Read before the acceptance, which closes the charge frame; they are compared at the end,
        // so the clerk must have seen the same figures that were then stored and printed.
        const QStringList etiquetas{label(w, "label_subtotal"), label(w, "Label_iva"),
                                    label(w, "Label_total"), box(w, "Tex_mt")->text()};
        clickOn(w, "boton_aceptar");
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));

        const QStringList c = centimos.split('|');
        const auto monto = [&](int i) { return c[i].toLongLong() / 100.0; };
        const QJsonObject d = VirtualFiscalPrinter::storedMemory()["day"]
                                  .toObject()["documents"]
                                  .toArray()
                                  .last()
                                  .toObject();
        // The expected base counts taxed and exempt together, so the places of all rates are added
        // up before the comparison.
        qint64 base = 0, iva = 0;
        for (const QJsonValue &v : d["base"].toArray())
            base += v.toInteger();
        for (const QJsonValue &v : d["tax"].toArray())
            iva += v.toInteger();
        QCOMPARE(QString("%1|%2|%3").arg(base).arg(iva).arg(d["total"].toInteger()), centimos);
        QCOMPARE(d["amountSent"].toInteger(), c[2].toLongLong());
        QCOMPARE(TestDatabases::scalar("select monto + 0e0 from notas_credito").toDouble(),
                 monto(2));
        double sub = 0;
        for (const QVariantMap &r : buffer(ventana)) {
            QCOMPARE(r["sub_final"].toDouble(), monto(0));
            QCOMPARE(r["iva_final"].toDouble(), monto(1));
            sub += r["subtotal"].toDouble();
        }
        QCOMPARE(qRound64(sub * 100), c[0].toLongLong());
        QCOMPARE(etiquetas, (QStringList{moneda(monto(0)), moneda(monto(1)), moneda(monto(2)),
                                         moneda(monto(2))}));
    }

    // Three notes of awkward lines, one of them grouped: the X report's
    // credit-note totals and VAT are the sums of the stored notes.
    void xReportIsTheSumOfTheStoredNotes()
    {
        notaFixture();
        productosTorpes();
        TraceCapture datos;
        QVERIFY(programarImpresoraVirtual());
        ScriptedBoxes boxes;
        const struct
        {
            QStringList lineas;
            bool agrupar;
        } notas[] = {{{"T12:1", "T12:1", "T12:1"}, true},
                     {{"PIP:1,5", "ALI:0,5", "ALI:0,5"}, false},
                     {{"TOR:0,333", "TOR:0,333", "TOR:0,333", "CON:1"}, true}};
        qint64 base = 0, iva = 0;
        QWidget *w = abrirNota();
        for (const auto &n : notas) {
            escribirNota(w, n.lineas, n.agrupar);
            clickOn(w, "boton_aceptar");
            QVERIFY2(boxes.count() == 0,
                     qPrintable(boxes.count() ? boxes.last().prompt : QString()));
            const auto rows = buffer(ventana);
            QVERIFY(!rows.isEmpty());
            // The first row is enough, since each row of an accepted note carries the note's
            // totals. It must be read before the next turn of the loop, where "boton_nuevo"
            // empties the buffer.
            base += qRound64(rows[0]["sub_final"].toDouble() * 100);
            iva += qRound64(rows[0]["iva_final"].toDouble() * 100);
        }
        const double suma =
            TestDatabases::scalar("select sum(monto) + 0e0 from notas_credito").toDouble();
        const qint64 total = qRound64(suma * 100);
        // Ties the stored amounts to the rows before the report is looked at, so a difference
        // found later lies in the printer's totals and not in the notes.
        QCOMPARE(total, base + iva);
        QCOMPARE(total, qint64(403 + 660 + 1110));
        boxes.answerYes();
        MenuFiscal::Reporte_X();
        const QStringList x = reporteX();
        // In a string list the pattern must match the whole entry, hence the ".*" at its end. The
        // search for the totals then starts at this line, so an equal line printed earlier in the
        // report is not taken for the credit notes' own.
        const int desde = x.indexOf(QRegularExpression("NOTAS DE CREDITO 3 .*"));
        QVERIFY2(desde >= 0, qPrintable(x.join('\n')));
        const QStringList nc = x.mid(desde);
        QVERIFY2(nc.contains("  TOTAL NOTAS DE CREDITO " + impreso(total)),
                 qPrintable(nc.join('\n')));
        QVERIFY2(nc.contains("  IVA G (12,00%) " + impreso(iva)), qPrintable(nc.join('\n')));
    }
};

// QTEST_MAIN builds the application object that the windows need and runs the slots. The class has
// Q_OBJECT inside a .cpp, so its generated moc code has to be included after the class.
QTEST_MAIN(TstFormNotaCredito)
#include "tst_form_notacredito.moc"
