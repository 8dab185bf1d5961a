#include "ActionMeasure.h"

#include "ModeloPaginado.h"
#include "Modulo_Abrir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace ActionMeasure {

double bytesSent()
{
    QSqlQuery q(QSqlDatabase::database(Modulo_Abrir::Conexion));
    q.exec("show global status like 'Bytes_sent'");
    return q.next() ? q.value(1).toDouble() : 0;
}

bool backgroundBusy()
{
    QSqlQuery q(QSqlDatabase::database(Modulo_Abrir::Conexion));
    q.exec("select count(*), sum(command not in ('Sleep', 'Daemon')) from "
           "information_schema.processlist where user = substring_index(user(), '@', 1) "
           "and id <> connection_id()");
    return !q.next() || q.value(0).toInt() > 1 || q.value(1).toInt() > 0;
}

int awaitBackground()
{
    int probes = 0;
    QElapsedTimer t;
    t.start();
    for (;;) {
        QCoreApplication::processEvents();
        bool counting = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            for (const ModeloPaginado *m : w->findChildren<ModeloPaginado *>())
                counting = counting || m->contando();
        // The server is probed only once no grid is counting its rows (a grid
        // counts once the clerk works in it): a probe that is not sent is not
        // taken off the action's bytes.
        if (!counting) {
            ++probes;
            if (!backgroundBusy())
                break;
        }
        if (t.elapsed() > 120000)
            break;
        QThread::usleep(1000);
    }
    QCoreApplication::processEvents();
    return probes;
}

namespace {

const QString rootConnection = QStringLiteral("bench_root");

// The benchmark's own probes of the server, left out of an action's statements.
bool probe(const QString &statement)
{
    return statement.startsWith(QLatin1String("show global status like 'Bytes_sent'")) ||
           statement.startsWith(QLatin1String("select count(*), sum(command not in"));
}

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

bool StatementLog::open(const QString &socket)
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), rootConnection);
    d.setHostName(QStringLiteral("localhost"));
    d.setDatabaseName(QStringLiteral("mysql"));
    d.setUserName(QStringLiteral("root"));
    d.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    m_open = d.open();
    if (m_open)
        QSqlQuery(d).exec(QStringLiteral("set global log_output = 'TABLE'"));
    return m_open;
}

void StatementLog::start()
{
    if (!m_open)
        return;
    QSqlQuery q(QSqlDatabase::database(rootConnection));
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
    m_on = false;
    QSqlQuery q(QSqlDatabase::database(rootConnection));
    q.exec(QStringLiteral("set global general_log = 0"));
    q.exec(QStringLiteral("select convert(argument using utf8mb4) from mysql.general_log "
                          "where command_type in ('Query', 'Execute') "
                          "and user_host not like 'root[%' order by event_time"));
    QMap<QString, int> count;
    QStringList order;
    while (q.next()) {
        const QString s = q.value(0).toString();
        if (probe(s))
            continue;
        const QString k = shape(s);
        if (!count.contains(k))
            order << k;
        ++count[k];
        ++*total;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](const QString &a, const QString &b) { return count[a] > count[b]; });
    QStringList lines;
    for (const QString &k : order)
        lines << QStringLiteral("%1 x %2").arg(count[k], 5).arg(k);
    return lines;
}

StatementLog::~StatementLog()
{
    if (m_on)
        QSqlQuery(QSqlDatabase::database(rootConnection))
            .exec(QStringLiteral("set global general_log = 0"));
}

} // namespace ActionMeasure
