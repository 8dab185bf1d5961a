/*
 * Runs Recordset and the classes around it against a live MySQL-compatible server and checks what
 * ends up in the tables. A typical test fills a table with plain SQL, opens a recordset on it,
 * moves or edits, and then reads the table back by a separate query, so that the recordset's own
 * memory is never the only witness. The tables are shared by the tests and emptied before each
 * one, so no test may count on rows of another. Two tests also change the block size that Snapshot
 * uses and put it back at their end. Cell decoding is tested on a bare Snapshot, without a
 * statement.
 */
#include "DbError.h"
#include "Reconnect.h"
#include "Recordset.h"
#include "RecordsetModel.h"
#include "Snapshot.h"
#include "TestDatabases.h"
#include "Transaccion.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <limits>
#include <thread>

// The recordset against small tables of its own: one with a key that the
// database numbers, one without any key.
class TstRecordset : public QObject
{
    Q_OBJECT

    RecordsetPtr open(const QString &sql, const QVariantList &params = {})
    {
        // A recordset is created for a named connection and stays closed until open() runs a
        // statement. A failing statement raises DbError out of this helper, so a test that expects
        // the failure has to call open() inside its own try block.
        auto rs = Recordset::create("test_server");
        rs->open(sql, params);
        return rs;
    }
    // Reads a single value without the recordset under test. A check made through it shows what
    // the table holds, where rs->field() might only repeat what the recordset remembers.
    QVariant other(const QString &sql) { return TestDatabases::scalar(sql); }

private slots:
    // Qt Test calls this once, before the first test. The tables are dropped before they are
    // created because a run that broke off never reached cleanupTestCase() and may have left them
    // behind. The extra connection "otra" plays the other user who changes rows behind an open
    // recordset.
    void initTestCase()
    {
        TestDatabases::setUp();
        TestDatabases::openExtra("otra");
        TestDatabases::exec("drop table if exists rs_keyed");
        TestDatabases::exec("drop table if exists rs_plain");
        TestDatabases::exec("drop table if exists rs_counter");
        TestDatabases::exec("create table rs_keyed (id int auto_increment primary key, nombre "
                            "varchar(1000) not null,"
                            " monto decimal(14,2) null, fecha date null, estado varchar(10) not "
                            "null default 'activo')");
        TestDatabases::exec(
            "create table rs_plain (codigo varchar(10) null, texto varchar(45) null)");
        TestDatabases::exec("create table rs_counter (numero int not null)");
        TestDatabases::exec("drop table if exists rs_rate");
        TestDatabases::exec(
            "create table rs_rate (tasa decimal(9,4) null, nombre varchar(10) null)");
    }
    // Qt Test calls this before each test function, and again before each data row of one. A
    // delete does not set the auto_increment number back, so ids keep rising from test to test:
    // tests compare ids with one another or insert their own, and do not expect the first row to
    // be 1.
    void init()
    {
        TestDatabases::exec("delete from rs_keyed");
        TestDatabases::exec("delete from rs_plain");
        TestDatabases::exec("delete from rs_counter");
        // The counter lives in one row that has to exist before a number can be taken. Starting
        // from 0, the first number given is 1.
        TestDatabases::exec("insert into rs_counter values (0)");
        TestDatabases::exec("delete from rs_rate");
    }

    void emptyTableIsAtBofAndEof()
    {
        auto rs = open("select * from rs_keyed");
        QVERIFY(rs->isOpen());
        // With no rows both ends are true at once. That lets the usual loop on !eof() end without
        // a turn, and the column names are known all the same, since they come from the statement
        // and not from a row.
        QVERIFY(rs->bof());
        QVERIFY(rs->eof());
        QCOMPARE(rs->recordCount(), 0);
        QCOMPARE(rs->columnNames(), QStringList({"id", "nombre", "monto", "fecha", "estado"}));
        QVERIFY_THROWS_EXCEPTION(DbError, rs->field("nombre"));
    }

    void walksRowsAndReadsByName()
    {
        TestDatabases::exec("insert into rs_keyed (nombre, monto, fecha) values ('a', 1.5, "
                            "'2008-01-23'), ('b', null, null)");
        // The alias changes the case of the name. columnNames() has to give it as the statement
        // spells it, while field("NOMBRE") in the loop below finds it in any case.
        auto rs = open("select nombre as Nombre, monto, fecha from rs_keyed order by id");
        QCOMPARE(rs->columnNames(), QStringList({"Nombre", "monto", "fecha"}));
        QStringList seen;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            seen << rs->field("NOMBRE").toString();
        QCOMPARE(seen, QStringList({"a", "b"}));
        // The loop has left the recordset past the last row. One more step forward is an error
        // there, not a silent stay, but moveLast() still leads back to a row.
        QVERIFY_THROWS_EXCEPTION(DbError, rs->moveNext());
        rs->moveLast();
        QVERIFY(rs->field("monto").isNull());
        rs->movePrevious();
        QCOMPARE(rs->field("monto").toDouble(), 1.5);
        QCOMPARE(rs->field("fecha").toDate(), QDate(2008, 1, 23));
        // Stepping back from the first row goes to the position before it. Only bof() is true
        // there, unlike in an empty recordset, where eof() is true as well.
        rs->movePrevious();
        QVERIFY(rs->bof());
        QVERIFY(!rs->eof());
    }

    void boundParametersKeepTextIntact()
    {
        // Quotes, wildcards, a semicolon, a comment mark, a backslash and letters outside ASCII
        // would each change the meaning or the bytes of a statement if the text were pasted into
        // it. Here the text must come back character by character, both from a write and from a
        // search.
        const QString tricky = "O'Brien \"%\" _ñandú_ ; -- \\ áéíóú";
        auto rs = open("select * from rs_keyed");
        rs->addNew();
        rs->setField("nombre", tricky);
        rs->update();
        QCOMPARE(other("select nombre from rs_keyed").toString(), tricky);
        auto found = open("select * from rs_keyed where nombre = ?", {tricky});
        QCOMPARE(found->recordCount(), 1);
        // A "%" typed by the user is a character, not a wildcard, when it is bound as a whole
        // value.
        QCOMPARE(open("select * from rs_keyed where nombre = ?", {"%"})->recordCount(), 0);
        // The same search with a named placeholder: a QVariantMap is matched by name, where the
        // QVariantList above is matched by position.
        auto named = Recordset::create("test_server");
        named->open("select * from rs_keyed where nombre = :n", QVariantMap{{"n", tricky}});
        QCOMPARE(named->recordCount(), 1);
    }

