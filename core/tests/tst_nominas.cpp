/*
 * Drives the Nominas window through its own controls, then checks the message shown and the rows
 * left in usuarios. The helpers find controls by name, send keys and click; the tests combine them
 * with ScriptedBoxes, which records the prompts. Before each case init leaves a single user, luis
 * with identity number 100, so a count of 1 means nothing was added and 2 means one user was. One
 * test carries on into the login window to show that a saved password is accepted there.
 */
#include "Claves.h"
#include "Core.h"
#include "Gui.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Pegados.h"
#include "Programa.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// A missing control ends the whole run through qFatal, so callers can use the result without a
// null check.
QWidget *ctl(QWidget *w, const QString &name)
{
    QWidget *c = Gui::find(w, name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// Works for line edits; the combo box text_nivel has to be reached through its own cast.
QString text(QWidget *w, const QString &name)
{
    return qobject_cast<QLineEdit *>(ctl(w, name))->text();
}

// Sends key events instead of setting the text, so the control's key handling takes part as it
// does for a person. The old content is selected first, so the first key replaces it. An empty
// text sends no key and leaves the content as it was.
void typeIn(QWidget *w, const QString &name, const QString &t)
{
    QWidget *c = ctl(w, name);
    c->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(c))
        e->selectAll();
    for (const QChar ch : t) {
        // Qt's key codes for Latin letters are those of the capitals, so 'a' is sent as key 65;
        // the event's text still carries the letter in its typed case.
        const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c, &press);
    }
}

void press(QWidget *w, const QString &name)
{
    Gui::click(qobject_cast<QAbstractButton *>(ctl(w, name)));
}

// Clicks the cell of the row whose column `by` (0: CEDULA, 2: LOGIN) reads the text.
void clickRowOf(QWidget *w, const QString &cedula, int column, int by = 0)
{
    auto *g = qobject_cast<QTableView *>(ctl(w, "RejaConsulta"));
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        // The first matching row wins, so the column must tell the users apart: where two share an
        // identity number, search by login.
        if (g->model()->index(r, by).data().toString() != cedula)
            continue;
        const QModelIndex i = g->model()->index(r, column);
        // A row outside the visible area has its rectangle outside the viewport, and the click
        // would miss it.
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        return;
    }
    // QFAIL records the failure and returns from this helper alone; the calling test goes on to
    // its next line.
    QFAIL("row not listed");
}

// A new user typed in, as a person does after Nuevo.
void typeUser(QWidget *w, const QString &cedula, const QString &login, const QString &password,
              const QString &repetition)
{
    // Aceptar is left to the caller, so a test can fill or change further boxes before saving. The
    // level is not touched here.
    press(w, "Nuevo");
    typeIn(w, "Cedula", cedula);
    typeIn(w, "Nombre", "Ana Rojas");
    typeIn(w, "Profesion", "Veterinaria");
    typeIn(w, "Direccion", "Calle 1");
    typeIn(w, "Login", login);
    typeIn(w, "Password", password);
    typeIn(w, "RepPassword", repetition);
}

QVariant scalar(const QString &sql)
{
    return TestDatabases::scalar(sql);
}

// Prompts are compared to the letter, so the leading space counts.
const QString duplicado =
    QStringLiteral(" El número de cédula o el login ya exísten en otro registro");
