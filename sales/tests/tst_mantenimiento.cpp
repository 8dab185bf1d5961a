/*
 * Drives the maintenance login, the maintenance window, the pending-invoice window and its menu
 * entry by typing, pressing keys and clicking, then checks the boxes raised and the rows left in
 * the database. Answers are queued in a ScriptedBoxes before the click that asks for them, and the
 * same object is read afterwards for prompt, style and title. init() connects, makes the session
 * Admin and stores known credentials before each data row; cleanup() undoes this in an order that
 * matters. Tests on stored rows fill their tables before they open the window, because its boxes
 * and grid show what the tables held when it opened.
 */
#include "Busquedas.h"
#include "Claves.h"
#include "Core.h"
#include "Gui.h"
#include "MDI_ppal.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "VentaPrueba.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

using namespace Controles;
using VentaPrueba::abrir;

// The maintenance credentials in the workstation's settings, as
// dovrana-admin set-maintenance leaves them (empty user: none).
void credenciales(const QString &usuario, const QString &clave = QString(),
                  const QString &codigo = QString())
{
    // Starts from the settings already saved, so that only the three maintenance values change.
    WorkstationSettings s = WorkstationSettings::load();
    s.mantenimientoUsuario = usuario;
    // With an empty user the password and the code are stored as plain empty strings, not as the
    // enciphered form of an empty text.
    s.mantenimientoClave = usuario.isEmpty() ? QString() : Claves::cifrar(clave);
    s.mantenimientoCodigo = usuario.isEmpty() ? QString() : Claves::cifrar(codigo);
    // A failed save marks the test as failed, but QVERIFY returns from this helper alone: the
    // statements after the call in the caller still run.
    QVERIFY(s.save());
}

// Invoices 56 and 57 with a row in each table their acceptance writes, a
// credit note that carries the number 57 in venta_productos, and the counter
// at 57.
void facturasFixture()
{
    // Holds each table the fixture writes to, so that rows left by an earlier data row cannot
    // change the counts.
    const QStringList tablas{"facturas",
                             "libro_ventas",
                             "inventario_fiscal",
                             "pagos",
                             "servicios_proveedores",
                             "venta_productos",
                             "ventas",
                             "nu_factura",
                             "productos",
                             "notas_credito"};
    TestDatabases::reset(tablas);
    // Two invoices, so that a deletion can be checked on one while the other must stay whole: 57
    // stands at the counter, 56 below it.
    for (int n : {56, 57}) {
        const QString s = QString::number(n);
        TestDatabases::exec("insert into facturas (nu_factura, fecha, total) values (" + s +
                            ", curdate(), 10)");
        // The control number is given the same value as the invoice number; filasDe() relies on
        // that when it looks the row up by nu_control.
        TestDatabases::exec("insert into libro_ventas (nu_control, nu_factura) values (" + s +
                            ", " + s + ")");
        for (const char *t : {"inventario_fiscal", "pagos", "servicios_proveedores", "ventas"})
            TestDatabases::exec(QString("insert into %1 (nu_factura) values (%2)").arg(t, s));
        TestDatabases::exec("insert into venta_productos (cod_producto, cantidad, nu_factura) "
                            "values ('P', 2, " +
                            s + ")");
    }
    // Number 57 now has two rows in venta_productos, told apart by the sign of cantidad. Deleting
    // the invoice must take the row of 2 and leave this one of -1.
    TestDatabases::exec("insert into venta_productos (cod_producto, cantidad, nu_factura) values "
                        "('P', -1, 57)");
    // A credit note of each invoice, counted against it.
    TestDatabases::exec("insert into notas_credito (nu_notacredito, nu_factura, en_factura, monto) "
                        "values (8, 56, 1, 4), (9, 57, 1, 4)");
    // The stock is a baseline for deletion(): were the 2 units sold put back, it would read 10
    // instead of 8.
    TestDatabases::exec("insert into productos (cod_producto, cantidad) values ('P', 8)");
    // An update, not an insert: it relies on the reset leaving a row in nu_factura.
    TestDatabases::exec("update nu_factura set numero=57");
    Modulo_Abrir::Conectar_Servidor();
}

