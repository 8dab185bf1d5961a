// What every document window refuses to store: a line of a quantity that is
// no positive number, a discount beyond the price, a negative price, a price,
// discount or quantity that is not one number or that the line's columns do
// not hold, and a document without lines; and the one source of a stored document's totals.
// The sales window is driven beside the quotation, procedure and credit-note
// windows, each with its own rows of the same tables of cases.
#include "Conversiones.h"
#include "Historia.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "RecordingFiscal.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "VentanaDocumento.h"
#include "mdFPCtrl.h"

#include <QComboBox>
#include <QTextEdit>

using Conversiones::moneda;
using namespace Ventana;

namespace {

// The data functions that check what a line accepts loop over these names and add each case once
// per window. The same names open the window, pick its buffer and fill the ventana column of
// temp_venta, so a new entry also needs lineas() to find its lines.
const QStringList ventanas{"Form_venta", "Form_cotizacion", "Form_Procedimientos",
                           "Form_NotaCredito"};

// The window's own lines: the procedures keep theirs on the server.
QList<QVariantMap> lineas(const QString &ventana)
{
    // Rows come back in order of their id, so index 0 is the line entered first.
    if (ventana == "Form_Procedimientos")
        return filas("select * from procedimientos_temp order by id_procedimiento_temp");
    return buffer(ventana);
}

// The line chain as the clerk types it: code, Enter; the quantity box's
// proposed "1" replaced by the text; Enter; the discount; Enter; Enter on
// "Procesar" when it took the focus.
void entrar(QWidget *w, const QString &codigo, const QString &cantidad,
            const QString &descuento = QString())
{
    // The code box is selected whole before typing because this helper runs once per line of a
    // document, and a code left from the line before would otherwise stay in front of the new one.
    QLineEdit *c = box(w, "Text_codigo");
    c->setFocus(Qt::MouseFocusReason);
    c->selectAll();
    QTest::keyClicks(c, codigo);
    enterOn(w, "Text_codigo");
    QLineEdit *q = box(w, "Text_cantidad");
    // Focus in the quantity box shows that the code was found. A QVERIFY that fails in a helper
    // leaves only the helper: the row is marked failed, but the calling test goes on.
    QVERIFY(q->hasFocus());
    // One Backspace is enough for the proposed "1". An empty cantidad types nothing after it, so
    // the box really stays empty for the case that needs this.
    QTest::keyClick(q, Qt::Key_Backspace);
    QTest::keyClicks(q, cantidad);
    enterOn(w, "Text_cantidad");
    QLineEdit *d = box(w, "Text_descuento");
    // The cases of a refused quantity pass through here too: Enter in the quantity box has to move
    // on to the discount even for "abc". The refusal is expected later in the chain, and the focus
    // then goes back to the quantity.
    QVERIFY(d->hasFocus());
    d->selectAll();
    QTest::keyClick(d, Qt::Key_Backspace);
    QTest::keyClicks(d, descuento);
    enterOn(w, "Text_descuento");
    auto *p = ctl<QPushButton>(w, "Boton_Procesar");
    // Enter is pressed on the button only if the chain arrived there. When an earlier step kept or
    // took back the focus, a Return sent anyway would process the line a second way and could
    // raise another box.
    if (p->hasFocus())
        QTest::keyClick(p, Qt::Key_Return);
}

QWidget *nuevo(const QString &ventana)
{
    // The window is opened and a new document started in it, which is the state where the tests
    // can type a code.
    QWidget *w = abrir(ventana);
    clickOn(w, "boton_nuevo");
    return w;
}

// What a refused save must have left on the server; empty when nothing.
QString cambios()
{
    // Two kinds of trace are gathered: rows in tables that init() resets, and counters or stock
    // that differ from the values init() sets. Working lines, in temp_venta or
    // procedimientos_temp, are left out because they are not a stored document.
    QStringList c;
    for (const char *t :
         {"facturas", "ventas", "venta_productos", "pagos", "libro_ventas", "propietarios",
          "facturas_fpc", "facturasporcobrar", "cotizaciones", "cotizaciones_pc", "procedimientos",
          "procedimientos_pc", "inventario_fiscal"})
        if (valor(QString("select count(*) from %1").arg(t)).toInt() != 0)
            c << t;
    // A saved invoice takes the number after the stored one, 56 giving 57, so a moved counter
    // shows up even when no row was left. This number and those below repeat the ones in init()
    // and must change with them.
    if (valor("select numero from nu_factura").toInt() != 56)
        c << "nu_factura";
    if (valor("select numero from nu_cotizacion").toInt() != 41)
        c << "nu_cotizacion";
    if (valor("select numero from nu_procedimiento").toInt() != 11)
        c << "nu_procedimiento";
    if (valor("select numero from nu_facturaporcobrar").toInt() != 30)
        c << "nu_facturaporcobrar";
    // The credit note's counter is a column of configuracion, not a table of its own like the
    // others.
    if (valor("select nu_notacredito from configuracion").toInt() != 8)
        c << "nu_notacredito";
    // Only P1 is looked at, because it is the one product that documentWithoutLinesIsRefused
    // enters.
    if (valor("select cantidad from productos where cod_producto='P1'").toDouble() != 10)
        c << "stock";
    // The names are joined so that a failed comparison with the empty string prints which tables
    // or counters were touched.
    return c.join(", ");
}

// The three labels of the totals.
QStringList etiquetas(QWidget *w)
{
    // The order subtotal, VAT, total is the one totalsHaveOneSource uses to build its expected
    // labels.
    return {label(w, "label_subtotal"), label(w, "Label_iva"), label(w, "Label_total")};
}

// Saves the document of a window the way its clerk does; the sale is
// accepted. An owner already registered is the customer, so that no owner
// row is the sign of a write.
void guardar(QWidget *w, ScriptedBoxes &boxes, const QString &camino)
{
    // The cash of 1000 covers the largest total of the tables of cases, 299,99 + 48 = 347,99. A
    // camino that matches no branch saves nothing and raises no box.
    if (camino == "venta") {
        clickOn(w, "boton_cobrar");
        Gui::type(box(w, "Text_Datos_0"), "123");
        enterOn(w, "Text_Datos_0");
        Gui::type(box(w, "Text_efectivo"), "1000");
        enterOn(w, "Text_efectivo");
        clickOn(w, "boton_aceptar");
    } else if (camino == "porCobrar") {
        // The answer is set before the click, because a question raised by the click is put while
        // clickOn is still running. The two saves below follow the same order.
        boxes.answerYes();
        clickOn(w, "Boton_mover");
        QTest::keyClicks(box(w, "Text_Datos_PorCobrar_0"), "V-123");
        enterOn(w, "Text_Datos_PorCobrar_0");
        clickOn(w, "botonctaporcobrar");
    } else if (camino == "cotizacion") {
        // The quotation ends with the same button as the pending invoice, but here no Enter is
        // sent in the key's box first.
        boxes.answerYes();
        clickOn(w, "Boton_guardar");
        QTest::keyClicks(box(w, "Text_Datos_PorCobrar_0"), "V-123");
        clickOn(w, "botonctaporcobrar");
    } else if (camino == "procedimiento") {
        // A procedure is saved under a typed name and asks for no customer, so this path works
        // without an owner registered.
        boxes.answerYes();
        clickOn(w, "Boton_guardar");
        typeInto(w, "Text_procedimiento", "Plan");
        clickOn(w, "botonctaporcobrar");
    } else if (camino == "nota") {
        // The note takes the customer's key in the first box and the number of the invoice it goes
        // against in box 4; both are filled before ACEPTAR.
        clickOn(w, "boton_cobrar");
        typeInto(w, "Text_Datos_0", "123");
        typeInto(w, "Text_Datos_4", "5");
        clickOn(w, "boton_aceptar");
    }
}

} // namespace

