/*
 * Tests the consultation window from outside, as a person uses it: boxes are typed in, buttons
 * clicked and lists opened, and the result is read from the boxes and from the test databases.
 * Before each test init() empties the tables, inserts the same owners and animals and logs in Dr.
 * Soto, so a test starts from abrirConsulta() with known data. Message boxes are answered and
 * recorded by a ScriptedBoxes object, which a test creates before the click that raises one. Tests
 * with a _data function run once for each of its rows.
 */
#include "ConsultaPrueba.h"
#include "Consultation.h"
#include "EstadoConsulta.h"
#include "HistoriaClinica.h"
#include "Holgura.h"
#include "Pegados.h"
#include "ScriptedBoxes.h"
#include "ToolbarFlag.h"
#include "Transaccion.h"

#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeEdit>
#include <sys/stat.h>

using namespace Prueba;
using namespace ConsultaPrueba;

namespace {

QLineEdit *box(QWidget *w, const QString &name)
{
    return ctl<QLineEdit>(w, name);
}
// The entries come back sorted, so comparisons say which entries a list has and not in what order
// it shows them.
QStringList items(QWidget *w, const QString &name)
{
    auto *c = ctl<QComboBox>(w, name);
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    out.sort();
    return out;
}

// Returns the first consultas row that matches, as a map from column name to value. A failed query
// and no match both give an empty map, whose values then read as empty texts and zeros, so a test
// that expects zeros should also check the row count or a filled column.
QVariantMap consultation(const QString &where)
{
    QSqlQuery q(TestDatabases::server());
    if (!q.exec("select * from consultas where " + where) || !q.next())
        return {};
    QVariantMap m;
    for (int i = 0; i < q.record().count(); ++i)
        m[q.record().fieldName(i)] = q.value(i);
    return m;
}

// Typing goes through the widget's key handling and not through setPlainText(), so the box's own
// rules on keys and length apply.
void typeClinical(QWidget *w, const QString &name, const QString &t)
{
    typeText(ctl<QPlainTextEdit>(w, name), t);
}

} // namespace

