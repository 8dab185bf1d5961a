#include "ContadorDocumento.h"
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"
#include "TestMain.h"

#include <QTest>

// The number a new document proposes, read from its counter as the server
// holds it now, without a window.
namespace {

QList<int> fallos; // the numbers of the failures told, in order

// The proposal as a document window makes it: the counter read again, a
// failure to read it noted, then the number after the copy held.
qint64 propuesto(const QString &tabla)
{
    try {
        ContadorDocumento::releer(tabla);
    } catch (const DbError &e) {
        fallos << e.number();
    }
    return ContadorDocumento::siguiente(tabla);
}

void devolverTabla()
{
    if (TestDatabases::scalar("select count(*) from information_schema.tables where "
                              "table_schema = database() and table_name = 'contador_fuera'")
            .toInt() > 0)
        TestDatabases::exec("rename table contador_fuera to nu_procedimiento");
}

} // namespace

class TstContadorDocumento : public QObject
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
        devolverTabla();
        TestDatabases::reset({"nu_procedimiento", "nu_cotizacion"});
        fallos.clear();
    }
    void cleanup() { devolverTabla(); }
    void cleanupTestCase()
    {
        TestDatabases::reset({"nu_procedimiento", "nu_cotizacion"});
        Modulo_Abrir::cerrarTodo();
    }

    // The counter plus 1, as it stands now: another workstation may have
    // taken numbers since the last read here. A counter without its row
    // proposes 1.
    void proposesTheNumberAfterTheCounter_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("antes"); // the counter when last read here
        QTest::addColumn<QString>("ahora"); // what the server holds at the proposal
        QTest::addColumn<qint64>("propuesto");
        QTest::newRow("the procedures' counter") << "nu_procedimiento"
                                                 << "7"
                                                 << "7" << qint64(8);
        QTest::newRow("the quotations', moved since the last read") << "nu_cotizacion"
                                                                    << "41"
                                                                    << "45" << qint64(46);
        QTest::newRow("a counter without its row") << "nu_procedimiento"
                                                   << "7"
                                                   << "" << qint64(1);
    }
    void proposesTheNumberAfterTheCounter()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, antes);
        QFETCH(QString, ahora);
        TestDatabases::exec(QStringLiteral("update %1 set numero=%2").arg(tabla, antes));
        Modulo_Abrir::Abrir(tabla);
        if (ahora.isEmpty())
            TestDatabases::exec(QStringLiteral("delete from %1").arg(tabla));
        else
            TestDatabases::exec(QStringLiteral("update %1 set numero=%2").arg(tabla, ahora));
        QTEST(propuesto(tabla), "propuesto");
        QCOMPARE(fallos, QList<int>());
    }

    // A counter that cannot be read is told once, and the copy last read
    // stands for the proposal; once it can be read again it is read anew.
    void aFailedReadIsToldAndTheLastCopyStands()
    {
        TestDatabases::exec("update nu_procedimiento set numero=7");
        QCOMPARE(propuesto("nu_procedimiento"), qint64(8));
        TestDatabases::exec("rename table nu_procedimiento to contador_fuera");
        QCOMPARE(propuesto("nu_procedimiento"), qint64(8));
        QCOMPARE(fallos, QList<int>{1146});
        devolverTabla();
        TestDatabases::exec("update nu_procedimiento set numero=9");
        QCOMPARE(propuesto("nu_procedimiento"), qint64(10));
        QCOMPARE(fallos, QList<int>{1146});
    }
};

DOVRANA_TEST_MAIN(TstContadorDocumento)
#include "tst_contador_documento.moc"
