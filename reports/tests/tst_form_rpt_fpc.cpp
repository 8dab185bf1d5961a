/*
 * Tests the window that lists the work done by service providers, searches it in two ways, deletes
 * entries and prints the list. A search fills the grid and the sum and also stages its rows in the
 * local rpt_servicios_proveedores, so the tests compare the screen with that table after each
 * step. Every test starts from the three entries init stores for today and works through the
 * window's own controls, with the message boxes answered from a script.
 */
#include "Informes.h"

#include "Boton_Imagen.h"
#include "Conversiones.h"
#include "ToolbarFlag.h"

#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Informes;

namespace {

// Column 0 holds the ID of the entry, the value that Text1 takes for a deletion.
QStringList ids(QWidget *w)
{
    return column(ctl<QTableView>(w, "DataGrid1"), 0);
}

// The cast makes the amount read as a plain "30", independent of the decimals of the column.
QStringList stagedRows()
{
    return rows("select nu_factura, cast(apagar as double), usuario, mascota, producto, "
                "fecha_inicio, fecha_final "
                "from rpt_servicios_proveedores",
                false);
}

// The answer is set before the click, because the confirmation appears while the click is being
// handled.
void borrar(QWidget *w, ScriptedBoxes &boxes, const QString &key, bool yes)
{
    Gui::type(ctl<QLineEdit>(w, "Text1"), key);
    boxes.answer(yes ? Mensajes::vbYes : Mensajes::vbNo);
    QTest::mouseClick(ctl<Boton_Imagen>(w, "btn_Eliminar"), Qt::LeftButton);
}

} // namespace

