/*
 * Tests the login, splash and about windows end to end: the tests open them through
 * WindowRegistry, type and click with Gui, and check what is left in the session, the shared
 * recordsets and the recorded exit codes. The fixture seeds two users once and replaces both the
 * main window and the program's terminator with recorders, so a good login or an exit can be
 * counted while the process goes on. ScriptedBoxes catches the message boxes and has to exist
 * before the step that may show one. Closed windows are destroyed only when settle() delivers
 * their pending deletes, so checks for a closed window come after it.
 */
#include "Banner.h"
#include "Claves.h"
#include "Compartidos.h"
#include "Core.h"
#include "Gui.h"
#include "Historia.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Programa.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>

namespace {

// Filled by position in brace lists, so the order of the fields matters: login, password, nombre,
// nivel, dato1, dato2, profesion. The id comes last so that most callers can leave it out.
struct User
{
    QString login, password, nombre, nivel, dato1, dato2, profesion;
    int id = 0; // 0: the database gives it
};

// Stores the password as Claves::cifrar gives it, while callers pass the plain text they will
// later type. A failed insert aborts the run through qFatal, since QVERIFY's bare return does not
// fit a function that returns int.
int addUser(const User &u)
{
    QSqlQuery q(TestDatabases::server());
    q.prepare("insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel, dato1, "
              "dato2, profesion) "
              "values (?, ?, ?, ?, ?, ?, ?, ?)");
    // An id of 0 is bound as a null typed Int, so the column's own numbering fills it; 70000 is
    // bound as it stands.
    q.addBindValue(u.id ? QVariant(u.id) : QVariant(QMetaType(QMetaType::Int)));
    // The placeholders are positional, so this list has to keep the column order of the insert
    // above, with the id already bound first.
    for (const QVariant &v :
         {QVariant(u.login), QVariant(Claves::cifrar(u.password)), QVariant(u.nombre),
          QVariant(u.nivel), QVariant(u.dato1), QVariant(u.dato2), QVariant(u.profesion)})
        q.addBindValue(v);
    if (!q.exec())
        qFatal("insert user: %s", qPrintable(q.lastError().text()));
    // Used only for rosa's row, which the database numbers itself.
    return q.lastInsertId().toInt();
}

} // namespace

class TstLogin : public QObject
{
    Q_OBJECT
    QList<int> ended;
    // Goes up each time the registry builds the main window: 1 after an accepted login, 0 after a
    // refused one.
    int mainLoads = 0;

