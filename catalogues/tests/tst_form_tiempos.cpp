/*
 * Drives the window for the times of a treatment, where a row is known by its code and wording
 * together and not by a number. Each test calls abrir with seeds, works the toolbar and the two
 * boxes, then compares messages, stored rows and sometimes the record count of the shared
 * recordset. Much of it turns on codes such as "8h" and "8H", which the table's collation treats
 * as equal but the window must keep apart. For that reason several queries compare with binary.
 */
#include "Catalogo.h"
#include "Compartidos.h"
#include "Form_tiempos.h"
#include "Pegados.h"

#include <memory>

using namespace Catalogo;
using Modulo_Abrir::Abrir;

// Button 1 starts an entry, 2 saves, 3 modifies, 4 searches and 5 deletes. Box 0 is the code and
// box 1 the wording.
class TstFormTiempos : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;
    // Destroyed before the boxes, being declared after them.
    std::unique_ptr<Form_tiempos> w;

    QStringList tiempos()
    {
        return filas("select tiempo, indicacion from tiempos order by tiempo, indicacion");
    }
    // A seed is the code and the wording parted by a bar, as in "8h|cada 8 horas". The bar is
    // required, since both halves are read, and neither half may hold an apostrophe.
    void abrir(const QStringList &seed)
    {
        TestDatabases::reset({"tiempos"});
        for (const QString &s : seed) {
            const QStringList p = s.split('|');
            // Both values are filled in by one call, so a percent sign and digit inside the code
            // would not be taken for a placeholder.
            TestDatabases::exec(
                QString("insert into tiempos (tiempo, indicacion) values ('%1', '%2')")
                    .arg(p[0], p[1]));
        }
        // The table is opened after the inserts and before the window is built, so the seeds are
        // already there to be read.
        Abrir("tiempos");
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Form_tiempos>();
        QVERIFY(mostrar(*w));
    }
    // Searches for a code and checks that exactly this code is shown, capitals included. Tests use
    // it to load a record before changing or deleting it.
    void buscar(const QString &code)
    {
        boxes->answer(code);
        boton(w.get(), 4);
        QCOMPARE(texto(w.get(), 0), code);
    }

