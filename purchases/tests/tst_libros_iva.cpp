/*
 * Drives the purchase-book and sales-book windows as a user would, by mouse and keyboard, and
 * checks the texts shown, the message boxes raised and the rows left in the database. A test
 * usually starts with preparar, which resets the tables and opens one book; the helpers then type,
 * click, search and list, and filas reads back what was stored. The window pointer and the flag
 * naming the book are shared state: abrir sets both, and the helpers work on whichever book they
 * name. The scripted message boxes must exist before a window opens, and must hold their answer
 * before the click that asks for it. Qt Test runs cleanup after each test, closing the windows
 * before the script is dropped.
 */
#include "../../core/tests/ReportTestSupport.h"
#include "Compartidos.h"
#include "Conversiones.h"
#include "Core.h"
#include "Formulario_Maestro.h"
#include "Gui.h"
#include "Historia.h"
#include "Pegados.h"
#include "Purchases.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using Conversiones::moneda;

namespace {

// These texts are compared whole with the prompt shown, so the leading blanks, capitals and
// spelling count. A wording changed in the windows has to be changed here too, letter for letter.
const QString guardado = "Los datos fueron almacenados satisfactoriamente";
const QString modificado = "Los datos fueron Modificados satisfactoriamente";
const QString duplicado = " El número del operación ya exíste en otro registro";
const QString amarillo = " Debe llenar los registros en Amarillo necesariamennte";

// Runs a query and gives one string per row, its columns joined by '|', so a whole result compares
// with a QStringList in one step. A NULL column becomes empty text, as in "|J-999|Factura". A
// failed query stops the program, so an empty list can only mean that no row matched. With
// onServer false it reads the local database, where the report rows are staged.
QStringList filas(const QString &sql, bool onServer = true)
{
    QStringList out;
    QSqlQuery q(onServer ? TestDatabases::server() : TestDatabases::local());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    while (q.next()) {
        QStringList cols;
        for (int c = 0; c < q.record().count(); ++c)
            cols << q.value(c).toString();
        out << cols.join('|');
    }
    return out;
}

// A sales-book row as the sale writes it: type 1, its month in mes.
void filaAutomatica(int numero, const QDate &fecha, double monto, const QString &cedula = "V-123")
{
    // Each arg call fills the lowest placeholder left: the date, the number, then monto, which
    // goes into both ventas_internas and monto because %3 stands twice. The last call fills %4 and
    // %5 together with the owner's key and the two-digit month, so 2006-05-10 gives mes '05'.
    TestDatabases::exec(
        QString("insert into libro_ventas (id_tipo_transaccion, fecha, nu_operacion, "
                "nu_factura, nu_control, ventas_internas, monto, base_imponible, "
                "alicuota, impuesto_iva, cedulapk, mes) values (1, '%1', %2, 900, "
                "900, %3, %3, 0, 12, 0, '%4', '%5')")
            .arg(fecha.toString("yyyy-MM-dd"))
            .arg(numero)
            .arg(monto)
            .arg(cedula, fecha.toString("MM")));
}

// The Active group is named explicitly, as a palette can hold other colours for inactive and
// disabled widgets.
bool amarilla(QWidget *w)
{
    return w->palette().color(QPalette::Active, QPalette::Base) ==
           Formulario_Maestro::colorRequerido;
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one of the same name ending in
// _data. The methods above the slots, and recorrido among them, are helpers for the tests.
class TstLibrosIva : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;
    // The window the helpers act on, not owned here. It is set by abrir and nulled by cleanup once
    // the windows are closed; a test with two windows open has to switch it by hand.
    QWidget *w = nullptr;
    // Says which book w is, and so which table tabla names and whether nuevaFila picks a supplier.
    // It must change together with w, or the helpers would drive one book and count the rows of
    // the other.
    bool ventas = false;

    // Finds a control of the current window by object name. A missing control stops the program
    // instead of returning null, so callers can use the result without a test. A control that one
    // book lacks has to be looked up with findChild instead.
    template <typename T = QWidget> T *c(const QString &name)
    {
        T *x = Gui::find<T>(w, name);
        if (!x)
            qFatal("no control %s", qPrintable(name));
        return x;
    }
    // Box numbers as the tests use them: 0 operation number, 1 invoice, 3 debit note, 5 internal
    // purchases, 6 total, 7 taxable base, 8 VAT rate, 9 VAT amount, and 10 the owner's key, which
    // the sales book alone has.
    QLineEdit *caja(int i) { return c<QLineEdit>(QString("Text_Datos_%1").arg(i)); }
    QString tabla() const { return ventas ? "libro_ventas" : "libro_compras"; }
    // Toolbar buttons by number: 1 starts a new row, 2 saves it, 3 stores a change to the row
    // shown, 4 searches by number, 5 deletes, and 6 abandons the entry and locks the boxes again.
    void boton(int i)
    {
        QTest::mouseClick(c<QToolButton>(QString("Toolbar1_%1").arg(i)), Qt::LeftButton);
    }
    // One character per toolbar button, button 1 leftmost, '1' for enabled. The tests meet three
    // patterns: "1001001" with the boxes locked, "1100011" while a new row is typed, and "1011101"
    // with a stored row shown, when change and delete are open and save is not.
    QString estados()
    {
        QString s;
        for (int i = 1; i <= 7; ++i)
            s += c<QToolButton>(QString("Toolbar1_%1").arg(i))->isEnabled() ? '1' : '0';
        return s;
    }

    // Opens a book and makes it the window the helpers use. The focus, tab-order and colour checks
    // need an active window, hence the wait; if activation fails it only warns, and the tests that
    // don't depend on focus can still run.
    QWidget *abrir(bool libroVentas)
    {
        ventas = libroVentas;
        w = WindowRegistry::show(ventas ? "Form_LibroVentas" : "Form_LibroCompra");
        if (!w)
            qFatal("the book did not open");
        w->activateWindow();
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window did not become active");
        return w;
    }

    // The clinic of every test: VAT 12, two transaction types, one supplier
    // and one owner; both books empty.
    void preparar(bool libroVentas)
    {
        // Everything the window may read is put in place before abrir, the last step. A row a test
        // adds after this call therefore stands for one written at another workstation or by a
        // sale.
        TestDatabases::reset({"libro_compras", "libro_ventas", "tipo_transacciones", "proveedores",
                              "propietarios", "iva", "rpt_libro_compras"});
        // Cleared again so that the ids 1 and 2 given next are free and are the only types on
        // offer; filaAutomatica writes type 1 by its number.
        TestDatabases::exec("delete from tipo_transacciones");
        TestDatabases::exec(
            "insert into tipo_transacciones values (1, 'Factura'), (2, 'Nota de Credito')");
        // An update, not an insert, so it counts on the table holding its rate row after the
        // reset. Box 8 then proposes 12 on a new row.
        TestDatabases::exec("update iva set por_iva = 12");
        TestDatabases::exec("insert into proveedores (cod_proveedor, nombre_proveedor, rif) values "
                            "('P01', 'Farma Uno', 'J-1')");
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-123', 'Ana', 'Pérez')");
        // Made before the window opens, so a message raised while opening would be caught and
        // counted as well.
        boxes = std::make_unique<ScriptedBoxes>();
        abrir(libroVentas);
    }

    void escribir(int i, const QString &text) { Gui::type(caja(i), text); }
    void vaciar(int i)
    {
        // Empties a box by keyboard, so the window sees a key press as it would from a user. In a
        // box that is already empty the same key can step the focus back to the box before it, as
        // theEntryChain checks, so don't rely on where the focus is afterwards.
        caja(i)->setFocus(Qt::OtherFocusReason);
        caja(i)->selectAll();
        QTest::keyClick(caja(i), Qt::Key_Backspace);
    }
    // A name typed into a list, as a person who does not open it does.
    void teclear(const char *combo, const QString &text)
    {
        // Unlike elegir, this does not need the text to be in the list, which is how the "unknown
        // name" cases enter a name that does not exist.
        c(combo)->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(c(combo), text);
    }
    void elegir(const char *combo, const QString &text)
    {
        // A failed QVERIFY returns from this helper alone. The calling test runs on with the
        // failure already recorded, so later messages may merely follow from this one.
        QVERIFY(Gui::pick(c<QComboBox>(combo), text));
    }

    // Nuevo, the type and (purchase book) the supplier, the number and the total.
    void nuevaFila(const QString &numero, const QString &monto,
                   const QString &proveedor = "Farma Uno")
    {
        // The new row has to be started first, since the boxes and the type list are locked until
        // then. The date stays at today and box 8 at the proposed rate; a test that needs others
        // sets them after this call.
        boton(1);
        elegir("Combo_TipoTransaccion", "Factura");
        if (!ventas && !proveedor.isEmpty())
            elegir("Combo_proveedores", proveedor);
        escribir(0, numero);
        escribir(6, monto);
    }

    void buscar(const QString &numero)
    {
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        boxes->answer(numero);
        boton(4);
    }

    void listar(const QDate &desde, const QDate &hasta)
    {
        // Changes page by clicking the middle of the second tab, as a user does, then lists the
        // period. Both end dates count: listing from today to today finds a row dated today.
        QTest::mouseClick(c<QTabWidget>("TABLAS")->tabBar(), Qt::LeftButton, {},
                          c<QTabWidget>("TABLAS")->tabBar()->tabRect(1).center());
        c<QDateEdit>("DTPicker2")->setDate(desde);
        c<QDateEdit>("DTPicker3")->setDate(hasta);
        QTest::mouseClick(c<QPushButton>("Command_Buscar"), Qt::LeftButton);
    }

    void clickCelda(int row, int column)
    {
        // The cell is scrolled into view first, since its rectangle is in viewport coordinates and
        // the click must land inside the viewport. Rows and columns count from 0 in the model: in
        // the sales listing column 0 is the number, 1 the date and 2 the name.
        auto *g = c<QTableView>("DataGrid1");
        const QModelIndex i = g->model()->index(row, column);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }

    // Counts the rows on the server, so a row stored by other means than the window counts too.
    int cuenta() { return TestDatabases::scalar("select count(*) from " + tabla()).toInt(); }

private slots:
    void initTestCase()
    {
        // Set before any window exists, because amounts are typed and shown in this locale: the
        // point groups thousands and the comma marks decimals, so "1.234,50" is 1234.5.
        QLocale::setDefault(QLocale("es_VE"));
        ReportTestSupport::connectProgram();
        ReportTestSupport::useSourceTemplates();
        // abrir asks for its window by name, so both sets of windows must be registered before the
        // first test runs.
        registerPurchaseWindows();
        registerReportWindows();
    }
    void cleanup()
    {
        // The windows close while the script still exists, so a message raised on closing finds
        // it. The pointer is nulled last, as its window is gone. Two tests also call this by hand
        // to go from one book to the other.
        ReportTestSupport::closeAll();
        boxes.reset();
        w = nullptr;
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    void opensLockedWithItsPagesAndToday_data()
    {
        QTest::addColumn<bool>("libroVentas");
        QTest::newRow("compras") << false;
        QTest::newRow("ventas") << true;
    }
    void opensLockedWithItsPagesAndToday()
    {
        QFETCH(bool, libroVentas);
        preparar(libroVentas);
        QCOMPARE(w->windowTitle(), QString(libroVentas ? "LIBRO DE VENTA" : "LIBRO DE COMPRA"));
        QCOMPARE(c<QTabWidget>("TABLAS")->tabText(0), QString("DATOS"));
        QCOMPARE(c<QTabWidget>("TABLAS")->tabText(1), QString("LISTADO"));
        QVERIFY(!c<QPushButton>("Bton_Imp")->isVisibleTo(w));
        for (const char *d : {"DTPicker1", "DTPicker2", "DTPicker3"})
            QCOMPARE(c<QDateEdit>(d)->date(), QDate::currentDate());
        QVERIFY(!c("DTPicker1")->isEnabled());
        QVERIFY(!c("Combo_TipoTransaccion")->isEnabled());
        // Looked up with findChild because absence is a valid result here, while c would stop the
        // program. Each of these two controls belongs to one book: box 10 to the sales book, the
        // supplier list to the purchase book.
        QCOMPARE(bool(w->findChild<QLineEdit *>("Text_Datos_10")), libroVentas);
        QCOMPARE(bool(w->findChild<QComboBox *>("Combo_proveedores")), !libroVentas);
        for (int i = 0; i < (libroVentas ? 11 : 10); ++i)
            QVERIFY(!caja(i)->isEnabled());
        boton(1);
        QCOMPARE(caja(8)->text(), QString("12")); // the VAT in force, proposed
        QCOMPARE(estados(), QString("1100011"));

        // Another workstation sets another rate: the next new row proposes it.
        boton(6);
        // Changed while the window stays open, to show that the rate is read at each new row and
        // not once at opening. The 8.12 stored comes back as "8,12" in the locale of the test, and
        // a whole 12 shows no decimals.
        TestDatabases::exec("update iva set por_iva = 8.12");
        boton(1);
        QCOMPARE(caja(8)->text(), QString("8,12"));
    }

    // Each row gives what is entered, then what must follow: the message, the box painted yellow
    // and the number of rows added. The row's name says which entry departs from a plain valid
    // record.
    void saving_data()
    {
        QTest::addColumn<bool>("libroVentas");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("proveedor"); // the purchase book's, chosen
        QTest::addColumn<QString>(
            "nombreTecleado"); // typed into the purchase book's supplier or the type
        QTest::addColumn<QString>("factura");
        QTest::addColumn<bool>("yaHay7"); // stored by another workstation after the load
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("pintada"); // the one box painted, "" none
        QTest::addColumn<int>("nuevas");

        // Each case runs for both books. Three results deserve notice. A taken number is reported
        // before a missing supplier. A total of 0 is refused but paints no box, while "abc" paints
        // box 6. The invoice "F-001" is stored by the purchase book and refused by the sales book,
        // which paints box 1.
        for (bool v : {false, true}) {
            const char *b = v ? "ventas " : "compras ";
            auto fila = [&](const char *name) {
                // The tag is built in a temporary, which is fine because newRow copies it. The
                // address is returned so that the lambda does not copy the row the values are
                // streamed into.
                return &QTest::newRow((QString(b) + name).toUtf8());
            };
            *fila("stored") << v << "7"
                            << "100"
                            << "Farma Uno"
                            << ""
                            << "" << false << guardado << "" << 1;
            *fila("number taken elsewhere") << v << "7"
                                            << "100"
                                            << "Farma Uno"
                                            << ""
                                            << "" << true << duplicado << "" << 0;
            *fila("taken, and no supplier") << v << "7"
                                            << "100"
                                            << ""
                                            << ""
                                            << "" << true << duplicado << "" << 0;
            *fila("zero total") << v << "7"
                                << "0"
                                << "Farma Uno"
                                << ""
                                << "" << false << amarillo << "" << 0;
            *fila("no number") << v << ""
                               << "100"
                               << "Farma Uno"
                               << ""
                               << "" << false << amarillo << "Text_Datos_0" << 0;
            *fila("total no number") << v << "7"
                                     << "abc"
                                     << "Farma Uno"
                                     << ""
                                     << "" << false << amarillo << "Text_Datos_6" << 0;
            *fila("unknown name") << v << "7"
                                  << "100"
                                  << "" << (v ? "Contado" : "Farma Tres") << "" << false << amarillo
                                  << (v ? "Combo_TipoTransaccion" : "Combo_proveedores") << 0;
            *fila("invoice not a number") << v << "7"
                                          << "100"
                                          << "Farma Uno"
                                          << ""
                                          << "F-001" << false << (v ? amarillo : guardado)
                                          << (v ? "Text_Datos_1" : "") << (v ? 0 : 1);
        }
        // For the sales book alone: the number is read by its value, so " 7 " is stored as 7. The
        // empty supplier does not matter, as that book has no such list.
        QTest::newRow("ventas number with blanks") << true << " 7 "
                                                   << "100"
                                                   << ""
                                                   << ""
                                                   << "" << false << guardado << "" << 1;
    }
    // Fills in one record as the data row says, saves it, and follows one of two paths: stored and
    // locked, or refused with the entry left open.
    void saving()
    {
        QFETCH(bool, libroVentas);
        QFETCH(QString, numero);
        QFETCH(QString, monto);
        QFETCH(QString, proveedor);
        QFETCH(QString, nombreTecleado);
        QFETCH(QString, factura);
        QFETCH(bool, yaHay7);
        QFETCH(QString, mensaje);
        QFETCH(QString, pintada);
        QFETCH(int, nuevas);
        preparar(libroVentas);
        // Inserted after preparar has opened the window, so the refusal shows that the save checks
        // the rows on the server now and not those known at opening.
        if (yaHay7) {
            if (libroVentas) // the sale's row of another month
                filaAutomatica(7, QDate(2006, 2, 3), 10);
            else
                TestDatabases::exec(
                    "insert into libro_compras (nu_operacion, monto) values ('7', 5)");
        }
        boton(1);
        // The typed name goes to the list that the book requires: the type in the sales book, the
        // supplier in the purchase book, where the type is still picked normally so that the
        // supplier is the one thing wrong.
        if (libroVentas && !nombreTecleado.isEmpty())
            teclear("Combo_TipoTransaccion", nombreTecleado);
        else
            elegir("Combo_TipoTransaccion", "Factura");
        if (!libroVentas) {
            if (!nombreTecleado.isEmpty())
                teclear("Combo_proveedores", nombreTecleado);
            else if (!proveedor.isEmpty())
                elegir("Combo_proveedores", proveedor);
        }
        escribir(0, numero);
        escribir(1, factura);
        escribir(6, monto);
        boton(2);
        // Exactly one box whatever the outcome, so a refusal is not followed by a second message
        // or by the success text.
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, mensaje);
        const int existentes = yaHay7 ? 1 : 0;
        QCOMPARE(cuenta(), nuevas + existentes);
        // The cases that store start from an empty book, so the row read back is the new one:
        // number 7, type 1 and total 100 give "7|1|100".
        if (mensaje == guardado) {
            QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
            QCOMPARE(filas("select nu_operacion, id_tipo_transaccion, monto+0 from " + tabla() +
                           " order by " + (libroVentas ? "id_libro_venta" : "id_libro_compra") +
                           " desc limit 1"),
                     QStringList{"7|1|100"});
            // The join goes through id_proveedor, which shows that the key stored is that of the
            // supplier whose name was picked.
            if (!libroVentas)
                QCOMPARE(filas("select count(*) from libro_compras l join proveedores p using "
                               "(id_proveedor) where p.nombre_proveedor = 'Farma Uno'"),
                         QStringList{"1"});
            QCOMPARE(estados(), QString("1001001"));
            QVERIFY(!caja(0)->isEnabled());
            return;
        }
        QCOMPARE(boxes->last().estilo, 16);
        QCOMPARE(boxes->last().titulo,
                 QString(mensaje == duplicado ? "Información" : "Informacion del Sistema"));
        QVERIFY(caja(0)->isEnabled()); // the record stays to be mended
        // All the boxes that can be painted are checked, not just the expected one, so a stray
        // yellow box fails too. With pintada empty, as in the zero total, no box may be yellow.
        QList<QWidget *> pintables = {caja(0), caja(1), caja(6), c("Combo_TipoTransaccion")};
        if (!libroVentas)
            pintables << c("Combo_proveedores");
        for (QWidget *x : pintables)
            QVERIFY2(amarilla(x) == (x->objectName() == pintada), qPrintable(x->objectName()));
    }

    // A debit note's number stores what a person can type of what was pasted, in either book.
    void aPastedNoteNumberIsStoredAsAPersonCanTypeIt_data()
    {
        // Each case pairs a pasted text with what must be stored of it, and the expected result is
        // the same for both books.
        QTest::addColumn<bool>("libroVentas");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("almacenado");
        for (bool v : {false, true})
            for (const auto &c : Pegados::casos(50, false))
                QTest::addRow("%s, %s", v ? "ventas" : "compras", c.nombre)
                    << v << c.pegado << c.guardado;
    }
    void aPastedNoteNumberIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(bool, libroVentas);
        QFETCH(QString, pegado);
        QFETCH(QString, almacenado);
        preparar(libroVentas);
        boton(1);
        elegir("Combo_TipoTransaccion", "Factura");
        if (!libroVentas)
            elegir("Combo_proveedores", "Farma Uno");
        // The other required entries are valid, so the result depends on box 3 alone. The save
        // must succeed in each case: unsuitable text is cut down in the box, and the record is not
        // refused for it.
        escribir(0, "7");
        Pegados::pegar(caja(3), pegado);
        escribir(6, "100");
        boton(2);
        QCOMPARE(boxes->last().prompt, guardado);
        QCOMPARE(filas("select nu_nota_debito from " + tabla()), QStringList{almacenado});
    }

