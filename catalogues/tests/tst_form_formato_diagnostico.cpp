/*
 * Drives the diagnosis sheet window through its controls: searching owners and animals, picking
 * rows in the two grids, choosing a consultation type and a veterinarian, and printing with
 * Command1. What was printed is read back from the local staging table and, for a complete sheet,
 * from the text of the exported PDF. init fills the tables and opens both connections before a
 * window is shown; cleanup closes the windows first and the connections after them. The helpers
 * ahead of the class find controls by name and act on them with focus, key and mouse events.
 */
#include "../../core/tests/ReportTestSupport.h"
#include "BusquedaClientesRegistro.h"
#include "Catalogues.h"
#include "Core.h"
#include "Gui.h"
#include "Historia.h"
#include "Module_variable.h"
#include "Modulo_CalcularEdad.h"
#include "Pegados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Ends the whole test program when no control has that name, so callers use the result without
// checking it for null.
template <typename T = QWidget> T *ctl(QWidget *w, const QString &name)
{
    T *c = Gui::find<T>(w, name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// A window that does not become active gives only a warning and is returned all the same. Tests
// that depend on focus may then fail further on, and the warning in the output is the hint to the
// cause.
QWidget *open()
{
    QWidget *w = WindowRegistry::show("Form_Formato_Diagnostico");
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window did not become active");
    return w;
}

void typeIn(QWidget *w, const QString &name, const QString &text)
{
    Gui::type(ctl(w, name), text);
}

// A text that is not in the list gives index -1, which clears the choice instead of stopping the
// test, so the item must be spelled exactly as the window shows it.
void chooseField(QWidget *w, const QString &list, const QString &item)
{
    auto *c = ctl<QComboBox>(w, list);
    c->setCurrentIndex(c->findText(item));
}

// The values come back sorted. Expected lists have to be written in that order, and the order of
// the rows in the grid is not tested through this helper.
QStringList column(QWidget *w, const QString &grid, int c)
{
    QStringList out;
    QAbstractItemModel *m = ctl<QTableView>(w, grid)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    out.sort();
    return out;
}

// Finds the row by the text in keyColumn but clicks the cell in column, so a test can click a cell
// that does not hold the key. QFAIL leaves only this helper: the test is marked as failed, yet the
// caller goes on with its next line.
void clickRow(QWidget *w, const QString &grid, int keyColumn, const QString &key, int column)
{
    auto *g = ctl<QTableView>(w, grid);
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, keyColumn).data().toString() == key) {
            // visualRect is given in the viewport's coordinates, which is why the click goes to
            // the viewport and not to the table itself.
            const QModelIndex i = g->model()->index(r, column);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
            return;
        }
    QFAIL(qPrintable("no row " + key));
}

// Enters the list as a person clicking into it (which refills it).
QStringList enter(QWidget *w, const QString &name)
{
    auto *c = ctl<QComboBox>(w, name);
    // Moves the focus elsewhere first. If the list already had it, setting it again would cause no
    // focus event and the list would not be refilled.
    ctl<QLineEdit>(w, "Palabra")->setFocus(Qt::MouseFocusReason);
    c->setFocus(Qt::MouseFocusReason);
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

// Each column is put in brackets so that an empty one and a trailing blank can be seen, as in "[2
// años 2 meses ]".
QStringList staged()
{
    QSqlQuery q(TestDatabases::local());
    q.exec("select mascota, cliente_nombre, cliente_apellido, cliente_cedula, sexo, edad, medico, "
           "motivo "
           "from rpt_formato_diagnositco");
    QStringList out;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 8; ++i)
            row << "[" + q.value(i).toString() + "]";
        out << row.join(' ');
    }
    return out;
}

} // namespace

