/*
 * Drives the vaccine and reminder tabs of the "Consulta" form as a user would, finding its widgets
 * by name, and checks what ends up in the databases, in the message boxes and on the form. Before
 * a test, tables are reset and seeded and a user logs in; abrir then puts the pet in the session
 * and opens the form on a tab. Registering a vaccine writes a reminder on the server and a
 * certificate row in the local database, so tests look on both sides. ScriptedBoxes records the
 * message boxes and holds the answers a test has prepared. Failure cases rename a table away for
 * one click and put it back before checking.
 */
#include "ConsultaPrueba.h"
#include "EstadoConsulta.h"
#include "Historia.h"
#include "ScriptedBoxes.h"
#include "VisorPrueba.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace Prueba;
using namespace ConsultaPrueba;

namespace {

QString barras(const QDate &d)
{
    // Capital MM is the month in Qt formats, where mm stands for minutes. 2 March 2023 gives
    // 02/03/2023, the text form that both the date pickers and the certificate row are compared
    // with.
    return d.toString("dd/MM/yyyy");
}

// Types a date into a date picker, section by section, as a person does.
void typeDate(QWidget *w, const QString &name, const QString &ddmmyyyy)
{
    auto *d = ctl<QDateEdit>(w, name);
    Gui::typeDate(d, ddmmyyyy);
    // Reading the date back catches a section that was not accepted. By default a mismatch marks
    // the test as failed but returns only from this helper, so the caller's next lines still run.
    QCOMPARE(barras(d->date()), ddmmyyyy);
}

// Enters the vaccine list as a person clicking into it.
void enterVaccineList(QWidget *w)
{
    // The list is filled when focus arrives, so this works only if another widget has the focus:
    // setFocus on the widget that already holds it brings no new focus event. Tests that enter a
    // second time therefore focus DTPicker1 first.
    ctl<QComboBox>(w, "Combo1")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

// Returns the entries in the order of the list, so comparing the result checks the sorting as well
// as the content.
QStringList listed(QWidget *w)
{
    auto *c = ctl<QComboBox>(w, "Combo1");
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Enters the list before typing, so the products are loaded by then. The combo box has to be
// editable, as lineEdit() is null otherwise.
void typeVaccine(QWidget *w, const QString &name)
{
    enterVaccineList(w);
    typeText(ctl<QComboBox>(w, "Combo1")->lineEdit(), name);
}

// Gives one map per row, keyed by column name. A failed query gives an empty list, just like a
// query without rows, so callers compare the size before they index row 0.
QList<QVariantMap> rowsOf(const QString &sql, bool onServer)
{
    QSqlQuery q(onServer ? TestDatabases::server() : TestDatabases::local());
    QList<QVariantMap> out;
    if (!q.exec(sql))
        return out;
    // A query that has just run stands before its first record, so the first next() moves onto row
    // 0 and none is skipped.
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i)
            m[q.record().fieldName(i)] = q.value(i);
        out << m;
    }
    return out;
}

} // namespace

class TstConsultaVacunas : public QObject
{
    Q_OBJECT

