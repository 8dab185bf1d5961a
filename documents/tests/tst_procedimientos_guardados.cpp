#include "BufferDocumento.h"
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "ProcedimientosGuardados.h"
#include "TestDatabases.h"
#include "TestMain.h"

#include <QTest>

// The stored procedures without their window: a workstation's buffer saved
// under a new number, annexed to a stored procedure or replacing the one it
// was loaded from, and a stored procedure loaded back into the buffer.
namespace {

using ProcedimientosGuardados::Guardado;

// The buffer of workstation EST-1, as the procedures window keeps it.
BufferDocumento buffer()
{
    return BufferDocumento(QStringLiteral("procedimientos_temp"), Modulo_Abrir::Conexion,
                           QStringLiteral("estacion"), QStringLiteral("EST-1"),
                           QStringLiteral("id_procedimiento_temp"));
}

QString filas(const QString &columnas, const QString &desde, const QString &orden)
{
    return TestDatabases::scalar(
               QStringLiteral("select coalesce(group_concat(concat_ws('|', %1) order by %3 "
                              "separator ' / '), '') from %2")
                   .arg(columnas, desde, orden))
        .toString();
}

// The counter, the headers and the stored lines.
QStringList guardados()
{
    return {TestDatabases::scalar("select numero from nu_procedimiento").toString(),
            filas("nu_procedimiento, subtotal + 0e0, iva + 0e0, total + 0e0, procedimiento",
                  "procedimientos_pc", "nu_procedimiento"),
            filas("nu_procedimiento, cod_producto, subtotal + 0e0", "procedimientos",
                  "nu_procedimiento, cod_producto")};
}

// The buffer's rows of every workstation, in the order added.
QString enBuffer()
{
    return filas("estacion, nu_procedimiento, cod_producto", "procedimientos_temp",
                 "id_procedimiento_temp");
}

// Procedure 5, "Vacunación": one exempt line of 10,00.
void procedimiento5()
{
    TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, subtotal, iva, total, "
                        "procedimiento) values (5, 10, 0, 10, 'Vacunación')");
    TestDatabases::exec("insert into procedimientos (nu_procedimiento, cod_producto, precio, "
                        "cantidad, subtotal, iva, iva_ind, iva_ind2) values "
                        "(5, 'OLD', 10, 1, 10, 12, '(E)', 0)");
}

// The tables of the stored procedures, emptied to their installation rows
// before each case and after the last.
const QStringList tablas{"nu_procedimiento", "procedimientos", "procedimientos_pc",
                         "procedimientos_temp"};

void sinTriggers()
{
    for (const char *t : {"sin_cabecera", "sin_buffer"})
        TestDatabases::exec(QStringLiteral("drop trigger if exists %1").arg(t));
}

} // namespace

