/*
 * Tests the waiting list: which visits it shows for a day, and how a click on one hands the visit
 * and its animal to the consultation or sales window. The hand-off travels in the shared sesion()
 * values, and the receiving windows note in g_log what they find there when they load and when the
 * list presses their buttons, so one comparison checks values and order together. The consultation
 * window is the real one, and the sales window is a small substitute except where a test registers
 * the real one. Both are registered anew for each test, because some tests remove or replace them.
 */
#include "AccessCheck.h"
#include "Consultation.h"
#include "RegistroPrueba.h"
#include "Sales.h"
#include "ScriptedBoxes.h"
#include "SearchWindows.h"
#include "ToolbarFlag.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

using namespace Prueba;

namespace {

QStringList g_log; // what the stand-in windows saw, in order

// Takes the hand-off values and the list's visibility at the moment of the call as one line of
// text. The find before isVisible guards against a list that isn't open, and the result prints as
// 1 or 0.
QString handOff()
{
    return QString("Id_Consulta=%1 Id_Mascota=%2 listaVisible=%3")
        .arg(sesion().Id_Consulta)
        .arg(sesion().Id_Mascota)
        .arg(WindowRegistry::find("ListaEspera") &&
             WindowRegistry::find("ListaEspera")->isVisible());
}

// A stand-in for a window that comes later, with the buttons the waiting
// list presses; each notes what it finds in the hand-off values.
QWidget *standIn(const QString &name, const QStringList &buttons)
{
    // Noted before the buttons exist, so the entry shows what the list had already set when it
    // asked for the window.
    g_log << "load " + name + " " + handOff();
    auto *w = new QWidget;
    for (const QString &b : buttons) {
        auto *p = new QPushButton(b, w);
        p->setObjectName(b);
        // The lambda copies name and b, since it outlives both this call and the loop's variable.
        QObject::connect(p, &QPushButton::clicked, [name, b] {
            g_log << name + "." + b + " " + handOff();
            // Done after the entry is noted. The list therefore has to set the animal again before
            // it presses Bton_Facturar, or that button's entry would show Id_Mascota=0.
            if (b == "boton_nuevo")
                sesion().Id_Mascota = 0; // a new invoice starts without an animal
        });
    }
    return w;
}

// The real consultation window; its load and the press of its Command4 are
// noted with the hand-off values found at each.
QMetaObject::Connection noteConsultation()
{
    registerConsultationWindows();
    return QObject::connect(
        &WindowRegistry::instance(), &WindowRegistry::windowLoaded, [](const QString &name) {
            if (name != "Consulta")
                return;
            g_log << "load Consulta " + handOff();
            auto *b = WindowRegistry::find("Consulta")->findChild<QAbstractButton *>("Command4");
            QObject::connect(b, &QAbstractButton::clicked,
                             [] { g_log << "Consulta.Command4 " + handOff(); });
        });
}

// The registry gets a function rather than a widget, so a "load" entry in the log means that the
// list really had the window made.
void registerStandIns()
{
    WindowRegistry::registerWindow("Form_venta", [] {
        return standIn("Form_venta", {"boton_nuevo", "Bton_Facturar"});
    });
}

int maxId()
{
    return TestDatabases::scalar("select idmascota from mascotas where nombre='Max'").toInt();
}

} // namespace