// The rows of invoice n in the seven tables, as one text.
QString filasDe(int n)
{
    // The parts follow the fixed order of the lists below, so one comparison covers the seven
    // tables and a mismatch prints which of them differs.
    QStringList out;
    for (const char *t : {"facturas", "inventario_fiscal", "pagos", "servicios_proveedores",
                          "venta_productos", "ventas"}) {
        // The invoice's own sold quantities; a credit note's are negative.
        const QString propias = QString(t) == "venta_productos" ? " and cantidad>0" : "";
        // For the tables other than venta_productos the third argument is empty, so the query has
        // no sign condition and counts each row with that number.
        out << QString("%1=%2").arg(t).arg(
            TestDatabases::scalar(
                QString("select count(*) from %1 where nu_factura=%2%3").arg(t).arg(n).arg(propias))
                .toInt());
    }
    // Kept out of the loop because this table is searched by nu_control. Its part comes last, as
    // in todas and ninguna.
    out << QString("libro_ventas=%1")
               .arg(TestDatabases::scalar(
                        QString("select count(*) from libro_ventas where nu_control=%1").arg(n))
                        .toInt());
    return out.join(' ');
}

// What filasDe() gives for an untouched fixture invoice; order and spacing must match it exactly.
// Invoice 57 also gives venta_productos=1, although two rows carry its number, because the
// negative one is not counted.
const QString todas = "facturas=1 inventario_fiscal=1 pagos=1 servicios_proveedores=1 "
                      "venta_productos=1 ventas=1 libro_ventas=1";
// What filasDe() gives once an invoice is wholly deleted. deletion() also uses it to work out
// whether a credit note should still count.
const QString ninguna = "facturas=0 inventario_fiscal=0 pagos=0 servicios_proveedores=0 "
                        "venta_productos=0 ventas=0 libro_ventas=0";

} // namespace