    void amountsAreReadAndShownRegionally()
    {
        preparar(false);
        nuevaFila("7", "1.234,50");
        // Typing in box 5 takes the focus out of box 6, and that is when the total is rewritten in
        // its money form.
        escribir(5, "1.234,50");
        QCOMPARE(caja(6)->text(), moneda(1234.5)); // rewritten on leaving
        // The box already holds the proposed 12, so it is emptied before the same rate is typed by
        // hand.
        vaciar(8);
        escribir(8, "12");
        escribir(9, "12,5");
        // Goes to the base and leaves it blank. It also takes the focus out of box 9, whose "12,5"
        // has to be rewritten before it is checked below.
        escribir(7, "");
        QCOMPARE(caja(8)->text(), QString("12")); // never rewritten
        QCOMPARE(caja(9)->text(), moneda(12.5));
        boton(2);
        QCOMPARE(boxes->last().prompt, guardado);
        // Both amounts typed as "1.234,50" are stored as 1234.5. The blank base reads as 0 in this
        // query, yet box 7 must show it blank when the row is found again.
        QCOMPARE(filas("select compras_internas+0, monto+0, base_imponible+0, alicuota+0, "
                       "impuesto_iva+0 from libro_compras"),
                 QStringList{"1234.5|1234.5|0|12|12.5"});
        buscar("7");
        // A found row shows box 5 as a plain number, "1234,5", while the total in box 6 has the
        // money form.
        QCOMPARE(caja(5)->text(), QString("1234,5"));
        QCOMPARE(caja(6)->text(), moneda(1234.5));
        QCOMPARE(caja(7)->text(), QString()); // the base left blank stays blank
        QCOMPARE(caja(8)->text(), QString("12"));
        QCOMPARE(c<QComboBox>("Combo_proveedores")->currentText(), QString("Farma Uno"));
        QCOMPARE(c<QComboBox>("Combo_TipoTransaccion")->currentText(), QString("Factura"));
        QCOMPARE(estados(), QString("1011101"));
    }