    // Gives null both when the registry returns no window and when the window does not become
    // active, so one QVERIFY in the caller covers both. Activation matters to the tests that go by
    // focus and key strokes.
    QWidget *openLogin()
    {
        QWidget *w = WindowRegistry::show("Form_Login");
        if (w && !QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }
    // Box 0 takes the user name and box 1 the password.
    QLineEdit *box(QWidget *w, int i)
    {
        return Gui::find<QLineEdit>(w, QString("Text_Datos_%1").arg(i));
    }
    QPushButton *button(QWidget *w, const char *name) { return Gui::find<QPushButton>(w, name); }
    // Reads the background colour from the palette, which is where the change of colour on focus
    // shows.
    static QColor base(QWidget *w) { return w->palette().color(QPalette::Base); }
    // A window closed with deleteLater lives until its DeferredDelete event is delivered, and a
    // running test function does not get back to the event loop by itself. The null receiver means
    // the pending deletes of all objects, after which a QPointer to a closed window reads null.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    // Runs once. The databases are set up before the users are inserted, and the callbacks
    // installed here stay in place for all the tests, which is why init() only clears what they
    // have recorded.
    void initTestCase()
    {
        TestDatabases::setUp();
        registerStartupWindows();
        // The main window stands in for itself here: only its showing counts.
        WindowRegistry::registerWindow(
            "MDI_ppal",
            [this] {
                ++mainLoads;
                return new QWidget;
            },
            true);
        // The code is noted instead of the process ending, so a test can read the list afterwards:
        // {0} for a cancel, {1} for a failed start.
        Programa::instalarTerminador([this](int code) { ended << code; });
        TestDatabases::reset({"usuarios"});
        // These two rows are the base that the tests share; a test that needs other users adds
        // them and deletes them again. Pedro's password has a blank inside, so it has to be
        // compared whole.
        addUser({"ana", "Secreto-1", "Ana Pérez", "Medico", "MS-11", "CM-22", "Veterinaria"});
        addUser({"Pedro", "clave dos", "Pedro Gil", "Recepcion", "", "", "Asistente"});
    }
    // Also called by hand between the two rounds of loginReadsTheSameForAnyHistory, so it has to
    // work in the middle of a test as well.
    void init()
    {
        ended.clear();
        mainLoads = 0;
        Module_variable::limpiar();
    }
    // The windows go first, then their pending deletes, and the connections last, so that no
    // window is destroyed after its database has been closed under it.
    void cleanup()
    {
        WindowRegistry::unloadAll();
        settle();
        Modulo_Abrir::cerrarTodo();
    }
    // The terminator's lambda captures this, so it is taken out before the test object goes away.
    void cleanupTestCase()
    {
        Programa::quitarTerminador();
        TestDatabases::reset({"usuarios"});
    }

    void loginWindowAsItLoads()
    {
        ScriptedBoxes boxes;
        QWidget *w = openLogin();
        QVERIFY(w);
        QVERIFY(w->isWindow());
        QCOMPARE(w->windowTitle(), QString("ACCESO AL SISTEMA"));
        // Loading opened both databases and the login's recordsets.
        QVERIFY(Compartidos::usuarios()->isOpen());
        // Usuarios alone would not show that the second database opened too.
        QVERIFY(Compartidos::rptGrafico()->isOpen());
        auto *banner = Gui::find<Banner>(w, "Flash_Password");
        QVERIFY(banner);
        QCOMPARE(banner->movie(), QCoreApplication::applicationDirPath() + "/Flash/password.swf");
        QVERIFY(!banner->showsPicture()); // no such file here: the plain strip, no error
        QCOMPARE(box(w, 1)->echoMode(), QLineEdit::Password);
        // The echo mode hides the text but does not say with which character; that comes from the
        // style, which is asked with the box itself so that a style set on this one widget counts.
        QCOMPARE(box(w, 1)->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                               box(w, 1)),
                 int('*'));
        QCOMPARE(boxes.count(), 0);
    }