private slots:
    void initTestCase() { conectar(); }
    void cleanup()
    {
        w.reset();
        boxes.reset();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    void codesAreComparedExactly_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("saved");
        // Only a code equal byte for byte counts as a duplicate; another capital or a blank at the
        // end makes a new one.
        QTest::newRow("same") << "8h" << false;
        QTest::newRow("other case") << "8H" << true;
        QTest::newRow("trailing blank") << "8h " << true;
    }
    void codesAreComparedExactly()
    {
        QFETCH(QString, code);
        QFETCH(bool, saved);
        abrir({"8h|cada 8 horas"});
        boton(w.get(), 1);
        Gui::type(caja(w.get(), 0), code);
        Gui::enter(caja(w.get(), 0));
        QTest::keyClicks(caja(w.get(), 1), "cada ocho");
        boton(w.get(), 2);
        // Exactly one box either way: the confirmation or the refusal.
        QCOMPARE(boxes->count(), 1);
        if (saved) {
            QCOMPARE(boxes->last().prompt,
                     QString("Los datos fueron almacenados satisfactoriamente"));
            // The first condition follows the collation and matches the seed and the new code
            // alike. The second compares bytes and drops the seed. With "8H" typed, both rows pass
            // the first and only "8H" passes the second.
            QCOMPARE(
                filas("select tiempo from tiempos where tiempo = '8h' and binary tiempo <> '8h'"),
                QStringList({code}));
            // The shared recordset must count the new row as well as the seed.
            QCOMPARE(Compartidos::tiempos()->recordCount(), 2);
        } else {
            QCOMPARE(boxes->last().prompt, QString(" El Tiempo ya exíste en otro registro"));
            QCOMPARE(boxes->last().titulo, QString("Información"));
            QCOMPARE(tiempos(), QStringList({"8h|cada 8 horas"}));
        }
    }

    void bothBoxesAreRequired_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("wording");
        QTest::newRow("no wording") << "12h"
                                    << "";
        QTest::newRow("no code") << ""
                                 << "cada 12 horas";
        QTest::newRow("neither") << ""
                                 << "";
    }
    // A save with a blank box is refused, and nothing reaches the table.
    void bothBoxesAreRequired()
    {
        QFETCH(QString, code);
        QFETCH(QString, wording);
        abrir({});
        boton(w.get(), 1);
        QTest::keyClicks(caja(w.get(), 0), code);
        caja(w.get(), 1)->setFocus();
        QTest::keyClicks(caja(w.get(), 1), wording);
        caja(w.get(), 0)->setFocus();
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt,
                 QString(" Debe llenar los registros en Amarillo necesariamennte"));
        // A box has the required colour exactly when it was left empty. With "12h" and no wording,
        // box 0 keeps another colour and box 1 is marked.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(color(caja(w.get(), i)) == Formulario_Maestro::colorRequerido,
                     (i == 0 ? code : wording).isEmpty());
        QVERIFY(tiempos().isEmpty());
    }

    // Enter moves from the code to the wording, but inside the wording it breaks the line. The
    // break must survive both the save and the search that reads it back.
    void theWordingTakesLineBreaks()
    {
        abrir({});
        boton(w.get(), 1);
        QTest::keyClicks(caja(w.get(), 0), "12h");
        Gui::enter(caja(w.get(), 0));
        QVERIFY(caja(w.get(), 1)->hasFocus());
        QTest::keyClicks(caja(w.get(), 1), "cada 12");
        Gui::enter(caja(w.get(), 1)); // the last box: a new line, nothing else
        QVERIFY(caja(w.get(), 1)->hasFocus());
        QTest::keyClicks(caja(w.get(), 1), "horas");
        boton(w.get(), 2);
        QCOMPARE(tiempos(), QStringList({"12h|cada 12\nhoras"}));
        buscar("12h");
        QCOMPARE(texto(w.get(), 1), QString("cada 12\nhoras"));
    }

    // The code and the wording store what a person can type of what was
    // pasted into them.
    void pastedTextsAreStoredAsAPersonCanTypeThem_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("guardado");
        // The two boxes have different limits on what they keep, so each has its own set of cases.
        for (const auto &c : Pegados::casos(45, false))
            QTest::addRow("code, %s", c.nombre) << 0 << c.pegado << c.guardado;
        for (const auto &c : Pegados::casos(255, true))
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
            // Qualified because the local number caja hides the helper.
            QWidget *box = Catalogo::caja(w.get(), i);
            box->setFocus(Qt::OtherFocusReason);
            if (i == caja)
                Gui::typeOrPaste(box, pegado, true);
            else
                QTest::keyClicks(box, "x");
        }
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        // The pasted text must land in its own column, with the "x" typed in the other box beside
        // it.
        QCOMPARE(tiempos(), QStringList({caja == 0 ? guardado + "|x" : "x|" + guardado}));
    }

    // Changing or deleting "8H" must leave "8h" alone, although both have the same wording and a
    // plain SQL comparison would match the two.
    void modifyAndDeleteFindTheRowByItsValues()
    {
        // Two rows the table's collation cannot tell apart.
        abrir({"8h|cada 8 horas", "8H|cada 8 horas"});
        buscar("8H");
        escribir(caja(w.get(), 1), "cada ocho horas");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        // Without binary this query would return both rows and could not show which one was
        // changed.
        QCOMPARE(filas("select indicacion from tiempos where binary tiempo = '8H'"),
                 QStringList({"cada ocho horas"}));
        QCOMPARE(filas("select indicacion from tiempos where binary tiempo = '8h'"),
                 QStringList({"cada 8 horas"}));

        buscar("8H"); // the change as stored
        QCOMPARE(texto(w.get(), 1), QString("cada ocho horas"));
        boxes->answerYes();
        boton(w.get(), 5);
        QCOMPARE(boxes->last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        // Only the row with the small letter is left, so the delete did not take its twin.
        QCOMPARE(filas("select tiempo from tiempos"), QStringList({"8h"}));
        QCOMPARE(Compartidos::tiempos()->recordCount(), 1);
    }

    // The steps go in the order of the code, then the wording, byte for byte
    // (codes the table's collation cannot tell apart are two rows), and read
    // the table as the server holds it now.
    void stepsGoInTheOrderOfTheCode()
    {
        // In bytes "1" sorts before "8" and "H" before "h", so the order is "12h", "8H", "8h",
        // unlike the order of the seeds.
        abrir({"8h|a", "12h|b", "8H|c"});
        // Clicks a navigation button by its object name and returns what is then shown as code,
        // bar, wording. The parameter hides the helper boton inside the lambda.
        auto paso = [&](const char *boton) {
            Gui::click(Gui::find<QToolButton>(w.get(), boton));
            return texto(w.get(), 0) + "|" + texto(w.get(), 1);
        };
        QCOMPARE(paso("boton_next"), QString("8H|c")); // none shown yet: the second
        QCOMPARE(paso("boton_next"), QString("8h|a"));
        QCOMPARE(paso("boton_next"), QString("8h|a")); // past the last: the last
        QCOMPARE(paso("boton_first"), QString("12h|b"));
        // Stepping back from the first row stays on it.
        QCOMPARE(paso("boton_previous"), QString("12h|b"));
        QCOMPARE(paso("boton_last"), QString("8h|a"));
        // The order becomes "12h", "24h", "8H", "8h|a", "8h|b". The window stands on "8h|a", so
        // the next step finds the new row with the same code and a later wording, and the steps
        // back pass through "24h".
        TestDatabases::exec("insert into tiempos (tiempo, indicacion) values ('24h', 'd'), "
                            "('8h', 'b')");
        QCOMPARE(paso("boton_next"), QString("8h|b"));
        QCOMPARE(paso("boton_previous"), QString("8h|a"));
        QCOMPARE(paso("boton_previous"), QString("8H|c"));
        QCOMPARE(paso("boton_previous"), QString("24h|d"));
        // Running into either end is silent.
        QCOMPARE(boxes->count(), 0);
    }

    // The window still holds "cada 8 horas" when the stored wording becomes "otra". The change
    // must end in a critical message and leave the other workstation's text in place.
    void aRowChangedElsewhereIsNotOverwritten()
    {
        abrir({"8h|cada 8 horas"});
        buscar("8h");
        TestDatabases::exec("update tiempos set indicacion = 'otra' where tiempo = '8h'");
        escribir(caja(w.get(), 1), "mia");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(tiempos(), QStringList({"8h|otra"}));
    }
};

QTEST_MAIN(TstFormTiempos)
#include "tst_form_tiempos.moc"
