/*
 * Drives the Add_Propietarios window as a clerk would, by typing, pasting, clicking and pressing
 * its buttons, and checks the message boxes it raises and the rows it leaves in propietarios and
 * mascotas. The test database is set up once and reset before each test, and windows are closed
 * after it. Owners a test needs are usually inserted straight into the table, before the window
 * lists or searches them. ScriptedBoxes stands in for the person at the message boxes and keeps
 * prompt, style and title for the checks.
 */
#include "Clients.h"
#include "Formulario_Registro.h"
#include "Historia.h"
#include "Holgura.h"
#include "Pegados.h"
#include "RegistroPrueba.h"
#include "ScriptedBoxes.h"

#include "Cajas.h"
#include "Settings.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>

using namespace Prueba;

namespace {

// Shared by two rows of refusals: a missing name and a key made of blanks must end in the very
// same text.
const QString requeridos = QStringLiteral(
    "Ha ocurrido un error, debe completar al menos los campo: CI, Nombre, Apellido, Ocupacion y "
    "Direccion para poder guardar su registro");

// Writes the owner past the window, so the key is stored exactly as given, with no upper-casing or
// removal of blanks. The occupation and address are not set, which is why tests that modify such
// an owner type both before pressing bton_modificar.
void addOwner(const QString &key, const QString &nombre,
              const QString &status = QStringLiteral("activo"),
              const QString &apellido = QStringLiteral("Pérez"))
{
    QSqlQuery q(TestDatabases::server());
    q.prepare("insert into propietarios (cedulapk, nombre, apellido, status, tipo_precio) values "
              "(?, ?, ?, ?, 1)");
    q.addBindValue(key);
    q.addBindValue(nombre);
    q.addBindValue(apellido);
    q.addBindValue(status);
    // On failure QVERIFY2 returns from this helper only: the test is marked failed, but the
    // calling slot still runs on.
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// A text with NUL characters in it, as the literal spells it.
template <size_t N> QString withNul(const char (&text)[N])
{
    // N counts the literal's closing zero as well, so N - 1 keeps the NULs inside and drops the
    // last one. For "a\0b@c" N is 6 and five characters are taken, where a plain const char *
    // would stop after the a.
    return QString::fromUtf8(text, N - 1);
}

// Pastes the text into the box as a person does: the box focused, what it
// holds selected, Ctrl+V.
void pasteIn(QWidget *w, const QString &name, const QString &text)
{
    QWidget *c = ctl(w, name);
    c->setFocus(Qt::OtherFocusReason);
    // Selecting everything first makes the paste replace what the box holds. Without it the "X"
    // that fillOwner leaves in Cedula would be joined to the pasted key.
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
}

// Fills the boxes that the requeridos message names with acceptable values, so that a refusal
// comes from the one value a test then changes. Tests with another value for a box overwrite it
// after this call.
void fillOwner(QWidget *w, const QString &key)
{
    typeIn(w, "Cedula", key);
    enter(w, "Cedula");
    typeIn(w, "Nombre", "Ana");
    typeIn(w, "Apellido", "Rojas");
    typeIn(w, "Ocupacion", "Docente");
    typeIn(w, "Direccion", "Calle 1");
}

QVariant scalar(const QString &sql)
{
    return TestDatabases::scalar(sql);
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name. Qt Test runs init and
// cleanup around each row, not just around each slot, so a row doesn't meet the owners added by
// the one before.
class TstAddPropietarios : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        // A lock held elsewhere is waited for a second, not the default.
        WorkstationSettings s = WorkstationSettings::load();
        // The time bound in aLockedOwnerEndsTheChangeWithinTheBound counts on this one second;
        // raising the value means raising the 1000 ms there too.
        s.server.lockTimeout = 1;
        s.server.timeout = 4;
        QVERIFY(s.save());
        registerClientWindows();
    }
    // Tests count and concatenate over whole tables: refusals, for one, expects exactly one owner
    // after adding one. Owners left from an earlier row would break such checks.
    void init() { TestDatabases::reset({"propietarios", "mascotas"}); }
    void cleanup() { closeAll(); }

    // Follows a key through two stages: what the box shows after typing and what is stored on
    // saving. Upper case already shows in the box, while blanks go only on saving: "e-9 12" shows
    // as "E-9 12" and is stored as "E-912". With no dash typed, the inner blank of " v 123 "
    // becomes one, giving "V-123".
    void keyIsNormalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("lower case, blank inside") << "e-9 12"
                                                  << "E-9 12"
                                                  << "E-912";
        // A blank in the dash's place is the dash, as every document reads it.
        QTest::newRow("blanks around") << " v 123 "
                                       << " V 123 "
                                       << "V-123";
        QTest::newRow("already clean") << "J-30"
                                       << "J-30"
                                       << "J-30";
    }
    void keyIsNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Nuevo");
        fillOwner(w, typed);
        QCOMPARE(ctl<QLineEdit>(w, "Cedula")->text(), shown);
        press(w, "Aceptar");
        // Two boxes and no more: the question before saving, then the notice that the owner was
        // added.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt,
                 QString(" ¿Esta usted seguro de querer guardar este registro?"));
        QCOMPARE(boxes.boxes()[0].estilo, 36);
        QCOMPARE(boxes.boxes()[0].titulo, QString("confirmar"));
        QCOMPARE(boxes.last().prompt, QString("Nuevo Propietario agregado"));
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        // group_concat folds all the keys into one string, so this checks the key and also that
        // there is a single owner; a second one would show up after a comma.
        QCOMPARE(scalar("select group_concat(cedulapk) from propietarios").toString(), stored);
        QCOMPARE(scalar("select status from propietarios").toString(), QString("activo"));
        QCOMPARE(scalar("select tipo_precio from propietarios").toInt(), 1);
        // Once saved, the window locks again, so a second press of Aceptar can't add the same
        // owner twice.
        QVERIFY(!ctl(w, "Aceptar")->isEnabled());
        QVERIFY(!ctl(w, "Nombre")->isEnabled());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::newRow("no name") << "V-1"
                                 << "" << requeridos << 64 << "Dovrana";
        QTest::newRow("key of blanks") << "   "
                                       << "Ana" << requeridos << 64 << "Dovrana";
        // The typed "e-91 2" becomes "E-912", the key of the owner that refusals adds beforehand.
        // The clash appears only if the comparison is made on the normalised key.
        QTest::newRow("duplicate once normalised")
            << "e-91 2"
            << "Ana"
            << " El número de cédula ya exíste en otro registro" << 16 << "Información";
    }
    void refusals()
    {
        QFETCH(QString, key);
        QFETCH(QString, nombre);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        // Added for every row, not just the duplicate one, so the count at the end must stay at 1
        // whichever refusal is being tested.
        addOwner("E-912", "Luis");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Nuevo");
        fillOwner(w, key);
        // Replaces the "Ana" that fillOwner typed; in the "no name" row this empties the box.
        ctl<QLineEdit>(w, "Nombre")->setText(nombre);
        press(w, "Aceptar");
        // A single box means the refusal comes instead of the question: the clerk isn't asked to
        // confirm an owner that can't be saved.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, message);
        QCOMPARE(boxes.last().estilo, style);
        QCOMPARE(boxes.last().titulo, title);
        QCOMPARE(scalar("select count(*) from propietarios").toInt(), 1);
        QCOMPARE(ctl<QLineEdit>(w, "Apellido")->text(), QString("Rojas")); // the boxes stay
    }

    void keyChangeMovesTheAnimals()
    {
        addOwner("V-1", "Ana");
        // V-9 and its animal D are the control: a change that reached more than the picked owner's
        // animals would move D as well.
        addOwner("V-9", "Otro");
        TestDatabases::exec(
            "insert into mascotas (nombre, cedulafk) values ('A', 'V-1'), ('B', 'V-1'), "
            "('C', 'V-1'), ('D', 'V-9')");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        clickCell(w, gridRow(w, 0, "V-1"), 0);
        QCOMPARE(ctl<QLineEdit>(w, "Nombre")->text(), QString("Ana"));
        // Typed in lower case on purpose: the modify path must normalise the key as the add path
        // does, so both tables end up with V-2.
        typeIn(w, "Cedula", "v-2");
        typeIn(w, "Ocupacion", "Chef");
        typeIn(w, "Direccion", "Av 2");
        press(w, "bton_modificar");
        QCOMPARE(boxes.last().prompt, QString("Propietario Modificado"));
        QCOMPARE(
            scalar("select group_concat(cedulapk order by cedulapk) from propietarios").toString(),
            QString("V-2,V-9"));
        QCOMPARE(
            scalar(
                "select group_concat(nombre order by nombre) from mascotas where cedulafk = 'V-2'")
                .toString(),
            QString("A,B,C"));
        QCOMPARE(scalar("select cedulafk from mascotas where nombre = 'D'").toString(),
                 QString("V-9"));
    }

    // A refused change leaves nothing behind; a key another owner has gets
    // the window's own message, any other cause is told as the database
    // gives it.
    void keyChangeStandsOrFallsWithTheAnimals_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::newRow("the animals refused") << "trigger"
                                             << "Los datos no fueron modificados: refused "
                                                "(Error 1644)"
                                             << "Dovrana";
        QTest::newRow("key of another owner") << "duplicate"
                                              << "Es posible que ya exista este registro "
                                              << "Información";
    }
    void keyChangeStandsOrFallsWithTheAnimals()
    {
        QFETCH(QString, cause);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        addOwner("V-1", "Ana");
        TestDatabases::exec("insert into mascotas (nombre, cedulafk) values ('A', 'V-1')");
        // Two ways for the same change to fail. The trigger lets the owner's new key through but
        // refuses the update of its animal, while a second owner V-2 makes the new key itself a
        // duplicate.
        if (cause == "trigger")
            TestDatabases::exec(
                "create trigger refuse_mascotas before update on mascotas for each row "
                "signal sqlstate '45000' set message_text = 'refused'");
        else
            addOwner("V-2", "Otro");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        clickCell(w, gridRow(w, 0, "V-1"), 0);
        // Typed along with the new key so that a half-written change can be seen: addOwner leaves
        // ocupacion unset, and it must still be empty after the failure.
        typeIn(w, "Ocupacion", "Chef");
        typeIn(w, "Direccion", "Av 2");
        typeIn(w, "Cedula", "V-2");
        press(w, "bton_modificar");
        // Dropped before the first comparison, because a failing QCOMPARE leaves the slot at once
        // and the trigger would then refuse updates in later tests. "if exists" serves the
        // duplicate row, which never creates it.
        TestDatabases::exec("drop trigger if exists refuse_mascotas");
        QCOMPARE(boxes.last().prompt, prompt);
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, title);
        QCOMPARE(scalar("select ocupacion from propietarios where cedulapk = 'V-1'").toString(),
                 QString());
        QCOMPARE(scalar("select cedulafk from mascotas").toString(), QString("V-1"));
    }

    // Opening the registry, its listing, a search typed key by key and the
    // pick of a found owner send as much for a short registry as for a long
    // one: the search reads a page of its matches, the pick the owner by key.
    void searchAndPickReadTheSameForAnyRegistry_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<int>("encontrados"); // rows the grid shows at the end
        QTest::addColumn<QString>("elegido");
        // The words are picked to find the same number of owners at both sizes. "V-10002" is
        // contained in V-100020 to V-100029, ten keys, whether the registry holds 500 owners or
        // 5000.
        QTest::newRow("key contained") << "Cédula"
                                       << "V-10002" << 10 << "V-100020";
        QTest::newRow("name beginning") << "Nombre"
                                        << "Nombre 10003" << 10 << "V-100030";
        // This word finds far more than fits, so the grid stops at its first page of 100 rows.
        QTest::newRow("every owner") << "Apellido"
                                     << "Ap" << 100 << "V-100001";
    }
    void searchAndPickReadTheSameForAnyRegistry()
    {
        QFETCH(QString, campo);
        QFETCH(QString, palabra);
        QFETCH(int, encontrados);
        QFETCH(QString, elegido);
        ScriptedBoxes boxes;
        // What the program learns once (a column's width, a table's key)
        // is learnt before the counting.
        login();
        open("Add_Propietarios");
        closeAll();
        const QList<Historia::Envio> envios = Historia::porTamano(
            [&] {
                // The level is set directly because no login happens inside the counted steps; its
                // statements would otherwise be part of the figures.
                sesion().Nivel_Usuario = QStringLiteral("Admin");
                QWidget *w = open("Add_Propietarios");
                press(w, "Buscar");
                // A check that fails in here returns from the lambda only; the test is marked
                // failed, but the counting goes on.
                QCOMPARE(grid(w)->model()->rowCount(), 10);
                choose(w, "BuscarPor", campo);
                typeIn(w, "Palabra", palabra);
                QCOMPARE(grid(w)->model()->rowCount(), encontrados);
                // Clicks column 1 rather than the key's column 0; the owner loaded must still be
                // the one whose key is in that row.
                clickCell(w, 0, 1);
                QCOMPARE(ctl<QLineEdit>(w, "Cedula")->text(), elegido);
                QVERIFY(ctl(w, "bton_modificar")->isEnabled());
            },
            [] { closeAll(); }, {500, 5000}, Historia::llenarClientes);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        // Equal figures could also come from two equally heavy runs, so the amount itself has a
        // ceiling.
        QVERIFY2(envios[1].bytes < 200000, qPrintable(QString::number(envios[1].bytes)));
    }

    // A search that finds more than a page shows a page, and the next one
    // when the grid is scrolled to its end.
    void searchShowsItsMatchesAPageAtATime()
    {
        // 250 owners make two full pages of 100 and a part of one, and the word "V-1" is contained
        // in all their keys. Row 99 is therefore V-100100 and row 249 is V-100250, which checks
        // the order across pages too.
        Historia::llenarClientes(250);
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        typeIn(w, "Palabra", "V-1");
        QTableView *g = grid(w);
        QCOMPARE(g->model()->rowCount(), 100);
        QCOMPARE(g->model()->index(99, 0).data().toString(), QString("V-100100"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        // The further rows may arrive after the key press has been handled, so the count is polled
        // until the time runs out instead of being read once.
        QTRY_COMPARE_WITH_TIMEOUT(g->model()->rowCount(), 250, Holgura::esperaMs);
        QCOMPARE(g->model()->index(249, 0).data().toString(), QString("V-100250"));
        clickCell(w, 249, 0);
        QCOMPARE(ctl<QLineEdit>(w, "Cedula")->text(), QString("V-100250"));
        QCOMPARE(boxes.count(), 0);
    }

    void listingShowsTheTenHighestActiveKeys()
    {
        // Makes twelve active owners, V-10 to V-21, two more than the listing shows. V-21 down to
        // V-12 are expected, in that order, and V-11 and V-10 fall off the end.
        for (int i = 10; i < 22; ++i)
            addOwner(QString("V-%1").arg(i), "Ana");
        // The highest key of all, so it would head the listing if inactive owners were let in.
        addOwner("V-99", "Baja", "inactivo");
        login();
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        QStringList expected;
        for (int i = 21; i > 11; --i)
            expected << QString("V-%1").arg(i);
        QCOMPARE(gridColumn(w, 0), expected);
        QCOMPARE(grid(w)->model()->headerData(8, Qt::Horizontal).toString(), QString("NOTA"));
    }

    void searchWordsAreMatchedAsTyped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("quote in a name") << "Nombre"
                                         << "O'Br" << QStringList{"V-3"};
        // As an SQL wildcard, "%" would match all four owners and "_" likewise. Taken as plain
        // characters, each finds the single key that contains it.
        QTest::newRow("percent in a key") << "Cédula"
                                          << "%" << QStringList{"V-5%"};
        QTest::newRow("underscore in a key") << "Cédula"
                                             << "_" << QStringList{"J_7"};
        QTest::newRow("key contains") << "Cédula"
                                      << "5" << QStringList{"V-5%", "V-55"};
        QTest::newRow("surname begins") << "Apellido"
                                        << "Pé" << QStringList{"J_7", "V-3", "V-5%"};
        // Unlike the listing Buscar opens with, which shows active owners only, a search also
        // brings up inactive ones.
        QTest::newRow("inactive owners are found") << "Nombre"
                                                   << "Baja" << QStringList{"V-55"};
    }
    void searchWordsAreMatchedAsTyped()
    {
        QFETCH(QString, field);
        QFETCH(QString, word);
        QFETCH(QStringList, keys);
        addOwner("V-3", "O'Brien");
        addOwner("V-5%", "Ana");
        addOwner("J_7", "Luis");
        addOwner("V-55", "Baja", "inactivo", "Gómez");
        login();
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        ctl<QComboBox>(w, "BuscarPor")->setCurrentText(field);
        typeIn(w, "Palabra", word);
        QCOMPARE(ctl<QLineEdit>(w, "Palabra")->text(), word);
        QStringList got = gridColumn(w, 0);
        // This test is about which owners are found, not their order, so the keys are sorted here.
        // The lists in the data rows must be written in sorted order, as in J_7, V-3, V-5%.
        got.sort();
        QCOMPARE(got, keys);
    }

    void pickTakesTheRowsOwnKey()
    {
        // A name that is another owner's key: the row clicked is the one loaded.
        addOwner("V-1", "Ana");
        addOwner("V-2", "V-1");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        // The clicked cell holds the text "V-1". If the cell's own text were taken for the key,
        // Ana would be loaded instead of V-2.
        clickCell(w, gridRow(w, 0, "V-2"), 1);
        QCOMPARE(ctl<QLineEdit>(w, "Cedula")->text(), QString("V-2"));
        // Picking an owner switches the window from adding to modifying: bton_modificar is on and
        // Aceptar off, so the pick can't be saved as a new owner.
        QVERIFY(ctl(w, "bton_modificar")->isEnabled());
        QVERIFY(!ctl(w, "Aceptar")->isEnabled());

        typeIn(w, "Nombre", "Eva");
        typeIn(w, "Ocupacion", "Chef");
        typeIn(w, "Direccion", "Av 2");
        press(w, "bton_modificar");
        QCOMPARE(boxes.last().prompt, QString("Propietario Modificado"));
        QCOMPARE(scalar("select nombre from propietarios where cedulapk = 'V-2'").toString(),
                 QString("Eva"));
        QCOMPARE(scalar("select nombre from propietarios where cedulapk = 'V-1'").toString(),
                 QString("Ana"));
    }

    void deleteNeedsAPick()
    {
        addOwner("V-1", "Ana");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Nuevo");
        // Typing the key of an existing owner does not count as a pick, so Eliminar must refuse
        // and the row must stay.
        typeIn(w, "Cedula", "V-1");
        press(w, "Eliminar");
        QCOMPARE(boxes.last().prompt,
                 QString("Para poder eliminar necesita seleccionar un registro"));
        QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        QCOMPARE(scalar("select count(*) from propietarios").toInt(), 1);
        press(w, "Buscar");
        clickCell(w, 0, 0);
        press(w, "Eliminar");
        QCOMPARE(boxes.last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(scalar("select count(*) from propietarios").toInt(), 0);
    }

    // An owner another workstation deleted after the pick: the clerk is told
    // so once, in the words of a row gone, after the question, and the boxes
    // keep the owner shown.
    void anOwnerDeletedElsewhereIsToldOnce()
    {
        addOwner("V-1", "Ana");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        clickCell(w, 0, 0);
        TestDatabases::exec("delete from propietarios where cedulapk = 'V-1'");
        // Taken after the pick so that only the boxes raised by Eliminar are counted: index antes
        // is the question and the one after it the message.
        const int antes = boxes.count();
        press(w, "Eliminar");
        QCOMPARE(boxes.count(), antes + 2);
        QCOMPARE(boxes.boxes().at(antes).prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes.last().prompt,
                 QString("No se encontró la fila para actualizar: otro usuario la modificó o la "
                         "eliminó."));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        QCOMPARE(ctl<QLineEdit>(w, "Cedula")->text(), QString("V-1"));
    }

    void priceLevelIsLockedButForAdmin_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<int>("stored");
        QTest::newRow("Admin") << "Admin" << 3;
        QTest::newRow("Medico") << "Medico" << 1;
        // The level is compared with its case: "admin" is not "Admin", so the typed 3 is ignored
        // and the price level stays at 1.
        QTest::newRow("admin, other case") << "admin" << 1;
    }
    void priceLevelIsLockedButForAdmin()
    {
        QFETCH(QString, nivel);
        QFETCH(int, stored);
        login(nivel);
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Nuevo");
        fillOwner(w, "V-7");
        auto *precios = ctl<QComboBox>(w, "Combo_Precios");
        precios->setFocus();
        precios->lineEdit()->selectAll();
        // Typed through the keyboard because that is what the lock has to stop; text set by code
        // could get past it. The selection made just before lets the 3 replace the value already
        // there.
        typeText(precios->lineEdit(), "3");
        press(w, "Aceptar");
        QCOMPARE(scalar("select tipo_precio from propietarios").toInt(), stored);
    }

    // A key pasted from a spreadsheet or another program is the key the
    // sale, the quotation and the credit note build from the letter and the
    // number: one owner, whichever way the key came.
    void aPastedKeyIsTheOneTheDocumentsLookFor_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("tab after") << "V-777\t";
        QTest::newRow("line break after") << "V-777\r\n";
        QTest::newRow("non-breaking space") << "V-\u00a0777";
        QTest::newRow("blank and lower case") << " v-7 77 ";
        // The literal is cut after "\x1b" and "\x00" because a \x escape takes in all the hex
        // digits that follow, so "\x1b7" would be read as one character. withNul is needed to
        // carry the text past its NUL.
        QTest::newRow("control characters") << withNul("V-\x1b"
                                                       "7\x00"
                                                       "7\u202e"
                                                       "7");
    }
    void aPastedKeyIsTheOneTheDocumentsLookFor()
    {
        QFETCH(QString, pasted);
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Nuevo");
        fillOwner(w, "X");
        pasteIn(w, "Cedula", pasted);
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, QString("Nuevo Propietario agregado"));
        const QString fromTheSale = Cajas::claveCliente("V", "777");
        // Checked against the plain text first, so that the window and claveCliente can't pass by
        // agreeing on the same wrong key.
        QCOMPARE(fromTheSale, QString("V-777"));
        QCOMPARE(scalar("select group_concat(cedulapk) from propietarios").toString(), fromTheSale);
        // The same person pasted again is the owner there is.
        closeAll();
        login();
        // Emptied so that the last box can only come from the second attempt, not from the notice
        // of the first.
        boxes.clear();
        w = open("Add_Propietarios");
        press(w, "Nuevo");
        fillOwner(w, "X");
        pasteIn(w, "Cedula", "V-777\u00a0");
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, QString(" El número de cédula ya exíste en otro registro"));
        QCOMPARE(scalar("select count(*) from propietarios").toInt(), 1);
    }

    // What a person cannot type is not stored: control characters and
    // direction overrides pasted into a single-line box go, and in a
    // multi-line box all but the line breaks go.
    void pastedControlCharactersAreNotStored_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored");
        // Characters are dropped one by one, not as a whole escape sequence: ESC goes, but the
        // printable "[31m" behind it stays in the name.
        QTest::newRow("name: NUL, ESC, BEL")
            << "Nombre"
            << "nombre" << withNul("Rex\0\x1b[31m\x07") << "Rex[31m";
        QTest::newRow("e-mail: NUL") << "Email"
                                     << "email" << withNul("a\0b@c") << "ab@c";
        QTest::newRow("telephone: DEL, C1, tab") << "Telefono"
                                                 << "telf_cel"
                                                 << "0414\u007f-\u009b12\t3"
                                                 << "0414-12 3"; // a tab is a blank
        QTest::newRow("surname: direction overrides")
            << "Apellido"
            << "apellido"
            << "\u202eR\u202aoj\u202bas\u202c\u202d\u2066\u2067\u2068\u2069"
            << "Rojas";
        // Only the line feeds survive as breaks: the tab after the first becomes a blank, and
        // U+0085, a control character too, is dropped.
        QTest::newRow("notes: line breaks kept") << "Notas"
                                                 << "notas"
                                                 << "uno\n\tdos\x1b\u202e\ntres\u0085"
                                                 << "uno\n dos\ntres"; // a pasted tab a blank
        QTest::newRow("address: line breaks kept") << "Direccion"
                                                   << "direccionh"
                                                   << "Calle\x07 1\nPiso 2"
                                                   << "Calle 1\nPiso 2";
        // Adds the shared paste cases to the surname box; each brings its own pasted text and the
        // text expected in the table.
        for (const auto &c : Pegados::casos(45, false))
            QTest::addRow("surname, %s", c.nombre) << "Apellido"
                                                   << "apellido" << c.pegado << c.guardado;
    }
    void pastedControlCharactersAreNotStored()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Nuevo");
        fillOwner(w, "V-5");
        // Comes after fillOwner, so the pasted text replaces the good value in the box under test
        // and the other required boxes stay filled.
        pasteIn(w, box, pasted);
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, QString("Nuevo Propietario agregado"));
        // A column name can't be a bound value, so it is joined into the statement; it comes from
        // the data rows above.
        QCOMPARE(scalar("select " + column + " from propietarios").toString(), stored);
    }

    // Another workstation holds the owner's row: the change ends after the
    // lock's wait with the database's error, nothing of it is written, and
    // once the row is let go the same change works.
    void aLockedOwnerEndsTheChangeWithinTheBound()
    {
        addOwner("V-1", "Ana");
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Buscar");
        clickCell(w, gridRow(w, 0, "V-1"), 0);
        typeIn(w, "Ocupacion", "Chef");
        typeIn(w, "Direccion", "Calle 1");
        // A connection of its own is needed: a transaction isn't held up by its own row locks, so
        // a lock taken on the window's connection would not make the change wait.
        QSqlQuery holder(TestDatabases::openExtra("retiene"));
        QVERIFY(holder.exec("start transaction"));
        QVERIFY(holder.exec("select * from propietarios where cedulapk = 'V-1' for update"));
        boxes.clear();
        QElapsedTimer t;
        t.start();
        press(w, "bton_modificar");
        // Read straight after the press, which returns once the change has ended, so it measures
        // the wait for the lock and little else.
        const qint64 ms = t.elapsed();
        // The row is let go before the checks that follow, as a failing one would leave the slot
        // with the lock still held, and the second attempt below needs it free.
        QVERIFY(holder.exec("rollback"));
        QVERIFY2(ms < 1000 + Holgura::cargaMs,
                 qPrintable(QString("the change waited %1 ms for the held row").arg(ms)));
        QVERIFY2(
            boxes.last().prompt.endsWith("otro usuario tiene ocupados los registros; espere un "
                                         "momento y vuelva a intentarlo (Error 1205)"),
            qPrintable(boxes.last().prompt));
        QCOMPARE(scalar("select ocupacion from propietarios").toString(), QString());
        boxes.clear();
        press(w, "bton_modificar");
        QCOMPARE(boxes.last().prompt, QString("Propietario Modificado"));
        QCOMPARE(scalar("select ocupacion from propietarios").toString(), QString("Chef"));
    }

    // The server ended the window's connection (a restart, a KILL): the next
    // write opens it again and is stored, with no box but the window's own.
    void aWriteAfterTheConnectionWasKilledIsStored()
    {
        login();
        ScriptedBoxes boxes;
        QWidget *w = open("Add_Propietarios");
        press(w, "Nuevo");
        fillOwner(w, "V-3");
        // The connection's id has to be asked over the program's own connection while that is
        // still alive; the kill is then sent through TestDatabases.
        auto r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        r->open("select connection_id()");
        TestDatabases::exec("kill " + r->field(0).toString());
        press(w, "Aceptar");
        // The question and the notice, nothing between them: the reconnection must not raise a box
        // of its own.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("Nuevo Propietario agregado"));
        // Exactly one row: the write must neither be lost with the old connection nor be stored
        // twice when it is sent again.
        QCOMPARE(scalar("select count(*) from propietarios where cedulapk = 'V-3'").toInt(), 1);
    }
};

// The Q_OBJECT class is declared in a .cpp, so the code moc generates for it has to be included at
// the end, where the class is already known.
QTEST_MAIN(TstAddPropietarios)
#include "tst_add_propietarios.moc"
