// The sales window and the documents a sale meets besides its own lines:
// saved as a pending invoice, a pending invoice taken back and charged, and
// stored quotations and procedures taken into it.
#include "../../fiscal/tests/ImpresoraVirtual.h"
#include "../../fiscal/tests/TraceCapture.h"
#include "Compartidos.h"
#include "Conversiones.h"
#include "Core.h"
#include "Gui.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"
#include "VentaPrueba.h"
#include "VirtualFiscalPrinter.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

using namespace VentaPrueba;

namespace {

// Rows of a statement on the server, each as its columns joined by "|".
QStringList filasServidor(const QString &sql)
{
    // A statement that fails ends the whole test program through qFatal, since a wrong query here
    // is a mistake in the test and not a result to compare.
    QSqlQuery q(TestDatabases::server());
    if (!q.exec(sql))
        qFatal("%s", qPrintable(sql));
    QStringList out;
    while (q.next()) {
        QStringList c;
        // The column count comes from the result itself, so one helper serves queries of any
        // width. A NULL and an empty text both join as nothing: an invoice without a payment mode
        // reads "1|...|3||20|...", with two bars together.
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        out << c.join('|');
    }
    return out;
}

// Reads the stock straight from the server, so it shows what was committed there and not what the
// window believes. The code goes into the statement unescaped, so it must hold no quote.
double stock(const QString &codigo)
{
    return TestDatabases::scalar("select cantidad from productos where cod_producto='" + codigo +
                                 "'")
        .toDouble();
}

// The numbers of the pending invoices on the server, as "12,13".
QString pendientes()
{
    // Looks at the headers only. A pending invoice whose lines were left behind without a header
    // would not show here, which is why takingBackAndCharging compares this list with the line
    // table as well.
    return filasServidor("select nu_factura from facturas_fpc order by nu_factura").join(',');
}

// A pending invoice n of a customer, dated days ago, its lines given as
// (code, price, quantity, exempt); the header holds the lines' sums.
void pendiente(int n, const QString &cedula, int dias,
               const QList<std::tuple<QString, double, double, bool>> &lineas)
{
    // Writes the two tables directly, without the window, and leaves productos alone: after it the
    // stock still reads 10, which stands for a stock the saved lines have already left. The
    // counter nu_facturaporcobrar is not moved either, so a test that needs a certain next number
    // sets it itself.
    double s = 0, i = 0;
    for (const auto &[codigo, precio, cantidad, exento] : lineas) {
        const double sub = precio * cantidad;
        // The rate is fixed at the 12 that init stores, and nothing is rounded here. For invoice
        // 12 of tresPendientes the sums are 200 + 50 + 100 = 350 of subtotal, 42 of VAT and 392 in
        // total.
        const double iva = exento ? 0 : sub * 0.12;
        s += sub;
        i += iva;
        // An exempt line carries "(E)" in iva_ind, its amount in exento and 0 in base and
        // iva_ind2; a taxed one carries "12", its amount in base and 0 in exento. The marker %4
        // appears three times and one arg() call fills them all, so the description of T1 becomes
        // "DESC T1".
        TestDatabases::exec(
            QString("insert into facturasporcobrar (nu_factura, cedula, nombre, precio, "
                    "cod_producto, descripcion, nombre_producto, modo_pago, categoria, iva, "
                    "cantidad, subtotal, garantia, costo, iva_ind, iva_ind2, exento, base) values "
                    "(%1, '%2', 'Guardado', %3, '%4', 'DESC %4', 'Nombre %4', '', 'VACUNAS', 12, "
                    "%5, %6, '', 1, '%7', %8, %9, %10)")
                .arg(n)
                .arg(cedula)
                .arg(precio)
                .arg(codigo)
                .arg(cantidad)
                .arg(sub)
                .arg(exento ? "(E)" : "12")
                .arg(iva)
                .arg(exento ? sub : 0)
                .arg(exento ? 0 : sub));
    }
    // The date is counted back from the server's own current date, so the order of the pending
    // list does not depend on the day the test runs.
    TestDatabases::exec(QString("insert into facturas_fpc (nu_factura, fecha, cedula, id_usuario, "
                                "modo_pago, subtotal, iva, total, estado) values "
                                "(%1, curdate() - interval %2 day, '%3', 1, '', %4, %5, %6, "
                                "'POR COBRAR')")
                            .arg(n)
                            .arg(dias)
                            .arg(cedula)
                            .arg(s)
                            .arg(i)
                            .arg(s + i));
}

// Pending invoices 12 (three lines: T1, already out of the stock, and two
// services), 13 and 14 of one line each.
void tresPendientes()
{
    // The dates fall two, one and no days ago, and 12 and 14 share a customer. Invoice 12 repeats
    // S1 on two lines, so a taking that merged or dropped equal codes would show in the marks.
    // Invoice 13 is exempt: 60 of subtotal and no VAT.
    pendiente(12, "V-123", 2, {{"T1", 100, 2, false}, {"S1", 50, 1, false}, {"S1", 50, 2, false}});
    pendiente(13, "J-77", 1, {{"E1", 20, 3, true}});
    pendiente(14, "V-123", 0, {{"T1", 100, 1, false}});
}

// Opens the pending list and clicks a cell of the row of number n.
void elegirPendiente(QWidget *w, int n, int columna = 0, bool soloVer = false)
{
    // A check that fails in this helper returns from the helper only and the calling test goes on,
    // so the first failure reported is the one to read.
    clickOn(w, "Boton_buscarctaporcobrar");
    QVERIFY(ctl(w, "FrameFPCB")->isVisibleTo(w));
    if (soloVer)
        clickOn(w, "Command13");
    // The row is looked up by its number because the list has an order of its own. indexOf gives
    // -1 for a number not listed, and the check below stops before a click on row -1.
    const int fila = int(gridColumn(w, "DataGrid_facturas", 0).indexOf(QString::number(n)));
    QVERIFY2(fila >= 0, qPrintable(QString("pending %1 not listed").arg(n)));
    clickCell(w, "DataGrid_facturas", fila, columna);
    // A pick closes the list by itself, in view mode too, so the caller finds the sales window
    // ready for the next step.
    QVERIFY(!ctl(w, "FrameFPCB")->isVisibleTo(w));
}

// Boton_mover answered Yes: the save frame open.
void abrirGuardado(QWidget *w, ScriptedBoxes &boxes)
{
    // The answer is queued before the click because the question comes up while the click is being
    // handled. That question counts as one box, so a save without complaints leaves boxes.count()
    // at 1 for each call of this helper.
    boxes.answerYes();
    clickOn(w, "Boton_mover");
    QVERIFY(ctl(w, "Frame_porcobrar")->isVisibleTo(w));
}

// The save frame filled with an owner already registered, then saved.
void guardarComo(QWidget *w, const QString &anexo = QString(), const QString &numero = QString())
{
    // The key box must have the focus as the frame opens. The key is typed after whatever the box
    // holds, so the box also has to be empty for the owner to be found.
    QLineEdit *cedula = box(w, "Text_Datos_PorCobrar_0");
    QVERIFY(cedula->hasFocus());
    QTest::keyClicks(cedula, "V-123");
    enterOn(w, "Text_Datos_PorCobrar_0");
    // Enter on a registered key fills in the owner and jumps past the name, address and telephone
    // boxes to the save button. Landing there is the sign that V-123 was found.
    QVERIFY(ctl(w, "botonctaporcobrar")->hasFocus());
    // An empty argument leaves its box as the window proposed it: no annex means a new pending
    // invoice, and no number means the one taken from the counter.
    if (!anexo.isEmpty())
        Gui::type(box(w, "Text_fpc"), anexo);
    if (!numero.isEmpty())
        Gui::type(box(w, "Text_nfacporcobrar"), numero);
    clickOn(w, "botonctaporcobrar");
}

// A service line of S1 for provider "Ana Fijo".
void lineaServicio(QWidget *w, const QString &cantidad = "1")
{
    // The provider is searched by "Ana" and the first row found is picked: user 7, of type FIJO
    // with 30 in pfijo. One unit of S1 at 10 therefore gives a commission of 3.
    entrarLinea(w, "S1", cantidad);
    Gui::type(box(w, "Text_Usuarios"), "Ana");
    clickCell(w, "DataGrid_Usuarios", 0, 0);
    QTest::mouseClick(ctl(w, "Boton_PS"), Qt::LeftButton);
    procesar(w);
}

// The marks of the sale's lines, in order: the pending number or "-".
QString marcas()
{
    // Reads the local buffer of the window and not the server. A typed line has a NULL mark, so
    // one typed line followed by pending invoice 12 gives "-,12,12,12".
    QStringList out;
    for (const QVariantMap &f : filas("temp_venta", "Form_venta"))
        out << (f["nu_facturaporcobrar"].isNull() ? QString("-")
                                                  : f["nu_facturaporcobrar"].toString());
    return out.join(',');
}

// Carries a sale from its lines to the stored invoice. The order is the window's own: the charge
// frame has to be open before the customer and the payment can be typed, and the payment comes
// before the accept button. The 10000 paid is more than the total of any sale charged through this
// helper.
void aceptar(QWidget *w)
{
    clickOn(w, "boton_cobrar");
    teclearCliente(w);
    pagar(w, "10000");
    clickOn(w, "boton_aceptar");
}

// A stored procedure n with its lines (code, quantity).
void procedimiento(int n, const QString &nombre, const QList<std::pair<QString, double>> &lineas)
{
    // The header's amounts are mere fillers, and each line is stored at a price of 999 that
    // belongs to no product. If a taking ever used the stored price instead of the product's
    // present one, 999 would show in the sale. An empty list of lines stores the header alone.
    TestDatabases::exec(QString("insert into procedimientos_pc (nu_procedimiento, procedimiento, "
                                "subtotal, iva, total) values (%1, '%2', 1, 0, 1)")
                            .arg(n)
                            .arg(nombre));
    for (const auto &[codigo, cantidad] : lineas)
        TestDatabases::exec(QString("insert into procedimientos (nu_procedimiento, cod_producto, "
                                    "cantidad, precio) values (%1, '%2', %3, 999)")
                                .arg(n)
                                .arg(codigo)
                                .arg(cantidad));
}

// A quotation n stored at 12 %, its header showing the subtotal given, its
// lines as (code, price, quantity, exempt).
void cotizacion(int n, double subtotal,
                const QList<std::tuple<QString, double, double, bool>> &lineas,
                const QString &cedula = "V-123")
{
    // Unlike pendiente, the header's subtotal is given by the caller and need not match the lines.
    // The marker %3 fills both subtotal and total, and the VAT is stored as 0, so a sale that
    // copied the header's amounts would be noticed.
    TestDatabases::exec(QString("insert into cotizaciones_pc (nu_cotizacion, fecha, cedula, "
                                "subtotal, iva, total) values (%1, curdate(), '%2', %3, 0, %3)")
                            .arg(n)
                            .arg(cedula)
                            .arg(subtotal));
    for (const auto &[codigo, precio, cantidad, exento] : lineas) {
        // Stored without rounding and taxed at 12 whatever rate the iva table holds, which lets a
        // test take the quotation at another rate and see whether the line is taxed again.
        const double sub = precio * cantidad;
        TestDatabases::exec(
            QString("insert into cotizaciones (nu_cotizacion, cedula, nombre, precio, "
                    "cod_producto, descripcion, nombre_producto, modo_pago, categoria, iva, "
                    "cantidad, subtotal, garantia, costo, iva_ind, iva_ind2, exento, base) values "
                    "(%1, '%2', 'Cotizado', %3, '%4', 'DESC %4', 'Nombre %4', '', 'VACUNAS', 12, "
                    "%5, %6, '', 1, '%7', %8, %9, %10)")
                .arg(n)
                .arg(cedula)
                .arg(precio)
                .arg(codigo)
                .arg(cantidad)
                .arg(sub)
                .arg(exento ? "(E)" : "12")
                .arg(exento ? 0 : sub * 0.12)
                .arg(exento ? sub : 0)
                .arg(exento ? 0 : sub));
    }
}

} // namespace

