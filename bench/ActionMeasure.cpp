/*
 * Runs administrative SQL over one named root connection to create a temporary copy of a database
 * account, read the server's figures for it and remove it again. openRunAccount must succeed
 * first, because it registers the connection and sets runUser, the account name that the other
 * functions filter by. A measurement takes counters() before and after an action, with
 * awaitBackground() in between so that late reads are included, and subtracts the two.
 * StatementLog goes through open, start and stop on the same connection and groups the logged
 * statements by shape.
 */
#include "ActionMeasure.h"

#include "ModeloPaginado.h"
#include "Modulo_Abrir.h"
#include "RaizInstancia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace ActionMeasure {

namespace {

const QString rootConnection = QStringLiteral("bench_root");
// Empty means there is no account: dropRunAccount then does nothing and StatementLog::open
// refuses.
QString runUser; // the run's account, once made

// Gives a new query object on each call, so a caller can walk one result while rootExec runs
// another statement, as dropRunAccount does.
QSqlQuery root()
{
    return QSqlQuery(QSqlDatabase::database(rootConnection));
}

bool rootExec(const QString &sql, const QVariantList &values = {}, QString *why = nullptr)
{
    QSqlQuery q = root();
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (q.exec())
        return true;
    if (why)
        *why = sql.left(60) + ": " + q.lastError().text();
    return false;
}

// Quoted text goes first, so digits inside it vanish with it, and blanks go last. "id = 12  and n
// = 'Ana 3'" becomes "id = ? and n = ?". The word boundaries leave digits inside names such as h1
// alone.
QString shape(QString statement)
{
    static const QRegularExpression quoted(QStringLiteral("'(?:[^'\\\\]|\\\\.)*'"));
    static const QRegularExpression number(QStringLiteral("\\b\\d+(?:\\.\\d+)?\\b"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    statement.replace(quoted, QStringLiteral("?"));
    statement.replace(number, QStringLiteral("?"));
    statement.replace(blanks, QStringLiteral(" "));
    return statement.trimmed();
}

} // namespace

// Stops at the first failing step with the reason in `why` and undoes nothing itself. The caller's
// runAccount is written only on full success.
bool openRunAccount(const QString &socket, const QString &account, QString *runAccount,
                    QString *why)
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), rootConnection);
    d.setHostName(QStringLiteral("localhost"));
    d.setDatabaseName(QStringLiteral("mysql"));
    d.setUserName(raizInstancia());
    d.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    if (!d.open()) {
        *why = QStringLiteral("the instance's root on its socket: ") + d.lastError().text();
        return false;
    }
    // The copy's name tells whose run it is; the same password, the same rights.
    const QString user = account.left(40) + QStringLiteral("_bench_") +
                         QString::number(QCoreApplication::applicationPid());
    QStringList grants;
    {
        QSqlQuery q = root();
        if (!q.exec(QStringLiteral("show grants for '%1'@'localhost'").arg(account))) {
            *why = QStringLiteral("the rights of ") + account + ": " + q.lastError().text();
            return false;
        }
        while (q.next())
            grants << q.value(0).toString();
    }
    // The grants are replayed by swapping the account as the server prints it, in backticks. With
    // account clinic and process 4321, `clinic`@`localhost` becomes
    // `clinic_bench_4321`@`localhost`. If the printed form did not match, the grant would go back
    // to the original account.
    const QString from = QStringLiteral("`%1`@`localhost`").arg(account),
                  to = QStringLiteral("`%1`@`localhost`").arg(user);
    // Process numbers are reused, so an account of the same name left by an earlier run has to go
    // before the create.
    if (!rootExec(QStringLiteral("drop user if exists '%1'@'localhost'").arg(user), {}, why) ||
        !rootExec(QStringLiteral("create user '%1'@'localhost'").arg(user), {}, why))
        return false;
    // Set as soon as the account exists, so dropRunAccount can still remove it when a later grant
    // fails.
    runUser = user;
    for (QString g : grants) // the first one carries the password's hash
        if (!rootExec(g.replace(from, to), {}, why))
            return false;
    // Each account's bytes, kept by the server as its connections work.
    if (!rootExec(QStringLiteral("set global userstat = 1"), {}, why))
        return false;
    *runAccount = user;
    return true;
}

