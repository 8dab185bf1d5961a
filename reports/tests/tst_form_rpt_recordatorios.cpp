/*
 * Drives the vaccination reminder form as a user would: opens it, reads the grid, changes the
 * dates, presses the buttons and closes it. The tables are seeded afresh with due dates mostly
 * counted from today, because the form's opening range is too. One window serves the whole test,
 * so each step depends on the dates the step before left in the pickers.
 */
#include "Informes.h"

#include "ToolbarFlag.h"

#include <QDateEdit>
#include <QPushButton>

using namespace Informes;

namespace {

// Grid text for a day counted from today, so the expected values move with the seeded due dates.
QString barras(int days)
{
    return QDate::currentDate().addDays(days).toString("dd/MM/yyyy");
}

} // namespace

class TstFormRptRecordatorios : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Informes::setUp(); }
    void init()
    {
        TestDatabases::reset({"propietarios", "mascotas", "historias", "recordatorios"});
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido, tlfcasa, telf_cel) values "
            "('V-1', 'Ana', 'Pérez', '0212-1', '0414-1')");
        TestDatabases::exec(
            "insert into mascotas (idmascota, nombre, cedulafk) values (5, 'Toby', 'V-1')");
        TestDatabases::exec("insert into historias (idhistoria, idmascota) values (1, 5), (2, 77)");
        // %1, %2 and %3 fall due today, in 7 and in 8 days. Moquillo is thus one day past the
        // opening week, Triple is already applied, and Sin dueño belongs to history 2, whose
        // animal 77 is not stored.
        TestDatabases::exec(
            QString(
                "insert into recordatorios (idhistoria, nombre, fecha, fecha2, status) values "
                "(1, 'Rabia', '%4', '%1', 'Por aplicar'), (1, 'Parvo', '%4', '%2', 'Por aplicar'), "
                "(1, 'Moquillo', '%4', '%3', 'Por aplicar'), (1, 'Triple', '%4', '%1', "
                "'aplicado'), "
                "(2, 'Sin dueño', '%4', '%1', 'Por aplicar'), "
                "(1, 'Enero', '2025-01-01', '2025-01-05', 'Por aplicar')")
                .arg(hoy(), hoy(7), hoy(8), hoy(-30)));
        Informes::connect();
    }
    void cleanup() { Informes::cleanup(); }

    void pendingRemindersByDueDate()
    {
        ScriptedBoxes boxes;
        // Lowered first, so that the last check proves the flag was raised again by the time the
        // form closed.
        ToolbarFlag::set(false);
        QWidget *w = open("Form_RPT_Recordatorios");
        QCOMPARE(w->windowTitle(), QString("RECORDATORIOS DE VACUNAS POR FECHA"));
        auto *grid = ctl<QTableView>(w, "DataGrid1");
        QCOMPARE(headers(grid), (QStringList{"NOMBRE", "APÈLLIDO", "CEDULA", "TLFCASA", "CELULAR",
                                             "RECORDATORIO", "Fecha_Estimada"}));
        QCOMPARE(column(grid, 5), (QStringList{"Rabia", "Parvo"}));
        QCOMPARE(column(grid, 6), (QStringList{barras(0), barras(7)}));
        QCOMPARE(column(grid, 1), (QStringList{"Pérez", "Pérez"}));

        auto *procesar = ctl<QPushButton>(w, "Boton_Procesar");
        // The opening list reaches 7 days ahead, but the button goes by the pickers, which now
        // leave only today: Parvo drops out.
        QTest::mouseClick(procesar, Qt::LeftButton);
        QCOMPARE(column(grid, 5), QStringList{"Rabia"});

        // The end is still today, so the range is reversed: an empty grid and, as the count of
        // boxes shows below, no message.
        ctl<QDateEdit>(w, "DTPicker1")->setDate(QDate::currentDate().addDays(1));
        QTest::mouseClick(procesar, Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 0);

        // Dates, not "DD/MM/YYYY" texts: 05/01 is not within 01/02 to 28/02.
        ctl<QDateEdit>(w, "DTPicker1")->setDate(QDate(2025, 2, 1));
        ctl<QDateEdit>(w, "DTPicker2")->setDate(QDate(2025, 2, 28));
        QTest::mouseClick(procesar, Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 0);
        // The end stays at 28/02; starting on Enero's own due date shows that the first day is
        // included.
        ctl<QDateEdit>(w, "DTPicker1")->setDate(QDate(2025, 1, 5));
        QTest::mouseClick(procesar, Qt::LeftButton);
        QCOMPARE(column(grid, 5), QStringList{"Enero"});
        QCOMPARE(boxes.count(), 0);

        QTest::mouseClick(ctl<QAbstractButton>(w, "Command1"), Qt::LeftButton);
        // Deferred deletions wait for the event loop, which the test does not return to here;
        // without this the window could still be registered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find("Form_RPT_Recordatorios"));
        QVERIFY(ToolbarFlag::visible());
    }
};

QTEST_MAIN(TstFormRptRecordatorios)
#include "tst_form_rpt_recordatorios.moc"