class TstFormFormatoDiagnostico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        ReportTestSupport::useSourceTemplates();
        registerCatalogueWindows();
        BusquedaClientes::registrar(); // the owner and animal searches the sheet uses
        registerReportWindows();
    }
    void init()
    {
        TestDatabases::reset(
            {"propietarios", "mascotas", "especies", "razas", "usuarios", "tipoconsultas"});
        TestDatabases::reset({"rpt_formato_diagnositco"});
        TestDatabases::exec("insert into especies (idespeciepk, especie) values (1, 'Perro')");
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (1, 'Poodle', 1)");
        // One key is the beginning of the other, so a search by beginning finds both owners while
        // an exact match on E-91 finds one.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('E-91', 'Ana', 'Rojas'), ('E-912', 'Juana', 'Perez')");
        const QString born = QDate::currentDate().addDays(-800).toString(Qt::ISODate);
        TestDatabases::exec(
            QString("insert into mascotas (idmascota, nombre, idrazafk, idespeciefk, cedulafk, "
                    "pedigri, status, sexo, chip, fnacimiento) values "
                    "(7, 'Max', 1, 1, 'E-91', 1, 'activo', 'M', '900', '%1'), "
                    "(8, 'Toby', 1, 1, 'E-91', 2, 'inactivo', 'M', '123', null), "
                    "(9, 'Luna', 1, 1, 'E-912', 2, 'activo', 'H', '124', null)")
                .arg(born));
        // Two users have the level "Medico" and one has "medico". The list of veterinarians is
        // expected to tell them apart by the capital letter.
        TestDatabases::exec(
            "insert into usuarios (login, clave, nombre_usuario, nivel) values "
            "('paz', 'x', 'Dr. Paz', 'Medico'), ('bajo', 'x', 'Dr. Bajo', 'medico'), "
            "('jefe', 'x', 'Jefe', 'Admin'), ('luz', 'x', 'Dra. Luz', 'Medico')");
        TestDatabases::exec("insert into tipoconsultas (nombre) values ('Control'), ('Cirugia')");
        TestDatabases::exec("insert into rpt_formato_diagnositco (mascota) values ('anterior')",
                            false);
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    }
    // The windows go while the connections they read from are still open, and the shared variables
    // are cleared last, when no window is left to use them.
    void cleanup()
    {
        ReportTestSupport::closeAll();
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
    }

    void searches_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("found");
        // "E-91" is the beginning of both keys, so both owners are expected.
        QTest::newRow("key begins") << "BuscarPor"
                                    << "Cédula"
                                    << "E-91" << QStringList{"E-91", "E-912"};
        QTest::newRow("key inside is not a beginning") << "BuscarPor"
                                                       << "Cédula"
                                                       << "91" << QStringList{};
        QTest::newRow("name begins") << "BuscarPor"
                                     << "Nombre"
                                     << "J" << QStringList{"E-912"};
        // Toby is the inactive animal: this search lists it, whereas the list that follows from
        // picking an owner leaves it out.
        QTest::newRow("animal name, any status") << "BuscarPor1"
                                                 << "Nombre Mascota"
                                                 << "T" << QStringList{"Toby"};
        QTest::newRow("chip begins") << "BuscarPor1"
                                     << "Chip"
                                     << "12" << QStringList{"Luna", "Toby"};
        // As a pattern, "1_" would match the chips 123 and 124. Taken letter for letter it is the
        // beginning of none.
        QTest::newRow("underscore is itself") << "BuscarPor1"
                                              << "Chip"
                                              << "1_" << QStringList{};
    }
    void searches()
    {
        QFETCH(QString, list);
        QFETCH(QString, field);
        QFETCH(QString, word);
        QFETCH(QStringList, found);
        QWidget *w = open();
        QCOMPARE(ctl<QComboBox>(w, "BuscarPor")->currentText(), QString("Cédula"));
        QCOMPARE(ctl<QComboBox>(w, "BuscarPor1")->currentText(), QString("Nombre Mascota"));
        const bool owners = list == "BuscarPor";
        const QString box = owners ? "Palabra" : "Palabra1";
        const QString grid = owners ? "RejaConsulta" : "RejaConsulta2";
        chooseField(w, list, field);
        typeIn(w, box, word);
        // Owners are compared by their key in column 0, animals by their name in column 1.
        QCOMPARE(column(w, grid, owners ? 0 : 1), found);
        auto *e = ctl<QLineEdit>(w, box);
        // Emptying the box from the keyboard must empty the grid as well: no word means no rows,
        // not all of them.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(ctl<QTableView>(w, grid)->model()->rowCount(), 0);
    }

    void printsTheSheetOfThePickedAnimal()
    {
        ScriptedBoxes boxes;
        QWidget *w = open();
        // Printing without an animal must do nothing at all: the row "anterior" stays, no report
        // opens, and the count of boxes further down shows that no message appeared either.
        ctl<QPushButton>(w, "Command1")->click(); // nothing picked yet
        QCOMPARE(staged(), QStringList{"[anterior] [] [] [] [] [] [] []"});
        QVERIFY(!WindowRegistry::find("RPT_FormatoDiagnositco"));

        typeIn(w, "Palabra", "E-91");
        clickRow(w, "RejaConsulta", 0, "E-91", 1); // the name cell: the row's key decides
        QCOMPARE(column(w, "RejaConsulta2", 1), QStringList{"Max"}); // active and exactly E-91's
        clickRow(w, "RejaConsulta2", 1, "Max", 3); // the birth-date cell: the row's ID decides
        QCOMPARE(ctl<QLineEdit>(w, "TextNombrePro")->text(), QString("Max"));

        // Empty type and veterinarian print as empty.
        ctl<QPushButton>(w, "Command1")->click();
        const QString age = Modulo_CalcularEdad::CalcularEdad(QDate::currentDate().addDays(-800));
        // 800 days are two years and 69 or 70 days, hence two months on any date. The text ends
        // with a blank, which the staged column keeps.
        QCOMPARE(age, QString("2 años 2 meses "));
        QCOMPARE(staged(), QStringList{"[Max] [Ana] [Rojas] [E-91] [M] [2 años 2 meses ] [] []"});
        QVERIFY(WindowRegistry::find("RPT_FormatoDiagnositco"));
        // The first report is unloaded and pending deletions are carried out at once, so the
        // viewer looked up after the second print cannot be the old one.
        WindowRegistry::unload("RPT_FormatoDiagnositco");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // enter does not sort, so this also checks the order: the types come as they were
        // inserted, with Control ahead of Cirugia.
        QCOMPARE(enter(w, "Combo_tipo_mascota"), (QStringList{"Control", "Cirugia"}));
        ctl<QComboBox>(w, "Combo_tipo_mascota")->setCurrentIndex(1);
        QCOMPARE(enter(w, "Text_vete"),
                 (QStringList{"Dr. Paz", "Dra. Luz"})); // "medico" is no Medico
        // Filling the list selects nobody. The veterinarian has to be chosen after the list was
        // entered, and index 0 is then Dr. Paz.
        QCOMPARE(ctl<QComboBox>(w, "Text_vete")->currentText(), QString());
        ctl<QComboBox>(w, "Text_vete")->setCurrentIndex(0);
        ctl<QPushButton>(w, "Command1")->click();
        QCOMPARE(
            staged(),
            QStringList{"[Max] [Ana] [Rojas] [E-91] [M] [2 años 2 meses ] [Dr. Paz] [Cirugia]"});
        // Covers everything so far, the click with no animal picked included. It stands before the
        // export, which is handed the same boxes.
        QCOMPARE(boxes.count(), 0);

        auto *viewer = ReportTestSupport::viewerWindow("RPT_FormatoDiagnositco");
        QVERIFY(viewer);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("diagnostico.pdf");
        ReportTestSupport::exportTo(viewer, boxes, pdf);
        const QString text = ReportTestSupport::pdfText(pdf);
        // Looks for single pieces of text, because the order and spacing of text taken from a PDF
        // depend on its layout.
        for (const QString part : {"FORMATO DE DIAGNOSTICO DEL PACIENTE", "Max", "Ana Rojas",
                                   "E-91", "2 años 2 meses", "Dr. Paz", "Cirugia"})
            QVERIFY2(text.contains(part), qPrintable(part + " not in: " + text));
    }

    // The veterinarian's name prints what a person can type of what was pasted.
    void aPastedVeterinarianIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(100, false); }
    // Each data row gives a text to paste and the text expected in the staged veterinarian column.
    // Luna is picked through the animal search alone, so her owner's data must come from her own
    // record.
    void aPastedVeterinarianIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        ScriptedBoxes boxes;
        QWidget *w = open();
        typeIn(w, "Palabra1", "Luna");
        clickRow(w, "RejaConsulta2", 1, "Luna", 0);
        auto *vete = ctl<QComboBox>(w, "Text_vete");
        // Entering the list refills it, so the focus is given before the text is pasted and not
        // after.
        vete->setFocus(Qt::MouseFocusReason);
        Gui::typeOrPaste(vete, pegado, true);
        Gui::click(ctl<QPushButton>(w, "Command1"));
        QCOMPARE(staged(),
                 QStringList{"[Luna] [Juana] [Perez] [E-912] [H] [] [" + guardado + "] []"});
    }

    // A null birth date must leave the age column empty, while the owner's name and key are filled
    // although no owner was picked in the first grid.
    void animalWithoutBirthDatePrintsNoAge()
    {
        QWidget *w = open();
        typeIn(w, "Palabra1", "Luna");
        clickRow(w, "RejaConsulta2", 1, "Luna", 0);
        ctl<QPushButton>(w, "Command1")->click();
        QCOMPARE(staged(), QStringList{"[Luna] [Juana] [Perez] [E-912] [H] [] [] []"});
    }

    // Opening the sheet sends as much for a short history as for a long one:
    // its searches list nothing until a word is typed.
    void openingReadsTheSameForAnyHistory()
    {
        // The same opening is measured once for each size of history, and the windows are closed
        // so that each measurement opens the sheet anew.
        const QList<Historia::Envio> envios = Historia::porTamano(
            [] { QVERIFY(open()->isVisible()); }, [] { ReportTestSupport::closeAll(); });
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        // Equal amounts would also come from a window that loads too much every time, so the
        // amount itself has a limit of 100000 bytes.
        QVERIFY2(envios[0].bytes < 100000, qPrintable(QString::number(envios[0].bytes)));
    }
};

QTEST_MAIN(TstFormFormatoDiagnostico)
#include "tst_form_formato_diagnostico.moc"
