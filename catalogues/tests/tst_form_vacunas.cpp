/*
 * Drives the vaccines window, which has one text box, a toolbar and a grid. Each test seeds the
 * table through abrir, acts on the controls, then compares the message boxes, the stored names and
 * what the grid lists. Names are trimmed when saved but not when searched for, and a grid click
 * reads the row again from the server. The window and its scripted boxes are made anew for each
 * case and dropped by cleanup.
 */
#include "Catalogo.h"
#include "Form_vacunas.h"
#include "Pegados.h"

#include <memory>

using namespace Catalogo;

// The toolbar is numbered differently from those with a modify button: here 3 searches, 4 deletes
// and 5 cancels.
class TstFormVacunas : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedBoxes> boxes;
    // Declared last so that it is destroyed before the boxes.
    std::unique_ptr<Form_vacunas> w;

    QStringList vacunas() { return filas("select vacuna from vacunas order by cod_vacuna"); }
    // Names are placed directly in the SQL text, so a seed must not hold an apostrophe.
    void abrir(const QStringList &seed)
    {
        TestDatabases::reset({"vacunas"});
        for (const QString &v : seed)
            TestDatabases::exec(QString("insert into vacunas (vacuna) values ('%1')").arg(v));
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Form_vacunas>();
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

    // Follows the buttons through a new entry, a cancel, a search and a second cancel. In the
    // state strings character 1 is button 1, and "1" means enabled.
    void sixButtonsAndTheirStates()
    {
        abrir({"Rabia"});
        const QStringList tips = {"Nuevo Registro",       "Guardar",          "Buscar ",
                                  "Eliminar un Registro", "Cancelar Guardar", "Volver al menu"};
        // Button names count from 1 and the tips from 0. The tips are compared whole, so the blank
        // after "Buscar" counts.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(Gui::find<QToolButton>(w.get(), QString("Toolbar1_%1").arg(i + 1))->toolTip(),
                     tips[i]);
        QVERIFY(!Gui::find(w.get(), "Toolbar1_7"));
        // With nothing shown only new, search and back can be used; save, delete and cancel are
        // off.
        QCOMPARE(estados(w.get(), 6), QString("101001"));
        boton(w.get(), 1);
        // An entry turns on save and cancel and turns off the search.
        QCOMPARE(estados(w.get(), 6), QString("110011"));
        boton(w.get(), 5);
        QCOMPARE(estados(w.get(), 6), QString("101011")); // Cancelar keeps its own flag
        boxes->answer("Rabia");
        boton(w.get(), 3);
        QCOMPARE(texto(w.get(), 0), QString("Rabia"));
        // A record on show adds delete to what was enabled; cancelling takes it away again and
        // empties the box.
        QCOMPARE(estados(w.get(), 6), QString("101111"));
        boton(w.get(), 5);
        QCOMPARE(estados(w.get(), 6), QString("101011"));
        QCOMPARE(texto(w.get(), 0), QString());
    }

    void savesTheNameTrimmed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("stored");
        const QString saved = "Los datos fueron almacenados satisfactoriamente";
        const QString duplicate = " El número del código ya exíste en otro registro";
        const QString required = " Debe llenar los registros en Amarillo necesariamennte";
        QTest::newRow("blanks around")
            << "  Parvovirus  " << saved << QStringList({"Rabia", "Parvovirus"});
        QTest::newRow("other case") << "rabia" << saved << QStringList({"Rabia", "rabia"});
        // The blanks go before the comparison, so " Rabia " meets the stored "Rabia" and is
        // refused. Capitals still count, so "rabia" above is a new name.
        QTest::newRow("duplicate once trimmed") << " Rabia " << duplicate << QStringList({"Rabia"});
        // Nothing is left after trimming, so this is treated as an empty box.
        QTest::newRow("blanks only") << "   " << required << QStringList({"Rabia"});
    }
    void savesTheNameTrimmed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        abrir({"Rabia"});
        boton(w.get(), 1);
        escribir(caja(w.get(), 0), typed);
        boton(w.get(), 2);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, message);
        QCOMPARE(vacunas(), stored);
        // The table starts with one row, so a single row afterwards means that nothing was added.
        const bool refused = stored.size() == 1;
        QCOMPARE(boxes->last().estilo,
                 int(refused ? Mensajes::vbCritical : Mensajes::vbInformation));
        // Only the message for an empty box starts with these letters. A duplicate is refused too,
        // but its box is not coloured.
        QCOMPARE(color(caja(w.get(), 0)) == Formulario_Maestro::colorRequerido,
                 message.startsWith(" Debe"));
        // After a save the grid shows the table again.
        QCOMPARE(columna(w.get(), 1), stored);
        QCOMPARE(titulos(w.get()).value(1), QString(" vacunas "));
    }

    // A vaccine's name stores what a person can type of what was pasted.
    void aPastedNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(255, true); }
    // The rows come from Pegados, which has to supply the two columns fetched here under these
    // same names.
    void aPastedNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        abrir({});
        boton(w.get(), 1);
        caja(w.get(), 0)->setFocus(Qt::OtherFocusReason);
        Gui::typeOrPaste(caja(w.get(), 0), pegado, true);
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(vacunas(), QStringList({guardado}));
    }

    void searchIsNotTrimmed_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as stored") << "Moquillo"
                                   << "Moquillo";
        QTest::newRow("trailing blank") << "Moquillo "
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    // The answer is looked up exactly as given, so "Moquillo " with a blank at the end finds
    // nothing. An empty expected text stands for a search without a hit.
    void searchIsNotTrimmed()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        abrir({"Rabia", "Moquillo"});
        boxes->answer(answer);
        boton(w.get(), 3);
        QCOMPARE(boxes->boxes().first().prompt,
                 QString("Ingrese el nombre de la vacuna  a buscar "));
        QCOMPARE(boxes->boxes().first().titulo, QString("buscar"));
        QCOMPARE(texto(w.get(), 0), shown);
        if (shown.isEmpty()) {
            QCOMPARE(boxes->last().prompt, QString("La vacuna no existe"));
            QCOMPARE(boxes->last().titulo, QString("Dovrana"));
        } else {
            // A hit gives no message, so the question is the only box.
            QCOMPARE(boxes->count(), 1);
            auto *g = Gui::find<QTableView>(w.get(), "DataGrid1");
            // Rows count from 0, so "Moquillo", the second seed, is row 1. With nothing selected
            // the default index gives row -1, and the comparison fails instead of reading past the
            // list.
            QCOMPARE(g->selectionModel()->selectedRows().value(0).row(), 1);
        }
    }

    // Checks that delete acts on the clicked row, then that a click on an outdated list goes by
    // the server's data.
    void aGridClickShowsTheRowThatDeleteThenRemoves()
    {
        abrir({"Rabia", "Moquillo", "Parvovirus"});
        clicFila(w.get(), 1, 0);
        QCOMPARE(texto(w.get(), 0), QString("Moquillo"));
        boton(w.get(), 4);
        QCOMPARE(boxes->last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(vacunas(), QStringList({"Rabia", "Parvovirus"}));
        // Here the grid is refreshed after the delete, which also moves "Parvovirus" up to row 1
        // for the click further down.
        QCOMPARE(columna(w.get(), 1), QStringList({"Rabia", "Parvovirus"}));
        Gui::click(Gui::find<QToolButton>(w.get(), "boton_last"));
        // Already on the last row, so the step leaves it there.
        Gui::click(Gui::find<QToolButton>(w.get(), "boton_next"));
        QCOMPARE(texto(w.get(), 0), QString("Parvovirus"));

        // A row the list still shows, changed or deleted by another
        // workstation: the click reads it as the server holds it now.
        TestDatabases::exec("update vacunas set vacuna = 'Rabia canina' where vacuna = 'Rabia'");
        TestDatabases::exec("delete from vacunas where vacuna = 'Parvovirus'");
        clicFila(w.get(), 0, 0);
        QCOMPARE(texto(w.get(), 0), QString("Rabia canina"));
        // Forgets the message from the delete, so the count below covers only the second click.
        boxes->clear();
        clicFila(w.get(), 1, 0);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, QString("La vacuna no existe"));
        QCOMPARE(texto(w.get(), 0), QString("Rabia canina")); // the window stays as it was
    }
};

QTEST_MAIN(TstFormVacunas)
#include "tst_form_vacunas.moc"