// Each test drives the real window through clicks and keys and then compares the server's tables,
// the window's local buffer and the boxes shown. Tests share nothing but the databases: init
// rewrites the rows they start from and cleanup closes the windows and connections, so they can
// run alone or in any order.
class TstVentaDocumentos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { iniciarVentanas(); }
    void init()
    {
        // A table that a test starts to write has to be added here, or its rows stay for the tests
        // after it and the counts compared there come out wrong.
        TestDatabases::reset({"productos",
                              "categoria",
                              "usuarios",
                              "iva",
                              "precios",
                              "nu_factura",
                              "cotizaciones",
                              "cotizaciones_pc",
                              "procedimientos",
                              "procedimientos_pc",
                              "nu_facturaporcobrar",
                              "facturas_fpc",
                              "facturasporcobrar",
                              "propietarios",
                              "facturas",
                              "ventas",
                              "venta_productos",
                              "pagos",
                              "servicios_proveedores",
                              "inventario_fiscal",
                              "libro_ventas",
                              "configuracion",
                              "temp_venta",
                              "temp_servicios_proveedores",
                              "temp_pagos"});
        // A run cut short in refusedSaves may have left its trigger on the server, where it would
        // refuse the saves of every later test. cleanup drops it too, for the normal case.
        TestDatabases::exec("drop trigger if exists fpc_cerrada");
        TestDatabases::exec("update iva set por_iva=12");
        // The next sale is numbered one above this, so the 57 compared throughout the tests comes
        // from here.
        TestDatabases::exec("update nu_factura set numero=56");
        // OFERTA is the one group with a discount. procedureLines uses it to see that a taken
        // procedure line keeps the full price.
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0), (2, 'OFERTA', 10)");
        // code, description, stock, exempt, four prices, type, commissions A B C
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('T1', 'Taxed', 'VACUNA RABIA', 40, 10, 'NO', 100, 110, 120, 130, 1, 'G1', 1, 0, 0, "
            "0), "
            "('P10', 'Diez', 'COLLAR', 4, 10, 'NO', 10, 10, 10, 10, 1, '', 1, 0, 0, 0), "
            "('P50', 'Cincuenta', 'CAMA', 4, 10, 'NO', 50, 50, 50, 50, 1, '', 1, 0, 0, 0), "
            "('E1', 'Exento', 'GASA', 5, 10, 'SI', 10, 10, 10, 10, 1, '', 1, 0, 0, 0), "
            "('S1', 'Servicio', 'BANO', 0, 5, 'NO', 10, 10, 10, 10, 1, '', 2, 20, 30, 40)");
        // One provider for each way of working out a commission: user 7 by his own 30 %, user 8 by
        // the product's porcentajeb, and user 9 of a type that earns nothing.
        // providerStepOfATaking goes through the three.
        TestDatabases::exec("insert into usuarios (id_usuario, login, clave, nombre_usuario, "
                            "nivel, tipo, pfijo) values "
                            "(7, 'ana', 'x', 'Ana Fijo', 'Medico', 'FIJO', 30), "
                            "(8, 'beto', 'x', 'Beto B', 'Medico', 'B', 0), "
                            "(9, 'caro', 'x', 'Caro Otro', 'Medico', 'X', 0)");
        // Four owners, a count some tests compare to see that none was added. V-9 has a NULL
        // surname and E-5 a quote in hers, both for pendingListFilters.
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido, direccionh, tlfcasa) values "
            "('V-123', 'Ana', 'Rojas', 'Calle 1', '555'), ('J-77', 'Luis', 'Marquez', '', ''), "
            "('V-9', 'Luis', NULL, 'Av 9', NULL), ('E-5', 'Marta', 'O''Brien', '', '')");
        // The connections are opened after the rows are in place. A test that changes the VAT rate
        // later and wants the sale to begin with it has to open the iva table again, as
        // quotationTakesTheSalesVat does.
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
        sesion().Nivel_Usuario = "Admin";
        // This number is stored with a pending invoice as its id_usuario; newPendingInvoice finds
        // the 3 there.
        sesion().Id_Usuario = 3;
    }
    void cleanup()
    {
        TestDatabases::exec("drop trigger if exists fpc_cerrada");
        // Windows go first, then their deferred deletions are carried out at once, and the
        // connections are closed last. With another order, window objects still alive could hold
        // on to recordsets of a closed connection.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
    }

    // Follows one pending invoice from the typed lines to the rows it leaves, then charges and
    // deletes another sale beside it. The amounts are P10 at 10 plus S1 at 10: a subtotal of 20, a
    // VAT of 2,40 and a total of 22,40.
    void newPendingInvoice()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // A sale with a service line has to name an animal before it can be saved; with 0 here the
        // save is refused, as refusedSaves shows.
        sesion().Id_Mascota = 5;
        entrarLinea(w, "P10", "1");
        procesar(w);
        lineaServicio(w);
        boxes.answerYes();
        clickOn(w, "Boton_mover");
        QCOMPARE(boxes.last().prompt,
                 QString(" Esta usted seguro de pasar esta cuenta a Facturas por Cobrar"));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("FACTURAS POR COBRAR"));
        auto *marco = ctl<QGroupBox>(w, "Frame_porcobrar");
        QVERIFY(marco->isVisibleTo(w));
        QCOMPARE(marco->title(), QString("DATOS DEL CLIENTE - FACTURAS POR COBRAR"));
        // The counter starts at 0, so the number proposed is 1.
        QCOMPARE(box(w, "Text_nfacporcobrar")->text(), QString("1"));
        // A new customer, typed with blanks and in lower case.
        QLineEdit *cedula = box(w, "Text_Datos_PorCobrar_0");
        QVERIFY(cedula->hasFocus());
        // The key reaches the tables as V-1234: the letter raised and the blank taken out. The
        // comparisons below look for that form in the header, the lines, the owners and the
        // buffer.
        QTest::keyClicks(cedula, "v-12 34");
        enterOn(w, "Text_Datos_PorCobrar_0");
        typeHere(w, "Text_Datos_PorCobrar_1", "Juan Perez");
        enterOn(w, "Text_Datos_PorCobrar_1");
        typeHere(w, "Text_Datos_PorCobrar_2", "Av 1");
        enterOn(w, "Text_Datos_PorCobrar_2");
        typeHere(w, "Text_Datos_PorCobrar_3", "555-1");
        clickOn(w, "botonctaporcobrar");
        QCOMPARE(boxes.count(), 1); // no message confirms the save

        const QString hoy = QDate::currentDate().toString(Qt::ISODate);
        // Adding 0e0 makes the server work out the amount as a floating point number, so it reads
        // "20" or "2.4" whatever number of decimals the column is declared with.
        QCOMPARE(filasServidor("select nu_factura, fecha, cedula, id_usuario, modo_pago, "
                               "subtotal + 0e0, iva + 0e0, total + 0e0, estado from facturas_fpc"),
                 QStringList{"1|" + hoy + "|V-1234|3||20|2.4|22.4|POR COBRAR"});
        // Ordered by the table's own key, which shows the lines in the order they were stored.
        QCOMPARE(
            filasServidor("select nu_factura, cod_producto, cedula, nombre, subtotal + 0e0, "
                          "iva_ind2 + 0e0 from facturasporcobrar order by id_facturaporcobrar"),
            (QStringList{"1|P10|V-1234|Juan Perez|10|1.2", "1|S1|V-1234|Juan Perez|10|1.2"}));
        QCOMPARE(TestDatabases::scalar("select numero from nu_facturaporcobrar").toInt(), 1);
        QCOMPARE(stock("P10"), 9.0);
        QCOMPARE(stock("S1"), 5.0); // a service keeps its stock
        // Saving as pending lowers the stock of P10 but writes no row in inventario_fiscal. In
        // takingBackAndCharging the taken lines get theirs when the sale is charged.
        QCOMPARE(TestDatabases::scalar("select count(*) from inventario_fiscal").toInt(), 0);
        // The commission of 3 is 30 % of the 10 charged for S1. Its invoice number is 0 because
        // the sale has no invoice yet, and this is what keeps the row apart from invoice 57
        // further down.
        QCOMPARE(filasServidor("select nu_factura, cod_producto, id_usuario, idmascota, "
                               "apagar + 0e0 from servicios_proveedores"),
                 QStringList{"0|S1|7|5|3"});
        // The name typed goes whole into nombre and apellido stays empty, for the frame has one
        // box for both.
        QCOMPARE(filasServidor("select nombre, apellido, direccionh, tlfcasa, status from "
                               "propietarios where cedulapk='V-1234'"),
                 QStringList{"Juan Perez||Av 1|555-1|activo"});
        // The window of a stored sale; the buffer stamped with the customer.
        QVERIFY(!marco->isVisibleTo(w));
        QVERIFY(box(w, "Text_fpc")->text().isEmpty());
        // With these disabled the stored sale can't be charged, saved again or added to. The
        // control's name is passed as the message so that a failure says which one was left
        // usable.
        for (const char *c : {"Boton_mover", "Text_codigo", "boton_cobrar", "Command3",
                              "boton_cotizaciones", "Boton_buscarctaporcobrar"})
            QVERIFY2(!ctl(w, c)->isEnabled(), c);
        QCOMPARE(filas("temp_venta", "Form_venta")[1]["cedula"].toString(), QString("V-1234"));

        // The next invoice takes the number the sale showed, and none of
        // the pending invoice's commission rows.
        clickOn(w, "boton_nuevo");
        // Saving as pending spends a number of its own counter and not one of nu_factura, so 57 is
        // still free.
        QCOMPARE(label(w, "Label_NuFactura"), QString("57"));
        entrarLinea(w, "T1", "1");
        procesar(w);
        aceptar(w);
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas where nu_factura=57").toInt(),
                 1);
        // The sale of T1 has no service and adds no commission. If acceptance gave its number to
        // rows waiting under 0, this would read 57 and the deletion below would take the pending
        // invoice's commission with it.
        QCOMPARE(filasServidor("select nu_factura from servicios_proveedores"), QStringList{"0"});
        // Deleting that invoice leaves the pending invoice's row.
        QWidget *m = abrir("Form_mantenimiento");
        Gui::type(box(m, "Text_Datos_1"), "57");
        boxes.answerYes();
        clickOn(m, "Command2");
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 0);
        QCOMPARE(filasServidor("select nu_factura from servicios_proveedores"), QStringList{"0"});
    }

    // A new customer's boxes take what their columns hold, typed or pasted:
    // the sale and the pending invoice are stored, the customer cut to the
    // owners' table (the key's number cut so that letter, dash and number
    // fit), never refused by the database.
    void customerBoxesTakeWhatTheirColumnsHold_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("pegado");
        for (const char *f : {"charge", "pending save"})
            for (bool pegar : {false, true})
                QTest::newRow(qPrintable(QString(f) + (pegar ? ", pasted" : ", typed")))
                    << f << pegar;
    }
    // Runs the same long texts through both customer frames, each typed and pasted, since a limit
    // on typing alone would let a paste through.
    void customerBoxesTakeWhatTheirColumnsHold()
    {
        QFETCH(QString, frame);
        QFETCH(bool, pegado);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        sesion().Id_Mascota = 5;
        entrarLinea(w, "P10", "1");
        procesar(w);
        const bool cobro = frame == "charge";
        if (cobro) {
            clickOn(w, "boton_cobrar");
        } else {
            abrirGuardado(w, boxes);
        }
        const QString caja = cobro ? "Text_Datos_%1" : "Text_Datos_PorCobrar_%1";
        // Enters one box and moves to the next with Enter. The focus check at the start of each
        // call therefore also proves that the Enter of the call before led to the right box. The
        // last box gets no Enter, as there is no further box to reach.
        const auto escribir = [&](int i, const QString &texto) {
            QLineEdit *e = box(w, caja.arg(i));
            QVERIFY2(e->hasFocus(), qPrintable(caja.arg(i)));
            Gui::typeOrPaste(e, texto, pegado);
            if (i < 3)
                enterOn(w, caja.arg(i));
        };
        // The save frame takes the letter as part of the key, while the charge frame is given the
        // number alone and still stores V- in front. Of the 60 digits 48 are kept: with "V-" they
        // make the 50 characters expected below.
        escribir(0, (cobro ? QString() : QString("V-")) + QString(60, '4'));
        escribir(1, QString(300, 'N'));
        escribir(2, QString(600, 'D'));
        // Cut to 20 characters this leaves "0212-555-0000 ext 12". The name goes from 300
        // characters to 255 and the address from 600 to 500.
        escribir(3, "0212-555-0000 ext 1234 5678");
        if (cobro) {
            pagar(w, "150");
            clickOn(w, "boton_aceptar");
            QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
        } else {
            clickOn(w, "botonctaporcobrar");
            QCOMPARE(TestDatabases::scalar("select count(*) from facturas_fpc").toInt(), 1);
        }
        // Looks through every box and not just the last, because a refusal by the database could
        // be followed by another message.
        for (const Mensajes::Caja &b : boxes.boxes())
            QVERIFY2(!b.prompt.contains("Data too long"), qPrintable(b.prompt));
        QCOMPARE(filasServidor("select cedulapk, nombre, direccionh, tlfcasa from propietarios "
                               "where cedulapk like 'V-44%'"),
                 QStringList{"V-" + QString(48, '4') + "|" + QString(255, 'N') + "|" +
                             QString(500, 'D') + "|0212-555-0000 ext 12"});
    }

    void annex_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QString>("numero"); // typed over the proposed one; empty: kept
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<int>("contador");
        QTest::addColumn<bool>("rechazada");
        // Invoice 5 holds 100 with 12 of VAT, and the typed P50 adds 50 with 6: 150, 18 and 168.
        // An annex uses no new number, so the counter stays at 20.
        QTest::newRow("annex to 5") << "5"
                                    << ""
                                    << "5|150|18|168" << 20 << false;
        // The digits at the start decide: "7abc" is taken as 7. Its header begins at zero, so what
        // it shows afterwards is the annexed line alone.
        QTest::newRow("leading number") << "7abc"
                                        << ""
                                        << "7|50|6|56" << 20 << false;
        // Text without a number in front, like the 0 below, counts as no annex: the proposed 21 is
        // used and the counter follows.
        QTest::newRow("letters: a new one") << "abc"
                                            << ""
                                            << "21|50|6|56" << 21 << false;
        QTest::newRow("0: a new one") << "0"
                                      << ""
                                      << "21|50|6|56" << 21 << false;
        // Nothing is stored under 9, yet the number is kept: a header is made for it and the
        // counter is left where it was.
        QTest::newRow("annex without header") << "9"
                                              << ""
                                              << "9|50|6|56" << 20 << false;
        // A number typed above the counter pulls the counter up to it, so the following proposals
        // don't run into 30 later.
        QTest::newRow("new number further on") << ""
                                               << "30"
                                               << "30|50|6|56" << 30 << false;
        // The counter never goes back: 3 is free and is used, but the next proposal still follows
        // 20.
        QTest::newRow("new number below the counter") << ""
                                                      << "3"
                                                      << "3|50|6|56" << 20 << false;
        // A number typed as new must be free. Adding to invoice 5 is asked for in the annex box,
        // so 5 in this one is refused.
        QTest::newRow("new number taken") << ""
                                          << "5"
                                          << "" << 20 << true;
    }
    void annex()
    {
        QFETCH(QString, anexo);
        QFETCH(QString, numero);
        QFETCH(QString, cabecera);
        QFETCH(bool, rechazada);
        // Set before the window opens its save frame, which then proposes 21.
        TestDatabases::exec("update nu_facturaporcobrar set numero=20");
        pendiente(5, "V-123", 0, {{"T1", 100, 1, false}});
        // A header without lines and with zero amounts: whatever it holds afterwards was put there
        // by the annexed sale.
        TestDatabases::exec("insert into facturas_fpc (nu_factura, fecha, cedula, subtotal, iva, "
                            "total, estado) values (7, curdate(), 'V-123', 0, 0, 0, "
                            "'POR COBRAR')");
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "P50", "1");
        procesar(w);
        abrirGuardado(w, boxes);
        QCOMPARE(box(w, "Text_nfacporcobrar")->text(), QString("21"));
        guardarComo(w, anexo, numero);
        // Compared before the two outcomes part, because a refused save must leave the counter
        // where it was just as an annex does.
        QTEST(TestDatabases::scalar("select numero from nu_facturaporcobrar").toInt(), "contador");
        if (rechazada) {
            QCOMPARE(boxes.last().prompt,
                     QString("Ya existe una factura por cobrar con ese número"));
            QCOMPARE(boxes.last().estilo, 16);
            QCOMPARE(boxes.last().titulo, QString("FACTURAS POR COBRAR"));
            QCOMPARE(filasServidor("select concat_ws('|', nu_factura, subtotal + 0e0) from "
                                   "facturas_fpc order by nu_factura"),
                     (QStringList{"5|100", "7|0"}));
            QCOMPARE(TestDatabases::scalar("select count(*) from facturasporcobrar where "
                                           "cod_producto='P50'")
                         .toInt(),
                     0);
            // The refusal comes with no stock moved and with the frame still open, so the clerk
            // can type another number and go on.
            QCOMPARE(stock("P50"), 10.0);
            QVERIFY(ctl(w, "Frame_porcobrar")->isVisibleTo(w));
            return;
        }
        QCOMPARE(boxes.count(), 1);
        // The expected header begins with its number, so the test needs no further column to know
        // under which one to look.
        const QString n = cabecera.section('|', 0, 0);
        QCOMPARE(filasServidor("select concat_ws('|', nu_factura, subtotal + 0e0, iva + 0e0, "
                               "total + 0e0) from facturas_fpc where nu_factura=" +
                               n),
                 QStringList{cabecera});
        QCOMPARE(filasServidor("select distinct nu_factura from facturasporcobrar where "
                               "cod_producto='P50'"),
                 QStringList{n});
        QCOMPARE(stock("P50"), 9.0);
    }

    // The key typed whole in the save frame, however it is typed: the owner
    // is found and the pending invoice is his, under his one key.
    void keyTypedWholeIsTheRegistrysKey_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::newRow("as the registry shows it") << "V-123";
        QTest::newRow("lower case") << "v-123";
        QTest::newRow("a blank for the dash") << "V 123";
        QTest::newRow("blanks everywhere") << " v-1 23 ";
    }
    // The four spellings must lead to the same owner. If one of them were stored as typed, the
    // pending invoice would carry a key that no owner has, and a fifth owner might be added.
    void keyTypedWholeIsTheRegistrysKey()
    {
        QFETCH(QString, tecleada);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "P50", "1");
        procesar(w);
        abrirGuardado(w, boxes);
        QTest::keyClicks(box(w, "Text_Datos_PorCobrar_0"), tecleada);
        enterOn(w, "Text_Datos_PorCobrar_0");
        QVERIFY(ctl(w, "botonctaporcobrar")->hasFocus()); // the owner found
        QCOMPARE(box(w, "Text_Datos_PorCobrar_1")->text().isEmpty(), false);
        clickOn(w, "botonctaporcobrar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(filasServidor("select cedula from facturas_fpc"), QStringList{"V-123"});
        QCOMPARE(filasServidor("select distinct cedula from facturasporcobrar"),
                 QStringList{"V-123"});
        // The four owners of init and no more: the customer was recognised and not registered
        // again.
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios").toInt(), 4);
    }

    // An empty key names nobody: the pending invoice is refused before
    // anything is stored, the clerk sent back to the key box.
    void pendingSaveWithoutAKeyIsRefused()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "P50", "1");
        procesar(w);
        abrirGuardado(w, boxes);
        // Read after the line has been typed, so the comparison at the end concerns the refused
        // save alone.
        const double antes = stock("P50");
        // With a name but no key the customer boxes are not all empty, so the refusal must come
        // from the key itself.
        Gui::type(box(w, "Text_Datos_PorCobrar_1"), "Juan Perez");
        clickOn(w, "botonctaporcobrar");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("Debe ingresar la cédula o RIF del cliente"));
        QCOMPARE(boxes.last().estilo, 16);
        QVERIFY(box(w, "Text_Datos_PorCobrar_0")->hasFocus());
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas_fpc").toInt(), 0);
        QCOMPARE(TestDatabases::scalar("select count(*) from facturasporcobrar").toInt(), 0);
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios").toInt(), 4);
        QCOMPARE(stock("P50"), antes);
    }

    // Pending invoice 1 is a number like any other: an annex "1" adds to it.
    void annexToPendingInvoiceOne()
    {
        TestDatabases::exec("update nu_facturaporcobrar set numero=20");
        pendiente(1, "V-123", 0, {{"T1", 100, 1, false}});
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "P50", "1");
        procesar(w);
        abrirGuardado(w, boxes);
        guardarComo(w, "1");
        QCOMPARE(boxes.count(), 1);
        // There is no condition on the number, so the single row also proves that no second header
        // was made. It holds the 100 of T1 and the 50 of P50.
        QCOMPARE(filasServidor("select concat_ws('|', nu_factura, subtotal + 0e0, iva + 0e0, "
                               "total + 0e0) from facturas_fpc"),
                 QStringList{"1|150|18|168"});
        QCOMPARE(filasServidor("select distinct nu_factura from facturasporcobrar"),
                 QStringList{"1"});
        // The annex leaves the counter at 20. If the "1" had been taken as no annex, a new invoice
        // would have been stored as 21.
        QCOMPARE(TestDatabases::scalar("select numero from nu_facturaporcobrar").toInt(), 20);
    }

    // A line saved as a pending invoice, then another annexed to it: the
    // header is what both lines come to by the money rule (the VAT on their
    // base, not the sum of each save's rounded VAT), and the sale that
    // charges it shows, stores and prints the same.
    void annexedHeaderIsTheRuleOverAllLines_data()
    {
        QTest::addColumn<QStringList>("lineas"); // code:quantity, the second annexed
        QTest::addColumn<QString>("cabecera");   // subtotal|iva|total
        QTest::addColumn<QString>("impreso");    // the printer's base|tax|total in cents
        // Each save alone: 0,45 with 0,05 of VAT.
        QTest::newRow("0,45 twice") << QStringList{"TOR:1", "TOR:1"} << "0.9|0.11|1.01"
                                    << "90|11|101";
        // Each line is rounded to cents first: 3,33 × 1,5 = 4,995 gives 5,00 taxed, and 0,99 × 0,5
        // = 0,495 gives 0,50 exempt. The VAT is 12 % of 5,00, so 0,60, and the total 5,00 + 0,50 +
        // 0,60 = 6,10.
        QTest::newRow("3,33 × 1,5 and 0,99 × 0,5 exempt")
            << QStringList{"PIP:1,5", "ALI:0,5"} << "5.5|0.6|6.1"
            << "550|60|610";
    }
    // Saves the lines one at a time, the second annexed to the first, then takes the result back
    // and charges it. The same three amounts are compared in four places: the pending header, the
    // window's labels, the stored invoice and the printer's memory. For 0,45 twice, the rule gives
    // 12 % of 0,90 = 0,108, so 0,11 and not 0,05 + 0,05.
    void annexedHeaderIsTheRuleOverAllLines()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QString, cabecera);
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('TOR', 'Torunda', 'TORUNDA', 0, 10, 'NO', 0.45, 0.45, 0.45, 0.45, 1, '', 1, 0, 0, "
            "0), "
            "('PIP', 'Pipeta', 'PIPETA', 1, 10, 'NO', 3.33, 3.33, 3.33, 3.33, 1, '', 1, 0, 0, 0), "
            "('ALI', 'Alimento', 'ALIMENTO', 0, 10, 'SI', 0.99, 0.99, 0.99, 0.99, 1, '', 1, 0, 0, "
            "0)");
        // The printer takes part in the sale with this setting on, so it is switched on and the
        // virtual printer is programmed before the window opens.
        TestDatabases::exec("update configuracion set fiscal=1");
        TraceCapture datos; // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // Empty in the first round, which makes a new pending invoice; in the second it holds the
        // number just given and is typed as the annex.
        QString numero;
        for (const QString &l : lineas) {
            // The quantity keeps its decimal comma, as a clerk types it: "PIP:1,5" gives the code
            // PIP and the quantity "1,5".
            entrarLinea(w, l.section(':', 0, 0), l.section(':', 1));
            procesar(w);
            abrirGuardado(w, boxes);
            guardarComo(w, numero);
            // There is one header at most, so the highest number is the invoice just saved, in
            // both rounds.
            numero = TestDatabases::scalar("select max(nu_factura) from facturas_fpc").toString();
            clickOn(w, "boton_nuevo");
        }
        QCOMPARE(boxes.count(), 2); // the two questions
        QCOMPARE(filasServidor("select concat_ws('|', subtotal + 0e0, iva + 0e0, total + 0e0) "
                               "from facturas_fpc"),
                 QStringList{cabecera});
        // Taking it back and charging it asks nothing, so the box count must still be 2 after the
        // acceptance.
        elegirPendiente(w, numero.toInt());
        QCOMPARE(QStringList(
                     {label(w, "label_subtotal"), label(w, "Label_iva"), label(w, "Label_total")}),
                 QStringList({Conversiones::moneda(cabecera.section('|', 0, 0).toDouble()),
                              Conversiones::moneda(cabecera.section('|', 1, 1).toDouble()),
                              Conversiones::moneda(cabecera.section('|', 2, 2).toDouble())}));
        aceptar(w);
        QVERIFY2(boxes.count() == 2, qPrintable(boxes.last().prompt));
        QCOMPARE(filasServidor("select concat_ws('|', subtotal + 0e0, iva + 0e0, total + 0e0) "
                               "from facturas"),
                 QStringList{cabecera});
        const QJsonObject d = VirtualFiscalPrinter::storedMemory()["day"]
                                  .toObject()["documents"]
                                  .toArray()
                                  .last()
                                  .toObject();
        // The printer keeps its amounts in whole cents, apart for each rate, so the parts are
        // added up: exempt and taxed bases together make the 550 compared with a subtotal of 5,50.
        qint64 base = 0, iva = 0;
        for (const QJsonValue &v : d["base"].toArray())
            base += v.toInteger();
        for (const QJsonValue &v : d["tax"].toArray())
            iva += v.toInteger();
        QTEST(QString("%1|%2|%3").arg(base).arg(iva).arg(d["total"].toInteger()), "impreso");
    }

    // A sale holding lines of pending invoices, and what its acceptance
    // settles: the pending invoices whose lines it holds, and only those.
    void takingBackAndCharging_data()
    {
        QTest::addColumn<QStringList>("picks"); // "v13": a view-mode pick
        QTest::addColumn<QString>("marcasEsperadas");
        QTest::addColumn<QString>("quedan");
        QTest::addColumn<double>("stockT1");
        QTest::addColumn<int>("diario");
        // T1 goes from 10 to 9 for the typed unit alone. The journal gets two rows, for the typed
        // T1 and the T1 taken from 12; its two lines of S1 are a service and write none.
        QTest::newRow("one pending invoice") << QStringList{"12"} << "-,12,12,12"
                                             << "13,14" << 9.0 << 2;
        // Looking at 13 in view mode adds no line, so 13 stays pending after the sale is accepted.
        QTest::newRow("a pick, then a view of another") << QStringList{"12", "v13"} << "-,12,12,12"
                                                        << "13,14" << 9.0 << 2;
        // Invoice 12 is in the sale already when it is picked the second time, and its lines are
        // not added again. The journal has three rows: the typed T1 and those of 12 and 14.
        QTest::newRow("two pending invoices, one twice")
            << QStringList{"12", "14", "12"} << "-,12,12,12,14"
            << "13" << 9.0 << 3;
    }
    void takingBackAndCharging()
    {
        QFETCH(QStringList, picks);
        tresPendientes();
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "T1", "1");
        procesar(w);
        for (const QString &p : picks) {
            // The prefix sets the view mode and is cut off before the number is read: "v13" gives
            // 13.
            const bool ver = p.startsWith('v');
            // A pick by the name cell takes the row's number all the same.
            elegirPendiente(w, p.mid(ver ? 1 : 0).toInt(), ver ? 0 : 2, ver);
        }
        QTEST(marcas(), "marcasEsperadas");
        // The taken lines are renumbered to the open sale, and their origin lives on in the mark
        // alone.
        for (const QVariantMap &f : filas("temp_venta", "Form_venta"))
            QCOMPARE(f["nu_factura"].toInt(), 57);
        QCOMPARE(boxes.count(), 0);
        aceptar(w);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas").toInt(), 1);
        QTEST(pendientes(), "quedan");
        // Headers and lines must go together: a number left in just one of the two tables makes
        // the lists differ.
        QCOMPARE(
            filasServidor("select distinct nu_factura from facturasporcobrar order by 1").join(','),
            pendientes());
        // The typed line lowers the stock; the taken ones left it before.
        QTEST(stock("T1"), "stockT1");
        QTEST(TestDatabases::scalar("select count(*) from inventario_fiscal").toInt(), "diario");
        // No journal row shows less than 9: the taken lines are recorded without lowering the
        // stock a second time.
        QCOMPARE(TestDatabases::scalar("select min(total) from inventario_fiscal").toDouble(), 9.0);
        // The service lines of invoice 12 bring no commission rows along when they are taken and
        // charged.
        QCOMPARE(TestDatabases::scalar("select count(*) from servicios_proveedores").toInt(), 0);
    }

    // Another workstation accepts a sale of P50 and then T1 while this one
    // saves T1 and P50 as a pending invoice: the save waits for that sale
    // instead of locking T1 while the other holds P50 (a deadlock).
    void pendingSaveWaitsForAnAcceptance()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // Typed as T1 and then P50, the reverse of the order in which the other workstation
        // updates them. Each side would hold the product the other needs if the save did not wait
        // first.
        for (const char *c : {"T1", "P50"}) {
            entrarLinea(w, c, "1");
            procesar(w);
        }
        abrirGuardado(w, boxes);
        // The other workstation's acceptance, on a connection of its own.
        QString otraFallo;
        // Tells the window's thread that the other transaction holds its locks. It is atomic
        // because the two threads touch it at the same time.
        std::atomic<bool> tomadas = false;
        std::thread otra([&otraFallo, &tomadas] {
            // Opened inside the thread because Qt allows a database connection to be used only by
            // the thread that created it.
            QSqlDatabase db = TestDatabases::openExtra("otra_aceptacion");
            QSqlQuery q(db);
            for (const char *sql :
                 {"start transaction", "select numero from nu_factura for update",
                  "update productos set cantidad=cantidad-1 where cod_producto='P50'"})
                if (!q.exec(sql))
                    otraFallo = q.lastError().text();
            // Set even when a statement failed, so that the window's thread does not wait in vain;
            // the error is kept in otraFallo and compared after the join.
            tomadas = true;
            // Goes on once the save waits for this acceptance (or, should
            // it never wait, after a while).
            QSqlQuery espera(db);
            QElapsedTimer t;
            t.start();
            // Waits until another session is seen in that very locking statement, so the overlap
            // comes from the locks and not from a guessed delay. If the save's wording for that
            // lock changes, this no longer recognises it and runs on for its whole 20 seconds.
            while (t.elapsed() < 20000 &&
                   !(espera.exec("select count(*) from information_schema.processlist "
                                 "where id <> connection_id() and "
                                 "info like 'select numero from nu_factura for update%'") &&
                     espera.next() && espera.value(0).toInt() > 0))
                QThread::msleep(20);
            // The commit releases the lock on nu_factura, and the save can then go on with
            // products no one else holds.
            for (const char *sql :
                 {"update productos set cantidad=cantidad-1 where cod_producto='T1'", "commit"})
                if (!q.exec(sql))
                    otraFallo = q.lastError().text();
        });
        // Without this wait the save could run before the other transaction had taken its locks,
        // and nothing would be tried.
        QTRY_VERIFY_WITH_TIMEOUT(tomadas, 20000);
        // The window's thread stays inside this call until the other side commits, which is why
        // the other side has to run in a thread.
        guardarComo(w);
        // The text in otraFallo has no lock of its own; the join makes it right to read it here.
        // It also ends the use of the connection removed next.
        otra.join();
        QSqlDatabase::removeDatabase("otra_aceptacion");
        QCOMPARE(otraFallo, QString());
        QCOMPARE(boxes.count(), 1); // the question only
        QCOMPARE(TestDatabases::scalar("select count(*) from facturas_fpc").toInt(), 1);
        // Each product was sold once by either side: 10 - 1 - 1 = 8. A lost update would leave 9.
        QCOMPARE(stock("T1"), 8.0);
        QCOMPARE(stock("P50"), 8.0);
    }

    void viewModeChangesNothing()
    {
        tresPendientes();
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "T1", "1");
        procesar(w);
        // Kept before the view so that the label can be compared after it.
        const QString total = label(w, "Label_total");
        elegirPendiente(w, 12, 0, true);
        // The buffer still holds the one typed line, although the grid now shows the three lines
        // of invoice 12.
        QCOMPARE(marcas(), QString("-"));
        auto *grid = ctl<QTableView>(w, "DataGrid1");
        QAbstractItemModel *m = grid->model();
        QCOMPARE(m->columnCount(), 3);
        QStringList titulos;
        for (int c = 0; c < 3; ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{" PRECIO ", " PRODUCTO ", " CANT "}));
        QCOMPARE(gridColumn(w, "DataGrid1", 1), (QStringList{"DESC T1", "DESC S1", "DESC S1"}));
        // These lines belong to the pending invoice and not to the sale, so they can be read but
        // not changed in the grid.
        QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(label(w, "Label_total"), total);
        QCOMPARE(pendientes(), QString("12,13,14"));
    }

    // Moves a taken invoice, together with a typed line, into a new pending number. Number 12
    // disappears, since its lines now live under 20 and would otherwise be owed twice.
    void savedAgainAsPending()
    {
        tresPendientes();
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "T1", "1");
        procesar(w);
        elegirPendiente(w, 12);
        abrirGuardado(w, boxes);
        guardarComo(w, QString(), "20");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(pendientes(), QString("13,14,20"));
        // The typed T1 comes first and the three lines of 12 follow in their own order. The header
        // is 100 + 350 = 450.
        QCOMPARE(filasServidor("select cod_producto from facturasporcobrar where nu_factura=20 "
                               "order by id_facturaporcobrar"),
                 (QStringList{"T1", "T1", "S1", "S1"}));
        QCOMPARE(filasServidor("select subtotal + 0e0 from facturas_fpc where nu_factura=20"),
                 QStringList{"450"});
        // The typed unit leaves the stock on this save; the two units of invoice 12 were counted
        // out before and are not taken again.
        QCOMPARE(stock("T1"), 9.0);
    }

    // Another workstation charged (or moved) the pending invoice after it was
    // taken here: neither an acceptance nor a save as pending may owe or
    // charge its lines a second time.
    void pendingGoneMeanwhile_data()
    {
        QTest::addColumn<bool>("comoPendiente");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("accepted") << false
                                  << "La factura no fue guardada: La factura por "
                                     "cobrar 12 ya no existe: fue cobrada";
        QTest::newRow("saved again as pending")
            << true
            << "La factura por cobrar no fue guardada: La factura por cobrar 12 ya no existe";
    }
    void pendingGoneMeanwhile()
    {
        QFETCH(bool, comoPendiente);
        QFETCH(QString, mensaje);
        tresPendientes();
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "T1", "1");
        procesar(w);
        elegirPendiente(w, 12);
        // Lines and header are both removed on the server while this window's buffer keeps its
        // copy marked 12, so the window can't learn of it before it tries to store.
        TestDatabases::exec("delete from facturasporcobrar where nu_factura=12");
        TestDatabases::exec("delete from facturas_fpc where nu_factura=12");
        if (comoPendiente) {
            abrirGuardado(w, boxes);
            guardarComo(w, QString(), "20");
        } else {
            aceptar(w);
        }
        // The beginning of the message is compared, as more text may follow it.
        QVERIFY2(boxes.last().prompt.startsWith(mensaje), qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);
        // The refusal undoes the whole sale and not just the part taken from 12: the typed T1
        // leaves no row either.
        for (const char *t : {"facturas", "ventas", "pagos", "libro_ventas", "inventario_fiscal"})
            QCOMPARE(TestDatabases::scalar(QString("select count(*) from %1").arg(t)).toInt(), 0);
        QCOMPARE(pendientes(), QString("13,14"));
        // The number 57 was not spent, and the stock below still has the typed unit, so the next
        // attempt starts from the same point.
        QCOMPARE(TestDatabases::scalar("select numero from nu_factura").toInt(), 56);
        QCOMPARE(stock("T1"), 10.0);
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("disparador"); // the statement the database refuses
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        // An empty trigger stands for the row where the database has no part: the window itself
        // refuses, as no animal is chosen.
        QTest::newRow("service without animal") << ""
                                                << "Debe seleccionar una mascota para esta factura"
                                                << "Verificación de la Información";
        QTest::newRow("database refuses the header")
            << "before insert on facturas_fpc"
            << "La factura por cobrar no fue guardada: cerrada"
            << "FACTURAS POR COBRAR";
        // The stock stands or falls with the pending invoice's rows.
        QTest::newRow("database refuses the stock")
            << "before update on productos"
            << "La factura por cobrar no fue guardada: cerrada"
            << "FACTURAS POR COBRAR";
    }
    // One sale with a product and a service is refused at three different moments, by the window
    // or by the database. In the three cases nothing may remain on the server and the window must
    // be left ready for another try.
    void refusedSaves()
    {
        QFETCH(QString, disparador);
        QFETCH(QString, mensaje);
        const bool falla = !disparador.isEmpty();
        // The trigger raises an error with the text "cerrada", which has to reach the clerk at the
        // end of the message.
        if (falla)
            TestDatabases::exec("create trigger fpc_cerrada " + disparador +
                                " for each row signal sqlstate '45000' set message_text='cerrada'");
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // An animal is chosen when the database is to refuse, so that the window's own check
        // passes and the trigger is reached.
        sesion().Id_Mascota = falla ? 5 : 0;
        entrarLinea(w, "P10", "1");
        procesar(w);
        lineaServicio(w);
        abrirGuardado(w, boxes);
        // V-555 is not registered, so a save that went through would add an owner. The count
        // further down shows that this addition is undone with the rest.
        QTest::keyClicks(box(w, "Text_Datos_PorCobrar_0"), "V-555");
        clickOn(w, "botonctaporcobrar");
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().prompt.startsWith(mensaje), qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);
        QTEST(boxes.last().titulo, "titulo");
        for (const char *t : {"facturas_fpc", "facturasporcobrar", "servicios_proveedores"})
            QCOMPARE(TestDatabases::scalar(QString("select count(*) from %1").arg(t)).toInt(), 0);
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios where cedulapk='V-555'")
                     .toInt(),
                 0);
        // The number proposed was not used up, so the counter reads 0 as after the reset.
        QCOMPARE(TestDatabases::scalar("select numero from nu_facturaporcobrar").toInt(), 0);
        QCOMPARE(stock("P10"), 10.0);
        // The window as it was: the frame open, the buffer not stamped.
        QVERIFY(ctl(w, "Frame_porcobrar")->isVisibleTo(w));
        QVERIFY(ctl(w, "Boton_mover")->isEnabled());
        QVERIFY(filas("temp_venta", "Form_venta")[0]["cedula"].isNull());
    }

    // The same service line without an animal that refusedSaves sees rejected is accepted here,
    // because the sale also holds a line of a pending invoice.
    void animalNotAskedForATakenSale()
    {
        tresPendientes();
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        elegirPendiente(w, 13);
        lineaServicio(w); // no animal chosen
        abrirGuardado(w, boxes);
        guardarComo(w);
        QCOMPARE(boxes.count(), 1);
        // The new pending invoice is number 1, as the counter was at 0, and it takes the place of
        // 13, whose line it holds now.
        QCOMPARE(pendientes(), QString("1,12,14"));
    }

    // Walks through the save frame without saving: a key nobody has, the way back with Backspace,
    // a known key, and a customer picked from the search.
    void saveFrameCustomer()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "P10", "1");
        procesar(w);
        abrirGuardado(w, boxes);
        QLineEdit *cedula = box(w, "Text_Datos_PorCobrar_0");
        // The box with the focus is shown in this colour and goes back to white when the focus
        // leaves it, as compared after the Enter.
        QCOMPARE(cedula->palette().color(QPalette::Base), QColor(255, 255, 128));
        // A key nobody has: Enter moves on. (Lower case is the same key:
        // keyTypedWholeIsTheRegistrysKey.)
        QTest::keyClicks(cedula, "v-999");
        enterOn(w, "Text_Datos_PorCobrar_0");
        QVERIFY(box(w, "Text_Datos_PorCobrar_1")->hasFocus());
        QVERIFY(box(w, "Text_Datos_PorCobrar_1")->text().isEmpty());
        QCOMPARE(cedula->palette().color(QPalette::Base), QColor(Qt::white));
        // Backspace in an empty box goes back to the one before. The key found there is selected
        // whole, so the V-123 typed next replaces it and is not added to "v-999".
        QTest::keyClick(box(w, "Text_Datos_PorCobrar_1"), Qt::Key_Backspace);
        QVERIFY(cedula->hasFocus());
        QCOMPARE(cedula->selectedText(), QString("v-999"));
        QTest::keyClicks(cedula, "V-123");
        enterOn(w, "Text_Datos_PorCobrar_0");
        // First name and surname are joined in the one box.
        QCOMPARE(box(w, "Text_Datos_PorCobrar_1")->text(), QString("Ana Rojas"));
        QCOMPARE(box(w, "Text_Datos_PorCobrar_2")->text(), QString("Calle 1"));
        QCOMPARE(box(w, "Text_Datos_PorCobrar_3")->text(), QString("555"));
        QVERIFY(ctl(w, "botonctaporcobrar")->hasFocus());

        // The search: every criterion finds the word anywhere.
        clickOn(w, "Image3");
        QVERIFY(ctl(w, "Frame_BusquedaCliente2")->isVisibleTo(w));
        QVERIFY(box(w, "Palabra2")->hasFocus());
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "BuscarPor2"), "Apellido"));
        Gui::type(box(w, "Palabra2"), "arq");
        // "arq" lies in the middle of Marquez, so the search is not limited to the beginning of
        // the word.
        QCOMPARE(gridColumn(w, "RejaConsulta2", 0), QStringList{"J-77"});
        // The click lands on the second column and the key still comes from the row's first one.
        clickCell(w, "RejaConsulta2", 0, 1);
        QVERIFY(!ctl(w, "Frame_BusquedaCliente2")->isVisibleTo(w));
        QCOMPARE(cedula->text(), QString("J-77"));
        QCOMPARE(box(w, "Text_Datos_PorCobrar_1")->text(), QString("Luis Marquez"));
        // The customer is settled by the pick, so the focus skips his boxes and goes to the annex
        // number.
        QVERIFY(box(w, "Text_fpc")->hasFocus());
        QCOMPARE(boxes.count(), 1);
    }

    void modeBox_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("visible");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
    }
    // The hidden box holds the mode of the pending list, 0 to take and 1 to view, and Command13
    // turns it to 1. Its visibility and colour follow its text: among the four texts tried, "1"
    // alone shows it.
    void modeBox()
    {
        QFETCH(QString, texto);
        QFETCH(bool, visible);
        QWidget *w = abrirVenta();
        clickOn(w, "Boton_buscarctaporcobrar");
        QLineEdit *modo = box(w, "Text1");
        QCOMPARE(modo->text(), QString("0"));
        QVERIFY(!modo->isVisibleTo(w));
        clickOn(w, "Command13");
        QCOMPARE(modo->text(), QString("1"));
        modo->setText(texto); // the box is hidden: only the window writes it
        QCOMPARE(modo->isVisibleTo(w), visible);
        QCOMPARE(modo->palette().color(QPalette::Base),
                 visible ? QColor(255, 255, 0) : QColor(Qt::white));
    }

    void pendingListFilters_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("listadas");
        // The newest comes first: 13 is one day old, 12 two and 16 four. Invoice 14 is left out
        // because its owner's surname is NULL, and 15 because its key has no owner.
        QTest::newRow("opened: owners with a surname") << ""
                                                       << ""
                                                       << "13,12,16";
        // "ui" is inside Luis, the first name of two owners. Invoice 14 appears now, since this
        // criterion does not look at the surname.
        QTest::newRow("part of a first name") << "Nombre"
                                              << "ui"
                                              << "13,14";
        QTest::newRow("key") << "Cédula"
                             << "V-"
                             << "12,14";
        // The quote of O'Brien has to reach the server as part of the word and not as the end of a
        // text.
        QTest::newRow("a quote") << "Apellido"
                                 << "'"
                                 << "16";
        // Taken as a wildcard, the percent sign would list every owner with a surname; taken as a
        // character it matches none.
        QTest::newRow("percent literally") << "Apellido"
                                           << "%"
                                           << "";
        // X-0 is the key stored with invoice 15, but the list needs the owner's row, so even its
        // own key does not bring it up.
        QTest::newRow("owner row missing") << "Cédula"
                                           << "X"
                                           << "";
    }
    void pendingListFilters()
    {
        QFETCH(QString, criterio);
        QFETCH(QString, palabra);
        // The ages are given out of step with the numbers, so a list ordered by number would not
        // pass for one ordered by date.
        pendiente(12, "V-123", 2, {{"T1", 1, 1, false}});
        pendiente(13, "J-77", 1, {{"T1", 1, 1, false}});
        pendiente(14, "V-9", 3, {{"T1", 1, 1, false}});
        pendiente(15, "X-0", 0, {{"T1", 1, 1, false}});
        pendiente(16, "E-5", 4, {{"T1", 1, 1, false}});
        QWidget *w = abrirVenta();
        clickOn(w, "Boton_buscarctaporcobrar");
        auto *grupo = ctl<QGroupBox>(w, "FrameFPCB");
        QCOMPARE(grupo->title(), QString("BUSQUEDA DE FACTURAS PÒR COBRAR"));
        QVERIFY(box(w, "Text3")->hasFocus());
        // Without a criterion the list is compared just as it opened, before a single key is
        // typed.
        if (!criterio.isEmpty()) {
            QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo3"), criterio));
            Gui::type(box(w, "Text3"), palabra);
        }
        QTEST(gridColumn(w, "DataGrid_facturas", 0).join(','), "listadas");
        QAbstractItemModel *m = ctl<QTableView>(w, "DataGrid_facturas")->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("NºFactura"));
        QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QString("CI/RIF"));
        QCOMPARE(m->headerData(5, Qt::Horizontal).toString(), QString("SUBTOTAL"));
        // The amounts as the clerk reads them, in the currency format.
        for (int c = 5; c <= 7; ++c)
            for (const QString &monto : gridColumn(w, "DataGrid_facturas", c))
                QVERIFY2(monto.startsWith("Bs. ") && monto.contains(','), qPrintable(monto));
    }

    void procedureLines_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("exento");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("esperado"); // precio|subtotal|base|exento|iva_ind|iva_ind2
        // The product's prices are 10, 9, 8 and 7, and Image_p3 selects the 8 of precio2. Two
        // units make 16, and 12 % of that is 1,92.
        QTest::newRow("level 2, taxed") << "Image_p3"
                                        << "NO" << 1 << "8|16|16|0|12|1.92";
        QTest::newRow("exempt") << "Image_p3"
                                << "SI" << 1 << "8|16|0|16|(E)|0";
        // The product counts as taxed for "NO" written in capitals; "no" is treated like "SI", and
        // the 16 go to the exempt column.
        QTest::newRow("lower-case no is exempt") << "Image_p3"
                                                 << "no" << 1 << "8|16|0|16|(E)|0";
        // Group 2 carries a 10 % discount, yet the line stays at 10 × 2 = 20 with 2,40 of VAT.
        QTest::newRow("level 0, group discount ignored") << "Image_p1"
                                                         << "NO" << 2 << "10|20|20|0|12|2.4";
    }
    // A taken procedure line is priced from the product as it is today, at the level chosen in the
    // window. The 999 stored with the procedure must not appear.
    void procedureLines()
    {
        QFETCH(QString, nivel);
        QFETCH(QString, exento);
        QFETCH(int, grupo);
        TestDatabases::exec(QString("insert into productos (cod_producto, nombre_producto, "
                                    "descripcion, costo, cantidad, exento, precio, precio1, "
                                    "precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
                                    "values ('PA', 'Pipeta', 'PIPETA', 3, 10, '%1', 10, 9, 8, 7, "
                                    "%2, 'G', 1)")
                                .arg(exento)
                                .arg(grupo));
        procedimiento(5, "Desparasitar", {{"PA", 2}});
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // A typed line goes first, so the procedure's line is the second of the buffer and is seen
        // to be added to the sale and not to replace it.
        entrarLinea(w, "T1", "1");
        procesar(w);
        // The level is chosen before the procedure is taken, because the lines are priced as they
        // enter the sale.
        clickOn(w, nivel);
        clickOn(w, "Command3");
        QWidget *panel = ctl(w, "Frame_Procedimientos");
        QVERIFY(panel->isVisibleTo(w));
        QVERIFY(box(w, "Text_NProcedimiento")->hasFocus());
        // A pick on the name takes the row's number.
        clickCell(w, "DataGrid_Procedimientos", 0, 1);
        QVERIFY(!panel->isVisibleTo(w));
        QCOMPARE(boxes.count(), 0);
        const auto rows = filas("temp_venta", "Form_venta");
        QCOMPARE(rows.size(), 2);
        const QVariantMap &l = rows[1];
        QStringList valores;
        // iva_ind is compared as text, for it may hold "(E)", which as a number would read 0. The
        // others pass through a double, so that 16.00 and 16 compare alike.
        for (const char *c : {"precio", "subtotal", "base", "exento", "iva_ind", "iva_ind2"})
            valores << (QByteArray(c) == "iva_ind" ? l[c].toString()
                                                   : QString::number(l[c].toDouble()));
        QTEST(valores.join('|'), "esperado");
        QCOMPARE(l["cantidad"].toDouble(), 2.0);
        QCOMPARE(l["iva"].toDouble(), 12.0);
        QCOMPARE(l["nu_factura"].toInt(), 57);
        QCOMPARE(l["modo_pago"].toString(), QString("Efectivo"));
        QCOMPARE(l["numero_cheque"].toString(), QString("0"));
        QCOMPARE(l["banco"].toString(), QString(""));
        QCOMPARE(l["mascota"].toString(), QString(""));
        // No customer is known until the sale is charged or saved, and the line comes from no
        // pending invoice: both stay NULL, not empty.
        QVERIFY(l["cedula"].isNull());
        QVERIFY(l["nu_facturaporcobrar"].isNull());
        QCOMPARE(l["categoria"].toString(), grupo == 1 ? QString("VACUNAS") : QString("OFERTA"));
        QVERIFY(ctl(w, "Boton_mover")->isEnabled());
    }

    // Takes a procedure of two lines, one for a code that is not in productos and one for a
    // product whose group 99 is in no category. The first is skipped with a message that names it;
    // the second enters the sale with an empty category.
    void procedureLineOfAGoneProduct()
    {
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, descripcion, "
                            "cantidad, exento, precio, cod_categoria, id_tipoproducto) values "
                            "('PG', 'Sin grupo', 'SIN GRUPO', 1, 'NO', 5, 99, 1)");
        procedimiento(5, "Mixto", {{"GONE", 1}, {"PG", 1}});
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        clickOn(w, "Command3");
        clickCell(w, "DataGrid_Procedimientos", 0, 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("El número del código no existe: GONE"));
        const auto rows = filas("temp_venta", "Form_venta");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["cod_producto"].toString(), QString("PG"));
        QCOMPARE(rows[0]["categoria"].toString(), QString(""));
    }

    void providerStepOfATaking_data()
    {
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<int>("idUsuario");
        QTest::addColumn<double>("apagar");
        // An empty answer, letters and an unknown number are refused in turn, then 7 is taken. The
        // line is 50 × 3 = 150, and 30 % of it is 45.
        QTest::newRow("FIJO after three refusals")
            << QStringList{"", "abc", "999", "7"} << 3.0 << 7 << 45.0;
        // User 8 is of type B, so the product's porcentajeb of 30 applies to 50 × 2 = 100.
        QTest::newRow("B takes the product's B") << QStringList{"8"} << 2.0 << 8 << 30.0;
        // The blank after the 9 does not spoil the number. The type X has no percentage of its
        // own, so the row is stored with 0 to pay.
        QTest::newRow("another type gives 0") << QStringList{"9 "} << 2.0 << 9 << 0.0;
    }
    void providerStepOfATaking()
    {
        QFETCH(QStringList, respuestas);
        QFETCH(double, cantidad);
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, descripcion, "
                            "cantidad, exento, precio, cod_categoria, id_tipoproducto, porcentaje, "
                            "porcentajeb, porcentajec) values "
                            "('S3', 'Cirugia', 'CIRUGIA', 0, 'NO', 50, 1, 2, 20, 30, 40)");
        procedimiento(6, "Operar", {{"S3", cantidad}});
        ScriptedBoxes boxes;
        // Each refusal's message is answered before the question comes again.
        for (const QString &r : respuestas) {
            // The address, and not the text, tells the first answer apart, so an answer that
            // repeats the first one's text would still get its message answered before it.
            if (&r != &respuestas.first())
                boxes.answer(Mensajes::vbOK);
            boxes.answer(r);
        }
        QWidget *w = abrirVenta();
        sesion().Id_Mascota = 5; // a taking's commission rows carry no animal all the same
        clickOn(w, "Command3");
        clickCell(w, "DataGrid_Procedimientos", 0, 0);
        // Questions and refusals are counted apart: four answers make four questions and three
        // refusals, so no question is left out and none is asked after the accepted one.
        int entradas = 0, avisos = 0;
        for (const Mensajes::Caja &c : boxes.boxes()) {
            if (c.tipo == Mensajes::Caja::Tipo::Entrada) {
                ++entradas;
                QCOMPARE(c.titulo, QString("INGRESE EL ID DEL PROVEEDOR DE SERVICIO"));
                QCOMPARE(c.prompt, QString("Cirugia"));
            } else {
                ++avisos;
                QCOMPARE(c.prompt, QString("DEBE COLOCAR UN ID DE PROVEEDOR"));
                QCOMPARE(c.estilo, 16);
                QCOMPARE(c.titulo, QString("VERIFICACIÓN DE LA INFORMACIÓN"));
            }
        }
        QCOMPARE(entradas, int(respuestas.size()));
        QCOMPARE(avisos, int(respuestas.size()) - 1);
        const auto rows = filas("temp_servicios_proveedores", "Form_venta");
        QCOMPARE(rows.size(), 1);
        // The amount billed is the product's price of 50 times the quantity, not the 999 stored in
        // the procedure.
        QCOMPARE(rows[0]["facturado"].toDouble(), 50 * cantidad);
        QTEST(rows[0]["apagar"].toDouble(), "apagar");
        QTEST(rows[0]["id_usuario"].toInt(), "idUsuario");
        QCOMPARE(rows[0]["idmascota"].toInt(), 0);
        QCOMPARE(rows[0]["nu_factura"].toInt(), 57);
        QCOMPARE(rows[0]["cantidad"].toDouble(), cantidad);
        QCOMPARE(rows[0]["fecha"].toDate(), QDate::currentDate());
        QAbstractItemModel *m = ctl<QTableView>(w, "DataGrid_Usuarios2")->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("ID USUARIO"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("PROVEEDOR SERVICIO"));
        QVERIFY(!ctl(w, "Frame_ProveedoreServicios2")->isVisibleTo(w));
        // The shared list of users still has the three of init: looking for the provider has left
        // no filter on it.
        QCOMPARE(Compartidos::usuarios()->recordCount(), 3);
    }

    void quotationTakesTheSalesVat()
    {
        TestDatabases::exec("update iva set por_iva=16");
        Modulo_Abrir::Abrir("iva"); // as the login reads it
        // Quotation 7, stored at 12 %, shows a subtotal of 150; quotation 150
        // is another one.
        cotizacion(7, 150, {{"T1", 100, 1, false}});
        cotizacion(150, 10, {{"E1", 10, 1, true}});
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        clickOn(w, "boton_cotizaciones");
        auto *marco = ctl<QGroupBox>(w, "Frame_cotizaciones");
        QCOMPARE(marco->title(), QString("BUSQUEDA DE PRESUPUESTOS"));
        QVERIFY(box(w, "Text4")->hasFocus());
        // The highest number is listed first, so quotation 7 is in row 1.
        QCOMPARE(gridColumn(w, "DataGrid_cotizaciones", 0), (QStringList{"150", "7"}));
        QCOMPARE(gridColumn(w, "DataGrid_cotizaciones", 5)[1], Conversiones::moneda(150));
        // The cell clicked reads 150, which is also the number of the other quotation. A pick that
        // took the number from the clicked cell would bring E1 into the sale instead of T1.
        clickCell(w, "DataGrid_cotizaciones", 1, 5);
        QVERIFY(!marco->isVisibleTo(w));
        QCOMPARE(boxes.count(), 0);
        const auto rows = filas("temp_venta", "Form_venta");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["cod_producto"].toString(), QString("T1"));
        // The quoted price of 100 is kept while the stored rate of 12 gives way to the sale's 16,
        // in the rate, its printed form and the amount.
        QCOMPARE(rows[0]["iva"].toDouble(), 16.0);
        QCOMPARE(rows[0]["iva_ind"].toString(), QString("16"));
        QCOMPARE(rows[0]["iva_ind2"].toDouble(), 16.0);
        QCOMPARE(rows[0]["precio"].toDouble(), 100.0);
        QCOMPARE(rows[0]["nombre"].toString(), QString("Cotizado")); // kept until a stamp
        QCOMPARE(rows[0]["nu_factura"].toInt(), 57);
        QCOMPARE(label(w, "label_subtotal"), Conversiones::moneda(100));
        QCOMPARE(label(w, "Label_iva"), Conversiones::moneda(16));
        QCOMPARE(label(w, "Label_total"), Conversiones::moneda(116));
        aceptar(w);
        QCOMPARE(filasServidor("select iva + 0e0, total + 0e0 from facturas"),
                 QStringList{"16|116"});
        QCOMPARE(filasServidor("select impuesto_iva + 0e0 from libro_ventas"), QStringList{"16"});
    }

    // Pending invoice 12 saved at 12 %, charged at 16 % with the printer
    // programmed 16: its lines are taxed again before the charge frame
    // shows, the clerk is told once, and the stored VAT is the printed one.
    void pendingSavedAtAnOlderRateIsTaxedAgain()
    {
        pendiente(12, "V-123", 0, {{"T1", 100, 1, false}, {"E1", 20, 1, true}});
        // The rate changes after init has connected, and the iva table is not opened again here.
        // The taking below passes without a message, and the change is noticed when the charge
        // begins.
        TestDatabases::exec("update iva set por_iva=16");
        TestDatabases::exec("update configuracion set fiscal=1");
        TraceCapture datos; // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual("PT160008002200"));
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        elegirPendiente(w, 12);
        QCOMPARE(boxes.count(), 0);
        // The warning belongs to this click and not to the taking. The label read afterwards
        // already shows 16 % of the taxed 100; the exempt 20 add nothing.
        clickOn(w, "boton_cobrar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("El IVA cambió a 16 %: el documento se calculó de nuevo"));
        QCOMPARE(boxes.last().estilo, 48);
        QCOMPARE(boxes.last().titulo, w->windowTitle());
        QCOMPARE(label(w, "Label_iva"), Conversiones::moneda(16));
        teclearCliente(w);
        pagar(w, "10000");
        clickOn(w, "boton_aceptar");
        // Still the one warning: the acceptance finds the lines at the right rate and does not
        // repeat it.
        QVERIFY2(boxes.count() == 1, qPrintable(boxes.last().prompt));
        QCOMPARE(filasServidor("select iva + 0e0, total + 0e0 from facturas"),
                 QStringList{"16|136"});
        QCOMPARE(filasServidor("select alicuota + 0e0, impuesto_iva + 0e0 from libro_ventas"),
                 QStringList{"16|16"});
        const QJsonArray facturas =
            VirtualFiscalPrinter::storedMemory()["day"].toObject()["documents"].toArray();
        QVERIFY(!facturas.isEmpty());
        const QJsonObject d = facturas.last().toObject();
        // In cents: 16,00 of tax and 136,00 in total, the same amounts as in the invoice and the
        // sales book.
        QCOMPARE(d["tax"].toArray()[1].toInteger(), qint64(1600));
        QCOMPARE(d["total"].toInteger(), qint64(13600));
    }

    // A quotation and a procedure of awkward lines (PIPETA 3,33 x 1,5 taxed,
    // ALIMENTO 0,99 x 0,5 exempt) taken into a fiscal sale: what the printer
    // prints is what the invoice, the sales book and the line stamps carry.
    void takenDocumentIsStoredAsPrinted_data()
    {
        QTest::addColumn<bool>("cotizada"); // a quotation, or else a procedure
        QTest::newRow("quotation") << true;
        QTest::newRow("procedure") << false;
    }
    // The two sources differ in where the price comes from, the quotation's own line or the
    // product, but both must end in 5,00 taxed, 0,50 exempt and 0,60 of VAT. The header of the
    // quotation is stored as 0, so none of these amounts can come from it.
    void takenDocumentIsStoredAsPrinted()
    {
        QFETCH(bool, cotizada);
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
            "porcentaje, porcentajeb, porcentajec) values "
            "('PIP', 'Pipeta', 'PIPETA', 1, 10, 'NO', 3.33, 3.33, 3.33, 3.33, 1, '', 1, 0, 0, 0), "
            "('ALI', 'Alimento', 'ALIMENTO', 0, 10, 'SI', 0.99, 0.99, 0.99, 0.99, 1, '', 1, 0, 0, "
            "0)");
        if (cotizada)
            cotizacion(7, 0, {{"PIP", 3.33, 1.5, false}, {"ALI", 0.99, 0.5, true}});
        else
            procedimiento(5, "Desparasitar", {{"PIP", 1.5}, {"ALI", 0.5}});
        TestDatabases::exec("update configuracion set fiscal=1");
        TraceCapture datos; // a fresh fiscal memory
        QVERIFY(programarImpresoraVirtual());
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        if (cotizada) {
            clickOn(w, "boton_cotizaciones");
            clickCell(w, "DataGrid_cotizaciones", 0, 5);
        } else {
            clickOn(w, "Command3");
            clickCell(w, "DataGrid_Procedimientos", 0, 1);
        }
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 2);
        clickOn(w, "boton_cobrar");
        // The labels are read as the charge begins and compared at the very end: what the clerk
        // saw before accepting must be what was printed and stored.
        const QStringList etiquetas{label(w, "label_subtotal"), label(w, "Label_iva"),
                                    label(w, "Label_total")};
        teclearCliente(w);
        pagar(w, "10000");
        clickOn(w, "boton_aceptar");
        // The text of the last box is read only if there is one, since a run without complaints
        // has shown none.
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().prompt : QString()));
        const QJsonObject d = VirtualFiscalPrinter::storedMemory()["day"]
                                  .toObject()["documents"]
                                  .toArray()
                                  .last()
                                  .toObject();
        qint64 base = 0, iva = 0;
        for (const QJsonValue &v : d["base"].toArray())
            base += v.toInteger();
        for (const QJsonValue &v : d["tax"].toArray())
            iva += v.toInteger();
        QCOMPARE(QString("%1|%2|%3").arg(base).arg(iva).arg(d["total"].toInteger()),
                 QString("550|60|610"));
        QCOMPARE(filasServidor("select subtotal + 0e0, iva + 0e0, total + 0e0 from facturas"),
                 QStringList{"5.5|0.6|6.1"});
        QCOMPARE(filasServidor("select impuesto_iva + 0e0, monto + 0e0 from libro_ventas"),
                 QStringList{"0.6|6.1"});
        // Acceptance stamps the totals of the whole document on each of its lines, so both lines
        // carry 5,50 and 0,60 and not their own share.
        for (const QVariantMap &f : filas("temp_venta", "Form_venta")) {
            QCOMPARE(f["sub_final"].toDouble(), 5.5);
            QCOMPARE(f["iva_final"].toDouble(), 0.6);
        }
        QCOMPARE(etiquetas, (QStringList{Conversiones::moneda(5.5), Conversiones::moneda(0.6),
                                         Conversiones::moneda(6.1)}));
    }

    // A quotation line of two taxed units takes its VAT from the line's
    // base, not from its unit price.
    void quotationLineVatIsOfItsBase()
    {
        // Two units at 100 have a base of 200, so the VAT is 24. Worked out from the unit price it
        // would be 12.
        cotizacion(9, 200, {{"T1", 100, 2, false}});
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        clickOn(w, "boton_cotizaciones");
        clickCell(w, "DataGrid_cotizaciones", 0, 5);
        QCOMPARE(boxes.count(), 0);
        const auto rows = filas("temp_venta", "Form_venta");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["iva_ind2"].toDouble(), 24.0);
        QCOMPARE(label(w, "Label_iva"), Conversiones::moneda(24));
        aceptar(w);
        QCOMPARE(filasServidor("select iva + 0e0, total + 0e0 from facturas"),
                 QStringList{"24|224"});
    }

    void quotationWithAServiceAndAnExemptLine()
    {
        cotizacion(8, 0, {{"T1", 100, 1, false}, {"S1", 10, 2, false}, {"E1", 10, 1, true}});
        ScriptedBoxes boxes;
        // Queued ahead because the taking stops at the service line to ask for its provider.
        boxes.answer("7");
        QWidget *w = abrirVenta();
        clickOn(w, "boton_cotizaciones");
        clickCell(w, "DataGrid_cotizaciones", 0, 0);
        QCOMPARE(boxes.count(), 1);
        // The question names the product as the quotation stored it, "Nombre S1", and not by the
        // "Servicio" it has in productos.
        QCOMPARE(boxes.last().prompt, QString("Nombre S1"));
        const auto rows = filas("temp_venta", "Form_venta");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[2]["iva_ind"].toString(), QString("(E)"));
        QCOMPARE(rows[2]["iva_ind2"].toDouble(), 0.0);
        const auto servicios = filas("temp_servicios_proveedores", "Form_venta");
        QCOMPARE(servicios.size(), 1);
        // Two units at the quoted 10 make 20, and the 30 % of user 7 gives 6.
        QCOMPARE(servicios[0]["facturado"].toDouble(), 20.0);
        QCOMPARE(servicios[0]["apagar"].toDouble(), 6.0);
    }

    void quotationLineWithoutPrice()
    {
        // The service comes first and the bad line after it, so the taking fails when the provider
        // has already been asked for and there is something to undo.
        cotizacion(9, 0, {{"S1", 10, 1, false}, {"T1", 100, 1, false}});
        TestDatabases::exec("update cotizaciones set precio=NULL where cod_producto='T1'");
        ScriptedBoxes boxes;
        boxes.answer("7");
        QWidget *w = abrirVenta();
        entrarLinea(w, "P10", "1");
        procesar(w);
        clickOn(w, "boton_cotizaciones");
        clickCell(w, "DataGrid_cotizaciones", 0, 0);
        QVERIFY2(boxes.last().prompt.startsWith("El presupuesto no pudo agregarse: "),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("VERIFICACIÓN DE LA INFORMACIÓN"));
        // The P10 typed before is all that remains: the S1 line and its commission row were taken
        // out again, so a failed quotation is never left half in the sale.
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 1);
        QCOMPARE(filas("temp_servicios_proveedores", "Form_venta").size(), 0);
        // The list stays open, so another quotation can be chosen at once.
        QVERIFY(ctl(w, "Frame_cotizaciones")->isVisibleTo(w));
    }

    void procedureAndQuotationLists()
    {
        for (int n = 1; n <= 22; ++n)
            procedimiento(n, QString("Proc %1").arg(n), {});
        cotizacion(3, 0, {}, "X-0"); // its owner row is missing
        cotizacion(4, 0, {}, "J-77");
        cotizacion(5, 0, {}, "V-123");
        // Opened without starting a sale, unlike abrirVenta, to see which buttons work before
        // there is one.
        QWidget *w = abrir();
        QVERIFY(!ctl(w, "Command3")->isEnabled());
        // The quotation list works before the first sale: its number is 0.
        QVERIFY(ctl(w, "boton_cotizaciones")->isEnabled());
        clickOn(w, "boton_nuevo");
        clickOn(w, "Command3");
        auto *grid = ctl<QTableView>(w, "DataGrid_Procedimientos");
        QCOMPARE(grid->model()->rowCount(), 22);
        QVERIFY(!grid->isColumnHidden(2));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(),
                 QString("NºProcedimiento"));
        // The search finds the digit anywhere in the number: of the 22 procedures it keeps 1, 10
        // to 19 and 21. They are listed in numeric order, not in the order of their texts.
        Gui::type(box(w, "Text_Nu_Procedimiento"), "1");
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 0).join(','),
                 QString("1,10,11,12,13,14,15,16,17,18,19,21"));
        // These columns are shown when the list opens and are hidden once a search has filled it
        // again; the name stays visible.
        for (int c : {2, 3, 4})
            QVERIFY(grid->isColumnHidden(c));
        QVERIFY(!grid->isColumnHidden(1));
        clickOn(w, "Command11");
        QVERIFY(!ctl(w, "Frame_Procedimientos")->isVisibleTo(w));

        clickOn(w, "boton_cotizaciones");
        // Quotation 3 is left out because X-0 has no owner, and the other two come with the higher
        // number first.
        QCOMPARE(gridColumn(w, "DataGrid_cotizaciones", 0).join(','), QString("5,4"));
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo4"), "Apellido"));
        Gui::type(box(w, "Text4"), "arq");
        QCOMPARE(gridColumn(w, "DataGrid_cotizaciones", 0).join(','), QString("4"));
        QAbstractItemModel *m = ctl<QTableView>(w, "DataGrid_cotizaciones")->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("NºCotización"));
        QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QString("CI/RIF"));
    }

    // Another workstation annexes P50 × 2 to pending invoice 1 after this one
    // took its T1 into a sale: charging the sale, or moving its lines into a
    // new pending invoice, settles the row it took and no other.
    void annexedMeanwhileStaysOwed_data()
    {
        QTest::addColumn<bool>("comoPendiente");
        QTest::newRow("charged") << false;
        QTest::newRow("moved into a new pending invoice") << true;
    }
    // The mark on a line is only the pending number, and here that number gains a row after the
    // taking. The sale has to settle the row it holds and leave the rest of invoice 1 owed.
    void annexedMeanwhileStaysOwed()
    {
        QFETCH(bool, comoPendiente);
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        entrarLinea(w, "T1", "1");
        procesar(w);
        abrirGuardado(w, boxes);
        // Stored through the window and not by pendiente, so T1 leaves the stock here, once, and
        // the 9 compared at the end is reached without a second decrease.
        guardarComo(w);
        QCOMPARE(pendientes(), QString("1"));
        clickOn(w, "boton_nuevo");
        elegirPendiente(w, 1);
        {
            // The other workstation's annex, as its save writes it.
            QSqlDatabase db = TestDatabases::openExtra("otra_estacion");
            QSqlQuery q(db);
            // The header is locked before the line is added, then raised by the line's amounts,
            // and the stock is lowered in the same transaction. By the commit invoice 1 is at 200,
            // 24 and 224.
            for (const char *sql :
                 {"start transaction",
                  "select nu_factura from facturas_fpc where nu_factura=1 for update",
                  "insert into facturasporcobrar (nu_factura, cedula, nombre, precio, "
                  "cod_producto, descripcion, nombre_producto, modo_pago, categoria, iva, "
                  "cantidad, subtotal, garantia, costo, iva_ind, iva_ind2, base) values (1, "
                  "'V-123', 'Ana Rojas', 50, 'P50', 'CAMA', 'Cincuenta', '', 'VACUNAS', 12, 2, "
                  "100, '', 4, '12', 12, 100)",
                  "update facturas_fpc set subtotal=subtotal+100, iva=iva+12, total=total+112 "
                  "where nu_factura=1",
                  "update productos set cantidad=cantidad-2 where cod_producto='P50'", "commit"})
                QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        }
        // Qt asks that no connection object or query be alive when a connection is removed; the
        // braces above end both first.
        QSqlDatabase::removeDatabase("otra_estacion");
        // A line of the sale's own beside the one taken.
        entrarLinea(w, "E1", "1");
        procesar(w);
        if (comoPendiente) {
            abrirGuardado(w, boxes);
            guardarComo(w, QString(), "20");
        } else {
            aceptar(w);
        }
        QCOMPARE(boxes.count(), comoPendiente ? 2 : 1); // the questions only
        // The annexed row stays owed on pending invoice 1, its header its own.
        QCOMPARE(filasServidor("select cod_producto, cantidad + 0e0 from facturasporcobrar "
                               "where nu_factura=1"),
                 QStringList{"P50|2"});
        // From 200, 24 and 224 the header comes down by the 100, 12 and 112 of the T1 taken, which
        // leaves the amounts of the annexed line.
        QCOMPARE(filasServidor("select subtotal + 0e0, iva + 0e0, total + 0e0 from facturas_fpc "
                               "where nu_factura=1"),
                 QStringList{"100|12|112"});
        // The sale, or the new pending invoice, holds the T1 it took and its
        // own line.
        QCOMPARE(filasServidor(comoPendiente ? "select cod_producto from facturasporcobrar where "
                                               "nu_factura=20 order by cod_producto"
                                             : "select cod_producto from ventas order by 1"),
                 (QStringList{"E1", "T1"}));
        QCOMPARE(pendientes(), QString(comoPendiente ? "1,20" : "1"));
        // Each line left the stock once.
        QCOMPARE(stock("T1"), 9.0);
        // The two units the other workstation took out, and nothing more: this sale never held
        // that line.
        QCOMPARE(stock("P50"), 8.0);
        QCOMPARE(stock("E1"), 9.0);
    }

    // However a sale left the buffer, the window opened again on its lines
    // holds no open sale: nothing is charged or saved a second time.
    void storedSaleStaysClosedWhenReopened_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::newRow("saved as pending") << "pending save";
        QTest::newRow("typed and charged") << "typed";
        QTest::newRow("quotation taken and charged") << "quotation";
        QTest::newRow("procedure taken and charged") << "procedure";
        QTest::newRow("pending invoice taken and charged") << "pending";
    }
    // Brings one T1 into the sale by each of five paths, stores it, closes the window and opens it
    // again on the same buffer. The stored sale must look closed from the state left in the
    // buffer, as the window that stored it is gone.
    void storedSaleStaysClosedWhenReopened()
    {
        QFETCH(QString, camino);
        // The documents are laid down for every path, used or not, so the paths start from the
        // same tables.
        tresPendientes();
        cotizacion(3, 100, {{"T1", 100, 1, false}});
        procedimiento(4, "Vacunacion", {{"T1", 1}});
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        if (camino == "quotation") {
            clickOn(w, "boton_cotizaciones");
            clickCell(w, "DataGrid_cotizaciones", 0, 0);
        } else if (camino == "procedure") {
            clickOn(w, "Command3");
            clickCell(w, "DataGrid_Procedimientos", 0, 0);
        } else if (camino == "pending") {
            elegirPendiente(w, 14);
        } else {
            entrarLinea(w, "T1", "1");
            procesar(w);
        }
        QCOMPARE(filas("temp_venta", "Form_venta").size(), 1);
        if (camino == "pending save") {
            abrirGuardado(w, boxes);
            guardarComo(w);
        } else {
            aceptar(w);
        }
        // Gathers in one row what a second storing would change: the invoices, the pending
        // invoices, the payments and the stock of T1.
        const auto contar = [] {
            return filasServidor("select (select count(*) from facturas), (select count(*) from "
                                 "facturas_fpc), (select count(*) from pagos), (select cantidad "
                                 "+ 0e0 from productos where cod_producto='T1')");
        };
        const QStringList antes = contar();
        const int cajas = boxes.count();
        // The window is really destroyed, deferred deletion included, so that what opens next is a
        // new one and not the old one shown again.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        w = abrir();
        QCOMPARE(ctl<QTableView>(w, "DataGrid1")->model()->rowCount(), 1);
        for (const char *c : {"boton_cobrar", "boton_aceptar", "Boton_mover", "Text_codigo",
                              "boton_cotizaciones", "Boton_buscarctaporcobrar", "Command3"})
            QVERIFY2(!ctl(w, c)->isEnabled(), c);
        // A charged sale shows its invoice number again, while one saved as pending never had an
        // invoice, and its label stays empty.
        QCOMPARE(label(w, "Label_NuFactura"), QString(camino == "pending save" ? "" : "57"));
        // Even pressed by another window, its buttons store nothing.
        QVERIFY(WindowRegistry::press("Form_venta", "boton_aceptar"));
        QVERIFY(WindowRegistry::press("Form_venta", "botonctaporcobrar"));
        QCOMPARE(contar(), antes);
        QCOMPARE(boxes.count(), cajas);
        // "Nueva Factura" starts a sale of its own, without asking.
        QVERIFY(WindowRegistry::press("Form_venta", "boton_nuevo"));
        QCOMPARE(boxes.count(), cajas);
        // The old lines are dropped without a question because they are already stored, so nothing
        // typed is lost.
        QVERIFY(filas("temp_venta", "Form_venta").isEmpty());
        QVERIFY(ctl(w, "boton_cobrar")->isEnabled());
    }

    // "Nueva Factura" after a save as pending and a charge begun: the save
    // frame's customer and annex boxes empty, the charge frame hidden with
    // nothing to accept, no grouping, no payments. A second save stores
    // exactly what is typed.
    void newSaleStartsClean()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirVenta();
        // A new customer each time, typed into the boxes as the frame opens.
        const auto guardarNuevo = [&](const QString &codigo, const QString &cedula,
                                      const QString &nombre) {
            // Adds one line and saves it for a customer who is not registered. The boxes are typed
            // into without being cleared, so text left by the customer before would end up in the
            // stored key and name.
            entrarLinea(w, codigo, "1");
            procesar(w);
            abrirGuardado(w, boxes);
            QTest::keyClicks(box(w, "Text_Datos_PorCobrar_0"), cedula);
            enterOn(w, "Text_Datos_PorCobrar_0");
            QTest::keyClicks(box(w, "Text_Datos_PorCobrar_1"), nombre);
            clickOn(w, "botonctaporcobrar");
        };
        guardarNuevo("T1", "V-777", "Pedro");
        clickOn(w, "boton_nuevo");
        for (int i = 0; i < 4; ++i)
            QVERIFY(box(w, QString("Text_Datos_PorCobrar_%1").arg(i))->text().isEmpty());
        // A charge begun: paid, grouped, "ACEPTAR" usable.
        entrarLinea(w, "P50", "1");
        procesar(w);
        clickOn(w, "boton_cobrar");
        clickOn(w, "Check1");
        QVERIFY(ctl<QCheckBox>(w, "Check1")->isChecked());
        // The sale comes to 56, so 100 covers it and the accept button becomes usable. That leaves
        // a payment, a change and a grouping for the new sale to clear.
        pagar(w, "100");
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        clickOn(w, "boton_nuevo");
        QVERIFY(!ctl(w, "Frame5")->isVisibleTo(w));
        // With the button still usable, the next sale could be accepted on the payment made for
        // the abandoned one.
        QVERIFY(!ctl(w, "boton_aceptar")->isEnabled());
        QVERIFY(!ctl<QCheckBox>(w, "Check1")->isChecked());
        QCOMPARE(ctl<QTableView>(w, "DataGrid3")->model()->rowCount(), 0);
        QCOMPARE(box(w, "Tex_mt")->text(), QString());
        QCOMPARE(box(w, "Text_vuelto")->text(), QString());

        guardarNuevo("P50", "V-778", "Maria");
        QCOMPARE(boxes.count(), 2); // the questions only
        // Two invoices for two customers: the charge begun in between left nothing on the server,
        // and its P50 did not slip into the second save.
        QCOMPARE(filasServidor("select nu_factura, cedula from facturas_fpc order by 1"),
                 (QStringList{"1|V-777", "2|V-778"}));
        QCOMPARE(filasServidor("select nu_factura, nombre from facturasporcobrar order by 1"),
                 (QStringList{"1|Pedro", "2|Maria"}));
        QCOMPARE(filasServidor("select cedulapk, nombre from propietarios where cedulapk like "
                               "'V-77%' order by 1"),
                 (QStringList{"V-777|Pedro", "V-778|Maria"}));
    }
};

// Supplies main and runs the private slots with init and cleanup around each data row, matching a
// test with its rows by the _data ending. The .moc file is included below because the Q_OBJECT
// class is declared in this source and not in a header.
QTEST_MAIN(TstVentaDocumentos)
#include "tst_venta_documentos.moc"
