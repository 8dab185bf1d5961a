/*
 * Checks reading a table one record at a time against a live test database: stepping to the first,
 * last, next or previous row by key, fetching a row by a column's value, and comparing two keys.
 * The database cases seed tipoconsultas afresh, call LecturasRegistro and reduce the row returned
 * to its name, so that expectations are plain strings. Ids are given by the server, so cases name
 * rows by nombre and turn the name into an id only once the rows exist. The connection is opened
 * once, before the first case, and shared by all of them.
 */
#include "LecturasRegistro.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QTest>

using namespace Modulo_Abrir;

namespace {

const QString tipos = QStringLiteral("tipoconsultas");

// Seeds the table with one row a name, in id order.
void sembrar(const QStringList &nombres)
{
    // The reset comes first, so an empty list leaves the table with no rows, which the empty-table
    // case relies on.
    TestDatabases::reset({tipos});
    for (const QString &n : nombres)
        TestDatabases::exec(QString("insert into tipoconsultas (nombre) values ('%1')").arg(n));
}

// The binary comparison tells "Control" from "control" or "Control ", so the id is that of the
// very name given.
QVariant idDe(const QString &nombre)
{
    return TestDatabases::scalar(
        QString("select id from tipoconsultas where binary nombre = '%1'").arg(nombre));
}

// A null recordset becomes "(none)", so a row not found shows up as a failed comparison of strings
// rather than a null pointer dereferenced.
QString nombreDe(const RecordsetPtr &r)
{
    return r ? r->field("nombre").toString() : QString("(none)");
}

enum class Paso { Primera, Ultima, Siguiente, Anterior };

} // namespace

// QFETCH and addColumn carry Paso inside a QVariant, which needs this declaration; it has to stand
// at global scope, outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(Paso)

