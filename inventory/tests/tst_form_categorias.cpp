/*
 * Drives the group window as a person would and checks the messages shown, the buttons left
 * enabled and the rows in the database. abrir empties and seeds the tables, opens categoria, sets
 * up the scripted boxes and shows a new window; a case then types and presses buttons by number,
 * such as 1 new, 2 save, 3 change, 4 search and 5 delete. Answers are queued in boxes before the
 * click that asks for them, and grupos reads the result back from the database. In several cases,
 * rows changed through TestDatabases after abrir play the part of another workstation.
 */
#include "Catalogo.h"
#include "Form_categorias.h"
#include "Inventory.h"
#include "Pegados.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <memory>

using namespace Catalogo;
using Modulo_Abrir::Abrir;

class TstFormCategorias : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;
    // Empty until abrir runs, and again after cleanup, so a case calls abrir before it uses the
    // helpers below.
    std::unique_ptr<Form_categorias> w;

    QComboBox *clase() { return Gui::find<QComboBox>(w.get(), "combo_grupos"); }
    QComboBox *filtro() { return Gui::find<QComboBox>(w.get(), "Combo1"); }
    QStringList grupos()
    {
        // A missing class reads as the word null, which keeps it apart from a stored 0: a new
        // group without a class has null, while a change to an unknown class writes 0. Ordering by
        // cod_categoria lets the cases compare lists and take the last row as the newest.
        return filas("select categoria, coalesce(id_grupo, 'null'), porcentaje + 0 from categoria "
                     "order by cod_categoria");
    }

    // Groups as "name|id_grupo|discount" (id_grupo "null" for none), over the
    // classes MEDICINAS (1), SERVICIOS (2), 100% (3) and 1000 UI (4).
    void abrir(const QStringList &seed)
    {
        TestDatabases::reset({"categoria", "grupos", "productos"});
        TestDatabases::exec("insert into grupos values (1, 'MEDICINAS'), (2, 'SERVICIOS'), "
                            "(3, '100%'), (4, '1000 UI')");
        for (const QString &s : seed) {
            const QStringList p = s.split('|');
            // The class and the discount go in without quotes so that a seed can say null; the
            // name is quoted, so it must hold no apostrophe.
            TestDatabases::exec(QString("insert into categoria (categoria, id_grupo, porcentaje) "
                                        "values ('%1', %2, %3)")
                                    .arg(p[0], p[1], p[2]));
        }
        Abrir("categoria");
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Form_categorias>();
        QVERIFY(mostrar(*w));
    }
    void buscar(const QString &name)
    {
        // Queued before the click, because the search box takes its answer while the button is
        // being handled.
        boxes->answer(name);
        boton(w.get(), 4);
    }
    // A new group typed as a person does: name, Enter, discount, Enter, class.
    void nuevo(const QString &name, const QString &discount, const QString &cls)
    {
        boton(w.get(), 1);
        Gui::type(caja(w.get(), 0), name);
        Gui::enter(caja(w.get(), 0));
        QTest::keyClicks(caja(w.get(), 1), discount);
        Gui::enter(caja(w.get(), 1));
        // With no class given the combo is left untouched and the group is stored with a null
        // id_grupo.
        if (!cls.isEmpty())
            QTest::keyClicks(clase(), cls);
    }

