/*
 * Drives the quotation window through its widgets as a clerk would, then compares what it shows
 * with what reached the database. A test usually opens the window, presses boton_nuevo, enters
 * lines and goes on to save the quotation, accept its charge or work one of the search and
 * deletion panels. Lines wait in the temp_venta buffer; a save puts them in cotizaciones, their
 * sums in cotizaciones_pc, and may move the counter in nu_cotizacion. Order matters: answers are
 * queued in ScriptedBoxes before the click that asks, and boton_nuevo comes before a line is
 * typed, because the boxes are disabled until then. The tests share the database, the session and
 * the open windows, which init() and cleanup() set back around each run.
 */
#include "Boton_Imagen.h"
#include "Conversiones.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Pegados.h"
#include "Report.h"
#include "ReportViewer.h"
#include "ReportViewerWindow.h"
#include "ScriptedBoxes.h"
#include "VentanaDocumento.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>

using Conversiones::moneda;
using namespace Ventana;

namespace {

// Serves twice: as the name that opens the window and as the value that picks this window's rows
// out of the shared temp_venta buffer, so both uses have to stay the same text.
const QString ventana = QStringLiteral("Form_cotizacion");

QWidget *abrirCotizacion()
{
    return abrir(ventana);
}

// The counter holds the last number used, not the next one. With 41 stored, a new quotation shows
// 42, and the counter reads 42 once that quotation is saved.
int contador()
{
    return valor("select numero from nu_cotizacion").toInt();
}

// "Nueva Factura" and two lines: VAC01 × 2 with discount 10, then JAB01,
// whose line keeps the discount.
void dosLineas(QWidget *w)
{
    // At the default price level the discount comes off the unit price: 100 - 10 = 90, times 2 is
    // 180, and 40 - 10 = 30 for the second line. That makes the subtotal 210. JAB01 is exempt, so
    // VAT is 12 % of 180 = 21.6 and the total 231.6, the figures the callers check.
    clickOn(w, "boton_nuevo");
    linea(w, "VAC01", "2", "10");
    linea(w, "JAB01", "1");
}

// The save question answered Yes and the customer typed in the save frame.
void abrirGuardar(ScriptedBoxes &boxes, QWidget *w)
{
    // The answer is queued first because the question comes up while the click is being handled;
    // by the time clickOn returns it has already been answered.
    boxes.answerYes();
    clickOn(w, "Boton_guardar");
}

// The key, Enter, then each box as the focus comes to it; where a known
// owner sent the focus on, the clerk clicks into the box.
void cliente(QWidget *w, const QStringList &datos)
{
    // The list may be shorter than the four boxes: {"V-88", "x"} fills the key and the name and
    // stops there. QVERIFY2 leaves by a plain return, so this helper has to stay void.
    for (int i = 0; i < datos.size(); ++i) {
        const QString n = QStringLiteral("Text_Datos_PorCobrar_%1").arg(i);
        // Box 0 has to hold the focus already, which is what opening the save frame gives. The
        // later boxes are not held to this, because a known key moves the focus past them.
        if (i == 0)
            QVERIFY2(box(w, n)->hasFocus(), qPrintable(n));
        // Typing straight into the focused box tests that Enter really led there; typeInto covers
        // the boxes that were passed over.
        if (box(w, n)->hasFocus())
            QTest::keyClicks(box(w, n), datos[i]);
        else
            typeInto(w, n, datos[i]);
        // No Enter after the last value, so the focus stays in that box and the caller decides
        // what happens next.
        if (i < datos.size() - 1)
            enterOn(w, n);
    }
}

// A whole save in one call: question, customer, annex number, store button. It expects a quotation
// with its lines already entered. An empty anexo means the quotation gets a number of its own; a
// number such as "12" adds the lines to that quotation instead.
void guardar(ScriptedBoxes &boxes, QWidget *w, const QStringList &datos,
             const QString &anexo = QString())
{
    abrirGuardar(boxes, w);
    cliente(w, datos);
    // Typed even when empty, so the box holds exactly what the caller asked for and nothing from
    // an earlier step.
    typeInto(w, "Text_fpc", anexo);
    clickOn(w, "botonctaporcobrar");
}

bool visible(QWidget *w, const QString &name)
{
    // Asks whether the control would show if the window did, so the answer depends on the frame
    // being hidden or not and not on whether the window itself is on screen.
    return ctl(w, name)->isVisibleTo(w);
}

} // namespace

