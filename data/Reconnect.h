#pragma once

#include <QString>
#include <functional>

// A connection that the server dropped (it restarted, or killed the
// connection, or timed it out) is opened again, with the settings it was
// opened with, by the next statement that finds it lost. A read then runs once
// more; a write is reported and never repeated, since it may have been done
// before the connection went. While a transaction is open on the connection
// nothing is opened again: the transaction went with the connection, and its
// writer rolls back and says so; the first statement after it opens the
// connection again.
namespace Reconnect {

// The client library's numbers for a connection that is gone: 2006 (gone
// away), 2013 (lost during the statement), 1927 (killed by the server).
bool isLost(int errorNumber);

// Runs one statement on the named connection as described above; raises the
// statement's DbError.
void run(const QString &connection, bool read, const std::function<void()> &statement);

// Whether a statement only reads.
bool isRead(const QString &statement);

// Transaccion says while a transaction is open on a connection.
void transactionBegun(const QString &connection);
void transactionEnded(const QString &connection);

// Opens the connection again now; raises DbError when it cannot.
void reopen(const QString &connection);

} // namespace Reconnect
