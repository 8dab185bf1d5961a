/*
 * Exercises the supplier window from typed keys to stored rows: new suppliers, changes, searches,
 * refused codes and refused deletes. abrir empties the tables, seeds suppliers, opens the shared
 * recordset and then builds the window, so a test begins with both in step. After that the buttons
 * act by number: 1 starts a new supplier, 2 stores it, 3 saves a change, 4 searches and 5 deletes.
 * Answers to dialogs are queued in boxes before the press that asks for them, and the same object
 * records the messages that are checked.
 */
#include "Catalogo.h"
#include "Compartidos.h"
#include "Form_proveedores.h"
#include "Pegados.h"

#include <QApplication>
#include <QClipboard>
#include <memory>

using namespace Catalogo;
using Modulo_Abrir::Abrir;

class TstFormProveedores : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;
    // Declared after boxes and therefore destroyed before them, the same order cleanup uses: the
    // window goes while the scripted boxes still stand.
    std::unique_ptr<Form_proveedores> w;

    QStringList proveedores()
    {
        // Sorting by id keeps a supplier in its place when its code or name changes, so the lists
        // can be compared row by row.
        return filas(
            "select cod_proveedor, nombre_proveedor from proveedores order by id_proveedor");
    }
    void abrir(const QStringList &seed)
    {
        // Products, purchases and purchase-book rows are emptied along with the suppliers, because
        // one left over from another test could block a delete.
        TestDatabases::reset({"proveedores", "productos", "compras", "libro_compras"});
        for (const QString &s : seed) {
            // A seed reads code|name. Both parts must be there, as they are taken by index, and
            // neither may hold a quote, as they go into the SQL literal as they stand.
            const QStringList p = s.split('|');
            TestDatabases::exec(
                QString(
                    "insert into proveedores (cod_proveedor, nombre_proveedor) values ('%1', '%2')")
                    .arg(p[0], p[1]));
        }
        // The recordset is opened after the seeding, so that it holds the new rows, and before the
        // window is built. The scripted boxes are in place by then as well.
        Abrir("proveedores");
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Form_proveedores>();
        QVERIFY(mostrar(*w));
    }
    void buscar(const QString &code)
    {
        // The question is asked during the press of the button, so the answer has to be queued
        // first.
        boxes->answer(code);
        boton(w.get(), 4);
    }