    void theSalesMonthIsTheDocumentsMonth()
    {
        preparar(true);
        // Picks a month that is not the current one, January or else February, so a row that
        // wrongly took today's month would fail the check.
        const int otro = QDate::currentDate().month() == 1 ? 2 : 1;
        const QDate dia(2006, otro, 10);
        nuevaFila("5", "100");
        // Set after nuevaFila, because starting a new row leaves today's date and the date box is
        // locked before that.
        c<QDateEdit>("DTPicker1")->setDate(dia);
        escribir(10, "V-123");
        boton(2);
        QCOMPARE(boxes->last().prompt, guardado);
        // The last column tests for NULL: an invoice box left empty is stored as NULL, not as 0 or
        // empty text, hence the final 1.
        QCOMPARE(filas("select mes, fecha, cedulapk, nu_factura is null from libro_ventas"),
                 QStringList{
                     QString("%1|%2|V-123|1").arg(dia.toString("MM"), dia.toString("yyyy-MM-dd"))});

        // The sale's row of that month, changed in another month, stays in its month.
        filaAutomatica(1, dia, 50);
        // The row was inserted by plain SQL, past the program's own recordset, so the table is
        // opened again to bring the row into it.
        Modulo_Abrir::Abrir("libro_ventas");
        buscar("1");
        QCOMPARE(caja(3)->text(), QString());
        QCOMPARE(caja(10)->text(), QString("V-123"));
        escribir(6, "60");
        boton(3);
        QCOMPARE(boxes->last().prompt, modificado);
        QCOMPARE(filas("select mes, monto+0 from libro_ventas where nu_operacion = 1"),
                 QStringList{dia.toString("MM") + "|60"});
        // The opposite case: once the document's date is moved to March, the month follows it and
        // becomes "03".
        buscar("1");
        c<QDateEdit>("DTPicker1")->setDate(QDate(2006, 3, 3));
        boton(3);
        QCOMPARE(filas("select mes from libro_ventas where nu_operacion = 1"), QStringList{"03"});
    }

