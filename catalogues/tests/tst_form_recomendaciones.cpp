/*
 * Drives the recommendations window through its own controls and checks what it shows, what it
 * says in message boxes and what ends up in the table. Each test starts with abrir, which empties
 * the table, seeds it, sets up the scripted boxes and shows a new window. The test then clicks,
 * types or pastes, and compares the boxes, the grid and the rows read back by SQL. Qt Test calls
 * cleanup after every test and every data row, so no window outlives its own case.
 */
#include "Catalogo.h"
#include "Form_recomendaciones.h"
#include "Pegados.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <memory>

using namespace Catalogo;

// Toolbar buttons go by number in these tests: 1 starts an entry, 2 saves, 3 modifies, 4 searches
// and 5 deletes. Text box 0 is the name and box 1 the wording.
class TstFormRecomendaciones : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;
    // Declared after the boxes, so it is destroyed before them, the same order cleanup keeps.
    std::unique_ptr<Form_recomendaciones> w;

    QTabWidget *tabs() { return Gui::find<QTabWidget>(w.get(), "SSTab1"); }
    // Each row comes back as one string with its columns joined by a bar, such as "Dieta
    // blanda|texto de Dieta blanda".
    QStringList recomendaciones()
    {
        return filas(
            "select recomendacion, descripcion from recomendaciones order by id_recomendacion");
    }
    // Seeds hold names only; the wording is made from the name, so "Reposo" is stored with "texto
    // de Reposo". The name goes straight into the SQL text, so a seed must not hold an apostrophe.
    void abrir(const QStringList &seed)
    {
        TestDatabases::reset({"recomendaciones"});
        for (const QString &s : seed)
            TestDatabases::exec(QString("insert into recomendaciones (recomendacion, descripcion) "
                                        "values ('%1', 'texto de %1')")
                                    .arg(s));
        // The scripted boxes stand before the window is built, so a message raised while it opens
        // would already reach them.
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Form_recomendaciones>();
        QVERIFY(mostrar(*w));
    }