    void addGetsTheAssignedNumberAndDefaults()
    {
        auto rs = open("select * from rs_keyed");
        rs->addNew();
        rs->setField("nombre", "uno");
        rs->setField("monto", 12.5);
        rs->setField("fecha", QDate(2026, 12, 15));
        rs->update();
        // After update() the new row is the current one and belongs to the count, without opening
        // the recordset again. Its id and its estado were never set here: the server supplied
        // both, so the recordset has to have fetched them after the insert.
        QCOMPARE(rs->recordCount(), 1);
        QVERIFY(!rs->eof());
        const int id = rs->field("id").toInt();
        QCOMPARE(id, other("select id from rs_keyed").toInt());
        QCOMPARE(rs->field("estado").toString(), QString("activo"));
        rs->addNew();
        rs->setField("nombre", "dos");
        rs->update();
        // Holds because the server numbers in steps of one and nobody else inserts between the two
        // writes. It also shows that the second row has become current, and not the first again.
        QCOMPARE(rs->field("id").toInt(), id + 1);
        QCOMPARE(other("select count(*) from rs_keyed").toInt(), 2);
    }

    void updateAndDeleteOnKeyedTable()
    {
        TestDatabases::exec(
            "insert into rs_keyed (nombre, monto) values ('a', 1), ('b', 2), ('c', 3)");
        auto rs = open("select * from rs_keyed order by id");
        // open() leaves the first row current, so one step leads to 'b'.
        rs->moveNext();
        rs->setField("monto", 20);
        // A value that has been set reads back at once, before update() sends it to the table.
        QCOMPARE(rs->field("monto").toInt(), 20);
        rs->update();
        // The column keeps two decimals, so the 20 written as a whole number is stored as 20.00.
        // The neighbours in the list show that no other row was touched.
        QCOMPARE(other("select group_concat(monto order by id) from rs_keyed").toString(),
                 QString("1.00,20.00,3.00"));
        // Writing the value a row already has still finds the row.
        rs->setField("nombre", "b");
        // By default the server counts only the rows an update really changed, which is 0 here. A
        // count of 0 must therefore not be taken by itself as a sign that the row is gone.
        rs->update();
        rs->deleteCurrent();
        QCOMPARE(other("select group_concat(nombre order by id) from rs_keyed").toString(),
                 QString("a,c"));
        QCOMPARE(rs->recordCount(), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, rs->field("nombre")); // the deleted row is current
        // The deleted row keeps its place until the recordset moves, so one step forward leads to
        // 'c' and does not jump over it.
        rs->moveNext();
        QCOMPARE(rs->field("nombre").toString(), QString("c"));
    }

    void updateAndDeleteOnTableWithoutKey()
    {
        // Two identical rows: a write addresses one of them, never both.
        TestDatabases::exec("insert into rs_plain values ('1', 'x'), ('1', 'x'), ('2', null)");
        auto rs = open("select * from rs_plain");
        // With no key the row can only be told by the values of its columns, and both '1','x' rows
        // match those. The count of 1 below shows that the write stopped at one of them.
        rs->setField("texto", "y");
        rs->update();
        QCOMPARE(other("select count(*) from rs_plain where texto = 'y'").toInt(), 1);
        rs->moveLast();
        // In SQL a comparison "texto = null" is never true, so a condition built from the original
        // values has to treat NULL apart or this row would not be found.
        rs->setField("texto", "z"); // its original text is NULL
        rs->update();
        QCOMPARE(other("select texto from rs_plain where codigo = '2'").toString(), QString("z"));
        rs->moveFirst();
        rs->moveNext();
        // The first row now reads 'y', so the second is the last one with 'x'. Deleting it leaves
        // two rows, 'y' and 'z', and none with 'x'.
        rs->deleteCurrent();
        QCOMPARE(other("select count(*) from rs_plain").toInt(), 2);
        QCOMPARE(other("select count(*) from rs_plain where texto = 'x'").toInt(), 0);
    }

    void deleteThenMoveNextVisitsEveryRowOnce()
    {
        TestDatabases::exec("insert into rs_keyed (id, nombre) values (1, 'a'), (2, 'b'), (3, "
                            "'c'), (4, 'd'), (5, 'e')");
        auto rs = open("select * from rs_keyed order by id");
        QList<int> visited;
        // The odd ids are deleted during the walk. If deleteCurrent() moved on by itself,
        // moveNext() would then step over a row: after deleting 1 the current row would be 2, the
        // step would lead to 3, and only 1, 3 and 5 would be visited.
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const int id = rs->field("id").toInt();
            visited << id;
            if (id % 2 == 1) {
                rs->deleteCurrent();
                QVERIFY(!rs->eof() && !rs->bof()); // the deleted row stays current
                // On a deleted row there is nothing to read and nothing to delete a second time.
                // Both raise an error, though neither bof() nor eof() is true.
                QVERIFY_THROWS_EXCEPTION(DbError, rs->field("id"));
                QVERIFY_THROWS_EXCEPTION(DbError, rs->deleteCurrent());
            }
        }
        QCOMPARE(visited, QList<int>({1, 2, 3, 4, 5}));
        QCOMPARE(other("select group_concat(id order by id) from rs_keyed").toString(),
                 QString("2,4"));
        QCOMPARE(rs->recordCount(), 2);