    void changing_data()
    {
        QTest::addColumn<bool>("libroVentas");
        QTest::newRow("compras") << false;
        QTest::newRow("ventas") << true;
    }
    void changing()
    {
        QFETCH(bool, libroVentas);
        preparar(libroVentas);
        // Row 7 is the one changed, and row 8 is there to own the number that the first change
        // tries to take.
        for (const char *n : {"7", "8"}) {
            nuevaFila(n, "100");
            boton(2);
        }
        boxes->clear();
        buscar("7");
        escribir(0, "8");
        boton(3);
        QCOMPARE(boxes->last().prompt, duplicado);
        // The number goes back to 7 so that the empty total is the only thing wrong with the
        // second attempt.
        vaciar(0);
        escribir(0, "7");
        vaciar(6);
        boton(3);
        QCOMPARE(boxes->last().prompt, amarillo);
        QVERIFY(amarilla(caja(6)));
        // Neither refused change may have written anything, so both rows still hold 100.
        QCOMPARE(filas("select nu_operacion, monto+0 from " + tabla() + " order by nu_operacion"),
                 QStringList({"7|100", "8|100"}));

        // Another workstation deleted the row shown: said, nothing written.
        TestDatabases::exec("delete from " + tabla() + " where nu_operacion = 7");
        escribir(6, "55");
        boxes->clear();
        boton(3);
        QCOMPARE(boxes->count(), 1);
        // The wording is left open; what matters is that success is not claimed. The query below
        // also shows that the lost row was not inserted again and that row 8 was not touched.
        QVERIFY(boxes->last().prompt != modificado);
        QCOMPARE(filas("select nu_operacion, monto+0 from " + tabla()), QStringList{"8|100"});
    }

    void aSalesRowKeepsItsNumberWhenChanged()
    {
        preparar(true);
        // Two rows share the number 1 in different months. The search shows the January one, and
        // its change is accepted although another row has the same number, since the number itself
        // was not altered. The update must go by the row and not by the number: January gets 3 and
        // May stays at 0.
        filaAutomatica(1, QDate(2006, 1, 10), 50);
        filaAutomatica(1, QDate(2006, 5, 10), 80);
        Modulo_Abrir::Abrir("libro_ventas");
        buscar("1");
        escribir(9, "3");
        boton(3);
        QCOMPARE(boxes->last().prompt, modificado);
        QCOMPARE(filas("select impuesto_iva+0 from libro_ventas order by fecha"),
                 QStringList({"3", "0"}));
    }

