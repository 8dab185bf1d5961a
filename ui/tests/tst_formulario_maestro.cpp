/*
 * Runs a record window, built on the smallest usable subclass, against a real table on the server.
 * Each test calls open() to seed the table and show a fresh window, clicks toolbar or step
 * buttons, and compares the enabled flags, the texts on screen and the stored rows. Message boxes
 * are answered and recorded by a script, so an answer has to be queued before the click that asks
 * for it. One connection is opened before the first test and serves until the last; the window and
 * the script are renewed for each.
 */
#include "Formulario_Maestro.h"
#include "Gui.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using namespace Modulo_Abrir;

namespace {

// A plain member over the consultation types: a name (the key) and a
// description, both required.
DescripcionRegistro descripcionMiembro()
{
    // The three texts come back word for word in the tests: the question in the search's input
    // box, the second when a search finds no row, the third when a save meets a name already
    // stored.
    return {.tabla = "tipoconsultas",
            .columnaClave = "nombre",
            .columnasIdentidad = {"id"},
            .preguntaBuscar = "Nombre a buscar",
            .mensajeNoEncontrado = "no existe",
            .mensajeDuplicado = "ya existe"};
}

// Supplies only what the base class cannot know: the layout, which boxes are required, and how the
// boxes map to the columns. Box 0 is the name and box 1 the description, and the overrides and the
// tests all rely on that numbering.
class Miembro : public Formulario_Maestro
{
public:
    Miembro() : Formulario_Maestro(descripcionMiembro())
    {
        auto *l = new QVBoxLayout(this);
        l->addWidget(barra());
        // The order of these two calls numbers the boxes, 0 and then 1.
        l->addWidget(agregarLinea(45));
        l->addWidget(agregarLinea(45));
        l->addWidget(navegacion());
    }

protected:
    // Returns the boxes still empty. A save with any of them is refused, and the boxes returned
    // are painted in the required colour, as focusColours() checks.
    QList<QWidget *> requeridosVacios() const override
    {
        QList<QWidget *> v;
        for (int i = 0; i < 2; ++i)
            if (texto(i).isEmpty())
                v << caja(i);
        return v;
    }
    // Copies the boxes into the row about to be written. It must pair boxes and columns as
    // mostrarFila() does, or a record would come back with its texts swapped.
    void agregarFila(Recordset &r) override
    {
        r.setField("nombre", texto(0));
        r.setField("descripcion", texto(1));
    }
    void mostrarFila(const Recordset &r) override
    {
        ponerTexto(0, textoCampo(r.field("nombre")));
        ponerTexto(1, textoCampo(r.field("descripcion")));
    }
};

// Reads the table by its own query rather than through the window, so it shows what was really
// stored. The "name|description" form is the one shown() and the seeds of open() use, which lets
// the three be compared directly; ordering by id keeps the order of insertion.
QStringList rows()
{
    QStringList out;
    QSqlQuery q(TestDatabases::server());
    q.exec("select nombre, descripcion from tipoconsultas order by id");
    while (q.next())
        out << q.value(0).toString() + "|" + q.value(1).toString();
    return out;
}

} // namespace

class TstFormularioMaestro : public QObject
{
    Q_OBJECT
    std::unique_ptr<Miembro> w;
    // Stands in for the person at the message boxes. It is made before the window and released
    // after it, so it is there for the window's whole life.
    std::unique_ptr<ScriptedBoxes> boxes;

    QLineEdit *box(int i) { return Gui::find<QLineEdit>(w.get(), QString("Text_Datos_%1").arg(i)); }
    QToolButton *button(const QString &name) { return Gui::find<QToolButton>(w.get(), name); }
    // Button numbers as the tests use them: 1 starts a new record, 2 saves, 3 changes, 4 searches,
    // 5 deletes, 6 cancels. Button 7 is never pressed here, only its flag is read.
    void press(int index) { Gui::click(button(QString("Toolbar1_%1").arg(index))); }
    // The toolbar's enabled flags, button 1 first.
    QString states()
    {
        // For example "1001001" means that buttons 1, 4 and 7 are enabled and the others are not.
        QString s;
        for (int i = 1; i <= 7; ++i)
            s += button(QString("Toolbar1_%1").arg(i))->isEnabled() ? '1' : '0';
        return s;
    }
    QColor colour(QWidget *b) { return b->palette().color(QPalette::Base); }
    // Two empty boxes give "|", which the tests read as no record shown.
    QString shown() { return box(0)->text() + "|" + box(1)->text(); }

