#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What an action of the benchmark costs: the bytes the server sent, the
// reads it left running behind it, and what it asked the server. The program
// runs under an account of the run's own (a copy of the clinic's account, its
// rights and password), so that other clients of the clinic's account (another
// workstation, a `mariadb` client) are neither counted nor waited for; the
// figures are read through the instance's root on its socket, whose own
// statements are counted nowhere.
namespace ActionMeasure {

// The root connection and the run's account, a copy of `account`; false, with
// the reason, when either cannot be had.
bool openRunAccount(const QString &socket, const QString &account, QString *runAccount,
                    QString *why);
// The run's account dropped (its connections closed first).
void dropRunAccount();
// What the server counted for the run's account, on every one of its
// connections (the program's two and the ones its grids count on, closed or
// not), as the server keeps it for each account
// (information_schema.user_statistics).
struct Counters
{
    double sent = 0;     // bytes it sent
    double received = 0; // bytes it received
    double rowsRead = 0; // rows its tables gave up to the statements (Rows_read)
};
Counters counters();
Counters operator-(const Counters &a, const Counters &b);
// Statements running on the run account's connections, or connections of it
// beyond the program's two.
bool backgroundBusy();
// Waits for the reads an action left running behind it (the grids' counts on
// connections of their own) and for their results to reach the windows.
void awaitBackground();

// The statements the program's connections send, kept by the server's
// general log (as a table, through the instance's root on its socket) while
// it is on: on for one run of an action, off for the timed ones.
class StatementLog
{
public:
    // False when the root connection is not open; the log stays off.
    bool open();
    void start();
    // The statements of the run's account since start(), the log off
    // again: each distinct one (numbers and quoted values as "?") with how
    // many times it ran, most frequent first, and the total.
    QStringList stop(int *total);
    ~StatementLog();

private:
    bool m_open = false, m_on = false;
    QString m_since;
};

} // namespace ActionMeasure