    // A row of blank base, rate and VAT changed in its total keeps them
    // blank, as a new row of the same blanks stores them.
    void aChangeKeepsTheBlanks_data()
    {
        QTest::addColumn<bool>("libroVentas");
        QTest::newRow("sales book") << true;
        QTest::newRow("purchase book") << false;
    }
    void aChangeKeepsTheBlanks()
    {
        QFETCH(bool, libroVentas);
        preparar(libroVentas);
        nuevaFila("8", "100");
        // Box 8 holds the proposed rate on a new row, so it has to be emptied as well and not just
        // left alone.
        for (int i : {7, 8, 9})
            vaciar(i);
        boton(2);
        QCOMPARE(boxes->last().prompt, guardado);
        // concat_ws skips NULLs, so three NULL columns give empty text and the row reads "100|". A
        // stored 0 would show up after the bar, as in "100|0".
        const QString leer = "select monto+0, concat_ws(',', base_imponible, alicuota, "
                             "impuesto_iva) from " +
                             tabla();
        QCOMPARE(filas(leer), QStringList{"100|"});
        buscar("8");
        escribir(6, "120");
        boton(3);
        QCOMPARE(boxes->last().prompt, modificado);
        QCOMPARE(filas(leer), QStringList{"120|"});
    }

    void changeAndDeleteActOnTheRowShown()
    {
        preparar(true);
        filaAutomatica(4, QDate(2006, 5, 10), 80);
        Modulo_Abrir::Abrir("libro_ventas");
        // The first pass changes row 4 and the second deletes it. Each pass first adds a row
        // through the shared recordset, 20 and then 21, so an action that followed the recordset's
        // position would hit the new row instead of the one on screen.
        for (bool borrar : {false, true}) {
            buscar("4");
            // The sale adds its row through the same shared recordset, which
            // then stands on it.
            RecordsetPtr r = Compartidos::libroVentas();
            r->addNew();
            r->setField("id_tipo_transaccion", 1);
            r->setField("fecha", QDate::currentDate());
            r->setField("nu_operacion", 20 + int(borrar));
            r->setField("monto", 10);
            r->setField("mes", QDate::currentDate().toString("MM"));
            r->update();
            if (borrar) {
                // The delete asks for confirmation, so the yes is queued before the click.
                boxes->answerYes();
                boton(5);
                QCOMPARE(boxes->last().prompt,
                         QString("El Registro fue Eliminado Satisfactoriamente"));
            } else {
                escribir(6, "90");
                boton(3);
                QCOMPARE(boxes->last().prompt, modificado);
                QCOMPARE(
                    filas("select nu_operacion, monto+0 from libro_ventas order by nu_operacion"),
                    QStringList({"4|90", "20|10"}));
            }
        }
        // Row 4 is gone, and both rows added by the sale remain with their totals as written.
        QCOMPARE(filas("select nu_operacion, monto+0 from libro_ventas order by nu_operacion"),
                 QStringList({"20|10", "21|10"}));
    }

    void aSaleWritingTheBookHoldsTheSave()
    {
        preparar(true);
        // Another workstation's sale is numbering its row.
        QSqlDatabase otra = TestDatabases::openExtra("otra_venta");
        // The lock must be taken on a connection of its own: MySQL's get_lock belongs to a
        // session, and the session that holds a name can take it again without waiting. The 0
        // means it does not wait, and a result of 1 means it was obtained.
        QSqlQuery q(otra);
        QVERIFY(q.exec("select get_lock('libro_ventas', 0)") && q.next() &&
                q.value(0).toInt() == 1);
        nuevaFila("7", "100");
        boton(2);
        // Released before the checks, since a failed check returns from the test at once and would
        // leave the lock held.
        QVERIFY(q.exec("select release_lock('libro_ventas')"));
        QCOMPARE(boxes->count(), 1);
        QVERIFY2(boxes->last().prompt.contains("libro_ventas"), qPrintable(boxes->last().prompt));
        QCOMPARE(cuenta(), 0);
        QVERIFY(caja(0)->isEnabled());
        boxes->clear();
        // The refused record is still in the boxes, so a second save stores it with nothing typed
        // again.
        boton(2);
        QCOMPARE(boxes->last().prompt, guardado);
        QCOMPARE(cuenta(), 1);
    }

    void thePickTakesTheRowsOwnKey()
    {
        preparar(true);
        filaAutomatica(1, QDate(2006, 1, 10), 50);
        filaAutomatica(1, QDate(2006, 5, 10), 80);
        // Both rows have the number 1, but May's listing holds one of them. A pick that went by
        // number alone could show January's 50 instead of the 80 expected, and the change to 90
        // must likewise leave January at 50.
        listar(QDate(2006, 5, 1), QDate(2006, 5, 31));
        QCOMPARE(c<QTableView>("DataGrid1")->model()->rowCount(), 1);
        clickCelda(0, 1);
        QCOMPARE(c<QTabWidget>("TABLAS")->currentIndex(), 0);
        QCOMPARE(caja(6)->text(), moneda(80));
        QCOMPARE(c<QDateEdit>("DTPicker1")->date(), QDate(2006, 5, 10));
        escribir(6, "90");
        boton(3);
        QCOMPARE(boxes->last().prompt, modificado);
        QCOMPARE(filas("select monto+0 from libro_ventas order by fecha"),
                 QStringList({"50", "90"}));
    }

    // The purchase book's order starts at its type: a row picked from the listing of a book
    // opened fresh shows its type and supplier with the focus there, and Modificar stores the
    // change.
    void aPurchasePickShowsItsType()
    {
        preparar(false);
        // Inserted with a select from proveedores, which holds one supplier, so exactly one row is
        // written with that supplier's real key. The window is already open and has not seen the
        // row.
        TestDatabases::exec("insert into libro_compras (id_proveedor, id_tipo_transaccion, fecha, "
                            "nu_operacion, nu_factura, nu_control, compras_internas, monto, "
                            "base_imponible, alicuota, impuesto_iva) select id_proveedor, 1, "
                            "'2006-05-10', '7', '70', '71', 100, 100, 0, 12, 0 from proveedores");
        listar(QDate(2006, 5, 1), QDate(2006, 5, 31));
        QCOMPARE(c<QTableView>("DataGrid1")->model()->rowCount(), 1);
        clickCelda(0, 1);
        QCOMPARE(c<QTabWidget>("TABLAS")->currentIndex(), 0);
        QCOMPARE(caja(6)->text(), moneda(100));
        QCOMPARE(c<QComboBox>("Combo_TipoTransaccion")->currentText(), QString("Factura"));
        QCOMPARE(c<QComboBox>("Combo_proveedores")->currentText(), QString("Farma Uno"));
        // Only the total is changed; type 1 must survive the update, which shows that the type was
        // truly loaded from the picked row.
        escribir(6, "90");
        boxes->clear();
        boton(3);
        QCOMPARE(boxes->last().prompt, modificado);
        QCOMPARE(filas("select id_tipo_transaccion, monto+0 from libro_compras"),
                 QStringList{"1|90"});
    }

