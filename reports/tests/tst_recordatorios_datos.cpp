/*
 * Checks the query behind the reminder list without any form. The seed mixes reminders that can be
 * followed from history to animal to owner with ones where that chain breaks at each link, and one
 * already applied. A table of date ranges then states which names must come back and in what
 * order, and a last test reads the owner's columns of one row.
 */
#include "Modulo_Abrir.h"
#include "RecordatoriosDatos.h"
#include "TestDatabases.h"

#include <QTest>

namespace {

// The reminders listed, by their names, in the order given.
QStringList nombres(const RecordsetPtr &r)
{
    QStringList out;
    // Rewinds first, so the result does not depend on where the recordset was left; an empty one
    // gives an empty list.
    for (r->moveFirst(); !r->eof(); r->moveNext())
        out << r->field("RECORDATORIO").toString();
    return out;
}

} // namespace

class TstRecordatoriosDatos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    void init()
    {
        TestDatabases::reset({"propietarios", "mascotas", "historias", "recordatorios"});
        TestDatabases::exec(
            "insert into propietarios (cedulapk, nombre, apellido, tlfcasa, telf_cel) values "
            "('V-1', 'Beto', 'Ruiz', '0212-1', '0414-1'), "
            "('V-2', 'Ana', 'Pérez', '0212-2', '0414-2')");
        // Nube's owner is not stored; history 4 names an animal that is not.
        TestDatabases::exec("insert into mascotas (idmascota, nombre, cedulafk) values "
                            "(5, 'Toby', 'V-1'), (6, 'Luna', 'V-2'), (7, 'Nube', 'V-9')");
        TestDatabases::exec(
            "insert into historias (idhistoria, idmascota) values (1, 5), (2, 6), (3, 7), (4, 77)");
        // History 9 is not stored at all, so the last three rows break at the owner, the animal
        // and the history in turn. They share 5 March with the applied one, which makes that day
        // one with four reminders and none to list.
        TestDatabases::exec(
            "insert into recordatorios (idhistoria, nombre, fecha, fecha2, status) values "
            "(1, 'Rabia de Toby', '2026-02-01', '2026-03-01', 'Por aplicar'), "
            "(2, 'Rabia de Luna', '2026-02-01', '2026-03-01', 'Por aplicar'), "
            "(1, 'Parvo', '2026-02-01', '2026-03-10', 'Por aplicar'), "
            "(1, 'Febrero', '2026-02-01', '2026-02-28', 'Por aplicar'), "
            "(2, 'Aplicada', '2026-02-01', '2026-03-05', 'aplicado'), "
            "(3, 'Sin dueño', '2026-02-01', '2026-03-05', 'Por aplicar'), "
            "(4, 'Sin mascota', '2026-02-01', '2026-03-05', 'Por aplicar'), "
            "(9, 'Sin historia', '2026-02-01', '2026-03-05', 'Por aplicar')");
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanup() { Modulo_Abrir::cerrarTodo(); }

    // The four reminders of 5 March lie inside the first range too, so its expected list also
    // proves that they are left out.
    void thePendingOnesOfTheRange_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QStringList>("expected");
        // On one day, by the owner's name.
        QTest::newRow("ten days") << QDate(2026, 3, 1) << QDate(2026, 3, 10)
                                  << QStringList{"Rabia de Luna", "Rabia de Toby", "Parvo"};
        // Febrero is due on the first day and both Rabia rows on the last, so an exclusive bound
        // at either end would lose a name.
        QTest::newRow("both ends included")
            << QDate(2026, 2, 28) << QDate(2026, 3, 1)
            << QStringList{"Febrero", "Rabia de Luna", "Rabia de Toby"};
        QTest::newRow("nobody to call, or given")
            << QDate(2026, 3, 5) << QDate(2026, 3, 5) << QStringList{};
        // The same days as the first row, swapped: the bounds are not put in order, and nothing
        // matches.
        QTest::newRow("a reversed range")
            << QDate(2026, 3, 10) << QDate(2026, 3, 1) << QStringList{};
    }
    void thePendingOnesOfTheRange()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QStringList, expected);
        QCOMPARE(nombres(RecordatoriosDatos::pendientes(desde, hasta)), expected);
    }

    // NOMBRE must be the owner's name, not the animal's or the reminder's, though all three tables
    // have a nombre column. Two reminders are due that day, and Ana's sorts before Beto's, so the
    // first row is hers.
    void theOwnerToCall()
    {
        RecordsetPtr r = RecordatoriosDatos::pendientes(QDate(2026, 3, 1), QDate(2026, 3, 1));
        r->moveFirst();
        QStringList fila;
        // The È is outside ASCII, so the names are decoded explicitly as UTF-8 to match the
        // column's heading.
        for (const char *c : {"NOMBRE", "APÈLLIDO", "CEDULA", "TLFCASA", "CELULAR"})
            fila << r->field(QString::fromUtf8(c)).toString();
        QCOMPARE(fila, (QStringList{"Ana", "Pérez", "V-2", "0212-2", "0414-2"}));
        QCOMPARE(r->field("Fecha_Estimada").toDate(), QDate(2026, 3, 1));
    }
};

QTEST_GUILESS_MAIN(TstRecordatoriosDatos)
#include "tst_recordatorios_datos.moc"