class TstLecturasRegistro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Conectar_Servidor();
    }
    void cleanupTestCase() { cerrarTodo(); }

    // A step goes on from the row last shown, in key order, and stays on the
    // first or the last row at either end; before any row was shown the next
    // is the second and the previous the first; a row shown and since
    // deleted still places the step.
    void stepsByKey_data()
    {
        QTest::addColumn<Paso>("paso");
        QTest::addColumn<QString>("lugar"); // the row last shown; empty: none
        QTest::addColumn<QString>("esperada");
        QTest::newRow("first") << Paso::Primera << "C"
                               << "A";
        QTest::newRow("last") << Paso::Ultima << "A"
                              << "D";
        QTest::newRow("next of the first") << Paso::Siguiente << "A"
                                           << "B";
        QTest::newRow("next of the last stays") << Paso::Siguiente << "D"
                                                << "D";
        QTest::newRow("next before any") << Paso::Siguiente << ""
                                         << "B";
        // With ids 1 to 5 for A, B, gone, C, D, the key sought is 3 and its row is no longer
        // there: the next is 4, C, and the previous 2, B.
        QTest::newRow("next of one deleted") << Paso::Siguiente << "gone"
                                             << "C";
        QTest::newRow("previous of the last") << Paso::Anterior << "D"
                                              << "C";
        QTest::newRow("previous of the first stays") << Paso::Anterior << "A"
                                                     << "A";
        QTest::newRow("previous before any") << Paso::Anterior << ""
                                             << "A";
        QTest::newRow("previous of one deleted") << Paso::Anterior << "gone"
                                                 << "B";
    }
    void stepsByKey()
    {
        QFETCH(Paso, paso);
        QFETCH(QString, lugar);
        QFETCH(QString, esperada);
        // Runs again for each data row, since the deletion below changes the table.
        sembrar({"A", "B", "gone", "C", "D"});
        // The key is looked up before the deletion; afterwards "gone" would have no id to find. An
        // invalid QVariant stands for no row shown yet.
        const QVariant clave = lugar.isEmpty() ? QVariant() : idDe(lugar);
        TestDatabases::exec("delete from tipoconsultas where nombre = 'gone'");
        RecordsetPtr r;
        switch (paso) {
        case Paso::Primera:
            r = LecturasRegistro::primera(tipos, "id");
            break;
        case Paso::Ultima:
            r = LecturasRegistro::ultima(tipos, "id");
            break;
        case Paso::Siguiente:
            r = LecturasRegistro::siguiente(tipos, "id", clave);
            break;
        case Paso::Anterior:
            r = LecturasRegistro::anterior(tipos, "id", clave);
            break;
        }
        QCOMPARE(nombreDe(r), esperada);
    }

    // An empty table has no row for any step, and says it is empty.
    void anEmptyTableHasNoStep()
    {
        sembrar({});
        QVERIFY(LecturasRegistro::vacia(tipos));
        QVERIFY(!LecturasRegistro::primera(tipos, "id"));
        QVERIFY(!LecturasRegistro::ultima(tipos, "id"));
        // One step is tried without a place and the other with one, as neither may yield a row
        // here.
        QVERIFY(!LecturasRegistro::siguiente(tipos, "id", QVariant()));
        QVERIFY(!LecturasRegistro::anterior(tipos, "id", 1));
        sembrar({"A"});
        QVERIFY(!LecturasRegistro::vacia(tipos));
    }

    // The server's comparison ignores case and trailing blanks: the exact
    // read compares again, texts exactly and numbers as numbers.
    void aRowByItsKeyExactly_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("clave");
        QTest::addColumn<QString>("exacta");
        QTest::addColumn<QString>("servidor");
        QTest::newRow("the same text") << "nombre" << QVariant("Control") << "Control"
                                       << "Control";
        QTest::newRow("other case") << "nombre" << QVariant("control") << "(none)"
                                    << "Control";
        QTest::newRow("a trailing blank") << "nombre" << QVariant("Control ") << "(none)"
                                          << "Control";
        // The id is unknown while the data rows are built, so "id:" marks a name that the test
        // exchanges for its id after seeding.
        QTest::newRow("a number as text") << "id" << QVariant("id:Vacuna") << "Vacuna"
                                          << "Vacuna";
        QTest::newRow("no such key") << "nombre" << QVariant("Otro") << "(none)"
                                     << "(none)";
        QTest::newRow("null") << "nombre" << QVariant() << "(none)"
                              << "(none)";
    }
    void aRowByItsKeyExactly()
    {
        QFETCH(QString, columna);
        QFETCH(QVariant, clave);
        QFETCH(QString, exacta);
        QFETCH(QString, servidor);
        sembrar({"Control", "Vacuna"});
        if (clave.toString().startsWith("id:"))
            clave = idDe(clave.toString().mid(3)).toString(); // "7" finds the row of id 7
        // Both reads get the same key, so a difference between the two expected columns comes from
        // the exact comparison alone.
        QCOMPARE(nombreDe(LecturasRegistro::filaExacta(tipos, columna, clave)), exacta);
        QCOMPARE(nombreDe(LecturasRegistro::fila(tipos, columna, clave)), servidor);
    }

    // A key held as text is compared as text however much it looks like a number; numbers as
    // numbers.
    void aTextKeyIsComparedAsText_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("sought");
        QTest::addColumn<bool>("same");
        QTest::newRow("leading zeros") << QVariant("007") << QVariant("7") << false;
        // One side held as text is enough to compare as text: "007" against "7" differs, though
        // both are worth 7.
        QTest::newRow("leading zeros, a number sought") << QVariant("007") << QVariant(7) << false;
        QTest::newRow("a trailing blank") << QVariant("7 ") << QVariant("7") << false;
        QTest::newRow("a decimal written otherwise") << QVariant("7.0") << QVariant("7") << false;
        QTest::newRow("the same text") << QVariant("7") << QVariant("7") << true;
        QTest::newRow("numbers of two types") << QVariant(7) << QVariant(7.0) << true;
        // Two nulls do not match each other, as in SQL.
        QTest::newRow("a null") << QVariant() << QVariant() << false;
    }
    void aTextKeyIsComparedAsText()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, sought);
        QFETCH(bool, same);
        QCOMPARE(LecturasRegistro::iguales(stored, sought), same);
        // Asked again with the sides exchanged, since the answer must not depend on which one is
        // the text.
        QCOMPARE(LecturasRegistro::iguales(sought, stored), same);
    }
};

QTEST_GUILESS_MAIN(TstLecturasRegistro)
#include "tst_lecturas_registro.moc"
