/*
 * Checks the two panels that help fill in a visit: medications (Image16) and recommendations
 * (Image17). In both, a typed word filters a grid, a click picks a row, and an add button appends
 * text to the record. For medications a dosage code typed in Text2 and confirmed with Enter
 * composes the dosage line in Text3; adding sends it to the treatment and the instructions, and a
 * separate entry with the presentation to the prescription. pick() and compose() wrap these steps
 * and must run in that order, since the line is built from the picked medication.
 */
#include "Compartidos.h"
#include "ConsultaPrueba.h"
#include "Consultation.h"
#include "EstadoConsulta.h"
#include "ScriptedBoxes.h"
#include "Twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSqlQuery>

using namespace Prueba;
using namespace ConsultaPrueba;

namespace {

// Goes to the end of a multi-line box and types there.
void typeAtEnd(QWidget *w, const QString &name, const QString &t)
{
    auto *box = ctl<QPlainTextEdit>(w, name);
    box->setFocus(Qt::MouseFocusReason);
    // With Control held, End goes to the end of the whole text; alone it would stop at the end of
    // the current line.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, t);
}

} // namespace

class TstConsultaReceta : public QObject
{
    Q_OBJECT

    QWidget *abrirGeneral()
    {
        sesion().Id_Mascota = 5;
        QWidget *w = open("Consulta");
        showTab(w, "General");
        return w;
    }

    // Opens the medication panel, finds the word and picks the row of that name.
    void pick(QWidget *w, const QString &word, const QString &name)
    {
        // Image16 is clicked only while the panel is hidden, so pick() can be called again with
        // the panel already open.
        if (!ctl(w, "Frame_Tratamientos")->isVisible())
            clickOn(w, "Image16");
        typeIn(w, "Text_medicamentos", word);
        // The row is looked up by name in the filtered grid, as its position depends on the search
        // word; -1 means the word did not bring it up.
        const int row = column(w, "DataGrid3", 1).indexOf(name);
        QVERIFY2(row >= 0, qPrintable(name));
        clickCellOf(w, "DataGrid3", row, 1);
        // Text1 shows the picked name, so this confirms that the click was accepted.
        QCOMPARE(text(w, "Text1"), name);
    }

    void compose(QWidget *w, const QString &code)
    {
        // Typing the code composes nothing yet; the line in Text3 is written on Enter.
        typeIn(w, "Text2", code);
        enter(w, "Text2");
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerConsultationWindows();
    }
    void init()
    {
        TestDatabases::reset(tablas + QStringList{"medicamentos", "presentaciones", "tiempos"});
        animales();
        // Unlike a plain insert, replace overwrites a row that already has the same key instead of
        // failing.
        TestDatabases::exec(
            "replace into presentaciones (id_presentacion, presentacion, tipo) values "
            "(3, 'BLISTER', 'TABLETA'), (4, 'FRASCO', 'GOTA')");
        // Medication 7 points to presentation 3 (BLISTER of TABLETA) and 8 to presentation 4
        // (FRASCO of GOTA); the composed texts take their container and unit from there.
        TestDatabases::exec(
            "insert into medicamentos (id_medicamento, medicamento, indicacion, id_presentacion, "
            "cantidad) values (7, 'AMOXICILINA 500', 'DESPUES DE COMER', 3, '2'), "
            "(8, 'MELOXICAM', 'CON COMIDA', 4, '1')");
        // One code ends in a letter and the other is digits only; dosageCodes() depends on both
        // kinds.
        TestDatabases::exec(
            "insert into tiempos (tiempo, indicacion) values ('2C', 'CADA 12 HORAS'), "
            "('10', 'CADA 8 HORAS')");
        // The doubled backslashes reach the server as \r\n inside the SQL text, which stores a
        // real line break.
        TestDatabases::exec(
            "insert into recomendaciones (id_recomendacion, recomendacion, descripcion) values "
            "(1, 'DIETA', 'Dieta blanda\\r\\npor 3 días'), (2, 'REPOSO', 'Reposo absoluto')");
        EstadoConsulta::limpiar();
        login("Medico");
        sesion().Nombre_Usuario = "Dr. Soto";
    }
    void cleanup() { closeAll(); }