// Clearing runUser at the end makes a second call harmless. The root connection stays registered.
void dropRunAccount()
{
    if (runUser.isEmpty())
        return;
    QSqlQuery q = root();
    q.prepare(QStringLiteral("select id from information_schema.processlist where user = ?"));
    q.addBindValue(runUser);
    q.exec();
    // Dropping an account does not end sessions already open, so each one is killed by its id
    // first.
    while (q.next())
        rootExec(QStringLiteral("kill connection %1").arg(q.value(0).toLongLong()));
    rootExec(QStringLiteral("drop user if exists '%1'@'localhost'").arg(runUser));
    runUser.clear();
}

// The figures are running totals, so only the difference between two readings is the cost of an
// action. A failed query or a missing row reads as zeros.
Counters counters()
{
    QSqlQuery q = root();
    q.prepare(QStringLiteral("select bytes_sent, bytes_received, rows_read "
                             "from information_schema.user_statistics where user = ?"));
    q.addBindValue(runUser);
    q.exec();
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

Counters operator-(const Counters &a, const Counters &b)
{
    return {a.sent - b.sent, a.received - b.received, a.rowsRead - b.rowsRead};
}

// A query that fails counts as busy. Two sleeping connections give false; a third one, even
// asleep, or one running a statement gives true. The coalesce covers the sum over no rows, which
// would be null.
bool backgroundBusy()
{
    QSqlQuery q = root();
    q.prepare(QStringLiteral("select count(*), coalesce(sum(command not in ('Sleep', 'Daemon')), "
                             "0) from information_schema.processlist where user = ?"));
    q.addBindValue(runUser);
    return !q.exec() || !q.next() || q.value(0).toInt() > 2 || q.value(1).toInt() > 0;
}

// Polls about every millisecond until no grid model is counting and the server shows no work for
// the account.
void awaitBackground()
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        // Events are handled on every pass because this loop holds the calling thread, and queued
        // results could not be delivered otherwise.
        QCoreApplication::processEvents();
        bool counting = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            for (const ModeloPaginado *m : w->findChildren<ModeloPaginado *>())
                counting = counting || m->contando();
        if (!counting && !backgroundBusy())
            break;
        // After two minutes the wait ends without telling the caller.
        if (t.elapsed() > 120000)
            break;
        QThread::usleep(1000);
    }
    QCoreApplication::processEvents();
}

bool StatementLog::open()
{
    // The log has to go to a table because stop() reads it back with a select.
    m_open = !runUser.isEmpty() && rootExec(QStringLiteral("set global log_output = 'TABLE'"));
    return m_open;
}

void StatementLog::start()
{
    if (!m_open)
        return;
    QSqlQuery q(QSqlDatabase::database(rootConnection));
    // Logging is off while the table is emptied, so the new log begins with nothing from before.
    q.exec(QStringLiteral("set global general_log = 0"));
    q.exec(QStringLiteral("truncate table mysql.general_log"));
    q.exec(QStringLiteral("set global general_log = 1"));
    m_on = true;
}

QStringList StatementLog::stop(int *total)
{
    *total = 0;
    if (!m_on)
        return {};
    // Cleared at once, so a second stop() returns an empty list and a total of zero.
    m_on = false;
    QSqlQuery q(QSqlDatabase::database(rootConnection));
    q.exec(QStringLiteral("set global general_log = 0"));
    // In user_host the name is followed by a bracket; matching it keeps out accounts whose names
    // only begin the same way, such as one ending in 4321 when this one ends in 432.
    q.prepare(QStringLiteral("select convert(argument using utf8mb4) from mysql.general_log "
                             "where command_type in ('Query', 'Execute') "
                             "and user_host like concat(?, '[%') order by event_time"));
    q.addBindValue(runUser);
    q.exec();
    QMap<QString, int> count;
    QStringList order;
    while (q.next()) {
        const QString s = q.value(0).toString();
        const QString k = shape(s);
        if (!count.contains(k))
            order << k;
        ++count[k];
        ++*total;
    }
    // `order` holds the shapes as first seen, and the stable sort keeps that order among shapes
    // with equal counts.
    std::stable_sort(order.begin(), order.end(),
                     [&](const QString &a, const QString &b) { return count[a] > count[b]; });
    QStringList lines;
    for (const QString &k : order)
        lines << QStringLiteral("%1 x %2").arg(count[k], 5).arg(k);
    return lines;
}

// The general log is a server-wide setting that would outlive this object, so it is switched off
// if stop() was not reached.
StatementLog::~StatementLog()
{
    if (m_on)
        QSqlQuery(QSqlDatabase::database(rootConnection))
            .exec(QStringLiteral("set global general_log = 0"));
}

} // namespace ActionMeasure