        // Moving back from a deleted row lands on the row before it.
        rs->moveLast();
        // Ids 2 and 4 are left, so moveLast() has passed over the deleted 5 and stands on 4. Once
        // 4 and then 2 are deleted, the step back finds no row at all, and both ends are true as
        // in an empty table.
        rs->deleteCurrent();
        rs->movePrevious();
        QCOMPARE(rs->field("id").toInt(), 2);
        rs->deleteCurrent();
        rs->movePrevious();
        QVERIFY(rs->bof() && rs->eof());
    }

    void movingOffChangesNotWrittenFails()
    {
        TestDatabases::exec("insert into rs_keyed (nombre) values ('a'), ('b')");
        auto rs = open("select * from rs_keyed order by id");
        // The error of a refused move must carry this name, so that whoever reads the message can
        // tell which recordset still has a change to write.
        rs->setObjectName("rs_prueba");
        rs->setField("nombre", "A");
        // The four moves share one signature, so one loop can try them through member pointers. A
        // refused move must leave row and change as they were, or the next turn would no longer
        // have a pending change to be refused for.
        for (auto move : {&Recordset::moveNext, &Recordset::movePrevious, &Recordset::moveFirst,
                          &Recordset::moveLast}) {
            try {
                (rs.get()->*move)();
                QFAIL("the move dropped the change");
            } catch (const DbError &e) {
                QVERIFY(e.description().contains("rs_prueba"));
            }
        }
        // The change is still there to be written.
        QCOMPARE(rs->field("nombre").toString(), QString("A"));
        rs->update();
        rs->moveNext();
        QCOMPARE(other("select group_concat(nombre order by id) from rs_keyed").toString(),
                 QString("A,b"));
        rs->addNew();
        // A row begun with addNew() blocks moves just as a changed field does. cancelUpdate()
        // gives the new row up, and the same moveTo(0) then succeeds.
        QVERIFY_THROWS_EXCEPTION(DbError, rs->moveTo(0));
        rs->cancelUpdate();
        rs->moveTo(0);
        QCOMPARE(rs->field("nombre").toString(), QString("A"));
    }

    // The server drops the connection (as after a restart): the client finds
    // it gone before the statement leaves, so the statement opens it again and
    // runs there, read or write, once; inside a transaction nothing is opened
    // again and nothing is written.
    void aLostConnectionIsOpenedAgain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored"); // rs_keyed's names afterwards
        // The list expected afterwards tells how often the statement ran. A write repeated after
        // the reconnection would show as "a,b,b", and one that was lost as "a".
        QTest::newRow("read") << "read"
                              << "a";
        QTest::newRow("write by statement") << "statement"
                                            << "a,b";
        QTest::newRow("write through the recordset") << "update"
                                                     << "b";
        QTest::newRow("inside a transaction") << "transaction"
                                              << "a";
    }
    void aLostConnectionIsOpenedAgain()
    {
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        TestDatabases::exec("insert into rs_keyed (nombre) values ('a')");
        // The connection to be killed is an extra one, so that the connection giving the kill
        // order and checking the table stays alive.
        TestDatabases::openExtra("victima");
        auto rs = Recordset::create("victima");
        rs->open("select * from rs_keyed");
        // Asks the server for its number of the connection in use. The question goes through a
        // Recordset and so through the same reopening: asked on a dead connection, it is answered
        // by the new one with another number.
        auto idOf = [](const QString &conn) {
            auto r = Recordset::create(conn);
            r->open("select connection_id() as id");
            return r->field("id").toLongLong();
        };
        const qlonglong before = idOf("victima");
        TestDatabases::exec(QString("kill %1").arg(before));

        // Stays 0 as long as no DbError comes, which is what the cases outside a transaction
        // expect.
        int failed = 0;
        try {
            if (kind == "read") {
                rs->open("select * from rs_keyed");
            } else if (kind == "statement") {
                Recordset::create("victima")->open("insert into rs_keyed (nombre) values ('b')");
            } else if (kind == "update") {
                // rs was opened before the kill. Its rows are held on the client, so the edit
                // needs the server again only at update().
                rs->setField("nombre", "b");
                rs->update();
            } else {
                Transaccion t("victima");
                // The first kill has already made the number in "before" useless, so the number is
                // asked for again, now inside the transaction. The second kill thus ends the
                // connection on which the transaction is running. Opening another one silently
                // would run the insert outside it, where it could no longer be rolled back.
                TestDatabases::exec(QString("kill %1").arg(idOf("victima")));
                Recordset::create("victima")->open("insert into rs_keyed (nombre) values ('b')");
                t.commit();
            }
        } catch (const DbError &e) {
            failed = e.number();
            // Drops a change whose write failed. Left pending, it would block the moves made
            // further down on this recordset.
            rs->cancelUpdate();
        }
        // The failure is judged by Reconnect::isLost() and not by one fixed number, since a client
        // can report a lost connection under more than one code.
        if (kind == "transaction")
            QVERIFY2(Reconnect::isLost(failed), qPrintable(QString::number(failed)));
        else
            QCOMPARE(failed, 0);
        QCOMPARE(other("select group_concat(nombre order by id) from rs_keyed").toString(), stored);
        if (kind == "read")
            QCOMPARE(rs->recordCount(), 1);
        // The next statement works on a connection of its own.
        const qlonglong after = idOf("victima");
        // A different number proves that a new connection was really opened, and that the kill did
        // take effect. It holds after the failed transaction too: once that is over, reopening is
        // allowed again.
        QVERIFY(after != before);
        rs->open("select * from rs_keyed");
        rs->moveLast();
        rs->setField("nombre", "c");
        rs->update();
        // Ordered by id, the last name is the one just rewritten: "a,b" becomes "a,c", and a
        // single "a" or "b" becomes "c". The new connection therefore serves writes as well as
        // reads.
        QVERIFY(other("select group_concat(nombre order by id) from rs_keyed")
                    .toString()
                    .endsWith("c"));
    }

    void rowsDifferingOnlyInCaseAreTwoRows()
    {
        TestDatabases::exec("insert into rs_plain values ('8h', 'a'), ('8H', 'b'), ('8h ', 'c')");
        auto rs =
            open("select * from rs_plain where codigo = '8H'"); // the collation finds all three
        QCOMPARE(rs->recordCount(), 3);
        // The statement gives no order, so the row is looked for by its text and not by its
        // position.
        while (rs->field("texto").toString() != "b")
            rs->moveNext();
        // After this write the row is '8H','B', and the delete that follows must look for the new
        // text, not the 'b' the row was read with. The two neighbours have to survive both writes,
        // the one with the trailing space included.
        rs->setField("texto", "B");
        rs->update();
        rs->deleteCurrent();
        QCOMPARE(
            other("select group_concat(concat(codigo, '=', texto) order by texto) from rs_plain")
                .toString(),
            QString("8h=a,8h =c"));
    }

    void writesToRowsChangedElsewhereFail_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("meanwhile");
        // Each case names the table and the statement that a second user runs between the reading
        // and the writing of the row.
        QTest::newRow("keyed, deleted") << "rs_keyed"
                                        << "delete from rs_keyed";
        QTest::newRow("keyed, changed") << "rs_keyed"
                                        << "update rs_keyed set nombre = 'otro'";
        QTest::newRow("no key, deleted") << "rs_plain"
                                         << "delete from rs_plain";
        QTest::newRow("no key, changed") << "rs_plain"
                                         << "update rs_plain set nombre = 'otro'";
    }
    void writesToRowsChangedElsewhereFail()
    {
        QFETCH(QString, table);
        QFETCH(QString, meanwhile);
        if (table == "rs_keyed")
            TestDatabases::exec("insert into rs_keyed (nombre) values ('mio')");
        else {
            TestDatabases::exec("insert into rs_plain values ('1', 'mio')");
            // rs_plain has no column "nombre", so the statement from the data row is adapted: it
            // becomes "update rs_plain set texto = 'otro'". The delete statements do not contain
            // the word and stay as they are.
            meanwhile.replace("nombre", "texto");
        }
        auto rs = open("select * from " + table);
        QSqlQuery q(QSqlDatabase::database("otra"));
        // Must run after the recordset has read the row and before it writes. The recordset still
        // holds 'mio' and cannot know of the change until its own write finds no matching row.
        QVERIFY(q.exec(meanwhile));

        const QString column = table == "rs_keyed" ? "nombre" : "texto";
        rs->setField(column, "nuevo");
        // The condition of its own, not a number that looks like the database's.
        auto filaNoEncontrada = [](const std::function<void()> &write) {
            try {
                write();
            } catch (const DbError &e) {
                return e.esFilaNoEncontrada();
            }
            // Reached when the write raises nothing. A write that quietly affects no row therefore
            // fails the check just as an error of another kind does.
            return false;
        };
        // For the changed rows the key or the other columns still fit, but the changed column is
        // compared too: it was read as 'mio' and now holds 'otro'. The write has to fail instead
        // of covering the other user's text, which the count of 0 confirms.
        QVERIFY(filaNoEncontrada([&] { rs->update(); }));
        QCOMPARE(other("select count(*) from " + table + " where " + column + " = 'nuevo'").toInt(),
                 0);
        rs->cancelUpdate();
        // A row deleted elsewhere cannot be deleted again; without a key a
        // row changed elsewhere is not the row shown any more either.
        const bool deleted = meanwhile.startsWith("delete");
        // The keyed row that was only changed is left out, because its key still exists and no
        // failure is expected of that delete. In the other cases the row count must stay as the
        // second user left it: 0 after a delete, 1 after a change.
        if (deleted || table == "rs_plain") {
            QVERIFY(filaNoEncontrada([&] { rs->deleteCurrent(); }));
            QCOMPARE(other("select count(*) from " + table).toInt(), deleted ? 0 : 1);
        }
    }

    void snapshotIgnoresRowsAddedElsewhere()
    {
        auto rs = open("select * from rs_keyed");
        QSqlQuery q(QSqlDatabase::database("otra"));
        QVERIFY(q.exec("insert into rs_keyed (nombre) values ('ajeno')"));
        // The rows were fetched when the statement ran. A row added later by someone else shows
        // only after open() is called again, which is allowed on a recordset that is already open.
        QCOMPARE(rs->recordCount(), 0);
        rs->open("select * from rs_keyed");
        QCOMPARE(rs->recordCount(), 1);
    }

    void actionStatementLeavesItClosed()
    {
        TestDatabases::exec("insert into rs_keyed (nombre) values ('a'), ('b')");
        auto rs = open("delete from rs_keyed where nombre = ?", {"a"});
        // A statement without a result set gives nothing to browse, so the recordset is not open
        // although the statement succeeded. The outcome is in rowsAffected(). eof() can still be
        // asked and is true, while a move is an error.
        QVERIFY(!rs->isOpen());
        QCOMPARE(rs->rowsAffected(), 1);
        QVERIFY(rs->eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs->moveFirst());
    }

    void failedStatementRaisesTheDatabaseError()
    {
        auto rs = Recordset::create("test_server");
        try {
            rs->open("select * from no_such_table");
            QFAIL("no error raised");
        } catch (const DbError &e) {
            // The server's own number for an unknown table, passed through unchanged, so that
            // callers can tell causes apart by number and not by the wording of the message.
            QCOMPARE(e.number(), 1146);
            QVERIFY(e.description().contains("no_such_table"));
        }
        QVERIFY(!rs->isOpen());
    }

    void gridKeepsTheRecordsetItWasBoundTo()
    {
        TestDatabases::exec("insert into rs_keyed (nombre) values ('a'), ('b')");
        RecordsetPtr shared = open("select nombre as 'NOMBRE ', id from rs_keyed order by id");
        RecordsetModel model;
        model.bind(shared);
        // Only the local pointer changes here. The model holds its own reference to the first
        // recordset, so it goes on showing two rows and not the empty result.
        shared = open("select * from rs_keyed where 1 = 0");
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 2);
        // The trailing space in the alias is part of the name and must reach the header untrimmed.
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("NOMBRE "));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QString("b"));
        model.bind(Recordset::create("test_server")); // never opened: an empty grid
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
    }

    void countersNeverGiveANumberTwice()
    {
        // Two workstations taking numbers at the same time.
        const QString settingsServer = "test_server";
        TestDatabases::openExtra("counter_a");
        TestDatabases::openExtra("counter_b");
        QList<int> a, b;
        // Takes fifty numbers in a row on one connection. Each thread fills a list of its own, and
        // the lists are read only after both joins, so they need no lock.
        auto take = [](const QString &conn, QList<int> &out) {
            for (int i = 0; i < 50; ++i)
                out << tomarSiguienteNumero(conn, "rs_counter");
        };
        // Qt's connections belong to the thread that made them: each side
        // takes its numbers on the thread of its own connection.
        std::thread ta([&] {
            // The clone has to be made, opened, used and closed inside the thread. The handle
            // lives in the lambda and is gone when the thread ends, which is why the connection
            // names can be removed after the joins without a handle still in use.
            QSqlDatabase db = QSqlDatabase::cloneDatabase("counter_a", "counter_a_t");
            db.open();
            take("counter_a_t", a);
            db.close();
        });
        std::thread tb([&] {
            QSqlDatabase db = QSqlDatabase::cloneDatabase("counter_b", "counter_b_t");
            db.open();
            take("counter_b_t", b);
            db.close();
        });
        ta.join();
        tb.join();
        QSqlDatabase::removeDatabase("counter_a_t");
        QSqlDatabase::removeDatabase("counter_b_t");
        QSet<int> all(a.begin(), a.end());
        all.unite(QSet<int>(b.begin(), b.end()));
        // Two times fifty numbers give a set of 100 only if no number came twice. The counter
        // standing at 100 adds that none was skipped either.
        QCOMPARE(all.size(), 100);
        QCOMPARE(other("select numero from rs_counter").toInt(), 100);
        // The name of a table cannot be bound like a value, so text that is more than a name has
        // to be refused with an error.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 tomarSiguienteNumero(settingsServer, "rs_counter; drop table x"));
    }

    void transactionFailingHalfWayLeavesNothing()
    {
        try {
            // The transaction lives inside the try block, so the exception destroys it before the
            // handler is entered. Being destroyed without commit() has to undo everything done
            // since it began, and the checks below already see the result.
            Transaccion t("test_server");
            tomarSiguienteNumero("test_server", "rs_counter");
            auto rs = open("select * from rs_keyed");
            rs->addNew();
            rs->setField("nombre", "cabecera");
            rs->update();
            rs->addNew();
            // The first row has already been written when this one is refused. The point is that
            // the earlier insert and the number taken from the counter go with it, though both had
            // succeeded.
            rs->setField("nombre", QVariant()); // refused: the column is required
            rs->update();
            t.commit();
            QFAIL("no error raised");
        } catch (const DbError &) {
        }
        QCOMPARE(other("select count(*) from rs_keyed").toInt(), 0);
        QCOMPARE(other("select numero from rs_counter").toInt(), 0);

        {
            Transaccion t("test_server");
            // The number undone above is given out again: the counter went back to 0, so the next
            // one is 1. It also shows that the same connection can begin a new transaction after
            // the failed one.
            QCOMPARE(tomarSiguienteNumero("test_server", "rs_counter"), 1);
            t.commit();
        }
        QCOMPARE(other("select numero from rs_counter").toInt(), 1);
    }

    void manyRowsAcrossStorageBlocks()
    {
        // Small blocks, so that a few thousand rows cross many of them, long
        // cells included.
        Snapshot::setBlockSize(4096);
        // seq_1_to_5000 is a MariaDB sequence table that yields the numbers 1 to 5000. The names
        // end in 0 to 299 letters, so row lengths vary and rows meet the block limits at different
        // places: 299 gives 299 letters x, 300 none, 301 one.
        TestDatabases::exec("insert into rs_keyed (nombre, monto, fecha) "
                            "select concat('n', seq, repeat('x', seq % 300)), seq / 4, "
                            "date_add('2020-01-01', interval seq day) from seq_1_to_5000");
        // Runs the test with plain text and then with a bound parameter, since the two fetch their
        // rows in different ways. The condition id > 0 keeps all the rows, so both turns expect
        // the same.
        for (bool bound : {false, true}) {
            auto rs = bound ? open("select * from rs_keyed where id > ? order by id", {0})
                            : open("select * from rs_keyed order by id");
            QCOMPARE(rs->recordCount(), 5000);
            int row = 0;
            for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++row) {
                // Positions count from 0 and the sequence from 1. The ids are not used for this,
                // because in the second turn they no longer begin where they did in the first.
                const int seq = row + 1;
                if (rs->field("nombre").toString() !=
                    "n" + QString::number(seq) + QString(seq % 300, 'x'))
                    QFAIL(qPrintable(
                        QString("row %1 reads %2").arg(seq).arg(rs->field("nombre").toString())));
                // Comparing doubles for equality is sound here: quarters are exact in binary and
                // fit the column's two decimals, as 5 / 4 = 1.25 does.
                if (rs->field("monto").toDouble() != seq / 4.0 ||
                    rs->field("fecha").toDate() != QDate(2020, 1, 1).addDays(seq))
                    QFAIL(qPrintable(QString("row %1").arg(seq)));
            }
            // The ids of the neighbours are noted before anything is changed. Later they show that
            // rewriting or deleting one row has not shifted what the next position reads.
            rs->moveTo(2501);
            const int nextId = rs->field("id").toInt();
            rs->moveTo(11);
            const int afterDeleted = rs->field("id").toInt();
            rs->moveTo(2500);
            const int id = rs->field("id").toInt();
            // Position 2500 holds sequence number 2501, whose name has 5 characters and 101
            // letters x, 106 in all. The new one takes 800 bytes, so the row no longer fits where
            // it was stored.
            rs->setField("nombre",
                         QString(400, QChar(0x00f1))); // a long cell, two bytes a character
            rs->setField("monto", QVariant());
            rs->update();
            QCOMPARE(rs->field("nombre").toString(), QString(400, QChar(0x00f1)));
            QVERIFY(rs->field("monto").isNull());
            QCOMPARE(rs->field("id").toInt(), id);
            // char_length counts characters, so it gives 400 where the bytes would be 800.
            QCOMPARE(TestDatabases::scalar(
                         QString("select char_length(nombre) from rs_keyed where id = %1").arg(id))
                         .toInt(),
                     400);
            rs->moveTo(2501);
            QCOMPARE(rs->field("id").toInt(), nextId);
            rs->moveTo(10);
            rs->deleteCurrent();
            QCOMPARE(rs->recordCount(), 4999);
            // Position 11 was read before the delete. The step from the deleted position 10 has to
            // lead to that same row.
            rs->moveNext();
            QCOMPARE(rs->field("id").toInt(), afterDeleted);
            // The first turn has changed one row and deleted another, so the table is filled
            // afresh for the second one.
            TestDatabases::exec("delete from rs_keyed");
            TestDatabases::exec("insert into rs_keyed (nombre, monto, fecha) "
                                "select concat('n', seq, repeat('x', seq % 300)), seq / 4, "
                                "date_add('2020-01-01', interval seq day) from seq_1_to_5000");
        }
        // The block size is a setting of the class, not of one snapshot. It is put back for the
        // tests that run later.
        Snapshot::setBlockSize(1 << 20);
    }

    // Rows whose cells' bounds take one, two and four bytes, NULLs between
    // long cells, read on both fetch paths with blocks small enough that the
    // long rows cross them; then a short cell made long and a long one NULL.
    void everyCellOfWideRowsReads_data()
    {
        QTest::addColumn<QList<int>>("lengths"); // of a, b, c, d; -1 for NULL
        QTest::newRow("short cells") << QList<int>{3, 0, 5, 1};
        QTest::newRow("null between long cells") << QList<int>{300, -1, 400, -1};
        QTest::newRow("all null") << QList<int>{-1, -1, -1, -1};
        // 70000 bytes are more than two bytes can count, so the bounds in such a row need the
        // widest form. That is also why a, c and d are mediumtext: a plain text column ends at
        // 65535 bytes. The lengths for b have to stay within its 500 characters.
        QTest::newRow("long last cell") << QList<int>{1, 2, -1, 70000};
        QTest::newRow("cells past 64 KiB") << QList<int>{70000, -1, 66000, 0};
    }
    void everyCellOfWideRowsReads()
    {
        QFETCH(QList<int>, lengths);
        Snapshot::setBlockSize(4096);
        TestDatabases::exec("drop table if exists rs_wide");
        TestDatabases::exec(
            "create table rs_wide (id int primary key, a mediumtext null, b varchar(500) null,"
            " c mediumtext null, d mediumtext null, ultimo int not null)");
        // The letter depends on row and column, so a cell taken from a neighbour shows: row 1 has
        // 'b' in column a and 'e' in column d. A negative length gives a null string, which is
        // bound as NULL, while length 0 gives an empty string that is not null.
        auto text = [](int row, int column, int length) {
            return length < 0 ? QString() : QString(length, QChar('a' + (row + column) % 26));
        };
        // The row under test between two rows of other lengths, so that a
        // cell read from its neighbour shows.
        for (int row = 0; row < 3; ++row) {
            QSqlQuery q(TestDatabases::server());
            q.prepare("insert into rs_wide values (?, ?, ?, ?, ?, ?)");
            q.addBindValue(row);
            // The outer rows get lengths of their own, 0, 200, 400 and 600 in row 0 and two more
            // of each in row 2. Only the middle row follows the test data.
            for (int c = 0; c < 4; ++c)
                q.addBindValue(row == 1 ? text(row, c, lengths[c]) : text(row, c, 200 * c + row));
            q.addBindValue(1000 + row);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        const QStringList columns{"a", "b", "c", "d"};
        for (bool bound : {false, true}) {
            auto rs = bound ? open("select * from rs_wide where id >= ? order by id", {0})
                            : open("select * from rs_wide order by id");
            rs->moveTo(1);
            for (int c = 0; c < 4; ++c) {
                const QVariant v = rs->field(columns[c]);
                // NULL and empty must stay apart. The string comparison that follows would not
                // show the difference, because a null string and an empty one compare equal.
                QCOMPARE(v.isNull(), lengths[c] < 0);
                QCOMPARE(v.toString(), text(1, c, lengths[c]));
                QCOMPARE(rs->fieldText(columns[c]).isNull(), lengths[c] < 0);
                QCOMPARE(rs->fieldText(columns[c]),
                         QUtf8StringView(text(1, c, lengths[c]).toUtf8()));
            }
            // The number comes after the four cells under test, so it reads right only if all the
            // bounds before it are right.
            QCOMPARE(rs->field("ultimo").toInt(), 1001);
            QCOMPARE(rs->fieldText("ULTIMO"), QUtf8StringView("1001"));
            // value() takes row and column and reads without moving the recordset. Column 0 is id,
            // so column 5 is "ultimo" and column 4 is "d", whose length in row 0 is 3 * 200 = 600.
            QCOMPARE(rs->value(2, 5).toInt(), 1002);
            QCOMPARE(rs->value(0, 4).toString(), text(0, 3, 600));

            // Rewriting the row changes how wide its cell bounds are.
            const QUtf8StringView before = rs->fieldText("a");
            rs->setField("b", text(1, 1, 480));
            rs->setField("d", QVariant());
            // The edit buffer is not stored text.
            QVERIFY_THROWS_EXCEPTION(DbError, rs->fieldText("b"));
            rs->update();
            // Leaving the row and coming back makes sure that the values are read from the stored
            // row and not from what is left of the edit.
            rs->moveFirst();
            rs->moveTo(1);
            QCOMPARE(rs->fieldText("b"), QUtf8StringView(text(1, 1, 480).toUtf8()));
            QVERIFY(rs->fieldText("d").isNull());
            // A view taken before the row was written anew still reads.
            QCOMPARE(before, QUtf8StringView(text(1, 0, lengths[0]).toUtf8()));
            QCOMPARE(rs->field("a").toString(), text(1, 0, lengths[0]));
            QCOMPARE(rs->field("b").toString(), text(1, 1, 480));
            QCOMPARE(rs->field("c").isNull(), lengths[2] < 0);
            QCOMPARE(rs->field("c").toString(), text(1, 2, lengths[2]));
            QVERIFY(rs->field("d").isNull());
            QCOMPARE(rs->field("ultimo").toInt(), 1001);
            QCOMPARE(TestDatabases::scalar(
                         "select concat(char_length(b), '/', d is null) from rs_wide where id = 1")
                         .toString(),
                     QString("480/1"));
            // Gives b and d their first lengths again for the second turn. The letters have to
            // match what text() makes for row 1: 'c' for column 1 and 'e' for column 3.
            TestDatabases::exec(
                "update rs_wide set b = " +
                (lengths[1] < 0 ? QString("null") : QString("repeat('c', %1)").arg(lengths[1])) +
                ", d = " +
                (lengths[3] < 0 ? QString("null") : QString("repeat('e', %1)").arg(lengths[3])) +
                " where id = 1");
        }
        Snapshot::setBlockSize(1 << 20);
        // init() and cleanupTestCase() do not know this table, so the test removes it itself.
        TestDatabases::exec("drop table rs_wide");
    }

    // A name is found whatever its case, and a name the statement gives twice
    // (in any case) is its first column, spelt either way.
    void namesFindTheFirstColumnInAnyCase()
    {
        TestDatabases::exec("insert into rs_keyed (nombre, monto, estado) values ('a', 1.5, 'x')");
        for (bool bound : {false, true}) {
            // The columns are 0 "Nombre" holding 'a', 1 "nombre" holding 'x', 2 "monto", 3
            // "MONTO", 4 "id" and 5 "estado". Positions 1 and 3 repeat earlier names and can be
            // reached by number only.
            const QString sql = "select nombre as Nombre, estado as nombre, monto, monto as MONTO, "
                                "id, estado from rs_keyed";
            auto rs = bound ? open(sql + " where id > ?", {0}) : open(sql);
            QCOMPARE(rs->columnIndex("Nombre"), 0);
            QCOMPARE(rs->columnIndex("nombre"), 0);
            QCOMPARE(rs->columnIndex("NOMBRE"), 0);
            QCOMPARE(rs->columnIndex("MONTO"), 2);
            QCOMPARE(rs->columnIndex("Estado"), 5);
            // An unknown name gives -1 from columnIndex(), which a caller can test for. field()
            // raises an error for the same name.
            QCOMPARE(rs->columnIndex("nombres"), -1);
            QCOMPARE(rs->field("nombre").toString(), QString("a"));
            QCOMPARE(rs->field("MONTO").toString(), QString("1.50"));
            QVERIFY_THROWS_EXCEPTION(DbError, rs->field("nombres"));
            // The first of the two is the one a change writes to.
            rs->setField("NOMBRE", "b");
            QCOMPARE(rs->field(0).toString(), QString("b"));
            QCOMPARE(rs->field(1).toString(), QString("x"));
            // Gives up the change without writing it, so the second turn finds 'a' in the table
            // again.
            rs->cancelUpdate();
        }
    }

    // A column number outside the statement's columns is error 3265, never a
    // read past the row: browsing, and out of the edit buffer.
    void columnNumberOutsideTheRowIsRefused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("browsing") << "browse";
        QTest::newRow("editing the row") << "edit";
        QTest::newRow("adding a row") << "add";
    }
    void columnNumberOutsideTheRowIsRefused()
    {
        QFETCH(QString, mode);
        TestDatabases::exec("insert into rs_keyed (nombre, monto) values ('a', 1.5), ('b', 2.5)");
        auto rs = open("select nombre, monto from rs_keyed order by id");
        if (mode == "edit")
            rs->setField("nombre", "z");
        else if (mode == "add")
            rs->addNew();
        // The statement has two columns, so columnCount() is the first number past the end, and -1
        // lies just before the beginning. -1 is also what columnIndex() returns for an unknown
        // name, so it can easily arrive here.
        for (const int column : {rs->columnCount(), -1}) {
            try {
                const QVariant v = rs->field(column);
                QFAIL(qPrintable(QString("column %1 read as '%2'").arg(column).arg(v.toString())));
            } catch (const DbError &e) {
                QCOMPARE(e.number(), 3265);
            }
        }
        // The last column itself still reads.
        QCOMPARE(rs->field(1).toString(), mode == "add" ? QString() : QString("1.50"));
        rs->cancelUpdate();
    }

    // Names of one length that share their first, middle and last letters
    // fall on one slot of the name table and must still each find their own
    // column; so must a name read from a copy of the column list, a name built
    // anew, one in another case and one that is no column at all.
    void namesOnOneSlotFindTheirOwnColumns()
    {
        TestDatabases::exec("insert into rs_keyed (nombre, monto, estado) values ('a', 1.5, 'x')");
        const QStringList names{"axcza", "aycza", "azcza", "AXCZA", "bxczb", "id"};
        QString sql = "select ";
        // Builds "select 0 as axcza, 1 as aycza, ..." so that the value of each column is its own
        // position. A wrong hit then shows in the value read as well as in the index.
        for (int i = 0; i < names.size(); ++i)
            sql += QString("%1%2 as %3").arg(i ? ", " : "").arg(i).arg(names[i]);
        for (bool bound : {false, true}) {
            auto rs = bound ? open(sql + " from rs_keyed where id > ?", {0})
                            : open(sql + " from rs_keyed");
            const QStringList spelt = rs->columnNames();
            for (int i = 0; i < spelt.size(); ++i) {
                const int expected = i == 3 ? 0 : i; // AXCZA is axcza, given first
                QCOMPARE(rs->columnIndex(spelt[i]), expected);
                // Going through Latin-1 and back builds a string with the same letters in other
                // memory. A search that recognised only the very string it knows from the column
                // list would fail here.
                QCOMPARE(rs->columnIndex(QString::fromLatin1(names[i].toLatin1())), expected);
                QCOMPARE(rs->field(spelt[i]).toInt(), expected);
            }
            QCOMPARE(rs->columnIndex("AyCZA"), 1);
            // Has the length and the first, middle and last letters of the stored names but is
            // none of them, so the full name has to be compared before a slot counts as a hit. The
            // empty name below has no letters to look at and must simply not be found.
            QCOMPARE(rs->columnIndex("awcza"), -1);
            QCOMPARE(rs->columnIndex(""), -1);
        }
    }

    void cellsReadAsTheServerWroteThem_data()
    {
        // What the server writes for each kind, the shapes next to them that
        // are read the general way, and texts that are not of the kind.
        using K = Snapshot::Kind;
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QVariant>("expected");
        // The kind travels as an int because that is the type of the data column; the test turns
        // it back into Snapshot::Kind.
        auto row = [](const char *name, K k, const QByteArray &w, const QVariant &v) {
            QTest::newRow(name) << int(k) << w << v;
        };
        row("int", K::Int, "42", 42);
        row("int zero", K::Int, "0", 0);
        // Written as a difference because 2147483648 does not fit an int, so putting a minus
        // before it would not give an int value.
        row("int lowest", K::Int, "-2147483648", int(-2147483647 - 1));
        row("int highest", K::Int, "2147483647", 2147483647);
        // A number beyond the range of its kind is kept as text, so no digit is lost or wrapped
        // round. The 64-bit case further down follows the same rule.
        row("int too large is text", K::Int, "2147483648", QString("2147483648"));
        row("int leading zeros", K::Int, "007", 7);
        row("int plus sign", K::Int, "+5", 5);
        row("int not a number", K::Int, "12a", QString("12a"));
        row("int empty", K::Int, "", QString(""));
        row("int64", K::Int64, "-9223372036854775808",
            qlonglong(std::numeric_limits<qlonglong>::min()));
        row("int64 highest", K::Int64, "9223372036854775807",
            std::numeric_limits<qlonglong>::max());
        row("int64 too large is text", K::Int64, "9223372036854775808",
            QString("9223372036854775808"));
        row("uint64 twenty digits", K::UInt64, "18446744073709551615",
            std::numeric_limits<qulonglong>::max());
        row("uint64", K::UInt64, "12", qulonglong(12));
        row("date", K::Date, "2024-02-29", QDate(2024, 2, 29));
        // A date the calendar does not have stays readable as text. The zero date below is
        // different: it becomes a null QDate inside a variant that is itself not null, so it can
        // still be told from a NULL cell.
        row("date not in the calendar", K::Date, "2026-02-30", QString("2026-02-30"));
        row("zero date", K::Date, "0000-00-00", QDate());
        row("date first year", K::Date, "0001-01-01", QDate(1, 1, 1));
        row("time", K::Time, "23:59:59", QTime(23, 59, 59));
        row("time with milliseconds", K::Time, "10:30:00.250", QTime(10, 30, 0, 250));
        // The server's time type reaches beyond a day and QTime does not, so such a value is kept
        // as text. Exactly 24:00:00 is the exception and reads as midnight.
        row("time past a day is text", K::Time, "838:59:59", QString("838:59:59"));
        row("time 24 is the day's end", K::Time, "24:00:00", QTime(0, 0));
        row("datetime", K::DateTime, "2026-01-02 03:04:05",
            QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        row("datetime with milliseconds", K::DateTime, "2026-01-02 03:04:05.120",
            QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 120)));
        row("zero datetime", K::DateTime, "0000-00-00 00:00:00", QDateTime());
        row("datetime bad day is text", K::DateTime, "2026-13-02 03:04:05",
            QString("2026-13-02 03:04:05"));
        // A decimal is handed over as text, which keeps its exact digits and the zeros at its end.
        row("decimal", K::Decimal, "-1234.5600", QString("-1234.5600"));
        row("text", K::Text, "Ñandú", QString("Ñandú"));
        row("text empty", K::Text, "", QString(""));
        row("decimal empty is text", K::Decimal, "", QString(""));
    }
    void cellsReadAsTheServerWroteThem()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, wire);
        QFETCH(QVariant, expected);
        Snapshot s;
        // One column of the kind under test is all the snapshot needs. The cell is then given as a
        // pointer and a length in arrays with one entry per column, so no server takes part.
        s.reset({Snapshot::Kind(kind)});
        const char *cells[] = {wire.constData()};
        const unsigned long lengths[] = {static_cast<unsigned long>(wire.size())};
        s.appendRaw(cells, lengths);
        const QVariant v = s.value(0, 0);
        // The type is compared first because variants holding different number types can still
        // compare equal: an int 42 and a 64-bit 42 would pass the next check.
        QCOMPARE(v.typeId(), expected.typeId());
        QCOMPARE(v, expected);
        QCOMPARE(v.isNull(), false);
        // Two empty texts are equal even if one of them is null, so this is what tells an empty
        // cell from a null string.
        QCOMPARE(v.toString().isNull(), expected.toString().isNull());
        // As stored: the wire's bytes, an empty cell empty but not NULL.
        QVERIFY(!s.bytes(0, 0).isNull());
        QCOMPARE(s.bytes(0, 0), QByteArrayView(wire));
    }

    void valuesKeepTheirKinds()
    {
        TestDatabases::exec(
            "insert into rs_keyed (nombre, monto, fecha) values ('a', 1234.56, '2008-01-24')");
        for (bool bound : {false, true}) {
            auto rs = bound ? open("select id, nombre, monto, fecha, count(*) as n from rs_keyed "
                                   "where id > ? group by id",
                                   {0})
                            : open("select id, nombre, monto, fecha, count(*) as n from rs_keyed "
                                   "group by id");
            // The types must not depend on how the rows were fetched: the same checks run for the
            // plain statement and for the one with a bound parameter.
            QCOMPARE(rs->field("id").typeId(), int(QMetaType::Int));
            QCOMPARE(rs->field("nombre").typeId(), int(QMetaType::QString));
            QCOMPARE(rs->field("monto").toString(),
                     QString("1234.56")); // exact, as the database keeps it
            QCOMPARE(rs->field("fecha").typeId(), int(QMetaType::QDate));
            QCOMPARE(rs->field("n").toLongLong(), 1);
        }
    }

    // A DECIMAL cell written through the recordset is kept as the column
    // holds it, so the next write of the same row, which compares it, finds
    // the row: on a table without a key (every column compared) and on a
    // keyed one (the changed column compared).
    void decimalsWrittenAreComparedAsTheColumnHoldsThem_data()
    {
        QTest::addColumn<QVariantList>("written");
        QTest::addColumn<QStringList>("held"); // by DECIMAL(9,4), then DECIMAL(14,2)
        // Two values are written in turn to each table. "held" gives them first as the
        // four-decimal column keeps them, then as the two-decimal one does, so 8.12 is expected as
        // "8.1200" and as "8.12".
        QTest::newRow("8.12 then 12")
            << QVariantList{8.12, 12.0} << QStringList{"8.1200", "12.0000", "8.12", "12.00"};
        QTest::newRow("99.99 then 16")
            << QVariantList{99.99, 16} << QStringList{"99.9900", "16.0000", "99.99", "16.00"};
        // The double sum is 0.30000000000000004. The tail must be gone from the value the
        // recordset keeps, since the column does not hold it.
        QTest::newRow("a sum's binary tail")
            << QVariantList{0.1 + 0.2, 0.7} << QStringList{"0.3000", "0.7000", "0.30", "0.70"};
        // The double nearest to 2.005 lies slightly below it, so rounding the binary value would
        // give 2.00. Expecting -2.01 means rounding the decimal digits as written, with a half
        // going away from zero.
        QTest::newRow("halves away from zero")
            << QVariantList{12.34565, -2.005}
            << QStringList{"12.3457", "-2.0050", "12.35", "-2.01"};
        // The carry runs through all the nines and makes the number one digit longer: 9.999
        // becomes 10.00 at two decimals, and -99.99999 becomes -100.0000 at four.
        QTest::newRow("rounded up through all its nines")
            << QVariantList{9.999, -99.99999}
            << QStringList{"9.9990", "-100.0000", "10.00", "-100.00"};
        // What rounds to nothing is a zero without a sign, so -0.00004 is expected as "0.0000" and
        // not with a minus before it.
        QTest::newRow("below the scale")
            << QVariantList{0.00001, -0.00004} << QStringList{"0.0000", "0.0000", "0.00", "0.00"};
        QTest::newRow("texts and whole numbers")
            << QVariantList{QString("12.5"), qlonglong(7)}
            << QStringList{"12.5000", "7.0000", "12.50", "7.00"};
    }
    void decimalsWrittenAreComparedAsTheColumnHoldsThem()
    {
        QFETCH(QVariantList, written);
        QFETCH(QStringList, held);
        auto plain = open("select * from rs_rate");
        plain->addNew();
        plain->setField("tasa", written[0]);
        plain->setField("nombre", "iva");
        plain->update();
        QCOMPARE(plain->field("tasa").toString(), held[0]);
        // The same row written again, and again.
        for (int i = 0; i < 3; ++i) {
            // The turns write the second value, the first and the second again. The recordset is
            // never reopened, so the row is looked for each time by the value kept from the write
            // before; a kept value that differed from the column's would make the update miss its
            // row.
            const QVariant v = written[(i + 1) % 2];
            plain->setField("tasa", v);
            plain->update();
            QCOMPARE(other("select cast(tasa as char) from rs_rate").toString(), held[(i + 1) % 2]);
            QCOMPARE(plain->field("tasa").toString(), held[(i + 1) % 2]);
        }
        // Still one row: the repeated writes changed the row that was added and did not insert
        // others.
        QCOMPARE(other("select count(*) from rs_rate").toInt(), 1);

        TestDatabases::exec("insert into rs_keyed (nombre, monto) values ('a', 1)");
        auto keyed = open("select * from rs_keyed");
        for (int i = 0; i < 3; ++i) {
            keyed->setField("monto", written[i % 2]);
            keyed->update();
            // The expected texts for this column start at index 2 of "held". The turns write the
            // first value, the second and the first again.
            QCOMPARE(other("select cast(monto as char) from rs_keyed").toString(), held[2 + i % 2]);
            QCOMPARE(keyed->field("monto").toString(), held[2 + i % 2]);
        }
    }

    // Qt Test calls this once, after the last test. The tables cannot be dropped any earlier,
    // because init() empties them before each test.
    void cleanupTestCase()
    {
        TestDatabases::exec("drop table if exists rs_rate");
        TestDatabases::exec("drop table if exists rs_keyed");
        TestDatabases::exec("drop table if exists rs_plain");
        TestDatabases::exec("drop table if exists rs_counter");
    }
};

// Builds a main() on QCoreApplication, so the tests run without a display; the grid model they use
// needs no window. The generated moc code is included below because a class with Q_OBJECT declared
// in a .cpp file has no header through which it would be built.
QTEST_GUILESS_MAIN(TstRecordset)
#include "tst_recordset.moc"