    // Goes the whole way: search, pick, dosage code, add, a second medication, save, and the
    // stored texts.
    void medicationsComposedIntoTheRecordAndSaved()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirGeneral();
        clickOn(w, "Image16");
        auto *panel = ctl<QGroupBox>(w, "Frame_Tratamientos");
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->title(), QString("Medicamentos"));
        QCOMPARE(panel->geometry(), QRect(Twips::aPixeles(3000), Twips::aPixeles(120),
                                          Twips::aPixeles(6975), Twips::aPixeles(6615)));
        QCOMPARE(panel->parentWidget()->objectName(), QString("Frame4"));
        QCOMPARE(focused(), QString("Text_medicamentos"));
        QCOMPARE(rows(w, "DataGrid3"), 0); // nothing searched yet

        typeIn(w, "Text_medicamentos", "MOXI");
        auto *grid = ctl<QTableView>(w, "DataGrid3");
        // "MOXI" is found in the middle of the name, so the search is not tied to its beginning.
        QCOMPARE(column(w, "DataGrid3", 1), QStringList{"AMOXICILINA 500"});
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString(" MEDICAMENTO "));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString(" CODIGO "));
        // The code column is hidden but still there, which is why the name is column 1 throughout
        // these tests.
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->columnWidth(1), Twips::aPixeles(4500));

        clickCellOf(w, "DataGrid3", 0, 1);
        QCOMPARE(text(w, "Text1"), QString("AMOXICILINA 500"));
        QCOMPARE(focused(), QString("Text2"));
        compose(w, "2C");
        // Code 2C gives the amount 2 and, through tiempos, CADA 12 HORAS; TABLETA is the type of
        // the presentation, and the last part is the medication's own indication.
        QCOMPARE(text(w, "Text3"),
                 QString("AMOXICILINA 500\n\t2 TABLETA CADA 12 HORAS DESPUES DE COMER"));
        QCOMPARE(focused(), QString("Text3"));
        clickOn(w, "Bton_Agregar");
        for (const char *name : {"Text_medicamentos", "Text1", "Text2", "Text3"})
            QCOMPARE(text(w, name), QString());
        // Adding empties the search box, and the grid then lists the whole catalogue rather than
        // nothing, as it did when first opened.
        QCOMPARE(column(w, "DataGrid3", 1), (QStringList{"AMOXICILINA 500", "MELOXICAM"}));
        QCOMPARE(focused(), QString("Text_medicamentos"));
        // The selection outlives the cleared boxes, so a further click on the add button still has
        // a medication to work with.
        QCOMPARE(EstadoConsulta::instance().medicamentoSel, QString("AMOXICILINA 500"));

        pick(w, "MELO", "MELOXICAM");
        compose(w, "10");
        clickOn(w, "Bton_Agregar");

        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));
        QSqlQuery q(TestDatabases::server());
        QVERIFY(q.exec("select tratamiento, indicaciones, recipe from consultas") && q.next());
        // On screen the lines end in \n, but they are stored with \r\n. The amount 10 comes from
        // the typed code, not from the medication's quantity, which is 1.
        const QString dosis =
            "AMOXICILINA 500\r\n\t2 TABLETA CADA 12 HORAS DESPUES DE COMER\r\n\r\n"
            "MELOXICAM\r\n\t10 GOTA CADA 8 HORAS CON COMIDA";
        QCOMPARE(q.value(0).toString(), dosis);
        QCOMPARE(q.value(1).toString(), dosis);
        // The prescription uses the quantity of the catalogue instead: 2 gives the plural
        // TABLETAS, 1 keeps GOTA.
        QCOMPARE(q.value(2).toString(),
                 QString("AMOXICILINA 500\r\n\r\n\t EN BLISTER DE 2 TABLETAS\r\n\r\n"
                         "MELOXICAM\r\n\r\n\t EN FRASCO DE 1 GOTA"));
    }

    // The amount shown and the wording are found separately: a code missing from tiempos keeps its
    // amount and leaves two blanks where the wording would be.
    void dosageCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        // Digits only, yet listed in tiempos: the same text serves as the amount and as the code
        // of the wording.
        QTest::newRow("10") << "10"
                            << "10 TABLETA CADA 8 HORAS DESPUES DE COMER";
        // Not listed, and its first two digits must not be taken for the code 10.
        QTest::newRow("100") << "100"
                             << "100 TABLETA  DESPUES DE COMER";
        QTest::newRow("12") << "12"
                            << "12 TABLETA  DESPUES DE COMER";
        QTest::newRow("1") << "1"
                           << "1 TABLETA  DESPUES DE COMER";
        // With no amount the line starts with the blank that would have followed it.
        QTest::newRow("empty") << ""
                               << " TABLETA  DESPUES DE COMER";
        QTest::newRow("2C") << "2C"
                            << "2 TABLETA CADA 12 HORAS DESPUES DE COMER";
        // The letter is still dropped from the amount, but the lookup respects case, so 2c finds
        // no wording.
        QTest::newRow("2c, case counts") << "2c"
                                         << "2 TABLETA  DESPUES DE COMER";
        // Here the letter comes first, and the code is kept whole as the amount.
        QTest::newRow("C8") << "C8"
                            << "C8 TABLETA  DESPUES DE COMER";
    }
    void dosageCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, line);
        QWidget *w = abrirGeneral();
        pick(w, "AMOX", "AMOXICILINA 500");
        compose(w, code);
        QCOMPARE(text(w, "Text3"), "AMOXICILINA 500\n\t" + line);
    }

    // The list of dosage codes is shared, and so is its position; composing must find a code even
    // when that position is past the last row.
    void wordingFoundWhereverTheDosageListWasLeft()
    {
        QWidget *w = abrirGeneral();
        RecordsetPtr tiempos = Compartidos::tiempos();
        tiempos->moveLast();
        tiempos->moveNext(); // as the dosage-code window can leave it
        QVERIFY(tiempos->eof());
        pick(w, "AMOX", "AMOXICILINA 500");
        compose(w, "2C");
        QCOMPARE(text(w, "Text3"),
                 QString("AMOXICILINA 500\n\t2 TABLETA CADA 12 HORAS DESPUES DE COMER"));
    }

    // The unit takes an S when the quantity is a number above one. 1,5 with a decimal comma counts
    // as such, while text that is not a number leaves the singular.
    void plural_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("entry");
        QTest::newRow("1") << "1"
                           << "\t EN BLISTER DE 1 TABLETA";
        QTest::newRow("2") << "2"
                           << "\t EN BLISTER DE 2 TABLETAS";
        QTest::newRow("1,5") << "1,5"
                             << "\t EN BLISTER DE 1,5 TABLETAS";
        QTest::newRow("abc") << "abc"
                             << "\t EN BLISTER DE abc TABLETA";
    }
    void plural()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, entry);
        TestDatabases::exec("update medicamentos set cantidad='" + cantidad +
                            "' where id_medicamento=7");
        QWidget *w = abrirGeneral();
        pick(w, "AMOX", "AMOXICILINA 500");
        // No dosage was composed, yet the prescription entry is added, because it needs only the
        // picked medication.
        clickOn(w, "Bton_Agregar");
        QCOMPARE(text(w, "Text_recipe"), "AMOXICILINA 500\n\n" + entry);
    }

    void addsBeforeAndAfterAPick()
    {
        QWidget *w = abrirGeneral();
        typeAtEnd(w, "Tratamiento", "Control");
        clickOn(w, "Image16");
        clickOn(w, "Bton_Agregar"); // nothing picked yet
        QCOMPARE(text(w, "Tratamiento"), QString("Control"));
        QCOMPARE(text(w, "Indicaciones"), QString());
        QCOMPARE(text(w, "Text_recipe"), QString());

        pick(w, "MELO", "MELOXICAM");
        compose(w, "2C");
        clickOn(w, "Bton_Agregar");
        // Text3 is empty by now, so this click adds only a separator to the two dosage texts but a
        // complete second entry to the prescription.
        clickOn(w, "Bton_Agregar"); // the same medication again, with an empty dosage text
        const QString dosis = "MELOXICAM\n\t2 GOTA CADA 12 HORAS CON COMIDA";
        // The separator comes before an addition only if the box already has text: "Control" is
        // followed by one, while Indicaciones starts directly with the dosage.
        QCOMPARE(text(w, "Tratamiento"), "Control\n\n" + dosis + "\n\n");
        QCOMPARE(text(w, "Indicaciones"), dosis + "\n\n");
        const QString entrada = "MELOXICAM\n\n\t EN FRASCO DE 1 GOTA";
        QCOMPARE(text(w, "Text_recipe"), entrada + "\n\n" + entrada);
    }

    // Both ways of closing only hide the panel, and the next click on Image16 shows it with its
    // search, pick and typed code in place.
    void closingKeepsThePanelAsLeft_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Aceptar") << "Bton_aceptar";
        QTest::newRow("X") << "Command2";
    }
    void closingKeepsThePanelAsLeft()
    {
        QFETCH(QString, button);
        QWidget *w = abrirGeneral();
        pick(w, "MOXI", "AMOXICILINA 500");
        typeIn(w, "Text2", "2C");
        clickOn(w, "Command7"); // does nothing
        QVERIFY(ctl(w, "Frame_Tratamientos")->isVisible());
        clickOn(w, button);
        QVERIFY(!ctl(w, "Frame_Tratamientos")->isVisible());
        clickOn(w, "Image16");
        QVERIFY(ctl(w, "Frame_Tratamientos")->isVisible());
        QCOMPARE(text(w, "Text_medicamentos"), QString("MOXI"));
        QCOMPARE(column(w, "DataGrid3", 1), QStringList{"AMOXICILINA 500"});
        QCOMPARE(text(w, "Text1"), QString("AMOXICILINA 500"));
        QCOMPARE(text(w, "Text2"), QString("2C"));
        // Composing still works after reopening, so the medication behind the visible name was
        // kept too, not just the texts.
        enter(w, "Text2");
        QCOMPARE(text(w, "Text3"),
                 QString("AMOXICILINA 500\n\t2 TABLETA CADA 12 HORAS DESPUES DE COMER"));
    }

    // In a SQL LIKE pattern % and _ are wildcards. Taken as such, each search here would list all
    // four medications instead of the one containing that character.
    void searchWordIsTakenAsTyped()
    {
        TestDatabases::exec("insert into medicamentos (id_medicamento, medicamento, "
                            "id_presentacion, cantidad) values "
                            "(9, 'ALCOHOL 70%', 4, '1'), (10, 'YODO_2', 4, '1')");
        QWidget *w = abrirGeneral();
        clickOn(w, "Image16");
        typeIn(w, "Text_medicamentos", "%");
        QCOMPARE(column(w, "DataGrid3", 1), QStringList{"ALCOHOL 70%"});
        typeIn(w, "Text_medicamentos", "_");
        QCOMPARE(column(w, "DataGrid3", 1), QStringList{"YODO_2"});
    }

    // A row that cannot be resolved to a medication with its presentation leaves the earlier pick
    // untouched, both on screen and in the shared state.
    void whatCannotBePickedChangesNothing()
    {
        // No presentation 99 is seeded here, so this medication has no container or unit to offer.
        TestDatabases::exec("insert into medicamentos (id_medicamento, medicamento, "
                            "id_presentacion, cantidad) values "
                            "(9, 'SIN PRESENTACION', 99, '1')");
        QWidget *w = abrirGeneral();
        pick(w, "AMOX", "AMOXICILINA 500");
        typeIn(w, "Text_medicamentos", "SIN");
        clickCellOf(w, "DataGrid3", 0, 1);
        QCOMPARE(text(w, "Text1"), QString("AMOXICILINA 500"));
        QCOMPARE(EstadoConsulta::instance().medicamentoSel, QString("AMOXICILINA 500"));

        typeIn(w, "Text_medicamentos", "MELO");
        TestDatabases::exec(
            "delete from medicamentos where id_medicamento=8"); // another workstation
        // The grid still shows the row read before the deletion; the click finds it gone from the
        // database.
        clickCellOf(w, "DataGrid3", 0, 1);
        QCOMPARE(text(w, "Text1"), QString("AMOXICILINA 500"));
        QCOMPARE(EstadoConsulta::instance().presentacionSel, QString("BLISTER"));
    }

    void catalogueFailuresAreTold()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirGeneral();
        clickOn(w, "Image16");
        TestDatabases::exec("rename table medicamentos to medicamentos_aparte");
        typeIn(w, "Text_medicamentos", "A");
        // Renamed back before the checks, since a failed one returns at once and the table would
        // stay missing for later tests.
        TestDatabases::exec("rename table medicamentos_aparte to medicamentos");
        QVERIFY(boxes.count() >= 1);
        // Only the beginning is compared, because the name of the table follows.
        QVERIFY2(boxes.last().prompt.startsWith(
                     "No se pudo leer el catálogo: la base de datos no tiene la tabla "),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        QCOMPARE(rows(w, "DataGrid3"), 0);
    }

    // Covers the recommendations panel: the text added is the one edited in Text4, not the stored
    // description, and the panel can be open together with the medication panel.
    void recommendationsAddedAsEdited()
    {
        QWidget *w = abrirGeneral();
        clickOn(w, "Image17");
        auto *panel = ctl<QGroupBox>(w, "Frame_Recomendaciones");
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->title(), QString("Recomendaciones"));
        QCOMPARE(panel->geometry(), QRect(Twips::aPixeles(3000), Twips::aPixeles(120),
                                          Twips::aPixeles(6975), Twips::aPixeles(6615)));
        QCOMPARE(focused(), QString("Text_rbus"));
        // One letter found in both names, so both rows are listed.
        typeIn(w, "Text_rbus", "E");
        auto *grid = ctl<QTableView>(w, "DataGrid4");
        QCOMPARE(column(w, "DataGrid4", 1), (QStringList{"DIETA", "REPOSO"}));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(),
                 QString(" RECOMENDACIÓN "));
        QVERIFY(grid->isColumnHidden(0));

        typeIn(w, "Text_rbus", "DIE");
        clickCellOf(w, "DataGrid4", 0, 1);
        QCOMPARE(text(w, "Text_Rec_Sel"), QString("DIETA"));
        // The stored \r\n appears as a single \n in the text box.
        QCOMPARE(text(w, "Text4"), QString("Dieta blanda\npor 3 días"));
        QCOMPARE(focused(), QString("Text4"));
        typeAtEnd(w, "Text4", " y agua");
        clickOn(w, "Command5");
        QCOMPARE(text(w, "Text_recomendaciones"), QString("Dieta blanda\npor 3 días y agua"));
        for (const char *name : {"Text_rbus", "Text_Rec_Sel", "Text4"})
            QCOMPARE(text(w, name), QString());
        QCOMPARE(column(w, "DataGrid4", 1), (QStringList{"DIETA", "REPOSO"}));
        QCOMPARE(focused(), QString("Text_rbus"));

        typeIn(w, "Text_rbus", "REP");
        clickCellOf(w, "DataGrid4", 0, 1);
        clickOn(w, "Command5");
        clickOn(w, "Command5"); // nothing in Text4
        // The last click added nothing but the separator, which is the blank line at the end.
        QCOMPARE(text(w, "Text_recomendaciones"),
                 QString("Dieta blanda\npor 3 días y agua\n\nReposo absoluto\n\n"));

        // Opened over it, the medication panel lies on top; closing keeps what was left.
        clickOn(w, "Image16");
        clickOn(w, "Image17");
        QWidget *medicamentos = ctl(w, "Frame_Tratamientos");
        // childAt() returns the innermost widget at that point, so either the medication panel
        // itself or something inside it shows that it lies on top.
        QWidget *arriba = ctl(w, "Frame4")->childAt(medicamentos->geometry().center());
        QVERIFY(arriba == medicamentos || medicamentos->isAncestorOf(arriba));
        // Closes the medication panel, which covers the recommendations grid used next.
        clickOn(w, "Command2");
        typeIn(w, "Text_rbus", "DIE");
        clickCellOf(w, "DataGrid4", 0, 1);
        clickOn(w, "Command9"); // does nothing
        clickOn(w, "Command8");
        QVERIFY(!panel->isVisible());
        clickOn(w, "Image17");
        QCOMPARE(text(w, "Text_rbus"), QString("DIE"));
        QCOMPARE(text(w, "Text_Rec_Sel"), QString("DIETA"));
        // Command6 closes the panel just as Command8 did above.
        clickOn(w, "Command6");
        QVERIFY(!panel->isVisible());
    }
};

QTEST_MAIN(TstConsultaReceta)
#include "tst_consulta_receta.moc"
