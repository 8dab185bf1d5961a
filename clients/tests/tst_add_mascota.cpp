/*
 * Drives the animals' registry through its widgets, as a person would, and checks what it shows,
 * which message boxes it raises and what it leaves in the databases. A test usually adds its own
 * rows to those init puts in, logs in, sets up a ScriptedBoxes, opens the window, types and
 * clicks, and then queries the server. Some tests repeat the same steps over a short and a long
 * set of records and compare the statements and bytes sent. The tests share no fields, so what
 * passes from init to a test is in the databases.
 */
#include "Add_Mascota.h"
#include "Clients.h"
#include "Formulario_Registro.h"
#include "Historia.h"
#include "Pegados.h"
#include "Progreso.h"
#include "RegistroPrueba.h"
#include "ScriptedBoxes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace Prueba;

namespace {

// The tests leave `server` true for the registry's own tables and pass false for rpt_mascotas, as
// the inserts into that table do, so that the rows are read from the database they were written
// to.
QVariant scalar(const QString &sql, bool server = true)
{
    return TestDatabases::scalar(sql, server);
}

// Two species with a breed each, and a breed name the two share.
void catalogues()
{
    TestDatabases::exec(
        "insert into especies (idespeciepk, especie) values (1, 'Perro'), (2, 'Gato')");
    // Mestizo is breed 3 under species 2 and breed 4 under species 1, so the name alone does not
    // settle the number; savesANewAnimal expects 4 for a dog.
    TestDatabases::exec("insert into razas (idrazapk, raza, idespeciepk) values (1, 'Poodle', 1), "
                        "(2, 'Siames', 2), (3, 'Mestizo', 2), (4, 'Mestizo', 1)");
}

// The status defaults to activo because the key typed in the window brings up the names of active
// owners only. The values go into the statement's text as they are, so they must hold no single
// quote.
void owner(const QString &key, const QString &nombre, const QString &apellido,
           const QString &status = QStringLiteral("activo"))
{
    TestDatabases::exec(
        QString("insert into propietarios (cedulapk, nombre, apellido, status) values "
                "('%1', '%2', '%3', '%4')")
            .arg(key, nombre, apellido, status));
}

// Fills the boxes of an animal once an owner is found, since NombreMascota is disabled until then.
// The species goes before the breed because the breeds offered depend on it, and the final Enter
// in Peso_t lets the window rewrite the weight: 4.5 becomes 4,5.
void fillAnimal(QWidget *w, const QString &especie, const QString &raza, const QString &peso)
{
    typeIn(w, "NombreMascota", "Max");
    choose(w, "Especie_text", especie);
    // findText gives -1 for a breed the list does not offer; such a name is typed into the box
    // instead of being picked.
    if (ctl<QComboBox>(w, "Raza_combo")->findText(raza) >= 0)
        choose(w, "Raza_combo", raza);
    else
        typeIn(w, "Raza_combo", raza);
    typeIn(w, "Color_T", "Negro");
    typeIn(w, "Peso_t", peso);
    enter(w, "Peso_t");
}

} // namespace

