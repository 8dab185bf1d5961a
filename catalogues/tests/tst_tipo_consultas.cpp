/*
 * Drives the window registered as "TipoConsultas" through its named controls and checks three
 * things: the message boxes raised, the rows left in tipoconsultas and the text left in the boxes.
 * Every test starts from the two rows init inserts, and creates its ScriptedBoxes before showing
 * the window so that the boxes are recorded from the start. Input goes through typeIn, press and
 * pick; results come back through text, rows or a direct query. After each test the windows go
 * first and the connection last.
 */
#include "Catalogues.h"
#include "Gui.h"
#include "ListaCatalogo.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Pegados.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// Ends the whole run when the control is missing, because callers use the pointer at once. QFAIL
// would not do here: it returns without a value, and this function must return one.
template <typename T = QWidget> T *ctl(QWidget *w, const QString &name)
{
    T *c = Gui::find<T>(w, name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

void press(QWidget *w, const QString &name)
{
    Gui::click(ctl<QAbstractButton>(w, name));
}
// Key by key, any character (QTest's key clicks know only ASCII).
void typeIn(QWidget *w, const QString &name, const QString &text)
{
    auto *e = ctl<QLineEdit>(w, name);
    e->setFocus(Qt::OtherFocusReason);
    // With the old text selected, the first key replaces it. An empty text sends no key, so it
    // would leave the box as it was.
    e->selectAll();
    for (const QChar ch : text) {
        // The key code is 0 because a line edit inserts the event's text, not its code; that is
        // how "ó" gets in. sendEvent delivers before it returns, so the events can live on the
        // stack.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &release);
    }
}
QString text(QWidget *w, const QString &name)
{
    return ctl<QLineEdit>(w, name)->text();
}

// Buscar, then a click on the grid's cell of the row whose name is given.
void pick(QWidget *w, const QString &nombre)
{
    press(w, "Buscar");
    auto *g = ctl<QTableView>(w, "RejaConsulta");
    // Takes the first row whose column 1 matches, so of two types with the same name the upper one
    // is picked.
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, 1).data().toString() == nombre) {
            const QModelIndex i = g->model()->index(r, 2);
            // visualRect gives viewport coordinates, so the click must go to the viewport and not
            // to the table itself.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
            return;
        }
    // QFAIL returns from this helper alone: the test is marked failed, but the caller goes on with
    // its next statement.
    QFAIL(qPrintable("no row " + nombre));
}

// The whole table as one text in id order; after init it is "Control/Revisión Cirugia/Quirófano".
// ifnull matters because concat with a null gives null, and group_concat would then drop the row
// from the result.
QString rows()
{
    return TestDatabases::scalar("select group_concat(concat(nombre, '/', ifnull(descripcion, '')) "
                                 "order by id separator ' ') from tipoconsultas")
        .toString();
}

// The leading blank belongs to the message: QCOMPARE matches the text exactly.
const QString saveQ = " ¿Esta usted seguro de querer guardar este registro?";
const QString modifyQ = " ¿Esta usted seguro de querer modificar este registro?";

} // namespace