// QTest runs a slot once for each row listed by the slot of the same name ending in _data.
// Expected values sit in those rows, fetched by QFETCH or compared directly by QTEST, which takes
// the column's name as a string; renaming a column means changing both places.
class TstMantenimiento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        // The tests open windows by name, so both sets must be registered before the first one
        // asks for a window.
        registerCoreWindows();
        registerSalesWindows();
    }
    void init()
    {
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
        // pendingInvoiceMenu() changes the level; setting it again here keeps that change from
        // reaching the next test.
        sesion().Nivel_Usuario = "Admin";
        // login() has to match this user and password, and fiscalSwitch() this code. Changing them
        // here means changing the data rows too.
        credenciales("Mant", "s3creta", "24680");
    }
    void cleanup()
    {
        WindowRegistry::unloadAll();
        // An object released with deleteLater() lives until its deferred delete is delivered.
        // Delivering those now destroys the windows while the connections they may use are still
        // open; cerrarTodo() must come after.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
        // Clears all three values, so the test credentials do not stay in the workstation's
        // settings after the run.
        credenciales(QString());
    }

    void login_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("configurado");
        QTest::addColumn<bool>("entra");
        QTest::newRow("right pair") << "Mant"
                                    << "s3creta" << true << true;
        // One letter short of the stored password: a matching beginning is not enough.
        QTest::newRow("wrong password") << "Mant"
                                        << "s3cret" << true << false;
        // Differs from the stored user by the case of one letter and must be refused, so the
        // comparison is case sensitive.
        QTest::newRow("user in another case") << "mant"
                                              << "s3creta" << true << false;
        // The empty texts are not what gets typed: login() replaces them with the right pair. The
        // row shows that even this pair is refused when no credentials are stored.
        QTest::newRow("no maintenance settings") << ""
                                                 << "" << false << false;
    }
    void login()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(bool, configurado);
        QFETCH(bool, entra);
        // init() has already stored credentials, so this row has to remove them before the window
        // opens.
        if (!configurado)
            credenciales(QString());
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_loginmantenimiento");
        QCOMPARE(w->windowTitle(), QString("INGRESO A MANTENIMIENTO"));
        // A window of its own, centred across the screen and above its middle.
        const QRect pantalla = w->screen()->geometry();
        // Centres are whole pixels, so a difference of up to 2 is accepted as centred.
        QVERIFY2(
            std::abs(w->geometry().center().x() - pantalla.center().x()) <= 2,
            qPrintable(QString("%1 on %2").arg(w->geometry().center().x()).arg(pantalla.width())));
        QVERIFY(w->geometry().top() > 0 && w->geometry().center().y() < pantalla.center().y());
        QLineEdit *u = box(w, "Text_Datos_0");
        QLineEdit *p = box(w, "Text_Datos_1");
        QCOMPARE(p->echoMode(), QLineEdit::Password);
        Gui::type(u, usuario.isEmpty() ? "Mant" : usuario);
        // The box being edited is tinted; it must turn white again once Enter has moved the focus
        // to the password.
        QCOMPARE(u->palette().color(QPalette::Base), QColor(169, 216, 248));
        QTest::keyClick(u, Qt::Key_Return);
        QVERIFY(p->hasFocus());
        QCOMPARE(u->palette().color(QPalette::Base), QColor(Qt::white));
        QTest::keyClicks(p, clave.isEmpty() ? "s3creta" : clave);
        QTest::keyClick(p, Qt::Key_Return);
        // Enter walks from the user to the password and then to the button, where it stops. The
        // login is tried by the click below.
        QVERIFY(ctl(w, "Command1")->hasFocus());
        QCOMPARE(boxes.count(), 0); // Enter does not press it
        QVERIFY(!WindowRegistry::find("Form_mantenimiento"));
        clickOn(w, "Command1");
        QCOMPARE(WindowRegistry::find("Form_mantenimiento") != nullptr, entra);
        if (entra) {
            QCOMPARE(boxes.count(), 0);
            QVERIFY(WindowRegistry::find("Form_mantenimiento")->isVisible());
            // On success the maintenance window takes the place of the login window, which is
            // hidden. The remaining checks concern a refusal, hence the return.
            QVERIFY(!w->isVisible());
            return;
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("La contraseña no es válida. Vuelva a intentarlo"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Inicio de sesión"));
        QVERIFY(p->hasFocus());
        // The refused password is left wholly selected, so the next key typed replaces it.
        QCOMPARE(p->selectedText(), p->text());
        // Backspace in the emptied password box goes back to the user.
        p->clear();
        QTest::keyClick(p, Qt::Key_Backspace);
        QVERIFY(u->hasFocus());
        QCOMPARE(u->selectedText(), u->text());
    }

    // The counter holds the last number used, not the next one: with 100 stored, a new sale shows
    // 101.
    void counterAndNextSale()
    {
        facturasFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_mantenimiento");
        QCOMPARE(w->windowTitle(), QString("Mantenimiento del Sistema"));
        // Both boxes open already filled. The first is the number Command1 stores as the counter,
        // the second the invoice Command2 deletes.
        QCOMPARE(box(w, "Text_Datos_0")->text(), QString("57"));
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("57"));
        // One row for each invoice of the fixture.
        QCOMPARE(ctl<QTableView>(w, "DataGrid1")->model()->rowCount(), 2);
        QCOMPARE(ctl<QTableView>(w, "DataGrid1")->model()->headerData(0, Qt::Horizontal).toString(),
                 QString(" Nº DE FACTURA "));
        Gui::type(box(w, "Text_Datos_0"), "100");
        clickOn(w, "Command1");
        QCOMPARE(boxes.last().prompt, QString(" Ha modificado el Numero de Control Correctamente"));
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString("Nº de Control de Factura"));
        QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), 100);
        QWidget *venta = abrir("Form_venta");
        clickOn(venta, "boton_nuevo");
        QCOMPARE(ctl<QLabel>(venta, "Label_NuFactura")->text(), QString("101"));
    }

    // Below the last stored invoice every sale would be refused a number
    // already taken: the technician is told which invoice stands there.
    void counterBelowAStoredInvoice()
    {
        facturasFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_mantenimiento");
        // 50 is a well-formed number, so it passes the check on the text and is stopped by the
        // comparison with the last stored invoice, 57.
        Gui::type(box(w, "Text_Datos_0"), "50");
        clickOn(w, "Command1");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("El número no fue guardado: la última factura guardada es la Nº 57, y "
                         "el contador no puede quedar por debajo de ella"));
        QCOMPARE(boxes.last().estilo, 48);
        QCOMPARE(boxes.last().titulo, QString("Nº de Control de Factura"));
        QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), 57);
    }

    void counterTakesAWholeNumber_data()
    {
        QTest::addColumn<QString>("numero");
        // Reading just the leading digits would give 100, which is above 57 and would be stored.
        // The whole text has to be a number.
        QTest::newRow("trailing letters") << "100abc";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        // One more than 2147483647, the largest signed 32-bit value; it must be refused, not
        // wrapped to a negative number.
        QTest::newRow("beyond INT") << "2147483648";
        QTest::newRow("empty") << "";
    }
    void counterTakesAWholeNumber()
    {
        QFETCH(QString, numero);
        facturasFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_mantenimiento");
        Gui::type(box(w, "Text_Datos_0"), numero);
        // The box opened with 57 and an empty text has no character to replace it with, so a
        // Backspace empties it.
        if (numero.isEmpty())
            QTest::keyClick(box(w, "Text_Datos_0"), Qt::Key_Backspace);
        clickOn(w, "Command1");
        // A single box: the number is refused without a question first, unlike in deletion(),
        // where the question comes before the check.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("El número indicado no es válido"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Mantenimiento del Sistema"));
        QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), 57);
    }

    void deletion_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("si");
        // de56 and de57 are the texts expected from filasDe() for each invoice afterwards,
        // contador is the stored counter, and mensaje is the second box, empty when the question
        // is the only one.
        QTest::addColumn<QString>("de56");
        QTest::addColumn<QString>("de57");
        QTest::addColumn<int>("contador");
        QTest::addColumn<QString>("mensaje");
        const QString hecho = " Ha modificado el Numero de Factura Correctamente";
        // The counter stands at 57, the invoice's own number, so it steps back to 56 and the next
        // sale can use 57 again.
        QTest::newRow("the counter's invoice") << "57" << true << todas << ninguna << 56 << hecho;
        // Invoice 57 still exists, so the counter must not move. Number 56 is left as a gap.
        QTest::newRow("an older invoice") << "56" << true << ninguna << todas << 57 << hecho;
        QTest::newRow("no such invoice")
            << "999" << true << todas << todas << 57 << "No existe una factura con ese número";
        QTest::newRow("answered No") << "57" << false << todas << todas << 57 << "";
        // A typo names no invoice at all.
        const QString invalido = "El número indicado no es válido";
        QTest::newRow("trailing letters") << "57abc" << true << todas << todas << 57 << invalido;
        // 4294967353 is 4294967296 + 57. Cut to its low 32 bits it would be 57, and a real invoice
        // would be deleted.
        QTest::newRow("beyond 32 bits, 57 when narrowed")
            << "4294967353" << true << todas << todas << 57 << invalido;
        // Cutting at the comma would name invoice 56 and rounding would name 57; neither may be
        // touched.
        QTest::newRow("decimal") << "56,9" << true << todas << todas << 57 << invalido;
        QTest::newRow("empty") << "" << true << todas << todas << 57 << invalido;
    }
    void deletion()
    {
        QFETCH(QString, numero);
        QFETCH(bool, si);
        QFETCH(int, contador);
        QFETCH(QString, mensaje);
        facturasFixture();
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_mantenimiento");
        Gui::type(box(w, "Text_Datos_1"), numero);
        if (numero.isEmpty())
            QTest::keyClick(box(w, "Text_Datos_1"), Qt::Key_Backspace);
        si ? boxes.answerYes() : boxes.answerNo();
        clickOn(w, "Command2");
        // The question comes first whatever was typed. With a bad number and a Yes, the refusal
        // follows as the second box.
        QCOMPARE(boxes.boxes().first().prompt, QString("¿Desea eliminar el numero de factura?"));
        QCOMPARE(boxes.boxes().first().estilo, 36);
        QCOMPARE(boxes.boxes().first().titulo, QString("Estan Correcto los Datos"));
        QCOMPARE(boxes.count(), mensaje.isEmpty() ? 1 : 2);
        if (!mensaje.isEmpty())
            QCOMPARE(boxes.last().prompt, mensaje);
        // Matches the malformed-number message alone; "No existe una factura" does not start this
        // way. The focus returns to the box so that the number can be corrected.
        if (mensaje.startsWith("El número")) {
            QCOMPARE(boxes.last().estilo, 16);
            QCOMPARE(boxes.last().titulo, QString("Mantenimiento del Sistema"));
            QVERIFY(box(w, "Text_Datos_1")->hasFocus());
        }
        QTEST(filasDe(56), "de56");
        QTEST(filasDe(57), "de57");
        QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), contador);
        // A return recorded under the same number stays; no stock comes back.
        QCOMPARE(TestDatabases::scalar(
                     "select count(*) from venta_productos where nu_factura=57 and cantidad<0")
                     .toInt(),
                 1);
        QCOMPARE(TestDatabases::scalar("select cantidad from productos").toDouble(), 8.0);
        // The credit notes stay stored with what they credited; a deleted
        // invoice's no longer count against its number, which the next sale
        // may take.
        QCOMPARE(TestDatabases::scalar("select group_concat(concat_ws('|', nu_notacredito, "
                                       "nu_factura, en_factura, monto + 0e0) order by 1) from "
                                       "notas_credito")
                     .toString(),
                 QString("8|56|%1|4,9|57|%2|4")
                     .arg(filasDe(56) == ninguna ? 0 : 1)
                     .arg(filasDe(57) == ninguna ? 0 : 1));
        // After a deletion the window must show the new state without being reopened: both boxes
        // at the counter, and one invoice left of the two in the grid.
        if (mensaje.startsWith(" Ha")) {
            QCOMPARE(box(w, "Text_Datos_0")->text(), QString::number(contador));
            QCOMPARE(box(w, "Text_Datos_1")->text(), QString::number(contador));
            QCOMPARE(ctl<QTableView>(w, "DataGrid1")->model()->rowCount(), 1);
        }
    }

    // One table refuses its delete, so whatever was deleted before it must come back. Nothing is
    // typed: the box already opened with 57.
    void deletionRefusedHalfWay()
    {
        facturasFixture();
        // SQLSTATE 45000 is the general state for errors raised by user code. The message text is
        // searched for in the box below, to prove that the server's reason reaches the user.
        TestDatabases::exec("create trigger ventas_guardadas before delete on ventas for each row "
                            "signal sqlstate '45000' set message_text='ventas guardadas'");
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_mantenimiento");
        boxes.answerYes();
        clickOn(w, "Command2");
        // Dropped before the checks, because a failed check returns at once and the trigger would
        // then block the deletions of later tests.
        TestDatabases::exec("drop trigger ventas_guardadas");
        QVERIFY(boxes.last().prompt.startsWith("La factura no fue eliminada: "));
        QVERIFY(boxes.last().prompt.contains("ventas guardadas"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(filasDe(57), todas);
        QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), 57);
    }

    void fiscalSwitch_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("fiscal");
        // The switch starts at 1, so 0 means the change was stored and 1 that it was not.
        QTest::newRow("right code") << "24680" << 0;
        QTest::newRow("wrong code") << "13579" << 1;
        QTest::newRow("cancelled") << "" << 1;
    }
    void fiscalSwitch()
    {
        QFETCH(QString, codigo);
        TestDatabases::reset({"configuracion"});
        TestDatabases::exec("update configuracion set fiscal=1");
        // The value is written and the connection made again before the window opens, since the
        // list must start at SI.
        Modulo_Abrir::Conectar_Servidor();
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_mantenimiento");
        auto *lista = ctl<QComboBox>(w, "Combo_modificar");
        QCOMPARE(lista->currentText(), QString("SI"));
        QVERIFY(Gui::pick(lista, "NO"));
        boxes.answerYes();
        // Answers are used in the order the boxes appear: Yes goes to the question, this text to
        // the entry of the security code.
        boxes.answer(codigo);
        clickOn(w, "Command3");
        QCOMPARE(boxes.boxes().first().prompt,
                 QString("¿Desea cambiar el estado de la impresora?"));
        const Mensajes::Caja entrada = boxes.boxes().at(1);
        QCOMPARE(entrada.prompt, QString("Ingrese la clave de seguridad "));
        QCOMPARE(entrada.titulo, QString("Seguridad del Sistema"));
        // The box that asks for the code must be flagged as hidden input.
        QVERIFY(entrada.oculta);
        QTEST(TestDatabases::scalar("select fiscal from configuracion").toInt(), "fiscal");
        // The right code brings a third box that confirms the change. A wrong or empty one ends
        // after the entry, with no message.
        if (codigo == "24680") {
            QCOMPARE(boxes.count(), 3);
            QCOMPARE(boxes.last().prompt, QString("Los cambios se han realizado con éxito"));
            QCOMPARE(boxes.last().estilo, 64);
            QCOMPARE(boxes.last().titulo, QString("Configuración del Sistema"));
        } else {
            QCOMPARE(boxes.count(), 2);
        }
    }

    void pendingInvoiceDeletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("si");
        // Reads as "headers|lines": "6 8|6 8" means that 7 is gone from both tables, "6 7 8|6 7 8"
        // that nothing was deleted.
        QTest::addColumn<QString>("quedan"); // numbers left, headers and lines
        QTest::addColumn<QString>("mensaje");
        const QString no = "No existe una factura por cobrar con ese número";
        QTest::newRow("seven") << "7" << true << "6 8|6 8"
                               << "El Registro fue Eliminado Satisfactoriamente";
        // The blanks are ignored when the invoice is looked up, yet the box keeps the text as
        // typed, which the test checks at its end.
        QTest::newRow("blanks around") << " 7 " << true << "6 8|6 8"
                                       << "El Registro fue Eliminado Satisfactoriamente";
        // Taking the leading digit alone would delete invoice 7.
        QTest::newRow("trailing letters") << "7abc" << true << "6 7 8|6 7 8" << no;
        QTest::newRow("letters") << "abc" << true << "6 7 8|6 7 8" << no;
        QTest::newRow("empty") << "" << true << "6 7 8|6 7 8" << no;
        QTest::newRow("no such number") << "999" << true << "6 7 8|6 7 8" << no;
        QTest::newRow("answered No") << "7" << false << "6 7 8|6 7 8"
                                     << "";
    }
    void pendingInvoiceDeletion()
    {
        QFETCH(QString, typed);
        QFETCH(bool, si);
        QFETCH(QString, mensaje);
        TestDatabases::reset({"facturas_fpc", "facturasporcobrar", "nu_facturaporcobrar"});
        for (int n : {6, 7, 8}) {
            TestDatabases::exec(
                QString("insert into facturas_fpc (nu_factura) values (%1)").arg(n));
            // Two lines for each header, since arg() fills both places marked %1. Deleting 7
            // therefore has to remove several lines, not just the first.
            TestDatabases::exec(
                QString("insert into facturasporcobrar (nu_factura) values (%1), (%1)").arg(n));
        }
        TestDatabases::exec("update nu_facturaporcobrar set numero=8");
        Modulo_Abrir::Conectar_Servidor();
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_EliminarFPC");
        QCOMPARE(w->windowTitle(), QString("MANTENIMIENTO DE FACTURAS POR COBRAR"));
        Gui::type(box(w, "Text_Datos"), typed);
        QTest::keyClick(box(w, "Text_Datos"), Qt::Key_Return);
        // As in the login, Enter moves to the button without pressing it, so a deletion takes a
        // second, deliberate step.
        QVERIFY(ctl(w, "Command1")->hasFocus());
        QCOMPARE(boxes.count(), 0);
        si ? boxes.answerYes() : boxes.answerNo();
        clickOn(w, "Command1");
        QCOMPARE(boxes.boxes().first().prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes.boxes().first().estilo, 36);
        QCOMPARE(boxes.boxes().first().titulo, QString("confirmar"));
        QCOMPARE(boxes.count(), mensaje.isEmpty() ? 1 : 2);
        if (!mensaje.isEmpty()) {
            QCOMPARE(boxes.last().prompt, mensaje);
            QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        }
        // Reads the table directly, not through the window. distinct folds the two lines of an
        // invoice into one number, and a single line left of 7 would still show up.
        const auto numeros = [](const char *t) {
            QSqlQuery q(TestDatabases::server());
            q.exec(QString("select distinct nu_factura from %1 order by 1").arg(t));
            QStringList out;
            while (q.next())
                out << q.value(0).toString();
            return out.join(' ');
        };
        QTEST(numeros("facturas_fpc") + "|" + numeros("facturasporcobrar"), "quedan");
        // Deleting a pending invoice does not give its number back: the counter stays at 8, unlike
        // nu_factura when its last invoice goes.
        QCOMPARE(TestDatabases::scalar("select numero from nu_facturaporcobrar").toInt(), 8);
        QCOMPARE(box(w, "Text_Datos")->text(), typed);
        QVERIFY(w->isVisible());
    }

    // The header and its lines go together or not at all: with the lines'
    // delete refused, pending invoice 7 stays whole and the clerk is told.
    void pendingInvoiceDeletionStandsOrFallsWhole()
    {
        TestDatabases::reset({"facturas_fpc", "facturasporcobrar"});
        TestDatabases::exec("insert into facturas_fpc (nu_factura) values (7)");
        TestDatabases::exec("insert into facturasporcobrar (nu_factura) values (7), (7)");
        // A run broken off before its own drop could have left the trigger behind, and creating it
        // again would fail.
        TestDatabases::exec("drop trigger if exists lineas_fpc_fijas");
        TestDatabases::exec("create trigger lineas_fpc_fijas before delete on facturasporcobrar "
                            "for each row signal sqlstate '45000' set message_text='lineas fijas'");
        Modulo_Abrir::Conectar_Servidor();
        ScriptedBoxes boxes;
        QWidget *w = abrir("Form_EliminarFPC");
        Gui::type(box(w, "Text_Datos"), "7");
        boxes.answerYes();
        clickOn(w, "Command1");
        TestDatabases::exec("drop trigger lineas_fpc_fijas");
        // The question and then the failure; no success message may appear.
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().prompt.startsWith("La factura por cobrar no fue eliminada: "),
                 qPrintable(boxes.last().prompt));
        QVERIFY(boxes.last().prompt.contains("lineas fijas"));
        QCOMPARE(boxes.last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(
            TestDatabases::scalar("select count(*) from facturas_fpc where nu_factura=7").toInt(),
            1);
        // Both lines must remain, along with the header checked above.
        QCOMPARE(TestDatabases::scalar("select count(*) from facturasporcobrar where nu_factura=7")
                     .toInt(),
                 2);
    }

    void pendingInvoiceMenu_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("abre");
        QTest::newRow("Recepcion") << "Recepcion" << false;
        QTest::newRow("Medico") << "Medico" << false;
        QTest::newRow("Admin") << "Admin" << true;
    }
    void pendingInvoiceMenu()
    {
        QFETCH(QString, nivel);
        QFETCH(bool, abre);
        ScriptedBoxes boxes;
        auto *mdi = qobject_cast<MDI_ppal *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(mdi);
        // Set after the main window is open, so the permission has to be read when the action is
        // triggered; a level read at opening would still be Admin and would let every row through.
        sesion().Nivel_Usuario = nivel;
        QAction *a = mdi->findChild<QAction *>("mant_fpc_menu");
        QVERIFY(a);
        a->trigger();
        QCOMPARE(WindowRegistry::find("Form_EliminarFPC") != nullptr, abre);
        QCOMPARE(boxes.count(), abre ? 0 : 1);
        if (!abre) {
            QCOMPARE(boxes.last().prompt, QString(" No tiene permiso para este modulo"));
            QCOMPARE(boxes.last().titulo, QString("Seguridad del Sistema"));
        }
        mdi->closeWithoutAsking();
    }
};

// QTEST_MAIN creates a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstMantenimiento)
#include "tst_mantenimiento.moc"