    // The sales book reads a picked row by its number as it stands now, and
    // tests a number against the rows stored now: another workstation's
    // change shows, its new row counts, and a row it removed is said gone.
    void theSalesBookReadsRowsAsTheyStandNow()
    {
        preparar(true);
        filaAutomatica(1, QDate(2006, 5, 10), 80);
        filaAutomatica(2, QDate(2006, 5, 11), 30);
        Modulo_Abrir::Abrir("libro_ventas"); // this workstation's copy holds both
        listar(QDate(2006, 5, 1), QDate(2006, 5, 31));
        QCOMPARE(c<QTableView>("DataGrid1")->model()->rowCount(), 2);
        // Another workstation, after the listing.
        TestDatabases::exec("update libro_ventas set monto=90 where nu_operacion=1");
        TestDatabases::exec("delete from libro_ventas where nu_operacion=2");
        filaAutomatica(3, QDate(2006, 5, 12), 40);
        // The grid still shows the listing made before the changes. Row 0 is number 1, and the box
        // must show the 90 stored now, not the 80 listed.
        clickCelda(0, 1);
        QCOMPARE(c<QTabWidget>("TABLAS")->currentIndex(), 0);
        QCOMPARE(caja(6)->text(), moneda(90));
        boxes->clear();
        // The new listing holds numbers 1 and 3. Number 3 is then deleted before it is clicked, so
        // grid row 1 points to a record that no longer exists.
        listar(QDate(2006, 5, 1), QDate(2006, 5, 31));
        TestDatabases::exec("delete from libro_ventas where nu_operacion=3");
        clickCelda(1, 1);
        QCOMPARE(boxes->last().prompt, QString("El número del código no existe"));
        boton(6);
        // A number stored elsewhere since the window opened is refused.
        filaAutomatica(7, QDate::currentDate(), 10);
        boxes->clear();
        nuevaFila("7", "100");
        boton(2);
        QCOMPARE(boxes->last().prompt,
                 QString(" El número del operación ya exíste en otro registro"));
        // Numbers 1 and 7 remain: 2 and 3 were deleted and the refused record added nothing.
        QCOMPARE(cuenta(), 2);
    }

    // Opening the sales book sends as much for a short history as for a long one.
    void theSalesBookOpensWithoutItsHistory()
    {
        // preparar is not used here: porTamano supplies the histories and repeats the opening for
        // a short and a long one. The close step after each run makes the next opening start from
        // nothing.
        boxes = std::make_unique<ScriptedBoxes>();
        const QList<Historia::Envio> envios =
            Historia::porTamano([this] { abrir(true); }, [] { ReportTestSupport::closeAll(); });
        QCOMPARE(boxes->count(), 0);
        // Entry 0 is the short history and entry 1 the long one. Both the number of statements and
        // their bytes must match, so neither more queries nor longer ones may come with a longer
        // history.
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
    }

