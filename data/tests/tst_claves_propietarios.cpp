// The owners found by a word their key contains: exactly the rows and the
// order the key's like gives, the keys' fragments in step with whatever
// another workstation writes, and a search that reads as much for a clinic of
// 20,000 owners as for one of 2,000.
#include "ClavesPropietarios.h"
#include "ConsultaPaginas.h"
#include "Historia.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

namespace {

// Every page of the list, a row a page (so that each next page is found by
// the key of the last), each row as its values joined by '|'.
QStringList todas(const ConsultaPaginas &c)
{
    QStringList filas;
    QVariantList despues;
    for (;;) {
        const RecordsetPtr r = leerPagina(c, despues, 1);
        if (r->eof())
            return filas;
        QStringList v;
        for (int i = 0; i < r->columnCount(); ++i)
            v << r->value(0, i).toString();
        filas << v.join(QLatin1Char('|'));
        if (r->recordCount() == 1)
            return filas;
        despues = {r->value(0, r->columnIndex(QStringLiteral("CEDULA")))};
    }
}

QStringList clavesDe(const QStringList &filas)
{
    QStringList k;
    for (const QString &f : filas)
        k << f.section(QLatin1Char('|'), 0, 0);
    return k;
}

// The fragments the server holds for the key, as written, sorted.
QStringList guardados(const QString &clave)
{
    QSqlQuery q(TestDatabases::server());
    q.prepare(QStringLiteral("select fragmento from propietarios_fragmentos where cedulapk = ?"));
    q.addBindValue(clave);
    q.exec();
    QStringList f;
    while (q.next())
        f << q.value(0).toString();
    std::sort(f.begin(), f.end());
    return f;
}

QStringList ordenados(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The keys of a search, read a page at a time, joined by blanks.
QString encontrados(const QString &palabra)
{
    return clavesDe(todas(ClavesPropietarios::contienen(palabra))).join(QLatin1Char(' '));
}

// No owner, a few thousand a statement (the triggers delete each one's
// fragments), so that each ends within the connection's time-out.
void vaciar()
{
    while (TestDatabases::scalar("select count(*) from propietarios").toInt() > 0)
        TestDatabases::exec("delete from propietarios limit 2000");
    TestDatabases::reset({"propietarios"});
}

// The like pattern of a word contained anywhere, as the walk is given it.
QString patron(const QString &palabra)
{
    QString p = palabra;
    p.replace('!', QStringLiteral("!!")).replace('%', QStringLiteral("!%"));
    p.replace('_', QStringLiteral("!_"));
    return '%' + p + '%';
}

} // namespace

class TstClavesPropietarios : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        Modulo_Abrir::Conectar_Servidor();
    }
    void cleanupTestCase()
    {
        TestDatabases::reset({"propietarios"});
        Modulo_Abrir::cerrarTodo();
    }

    // A word anywhere in a key, its %, _ and ! as themselves, its case and
    // accents compared as the key's like compares them: the rows, their
    // columns and their order are the walk's with the like, page after page.
    void aWordFindsWhatTheKeysLikeFinds_data()
    {
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("claves"); // in the list's order
        const auto caso = [](const char *nombre, const char *palabra, const char *claves) {
            QTest::newRow(nombre) << QString::fromUtf8(palabra) << QString::fromUtf8(claves);
        };
        caso("at the start, either case", "V-12", "v-1234 V-12345678");
        caso("in the middle", "3456", "J-12345678-9 V-12345678");
        caso("at the end", "678-9", "J-12345678-9");
        caso("six characters", "345678", "J-12345678-9 V-12345678");
        caso("longer than six, inside", "2345678", "J-12345678-9 V-12345678");
        caso("a whole key longer than six", "j-12345678-9", "J-12345678-9");
        caso("longer than any key", "J-12345678-90", "");
        caso("a % as itself", "B%_", "AB%_!CD");
        caso("a % between two", "X%Y", "X%Y");
        caso("a _ as itself", "b_c", "ab_cd");
        caso("a ! as itself", "Q!R", "Q!R");
        caso("all three, mixed case, longer than six", "aB%_!cD", "AB%_!CD");
        caso("accents as the key's collation", "nandu", "Ñandú-7 NANDU-8");
        caso("a character past 16 bits", "𝄞AB", "𝄞ABC");
        caso("two characters", "-1", "J-12345678-9 v-1234 V-12345678");
        caso("one character", "%", "AB%_!CD X%Y");
        caso("no match", "ZZZ", "");
    }
    void aWordFindsWhatTheKeysLikeFinds()
    {
        QFETCH(QString, palabra);
        QFETCH(QString, claves);
        TestDatabases::reset({"propietarios"});
        QSqlQuery q(TestDatabases::server());
        q.prepare(QStringLiteral("insert into propietarios (cedulapk, nombre, apellido, ocupacion, "
                                 "direccionh, tlfcasa, tlftrabajo, email, notas, status) values "
                                 "(?, concat('N ', ?), 'A', 'O', 'D', 'T1', 'T2', 'E', 'Nota', "
                                 "'activo')"));
        for (const char *k :
             {"V-12345678", "v-1234", "E-87654321", "J-12345678-9", "AB%_!CD", "ABxyCD", "X%Y",
              "XAY", "ab_cd", "abXcd", "Q!R", "QR", "Ñandú-7", "NANDU-8", "𝄞ABC", "AB"}) {
            q.addBindValue(QString::fromUtf8(k));
            q.addBindValue(QString::fromUtf8(k));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        const QStringList filas = todas(ClavesPropietarios::contienen(palabra));
        QCOMPARE(clavesDe(filas).join(' '), claves);
        QCOMPARE(filas, todas(ClavesPropietarios::segunPatron(patron(palabra))));
        // The registry's columns, as the walk names them.
        const RecordsetPtr r = leerPagina(ClavesPropietarios::contienen(palabra), {}, 1);
        QCOMPARE(
            r->columnNames(),
            leerPagina(ClavesPropietarios::segunPatron(patron(palabra)), {}, 1)->columnNames());
    }

    // Another workstation (an older version too) writes owners with plain
    // statements: a new key's fragments are there at once, a changed key's
    // (its case too) replace the old key's, a change of another column
    // leaves them, a deleted owner's go, and a write rolled back leaves none.
    void theFragmentsFollowEveryWriteOfAnotherWorkstation()
    {
        TestDatabases::reset({"propietarios"});
        const auto sql = [](const QString &s) { TestDatabases::exec(s); };
        sql("insert into propietarios (cedulapk, nombre) values ('V-7788123', 'Ana')");
        QCOMPARE(guardados("V-7788123"), ordenados(ClavesPropietarios::fragmentos("V-7788123")));
        QCOMPARE(encontrados("7788"), QString("V-7788123"));

        sql("update propietarios set cedulapk = 'E-99001' where cedulapk = 'V-7788123'");
        QCOMPARE(guardados("V-7788123"), QStringList());
        QCOMPARE(guardados("E-99001"), ordenados(ClavesPropietarios::fragmentos("E-99001")));
        QCOMPARE(encontrados("7788"), QString());
        QCOMPARE(encontrados("9900"), QString("E-99001"));

        sql("update propietarios set cedulapk = 'e-99001x' where cedulapk = 'E-99001'");
        sql("update propietarios set cedulapk = 'E-99001X' where cedulapk = 'e-99001x'");
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios_fragmentos where binary "
                                       "cedulapk <> 'E-99001X'")
                     .toInt(),
                 0);
        QCOMPARE(guardados("E-99001X"), ordenados(ClavesPropietarios::fragmentos("E-99001X")));

        sql("update propietarios set nombre = 'Berta', notas = 'otra' where cedulapk = 'E-99001X'");
        QCOMPARE(guardados("E-99001X"), ordenados(ClavesPropietarios::fragmentos("E-99001X")));

        sql("delete from propietarios where cedulapk = 'E-99001X'");
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios_fragmentos").toInt(), 0);
        QCOMPARE(encontrados("9900"), QString());

        QVERIFY(TestDatabases::server().transaction());
        sql("insert into propietarios (cedulapk, nombre) values ('J-5544332', 'Caro')");
        QVERIFY(TestDatabases::server().rollback());
        QCOMPARE(TestDatabases::scalar("select count(*) from propietarios_fragmentos").toInt(), 0);
    }

    // The clerk types a key, each key searching. From the third character on,
    // a clinic of 20,000 owners reads as many rows for it as one of 2,000,
    // for the word found as for one no key holds, and for the first three
    // characters, which every key holds, a page.
    void aSearchReadsAsMuchForAnyNumberOfOwners_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("primera"); // the first row when the key is whole
        QTest::newRow("an owner's key") << "V-10151347"
                                        << "V-10151347";
        QTest::newRow("a key no owner has") << "E-10151347" << QString();
    }
    void aSearchReadsAsMuchForAnyNumberOfOwners()
    {
        QFETCH(QString, clave);
        QFETCH(QString, primera);
        QList<qint64> leidas;
        for (int n : {2000, 20000}) {
            vaciar();
            // Keys as a clinic's, a letter and eight digits, all "V-1…": the
            // owner numbered seq is V-1, seq in five digits, then two more.
            // Two thousand a statement: each owner's fragments are written by
            // the triggers, and a statement must end within the connection's
            // time-out on a busy machine too.
            for (int desde = 0; desde < n; desde += 2000)
                TestDatabases::exec(QStringLiteral("insert into propietarios (cedulapk, nombre, "
                                                   "apellido, status) select concat('V-1', "
                                                   "lpad(seq, 5, '0'), lpad(seq * 7919 % 100, 2, "
                                                   "'0')), 'Ana', 'Rojas', 'activo' from "
                                                   "seq_%1_to_%2")
                                        .arg(desde + 1)
                                        .arg(desde + 2000));
            const qint64 antes = Historia::filasLeidas();
            QString ultima;
            for (int i = 3; i <= clave.size(); ++i) {
                const RecordsetPtr r =
                    leerPagina(ClavesPropietarios::contienen(clave.left(i)), {}, 100);
                ultima = r->eof() ? QString() : r->value(0, 0).toString();
            }
            leidas << Historia::filasLeidas() - antes;
            QCOMPARE(ultima, primera);
        }
        vaciar();
        QCOMPARE(leidas[1], leidas[0]);
        // A page or so for each word, where the walk reads every key for each.
        QVERIFY2(leidas[1] < (clave.size() - 2) * 400, qPrintable(QString::number(leidas[1])));
    }
};

QTEST_MAIN(TstClavesPropietarios)
#include "tst_claves_propietarios.moc"