private slots:
    void initTestCase() { conectar(); }
    void cleanup()
    {
        w.reset();
        boxes.reset();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    void savesEveryBoxAndWalksTheChain()
    {
        abrir({"P01|Droguería Sur"});
        boton(w.get(), 1);
        // The code has blanks around it and differs from the seeded P01 in case alone. It is
        // stored as p01: trimmed, and accepted as a different code.
        const QStringList typed = {"  p01 ",       "Laboratorio Norte", "0212-5551234",
                                   "0414-5550000", "Av. Principal",     "ventas@norte.example",
                                   "J-12345678-9"};
        for (int i = 0; i < 7; ++i) {
            QVERIFY2(caja(w.get(), i)->hasFocus(), qPrintable(QString::number(i)));
            QCOMPARE(color(caja(w.get(), i)), Formulario_Maestro::colorFoco);
            QTest::keyClicks(caja(w.get(), i), typed[i]);
            Gui::enter(caja(w.get(), i)); // the address moves on too; the tax number keeps it
        }
        QVERIFY(caja(w.get(), 6)->hasFocus());
        QCOMPARE(texto(w.get(), 4), QString("Av. Principal"));
        // Emptying the last box first matters, because Backspace goes back to the box before when
        // there is nothing left to erase. The tax number is then stored as an empty text and not
        // as null, hence the bare bar that ends the expected row.
        Gui::key(caja(w.get(), 6), Qt::Key_A, Qt::ControlModifier);
        Gui::key(caja(w.get(), 6), Qt::Key_Delete);
        Gui::key(caja(w.get(), 6), Qt::Key_Backspace);
        QVERIFY(caja(w.get(), 5)->hasFocus());
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(
            filas(
                "select cod_proveedor, nombre_proveedor, telefono1, telefono2, direccion, correo, "
                "coalesce(rif, 'null') from proveedores order by id_proveedor")
                .last(),
            QString("p01|Laboratorio Norte|0212-5551234|0414-5550000|Av. Principal|"
                    "ventas@norte.example|"));
        // The shared recordset must count the new supplier too, since other windows read from it.
        QCOMPARE(Compartidos::proveedores()->recordCount(), 2);
    }

    void boxesTakeNoMoreThanTheirLength()
    {
        abrir({});
        boton(w.get(), 1);
        // Eleven letters are typed and the first nine stay.
        QTest::keyClicks(caja(w.get(), 0), "ABCDEFGHIJK");
        QCOMPARE(texto(w.get(), 0), QString("ABCDEFGHI"));
        caja(w.get(), 4)->setFocus();
        // Starts one short of the limit of 400, so that pasting two characters has room for one.
        // The paste has to be cut just as typing is.
        QTest::keyClicks(caja(w.get(), 4), QString(399, 'x'));
        QApplication::clipboard()->setText("yz");
        Gui::key(caja(w.get(), 4), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(texto(w.get(), 4).size(), 400);
    }

    // A supplier's name stores what a person can type of what was pasted.
    // The name box takes 44 characters of its 45-character column.
    void aPastedNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(44, false); }
    void aPastedNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        abrir({});
        boton(w.get(), 1);
        QTest::keyClicks(caja(w.get(), 0), "P02");
        Pegados::pegar(caja(w.get(), 1), pegado);
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(proveedores(), QStringList({"P02|" + guardado}));
    }

    void requiredBoxesArePaintedOneByOne_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("codeYellow");
        QTest::addColumn<bool>("nameYellow");
        QTest::newRow("neither") << ""
                                 << "" << true << true;
        QTest::newRow("no name") << "P02"
                                 << "" << false << true;
        QTest::newRow("no code") << ""
                                 << "Sur" << true << false;
        // A code made of blanks is refused with the same message and nothing is stored, but
        // neither box turns yellow. The other rows paint exactly the boxes that were left empty.
        QTest::newRow("code of blanks") << "   "
                                        << "Sur" << false << false;
    }
    void requiredBoxesArePaintedOneByOne()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, codeYellow);
        QFETCH(bool, nameYellow);
        abrir({});
        boton(w.get(), 1);
        QTest::keyClicks(caja(w.get(), 0), code);
        Gui::type(caja(w.get(), 1), name);
        // A box with the focus has a colour of its own, so the focus is moved to a box that is not
        // required before the colours of the first two are compared.
        caja(w.get(), 2)->setFocus();
        boton(w.get(), 2);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString(" Debe llenar los registros en Amarillo necesariamennte"));
        QCOMPARE(color(caja(w.get(), 0)) == Formulario_Maestro::colorRequerido, codeYellow);
        QCOMPARE(color(caja(w.get(), 1)) == Formulario_Maestro::colorRequerido, nameYellow);
        QVERIFY(proveedores().isEmpty());
    }

    void codesAreComparedExactly_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("saved");
        // Case makes a different code, so p01 is stored beside P01. Blanks do not: they are
        // trimmed before the comparison, and the padded P01 is refused as taken.
        QTest::newRow("another case") << "p01" << true;
        QTest::newRow("blanks around") << "  P01 " << false;
        QTest::newRow("the same") << "P01" << false;
    }
    void codesAreComparedExactly()
    {
        QFETCH(QString, code);
        QFETCH(bool, saved);
        abrir({"P01|Sur"});
        boton(w.get(), 1);
        QTest::keyClicks(caja(w.get(), 0), code);
        Gui::type(caja(w.get(), 1), "Norte");
        boton(w.get(), 2);
        QCOMPARE(proveedores().size(), saved ? 2 : 1);
        if (!saved) {
            QCOMPARE(boxes->last().prompt,
                     QString(" El número del código ya exíste en otro registro"));
            QCOMPARE(boxes->last().titulo, QString("Información"));
        }
    }

    void searchIsByCodeOnly()
    {
        abrir({"P01|Sur"});
        // The name of an existing supplier is given as the answer and still finds nothing; its
        // code does.
        buscar("Sur");
        QCOMPARE(boxes->boxes().at(0).prompt, QString("Ingrese el codigo del proveedor a buscar"));
        QCOMPARE(boxes->boxes().at(0).titulo, QString("buscar"));
        QCOMPARE(boxes->last().prompt, QString("El número del código no existe"));
        QCOMPARE(boxes->last().titulo, QString("Dovrana"));
        buscar("P01");
        QCOMPARE(texto(w.get(), 1), QString("Sur"));
    }

    void theShownSupplierIsTheOneChangedOrDeleted_data()
    {
        QTest::addColumn<bool>("eliminar");
        QTest::newRow("change") << false;
        QTest::newRow("delete") << true;
    }
    void theShownSupplierIsTheOneChangedOrDeleted()
    {
        QFETCH(bool, eliminar);
        abrir({"P01|Sur", "P02|Norte"});
        buscar("P02");
        // Opening the shared recordset again discards the position the search left in it. The
        // change or delete must go by the supplier on screen, P02, or it could hit P01.
        Abrir("proveedores"); // as another window does
        if (eliminar) {
            boxes->answerYes();
            boton(w.get(), 5);
            QCOMPARE(proveedores(), QStringList({"P01|Sur"}));
        } else {
            Gui::type(caja(w.get(), 1), "Norte SA");
            boton(w.get(), 3);
            QCOMPARE(proveedores(), QStringList({"P01|Sur", "P02|Norte SA"}));
        }
        QCOMPARE(Compartidos::proveedores()->recordCount(), eliminar ? 1 : 2);
    }

    // The search asks the server as it stands: a supplier another workstation
    // added since the window opened (on an empty table too) is found at once,
    // one it deleted is told as gone.
    void theSearchFindsWhatAnotherWorkstationStored_data()
    {
        QTest::addColumn<QStringList>("seed");
        QTest::newRow("suppliers at opening") << QStringList{"P01|Sur"};
        QTest::newRow("none at opening") << QStringList{};
    }
    void theSearchFindsWhatAnotherWorkstationStored()
    {
        QFETCH(QStringList, seed);
        abrir(seed);
        // These rows go straight to the server after the shared recordset was opened, so a search
        // through its loaded rows would miss them.
        TestDatabases::exec("insert into proveedores (cod_proveedor, nombre_proveedor) values "
                            "('P03', 'Este'), ('P04', 'Oeste')");
        buscar("P03");
        QCOMPARE(boxes->count(), 1); // the question only
        QCOMPARE(texto(w.get(), 1), QString("Este"));
        Gui::type(caja(w.get(), 1), "Este SA");
        // Being found is not enough: the supplier must also be open to change, although it was not
        // there when the window opened.
        boton(w.get(), 3);
        QVERIFY(proveedores().contains("P03|Este SA"));

        TestDatabases::exec("delete from proveedores where cod_proveedor = 'P03'");
        buscar("P03");
        QCOMPARE(boxes->last().prompt, QString("El número del código no existe"));
    }

    void aChangeToAnotherSuppliersCodeIsRefused()
    {
        abrir({"P01|Sur", "P02|Norte"});
        buscar("P02");
        boxes->clear();
        // The code typed belongs to the other supplier, so the save is refused and both rows stay
        // as they were. The window keeps working: the next try uses a free code, whose blanks are
        // trimmed, and P02 becomes P03 with its name unchanged.
        Gui::type(caja(w.get(), 0), "P01");
        boton(w.get(), 3);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString(" El número del código ya exíste en otro registro"));
        QCOMPARE(proveedores(), QStringList({"P01|Sur", "P02|Norte"}));
        Gui::type(caja(w.get(), 0), " P03 ");
        boton(w.get(), 3);
        QCOMPARE(proveedores(), QStringList({"P01|Sur", "P03|Norte"}));
    }

    void aSupplierProductsNameIsNotDeleted()
    {
        abrir({"P01|Sur"});
        // The id is selected from the supplier just seeded, because the server assigns it and the
        // test does not know its value.
        TestDatabases::exec(
            "insert into productos (cod_producto, id_proveedor) select 'X', id_proveedor "
            "from proveedores");
        buscar("P01");
        boxes->clear();
        boton(w.get(), 5);
        // One box means that the refusal comes at once, without the confirmation question before
        // it.
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString("El proveedor tiene productos asociados y no puede ser eliminado"));
        QCOMPARE(proveedores().size(), 1);
    }

    // Deleting a supplier that purchases name would drop those purchases from the purchase list
    // and the supplier's name from the purchase book.
    void aSupplierNamedByPurchasesIsNotDeleted_data()
    {
        // Purchases name their supplier by code and the purchase book by id, so the delete has to
        // look in both tables, each in its own way. Either row alone is enough to refuse it.
        QTest::addColumn<QString>("fila");
        QTest::newRow("a purchase")
            << "insert into compras (id_compra, nu_factura, cod_proveedor, fecha) select "
               "'F1-P01', 'F1', cod_proveedor, '2024-05-01' from proveedores where "
               "cod_proveedor = 'P01'";
        QTest::newRow("a purchase-book row")
            << "insert into libro_compras (id_proveedor, nu_factura) select id_proveedor, 'F1' "
               "from proveedores where cod_proveedor = 'P01'";
    }
    void aSupplierNamedByPurchasesIsNotDeleted()
    {
        QFETCH(QString, fila);
        abrir({"P01|Sur", "P02|Norte"});
        // The row under test points to P01. Of the two added after it, one names P02 and the other
        // P01X, a code that merely begins with P01; in the purchase-book case neither may be taken
        // for a purchase from P01.
        TestDatabases::exec(fila);
        // Another supplier's purchase names P02 only.
        TestDatabases::exec("insert into compras (id_compra, nu_factura, cod_proveedor) values "
                            "('F9-P02', 'F9', 'P02'), ('F8-X', 'F8', 'P01X')");
        buscar("P01");
        boxes->clear();
        boton(w.get(), 5);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString("El proveedor tiene compras asociadas y no puede ser eliminado"));
        QCOMPARE(boxes->last().estilo, 16);
        QCOMPARE(proveedores(), QStringList({"P01|Sur", "P02|Norte"}));

        // A supplier with none of them goes as before.
        TestDatabases::exec("delete from compras where cod_proveedor = 'P02'");
        // With its purchase removed, P02 can be deleted even though rows for P01 and P01X remain.
        // This time the confirmation is asked, so a Yes is queued before the press.
        buscar("P02");
        boxes->clear();
        boxes->answerYes();
        boton(w.get(), 5);
        QCOMPARE(boxes->last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(proveedores(), QStringList({"P01|Sur"}));
    }
};

QTEST_MAIN(TstFormProveedores)
#include "tst_form_proveedores.moc"
