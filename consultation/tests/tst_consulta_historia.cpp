/*
 * Drives the consultation window over stored visits: display, steps through the list, lookup by
 * number, change, deletion and the hand-off of an id through the session. init() stores four
 * consultations, three of them for animal 5, with numbers and dates that run in different orders.
 * The tests act on the widgets and then check the recorded boxes, the rows read back with row(),
 * and the state shared through sesion() and EstadoConsulta. The modoModificar value decides
 * whether Guargar changes the consultation on screen or adds a new one, so the tests check it
 * along the way.
 */
#include "ConsultaPrueba.h"
#include "Consultation.h"
#include "EstadoConsulta.h"
#include "ScriptedBoxes.h"
#include "ToolbarFlag.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeEdit>

using namespace Prueba;
using namespace ConsultaPrueba;

namespace {

// Reads one consultation as a map from column name to value, so that tests can compare a whole row
// before and after an action. A missing row and a failed query both give an empty map.
QVariantMap row(int idconsulta)
{
    QSqlQuery q(TestDatabases::server());
    if (!q.exec(QString("select * from consultas where idconsulta=%1").arg(idconsulta)) ||
        !q.next())
        return {};
    QVariantMap m;
    for (int i = 0; i < q.record().count(); ++i)
        m[q.record().fieldName(i)] = q.value(i);
    return m;
}

// Goes to the end of a multi-line box and types there.
void typeAtEnd(QWidget *w, const QString &name, const QString &t)
{
    // Control+End goes to the end of the whole text, where End alone would stop at the end of the
    // current line. The keys go through the widget like real typing, so the window sees an edit
    // and not a value set from outside.
    auto *box = ctl<QPlainTextEdit>(w, name);
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, t);
}

// The change flag as a number: with 1, Guargar asks to modify the consultation on screen; with 0,
// it asks to add a new one.
int flag()
{
    return EstadoConsulta::instance().modoModificar;
}

// A consultation with all 31 results 0, but h2.
void insertConsultation(const QString &cols, const QString &vals, const QString &h2 = "0")
{
    // Builds the columns h1 to h16 and then q1 to q15, 31 in all. Index 1 of that list is h2, the
    // only result that takes the value passed in. The caller's columns and values come first, and
    // each list must match the other in order and number.
    QStringList labCols, labVals;
    for (int i = 1; i <= 16; ++i)
        labCols << QString("h%1").arg(i);
    for (int i = 1; i <= 15; ++i)
        labCols << QString("q%1").arg(i);
    for (int i = 0; i < labCols.size(); ++i)
        labVals << (i == 1 ? h2 : "0");
    TestDatabases::exec("insert into consultas (" + cols + "," + labCols.join(',') + ") values (" +
                        vals + "," + labVals.join(',') + ")");
}

} // namespace