// The private slots are found by QtTest through the meta-object: init() and cleanup() surround
// each test, and a slot whose name ends in _data feeds the test of the same name.
class TstConsulta : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test: the databases must exist before init() resets them, and
    // the windows must be registered before a test opens one by its name.
    void initTestCase()
    {
        TestDatabases::setUp();
        registerConsultationWindows();
    }
    // The order matters. The tables are emptied before the animals go in, because their keys are
    // fixed and would collide with the previous test's rows. The name is set after login() so that
    // "Dr. Soto" is what the window shows and stores. The toolbar flag starts true, so that a test
    // can see the window turn it off.
    void init()
    {
        TestDatabases::reset(tablas);
        animales();
        EstadoConsulta::limpiar();
        login("Medico");
        sesion().Nombre_Usuario = "Dr. Soto";
        ToolbarFlag::set(true);
    }
    // QtTest runs this after a failed test too, so a window left open by an early return does not
    // reach the next test.
    void cleanup() { closeAll(); }

    // ---- the window and its loads ---------------------------------------------------

    void openingLoadsTheAnimalAndCreatesItsHistory()
    {
        // The picture is a real file in a folder that lives until the test returns, since the
        // window is opened three times here and the path it held is compared again at the end.
        QTemporaryDir dir;
        const QString foto = dir.filePath("max.jpg");
        QImage(8, 8, QImage::Format_RGB32).save(foto, "JPG");
        TestDatabases::exec(
            QString("insert into fotos (foto, descripcion, idmascota) values ('%1', 'perfil', 5)")
                .arg(foto));
        // A consultation number left over in the session; the check for 0 after Salir has
        // something to prove only because it is not 0 now.
        sesion().Id_Consulta = 41;

        QWidget *w = abrirConsulta(5);
        QCOMPARE(w->windowTitle(), QString("....:::: Consulta ::::...."));
        // What animales() stored for animal 5, as the boxes show it: the birth date 2020-03-15
        // turned into 15/03/2020, the breed and species as names and not keys, and the owner with
        // the surname. The visit number is 1 because the history is new, and the weight is empty
        // because it belongs to a visit and not to the animal.
        const QList<QPair<QString, QString>> expected = {{"TextPaciente", "Max"},
                                                         {"TextChip", "985112"},
                                                         {"TextSexo", "M"},
                                                         {"TextCedula", "V-123"},
                                                         {"TextRaza", "Poodle"},
                                                         {"TextEspecie", "Canino"},
                                                         {"TextNombrePro", "Ana Pérez"},
                                                         {"TextTelefono", "0212-5550101"},
                                                         {"Text_vete", "Dr. Soto"},
                                                         {"Text_fnaciemiento", "15/03/2020"},
                                                         {"Text_color_mascota", "Blanco"},
                                                         {"Text_placa", "P-77"},
                                                         {"textConsulta", "1"},
                                                         {"Text_peso_mascota", ""}};
        for (const auto &[name, value] : expected)
            QCOMPARE(text(w, name), value);
        // The table was empty, so the single row was made by opening the window. The second count
        // ties it to this animal and to the server's own date.
        QCOMPARE(count("select count(*) from historias"), 1);
        QCOMPARE(count("select count(*) from historias where idmascota=5 and fecha=curdate()"), 1);
        QCOMPARE(text(w, "TextNum"),
                 TestDatabases::scalar("select idhistoria from historias").toString());
        QCOMPARE(EstadoConsulta::instance().emailCliente, QString("ana@correo.ve"));
        QCOMPARE(EstadoConsulta::instance().direccionCliente, QString("Av. Bolívar 12"));
        QCOMPARE(EstadoConsulta::instance().rutaFoto, foto);
        QVERIFY(!ToolbarFlag::visible());
        auto *tabs = ctl<QTabWidget>(w, "Tabs_Consulta");
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions,
                 (QStringList{"Identificación", "General", "Imagenes", "Laboratorio", "Resumen",
                              "Recordatorios", "Peluquería", "Cert. Vac", "Results Lab."}));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(ctl<QRadioButton>(w, "Option1")->isChecked());
        QVERIFY(!ctl<QWidget>(w, "Command4")->isVisible());

        // Closed and opened again from the menu: the same animal, no second history.
        tabs->setCurrentIndex(4);
        clickOn(w, "Salir");
        // Closing leaves the window waiting for deleteLater(), which acts when control is back in
        // the event loop. The test does not go back there, so the deletion is delivered by hand
        // before looking whether the window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find("Consulta"));
        QCOMPARE(sesion().Id_Consulta, 0);
        QVERIFY(ToolbarFlag::visible());
        // Opened without setting the animal: the session still has 5 from the first opening, and
        // the history made then is found again. The tab also starts over at 0, though it was left
        // at 4.
        w = open("Consulta");
        QCOMPARE(text(w, "TextPaciente"), QString("Max"));
        QCOMPARE(count("select count(*) from historias"), 1);
        QCOMPARE(ctl<QTabWidget>(w, "Tabs_Consulta")->currentIndex(), 0);

        // Closed with Cancelar, then opened without an animal: what no step sets is kept.
        clickOn(w, "Image3");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find("Consulta"));
        TestDatabases::exec("insert into rpt_vacunas (vacuna, fecha, fechav) values ('Rabia', "
                            "'01/02/2026', '01/02/2027')",
                            false);
        // Animal 0 stands for no animal. The boxes of the visit and its owner stay empty and no
        // reminder is listed, but the certificate grid shows its row, because that table is not
        // tied to an animal. The photo path still holds the earlier animal's file, as nothing in
        // this opening sets it.
        w = abrirConsulta(0);
        for (const char *name :
             {"TextNum", "textConsulta", "TextNombrePro", "TextCedula", "Text_vete"})
            QCOMPARE(text(w, name), QString());
        QCOMPARE(rows(w, "DataGrid1"), 0);
        QCOMPARE(rows(w, "DataGrid2"), 1);
        QCOMPARE(ctl<QTableView>(w, "DataGrid2")->model()->index(0, 0).data().toString(),
                 QString("Rabia"));
        QCOMPARE(EstadoConsulta::instance().rutaFoto, foto);
        QCOMPARE(ctl<QDateEdit>(w, "TextFechaConsulta")->date(), QDate::currentDate());
    }

    // A history already in the table, as another station would have left it, must be taken by its
    // own number, 40. A second row for the same animal would split its visits between two
    // histories.
    void historyOfAnotherWorkstationIsUsed()
    {
        TestDatabases::exec(
            "insert into historias (idhistoria, fecha, idmascota) values (40, '2024-01-02', 5)");
        QWidget *w = abrirConsulta(5);
        QCOMPARE(text(w, "TextNum"), QString("40"));
        QCOMPARE(count("select count(*) from historias"), 1);
    }

    // Breed 99 has no row in razas, so the animal's header cannot be read whole. The opening then
    // goes no further: no history is made and no visit number is proposed.
    void animalWithoutBreedRowLoadsNoHistory()
    {
        TestDatabases::exec("update mascotas set idrazafk=99 where idmascota=5");
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        QCOMPARE(text(w, "TextNum"), QString());
        QCOMPARE(text(w, "textConsulta"), QString());
        QCOMPARE(count("select count(*) from historias"), 0);
        // One box in all: the save is refused for the missing history before it asks whether to
        // store, so no answer is scripted.
        clickOn(w, "Guargar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("Ha ocurrido un error, debe completar los campo en el formulario"));
        QCOMPARE(count("select count(*) from consultas"), 0);
    }

    void databaseErrorDuringTheLoadIsShown()
    {
        // The table is renamed away to make the load fail with a real server error, and renamed
        // back straight after the opening, ahead of the checks. A check that fails returns at
        // once, and the tables would otherwise stay broken for the tests that follow.
        TestDatabases::exec("rename table fotos to fotos_aparte");
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        TestDatabases::exec("rename table fotos_aparte to fotos");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().prompt.startsWith(
                     "No se pudo cargar la mascota: la base de datos no tiene la tabla "),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        QCOMPARE(text(w, "TextNum"), QString());
        // The failed load leaves no animal held by the window, so nothing can be stored under an
        // animal whose data was not all read.
        QCOMPARE(EstadoConsulta::instance().mascota, 0);
    }

    // ---- numbering -----------------------------------------------------------------------

    void numbering_data()
    {
        // The number proposed is the highest one stored plus 1, and not a count of rows. For 1 and
        // 3 a count would propose 3, which is taken; the highest gives 4. With 1, 2, 3 and a row
        // without number, a count would give 5, but the null is passed over and 4 is proposed.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none") << ""
                              << "1";
        QTest::newRow("1, 2, 3 and one without number") << "1,2,3,null"
                                                        << "4";
        QTest::newRow("after 2 was deleted") << "1,3"
                                             << "4";
    }
    void numbering()
    {
        QFETCH(QString, stored);
        QFETCH(QString, proposed);
        TestDatabases::exec(
            "insert into historias (idhistoria, fecha, idmascota) values (40, '2024-01-02', 5)");
        // The empty row is skipped, so "" inserts nothing and the first visit gets 1. The word
        // null goes into the statement without quotes and is stored as a missing number.
        for (const QString &n : stored.split(',', Qt::SkipEmptyParts))
            TestDatabases::exec(
                "insert into consultas (nroconsulta, idhistoria, idmascota) values (" + n +
                ", 40, 5)");
        QWidget *w = abrirConsulta(5);
        QCOMPARE(text(w, "textConsulta"), proposed);
    }

    // The number on screen is a proposal. The window shows 4, another station stores its own 4 in
    // the meantime, and the save has to take the number again, which gives 5. Were the box's text
    // trusted, two visits of history 40 would share a number.
    void numberTakenMeanwhileIsNotTakenAgain()
    {
        TestDatabases::exec(
            "insert into historias (idhistoria, fecha, idmascota) values (40, '2024-01-02', 5)");
        TestDatabases::exec("insert into consultas (nroconsulta, idhistoria, idmascota) values "
                            "(1,40,5),(2,40,5),(3,40,5)");
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        QCOMPARE(text(w, "textConsulta"), QString("4"));
        TestDatabases::exec(
            "insert into consultas (nroconsulta, idhistoria, idmascota) values (4, 40, 5)");
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));
        QCOMPARE(count("select count(*) from consultas where idhistoria=40 and nroconsulta=5 and "
                       "veterinario='Dr. Soto'"),
                 1);
    }

    void twoConnectionsTakeTwoNumbers()
    {
        TestDatabases::exec(
            "insert into historias (idhistoria, fecha, idmascota) values (40, '2024-01-02', 5)");
        // This workstation takes a number and holds its transaction open while
        // another one, on a thread of its own, takes a number for the same history.
        Transaccion t(Modulo_Abrir::Conexion);
        // Taken inside the open transaction t, which keeps the history locked until its commit;
        // the other station's request below has to wait for it.
        const int mine = HistoriaClinica::tomarNumero(Modulo_Abrir::Conexion, 40);
        int theirs = 0;
        QString error;
        // The second station needs its own thread, since one thread would block itself on its own
        // lock, and its own connection, since Qt allows a database connection to be used only in
        // the thread that created it.
        QThread *other = QThread::create([&] {
            {
                // The connection object and the query live in this inner block, so both are
                // destroyed before removeDatabase() is called; Qt warns and leaves queries
                // unusable when a connection is removed while still in use.
                QSqlDatabase db = TestDatabases::openExtra("otra_estacion");
                db.transaction();
                try {
                    theirs = HistoriaClinica::tomarNumero("otra_estacion", 40);
                    QSqlQuery q(db);
                    q.prepare("insert into consultas (nroconsulta, idhistoria, idmascota) values "
                              "(?, 40, 5)");
                    q.addBindValue(theirs);
                    if (!q.exec())
                        error = q.lastError().text();
                    db.commit();
                } catch (const std::exception &e) {
                    // An exception must not leave the thread's function, which would end the
                    // program. Its text is kept and compared by the main thread once this one has
                    // finished.
                    error = e.what();
                    db.rollback();
                }
            }
            QSqlDatabase::removeDatabase("otra_estacion");
        });
        other->start();
        QVERIFY(!other->wait(500)); // it waits for this one's lock
        // My row is inserted before the commit that releases the lock. The other station then
        // finds number 1 already used and takes 2; with the commit first, it could read the table
        // before number 1 was in it.
        QSqlQuery q(QSqlDatabase::database(Modulo_Abrir::Conexion));
        q.prepare("insert into consultas (nroconsulta, idhistoria, idmascota) values (?, 40, 5)");
        q.addBindValue(mine);
        QVERIFY(q.exec());
        t.commit();
        QVERIFY(other->wait(10000));
        delete other;
        // The three variables are written by the other thread or before it started, and are read
        // here after wait() has returned, so there is no race over them.
        QCOMPARE(error, QString());
        QCOMPARE(mine, 1);
        QCOMPARE(theirs, 2);
    }

    // ---- the animal pick -------------------------------------------------------------------

    void pickLoadsTheAnimalOfTheEntry()
    {
        // Two animals are called Max: 5 belongs to this owner and 8 to another. Starting from
        // Maximo, the list must offer the owner's active animals, which leaves out 8 and the
        // inactive Luna, and the pick must load 5 by its key and not merely by its name.
        QWidget *w = abrirConsulta(6);
        QCOMPARE(text(w, "TextPaciente"), QString("Maximo"));
        pickInList(w, "TextPaciente", "Max");
        QCOMPARE(items(w, "TextPaciente"), (QStringList{"Max", "Maximo"}));
        QCOMPARE(sesion().Id_Mascota, 5);
        QCOMPARE(EstadoConsulta::instance().mascota, 5);
        QCOMPARE(text(w, "TextPaciente"), QString("Max"));
        QCOMPARE(text(w, "TextChip"), QString("985112"));
        QCOMPARE(text(w, "Text_placa"), QString("P-77"));
        QCOMPARE(
            text(w, "TextNum"),
            TestDatabases::scalar("select idhistoria from historias where idmascota=5").toString());
        QCOMPARE(sesion().Cedula_Propietario, QString("V-123"));
    }

    // After a box (the save's, the missing picture's), shown as a real window that takes the
    // focus and gives it back, the Mascota list still picks another animal of the owner, as a
    // person picks it: its arrow clicked and the entry clicked in the open list, or Down typed
    // in the box; the animal picked is loaded whole (its history, its sex, its owner).
    void theAnimalListPicksAfterABox_data()
    {
        // Four cases, two kinds of box by two ways of picking. A box takes the focus away and
        // gives it back, and the list must still treat what follows as a person's pick.
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("down"); // Down in the box; else the arrow and a click
        QTest::newRow("the save's box, the arrow") << "save" << false;
        QTest::newRow("the save's box, Down") << "save" << true;
        QTest::newRow("the missing picture's box, the arrow") << "picture" << false;
        QTest::newRow("the missing picture's box, Down") << "picture" << true;
    }
    void theAnimalListPicksAfterABox()
    {
        QFETCH(QString, box);
        QFETCH(bool, down);
        // Makes animal 6 differ from 5 in sex and chip. Both are males in the shared data, so a
        // load that stopped halfway and left the first animal's sex would otherwise pass unseen.
        TestDatabases::exec("update mascotas set sexo='H', chip='777' where idmascota=6");
        ScriptedBoxes boxes;
        // Each box is a window of its own while it is up: it takes the focus, and the
        // consultation has it back once the click that showed it is over.
        boxes.mientras([](const Mensajes::Caja &) {
            // Stands in for the message box with a true top-level window. The wait makes sure that
            // it really became active, since a focus change that never happened would leave this
            // test with nothing to prove.
            QDialog caja;
            caja.resize(200, 100);
            caja.show();
            QVERIFY(QTest::qWaitForWindowActive(&caja));
            caja.close();
        });
        // Inside a main window, as the program opens it.
        QMainWindow principal;
        // The consultation becomes a subwindow of this area, so activation passes between the main
        // window and the dialog, which a window opened alone would not show.
        auto *area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        principal.resize(1366, 900);
        principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        WindowRegistry::setMdiArea(area);
        // A guard that works from its destructor, because a failed check returns from the middle
        // of the test. It is declared after the main window and so is destroyed before it: the
        // consultation is closed and the registry forgets the area while the area still exists.
        // cleanup() would come too late, after both are gone.
        struct SinArea
        {
            ~SinArea()
            {
                closeAll();
                WindowRegistry::setMdiArea(nullptr);
            }
        } sinArea;
        QWidget *w = abrirConsulta(5);
        // The save's way types a letter first and answers Yes to the question, so the box that
        // takes the focus last is the one reporting the new visit.
        if (box == "save") {
            showTab(w, "General");
            auto *motivo = ctl<QPlainTextEdit>(w, "Text_motivo");
            QTest::mouseClick(motivo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
            QTRY_COMPARE(focused(), QString("Text_motivo"));
            QTest::keyClicks(motivo, "x");
            boxes.answerYes();
            clickOn(w, "Guargar");
            QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));
        } else {
            // Animal 5 has no row in fotos here, so the button can do nothing but show its
            // message.
            showTab(w, "Imagenes");
            clickOn(w, "Command3");
            QCOMPARE(boxes.last().prompt, QString("No hay ninguna imagen en pantalla"));
        }
        principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        // No history for animal 6 yet. The count of 1 at the end therefore comes from the pick and
        // from nothing before it.
        QCOMPARE(count("select count(*) from historias where idmascota=6"), 0);

        auto *lista = ctl<QComboBox>(w, "TextPaciente");
        if (down) {
            // The line edit hands its focus to the combo box that owns it, which is why the name
            // compared is the combo's. Down then steps from Max to Maximo with the list closed.
            QTest::mouseClick(lista->lineEdit(), Qt::LeftButton, {},
                              lista->lineEdit()->rect().center());
            QTRY_COMPARE(focused(), QString("TextPaciente"));
            QCOMPARE(lista->currentText(), QString("Max"));
            QTest::keyClick(lista->lineEdit(), Qt::Key_Down);
        } else {
            // initFrom() fills in what is common to widgets and not whether the combo is editable,
            // so that is set by hand before asking the style for the arrow's rectangle. The click
            // has to land on the arrow: on the text of an editable combo it would place the cursor
            // and open nothing.
            QStyleOptionComboBox o;
            o.initFrom(lista);
            o.editable = lista->isEditable();
            const QRect flecha = lista->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                                QStyle::SC_ComboBoxArrow, lista);
            QTest::mouseClick(lista, Qt::LeftButton, {}, flecha.center());
            QAbstractItemView *v = lista->view();
            QTRY_VERIFY_WITH_TIMEOUT(v->isVisible(), Holgura::esperaMs);
            QCOMPARE(items(w, "TextPaciente"), (QStringList{"Max", "Maximo"}));
            // A release soon after the press that opened the list is that press's own.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            // The row is looked up by its text, so the test does not depend on the order of the
            // list.
            const QModelIndex i =
                v->model()->index(lista->findText("Maximo"), lista->modelColumn(), v->rootIndex());
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
            QTRY_VERIFY(!v->isVisible());
        }
        // The session and the boxes are compared after the window holds animal 6. The shared data
        // gives it the same owner as 5, so the owner's boxes must be filled again and not left
        // empty.
        QTRY_COMPARE(EstadoConsulta::instance().mascota, 6);
        QCOMPARE(sesion().Id_Mascota, 6);
        QCOMPARE(text(w, "TextPaciente"), QString("Maximo"));
        QCOMPARE(text(w, "TextSexo"), QString("H"));
        QCOMPARE(text(w, "TextChip"), QString("777"));
        QCOMPARE(text(w, "TextCedula"), QString("V-123"));
        QCOMPARE(text(w, "TextNombrePro"), QString("Ana Pérez"));
        QCOMPARE(count("select count(*) from historias where idmascota=6"), 1);
        QCOMPARE(
            text(w, "TextNum"),
            TestDatabases::scalar("select idhistoria from historias where idmascota=6").toString());
    }

    // ---- saving -------------------------------------------------------------------------------

    void newVisitSave()
    {
        // Follows one visit through a No, a Yes and a second save, and compares the stored row
        // column by column.
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        const QString historia = text(w, "TextNum");
        QTest::mouseClick(ctl<QRadioButton>(w, "Option2"), Qt::LeftButton);
        typeIn(w, "Text_peso_mascota", "4.5");
        // The first five results: a point and a comma as decimal mark, a box left untouched, a
        // typed zero and a whole number. They must arrive in h1 to h5 as 7.5, 7.5, 0, 0 and 12.
        const QStringList results = {"7.5", "7,5", "", "0", "12"};
        for (int i = 0; i < results.size(); ++i)
            if (!results[i].isEmpty())
                typeIn(w, QString("Text_resultados_%1").arg(i), results[i]);
        typeIn(w, "Text_resultados2_14", "0,19");
        typeText(ctl<QComboBox>(w, "Combo_tm")->lineEdit(), "Perro Adulto");
        typeClinical(w, "Text_motivo", "Vómitos");
        // Read before saving, since the row must hold the date and time that were on screen when
        // the button was pressed.
        const QDate fecha = ctl<QDateEdit>(w, "TextFechaConsulta")->date();
        const QTime hora = ctl<QTimeEdit>(w, "TextHoraConsulta")->time();

        // No: nothing stored, nothing cleared.
        boxes.answerNo();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString(" ¿Esta usted seguro de querer guardar esta Consulta?"));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("confirmar"));
        QCOMPARE(count("select count(*) from consultas"), 0);
        QCOMPARE(text(w, "Text_motivo"), QString("Vómitos"));
        QCOMPARE(text(w, "textConsulta"), QString("1"));

        boxes.clear();
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt,
                 QString(" ¿Esta usted seguro de querer guardar esta Consulta?"));
        QCOMPARE(boxes.boxes()[1].prompt, QString("Nueva consulta agregada"));
        QCOMPARE(boxes.boxes()[1].estilo, 64);
        QCOMPARE(boxes.boxes()[1].titulo, QString("Dovrana"));

        QCOMPARE(count("select count(*) from consultas"), 1);
        const QVariantMap row = consultation("1=1");
        QCOMPARE(row["tipoconsulta"].toString(), QString("emergecia"));
        QCOMPARE(row["nroconsulta"].toInt(), 1);
        QCOMPARE(row["idhistoria"].toString(), historia);
        QCOMPARE(row["peso"].toDouble(), 4.5);
        // Boxes beyond the five typed must read as 0. In the chemistry loop the last index, 14, is
        // column q15, which was typed as "0,19".
        const QList<double> h = {7.5, 7.5, 0, 0, 12};
        for (int i = 0; i < 16; ++i)
            QCOMPARE(row[QString("h%1").arg(i + 1)].toDouble(), i < h.size() ? h[i] : 0.0);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(row[QString("q%1").arg(i + 1)].toDouble(), i == 14 ? 0.19 : 0.0);
        QCOMPARE(row["tipomascota"].toString(), QString("Perro Adulto"));
        QCOMPARE(row["veterinario"].toString(), QString("Dr. Soto"));
        QCOMPARE(row["idmascota"].toInt(), 5);
        QCOMPARE(row["motivo"].toString(), QString("Vómitos"));
        QCOMPARE(row["fecha"].toDate(), fecha);
        // Compared as text to the second, so the milliseconds a QTime can carry do not count.
        QCOMPARE(row["hora"].toTime().toString("hh:mm:ss"), hora.toString("hh:mm:ss"));
        QCOMPARE(row["sintomas"].toString(), QString());

        // The visit stays on screen as stored, a browsed one: the next save changes it.
        for (const auto &[name, value] :
             QList<QPair<QString, QString>>{{"TextPaciente", "Max"},
                                            {"textConsulta", "1"},
                                            {"TextNum", historia},
                                            {"Text_motivo", "Vómitos"},
                                            {"Text_peso_mascota", "4,5"},
                                            {"Text_resultados_0", "7,5"},
                                            {"Text_placa", "P-77"}})
            QCOMPARE(text(w, name), value);
        QVERIFY(ctl<QRadioButton>(w, "Option2")->isChecked());
        boxes.clear();
        boxes.answerNo();
        // The question itself tells the two kinds of save apart: this one asks about modifying, so
        // the window knows that it shows a stored visit. Answering No leaves the single row.
        clickOn(w, "Guargar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("¿Desea Modificar esta consulta?"));
        QCOMPARE(count("select count(*) from consultas"), 1);
    }

    // A saved visit is a browsed one: Siguiente and Anterior reach it, a save
    // changes it, Nuevo begins a clean one, asking first over typed work.
    void aSavedVisitIsBrowsedAndNuevoAsksOverTypedWork()
    {
        // One long walk, as each step depends on what the one before left on screen: save, new,
        // refuse, save, back, forward, change, and drop.
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        typeClinical(w, "Text_motivo", "Primera");
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));

        // Nothing typed since it was shown: no question.
        boxes.clear();
        clickOn(w, "Nuevo");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(text(w, "textConsulta"), QString("2"));
        QCOMPARE(text(w, "Text_motivo"), QString());

        // With typed work on screen Nuevo asks first, and No must leave the text in place. The
        // same text is then saved, which shows that the refused question did not turn the visit
        // into something else.
        typeClinical(w, "Text_motivo", "Segunda");
        boxes.answerNo();
        clickOn(w, "Nuevo");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        QCOMPARE(text(w, "Text_motivo"), QString("Segunda"));
        boxes.clear();
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));
        QCOMPARE(count("select count(*) from consultas"), 2);

        // Visits 1 and 2 are both stored. Back from 2 shows 1 and forward returns to 2, texts
        // included, although both were written in this same window.
        clickOn(w, "btnAtras");
        QCOMPARE(text(w, "textConsulta"), QString("1"));
        QCOMPARE(text(w, "Text_motivo"), QString("Primera"));
        clickOn(w, "btnAdelante");
        QCOMPARE(text(w, "textConsulta"), QString("2"));
        QCOMPARE(text(w, "Text_motivo"), QString("Segunda"));

        // Ctrl and End put the cursor after the loaded text, so the keys that follow extend
        // "Segunda" to "Segunda revisada"; from the start of the box they would go in front of it.
        QTest::keyClick(ctl(w, "Text_motivo"), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(ctl(w, "Text_motivo"), " revisada");
        boxes.clear();
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt, QString("¿Desea Modificar esta consulta?"));
        QCOMPARE(boxes.boxes()[1].prompt, QString("La consulta ha sido modificada "));
        // Still two rows after the change: the save updated visit 2, and visit 1 keeps its own
        // motive.
        QCOMPARE(count("select count(*) from consultas"), 2);
        QCOMPARE(consultation("nroconsulta=2")["motivo"].toString(), QString("Segunda revisada"));
        QCOMPARE(consultation("nroconsulta=1")["motivo"].toString(), QString("Primera"));
        QCOMPARE(text(w, "Text_motivo"), QString("Segunda revisada"));

        // Typed over the browsed visit, then dropped on the question.
        QTest::keyClicks(ctl(w, "Text_motivo"), " otra vez");
        boxes.clear();
        boxes.answerYes();
        // Yes here means dropping what was typed. The window moves on to number 3 with an empty
        // motive, and the row of visit 2 does not have the words " otra vez".
        clickOn(w, "Nuevo");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(text(w, "textConsulta"), QString("3"));
        QCOMPARE(text(w, "Text_motivo"), QString());
        QCOMPARE(consultation("nroconsulta=2")["motivo"].toString(), QString("Segunda revisada"));
    }

    // Each laboratory box takes one number its column holds and a result can
    // be; any other is refused in the box, the focus in it and the visit on
    // screen, and the visit is stored whole once it is mended.
    void laboratoryValuesAreRefusedInTheirBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prueba"); // the message's test, its caption's colon left out;
                                             // empty: taken
        QTest::addColumn<double>("stored");
        // The column takes ten digits before the mark and four after it. This value and 0,0001 are
        // the two ends that must be stored; 10000000000 and 1,23456 each go one digit beyond and
        // must be refused.
        QTest::newRow("the largest the column holds")
            << "Text_resultados_2"
            << "9999999999,9999" << QString() << 9999999999.9999;
        QTest::newRow("the smallest step") << "Text_resultados2_14"
                                           << "0,0001" << QString() << 0.0001;
        QTest::newRow("too many digits") << "Text_resultados_0"
                                         << "99999999999"
                                         << "Globulos Blancos" << 0.0;
        QTest::newRow("too large") << "Text_resultados_2"
                                   << "10000000000"
                                   << "HGB" << 0.0;
        QTest::newRow("too many decimals") << "Text_resultados_2"
                                           << "1,23456"
                                           << "HGB" << 0.0;
        QTest::newRow("negative") << "Text_resultados2_0"
                                  << "-1"
                                  << "Glucosa" << 0.0;
        QTest::newRow("several numbers") << "Text_resultados_15"
                                         << "5,5,5"
                                         << "Da Monocitos" << 0.0;
        QTest::newRow("an exponent") << "Text_resultados2_3"
                                     << "1e2"
                                     << "Fosfatasa Alcalina (AL)" << 0.0;
        QTest::newRow("a unit after the number") << "Text_resultados_2"
                                                 << "12 mg"
                                                 << "HGB" << 0.0;
        QTest::newRow("letters") << "Text_resultados_2"
                                 << "abc"
                                 << "HGB" << 0.0;
    }
    // A row with an empty test name expects the save to go through at once. The other rows expect
    // a refusal, mend the box, and then join the same final checks.
    void laboratoryValuesAreRefusedInTheirBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, prueba);
        QFETCH(double, stored);
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        typeClinical(w, "Text_motivo", "Control");
        // A second, valid result in a box that no row of the data uses. Finding 6.5 in h2 at the
        // end shows that the refusal of one box lost nothing from the others.
        typeIn(w, "Text_resultados_1", "6,5");
        typeIn(w, box, typed);
        boxes.answerYes();
        clickOn(w, "Guargar");
        if (!prueba.isEmpty()) {
            // The question and then the refusal: the values are looked at after the person has
            // said Yes.
            QCOMPARE(boxes.count(), 2);
            QVERIFY2(boxes.last().prompt.startsWith("El resultado \"" + prueba + "\" debe ser "),
                     qPrintable(boxes.last().prompt));
            QCOMPARE(boxes.last().estilo, 48);
            QCOMPARE(boxes.last().titulo, QString("Dovrana"));
            // Polled, because the focus may settle a moment after the message is closed. The
            // refused text must still be in its box, to be corrected and not typed again.
            QTRY_COMPARE(QApplication::focusWidget(), ctl(w, box));
            QCOMPARE(count("select count(*) from consultas"), 0);
            QCOMPARE(text(w, "Text_motivo"), QString("Control"));
            QCOMPARE(text(w, box), typed);
            // The mended value replaces the row's expected one, so the comparison with the stored
            // column below serves both paths.
            typeIn(w, box, "8");
            stored = 8;
            boxes.clear();
            boxes.answerYes();
            clickOn(w, "Guargar");
        }
        QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));
        const QVariantMap row = consultation("1=1");
        // The column follows from the box's name: "Text_resultados2_14" ends in 14 and belongs to
        // the chemistry, which makes q15; "Text_resultados_2" makes h3.
        const int i = box.section('_', -1).toInt();
        const QString columna =
            (box.startsWith("Text_resultados2") ? "q" : "h") + QString::number(i + 1);
        QCOMPARE(row[columna].toDouble(), stored);
        QCOMPARE(row["h2"].toDouble(), 6.5);
        QCOMPARE(row["motivo"].toString(), QString("Control"));
    }

    // The clinical record stores what a person can type of what was pasted:
    // a record kept for years shows and prints as it was meant.
    void aPastedMotiveIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(600, true); }
    void aPastedMotiveIsStoredAsAPersonCanTypeIt()
    {
        // Each row pairs a pasted text with the text that should remain of it; both columns come
        // from Pegados, called with 600 in the data function.
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        showTab(w, "General");
        auto *motivo = ctl<QPlainTextEdit>(w, "Text_motivo");
        QTest::mouseClick(motivo->viewport(), Qt::LeftButton);
        QTRY_VERIFY(motivo->hasFocus());
        Gui::typeOrPaste(motivo, pegado, true);
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));
        // The expected text is written with plain line breaks, while the column holds CR LF, so
        // the breaks are converted on a copy before comparing.
        QCOMPARE(consultation("1=1")["motivo"].toString(), QString(guardado).replace("\n", "\r\n"));
    }

    // The patient group takes what its column holds, typed or pasted: the
    // consultation is stored with the group cut, never refused.
    void patientGroupTakesWhatItsColumnHolds_data()
    {
        QTest::addColumn<bool>("pegado");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    // The group is 13 characters and 150 more, 163 in all, and the column keeps 100: the name, its
    // space and 87 of the x. Typing and pasting reach the box by different ways, so both are
    // tried.
    void patientGroupTakesWhatItsColumnHolds()
    {
        QFETCH(bool, pegado);
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        typeClinical(w, "Text_motivo", "Control");
        // The loops click the tab of each page that contains the box, at whatever depth the tab
        // widgets are nested. The box has to be visible to take a real click and the focus.
        QLineEdit *grupo = ctl<QComboBox>(w, "Combo_tm")->lineEdit();
        // Its tab clicked into view, then the box.
        for (QTabWidget *t : w->findChildren<QTabWidget *>())
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(grupo))
                    QTest::mouseClick(t->tabBar(), Qt::LeftButton, {},
                                      t->tabBar()->tabRect(i).center());
        QTRY_VERIFY_WITH_TIMEOUT(grupo->isVisible(), Holgura::esperaMs);
        QTest::mouseClick(grupo, Qt::LeftButton);
        QVERIFY(grupo->hasFocus());
        Gui::typeOrPaste(grupo, "Perro Adulto " + QString(150, 'x'), pegado);
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));
        QCOMPARE(consultation("1=1")["tipomascota"].toString(),
                 ("Perro Adulto " + QString(150, 'x')).left(100));
    }

    // Three saves fail for different reasons: a weight that is no number, a missing table and a
    // lock held elsewhere. After each one the table is empty and the motive is still on screen.
    void failedSavesWriteNothingAndSaySo()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        typeClinical(w, "Text_motivo", "Cojera");
        typeIn(w, "Text_peso_mascota", "12 kg");
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("El peso no es un número válido"));
        QCOMPARE(boxes.last().estilo, 48);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Text_peso_mascota"));
        QCOMPARE(count("select count(*) from consultas"), 0);
        QCOMPARE(text(w, "Text_motivo"), QString("Cojera"));
        QCOMPARE(text(w, "textConsulta"), QString("1"));

        typeIn(w, "Text_peso_mascota", "12");
        boxes.clear();
        boxes.answerYes();
        // The table is put back directly after the click, before a comparison can end the test and
        // leave it renamed.
        TestDatabases::exec("rename table consultas to consultas_aparte");
        clickOn(w, "Guargar");
        TestDatabases::exec("rename table consultas_aparte to consultas");
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().prompt.startsWith(
                     "No se pudo guardar la consulta: la base de datos no tiene la tabla "),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        QCOMPARE(count("select count(*) from consultas"), 0);
        QCOMPARE(text(w, "Text_motivo"), QString("Cojera"));
        QCOMPARE(text(w, "TextNum").isEmpty(), false);

        // Another workstation holds the consultations past the lock's wait: the same words,
        // naming the consultation as not stored.
        QSqlQuery holder(TestDatabases::openExtra("retiene"));
        // A second connection locks the consultations inside its own transaction and does nothing
        // more. The save waits for it until the server gives up with error 1205, the lock wait
        // timeout, so this step lasts as long as that wait is set to.
        QVERIFY(holder.exec("start transaction"));
        QVERIFY(holder.exec("select * from consultas for update"));
        boxes.clear();
        boxes.answerYes();
        clickOn(w, "Guargar");
        // The lock is released before anything is compared, so that a failed check does not leave
        // it in the way of the next reset.
        QVERIFY(holder.exec("rollback"));
        QCOMPARE(boxes.count(), 2);
        // The whole sentence is compared here, while the missing table's message is checked by its
        // beginning, as the rest of that one depends on the table's name.
        QCOMPARE(boxes.last().prompt,
                 QString("No se pudo guardar la consulta: otro usuario tiene ocupados los "
                         "registros; espere un momento y vuelva a intentarlo (Error 1205)"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        QCOMPARE(count("select count(*) from consultas"), 0);
        QCOMPARE(text(w, "Text_motivo"), QString("Cojera"));
    }

    void windowKeepsItsOwnAnimal()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        // The session's animal is shared by the program's windows. Changing it while this window
        // is open must not redirect the save: the row goes to 5, the animal on screen, and not to
        // 8.
        sesion().Id_Mascota = 8; // another window's hand-off
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(consultation("1=1")["idmascota"].toInt(), 5);

        // Starting a new visit writes the window's own animal back into the session and loads its
        // header again, so the owner is that of animal 5, V-123, and not V-1234.
        clickOn(w, "Nuevo");
        QCOMPARE(sesion().Id_Mascota, 5);
        QCOMPARE(text(w, "TextCedula"), QString("V-123"));
        QCOMPARE(text(w, "TextNombrePro"), QString("Ana")); // the first name only
        QCOMPARE(text(w, "textConsulta"), QString("2"));
        QCOMPARE(text(w, "Text_vete"), QString("Dr. Soto"));
    }

    // With no animal there is nothing to begin a visit for, so Nuevo must leave typed text alone.
    // Clearing first and noticing afterwards would lose it.
    void newVisitWithoutAnAnimalClearsNothing()
    {
        QWidget *w = abrirConsulta(0);
        typeClinical(w, "Text_motivo", "Control");
        typeIn(w, "Text_peso_mascota", "3");
        clickOn(w, "Nuevo");
        QCOMPARE(text(w, "Text_motivo"), QString("Control"));
        QCOMPARE(text(w, "Text_peso_mascota"), QString("3"));
        QCOMPARE(sesion().Id_Mascota, 0);
    }

    void lineBreaksAndTabsAreStored()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        // Enter does two things in these boxes: it adds a line break and moves to the next one.
        // The motive is therefore stored as "Tos" with a CR LF after it, and the word typed next
        // goes to the symptoms.
        typeClinical(w, "Text_motivo", "Tos");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Sintomas"));
        QTest::keyClicks(QApplication::focusWidget(), "seca");
        // The recommendations are the last box of the chain, so Enter stays there, and Tab writes
        // a tab instead of leaving. The keys a, Tab, b, Enter, c are stored as one text with its
        // tab and its break.
        typeClinical(w, "Text_recomendaciones", "a");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "b");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "c");
        boxes.answerYes();
        clickOn(w, "Guargar");
        const QVariantMap row = consultation("1=1");
        QCOMPARE(row["motivo"].toString(), QString("Tos\r\n"));
        QCOMPARE(row["sintomas"].toString(), QString("seca"));
        QCOMPARE(row["recomendacion"].toString(), QString("a\tb\r\nc"));
    }

    // ---- keys ---------------------------------------------------------------------------------

    void enterChain()
    {
        // The chain is walked by pressing Enter in whatever widget has the focus, so a wrong step
        // shows at the box where it happens. The last box has no successor and keeps the focus.
        QWidget *w = abrirConsulta(5);
        ctl<QTabWidget>(w, "Tabs_Consulta")->setCurrentIndex(1);
        const QStringList chain = {"Text_motivo",           "Sintomas",     "Diagnostico",
                                   "Text_pcomplementarias", "Diagnostico2", "Tratamiento",
                                   "Indicaciones",          "Text_recipe",  "Text_recomendaciones"};
        ctl(w, chain[0])->setFocus(Qt::MouseFocusReason);
        for (int i = 1; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), chain[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text_recomendaciones"));
        // Each box kept the line break of its own Enter.
        QCOMPARE(text(w, "Text_motivo"), QString("\n"));
        QCOMPARE(text(w, "Text_recomendaciones"), QString("\n"));
    }

    // The point becomes a comma when the box is finished with, by Enter or by leaving it, and not
    // while typing: "3.25" is still there until the focus goes to another box. Enter converts it
    // without moving the focus.
    void weightBoxTakesTheComma()
    {
        QWidget *w = abrirConsulta(5);
        typeIn(w, "Text_peso_mascota", "4.5");
        QTest::keyClick(box(w, "Text_peso_mascota"), Qt::Key_Return);
        QCOMPARE(text(w, "Text_peso_mascota"), QString("4,5"));
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Text_peso_mascota"));
        typeIn(w, "Text_peso_mascota", "3.25");
        QCOMPARE(text(w, "Text_peso_mascota"), QString("3.25"));
        QTest::mouseClick(box(w, "TextBuscarNumero"), Qt::LeftButton);
        box(w, "TextBuscarNumero")->setFocus(Qt::MouseFocusReason);
        QCOMPARE(text(w, "Text_peso_mascota"), QString("3,25"));
    }

    void ageFollowsTheBirthDate_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("age");
        // 400 days make the answer the same on every day of the year: 13 months are at most 397
        // days and 14 months at least 424.
        QTest::newRow("400 days") << 400 << "1 años 1 meses ";
        QTest::newRow("today") << 0 << "0 años 0 meses ";
        // A birth date one day ahead is counted downwards to whole units: -1 years and 11 months
        // add up to -1 month.
        QTest::newRow("tomorrow") << -1 << "-1 años 11 meses ";
    }
    void ageFollowsTheBirthDate()
    {
        QFETCH(int, daysAgo);
        QFETCH(QString, age);
        // The date is set relative to the server's today, and the expected text relative to this
        // machine's, so both clocks have to be on the same day.
        TestDatabases::exec(
            QString(
                "update mascotas set fnacimiento = curdate() - interval %1 day where idmascota=5")
                .arg(daysAgo));
        QWidget *w = abrirConsulta(5);
        QCOMPARE(text(w, "Text_fnaciemiento"),
                 QDate::currentDate().addDays(-daysAgo).toString("dd/MM/yyyy"));
        QCOMPARE(text(w, "Text_edad_mascota"), age);
    }

    // Animal 6 has a null birth date. Both boxes must be empty, and no age may be worked out from
    // a missing date.
    void noBirthDateNoAge()
    {
        QWidget *w = abrirConsulta(6);
        QCOMPARE(text(w, "Text_fnaciemiento"), QString());
        QCOMPARE(text(w, "Text_edad_mascota"), QString());
    }

    // ---- photos and reminders -------------------------------------------------------------------

    void photoOnLoad_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("picture");
        // One file that can be shown and three paths that cannot. The pipe is the hard one:
        // opening it for reading blocks until something writes to it.
        QTest::newRow("a real picture") << "jpeg" << true;
        QTest::newRow("a missing file") << "missing" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a pipe") << "fifo" << false;
    }
    void photoOnLoad()
    {
        QFETCH(QString, kind);
        QFETCH(bool, picture);
        QTemporaryDir dir;
        QString path = dir.filePath("foto");
        // The missing case writes nothing and keeps the path of a file that is not there; the
        // folder case points at the temporary folder itself. The picture is saved with its format
        // given, as the name has no extension to tell it.
        if (kind == "jpeg")
            QImage(16, 16, QImage::Format_RGB32).save(path, "JPG");
        else if (kind == "folder")
            path = dir.path();
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        TestDatabases::exec(
            QString("insert into fotos (foto, descripcion, idmascota) values ('%1', 'Rayos X', 5)")
                .arg(path));
        // Started just before the opening, so the time measured is that of the window and not of
        // the preparation.
        QElapsedTimer timer;
        timer.start();
        QWidget *w = abrirConsulta(5);
        // A pipe opened for reading would hold the window for good.
        QVERIFY2(timer.elapsed() < 1000 + Holgura::cargaMs,
                 qPrintable(QString("the window took %1 ms to open").arg(timer.elapsed())));
        // A path that gives no picture leaves the label empty, but the row itself is still loaded:
        // its description, its path and its key are there for the other buttons to work on.
        QCOMPARE(ctl<QLabel>(w, "ImageRadio")->pixmap().isNull(), !picture);
        QCOMPARE(text(w, "TextDescripcionRadio"), QString("Rayos X"));
        QCOMPARE(EstadoConsulta::instance().rutaFoto, path);
        QVERIFY(EstadoConsulta::instance().idFoto > 0);
    }

    void pendingReminders()
    {
        TestDatabases::exec(
            "insert into historias (idhistoria, fecha, idmascota) values (40, '2024-01-02', 5), "
            "(41, '2024-01-02', 6)");
        // Four reminders to sort out. Number 4 is already applied and 5 belongs to the history of
        // another animal, so 2 and 3 remain. Number 3 has its status written with a capital A and
        // still counts as pending.
        TestDatabases::exec("insert into recordatorios (idrecordatorio, nombre, fecha, fecha2, "
                            "status, idhistoria) values "
                            "(3, 'Rabia', '2026-01-10', '2027-01-10', 'Por Aplicar', 40), "
                            "(2, 'Parvovirus', '2026-02-01', '2026-03-03', 'Por aplicar', 40), "
                            "(4, 'Moquillo', '2026-02-01', '2026-03-03', 'aplicado', 40), "
                            "(5, 'Otra', '2026-02-01', '2026-03-03', 'Por aplicar', 41)");
        QWidget *w = abrirConsulta(5);
        QAbstractItemModel *m = ctl<QTableView>(w, "DataGrid1")->model();
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c)
            headers << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers,
                 (QStringList{"CODIGO", "Nombre", "Fecha_Actual", "Fecha_Estimada", "Status"}));
        // The rows come by key and not in the order of insertion: 2 stands first although 3 was
        // inserted before it.
        QCOMPARE(m->rowCount(), 2);
        QStringList first;
        for (int c = 0; c < 5; ++c)
            first << m->index(0, c).data().toString();
        QCOMPARE(first,
                 (QStringList{"2", "Parvovirus", "03/03/2026", "01/02/2026", "Por aplicar"}));
        QCOMPARE(m->index(1, 0).data().toString(), QString("3"));
        QAbstractItemModel *v = ctl<QTableView>(w, "DataGrid2")->model();
        QCOMPARE(v->rowCount(), 0);
        QCOMPARE(v->headerData(2, Qt::Horizontal).toString(), QString("FECHA_VENCIMIENTO"));
    }

    // ---- the laboratory panel ---------------------------------------------------------------

    void rangesAreValorUntilAPick()
    {
        // Until a group is picked the 62 range labels read "valor": a low and a high one for 16
        // blood rows and 15 chemistry rows.
        QWidget *w = abrirConsulta(5);
        for (int r = 0; r < 16; ++r) {
            QCOMPARE(text(w, QString("Label_VI_%1").arg(r)), QString("valor"));
            QCOMPARE(text(w, QString("Label_VF_%1").arg(r)), QString("valor"));
        }
        for (int r = 0; r < 15; ++r) {
            QCOMPARE(text(w, QString("Label_VI2_%1").arg(r)), QString("valor"));
            QCOMPARE(text(w, QString("Label_VF2_%1").arg(r)), QString("valor"));
        }
        QCOMPARE(text(w, "Combo_tm"), QString());
        QCOMPARE(items(w, "Combo_tm"), (QStringList{"Cachorro", "Felino Adulto", "Felino Senil",
                                                    "Perro Adulto", "Perro Senil"}));
        QCOMPARE(text(w, "Label_prueba2_4"), QString("Creatina:"));
        QCOMPARE(text(w, "Label83"), QString("Nitrogeno Ureiro(BUN):"));
        QCOMPARE(text(w, "Label_prueba_9"), QString("Dr Linfoncitos:"));
        QCOMPARE(text(w, "Label_unidad_2"), QString("G/DL"));
        // Typing a group's name is not a pick.
        ctl<QTabWidget>(w, "Tabs_Consulta")->setCurrentIndex(8);
        // The typed name is exactly that of a group in the list, so the labels staying as they
        // were shows that the text alone does not trigger the ranges.
        typeText(ctl<QComboBox>(w, "Combo_tm")->lineEdit(), "Perro Senil");
        QCOMPARE(text(w, "Label_VI_0"), QString("valor"));
        QCOMPARE(text(w, "Label_VF2_14"), QString("valor"));
    }

    void rangesOfAPick_data()
    {
        // A label's name tells its place: VI is the low end and VF the high one, a 2 after them
        // means the chemistry, and the number is the row counted from 0. Label_VF2_14 is thus the
        // high end of the fifteenth chemistry row. Values are compared as texts, so "5,0" must
        // keep its zero.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("adult dog, white cells low") << "Perro Adulto"
                                                    << "Label_VI_0"
                                                    << "7500";
        QTest::newRow("adult dog, red cells high") << "Perro Adulto"
                                                   << "Label_VF_1"
                                                   << "8,8";
        QTest::newRow("adult dog, phosphorus low") << "Perro Adulto"
                                                   << "Label_VI2_12"
                                                   << "20";
        QTest::newRow("adult dog, phosphorus high") << "Perro Adulto"
                                                    << "Label_VF2_12"
                                                    << "6,1";
        QTest::newRow("adult dog, direct bilirubin") << "Perro Adulto"
                                                     << "Label_VF2_14"
                                                     << "0,19";
        QTest::newRow("senior dog, HCT high") << "Perro Senil"
                                              << "Label_VF_3"
                                              << "67";
        QTest::newRow("senior dog, BUN high") << "Perro Senil"
                                              << "Label_VF2_5"
                                              << "31,5";
        QTest::newRow("senior dog, direct bilirubin") << "Perro Senil"
                                                      << "Label_VF2_14"
                                                      << "0,19";
        QTest::newRow("puppy, monocytes low") << "Cachorro"
                                              << "Label_VI_11"
                                              << "1";
        QTest::newRow("puppy, BUN low") << "Cachorro"
                                        << "Label_VI2_5"
                                        << "5,0";
        QTest::newRow("puppy, direct bilirubin") << "Cachorro"
                                                 << "Label_VF2_14"
                                                 << "0,19";
        QTest::newRow("adult cat, HCM low") << "Felino Adulto"
                                            << "Label_VI_5"
                                            << "0";
        QTest::newRow("adult cat, HCM high") << "Felino Adulto"
                                             << "Label_VF_5"
                                             << "32,4";
        QTest::newRow("adult cat, monocytes high") << "Felino Adulto"
                                                   << "Label_VF_15"
                                                   << "850";
        QTest::newRow("adult cat, direct bilirubin") << "Felino Adulto"
                                                     << "Label_VF2_14"
                                                     << "0,2";
        QTest::newRow("adult cat, glucose low") << "Felino Adulto"
                                                << "Label_VI2_0"
                                                << "39";
    }
    // The tab with the panel is brought up first, because the list is opened and picked from for
    // real and needs a visible box.
    void rangesOfAPick()
    {
        QFETCH(QString, group);
        QFETCH(QString, label);
        QFETCH(QString, value);
        QWidget *w = abrirConsulta(5);
        ctl<QTabWidget>(w, "Tabs_Consulta")->setCurrentIndex(8);
        pickInList(w, "Combo_tm", group);
        QCOMPARE(text(w, "Combo_tm"), group);
        QCOMPARE(text(w, label), value);
    }

    // Leaving the box with a group's name typed makes Qt raise activated(); only a pick from
    // the list sets the ranges.
    void typingAGroupIsNotAPick_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("leave");
        // Five groups by three ways of leaving the box make 15 rows.
        for (const char *g :
             {"Perro Adulto", "Perro Senil", "Cachorro", "Felino Adulto", "Felino Senil"})
            for (const char *how : {"Tab", "Enter", "click on a result box"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(g, how))) << g << how;
    }
    void typingAGroupIsNotAPick()
    {
        QFETCH(QString, group);
        QFETCH(QString, leave);
        QWidget *w = abrirConsulta(5);
        showTab(w, "Results Lab.");
        auto *combo = ctl<QComboBox>(w, "Combo_tm");
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        // The click lands on the line edit, but the focus widget is the combo box, to which the
        // line edit passes its focus.
        QCOMPARE(QApplication::focusWidget(), combo);
        QTest::keyClicks(combo, group);
        if (leave == "Tab")
            QTest::keyClick(combo, Qt::Key_Tab);
        else if (leave == "Enter")
            QTest::keyClick(combo, Qt::Key_Return);
        else
            QTest::mouseClick(ctl(w, "Text_resultados_0"), Qt::LeftButton);
        // Tab and the click must really have left the box, or the case would prove nothing; for
        // Enter the focus is not checked.
        if (leave != "Enter")
            QVERIFY(QApplication::focusWidget() != combo);
        QCOMPARE(text(w, "Combo_tm"), group);
        for (const char *prefix : {"Label_VI_", "Label_VF_"})
            for (int r = 0; r < 16; ++r)
                QCOMPARE(text(w, prefix + QString::number(r)), QString("valor"));
        for (const char *prefix : {"Label_VI2_", "Label_VF2_"})
            for (int r = 0; r < 15; ++r)
                QCOMPARE(text(w, prefix + QString::number(r)), QString("valor"));

        // The counter-proof: the same group, now taken from the list, does change the labels. For
        // "Felino Senil" they become empty, which also differs from "valor".
        pickInList(w, "Combo_tm", group);
        QVERIFY(text(w, "Label_VI_0") != QString("valor"));
        QVERIFY(text(w, "Label_VF2_14") != QString("valor"));
    }

    // "Felino Senil" is in the list but has no column of ranges. Puppy ranges are shown first, so
    // that there is something to empty; ranges left from another group would be read as the cat's.
    void seniorCatEmptiesEveryRange()
    {
        QWidget *w = abrirConsulta(5);
        ctl<QTabWidget>(w, "Tabs_Consulta")->setCurrentIndex(8);
        pickInList(w, "Combo_tm", "Cachorro");
        QCOMPARE(text(w, "Label_VI2_5"), QString("5,0"));
        pickInList(w, "Combo_tm", "Felino Senil");
        for (const char *prefix : {"Label_VI_", "Label_VF_"})
            for (int r = 0; r < 16; ++r)
                QCOMPARE(text(w, prefix + QString::number(r)), QString());
        for (const char *prefix : {"Label_VI2_", "Label_VF2_"})
            for (int r = 0; r < 15; ++r)
                QCOMPARE(text(w, prefix + QString::number(r)), QString());
    }

    void resultKeys()
    {
        QWidget *w = abrirConsulta(5);
        auto *tabs = ctl<QTabWidget>(w, "Tabs_Consulta");
        tabs->setCurrentIndex(8);
        auto *sstab = ctl<QTabWidget>(w, "SSTab1");
        // Enter moves to the next result and selects its text, so that typing replaces it. Box 4
        // is filled before box 3 to have a text to find selected.
        typeIn(w, "Text_resultados_4", "55");
        typeIn(w, "Text_resultados_3", "40");
        QTest::keyClick(box(w, "Text_resultados_3"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Text_resultados_4"));
        QCOMPARE(box(w, "Text_resultados_4")->selectedText(), QString("55"));
        // The two ends of the blood panel: Enter in the last box and Backspace in the first have
        // nowhere to go and leave the focus where it is.
        box(w, "Text_resultados_15")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box(w, "Text_resultados_15"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Text_resultados_15"));
        box(w, "Text_resultados_0")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box(w, "Text_resultados_0"), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Text_resultados_0"));

        // The chemistry boxes are on the second page of the inner tabs, which has to be in front
        // for them to take the focus.
        sstab->setCurrentIndex(1);
        box(w, "Text_resultados2_14")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box(w, "Text_resultados2_14"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Text_resultados2_14"));
        typeIn(w, "Text_resultados2_3", "7");
        typeIn(w, "Text_resultados2_4", "1,2");
        // Backspace goes back only from an empty box. From box 5, empty, it reaches 4 with "1,2"
        // selected; the next one deletes that text and stays; the third, now in an empty box, goes
        // on to 3.
        box(w, "Text_resultados2_5")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Text_resultados2_4"));
        QCOMPARE(box(w, "Text_resultados2_4")->selectedText(), QString("1,2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Text_resultados2_4"));
        QCOMPARE(text(w, "Text_resultados2_4"), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), ctl(w, "Text_resultados2_3"));
        QCOMPARE(box(w, "Text_resultados2_3")->selectedText(), QString("7"));
    }

    // Guards what a change to the form could lose without any other test noticing: the shaded
    // read-only boxes, the hints and the length limits. The hints are compared letter for letter,
    // as they are spelled on screen.
    void layoutLooks()
    {
        QWidget *w = abrirConsulta(5);
        const QColor azul(192, 192, 255);
        for (const char *name :
             {"TextNombrePro", "TextCedula", "TextNum", "textConsulta", "Text_fnaciemiento"}) {
            QVERIFY2(box(w, name)->isReadOnly(), qPrintable(name));
            QCOMPARE(box(w, name)->palette().color(QPalette::Base), azul);
        }
        QCOMPARE(ctl<QComboBox>(w, "Text_vete")->palette().color(QPalette::Base), azul);
        QCOMPARE(box(w, "Text_peso_mascota")->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(box(w, "textConsulta")->maxLength(), 20);
        const QList<QPair<QString, QString>> tips = {{"Imprimir", "Imprimi"},
                                                     {"Image10", "Imprimir Certficado"},
                                                     {"Guargar", "Guardar o Modificar Consulta"},
                                                     {"bton_modificar", "Modificar Mascota"},
                                                     {"Image17", "Agregar Medicamentos"},
                                                     {"Nextt", "Imagen Anterior"},
                                                     {"Back", "Siguiente Imagen"}};
        for (const auto &[name, tip] : tips)
            QCOMPARE(ctl(w, name)->toolTip(), tip);
        // The clinical boxes stop at their limits.
        ctl<QTabWidget>(w, "Tabs_Consulta")->setCurrentIndex(1);
        auto *d2 = ctl<QPlainTextEdit>(w, "Diagnostico2");
        d2->setFocus(Qt::MouseFocusReason);
        // Ten characters more than the box takes. They are sent as keys because the limit acts on
        // what a person enters, and 450 must remain.
        QTest::keyClicks(d2, QString(460, 'x'));
        QCOMPARE(d2->toPlainText().size(), 450);
    }
};

// Provides main() with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in this source and not in a header, so the .moc included after it is what brings in its
// meta-object code.
QTEST_MAIN(TstConsulta)
#include "tst_consulta.moc"
