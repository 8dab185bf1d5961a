/*
 * Drives the species and breed windows through their own controls and checks two things after each
 * action: the message shown and what the tables then hold. Before each test the tables go back to
 * the same few rows and a login follows; afterwards the windows are closed. Message boxes are
 * scripted before a window is opened, so the text of the last one can be compared. Saving depends
 * on what came before it: Nuevo prepares a new row, while a click in the grid filled by Buscar
 * prepares a change or a deletion.
 */
#include "Clients.h"
#include "Pegados.h"
#include "RegistroPrueba.h"
#include "ScriptedBoxes.h"

#include <QLineEdit>

using namespace Prueba;

namespace {

// Reads the tables directly instead of the window, so a check sees what was stored and not what
// the grid displays.
QVariant scalar(const QString &sql)
{
    return TestDatabases::scalar(sql);
}

// A mouse click also moves the focus, which matters in the tests where entering or leaving a box
// has an effect.
void clickOn(QWidget *w, const QString &name)
{
    Gui::mouseClick(ctl(w, name));
}

} // namespace

// The expected counts start from two species, Perro (1) and Gato (2), and one breed, Poodle (1) of
// Perro. Changing the rows in init shifts the numbers in the tests below.
class TstEspeciesRazas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerClientWindows();
    }
    // The ids are written out so that tests can name rows by id, and the login comes after the
    // inserts so that whatever it reads finds these rows.
    void init()
    {
        TestDatabases::reset({"especies", "razas"});
        TestDatabases::exec(
            "insert into especies (idespeciepk, especie) values (1, 'Perro'), (2, 'Gato')");
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (1, 'Poodle', 1)");
        login();
    }
    void cleanup() { closeAll(); }

    // The last column is the row count after the save. "Perro" is refused and leaves 2 species,
    // while "perro" counts as another name and makes 3; likewise "Poodle" leaves 1 breed and
    // "POODLE" makes 2. The blank that opens two of the messages is part of the text compared.
    void namesAreComparedExactly_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::newRow("species taken") << "FrmEspecies"
                                       << "NombreEspecie_T"
                                       << "Guardar_Especie"
                                       << "Perro"
                                       << " El nombre de la especie ya existe"
                                       << "especies" << 2;
        QTest::newRow("species, other case") << "FrmEspecies"
                                             << "NombreEspecie_T"
                                             << "Guardar_Especie"
                                             << "perro"
                                             << "Nueva Especie agregada"
                                             << "especies" << 3;
        QTest::newRow("breed taken") << "FrmRaza"
                                     << "NombreRaza_T"
                                     << "Guardar_raza"
                                     << "Poodle"
                                     << " El nombre de la Raza ya existe"
                                     << "razas" << 1;
        QTest::newRow("breed, other case") << "FrmRaza"
                                           << "NombreRaza_T"
                                           << "Guardar_raza"
                                           << "POODLE"
                                           << "Nueva Raza agregada"
                                           << "razas" << 2;
        QTest::newRow("breed name empty")
            << "FrmRaza"
            << "NombreRaza_T"
            << "Guardar_raza"
            << ""
            << "Ha ocurrido un error, debe completar al menos el campo del nombre de la raza"
            << "razas" << 1;
    }
    void namesAreComparedExactly()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, save);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, table);
        QFETCH(int, rows);
        ScriptedBoxes boxes;
        QWidget *w = open(window);
        press(w, "Nuevo");
        typeIn(w, box, name);
        if (window == "FrmRaza")
            choose(w, "Especie_text", "Perro"); // a breed needs its species
        press(w, save);
        QCOMPARE(boxes.last().prompt, message);
        // The count catches a save that went through in spite of a refusal message, or the
        // reverse.
        QCOMPARE(scalar("select count(*) from " + table).toInt(), rows);
    }

    // A species' and a breed's name store what a person can type of what was pasted.
    void pastedNamesAreStoredAsAPersonCanTypeThem_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("guardado");
        // Crosses both windows with the same paste cases, and the row name carries both so that a
        // failure can be placed. QTestData stores a const char * as a QString, which is why window
        // fits its column.
        for (const char *window : {"FrmEspecies", "FrmRaza"})
            for (const auto &c : Pegados::casos(30, false))
                QTest::addRow("%s, %s", window, c.nombre) << window << c.pegado << c.guardado;
    }
    void pastedNamesAreStoredAsAPersonCanTypeThem()
    {
        QFETCH(QString, window);
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        ScriptedBoxes boxes;
        const bool raza = window == "FrmRaza";
        QWidget *w = open(window);
        clickOn(w, "Nuevo");
        const QString box = raza ? "NombreRaza_T" : "NombreEspecie_T";
        clickOn(w, box);
        Gui::typeOrPaste(ctl(w, box), pegado, true);
        if (raza)
            QVERIFY(Gui::pick(ctl<QComboBox>(w, "Especie_text"), "Gato"));
        clickOn(w, raza ? "Guardar_raza" : "Guardar_Especie");
        QCOMPARE(boxes.last().prompt,
                 QString(raza ? "Nueva Raza agregada" : "Nueva Especie agregada"));
        // The rows from init have ids up to 1 in razas and up to 2 in especies, so the condition
        // leaves just the row this test added.
        const QString sql = raza ? "select raza from razas where idrazapk > 1"
                                 : "select especie from especies where idespeciepk > 2";
        QCOMPARE(scalar(sql).toString(), guardado);
    }

    void breedGetsTheChosenSpecies()
    {
        // As a new clinic does it: Nuevo, the name, the species chosen with
        // the mouse in the list, Guardar.
        ScriptedBoxes boxes;
        QWidget *w = open("FrmRaza");
        clickOn(w, "Nuevo");
        clickOn(w, "NombreRaza_T");
        QTest::keyClicks(ctl(w, "NombreRaza_T"), "Siames");
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "Especie_text"), "Gato"));
        clickOn(w, "Guardar_raza");
        QCOMPARE(boxes.last().prompt, QString("Nueva Raza agregada"));
        // Gato is 2 while the breed already stored belongs to 1, so a 2 here shows that the choice
        // made in the list was saved and not the first species.
        QCOMPARE(scalar("select idespeciepk from razas where raza = 'Siames'").toInt(), 2);
    }

    // Crosses the two saving buttons with the two ways of having no species: nothing in the list,
    // or a text that matches none of the stored ones.
    void breedWithoutASpeciesIsRefused_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("species");
        QTest::newRow("new, list empty") << "Guardar_raza"
                                         << "";
        QTest::newRow("new, no such species") << "Guardar_raza"
                                              << "Iguana";
        QTest::newRow("change, list empty") << "bton_modificar"
                                            << "";
        QTest::newRow("change, no such species") << "bton_modificar"
                                                 << "Iguana";
    }
    void breedWithoutASpeciesIsRefused()
    {
        QFETCH(QString, save);
        QFETCH(QString, species);
        ScriptedBoxes boxes;
        QWidget *w = open("FrmRaza");
        // Guardar_raza needs a new entry, whereas bton_modificar needs a picked row, so that route
        // searches first and clicks the name cell of the first row.
        if (save == "Guardar_raza") {
            clickOn(w, "Nuevo");
        } else {
            press(w, "Buscar");
            clickCell(w, 0, 1);
        }
        clickOn(w, "NombreRaza_T");
        // On the change route the box already holds "Poodle"; selecting it makes the typed name
        // replace the old one instead of joining it.
        ctl<QLineEdit>(w, "NombreRaza_T")->selectAll();
        QTest::keyClicks(ctl(w, "NombreRaza_T"), "Criollo");
        auto *list = ctl<QComboBox>(w, "Especie_text");
        clickOn(w, "Especie_text");
        // Clears whatever the list holds after being entered. For the rows with an empty species
        // keyClicks then sends nothing and the list stays blank.
        list->lineEdit()->selectAll();
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClicks(list, species);
        clickOn(w, save);
        QCOMPARE(boxes.count(), 1);
        // A missing species gets the same words as a missing name, so the text alone doesn't tell
        // which of the two was absent.
        QCOMPARE(
            boxes.last().prompt,
            QString(
                "Ha ocurrido un error, debe completar al menos el campo del nombre de la raza"));
        // All breeds are folded into one string, so "Poodle:1" proves both that no row was added
        // and that the old one kept its name and species.
        QCOMPARE(
            scalar("select group_concat(concat(raza, ':', idespeciepk)) from razas").toString(),
            QString("Poodle:1"));
    }

    void enteringTheSpeciesListKeepsTheSpecies()
    {
        // Pick Poodle of Perro, into the list and out again, rename, save.
        ScriptedBoxes boxes;
        QWidget *w = open("FrmRaza");
        press(w, "Buscar");
        clickCell(w, 0, 1);
        auto *list = ctl<QComboBox>(w, "Especie_text");
        clickOn(w, "Especie_text");
        // Makes sure the click really entered the list, since it is the entering that refills it
        // and could lose the current text.
        QVERIFY(list->hasFocus());
        QCOMPARE(list->currentText(), QString("Perro"));
        QCOMPARE(list->count(), 2); // refilled with every species
        clickOn(w, "NombreRaza_T");
        ctl<QLineEdit>(w, "NombreRaza_T")->selectAll();
        QTest::keyClicks(ctl(w, "NombreRaza_T"), "Caniche");
        clickOn(w, "bton_modificar");
        QCOMPARE(boxes.last().prompt, QString("Raza Modificada"));
        // Name and species id are read together: the new name shows that the save ran, and the 1
        // that the refill did not change the species to another one.
        QCOMPARE(scalar("select concat(raza, ':', idespeciepk) from razas where idrazapk = 1")
                     .toString(),
                 QString("Caniche:1"));
    }

    // Guardar_Especie renames after a pick and adds otherwise. The test picks Gato, empties the
    // boxes and re-opens the shared species before saving, to show that neither step loses the
    // picked row; a second save then shows that a rename ends the change mode.
    void speciesModeDecidesRenameOrAdd()
    {
        ScriptedBoxes boxes;
        QWidget *w = open("FrmEspecies");
        press(w, "Buscar");
        // The row is looked up by its text in column 1, so the order of the grid doesn't matter.
        clickCell(w, gridRow(w, 1, "Gato"), 1);
        QCOMPARE(ctl<QLineEdit>(w, "NombreEspecie_T")->text(), QString("Gato"));
        press(w, "Image2"); // clears the boxes, keeps the mode
        // Another window re-opens the species before the save.
        Modulo_Abrir::Abrir("especies");
        typeIn(w, "NombreEspecie_T", "Felino");
        press(w, "Guardar_Especie");
        QCOMPARE(boxes.last().prompt, QString("Especie Modificada"));
        // Ordered by id, "Perro,Felino" shows that row 2 was renamed in place; an added row would
        // have given three names.
        QCOMPARE(
            scalar("select group_concat(especie order by idespeciepk) from especies").toString(),
            QString("Perro,Felino"));
        // Back in new mode: the next save adds.
        typeIn(w, "NombreEspecie_T", "Ave");
        press(w, "Guardar_Especie");
        QCOMPARE(boxes.last().prompt, QString("Nueva Especie agregada"));
        QCOMPARE(scalar("select count(*) from especies").toInt(), 3);
    }

    void breedPickThenChange()
    {
        ScriptedBoxes boxes;
        QWidget *w = open("FrmRaza");
        press(w, "Buscar");
        clickCell(w, 0, 2); // the description cell: the row's own breed
        QCOMPARE(ctl<QLineEdit>(w, "NombreRaza_T")->text(), QString("Poodle"));
        QCOMPARE(ctl<QComboBox>(w, "Especie_text")->currentText(), QString("Perro"));
        // A pick switches the buttons over: changing becomes possible and saving as new does not,
        // so a picked breed can't be stored a second time by mistake.
        QVERIFY(ctl(w, "bton_modificar")->isEnabled());
        QVERIFY(!ctl(w, "Guardar_raza")->isEnabled());
        typeIn(w, "NombreRaza_T", "Caniche");
        press(w, "bton_modificar");
        QCOMPARE(boxes.last().prompt, QString("Raza Modificada"));
        QCOMPARE(scalar("select raza from razas where idrazapk = 1").toString(),
                 QString("Caniche"));
        // The species was not touched in this test, so the change has to write back the one loaded
        // by the pick.
        QCOMPARE(scalar("select idespeciepk from razas where idrazapk = 1").toInt(), 1);
    }

    // A row another workstation deleted meanwhile: told in the system's own
    // words, not as a database error with a number.
    void aRowGoneElsewhereIsToldInWords()
    {
        ScriptedBoxes boxes;
        QWidget *w = open("FrmRaza");
        press(w, "Buscar");
        clickCell(w, 0, 2);
        // The row goes after the pick, so the window still believes it has a breed to change and
        // the update finds nothing to act on.
        TestDatabases::exec("delete from razas where idrazapk = 1");
        typeIn(w, "NombreRaza_T", "Caniche");
        press(w, "bton_modificar");
        QCOMPARE(
            boxes.last().prompt,
            QString(
                "No se encontró la fila para actualizar: otro usuario la modificó o la eliminó."));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        QCOMPARE(scalar("select count(*) from razas").toInt(), 0);
    }

    // Crosses both windows with two states that have no selection: never picked, and picked but
    // then dropped by Nuevo.
    void deleteWithoutASelection_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("afterNuevo");
        QTest::newRow("species, just opened") << "FrmEspecies"
                                              << "NombreEspecie_T" << false;
        QTest::newRow("species, after Nuevo") << "FrmEspecies"
                                              << "NombreEspecie_T" << true;
        QTest::newRow("breeds, just opened") << "FrmRaza"
                                             << "NombreRaza_T" << false;
        QTest::newRow("breeds, after Nuevo") << "FrmRaza"
                                             << "NombreRaza_T" << true;
    }
    void deleteWithoutASelection()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(bool, afterNuevo);
        ScriptedBoxes boxes;
        QWidget *w = open(window);
        // Picks a row and then presses Nuevo, which has to forget it. If the pick survived,
        // Eliminar would delete the first row of the grid.
        if (afterNuevo) {
            press(w, "Buscar");
            clickCell(w, 0, 0);
            press(w, "Nuevo");
        }
        // In the species window this is the name of a stored row, so the refusal shows that the
        // selection decides and not the text in the box.
        typeIn(w, box, "Perro");
        press(w, "Eliminar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("Para poder eliminar debe seleccionar algun registro"));
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString("Informacion del Sistema"));
        // Adding both tables lets one check serve both windows: 2 species and 1 breed make 3, and
        // a deletion in either would lower it.
        QCOMPARE(scalar("select count(*) from especies").toInt() +
                     scalar("select count(*) from razas").toInt(),
                 3);
    }

    void deleteOfThePickedRow()
    {
        ScriptedBoxes boxes;
        QWidget *w = open("FrmEspecies");
        press(w, "Buscar");
        // Gato has no breeds, as Poodle belongs to Perro, so this deletes a species that no other
        // row refers to.
        clickCell(w, gridRow(w, 1, "Gato"), 0);
        press(w, "Eliminar");
        QCOMPARE(boxes.last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        QCOMPARE(scalar("select group_concat(especie) from especies").toString(), QString("Perro"));
    }
};

QTEST_MAIN(TstEspeciesRazas)
#include "tst_especies_razas.moc"