private slots:
    void initTestCase() { conectar(); }
    void cleanup()
    {
        // The window goes first, while the boxes it may still call are there.
        w.reset();
        boxes.reset();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    void wordSearchIsAPrefixInAnyCapitals_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("listed");
        // The expected order ignores capitals: after "vacuna" come a blank, a "c" and an "r",
        // which puts "vacuna triple" before "Vacunación anual" and "VACUNAR cachorros". The seeds
        // are inserted in another order, so the sorting is tested too.
        QTest::newRow("empty lists every row")
            << ""
            << QStringList({"Desparasitar vacas", "vacuna triple", "Vacunación anual",
                            "VACUNAR cachorros"});
        QTest::newRow("small letters")
            << "vac" << QStringList({"vacuna triple", "Vacunación anual", "VACUNAR cachorros"});
        // Only one name goes on with an "r" after "vacuna", so the longer word drops the other
        // two.
        QTest::newRow("capitals") << "VACUNAR" << QStringList({"VACUNAR cachorros"});
        // The letters are in "VACUNAR cachorros", but not at its start, so nothing is listed.
        QTest::newRow("not further on") << "cach" << QStringList();
    }
    void wordSearchIsAPrefixInAnyCapitals()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, listed);
        abrir({"Vacunación anual", "Desparasitar vacas", "VACUNAR cachorros", "vacuna triple"});
        tabs()->setCurrentIndex(1);
        escribir(Gui::find(w.get(), "Text_palabra"), word);
        // Column 1 is the name, between the code and the description.
        QCOMPARE(columna(w.get(), 1), listed);
        QCOMPARE(titulos(w.get()),
                 QStringList({" CODIGO ", " NOMBRE DE LA RECOMENDACION ", " DESCRIPCION "}));
        auto *g = Gui::find<QTableView>(w.get(), "DataGrid1");
        // The widths laid out, or the caption's where it is wider.
        const int widths[] = {53, 200, 333};
        // The wider of the two values wins: a caption needing 60 pixels in the first column would
        // make it 60, not 53.
        for (int c = 0; c < 3; ++c)
            QCOMPARE(g->columnWidth(c),
                     std::max(widths[c], g->horizontalHeader()->sectionSizeHint(c)));
    }

    // An exact duplicate is refused, a name differing only in capitals is saved, and saving does
    // not refresh the list.
    void saveMessagesAndTheListLeftAsItWas()
    {
        abrir({"Vacuna anual"});
        QCOMPARE(tabs()->currentIndex(), 0);
        boton(w.get(), 1);
        escribir(caja(w.get(), 0), "Vacuna anual");
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("La recomendación ya exíste en otro registro"));
        QCOMPARE(boxes->last().titulo, QString("Información"));

        escribir(caja(w.get(), 0), "vacuna anual"); // another case is another name
        escribir(caja(w.get(), 1), "Cada ano");
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(recomendaciones().size(), 2);
        QCOMPARE(columna(w.get(), 1), QStringList({"Vacuna anual"})); // until the search changes
        // Both stored names start with a "v", so the new search reads the table again and the list
        // grows from one row to two.
        escribir(Gui::find(w.get(), "Text_palabra"), "v");
        QCOMPARE(columna(w.get(), 1).size(), 2);
    }

    // A recommendation's name and wording store what a person can type of what was pasted.
    void pastedTextsAreStoredAsAPersonCanTypeThem_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("guardado");
        // The first column picks the box that gets the paste, 0 for the name and 1 for the
        // wording, so one test body serves both.
        for (const auto &c : Pegados::casos(45, false))
            QTest::addRow("name, %s", c.nombre) << 0 << c.pegado << c.guardado;
        for (const auto &c : Pegados::casos(1500, true))
            QTest::addRow("wording, %s", c.nombre) << 1 << c.pegado << c.guardado;
    }
    void pastedTextsAreStoredAsAPersonCanTypeThem()
    {
        QFETCH(int, caja);
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        abrir({});
        boton(w.get(), 1);
        for (int i = 0; i < 2; ++i) {
            // The fetched number caja hides the helper of the same name, hence the qualified call.
            QWidget *box = Catalogo::caja(w.get(), i);
            box->setFocus(Qt::OtherFocusReason);
            // The box not under test gets a plain "x", so both are filled when the save is
            // pressed.
            if (i == caja)
                Gui::typeOrPaste(box, pegado, true);
            else
                QTest::keyClicks(box, "x");
        }
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // A stored text of "abc" is expected as "abc|x" when the name was pasted and as "x|abc"
        // when the wording was.
        QCOMPARE(recomendaciones(), QStringList({caja == 0 ? guardado + "|x" : "x|" + guardado}));
    }

    // The search compares capitals exactly, so "dieta blanda" does not find "Dieta blanda". A hit
    // fills the boxes but leaves the user on the list's tab.
    void searchShowsWithoutChangingTheTab()
    {
        abrir({"Dieta blanda"});
        tabs()->setCurrentIndex(1);
        boxes->answer("dieta blanda");
        boton(w.get(), 4);
        // The first box recorded is the question for the name; the last is the reply that nothing
        // was found.
        QCOMPARE(boxes->boxes().first().prompt,
                 QString("Ingrese el nombre de la recomendación a buscar "));
        QCOMPARE(boxes->last().prompt, QString("El registro no se encuentra "));
        QCOMPARE(boxes->last().titulo, QString("Dovrana"));
        boxes->answer("Dieta blanda");
        boton(w.get(), 4);
        QCOMPARE(texto(w.get(), 1), QString("texto de Dieta blanda"));
        QCOMPARE(tabs()->currentIndex(), 1);
    }

    void modifyChecksBothBoxes()
    {
        abrir({"Dieta blanda"});
        clicFila(w.get(), 0, 1); // the name cell: the row's code is taken
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(texto(w.get(), 0), QString("Dieta blanda"));
        // Emptied directly, without key presses, to leave a required box blank before the change
        // is asked for.
        static_cast<QPlainTextEdit *>(caja(w.get(), 1))->clear();
        caja(w.get(), 0)->setFocus();
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt,
                 QString(" Debe llenar los registros en Amarillo necesariamennte"));
        QCOMPARE(color(caja(w.get(), 1)), Formulario_Maestro::colorRequerido);
        // The refused change must leave the stored row as it was.
        QCOMPARE(recomendaciones(), QStringList({"Dieta blanda|texto de Dieta blanda"}));

        escribir(caja(w.get(), 1), "Arroz y pollo");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        QCOMPARE(recomendaciones(), QStringList({"Dieta blanda|Arroz y pollo"}));
        // One character per button, "1" for enabled: after the change only buttons 1, 4 and 7 can
        // be used.
        QCOMPARE(estados(w.get(), 7), QString("1001001")); // nothing shown: nothing to change
    }

    // Before an entry is started the boxes are disabled. They must then take the style's own
    // disabled background and not the form's normal colour, or they would look ready for typing.
    void lockedBoxesLookLocked()
    {
        abrir({"Dieta blanda"});
        QWidget *c = caja(w.get(), 0);
        QVERIFY(!c->isEnabled());
        QCOMPARE(
            c->palette().color(QPalette::Disabled, QPalette::Base),
            QApplication::style()->standardPalette().color(QPalette::Disabled, QPalette::Base));
        QVERIFY(c->palette().color(QPalette::Disabled, QPalette::Base) !=
                Formulario_Maestro::colorNormal);
    }

    void listColumnsShowTheirWholeCaption()
    {
        abrir({"Dieta blanda"});
        auto *g = Gui::find<QTableView>(w.get(), "DataGrid1");
        // The size hint is the width the header needs for its caption; a failure names the caption
        // that was cut.
        for (int c = 0; c < 3; ++c)
            QVERIFY2(g->columnWidth(c) >= g->horizontalHeader()->sectionSizeHint(c),
                     qPrintable(titulos(w.get())[c]));
    }

    // Moving to a record in the middle of an entry and then changing it must still end with the
    // search on and the cancel off.
    void changeAfterANavigationFromEntryOffersTheSearch()
    {
        abrir({"Dieta blanda"});
        boton(w.get(), 1); // entry: Buscar off, Cancelar on
        auto *primero = Gui::find<QToolButton>(w.get(), "boton_first");
        QTest::mouseClick(primero, Qt::LeftButton, {}, primero->rect().center());
        QCOMPARE(texto(w.get(), 0), QString("Dieta blanda"));
        escribir(caja(w.get(), 1), "Arroz");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        // Positions count from 0 and buttons from 1, so position 3 is button 4 and position 5 is
        // button 6.
        const QString e = estados(w.get(), 7);
        QCOMPARE(e.mid(3, 1), QString("1")); // Buscar
        QCOMPARE(e.mid(5, 1), QString("0")); // Cancelar
    }

    void pickOfADeletedRowSaysSo()
    {
        abrir({"Dieta blanda", "Reposo"});
        clicFila(w.get(), 1, 0);
        QCOMPARE(texto(w.get(), 0), QString("Reposo"));
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        boxes->answerYes();
        boton(w.get(), 5);
        QCOMPARE(recomendaciones().size(), 1);
        // Deleting does not refresh this list, so row 1 still shows "Reposo" and the next click
        // picks a row that is gone.
        QCOMPARE(columna(w.get(), 1), QStringList({"Dieta blanda", "Reposo"}));
        clicFila(w.get(), 1, 0);
        QCOMPARE(boxes->last().prompt, QString("El número del código no existe"));
        QCOMPARE(boxes->last().titulo, QString("Dovrana"));

        // A row the list shows as it was read, changed since by another
        // workstation: the pick shows it as stored now.
        TestDatabases::exec("update recomendaciones set recomendacion = 'Dieta suave' "
                            "where recomendacion = 'Dieta blanda'");
        clicFila(w.get(), 0, 0);
        QCOMPARE(texto(w.get(), 0), QString("Dieta suave"));
    }
};

QTEST_MAIN(TstFormRecomendaciones)
#include "tst_form_recomendaciones.moc"
