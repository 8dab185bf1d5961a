#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The two private instances that scripts/test started: one holds the server
// database, the other the workstation database. Environment:
//   DOVRANA_TEST_SERVER_DIR, DOVRANA_TEST_LOCAL_DIR  the instances' folders
// (socket "mysqld.sock"; account files "account", the program's, and "admin",
// the administration account's, each with account and password).
class TestDatabases
{
public:
    // Writes a settings file of its own (in a temporary XDG_CONFIG_HOME) that
    // points the program's two connections at the instances, and opens two
    // connections of the test's own: "another workstation".
    static void setUp();
    static bool available();

    // The test's own connections to each database (not the program's), as
    // the administration account.
    static QSqlDatabase server();
    static QSqlDatabase local();

    // A further connection of the test's own, under the given name.
    static QSqlDatabase openExtra(const QString &name, bool onServer = true);

    // Empties the tables and puts back the rows every installation has.
    static void reset(const QStringList &tables);

    // Runs a statement on the test's connection to the database that holds
    // the table named (or on the given side); fails the test on error.
    static void exec(const QString &sql, bool onServer = true);
    static QVariant scalar(const QString &sql, bool onServer = true);

    static QString serverDir();
    static QString localDir();
    static QString schemaPath(bool server);
    static QString configHome();
};
