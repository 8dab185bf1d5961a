/*
 * Works the medications form as a person would, by typing, choosing a presentation, pressing
 * toolbar buttons and clicking grid rows, and then checks messages, field colours and the stored
 * rows. The tests that need the window begin with abrir(), which seeds the tables, opens them,
 * sets up the scripted message boxes and only then creates the form; cleanup() takes form and
 * boxes down in reverse. Toolbar buttons go by number: 1 starts a new record, 2 saves, 3 modifies,
 * 4 looks one up by name and 5 deletes.
 */
#include "Catalogo.h"
#include "Catalogues.h"
#include "Form_medicamentos.h"
#include "Pegados.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QHeaderView>
#include <memory>

using namespace Catalogo;
using Modulo_Abrir::Abrir;

class TstFormMedicamentos : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;
    // Declared after boxes, so it is destroyed before them, the same order cleanup() uses.
    std::unique_ptr<Form_medicamentos> w;

    // Looked up on each call because every abrir() creates a new window, and a stored pointer
    // would outlive the old one.
    QComboBox *combo() { return Gui::find<QComboBox>(w.get(), "Combo_presentacion"); }
    // The list gets the focus before the choice is made, as it would from a person, so whatever
    // the form does on entering the list has already happened.
    void elegir(const QString &presentacion)
    {
        combo()->setFocus();
        combo()->setCurrentIndex(combo()->findText(presentacion));
    }
    // Gives each row as name, indication, presentation number and quantity, in order of their
    // codes. "Amoxicilina||4|" is a medication with an empty indication and quantity.
    QStringList medicamentos()
    {
        return filas("select medicamento, indicacion, id_presentacion, cantidad from medicamentos "
                     "order by id_medicamento");
    }

    // Medications with their presentation ids (99 names no presentation).
    void abrir(const QStringList &seed)
    {
        TestDatabases::reset({"medicamentos", "presentaciones"});
        // A seed is "name|presentation number". The number goes into the statement without quotes
        // and the name without escaping, so a seed cannot contain a quote or leave the number out.
        for (const QString &s : seed) {
            const QStringList p = s.split('|');
            TestDatabases::exec(
                QString("insert into medicamentos (medicamento, indicacion, id_presentacion, "
                        "cantidad) values ('%1', '', %2, '')")
                    .arg(p[0], p[1]));
        }
        // Opened after the seed, so that the rows just inserted are there when the form reads its
        // tables.
        Abrir("medicamentos");
        Abrir("presentaciones");
        // The boxes are in place before the form exists, so a message shown while it opens is
        // recorded too.
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Form_medicamentos>();
        // A failure here leaves abrir() only; the test that called it carries on, already marked
        // as failed.
        QVERIFY(mostrar(*w));
    }