class TstTipoConsultas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerCatalogueWindows();
    }
    // Runs before each test and each data row, so no test sees another's writes. The fixed ids 1
    // and 2 keep Control ahead of Cirugia in rows(), and added types are expected after them.
    void init()
    {
        TestDatabases::reset({"tipoconsultas"});
        TestDatabases::exec("insert into tipoconsultas (id, nombre, descripcion) values "
                            "(1, 'Control', 'Revisión'), (2, 'Cirugia', 'Quirófano')");
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, WorkstationSettings::load().server);
        Modulo_Abrir::Abrir("tipoconsultas");
    }
    void cleanup()
    {
        WindowRegistry::unloadAll();
        // Objects given to deleteLater are destroyed only when such events are delivered, and no
        // event loop is running here. Forcing them out now destroys them while the connection is
        // still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
    }

    // Two names are the same only when they match character for character: "control" and "Control
    // " are both accepted beside "Control".
    void newType_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("added");
        QTest::newRow("new name") << "Vacunación" << true;
        QTest::newRow("differs only in case") << "control" << true;
        QTest::newRow("differs by a trailing blank") << "Control " << true;
        QTest::newRow("same name") << "Control" << false;
    }
    void newType()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, added);
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("TipoConsultas");
        QCOMPARE(w->windowTitle(), QString("Tipo de Consultas"));
        typeIn(w, "NombreRaza_T", nombre);
        typeIn(w, "DescripcionRaza_T", "Nueva");
        press(w, "Guardar_raza");
        const QString before = "Control/Revisión Cirugia/Quirófano";
        // An accepted name raises the question and then the notice, and empties the name box. A
        // refused one raises a single box and no question, so the duplicate check comes before the
        // confirmation, and the typed name stays for correction.
        if (added) {
            QCOMPARE(boxes.count(), 2);
            QCOMPARE(boxes.boxes()[0].prompt, saveQ);
            QCOMPARE(boxes.boxes()[0].estilo, 36);
            QCOMPARE(boxes.boxes()[0].titulo, QString("confirmar"));
            QCOMPARE(boxes.boxes()[1].prompt, QString("Nuevo Tipo de Consulta agregada"));
            QCOMPARE(boxes.boxes()[1].estilo, 64);
            QCOMPARE(boxes.boxes()[1].titulo, QString("Dovrana"));
            QCOMPARE(rows(), before + " " + nombre + "/Nueva");
            QCOMPARE(text(w, "NombreRaza_T"), QString());
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString(" El nombre del tipo de consulta ya existe"));
            QCOMPARE(boxes.last().estilo, 16);
            QCOMPARE(boxes.last().titulo, QString("Información"));
            QCOMPARE(rows(), before);
            QCOMPARE(text(w, "NombreRaza_T"), nombre);
        }
    }

    // A type's name stores what a person can type of what was pasted.
    void aPastedNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(45, false); }
    // Each data row gives the text pasted and the text expected in the table. The notice is
    // checked first, so a refused save shows up as such and not as a wrong name.
    void aPastedNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("TipoConsultas");
        auto *nombre = ctl<QLineEdit>(w, "NombreRaza_T");
        nombre->setFocus(Qt::OtherFocusReason);
        Gui::typeOrPaste(nombre, pegado, true);
        typeIn(w, "DescripcionRaza_T", "Nueva");
        press(w, "Guardar_raza");
        QCOMPARE(boxes.last().prompt, QString("Nuevo Tipo de Consulta agregada"));
        QCOMPARE(rows(), "Control/Revisión Cirugia/Quirófano " + guardado + "/Nueva");
    }

    void emptyNameAndNoAnswer()
    {
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("TipoConsultas");
        typeIn(w, "DescripcionRaza_T", "Sin nombre");
        press(w, "Guardar_raza");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().estilo, 64);
        QCOMPARE(boxes.last().titulo, QString("Dovrana"));
        typeIn(w, "NombreRaza_T", "Peluqueria");
        // The answer must be set before the press, since the question is raised and answered while
        // the click is being handled.
        boxes.answerNo();
        press(w, "Guardar_raza");
        // One box from the refused empty name plus the question: a notice of success would make it
        // 3.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(TestDatabases::scalar("select count(*) from tipoconsultas").toInt(), 2);
        QCOMPARE(text(w, "NombreRaza_T"), QString("Peluqueria"));
    }

    // A pick turns the next save into a change of that row. The result keeps Revisión as the first
    // description, which shows that row 1 was rewritten and no third row added, although both are
    // now called Cirugia.
    void changeAPickedTypeEvenToATakenName()
    {
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("TipoConsultas");
        pick(w, "Control");
        QCOMPARE(text(w, "NombreRaza_T"), QString("Control"));
        QCOMPARE(text(w, "DescripcionRaza_T"), QString("Revisión"));
        typeIn(w, "NombreRaza_T", "Cirugia"); // no duplicate walk on a change
        press(w, "Guardar_raza");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.boxes()[0].prompt, modifyQ);
        QCOMPARE(boxes.boxes()[1].prompt, QString("Tipo de Consulta Modificado"));
        QCOMPARE(boxes.boxes()[1].estilo, 64);
        QCOMPARE(rows(), QString("Cirugia/Revisión Cirugia/Quirófano"));

        // Image2 keeps the mode: after a pick, a new name still changes the type.
        boxes.clear();
        // Both rows bear this name by now. The checks below count rows and names only, so they
        // hold whichever of the two is picked.
        pick(w, "Cirugia");
        press(w, "Image2");
        typeIn(w, "NombreRaza_T", "Consulta general");
        press(w, "Guardar_raza");
        QCOMPARE(boxes.last().prompt, QString("Tipo de Consulta Modificado"));
        QCOMPARE(TestDatabases::scalar("select count(*) from tipoconsultas").toInt(), 2);
        QCOMPARE(TestDatabases::scalar(
                     "select count(*) from tipoconsultas where nombre='Consulta general'")
                     .toInt(),
                 1);
    }

    // A name another workstation stored since the window opened is refused;
    // a type added or changed here is picked at once as written, and the
    // other windows' lists of types hold it.
    void writesAreSeenAtOnce()
    {
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("TipoConsultas");
        // Inserted straight into the table after the window is shown, so a duplicate check working
        // from names read at opening would miss it.
        TestDatabases::exec(
            "insert into tipoconsultas (nombre, descripcion) values ('Peluqueria', 'Baño')");
        typeIn(w, "NombreRaza_T", "Peluqueria");
        press(w, "Guardar_raza");
        QCOMPARE(boxes.last().prompt, QString(" El nombre del tipo de consulta ya existe"));

        typeIn(w, "NombreRaza_T", "Vacunación");
        typeIn(w, "DescripcionRaza_T", "Anual");
        press(w, "Guardar_raza");
        QCOMPARE(boxes.last().prompt, QString("Nuevo Tipo de Consulta agregada"));
        pick(w, "Vacunación");
        QCOMPARE(text(w, "NombreRaza_T"), QString("Vacunación"));
        QCOMPARE(text(w, "DescripcionRaza_T"), QString("Anual"));
        // The type is still picked, so this save rewrites it; the second pick then has to show the
        // new description, not the one first stored.
        typeIn(w, "DescripcionRaza_T", "Cada año");
        press(w, "Guardar_raza");
        QCOMPARE(boxes.last().prompt, QString("Tipo de Consulta Modificado"));
        pick(w, "Vacunación");
        QCOMPARE(text(w, "DescripcionRaza_T"), QString("Cada año"));
        QVERIFY(ListaCatalogo::tiposConsulta.nombres().contains("Vacunación"));
    }

    // Typing a stored name is not a selection: Control is in the table, yet nothing may be deleted
    // until a grid row is picked.
    void deleteNeedsAPick()
    {
        ScriptedBoxes boxes;
        QWidget *w = WindowRegistry::show("TipoConsultas");
        typeIn(w, "NombreRaza_T", "Control");
        press(w, "Eliminar");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("Para poder eliminar debe seleccionar algun registro"));
        QCOMPARE(boxes.last().titulo, QString("Informacion del Sistema"));
        QCOMPARE(TestDatabases::scalar("select count(*) from tipoconsultas").toInt(), 2);

        pick(w, "Cirugia");
        press(w, "Eliminar");
        // The list of boxes was not cleared: one refusal, then the question at index 1 and the
        // notice, 3 in all.
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.boxes()[1].prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes.last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(rows(), QString("Control/Revisión"));
        QCOMPARE(text(w, "NombreRaza_T"), QString());
    }
};

// The moc file has to be included here because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TstTipoConsultas)
#include "tst_tipo_consultas.moc"