// m_consultation holds the listener from init until cleanup disconnects it. Ids 11 to 13 are the
// visits of init; 5 is Max and 6 is Huerfano.
class TstListaEspera : public QObject
{
    Q_OBJECT
    QMetaObject::Connection m_consultation;
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        registerSearchWindows();
    }
    void init()
    {
        TestDatabases::reset({"propietarios", "mascotas", "consultas", "especies", "razas",
                              "historias", "fotos", "fotos_lab", "recordatorios", "rpt_vacunas"});
        TestDatabases::exec("insert into especies (idespeciepk, especie) values (1, 'Canino')");
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (3, 'Poodle', 1)");
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido) values ('E-1', 'Ana', 'Rojas')");
        // Huerfano's owner row is missing.
        TestDatabases::exec(
            "insert into mascotas (idmascota, nombre, cedulafk, idrazafk, idespeciefk, pedigri) "
            "values (5, 'Max', 'E-1', 3, 1, 1), (6, 'Huerfano', 'X-0', 3, 1, 1)");
        // The days are counted from curdate(), so the tests hold on any date: 11 and 12 are
        // today's visits and 13 is yesterday's. Visit 12 belongs to the animal without an owner
        // row.
        TestDatabases::exec(
            "insert into consultas (idconsulta, fecha, hora, idmascota, veterinario) values "
            "(11, curdate(), '10:30:00', 5, 'Dr. Paz'), (12, curdate(), '11:00:00', 6, 'Dr. Paz'), "
            "(13, curdate() - interval 1 day, '09:00:00', 5, 'Dra. Luz')");
        registerStandIns();
        m_consultation = noteConsultation();
        // The log is global and outlives a test, so it is emptied here before anything in the new
        // test can write to it.
        g_log.clear();
        login();
    }
    // The windows are closed while their names are still registered, and the names are then freed
    // for the next init. This also removes the real sales window where a test put it in.
    void cleanup()
    {
        QObject::disconnect(m_consultation);
        closeAll();
        WindowRegistry::unregisterWindow("Consulta");
        WindowRegistry::unregisterWindow("Form_venta");
    }

    void listsTodayThenAnotherDay()
    {
        QWidget *w = open("ListaEspera");
        auto *picker = ctl<QDateEdit>(w, "DTPicker1");
        QCOMPARE(picker->date(), QDate::currentDate());
        QAbstractItemModel *m = grid(w)->model();
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c)
            headers << m->headerData(c, Qt::Horizontal).toString();
        // The order matters beyond this test, as others click cells by number: 0 is the visit, 1
        // the animal and 5 the hour.
        QCOMPARE(headers, (QStringList{"idconsulta", "mascota", "propietario_nombre", "apellido",
                                       "veterinario", "hora"}));
        QCOMPARE(gridColumn(w, 0), QStringList{"11"}); // the orphan visit 12 is left out
        QCOMPARE(gridColumn(w, 2), QStringList{"Ana"});

        picker->setFocus();
        picker->setDate(QDate::currentDate().addDays(-1));
        QCOMPARE(gridColumn(w, 0), QStringList{"11"}); // changing the day lists nothing by itself
        // Image2 lists the day in the picker, here yesterday with visit 13. Image3 below goes back
        // to today's visits and leaves the picker on yesterday.
        Prueba::press(w, "Image2");
        QCOMPARE(gridColumn(w, 0), QStringList{"13"});
        Prueba::press(w, "Image3");
        QCOMPARE(gridColumn(w, 0), QStringList{"11"});
        QCOMPARE(picker->date(), QDate::currentDate().addDays(-1));

        picker->setDate(QDate::currentDate().addDays(5));
        Prueba::press(w, "Image2");
        // The model was fetched before the reloads, so this also relies on the grid keeping the
        // same model and refilling it.
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(ctl<QWidget>(w, "Image3")->toolTip(), QString("Actualizar Lista de Espera"));
    }

    void consultationPick()
    {
        // Raised first, so that finding it lowered at the end shows that the pick did it.
        ToolbarFlag::set(true);
        QWidget *w = open("ListaEspera");
        ctl<QRadioButton>(w, "Option1")->click();
        clickCell(w, 0, 1); // the animal's name cell: the row's visit decides
        const QString ids = QString("Id_Consulta=11 Id_Mascota=%1").arg(maxId());
        // Fixes the order of the hand-off: both ids are set before the consultation loads,
        // Command4 is pressed after that, and the list is still visible at both moments. It is
        // hidden by the time the click returns.
        QCOMPARE(g_log, (QStringList{"load Consulta " + ids + " listaVisible=1",
                                     "Consulta.Command4 " + ids + " listaVisible=1"}));
        QVERIFY(!WindowRegistry::find("ListaEspera")->isVisible());
        QWidget *consulta = WindowRegistry::find("Consulta");
        QVERIFY(consulta->isVisible());
        QCOMPARE(ctl<QComboBox>(consulta, "TextPaciente")->currentText(), QString("Max"));
        QCOMPARE(ctl<QLineEdit>(consulta, "TextNombrePro")->text(), QString("Ana Rojas"));
        QVERIFY(!ToolbarFlag::visible());
    }

    // The row without an option shows that sales is what happens by default, and the last one that
    // reception may go there although the consultation is refused to it.
    void salesPick_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("level");
        QTest::newRow("Facturación") << "Option2"
                                     << "Admin";
        QTest::newRow("no option chosen") << ""
                                          << "Admin";
        QTest::newRow("reception reaches sales") << "Option2"
                                                 << "Recepcion";
    }
    void salesPick()
    {
        QFETCH(QString, option);
        QFETCH(QString, level);
        sesion().Nivel_Usuario = level;
        ScriptedBoxes boxes;
        QWidget *w = open("ListaEspera");
        if (!option.isEmpty()) {
            // Option1 is chosen first, so that choosing Option2 also shows that the two exclude
            // each other.
            ctl<QRadioButton>(w, "Option1")->click();
            ctl<QRadioButton>(w, option)->click();
            QVERIFY(!ctl<QRadioButton>(w, "Option1")->isChecked());
        }
        clickCell(w, 0, 5);
        const QString ids = QString("Id_Consulta=11 Id_Mascota=%1").arg(maxId());
        // The third entry carries the animal again even though boton_nuevo had just set it to 0,
        // so the list has to write Id_Mascota after pressing that button.
        QCOMPARE(g_log, (QStringList{"load Form_venta " + ids + " listaVisible=1",
                                     "Form_venta.boton_nuevo " + ids + " listaVisible=1",
                                     "Form_venta.Bton_Facturar " + ids + " listaVisible=1"}));
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!WindowRegistry::find("ListaEspera")->isVisible());
        QVERIFY(WindowRegistry::find("Form_venta")->isVisible());
        QVERIFY(!ToolbarFlag::visible());
    }

    // A sale in progress that the clerk keeps when the list hands a visit to
    // the real sales window keeps its own animal: its later service lines
    // carry that animal, not the visit's.
    void aKeptSaleKeepsItsAnimal_data()
    {
        QTest::addColumn<bool>("earlierVisit"); // the sale was begun from visit 14 (Luna)
        QTest::addColumn<bool>("discard");
        QTest::addColumn<QString>("animal"); // of the service line entered afterwards
        QTest::newRow("kept, without an animal") << false << false << "0";
        QTest::newRow("kept, of an earlier visit") << true << false << "7";
        QTest::newRow("discarded: the visit's animal") << true << true << "5";
    }
    // Puts a product in a sale, picks visit 11 while it is unfinished, answers the question, and
    // then adds a service to see which animal it is stored with. Kept sales give 0 or Luna's 7,
    // and a discarded one gives Max's 5.
    void aKeptSaleKeepsItsAnimal()
    {
        QFETCH(bool, earlierVisit);
        QFETCH(bool, discard);
        QFETCH(QString, animal);
        TestDatabases::reset({"productos", "categoria", "usuarios", "iva", "precios", "nu_factura",
                              "temp_venta", "temp_servicios_proveedores", "temp_pagos"});
        TestDatabases::exec(
            "insert into mascotas (idmascota, nombre, cedulafk, idrazafk, idespeciefk, pedigri) "
            "values (7, 'Luna', 'E-1', 3, 1, 1)");
        TestDatabases::exec(
            "insert into consultas (idconsulta, fecha, hora, idmascota, veterinario) values "
            "(14, curdate(), '12:00:00', 7, 'Dr. Paz')");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0)");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, id_tipoproducto, "
            "porcentaje) values "
            "('T1', 'Vacuna', 'VACUNA RABIA', 40, 10, 'NO', 100, 100, 100, 100, 1, 1, 0), "
            "('S1', 'Servicio', 'BANO', 0, 0, 'NO', 50, 50, 50, 50, 1, 2, 20)");
        TestDatabases::exec(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel, tipo, pfijo) "
            "values (8, 'beto', 'x', 'Beto B', 'Medico', 'A', 0)");
        // The login in init ran before these products, users and visit 14 existed, so it is
        // repeated once they are in place.
        login();
        // The name has to be freed first, as init registered the small substitute under it.
        WindowRegistry::unregisterWindow("Form_venta");
        registerSalesWindows();
        ScriptedBoxes boxes;

        // Opens a fresh list, chooses sales and clicks the given visit. The earlier list must be
        // fully deleted by then, or the search by name could still come upon the old one.
        const auto pick = [](int visit) {
            QCoreApplication::sendPostedEvents(nullptr,
                                               QEvent::DeferredDelete); // the list closed itself
            QWidget *l = open("ListaEspera");
            auto *option = ctl<QRadioButton>(l, "Option2");
            // Clicks near the left edge, on the round mark: a radio button reacts to its mark and
            // text, and the centre of a wide one may lie outside both.
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
            QVERIFY(option->isChecked());
            clickCell(l, gridRow(l, 0, QString::number(visit)), 1);
        };
        // The clerk's line: code, quantity and discount, each with Enter, then
        // the provider of a service, and Enter on "Procesar".
        const auto line = [](const QString &code, bool service) {
            QWidget *w = open("Form_venta"); // the clerk goes back to the sale
            auto *codigo = ctl<QLineEdit>(w, "Text_codigo");
            Gui::mouseClick(codigo);
            QTest::keyClicks(codigo, code);
            QTest::keyClick(codigo, Qt::Key_Return);
            for (const char *b : {"Text_cantidad", "Text_descuento"}) {
                // Return moves the focus from code to quantity to discount, and checking each stop
                // keeps a key from landing in the wrong box. A failure here leaves just the
                // lambda, not the test.
                QVERIFY2(ctl(w, b)->hasFocus(), b);
                QTest::keyClick(ctl(w, b), Qt::Key_Return);
            }
            if (service) {
                QTest::keyClicks(ctl(w, "Text_Usuarios"), "Beto");
                auto *g = ctl<QTableView>(w, "DataGrid_Usuarios");
                // Item views take mouse events on their viewport, and visualRect is in the
                // viewport's coordinates.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                                  g->visualRect(g->model()->index(0, 0)).center());
                Gui::mouseClick(ctl(w, "Boton_PS"));
            }
            QVERIFY(ctl(w, "Boton_Procesar")->hasFocus());
            QTest::keyClick(ctl(w, "Boton_Procesar"), Qt::Key_Return);
        };

        if (earlierVisit) {
            pick(14); // an empty sale: nothing is asked
            QCOMPARE(boxes.count(), 0);
        } else {
            Gui::mouseClick(ctl(open("Form_venta"), "boton_nuevo"));
        }
        line("T1", false);
        // Kept for the comparison below: a sale that is kept must still have this visit after the
        // pick, while a discarded one has 11.
        const int consulta = sesion().Id_Consulta;
        // The answer has to be ready before the pick, because the question comes up while the cell
        // click is still being handled.
        discard ? boxes.answerYes() : boxes.answerNo();
        pick(11);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt,
                 QString("La factura en curso tiene productos sin facturar. ¿Desea descartarla?"));
        QCOMPARE(sesion().Id_Mascota, animal.toInt());
        QCOMPARE(sesion().Id_Consulta, discard ? 11 : consulta);

        line("S1", true);
        // Service lines are read from the local database. T1 is a product and S1 a service, so
        // exactly one row is expected, and the second next() proves there is no other.
        QSqlQuery q(TestDatabases::local());
        QVERIFY(
            q.exec("select idmascota from temp_servicios_proveedores where ventana='Form_venta'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), animal);
        QVERIFY(!q.next());
    }

    // The pick reads the visit's animal as it stands now, and the shared
    // consultations read afterwards are what a full re-open gives, rows
    // other workstations changed since the login included.
    void pickSeesTheVisitAsItStandsAndTheSharedVisitsAfterwards()
    {
        QWidget *w = open("ListaEspera");
        // Changed after the list was opened and before the pick: visit 13 passes from Max (5) to
        // Huerfano (6), so a pick working from older data would hand over 5.
        TestDatabases::exec("update consultas set idmascota = 6 where idconsulta = 13");
        TestDatabases::exec(
            "insert into consultas (idconsulta, fecha, idmascota) values (14, curdate(), 5)");
        TestDatabases::exec("update consultas set veterinario = 'Dr. Sol' where idconsulta = 11");
        // Gives Huerfano an owner; without one the visit would be left out of the list and there
        // would be no row to click.
        TestDatabases::exec("update mascotas set cedulafk = 'E-1' where idmascota = 6");
        ctl<QRadioButton>(w, "Option2")->click();
        ctl<QDateEdit>(w, "DTPicker1")->setDate(QDate::currentDate().addDays(-1));
        Prueba::press(w, "Image2");
        clickCell(w, 0, 1);
        QCOMPARE(sesion().Id_Consulta, 13);
        // Yesterday has visit 13 alone, so row 0 is that visit, and 6 is the animal it was given a
        // moment ago.
        QCOMPARE(sesion().Id_Mascota, 6);
    }

    void consultationPickRefusedToReception()
    {
        sesion().Nivel_Usuario = "Recepcion";
        // No animal has id 99, so finding it unchanged at the end shows that the refusal left the
        // hand-off value alone.
        sesion().Id_Mascota = 99;
        ToolbarFlag::set(true);
        ScriptedBoxes boxes;
        QWidget *w = open("ListaEspera");
        ctl<QRadioButton>(w, "Option1")->click();
        clickCell(w, 0, 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, AccessCheck::refusalText);
        QCOMPARE(boxes.last().titulo, AccessCheck::refusalTitle);
        QCOMPARE(boxes.last().estilo, 64);
        // An empty log means that the consultation was not even loaded. The list and the toolbar
        // stay as they were, so reception can go on and choose sales.
        QVERIFY(g_log.isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(ToolbarFlag::visible());
        QCOMPARE(sesion().Id_Mascota, 99);
    }

    void receivingWindowNotThereYet_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("message");
        QTest::newRow("consultation") << "Option1"
                                      << "Consulta"
                                      << "La ventana de consulta aún no está disponible";
        QTest::newRow("sales") << "Option2"
                               << "Form_venta"
                               << "La ventana de ventas aún no está disponible";
    }
    void receivingWindowNotThereYet()
    {
        QFETCH(QString, option);
        QFETCH(QString, window);
        QFETCH(QString, message);
        // Undoes the registration made by init, so the list meets a name that the registry doesn't
        // know.
        WindowRegistry::unregisterWindow(window);
        sesion().Id_Mascota = 99;
        sesion().Id_Consulta = 98;
        ScriptedBoxes boxes;
        QWidget *w = open("ListaEspera");
        ctl<QRadioButton>(w, option)->click();
        clickCell(w, 0, 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, message);
        // Both ids must come out as they went in: a failed hand-off may not leave visit 11 behind
        // for whichever window reads sesion() next.
        QCOMPARE(sesion().Id_Mascota, 99);
        QCOMPARE(sesion().Id_Consulta, 98);
        QVERIFY(w->isVisible());
        QVERIFY(g_log.isEmpty());
    }
};

QTEST_MAIN(TstListaEspera)
#include "tst_lista_espera.moc"