// Qt Test runs each private slot as a test, except those with a reserved name and those ending in
// _data, which supply the rows for the test of the same name; that test then runs once for each
// row.
class TstAddMascota : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test. The list's viewer is registered as a plain widget, which
    // is enough for the tests to see through WindowRegistry::find whether the button opened it.
    void initTestCase()
    {
        TestDatabases::setUp();
        registerClientWindows();
        WindowRegistry::registerWindow("RPT_Mascotas",
                                       [] { return new QWidget; }); // stand-in viewer
    }
    // Runs before each test and again before each data row, so every row starts without the last
    // one's animals, and fixed numbers such as idmascota 1 are free. The breeds and the owner V-77
    // must follow the resets, which clear their tables.
    void init()
    {
        TestDatabases::reset({"propietarios", "mascotas", "especies", "razas"});
        TestDatabases::reset({"rpt_mascotas"});
        catalogues();
        owner("V-77", "Ana", "Rojas");
    }
    // Qt Test calls this after a failed check too, so a test that returns early leaves no window
    // open for the next one.
    void cleanup() { closeAll(); }

    // Opening the registry, its listing, a search typed key by key and the
    // pick of a found animal send as much for a short registry as for a long
    // one: the search reads a page of its matches, the pick the animal, his
    // owner, species and breed by their keys.
    void searchAndPickReadTheSameForAnyRegistry_data()
    {
        QTest::addColumn<QString>("campo"); // empty: as the window opens
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<int>("encontrados");
        QTest::addColumn<QString>("elegido"); // the owner's key loaded
        // Whether the server finds the matches through an index: then it
        // reads as many rows for a long registry as for a short one. A key
        // contained anywhere is found only by reading every key.
        QTest::addColumn<bool>("porIndice");
        // V-10002 and one more digit gives V-100020 to V-100029, ten keys, the first of which is
        // the one picked. The empty field leaves BuscarPor as the window sets it.
        QTest::newRow("owner's key contained")
            << QString() << "V-10002" << 10 << "V-100020" << false;
        QTest::newRow("name beginning") << "Nombre Mascota"
                                        << "Mascota 10003" << 10 << "V-100030" << true;
        // Far more owners than this match; 100 is the size of a search's page
        // (ModeloBusqueda::filasPorPagina), so the count is the same for both registry sizes.
        QTest::newRow("owner's surname") << "Apellido Propietario"
                                         << "Ap" << 100 << "V-100001" << true;
    }
    // The first function given to porTamano is measured, once for each size; the second tidies up
    // after each round. That gives two entries in `envios` and two in `leidas`, the short
    // registry's at 0 and the long one's at 1.
    void searchAndPickReadTheSameForAnyRegistry()
    {
        QFETCH(QString, campo);
        QFETCH(QString, palabra);
        QFETCH(int, encontrados);
        QFETCH(QString, elegido);
        QFETCH(bool, porIndice);
        ScriptedBoxes boxes;
        // What the program learns once (a column's width, a table's key)
        // is learnt before the counting.
        login();
        open("Add_Mascota");
        closeAll();
        // The rows read are taken once the bytes are: the reading's answer
        // is as long as its digits.
        QList<qint64> leidas;
        // Declared outside both functions because the first sets it at the start of a round and
        // the second subtracts it at the end.
        qint64 antes = 0;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                antes = Historia::filasLeidas();
                QWidget *w = open("Add_Mascota");
                press(w, "Buscar");
                // The listing before any word is typed has ten rows whatever the registry's size,
                // so it too has to be limited by the window.
                QCOMPARE(grid(w)->model()->rowCount(), 10);
                if (!campo.isEmpty())
                    choose(w, "BuscarPor", campo);
                typeIn(w, "Palabra", palabra);
                QCOMPARE(grid(w)->model()->rowCount(), encontrados);
                // Row 0 is the first match, so `elegido` also checks the order of the rows: for
                // the surname, V-100001 has to come first among the matches.
                clickCell(w, 0, 1);
                QCOMPARE(ctl<QLineEdit>(w, "CI")->text(), elegido);
                // Canino comes from the rows llenarClientes writes, not from init's catalogues,
                // whose species are Perro and Gato.
                QCOMPARE(ctl<QComboBox>(w, "Especie_text")->currentText(), QString("Canino"));
                QCOMPARE(ctl<QComboBox>(w, "Raza_combo")->currentText(), QString("Mestizo"));
                QCOMPARE(ctl<QLineEdit>(w, "Combo3")->text(), QString("Apellido"));
            },
            [&] {
                leidas << Historia::filasLeidas() - antes;
                // Closing here keeps the next round like the first: it opens the window again
                // rather than finding it open with an animal loaded.
                closeAll();
            },
            {500, 5000}, Historia::llenarClientes);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        // With an index the rows read must be equal for 500 and 5000. Without one the long
        // registry must read more, which also shows that the count of rows read does respond to
        // the registry's size.
        if (porIndice)
            QCOMPARE(leidas[1], leidas[0]);
        else
            QVERIFY2(leidas[1] > leidas[0], "a key contained is found by reading every key");
        // The equalities above would also hold if both rounds sent too much, so the amount itself
        // has a ceiling.
        QVERIFY2(envios[1].bytes < 200000, qPrintable(QString::number(envios[1].bytes)));
    }

    // A species or a breed added on another workstation after the window
    // was last open is offered when it opens again.
    void aWindowOpenedLaterOffersTheSpeciesAddedElsewhere()
    {
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        typeIn(w, "CI", "V-77");
        enter(w, "CI");
        choose(w, "Especie_text", "Perro");
        // Unloading alone may leave the window waiting for its deferred deletion, which needs an
        // event loop; sending those events now ends it, so the open further down builds a new
        // window. The old `w` must not be used in between.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Another workstation adds a species and its breed.
        TestDatabases::exec("insert into especies (idespeciepk, especie) values (7, 'Reptil')");
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (7, 'Iguana', 7)");
        w = open("Add_Mascota");
        typeIn(w, "CI", "V-77");
        enter(w, "CI");
        choose(w, "Especie_text", "Reptil");
        // Index 0 means that the list holds the new species' breed first, with no prompt entry or
        // breed of another species before it.
        QCOMPARE(ctl<QComboBox>(w, "Raza_combo")->findText("Iguana"), 0);
        QCOMPARE(boxes.count(), 0);
    }

    // `shown` is the text left in the box after Enter and `stored` the number in the table. The
    // two differ when a unit is typed: 12,5 kg stays whole on screen and is stored as 12.5.
    void savesANewAnimal_data()
    {
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("macho");
        QTest::addColumn<bool>("pedigree");
        QTest::newRow("point becomes comma") << "4.5"
                                             << "4,5" << 4.5 << true << true;
        QTest::newRow("decimal comma below one") << "0,5"
                                                 << "0,5" << 0.5 << false << false;
        QTest::newRow("empty weight") << ""
                                      << "" << 0.0 << true << false;
        QTest::newRow("a unit after the number") << "12 kg"
                                                 << "12 kg" << 12.0 << false << true;
        QTest::newRow("decimals and a unit") << "12,5 kg"
                                             << "12,5 kg" << 12.5 << true << false;
        QTest::newRow("below one with a unit") << "0,5 kg"
                                               << "0,5 kg" << 0.5 << false << true;
        // Every point in the box becomes a comma, the unit's own too, so 7 Kg. is shown as 7 Kg,
        // and must still be read as 7.
        QTest::newRow("the unit as its label writes it") << "7 Kg."
                                                         << "7 Kg," << 7.0 << true << true;
    }
    void savesANewAnimal()
    {
        QFETCH(QString, peso);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        QFETCH(bool, macho);
        QFETCH(bool, pedigree);
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        // The animal's boxes stay disabled until an owner is found; the same check after Enter
        // expects the opposite.
        QVERIFY(!ctl(w, "NombreMascota")->isEnabled());
        // Typed in lower case on purpose: the window writes the key in capitals, and the owner is
        // stored as V-77.
        typeIn(w, "CI", "v-77");
        enter(w, "CI");
        QCOMPARE(ctl<QLineEdit>(w, "CI")->text(), QString("V-77"));
        QCOMPARE(ctl<QLineEdit>(w, "Combo3")->text(), QString("Rojas"));
        QVERIFY(ctl(w, "NombreMascota")->isEnabled());
        fillAnimal(w, "Perro", "Mestizo", peso);
        QCOMPARE(ctl<QLineEdit>(w, "Peso_t")->text(), shown);
        Gui::click(ctl<QRadioButton>(w, macho ? "Opcion_M" : "Opcion_F"));
        ctl<QCheckBox>(w, "Pedigri_t")->setChecked(pedigree);
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, QString("Nueva mascota agregado"));
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        QSqlQuery q(TestDatabases::server());
        // init emptied the table, so the first row read is the animal just saved and no condition
        // is needed.
        QVERIFY(q.exec("select idespeciefk, idrazafk, sexo, peso, pedigri, cedulafk, status, foto, "
                       "idmascota "
                       "from mascotas") &&
                q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 4); // the Mestizo of dogs, not of cats
        // Opcion_F is stored as H, not F, and below, the pedigree box is stored as 1 when ticked
        // and 2 when not, so neither column can be read as the widget's name or as a plain
        // boolean.
        QCOMPARE(q.value(2).toString(), QString(macho ? "M" : "H"));
        QCOMPARE(q.value(3).toDouble(), stored);
        QCOMPARE(q.value(4).toInt(), pedigree ? 1 : 2);
        QCOMPARE(q.value(5).toString(), QString("V-77"));
        QCOMPARE(q.value(6).toString(), QString("activo"));
        QCOMPARE(q.value(7).toString(), QString());
        // Ready for the next animal of the same owner; the new one is current.
        QCOMPARE(ctl<QLineEdit>(w, "CI")->text(), QString("V-77"));
        QCOMPARE(ctl<QLineEdit>(w, "Combo2")->text(), QString("Ana"));
        QCOMPARE(ctl<QLineEdit>(w, "Combo3")->text(), QString());
        // value_or turns a missing current animal into -1, which makes the comparison fail with a
        // readable value instead of reading an empty optional.
        QCOMPARE(static_cast<Add_Mascota *>(w)->mascotaActual().value_or(-1), q.value(8).toInt());
    }

    // The animal's colour stores what a person can type of what was pasted.
    void aPastedColourIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(50, false); }
    // The paste comes after fillAnimal, which types a colour of its own into the same box and
    // would otherwise write after the pasted text.
    void aPastedColourIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        typeIn(w, "CI", "V-77");
        enter(w, "CI");
        fillAnimal(w, "Perro", "Poodle", "4");
        Pegados::pegar(ctl(w, "Color_T"), pegado);
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, QString("Nueva mascota agregado"));
        QCOMPARE(scalar("select color from mascotas").toString(), guardado);
    }

    // A weight that is none, or not one an animal has, is refused before
    // anything is asked or stored, rather than stored as another number.
    void unsoundWeightsAreRefused_data()
    {
        // The rows mark the limits of what savesANewAnimal accepts: 12 kg passes but 5abc does
        // not, so not just any letters may follow the number, and 5 kg 3 shows that nothing may
        // follow the unit. 1e2 is refused although a usual conversion to double would read it as
        // 100.
        QTest::addColumn<QString>("peso");
        QTest::newRow("negative") << "-2,5";
        QTest::newRow("an exponent") << "-1e308";
        QTest::newRow("no number") << "gordo";
        QTest::newRow("more than the column holds") << "10000000";
        QTest::newRow("more decimals than the column holds") << "4,5005";
        QTest::newRow("trailing letters") << "5abc";
        QTest::newRow("several numbers") << "5,5,5";
        QTest::newRow("a positive exponent") << "1e2";
        QTest::newRow("a number after the unit") << "5 kg 3";
    }
    void unsoundWeightsAreRefused()
    {
        QFETCH(QString, peso);
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        typeIn(w, "CI", "v-77");
        enter(w, "CI");
        fillAnimal(w, "Perro", "Mestizo", peso);
        press(w, "Aceptar");
        // One box means that the refusal came before the question that precedes a save;
        // speciesAndBreedMustMatch, where the refusal comes later, counts two.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("Ha ocurrido un error, el peso debe ser un número positivo, con "
                         "coma decimal (por ejemplo 12,5)"));
        QCOMPARE(scalar("select count(*) from mascotas").toInt(), 0);
        QVERIFY(ctl(w, "NombreMascota")->isEnabled()); // the boxes stay for the correction
    }

    // Siames is stored, but under Gato; Persa is stored nowhere. Together with the untouched list,
    // these are three ways for the pair of names to lead to no breed number.
    void speciesAndBreedMustMatch_data()
    {
        QTest::addColumn<QString>("especie");
        QTest::addColumn<QString>("raza");
        QTest::newRow("breed of another species") << "Perro"
                                                  << "Siames";
        QTest::newRow("list not chosen") << ""
                                         << "Seleccione...";
        QTest::newRow("no such breed") << "Gato"
                                       << "Persa";
    }
    void speciesAndBreedMustMatch()
    {
        QFETCH(QString, especie);
        QFETCH(QString, raza);
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        typeIn(w, "CI", "V-77");
        enter(w, "CI");
        typeIn(w, "NombreMascota", "Max");
        // An empty `especie` stands for a person who never picked from the list: the prompt text
        // is put in the box without choosing an entry.
        if (!especie.isEmpty())
            choose(w, "Especie_text", especie);
        else
            ctl<QComboBox>(w, "Especie_text")->setEditText("Seleccione...");
        // The breed is set as text, not picked, because the list under the species does not offer
        // these names.
        ctl<QComboBox>(w, "Raza_combo")->setEditText(raza);
        typeIn(w, "Color_T", "Negro");
        press(w, "Aceptar");
        QCOMPARE(boxes.count(), 2); // the question is asked, then the refusal
        QCOMPARE(boxes.last().prompt, QString("Ha ocurrido un error, debe completar los campos de "
                                              "raza ó especie en el formulario"));
        QCOMPARE(scalar("select count(*) from mascotas").toInt(), 0);
    }

    // The owner's key finds an active owner of exactly that key; another
    // key clears the names the last one showed.
    void ownerKeyFindsAnActiveOwner_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("nombre");
        // The stored key is E-Ñ5, so the capitals have to cover ñ as well as the plain letters.
        QTest::newRow("active") << "e-ñ5"
                                << "E-Ñ5"
                                << "Íñigo";
        QTest::newRow("inactive") << "v-5"
                                  << "V-5"
                                  << "";
        // V-7 is the beginning of the stored V-77, and V-777 in the next row is longer than it;
        // neither may find Ana, so the key has to match whole.
        QTest::newRow("unknown") << "v-7"
                                 << "V-7"
                                 << "";
        QTest::newRow("longer key") << "v-777"
                                    << "V-777"
                                    << "";
        QTest::newRow("blanks") << "e - ñ 5"
                                << "E-Ñ5"
                                << "Íñigo";
        // A non-breaking space, as text copied from a page often has, is dropped from the key just
        // like the plain blanks of the row before.
        QTest::newRow("non-breaking space") << QString("e-\u00a0ñ5") << "E-Ñ5"
                                            << "Íñigo";
    }
    void ownerKeyFindsAnActiveOwner()
    {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(QString, nombre);
        owner("V-5", "Luis", "Paz", "inactivo");
        owner("E-Ñ5", "Íñigo", "Ávila");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        // Ana is brought up first so that her name is on screen when the second key is entered. An
        // empty Combo2 afterwards then proves that the name was cleared, not that it was never
        // filled.
        typeIn(w, "CI", "v-77");
        enter(w, "CI");
        QCOMPARE(ctl<QLineEdit>(w, "Combo2")->text(), QString("Ana"));
        typeIn(w, "CI", key);
        enter(w, "CI");
        QCOMPARE(ctl<QLineEdit>(w, "CI")->text(), shown);
        QCOMPARE(ctl<QLineEdit>(w, "Combo2")->text(), nombre);
    }

    // Goes through the owners' window up to its button for adding an animal, then checks that the
    // animals' window is open, with the owner filled in and ready for typing, without a key
    // entered there.
    void ownerIsHandedOverFromTheOwnerRegistry()
    {
        login();
        ScriptedBoxes boxes;
        QWidget *p = open("Add_Propietarios");
        press(p, "Nuevo");
        typeIn(p, "Cedula", "V-77");
        typeIn(p, "Nombre", "Ana");
        typeIn(p, "Apellido", "Rojas");
        press(p, "Agregar_Mascota");
        // The button opens the window itself, so the test looks it up by its registered name;
        // `find` gives null when it is not loaded, hence the check before use.
        QWidget *w = WindowRegistry::find("Add_Mascota");
        QVERIFY(w && w->isVisible());
        QCOMPARE(ctl<QLineEdit>(w, "CI")->text(), QString("V-77"));
        QCOMPARE(ctl<QLineEdit>(w, "Combo2")->text(), QString("Ana"));
        QCOMPARE(ctl<QLineEdit>(w, "Combo3")->text(), QString("Rojas"));
        QVERIFY(ctl(w, "NombreMascota")->isEnabled());
        QVERIFY(ctl(w, "Aceptar")->isEnabled());
        // The owner passes between the windows through the session; both fields must be empty
        // again once the animals' window has taken him.
        QVERIFY(sesion().Nombre_Propietario.isEmpty() && sesion().Cedula_Propietario.isEmpty());
    }

    void searchFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("names");
        // 12 lies inside V-612 and E-9120, the owners of Max and Lima. Lima is inactive, so this
        // row also shows that a search finds animals that the first listing leaves out.
        QTest::newRow("owner key contains") << "Cédula Propietario"
                                            << "12" << QStringList{"Lima", "Max"};
        QTest::newRow("owner surname begins") << "Apellido Propietario"
                                              << "Gó" << QStringList{"Lima"};
        // Lima contains ma but does not begin with it, so its absence shows that only the
        // beginning of the name counts. The expected names are written in sorted order because the
        // test sorts what it reads.
        QTest::newRow("animal name begins") << "Nombre Mascota"
                                            << "Ma" << QStringList{"Manchas", "Max"};
        QTest::newRow("chip begins") << "Chip"
                                     << "98" << QStringList{"Manchas"};
        QTest::newRow("owner name begins") << "Nombre Propietario"
                                           << "Lu" << QStringList{"Max"};
        QTest::newRow("breed begins") << "Raza"
                                      << "Poo" << QStringList{"Lima"};
        // As a pattern, % would match every name; only the animal whose name starts with that
        // character is expected, so the word must be escaped before it reaches the server.
        QTest::newRow("percent matches itself") << "Nombre Mascota"
                                                << "%" << QStringList{"%Raro"};
        QTest::newRow("no field chosen") << ""
                                         << "Ma" << QStringList{};
    }
    void searchFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, word);
        QFETCH(QStringList, names);
        owner("V-612", "Luis", "Pérez");
        owner("E-9120", "Eva", "Gómez");
        TestDatabases::exec("insert into mascotas (nombre, idrazafk, idespeciefk, pedigri, "
                            "cedulafk, chip, status) values "
                            "('Max', 4, 1, 2, 'V-612', '1234', 'activo'), ('Lima', 1, 1, 1, "
                            "'E-9120', '555', 'inactivo'), "
                            "('Manchas', 2, 2, 2, 'V-77', '9876', 'activo'), ('%Raro', 2, 2, 2, "
                            "'V-77', '', 'activo')");
        login();
        QWidget *w = open("Add_Mascota");
        press(w, "Buscar");
        // Four animals were inserted, and Lima, the inactive one, is missing from the listing.
        QCOMPARE(grid(w)->model()->rowCount(), 3); // the active ones
        auto *por = ctl<QComboBox>(w, "BuscarPor");
        // findText gives -1 for a text the list lacks, and setCurrentIndex(-1) leaves nothing
        // chosen; that is how the last row searches without a field.
        por->setCurrentIndex(por->findText(field));
        typeIn(w, "Palabra", word);
        QStringList got = gridColumn(w, 1);
        got.sort();
        if (field.isEmpty())
            QCOMPARE(got.size(), 3); // nothing ran: the listing stays
        else
            QCOMPARE(got, names);
    }

    void pickLoadsTheRowsOwnAnimalAndSavesItAfterAReopen()
    {
        // The second animal's chip begins with the first one's number.
        TestDatabases::exec("insert into mascotas (idmascota, nombre, idrazafk, idespeciefk, "
                            "pedigri, cedulafk, chip, peso, sexo, color, status) values "
                            "(1, 'Uno', 4, 1, 1, 'V-77', '', 4.5, 'M', 'Gris', 'activo'), "
                            "(2, 'Dos', 3, 2, 2, 'V-77', '1-A', 2, 'H', 'Blanco', 'activo')");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        press(w, "Buscar");
        // The row is found by the animal's name, so the test does not depend on the order in which
        // the listing shows the two.
        clickCell(w, gridRow(w, 1, "Uno"), 1);
        QCOMPARE(ctl<QLineEdit>(w, "Peso_t")->text(), QString("4,5"));
        press(w, "Buscar");
        // The click falls on a cell that is not the key. Read as a number, 1-A could pass for 1,
        // which is Uno's; getting Dos shows that the key comes from the row and not from the cell
        // clicked.
        clickCell(w, gridRow(w, 1, "Dos"), 2); // the chip cell "1-A"
        QCOMPARE(ctl<QLineEdit>(w, "NombreMascota")->text(), QString("Dos"));
        QCOMPARE(ctl<QComboBox>(w, "Especie_text")->currentText(), QString("Gato"));
        // This Mestizo is breed 3, the cats' one; Uno, loaded just before, has the dogs' breed 4
        // of the same name, so the species box has to change along with it.
        QCOMPARE(ctl<QComboBox>(w, "Raza_combo")->currentText(), QString("Mestizo"));
        QVERIFY(ctl<QRadioButton>(w, "Opcion_F")->isChecked());
        QCOMPARE(static_cast<Add_Mascota *>(w)->mascotaActual().value_or(-1), 2);

        typeIn(w, "Color_T", "Crema");
        typeIn(w, "Peso_t", "0,5");
        press(w, "bton_modificar");
        QCOMPARE(boxes.last().prompt, QString("Mascota Modificada"));
        QCOMPARE(scalar("select color from mascotas where idmascota = 2").toString(),
                 QString("Crema"));
        QCOMPARE(scalar("select peso from mascotas where idmascota = 2").toDouble(), 0.5);
        // The change must reach only the animal picked last: Uno was loaded earlier in the same
        // window and keeps its colour.
        QCOMPARE(scalar("select color from mascotas where idmascota = 1").toString(),
                 QString("Gris"));
    }

    // After an animal is changed, and after the window is closed, the
    // animals' shared recordset reads as a full re-open does, with what
    // another workstation changed meanwhile.
    void sharedAnimalsReadAsReopenedAfterAChangeAndAClose_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("animal changed") << true;
        QTest::newRow("window closed") << false;
    }
    void sharedAnimalsReadAsReopenedAfterAChangeAndAClose()
    {
        QFETCH(bool, change);
        TestDatabases::exec("insert into mascotas (idmascota, nombre, idrazafk, idespeciefk, "
                            "pedigri, cedulafk, color, status) values "
                            "(1, 'Uno', 1, 1, 1, 'V-77', 'Gris', 'activo'), (2, 'Dos', 1, 1, 1, "
                            "'V-77', 'Blanco', 'activo')");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        if (change) {
            Gui::mouseClick(ctl(w, "Buscar"));
            clickCell(w, gridRow(w, 1, "Dos"), 1);
        }
        // These two statements act as the other workstation: they add an animal and recolour Uno
        // while the window is open and, in the first row, while Dos is already loaded in it.
        TestDatabases::exec("insert into mascotas (idmascota, nombre, idrazafk, idespeciefk, "
                            "pedigri, cedulafk, color, status) "
                            "values (3, 'Tres', 1, 1, 1, 'V-77', 'Negro', 'activo')");
        TestDatabases::exec("update mascotas set color = 'Azul' where idmascota = 1");
        if (change) {
            Gui::mouseClick(ctl(w, "Color_T"));
            // Selecting all first makes the typed colour replace Blanco instead of being added to
            // it.
            ctl<QLineEdit>(w, "Color_T")->selectAll();
            QTest::keyClicks(ctl(w, "Color_T"), "Crema");
            Gui::mouseClick(ctl(w, "bton_modificar"));
            QCOMPARE(boxes.last().prompt, QString("Mascota Modificada"));
        } else {
            Gui::mouseClick(ctl(w, "Salir"));
            QVERIFY(!w->isVisible());
        }
        // Azul has to survive both paths: saving Dos, or closing the window, must not write back
        // the colour Uno had when the window read it.
        QCOMPARE(scalar("select color from mascotas where idmascota = 1").toString(),
                 QString("Azul"));
        QCOMPARE(scalar("select color from mascotas where idmascota = 2").toString(),
                 QString(change ? "Crema" : "Blanco"));
    }

    // A pick makes Uno the current animal. Nuevo has to let go of it, or the save that follows
    // would write the new animal over Uno's row instead of adding a second one.
    void newAfterAPickAddsInsteadOfOverwriting()
    {
        TestDatabases::exec("insert into mascotas (idmascota, nombre, idrazafk, idespeciefk, "
                            "pedigri, cedulafk, color, status) "
                            "values (1, 'Uno', 4, 1, 1, 'V-77', 'Gris', 'activo')");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        press(w, "Buscar");
        clickCell(w, 0, 0);
        press(w, "Nuevo");
        // With no current animal there is nothing to modify, so the button must be off again after
        // Nuevo.
        QVERIFY(!ctl(w, "bton_modificar")->isEnabled());
        typeIn(w, "CI", "V-77");
        enter(w, "CI");
        fillAnimal(w, "Perro", "Poodle", "3");
        press(w, "Aceptar");
        QCOMPARE(scalar("select count(*) from mascotas").toInt(), 2);
        // fillAnimal types the name Max, so finding Uno still under number 1 shows that the old
        // row was not the one written.
        QCOMPARE(scalar("select nombre from mascotas where idmascota = 1").toString(),
                 QString("Uno"));
    }

    void pictureKeepsOnlyAReadableImagesPath()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath("perro.png");
        QImage(4, 4, QImage::Format_RGB32).save(png);
        // The name ends in .jpg but the content is text, so the extension alone cannot tell
        // whether the file is a picture.
        const QString notImage = dir.filePath("nota.jpg");
        QFile f(notImage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        login();
        ScriptedBoxes boxes;
        auto *w = static_cast<Add_Mascota *>(open("Add_Mascota"));
        // The steps run in order on one window, each starting from what the last one left. The
        // path expected follows each answer except the cancelled one, while the picture, shown
        // since the first step, stays visible throughout.
        const struct
        {
            QString answer, path;
            bool shown;
        } steps[] = {{png, png, true},
                     {QString(), png, true}, // cancelled: nothing changes
                     // What cannot be shown leaves the picture as it was.
                     {notImage, notImage, true},
                     {"/dev/zero", "/dev/zero", true}, // not a regular file: never read
                     {dir.filePath("missing.png"), dir.filePath("missing.png"), true}};
        // The dialog opens in the user's pictures folder, then in the folder
        // of the last picture chosen.
        QString carpeta = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        for (const auto &s : steps) {
            boxes.answer(s.answer);
            press(w, "Foto");
            QCOMPARE(boxes.last().tipo, Mensajes::Caja::Tipo::Abrir);
            QCOMPARE(boxes.last().porDefecto, carpeta);
            // Updated after the checks, since the folder chosen now is the one the next dialog
            // opens in: after /dev/zero it is /dev. An empty answer is a cancelled dialog and
            // leaves the folder alone.
            if (!s.answer.isEmpty())
                carpeta = QFileInfo(s.answer).absolutePath();
            QCOMPARE(w->rutaFoto(), s.path);
            QCOMPARE(w->muestraFoto(), s.shown);
        }
        // Chosen again because the steps above ended on the path of a missing file; the row saved
        // below has to hold the readable image's path.
        boxes.answer(png);
        press(w, "Foto");
        typeIn(w, "CI", "V-77");
        enter(w, "CI");
        fillAnimal(w, "Gato", "Siames", "2");
        press(w, "Aceptar");
        QCOMPARE(scalar("select foto from mascotas").toString(), png);
        QVERIFY(!w->muestraFoto()); // not carried to the next animal
    }

    // The list's viewer reads the server itself: the button only asks
    // whether an owned animal is there, sends as much for a short history as
    // for a long one, and stages nothing.
    void animalListOpensItsViewerStagingNothing()
    {
        // A row left from before in the staging table: if the button emptied or filled that table,
        // the group_concat at the end would no longer read just viejo.
        TestDatabases::exec("insert into rpt_mascotas (idmascota, mascota) values (99, 'viejo')",
                            false);
        ScriptedBoxes boxes;
        QList<Historia::Envio> envios;
        // The totals porTamano returns are not used, as they would include opening the window; the
        // test takes its own difference around the button press.
        Historia::porTamano(
            [&] {
                QWidget *w = open("Add_Mascota");
                const Historia::Envio antes = Historia::enviado();
                press(w, "Image8");
                envios << Historia::enviado() - antes;
                QVERIFY(WindowRegistry::find("RPT_Mascotas"));
            },
            [] {
                // The viewer of the first round must be gone before the second, or the check with
                // `find` would pass without the button having opened anything.
                WindowRegistry::unloadAll();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        // Equal counts could both be high, so the number is limited too: the press may send two
        // statements at most.
        QVERIFY2(envios[0].sentencias <= 2, qPrintable(QString::number(envios[0].sentencias)));
        QCOMPARE(scalar("select group_concat(mascota) from rpt_mascotas", false).toString(),
                 QString("viejo"));
    }

    // Opening a registry sends as much for a short history as for a long
    // one: its long list is read when a pick or a save needs it.
    void registriesOpenWithoutTheirLists_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::newRow("animals") << "Add_Mascota";
        QTest::newRow("owners") << "Add_Propietarios";
    }
    // Here the whole opening is measured, so any list read at that moment would make the long
    // history send more bytes than the short one.
    void registriesOpenWithoutTheirLists()
    {
        QFETCH(QString, ventana);
        ScriptedBoxes boxes;
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] { QVERIFY(open(ventana)->isVisible()); },
            [] {
                // The window is destroyed, not just hidden, so the second round pays the full cost
                // of an opening, as the first did.
                WindowRegistry::unloadAll();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        QVERIFY2(envios[0].bytes < 100000, qPrintable(QString::number(envios[0].bytes)));
    }

    void emptyAnimalListSaysSo()
    {
        // The table is not empty, but the animal's owner X-0 is not stored. The list covers only
        // animals with an owner, so it has nothing to show.
        TestDatabases::exec("insert into mascotas (nombre, cedulafk) values ('Sin Dueño', 'X-0')");
        TestDatabases::exec("insert into rpt_mascotas (idmascota, mascota) values (99, 'viejo')",
                            false);
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        press(w, "Image8");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("No se encontro Ningun registro"));
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString(" Busqueda "));
        QCOMPARE(scalar("select group_concat(mascota) from rpt_mascotas", false).toString(),
                 QString("viejo"));
        // The notice replaces the viewer: no window may be opened for an empty list, and the
        // staged row above stays as it was.
        QVERIFY(!WindowRegistry::find("RPT_Mascotas"));
    }

    // Picks an animal with both dates and then one with neither, in the same window, and saves the
    // second: the first one's dates must be neither shown nor stored with it.
    void datesOfOneAnimalStayWithIt()
    {
        TestDatabases::exec(
            "insert into mascotas (idmascota, nombre, idrazafk, idespeciefk, pedigri, cedulafk, "
            "color, "
            "fnacimiento, fecha_ingreso, status) values "
            "(1, 'Uno', 1, 1, 1, 'V-77', 'Gris', null, null, 'activo'), "
            "(2, 'Dos', 1, 1, 1, 'V-77', 'Blanco', '2015-03-04', '2020-06-07', 'activo')");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        Gui::mouseClick(ctl(w, "Buscar"));
        clickCell(w, gridRow(w, 1, "Dos"), 1);
        QCOMPARE(ctl<QDateEdit>(w, "FechaNacimiento")->date(), QDate(2015, 3, 4));
        Gui::mouseClick(ctl(w, "Buscar"));
        clickCell(w, gridRow(w, 1, "Uno"), 1);
        // A date box always holds some date, so a missing one can only be told by the text shown,
        // trimmed because a blank display may be made of spaces.
        for (const char *picker : {"FechaNacimiento", "text_fingreso"})
            QCOMPARE(ctl<QDateEdit>(w, picker)->text().trimmed(), QString()); // no date shown
        Gui::mouseClick(ctl(w, "Color_T"));
        // The keys below go to this box, and a person's typing would reach it only if the click
        // had given it the focus.
        QVERIFY(ctl(w, "Color_T")->hasFocus());
        ctl<QLineEdit>(w, "Color_T")->selectAll();
        QTest::keyClicks(ctl(w, "Color_T"), "Crema");
        Gui::mouseClick(ctl(w, "bton_modificar"));
        QCOMPARE(boxes.last().prompt, QString("Mascota Modificada"));
        // concat_ws skips nulls, so without ifnull the missing dates would leave no trace in the
        // result; with it, two nulls read as Crema|-|-.
        QCOMPARE(scalar("select concat_ws('|', color, ifnull(fnacimiento, '-'), "
                        "ifnull(fecha_ingreso, '-')) "
                        "from mascotas where idmascota = 1")
                     .toString(),
                 QString("Crema|-|-"));
        QCOMPARE(scalar("select fnacimiento from mascotas where idmascota = 2").toDate(),
                 QDate(2015, 3, 4));
    }

    void ownBreedWithoutASpeciesIsKept()
    {
        // The animal below is of species 1 but has this breed, which belongs to no species; a
        // search among the breeds of species 1 alone would not find it.
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (5, 'Criollo', null)");
        TestDatabases::exec("insert into mascotas (idmascota, nombre, idrazafk, idespeciefk, "
                            "pedigri, cedulafk, color, "
                            "status) values (1, 'Uno', 5, 1, 1, 'V-77', 'Gris', 'activo')");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        press(w, "Buscar");
        clickCell(w, 0, 1);
        auto *razas = ctl<QComboBox>(w, "Raza_combo");
        QCOMPARE(razas->currentText(), QString("Criollo"));
        QStringList listed;
        for (int i = 0; i < razas->count(); ++i)
            listed << razas->itemText(i);
        // Criollo would come first in alphabetical order; standing last shows that it was added
        // for this animal after the species' sorted breeds.
        QCOMPARE(listed, QStringList({"Mestizo", "Poodle", "Criollo"})); // after the species' own
        typeIn(w, "Color_T", "Crema");
        press(w, "bton_modificar");
        QCOMPARE(boxes.last().prompt, QString("Mascota Modificada"));
        // Saving without touching the breed must keep number 5, though the name cannot be looked
        // up under Perro.
        QCOMPARE(scalar("select concat(color, ':', idrazafk) from mascotas").toString(),
                 QString("Crema:5"));
    }

    void focusFollowsTheRecordsBoxes()
    {
        login();
        QWidget *w = open("Add_Mascota");
        press(w, "Nuevo");
        QStringList order;
        QWidget *f = ctl(w, "CI");
        f->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 16; ++i) {
            // The name is noted before each Tab, so the first entry is CI itself and sixteen
            // rounds record sixteen stops.
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order.mid(0, 3), QStringList({"CI", "NombreMascota", "Especie_text"}));
        // indexOf gives -1 for a box the Tab key never reached, so these checks also fail if
        // Combo2 or Combo3 is missing from the sixteen stops.
        QVERIFY(order.indexOf("Combo2") > order.indexOf("Pedigri_t"));
        QVERIFY(order.indexOf("Combo3") > order.indexOf("Combo2"));
    }

    // Tries the delete twice: first with no current animal, which has to end in a notice, and then
    // right after an addition, where the new animal is current without having been picked.
    void deleteNeedsACurrentAnimal()
    {
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Mascota");
        press(w, "Eliminar");
        QCOMPARE(boxes.last().prompt,
                 QString("Para poder eliminar necesita seleccionar un registro"));
        typeIn(w, "CI", "V-77");
        enter(w, "CI");
        fillAnimal(w, "Perro", "Poodle", "3");
        press(w, "Aceptar");
        press(w, "Eliminar"); // the animal just added
        QCOMPARE(boxes.last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        // The row is really gone from the table, not kept with another status.
        QCOMPARE(scalar("select count(*) from mascotas").toInt(), 0);
    }
};

// Supplies the main function, with an application object for the widgets. The generated .moc is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstAddMascota)
#include "tst_add_mascota.moc"
