#pragma once

#include <QString>
#include <functional>

class QSqlDatabase;

// A connection that the server dropped (it restarted, or killed the
// connection, or timed it out) is opened again, with the settings it was
// opened with, by the next statement that finds it lost.
//
// What is run again depends on what the failure proves. "Server has gone
// away" (2006) is the client finding the connection closed before the
// statement left: the statement never reached the server, so it runs once
// more on the new connection, read or write alike. A connection lost while
// the statement was under way (2013: the server stopped answering within the
// time-out, or went in the middle) or killed during it (1927) is ambiguous:
// the statement may have been done. It is reported and not repeated, and the
// next statement opens the connection again.
//
// A connection left idle for a few seconds is pinged before its next
// statement, so the first action after a night or a server restart finds a
// live connection: one that is plainly gone is opened again at once; one
// whose server does not answer within the time-out is reported.
//
// While a transaction is open on the connection nothing is opened again nor
// repeated: the transaction went with the connection, and its writer rolls
// back and says so; the first statement after it opens the connection again.
namespace Reconnect {

// The client library's numbers for a connection that is gone: 2006 (gone
// away), 2013 (lost during the statement), 1927 (killed by the server).
bool isLost(int errorNumber);
// Of those, the one that proves the statement was never sent.
bool neverSent(int errorNumber);

// A connection left idle this long (milliseconds) is pinged before use.
inline constexpr int pingAfterMs = 5000;

// Runs one statement on the named connection as described above; raises the
// statement's DbError. What is run again depends on the failure alone, never
// on what the statement is.
void run(const QString &connection, const std::function<void()> &statement);

// Transaccion says while a transaction is open on a connection.
void transactionBegun(const QString &connection);
void transactionEnded(const QString &connection);

// A connection was just opened: its session's lock waits are set to
// lockTimeout seconds (row locks and table locks alike), now and whenever it
// is opened again. Raises DbError.
void opened(QSqlDatabase &db, int lockTimeout);
// The lock-wait time-out of the named connection's session, in seconds.
int lockTimeout(const QString &connection);

// Opens the connection again now; raises DbError when it cannot.
void reopen(const QString &connection);

} // namespace Reconnect