    // The login reads the user and the settings, not the clinic's history:
    // it sends as much after 200 invoices as after 2,000, and little.
    void loginReadsTheSameForAnyHistory()
    {
        ScriptedBoxes boxes;
        QList<Historia::Envio> envios;
        // Each round fills the history, logs in as ana and measures. Round one, with 200 invoices,
        // becomes envios[0] and round two, with 2,000, envios[1].
        for (int n : {200, 2000}) {
            Historia::llenar(n);
            QWidget *w = openLogin();
            QVERIFY(w);
            Gui::type(box(w, 0), "ana");
            Gui::type(box(w, 1), "Secreto-1");
            Gui::click(button(w, "Command1"));
            settle();
            QCOMPARE(sesion().Nombre_Usuario, QString("Ana Pérez"));
            // All the server connection sent since the login opened it, less
            // the reading's own share.
            const Historia::Envio primera = Historia::enviado();
            // Asking for the count sends something too, so two readings in a row give the cost of
            // one. If the login sent 40 statements and a reading adds 3, primera is 43 and segunda
            // 46, and 43 - (46 - 43) leaves 40.
            const Historia::Envio segunda = Historia::enviado();
            envios << primera - (segunda - primera);
            // QtTest calls these two only around the whole test function. Without them here the
            // second round would go on over the first one's connection, and its count would
            // include the first login.
            cleanup();
            init();
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(envios[1].sentencias, envios[0].sentencias);
        QCOMPARE(envios[1].bytes, envios[0].bytes);
        // Equal counts alone would also pass if both logins read something large that does not
        // grow, so the size has a ceiling of its own.
        QVERIFY2(envios[1].bytes < 100000, qPrintable(QString::number(envios[1].bytes)));
        // Takes the invented history out again; usuarios is not in the list, since later tests
        // still need its two rows.
        TestDatabases::reset({"facturas", "ventas", "pagos", "libro_ventas", "propietarios",
                              "mascotas", "venta_productos", "inventario_fiscal",
                              "servicios_proveedores"});
    }

    void loginTable_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("nombre"); // empty: refused
        QTest::newRow("exact pair") << "ana"
                                    << "Secreto-1"
                                    << "Ana Pérez";
        QTest::newRow("second user") << "Pedro"
                                     << "clave dos"
                                     << "Pedro Gil";
        // MySQL collations often take Ana and ana as equal and ignore trailing blanks, so these
        // rows fail if the comparison is left to a plain SQL equality.
        QTest::newRow("name in another case") << "Ana"
                                              << "Secreto-1"
                                              << "";
        QTest::newRow("name with leading blank") << " ana"
                                                 << "Secreto-1"
                                                 << "";
        QTest::newRow("name with trailing blank") << "ana "
                                                  << "Secreto-1"
                                                  << "";
        QTest::newRow("password in another case") << "ana"
                                                  << "secreto-1"
                                                  << "";
        QTest::newRow("password with trailing blank") << "ana"
                                                      << "Secreto-1 "
                                                      << "";
        // Both texts exist in the table but in different rows: name and password have to match in
        // the same one.
        QTest::newRow("another user's password") << "ana"
                                                 << "clave dos"
                                                 << "";
        QTest::newRow("unknown user") << "luis"
                                      << "Secreto-1"
                                      << "";
        QTest::newRow("empty password") << "ana"
                                        << ""
                                        << "";
    }
    // The expected name chooses the path: with one, the login has to close and load the main
    // window; with an empty one, it has to stay open with one message and an untouched session.
    void loginTable()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, nombre);
        ScriptedBoxes boxes;
        QWidget *w = openLogin();
        QVERIFY(w);
        // The raw pointer w would dangle once the window is deleted; this one turns null and can
        // be tested.
        QPointer<QWidget> login_ = w;
        Gui::type(box(w, 0), login);
        Gui::type(box(w, 1), password);
        Gui::click(button(w, "Command1"));
        settle();
        if (!nombre.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
            QVERIFY(!login_); // closed
            QCOMPARE(mainLoads, 1);
            QVERIFY(WindowRegistry::find("MDI_ppal")->isVisible());
            QCOMPARE(sesion().Nombre_Usuario, nombre);
            QVERIFY(ended.isEmpty()); // closing after a good login is no end
            return;
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("La contraseña no es válida. Vuelva a intentarlo"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Inicio de sesión"));
        // The order counts: w is followed only once login_ has shown that the window still exists.
        QVERIFY(login_ && w->isVisible());
        QCOMPARE(mainLoads, 0);
        QCOMPARE(sesion().Nombre_Usuario, QString());
        // The password box has the focus with its text selected; the name stays.
        QCOMPARE(w->focusWidget(), box(w, 1));
        // For the empty password both sides are empty, so the same check holds for that row.
        QCOMPARE(box(w, 1)->selectedText(), password);
        // The name is kept exactly as typed, blanks included: "ana " is still "ana " after the
        // refusal.
        QCOMPARE(box(w, 0)->text(), login);
        QCOMPARE(Compartidos::usuarios()->position(), 0); // back on the first row
        QVERIFY(ended.isEmpty());

        // Another attempt replaces the selected password.
        if (login == "ana") {
            // Plain key strokes, so the result depends on the selection: with it, "secreto-1"
            // gives way to "Secreto-1"; without it, the box would hold "secreto-1Secreto-1". Only
            // the rows with the name ana get here, because for them the right password is enough
            // to get in.
            QTest::keyClicks(box(w, 1), "Secreto-1");
            QCOMPARE(box(w, 1)->text(), QString("Secreto-1"));
            Gui::click(button(w, "Command1"));
            settle();
            QCOMPARE(mainLoads, 1);
            // Still the one box from the first attempt, so the second went through without a
            // message.
            QCOMPARE(boxes.count(), 1);
        }
    }

    // Another workstation changes a password or deletes a user while this
    // one stands at the login: Accept goes by the row as it is now.
    void acceptReadsTheUserAsItIsNow_data()
    {
        // The change column picks the statement run behind the login's back, and password is what
        // is typed afterwards. The old password has to fail and the new one to work, though the
        // login opened when the old one was stored.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("password changed, the old one") << "password"
                                                       << "Viejo-1" << false;
        QTest::newRow("password changed, the new one") << "password"
                                                       << "Nuevo-2" << true;
        QTest::newRow("user deleted") << "delete"
                                      << "Viejo-1" << false;
    }
    // The order is the point here: rosa exists before the login loads, her row changes while the
    // window is open, and only then are name and password typed and accepted.
    void acceptReadsTheUserAsItIsNow()
    {
        QFETCH(QString, change);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        // Clears a row that a run stopped halfway may have left, which would give two users with
        // the same login.
        TestDatabases::exec("delete from usuarios where login = 'rosa'");
        const int id = addUser({"rosa", "Viejo-1", "Rosa Díaz", "Admin", "", "", ""});
        ScriptedBoxes boxes;
        QWidget *w = openLogin();
        QVERIFY(w);
        QSqlQuery other(TestDatabases::server()); // the other workstation
        if (change == "password") {
            // The name changes along with the password, so the session tells which reading it was
            // filled from: "Rosa D." is the row as it is now, "Rosa Díaz" the one read at loading.
            other.prepare(
                "update usuarios set clave = ?, nombre_usuario = 'Rosa D.' where id_usuario = ?");
            other.addBindValue(Claves::cifrar("Nuevo-2"));
            other.addBindValue(id);
        } else {
            other.prepare("delete from usuarios where id_usuario = ?");
            other.addBindValue(id);
        }
        QVERIFY(other.exec());
        Gui::type(box(w, 0), "rosa");
        Gui::type(box(w, 1), password);
        Gui::click(button(w, "Command1"));
        settle();
        QCOMPARE(mainLoads, accepted ? 1 : 0);
        QCOMPARE(boxes.count(), accepted ? 0 : 1);
        QCOMPARE(sesion().Nombre_Usuario, accepted ? QString("Rosa D.") : QString());
        // The shared recordset was read afresh too.
        bool seen = false;
        RecordsetPtr usuarios = Compartidos::usuarios();
        for (usuarios->moveFirst(); !usuarios->eof(); usuarios->moveNext())
            seen = seen || usuarios->field("login").toString() == "rosa";
        // The deleted user is the case that tells a fresh reading from an old one; in the two
        // password rows rosa is in the table before and after.
        QCOMPARE(seen, change != "delete");
        TestDatabases::exec("delete from usuarios where login = 'rosa'");
    }

    void sessionTakesTheSixValuesOfTheMatchingRow()
    {
        TestDatabases::exec("delete from usuarios where login = 'vet'");
        // A number beyond 16 bits, a level in lower case, empty columns.
        addUser({"vet", "x1", "Dra. Ruiz", "medico", "MSAS 9", "CMVEM 7", "Cirujana", 70000});
        // Only login and clave are given, so the other columns keep what the table puts there by
        // default and the id is numbered by the database.
        TestDatabases::exec("insert into usuarios (login, clave) values ('sinDatos', '" +
                            Claves::cifrar("y2") + "')");
        ScriptedBoxes boxes;
        sesion().Id_Mascota = 12; // hand-offs are not the login's
        QWidget *w = openLogin();
        Gui::type(box(w, 0), "vet");
        Gui::type(box(w, 1), "x1");
        Gui::click(button(w, "Command1"));
        // Bound by reference, so the checks after the second login read the session through it
        // too.
        const Module_variable &s = sesion();
        QCOMPARE(s.Nombre_Usuario, QString("Dra. Ruiz"));
        QCOMPARE(s.Nivel_Usuario, QString("medico"));
        // Cut to 16 bits, 70000 would come out as 4464 (70000 - 65536).
        QCOMPARE(s.Id_Usuario, 70000);
        QCOMPARE(s.Dato1_Usuario, QString("MSAS 9"));
        QCOMPARE(s.Dato2_Usuario, QString("CMVEM 7"));
        QCOMPARE(s.Profesion_Usuario, QString("Cirujana"));
        QCOMPARE(s.Id_Mascota, 12);
        settle();

        // A row whose copied columns are empty gives empty texts.
        Module_variable::limpiar();
        // The first login window has been destroyed by settle() and the session cleared, so
        // nothing of the vet's login can pass for a result of this one.
        w = openLogin();
        Gui::type(box(w, 0), "sinDatos");
        Gui::type(box(w, 1), "y2");
        Gui::click(button(w, "Command1"));
        QCOMPARE(s.Nombre_Usuario, QString());
        QCOMPARE(s.Nivel_Usuario, QString());
        // Empty texts would look the same if no row had been copied; the positive id shows that
        // one was.
        QVERIFY(s.Id_Usuario > 0);
        QCOMPARE(boxes.count(), 0);
        TestDatabases::exec("delete from usuarios where login in ('vet', 'sinDatos')");
    }

    // With no row at all, Accept neither refuses nor admits: no box, no main window, no exit, and
    // the login stays on screen.
    void emptyUsuariosDoesNothing()
    {
        TestDatabases::exec("create table if not exists usuarios_guardados like usuarios");
        // The side table may be left from a run that stopped halfway; emptied first, it cannot
        // give the same users back twice.
        TestDatabases::exec("delete from usuarios_guardados");
        TestDatabases::exec("insert into usuarios_guardados select * from usuarios");
        TestDatabases::exec("delete from usuarios");
        ScriptedBoxes boxes;
        QWidget *w = openLogin();
        Gui::type(box(w, 0), "ana");
        Gui::type(box(w, 1), "Secreto-1");
        Gui::click(button(w, "Command1"));
        // Put back before the first check, because a failed QCOMPARE leaves the function at once
        // and the later tests would find no users.
        TestDatabases::exec("insert into usuarios select * from usuarios_guardados");
        TestDatabases::exec("drop table usuarios_guardados");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(mainLoads, 0);
        QVERIFY(w->isVisible());
        QVERIFY(ended.isEmpty());
    }

    void enterBackspaceChainAndColours()
    {
        ScriptedBoxes boxes;
        QWidget *w = openLogin();
        QLineEdit *user = box(w, 0), *pass = box(w, 1);
        const QColor focus(169, 216, 248), white(255, 255, 255);
        user->setFocus();
        QCOMPARE(base(user), focus);
        QCOMPARE(base(pass), white);

        QTest::keyClicks(user, "ana");
        // Set from code while the focus is in the other box, so the selection checked below can
        // only come from moving on with Enter.
        pass->setText("viejo");
        Gui::enter(user);
        QCOMPARE(w->focusWidget(), pass);
        QCOMPARE(pass->selectedText(), QString("viejo"));
        QCOMPARE(base(pass), focus);
        QCOMPARE(base(user), white);

        // Enter in the password box goes to Accept and does not accept.
        Gui::enter(pass);
        QCOMPARE(w->focusWidget(), button(w, "Command1"));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(base(pass), white);

        // Backspace in the empty password box goes back and selects.
        pass->setFocus();
        // Emptied first, because Backspace goes back to the user box only when there is nothing
        // left to delete.
        pass->clear();
        Gui::key(pass, Qt::Key_Backspace);
        QCOMPARE(w->focusWidget(), user);
        QCOMPARE(user->selectedText(), QString("ana"));
        QCOMPARE(user->text(), QString("ana"));
        // Backspace in a box with text just deletes.
        Gui::key(user, Qt::Key_End);
        // The End key has dropped the selection, so one letter goes and "ana" becomes "an"; with
        // the text still selected, Backspace would take it all.
        Gui::key(user, Qt::Key_Backspace);
        QCOMPARE(user->text(), QString("an"));
        QCOMPARE(w->focusWidget(), user);
        // Backspace in the empty user box does nothing more.
        user->clear();
        Gui::key(user, Qt::Key_Backspace);
        QCOMPARE(w->focusWidget(), user);

        // Enter on the focused Accept button accepts.
        Gui::type(user, "ana");
        Gui::enter(user);
        // A wrong password on purpose: the refusal shows that Enter on the button really accepted,
        // and the window stays for the last checks.
        QTest::keyClicks(pass, "mal");
        Gui::enter(pass);
        Gui::enter(button(w, "Command1"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().titulo, QString("Inicio de sesión"));
    }

    // Since the recorder returns where the real exit would not, the same window can be cancelled
    // and then closed, and each way adds its own code 0.
    void cancelOrClosingEndsTheProgram()
    {
        QWidget *w = openLogin();
        Gui::click(button(w, "Command2"));
        QCOMPARE(ended, QList<int>({0}));
        w->close();
        QCOMPARE(ended, QList<int>({0, 0}));
        QCOMPARE(mainLoads, 0);
    }

    void startUpFailureEndsWithoutLogin_data()
    {
        // The text steers the test: its start picks the connection to spoil and its end the part
        // of it. The plain "table" leaves the settings alone and takes a table away instead.
        QTest::addColumn<QString>("what");
        QTest::newRow("server unreachable") << "server socket";
        QTest::newRow("server account refused") << "server password";
        QTest::newRow("workstation database missing") << "local socket";
        QTest::newRow("a table missing") << "table";
    }
    void startUpFailureEndsWithoutLogin()
    {
        QFETCH(QString, what);
        // Kept untouched, so that the real settings can be written back once the window has been
        // tried.
        const WorkstationSettings good = WorkstationSettings::load();
        WorkstationSettings bad = good;
        // Made from the clock, so finding it in the message could not be a coincidence.
        const QString secret = "Secreto-" + QString::number(QDateTime::currentMSecsSinceEpoch());
        // A reference into bad, so the changes below reach what is saved. The table row lands on
        // bad.local too but changes nothing there.
        ConnectionSettings &c = what.startsWith("server") ? bad.server : bad.local;
        if (what.endsWith("socket"))
            c.socket = TestDatabases::configHome() + "/nadie.sock";
        // The socket rows get the secret as well, though they fail before any password is checked,
        // so that the search for it in the message means something for them too.
        if (what != "table")
            c.password = secret;
        QVERIFY(bad.save());
        if (what == "table")
            TestDatabases::exec("rename table tiempos to tiempos_fuera");

        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("Form_Login");
        // The table and the settings are put back before any check can leave the function, or all
        // later tests would start broken.
        if (what == "table")
            TestDatabases::exec("rename table tiempos_fuera to tiempos");
        QVERIFY(good.save());

        QVERIFY(!w);
        QVERIFY(!WindowRegistry::find("Form_Login"));
        // The registry could have forgotten a window that is still on screen, so the application's
        // own list is searched as well.
        for (QWidget *tl : QApplication::topLevelWidgets())
            QVERIFY2(!tl->isVisible() || tl->objectName() != "Form_Login", "no login window");
        QCOMPARE(ended, QList<int>({1}));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().estilo, 16);
        // MySQL's own numbers: 1045 is access denied, 1146 a table that does not exist and 2002 a
        // socket that cannot be reached, which covers both socket rows.
        const QString expectedNumber = what == "server password" ? "1045"
                                       : what == "table"         ? "1146"
                                                                 : "2002";
        // A connection that did not open is named with its group, place and account.
        const QString named = what == "table"
                                  ? QString()
                                  : QStringLiteral(" de la conexión [%1] (el socket %2, cuenta %3)")
                                        .arg(what.startsWith("server") ? "server" : "workstation",
                                             c.socket, c.account);
        // Only the beginning and the end are fixed; the database's own wording in between may
        // differ from one server to another.
        QVERIFY2(boxes.last().prompt.startsWith("El programa no pudo abrir la base de datos" +
                                                named + ": ") &&
                     boxes.last().prompt.endsWith("(Error " + expectedNumber + ")"),
                 qPrintable(boxes.last().prompt));
        QVERIFY(!boxes.last().prompt.contains(secret));
        QCOMPARE(mainLoads, 0);
    }

    void splashHandsOverAfterFourSeconds()
    {
        ScriptedBoxes boxes;
        QWidget *s = WindowRegistry::show("frmSplash");
        QVERIFY(s && s->isWindow());
        QPointer<QWidget> splash = s;
        QCOMPARE(Gui::find<QLabel>(s, "Label1")->text(),
                 QString("Sistema para Veterinarias          ....:::  Dovrana 3.6.9 ::::.... "));
        QCOMPARE(Gui::find<QTimer>(s, "Timer1")->interval(), 1000);
        // Timer1 moves the bar once a second and Timer2 ends the splash after four.
        QCOMPARE(Gui::find<QTimer>(s, "Timer2")->interval(), 4000);
        auto *bar = Gui::find<QProgressBar>(s, "ProgressBar1");
        QCOMPARE(bar->maximum(), 4);
        QList<int> seen;
        connect(bar, &QProgressBar::valueChanged, this, [&](int v) { seen << v; });
        QTRY_VERIFY_WITH_TIMEOUT(WindowRegistry::find("Form_Login"), 20000);
        QTRY_VERIFY(!splash);
        QVERIFY(WindowRegistry::find("Form_Login")->isVisible());
        // The fourth tick of Timer1 and the single one of Timer2 fall due together at 4000 ms, so
        // the bar may or may not reach 4 before the splash goes.
        QVERIFY(seen.size() >= 3 && seen.size() <= 4);
        for (int i = 0; i < seen.size(); ++i)
            QCOMPARE(seen[i], i + 1);
        QVERIFY(ended.isEmpty());
    }

    void splashKeyOrFrameClickHandsOverAtOnce_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("key") << true;
        QTest::newRow("frame click") << false;
    }
    void splashKeyOrFrameClickHandsOverAtOnce()
    {
        QFETCH(bool, byKey);
        QWidget *s = WindowRegistry::show("frmSplash");
        QPointer<QWidget> splash = s;
        QVERIFY(QTest::qWaitForWindowExposed(s));
        if (byKey)
            QTest::keyClick(s, Qt::Key_A);
        else
            QTest::mouseClick(Gui::find<QWidget>(s, "Frame1"), Qt::LeftButton);
        // Checked without waiting: the login has to be there by the time the key or click returns.
        QVERIFY(WindowRegistry::find("Form_Login"));
        QVERIFY(WindowRegistry::find("Form_Login")->isVisible());
        settle();
        QVERIFY(!splash);
        // The splash does not come back when its timers would have fired.
        QTest::qWait(1200);
        // The wait is longer than one 1000 ms tick of Timer1, so a tick left over from the closed
        // splash would have shown by now.
        QVERIFY(!WindowRegistry::find("frmSplash"));
        QVERIFY(ended.isEmpty());
    }

    void splashWithTheServerDownShowsNoLogin()
    {
        const WorkstationSettings good = WorkstationSettings::load();
        WorkstationSettings bad = good;
        bad.server.socket = TestDatabases::configHome() + "/nadie.sock";
        QVERIFY(bad.save());
        ScriptedBoxes boxes;
        QWidget *s = WindowRegistry::show("frmSplash");
        QPointer<QWidget> splash = s;
        QTest::keyClick(s, Qt::Key_Space);
        // The key has already tried the login with the bad settings, so the good ones can go back
        // before the checks.
        QVERIFY(good.save());
        settle();
        QCOMPARE(ended, QList<int>({1}));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!WindowRegistry::find("Form_Login"));
        // The splash goes even though no login took its place.
        QVERIFY(!splash);
    }

    void aboutWindow()
    {
        QWidget *w = WindowRegistry::show("frmAbout");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("ACERCA DE ....::::  Dovrana  ::::.... "));
        QCOMPARE(Gui::find<QLabel>(w, "Label1")->text(),
                 QString("....::::  Dovrana 3.6.9  ::::.... "));
        QCOMPARE(Gui::find<QLabel>(w, "lblTitle")->text(), QString("Sistema de Veterinaria "));
        QVERIFY(Gui::find<QLabel>(w, "Image1"));
        // The window offers no button of any kind, so it is closed by its frame.
        QVERIFY(w->findChildren<QAbstractButton *>().isEmpty());
    }
};

// Makes the main function with a QApplication and runs the private slots in order. The moc file
// has to be included below because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_MAIN(TstLogin)
#include "tst_login.moc"
