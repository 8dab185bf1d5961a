/*
 * Tests the window that changes the session user's password, driving it through its text boxes and
 * button against the test database. Each test starts from two fresh users, ana and luis, with the
 * session standing for ana. A table of cases checks which message each input gives and whether the
 * stored password changes. Two further tests cover a session that moves to another user, followed
 * through to the login window, and a user whose row has been deleted.
 */
#include "Claves.h"
#include "Core.h"
#include "Gui.h"
#include "Module_centrar.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Programa.h"
#include "ScriptedBoxes.h"
#include "TestDatabases.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The login also serves as nombre_usuario, which lets the login test recognise luis by the
// session's name. The password is stored through Claves::cifrar(), and a failed insert ends the
// run at once, since no test could mean anything without its users.
int addUser(const QString &login, const QString &password)
{
    QSqlQuery q(TestDatabases::server());
    q.prepare(
        "insert into usuarios (login, clave, nombre_usuario, nivel) values (?, ?, ?, 'Admin')");
    q.addBindValue(login);
    q.addBindValue(Claves::cifrar(password));
    q.addBindValue(login);
    if (!q.exec())
        qFatal("insert user: %s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toInt();
}

// Reads the column from the database on each call, so comparing two calls shows whether the row
// was really written in between.
QString storedClave(int id)
{
    return TestDatabases::scalar(
               QString("select clave from usuarios where id_usuario = %1").arg(id))
        .toString();
}

} // namespace

class TstCambioPass : public QObject
{
    Q_OBJECT
    int ana = 0, luis = 0;
    QList<int> ended;