// The searches, the deletion, the print and a failing query each have a slot of their own. None
// relies on another having run, as init stores the entries anew each time.
class TstFormRptFpc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Informes::setUp(); }
    void init()
    {
        TestDatabases::reset({"usuarios", "productos", "mascotas", "servicios_proveedores"});
        TestDatabases::reset({"rpt_servicios_proveedores"});
        TestDatabases::exec(
            "insert into usuarios (id_usuario, login, clave, nombre_usuario, nivel) values "
            "(1, 'luis', 'x', 'Luis', 'Medico'), (2, 'marta', 'x', 'Marta', 'Admin')");
        // Type 2 marks the services and type 1 the article; the service list in the second search
        // must offer the two services only.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, id_tipoproducto) values "
            "('S1', 'Consulta', 2), ('S2', 'Baño', 2), ('P1', 'Collar', 1)");
        TestDatabases::exec("insert into mascotas (idmascota, nombre) values (5, 'Toby')");
        // Luis has entries 1 and 2, which pay 30 + 20 = 50, and Marta has entry 3. Entry 2 names
        // pet 0, which does not exist, so it has to be listed with an empty pet name.
        TestDatabases::exec(
            QString("insert into servicios_proveedores (id_servicio_proveedor, nu_factura, fecha, "
                    "cantidad, cod_producto, facturado, apagar, id_usuario, idmascota) values "
                    "(1, 10, '%1', 1, 'S1', 60, 30, 1, 5), (2, 11, '%1', 1, 'S1', 40, 20, 1, 0), "
                    "(3, 12, '%1', 1, 'S1', 20, 10, 2, 5)")
                .arg(hoy()));
        Informes::connect();
    }
    void cleanup() { Informes::cleanup(); }

    void theFirstSearch_data()
    {
        // Where pick is false the text is typed, since neither "%" nor an empty text can be chosen
        // from the list.
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("pick"); // picked in the open list, else typed
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<double>("total");
        QTest::newRow("a provider picked") << "Luis" << true << QStringList{"1", "2"} << 50.0;
        // The name as typed: a percent sign is no wildcard.
        QTest::newRow("a percent sign") << "%" << false << QStringList{} << 0.0;
        QTest::newRow("an empty provider") << "" << false << QStringList{} << 0.0;
    }
    void theFirstSearch()
    {
        QFETCH(QString, provider);
        QFETCH(bool, pick);
        QFETCH(QStringList, expected);
        QFETCH(double, total);
        // A row left from an earlier search. The count checked below shows that it goes even when
        // the new search finds nothing.
        TestDatabases::exec("insert into rpt_servicios_proveedores (producto) values ('anterior')",
                            false);
        ScriptedBoxes boxes;
        QWidget *w = open("Form_RPT_FPC");
        QCOMPARE(w->windowTitle(),
                 QString("REPORTE DE TRABAJOS  HECHOS POR LOS PROVEEDORES DE SERVICIO"));
        QVERIFY(!ctl<QWidget>(w, "boton_Impresion")->isVisible());
        auto *combo = ctl<QComboBox>(w, "Combo_usuario");
        if (pick)
            QVERIFY(elegir(combo, provider));
        else
            escribir(combo, provider);
        // Both users are offered, whatever their level, and also when nothing was typed, as
        // entering the list fills it.
        QCOMPARE(combo->count(), 2);
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);

        auto *grid = ctl<QTableView>(w, "DataGrid1");
        QCOMPARE(ids(w), expected);
        QCOMPARE(ctl<QLineEdit>(w, "Text_suma")->text(), Conversiones::moneda(total));
        QCOMPARE(
            TestDatabases::scalar("select count(*) from rpt_servicios_proveedores", false).toInt(),
            int(expected.size()));
        // Printing is offered only when the search has staged rows.
        QCOMPARE(ctl<QWidget>(w, "boton_Impresion")->isVisible(), !expected.isEmpty());
        // A search without results ends here; the remaining checks need the two entries of Luis.
        if (expected.isEmpty()) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().prompt, QString("No se encontro Ningun registro"));
            QCOMPARE(boxes.last().titulo, QString(" Busqueda "));
            return;
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(headers(grid), (QStringList{"ID", "nu_factura", "fecha", "cantidad", "producto",
                                             "facturado", "apagar", "usuario", "mascota"}));
        QCOMPARE(column(grid, 6).mid(0, 2),
                 (QStringList{Conversiones::moneda(30), Conversiones::moneda(20)}));
        const QString range = "|" + staging() + "|" + staging();
        // The staged rows carry the range of the search after the grid's data; entry 2 has nothing
        // between its two bars for the missing pet.
        QCOMPARE(stagedRows().mid(0, 2),
                 (QStringList{"10|30|Luis|Toby|Consulta" + range, "11|20|Luis||Consulta" + range}));

        // Coming back to the list empties it.
        ctl<QLineEdit>(w, "Text1")->setFocus(Qt::MouseFocusReason);
        combo->setFocus(Qt::MouseFocusReason);
        QCOMPARE(combo->currentText(), QString());
    }

    void theSecondSearchStagesItsOwnRange()
    {
        // An entry of yesterday by Luis for the other service. It lies inside the range searched
        // below, so only the filter by service can keep it out.
        TestDatabases::exec(
            QString(
                "insert into servicios_proveedores (nu_factura, fecha, cantidad, cod_producto, "
                "facturado, apagar, id_usuario, idmascota) values (13, '%1', 1, 'S2', 8, 4, 1, 5)")
                .arg(hoy(-1)));
        ScriptedBoxes boxes;
        QWidget *w = open("Form_RPT_FPC");
        ctl<QDateEdit>(w, "DTPicker3")->setDate(QDate::currentDate().addDays(-1));
        QVERIFY(elegir(ctl<QComboBox>(w, "Combo1"), "Luis"));
        auto *service = ctl<QComboBox>(w, "Combo2");
        QVERIFY(elegir(service, "Consulta"));
        QCOMPARE(service->count(), 2); // services only
        QTest::mouseClick(ctl<QPushButton>(w, "Command2"), Qt::LeftButton);
        QCOMPARE(ids(w), (QStringList{"1", "2"}));
        // The range staged is that of the second search, from yesterday to today, although the
        // entries found are both of today.
        const QString range = "|" + staging(-1) + "|" + staging();
        QCOMPARE(stagedRows(),
                 (QStringList{"10|30|Luis|Toby|Consulta" + range, "11|20|Luis||Consulta" + range}));
    }

    void pickAndDelete()
    {
        ScriptedBoxes boxes;
        QWidget *w = open("Form_RPT_FPC");
        QVERIFY(elegir(ctl<QComboBox>(w, "Combo_usuario"), "Luis"));
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        // A click on any column must do, so a cell away from the ID is used; Text1 still receives
        // the ID.
        clickCell(ctl<QTableView>(w, "DataGrid1"), 0, 6); // the apagar cell of entry 1
        QCOMPARE(ctl<QLineEdit>(w, "Text1")->text(), QString("1"));

        // The typed key counts from here on, not the entry picked above. Answering no must leave
        // the three entries in place.
        borrar(w, boxes, "2", false);
        QCOMPARE(boxes.last().prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes.last().titulo, QString("confirmar"));
        QCOMPARE(boxes.last().estilo, 36);
        QCOMPARE(TestDatabases::scalar("select count(*) from servicios_proveedores").toInt(), 3);

        // One number that no entry has and one text that is no number. Both are confirmed first
        // and then reported as not found, hence two boxes.
        for (const QString &key : {QString("999"), QString("abc")}) {
            boxes.clear();
            borrar(w, boxes, key, true);
            QCOMPARE(boxes.count(), 2);
            QCOMPARE(
                boxes.last().prompt,
                QString("No se ha encontrado un registro con ese codigo, vuelva a intentarlo"));
            QCOMPARE(boxes.last().titulo, QString("Información del Sistema"));
        }
        QCOMPARE(TestDatabases::scalar("select count(*) from servicios_proveedores").toInt(), 3);

        // Empties the record, so that the count below covers this deletion alone: the confirmation
        // and the message of success.
        boxes.clear();
        borrar(w, boxes, "2", true);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        // The list, the sum and the staged rows are all brought up to date after the deletion: 50
        // - 20 = 30, with one entry left.
        QCOMPARE(ids(w), QStringList{"1"});
        QCOMPARE(ctl<QLineEdit>(w, "Text_suma")->text(), Conversiones::moneda(30));
        QCOMPARE(stagedRows().size(), 1);
    }

    void printingUnloadsTheWindowFirst()
    {
        ScriptedBoxes boxes;
        ToolbarFlag::set(false);
        QWidget *w = open("Form_RPT_FPC");
        // A name typed in full works like one picked from the list.
        escribir(ctl<QComboBox>(w, "Combo_usuario"), "Luis");
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        QTest::mouseClick(ctl<QToolButton>(w, "boton_Impresion"), Qt::LeftButton);
        // Carries out the deferred deletion of the window now, so that the lookup below cannot
        // find one that is only waiting to be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find("Form_RPT_FPC"));
        // It was cleared before opening, so the print or the closing of the window must have
        // switched it on again.
        QVERIFY(ToolbarFlag::visible());
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_ProveedoresServicio");
        QVERIFY(v && v->isVisible());
        QTemporaryDir dir;
        ReportTestSupport::exportTo(v, boxes, dir.filePath("p.pdf"));
        // The report is read after the window is gone, so its content has to come from the staged
        // rows; 50 is the sum of the two entries.
        const QString text = ReportTestSupport::pdfText(dir.filePath("p.pdf"));
        QVERIFY2(text.contains("Toby") && text.contains("Luis") &&
                     text.contains(Conversiones::moneda(50)),
                 qPrintable(text));
    }

    void aFailingSearchIsShownAndTheWindowStays()
    {
        ScriptedBoxes boxes;
        QWidget *w = open("Form_RPT_FPC");
        // Renamed only after the window has opened, so that the search is what fails and not the
        // opening.
        TestDatabases::exec("rename table servicios_proveedores to servicios_proveedores_x");
        escribir(ctl<QComboBox>(w, "Combo_usuario"), "Luis");
        QTest::mouseClick(ctl<QPushButton>(w, "Boton_Procesar"), Qt::LeftButton);
        // Put back before the checks, because a failed check leaves the function at once and the
        // later tests would then lack the table.
        TestDatabases::exec("rename table servicios_proveedores_x to servicios_proveedores");
        QVERIFY(boxes.count() >= 1);
        QCOMPARE(boxes.boxes().first().estilo, 16);
        // 1146 is the server's error number for a table that does not exist; the message must pass
        // it on to the user.
        QVERIFY2(boxes.boxes().first().prompt.contains("1146"),
                 qPrintable(boxes.boxes().first().prompt));
        QVERIFY(WindowRegistry::find("Form_RPT_FPC"));
    }
};

// Provides main with a QApplication; the .moc line below is needed as the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TstFormRptFpc)
#include "tst_form_rpt_fpc.moc"
