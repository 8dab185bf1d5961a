/*
 * Drives the Form_Procedimientos window through clicks and keys, then checks both what its boxes,
 * labels and grids show and what the database holds. Entered lines go to the procedimientos_temp
 * buffer, kept per workstation; a save copies them to procedimientos under a number and keeps that
 * number's sums and name in procedimientos_pc, while nu_procedimiento holds the last number given
 * out. The small functions at the top read those tables back or repeat a common sequence of
 * clicks. init puts the same products, VAT rate and counter in place before each run, and the
 * expected amounts and numbers below are worked out from them. Answers to message boxes are queued
 * in ScriptedBoxes before the click that raises the box.
 */
#include "Boton_Imagen.h"
#include "Conversiones.h"
#include "Form_Procedimientos.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Pegados.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "VentanaDocumento.h"

#include <QComboBox>
#include <QSettings>

using Conversiones::moneda;
using namespace Ventana;

namespace {

const QString ventana = QStringLiteral("Form_Procedimientos");

QWidget *abrirVentana()
{
    return abrir(ventana);
}

// The counter as stored, which is the last number used and not the next one: with 5 stored, a new
// procedure shows 6.
int contador()
{
    return valor("select numero from nu_procedimiento").toInt();
}

// Writes the workstation id to the settings file the application reads, so one process can play
// several workstations. The sync puts the value on disk at once, where another QSettings object
// can find it.
void estacion(const QString &id)
{
    QSettings s(WorkstationSettings::filePath(), QSettings::IniFormat);
    s.setValue("estacion/id", id);
    s.sync();
}

// This workstation's buffer rows, in order.
QList<QVariantMap> lineas(const QString &id = QStringLiteral("caja-1"))
{
    // Ordering by the row id keeps the lines in the order they were entered, which lets tests
    // address them by position.
    return filas("select * from procedimientos_temp where estacion=? "
                 "order by id_procedimiento_temp",
                 true, {id});
}

// Subtotal, VAT and total in that order, as the formatted text of the labels, so expected values
// go through moneda as well.
QStringList totales(QWidget *w)
{
    return {label(w, "label_subtotal"), label(w, "Label_iva"), label(w, "Label_total")};
}

// The save question answered Yes, the boxes as given, "ACEPTAR".
void guardar(ScriptedBoxes &boxes, QWidget *w, const QString &anexo, const QString &nombre)
{
    // The answer has to be waiting before the click, since the question comes up while the click
    // is still being handled. The two boxes can be filled only afterwards, and the last click does
    // the actual save.
    boxes.answerYes();
    clickOn(w, "Boton_guardar");
    typeInto(w, "Text_fpc", anexo);
    typeInto(w, "Text_procedimiento", nombre);
    clickOn(w, "botonctaporcobrar");
}

// A header as "subtotal/iva/total/name".
QString cabecera(int n)
{
    // Anything but exactly one header comes back as a count, such as "0 headers" or "2 headers",
    // so a missing or doubled header fails the comparison with a readable text instead of reading
    // a row that is not there.
    const auto h = filas("select * from procedimientos_pc where nu_procedimiento=?", true, {n});
    if (h.size() != 1)
        return QString("%1 headers").arg(h.size());
    // Numbers are written without trailing zeros, so 14.40 reads "14.4" and 6.00 reads "6";
    // expected strings must follow that. The name is filled in last, so a percent sign in it
    // cannot be taken for a place marker.
    return QString("%1/%2/%3/%4")
        .arg(h[0]["subtotal"].toDouble())
        .arg(h[0]["iva"].toDouble())
        .arg(h[0]["total"].toDouble())
        .arg(h[0]["procedimiento"].toString());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around
// every test and around every row of a table-driven one. A slot ending in _data only supplies rows
// to the slot of the same name.
class TstFormProcedimientos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepararPruebas(); }
    void init()
    {
        // saveStandsOrFallsWhole installs a trigger that refuses every header insert. Left in
        // place it would break the saves of whatever runs next, hence the call both here and in
        // cleanup.
        sinTrigger();
        // twoWorkstations leaves the settings file at "caja-2", so the id is put back before each
        // run; lineas() reads "caja-1" unless told otherwise.
        estacion("caja-1");
        TestDatabases::reset({"productos", "categoria", "iva", "precios", "nu_procedimiento",
                              "procedimientos", "procedimientos_pc", "procedimientos_temp"});
        // Expected VAT throughout is 12 % of the taxed lines.
        TestDatabases::exec("update iva set por_iva=12");
        // With the counter at 5, the first new procedure of a test is number 6.
        TestDatabases::exec("update nu_procedimiento set numero=5");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0), (2, 'ASEO', 0)");
        // Each product serves a case. T is taxed and has four different prices, so a price tells
        // which level was used; S is exempt; V has an empty exempt mark; C5 is taxed at a round 5;
        // J2 has "jabon" inside its description but not at its start. All have a stock of 0, which
        // does not stop a line from being entered.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values "
            "('T', 'Gravado', 'VACUNA', 4, 0, 'NO', 20, 21, 22, 23, 1, 'G', 1), "
            "('S', 'Exento', 'JABON', 2, 0, 'SI', 20, 20, 20, 20, 2, '', 1), "
            "('V', 'Sin marca', 'GASA', 2, 0, '', 20, 20, 20, 20, 2, '', 1), "
            "('C5', 'Cinco', 'JAULA', 1, 0, 'NO', 5, 5, 5, 5, 1, '', 1), "
            "('J2', 'Otro', 'champu de jabon', 1, 0, 'SI', 3, 3, 3, 3, 2, '', 1)");
        login();
    }
    // Runs after a failed test too, so neither a trigger nor an open window reaches the next one.
    void cleanup()
    {
        sinTrigger();
        closeAll();
    }

    // A row left in the buffer by an earlier session must neither be shown nor be deleted when the
    // window opens. The totals are empty text at this point, not a formatted zero, and entry and
    // saving stay disabled until a new procedure is begun.
    void loadShowsNothingUntilNew()
    {
        TestDatabases::exec("insert into procedimientos_temp (cod_producto, descripcion, "
                            "subtotal, estacion) values ('T', 'VIEJA', 20, 'caja-1')");
        QWidget *w = abrirVentana();
        QCOMPARE(w->windowTitle(), QString("Gestión de Procedimientos"));
        QCOMPARE(gridColumn(w, "DataGrid1", 0), QStringList());
        QCOMPARE(label(w, "label_subtotal"), QString());
        QVERIFY(!box(w, "Text_codigo")->isEnabled());
        QVERIFY(!ctl(w, "Boton_guardar")->isEnabled());
        QCOMPARE(lineas().size(), 1);
        // Closing leaves the buffer as it is.
        w->close();
        QCOMPARE(lineas().size(), 1);
    }

    // The discount is an amount taken off the unit price, not a percentage: for "taxed", 20 - 5 =
    // 15, times 3 is 45, VAT at 12 % is 5.40 and the total 50.40. A line's amount goes either to
    // base or to exento, and the other column stays NULL.
    void lineTable_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("ivaInd");
        QTest::addColumn<double>("ivaInd2");
        QTest::addColumn<QVariant>("base");
        QTest::addColumn<QVariant>("exento");
        QTest::addColumn<QStringList>("totales");
        // An invalid QVariant stands for a NULL column, which the test tells apart from a stored
        // 0.
        const QVariant null;
        QTest::newRow("taxed") << "T"
                               << "3"
                               << "5" << 15.0 << 45.0 << "12" << 5.4 << QVariant(45.0) << null
                               << QStringList{moneda(45), moneda(5.4), moneda(50.4)};
        QTest::newRow("SI") << "S"
                            << "3"
                            << "5" << 15.0 << 45.0 << "(E)" << 0.0 << null << QVariant(45.0)
                            << QStringList{moneda(45), moneda(0), moneda(45)};
        // The totals are the lines' own amounts: an exempt line counts as exempt.
        QTest::newRow("empty mark counts as exempt")
            << "V"
            << "3"
            << "5" << 15.0 << 45.0 << "(E)" << 0.0 << null << QVariant(45.0)
            << QStringList{moneda(45), moneda(0), moneda(45)};
        // The comma is a decimal sign here: 1,5 times 20 is 30. Read as a thousands mark or cut at
        // the comma it would give another subtotal.
        QTest::newRow("quantity with comma")
            << "S"
            << "1,5"
            << "" << 20.0 << 30.0 << "(E)" << 0.0 << null << QVariant(30.0)
            << QStringList{moneda(30), moneda(0), moneda(30)};
        // Guards against a discount being cut to whole units: 20 - 0.50 must leave 19.50, not 20.
        QTest::newRow("discount below one")
            << "S"
            << "1"
            << "0,50" << 19.5 << 19.5 << "(E)" << 0.0 << null << QVariant(19.5)
            << QStringList{moneda(19.5), moneda(0), moneda(19.5)};
    }
    void lineTable()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("6"));
        QFETCH(QString, codigo);
        QFETCH(QString, cantidad);
        QFETCH(QString, descuento);
        linea(w, codigo, cantidad, descuento);
        // No box may have come up: entering a valid line asks and reports nothing.
        QCOMPARE(boxes.count(), 0);
        const auto rows = lineas();
        QCOMPARE(rows.size(), 1);
        const QVariantMap r = rows[0];
        QCOMPARE(r["nu_procedimiento"].toInt(), 6);
        QTEST(r["precio"].toDouble(), "precio");
        QTEST(r["subtotal"].toDouble(), "subtotal");
        QTEST(r["iva_ind"].toString(), "ivaInd");
        QTEST(r["iva_ind2"].toDouble(), "ivaInd2");
        QFETCH(QVariant, base);
        QFETCH(QVariant, exento);
        QCOMPARE(r["base"].isNull(), base.isNull());
        QCOMPARE(r["exento"].isNull(), exento.isNull());
        if (!base.isNull())
            QCOMPARE(r["base"].toDouble(), base.toDouble());
        if (!exento.isNull())
            QCOMPARE(r["exento"].toDouble(), exento.toDouble());
        // iva holds the rate in force, 12 even on an exempt line; whether the line is taxed shows
        // in iva_ind, and the VAT amount is in iva_ind2.
        QCOMPARE(r["iva"].toDouble(), 12.0);
        QVERIFY(r["sub_final"].isNull());
        QTEST(totales(w), "totales");
        QCOMPARE(gridColumn(w, "DataGrid1", 2).size(), 1);
        QVERIFY(!ctl(w, "Command2")->isEnabled());
        // The discount is offered for the next line.
        QVERIFY(!box(w, "Text_descuento")->text().isEmpty());
    }

    // Two values act as signals to the test: an empty price means the box is left as the window
    // filled it, and -1 means the text must be refused.
    void typedAmounts_data()
    {
        QTest::addColumn<QString>("precio");
        QTest::addColumn<double>("leido");
        QTest::newRow("comma") << "12,50" << 12.5;
        QTest::newRow("point") << "12.50" << 12.5;
        // The box then still holds the formatted text of moneda(20), so the window must be able to
        // read its own currency format back as 20.
        QTest::newRow("unchanged currency text") << "" << 20.0;
        // A price of letters is no price: refused, never read as 0.
        QTest::newRow("letters") << "abc" << -1.0;
    }
    void typedAmounts()
    {
        QFETCH(QString, precio);
        // Set before the window opens, because this test types into the price box, which the
        // others only read.
        sesion().Nivel_Usuario = "Privilegiado";
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        QTest::keyClicks(box(w, "Text_codigo"), "T");
        enterOn(w, "Text_codigo");
        QCOMPARE(box(w, "Text_Precio")->text(), moneda(20));
        if (!precio.isEmpty())
            typeInto(w, "Text_Precio", precio);
        else
            box(w, "Text_Precio")->setFocus(Qt::MouseFocusReason);
        enterOn(w, "Text_Precio");
        QFETCH(double, leido);
        // A refusal gives one message, keeps the focus in the price box and leaves the typed text
        // for correction. The entry ends there, so the rest of the path is not followed.
        if (leido < 0) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("El monto indicado no es válido"));
            QVERIFY(box(w, "Text_Precio")->hasFocus());
            QCOMPARE(box(w, "Text_Precio")->text(), precio);
            return;
        }
        // Enter rewrites the accepted price as currency text and moves on to the quantity. "12,50"
        // and "12.50" therefore end up looking the same.
        QCOMPARE(box(w, "Text_Precio")->text(), moneda(leido));
        QVERIFY(box(w, "Text_cantidad")->hasFocus());
        // Nothing is typed for quantity or discount; the line is built from what the window offers
        // in those boxes.
        enterOn(w, "Text_cantidad");
        enterOn(w, "Text_descuento");
        QTest::keyClick(ctl(w, "Boton_Procesar"), Qt::Key_Return);
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(lineas()[0]["precio"].toDouble(), leido);
    }

    // Tries a line with an empty price and then one with letters as quantity. Each must send the
    // focus back to the box at fault and leave the buffer alone.
    void noNumberNoLine()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        // One good line goes in first, so the final count of 1 shows that neither refused attempt
        // added a row and that the existing one survived.
        linea(w, "T", "1");
        // An unknown code empties the price; the quantity box stays usable.
        QTest::keyClicks(box(w, "Text_codigo"), "NADA");
        enterOn(w, "Text_codigo");
        QCOMPARE(box(w, "Text_Precio")->text(), QString());
        // Enabled by hand because a disabled button ignores clicks, and the test wants to reach
        // the check made when the line is processed, not the one that greys the button.
        ctl<QPushButton>(w, "Boton_Procesar")->setEnabled(true);
        clickOn(w, "Boton_Procesar");
        QVERIFY(box(w, "Text_Precio")->hasFocus());
        // Letters in the quantity.
        QTest::keyClicks(box(w, "Text_codigo"), "");
        box(w, "Text_codigo")->setFocus();
        // The unknown code is still in the box; selecting it makes the next key replace it, where
        // otherwise the letters would be joined to "NADA".
        box(w, "Text_codigo")->selectAll();
        QTest::keyClicks(box(w, "Text_codigo"), "T");
        enterOn(w, "Text_codigo");
        QTest::keyClicks(box(w, "Text_cantidad"), "abc");
        enterOn(w, "Text_cantidad");
        enterOn(w, "Text_descuento");
        QTest::keyClick(ctl(w, "Boton_Procesar"), Qt::Key_Return);
        QVERIFY(box(w, "Text_cantidad")->hasFocus());
        // The wrong text stays and is selected, so typing a new quantity replaces it.
        QCOMPARE(box(w, "Text_cantidad")->selectedText(), QString("abc"));
        QCOMPARE(lineas().size(), 1);
    }

    // The totals are the workstation's lines' own amounts, as a save stores
    // them in the header: a product's mark changed or gone since changes
    // nothing.
    void totalsAreTheLinesOwn()
    {
        // Expected are the three caja-1 rows: 40 + 10 + 99 = 149, VAT 0 + 1.20 + 11.88 = 13.08,
        // together 162.08. "GONE" is not in productos and must still count, while the 500 of
        // caja-2 must not.
        TestDatabases::exec("insert into procedimientos_temp (cod_producto, descripcion, "
                            "subtotal, iva_ind2, estacion) values ('S', 'A', 40, 0, 'caja-1'), "
                            "('T', 'B', 10, 1.2, 'caja-1'), ('GONE', 'C', 99, 11.88, 'caja-1'), "
                            "('S', 'D', 500, 0, 'caja-2')");
        QWidget *w = abrirVentana();
        QTest::keyClick(w, Qt::Key_Tab); // nothing shown before a new procedure
        auto *f = qobject_cast<Form_Procedimientos *>(w);
        // Called directly, since no new procedure has been started and the totals would otherwise
        // stay empty.
        f->TOTALIZAR();
        QCOMPARE(totales(w), (QStringList{moneda(149), moneda(13.08), moneda(162.08)}));
    }

    // Options count from 0 while the images count from 1: option 2 marks Image_p3 and uses
    // precio2, which is 22 for T. Option 7 has neither image nor price of its own and falls back
    // to the first of each, 20.
    void newProcedure_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("price");
        QTest::newRow("2") << 2 << "Image_p3" << moneda(22);
        QTest::newRow("7") << 7 << "Image_p1" << moneda(20);
    }
    // Another workstation saved a procedure since this window last read the
    // counter: the number shown is the counter as it stands now, plus 1.
    void newProcedureShowsTheCounterAsItStands()
    {
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        const qint64 antes = label(w, "Label_NuFactura").toLongLong();
        // The label showed 6, so the counter now stands at 16 and the next press must show 17,
        // which is antes + 11. A number remembered by the window would give 6 or 7.
        TestDatabases::exec(QString("update nu_procedimiento set numero=%1").arg(antes + 10));
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString::number(antes + 11));
    }

    // Follows a whole cycle: begin, enter a line, save, begin again. The price option decides the
    // marked image and the offered price, and the second beginning must clear all that the first
    // one left.
    void newProcedure()
    {
        QFETCH(int, opcion);
        QFETCH(QString, image);
        TestDatabases::exec(QString("update precios set opcion=%1").arg(opcion));
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        // Exactly one of the four images may have a border, so the other three are checked for its
        // absence.
        for (int i = 1; i <= 4; ++i) {
            const QString n = QString("Image_p%1").arg(i);
            QCOMPARE(ctl<Boton_Imagen>(w, n)->BorderStyle(), n == image ? 1 : 0);
        }
        QTest::keyClicks(box(w, "Text_codigo"), "T");
        enterOn(w, "Text_codigo");
        QTEST(box(w, "Text_Precio")->text(), "price");
        QTest::keyClick(box(w, "Text_cantidad"), Qt::Key_Return);
        enterOn(w, "Text_descuento");
        QTest::keyClick(ctl(w, "Boton_Procesar"), Qt::Key_Return);
        guardar(boxes, w, "", "Uno");
        // After a save these controls stay disabled until a new procedure is begun, which keeps
        // the same lines from being saved twice by a second press.
        for (const char *c : {"Boton_guardar", "Text2", "Combo2"})
            QVERIFY2(!ctl(w, c)->isEnabled(), c);
        // Puts an annex number back in the box by hand. If the new procedure did not clear it, the
        // next save would add its lines to procedure 6.
        box(w, "Text_fpc")->setText("6");
        clickOn(w, "boton_nuevo");
        // The save moved the counter from 5 to 6, so the number offered is now 7.
        QCOMPARE(label(w, "Label_NuFactura"), QString("7"));
        for (const char *c : {"Boton_guardar", "Text2", "Combo2"})
            QVERIFY2(ctl(w, c)->isEnabled(), c);
        QCOMPARE(gridColumn(w, "DataGrid1", 0), QStringList());
        QCOMPARE(box(w, "Text_fpc")->text(), QString());
        QCOMPARE(label(w, "Label_total"), moneda(0));
    }

    // Only a positive number at the start of the annex text counts: "12abc" annexes to 12. Zero, a
    // negative number, letters and an empty box all mean a new procedure, here 6. "no header" has
    // stored lines under 12 but no row in procedimientos_pc.
    void save_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<bool>("conCabecera");
        QTest::addColumn<int>("numero");
        QTest::newRow("zero") << "0" << true << 6;
        QTest::newRow("negative") << "-1" << true << 6;
        QTest::newRow("letters") << "abc" << true << 6;
        QTest::newRow("empty") << "" << true << 6;
        QTest::newRow("number and letters") << "12abc" << true << 12;
        QTest::newRow("no header") << "12" << false << 12;
    }
    void save()
    {
        QFETCH(QString, anexo);
        QFETCH(bool, conCabecera);
        QFETCH(int, numero);
        // A line taxed at 12 %, as a save stores it: its header is its sums.
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, cod_producto, "
                            "subtotal, iva, iva_ind, iva_ind2, base) values (12, 'VIEJA', 100, "
                            "12, '12', 12, 100)");
        if (conCabecera)
            TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, subtotal, iva, "
                                "total, procedimiento) values (12, 100, 12, 112, 'Doce')");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        // A buffer of three rows carrying other numbers: stored under n.
        TestDatabases::exec("insert into procedimientos_temp (nu_procedimiento, cod_producto, "
                            "subtotal, iva_ind2, estacion) values (99, 'S', 10, 0, 'caja-1')");
        // Prices are changed with the window already open; they are read when the code is entered,
        // so the two lines below come out at 50 and 30.
        TestDatabases::exec("update productos set precio=50, precio1=50, precio2=50, precio3=50 "
                            "where cod_producto='T'");
        TestDatabases::exec("update productos set precio=30, precio1=30, precio2=30, precio3=30 "
                            "where cod_producto='S'");
        linea(w, "T", "1"); // 50, VAT 6
        linea(w, "S", "1"); // 30
        // The rows after the first: 40 - 10 = 30 exempt, 50 taxed at 12 %.
        guardar(boxes, w, anexo, "Nombre nuevo");
        // The only box is the save question; a second one would be an error message.
        QCOMPARE(boxes.count(), 1);
        // The header, found or made, is what all the number's lines come to.
        const bool todas = numero == 12;
        // The buffer comes to 10 + 50 + 30 = 90 with VAT 6. Annexed to 12, the stored line of 100
        // with VAT 12 is added, giving 190, 18 and 208. A header already there keeps its name
        // "Doce"; where there is none, one is made with the typed name.
        QCOMPARE(cabecera(numero), !todas        ? QString("90/6/96/Nombre nuevo")
                                   : conCabecera ? QString("190/18/208/Doce")
                                                 : QString("190/18/208/Nombre nuevo"));
        QStringList codigos;
        for (const auto &l :
             filas("select cod_producto from procedimientos where nu_procedimiento=?", true,
                   {numero}))
            codigos << l["cod_producto"].toString();
        // Annexing adds to the lines already stored, so "VIEJA" stays, and all three buffer rows
        // are copied, including the one that carried number 99.
        QCOMPARE(codigos, numero == 12 ? QStringList({"VIEJA", "S", "T", "S"})
                                       : QStringList({"S", "T", "S"}));
        // Adding to an existing number uses up no new one, so the counter moves to 6 only for a
        // new procedure.
        QCOMPARE(contador(), numero == 12 ? 5 : 6);
        // The buffer stays; the frame is hidden; the save is spent.
        QCOMPARE(lineas().size(), 3);
        QVERIFY(!ctl(w, "Frame_porcobrar")->isVisibleTo(w));
        QVERIFY(!ctl(w, "Boton_guardar")->isEnabled());
    }

    // The procedure's name stores what a person can type of what was pasted.
    void aPastedNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(255, false); }
    void aPastedNameIsStoredAsAPersonCanTypeIt()
    {
        // Both columns are supplied by Pegados::filas: the text put on the box and the text that
        // must reach the table.
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        linea(w, "S", "1");
        boxes.answerYes();
        clickOn(w, "Boton_guardar");
        // guardar() is not used here because it types the name, and this test needs it pasted.
        Pegados::pegar(box(w, "Text_procedimiento"), pegado);
        clickOn(w, "botonctaporcobrar");
        QCOMPARE(boxes.count(), 1);
        // With one header the result is simply its name; a second header would be joined to it by
        // a comma and fail the comparison.
        QCOMPARE(valor("select group_concat(procedimiento) from procedimientos_pc").toString(),
                 guardado);
    }

    // Another workstation changes the price options while the window is
    // open: the next "Nueva Factura" prices the first line at the new level,
    // not one press late.
    void newProcedureReadsThePriceOptionsAsTheyStand()
    {
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        // Only the second press can pick this change up, as the window has already read the
        // options once. The line after it must cost 22, T's precio2, and not 20.
        TestDatabases::exec("update precios set opcion=2");
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1");
        const auto l = lineas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0]["precio"].toDouble(), 22.0);
    }

    // A line saved, then another annexed: the header is what both lines come
    // to by the money rule, not the sum of each save's rounded VAT.
    void annexedHeaderIsTheRuleOverAllLines_data()
    {
        QTest::addColumn<QStringList>("lineas"); // code:quantity, the second annexed
        QTest::addColumn<QString>("cabecera");
        // Each line's VAT is 0.45 × 0.12 = 0.054, rounded to 0.05, so adding the two saves would
        // give 0.10. Over both lines it is 0.90 × 0.12 = 0.108, rounded to 0.11, and the total is
        // 1.01.
        QTest::newRow("0,45 twice") << QStringList{"TOR:1", "TOR:1"} << "0.9/0.11/1.01/Uno";
        // Line amounts are rounded before they are added: 4.995 becomes 5.00 and 0.495 becomes
        // 0.50, together 5.50, where the unrounded sum would be 5.49. VAT applies to the 5.00
        // alone and is 0.60.
        QTest::newRow("3,33 × 1,5 and 0,99 × 0,5 exempt")
            << QStringList{"PIP:1,5", "ALI:0,5"} << "5.5/0.6/6.1/Uno";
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
        QWidget *w = abrirVentana();
        QString anexo;
        // The first pass leaves the annex empty and so creates procedure 6. Later passes carry
        // "6", which sends their line to that procedure although the window is offering 7.
        for (const QString &l : lineas) {
            clickOn(w, "boton_nuevo");
            linea(w, l.section(':', 0, 0), l.section(':', 1));
            guardar(boxes, w, anexo, "Uno");
            anexo = "6";
        }
        // One save question for each of the two saves, and no error.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(valor("select count(*) from procedimientos where nu_procedimiento=6").toInt(), 2);
        QTEST(cabecera(6), "cabecera");
    }

    // Procedure 1 is a number like any other: an annex "1" adds to it.
    void annexToProcedureOne()
    {
        // A line taxed at 12 %, as a save stores it: its header is its sums.
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, cod_producto, "
                            "subtotal, iva, iva_ind, iva_ind2, base) values (1, 'VIEJA', 100, "
                            "12, '12', 12, 100)");
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, subtotal, iva, "
                            "total, procedimiento) values (1, 100, 12, 112, 'Uno')");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1"); // 20, VAT 2,40
        guardar(boxes, w, "1", "Nombre nuevo");
        QCOMPARE(boxes.count(), 1);
        // 100 + 20 = 120 and 12 + 2.40 = 14.40, together 134.40. The stored name "Uno" stays
        // although another was typed.
        QCOMPARE(cabecera(1), QString("120/14.4/134.4/Uno"));
        QStringList codigos;
        for (const auto &l :
             filas("select cod_producto from procedimientos where nu_procedimiento=1"))
            codigos << l["cod_producto"].toString();
        QCOMPARE(codigos, QStringList({"VIEJA", "T"}));
        QCOMPARE(valor("select count(*) from procedimientos_pc").toInt(), 1);
        QCOMPARE(contador(), 5);
    }

    // A save writes lines, header and counter as one unit. The trigger makes the header insert
    // fail, and afterwards the tables must be as they were before the save.
    void saveStandsOrFallsWhole()
    {
        TestDatabases::exec("create trigger rechaza_cabecera before insert on procedimientos_pc "
                            "for each row signal sqlstate '45000' set message_text='sin cabecera'");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1");
        guardar(boxes, w, "", "X");
        // The save question, then the error message.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Presupuestos"));
        // The server's own error number for the trigger's SIGNAL must reach the user, so the cause
        // is not hidden behind a general text.
        QVERIFY(boxes.last().prompt.contains("1644"));
        QCOMPARE(contador(), 5);
        QCOMPARE(valor("select count(*) from procedimientos").toInt(), 0);
        QCOMPARE(valor("select count(*) from procedimientos_pc").toInt(), 0);
        // The save frame stays open after a failure, unlike after a successful save, which hides
        // it.
        QVERIFY(ctl(w, "Frame_porcobrar")->isVisibleTo(w));
    }

    // The number on screen is only a proposal. Another workstation takes 6 in between, so the save
    // must go to 7, correct the label and leave the other's header as it was.
    void numberTakenElsewhere()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("6"));
        // A second connection keeps the other workstation's writes outside the window's own
        // session.
        QSqlQuery q(TestDatabases::openExtra("otra_estacion"));
        QVERIFY(q.exec("update nu_procedimiento set numero=6"));
        QVERIFY(q.exec("insert into procedimientos_pc (nu_procedimiento, subtotal, iva, total, "
                       "procedimiento) values (6, 1, 0, 1, 'Ajeno')"));
        linea(w, "S", "1");
        guardar(boxes, w, "", "Mio");
        QCOMPARE(label(w, "Label_NuFactura"), QString("7"));
        QCOMPARE(contador(), 7);
        QCOMPARE(cabecera(6), QString("1/0/1/Ajeno"));
        QCOMPARE(cabecera(7), QString("20/0/20/Mio"));
    }

    // An empty name leaves the header's stored name in place; a typed one replaces it. This
    // differs from annexing, where the stored name stays even if another is typed.
    void replaceLoaded_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("queda");
        QTest::newRow("name kept") << ""
                                   << "Castración";
        // Typed without the accent: the test's keyboard sends plain letters.
        QTest::newRow("renamed") << "Castracion II"
                                 << "Castracion II";
    }
    void replaceLoaded()
    {
        QFETCH(QString, nombre);
        // Placed well above 12 so that saving the loaded procedure has no reason to move the
        // counter, which is checked at the end.
        TestDatabases::exec("update nu_procedimiento set numero=20");
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, precio, cod_producto, "
                            "descripcion, cantidad, subtotal, iva_ind2) values "
                            "(12, 10, 'T', 'UNO', 1, 10, 1.2), (12, 10, 'S', 'DOS', 2, 20, 0), "
                            "(12, 30, 'T', 'TRES', 1, 30, 3.6)");
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, subtotal, iva, "
                            "total, procedimiento) values (12, 60, 4.8, 64.8, 'Castración')");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("21"));
        clickOn(w, "boton_vista_previa");
        clickCell(w, "DataGrid_Procedimientos", 0, 4);
        QCOMPARE(label(w, "Label_NuFactura"), QString("12"));
        // The stored lines, as stored, under their own captions.
        QCOMPARE(gridColumn(w, "DataGrid1", 3), (QStringList{"UNO", "DOS", "TRES"}));
        linea(w, "C5", "1");
        boxes.answerYes();
        clickOn(w, "Boton_guardar");
        // For a loaded procedure the save frame proposes that procedure's own number.
        QCOMPARE(box(w, "Text_nfacporcobrar")->text(), QString("12"));
        typeInto(w, "Text_procedimiento", nombre);
        clickOn(w, "botonctaporcobrar");
        // The three loaded lines plus the new one. Adding the buffer to the stored lines without
        // replacing them would leave seven.
        QCOMPARE(valor("select count(*) from procedimientos where nu_procedimiento=12").toInt(), 4);
        QFETCH(QString, queda);
        // 60 + 5 = 65 and VAT 4.80 + 0.60 = 5.40, together 70.40.
        QCOMPARE(cabecera(12), "65/5.4/70.4/" + queda);
        QCOMPARE(contador(), 20);
        // Number 21 was offered before the loading and must not have been used.
        QCOMPARE(valor("select count(*) from procedimientos_pc where nu_procedimiento=21").toInt(),
                 0);
    }

    // The name box never carries a name to another procedure: emptied by a
    // save and by "Nueva Factura", filled by loading with the loaded one's.
    void nameBoxFollowsTheProcedure()
    {
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, precio, cod_producto, "
                            "descripcion, cantidad, subtotal, iva_ind2) values "
                            "(12, 10, 'T', 'UNO', 1, 10, 1.2)");
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, subtotal, iva, "
                            "total, procedimiento) values (12, 10, 1.2, 11.2, 'Castración')");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        linea(w, "S", "1");
        guardar(boxes, w, "", "Plan A");
        QCOMPARE(cabecera(6), QString("20/0/20/Plan A"));
        QCOMPARE(box(w, "Text_procedimiento")->text(), QString());
        // A name typed but never saved; starting a new procedure has to drop it, or it would name
        // the next one.
        typeInto(w, "Text_procedimiento", "Resto");
        clickOn(w, "boton_nuevo");
        QCOMPARE(box(w, "Text_procedimiento")->text(), QString());
        clickOn(w, "boton_vista_previa");
        // The list now holds 6, saved above, and 12, in number order, so the second row is the one
        // to load.
        clickCell(w, "DataGrid_Procedimientos", 1, 4);
        QCOMPARE(label(w, "Label_NuFactura"), QString("12"));
        QCOMPARE(box(w, "Text_procedimiento")->text(), QString("Castración"));
        linea(w, "C5", "1");
        // Saved with the boxes as proposed.
        boxes.answerYes();
        clickOn(w, "Boton_guardar");
        clickOn(w, "botonctaporcobrar");
        // The loaded 10 plus 5 for C5, with VAT 1.20 + 0.60. The name comes from the box as
        // loading filled it, and procedure 6 keeps its own.
        QCOMPARE(cabecera(12), QString("15/1.8/16.8/Castración"));
        QCOMPARE(cabecera(6), QString("20/0/20/Plan A"));
    }

    // The loaded procedure 7 is beyond the counter, which stands at 5. Saving it raises the
    // counter to 7, so the next new one is 8; if it stayed behind, new procedures would soon be
    // offered a number already in use.
    void loadedUnderCounterMovesItUp()
    {
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, precio, cod_producto, "
                            "cantidad, subtotal, iva_ind2) values (7, 3, 'S', 1, 3, 0)");
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, subtotal, iva, "
                            "total, procedimiento) values (7, 3, 0, 3, 'Siete')");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        clickOn(w, "boton_vista_previa");
        clickCell(w, "DataGrid_Procedimientos", 0, 0);
        guardar(boxes, w, "", "");
        QCOMPARE(cabecera(7), QString("3/0/3/Siete"));
        QCOMPARE(contador(), 7);
        clickOn(w, "boton_nuevo");
        QCOMPARE(label(w, "Label_NuFactura"), QString("8"));
    }

    void loads()
    {
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, precio, cod_producto, "
                            "descripcion, cantidad, subtotal, iva_ind, iva_ind2, base) values "
                            "(12, 99, 'T', 'VIEJO PRECIO', 2, 198, '12', 23.76, 198)");
        // Header 3 has no lines, which gives the list a row whose loading must change nothing.
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, subtotal, iva, "
                            "total, procedimiento) values (3, 0, 0, 0, 'Vacio'), "
                            "(12, 198, 23.76, 221.76, 'Doce')");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        linea(w, "S", "1");
        clickOn(w, "boton_vista_previa");
        // Modify mode: a pick loads nothing; a second press ends it.
        clickOn(w, "Command3");
        clickCell(w, "DataGrid_Procedimientos", 1, 0);
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(label(w, "Label_NuFactura"), QString("6"));
        // In modify mode the pick opened the name editor, which has the focus; Escape leaves it
        // without renaming.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        clickOn(w, "Command3");
        // A procedure without lines leaves the buffer.
        clickCell(w, "DataGrid_Procedimientos", 0, 4);
        QCOMPARE(lineas().size(), 1);
        // Loading replaces the entered lines with the stored ones, as stored.
        clickCell(w, "DataGrid_Procedimientos", 1, 4);
        QVERIFY(!ctl(w, "Frame_Procedimientos")->isVisibleTo(w));
        const auto rows = lineas();
        QCOMPARE(rows.size(), 1);
        // 99 is the stored price, while T costs 20 today: loading must not price the lines again.
        QCOMPARE(rows[0]["precio"].toDouble(), 99.0);
        QCOMPARE(rows[0]["cantidad"].toDouble(), 2.0);
        QCOMPARE(rows[0]["subtotal"].toDouble(), 198.0);
        QCOMPARE(rows[0]["nu_procedimiento"].toInt(), 12);
        QCOMPARE(label(w, "Label_NuFactura"), QString("12"));
        QCOMPARE(totales(w), (QStringList{moneda(198), moneda(23.76), moneda(221.76)}));
        QCOMPARE(gridColumn(w, "DataGrid1", 3), QStringList{"VIEJO PRECIO"});
    }

    // One window plays both workstations, since the id in the settings file is all that tells them
    // apart. Whatever caja-2 enters, loads or saves must leave the two lines of caja-1 as they
    // were.
    void twoWorkstations()
    {
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, precio, cod_producto, "
                            "cantidad, subtotal) values (12, 3, 'S', 1, 3)");
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, procedimiento) "
                            "values (12, 'Doce')");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1");
        linea(w, "S", "2");
        // The other workstation, on the same server.
        estacion("caja-2");
        clickOn(w, "boton_nuevo");
        QCOMPARE(gridColumn(w, "DataGrid1", 0), QStringList());
        QCOMPARE(label(w, "Label_total"), moneda(0));
        linea(w, "C5", "1");
        QCOMPARE(gridColumn(w, "DataGrid1", 0), QStringList{"JAULA"});
        // Only C5 counts: 5 plus 0.60 VAT. The lines of caja-1 would have raised it.
        QCOMPARE(label(w, "Label_total"), moneda(5.6));
        boxes.answerYes();
        clickOn(w, "Command1");
        clickOn(w, "boton_vista_previa");
        clickCell(w, "DataGrid_Procedimientos", 0, 0);
        linea(w, "C5", "1");
        guardar(boxes, w, "", "");
        // The stored S, loaded and written back, plus the added C5. A T here would mean that lines
        // of the other workstation had been saved too.
        QCOMPARE(valor("select group_concat(cod_producto order by cod_producto) from "
                       "procedimientos where nu_procedimiento=12")
                     .toString(),
                 QString("C5,S"));
        QCOMPARE(lineas("caja-2").size(), 2);
        const auto a = lineas("caja-1");
        QCOMPARE(a.size(), 2);
        QCOMPARE(a[0]["cod_producto"].toString(), QString("T"));
        QCOMPARE(a[1]["cantidad"].toDouble(), 2.0);
    }

    void lists()
    {
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, procedimiento) "
                            "values (1, 'Uno'), (2, 'Dos'), (12, 'Doce'), (20, 'Veinte'), "
                            "(21, 'Dto 50%'), (30, 'Dto 500')");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_vista_previa");
        auto *g = ctl<QTableView>(w, "DataGrid_Procedimientos");
        QCOMPARE(g->model()->headerData(4, Qt::Horizontal).toString(), QString("Procedimiento"));
        // Column 1 is kept in the model but hidden by a width of 0, so column numbers in the tests
        // still count it.
        QCOMPARE(g->columnWidth(1), 0);
        typeInto(w, "Text_Nu_Procedimiento", "2");
        // The digit is looked for anywhere in the number, so "2" finds 12 and 21 as well, and the
        // result stays in numeric order.
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 0), (QStringList{"2", "12", "20", "21"}));
        typeInto(w, "Text_NProcedimiento", "50%");
        // The percent sign has to be taken literally; as a LIKE wildcard it would let the pattern
        // match the name "Dto 500" too.
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 4), QStringList{"Dto 50%"});
        clickOn(w, "boton_vista_previa");
        // Pressing the button again lists all six headers, although the text typed in the filter
        // box is still there.
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 0).size(), 6);
        QCOMPARE(box(w, "Text_NProcedimiento")->text(), QString("50%"));

        // Modify mode: the name cell takes a box; Enter renames that header only.
        clickOn(w, "Command3");
        // The click is on the number column, yet the editor that opens is the one for the name.
        clickCell(w, "DataGrid_Procedimientos", 2, 0);
        auto *editor = Gui::find<QLineEdit>(w, "editorNombre");
        QVERIFY(editor && editor->hasFocus());
        // The old name does not have to be erased: what is typed here becomes the whole name.
        QTest::keyClicks(editor, "Doce bis");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(valor("select group_concat(procedimiento order by nu_procedimiento) from "
                       "procedimientos_pc")
                     .toString(),
                 QString("Uno,Dos,Doce bis,Veinte,Dto 50%,Dto 500"));
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 4)[2], QString("Doce bis"));
        QCOMPARE(lineas().size(), 0);

        // Products: groups listed once however often the list is entered;
        // a word begins the description.
        clickOn(w, "Command11");
        clickOn(w, "boton_nuevo");
        auto *grupo = ctl<QComboBox>(w, "Combo2");
        // Focus enters the group box, leaves and enters again before the pick. A list filled anew
        // on each entry without being emptied would show its two groups more than once.
        grupo->setFocus(Qt::MouseFocusReason);
        box(w, "Text2")->setFocus(Qt::MouseFocusReason);
        QVERIFY(Gui::pick(grupo, "ASEO"));
        QCOMPARE(grupo->count(), 2);
        // This order is neither that of the codes nor that of the descriptions; it agrees with
        // nombre_producto: Exento, Otro, Sin marca.
        QCOMPARE(gridColumn(w, "DataGrid2", 0), (QStringList{"S", "J2", "V"}));
        typeInto(w, "Text2", "ja");
        // The word is matched at the start of the description, whatever the case, so "champu de
        // jabon" is left out. The group picked before no longer limits the list, as JAULA belongs
        // to the other one.
        QCOMPARE(gridColumn(w, "DataGrid2", 1), (QStringList{"JABON", "JAULA"}));
        clickCell(w, "DataGrid2", 1, 1);
        QCOMPARE(box(w, "Text_codigo")->text(), QString("C5"));
    }

    // A long list of procedures is read a page at a time in the numbers'
    // order, filtered or not, the next page as the grid is scrolled down.
    void aLongListIsReadAPageAtATime()
    {
        // seq_1_to_250 is a virtual table of MariaDB's Sequence engine, so the test needs a server
        // that has it.
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, procedimiento) "
                            "select seq, concat('Procedimiento ', seq) from seq_1_to_250");
        ScriptedBoxes boxes;
        QWidget *w = abrirVentana();
        clickOn(w, "boton_vista_previa");
        auto *g = ctl<QTableView>(w, "DataGrid_Procedimientos");
        QCOMPARE(g->model()->rowCount(), 100);
        g->setFocus(Qt::MouseFocusReason);
        // Each jump to the end makes the model fetch another page: 100, 200, 250. The limit of
        // five passes ends the loop if no more rows arrive, and the size check below then fails
        // instead of the test hanging.
        for (int i = 0; i < 5 && g->model()->rowCount() < 250; ++i) {
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }
        const QStringList numeros = gridColumn(w, "DataGrid_Procedimientos", 0);
        QCOMPARE(numeros.size(), 250);
        QCOMPARE(numeros.first(), QString("1"));
        QCOMPARE(numeros.last(), QString("250"));
        // The first row of the second page: a repeated or skipped row where two pages meet would
        // shift it.
        QCOMPARE(numeros[100], QString("101"));
        // Every number holding a "5" (44 of them), from the first.
        typeInto(w, "Text_Nu_Procedimiento", "5");
        // From 1 to 250, 25 numbers end in 5 and 21 have a 5 in the tens (50 to 59, 150 to 159 and
        // 250); 55 and 155 are in both groups, which leaves 44. That is less than a page, so no
        // scrolling is needed.
        QCOMPARE(g->model()->rowCount(), 44);
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 0).mid(0, 3),
                 (QStringList{"5", "15", "25"}));
        QCOMPARE(boxes.count(), 0);
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is declared in a .cpp file, and its generated code has to be
// compiled along with it.
QTEST_MAIN(TstFormProcedimientos)
#include "tst_form_procedimientos.moc"
