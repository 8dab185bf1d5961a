/*
 * Tests the ways out of the consultation window: the search, the registries of owners and animals,
 * and the choice of another veterinarian by password. Each test opens the window on an animal,
 * clicks a control and then checks the window that opens, the session values and, for the
 * password, the recorded boxes. The session object returned by sesion() is the shared state: the
 * windows pass owner data through it, and a veterinarian's correct password replaces the user held
 * there. init() therefore rebuilds the tables, the login and the toolbar flag before every test.
 */
#include "Claves.h"
#include "Clients.h"
#include "ConsultaPrueba.h"
#include "EstadoConsulta.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "ToolbarFlag.h"
#include "VisorPrueba.h"

#include <QSqlQuery>

using namespace Prueba;
using namespace ConsultaPrueba;

namespace {

QStringList logLines;
// Takes the place of the Qt message handler during veterinarianChoice. Messages go only into
// logLines then, so the test can search them for a password afterwards.
void keepLog(QtMsgType, const QMessageLogContext &, const QString &m)
{
    logLines << m;
}

// Stores one user, with the password enciphered by Claves::cifrar and a login made from the id,
// for example u3 for id 3. The values are bound by position, so their order must stay that of the
// column list.
void addUser(int id, const QString &nombre, const QString &nivel, const QString &clave,
             const QString &profesion, const QString &dato1, const QString &dato2)
{
    QSqlQuery q(TestDatabases::server());
    q.prepare("insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel, profesion, "
              "dato1, dato2) "
              "values (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QVariant &v : QVariantList{id, QString("u%1").arg(id), Claves::cifrar(clave), nombre,
                                          nivel, profesion, dato1, dato2})
        q.addBindValue(v);
    QVERIFY2(q.exec(), "user");
}

// The user part of the session as one list, so that a single comparison shows whether a refused
// choice left every one of these values alone. The order is name, level, id, dato1, dato2,
// profession, and the expected lists depend on it.
QStringList sessionValues()
{
    const Module_variable &s = sesion();
    return {s.Nombre_Usuario, s.Nivel_Usuario, QString::number(s.Id_Usuario),
            s.Dato1_Usuario,  s.Dato2_Usuario, s.Profesion_Usuario};
}