// Qt Test runs each private slot as a test, except the reserved names and those ending in _data,
// which supply the rows for the slot of the same name. init() and cleanup() run around every row,
// so a row can't lean on what the one before it stored.
class TstFormCotizacion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepararPruebas(); }
    void init()
    {
        // A trigger left on cotizaciones_pc would make saves fail in whichever test comes next, so
        // it goes before the tables are filled.
        sinTrigger();
        // Every table that a test changes has to be in this list, or its rows would leak into the
        // next one. The updates below also need reset to leave a row in iva and nu_cotizacion,
        // since an update on an empty table changes nothing.
        TestDatabases::reset({"productos", "categoria", "iva", "precios", "nu_cotizacion",
                              "cotizaciones", "cotizaciones_pc", "propietarios", "procedimientos",
                              "procedimientos_pc", "temp_venta"});
        TestDatabases::exec("update iva set por_iva=12");
        // Fixes the number that the tests count from: the first new quotation is 42, and a save
        // that takes no number of its own leaves 41.
        TestDatabases::exec("update nu_cotizacion set numero=41");
        // VACIO has no products, for the empty list. The group called 50% checks that a percent
        // sign in a name is matched as itself and not as a wildcard.
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0), (2, 'ASEO', 0), (3, 'VACIO', 0), (4, '50%', 0)");
        // The rows are chosen to tell near misses apart. VAC01 has four different prices, so the
        // level used can be read from the amount. JAB02 is named Abono, so order by name differs
        // from order by code. B points to group 99, which does not exist. Both A and B serve the
        // procedure test, one taxed and one exempt.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values "
            "('VAC01', 'Vacuna', 'VACUNA RABIA', 40, 10, 'NO', 100, 110, 120, 130, 1, 'G1', 1), "
            "('JAB01', 'Jabon', 'JABON NEUTRO', 5, 10, 'SI', 40, 40, 40, 40, 2, '', 1), "
            "('JAB02', 'Abono', 'champu con jabon', 5, 10, 'SI', 30, 30, 30, 30, 2, '', 1), "
            "('A', 'Alfa', 'ALFA', 3, 0, 'NO', 10, 11, 12, 13, 1, 'GA', 2), "
            "('B', 'Beta', 'BETA', 2, 0, 'SI', 5, 5, 6, 7, 99, '', 1), "
            "('P50', 'Cincuenta', 'POR CIENTO', 1, 1, 'NO', 1, 1, 1, 1, 4, '', 1)");
        // Pairs that differ in one character catch a search that treats input as a pattern:
        // O'Brien against OXBrien, and J-50% against J-500. V-123 is the known customer that most
        // saves use.
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido, direccionh, tlfcasa, status) "
            "values ('V-123', 'Ana', 'Perez', 'Calle 1', '555', 'activo'), "
            "('V-9', 'Luis', 'Rodriguez', 'Av 2', '777', 'activo'), "
            "('E-5', 'Maria', 'Sanchez', 'Av 3', '888', 'activo'), "
            "('E-6', 'Ana', 'O''Brien', 'Av 4', '999', 'activo'), "
            "('E-7', 'Ana', 'OXBrien', 'Av 5', '111', 'activo'), "
            "('J-50%', 'Tienda', 'Norte', '', '', 'activo'), "
            "('J-500', 'Tienda', 'Sur', '', '', 'activo')");
        login();
        // Set after login so that this is the user in force; saved headers are expected to carry 3
        // in id_usuario.
        sesion().Id_Usuario = 3;
    }
    void cleanup()
    {
        // Qt Test calls this even when a check has failed and cut the test short, so a trigger
        // made by the test is removed although its own call to sinTrigger was never reached.
        sinTrigger();
        closeAll();
    }

    void newQuotation_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("price");
        // The option counts from zero: 2 marks the third image and gives 120, the precio2 of
        // VAC01.
        QTest::newRow("option 2") << 2 << "Image_p3" << moneda(120);
        // There are four images, so 7 matches none of them; the window falls back to the first
        // level and its price of 100.
        QTest::newRow("option 7") << 7 << "Image_p1" << moneda(100);
    }
    // Another workstation saved a quotation since this window last read the
    // counter: the number shown is the counter as it stands now, plus 1.
    void newQuotationShowsTheCounterAsItStands()
    {
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        TestDatabases::exec("update nu_cotizacion set numero=90");
        // The second press has to read the table again. Adding 1 to the number already shown would
        // give 43 instead of 91.
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("91"));
    }

    // Checks the window before and after boton_nuevo. The option is written before the window
    // opens, and the level is then read from the image with a border and from the price that VAC01
    // brings up.
    void newQuotation()
    {
        QFETCH(int, opcion);
        TestDatabases::exec(QString("update precios set opcion=%1").arg(opcion));
        QWidget *w = abrirCotizacion();
        QCOMPARE(w->windowTitle(), QString("Gestión de Presupuestos"));
        QVERIFY(!box(w, "Text_codigo")->isEnabled());
        QVERIFY(!box(w, "Text_Datos_0")->isEnabled());
        QVERIFY(!ctl(w, "Boton_guardar")->isEnabled());
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        // Pressed twice with nothing saved between: the number stays 42 both times, so showing a
        // number does not use it up.
        for (int vez = 0; vez < 2; ++vez) {
            clickOn(w, "boton_nuevo");
            QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
            QCOMPARE(gridColumn(w, "DataGrid1", 0), QStringList());
            QCOMPARE(label(w, "label_subtotal"), moneda(0));
            QCOMPARE(label(w, "Label_total"), moneda(0));
            QVERIFY(box(w, "Text_codigo")->hasFocus());
            QVERIFY(box(w, "Text_Datos_3")->isEnabled());
            QVERIFY(ctl(w, "Boton_guardar")->isEnabled());
            for (int i = 1; i <= 4; ++i) {
                const QString n = QString("Image_p%1").arg(i);
                QFETCH(QString, image);
                // One image out of four may have the border, so the other three are checked for
                // having none as well.
                QCOMPARE(ctl<Boton_Imagen>(w, n)->BorderStyle(), n == image ? 1 : 0);
            }
            // An annex number typed for the last quotation does not stay.
            box(w, "Text_fpc")->setText("12");
        }
        clickOn(w, "boton_nuevo");
        QCOMPARE(box(w, "Text_fpc")->text(), QString());
        QTest::keyClicks(box(w, "Text_codigo"), "VAC01");
        enterOn(w, "Text_codigo");
        // QTEST compares with the column of that name in the current row, here the price already
        // formatted as money.
        QTEST(box(w, "Text_Precio")->text(), "price");
    }

    void priceBoxOnlyForPrivilegiado_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("edita");
        QTest::newRow("Recepcion") << "Recepcion" << false;
        QTest::newRow("Admin") << "Admin" << false;
        // Shows that the level is compared with its capital letter: privilegiado in lower case
        // can't edit the price.
        QTest::newRow("lower case") << "privilegiado" << false;
        QTest::newRow("Privilegiado") << "Privilegiado" << true;
    }
    void priceBoxOnlyForPrivilegiado()
    {
        QFETCH(QString, nivel);
        QFETCH(bool, edita);
        // Set before the window opens, so the window finds this level from the start.
        sesion().Nivel_Usuario = nivel;
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        QTest::keyClicks(box(w, "Text_codigo"), "VAC01");
        enterOn(w, "Text_codigo");
        typeInto(w, "Text_Precio", "75");
        // Both sides are booleans: the box must read 75 for the level that may edit and anything
        // but 75 for the others, whose typing is ignored.
        QCOMPARE(box(w, "Text_Precio")->text() == "75", edita);
        enterOn(w, "Text_Precio");
        QVERIFY(box(w, "Text_cantidad")->hasFocus());
        // Quantity and discount are passed with Enter and nothing typed, and the line must still
        // be added when Return is pressed on Boton_Procesar.
        enterOn(w, "Text_cantidad");
        enterOn(w, "Text_descuento");
        QTest::keyClick(ctl(w, "Boton_Procesar"), Qt::Key_Return);
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 1);
        // Checks the stored line and not just the box: 75 where editing is allowed, otherwise the
        // product's own 100.
        QCOMPARE(rows[0]["precio"].toDouble(), edita ? 75.0 : 100.0);
    }

    void deleteItems_data()
    {
        QTest::addColumn<bool>("si");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Answers the same question both ways. Yes empties the lines, the customer box and the totals;
    // No leaves all three as they were, with the total at 100 + 12 % = 112. The quotation number
    // stays 42 either way.
    void deleteItems()
    {
        QFETCH(bool, si);
        // A line of another window in the same buffer table. Emptying the quotation must go by
        // window, so this row has to survive both answers, as the last check confirms.
        TestDatabases::exec("insert into temp_venta (nu_factura, descripcion, ventana) values "
                            "(7, 'DE LA VENTA', 'Form_venta')",
                            false);
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        linea(w, "VAC01", "1");
        box(w, "Text_Datos_1")->setText("Ana");
        QVERIFY(!ctl(w, "Command2")->isEnabled());
        // Queued ahead of the click, because the question is answered before clickOn returns.
        si ? boxes.answerYes() : boxes.answerNo();
        clickOn(w, "Command1");
        QCOMPARE(boxes.last().prompt, QString(" Esta usted seguro de borrar el consumo actual "));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("Eliminacion de Venta"));
        QCOMPARE(buffer(ventana).size(), si ? 0 : 1);
        QCOMPARE(gridColumn(w, "DataGrid1", 0).size(), si ? 0 : 1);
        QCOMPARE(box(w, "Text_Datos_1")->text(), si ? QString() : QString("Ana"));
        QCOMPARE(label(w, "Label_total"), si ? moneda(0) : moneda(112));
        QCOMPARE(ctl(w, "Command2")->isEnabled(), si);
        QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        QCOMPARE(buffer("Form_venta").size(), 1);
    }

    // The full path of a normal save: question, customer, header, lines, counter and owner, then
    // the state of the window afterwards. Two more saves follow to show what happens when the
    // owner is already registered.
    void saveUnderNewNumber()
    {
        // An owner who exists before the save, used at the end to show that other data typed under
        // the same key does not overwrite the record.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, direccionh) values "
                            "('V-1', 'Luis', 'Av 9')");
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        dosLineas(w);
        abrirGuardar(boxes, w);
        QCOMPARE(boxes.last().prompt, QString(" Desea guardar este presupuesto"));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("Presupuestos"));
        QVERIFY(visible(w, "Frame_porcobrar"));
        QCOMPARE(box(w, "Text_nfacporcobrar")->text(), QString("42"));
        // The key is typed untidily on purpose. Blanks go and letters become capitals, so " v-57 3
        // " is stored as V-573 in the header, the lines and the owners' table.
        cliente(w, {" v-57 3 ", "Ana Rojas", "Calle 1", "555"});
        clickOn(w, "botonctaporcobrar");
        // Still one box, the save question: a successful save shows no message of its own.
        QCOMPARE(boxes.count(), 1);

        const auto cab = filas("select * from cotizaciones_pc");
        QCOMPARE(cab.size(), 1);
        QCOMPARE(cab[0]["nu_cotizacion"].toInt(), 42);
        QCOMPARE(cab[0]["fecha"].toDate(), QDate::currentDate());
        QCOMPARE(cab[0]["cedula"].toString(), QString("V-573"));
        QCOMPARE(cab[0]["id_usuario"].toInt(), 3);
        QCOMPARE(cab[0]["modo_pago"].toString(), QString(""));
        // The sums of dosLineas: 180 + 30 = 210, VAT 21.6 on the taxed 180 alone, total 231.6.
        QCOMPARE(cab[0]["subtotal"].toDouble(), 210.0);
        QCOMPARE(cab[0]["iva"].toDouble(), 21.6);
        QCOMPARE(cab[0]["total"].toDouble(), 231.6);
        const auto lineas = filas("select * from cotizaciones");
        QCOMPARE(lineas.size(), 2);
        QCOMPARE(lineas[0]["cod_producto"].toString(), QString("VAC01"));
        // The line keeps the price after discount, 100 - 10, while its iva field holds the rate of
        // 12 and not an amount.
        QCOMPARE(lineas[0]["precio"].toDouble(), 90.0);
        QCOMPARE(lineas[0]["iva"].toDouble(), 12.0);
        QCOMPARE(lineas[1]["cod_producto"].toString(), QString("JAB01"));
        QCOMPARE(lineas[1]["precio"].toDouble(), 30.0);
        for (const QVariantMap &l : lineas) {
            QCOMPARE(l["nu_cotizacion"].toInt(), 42);
            QCOMPARE(l["cedula"].toString(), QString("V-573"));
            QCOMPARE(l["nombre"].toString(), QString("Ana Rojas"));
            QCOMPARE(l["numero_cheque"].toString(), QString("0"));
            QCOMPARE(l["modo_pago"].toString(), QString(""));
            // A null would also convert to an empty string, so the null test is what shows that an
            // empty text was stored. The final sums below are repeated on each line, not split
            // between them.
            QVERIFY(!l["banco"].isNull() && l["banco"].toString().isEmpty());
            QCOMPARE(l["sub_final"].toDouble(), 210.0);
            QCOMPARE(l["iva_final"].toDouble(), 21.6);
        }
        QCOMPARE(contador(), 42);
        const auto duenos = filas("select * from propietarios where cedulapk='V-573'");
        QCOMPARE(duenos.size(), 1);
        QCOMPARE(duenos[0]["status"].toString(), QString("activo"));
        // The save frame has one box for the whole name, so a new owner gets all of it in nombre
        // and an empty apellido.
        QCOMPARE(duenos[0]["apellido"].toString(), QString(""));
        QCOMPARE(duenos[0]["nombre"].toString(), QString("Ana Rojas"));

        // The buffer keeps the stamped lines; the window waits for the next one.
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1]["cedula"].toString(), QString("V-573"));
        QCOMPARE(gridColumn(w, "DataGrid1", 0), (QStringList{"VACUNA RABIA", "JABON NEUTRO"}));
        QVERIFY(!visible(w, "Frame_porcobrar"));
        for (int i = 0; i < 4; ++i) {
            // After a save the customer boxes are empty and locked, and the controls below are
            // disabled too, so the next quotation has to begin with boton_nuevo.
            QCOMPARE(box(w, QString("Text_Datos_%1").arg(i))->text(), QString());
            QVERIFY(!box(w, QString("Text_Datos_%1").arg(i))->isEnabled());
        }
        for (const char *c : {"boton_cobrar", "Boton_guardar", "Text2", "Combo2", "boton_aceptar"})
            QVERIFY2(!ctl(w, c)->isEnabled(), c);
        QVERIFY(ctl(w, "Command2")->isEnabled());

        // The same key again adds no owner; an existing owner keeps its data.
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("43"));
        linea(w, "JAB01", "1");
        // V-573 is now known, so Enter on the key moves the focus on and cliente clicks into the
        // later boxes to type different data. The owner must still read Ana Rojas afterwards.
        guardar(boxes, w, {"V-573", "Otra", "Otra calle", "1"});
        clickOn(w, "boton_nuevo");
        linea(w, "JAB01", "1");
        guardar(boxes, w, {"V-1", "Pedro", "Otra", "2"});
        QCOMPARE(valor("select count(*) from propietarios where cedulapk='V-573'").toInt(), 1);
        QCOMPARE(valor("select nombre from propietarios where cedulapk='V-573'").toString(),
                 QString("Ana Rojas"));
        QCOMPARE(valor("select concat(nombre, '/', direccionh) from propietarios "
                       "where cedulapk='V-1'")
                     .toString(),
                 QString("Luis/Av 9"));
        // Three saves take three numbers in a row, with no gap and none used twice, and the
        // counter ends on the last of them.
        QCOMPARE(valor("select group_concat(nu_cotizacion order by nu_cotizacion) "
                       "from cotizaciones_pc")
                     .toString(),
                 QString("42,43,44"));
        QCOMPARE(contador(), 44);
    }

    // "Nueva Factura" empties the save frame's customer boxes: a key typed
    // there for the next quotation is that key alone.
    void newQuotationStartsWithEmptySaveBoxes()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        // The first save leaves a customer in the frame's boxes. If they were not emptied, the
        // next key would be added to the old text.
        dosLineas(w);
        guardar(boxes, w, {"V-573", "Ana Rojas", "Calle 1", "555"});
        clickOn(w, "boton_nuevo");
        linea(w, "JAB01", "1");
        abrirGuardar(boxes, w);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(box(w, QString("Text_Datos_PorCobrar_%1").arg(i))->text(), QString());
        cliente(w, {"J-10", "Tienda", "", ""});
        clickOn(w, "botonctaporcobrar");
        QCOMPARE(valor("select cedula from cotizaciones_pc where nu_cotizacion=43").toString(),
                 QString("J-10"));
        QCOMPARE(valor("select group_concat(distinct cedula) from cotizaciones "
                       "where nu_cotizacion=43")
                     .toString(),
                 QString("J-10"));
        // The first pattern has a wildcard on both sides so that a key made of old and new text,
        // such as V-573J-10, would show up as an extra owner.
        QCOMPARE(valor("select group_concat(cedulapk order by cedulapk) from propietarios "
                       "where cedulapk like '%J-10%' or cedulapk like 'V-573%'")
                     .toString(),
                 QString("J-10,V-573"));
    }

    void annex_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<bool>("cabecera"); // quotation 12 has a header
        QTest::addColumn<int>("numero");
        // The first four rows hold no usable quotation number: zero, a negative, letters and
        // nothing all lead to an ordinary save under 42.
        QTest::newRow("zero") << "0" << true << 42;
        QTest::newRow("negative") << "-3" << true << 42;
        QTest::newRow("letters") << "abc" << true << 42;
        QTest::newRow("empty") << "" << true << 42;
        // Reading stops at the first character that can't belong to a whole number, so 12.5abc
        // annexes to 12. The deletion panel is stricter and refuses 12abc.
        QTest::newRow("fraction and letters") << "12.5abc" << true << 12;
        QTest::newRow("no header") << "12" << false << 12;
    }
    // Saves two lines with different texts in the annex box. Quotation 12 starts with one line of
    // 100 + 12 VAT, with or without a header, so the test can tell apart adding to a header,
    // making one for existing lines, and using a new number.
    void annex()
    {
        QFETCH(QString, anexo);
        QFETCH(bool, cabecera);
        QFETCH(int, numero);
        // A line taxed at 12 %, as a save stores it: its header is its sums.
        TestDatabases::exec("insert into cotizaciones (nu_cotizacion, cod_producto, subtotal, "
                            "iva, iva_ind, iva_ind2, base) values (12, 'VIEJA', 100, 12, '12', "
                            "12, 100)");
        // The old header has its own date, customer and user, all different from those of the
        // save, so it shows which of them an annex keeps.
        if (cabecera)
            TestDatabases::exec("insert into cotizaciones_pc (nu_cotizacion, fecha, cedula, "
                                "id_usuario, modo_pago, subtotal, iva, total) values "
                                "(12, '2020-01-02', 'V-9', 8, '', 100, 12, 112)");
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        linea(w, "VAC01", "1", "50"); // subtotal 50, VAT 6
        linea(w, "JAB01", "1", "10"); // 30, exempt
        guardar(boxes, w, {"V-123", "Ana", "Calle 1", "555"}, anexo);
        QCOMPARE(boxes.count(), 1);
        const auto cab =
            filas("select * from cotizaciones_pc where nu_cotizacion=?", true, {numero});
        // One header even after an annex: an existing one is updated, and no second one is added
        // for the same number.
        QCOMPARE(cab.size(), 1);
        // The header, found or made, is what all the number's lines come to.
        const bool todas = numero == 12;
        // suma is true when the annexed quotation already had a header. Then its date, customer
        // and user stay; a header made now takes today's date and those of this save.
        const bool suma = todas && cabecera;
        // The new lines come to 50 + 30 = 80 with VAT 6, total 86. With the old line they make
        // 180, 18 and 198. The old line counts even when there was no header to read it from.
        QCOMPARE(cab[0]["subtotal"].toDouble(), todas ? 180.0 : 80.0);
        QCOMPARE(cab[0]["iva"].toDouble(), todas ? 18.0 : 6.0);
        QCOMPARE(cab[0]["total"].toDouble(), todas ? 198.0 : 86.0);
        QCOMPARE(cab[0]["fecha"].toDate(), suma ? QDate(2020, 1, 2) : QDate::currentDate());
        QCOMPARE(cab[0]["cedula"].toString(), suma ? QString("V-9") : QString("V-123"));
        QCOMPARE(cab[0]["id_usuario"].toInt(), suma ? 8 : 3);
        // The new lines come after the old ones.
        const auto lineas =
            filas("select cod_producto from cotizaciones where nu_cotizacion=?", true, {numero});
        QStringList codigos;
        for (const auto &l : lineas)
            codigos << l["cod_producto"].toString();
        QCOMPARE(codigos, numero == 12 ? QStringList({"VIEJA", "VAC01", "JAB01"})
                                       : QStringList({"VAC01", "JAB01"}));
        // An annex takes no new number, so the counter stays at 41; the window still shows 42 in
        // that case.
        QCOMPARE(contador(), numero == 12 ? 41 : 42);
        QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        // The print shows what was stored: the annexed quotation after an annex.
        clickOn(w, "boton_imprimir");
        // The cast gives null if no such window is registered or if it is of another class, so the
        // pointer is checked before the report is read.
        auto *v = qobject_cast<ReportViewerWindow *>(WindowRegistry::find("RPT_Cotizacion"));
        QVERIFY(v && v->crViewer()->reportSource());
        QCOMPARE(v->crViewer()->reportSource()->parameterValue("Parametro2").toInt(), numero);
    }

    // Another workstation changes the price options while the window is
    // open: the next "Nueva Factura" prices the first line at the new level.
    void newQuotationReadsThePriceOptionsAsTheyStand()
    {
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        // The level changes after the first boton_nuevo, so the second press has to read the
        // options again. VAC01 then costs 120, its third price, instead of 100.
        TestDatabases::exec("update precios set opcion=2");
        clickOn(w, "boton_nuevo");
        linea(w, "VAC01", "1");
        const auto lineas = buffer(ventana);
        QCOMPARE(lineas.size(), 1);
        QCOMPARE(lineas[0]["precio"].toDouble(), 120.0);
    }

    // A line saved, then another annexed: the header is what both lines come
    // to by the money rule, not the sum of each save's rounded VAT.
    void annexedHeaderIsTheRuleOverAllLines_data()
    {
        QTest::addColumn<QStringList>("lineas"); // code:quantity, the second annexed
        QTest::addColumn<QString>("cabecera");
        // Two lines of 0.45 make 0.90, and 12 % of that is 0.108, rounded to 0.11. Rounding at
        // each save would give 0.05 twice, 0.10 in all, and a total one cent short.
        QTest::newRow("0,45 twice") << QStringList{"TOR:1", "TOR:1"} << "0.9|0.11|1.01";
        // Each line is rounded before the sum: 3.33 × 1.5 = 4.995 becomes 5.00 and 0.99 × 0.5 =
        // 0.495 becomes 0.50, so 5.50 and not 5.49. VAT is on the first line alone, 0.60, which
        // gives 6.10.
        QTest::newRow("3,33 × 1,5 and 0,99 × 0,5 exempt")
            << QStringList{"PIP:1,5", "ALI:0,5"} << "5.5|0.6|6.1";
    }
    void annexedHeaderIsTheRuleOverAllLines()
    {
        QFETCH(QStringList, lineas);
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values ('TOR', 'Torunda', 'TORUNDA', 0, 10, 'NO', 0.45, 0.45, 0.45, 0.45, 1, '', 1), "
            "('PIP', 'Pipeta', 'PIPETA', 1, 10, 'NO', 3.33, 3.33, 3.33, 3.33, 1, '', 1), "
            "('ALI', 'Alimento', 'ALIMENTO', 0, 10, 'SI', 0.99, 0.99, 0.99, 0.99, 1, '', 1)");
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        QString anexo;
        // The first round has no annex and is stored as 42; the second names 42, so both lines end
        // up in one quotation. A colon parts code from quantity because the quantity may contain a
        // decimal comma.
        for (const QString &l : lineas) {
            clickOn(w, "boton_nuevo");
            linea(w, l.section(':', 0, 0), l.section(':', 1));
            guardar(boxes, w, {"V-123", "Ana", "Calle 1", "555"}, anexo);
            anexo = "42";
        }
        // One save question for each round and no other message, so neither save was refused.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(valor("select count(*) from cotizaciones where nu_cotizacion=42").toInt(), 2);
        // Adding 0e0 turns the decimal columns into floating point, which drops the trailing
        // zeros: 0.90 is compared as 0.9.
        QTEST(valor("select concat_ws('|', subtotal + 0e0, iva + 0e0, total + 0e0) from "
                    "cotizaciones_pc")
                  .toString(),
              "cabecera");
    }

    // The key typed whole in the save frame, however it is typed: the
    // quotation is the owner's, no owner is added; an empty key stores
    // nothing.
    void keyTypedWholeIsTheRegistrysKey_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::newRow("as the registry shows it") << "V-123";
        QTest::newRow("lower case") << "v-123";
        QTest::newRow("a blank for the dash") << "V 123";
        QTest::newRow("blanks everywhere") << " v-1 23 ";
        QTest::newRow("empty") << "";
    }
    // Types one key in several forms and expects each to find the registered owner V-123. The
    // owners are counted beforehand, because a form that was not recognised would add a new one.
    void keyTypedWholeIsTheRegistrysKey()
    {
        QFETCH(QString, tecleada);
        const int duenos = valor("select count(*) from propietarios").toInt();
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        linea(w, "VAC01", "1");
        abrirGuardar(boxes, w);
        QTest::keyClicks(box(w, "Text_Datos_PorCobrar_0"), tecleada);
        enterOn(w, "Text_Datos_PorCobrar_0");
        if (tecleada.isEmpty()) {
            // With no key, a name is still typed, so the refusal is about the missing key and not
            // about an empty frame.
            Gui::type(box(w, "Text_Datos_PorCobrar_1"), "Ana");
            clickOn(w, "botonctaporcobrar");
            // The save question and then the complaint. The focus goes back to the key box, and
            // header, lines and owners are all unchanged.
            QCOMPARE(boxes.count(), 2);
            QCOMPARE(boxes.last().prompt, QString("Debe ingresar la cédula o RIF del cliente"));
            QVERIFY(box(w, "Text_Datos_PorCobrar_0")->hasFocus());
            QCOMPARE(valor("select count(*) from cotizaciones_pc").toInt(), 0);
            QCOMPARE(valor("select count(*) from cotizaciones").toInt(), 0);
            QCOMPARE(valor("select count(*) from propietarios").toInt(), duenos);
            return;
        }
        QCOMPARE(box(w, "Text_Datos_PorCobrar_1")->text(), QString("Ana")); // the owner found
        clickOn(w, "botonctaporcobrar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(valor("select cedula from cotizaciones_pc").toString(), QString("V-123"));
        // With distinct, a line stored under another form of the key would appear as a second
        // value and fail the comparison.
        QCOMPARE(valor("select group_concat(distinct cedula) from cotizaciones").toString(),
                 QString("V-123"));
        QCOMPARE(valor("select count(*) from propietarios").toInt(), duenos);
    }

    // Quotation 1 is a number like any other: an annex "1" adds to it.
    void annexToQuotationOne()
    {
        // A line taxed at 12 %, as a save stores it: its header is its sums.
        TestDatabases::exec("insert into cotizaciones (nu_cotizacion, cod_producto, subtotal, "
                            "iva, iva_ind, iva_ind2, base) values (1, 'VIEJA', 100, 12, '12', "
                            "12, 100)");
        TestDatabases::exec("insert into cotizaciones_pc (nu_cotizacion, fecha, cedula, "
                            "id_usuario, modo_pago, subtotal, iva, total) values "
                            "(1, '2020-01-02', 'V-9', 8, '', 100, 12, 112)");
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        linea(w, "VAC01", "1", "50"); // subtotal 50, VAT 6
        guardar(boxes, w, {"V-123", "Ana", "Calle 1", "555"}, "1");
        QCOMPARE(boxes.count(), 1);
        // 100 + 50 = 150 and 12 + 6 = 18, total 168. The customer stays V-9, that of the first
        // save, although V-123 made the annex.
        QCOMPARE(valor("select concat_ws('|', subtotal + 0e0, iva + 0e0, total + 0e0, cedula) "
                       "from cotizaciones_pc where nu_cotizacion=1")
                     .toString(),
                 QString("150|18|168|V-9"));
        QStringList codigos;
        for (const auto &l : filas("select cod_producto from cotizaciones where nu_cotizacion=1"))
            codigos << l["cod_producto"].toString();
        QCOMPARE(codigos, QStringList({"VIEJA", "VAC01"}));
        QCOMPARE(valor("select count(*) from cotizaciones_pc").toInt(), 1);
        QCOMPARE(contador(), 41);
    }

    // The number shown is a proposal until the save. Here 42 is taken by someone else after the
    // window showed it, so the save has to move to 43, correct the label and leave the other
    // header alone.
    void numbersBetweenWorkstations()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        // Another workstation takes 42 meanwhile.
        QSqlDatabase otra = TestDatabases::openExtra("otra_estacion");
        QSqlQuery q(otra);
        QVERIFY(q.exec("update nu_cotizacion set numero=42"));
        QVERIFY(q.exec("insert into cotizaciones_pc (nu_cotizacion, subtotal, iva, total) "
                       "values (42, 1, 0, 1)"));
        linea(w, "JAB01", "1");
        guardar(boxes, w, {"V-123", "Ana", "", ""});
        QCOMPARE(label(w, "Label_NuFactura"), QString("43"));
        QCOMPARE(contador(), 43);
        // The other quotation keeps its subtotal of 1; had the save reused 42, this header would
        // have changed.
        QCOMPARE(valor("select subtotal from cotizaciones_pc where nu_cotizacion=42").toDouble(),
                 1.0);
        QCOMPARE(valor("select count(*) from cotizaciones where nu_cotizacion=43").toInt(), 1);
        QCOMPARE(valor("select total from cotizaciones_pc where nu_cotizacion=43").toDouble(),
                 40.0);
        // The print takes the number the quotation was stored under.
        clickOn(w, "boton_imprimir");
        auto *v = qobject_cast<ReportViewerWindow *>(WindowRegistry::find("RPT_Cotizacion"));
        QVERIFY(v && v->crViewer()->reportSource());
        QCOMPARE(v->crViewer()->reportSource()->parameterValue("Parametro2").toInt(), 43);
    }

    void chargeAcceptanceNeverLowersTheCounter_data()
    {
        QTest::addColumn<bool>("nueva");
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("despues");
        QTest::newRow("counter above the window") << true << 50 << 50;
        QTest::newRow("no number shown") << false << 30 << 30;
        QTest::newRow("counter below the window") << true << 41 << 42;
    }
    // Accepting a charge raises the counter to the number shown, but never lowers it: with 42
    // shown, 50 stays 50 and 41 becomes 42. When no number is shown, the counter keeps its 30.
    void chargeAcceptanceNeverLowersTheCounter()
    {
        QFETCH(bool, nueva);
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        if (nueva)
            clickOn(w, "boton_nuevo");
        QFETCH(int, antes);
        // Changed after boton_nuevo, so the window still shows the number it worked out from 41.
        TestDatabases::exec(QString("update nu_cotizacion set numero=%1").arg(antes));
        if (!nueva) {
            // The lines emptied before any quotation opens the charge frame.
            boxes.answerYes();
            clickOn(w, "Command1");
        }
        clickOn(w, "boton_cobrar");
        Gui::type(box(w, "Text_Datos_0"), "V-123");
        clickOn(w, "boton_aceptar");
        QTEST(contador(), "despues");
    }

    // Accepting a charge is not a save: it writes the customer and final sums on the buffered
    // lines, registers a new owner and moves the counter, but stores nothing in cotizaciones or
    // cotizaciones_pc. The last part saves the same lines afterwards.
    void chargeAcceptance()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        dosLineas(w);
        clickOn(w, "boton_cobrar");
        QVERIFY(visible(w, "Frame5"));
        QVERIFY(box(w, "Text_Datos_0")->hasFocus());
        QTest::keyClicks(box(w, "Text_Datos_0"), "e-77");
        enterOn(w, "Text_Datos_0");
        QTest::keyClicks(box(w, "Text_Datos_1"), "Rosa Paz");
        enterOn(w, "Text_Datos_1");
        QTest::keyClicks(box(w, "Text_Datos_2"), "Calle 8");
        enterOn(w, "Text_Datos_2");
        QTest::keyClicks(box(w, "Text_Datos_3"), "444");
        clickOn(w, "boton_aceptar");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(valor("select count(*) from cotizaciones").toInt(), 0);
        QCOMPARE(valor("select count(*) from cotizaciones_pc").toInt(), 0);
        QCOMPARE(contador(), 42);
        QCOMPARE(valor("select nombre from propietarios where cedulapk='E-77'").toString(),
                 QString("Rosa Paz"));
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 2);
        for (const QVariantMap &r : rows) {
            QCOMPARE(r["cedula"].toString(), QString("E-77"));
            QCOMPARE(r["nombre"].toString(), QString("Rosa Paz"));
            QCOMPARE(r["telefono"].toString(), QString("444"));
            // Null and empty look alike as text, so both conditions are tested: these fields must
            // be filled with an empty text, not left null.
            for (const char *c : {"cpago", "modo_pago", "banco"})
                QVERIFY2(!r[c].isNull() && r[c].toString().isEmpty(), c);
            QCOMPARE(r["numero_cheque"].toString(), QString("0"));
            QCOMPARE(r["sub_final"].toDouble(), 210.0);
        }
        QVERIFY(!visible(w, "Frame5"));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(box(w, QString("Text_Datos_%1").arg(i))->text(), QString());
            QVERIFY(!box(w, QString("Text_Datos_%1").arg(i))->isEnabled());
        }
        // The charge can't be accepted twice for the same lines, while saving remains open.
        QVERIFY(!ctl(w, "boton_cobrar")->isEnabled());
        QVERIFY(ctl(w, "Boton_guardar")->isEnabled());
        // The quotation can still be stored: under the window's number.
        guardar(boxes, w, {"E-77", "Rosa Paz", "", ""});
        // The charge had already brought the counter to 42, and the save still uses 42 instead of
        // moving to 43.
        QCOMPARE(valor("select nu_cotizacion from cotizaciones_pc").toInt(), 42);
        QCOMPARE(contador(), 42);
    }

    // A new customer's boxes take what their columns hold, typed or pasted:
    // the quotation is stored (or its charge accepted), the customer cut to
    // the owners' table, never refused by the database.
    void customerBoxesTakeWhatTheirColumnsHold_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("pegado");
        // Typed and pasted text both run in both frames, because a limit that holds for one way of
        // entry might not hold for the other.
        for (const char *f : {"charge", "save"})
            for (bool pegar : {false, true})
                QTest::newRow(qPrintable(QString(f) + (pegar ? ", pasted" : ", typed")))
                    << f << pegar;
    }
    // Fills each box with more than its column can hold and expects a cut, not an error. The texts
    // are built from one repeated letter, so the stored length shows where the cut fell.
    void customerBoxesTakeWhatTheirColumnsHold()
    {
        QFETCH(QString, frame);
        QFETCH(bool, pegado);
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        dosLineas(w);
        const bool cobro = frame == "charge";
        if (cobro)
            clickOn(w, "boton_cobrar");
        else
            abrirGuardar(boxes, w);
        const QString caja = cobro ? "Text_Datos_%1" : "Text_Datos_PorCobrar_%1";
        const QStringList textos{"V-" + QString(60, '4'), QString(300, 'N'), QString(600, 'D'),
                                 "0212-555-0000 ext 1234 5678"};
        for (int i = 0; i < 4; ++i) {
            QLineEdit *e = box(w, caja.arg(i));
            // In the first box, and after each Enter, the focus is normally right already; the
            // click covers the cases where it is not.
            if (!e->hasFocus())
                QTest::mouseClick(e, Qt::LeftButton);
            QVERIFY2(e->hasFocus(), qPrintable(caja.arg(i)));
            Gui::typeOrPaste(e, textos[i], pegado);
            if (i < 3)
                enterOn(w, caja.arg(i));
        }
        clickOn(w, cobro ? "boton_aceptar" : "botonctaporcobrar");
        // Looks through every box shown, because an error from the database might be followed by
        // another message.
        for (const Mensajes::Caja &b : boxes.boxes())
            QVERIFY2(!b.prompt.contains("Data too long"), qPrintable(b.prompt));
        // V- and 48 digits make 50 characters. The name is cut at 255, the address at 500 and the
        // telephone at 20, which ends inside its last group of digits.
        const QString clave = "V-" + QString(48, '4');
        QCOMPARE(valor("select concat_ws('|', cedulapk, nombre, direccionh, tlfcasa) "
                       "from propietarios where cedulapk like 'V-44%'")
                     .toString(),
                 clave + "|" + QString(255, 'N') + "|" + QString(500, 'D') +
                     "|0212-555-0000 ext 12");
        // An accepted charge stores no header, so the shortened key can be read from
        // cotizaciones_pc in the save case alone.
        if (!cobro)
            QCOMPARE(valor("select cedula from cotizaciones_pc").toString(), clave);
    }

    // A new customer's name pasted in the save frame is stored, with the owner and on the
    // quotation's lines, as a person can type it.
    void aPastedCustomerNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(255, false); }
    // The two columns hold a text as pasted and as it should be stored. Owner and lines are
    // checked apart, since a name tidied for one table could still reach the other as it was
    // pasted.
    void aPastedCustomerNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        dosLineas(w);
        abrirGuardar(boxes, w);
        // Two values leave the focus in the name box with no Enter after it, ready for the paste.
        cliente(w, {"V-88", "x"});
        Pegados::pegar(box(w, "Text_Datos_PorCobrar_1"), pegado);
        clickOn(w, "botonctaporcobrar");
        QCOMPARE(valor("select nombre from propietarios where cedulapk = 'V-88'").toString(),
                 guardado);
        QCOMPARE(valor("select group_concat(distinct nombre) from cotizaciones").toString(),
                 guardado);
    }

    // A save is one unit. The header is made to fail, and then the lines, the new owner, the
    // counter and the marks on the buffered lines must all be as before, so the clerk can simply
    // try again.
    void saveStandsOrFallsWhole()
    {
        TestDatabases::exec("create trigger rechaza_cabecera before insert on cotizaciones_pc "
                            "for each row signal sqlstate '45000' set message_text='sin cabecera'");
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        dosLineas(w);
        guardar(boxes, w, {"V-88", "Nuevo", "", ""});
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Presupuestos"));
        // 1644 is the server's error number for a raised signal. The clerk has to see both the
        // number and the text that the trigger gave.
        QVERIFY2(boxes.last().prompt.contains("1644") &&
                     boxes.last().prompt.contains("sin cabecera"),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(valor("select count(*) from cotizaciones").toInt(), 0);
        QCOMPARE(valor("select count(*) from propietarios where cedulapk='V-88'").toInt(), 0);
        QCOMPARE(contador(), 41);
        for (const QVariantMap &r : buffer(ventana)) {
            // The buffer lines must carry no customer and no final sums, or a later save would
            // start from half-marked lines.
            QCOMPARE(r["cedula"].toString(), QString());
            QVERIFY(r["sub_final"].isNull());
        }
        // The frame stays open with the key still typed, which is what lets the second attempt
        // below work with a single click.
        QVERIFY(visible(w, "Frame_porcobrar"));
        QCOMPARE(box(w, "Text_Datos_PorCobrar_0")->text(), QString("V-88"));
        QVERIFY(ctl(w, "Boton_guardar")->isEnabled());
        // Once the database takes it, the same frame stores it.
        sinTrigger();
        clickOn(w, "botonctaporcobrar");
        QCOMPARE(valor("select count(*) from cotizaciones where nu_cotizacion=42").toInt(), 2);
    }

    // Covers what Enter and Backspace do in the customer boxes of both frames: lookup by key,
    // movement of the focus, and the selection and colour that mark the current box.
    void customerBoxes()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        clickOn(w, "boton_cobrar");
        // A known key, Enter in box 2: the owner fills 1 to 3, the focus stays.
        QTest::keyClicks(box(w, "Text_Datos_0"), "V-123");
        // Something is typed first to show that the owner's address replaces it. The lookup goes
        // by the key in box 0, even though Enter is pressed in box 2.
        typeInto(w, "Text_Datos_2", "otra");
        enterOn(w, "Text_Datos_2");
        // The charge frame joins first name and surname with a hyphen here; the save frame below
        // gives the first name alone for the same owner.
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana-Perez"));
        QCOMPARE(box(w, "Text_Datos_2")->text(), QString("Calle 1"));
        QCOMPARE(box(w, "Text_Datos_3")->text(), QString("555"));
        QVERIFY(box(w, "Text_Datos_2")->hasFocus());
        QCOMPARE(box(w, "Text_Datos_2")->selectedText(), QString("Calle 1"));
        // A key nobody has: the boxes stay as typed, Enter moves on.
        typeInto(w, "Text_Datos_0", "v-999");
        typeInto(w, "Text_Datos_2", "");
        enterOn(w, "Text_Datos_2");
        QVERIFY(box(w, "Text_Datos_3")->hasFocus());
        QCOMPARE(box(w, "Text_Datos_2")->text(), QString());
        // Box 3 is the last one, so Enter has nowhere further to go and the focus stays.
        enterOn(w, "Text_Datos_3");
        QVERIFY(box(w, "Text_Datos_3")->hasFocus());
        // Backspace in an empty box goes back, its text selected.
        typeInto(w, "Text_Datos_3", "");
        QTest::keyClick(box(w, "Text_Datos_3"), Qt::Key_Backspace);
        QVERIFY(box(w, "Text_Datos_2")->hasFocus());
        // The box with the focus is yellow and the one just left is white again, so the colour has
        // to follow the focus in both directions.
        QCOMPARE(box(w, "Text_Datos_2")->palette().color(QPalette::Base), QColor(255, 255, 128));
        QCOMPARE(box(w, "Text_Datos_3")->palette().color(QPalette::Base), QColor(Qt::white));

        // The save frame: found in box 0 gives the first name alone.
        ctl(w, "Command6")->setFocus();
        clickOn(w, "Command6");
        abrirGuardar(boxes, w);
        QTest::keyClicks(box(w, "Text_Datos_PorCobrar_0"), "V-123");
        enterOn(w, "Text_Datos_PorCobrar_0");
        QCOMPARE(box(w, "Text_Datos_PorCobrar_1")->text(), QString("Ana"));
        QCOMPARE(box(w, "Text_Datos_PorCobrar_3")->text(), QString("555"));
        // With a known owner there is nothing more to type, so the focus goes straight to the
        // button that stores.
        QVERIFY(ctl(w, "botonctaporcobrar")->hasFocus());
        typeInto(w, "Text_Datos_PorCobrar_2", "");
        QTest::keyClick(box(w, "Text_Datos_PorCobrar_2"), Qt::Key_Backspace);
        QVERIFY(box(w, "Text_Datos_PorCobrar_1")->hasFocus());
        QCOMPARE(box(w, "Text_Datos_PorCobrar_1")->selectedText(), QString("Ana"));
    }

    // Searches owners in both frames. An unchanged grid is used as proof that no search ran, so
    // each text typed for that purpose would have changed the list if it had been looked up.
    void customerSearches()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        linea(w, "JAB01", "1");
        abrirGuardar(boxes, w);
        clickOn(w, "Image3");
        QVERIFY(visible(w, "Frame_BusquedaCliente2"));
        QVERIFY(box(w, "Palabra2")->hasFocus());
        auto *por = ctl<QComboBox>(w, "BuscarPor2");
        QVERIFY(Gui::pick(por, "Apellido"));
        typeInto(w, "Palabra2", "rod");
        QCOMPARE(gridColumn(w, "RejaConsulta2", 0), QStringList{"V-9"});
        // A text the list does not know searches nothing.
        por->setFocus();
        por->lineEdit()->selectAll();
        QTest::keyClicks(por, "Otra");
        typeInto(w, "Palabra2", "a");
        // The letter a would match several owners, so a list still showing V-9 alone means that
        // nothing was searched.
        QCOMPARE(gridColumn(w, "RejaConsulta2", 0), QStringList{"V-9"});
        // Nor does the beginning of one: the list does not complete what is typed.
        por->setFocus();
        por->lineEdit()->selectAll();
        QTest::keyClicks(por, "Nom");
        QCOMPARE(por->currentText(), QString("Nom"));
        typeInto(w, "Palabra2", "e");
        QCOMPARE(gridColumn(w, "RejaConsulta2", 0), QStringList{"V-9"});
        QVERIFY(Gui::pick(por, "Apellido"));
        typeInto(w, "Palabra2", "O'Brien");
        // The apostrophe has to reach the query as a plain character: it finds E-6 and neither
        // breaks the search nor matches OXBrien.
        QCOMPARE(gridColumn(w, "RejaConsulta2", 0), QStringList{"E-6"});
        QVERIFY(Gui::pick(por, "Cédula"));
        typeInto(w, "Palabra2", "50%");
        // The percent sign is taken literally; as a wildcard it would bring J-500 too.
        QCOMPARE(gridColumn(w, "RejaConsulta2", 0), QStringList{"J-50%"});
        // An owner added elsewhere after the window loaded, picked on its name.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                            "tlfcasa) values ('V-4000', 'Nuevo', 'Dueno', 'Lejos', '321')");
        typeInto(w, "Palabra2", "V-4");
        QCOMPARE(gridColumn(w, "RejaConsulta2", 0), QStringList{"V-4000"});
        // The click is on the second column, yet the key of that row is what gets used. The pick
        // closes the search, fills all four boxes and leaves the focus in the annex box.
        clickCell(w, "RejaConsulta2", 0, 1);
        QVERIFY(!visible(w, "Frame_BusquedaCliente2"));
        QCOMPARE(box(w, "Text_Datos_PorCobrar_0")->text(), QString("V-4000"));
        // A pick from this search joins both names with a blank, unlike a lookup by key in the
        // same frame, which gives the first name.
        QCOMPARE(box(w, "Text_Datos_PorCobrar_1")->text(), QString("Nuevo Dueno"));
        QCOMPARE(box(w, "Text_Datos_PorCobrar_2")->text(), QString("Lejos"));
        QCOMPARE(box(w, "Text_Datos_PorCobrar_3")->text(), QString("321"));
        QVERIFY(box(w, "Text_fpc")->hasFocus());

        // The charge frame's search: names by any part; the pick enables "ACEPTAR".
        clickOn(w, "Command10");
        clickOn(w, "boton_cobrar");
        Gui::type(box(w, "Text_Datos_0"), "V-4000");
        clickOn(w, "boton_aceptar");
        // Accepting a charge disables this button, which the pick further down has to enable
        // again.
        QVERIFY(!ctl(w, "boton_aceptar")->isEnabled());
        clickOn(w, "boton_nuevo");
        linea(w, "JAB01", "1");
        clickOn(w, "boton_cobrar");
        clickOn(w, "Image1");
        QVERIFY(ctl(w, "BuscarPor")->hasFocus());
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "BuscarPor"), "Nombre"));
        typeInto(w, "Palabra", "ari");
        QCOMPARE(gridColumn(w, "RejaConsulta", 0), QStringList{"E-5"});
        clickCell(w, "RejaConsulta", 0, 4);
        QCOMPARE(box(w, "Text_Datos_0")->text(), QString("E-5"));
        // The charge frame's search puts in the first name alone, without the surname.
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Maria"));
        QCOMPARE(box(w, "Text_Datos_3")->text(), QString("888"));
        QVERIFY(!visible(w, "Frame_BusquedaCliente"));
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
    }

    // Works the product list by group and by text, then picks a product by mouse and by keyboard.
    // The code box must follow the current row each time.
    void productPanel()
    {
        QWidget *w = abrirCotizacion();
        QCOMPARE(ctl<QGroupBox>(w, "Frame4")->title(), QString("Consulta de Codigo "));
        clickOn(w, "boton_nuevo");
        auto *grupo = ctl<QComboBox>(w, "Combo2");
        QVERIFY(Gui::pick(grupo, "ASEO"));
        // In the order of the products' names.
        QCOMPARE(gridColumn(w, "DataGrid2", 0), (QStringList{"JAB02", "JAB01"}));
        QVERIFY(Gui::pick(grupo, "VACIO"));
        QCOMPARE(gridColumn(w, "DataGrid2", 0), QStringList());
        QVERIFY(Gui::pick(grupo, "50%"));
        QCOMPARE(gridColumn(w, "DataGrid2", 0), QStringList{"P50"});
        typeInto(w, "Text2", "jabon");
        // The group 50% is still chosen, yet products of another group appear: the text search
        // looks through all of them. It also ignores capitals.
        QCOMPARE(gridColumn(w, "DataGrid2", 1), (QStringList{"champu con jabon", "JABON NEUTRO"}));
        typeInto(w, "Text2", "");
        // An empty text lists every product, all six of the fixture, including B, whose group does
        // not exist.
        QCOMPARE(gridColumn(w, "DataGrid2", 0).size(), 6);
        typeInto(w, "Text2", "jabon");
        // A pick on the description takes the row's code.
        clickCell(w, "DataGrid2", 1, 1);
        QCOMPARE(box(w, "Text_codigo")->text(), QString("JAB01"));
        QVERIFY(box(w, "Text_codigo")->hasFocus());
        // A keyboard move in the grid picks too.
        auto *g = ctl<QTableView>(w, "DataGrid2");
        g->setFocus(Qt::MouseFocusReason);
        // The click above left row 1 current, so one step up reaches row 0 and its code, JAB02.
        QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(box(w, "Text_codigo")->text(), QString("JAB02"));
        clickOn(w, "boton_vista_previa");
        QVERIFY(box(w, "Text2")->hasFocus());
    }

    void procedurePanel()
    {
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, procedimiento, "
                            "subtotal, iva, total) values (1, 'Uno', 1, 0, 1), "
                            "(2, 'Dos', 2, 0, 2), (10, 'Diez', 10, 0, 10), (12, 'Doce', 12, 0, "
                            "12), (21, 'Veintiuno', 21, 0, 21), (100, 'Cien', 100, 0, 100)");
        QWidget *w = abrirCotizacion();
        clickOn(w, "Command4");
        QVERIFY(visible(w, "Frame_Procedimientos"));
        QVERIFY(box(w, "Text_NProcedimiento")->hasFocus());
        // Numbers are sorted as numbers; as text, 10 and 100 would come before 2.
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 0),
                 (QStringList{"1", "2", "10", "12", "21", "100"}));
        auto *m = ctl<QTableView>(w, "DataGrid_Procedimientos")->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("NºProcedimiento"));
        QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QString("TOTAL"));
        typeInto(w, "Text_Nu_Procedimiento", "1");
        // The filter matches the digit anywhere in the number, so 21 stays and 2 goes.
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 0),
                 (QStringList{"1", "10", "12", "21", "100"}));
        typeInto(w, "Text_NProcedimiento", "ie");
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 1), (QStringList{"Diez", "Cien"}));
        clickOn(w, "Command11");
        QVERIFY(!visible(w, "Frame_Procedimientos"));
        clickOn(w, "Command4");
        // Opening the panel again lists all six procedures, although the text of the last search
        // is still in its box and no longer applies.
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 0).size(), 6);
        QCOMPARE(box(w, "Text_NProcedimiento")->text(), QString("ie"));
    }

    void deletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("borra");
        // Blanks around the number are dropped, so this row does delete quotation 12.
        QTest::newRow("its number") << " 12 " << true;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("number after letters") << "12abc" << false;
        QTest::newRow("no such quotation") << "999" << false;
    }
    // Deletes by typed number after a confirmation. Lines and header go together or not at all,
    // and the counter does not move back, so a deleted number is not handed out again.
    void deletion()
    {
        QFETCH(QString, typed);
        QFETCH(bool, borra);
        // The rows under 0 are there because text that is not a number easily turns into 0:
        // letters or an empty box must not delete that quotation.
        TestDatabases::exec("insert into cotizaciones (nu_cotizacion, cod_producto) values "
                            "(12, 'a'), (12, 'b'), (12, 'c'), (0, 'cero')");
        TestDatabases::exec("insert into cotizaciones_pc (nu_cotizacion, total) values (12, 1), "
                            "(0, 1)");
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "Command5");
        QVERIFY(visible(w, "Frame_MP"));
        QVERIFY(typeHere(w, "Text_datos_EP", typed));
        enterOn(w, "Text_datos_EP");
        QVERIFY(ctl(w, "Command8")->hasFocus());
        boxes.answerYes();
        clickOn(w, "Command8");
        // The confirmation comes first in every row, even for text that can't be a number; the
        // second box tells the outcome.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes.boxes()[0].titulo, QString("confirmar"));
        QCOMPARE(boxes.last().prompt,
                 borra ? QString("El Registro fue Eliminado Satisfactoriamente")
                       : QString("No se ha encontrado un registro con ese codigo, vuelva a "
                                 "intentarlo"));
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        QCOMPARE(valor("select count(*) from cotizaciones where nu_cotizacion=12").toInt(),
                 borra ? 0 : 3);
        QCOMPARE(valor("select count(*) from cotizaciones_pc where nu_cotizacion=12").toInt(),
                 borra ? 0 : 1);
        QCOMPARE(valor("select count(*) from cotizaciones where nu_cotizacion=0").toInt(), 1);
        QCOMPARE(valor("select count(*) from cotizaciones_pc where nu_cotizacion=0").toInt(), 1);
        QCOMPARE(contador(), 41);
        QVERIFY(visible(w, "Frame_MP"));
        // The panel stays open with the text as typed, blanks included, so the trimming affects
        // the search and not the box.
        QCOMPARE(box(w, "Text_datos_EP")->text(), typed);
    }

    void procedureExpansion_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<double>("precioA");
        QTest::addColumn<double>("precioB");
        QTest::newRow("level 2") << "Image_p3" << 12.0 << 6.0;
        QTest::newRow("level 0") << "Image_p1" << 10.0 << 5.0;
    }
    // Picking a procedure adds its products to the quotation as ordinary lines. Codes and
    // quantities come from the procedure, but prices come from the products at the level chosen in
    // the window.
    void procedureExpansion()
    {
        QFETCH(QString, nivel);
        QFETCH(double, precioA);
        QFETCH(double, precioB);
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, procedimiento, "
                            "subtotal, iva, total) values (5, 'Cinco', 99, 9, 108), "
                            "(6, 'Seis', 1, 0, 1)");
        // The 99 stored as price must not show up in any line. GONE has no product behind it, and
        // procedure 6 lists it first to show that the lines after it are still added.
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, cod_producto, "
                            "cantidad, precio) values (5, 'A', 2, 99), (5, 'B', 1, 99), "
                            "(6, 'GONE', 1, 1), (6, 'B', 3, 1)");
        ScriptedBoxes boxes;
        QWidget *w = abrirCotizacion();
        clickOn(w, "boton_nuevo");
        linea(w, "JAB01", "1");
        // Chosen after the JAB01 line, whose price is the same at every level, so the totals
        // change with the procedure's products alone.
        clickOn(w, nivel);
        box(w, "Text_Datos_1")->setText("Ana");
        box(w, "Text_Datos_3")->setText("555");
        clickOn(w, "Command4");
        // A pick on the name cell takes that row's procedure.
        clickCell(w, "DataGrid_Procedimientos", 0, 1);
        QVERIFY(!visible(w, "Frame_Procedimientos"));
        QCOMPARE(boxes.count(), 0);
        auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0]["cod_producto"].toString(), QString("JAB01"));
        const QVariantMap a = rows[1], b = rows[2];
        QCOMPARE(a["cod_producto"].toString(), QString("A"));
        QCOMPARE(a["precio"].toDouble(), precioA);
        QCOMPARE(a["cantidad"].toDouble(), 2.0);
        QCOMPARE(a["subtotal"].toDouble(), 2 * precioA);
        // iva holds the rate and iva_ind the same rate as text, while iva_ind2 is the amount: at
        // level 2, 24 × 12 / 100 = 2.88.
        QCOMPARE(a["iva"].toDouble(), 12.0);
        QCOMPARE(a["iva_ind"].toString(), QString("12"));
        QCOMPARE(a["iva_ind2"].toDouble(), 2 * precioA * 12 / 100);
        QCOMPARE(a["base"].toDouble(), 2 * precioA);
        // A taxed line has a zero in exento and an exempt one has a zero in base. A null would
        // also read as 0.0, so it is ruled out first.
        QVERIFY(!a["exento"].isNull());
        QCOMPARE(a["exento"].toDouble(), 0.0);
        QCOMPARE(a["categoria"].toString(), QString("VACUNAS"));
        QCOMPARE(a["garantia"].toString(), QString("GA"));
        QCOMPARE(a["nu_factura"].toInt(), 42);
        // Key and payment are still null because they are written when the quotation is charged or
        // saved; name and telephone are copied from the boxes at once.
        QVERIFY(a["cedula"].isNull());
        QVERIFY(a["modo_pago"].isNull());
        QCOMPARE(a["nombre"].toString(), QString("Ana"));
        QCOMPARE(a["telefono"].toString(), QString("555"));
        QCOMPARE(a["numero_cheque"].toString(), QString("0"));
        QVERIFY(!a["banco"].isNull() && !a["mascota"].isNull());
        QCOMPARE(b["precio"].toDouble(), precioB);
        QCOMPARE(b["iva_ind"].toString(), QString("(E)"));
        QCOMPARE(b["iva_ind2"].toDouble(), 0.0);
        QCOMPARE(b["exento"].toDouble(), precioB);
        QVERIFY(!b["base"].isNull());
        QCOMPARE(b["base"].toDouble(), 0.0);
        // Its group is gone: no group name.
        QCOMPARE(b["categoria"].toString(), QString());
        // At level 2 this is 40 + 24 + 6 = 70 with VAT 2.88, total 72.88; at level 0 it is 65,
        // 2.40 and 67.40. B is exempt and adds nothing to the VAT.
        const double sub = 40 + 2 * precioA + precioB, iva = 2 * precioA * 12 / 100;
        QCOMPARE(label(w, "label_subtotal"), moneda(sub));
        QCOMPARE(label(w, "Label_iva"), moneda(iva));
        QCOMPARE(label(w, "Label_total"), moneda(sub + iva));
        QCOMPARE(gridColumn(w, "DataGrid1", 0).size(), 3);

        // Twice gives the lines twice; a vanished code is skipped and named.
        clickOn(w, "Command4");
        clickCell(w, "DataGrid_Procedimientos", 0, 0);
        clickOn(w, "Command4");
        clickCell(w, "DataGrid_Procedimientos", 1, 2);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("El número del código no existe: GONE"));
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString("BUSQUEDA DE PROCEDIMIENTOS"));
        rows = buffer(ventana);
        QStringList codigos;
        for (const auto &r : rows)
            codigos << r["cod_producto"].toString();
        // Nothing is merged: A and B appear again as new lines, and the final B comes from
        // procedure 6, with its quantity of 3.
        QCOMPARE(codigos, (QStringList{"JAB01", "A", "B", "A", "B", "B"}));
        QCOMPARE(rows.last()["cantidad"].toDouble(), 3.0);
    }
};

// Supplies main() and runs the slots. The moc include has to come after the class, because the
// class is declared in this source and the generated code needs its full definition.
QTEST_MAIN(TstFormCotizacion)
#include "tst_form_cotizacion.moc"