// The tests are driven by tables: a _data function crosses its cases with the windows or with the
// ways of saving, and init() rebuilds the database and the fiscal recorder before each row. No row
// may therefore count on what another one stored.
class TstEntradaDocumentos : public QObject
{
    Q_OBJECT
    std::shared_ptr<RecordingFiscal> m_fiscal;

private slots:
    // Runs once, before the first init(). The windows have to be registered here because the tests
    // open them by name.
    void initTestCase()
    {
        prepararPruebas();
        registerSalesWindows();
    }
    // Runs before every data row, not once per test function. The values set here are the ones
    // cambios() and the expected totals are worked out from.
    void init()
    {
        TestDatabases::reset({"productos",
                              "categoria",
                              "iva",
                              "precios",
                              "configuracion",
                              "nu_factura",
                              "nu_cotizacion",
                              "nu_procedimiento",
                              "nu_facturaporcobrar",
                              "facturas",
                              "ventas",
                              "venta_productos",
                              "pagos",
                              "libro_ventas",
                              "propietarios",
                              "facturas_fpc",
                              "facturasporcobrar",
                              "cotizaciones",
                              "cotizaciones_pc",
                              "procedimientos",
                              "procedimientos_pc",
                              "procedimientos_temp",
                              "inventario_fiscal",
                              "servicios_proveedores",
                              "temp_venta",
                              "temp_servicios_proveedores",
                              "temp_pagos"});
        // The prints kept on the workstation are outside the reset above. Opening the sales window
        // sends what is kept, so one left by an earlier row would reach this row's recorder or
        // raise a box that the test does not expect.
        TestDatabases::exec("delete from temp_impresion_pendiente", false);
        // The expected VAT of totalsHaveOneSource rests on this rate: 299,99 at 16% is 47,9984,
        // stored as 48,00.
        TestDatabases::exec("update iva set por_iva=16");
        // With fiscal at 1, the empty recorder that documentWithoutLinesIsRefused asks for means
        // something; totalsHaveOneSource sets it to 0 for itself.
        TestDatabases::exec("update configuracion set fiscal=1, nu_notacredito=8");
        TestDatabases::exec("update nu_factura set numero=56");
        TestDatabases::exec("update nu_cotizacion set numero=41");
        TestDatabases::exec("update nu_procedimiento set numero=11");
        // Deleting and inserting leaves exactly one row whatever was there, while an update would
        // change nothing in an empty table.
        TestDatabases::exec("delete from nu_facturaporcobrar");
        TestDatabases::exec("insert into nu_facturaporcobrar (numero) values (30)");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0)");
        // The four prices of a product are equal, so the expected amounts do not depend on which
        // of them a window takes. P2 and P5 are exempt and the others taxed, which is what the
        // mixed documents need.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values "
            "('P1', 'Vacuna', 'VACUNA', 40, 10, 'NO', 100, 100, 100, 100, 1, '', 1), "
            "('P2', 'Gasa', 'GASA', 5, 10, 'SI', 40, 40, 40, 40, 1, '', 1), "
            "('P3', 'Collar', 'COLLAR', 5, 10, 'NO', 33.33, 33.33, 33.33, 33.33, 1, '', 1), "
            "('P4', 'Pipeta', 'PIPETA', 1, 10, 'NO', 3.33, 3.33, 3.33, 3.33, 1, '', 1), "
            "('P5', 'Alimento', 'ALIMENTO', 0, 10, 'SI', 0.99, 0.99, 0.99, 0.99, 1, '', 1), "
            "('P6', 'Torunda', 'TORUNDA', 0, 10, 'NO', 1, 1, 1, 1, 1, '', 1)");
        login();
        sesion().Id_Usuario = 3;
        // The test keeps its own pointer to the recorder it installs, and through it reads later
        // which fiscal calls were made.
        m_fiscal = std::make_shared<RecordingFiscal>();
        mdFPCtrl::instalar(m_fiscal);
    }
    // Runs after each row, a failed one included, so windows left open by an early return are
    // closed here. They go first, before the recorder is taken away from under them.
    void cleanup()
    {
        closeAll();
        mdFPCtrl::instalar(nullptr);
        m_fiscal.reset();
    }

    // A quantity is one number above 0, with the decimal comma, that the
    // line's columns hold, its amount included.
    void quantityIsAPositiveNumber_data()
    {
        QTest::addColumn<QString>("ventana");
        // P1 costs 100 and serves the cases about the text typed; P7, inserted by the test itself,
        // serves the cases about the size of the amount.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<double>("leida"); // 0: refused
        for (const QString &v : ventanas) {
            // The window's name starts each row's name, so rows stay distinct and a failure tells
            // which window it came from.
            const QByteArray n = v.toLatin1();
            QTest::newRow(n + " letters") << v << "P1"
                                          << "abc" << 0.0;
            QTest::newRow(n + " negative") << v << "P1"
                                           << "-2" << 0.0;
            QTest::newRow(n + " zero") << v << "P1"
                                       << "0" << 0.0;
            QTest::newRow(n + " trailing letter") << v << "P1"
                                                  << "2x" << 0.0;
            // A reading that stops at the first letter would take this as 5 and write a line; the
            // whole text has to be a number.
            QTest::newRow(n + " trailing letters") << v << "P1"
                                                   << "5abc" << 0.0;
            QTest::newRow(n + " several numbers") << v << "P1"
                                                  << "5,5,5" << 0.0;
            // As a floating-point text this would read as 100, a positive quantity, so the
            // notation itself has to be refused.
            QTest::newRow(n + " an exponent") << v << "P1"
                                              << "1e2" << 0.0;
            // Quantities go down to thousandths. The fourth decimal is refused, not rounded to
            // 1,000 or 1,001.
            QTest::newRow(n + " four decimals") << v << "P1"
                                                << "1,0005" << 0.0;
            QTest::newRow(n + " beyond its column") << v << "P1"
                                                    << "123456789012" << 0.0;
            // The price of 5 000 000 000 000 is 5 x 10^14 cents; times 20 000 thousandths it makes
            // 10^19, more than a signed 64-bit integer holds (about 9,22 x 10^18). The line must
            // be refused, not stored with a wrapped amount.
            QTest::newRow(n + " an amount beyond what a line holds") << v << "P7"
                                                                     << "20" << 0.0;
            QTest::newRow(n + " empty") << v << "P1"
                                        << "" << 0.0;
            QTest::newRow(n + " comma") << v << "P1"
                                        << "2,5" << 2.5;
            // Above 0 is the only lower limit: half a unit of P1 is a line of 50.
            QTest::newRow(n + " below one") << v << "P1"
                                            << "0,5" << 0.5;
            // The counterpart of the case of 20: 5 x 10^14 cents times 2 000 thousandths is 10^18,
            // which still fits, so a line of 10 000 000 000 000 is accepted.
            QTest::newRow(n + " a large amount") << v << "P7"
                                                 << "2" << 2.0;
        }
    }
    // Accepted and refused rows share the typing and part only at the checks: leida above 0
    // expects one line and no box, 0 expects one box and no line.
    void quantityIsAPositiveNumber()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, codigo);
        QFETCH(QString, cantidad);
        QFETCH(double, leida);
        // A price whose amount in cents times a quantity in thousandths
        // overflows past 9.2 billion billions: 20 of it is more than a line holds.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values ('P7', 'Equipo', 'EQUIPO', 0, 100, 'SI', 5000000000000, 5000000000000, "
            "5000000000000, 5000000000000, 1, '', 1)");
        // Must agree with the price inserted above for P7 and with that of P1 in init(), since the
        // expected subtotal is worked out from it.
        const double precio = codigo == "P7" ? 5000000000000.0 : 100.0;
        ScriptedBoxes boxes;
        QWidget *w = nuevo(ventana);
        entrar(w, codigo, cantidad);
        // The local filas hides the helper of the same name for the rest of this function.
        const auto filas = lineas(ventana);
        if (leida > 0) {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(filas.size(), 1);
            QCOMPARE(filas[0]["cantidad"].toDouble(), leida);
            // For "2,5" of P1 this is 100 x 2,5 = 250; a comma that was dropped or cut the number
            // short would give 2500 or 200.
            QCOMPARE(filas[0]["subtotal"].toDouble(), precio * leida);
            return;
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("La cantidad indicada no es válida"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Verificación de la Información"));
        // The refused text stays in the box, with the focus on it, so that the clerk can correct
        // it without typing the line again.
        QVERIFY(box(w, "Text_cantidad")->hasFocus());
        QCOMPARE(box(w, "Text_cantidad")->text(), cantidad);
        QCOMPARE(filas.size(), 0);
    }

    // No line has a negative price: a discount from 0 up to the price, and
    // a price a privileged user types, of 0 or more.
    void priceAndDiscountOfALine_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("precio"); // empty: as proposed, 100
        QTest::addColumn<QString>("descuento");
        // The mark for a refusal is -1 and not 0, because 0 is a valid unit price here: a discount
        // of the whole price.
        QTest::addColumn<double>("unitario"); // -1: refused
        for (const QString &v : ventanas) {
            const QByteArray n = v.toLatin1();
            QTest::newRow(n + " negative discount") << v << ""
                                                    << "-5" << -1.0;
            // One cent above the price of 100; with the next row it fixes the limit exactly, 100
            // accepted and 100,01 refused.
            QTest::newRow(n + " discount above the price") << v << ""
                                                           << "100,01" << -1.0;
            QTest::newRow(n + " discount of the whole price") << v << ""
                                                              << "100" << 0.0;
            QTest::newRow(n + " discount with comma") << v << ""
                                                      << "0,5" << 99.5;
            QTest::newRow(n + " negative price") << v << "-5"
                                                 << "" << -1.0;
            // The limit is the price typed, not the one proposed: 30 would pass against 100 but is
            // more than 20.
            QTest::newRow(n + " discount above a typed price") << v << "20"
                                                               << "30" << -1.0;
            // The line keeps the price less its discount, 20 - 5 = 15, in its precio column.
            QTest::newRow(n + " typed price") << v << "20"
                                              << "5" << 15.0;
            QTest::newRow(n + " a price of letters") << v << "abc"
                                                     << "" << -1.0;
            QTest::newRow(n + " a price of several numbers") << v << "5,5,5"
                                                             << "" << -1.0;
            QTest::newRow(n + " a price with an exponent") << v << "1e2"
                                                           << "" << -1.0;
            QTest::newRow(n + " a price beyond its column") << v << "123456789012345"
                                                            << "" << -1.0;
            QTest::newRow(n + " a discount of letters") << v << ""
                                                        << "abc" << -1.0;
            QTest::newRow(n + " a discount of several numbers") << v << ""
                                                                << "5,5,5" << -1.0;
            // Read as a floating-point number this would be 10, well within the price, so only the
            // check of the notation refuses it.
            QTest::newRow(n + " a discount with an exponent") << v << ""
                                                              << "1e1" << -1.0;
            QTest::newRow(n + " a discount with trailing letters") << v << ""
                                                                   << "5abc" << -1.0;
        }
    }
    // A bad price is refused at its own Enter, before the quantity is reached, and a bad discount
    // at the discount's. The test follows the chain up to the box that refused and stops there.
    void priceAndDiscountOfALine()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, precio);
        QFETCH(QString, descuento);
        QFETCH(double, unitario);
        // Set before the window is opened, so that the user already has the level that may type a
        // price.
        sesion().Nivel_Usuario = "Privilegiado";
        ScriptedBoxes boxes;
        QWidget *w = nuevo(ventana);
        QLineEdit *c = box(w, "Text_codigo");
        c->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(c, "P1");
        enterOn(w, "Text_codigo");
        // The box whose Enter refused the amount.
        QString rechazada;
        if (!precio.isEmpty()) {
            // The price is typed after the code's Enter, since finding the product fills this box
            // with the proposed price and would overwrite anything typed earlier.
            typeInto(w, "Text_Precio", precio);
            enterOn(w, "Text_Precio");
            if (boxes.count() > 0)
                rechazada = "Text_Precio";
        }
        if (rechazada.isEmpty()) {
            QVERIFY(box(w, "Text_cantidad")->hasFocus());
            // The proposed quantity of 1 is left as it is; these cases vary only the price and the
            // discount.
            enterOn(w, "Text_cantidad");
            QLineEdit *d = box(w, "Text_descuento");
            QVERIFY(d->hasFocus());
            d->selectAll();
            // The box is emptied even when the case has no discount, so an empty descuento means
            // an empty box and not whatever was proposed.
            QTest::keyClick(d, Qt::Key_Backspace);
            QTest::keyClicks(d, descuento);
            enterOn(w, "Text_descuento");
            if (boxes.count() > 0)
                rechazada = "Text_descuento";
            auto *p = ctl<QPushButton>(w, "Boton_Procesar");
            // After a refusal the button is left alone here; it is pressed on purpose further
            // down, once the box and the focus have been checked.
            if (rechazada.isEmpty() && p->hasFocus())
                QTest::keyClick(p, Qt::Key_Return);
        }
        const auto filas = lineas(ventana);
        if (unitario >= 0) {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(filas.size(), 1);
            // QCOMPARE allows a tiny relative difference between doubles, but none against 0, so
            // the discount of the whole price must leave exactly 0.
            QCOMPARE(filas[0]["precio"].toDouble(), unitario);
            return;
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("El monto indicado no es válido"));
        QCOMPARE(boxes.last().estilo, 16);
        QVERIFY2(box(w, rechazada)->hasFocus(), qPrintable(rechazada));
        // Processed anyway (the button pressed as it is), no line is written.
        ctl<QPushButton>(w, "Boton_Procesar")->setEnabled(true);
        // QTest sends no click to a disabled button, hence the enabling just before. Only the
        // absence of a line is checked, not whether this second try raises another box.
        QTest::mouseClick(ctl(w, "Boton_Procesar"), Qt::LeftButton);
        QCOMPARE(lineas(ventana).size(), 0);
    }

    // A typed code is compared exactly: the column ignores trailing blanks,
    // the lookup does not ("P1 " finds nothing).
    void codeIsComparedExactly_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("codigo");
        // Whether the code finds the product; the rows that do not are expected to leave the
        // description and the price empty.
        QTest::addColumn<bool>("hallado");
        for (const QString &v : ventanas) {
            const QByteArray n = v.toLatin1();
            QTest::newRow(n + " trailing blank") << v << "P1 " << false;
            // A lookup left to a case-insensitive comparison in the database would find P1 here.
            QTest::newRow(n + " lower case") << v << "p1" << false;
            QTest::newRow(n + " exact") << v << "P1" << true;
        }
    }
    void codeIsComparedExactly()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, codigo);
        QFETCH(bool, hallado);
        ScriptedBoxes boxes;
        QWidget *w = nuevo(ventana);
        QLineEdit *c = box(w, "Text_codigo");
        c->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(c, codigo);
        enterOn(w, "Text_codigo");
        // The focus moves to the quantity only for a product found, which is also what entrar()
        // relies on. Whether a code not found raises a box is not checked here.
        QCOMPARE(box(w, "Text_cantidad")->hasFocus(), hallado);
        // The window shows the descripcion column, "VACUNA", and not nombre_producto, "Vacuna".
        QCOMPARE(ctl<QTextEdit>(w, "Text_Producto")->toPlainText(),
                 hallado ? QString("VACUNA") : QString());
        QCOMPARE(box(w, "Text_Precio")->text(), hallado ? moneda(100) : QString());
    }

    // A document without lines is refused before anything is written: no
    // header, line, counter, owner, stock, journal or fiscal call.
    void documentWithoutLinesIsRefused_data()
    {
        QTest::addColumn<QString>("ventana");
        // One of the ways of saving that guardar() knows. The sales window has two, the sale and
        // the pending invoice, so it appears in two rows.
        QTest::addColumn<QString>("camino");
        QTest::newRow("sale") << "Form_venta"
                              << "venta";
        QTest::newRow("pending invoice") << "Form_venta"
                                         << "porCobrar";
        QTest::newRow("quotation") << "Form_cotizacion"
                                   << "cotizacion";
        QTest::newRow("procedure") << "Form_Procedimientos"
                                   << "procedimiento";
        QTest::newRow("credit note") << "Form_NotaCredito"
                                     << "nota";
    }
    void documentWithoutLinesIsRefused()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, camino);
        ScriptedBoxes boxes;
        QWidget *w = nuevo(ventana);
        // A line entered and cleared: the buttons of a document with lines,
        // none left. The note's last line goes from under the window.
        entrar(w, "P1", "1");
        // Proves that a line was really there; without it the test could pass on a window that
        // never had one.
        QCOMPARE(lineas(ventana).size(), 1);
        if (camino == "nota") {
            // The row is deleted in the workstation's database without the window being told, so
            // its buttons stay as for a document with a line. The refusal has to come from looking
            // at the lines when saving.
            TestDatabases::exec("delete from temp_venta", false);
        } else {
            boxes.answerYes();
            clickOn(w, "Command1");
            QCOMPARE(lineas(ventana).size(), 0);
        }
        // Clearing the lines may already have raised a box, so only those that come after this
        // count belong to the save.
        const int antes = boxes.count();
        guardar(w, boxes, camino);
        QVERIFY2(boxes.count() > antes, "no box");
        QCOMPARE(boxes.last().prompt, QString("El documento no tiene productos"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Verificación de la Información"));
        // No owner is registered in this test, so a customer written before the lines were checked
        // would show up here as propietarios.
        QCOMPARE(cambios(), QString());
        // Nothing may reach the printer either, since a printed document cannot be undone by
        // rolling back the database.
        QCOMPARE(m_fiscal->summary(), QStringList());
    }

    // Whatever the lines, a stored document's header, the totals stamped
    // on its lines and the labels shown when it was saved say the same.
    void totalsHaveOneSource_data()
    {
        QTest::addColumn<QString>("camino");
        // Quantities and discounts are written with the decimal comma, as typed. The last colon is
        // kept when there is no discount, and that part is then an empty text.
        QTest::addColumn<QStringList>("lineas");    // code:quantity:discount
        QTest::addColumn<QList<double>>("totales"); // subtotal, VAT
        // Totals worked by hand from the products of init(). In "discounts", 2 x 90 + 39,50 + 30 =
        // 249,50, and the VAT is 16% of the taxed 210, that is 33,60. In "awkward", the taxed base
        // is 5,00 + 3 x 0,33 = 5,99, whose VAT of 0,9584 becomes 0,96. In "a discount of a cent",
        // 33,32 x 1,5 = 49,98 and its VAT of 7,9968 becomes 8,00.
        const QList<std::tuple<const char *, QStringList, QList<double>>> juegos{
            // The VAT of the rate on its base, to the cent: 47,9984 is 48,00.
            {"taxed", {"P1:2:", "P3:3:"}, {299.99, 48}},
            {"exempt", {"P2:1:", "P2:2,5:"}, {140, 0}},
            {"both", {"P1:1:", "P2:1:"}, {140, 16}},
            {"discounts", {"P1:2:10", "P2:1:0,5", "P3:1:3,33"}, {249.5, 33.6}},
            // Each line to the cent as the printer rounds it: 3,33 x 1,5 is
            // 5,00, 0,99 x 0,5 is 0,50, 1,00 x 0,333 is 0,33.
            {"awkward",
             {"P4:1,5:", "P5:0,5:", "P5:0,5:", "P6:0,333:", "P6:0,333:", "P6:0,333:"},
             {6.99, 0.96}},
            {"a discount of a cent", {"P3:1,5:0,01"}, {49.98, 8}},
        };
        // Each set of lines is saved in each of the five ways, so the windows are held to the same
        // totals for the same lines.
        for (const char *c : {"venta", "porCobrar", "cotizacion", "procedimiento", "nota"})
            for (const auto &[nombre, l, t] : juegos)
                QTest::newRow(QByteArray(c) + " " + nombre) << QString(c) << l << t;
    }
    void totalsHaveOneSource()
    {
        QFETCH(QString, camino);
        // This variable hides the helper lineas() within the test, which reads the stored rows
        // with filas() instead.
        QFETCH(QStringList, lineas);
        QFETCH(QList<double>, totales);
        const QString ventana = camino == "venta" || camino == "porCobrar" ? "Form_venta"
                                : camino == "cotizacion"                   ? "Form_cotizacion"
                                : camino == "procedimiento"                ? "Form_Procedimientos"
                                                                           : "Form_NotaCredito";
        TestDatabases::exec("update configuracion set fiscal=0");
        // guardar() types this owner's key as "123" or "V-123" depending on the window; the row
        // must exist before the save.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre) values ('V-123', 'Ana')");
        ScriptedBoxes boxes;
        QWidget *w = nuevo(ventana);
        for (const QString &l : lineas)
            entrar(w, l.section(':', 0, 0), l.section(':', 1, 1), l.section(':', 2, 2));
        // No line of these sets may be refused: a missing one would make every total below differ
        // for a reason of its own.
        QCOMPARE(boxes.count(), 0);
        // The labels as the clerk sees them when saving.
        box(w, "Text_codigo")->setFocus(Qt::MouseFocusReason);
        // The total is not in the table of cases; it is the sum of the two, 299,99 + 48 = 347,99
        // for "taxed".
        const double s = totales[0], v = totales[1];
        const QStringList mostradas{moneda(s), moneda(v), moneda(s + v)};
        QCOMPARE(etiquetas(w), mostradas);
        guardar(w, boxes, camino);
        // A save may end with a box or without one, but the last may not contain "no" anywhere,
        // even inside another word. A message of success reworded with those letters would fail
        // here.
        QVERIFY2(boxes.count() == 0 || !boxes.last().prompt.contains("no"),
                 qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        // The credit note has no header checked; its totals are compared through the labels and
        // the stamps in the buffer.
        const QString cabecera = camino == "venta"           ? "facturas"
                                 : camino == "porCobrar"     ? "facturas_fpc"
                                 : camino == "cotizacion"    ? "cotizaciones_pc"
                                 : camino == "procedimiento" ? "procedimientos_pc"
                                                             : QString();
        if (!cabecera.isEmpty()) {
            // Adding 0e0 turns the decimal column into a floating-point value on the server, so
            // the row brings a number that compares directly with the expected double.
            const auto h =
                filas("select subtotal+0e0 as s, iva+0e0 as v, total+0e0 as t from " + cabecera);
            QCOMPARE(h.size(), 1);
            QCOMPARE(h[0]["s"].toDouble(), s);
            QCOMPARE(h[0]["v"].toDouble(), v);
            QCOMPARE(h[0]["t"].toDouble(), s + v);
        }
        // The stamps of the lines: on the server where the lines are stored
        // with them, and in the buffer.
        const QString tablaLineas = camino == "porCobrar"    ? "facturasporcobrar"
                                    : camino == "cotizacion" ? "cotizaciones"
                                                             : QString();
        // Only the pending invoice and the quotation have their stored lines read here; the other
        // ways start from an empty list.
        QList<QVariantMap> sellos = tablaLineas.isEmpty()
                                        ? QList<QVariantMap>()
                                        : filas("select sub_final+0e0 as sub_final, "
                                                "iva_final+0e0 as iva_final from " +
                                                tablaLineas);
        // The buffer's rows are added to those of the server, so one loop checks both. The false
        // asks the workstation's database, and the window's name keeps out lines of other windows.
        if (camino != "procedimiento")
            sellos += filas("select sub_final+0e0 as sub_final, iva_final+0e0 as iva_final "
                            "from temp_venta where ventana=?",
                            false, {ventana});
        // Without this, an empty list would let the loop below pass with nothing compared. The
        // procedure is excepted, as no stamps are read for it.
        QVERIFY(camino == "procedimiento" || !sellos.isEmpty());
        // Each line carries the totals of the whole document and not its own share: in "taxed"
        // both lines say 299,99 and 48.
        for (const QVariantMap &r : sellos) {
            QCOMPARE(r["sub_final"].toDouble(), s);
            QCOMPARE(r["iva_final"].toDouble(), v);
        }
        // Saving must not recalculate or clear what the clerk was shown, so the labels are
        // compared again with the same texts.
        QCOMPARE(etiquetas(w), mostradas);
    }

    // Opening a document window, starting a document, typing a line and
    // the customer by key send as much for a short history as for a long
    // one: the window reads the rows it shows, never the history.
    void documentWindowsReadTheSameForAnyHistory_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("clave");  // typed in the charge frame's first box
        QTest::addColumn<QString>("nombre"); // the owner's name it shows
        QTest::newRow("quotation") << "Form_cotizacion"
                                   << "V-1"
                                   << "Nombre 1-Apellido";
        // No key is typed for the procedures, so the run ends after the line is entered.
        QTest::newRow("procedures") << "Form_Procedimientos" << QString() << QString();
        QTest::newRow("credit note") << "Form_NotaCredito"
                                     << "1"
                                     << "Nombre 1-Apellido";
    }
    void documentWindowsReadTheSameForAnyHistory()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, clave);
        QFETCH(QString, nombre);
        ScriptedBoxes boxes;
        // The first function is the work measured and the second undoes it, so that each size of
        // history is measured from the same starting point.
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                QWidget *w = nuevo(ventana);
                linea(w, "P1", "2");
                QCOMPARE(lineas(ventana).size(), 1);
                // Leaves only the lambda, as a failed QCOMPARE inside it would; the measurement
                // and the comparisons at the end still take place.
                if (clave.isEmpty())
                    return;
                clickOn(w, "boton_cobrar");
                typeInto(w, "Text_Datos_0", clave);
                if (ventana == "Form_cotizacion") // this frame looks the key up from box 2
                    typeInto(w, "Text_Datos_2", "");
                // Enter has to be sent in the box where the window looks the key up, box 2 for the
                // quotation and the first box for the credit note.
                enterOn(w, ventana == "Form_cotizacion" ? "Text_Datos_2" : "Text_Datos_0");
                QCOMPARE(box(w, "Text_Datos_1")->text(), nombre);
            },
            [] {
                // Unloading may leave the window's deletion pending until events are handled.
                // Forcing it here means the next run builds a new window and measures its opening
                // too.
                WindowRegistry::unloadAll();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // The line just typed is removed from both places where a window may keep it; a
                // leftover would be read by the next run and change what is counted.
                TestDatabases::exec("delete from procedimientos_temp");
                TestDatabases::exec("delete from temp_venta", false);
            });
        QCOMPARE(boxes.count(), 0);
        // The number of statements catches a query repeated per row of history, and the bytes
        // below catch a single query that brings more rows.
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        // Equal sizes alone would also hold for a window that always sends too much, so the amount
        // has a ceiling of its own.
        QVERIFY2(envios[0].bytes < 100000, qPrintable(QString::number(envios[0].bytes)));
    }
};

// The main function comes from this macro. The .moc file is included after it because the Q_OBJECT
// class is declared in a .cpp and its generated code needs the full declaration.
QTEST_MAIN(TstEntradaDocumentos)
#include "tst_entrada_documentos.moc"