    // Starts a test from a known state: the table holds just the seeds, each written
    // "name|description", and the window is new. An empty list leaves the table empty.
    void open(const QStringList &seed)
    {
        TestDatabases::reset({"tipoconsultas"});
        for (const QString &s : seed) {
            const QStringList p = s.split('|');
            TestDatabases::exec(
                QString("insert into tipoconsultas (nombre, descripcion) values ('%1', '%2')")
                    .arg(p[0], p[1]));
        }
        // The script has to be in place before the window exists, so that no box can open without
        // an answer.
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Miembro>();
        w->show();
        w->activateWindow();
        // The focus checks that follow only mean something once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        abrirConexion(Conexion, WorkstationSettings::load().server);
    }
    void cleanup()
    {
        // The window goes first, while the script that answers its boxes still stands.
        w.reset();
        boxes.reset();
    }
    void cleanupTestCase() { cerrarTodo(); }

    void buttonStatesThroughTheFlow()
    {
        open({});
        // The resting state: only new, search and button 7 are offered, and the boxes are closed
        // to typing.
        QCOMPARE(states(), QString("1001001"));
        QVERIFY(!box(0)->isEnabled() && !box(1)->isEnabled());

        press(1); // Nuevo
        // While a new record is typed, save and cancel come on and search goes off.
        QCOMPARE(states(), QString("1100011"));
        QVERIFY(box(0)->isEnabled() && box(0)->hasFocus());
        Gui::type(box(0), "Control");
        Gui::type(box(1), "Revision");

        press(2); // Guardar
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbInformation));
        QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
        QCOMPARE(rows(), QStringList({"Control|Revision"}));
        // A save returns the window to rest with its boxes emptied, so the record must be searched
        // for before it can be changed.
        QCOMPARE(states(), QString("1001001"));
        QCOMPARE(shown(), QString("|"));
        QVERIFY(!box(0)->isEnabled());

        // Queued first because the input box opens, and is answered, inside the click itself.
        boxes->answer("Control");
        press(4); // Buscar
        QCOMPARE(boxes->last().tipo, Mensajes::Caja::Tipo::Entrada);
        QCOMPARE(boxes->last().prompt, QString("Nombre a buscar"));
        QCOMPARE(boxes->last().titulo, QString("buscar"));
        QCOMPARE(shown(), QString("Control|Revision"));
        QVERIFY(box(0)->isEnabled());
        // A record found by search can be changed or deleted, and search stays on; cancel is off,
        // as no entry is under way.
        QCOMPARE(states(), QString("1011101"));

        // The typed text takes the place of "Revision" rather than being added to it, as the
        // stored row shows below.
        Gui::type(box(1), "Revision general");
        press(3); // Modificar
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        QCOMPARE(rows(), QStringList({"Control|Revision general"}));
        QCOMPARE(states(), QString("1001001"));
        QCOMPARE(shown(), QString("|"));

        press(1);
        Gui::click(button("boton_first")); // a step from entry shows the row; Cancelar stays on
        QCOMPARE(shown(), QString("Control|Revision general"));
        // Differs from the flags after a search, "1011101": here search is off and cancel is on.
        QCOMPARE(states(), QString("1010111"));
        press(6); // Cancelar: nothing is shown, so nothing can be changed or deleted
        QCOMPARE(states(), QString("1001001"));
        QCOMPARE(shown(), QString("|"));
        QVERIFY(!box(0)->isEnabled());
        QCOMPARE(rows(), QStringList({"Control|Revision general"}));
    }

    // What is pasted into a record's boxes is stored as a person could have
    // typed it: control characters and direction overrides are left out.
    void pastedTextIsStoredWithoutControlCharacters()
    {
        open({});
        press(1); // Nuevo
        // Goes through the clipboard and Ctrl+V because setText() would bypass the box's own
        // handling of a paste.
        auto paste = [](QLineEdit *box, const QString &text) {
            box->setFocus(Qt::OtherFocusReason);
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
        // An array with its size is needed because the text holds a zero byte, at which a plain C
        // string would end. The size less one leaves out only the closing terminator.
        static const char nombre[] = "Con\0trol\x1b[1m\t";
        // The zero byte and the escape character go, "[1m" stays because it is ordinary text, and
        // the tab becomes a blank: "Control[1m " is what gets stored.
        paste(box(0), QString::fromUtf8(nombre, sizeof nombre - 1));
        // Both direction marks, the delete character and the line break go, leaving "Revision".
        paste(box(1), "\u202eRevi\u2066sion\u007f\n");
        press(2); // Guardar
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // The tab a blank, the line break that ends the pasted line nothing.
        QCOMPARE(rows(), QStringList({"Control[1m |Revision"}));
    }

    // Cancelar from every moment it is offered in: nothing is left to save,
    // change or delete, and the search is offered again.
    void cancelOffersOnlyNewAndSearch_data()
    {
        // "before" names the moment at which cancel is pressed; "offered" holds the button flags
        // expected just ahead of it.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("offered");
        QTest::newRow("while typing a new record") << "new"
                                                   << "1100011";
        QTest::newRow("after a refused save") << "refused"
                                              << "1100011";
        QTest::newRow("after a step from entry") << "step"
                                                 << "1010111";
    }
    void cancelOffersOnlyNewAndSearch()
    {
        QFETCH(QString, before);
        QFETCH(QString, offered);
        open({"Control|Revision"});
        press(1);
        if (before == "step") {
            Gui::click(button("boton_first"));
        } else {
            // Only the description is typed. That is enough for "new", and for "refused" it makes
            // the save fail on the empty name.
            Gui::type(box(1), "Otra");
            if (before == "refused")
                press(2); // the name is missing
        }
        QCOMPARE(states(), offered);
        press(6);
        QCOMPARE(states(), QString("1001001"));
        QCOMPARE(shown(), QString("|"));
        QVERIFY(!box(0)->isEnabled() && !box(1)->isEnabled());
        // "Otra" was never stored, and the seeded row is untouched.
        QCOMPARE(rows(), QStringList({"Control|Revision"}));
    }

    // Case and trailing blanks count in the search, although many server collations would treat
    // such names as equal. An empty answer is searched for like any other text and is not found.
    void searchComparesExactly_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "Control"
                               << "Control|Revision";
        QTest::newRow("other case") << "control"
                                    << "";
        QTest::newRow("trailing blank") << "Control "
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void searchComparesExactly()
    {
        QFETCH(QString, answer);
        QFETCH(QString, found);
        open({"Control|Revision"});
        boxes->answer(answer);
        press(4);
        QCOMPARE(shown(), found.isEmpty() ? QString("|") : found);
        // A miss is told in a message after the input box. A hit says nothing more, so the input
        // box is the only one counted.
        if (found.isEmpty()) {
            QCOMPARE(boxes->last().prompt, QString("no existe"));
            QCOMPARE(boxes->last().estilo, int(Mensajes::vbInformation));
            QCOMPARE(boxes->last().titulo, QString("Dovrana"));
        } else {
            QCOMPARE(boxes->count(), 1);
        }
    }

    // With no rows at all the search ends silently, unlike a miss in a table that has some, which
    // says "no existe".
    void searchOnAnEmptyTableSaysNothing()
    {
        open({});
        boxes->answer("Control");
        press(4);
        QCOMPARE(boxes->count(), 1); // the input box only
    }

    void focusColours()
    {
        open({});
        press(1);
        QCOMPARE(colour(box(0)), Formulario_Maestro::colorFoco);
        QCOMPARE(colour(box(1)), Formulario_Maestro::colorNormal);
        Gui::enter(box(0));
        QCOMPARE(colour(box(0)), Formulario_Maestro::colorNormal);
        QCOMPARE(colour(box(1)), Formulario_Maestro::colorFoco);

        // A refused save paints the empty required boxes, and keeps what was typed.
        Gui::type(box(1), "solo descripcion");
        // The name is empty, so the save is refused. The click does not take the focus from box 1,
        // which keeps its focus colour below.
        press(2);
        // Prompts are compared character by character, the leading blank included.
        QCOMPARE(boxes->last().prompt,
                 QString(" Debe llenar los registros en Amarillo necesariamennte"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Informacion del Sistema"));
        QCOMPARE(colour(box(0)), Formulario_Maestro::colorRequerido);
        QCOMPARE(colour(box(1)), Formulario_Maestro::colorFoco);
        QCOMPARE(box(1)->text(), QString("solo descripcion"));
        QCOMPARE(states(), QString("1100011"));
        QVERIFY(rows().isEmpty());

        // Yellow until the box gains and then loses the focus.
        box(1)->setFocus();
        // Focus in another box does not clear the mark; the box itself has to be visited.
        QCOMPARE(colour(box(0)), Formulario_Maestro::colorRequerido);
        box(0)->setFocus();
        QCOMPARE(colour(box(0)), Formulario_Maestro::colorFoco);
        box(1)->setFocus();
        QCOMPARE(colour(box(0)), Formulario_Maestro::colorNormal);
    }

    void enterAndBackspaceChain()
    {
        open({});
        press(1);
        Gui::type(box(0), "abc");
        // Set directly, without giving box 1 the focus, so that the selection seen next can only
        // come from Enter arriving there.
        box(1)->setText("xyz");
        Gui::enter(box(0));
        QVERIFY(box(1)->hasFocus());
        QCOMPARE(box(1)->selectedText(), QString("xyz"));

        Gui::enter(box(1)); // the last box: nothing happens
        QVERIFY(box(1)->hasFocus());
        QCOMPARE(box(1)->text(), QString("xyz"));
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(states(), QString("1100011"));

        // Enter had selected "xyz", so one Backspace removes it whole and the focus stays. Only
        // the next one, in a box now empty, steps back.
        Gui::key(box(1), Qt::Key_Backspace); // not empty: typed as usual
        QVERIFY(box(1)->hasFocus());
        QCOMPARE(box(1)->text(), QString());
        Gui::key(box(1), Qt::Key_Backspace); // empty: back one box
        QVERIFY(box(0)->hasFocus());
        QCOMPARE(box(0)->selectedText(), QString("abc"));

        box(0)->clear();
        Gui::key(box(0), Qt::Key_Backspace); // the first box has none before it
        QVERIFY(box(0)->hasFocus());
    }

    void navigationIsClampedAtBothEnds()
    {
        open({"A|1", "B|2", "C|3"});
        press(1); // a step from entry discards what was typed
        Gui::type(box(0), "typed");
        // Each entry is a button and the row it must show. A step past either end stays on that
        // end's row: previous on A shows A again, next on C shows C again.
        const struct
        {
            const char *button, *shows;
        } steps[] = {
            {"boton_first", "A|1"}, {"boton_previous", "A|1"}, {"boton_next", "B|2"},
            {"boton_last", "C|3"},  {"boton_next", "C|3"},     {"boton_first", "A|1"},
        };
        for (const auto &s : steps) {
            Gui::click(button(s.button));
            QCOMPARE(shown(), QString(s.shows));
        }
        QVERIFY(box(0)->isEnabled());
        QCOMPARE(states(), QString("1010111"));
        // Reaching an end is not reported with a message either.
        QCOMPARE(boxes->count(), 0);
    }

    void navigationOnAnEmptyTableChangesNothing()
    {
        open({});
        // With no row to show, each step leaves the window at rest: boxes closed, flags unchanged,
        // nothing said.
        for (const char *b : {"boton_first", "boton_previous", "boton_next", "boton_last"})
            Gui::click(button(b));
        QCOMPARE(boxes->count(), 0);
        QVERIFY(!box(0)->isEnabled());
        QCOMPARE(states(), QString("1001001"));
    }

    // The steps read the table as the server holds it now: a row stored or
    // removed elsewhere since the open counts, a step goes on from a shown
    // row since gone, and a change writes the row of the shown key.
    void stepsReadTheServerNow()
    {
        open({"A|1", "B|2", "C|3"});
        TestDatabases::exec("insert into tipoconsultas (nombre, descripcion) values ('D', '4')");
        Gui::click(button("boton_next")); // nothing shown yet: the second row
        QCOMPARE(shown(), QString("B|2"));
        // B is the row on screen, and its neighbour C goes too. The next step has to continue from
        // B's old place to the first row still there, D.
        TestDatabases::exec("delete from tipoconsultas where nombre in ('B', 'C')");
        Gui::click(button("boton_next"));
        QCOMPARE(shown(), QString("D|4"));
        Gui::click(button("boton_previous"));
        QCOMPARE(shown(), QString("A|1"));
        Gui::click(button("boton_last"));
        QCOMPARE(shown(), QString("D|4"));
        Gui::type(box(1), "cuatro");
        press(3);
        QCOMPARE(rows(), QStringList({"A|1", "D|cuatro"}));
        // Empties the record of boxes, so the count at the end covers only the failed delete: the
        // question and the message that follows it.
        boxes->clear();
        Gui::click(button("boton_first"));
        TestDatabases::exec("delete from tipoconsultas where nombre = 'A'");
        boxes->answerYes();
        press(5); // gone meanwhile: said, nothing deleted
        // Only the success text is ruled out; the wording of the refusal is left open.
        QVERIFY(boxes->last().prompt != "El Registro fue Eliminado Satisfactoriamente");
        QCOMPARE(rows(), QStringList({"D|cuatro"}));
        // The window still stands on A, now gone, and the step goes on from there to D.
        Gui::click(button("boton_next"));
        QCOMPARE(shown(), QString("D|cuatro"));
        QCOMPARE(boxes->count(), 2);
    }

    void changeAndDeleteActOnTheRecordShown()
    {
        open({"A|1", "B|2"});
        Gui::click(button("boton_last"));
        QCOMPARE(shown(), QString("B|2"));
        Gui::type(box(1), "dos");
        press(3);
        QCOMPARE(rows(), QStringList({"A|1", "B|dos"}));

        Gui::click(button("boton_last"));
        // Answering no must leave both the table and the record on screen alone. The question is
        // still the last box, so no message follows it.
        boxes->answerNo();
        press(5);
        QCOMPARE(boxes->last().prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbYesNo + Mensajes::vbQuestion));
        QCOMPARE(boxes->last().titulo, QString("confirmar"));
        QCOMPARE(rows(), QStringList({"A|1", "B|dos"}));
        QCOMPARE(shown(), QString("B|dos"));

        boxes->answerYes();
        press(5);
        QCOMPARE(boxes->last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        // Only B, the record shown, is deleted; the window then returns to rest with nothing on
        // screen.
        QCOMPARE(rows(), QStringList({"A|1"}));
        QCOMPARE(shown(), QString("|"));
        QCOMPARE(states(), QString("1001001"));
    }

    // What another workstation writes is seen at once: the search finds a
    // row it stored, a step shows a row it changed, a row it deleted is not
    // found, a key it stored refuses a save; and a change writes only the row
    // on screen, by its key, leaving what the other wrote as it wrote it.
    void whatAnotherWorkstationWritesIsSeenAtOnce()
    {
        open({"A|1", "B|2"});
        TestDatabases::exec("insert into tipoconsultas (nombre, descripcion) values ('C', '3')");
        // C was stored after the window opened, so only a search that asks the server can find it.
        boxes->answer("C");
        press(4);
        QCOMPARE(shown(), QString("C|3"));

        TestDatabases::exec("update tipoconsultas set descripcion = 'uno' where nombre = 'A'");
        Gui::click(button("boton_first"));
        QCOMPARE(shown(), QString("A|uno"));
        Gui::click(button("boton_next"));
        QCOMPARE(shown(), QString("B|2"));

        // B on screen; meanwhile the other changes A and B's neighbour C.
        TestDatabases::exec("update tipoconsultas set descripcion = 'tres' where nombre = 'C'");
        // Renames a row the window has shown before. Writing back an older copy of the table would
        // bring "A" or "C|3" back; writing B alone by its key leaves A1 and C as the other
        // workstation left them.
        TestDatabases::exec("update tipoconsultas set nombre = 'A1' where nombre = 'A'");
        Gui::type(box(1), "dos");
        press(3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        QCOMPARE(rows(), QStringList({"A1|uno", "B|dos", "C|tres"}));

        TestDatabases::exec("delete from tipoconsultas where nombre = 'C'");
        boxes->answer("C");
        press(4);
        QCOMPARE(boxes->last().prompt, QString("no existe"));
        QCOMPARE(shown(), QString("|"));

        TestDatabases::exec("insert into tipoconsultas (nombre, descripcion) values ('D', '4')");
        // D was stored elsewhere and never shown here, yet the save is refused as a duplicate and
        // the stored "D|4" is not overwritten.
        press(1);
        Gui::type(box(0), "D");
        Gui::type(box(1), "otra");
        press(2);
        QCOMPARE(boxes->last().prompt, QString("ya existe"));
        QCOMPARE(rows(), QStringList({"A1|uno", "B|dos", "D|4"}));
    }

    void aRecordGoneMeanwhileIsNotReportedAsChanged()
    {
        open({"A|1"});
        Gui::click(button("boton_first"));
        // The row vanishes between being shown and being changed, so the update has nothing to
        // write to.
        TestDatabases::exec("delete from tipoconsultas");
        Gui::type(box(1), "uno");
        press(3);
        // One critical message and no success message. The boxes keep "A|uno", so what was typed
        // is not lost, and the row is not created again.
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QVERIFY(boxes->last().prompt != "Los datos fueron Modificados satisfactoriamente");
        QCOMPARE(shown(), QString("A|uno")); // the window stays as it was
        QVERIFY(rows().isEmpty());
    }
};

// The tests need a full widget application, which this macro provides along with main().
QTEST_MAIN(TstFormularioMaestro)
#include "tst_formulario_maestro.moc"
