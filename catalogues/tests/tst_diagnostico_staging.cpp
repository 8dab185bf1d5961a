/*
 * Checks that DiagnosticoStaging::preparar puts one diagnosis sheet into the local staging table
 * in place of the one there, and that it leaves the table alone when it cannot do so. Every test
 * starts from the same three animals and a staged row named "anterior". The outcome is read in two
 * ways, by a direct query in staged() and through the shared recordset in shared(), so a copy that
 * was not refreshed shows up as a difference.
 */
#include "Compartidos.h"
#include "DbError.h"
#include "DiagnosticoStaging.h"
#include "Modulo_Abrir.h"
#include "Modulo_CalcularEdad.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// The staged rows, each as its eight columns.
QStringList staged()
{
    // A null column reads as an empty text. The seeded row, which has only its name, therefore
    // comes out as "anterior" followed by seven bars.
    QSqlQuery q(TestDatabases::local());
    q.exec("select mascota, cliente_nombre, cliente_apellido, cliente_cedula, sexo, edad, medico, "
           "motivo from rpt_formato_diagnositco");
    QStringList out;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 8; ++i)
            row << q.value(i).toString();
        out << row.join('|');
    }
    return out;
}

// What the shared copy of the staging holds, by the animals' names.
QStringList shared()
{
    QStringList out;
    RecordsetPtr r = Compartidos::rptFormatoDiagnostico();
    // Goes back to the first row, wherever an earlier reader left the shared recordset.
    for (r->moveFirst(); !r->eof(); r->moveNext())
        out << r->field("mascota").toString();
    return out;
}

// Counted back from today so that the age does not change with the day of the run: two years take
// 730 or 731 of the 800 days, and the remaining 69 or 70 make two full months but not three.
const QDate born = QDate::currentDate().addDays(-800);

} // namespace

class TstDiagnosticoStaging : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    // The rows are written before the connections are opened, so whatever is read on opening
    // already includes them.
    void init()
    {
        TestDatabases::reset({"propietarios", "mascotas", "especies", "razas"});
        TestDatabases::reset({"rpt_formato_diagnositco"});
        TestDatabases::exec("insert into especies (idespeciepk, especie) values (1, 'Perro')");
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (1, 'Poodle', 1)");
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values ('E-91', "
                            "'Ana', 'Rojas')");
        // Luna has no birth date; Nube's owner is not stored.
        TestDatabases::exec(
            QString("insert into mascotas (idmascota, nombre, idrazafk, idespeciefk, cedulafk, "
                    "sexo, fnacimiento) values (7, 'Max', 1, 1, 'E-91', 'M', '%1'), "
                    "(9, 'Luna', 1, 1, 'E-91', 'H', null), (11, 'Nube', 1, 1, 'V-0', 'H', null)")
                .arg(born.toString(Qt::ISODate)));
        // The false sends the statement to the local database, where the staging table is, instead
        // of the server.
        TestDatabases::exec("insert into rpt_formato_diagnositco (mascota) values ('anterior')",
                            false);
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    void theSheetReplacesTheStagedOne_data()
    {
        QTest::addColumn<int>("animal");
        QTest::addColumn<QString>("medico");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("hecho");
        QTest::addColumn<QStringList>("expected");
        // The expected age comes from the same function the application has for it, so this test
        // checks that the age reaches the sheet and not how it is counted.
        const QString edad = Modulo_CalcularEdad::CalcularEdad(born);
        QTest::newRow("with its age")
            << 7 << "Dr. Paz"
            << "Cirugia" << true
            << QStringList{"Max|Ana|Rojas|E-91|M|" + edad + "|Dr. Paz|Cirugia"};
        QTest::newRow("no birth date, no age")
            << 9 << ""
            << "" << true << QStringList{"Luna|Ana|Rojas|E-91|H|||"};
        // For 11 and 99 preparar must return false before it empties the table, so the row
        // "anterior" is still expected.
        QTest::newRow("owner missing: nothing") << 11 << "Dr. Paz"
                                                << "" << false << QStringList{"anterior|||||||"};
        QTest::newRow("no such animal: nothing") << 99 << "Dr. Paz"
                                                 << "" << false << QStringList{"anterior|||||||"};
    }
    void theSheetReplacesTheStagedOne()
    {
        QFETCH(int, animal);
        QFETCH(QString, medico);
        QFETCH(QString, motivo);
        QFETCH(bool, hecho);
        QFETCH(QStringList, expected);
        QCOMPARE(DiagnosticoStaging::preparar({animal, medico, motivo}), hecho);
        QCOMPARE(staged(), expected);
        // The name is the part of the expected row before its first bar, such as "Max".
        if (hecho)
            QCOMPARE(shared(), QStringList{expected.first().section('|', 0, 0)});
        // mascota gives nothing in the same cases in which preparar refuses, so an animal whose
        // owner is missing counts as not found here too.
        QCOMPARE(DiagnosticoStaging::mascota(animal).has_value(), hecho);
    }

    // The staged row is emptied and written again in one transaction: a
    // failure while writing leaves the sheet staged before.
    void aFailedWriteLeavesTheStagingAsItWas()
    {
        // Stages Luna first, so that the row to be kept is one preparar wrote itself and the
        // shared copy has been read with it.
        QVERIFY(DiagnosticoStaging::preparar({9, "Dr. Paz", "Control"}));
        // A trigger left behind by an interrupted run would make the creation below fail.
        TestDatabases::exec("drop trigger if exists hoja_fija", false);
        // The trigger fires on inserting only. Emptying the table still succeeds and the write
        // after it fails, which is the moment when only a rollback can bring Luna's row back.
        TestDatabases::exec("create trigger hoja_fija before insert on rpt_formato_diagnositco "
                            "for each row signal sqlstate '45000' set message_text='hoja fija'",
                            false);
        bool raised = false;
        try {
            DiagnosticoStaging::preparar({7, "Dra. Luz", "Cirugia"});
        } catch (const DbError &e) {
            raised = e.description().contains("hoja fija");
        }
        // Dropped before the checks, because a failed check leaves the function at once and the
        // trigger would then block the inserts of later runs.
        TestDatabases::exec("drop trigger hoja_fija", false);
        QVERIFY(raised);
        QCOMPARE(staged(), QStringList{"Luna|Ana|Rojas|E-91|H||Dr. Paz|Control"});
        QCOMPARE(shared(), QStringList{"Luna"});
    }
};

QTEST_GUILESS_MAIN(TstDiagnosticoStaging)
#include "tst_diagnostico_staging.moc"
