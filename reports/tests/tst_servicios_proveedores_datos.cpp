/*
 * Checks the deletion, search and listing of providers' jobs directly against the database.
 * Deletion has two ways to fail: text that matches no entry comes back as a refusal in the result,
 * while an error from the server is thrown as DbError. The searches are checked for literal
 * matching of names and for how many rows the server reads. Tests that need other tables or more
 * jobs reset them again on top of the common seed.
 */
#include "DbError.h"
#include "Historia.h"
#include "Modulo_Abrir.h"
#include "ServiciosProveedoresDatos.h"
#include "TestDatabases.h"

#include <QTest>

namespace {

// The entries stored, by their numbers.
QStringList quedan()
{
    // On an empty table group_concat gives NULL, which becomes an empty text; skipping empty parts
    // then yields an empty list instead of one blank entry.
    return TestDatabases::scalar("select group_concat(id_servicio_proveedor order by "
                                 "id_servicio_proveedor) from servicios_proveedores")
        .toString()
        .split(',', Qt::SkipEmptyParts);
}

} // namespace

class TstServiciosProveedoresDatos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"servicios_proveedores"});
        // Entries 2 and 3 share invoice 11, and no entry has the number 11, so mistaking one
        // column for the other would show in what is left.
        TestDatabases::exec("insert into servicios_proveedores (id_servicio_proveedor, nu_factura, "
                            "apagar) values (1, 10, 30), (2, 11, 20), (3, 11, 10)");
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    void deletesTheEntryTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("its number") << "2" << false << QStringList{"1", "3"};
        QTest::newRow("blanks around it") << " 3 " << false << QStringList{"1", "2"};
        QTest::newRow("no such entry") << "9" << true << QStringList{"1", "2", "3"};
        QTest::newRow("an invoice's number") << "11" << true << QStringList{"1", "2", "3"};
        // The server reads '2a' as 2 when it compares text with a number, so passing the text
        // through unchecked could delete entry 2.
        QTest::newRow("not a number") << "2a" << true << QStringList{"1", "2", "3"};
        QTest::newRow("nothing") << "" << true << QStringList{"1", "2", "3"};
    }
    void deletesTheEntryTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QStringList, left);
        const Resultado<void> r = ServiciosProveedoresDatos::eliminar(typed);
        QCOMPARE(r.rechazado(), refused);
        if (refused)
            QCOMPARE(
                r.rechazo().texto,
                QString("No se ha encontrado un registro con ese codigo, vuelva a intentarlo"));
        // Checked for refusals too: a refused text must leave all three entries in place.
        QCOMPARE(quedan(), left);
    }

    // A provider's and a service's names are matched as typed: "A_B" is that
    // service alone, not "AXB"; the services box lists the services only, by
    // name.
    void namesAreMatchedAsTyped()
    {
        TestDatabases::reset({"usuarios", "productos", "servicios_proveedores"});
        TestDatabases::exec("insert into usuarios (id_usuario, login, clave, nombre_usuario) "
                            "values (1, 'luis', 'x', 'Luis'), (2, 'cien', 'x', '100%'), "
                            "(3, 'mil', 'x', '1000')");
        // Type 2 marks the two services here; ALIMENTO, of type 1, must stay out of the services
        // list.
        TestDatabases::exec("insert into productos (cod_producto, nombre_producto, "
                            "id_tipoproducto) values ('S1', 'A_B', 2), ('S2', 'AXB', 2), "
                            "('P1', 'ALIMENTO', 1)");
        TestDatabases::exec(
            "insert into servicios_proveedores (id_servicio_proveedor, nu_factura, fecha, "
            "cod_producto, id_usuario, idmascota) values (1, 10, '2026-03-02', 'S1', 1, 0), "
            "(2, 11, '2026-03-02', 'S2', 1, 0), (3, 12, '2026-03-02', 'S1', 2, 0), "
            "(4, 13, '2026-03-02', 'S1', 3, 0)");
        const QDate dia(2026, 3, 2);
        auto ids = [](const RecordsetPtr &r) {
            QStringList out;
            for (r->moveFirst(); !r->eof(); r->moveNext())
                out << r->field(QStringLiteral("ID")).toString();
            return out;
        };
        // Job 2 is also Luis's on that day but is of AXB, which a LIKE pattern A_B would match as
        // well.
        QCOMPARE(ids(ServiciosProveedoresDatos::trabajos({dia, dia, "Luis", true, "A_B"})),
                 QStringList{"1"});
        // No service is given, so the provider's name alone decides: as a pattern, 100% would also
        // take in job 4, of the provider 1000.
        QCOMPARE(ids(ServiciosProveedoresDatos::trabajos({dia, dia, "100%", false})),
                 QStringList{"3"});
        QCOMPARE(ServiciosProveedoresDatos::servicios(), (QStringList{"A_B", "AXB"}));
    }

    // Two weeks of a provider of ten years of jobs read about the jobs of
    // those two weeks, not the provider's ten years.
    void aProvidersJobsOfTwoWeeksReadThoseWeeks()
    {
        TestDatabases::reset({"usuarios", "servicios_proveedores"});
        TestDatabases::exec("insert into usuarios (id_usuario, login, clave, nombre_usuario) "
                            "values (1, 'luis', 'x', 'Luis'), (2, 'ana', 'x', 'Ana'), "
                            "(3, 'eva', 'x', 'Eva')");
        // Six jobs a day of ten years, two of them Luis's.
        TestDatabases::exec(
            "insert into servicios_proveedores (nu_factura, fecha, cod_producto, id_usuario, "
            "idmascota) select seq, date '2016-01-01' + interval seq div 6 day, 'S1', "
            "if(seq mod 3 = 0, 1, 1 + seq mod 3), 0 from seq_0_to_21899");
        // Refreshes the table's statistics after the bulk insert, so that the server chooses its
        // index by the rows now there.
        TestDatabases::exec("analyze table servicios_proveedores", false);
        // The counter keeps running, so only the difference around the call belongs to the query.
        const qint64 antes = Historia::filasLeidas();
        const RecordsetPtr r = ServiciosProveedoresDatos::trabajos(
            {QDate(2020, 3, 1), QDate(2020, 3, 14), "Luis", false});
        const qint64 leidas = Historia::filasLeidas() - antes;
        // Fourteen days, both ends included, at two jobs a day.
        QCOMPARE(r->recordCount(), 28);
        // Each job's service, animal and sort besides; a walk of Luis's jobs
        // reads his 7,300.
        QVERIFY2(leidas < 1000, qPrintable(QString::number(leidas)));
    }

    void aRefusedDeletionRaisesAndKeepsTheEntry()
    {
        // A run that stopped halfway may have left the trigger behind, and creating it again would
        // then fail.
        TestDatabases::exec("drop trigger if exists servicios_fijos");
        TestDatabases::exec("create trigger servicios_fijos before delete on servicios_proveedores "
                            "for each row signal sqlstate '45000' set message_text='fijos'");
        bool raised = false;
        try {
            // Entry 2 exists, so the statement reaches a row and fires the trigger; a number not
            // found would end as a refusal without raising.
            ServiciosProveedoresDatos::eliminar("2");
        } catch (const DbError &e) {
            raised = e.description().contains("fijos");
        }
        // Dropped before the checks, because a failing QVERIFY returns at once and would leave the
        // trigger blocking deletions in later tests.
        TestDatabases::exec("drop trigger servicios_fijos");
        QVERIFY(raised);
        QCOMPARE(quedan(), (QStringList{"1", "2", "3"}));
    }
};

QTEST_GUILESS_MAIN(TstServiciosProveedoresDatos)
#include "tst_servicios_proveedores_datos.moc"