private slots:
    void initTestCase() { conectar(); }
    void cleanup()
    {
        w.reset();
        boxes.reset();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    void windowsAreRegisteredByName()
    {
        registerCatalogueWindows();
        // The names are plain strings, so a window that is renamed or no longer registered would
        // still compile and is noticed only at run time.
        for (const char *n :
             {"Form_medicamentos", "Form_vacunas", "Form_tiempos", "Form_recomendaciones"})
            QVERIFY2(WindowRegistry::isRegistered(n), n);
    }

    void savesANewMedication()
    {
        abrir({});
        boton(w.get(), 1);
        // The boxes are numbered in the order Enter walks through them: 0 is the name, 1 the
        // indication and 2 the quantity.
        Gui::type(caja(w.get(), 0), "Amoxicilina");
        Gui::enter(caja(w.get(), 0));
        QVERIFY(caja(w.get(), 1)->hasFocus());
        Gui::type(caja(w.get(), 1), "Infecciones");
        Gui::enter(caja(w.get(), 1)); // the indication is not the last box
        QVERIFY(caja(w.get(), 2)->hasFocus());
        QCOMPARE(texto(w.get(), 1), QString("Infecciones"));
        Gui::type(caja(w.get(), 2), "500 mg");
        elegir("JARABE");
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // The table stores the number of the chosen presentation, not its text: JARABE is 4.
        QCOMPARE(medicamentos(), QStringList({"Amoxicilina|Infecciones|4|500 mg"}));
        // A successful save also clears the choice, so the next medication does not take over the
        // presentation of this one.
        QCOMPARE(combo()->currentText(), QString());
    }

    // A medication's name stores what a person can type of what was pasted.
    void aPastedNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(45, false); }
    void aPastedNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        abrir({});
        boton(w.get(), 1);
        caja(w.get(), 0)->setFocus(Qt::OtherFocusReason);
        Gui::typeOrPaste(caja(w.get(), 0), pegado, true);
        // A presentation is chosen as well, since saving without one is refused and the pasted
        // name would never be stored.
        QVERIFY(Gui::pick(combo(), "JARABE"));
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(medicamentos(), QStringList({guardado + "||4|"}));
    }

    // Repeats the saving with mouse clicks and single key presses sent to the controls. The choice
    // must outlast the focus changes these cause, both on the screen and in the stored row.
    void aMouseChoiceInThePresentationListStays()
    {
        abrir({});
        auto *nuevo = Gui::find<QToolButton>(w.get(), "Toolbar1_1");
        QTest::mouseClick(nuevo, Qt::LeftButton, {}, nuevo->rect().center());
        Gui::mouseClick(caja(w.get(), 0));
        QTest::keyClicks(caja(w.get(), 0), "Amoxicilina");
        QVERIFY(Gui::pick(combo(), "JARABE"));
        QCOMPARE(combo()->currentText(), QString("JARABE"));
        auto *guardar = Gui::find<QToolButton>(w.get(), "Toolbar1_2");
        QTest::mouseClick(guardar, Qt::LeftButton, {}, guardar->rect().center());
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(medicamentos(), QStringList({"Amoxicilina||4|"}));
    }

    void duplicateIsSaidBeforeTheRequiredCheck()
    {
        abrir({"Amoxicilina|1"});
        boton(w.get(), 1);
        // Two things are wrong at once: the name exists and the presentation is missing. A single
        // message and a list that has not turned yellow show that the duplicate check ended the
        // save first.
        Gui::type(caja(w.get(), 0), "Amoxicilina"); // and no presentation chosen
        boton(w.get(), 2);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString(" El medicamento ya exíste en otro registro"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Información"));
        QVERIFY(color(combo()) != Formulario_Maestro::colorRequerido);
        QCOMPARE(medicamentos().size(), 1);
    }

    void requiredNameAndPresentation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("presentation");
        QTest::addColumn<bool>("nameYellow");
        QTest::addColumn<bool>("comboYellow");
        // The rows leave out both required fields and then each one alone, and only the empty ones
        // are expected in yellow.
        QTest::newRow("neither") << ""
                                 << "" << true << true;
        QTest::newRow("no presentation") << "Cefalexina"
                                         << "" << false << true;
        QTest::newRow("no name") << ""
                                 << "TABLETAS" << true << false;
    }
    void requiredNameAndPresentation()
    {
        QFETCH(QString, name);
        QFETCH(QString, presentation);
        QFETCH(bool, nameYellow);
        QFETCH(bool, comboYellow);
        abrir({});
        boton(w.get(), 1);
        if (!name.isEmpty())
            Gui::type(caja(w.get(), 0), name);
        if (!presentation.isEmpty())
            elegir(presentation);
        caja(w.get(), 1)->setFocus(); // the indication is not required
        boton(w.get(), 2);
        // One message covers all the missing fields: with both empty there is still a single box.
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString(" Debe llenar los registros en Amarillo necesariamennte"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Informacion del Sistema"));
        // Comparing the two truth values also fails when a field that was filled in has turned
        // yellow.
        QCOMPARE(color(caja(w.get(), 0)) == Formulario_Maestro::colorRequerido, nameYellow);
        QCOMPARE(color(combo()) == Formulario_Maestro::colorRequerido, comboYellow);
        QVERIFY(color(caja(w.get(), 1)) != Formulario_Maestro::colorRequerido);
        QVERIFY(medicamentos().isEmpty());
    }

    void wordSearchIsAPrefixSortedByName_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("empty lists all with a presentation")
            << "" << QStringList({"Amoxicilina", "Ampicilina", "Cefalexina", "Gentamicina amox"});
        QTest::newRow("first letters") << "am" << QStringList({"Amoxicilina", "Ampicilina"});
        QTest::newRow("letters further on") << "amox" << QStringList({"Amoxicilina"});
        // As a pattern, "%ox" would find Amoxicilina. Letter for letter no name begins with it.
        QTest::newRow("a wildcard is a letter") << "%ox" << QStringList();
    }
    void wordSearchIsAPrefixSortedByName()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, listed);
        // The seed is not in alphabetical order, so the order in the grid must come from sorting.
        // Amoxidal also begins with "am" but its number 99 has no presentation, so no search lists
        // it; Gentamicina amox has the letters "amox" only further on.
        abrir(
            {"Cefalexina|1", "Ampicilina|2", "Gentamicina amox|7", "Amoxicilina|1", "Amoxidal|99"});
        Gui::type(Gui::find(w.get(), "Text_palabra"), word);
        QCOMPARE(columna(w.get(), 1), listed);
        QCOMPARE(titulos(w.get()), QStringList({" CODIGO ", " MEDICAMENTO", " INDICACION ",
                                                " PRESENTACION ", " CANTIDAD "}));
        auto *g = Gui::find<QTableView>(w.get(), "DataGrid1");
        const int widths[] = {800, 3000, 5000, 3000, 1200};
        // Adding 7 before dividing by 15 rounds to the nearest whole number: 800 gives 53, 3000
        // gives 200 and 5000 gives 333. A column whose title needs more room than that is as wide
        // as the title.
        for (int c = 0; c < 5; ++c)
            QCOMPARE(g->columnWidth(c),
                     std::max((widths[c] + 7) / 15, g->horizontalHeader()->sectionSizeHint(c)));
        // With no rows there is no cell to look at. In the other cases the first row is
        // Amoxicilina, whose presentation 1 reads TABLETAS.
        if (!listed.isEmpty()) {
            QCOMPARE(g->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(),
                     int(Qt::AlignCenter));
            QCOMPARE(g->model()->index(0, 3).data().toString(), QString("TABLETAS"));
        }
    }

    // The grid leaves this medication out, but looking it up by name must still find it, with
    // nothing chosen in the list because 99 matches no presentation.
    void aMedicationWithoutPresentationIsFoundWithAnEmptyCombo()
    {
        abrir({"Amoxidal|99"});
        QVERIFY(columna(w.get(), 1).isEmpty());
        // The answer is queued before the button is pressed, because the button asks for the name
        // and needs the reply at once.
        boxes->answer("Amoxidal");
        boton(w.get(), 4);
        QCOMPARE(texto(w.get(), 0), QString("Amoxidal"));
        QCOMPARE(combo()->currentText(), QString());
    }

    void pickTakesTheRowsCodeAndSaysWhenItIsGone()
    {
        abrir({"Ampicilina|2", "Cefalexina|1"});
        // The grid is sorted by name, so row 1 is Cefalexina. Clicking any cell of it loads the
        // record by the row's code and brings the first tab to the front.
        clicFila(w.get(), 1, 2); // the indication cell of Cefalexina
        auto *tabs = Gui::find<QTabWidget>(w.get(), "SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(texto(w.get(), 0), QString("Cefalexina"));
        QCOMPARE(combo()->currentText(), QString("TABLETAS"));
        QCOMPARE(boxes->count(), 0);

        // Deleting asks for confirmation, so the yes must be waiting before the button is pressed.
        boxes->answerYes();
        boton(w.get(), 5); // deleted; the list is not filled again
        QCOMPARE(medicamentos(), QStringList({"Ampicilina||2|"}));
        QCOMPARE(columna(w.get(), 1), QStringList({"Ampicilina", "Cefalexina"}));
        // The row is still shown although its record is gone. The click must say so, end with tab
        // 1 in front instead of tab 0, and load nothing into the boxes.
        clicFila(w.get(), 1, 0);
        QCOMPARE(boxes->last().prompt, QString("El número del código no existe"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbInformation));
        QCOMPARE(boxes->last().titulo, QString("Dovrana"));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(texto(w.get(), 0), QString());
    }

    void modifyKeepsThePresentationAndChecksRequired()
    {
        abrir({"Amoxicilina|4", "Cefalexina|1"});
        boxes->answer("Amoxicilina");
        boton(w.get(), 4);
        QCOMPARE(combo()->currentText(), QString("JARABE"));
        // Passing through the list must not lose the presentation: the stored row still has 4
        // after the change of name.
        combo()->setFocus(); // entered and left without a new choice
        Gui::type(caja(w.get(), 0), "Amoxicilina 500");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        // Only the record that was looked up changes; Cefalexina keeps its values.
        QCOMPARE(medicamentos(), QStringList({"Amoxicilina 500||4|", "Cefalexina||1|"}));

        boxes->answer("Cefalexina");
        boton(w.get(), 4);
        caja(w.get(), 0)->setFocus();
        // The name is required when modifying too: the empty box turns yellow and the table keeps
        // both rows as they were.
        static_cast<QLineEdit *>(caja(w.get(), 0))->clear();
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt,
                 QString(" Debe llenar los registros en Amarillo necesariamennte"));
        QCOMPARE(color(caja(w.get(), 0)), Formulario_Maestro::colorRequerido);
        QCOMPARE(medicamentos(), QStringList({"Amoxicilina 500||4|", "Cefalexina||1|"}));
    }
};

QTEST_MAIN(TstFormMedicamentos)
#include "tst_form_medicamentos.moc"