    QWidget *abrir(int mascota, const QString &tab)
    {
        // The pet has to be in the session before the form opens, because the form is given no pet
        // of its own. The refused registrations pass 0 to stand for no pet selected.
        sesion().Id_Mascota = mascota;
        QWidget *w = open("Consulta");
        showTab(w, tab);
        return w;
    }

private slots:
    // Runs once before the first test, whereas init and cleanup run around every test and around
    // every row of a data-driven one.
    void initTestCase() { VisorPrueba::registrar(); }
    void init()
    {
        // The seeds below use fixed keys and several tests compare counts over a whole table, so
        // rows left by an earlier test would break both.
        TestDatabases::reset(tablas + QStringList{"categoria", "productos"});
        animales();
        // The visit history of pet 5. Its number, 40, is what the reminder and the certificate row
        // must carry after a registration.
        TestDatabases::exec(
            "insert into historias (idhistoria, fecha, idmascota) values (40, '2024-01-02', 5)");
        TestDatabases::exec(
            "insert into categoria (cod_categoria, categoria) values (5, 'INMUNIZACIONES'), "
            "(2, 'ALIMENTOS')");
        // Unquoted, 05 is the number 5 in SQL, so V2 is in the same group as V1. Names and
        // descriptions differ on purpose for the checks: the list offers VACUNA RABIA, but
        // ANTIRRABICA is what gets registered.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, cod_categoria) "
            "values "
            "('V1', 'VACUNA RABIA', 'ANTIRRABICA', 5), ('A1', 'PERRARINA', 'ALIMENTO', 2), "
            "('V2', 'VACUNA PARVO', 'PARVOVIRUS', 05)");
        EstadoConsulta::limpiar();
        // Comes after the seeding, so the login finds the data in place. tickOff adds a row later
        // than this and expects the form to show it all the same.
        login("Medico");
        VisorPrueba::drSoto();
    }
    void cleanup()
    {
        // Also runs after a test that returned early at a failed comparison, so its windows do not
        // reach the next test.
        ReportTestSupport::closeAll();
        closeAll();
    }

    void vaccineList()
    {
        QWidget *w = abrir(5, "Cert. Vac");
        // Opening the tab loads nothing; the list stays empty until it receives the focus.
        QCOMPARE(listed(w), QStringList());
        typeVaccine(w, "VAC");
        // PARVO has code V2 and RABIA V1, so this order is by name and not by code. PERRARINA is
        // absent because it belongs to group 2.
        QCOMPARE(listed(w), (QStringList{"VACUNA PARVO", "VACUNA RABIA"}));
        QCOMPARE(text(w, "Combo1"), QString("VAC"));

        // The group renamed: at the next entry nothing is listed, the typed text stays.
        TestDatabases::exec(
            "update categoria set categoria='Inmunizaciones' where cod_categoria=5");
        // The update went straight to the table, so the catalogue is opened again for the form to
        // see it. The new name differs from INMUNIZACIONES in case only, hence the empty list
        // below shows that the group's name is matched with its case.
        Modulo_Abrir::Abrir("categoria");
        ctl(w, "DTPicker1")->setFocus(Qt::MouseFocusReason);
        enterVaccineList(w);
        QCOMPARE(listed(w), QStringList());
        QCOMPARE(text(w, "Combo1"), QString("VAC"));
    }

    // Entering the list reads the group's products by its key: as many rows
    // and bytes among 2,000 other products as among 200, and a vaccine
    // another workstation added a moment ago is offered.
    void enteringTheListReadsOnlyTheGroup()
    {
        QWidget *w = abrir(5, "Cert. Vac");
        enterVaccineList(w); // the groups' catalogue, read whole once
        QList<qint64> leidas, bytes;
        for (const int n : {200, 2000}) {
            // Removes PERRARINA in the first round and the 200 rows in the second, so exactly n
            // products of the other group stand beside the two vaccines.
            TestDatabases::exec("delete from productos where cod_categoria = 2");
            // seq_1_to_N is a virtual table of MariaDB's sequence engine that yields the numbers 1
            // to N. Adding 10000 keeps every code equally long, from A10001 to A10200 or A12000,
            // so the rounds differ in the number of rows and not in their width.
            TestDatabases::exec(QString("insert into productos (cod_producto, nombre_producto, "
                                        "descripcion, cod_categoria) select concat('A', "
                                        "10000 + seq), concat('ALIMENTO ', 10000 + seq), "
                                        "'ALIMENTO', 2 from seq_1_to_%1")
                                    .arg(n));
            // The bytes of one entry, the counters' own reading taken off;
            // the rows of another.
            ctl(w, "DTPicker1")->setFocus(Qt::MouseFocusReason);
            // Two readings in a row with nothing between them: their difference is what a reading
            // itself costs.
            const Historia::Envio primera = Historia::enviado();
            const Historia::Envio antes = Historia::enviado();
            enterVaccineList(w);
            // The reading taken off is the second one, as long as its
            // counters' digits, which may be one more than the first's.
            const auto cifras = [](const Historia::Envio &e) {
                return QString::number(e.sentencias).size() + QString::number(e.bytes).size();
            };
            // Example: a first reading of 998 bytes costs 50, so the second says 1048 and, one
            // digit longer, costs 51. If the entry costs 300, the next reading says 1399. Then
            // 1399 - 1048 = 351, less 50 is 301, less the extra digit is 300.
            bytes << (Historia::enviado() - antes - (antes - primera)).bytes -
                         (cifras(antes) - cifras(primera));
            // Rows are measured over an entry of their own, so the readings of one counter do not
            // fall inside the measure of the other.
            ctl(w, "DTPicker1")->setFocus(Qt::MouseFocusReason);
            const qint64 filas = Historia::filasLeidas();
            enterVaccineList(w);
            leidas << Historia::filasLeidas() - filas;
            QCOMPARE(listed(w), (QStringList{"VACUNA PARVO", "VACUNA RABIA"}));
        }
        // A walk of the products would read some 1,800 rows more among 2,000;
        // a row or two either way is the server's own bookkeeping.
        QVERIFY2(qAbs(leidas[1] - leidas[0]) <= 5 && leidas[1] < 200,
                 qPrintable(QStringLiteral("%1 then %2 rows").arg(leidas[0]).arg(leidas[1])));
        // No tolerance here, unlike for the rows: the same two vaccines are sent in both rounds,
        // so the corrected byte counts must agree exactly.
        QCOMPARE(bytes[1], bytes[0]);

        // Written straight to the table while the form is open, and nothing is reopened as
        // vaccineList does for the groups. Products are read at every entry, so the next one must
        // show it, sorted first.
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, cod_categoria) "
                            "values ('V3', 'VACUNA MOQUILLO', 5)");
        ctl(w, "DTPicker1")->setFocus(Qt::MouseFocusReason);
        enterVaccineList(w);
        QCOMPARE(listed(w), (QStringList{"VACUNA MOQUILLO", "VACUNA PARVO", "VACUNA RABIA"}));
    }

    // The options add a fixed number of days to the application date: 21 for the first, which is
    // the default, 30 for the second and 365 for the third. Changing either the option or the
    // application date works out the booster date again.
    void boosterDate()
    {
        QWidget *w = abrir(5, "Cert. Vac");
        const QDate hoy = QDate::currentDate();
        QVERIFY(ctl<QRadioButton>(w, "Option_fecha1")->isChecked());
        QCOMPARE(ctl<QDateEdit>(w, "DTPicker2")->date(), hoy.addDays(21));
        QTest::mouseClick(ctl<QRadioButton>(w, "Option_fecha3"), Qt::LeftButton);
        QCOMPARE(ctl<QDateEdit>(w, "DTPicker2")->date(), hoy.addDays(365));
        QTest::mouseClick(ctl<QRadioButton>(w, "Option_fecha2"), Qt::LeftButton);
        // Thirty days and not a calendar month: 31 January plus 28 days is 28 February 2023, and
        // two more make 2 March. In the leap year 2024 the same step ends on 1 March.
        typeDate(w, "DTPicker1", "31/01/2023");
        QCOMPARE(barras(ctl<QDateEdit>(w, "DTPicker2")->date()), QString("02/03/2023"));
        typeDate(w, "DTPicker1", "31/01/2024");
        QCOMPARE(barras(ctl<QDateEdit>(w, "DTPicker2")->date()), QString("01/03/2024"));
        // Set by hand, the booster date stays until the application date is touched.
        typeDate(w, "DTPicker2", "15/03/2024");
        QCOMPARE(barras(ctl<QDateEdit>(w, "DTPicker2")->date()), QString("15/03/2024"));
    }

    // Follows one vaccine all the way: the certificate row, the reminder, the treatment text, both
    // grids and finally the printed PDF.
    void registration()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrir(5, "General");
        // Treatment and weight are filled in on another tab of the same form. The text typed here
        // must survive the registration, and the weight must reach the certificate with its
        // decimal comma.
        typeText(ctl<QPlainTextEdit>(w, "Tratamiento"), "Control");
        typeText(ctl(w, "Text_peso_mascota"), "4,5");
        showTab(w, "Cert. Vac");
        // The certificate button starts disabled and is enabled by the first successful
        // registration.
        QVERIFY(!ctl(w, "Image10")->isEnabled());
        pickInList(w, "Combo1", "VACUNA RABIA");
        clickOn(w, "Image11");
        QCOMPARE(boxes.count(), 0);
        const QDate hoy = QDate::currentDate();

        const QList<QVariantMap> local = rowsOf("select * from rpt_vacunas", false);
        QCOMPARE(local.size(), 1);
        // Values are compared as text, dates included, in the form the certificate shows. The age
        // is taken from the form because it changes with the day the test runs.
        const QVariantMap expected = {{"mascota", "Max"},
                                      {"especie", "Canino"},
                                      {"raza", "Poodle"},
                                      {"sexo", "M"},
                                      {"color", "Blanco"},
                                      {"fnacimiento", "15/03/2020"},
                                      {"propietario", "Ana Pérez"},
                                      {"direccion", "Av. Bolívar 12"},
                                      {"telefonos", "0212-5550101"},
                                      {"correo", "ana@correo.ve"},
                                      {"vacuna", "ANTIRRABICA"},
                                      {"fecha", barras(hoy)},
                                      {"fechav", barras(hoy.addDays(21))},
                                      {"veterinario", "Dr. Soto"},
                                      {"profesion", "Médico Veterinario"},
                                      {"dato1", "CMV-111"},
                                      {"dato2", "MSAS-222"},
                                      {"peso", "4,5"},
                                      {"placa", "P-77"},
                                      {"historia", "40"},
                                      {"edad", text(w, "Text_edad_mascota")}};
        // The map above has 21 entries too, so a column added to the table fails here instead of
        // going unchecked by the loop.
        QCOMPARE(local[0].size(), 21);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(local[0][it.key()].toString(), it.value().toString());

        // The reminder holds the application date in fecha and the booster date in fecha2, and
        // hangs on the history, not directly on the pet.
        const QList<QVariantMap> server = rowsOf("select * from recordatorios", true);
        QCOMPARE(server.size(), 1);
        QCOMPARE(server[0]["nombre"].toString(), QString("ANTIRRABICA"));
        QCOMPARE(server[0]["fecha"].toDate(), hoy);
        QCOMPARE(server[0]["fecha2"].toDate(), hoy.addDays(21));
        QCOMPARE(server[0]["status"].toString(), QString("Por aplicar"));
        QCOMPARE(server[0]["idhistoria"].toInt(), 40);
        QCOMPARE(server[0]["descripcion"].toString(), QString()); // the table's default
        QCOMPARE(server[0]["nrorecordatorio"].toInt(), 0);

        // The vaccine's description is appended after a comma and a space, leaving what was typed
        // before.
        QCOMPARE(text(w, "Tratamiento"), QString("Control, ANTIRRABICA"));
        QVERIFY(ctl(w, "Image10")->isEnabled());
        QCOMPARE(column(w, "DataGrid2", 0), QStringList{"ANTIRRABICA"});
        auto *reminders = ctl<QTableView>(w, "DataGrid1")->model();
        QCOMPARE(reminders->headerData(2, Qt::Horizontal).toString(), QString("Fecha_Actual"));
        // Columns count from 0: 1 is the vaccine, 2 the booster date, shown under the header
        // Fecha_Actual, and 3 the application date.
        QCOMPARE(column(w, "DataGrid1", 1), QStringList{"ANTIRRABICA"});
        QCOMPARE(column(w, "DataGrid1", 2), QStringList{barras(hoy.addDays(21))});
        QCOMPARE(column(w, "DataGrid1", 3), QStringList{barras(hoy)});

        // The certificate prints it with the animal, the owner and the veterinarian.
        clickOn(w, "Image10");
        // The directory and the PDF in it are deleted when this object goes out of scope, so the
        // text is extracted while it still lives.
        QTemporaryDir dir;
        const QString pdf = ReportTestSupport::pdfText(
            VisorPrueba::exportar("RPT_CertificadoVacunacion", boxes, dir, "certificado.pdf"));
        for (const char *t : {"CERTIFICADO DE VACUNACIÓN", "Max", "Ana Pérez", "ANTIRRABICA",
                              "Dr. Soto", "CMV-111"})
            QVERIFY2(pdf.contains(QString::fromUtf8(t)), t);
        QVERIFY(pdf.contains(barras(hoy.addDays(21))));
    }

    // The column names must match those that refusedRegistrations fetches. Every row runs as a
    // test of its own, with freshly reset tables.
    void refusedRegistrations_data()
    {
        QTest::addColumn<int>("animal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The vaccine is a valid one, so the missing pet is the only reason for the refusal.
        QTest::newRow("no animal") << 0 << "VACUNA RABIA"
                                   << "Debe seleccionar una mascota";
        QTest::newRow("no name") << 5 << ""
                                 << "Debe seleccionar una vacuna";
        QTest::newRow("no such product") << 5 << "VACUNA X"
                                         << "Debe seleccionar una vacuna";
        // The name has to match exactly, case included, even though the same letters are in the
        // product table.
        QTest::newRow("a name in other case") << 5 << "vacuna rabia"
                                              << "Debe seleccionar una vacuna";
    }
    void refusedRegistrations()
    {
        QFETCH(int, animal);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedBoxes boxes;
        QWidget *w = abrir(animal, "Cert. Vac");
        // For the empty name the list is never entered, so the click comes on an untouched form.
        if (!typed.isEmpty())
            typeVaccine(w, typed);
        clickOn(w, "Image11");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, message);
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        // A refusal must leave no trace: no reminder on the server, no local row, the certificate
        // button still disabled and the treatment empty.
        QCOMPARE(count("select count(*) from recordatorios"), 0);
        QCOMPARE(TestDatabases::scalar("select count(*) from rpt_vacunas", false).toInt(), 0);
        QVERIFY(!ctl(w, "Image10")->isEnabled());
        QCOMPARE(text(w, "Tratamiento"), QString());
    }

    // The list only offers the vaccine group; registration looks the typed name up among all
    // products. PERRARINA, of group 2, is therefore accepted and stored by its description.
    void aProductOfAnotherGroupIsRegisteredByName()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrir(5, "Cert. Vac");
        typeVaccine(w, "PERRARINA");
        clickOn(w, "Image11");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(TestDatabases::scalar("select nombre from recordatorios").toString(),
                 QString("ALIMENTO"));
        // The separator is added even when the treatment was empty, so the text begins with a
        // comma.
        QCOMPARE(text(w, "Tratamiento"), QString(", ALIMENTO"));
    }

    void aFailedReminderLeavesNoCertificateRow()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrir(5, "Cert. Vac");
        pickInList(w, "Combo1", "VACUNA RABIA");
        // With the server's table gone the reminder cannot be stored, although the pet and the
        // vaccine are valid. The local certificate row must then be missing too, so that the two
        // databases agree.
        TestDatabases::exec("rename table recordatorios to recordatorios_aparte");
        clickOn(w, "Image11");
        // Put back before the first check, because a failed comparison leaves the test at once and
        // the table would stay renamed for the tests after it.
        TestDatabases::exec("rename table recordatorios_aparte to recordatorios");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().prompt.startsWith(
                     "No se pudo registrar la vacuna: la base de datos no tiene la tabla "),
                 qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(TestDatabases::scalar("select count(*) from rpt_vacunas", false).toInt(), 0);
        QCOMPARE(rows(w, "DataGrid2"), 0);
        QCOMPARE(text(w, "Tratamiento"), QString());
    }

    // Ticking off a reminder asks first, then sets its status on the server and drops it from the
    // grid. The later steps change rows through a second connection, so the grid shows reminders
    // that have moved on in the database.
    void tickOff()
    {
        TestDatabases::exec(
            "insert into recordatorios (idrecordatorio, nombre, fecha, fecha2, status, idhistoria) "
            "values (1, 'ANTIRRABICA', '2025-01-10', '2026-01-10', 'Por aplicar', 40), "
            "(2, 'PARVOVIRUS', '2025-01-10', '2025-02-10', 'Por aplicar', 40)");
        // Stored by another workstation after this one's login.
        QSqlDatabase otra = TestDatabases::openExtra("otra_estacion");
        QSqlQuery(otra).exec(
            "insert into recordatorios (idrecordatorio, nombre, fecha, fecha2, status, idhistoria) "
            "values (3, 'MOQUILLO', '2025-01-10', '2025-03-10', 'Por aplicar', 40)");
        ScriptedBoxes boxes;
        QWidget *w = abrir(5, "Recordatorios");
        QCOMPARE(column(w, "DataGrid1", 0), (QStringList{"1", "2", "3"}));

        // The answer is prepared before the click, since the question comes up while the click is
        // being handled.
        boxes.answerNo();
        clickCellOf(w, "DataGrid1", 0, 1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString(" ¿Esta usted seguro de querer cambiar de status este recordatorio?"));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(boxes.last().titulo, QString("confirmar"));
        QCOMPARE(count("select count(*) from recordatorios where status='Por aplicar'"), 3);

        boxes.clear();
        boxes.answerYes();
        clickCellOf(w, "DataGrid1", 2, 3); // the reminder of the other workstation
        // The question and then the outcome, so last() is the outcome.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("Recordatorio eliminado"));
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        // The row is kept with a new status; the word "eliminado" in the message refers to its
        // leaving the list of pending ones.
        QCOMPARE(TestDatabases::scalar("select status from recordatorios where idrecordatorio=3")
                     .toString(),
                 QString("aplicado"));
        QCOMPARE(column(w, "DataGrid1", 0), (QStringList{"1", "2"}));

        // Ticked off elsewhere after the grid was filled: told, nothing changed.
        QSqlQuery(otra).exec("update recordatorios set status='aplicado' where idrecordatorio=2");
        boxes.clear();
        boxes.answerYes();
        // Row 1 is still reminder 2, because the grid was filled before the other connection
        // changed it. The outcome text differs from the one for a reminder ticked off here.
        clickCellOf(w, "DataGrid1", 1, 1);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("Ha sido eliminado este recordatorio"));
        QCOMPARE(boxes.last().estilo, 64);

        // Removed elsewhere: told, and the grid read again. Enter on the row picks it too.
        QSqlQuery(otra).exec("delete from recordatorios where idrecordatorio=1");
        boxes.clear();
        boxes.answerYes();
        auto *grid = ctl<QTableView>(w, "DataGrid1");
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("El recordatorio ya no existe"));
        QCOMPARE(boxes.last().estilo, 48);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        // Reminder 1 is deleted and 2 and 3 are applied, so a fresh reading finds nothing pending.
        QCOMPARE(rows(w, "DataGrid1"), 0);
        // The handle has to let go of the connection first; removeDatabase warns that the
        // connection is still in use while a copy of it exists.
        otra = QSqlDatabase();
        QSqlDatabase::removeDatabase("otra_estacion");
    }

    // Image12 empties the local certificate rows after a confirmation. The reminders on the server
    // are not touched.
    void emptyingTheVaccinationList()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrir(5, "Cert. Vac");
        pickInList(w, "Combo1", "VACUNA RABIA");
        clickOn(w, "Image11");
        pickInList(w, "Combo1", "VACUNA PARVO");
        clickOn(w, "Image11");
        QCOMPARE(rows(w, "DataGrid2"), 2);

        boxes.answerNo();
        clickOn(w, "Image12");
        QCOMPARE(TestDatabases::scalar("select count(*) from rpt_vacunas", false).toInt(), 2);
        boxes.clear();
        boxes.answerYes();
        clickOn(w, "Image12");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes.boxes()[0].estilo, 36);
        QCOMPARE(boxes.last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        QCOMPARE(TestDatabases::scalar("select count(*) from rpt_vacunas", false).toInt(), 0);
        QCOMPARE(rows(w, "DataGrid2"), 0);
        QCOMPARE(rows(w, "DataGrid1"), 2); // the reminders stay pending
        // The button stays enabled with the list empty, so a certificate without vaccines can be
        // printed, as the next steps do.
        QVERIFY(ctl(w, "Image10")->isEnabled());

        clickOn(w, "Image10");
        QTemporaryDir dir;
        const QString pdf = ReportTestSupport::pdfText(
            VisorPrueba::exportar("RPT_CertificadoVacunacion", boxes, dir, "vacio.pdf"));
        QVERIFY2(pdf.contains("No hay vacunas registradas."), qPrintable(pdf));
        QVERIFY(!pdf.contains("ANTIRRABICA"));

        // A failure to empty it is told.
        TestDatabases::exec("rename table rpt_vacunas to rpt_vacunas_aparte", false);
        boxes.clear();
        boxes.answerYes();
        clickOn(w, "Image12");
        // Restored before the checks, so a failed one does not leave the local database without
        // its table.
        TestDatabases::exec("rename table rpt_vacunas_aparte to rpt_vacunas", false);
        // The question still comes first; the failure takes the place of the success message.
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().prompt.startsWith(
                     "No se pudo vaciar la lista de vacunas: la base de datos no tiene la tabla "),
                 qPrintable(boxes.last().prompt));
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstConsultaVacunas)
#include "tst_consulta_vacunas.moc"