class TstProcedimientosGuardados : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::Conectar_Servidor();
    }
    void init()
    {
        sinTriggers();
        TestDatabases::reset(tablas);
        TestDatabases::exec("update nu_procedimiento set numero=7");
        // EST-1's lines, VAC01 taxed at 12 % (180,00) and JAB01 exempt
        // (40,00), and a line of another workstation.
        TestDatabases::exec(
            "insert into procedimientos_temp (estacion, cod_producto, precio, cantidad, subtotal, "
            "iva, iva_ind, iva_ind2) values "
            "('EST-1', 'VAC01', 90, 2, 180, 12, '(G)', 21.6), "
            "('EST-2', 'GAS', 5, 1, 5, 12, '(E)', 0), "
            "('EST-1', 'JAB01', 40, 1, 40, 12, '(E)', 0)");
    }
    void cleanup() { sinTriggers(); }
    void cleanupTestCase()
    {
        TestDatabases::reset(tablas);
        Modulo_Abrir::cerrarTodo();
    }

    // The workstation's own lines stored with their header: under the number
    // shown, annexed to a stored procedure (its header then carrying all its
    // lines and keeping its name), or replacing the procedure the buffer was
    // loaded from, which keeps its name unless another is typed.
    void saves_data()
    {
        QTest::addColumn<Guardado>("guardado");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<bool>("anexo");
        QTest::addColumn<bool>("reemplazo");
        QTest::addColumn<QStringList>("guardados");
        const QString vacuna = "Vacunación";
        QTest::newRow("a new procedure")
            << Guardado{8, "", "Castración", 0, 220, 21.6} << qint64(8) << false << false
            << QStringList{"8", "5|10|0|10|" + vacuna + " / 8|220|21.6|241.6|Castración",
                           "5|OLD|10 / 8|JAB01|40 / 8|VAC01|180"};
        QTest::newRow("annexed to procedure 5")
            << Guardado{8, "5", "Otro", 0, 220, 21.6} << qint64(5) << true << false
            << QStringList{"7", "5|230|21.6|251.6|" + vacuna,
                           "5|JAB01|40 / 5|OLD|10 / 5|VAC01|180"};
        QTest::newRow("the loaded one replaced, its name kept")
            << Guardado{5, "", "", 5, 220, 21.6} << qint64(5) << false << true
            << QStringList{"7", "5|220|21.6|241.6|" + vacuna, "5|JAB01|40 / 5|VAC01|180"};
        QTest::newRow("the loaded one replaced under a new name")
            << Guardado{5, "", "Vacunas", 5, 220, 21.6} << qint64(5) << false << true
            << QStringList{"7", "5|220|21.6|241.6|Vacunas", "5|JAB01|40 / 5|VAC01|180"};
    }
    void saves()
    {
        QFETCH(Guardado, guardado);
        procedimiento5();
        const Marco_Guardar::Hecho r = ProcedimientosGuardados::guardar(buffer(), guardado);
        QTEST(r.numero, "numero");
        QTEST(r.anexo, "anexo");
        QTEST(r.reemplazo, "reemplazo");
        QTEST(guardados(), "guardados");
    }

    // A stored procedure's lines replace the workstation's own rows, and are
    // handed back at their first row; one without lines leaves the buffer as
    // it was. Another workstation's rows stay.
    void loadsIntoTheBuffer()
    {
        procedimiento5();
        QVERIFY(!ProcedimientosGuardados::cargar(buffer(), 99));
        QCOMPARE(enBuffer(), QString("EST-1|VAC01 / EST-2|GAS / EST-1|JAB01"));
        RecordsetPtr lineas = ProcedimientosGuardados::cargar(buffer(), 5);
        QVERIFY(lineas);
        QCOMPARE(lineas->field("cod_producto").toString(), QString("OLD"));
        QCOMPARE(enBuffer(), QString("EST-2|GAS / EST-1|5|OLD"));
    }

    void namesAreReadAndChanged()
    {
        procedimiento5();
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento) values (6)");
        QCOMPARE(ProcedimientosGuardados::nombre(5), QString("Vacunación"));
        QCOMPARE(ProcedimientosGuardados::nombre(6), QString());  // no name stored
        QCOMPARE(ProcedimientosGuardados::nombre(99), QString()); // no header
        ProcedimientosGuardados::renombrar(5, "Vacunas");
        QCOMPARE(ProcedimientosGuardados::nombre(5), QString("Vacunas"));
    }

    // A statement refused after others of the same step were done leaves
    // none of them: the save's header after its lines and the counter, a
    // loaded line after the buffer's rows were deleted.
    void aFailureMidwayLeavesNothing_data()
    {
        QTest::addColumn<bool>("cargar");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("the save's header")
            << false
            << "create trigger sin_cabecera before insert on procedimientos_pc for each row "
               "signal sqlstate '45000' set message_text='procedimientos cerrados'";
        QTest::newRow("a loaded line")
            << true
            << "create trigger sin_buffer before insert on procedimientos_temp for each row "
               "signal sqlstate '45000' set message_text='procedimientos cerrados'";
    }
    void aFailureMidwayLeavesNothing()
    {
        QFETCH(bool, cargar);
        QFETCH(QString, trigger);
        procedimiento5();
        const QStringList antes = guardados();
        const QString bufferAntes = enBuffer();
        TestDatabases::exec(trigger);
        if (cargar)
            QVERIFY_THROWS_EXCEPTION(DbError, ProcedimientosGuardados::cargar(buffer(), 5));
        else
            QVERIFY_THROWS_EXCEPTION(DbError,
                                     ProcedimientosGuardados::guardar(
                                         buffer(), Guardado{8, "", "Castración", 0, 220, 21.6}));
        QCOMPARE(guardados(), antes);
        QCOMPARE(enBuffer(), bufferAntes);
    }
};

DOVRANA_TEST_MAIN(TstProcedimientosGuardados)
#include "tst_procedimientos_guardados.moc"