class TstConsultaHistoria : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerConsultationWindows();
    }
    void init()
    {
        TestDatabases::reset(tablas);
        TestDatabases::exec("insert into especies (idespeciepk, especie) values (1, 'Canino')");
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (3, 'Poodle', 1)");
        // The number V-1234 begins with V-123, and both owners have an animal called Max. A search
        // by the start of the number or by the name alone would mix them up, so the tests notice
        // when a window picks the wrong owner.
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido, tlfcasa) values "
            "('V-123', 'Ana', 'Pérez', '0212-5550101'), ('V-1234', 'Luis', 'Mora', null)");
        TestDatabases::exec(
            "insert into mascotas (idmascota, nombre, cedulafk, chip, sexo, color, fnacimiento, "
            "placa, "
            "idrazafk, idespeciefk, pedigri, status) values "
            "(5, 'Max', 'V-123', '985112', 'M', 'Blanco', '2020-03-15', 'P-77', 3, 1, 1, "
            "'activo'), "
            "(6, 'Maximo', 'V-123', null, 'M', null, null, null, 3, 1, 1, 'activo'), "
            "(8, 'Max', 'V-1234', null, 'M', null, null, null, 3, 1, 1, 'activo')");
        TestDatabases::exec(
            "insert into historias (idhistoria, fecha, idmascota) values (40, '2024-01-02', 5), "
            "(51, '2024-01-02', 8)");
        // No image can be read from this path. The display test expects an empty picture for
        // animal 5 and no other disturbance.
        TestDatabases::exec("insert into fotos (foto, descripcion, idmascota) values "
                            "('/no/such.jpg', 'perfil', 5)");
        const QString cols = "idconsulta, nroconsulta, idhistoria, tipoconsulta, fecha, hora, "
                             "veterinario, idmascota, "
                             "peso, tipomascota, recipe, sintomas, diagnostico, diagnostico2, "
                             "tratamiento, indicaciones, "
                             "motivo, pcomplementarias, recomendacion";
        // Consultation 41 has a value in every text field, decimals in the weight and in h2, and a
        // recipe of two lines. That makes it the row for the display and round-trip tests, where a
        // lost or altered field shows up.
        insertConsultation(
            cols,
            "41, 1, 40, 'Consulta', '2024-03-05', '09:15:00', 'Dra. Ruiz', 5, 0.75, 'Perro "
            "Adulto', "
            "'Línea 1\\r\\nLínea 2', 'Tos', 'Traqueítis', 'Traqueítis', 'Jarabe', 'Reposo', "
            "'Control', 'Rx', 'Agua'",
            "7.5");
        // The type is in lower case here, unlike in 41. The window compares it exactly: this row
        // selects Option2, and a later change stores it as "emergecia".
        insertConsultation(
            cols, "42, 2, 40, 'consulta', '2024-06-01', '11:00:00', 'Dra. Ruiz', 5, 4, 'Cachorro', "
                  "'', 'Fiebre', 'Virosis', '', '', '', 'Fiebre', '', ''");
        insertConsultation(cols,
                           "43, 3, 40, 'emergecia', '2024-01-10', '16:30:00', 'Dr. Paz', 5, 5, '', "
                           "'', 'Cojera', 'Esguince', '', '', '', 'Cojera', '', ''");
        // Belongs to animal 8 and history 51. It also has number 1, like consultation 41, so a
        // number identifies a consultation only within one history.
        insertConsultation(cols,
                           "50, 1, 51, 'Consulta', '2024-02-02', '10:00:00', 'Dr. Paz', 8, 9, '', "
                           "'', 'Otro', '', '', '', '', '', '', ''");
        EstadoConsulta::limpiar();
        login("Medico");
        sesion().Nombre_Usuario = "Dr. Soto";
    }
    void cleanup() { closeAll(); }

    void displayOfAStoredConsultation()
    {
        QWidget *w = abrirConsulta(5);
        TestDatabases::exec(
            "insert into consultas (idconsulta, nroconsulta, idhistoria, idmascota, fecha) values "
            "(44, 4, 40, 5, '2024-07-07')"); // another workstation, after the load
        // After the load the list stands on its first row, number 1, although the window proposes
        // a new number. The first step forward therefore shows number 2 and not number 1.
        clickOn(w, "btnAdelante");
        QCOMPARE(text(w, "textConsulta"), QString("2"));
        QVERIFY(ctl<QRadioButton>(w, "Option2")->isChecked()); // "consulta" in lower case
        QCOMPARE(flag(), 0);

        clickOn(w, "btnAtras");
        QCOMPARE(text(w, "textConsulta"), QString("1"));
        QCOMPARE(flag(), 0);
        QVERIFY(ctl<QRadioButton>(w, "Option1")->isChecked());
        // Stored decimals appear with a comma: 7.5 as "7,5" and 0.75 as "0,75". The neighbouring
        // results stay "0", which shows that h2 went into the box with index 1 and not into
        // another one.
        QCOMPARE(text(w, "Text_resultados_1"), QString("7,5"));
        QCOMPARE(text(w, "Text_resultados_0"), QString("0"));
        QCOMPARE(text(w, "Text_resultados2_14"), QString("0"));
        QCOMPARE(text(w, "Text_peso_mascota"), QString("0,75"));
        QCOMPARE(text(w, "Text_vete"), QString("Dra. Ruiz"));
        // The veterinarian on screen is the one stored with the consultation; showing it must not
        // change who is logged in.
        QCOMPARE(sesion().Nombre_Usuario, QString("Dr. Soto"));
        QCOMPARE(text(w, "Text_recipe"), QString("Línea 1\nLínea 2"));
        QCOMPARE(text(w, "Combo_tm"), QString("Perro Adulto"));
        QCOMPARE(text(w, "TextNombrePro"), QString("Ana Pérez"));
        QCOMPARE(text(w, "TextNum"), QString("40"));
        QCOMPARE(ctl<QDateEdit>(w, "TextFechaConsulta")->date(), QDate(2024, 3, 5));
        QCOMPARE(ctl<QTimeEdit>(w, "TextHoraConsulta")->time(), QTime(9, 15));
        QVERIFY(ctl<QLabel>(w, "ImageRadio")->pixmap().isNull());

        QAbstractItemModel *m = ctl<QTableView>(w, "RejaConsulta")->model();
        QStringList captions, numbers;
        for (int c = 0; c < m->columnCount(); ++c)
            captions << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(); ++r)
            numbers << m->index(r, 0).data().toString();
        QCOMPARE(captions, (QStringList{"Nº de Consulta", "Fecha", "Hora", "Diagnostico Presuntivo",
                                        "Diagnostico Definitivo", "Tratamiento"}));
        // The grid contains number 4, added after the load, so it was read again. Its order
        // follows the number: by date the same rows would give 3, 1, 2, 4.
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4"}));
        // The step buttons reach only the list read at the load.
        clickOn(w, "btnAdelante");
        clickOn(w, "btnAdelante");
        clickOn(w, "btnAdelante");
        QCOMPARE(text(w, "textConsulta"), QString("3"));
    }

    void steps()
    {
        QWidget *w = abrirConsulta(5);
        QStringList shown;
        QList<int> flags;
        // The third click finds no further row. The window stays on number 3, and only this click
        // sets the flag, which gives the flags 0, 0, 1. Tests that need the change path through
        // Guargar rely on this extra click.
        for (int i = 0; i < 3; ++i) {
            clickOn(w, "btnAdelante");
            shown << text(w, "textConsulta");
            flags << flag();
        }
        QCOMPARE(shown, (QStringList{"2", "3", "3"}));
        QCOMPARE(flags, (QList<int>{0, 0, 1}));
        clickOn(w, "Nuevo");
        QCOMPARE(flag(), 0);
        // Had the list kept its place on number 3, this click would show number 2. It shows number
        // 1 and sets the flag, because there is no row before the first.
        clickOn(w, "btnAtras"); // the list was opened again, on its first row
        QCOMPARE(text(w, "textConsulta"), QString("1"));
        QCOMPARE(flag(), 1);

        // An animal without consultations: nothing happens.
        ScriptedBoxes boxes;
        closeAll();
        login("Medico");
        sesion().Nombre_Usuario = "Dr. Soto";
        // Animal 6 has no history, so the window proposes number 1. Both step buttons must leave
        // the number and the flag alone and show no box.
        w = abrirConsulta(6);
        clickOn(w, "btnAdelante");
        clickOn(w, "btnAtras");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(text(w, "textConsulta"), QString("1"));
        QCOMPARE(flag(), 0);
    }

    void roundTripLeavesTheConsultationAsItWas()
    {
        ScriptedBoxes boxes;
        // The whole row is kept as it was stored, because the save writes back what the boxes
        // display. Decimals with a comma, the line ends of the recipe and the time must all return
        // to their stored form.
        const QVariantMap before = row(41);
        QWidget *w = abrirConsulta(5);
        // On the first row a step back has nowhere to go, so it shows number 1 and sets the flag
        // in one click.
        clickOn(w, "btnAtras");
        QCOMPARE(flag(), 1);
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt, QString("¿Desea Modificar esta consulta?"));
        QCOMPARE(boxes.boxes()[0].estilo, 36);
        QCOMPARE(boxes.boxes()[0].titulo, QString("Informacion del Sistema"));
        QCOMPARE(boxes.boxes()[1].prompt, QString("La consulta ha sido modificada "));
        QCOMPARE(boxes.boxes()[1].estilo, 64);
        QCOMPARE(boxes.boxes()[1].titulo, QString("Dovrana"));
        const QVariantMap after = row(41);
        // Compares column by column, so that a failure names the column that differs. Only
        // veterinario may change: it takes the name of the logged-in user, Dr. Soto, in place of
        // Dra. Ruiz.
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it.key() == "veterinario")
                QCOMPARE(after[it.key()].toString(), QString("Dr. Soto"));
            else
                QVERIFY2(after[it.key()] == it.value(),
                         qPrintable(it.key() + ": " + after[it.key()].toString() +
                                    " != " + it.value().toString()));
        }
        // The change stays on screen as stored, still the one the next save changes.
        QCOMPARE(flag(), 1);
        QCOMPARE(text(w, "textConsulta"), before["nroconsulta"].toString());
    }

    void changePathWritesOnlyTheConsultationShown_data()
    {
        QTest::addColumn<QString>("between");
        QTest::newRow("nothing between") << "";
        QTest::newRow("after a missed lookup") << "lookup";
    }
    void changePathWritesOnlyTheConsultationShown()
    {
        QFETCH(QString, between);
        ScriptedBoxes boxes;
        // Copies of the two consultations that are not on screen. After the save they must be
        // equal to these, which shows that the update touched one row only.
        const QVariantMap r41 = row(41), r42 = row(42);
        QWidget *w = abrirConsulta(5);
        for (int i = 0; i < 3; ++i)
            clickOn(w, "btnAdelante");
        QCOMPARE(flag(), 1);
        // A missed lookup sends the list back to its first row, consultation 41, while 43 stays on
        // screen. The save must go by the consultation shown and not by the position of the list,
        // or 41 would receive the text meant for 43.
        if (between == "lookup") {
            typeIn(w, "TextBuscarNumero", "7");
            clickOn(w, "Image1");
            QCOMPARE(boxes.last().prompt, QString("La mascota no tiene ese número de consulta"));
        }
        typeAtEnd(w, "Sintomas", " leve");
        boxes.clear();
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(row(43)["sintomas"].toString(), QString("Cojera leve"));
        QCOMPARE(row(41), r41);
        QCOMPARE(row(42), r42);
        QCOMPARE(count("select count(*) from consultas"), 4);
    }

    void changePathAnsweredNo()
    {
        ScriptedBoxes boxes;
        const QVariantMap r43 = row(43);
        QWidget *w = abrirConsulta(5);
        for (int i = 0; i < 3; ++i)
            clickOn(w, "btnAdelante");
        typeAtEnd(w, "Sintomas", " leve");
        // Answering no drops the change and also clears the flag. The next click on Guargar
        // therefore asks about saving a new consultation, though the same one is still on screen.
        boxes.answerNo();
        clickOn(w, "Guargar");
        QCOMPARE(row(43), r43);
        QCOMPARE(flag(), 0);
        boxes.clear();
        boxes.answerNo();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.last().prompt,
                 QString(" ¿Esta usted seguro de querer guardar esta Consulta?"));
    }

    void shownWithoutTheFlagIsSavedAsANewOne()
    {
        ScriptedBoxes boxes;
        const QVariantMap r42 = row(42);
        QWidget *w = abrirConsulta(5);
        // One step shows consultation 42 but leaves the flag at 0, so Guargar adds a row. The copy
        // gets number 4, the next after 1, 2 and 3, and keeps the date and time on screen, while
        // the veterinarian is the logged-in user.
        clickOn(w, "btnAdelante");
        QCOMPARE(flag(), 0);
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(boxes.last().prompt, QString("Nueva consulta agregada"));
        QCOMPARE(row(42), r42);
        QCOMPARE(count("select count(*) from consultas where nroconsulta=4 and idhistoria=40 and "
                       "sintomas='Fiebre' "
                       "and fecha='2024-06-01' and hora='11:00:00' and veterinario='Dr. Soto'"),
                 1);
    }

    void lookupByNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // empty: the miss box
        QTest::newRow("2") << "2"
                           << "2";
        // Blanks and tabs inside the number are dropped, so " 1 2" reads as 12.
        QTest::newRow("blank inside") << " 1 2"
                                      << "12";
        QTest::newRow("tab inside") << "1\t2"
                                    << "12";
        // The prefixes &H and &O mark hexadecimal and octal: C is 12, and 14 in octal is 8 + 4 =
        // 12. The exponent form below gives 1.2 times 10, again 12.
        QTest::newRow("hexadecimal") << "&HC"
                                     << "12";
        QTest::newRow("octal") << "&O14"
                               << "12";
        QTest::newRow("exponent") << "1.2E1"
                                  << "12";
        // A fraction must miss. Rounded or cut, 2,5 would become 2 or 3, and both numbers exist in
        // this history.
        QTest::newRow("decimal comma") << "2,5"
                                       << "";
        QTest::newRow("decimal point") << "2.5"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
        // Too large for a double, so the conversion overflows; it must end in the ordinary miss
        // box.
        QTest::newRow("beyond a double") << "9E999"
                                         << "";
    }
    void lookupByNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TestDatabases::exec(
            "insert into consultas (idconsulta, nroconsulta, idhistoria, idmascota, fecha) values "
            "(45, 12, 40, 5, '2024-08-08')");
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        clickOn(w, "btnAtras"); // nro 1 on screen, the flag set
        auto *buscar = ctl<QLineEdit>(w, "TextBuscarNumero");
        buscar->setFocus();
        buscar->setText(typed); // tabs and line feeds cannot be typed into a line box
        clickOn(w, "Image1");
        // The lookup leaves the flag as it was, whether it finds the number or not. Here it was
        // set by the step back just before.
        QCOMPARE(flag(), 1);
        if (shown.isEmpty()) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("La mascota no tiene ese número de consulta"));
            QCOMPARE(boxes.last().estilo, 16);
            QCOMPARE(boxes.last().titulo, QString("BUSQUEDA DE CONSULTA"));
            QCOMPARE(text(w, "textConsulta"), QString("1"));
            clickOn(w, "btnAdelante"); // the list went back to its first row
            QCOMPARE(text(w, "textConsulta"), QString("2"));
        } else {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(text(w, "textConsulta"), shown);
        }
    }

    void handOffFromTheWaitingList()
    {
        // The waiting list sets both values and presses the hidden button of
        // the window, which is not open yet.
        sesion().Id_Consulta = 42;
        sesion().Id_Mascota = 5;
        QVERIFY(WindowRegistry::press("Consulta", "Command4"));
        QWidget *w = WindowRegistry::show("Consulta");
        QCOMPARE(text(w, "textConsulta"), QString("2"));
        QCOMPARE(ctl<QDateEdit>(w, "TextFechaConsulta")->date(), QDate(2024, 6, 1));
        QCOMPARE(ctl<QTimeEdit>(w, "TextHoraConsulta")->time(), QTime(11, 0));
        QVERIFY(!ToolbarFlag::visible());
        QCOMPARE(flag(), 0);
        // The hand-off leaves the list on its first row and not on the consultation shown. That
        // row is 43, so one step forward reaches 41, which has number 1. From 42, the last by
        // date, no step would be possible.
        clickOn(w, "btnAdelante"); // by date: 43, 41, 42
        QCOMPARE(text(w, "textConsulta"), QString("1"));

        // Open on animal 8: animal 5 is loaded first, then its consultation shown.
        closeAll();
        login("Medico");
        sesion().Nombre_Usuario = "Dr. Soto";
        // One vaccine and one pending reminder for history 40 give the two grids something to tell
        // apart when the window changes from animal 8 to animal 5.
        TestDatabases::exec("insert into rpt_vacunas (vacuna) values ('Rabia')", false);
        TestDatabases::exec(
            "insert into recordatorios (nombre, fecha, fecha2, status, idhistoria) values "
            "('Rabia', '2024-01-01', '2025-01-01', 'Por aplicar', 40)");
        w = abrirConsulta(8);
        QCOMPARE(text(w, "TextNum"), QString("51"));
        sesion().Id_Consulta = 42;
        sesion().Id_Mascota = 5;
        QVERIFY(WindowRegistry::press("Consulta", "Command4"));
        QCOMPARE(ctl<QTableView>(w, "DataGrid2")->model()->rowCount(), 0);
        QCOMPARE(ctl<QTableView>(w, "DataGrid1")->model()->rowCount(), 1);
        QCOMPARE(text(w, "TextNum"), QString("40"));
        QCOMPARE(text(w, "textConsulta"), QString("2"));
        QCOMPARE(text(w, "TextCedula"), QString("V-123"));
        clickOn(w, "Salir");
        QCOMPARE(sesion().Id_Consulta, 0);
    }

    void anotherWindowsAnimalDoesNotChangeTheHeader()
    {
        QWidget *w = abrirConsulta(5);
        // The session's animal is shared by the windows, so another one can change it while this
        // window is open. A step must stay with the animal that was loaded: owner V-123, and not
        // V-1234, the owner of animal 8.
        sesion().Id_Mascota = 8;
        clickOn(w, "btnAdelante");
        QCOMPARE(text(w, "TextCedula"), QString("V-123"));
        QCOMPARE(text(w, "textConsulta"), QString("2"));
    }

    void changeByNumber()
    {
        ScriptedBoxes boxes;
        const QVariantMap before = row(42);
        QWidget *w = abrirConsulta(5);
        // Right after the load the proposed number names no consultation.
        boxes.answerYes();
        clickOn(w, "bton_modificar");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("La mascota no tiene ese número de consulta"));
        QCOMPARE(text(w, "textConsulta"), QString("4"));

        clickOn(w, "btnAdelante");
        typeAtEnd(w, "Diagnostico", " grave");
        boxes.clear();
        // Answering no leaves the row alone but keeps the typed text, so the second click can
        // still save " grave" without typing it again.
        boxes.answerNo();
        clickOn(w, "bton_modificar");
        QCOMPARE(row(42), before);
        boxes.clear();
        boxes.answerYes();
        clickOn(w, "bton_modificar");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt, QString("¿Desea Modificar esta consulta?"));
        QCOMPARE(boxes.boxes()[0].titulo, QString("Informacion del Sistema"));
        QCOMPARE(boxes.boxes()[1].prompt, QString("La consulta ha sido modificada "));
        const QVariantMap after = row(42);
        QCOMPARE(after["diagnostico"].toString(), QString("Virosis grave"));
        QCOMPARE(after["veterinario"].toString(), QString("Dr. Soto"));
        // Option2 was selected for the stored "consulta", and the save writes the value of that
        // option. This is why tipoconsulta is missing from the unchanged columns checked below.
        QCOMPARE(after["tipoconsulta"].toString(), QString("emergecia"));
        for (const char *c :
             {"nroconsulta", "idhistoria", "idmascota", "fecha", "hora", "sintomas"})
            QCOMPARE(after[c], before[c]);
        // The change stays on screen as stored.
        QCOMPARE(text(w, "textConsulta"), before["nroconsulta"].toString());
        QCOMPARE(text(w, "Diagnostico"), QString("Virosis grave"));

        // An empty number (no animal in the window): only the required box.
        clickOn(w, "Salir");
        // Sends the pending deletions, so that the closed window is gone before abrirConsulta
        // opens one without an animal.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = abrirConsulta(0);
        boxes.clear();
        clickOn(w, "bton_modificar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("Ha ocurrido un error, debe completar los campo en el formulario"));
    }

    // Another workstation deletes the consultation on screen before the
    // change is saved: the change writes nothing and says that it failed.
    void changeOfAConsultationDeletedElsewhere_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("steps"); // btnAdelante clicks to the consultation changed
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("fallo");
        // Guargar needs three steps: two to reach consultation 43 and a third to set the flag. The
        // other button goes by the number on screen and needs no flag, so one step to 42 is
        // enough.
        QTest::newRow("Guargar") << "Guargar" << 3 << 43 << "No se pudo guardar la consulta: ";
        QTest::newRow("bton_modificar")
            << "bton_modificar" << 1 << 42 << "No se pudo modificar la consulta: ";
    }
    void changeOfAConsultationDeletedElsewhere()
    {
        QFETCH(QString, button);
        QFETCH(int, steps);
        QFETCH(int, id);
        QFETCH(QString, fallo);
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        for (int i = 0; i < steps; ++i)
            clickOn(w, "btnAdelante");
        typeAtEnd(w, "Sintomas", " leve");
        // The row disappears after the window has read it and before the save. The update then
        // finds nothing to change, and the window must report that as a failure and not as a
        // success.
        TestDatabases::exec(QString("delete from consultas where idconsulta=%1").arg(id));
        boxes.answerYes();
        clickOn(w, button);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt, QString("¿Desea Modificar esta consulta?"));
        QVERIFY2(boxes.last().prompt.startsWith(fallo), qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(count(QString("select count(*) from consultas where idconsulta=%1").arg(id)), 0);
        // Three of the four consultations remain, so the failed change has not come back as a
        // newly added row.
        QCOMPARE(count("select count(*) from consultas"), 3);
    }

    void deleting_data()
    {
        // Both controls must behave alike, so the whole test runs once for each of them.
        QTest::addColumn<QString>("button");
        QTest::newRow("Eliminar") << "Eliminar";
        QTest::newRow("Image2") << "Image2";
    }
    void deleting()
    {
        QFETCH(QString, button);
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        // Right after the load the window holds a proposed number and no stored consultation. The
        // click must stop at a notice, without asking for confirmation.
        clickOn(w, button);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("Debe mostrar la consulta que desea eliminar"));
        QCOMPARE(boxes.last().estilo, 48);
        QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        QCOMPARE(count("select count(*) from consultas"), 4);

        clickOn(w, "btnAdelante"); // 42
        boxes.clear();
        boxes.answerNo();
        clickOn(w, button);
        QCOMPARE(boxes.last().prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("confirmar"));
        QCOMPARE(count("select count(*) from consultas"), 4);

        boxes.clear();
        boxes.answerYes();
        clickOn(w, button);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        QCOMPARE(count("select count(*) from consultas where idconsulta=42"), 0);
        // Deleting number 2 must not renumber the others: 41 keeps number 1 and 43 keeps number 3.
        QCOMPARE(count("select count(*) from consultas where idconsulta in (41, 43) and "
                       "nroconsulta in (1, 3)"),
                 2);
        // A clean new visit follows, under the number the history gives now.
        QCOMPARE(text(w, "textConsulta"), QString("4"));
        QCOMPARE(text(w, "Diagnostico"), QString());
        boxes.clear();
        clickOn(w, button);
        QCOMPARE(boxes.last().prompt, QString("Debe mostrar la consulta que desea eliminar"));

        // Removed by another workstation before the answer.
        clickOn(w, "btnAtras");
        QCOMPARE(text(w, "textConsulta"), QString("1"));
        // The deletion is confirmed for a row that no longer exists. The window must show the
        // failure box in place of the success message.
        TestDatabases::exec("delete from consultas where idconsulta=41");
        boxes.clear();
        boxes.answerYes();
        clickOn(w, button);
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().prompt.startsWith("No se pudo eliminar la consulta: "),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);
    }

    void rangesFollowTheConsultationShown()
    {
        QWidget *w = abrirConsulta(5);
        auto *combo = ctl<QComboBox>(w, "Combo_tm");
        combo->setCurrentIndex(combo->findText("Cachorro"));
        // setCurrentIndex() does not emit activated(), which Qt sends only for a choice by the
        // user. The test emits it itself, so that the window updates the ranges.
        emit combo->activated(combo->currentIndex());
        QCOMPARE(text(w, "Label_VI2_5"), QString("5,0"));
        clickOn(w, "btnAtras"); // 41, "Perro Adulto"
        // The ranges now belong to the type stored with consultation 41 and no longer to the one
        // picked by hand: the same label goes from "5,0" for Cachorro to "8" for Perro Adulto.
        QCOMPARE(text(w, "Label_VI2_5"), QString("8"));
        QCOMPARE(text(w, "Label_VI_0"), QString("7500"));
        // Changed in the table before the window opens again, so that the new window reads a type
        // that has no ranges to show. The labels must then be empty and not keep earlier values.
        TestDatabases::exec("update consultas set tipomascota='Gato' where idconsulta=42");
        closeAll();
        login("Medico");
        w = abrirConsulta(5);
        clickOn(w, "btnAdelante");
        QCOMPARE(text(w, "Label_VI_0"), QString());
        QCOMPARE(text(w, "Label_VF2_14"), QString());
    }
};

QTEST_MAIN(TstConsultaHistoria)
#include "tst_consulta_historia.moc"