QStringList listOf(QWidget *w, const QString &name)
{
    auto *c = ctl<QComboBox>(w, name);
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Deletes at once the objects given to deleteLater(). Test functions run without the application's
// event loop, so these deletions would otherwise stay pending while the test looks for closed
// windows. The null receiver means the events of all objects.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstConsultaAtajos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VisorPrueba::registrar();
        registerClientWindows();
        registerSearchWindows();
    }
    void init()
    {
        TestDatabases::reset(tablas + QStringList{"usuarios", "consulta_rep"});
        animales();
        addUser(1, "admin", "Admin", "Admin.1", "", "", "");
        addUser(2, "Dr. Soto", "Medico", "Soto.1", "Médico Veterinario", "CMV-111", "MSAS-222");
        addUser(3, "Dra. Ruiz", "Medico", "Ruiz.2", "Médica Veterinaria", "CMV-333", "MSAS-444");
        // Her level is written in lower case. The list that veterinarianChoice expects holds only
        // users 2 and 3, so she must not appear in it.
        addUser(4, "Eva Díaz", "medico", "Eva.3", "", "", "");
        addUser(5, "Rosa", "Recepcion", "Rosa.4", "", "", "");
        EstadoConsulta::limpiar();
        login("Medico");
        VisorPrueba::drSoto();
        sesion().Id_Usuario = 2;
        // Starts from a visible toolbar, so that searchLeavesTheConsultation can see the flag go
        // off with the consultation and come back when it closes.
        ToolbarFlag::set(true);
    }
    void cleanup()
    {
        ReportTestSupport::closeAll();
        closeAll();
    }

    void searchLeavesTheConsultation()
    {
        QWidget *w = abrirConsulta(5);
        // A nonzero id stands for a consultation in progress; leaving through the search must set
        // it back to 0.
        sesion().Id_Consulta = 41;
        QVERIFY(!ToolbarFlag::visible());
        clickOn(w, "Buscar");
        flushDeletes();
        QVERIFY(WindowRegistry::find("Busqueda_general"));
        QVERIFY(WindowRegistry::find("Busqueda_general")->isVisible());
        QVERIFY(!WindowRegistry::find("Consulta"));
        QCOMPARE(sesion().Id_Consulta, 0);
        QVERIFY(ToolbarFlag::visible());
    }

    void ownerRegistryOnTheWindowsOwner()
    {
        QWidget *w = abrirConsulta(5);
        clickOn(w, "Image13");
        QWidget *r = WindowRegistry::find("Add_Propietarios");
        QVERIFY(r && r->isVisible());
        QCOMPARE(sesion().Cedula_Busqueda, QString("V-123"));
        QCOMPARE(text(r, "Cedula"), QString("V-123"));
        QCOMPARE(text(r, "Nombre"), QString("Ana"));
        QCOMPARE(text(r, "Apellido"), QString("Pérez"));
        // The change button is enabled only if the registry has really loaded the owner, not
        // merely copied the number into its box.
        QVERIFY(ctl(r, "bton_modificar")->isEnabled());
    }

    // The owner registry reads the owner by his key: one stored elsewhere
    // since the registry opened is found at once.
    void ownersStoredElsewhereAreSeenAtOnce()
    {
        QWidget *w = abrirConsulta(5);
        clickOn(w, "Image13"); // the registry is open, on Ana
        // Another workstation stores an owner and an animal meanwhile.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('V-999', 'Rosa', 'Gil')");
        TestDatabases::exec(
            "insert into mascotas (idmascota, nombre, cedulafk, idrazafk, idespeciefk, pedigri, "
            "status) values (9, 'Toby', 'V-999', 3, 1, 1, 'activo')");
        // Only the consultation closes here; the owner registry stays open with Ana in it. The
        // second click on Image13 must therefore make an open window read V-999 instead of keeping
        // what it shows.
        WindowRegistry::unload("Consulta");
        flushDeletes();
        w = abrirConsulta(9);
        QCOMPARE(text(w, "TextCedula"), QString("V-999"));
        clickOn(w, "Image13");
        QWidget *r = WindowRegistry::find("Add_Propietarios");
        QCOMPARE(text(r, "Cedula"), QString("V-999"));
        QCOMPARE(text(r, "Nombre"), QString("Rosa"));
        QVERIFY(ctl(r, "bton_modificar")->isEnabled());
    }

    void animalRegistryGetsTheOwnerOfThatNumber()
    {
        QWidget *w = abrirConsulta(5);
        // A stale name in the session must lose against the owner of the consultation, V-123. The
        // registry shows Ana Pérez, and the three hand-off values are empty afterwards, so they
        // cannot reach a later opening.
        sesion().Nombre_Propietario = "Luis"; // an earlier hand-off
        clickOn(w, "Image14");
        QWidget *m = WindowRegistry::find("Add_Mascota");
        QVERIFY(m && m->isVisible());
        QCOMPARE(text(m, "Combo2"), QString("Ana"));
        QCOMPARE(text(m, "Combo3"), QString("Pérez"));
        QCOMPARE(text(m, "CI"), QString("V-123"));
        QCOMPARE((QStringList{sesion().Nombre_Propietario, sesion().Apellido_Propietario,
                              sesion().Cedula_Propietario}),
                 (QStringList{"", "", ""}));
        WindowRegistry::unload("Add_Mascota");
        flushDeletes();

        // After a save the owner box is empty: the registry opens without an owner.
        ScriptedBoxes boxes;
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(text(w, "TextCedula"), QString());
        // Stale values once more, but now the consultation has no owner number to replace them
        // with. The registry must open empty and not with Luis Mora.
        sesion().Nombre_Propietario = "Luis";
        sesion().Apellido_Propietario = "Mora";
        clickOn(w, "Image14");
        m = WindowRegistry::find("Add_Mascota");
        QCOMPARE(text(m, "Combo2"), QString());
        QCOMPARE(text(m, "CI"), QString());
    }

    void veterinarianChoice()
    {
        logLines.clear();
        QtMessageHandler before = qInstallMessageHandler(keepLog);
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        const QStringList soto = sessionValues();
        QCOMPARE(text(w, "Text_vete"), QString("Dr. Soto"));

        // A wrong password: refused, nothing changes.
        boxes.answer(QString("mala"));
        // Two boxes follow from one pick: the hidden password entry, answered with the scripted
        // text, and the refusal. The list then returns to the user still logged in.
        pickInList(w, "Text_vete", "Dra. Ruiz");
        QCOMPARE(listOf(w, "Text_vete"), (QStringList{"Dr. Soto", "Dra. Ruiz"}));
        QCOMPARE(boxes.count(), 2);
        const Mensajes::Caja pedida = boxes.boxes()[0];
        QCOMPARE(pedida.tipo, Mensajes::Caja::Tipo::Entrada);
        QVERIFY(pedida.oculta);
        QCOMPARE(pedida.prompt, QString("Contraseña de Dra. Ruiz:"));
        QCOMPARE(pedida.titulo, QString("Seguridad del Sistema"));
        QCOMPARE(boxes.last().prompt, QString("La contraseña no es válida. Vuelva a intentarlo"));
        QCOMPARE(boxes.last().estilo, 16);
        QCOMPARE(boxes.last().titulo, QString("Seguridad del Sistema"));
        QCOMPARE(sessionValues(), soto);
        QCOMPARE(text(w, "Text_vete"), QString("Dr. Soto"));

        // Cancelled: the same without the message.
        boxes.clear();
        // No answer is scripted after the clear, which makes the password entry count as
        // cancelled. One box instead of two shows that no refusal follows.
        ctl(w, "TextBuscarNumero")->setFocus(Qt::MouseFocusReason);
        pickInList(w, "Text_vete", "Dra. Ruiz");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(sessionValues(), soto);
        QCOMPARE(text(w, "Text_vete"), QString("Dr. Soto"));

        // Her own password: she is the logged-in user from now on.
        boxes.clear();
        boxes.answer(QString("Ruiz.2"));
        ctl(w, "TextBuscarNumero")->setFocus(Qt::MouseFocusReason);
        pickInList(w, "Text_vete", "Dra. Ruiz");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(sessionValues(), (QStringList{"Dra. Ruiz", "Medico", "3", "CMV-333", "MSAS-444",
                                               "Médica Veterinaria"}));
        QCOMPARE(text(w, "Text_vete"), QString("Dra. Ruiz"));

        showTab(w, "General");
        clickOn(w, "Image8");
        QSqlQuery q(TestDatabases::local());
        // The report row in the local database must carry the new user's name and both numbers,
        // which shows that the report reads the session after the change and not the user of the
        // login.
        QVERIFY(q.exec("select nombre_usuario, dato1, dato2 from consulta_rep") && q.next());
        QCOMPARE(q.value(0).toString(), QString("Dra. Ruiz"));
        QCOMPARE(q.value(1).toString(), QString("CMV-333"));
        QCOMPARE(q.value(2).toString(), QString("MSAS-444"));
        boxes.clear();
        boxes.answerYes();
        clickOn(w, "Guargar");
        QCOMPARE(TestDatabases::scalar("select veterinario from consultas").toString(),
                 QString("Dra. Ruiz"));

        qInstallMessageHandler(before);
        // Looks for the clear password only after the previous handler is back, so that a failure
        // here is printed normally and not collected in the list.
        for (const QString &l : logLines)
            QVERIFY2(!l.contains("Ruiz.2"), qPrintable(l));
    }

    void theFirstUserOfANameIsAsked()
    {
        // Users 3 and 6 now share a name. The choice settles on the first, id 3: the password of
        // user 6 is refused, and that of user 3 is accepted.
        addUser(6, "Dra. Ruiz", "Medico", "Otra.5", "Otra", "X", "Y");
        Modulo_Abrir::Abrir("usuarios");
        ScriptedBoxes boxes;
        QWidget *w = abrirConsulta(5);
        boxes.answer(QString("Otra.5"));
        pickInList(w, "Text_vete", "Dra. Ruiz");
        QCOMPARE(boxes.last().prompt, QString("La contraseña no es válida. Vuelva a intentarlo"));
        boxes.clear();
        boxes.answer(QString("Ruiz.2"));
        ctl(w, "TextBuscarNumero")->setFocus(Qt::MouseFocusReason);
        pickInList(w, "Text_vete", "Dra. Ruiz");
        QCOMPARE(sesion().Id_Usuario, 3);
    }
};

// Supplies main() with a GUI application, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstConsultaAtajos)
#include "tst_consulta_atajos.moc"
