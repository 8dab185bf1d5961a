#include "Reconnect.h"

#include "DbError.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSqlDatabase>

namespace Reconnect {

namespace {

struct State
{
    int transactions = 0;
    bool lost = false;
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

} // namespace

bool isLost(int n) { return n == 2006 || n == 2013 || n == 1927; }

bool isRead(const QString &statement)
{
    static const QRegularExpression read(QStringLiteral(R"(^[\s(]*(select|show|describe|desc|explain)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(statement).hasMatch();
}

void reopen(const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isValid())
        throw DbError(-1, QStringLiteral("La conexión %1 no está abierta").arg(connection));
    db.close();
    if (!db.open())
        throw DbError::from(db.lastError());
    markLost(connection, false);
}

void run(const QString &connection, bool read, const std::function<void()> &statement)
{
    {
        const State s = stateOf(connection);
        if (s.lost && s.transactions == 0)
            reopen(connection);
    }
    try {
        statement();
        return;
    } catch (const DbError &e) {
        if (!isLost(e.number()))
            throw;
        markLost(connection, true);
        if (stateOf(connection).transactions > 0)
            throw;
        try {
            reopen(connection);
        } catch (const DbError &) {
            // The server is still away: what the statement met says it best,
            // and the next statement tries again.
            throw e;
        }
        if (!read)
            throw;
    }
    statement();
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