    // The search by number asks the server for that number's rows: it sends
    // as much for a short history as for a long one, found or not.
    void theSalesBookSearchReadsTheNumbersRowOnly_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mostrado"); // the number box after it; empty: not found
        QTest::newRow("found") << "5"
                               << "5";
        QTest::newRow("with blanks") << " 05"
                                     << "5";
        QTest::newRow("none") << "99999" << QString();
        QTest::newRow("not a number") << "x" << QString();
    }
    void theSalesBookSearchReadsTheNumbersRowOnly()
    {
        QFETCH(QString, numero);
        QFETCH(QString, mostrado);
        boxes = std::make_unique<ScriptedBoxes>();
        // Opened once, before measuring, so the counts below cover the search and not the opening.
        // The empty second step leaves the window open between the two lengths.
        abrir(true);
        QList<qint64> leidas;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                boxes->clear();
                const qint64 antes = Historia::filasLeidas();
                buscar(numero);
                // The counter runs on, so the search's share is the difference. It is noted before
                // the checks because a failed check leaves the lambda at once, and the comparison
                // after it needs an entry for each length.
                leidas << Historia::filasLeidas() - antes;
                QCOMPARE(caja(0)->text(), mostrado);
                // A number that is found raises one box, the question itself; one that is not
                // found adds a message, which makes two.
                QCOMPARE(boxes->count(), mostrado.isEmpty() ? 2 : 1);
            },
            [] {});
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        // The server finds the number by an index: it reads as many rows
        // for a long book as for a short one.
        QCOMPARE(leidas[1], leidas[0]);
        // A ceiling as well, because two equal amounts could both be large.
        QVERIFY2(envios[0].bytes < 20000, qPrintable(QString::number(envios[0].bytes)));
    }

    // Each book reads what it shows: opening it, a search by number, the
    // steps from the row found and a pick in a month's listing send as much
    // for a short history as for a long one, and have the server read no
    // more rows for the long one (it may scan a short table where it seeks
    // in a long one).
    void eachBookReadsWhatItShows_data()
    {
        QTest::addColumn<bool>("libroVentas");
        QTest::addColumn<QString>("prefijo"); // of the operation numbers the history holds
        // The purchase book's numbers are text: the prefix and "5" give "C-100005". The sales book
        // uses the bare number, so its prefix is empty.
        QTest::newRow("compras") << false << "C-10000";
        QTest::newRow("ventas") << true << "";
    }
    void eachBookReadsWhatItShows()
    {
        QFETCH(bool, libroVentas);
        QFETCH(QString, prefijo);
        boxes = std::make_unique<ScriptedBoxes>();
        // Clicks a step button and checks the number then shown. From the row found, 5, the walk
        // goes to 6, back to 5 and then to the first, 1.
        auto paso = [this](const char *boton, const QString &muestra) {
            QTest::mouseClick(c<QToolButton>(boton), Qt::LeftButton);
            QCOMPARE(caja(0)->text(), muestra);
        };
        QList<qint64> leidas;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                // Read before the window opens, so the rows read by the opening count in the total
                // too.
                const qint64 antes = Historia::filasLeidas();
                abrir(libroVentas);
                buscar(prefijo + "5");
                QCOMPARE(caja(0)->text(), prefijo + "5");
                paso("boton_next", prefijo + "6");
                paso("boton_previous", prefijo + "5");
                paso("boton_first", prefijo + "1");
                listar(QDate(2016, 1, 1), QDate(2016, 1, 31));
                // January 2016 has the same 30 rows in both histories, so the listing should cost
                // the same. The third of them, grid row 2, is number 3.
                QCOMPARE(c<QTableView>("DataGrid1")->model()->rowCount(), 30);
                clickCelda(2, 1);
                QCOMPARE(c<QTabWidget>("TABLAS")->currentIndex(), 0);
                QCOMPARE(caja(0)->text(), prefijo + "3");
                leidas << Historia::filasLeidas() - antes;
            },
            [] { ReportTestSupport::closeAll(); }, {200, 2000},
            libroVentas ? Historia::llenar : Historia::llenarCompras);
        // One question for each history length, so no step, listing or pick raised a message.
        QCOMPARE(boxes->count(), 2); // the two searches' questions
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        QVERIFY2(
            leidas[1] <= leidas[0],
            qPrintable(
                QString("%1 rows read, %2 for the short history").arg(leidas[1]).arg(leidas[0])));
    }

    // A row found by its number, or picked in the list, is where the next
    // and the previous steps start from.
    void stepsStartFromTheRowFoundByNumber()
    {
        preparar(true);
        // Gives numbers 1, 2 and 3 on 10, 11 and 12 May, with totals of 10, 20 and 30.
        for (int n : {1, 2, 3})
            filaAutomatica(n, QDate(2006, 5, 9 + n), 10 * n);
        buscar("2");
        QCOMPARE(caja(0)->text(), QString("2"));
        QTest::mouseClick(c<QToolButton>("boton_next"), Qt::LeftButton);
        QCOMPARE(caja(0)->text(), QString("3"));
        buscar("2");
        QTest::mouseClick(c<QToolButton>("boton_previous"), Qt::LeftButton);
        QCOMPARE(caja(0)->text(), QString("1"));
        listar(QDate(2006, 5, 1), QDate(2006, 5, 31));
        // The window stands on row 1 before this pick of row 3. The step back must then show 2,
        // which it could not reach by going back from row 1.
        clickCelda(2, 1);
        QCOMPARE(caja(0)->text(), QString("3"));
        QTest::mouseClick(c<QToolButton>("boton_previous"), Qt::LeftButton);
        QCOMPARE(caja(0)->text(), QString("2"));
    }

    void theSalesListingStagesEveryRowOfThePeriod()
    {
        preparar(true);
        // The four rows cover the cases: a known owner, a key with no owner (J-999), a date
        // outside the period, and an owner registered after the window opened. Three must be
        // listed, the one without an owner with its name left empty.
        filaAutomatica(1, QDate(2006, 5, 10), 80);
        filaAutomatica(2, QDate(2006, 5, 11), 30, "J-999");
        filaAutomatica(3, QDate(2006, 6, 1), 30);
        // An owner registered at another workstation since this one logged in.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-555', 'Luis', 'Gómez')");
        filaAutomatica(4, QDate(2006, 5, 12), 20, "V-555");
        listar(QDate(2006, 5, 1), QDate(2006, 5, 31));
        QCOMPARE(boxes->count(), 0);
        QVERIFY(c<QPushButton>("Bton_Imp")->isVisible());
        auto *g = c<QTableView>("DataGrid1");
        QStringList cabeceras;
        // Hidden columns are skipped, so this checks the headings the user sees and their order.
        for (int col = 0; col < g->model()->columnCount(); ++col)
            if (!g->isColumnHidden(col))
                cabeceras << g->model()->headerData(col, Qt::Horizontal).toString();
        QCOMPARE(cabeceras, QStringList({"nu_operacion", "fecha", "nombre", "cedulapk",
                                         "nu_factura", "nu_control", "nu_nota_debito",
                                         "nu_nota_credito", "tipo", "ventas_internas", "monto",
                                         "base_imponible", "alicuota", "impuesto_iva"}));
        QCOMPARE(g->model()->index(0, 2).data().toString(), QString("Ana"));
        QCOMPARE(g->currentIndex().row(), 0);
        // The rows for printing are staged in the local database. The sales book uses the same
        // table as the purchase book, with the owner's name in proveedor and the owner's key in
        // rif.
        QCOMPARE(
            filas("select proveedor, rif, tipo_transaccion, nu_operacion, monto+0, fecha_inicio, "
                  "fecha_final from rpt_libro_compras order by nu_operacion",
                  false),
            QStringList({"Ana Pérez|V-123|Factura|1|80|2006-05-01|31-05-2006",
                         "|J-999|Factura|2|30|2006-05-01|31-05-2006",
                         "Luis Gómez|V-555|Factura|4|20|2006-05-01|31-05-2006"}));

        // A period without rows raises a message, hides the print button and empties the staging
        // table, so rows of the earlier listing cannot be printed under the new dates.
        listar(QDate(2007, 1, 1), QDate(2007, 1, 31));
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString("No se encontro Ningun registro"));
        QCOMPARE(boxes->last().titulo, QString(" Busqueda "));
        QCOMPARE(boxes->last().estilo, 64);
        QVERIFY(!c<QPushButton>("Bton_Imp")->isVisible());
        QCOMPARE(TestDatabases::scalar("select count(*) from rpt_libro_compras", false).toInt(), 0);
    }

    void eachBookPrintsItsOwnRows()
    {
        preparar(false);
        TestDatabases::exec("insert into libro_compras (id_proveedor, id_tipo_transaccion, fecha, "
                            "nu_operacion, monto) select id_proveedor, 2, '2006-05-03', 'C-1', 40 "
                            "from proveedores");
        filaAutomatica(1, QDate(2006, 5, 10), 80);
        // Kept because abrir points w at the second window; the purchase window stays open behind
        // it.
        QWidget *compras = w;
        listar(QDate(2006, 5, 1), QDate(2006, 5, 31));
        abrir(true);
        listar(QDate(2006, 5, 1), QDate(2006, 5, 31));
        // Both books stage into the same table, so the sales listing has replaced the purchase
        // rows at this point.
        QCOMPARE(filas("select proveedor from rpt_libro_compras", false), QStringList{"Ana Pérez"});
        // Both are switched back together, so that the helpers act on the purchase window again.
        w = compras;
        ventas = false;
        QTest::mouseClick(c<QPushButton>("Bton_Imp"), Qt::LeftButton);
        // Printing has to stage the window's own rows anew, since those in the table belonged to
        // the other book. One purchase row is expected and none of the sales rows.
        QCOMPARE(
            filas("select proveedor, rif, tipo_transaccion, nu_operacion from rpt_libro_compras",
                  false),
            QStringList{"Farma Uno|J-1|Nota de Credito|C-1"});
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_LibroCompras");
        QVERIFY(v && v->isVisible());
        // The exported PDF lives here and is removed with the directory when the test ends. Its
        // text is read to check the printed page itself as well as the staged rows.
        QTemporaryDir dir;
        ReportTestSupport::exportTo(v, *boxes, dir.filePath("l.pdf"));
        const QString text = ReportTestSupport::pdfText(dir.filePath("l.pdf"));
        QVERIFY2(text.contains("Farma Uno") && !text.contains("Ana Pérez"), qPrintable(text));
    }

    void theEntryChain_data()
    {
        QTest::addColumn<bool>("libroVentas");
        // The key is pressed in box desde, and hasta is the box that must have the focus
        // afterwards. Enter goes forward and stops at 9. Backspace goes back from an empty box,
        // but in one with text it deletes a character and stays. Box 10 stands outside the chain
        // in both directions.
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto"); // of the box the key is pressed in
        QTest::addColumn<int>("hasta");
        const int enter = Qt::Key_Return, atras = Qt::Key_Backspace;
        for (bool v : {false, true}) {
            const QString b = v ? "ventas " : "compras ";
            QTest::newRow(qPrintable(b + "enter 0")) << v << 0 << enter << "1" << 1;
            QTest::newRow(qPrintable(b + "enter 8")) << v << 8 << enter << "1" << 9;
            QTest::newRow(qPrintable(b + "enter 9")) << v << 9 << enter << "1" << 9;
            QTest::newRow(qPrintable(b + "back empty 3")) << v << 3 << atras << "" << 2;
            QTest::newRow(qPrintable(b + "back full 3")) << v << 3 << atras << "12" << 3;
            QTest::newRow(qPrintable(b + "back empty 0")) << v << 0 << atras << "" << 0;
        }
        QTest::newRow("ventas enter 10") << true << 10 << enter << "1" << 10;
        QTest::newRow("ventas back empty 10") << true << 10 << atras << "" << 10;
    }
    void theEntryChain()
    {
        QFETCH(bool, libroVentas);
        QFETCH(int, desde);
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        QFETCH(int, hasta);
        preparar(libroVentas);
        boton(1);
        // The other boxes get a text of their own, such as "41" in box 1, so the check that
        // arriving in a box selects its whole text has something to select.
        for (int i = 0; i < (libroVentas ? 11 : 10); ++i) {
            vaciar(i);
            if (i != desde)
                escribir(i, QString("4%1").arg(i));
        }
        // Emptied once more so that the box holds exactly the text of the case when the key is
        // pressed.
        vaciar(desde);
        escribir(desde, texto);
        QTest::keyClick(caja(desde), Qt::Key(tecla));
        QVERIFY(caja(hasta)->hasFocus());
        if (hasta != desde)
            QCOMPARE(caja(hasta)->selectedText(), caja(hasta)->text());
        QCOMPARE(caja(hasta)->palette().color(QPalette::Active, QPalette::Base),
                 Formulario_Maestro::colorFoco);
    }

    // The controls Tab visits from the first, each once (a date visits its
    // day, month and year on the way).
    QStringList recorrido(QWidget *primero, int controles)
    {
        primero->setFocus(Qt::OtherFocusReason);
        QStringList visto;
        // At most 40 presses, so an order that never visits enough controls ends the loop with a
        // short list, which then fails the comparison, instead of running forever.
        for (int i = 0; i < 40 && visto.size() < controles; ++i) {
            const QString n = QApplication::focusWidget()->objectName();
            // A name equal to the last one is skipped: Tab moves through the parts of a date while
            // the focus stays on the same control.
            if (visto.isEmpty() || visto.last() != n)
                visto << n;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return visto;
    }

    void theTabOrderOfEachBook()
    {
        preparar(false);
        boton(1);
        QStringList esperado = {"Combo_TipoTransaccion", "DTPicker1", "Text_Datos_0",
                                "Combo_proveedores"};
        for (int i = 1; i <= 9; ++i)
            esperado << QString("Text_Datos_%1").arg(i);
        QCOMPARE(recorrido(c("Combo_TipoTransaccion"), 13), esperado);
        // Called by hand because Qt Test runs it only after the whole function, and the purchase
        // window and its script have to go before the sales book is prepared.
        cleanup();
        preparar(true);
        boton(1);
        esperado.clear();
        // The sales book goes through its boxes backwards, from 9 to 0, then to the type, the date
        // and box 10: ten boxes and three more controls make the 13 asked for.
        for (int i = 9; i >= 0; --i)
            esperado << QString("Text_Datos_%1").arg(i);
        esperado << "Combo_TipoTransaccion"
                 << "DTPicker1"
                 << "Text_Datos_10";
        QCOMPARE(recorrido(caja(9), 13), esperado);
    }

    void buttonStatesAndTheSearch()
    {
        preparar(false);
        QCOMPARE(estados(), QString("1001001"));
        boxes->answer("7");
        boton(4); // an empty book: asked, nothing more
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString("Ingrese el Nº de Operación"));
        QCOMPARE(boxes->last().titulo, QString("BUSQUEDA"));
        nuevaFila("7", "100");
        QCOMPARE(estados(), QString("1100011"));
        boton(2);
        QCOMPARE(estados(), QString("1001001"));
        // With a row in the book, a number that is not found raises a message after the question;
        // with the book empty, above, the question was all.
        buscar("8");
        QCOMPARE(boxes->last().prompt,
                 QString("No se ha encontrado un registro con ese codigo, vuelva a intentarlo"));
        QCOMPARE(boxes->last().titulo, QString("LIBRO DE COMPRA"));
        listar(QDate::currentDate(), QDate::currentDate());
        // Clicks a cell in another column than the other tests do: the pick goes by the grid row,
        // whichever cell is clicked.
        clickCelda(0, 4);
        QCOMPARE(caja(0)->text(), QString("7"));
        QCOMPARE(estados(), QString("1011101"));
        // Nothing was edited, and the change is still accepted; afterwards the boxes are locked as
        // they are after a save.
        boton(3);
        QCOMPARE(boxes->last().prompt, modificado);
        QCOMPARE(estados(), QString("1001001"));
        boton(1);
        QCOMPARE(estados(), QString("1100011"));
        // Abandons the new row: the boxes are emptied and locked, and the buttons return to the
        // pattern of a window just opened.
        boton(6);
        QCOMPARE(estados(), QString("1001001"));
        QVERIFY(caja(0)->text().isEmpty());
        QVERIFY(!caja(0)->isEnabled());
        QVERIFY(!c("DTPicker1")->isEnabled());

        // The sales book finds its whole numbers by value and says the same.
        cleanup();
        preparar(true);
        filaAutomatica(3, QDate(2006, 5, 10), 80);
        Modulo_Abrir::Abrir("libro_ventas");
        // The text " 03" finds number 3, as the blank and the leading zero do not alter its value.
        buscar(" 03");
        QCOMPARE(caja(0)->text(), QString("3"));
        buscar("x");
        QCOMPARE(boxes->last().titulo, QString("LIBRO DE COMPRA"));
    }
};

// The class with Q_OBJECT is declared in this source and not in a header, so its moc output has to
// be included after the class.
DOVRANA_TEST_MAIN(TstLibrosIva)
#include "tst_libros_iva.moc"