const QString ciRefused =
    QStringLiteral("Ha ocurrido un error, la CI debe empezar por un número de hasta 18 cifras");

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of its data, so no
// case sees the users saved by another.
class TstNominas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerUserWindows();
    }
    void init()
    {
        TestDatabases::reset({"usuarios"});
        QSqlQuery q(TestDatabases::server());
        q.prepare("insert into usuarios (login, clave, cedula, nombre_usuario, nivel) values "
                  "('luis', ?, 100, 'Luis', 'Medico')");
        // The password is stored in the form Claves produces, as the window's own saves are
        // expected to be, and not as plain text.
        q.addBindValue(Claves::cifrar("secreta"));
        QVERIFY(q.exec());
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup()
    {
        // Windows go first, then their pending deletions, and the databases last, so that no
        // window waiting for deletion outlives the connections.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
    }

    void newUsers_data()
    {
        QTest::addColumn<QString>("cedula");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("repetition");
        QTest::addColumn<QString>("message");
        // Rows in usuarios after the attempt, luis included.
        QTest::addColumn<int>("users");
        // The part before the dash is the number: 12-345 is stored as 12.
        QTest::newRow("saved") << "12-345"
                               << "ana"
                               << "clave1"
                               << "Nuevo Usuario agregado" << 2;
        QTest::newRow("repetition differs")
            << "12"
            << "ana"
            << "clave2"
            << "Ha ocurrido un error, Repita el Password correctamente" << 1;
        QTest::newRow("identity number taken") << "100"
                                               << "ana"
                                               << "clave1" << duplicado << 1;
        // Cut at the dash, 100-7 becomes 100, which luis already has.
        QTest::newRow("identity number taken before a dash") << "100-7"
                                                             << "ana"
                                                             << "clave1" << duplicado << 1;
        QTest::newRow("login taken") << "12"
                                     << "luis"
                                     << "clave1" << duplicado << 1;
        // Logins that differ in case are different users, so Luis can be added beside luis.
        QTest::newRow("login in other case") << "12"
                                             << "Luis"
                                             << "clave1"
                                             << "Nuevo Usuario agregado" << 2;
        QTest::newRow("eighteen digits") << "999999999999999999"
                                         << "ana"
                                         << "clave1"
                                         << "Nuevo Usuario agregado" << 2;
        // This value would still fit a signed 64-bit integer, whose largest is
        // 9223372036854775807; it is refused by its count of digits, not by overflow.
        QTest::newRow("nineteen digits") << "1000000000000000000"
                                         << "ana"
                                         << "clave1" << ciRefused << 1;
        // Far beyond any integer type, and still answered with the same message as nineteen
        // digits.
        QTest::newRow("a hundred digits") << QString(100, '9') << "ana"
                                          << "clave1" << ciRefused << 1;
        // Nothing stands before the dash, so there is no number to store.
        QTest::newRow("no number first") << "-12"
                                         << "ana"
                                         << "clave1" << ciRefused << 1;
    }
    void newUsers()
    {
        QFETCH(QString, cedula);
        QFETCH(QString, login);
        QFETCH(QString, repetition);
        QFETCH(QString, message);
        QFETCH(int, users);
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("Nominas");
        typeUser(w, cedula, login, "clave1", repetition);
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, message);
        QCOMPARE(scalar("select count(*) from usuarios").toInt(), users);
        // This test has to come first: ciRefused also begins with "Ha ocurrido", but it keeps the
        // passwords, while a wrong repetition empties both. The duplicate message begins with a
        // space and so enters neither branch.
        if (message == ciRefused) {
            QCOMPARE(text(w, "Cedula"), cedula); // the boxes stay for the correction
            QCOMPARE(text(w, "Password"), QString("clave1"));
        } else if (message.startsWith("Ha ocurrido")) {
            QCOMPARE(text(w, "Password"), QString());
            QCOMPARE(text(w, "RepPassword"), QString());
            QCOMPARE(text(w, "Login"), login);
        }
        // A count of 2 means the user was saved. The expected number is worked out as the window
        // should do it: section takes "12" from "12-345", and the whole text where there is no
        // dash.
        if (users == 2)
            QCOMPARE(
                scalar("select cedula from usuarios where login = '" + login + "'").toLongLong(),
                cedula.section('-', 0, 0).toLongLong());
    }

    // A user's profession stores what a person can type of what was pasted.
    void aPastedProfessionIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(45, false); }
    void aPastedProfessionIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("Nominas");
        typeUser(w, "12", "ana", "clave1", "clave1");
        Pegados::pegar(ctl(w, "Profesion"), pegado);
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, QString("Nuevo Usuario agregado"));
        // Reads the column and not the box, since what counts is the text that reaches the
        // database.
        QCOMPARE(scalar("select profesion from usuarios where login = 'ana'").toString(), guardado);
    }

    // The fixed commission: one number from 0 to 100, decimal comma, that
    // the column holds; anything else is refused before anything is asked
    // or stored.
    void fixedPercentIsBounded_data()
    {
        QTest::addColumn<QString>("porcentaje");
        QTest::addColumn<double>("guardado"); // -1: refused
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("negative") << "-2" << -1.0;
        // The nearest value above the limit with two decimals; 100 itself is accepted further
        // down.
        QTest::newRow("above 100") << "100,01" << -1.0;
        QTest::newRow("with its sign") << "12%" << -1.0;
        QTest::newRow("trailing letters") << "5abc" << -1.0;
        // One comma is the decimal sign; a second one makes the text more than one number.
        QTest::newRow("several numbers") << "5,5,5" << -1.0;
        // Read as a floating-point literal this would be 100 and within range, so the refusal
        // concerns the way it is written.
        QTest::newRow("an exponent") << "1e2" << -1.0;
        QTest::newRow("five decimals") << "1,00005" << -1.0;
        QTest::newRow("below one") << "0,5" << 0.5;
        QTest::newRow("all of it") << "100" << 100.0;
        // An empty box counts as 0 and is not an error. As typeIn sends no keys for it, the box
        // holds what it had after Nuevo.
        QTest::newRow("empty") << "" << 0.0;
    }
    void fixedPercentIsBounded()
    {
        QFETCH(QString, porcentaje);
        QFETCH(double, guardado);
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("Nominas");
        typeUser(w, "200", "eva", "uno", "uno");
        typeIn(w, "Text_PF", porcentaje);
        press(w, "Aceptar");
        // Zero is a valid stored value, so the refused cases are marked by a negative number and
        // the comparison includes 0.
        if (guardado >= 0) {
            QCOMPARE(boxes.last().prompt, QString("Nuevo Usuario agregado"));
            QCOMPARE(scalar("select pfijo from usuarios where login = 'eva'").toDouble(), guardado);
            return;
        }
        // A single box shows that the refusal came before any other question or message.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("Ha ocurrido un error, el % Fijo debe ser un número de 0 a 100, con "
                         "coma decimal (por ejemplo 12,5)"));
        QCOMPARE(scalar("select count(*) from usuarios").toInt(), 1);
        QCOMPARE(text(w, "Text_PF"), porcentaje); // the boxes stay for the correction
        QCOMPARE(text(w, "Password"), QString("uno"));
    }

    void aSavedUserLogsIn()
    {
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("Nominas");
        typeUser(w, "555", "rosa", "Tres tigres", "Tres tigres");
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, QString("Nuevo Usuario agregado"));
        // The Nominas window goes away first, so the login has to work from what was saved.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The login window of the program, with the main window standing in.
        registerStartupWindows();
        WindowRegistry::registerWindow(
            "MDI_ppal", [] { return new QWidget; }, true);
        QList<int> ended;
        // Collects the exit codes in a list, so that a request to end the program shows up as a
        // failed check further down and does not stop the test run.
        Programa::instalarTerminador([&ended](int code) { ended << code; });
        Module_variable::limpiar();
        // Drops the prompt of the save, so that the count of 0 below speaks of the login alone.
        boxes.clear();
        QWidget *login = WindowRegistry::show("Form_Login");
        QVERIFY(login);
        typeIn(login, "Text_Datos_0", "rosa");
        typeIn(login, "Text_Datos_1", "Tres tigres");
        press(login, "Command1");
        // A successful login shows no message, opens the main window and fills the session.
        QCOMPARE(boxes.count(), 0);
        QVERIFY(WindowRegistry::find("MDI_ppal"));
        // This is the name typeUser gives to each user it types, not the login.
        QCOMPARE(sesion().Nombre_Usuario, QString("Ana Rojas"));
        QCOMPARE(sesion().Id_Usuario,
                 scalar("select id_usuario from usuarios where login = 'rosa'").toInt());
        QVERIFY(ended.isEmpty());
        // The handler holds a reference to the local list ended, so it must not stay installed
        // once this function is over.
        Programa::quitarTerminador();
        WindowRegistry::unregisterWindow("MDI_ppal");
    }

    void passwordsAreStoredAsSaltedHashes()
    {
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("Nominas");
        for (const QString login : {"ana", "eva"}) {
            // Each user needs an identity number of their own, or the second save would be refused
            // as a duplicate.
            typeUser(w, login == "ana" ? "1" : "2", login, "misma", "misma");
            press(w, "Aceptar");
            QCOMPARE(boxes.last().prompt, QString("Nuevo Usuario agregado"));
        }
        const QString ana = scalar("select clave from usuarios where login = 'ana'").toString();
        const QString eva = scalar("select clave from usuarios where login = 'eva'").toString();
        QVERIFY(!ana.contains("misma"));
        // The same password gives two different stored texts, so equal passwords cannot be
        // recognised by comparing the column.
        QVERIFY(ana != eva);
        QVERIFY(Claves::coincide("misma", ana)); // the login's check
        QVERIFY(Claves::coincide("misma", eva));
        // The check respects case: Misma is not misma.
        QVERIFY(!Claves::coincide("Misma", ana));
    }

    void changeOfAUser()
    {
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("Nominas");
        typeUser(w, "200", "eva", "uno", "uno");
        // Typed with a decimal comma, stored as the number 0.5, and shown with the comma again
        // when the user is picked.
        typeIn(w, "Text_PF", "0,5");
        press(w, "Aceptar");
        QCOMPARE(scalar("select pfijo from usuarios where login = 'eva'").toDouble(), 0.5);

        press(w, "Buscar");
        clickRowOf(w, "200", 1); // the name cell: the row's own user
        QCOMPARE(text(w, "Login"), QString("eva"));
        QCOMPARE(text(w, "Password"), QString()); // the stored hash is never shown
        QCOMPARE(text(w, "Text_PF"), QString("0,5"));

        // The login of another user is refused on a change too.
        typeIn(w, "Login", "luis");
        typeIn(w, "Password", "dos");
        typeIn(w, "RepPassword", "dos");
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, duplicado);

        // Another window re-opens the users before the save.
        Modulo_Abrir::Abrir("usuarios");
        // The refusal left the boxes as they were, so only the login is typed again; the password
        // "dos" from before is the one saved.
        typeIn(w, "Login", "eva2");
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, QString("Usuario Modificado"));
        // Still luis and the changed user: the save updated the picked row and added none.
        QCOMPARE(scalar("select count(*) from usuarios").toInt(), 2);
        QVERIFY(Claves::coincide(
            "dos", scalar("select clave from usuarios where login = 'eva2'").toString()));
        QCOMPARE(scalar("select login from usuarios where cedula = 100").toString(),
                 QString("luis"));
    }

    void pickAndChangeGoByTheUsersNumber()
    {
        // Two users with the same identity number.
        TestDatabases::exec(
            "insert into usuarios (login, clave, cedula, nombre_usuario, nivel) values "
            "('ana', '', 0, 'Ana', 'Recepcion'), ('eva', '', 0, 'Eva', 'Recepcion')");
        // The two rows were inserted after init connected, so the users are opened again before
        // the window lists them.
        Modulo_Abrir::Abrir("usuarios");
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("Nominas");
        press(w, "Buscar");
        auto *g = qobject_cast<QTableView *>(ctl(w, "RejaConsulta"));
        QVERIFY(g->isColumnHidden(10)); // the user's number rides along unseen
        // Both rows show 0 as identity number, so the row is found by its login in column 2, and
        // the click then lands on the cell whose text cannot tell them apart.
        clickRowOf(w, "eva", 0, 2);     // the identity number's cell
        QCOMPARE(text(w, "Login"), QString("eva"));
        QCOMPARE(text(w, "Nombre"), QString("Eva"));
        typeIn(w, "Cedula", "201"); // another user has her 0
        typeIn(w, "Nombre", "Eva Luna");
        typeIn(w, "Profesion", "Asistente");
        typeIn(w, "Direccion", "Calle 2");
        typeIn(w, "Password", "tres");
        typeIn(w, "RepPassword", "tres");
        press(w, "Aceptar");
        QCOMPARE(boxes.last().prompt, QString("Usuario Modificado"));
        // Joins both users into one text, ordered by login so that the result is stable. ana
        // keeping 0 and her name shows that the change reached eva's row alone; an update by
        // identity number 0 would have altered both.
        QCOMPARE(
            scalar(
                "select group_concat(concat_ws(':', login, cedula, nombre_usuario) order by login) "
                "from usuarios where login in ('ana', 'eva')")
                .toString(),
            QString("ana:0:Ana,eva:201:Eva Luna"));
    }

    // The level Admin is guarded on both sides: a Privilegiado session may neither give it nor
    // change a user who has it, whatever the new level. Other levels are open to that session, and
    // an Admin session may do both.
    void onlyAnAdminSavesAnAdmin_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("picked"); // empty: a new user
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("privileged makes an admin") << "Privilegiado"
                                                   << ""
                                                   << "Admin" << false;
        QTest::newRow("privileged raises a user") << "Privilegiado"
                                                  << "luis"
                                                  << "Admin" << false;
        QTest::newRow("privileged lowers an admin") << "Privilegiado"
                                                    << "jefe"
                                                    << "Recepcion" << false;
        QTest::newRow("privileged changes a vet") << "Privilegiado"
                                                  << "luis"
                                                  << "Recepcion" << true;
        QTest::newRow("privileged adds reception") << "Privilegiado"
                                                   << ""
                                                   << "Recepcion" << true;
        QTest::newRow("admin makes an admin") << "Admin"
                                              << ""
                                              << "Admin" << true;
        QTest::newRow("admin lowers an admin") << "Admin"
                                               << "jefe"
                                               << "Medico" << true;
    }
    void onlyAnAdminSavesAnAdmin()
    {
        QFETCH(QString, session);
        QFETCH(QString, picked);
        QFETCH(QString, level);
        QFETCH(bool, allowed);
        TestDatabases::exec("insert into usuarios (login, clave, cedula, nombre_usuario, "
                            "profesion, direccion, nivel) "
                            "values ('jefe', '', 300, 'Jefe', 'Director', 'Calle 3', 'Admin')");
        Modulo_Abrir::Abrir("usuarios");
        // No login takes place here, so the level of the session is set by hand; it has to be in
        // place before Aceptar.
        sesion().Nivel_Usuario = session;
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("Nominas");
        if (picked.isEmpty()) {
            typeUser(w, "200", "eva", "uno", "uno");
        } else {
            // luis has no profession or address from init, so these boxes are filled along with
            // the password before the save. "Cambiada" also makes an unwanted update visible in
            // the comparison below.
            press(w, "Buscar");
            clickRowOf(w, picked, 1, 2);
            typeIn(w, "Profesion", "Cambiada");
            typeIn(w, "Direccion", "Calle 9");
            typeIn(w, "Password", "dos");
            typeIn(w, "RepPassword", "dos");
        }
        auto *nivel = qobject_cast<QComboBox *>(ctl(w, "text_nivel"));
        nivel->setFocus();
        // The combo box is editable; selecting its text makes the typed level replace the current
        // one instead of being added to it.
        nivel->lineEdit()->selectAll();
        QTest::keyClicks(nivel, level);
        // Taken just before Aceptar, to be compared after a refusal. concat_ws skips nulls, so
        // ifnull keeps the place of a missing profession: the text begins as
        // "jefe:Admin:Director,luis:Medico:".
        const QString before =
            scalar("select group_concat(concat_ws(':', login, nivel, ifnull(profesion, '')) "
                   "order by login) from usuarios")
                .toString();
        press(w, "Aceptar");
        if (allowed) {
            QCOMPARE(boxes.last().prompt, picked.isEmpty() ? QString("Nuevo Usuario agregado")
                                                           : QString("Usuario Modificado"));
            // A new user was typed as eva; a picked one keeps the login, so it serves to find the
            // row again.
            QCOMPARE(scalar("select nivel from usuarios where login = '" +
                            (picked.isEmpty() ? "eva" : picked) + "'")
                         .toString(),
                     level);
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString(" No tiene permiso para este modulo"));
            QCOMPARE(boxes.last().titulo, QString("Seguridad del Sistema"));
            // The same query as before, so a changed level, a changed profession or an added user
            // would each show as a difference.
            QCOMPARE(
                scalar("select group_concat(concat_ws(':', login, nivel, ifnull(profesion, '')) "
                       "order by login) from usuarios")
                    .toString(),
                before);
        }
        // The session outlives the window, and the level set here must not carry over to the next
        // case.
        sesion().Nivel_Usuario.clear();
    }
};

QTEST_MAIN(TstNominas)
#include "tst_nominas.moc"
