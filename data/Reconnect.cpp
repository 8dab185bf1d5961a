#include "Reconnect.h"

#include "DbError.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>

#include <mysql.h>

namespace Reconnect {

namespace {

using Clock = std::chrono::steady_clock;

struct State
{
    int transactions = 0;
    bool lost = false;
    int lockTimeout = 0; // 0: the server's own
    Clock::time_point lastUsed = Clock::now();
};

// Connections belong to threads of their own, each under its own name; the
// states of all of them sit here.
QMutex &mutex()
{
    static QMutex m;
    return m;
}

QHash<QString, State> &states()
{
    static QHash<QString, State> s;
    return s;
}

State stateOf(const QString &connection)
{
    QMutexLocker lock(&mutex());
    return states().value(connection);
}

void markLost(const QString &connection, bool lost)
{
    QMutexLocker lock(&mutex());
    states()[connection].lost = lost;
}

void markUsed(const QString &connection)
{
    QMutexLocker lock(&mutex());
    states()[connection].lastUsed = Clock::now();
}

MYSQL *handleOf(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(handle.constData());
}

void setLockWaits(QSqlDatabase &db, int seconds)
{
    if (seconds <= 0)
        return;
    QSqlQuery q(db);
    // Row locks (InnoDB) and table and metadata locks (LOCK TABLES, a
    // schema change) alike.
    if (!q.exec(QStringLiteral("set session innodb_lock_wait_timeout = %1, lock_wait_timeout = %1")
                    .arg(seconds)))
        throw DbError::from(q.lastError());
}

// A connection idle for a while is asked whether it is still there. One that
// answers at once that it is gone is opened again; one whose server does not
// answer at all is reported: opening it again would only wait once more.
void checkIdle(const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    MYSQL *mysql = db.isOpen() ? handleOf(db) : nullptr;
    if (!mysql)
        return;
    const Clock::time_point start = Clock::now();
    if (mysql_ping(mysql) == 0) {
        markUsed(connection);
        return;
    }
    const DbError failure(int(mysql_errno(mysql)), QString::fromUtf8(mysql_error(mysql)));
    if (Clock::now() - start >= std::chrono::seconds(1)) {
        markLost(connection, true);
        throw failure;
    }
    reopen(connection);
}

} // namespace

bool isLost(int n)
{
    return n == 2006 || n == 2013 || n == 1927;
}

bool neverSent(int n)
{
    return n == 2006;
}

void opened(QSqlDatabase &db, int lockTimeout)
{
    setLockWaits(db, lockTimeout);
    QMutexLocker lock(&mutex());
    State &s = states()[db.connectionName()];
    s.lockTimeout = lockTimeout;
    s.lost = false;
    s.lastUsed = Clock::now();
}

int lockTimeout(const QString &connection)
{
    return stateOf(connection).lockTimeout;
}

void reopen(const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isValid())
        throw DbError(-1, QStringLiteral("La conexión %1 no está abierta").arg(connection));
    db.close();
    if (!db.open())
        throw DbError::from(db.lastError());
    setLockWaits(db, stateOf(connection).lockTimeout);
    markLost(connection, false);
    markUsed(connection);
}

void run(const QString &connection, const std::function<void()> &statement)
{
    {
        const State s = stateOf(connection);
        if (s.transactions == 0) {
            if (s.lost)
                reopen(connection);
            else if (Clock::now() - s.lastUsed >= std::chrono::milliseconds(pingAfterMs))
                checkIdle(connection);
        }
    }
    try {
        statement();
        markUsed(connection);
        return;
    } catch (const DbError &e) {
        markUsed(connection);
        if (!isLost(e.number()))
            throw;
        markLost(connection, true);
        if (stateOf(connection).transactions > 0 || !neverSent(e.number()))
            throw;
        try {
            reopen(connection);
        } catch (const DbError &) {
            // The server is still away: what the statement met says it best,
            // and the next statement tries again.
            throw e;
        }
    }
    statement();
    markUsed(connection);
}

void transactionBegun(const QString &connection)
{
    QMutexLocker lock(&mutex());
    ++states()[connection].transactions;
}

void transactionEnded(const QString &connection)
{
    QMutexLocker lock(&mutex());
    State &s = states()[connection];
    if (s.transactions > 0)
        --s.transactions;
}

} // namespace Reconnect