private slots:
    void initTestCase() { conectar(); }
    void cleanup()
    {
        // The window goes first, the reverse of abrir, so it does not outlive the boxes that
        // answer it.
        w.reset();
        boxes.reset();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    void windowsAreRegisteredByName()
    {
        registerInventoryWindows();
        for (const char *n : {"Form_categorias", "Form_proveedores", "Form_iva", "Form_precios"})
            QVERIFY2(WindowRegistry::isRegistered(n), n);
    }

    // A discount is one number from 0 to 100 as the column holds it; any
    // other text is refused in its box before anything is sent, never read
    // as another number.
    void discountIsReadAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("point") << "12.5"
                               << "12.5";
        QTest::newRow("comma") << "12,5"
                               << "12.5";
        QTest::newRow("below one with a comma") << "0,5"
                                                << "0.5";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("the whole price") << "100"
                                         << "100";
        QTest::newRow("four decimals") << "0,1234"
                                       << "0.1234";
        QTest::newRow("above 100") << "150" << QString();
        QTest::newRow("beyond the column") << "99999999" << QString();
        QTest::newRow("several commas") << "5,5,5" << QString();
        // As a number 1e2 would be 100 and within the range, so its refusal shows that the form of
        // the text is checked and not just its value.
        QTest::newRow("an exponent") << "1e2" << QString();
        QTest::newRow("more decimals than the column") << "0,12345" << QString();
        QTest::newRow("negative") << "-3" << QString();
        QTest::newRow("letters") << "abc" << QString();
        QTest::newRow("percent sign") << "12%" << QString();
    }
    void discountIsReadAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        abrir({});
        nuevo("VACUNAS", typed, "MEDICINAS");
        boton(w.get(), 2);
        if (stored.isEmpty()) {
            QCOMPARE(boxes->count(), 1);
            QCOMPARE(boxes->last().prompt, QString("El descuento debe ser un número de 0 a 100"));
            QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
            QCOMPARE(grupos(), QStringList());
            // The focus may arrive after the box closes, through the event loop, hence the wait.
            QTRY_COMPARE(QApplication::focusWidget(), caja(w.get(), 1));
            // Mended in the box, the same save goes through.
            Gui::type(caja(w.get(), 1), "10");
            boton(w.get(), 2);
            // The refused rows carry on with the mended text, so the checks after this block serve
            // both kinds of row, accepted at once or mended.
            stored = "10";
        }
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
        QCOMPARE(grupos(), QStringList({"VACUNAS|1|" + stored}));
        // Read as buttons 1 to 7, here and below: new, search and the last one are on; save,
        // change and delete are off until a group is being entered or shown.
        QCOMPARE(estados(w.get(), 7), QString("1001001"));
        QVERIFY(!caja(w.get(), 0)->isEnabled());
    }

    // A change is refused as a save is.
    void aChangedDiscountIsRefusedAsASaveIs()
    {
        abrir({"VACUNAS|1|5"});
        buscar("VACUNAS");
        Gui::type(caja(w.get(), 1), "150");
        // Drops the search question from the record, so the count holds just what the change
        // raised.
        boxes->clear();
        boton(w.get(), 3);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString("El descuento debe ser un número de 0 a 100"));
        QCOMPARE(grupos(), QStringList({"VACUNAS|1|5"}));
    }

    // A name longer than its column stops where the column ends as it is
    // typed, so the database never refuses its length.
    void aNameTakesAtMostWhatItsColumnHolds()
    {
        abrir({});
        nuevo(QString(300, 'X'), "5", "MEDICINAS");
        // 300 characters typed, 255 kept: the cut is in the box itself, before the save, so the
        // person sees what will be stored.
        QCOMPARE(qobject_cast<QLineEdit *>(caja(w.get(), 0))->text(), QString(255, 'X'));
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(grupos(), QStringList({QString(255, 'X') + "|1|5"}));
    }

    // A group's name stores what a person can type of what was pasted.
    void aPastedNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(255, false); }
    void aPastedNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        abrir({});
        boton(w.get(), 1);
        QWidget *nombre = caja(w.get(), 0);
        nombre->setFocus(Qt::OtherFocusReason);
        Gui::typeOrPaste(nombre, pegado, true);
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(grupos(), QStringList({guardado + "|null|0"}));
    }

    void aDiscountIsShownWithTheDecimalComma()
    {
        // A null discount is shown as an empty box, and 10 without a comma. A search replaces the
        // group shown before it, so one window serves the three.
        abrir({"VACUNAS|2|12.5", "CIRUGIA|2|10", "SIN DESCUENTO|2|null"});
        for (auto [name, shown] :
             {std::pair{"VACUNAS", "12,5"}, {"CIRUGIA", "10"}, {"SIN DESCUENTO", ""}}) {
            buscar(name);
            QCOMPARE(texto(w.get(), 1), QString(shown));
            QCOMPARE(clase()->currentText(), QString("SERVICIOS"));
        }
        QCOMPARE(estados(w.get(), 7), QString("1011101"));
    }

    void savingChecksTheNameExactlyAndFirst_data()
    {
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<bool>("painted");
        const QString dup = " El número del código ya exíste en otro registro";
        const QString req = " Debe llenar los registros en Amarillo necesariamennte";
        QTest::newRow("another case is another group") << QStringList{"VACUNAS|1|0"} << "Vacunas"
                                                       << "" << false;
        QTest::newRow("trailing blank is dropped, then equal")
            << QStringList{"VACUNAS|1|0"} << "VACUNAS " << dup << false;
        QTest::newRow("empty name") << QStringList{} << "" << req << true;
        // Blanks trim to nothing and are refused, but the required colour goes to a box that holds
        // no characters at all.
        QTest::newRow("blanks only: refused, not painted")
            << QStringList{} << "   " << req << false;
        // The seeded group has an empty name and two blanks trim to the same, so both refusals
        // apply; the duplicate message shows that its check runs before the one for an empty name.
        QTest::newRow("duplicate comes first") << QStringList{"|1|0"} << "  " << dup << false;
    }
    void savingChecksTheNameExactlyAndFirst()
    {
        QFETCH(QStringList, seed);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, painted);
        abrir(seed);
        const QStringList before = grupos();
        nuevo(typed, "", "");
        boton(w.get(), 2);
        QCOMPARE(boxes->count(), 1);
        if (message.isEmpty()) {
            QCOMPARE(grupos().size(), before.size() + 1);
            QCOMPARE(grupos().last(), typed.trimmed() + "|null|0");
            return;
        }
        QCOMPARE(boxes->last().prompt, message);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo,
                 QString(message.startsWith(" El") ? "Información" : "Informacion del Sistema"));
        QCOMPARE(color(caja(w.get(), 0)) == Formulario_Maestro::colorRequerido, painted);
        QCOMPARE(grupos(), before);
        QCOMPARE(estados(w.get(), 7), QString("1100011")); // still new
    }

    void aNameStoredElsewhereSinceOpeningIsADuplicate()
    {
        abrir({});
        // Stored after the window opened on an empty table: a check against what was read then
        // would miss it, so the save has to ask the server.
        TestDatabases::exec(
            "insert into categoria (categoria, id_grupo, porcentaje) values ('VACUNAS', 1, 0)");
        nuevo("VACUNAS", "", "");
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString(" El número del código ya exíste en otro registro"));
        QCOMPARE(grupos().size(), 1);
    }

    void aGroupOfAnUnknownClassIsNotListedButFound()
    {
        abrir({"CIRUGIA|2|0"});
        nuevo("VACUNAS", "5", "OTRA");
        boton(w.get(), 2);
        // OTRA matches no class, so id_grupo is null. The grid lists groups through their class
        // and passes this one over, but the search goes by name and finds it, showing no class.
        QCOMPARE(grupos().last(), QString("VACUNAS|null|5"));
        QCOMPARE(columna(w.get(), 0), QStringList({"CIRUGIA"}));
        buscar("VACUNAS");
        QCOMPARE(texto(w.get(), 0), QString("VACUNAS"));
        QCOMPARE(clase()->currentText(), QString());
    }

    void theShownGroupIsTheOneChangedOrDeleted_data()
    {
        QTest::addColumn<bool>("reopen"); // else a search that finds nothing
        QTest::addColumn<bool>("eliminar");
        QTest::newRow("failed search, change") << false << false;
        QTest::newRow("reopened elsewhere, change") << true << false;
        QTest::newRow("failed search, delete") << false << true;
        QTest::newRow("reopened elsewhere, delete") << true << true;
    }
    void theShownGroupIsTheOneChangedOrDeleted()
    {
        QFETCH(bool, reopen);
        QFETCH(bool, eliminar);
        // ANTIBIOTICOS comes first and the searched group second, so a change or delete that fell
        // back to the first row would hit the wrong group and show up in the list.
        abrir({"ANTIBIOTICOS|1|0", "VACUNAS|1|0"});
        buscar("VACUNAS");
        if (reopen) {
            // Opens the table anew while the window shows VACUNAS; the window must still act on
            // that group and not on whatever row the new reading stands at.
            Abrir("categoria");
        } else {
            buscar("NADA");
            QCOMPARE(boxes->last().prompt, QString("La categoria no existe"));
            QCOMPARE(boxes->last().titulo, QString("Dovrana"));
            QCOMPARE(texto(w.get(), 0), QString("VACUNAS"));
        }
        if (eliminar) {
            boxes->answerYes();
            boton(w.get(), 5);
            QCOMPARE(boxes->last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
            QCOMPARE(grupos(), QStringList({"ANTIBIOTICOS|1|0"}));
        } else {
            Gui::type(caja(w.get(), 1), "5");
            boton(w.get(), 3);
            QCOMPARE(boxes->last().prompt,
                     QString("Los datos fueron Modificados satisfactoriamente"));
            QCOMPARE(grupos(), QStringList({"ANTIBIOTICOS|1|0", "VACUNAS|1|5"}));
        }
        // Positions 2 to 4 are buttons 3 to 5: after a change or a delete, search stays on while
        // change and delete are off until a group is found again.
        QCOMPARE(estados(w.get(), 7).mid(2, 3), QString("010"));
    }

    void theClassComboKeepsChangesOrClears_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("idGrupo");
        QTest::newRow("focus in and out keeps it") << "enter"
                                                   << "2";
        QTest::newRow("another class picked") << "pick"
                                              << "1";
        // An unknown class typed over the old one clears it to 0; the old class is not kept, and
        // the result is not the null a new group gets.
        QTest::newRow("an unknown class typed") << "type"
                                                << "0";
    }
    void theClassComboKeepsChangesOrClears()
    {
        QFETCH(QString, action);
        QFETCH(QString, idGrupo);
        abrir({"VACUNAS|2|3"});
        buscar("VACUNAS");
        Gui::enter(caja(w.get(), 0));
        Gui::enter(caja(w.get(), 1));
        QVERIFY(clase()->hasFocus());
        QCOMPARE(clase()->currentText(), QString("SERVICIOS"));
        QCOMPARE(clase()->count(), 4);
        if (action == "pick") {
            QVERIFY(Gui::pick(clase(), "MEDICINAS"));
        } else if (action == "type")
            QTest::keyClicks(clase(), "NINGUNA"); // over the selected text
        // Takes the focus out of the combo, so whatever it does on leaving has run before the
        // change is saved.
        caja(w.get(), 0)->setFocus();
        boton(w.get(), 3);
        QCOMPARE(grupos(), QStringList({"VACUNAS|" + idGrupo + "|3"}));
    }

    void aChangeIsCheckedAsASave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << " Debe llenar los registros en Amarillo necesariamennte";
        QTest::newRow("another group's name") << "CIRUGIA "
                                              << " El número del código ya exíste en otro registro";
    }
    void aChangeIsCheckedAsASave()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        abrir({"VACUNAS|2|3", "CIRUGIA|2|0"});
        buscar("VACUNAS");
        boxes->clear();
        // Emptied by hand, since the first row types an empty name and must leave nothing of
        // VACUNAS behind.
        static_cast<QLineEdit *>(caja(w.get(), 0))->clear();
        Gui::type(caja(w.get(), 0), name);
        boton(w.get(), 3);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, message);
        QCOMPARE(grupos(), QStringList({"VACUNAS|2|3", "CIRUGIA|2|0"}));
        QCOMPARE(texto(w.get(), 0), name);
        // The refusal keeps the typed name and leaves change, search and delete on, so the person
        // can mend it in place.
        QCOMPARE(estados(w.get(), 7).mid(2, 3), QString("111"));

        // Its own name, with blanks around it, is no duplicate.
        Gui::type(caja(w.get(), 0), " VACUNAS ");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        QCOMPARE(grupos(), QStringList({"VACUNAS|2|3", "CIRUGIA|2|0"}));
    }

    void aGroupDeletedElsewhereIsNotReportedChanged()
    {
        abrir({"VACUNAS|2|3"});
        buscar("VACUNAS");
        boxes->clear();
        // The row vanishes while the window still shows it. The update then matches nothing, and
        // that has to be told as an error, not as a successful change.
        TestDatabases::exec("delete from categoria");
        Gui::type(caja(w.get(), 1), "5");
        boton(w.get(), 3);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
        QCOMPARE(
            boxes->last().prompt,
            QString(
                "No se encontró la fila para actualizar: otro usuario la modificó o la eliminó."));
        QVERIFY(grupos().isEmpty());
    }

    void aGroupProductsNameIsNotDeleted()
    {
        abrir({"VACUNAS|2|3"});
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, cod_categoria) "
                            "select 'P1', 'Rabia', cod_categoria from categoria");
        buscar("VACUNAS");
        boxes->clear();
        boton(w.get(), 5);
        // The refusal is the one box: no confirmation is asked for a group that products still
        // use.
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString("El grupo tiene productos asociados y no puede ser eliminado"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
        QCOMPARE(grupos().size(), 1);

        TestDatabases::exec("delete from productos");
        boxes->answerYes();
        boton(w.get(), 5);
        // The record was not cleared since the refusal, so box 0 is the refusal and box 1 the
        // question.
        QCOMPARE(boxes->boxes().at(1).prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes->boxes().at(1).titulo, QString("confirmar"));
        QVERIFY(grupos().isEmpty());
    }

    void searchAndNavigationOnAnEmptyTableDoNothing()
    {
        abrir({});
        buscar("VACUNAS");
        // On an empty table the one box is the question itself; no message follows, unlike the
        // failed search for NADA among stored groups.
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().tipo, Mensajes::Caja::Tipo::Entrada);
        QCOMPARE(boxes->last().prompt, QString("Ingrese el nombre de la categoria  a buscar "));
        QCOMPARE(boxes->last().titulo, QString("buscar"));
        for (const char *b : {"boton_first", "boton_previous", "boton_next", "boton_last"})
            Gui::click(Gui::find<QToolButton>(w.get(), b));
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(estados(w.get(), 7), QString("1001001"));
    }

    // The search asks the server as it stands: a group another workstation
    // added since the window opened (on an empty table too) is found at once,
    // one it deleted is told as gone, and the one found is the one changed.
    void theSearchFindsWhatAnotherWorkstationStored_data()
    {
        QTest::addColumn<QStringList>("seed");
        QTest::newRow("groups at opening") << QStringList{"VACUNAS|1|5"};
        QTest::newRow("none at opening") << QStringList{};
    }
    void theSearchFindsWhatAnotherWorkstationStored()
    {
        QFETCH(QStringList, seed);
        abrir(seed);
        TestDatabases::exec("insert into categoria (categoria, id_grupo, porcentaje) values "
                            "('DERMA', 2, 15), ('OFTALMO', 2, 0)");
        buscar("DERMA");
        QCOMPARE(boxes->count(), 1); // the question only
        QCOMPARE(texto(w.get(), 0), QString("DERMA"));
        QCOMPARE(texto(w.get(), 1), QString("15"));
        Gui::type(caja(w.get(), 1), "20");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        QVERIFY(grupos().contains("DERMA|2|20"));

        // OFTALMO stays, so the table is not empty, where a search that finds nothing gives no
        // message.
        TestDatabases::exec("delete from categoria where categoria = 'DERMA'");
        buscar("DERMA");
        QCOMPARE(boxes->last().prompt, QString("La categoria no existe"));
    }

    void navigationStopsAtBothEnds()
    {
        abrir({"A|1|0", "B|1|0"});
        auto nav = [&](const char *b) {
            Gui::click(Gui::find<QToolButton>(w.get(), b));
            return texto(w.get(), 0);
        };
        // Previous at the first group and next at the last stay put instead of wrapping or
        // emptying the boxes; the step back to A afterwards shows that the next at the end did not
        // move past it.
        QCOMPARE(nav("boton_previous"), QString("A"));
        QCOMPARE(nav("boton_last"), QString("B"));
        QCOMPARE(nav("boton_next"), QString("B"));
        QCOMPARE(nav("boton_previous"), QString("A"));
        boton(w.get(), 1);
        boton(w.get(), 6);
        QCOMPARE(estados(w.get(), 7), QString("1001001"));
    }

    void theGridListsGroupsOfAClassByItsPrefix()
    {
        // SUELTO has class 9, which does not exist, so the grid leaves it out even before a filter
        // is picked.
        abrir({"VACUNAS|1|12.5", "CIRUGIA|2|0", "PORCENTUAL|3|0", "MIL|4|0", "SUELTO|9|0"});
        QCOMPARE(titulos(w.get()), QStringList({" GRUPO ", " CATEGORIA ", " PORCENTAJE "}));
        auto *g = Gui::find<QTableView>(w.get(), "DataGrid1");
        // 3500 twips at 15 to the pixel, with 7 added to round to the nearest: 3507 / 15 = 233 in
        // whole numbers. The second column keeps its title but has no width.
        QCOMPARE(g->columnWidth(0), (3500 + 7) / 15);
        QCOMPARE(g->columnWidth(1), 0);
        QCOMPARE(columna(w.get(), 0), QStringList({"VACUNAS", "CIRUGIA", "PORCENTUAL", "MIL"}));

        QVERIFY(Gui::pick(filtro(), "SERVICIOS"));
        QCOMPARE(columna(w.get(), 0), QStringList({"CIRUGIA"}));
        // The percent sign of the class name has to count as itself: taken as a wildcard, 100%
        // would match 1000 UI too and list MIL.
        QVERIFY(Gui::pick(filtro(), "100%")); // not "1000 UI"
        QCOMPARE(columna(w.get(), 0), QStringList({"PORCENTUAL"}));
        QCOMPARE(titulos(w.get()).at(0), QString(" GRUPO "));
        QCOMPARE(filtro()->count(), 4);
    }

    void enterAndBackspaceMoveAndColour()
    {
        abrir({});
        boton(w.get(), 1);
        QVERIFY(caja(w.get(), 0)->hasFocus());
        QCOMPARE(color(caja(w.get(), 0)), Formulario_Maestro::colorFoco);
        QTest::keyClicks(caja(w.get(), 0), "VAC");
        Gui::enter(caja(w.get(), 0));
        QVERIFY(caja(w.get(), 1)->hasFocus());
        QCOMPARE(color(caja(w.get(), 0)), Formulario_Maestro::colorNormal);
        // In an empty box Backspace goes back to the box before, where the text arrives selected,
        // so that typing replaces it.
        Gui::key(caja(w.get(), 1), Qt::Key_Backspace);
        QVERIFY(caja(w.get(), 0)->hasFocus());
        QCOMPARE(static_cast<QLineEdit *>(caja(w.get(), 0))->selectedText(), QString("VAC"));
        Gui::enter(caja(w.get(), 0));
        QTest::keyClicks(caja(w.get(), 1), "5");
        Gui::enter(caja(w.get(), 1));
        QVERIFY(clase()->hasFocus());
    }

    void aFailingStatementIsShown()
    {
        abrir({});
        TestDatabases::exec("rename table categoria to categoria_fuera");
        nuevo("VACUNAS", "", "");
        boton(w.get(), 2);
        // The table gets its name back before the checks: a failed check leaves the function at
        // once and would leave later cases without the table, and grupos needs it below.
        TestDatabases::exec("rename table categoria_fuera to categoria");
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Dovrana"));
        // 1146 is the server's code for a table that does not exist; the message has to carry it
        // and the table's name.
        QVERIFY2(boxes->last().prompt.endsWith("(Error 1146)"), qPrintable(boxes->last().prompt));
        QVERIFY2(boxes->last().prompt.contains("categoria"), qPrintable(boxes->last().prompt));
        QVERIFY(grupos().isEmpty());
    }
};

QTEST_MAIN(TstFormCategorias)
#include "tst_form_categorias.moc"
