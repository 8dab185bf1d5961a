/*
 * Checks the table catalogue of Modulo_Abrir and the recordsets it hands out through rs(), against
 * a live server database and a live workstation database. Most tests put rows in place through
 * TestDatabases, which plays the other workstation, then connect and compare what rs() returns
 * with what the tables hold. Rows have to be there before Conectar_Servidor(), because connecting
 * reads the shared tables into snapshots that later changes do not reach. Tables and saved
 * workstation settings outlive a single test, so a test that alters them puts them back before it
 * ends.
 */
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace Modulo_Abrir;

class TstModuloAbrir : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabases::setUp(); }
    // Qt Test calls this after each test function and each data row, also when one fails, so a
    // test connects for itself instead of counting on an earlier login.
    void cleanup() { cerrarTodo(); }

    void tableListMatchesTheLogin()
    {
        // The two login orders name at most 43 + 15 = 58 of the 66 tables, so at least 8 belong to
        // neither and are not opened by connecting.
        QCOMPARE(tablas().size(), size_t(66));
        QCOMPARE(ordenServidor().size(), 43);
        QCOMPARE(ordenLocal().size(), 15);
        QCOMPARE(ordenServidor().first(), QString("usuarios"));
        QCOMPARE(ordenServidor().last(), QString("inventario_fiscal"));
        QCOMPARE(ordenLocal().at(2), QString("rp_ventas"));
        // The order list a table stands in does not decide its database: rp_ventas is third in the
        // workstation's order, yet its base is the server. Code that picks a connection must look
        // at base.
        QCOMPARE(tabla("rp_ventas")->base, Base::Servidor);
        QCOMPARE(tabla("RPT_venta_productos")->base, Base::Local);
        QCOMPARE(tabla("temp_venta")->base, Base::Local);
        QVERIFY(!tabla("pedigri"));
        QVERIFY(!tabla("rpt_venta_productos")); // the name keeps its case
        // The statements are compared character by character, so the trailing blank and the
        // capital in "Order" count. A table without an order clause comes back in whatever order
        // the server gives.
        QCOMPARE(tabla("razas")->sentencia, QString("select * from razas order by raza "));
        QCOMPARE(tabla("listas")->sentencia, QString("select * from listas Order by codregistro "));
        QCOMPARE(tabla("mascotas")->sentencia, QString("select * from mascotas"));
        // The tables that grow with the years have no shared copy; the
        // catalogues do.
        for (const char *n : {"propietarios", "mascotas", "productos", "historias", "consultas",
                              "facturas", "ventas", "facturasporcobrar", "cotizaciones_pc"}) {
            QVERIFY2(!tieneCopia(n), n);
            // Asking for a shared copy of such a table is an error at the call itself.
            // abrirAlUsar() raises it too, at once, and does not leave it for the next rs().
            QVERIFY_THROWS_EXCEPTION(DbError, Abrir(n));
            QVERIFY_THROWS_EXCEPTION(DbError, abrirAlUsar(n));
        }
        for (const char *n : {"razas", "especies", "categoria", "iva", "precios", "nu_factura"})
            QVERIFY2(tieneCopia(n), n);
        // Nor the staging of a listing whose viewer reads the server: a copy
        // would carry the last listing an older version staged.
        for (const char *n : {"rpt_mascotas", "rpt_inventario_real", "rpt_inventariofiscal"}) {
            QCOMPARE(tabla(n)->base, Base::Local);
            QVERIFY2(!tieneCopia(n), n);
        }
        QVERIFY(tieneCopia("RPT_venta_productos"));
    }

    void loginOpensEveryTableFromItsOwnDatabase()
    {
        // Each instance holds only its own tables: a table opened on the
        // wrong connection would fail here.
        Conectar_Servidor();
        Conectar_Local();
        int open = 0;
        for (const Tabla &t : tablas()) {
            const bool atLogin =
                ordenServidor().contains(t.nombre) || ordenLocal().contains(t.nombre);
            // rs() takes the table's name with rs_ in front and gives a recordset even for a table
            // that was not opened, so the check is isOpen() and not a null test.
            RecordsetPtr r = rs("rs_" + t.nombre);
            // Two conditions must hold together: the table is in a login order and it has a shared
            // copy. A listed table without a copy, such as one that grows with the years, must
            // stay closed.
            QVERIFY2(r->isOpen() == (atLogin && t.copia), qPrintable(t.nombre));
            if (atLogin && t.copia) {
                ++open;
                QCOMPARE(r->connection(), t.base == Base::Servidor ? Conexion : Conexion_Local);
            }
        }
        // The loop would also pass if nothing were listed or marked as copied; the fixed total
        // rules that out. Changing the copy mark of a listed table changes this number.
        QCOMPARE(open, 35);
        // Abrir() opens a single table on demand over the connections made above, without another
        // login.
        for (const char *n : {"temp_venta", "grupos", "nu_cotizacion"}) {
            Abrir(n);
            QVERIFY(rs(QString("rs_") + n)->isOpen());
        }
        // Neither the login nor the three calls above open these names, yet rs() still returns an
        // object that can be asked whether it is open.
        QVERIFY(!rs("rs_vacio")->isOpen());
        QVERIFY(!rs("rs_general")->isOpen());
        QVERIFY(!rs("rs_aux11")->isOpen());
    }

    void orderedTablesComeBackInOrder()
    {
        TestDatabases::reset({"razas", "especies"});
        // The breeds go in as Poodle, Akita, Mestizo, so neither insertion order nor rising keys
        // would give the sorted list expected below. They go in before connecting, since that is
        // when the snapshot is read.
        TestDatabases::exec("insert into razas (raza, idespeciepk) values ('Poodle', 1), ('Akita', "
                            "1), ('Mestizo', 1)");
        Conectar_Servidor();
        auto column = [](const QString &var, const QString &col) {
            QStringList out;
            RecordsetPtr r = rs(var);
            // The walk moves the cursor of the shared recordset itself, so it starts with
            // moveFirst() and leaves the cursor past the last row.
            for (r->moveFirst(); !r->eof(); r->moveNext())
                out << r->field(col).toString();
            return out;
        };
        QCOMPARE(column("rs_razas", "raza"), QStringList({"Akita", "Mestizo", "Poodle"}));
        TestDatabases::reset({"razas"});
    }

    void openerSeesOtherWorkstationsRowsOnlyWhenRunAgain()
    {
        TestDatabases::reset({"especies"});
        Conectar_Servidor();
        const int before = rs("rs_especies")->recordCount();
        // A second owner of the present snapshot. Abrir() puts a new recordset under the name and
        // does not refill this one, so a screen halfway through its rows is not disturbed.
        RecordsetPtr old = rs("rs_especies");
        TestDatabases::exec("insert into especies (especie) values ('Iguana')");
        QCOMPARE(rs("rs_especies")->recordCount(), before);
        Abrir("especies");
        QCOMPARE(rs("rs_especies")->recordCount(), before + 1);
        QCOMPARE(old->recordCount(), before); // whoever borrowed the old one keeps it
        TestDatabases::reset({"especies"});
    }

    void rpVentasLivesOnTheServer()
    {
        TestDatabases::reset({"rp_ventas"});
        Conectar_Servidor();
        Conectar_Local();
        RecordsetPtr r = rs("rs_rp_ventas");
        QCOMPARE(r->connection(), Conexion);
        QCOMPARE(r->recordCount(), 1);
        // The edit changes the one existing row through the recordset. The count of 1 read back
        // from the table shows that update() did not add a second row.
        r->setField(r->columnNames().last(), "Bs. 10,00");
        r->update();
        QCOMPARE(TestDatabases::scalar("select count(*) from rp_ventas").toInt(), 1);
        // With false as its second argument scalar() asks the workstation's database, where no
        // table of this name may exist. database() limits the search to the schema of that
        // connection.
        QCOMPARE(TestDatabases::scalar("select count(*) from information_schema.tables where "
                                       "table_name = 'rp_ventas' and table_schema = database()",
                                       false)
                     .toInt(),
                 0);
        TestDatabases::reset({"rp_ventas"});
    }

    void aFailedOpenerKeepsThePreviousSnapshot()
    {
        Conectar_Servidor();
        const RecordsetPtr before = rs("rs_tiempos");
        const int rows = before->recordCount();
        TestDatabases::exec("rename table tiempos to tiempos_fuera");
        // Stays 0 if Abrir() raises nothing, so the comparison with 1146, the database's error for
        // a table that does not exist, fails in that case too.
        int number = 0;
        try {
            Abrir("tiempos");
        } catch (const DbError &e) {
            number = e.number();
        }
        // The name is restored before the first check: a failed QCOMPARE returns from the function
        // at once, and the table would stay renamed for the tests that follow.
        TestDatabases::exec("rename table tiempos_fuera to tiempos");
        QCOMPARE(number, 1146);
        // Compares the pointers, not the rows: after a failed opening rs() must still give the
        // very same recordset, open and with its rows.
        QCOMPARE(rs("rs_tiempos"), before);
        QVERIFY(before->isOpen());
        QCOMPARE(before->recordCount(), rows);
        Abrir("tiempos");
        QVERIFY(rs("rs_tiempos") != before);
        QVERIFY(rs("rs_tiempos")->isOpen());
    }

    // A table marked to be opened when used is opened by the next rs(), and
    // then holds what a full re-open holds; a failure is raised there and the
    // next rs() tries again.
    void aTableOpenedWhenUsedIsOpenedByTheNextRead()
    {
        TestDatabases::reset({"razas"});
        TestDatabases::exec("insert into razas (idrazapk, raza, descripcion, idespeciepk) values "
                            "(1, 'Akita', 'Grande', 1), (2, 'Beagle', 'Mediano', 1)");
        Conectar_Servidor();
        const RecordsetPtr login = rs("rs_razas");
        // Another workstation adds, changes and deletes breeds.
        TestDatabases::exec(
            "insert into razas (idrazapk, raza, idespeciepk) values (3, 'Corgi', 1)");
        TestDatabases::exec("update razas set descripcion = 'Enorme' where idrazapk = 1");
        TestDatabases::exec("delete from razas where idrazapk = 2");
        // Only marks the table. The login snapshot keeps its two rows, and the server is read at
        // the rs() call below.
        abrirAlUsar("razas");
        QCOMPARE(login->recordCount(), 2); // nothing is read until asked for
        const RecordsetPtr used = rs("rs_razas");
        QVERIFY(used != login);
        QCOMPARE(rs("rs_razas"), used); // once
        // A recordset of the test's own, filled with the catalogue's statement, serves as the
        // reference; it does not replace the one rs() gives.
        auto full = nuevo(Conexion);
        full->open(tabla("razas")->sentencia);
        auto cells = [](const Recordset &r) {
            QList<QVariantList> out;
            for (int row = 0; row < r.recordCount(); ++row) {
                QVariantList cols;
                for (int c = 0; c < r.columnCount(); ++c)
                    cols << r.value(row, c);
                out << cols;
            }
            return out;
        };
        QCOMPARE(used->columnNames(), full->columnNames());
        // The count alone cannot tell old from new: 2 rows, plus Corgi, minus Beagle, is 2 again.
        // The cells can, since the fresh copy holds Akita with 'Enorme' and Corgi with no
        // description.
        QCOMPARE(cells(*used), cells(*full));
        QCOMPARE(used->recordCount(), 2);

        const RecordsetPtr tiempos = rs("rs_tiempos");
        // Marking succeeds because the table is still there; it is renamed afterwards, so the
        // failure can only come out of rs().
        abrirAlUsar("tiempos");
        TestDatabases::exec("rename table tiempos to tiempos_fuera");
        int number = 0;
        try {
            rs("rs_tiempos");
        } catch (const DbError &e) {
            number = e.number();
        }
        TestDatabases::exec("rename table tiempos_fuera to tiempos");
        QCOMPARE(number, 1146);
        // The failed attempt must not use up the mark. If it did, this rs() would return the old
        // snapshot, equal to the pointer taken before.
        QCOMPARE(rs("rs_tiempos") == tiempos, false); // tried again, and opened
        QVERIFY(rs("rs_tiempos")->isOpen());
        // A name outside the catalogue is refused when it is marked, not at a later read.
        QVERIFY_THROWS_EXCEPTION(DbError, abrirAlUsar("pedigri"));
        TestDatabases::reset({"razas"});
    }

    // Compression is each connection's own setting, and what is read
    // through a compressed connection is the same.
    void compressionFollowsEachConnectionsSetting()
    {
        TestDatabases::reset({"razas"});
        TestDatabases::exec(
            "insert into razas (raza, idespeciepk) values ('Akita', 1), ('Mestizo', 1)");
        const WorkstationSettings good = WorkstationSettings::load();
        // Compression has to be off in the stored settings, or the OFF expected after they are
        // restored would prove nothing.
        QVERIFY(!good.server.compress);
        // Asks through the connection under test, because the status belongs to the session. A
        // query that gives no row yields "?", which matches neither ON nor OFF.
        auto compression = [](const QString &connection) {
            QSqlQuery q(QSqlDatabase::database(connection));
            q.exec("select variable_value from information_schema.session_status where "
                   "variable_name = 'COMPRESSION'");
            return q.next() ? q.value(0).toString() : QString("?");
        };
        WorkstationSettings compressed = good;
        compressed.server.compress = true;
        // The connecting functions take no settings as arguments, so the change reaches them by
        // way of the saved ones.
        QVERIFY(compressed.save());
        try {
            Conectar_Servidor();
            Conectar_Local();
        } catch (const DbError &e) {
            // QFAIL returns from the function, so the good settings are saved first; otherwise the
            // later tests would connect with compression on.
            QVERIFY(good.save());
            QFAIL(qPrintable(e.description()));
        }
        QVERIFY(good.save());
        QCOMPARE(compression(Conexion), QString("ON"));
        QCOMPARE(compression(Conexion_Local), QString("OFF"));
        RecordsetPtr r = rs("rs_razas");
        QCOMPARE(r->recordCount(), 2);
        QCOMPARE(r->field("raza").toString(), QString("Akita"));
        // Connecting a second time must apply the settings as they are now, not keep the session
        // already open with compression.
        Conectar_Servidor();
        QCOMPARE(compression(Conexion), QString("OFF"));
        TestDatabases::reset({"razas"});
    }

    // Every statement of the program goes through the data layer's
    // recordsets, with their reconnection and their errors: no file of the
    // program outside data/ runs a query of its own. The tests and the
    // benchmarks are the other workstation, and may.
    void onlyTheDataLayerRunsQueries()
    {
        const QDir root(QStringLiteral(DOVRANA_SOURCE_DIR));
        QStringList offenders;
        QDirIterator it(root.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = root.relativeFilePath(it.next());
            const QStringList parts = rel.split('/');
            // Folders are judged by the first part of the relative path, but tests at any depth:
            // data/x.cpp and core/tests/x.cpp are skipped, core/reports/x.cpp is read.
            if (parts.first() == "data" || parts.first() == "bench" ||
                parts.first().startsWith("build") || parts.first().startsWith('.') ||
                parts.contains("tests"))
                continue;
            QFile f(it.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            // A plain search of the bytes, so the name counts even inside a comment or a string.
            if (f.readAll().contains("QSqlQuery"))
                offenders << rel;
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(", ")));
        QVERIFY(QFile::exists(
            root.filePath("core/reports/ReportDocument.cpp"))); // the walk saw the program
    }

    void unreachableDatabasesRaiseTheirError_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("what");
        QTest::newRow("server not there") << true << "socket";
        QTest::newRow("server account refused") << true << "password";
        QTest::newRow("workstation not there") << false << "socket";
    }
    void unreachableDatabasesRaiseTheirError()
    {
        QFETCH(bool, server);
        QFETCH(QString, what);
        const WorkstationSettings good = WorkstationSettings::load();
        WorkstationSettings bad = good;
        // A reference into bad, so the changes below land in the settings that get saved. The
        // other database keeps its good ones.
        ConnectionSettings &c = server ? bad.server : bad.local;
        // The time makes the password new for each run, so it cannot match the real one, and
        // finding it in the message can only mean that the message repeats it.
        const QString secret = "Secreto-" + QString::number(QDateTime::currentMSecsSinceEpoch());
        if (what == "socket")
            c.socket = TestDatabases::configHome() + "/nadie.sock";
        c.password = secret;
        QVERIFY(bad.save());
        try {
            Conectar_Servidor();
            // In the workstation row the server call succeeds and the error comes from here; in
            // the two server rows this line is not reached.
            Conectar_Local();
            QVERIFY(good.save());
            QFAIL("no error raised");
        } catch (const DbError &e) {
            QVERIFY(good.save());
            QVERIFY(e.number() > 0);
            QVERIFY(!e.description().isEmpty());
            QVERIFY(!e.description().contains(secret));
            // 1045 is the server refusing the account, 2002 the client finding nothing at the
            // socket. The socket rows carry the wrong password too, but fail before it is asked
            // for.
            if (what == "password")
                QCOMPARE(e.number(), 1045);
            else
                QCOMPARE(e.number(), 2002);
        }
    }
};

QTEST_GUILESS_MAIN(TstModuloAbrir)
#include "tst_modulo_abrir.moc"