    QWidget *open()
    {
        QWidget *w = WindowRegistry::show("Cambio_Pass");
        return w;
    }
    static void fill(QWidget *w, const QString &p1, const QString &p2, const QString &p3)
    {
        Gui::type(Gui::find<QLineEdit>(w, "Pass1"), p1);
        Gui::type(Gui::find<QLineEdit>(w, "Pass2"), p2);
        Gui::type(Gui::find<QLineEdit>(w, "Pass3"), p3);
    }
    // "Guargar" is the button's object name as the window spells it; the lookup depends on that
    // spelling.
    static void save(QWidget *w) { Gui::click(Gui::find<QAbstractButton>(w, "Guargar")); }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerStartupWindows();
        // A plain empty widget is registered under the main window's name, so these tests do not
        // build a real one there.
        WindowRegistry::registerWindow(
            "MDI_ppal", [] { return new QWidget; }, true);
        // The function captures `this`, so cleanupTestCase() takes it out again before the test
        // object goes.
        Programa::instalarTerminador([this](int c) { ended << c; });
    }
    void init()
    {
        TestDatabases::reset({"usuarios"});
        ana = addUser("ana", "vieja-1");
        luis = addUser("luis", "de-luis");
        Modulo_Abrir::Conectar_Servidor();
        Module_variable::limpiar();
        // Set after limpiar(), so that clearing the session's values cannot undo it.
        sesion().Id_Usuario = ana;
    }
    void cleanup()
    {
        WindowRegistry::unloadAll();
        // Deferred deletes wait for an event loop that may not run between tests; sending them
        // here destroys the windows before the connections are closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
    }
    void cleanupTestCase()
    {
        Programa::quitarTerminador();
        TestDatabases::reset({"usuarios"});
    }

    void windowAsItOpens()
    {
        QWidget *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("....::: Cambiar Password ::::...."));
        for (const char *n : {"Pass1", "Pass2", "Pass3"}) {
            auto *e = Gui::find<QLineEdit>(w, n);
            QVERIFY(e);
            QCOMPARE(e->echoMode(), QLineEdit::Password);
            QVERIFY(e->text().isEmpty());
            QCOMPARE(e->maxLength(), 32767); // no limit of its own
        }
        // Centred across the screen, its top at 650 twips.
        QCOMPARE(Twips::top(*w), 650.0);
        // The screen's width comes in pixels and is converted, so that both sides of the
        // comparison are in twips.
        const double sw = Twips::desdePixeles(QGuiApplication::primaryScreen()->geometry().width());
        QCOMPARE(Twips::left(*w), Module_centrar::izquierdaCentrada(sw, Twips::width(*w)));
    }

    // ana's password is "vieja-1". Together the rows fix the order of the checks: an empty current
    // password ends silently, then a wrong one is reported, then an empty new or repeated one,
    // then a difference between the two.
    void outcomes_data()
    {
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        QTest::addColumn<QString>("p3");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<bool>("changed");
        QTest::newRow("current empty, others full") << ""
                                                    << "nueva"
                                                    << "nueva"
                                                    << "" << false;
        QTest::newRow("current empty, others differ") << ""
                                                      << "a"
                                                      << "b"
                                                      << "" << false;
        QTest::newRow("current wrong") << "vieja-2"
                                       << "nueva"
                                       << "nueva"
                                       << "El password es incorrecto" << false;
        // Both faults are present here, and the message must be the one for the wrong password.
        QTest::newRow("current wrong before incomplete") << "otra"
                                                         << ""
                                                         << ""
                                                         << "El password es incorrecto" << false;
        // Differs from ana's password in case only, so the current password has to match exactly.
        QTest::newRow("current wrong before mismatch") << "VIEJA-1"
                                                       << "a"
                                                       << "b"
                                                       << "El password es incorrecto" << false;
        // This password is valid for luis: the check must be against the session user's row, not
        // just any user's.
        QTest::newRow("another user's password") << "de-luis"
                                                 << "nueva"
                                                 << "nueva"
                                                 << "El password es incorrecto" << false;
        // "" and "nueva" also differ, yet the missing value is what must be reported, not the
        // mismatch.
        QTest::newRow("new empty") << "vieja-1"
                                   << ""
                                   << "nueva"
                                   << "Datos incompletos" << false;
        QTest::newRow("repeat empty") << "vieja-1"
                                      << "nueva"
                                      << ""
                                      << "Datos incompletos" << false;
        QTest::newRow("differ in case only") << "vieja-1"
                                             << "Nueva"
                                             << "nueva"
                                             << "No coinciden las claves" << false;
        // The trailing blank counts, so the window must not trim what was typed before comparing.
        QTest::newRow("differ by a blank") << "vieja-1"
                                           << "nueva"
                                           << "nueva "
                                           << "No coinciden las claves" << false;
        QTest::newRow("changed") << "vieja-1"
                                 << "nueva clave"
                                 << "nueva clave"
                                 << "" << true;
    }
    void outcomes()
    {
        QFETCH(QString, p1);
        QFETCH(QString, p2);
        QFETCH(QString, p3);
        QFETCH(QString, message);
        QFETCH(bool, changed);
        const QString anaBefore = storedClave(ana), luisBefore = storedClave(luis);
        // Stands ready before the window opens, so a box raised at any point from there on is
        // counted.
        ScriptedBoxes boxes;
        QWidget *w = open();
        fill(w, p1, p2, p3);
        save(w);
        if (message.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, message);
            QCOMPARE(boxes.last().estilo, 16);
            QCOMPARE(boxes.last().titulo, QString("Dovranix"));
        }
        // Checked in every case: an update that reached more than the session user's row would
        // show here.
        QCOMPARE(storedClave(luis), luisBefore);
        if (changed) {
            const QString now = storedClave(ana);
            QVERIFY(now != anaBefore);
            QVERIFY(!now.contains(p2)); // stored as a hash, never the text
            // The new password must be accepted and the old one refused; a changed column alone
            // would not prove that either works.
            QVERIFY(Claves::coincide(p2, now));
            QVERIFY(!Claves::coincide("vieja-1", now));
        } else {
            QCOMPARE(storedClave(ana), anaBefore);
        }
        // The boxes keep their text and the window stays.
        QCOMPARE(Gui::find<QLineEdit>(w, "Pass1")->text(), p1);
        QCOMPARE(Gui::find<QLineEdit>(w, "Pass2")->text(), p2);
        QCOMPARE(Gui::find<QLineEdit>(w, "Pass3")->text(), p3);
        QVERIFY(WindowRegistry::find("Cambio_Pass") == w && w->isVisible());
    }

    void theSessionUsersRowChangesAndTheNewPasswordLogsIn()
    {
        ScriptedBoxes boxes;
        // The session now stands for another user (the consultation window
        // takes over a veterinarian's values): that user's row changes.
        sesion().Id_Usuario = luis;
        QWidget *w = open();
        fill(w, "de-luis", "luis-2", "luis-2");
        save(w);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(Claves::coincide("luis-2", storedClave(luis)));
        // ana's row must still accept her first password, although the session stood for her when
        // the test began.
        QVERIFY(Claves::coincide("vieja-1", storedClave(ana)));
        WindowRegistry::unload("Cambio_Pass");

        // Success is judged by the name the login leaves in the session, so the session must be
        // cleared before the first try or an earlier name could pass for a login.
        auto tryLogin = [&](const QString &password) {
            QWidget *l = WindowRegistry::show("Form_Login");
            if (!l)
                return false;
            Gui::type(Gui::find<QLineEdit>(l, "Text_Datos_0"), "luis");
            Gui::type(Gui::find<QLineEdit>(l, "Text_Datos_1"), password);
            Gui::click(Gui::find<QPushButton>(l, "Command1"));
            return sesion().Nombre_Usuario == "luis";
        };
        Module_variable::limpiar();
        QVERIFY(!tryLogin("de-luis"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("La contraseña no es válida. Vuelva a intentarlo"));
        WindowRegistry::unload("Form_Login");
        // Completes the deletion of the first login window, so the second try starts with a new
        // form and not the one that was refused.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(tryLogin("luis-2"));
        // Still the one box from the refused try: the accepted login shows none.
        QCOMPARE(boxes.count(), 1);
    }

    // With the row gone there is nothing to match the current password against, and the answer is
    // the same as for a wrong one. The count of 1 is luis alone, so saving has not put ana's row
    // back.
    void aDeletedUserCannotChangeAnything()
    {
        ScriptedBoxes boxes;
        TestDatabases::exec(QString("delete from usuarios where id_usuario = %1").arg(ana));
        QWidget *w = open();
        fill(w, "vieja-1", "nueva", "nueva");
        save(w);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, QString("El password es incorrecto"));
        QCOMPARE(TestDatabases::scalar("select count(*) from usuarios").toInt(), 1);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstCambioPass)
#include "tst_cambio_pass.moc"
