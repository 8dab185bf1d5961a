#include "ReportContent.h"

#include "Conversiones.h"
#include "DbError.h"
#include "Dinero.h"
#include "Modulo_Abrir.h"
#include "ReportChart.h"
#include "ReportError.h"
#include "VersionEsquema.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <optional>

#include <kainjow/mustache.hpp>

namespace mustache = kainjow::mustache;

namespace {
std::string utf8(const QString &s)
{
    return s.toStdString();
}

bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// An amount as the report prints it: to the cent by the money rule (halves
// away from zero), its sign kept. The totals add these, so that every total
// is the sum of the lines printed above it.
std::optional<qint64> centsOf(double v)
{
    const std::optional<qint64> c = Dinero::centimos(std::abs(v));
    if (!c)
        return std::nullopt;
    return v < 0 ? -*c : *c;
}

QString amountShown(double v)
{
    // Beyond any amount (or no number at all): shown as it is.
    const std::optional<qint64> c = centsOf(v);
    return Conversiones::moneda(c ? Dinero::aMonto(*c) : v);
}

// A value as the report prints it: amounts in the clinic's currency format,
// other numbers with a decimal comma, dates as the staging tables hold them.
QString shown(const QVariant &v, bool amount)
{
    if (v.isNull())
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return Conversiones::fechaStaging(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return Conversiones::fechaStaging(d.date()) + ' ' +
               d.time().toString(QStringLiteral("HH:mm"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
        return amount ? amountShown(v.toDouble()) : Conversiones::general(v.toDouble());
    default:
        break;
    }
    if (isNumber(v))
        return amount ? amountShown(v.toDouble()) : v.toString();
    // Amounts kept as text (the daily sales figures) are already formatted.
    return v.toString();
}

struct Rows
{
    QStringList columns;
    QList<QVariantList> rows;
};

QString connectionName(ReportTemplate::Connection c)
{
    return c == ReportTemplate::Connection::Server ? Modulo_Abrir::Conexion
                                                   : Modulo_Abrir::Conexion_Local;
}

void advance(const ReportContent::Reading *reading, int percent)
{
    if (reading && reading->progress && !reading->progress(percent))
        throw ReportContent::Stopped{};
}

// Whether a statement can be given a limit at its end: one plain select that
// sets none of its own and holds no comment or second statement the limit
// could fall into. Any doubt reads it whole.
bool takesLimit(const QString &statement)
{
    static const QRegularExpression select(QStringLiteral("^\\s*select\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression barred(
        QStringLiteral("\\blimit\\b|--|#|/\\*|;|\\binto\\b|\\bfor\\s+update\\b|\\block\\s+in\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return select.match(statement).hasMatch() && !barred.match(statement).hasMatch();
}

// `limit` rows at most when it is above 0.
Rows fetch(const QString &connection, const ReportQuery &q, const QVariantMap &parameters,
           int limit, const ReportContent::Reading *reading)
{
    // Every value reaches the statement bound, never as part of its text;
    // only the parameters the statement names are given to it.
    QVariantMap used;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        const QRegularExpression named(
            QStringLiteral(":%1\\b").arg(QRegularExpression::escape(it.key())));
        if (named.match(q.statement).hasMatch())
            used.insert(it.key(), it.value());
    }
    // Through the system's recordset: a lost connection is opened again as
    // for any window's statement.
    const RecordsetPtr r = Modulo_Abrir::nuevo(connection);
    r->open(limit > 0 ? q.statement + QStringLiteral("\nlimit ") + QString::number(limit)
                      : q.statement,
            used);
    advance(reading, 10);
    Rows out;
    out.columns = r->columnNames();
    const int columns = r->columnCount();
    const int count = r->recordCount();
    out.rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        if (row % 2000 == 1999)
            advance(reading, 10 + 20 * row / count);
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            QVariant v = r->value(row, c);
            // Decimals come as text; they are numbers to the report.
            if (!v.isNull() && r->isNumeric(c) && !isNumber(v))
                v = v.toString().toDouble();
            values << v;
        }
        out.rows << values;
    }
    return out;
}

// The first `limit` rows of a query read group by group (ReportQuery's
// groupsStatement and groupStatement), each group by its index with a limit
// of the rows still wanted; none when a group has no key (a null in its
// row) or there are no groups: the query is then read as it is.
std::optional<Rows> fetchByGroups(const QString &connection, const ReportQuery &q,
                                  const QVariantMap &parameters, int limit,
                                  const ReportContent::Reading *reading)
{
    // A group's statement names the index it is read by, which a database
    // not yet brought up to date may lack.
    if (!VersionEsquema::alDia())
        return std::nullopt;
    ReportQuery part = q;
    part.statement = q.groupsStatement;
    const Rows groups = fetch(connection, part, parameters, 0, reading);
    part.statement = q.groupStatement;
    Rows out;
    for (const QVariantList &group : groups.rows) {
        QVariantMap bound = parameters;
        for (int c = 0; c < groups.columns.size(); ++c) {
            if (group[c].isNull())
                return std::nullopt;
            bound.insert(groups.columns[c], group[c]);
        }
        Rows r = fetch(connection, part, bound, limit - int(out.rows.size()), reading);
        out.columns = r.columns;
        out.rows += r.rows;
        if (out.rows.size() >= limit)
            return out;
    }
    // The groups have fewer rows than asked for: the statement's own reading
    // is the one that also gives its columns when there are no rows.
    return std::nullopt;
}

mustache::data rowData(const Rows &r, const QVariantList &row, const ReportQuery &q)
{
    mustache::data d{mustache::data::type::object};
    for (int c = 0; c < r.columns.size(); ++c) {
        const QString text =
            shown(row.value(c), q.amounts.contains(r.columns[c], Qt::CaseInsensitive));
        // An empty value is false, so that {{#col}} ... {{/col}} prints only when it has one.
        if (text.isEmpty())
            d.set(utf8(r.columns[c]), mustache::data(false));
        else
            d.set(utf8(r.columns[c]), utf8(text));
    }
    return d;
}

// The row that stands for the rows not read: every value unread.
mustache::data unreadRow(const Rows &r)
{
    mustache::data d{mustache::data::type::object};
    for (const QString &c : r.columns)
        d.set(utf8(c), utf8(ReportContent::unread()));
    return d;
}

// The totals and count of rows not all read.
mustache::data unreadTotals(const ReportQuery &q)
{
    mustache::data d{mustache::data::type::object};
    for (const QString &col : q.totals)
        d.set(utf8(col), utf8(ReportContent::unread()));
    d.set("cuenta", utf8(ReportContent::unread()));
    return d;
}

mustache::data totalsData(const Rows &r, const QList<int> &rows, const ReportQuery &q)
{
    mustache::data d{mustache::data::type::object};
    for (const QString &col : q.totals) {
        const int c = r.columns.indexOf(col);
        if (c < 0)
            throw ReportError(
                ReportError::invalidTemplate,
                QStringLiteral("La consulta «%1» no tiene la columna «%2» que totaliza")
                    .arg(q.name, col));
        const bool amount = q.amounts.contains(col, Qt::CaseInsensitive);
        double sum = 0;
        // An amount's total adds the printed cents; an amount beyond any
        // (none in a clinic's tables) leaves the total to the plain sum.
        std::optional<qint64> cents = 0;
        for (int i : rows) {
            const QVariant &v = r.rows[i][c];
            const double x =
                isNumber(v) ? v.toDouble() : Conversiones::numero(v.toString()).value_or(0);
            sum += x;
            const std::optional<qint64> xc = centsOf(x);
            cents = cents && xc ? Dinero::sumar(*cents, *xc) : std::nullopt;
        }
        if (!amount)
            d.set(utf8(col), utf8(Conversiones::general(sum)));
        else
            d.set(utf8(col), utf8(Conversiones::moneda(cents ? Dinero::aMonto(*cents) : sum)));
    }
    d.set("cuenta", utf8(QString::number(rows.size())));
    return d;
}

QString escapeHtml(const QString &s)
{
    QString out = s.toHtmlEscaped();
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace('\n', QLatin1String("<br/>"));
    return out;
}

// A grouped query's rows, one group for each run of rows with the same
// group column, each with its rows and its totals. Of a partial read no
// group is known whole: each subtotal is unread, and a last group of the
// rows not read follows.
mustache::data groupsData(const Rows &r, const ReportQuery &q, bool partial)
{
    const int g = r.columns.indexOf(q.groupBy);
    if (g < 0)
        throw ReportError(ReportError::invalidTemplate,
                          QStringLiteral("La consulta «%1» no tiene la columna «%2» que agrupa")
                              .arg(q.name, q.groupBy));
    mustache::data groups{mustache::data::type::list};
    int i = 0;
    while (i < r.rows.size()) {
        const QString key = shown(r.rows[i][g], q.amounts.contains(q.groupBy, Qt::CaseInsensitive));
        mustache::data members{mustache::data::type::list};
        QList<int> inGroup;
        while (i < r.rows.size() &&
               shown(r.rows[i][g], q.amounts.contains(q.groupBy, Qt::CaseInsensitive)) == key) {
            members.push_back(rowData(r, r.rows[i], q));
            inGroup << i;
            ++i;
        }
        mustache::data group{mustache::data::type::object};
        group.set("grupo", utf8(key));
        group.set("filas", members);
        group.set("total", partial ? unreadTotals(q) : totalsData(r, inGroup, q));
        groups.push_back(group);
    }
    if (partial) {
        mustache::data members{mustache::data::type::list};
        members.push_back(unreadRow(r));
        mustache::data group{mustache::data::type::object};
        group.set("grupo", utf8(ReportContent::unread()));
        group.set("filas", members);
        group.set("total", unreadTotals(q));
        groups.push_back(group);
    }
    return groups;
}

} // namespace

QString ReportContent::unread()
{
    // Two characters of the private-use area: no text of the clinic's holds them.
    return QStringLiteral("\uE000\uE001");
}

QString ReportContent::html(const ReportTemplate &t, const QVariantMap &parameters,
                            const QDateTime &printedAt, double bodyWidth, Reading *reading)
{
    mustache::data data{mustache::data::type::object};
    data.set("titulo", utf8(t.title));
    data.set("fecha_impresion", utf8(Conversiones::fechaStaging(printedAt.date())));
    data.set("hora_impresion", utf8(printedAt.time().toString(QStringLiteral("HH:mm"))));
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        data.set(utf8(it.key()), utf8(shown(it.value(), false)));

    const QString connection = connectionName(t.connection);
    QHash<QString, Rows> fetched;
    QSet<QString> partial; // the queries that may have rows not read
    const int firstRows = reading ? reading->firstRows : 0;
    for (const ReportQuery &q : t.queries) {
        const int limit = firstRows > 0 && takesLimit(q.statement) ? firstRows : 0;
        std::optional<Rows> byGroups;
        if (limit > 0 && !q.groupStatement.isEmpty() && takesLimit(q.groupStatement))
            byGroups = fetchByGroups(connection, q, parameters, limit, reading);
        const Rows r = byGroups ? *byGroups : fetch(connection, q, parameters, limit, reading);
        const bool cut = limit > 0 && r.rows.size() >= limit;
        if (cut) {
            partial.insert(q.name);
            reading->partial = true;
        }
        fetched.insert(q.name, r);
        mustache::data list{mustache::data::type::list};
        QList<int> all;
        for (int i = 0; i < r.rows.size(); ++i) {
            if (i % 2000 == 1999)
                advance(reading, 30 + 15 * i / int(r.rows.size()));
            list.push_back(rowData(r, r.rows[i], q));
            all << i;
        }
        if (cut)
            list.push_back(unreadRow(r));
        data.set(utf8(q.name), list);
        data.set(utf8(q.name + QStringLiteral("_total")),
                 cut ? unreadTotals(q) : totalsData(r, all, q));
        data.set(utf8(q.name + QStringLiteral("_cuenta")),
                 utf8(cut ? unread() : QString::number(r.rows.size())));
        if (!q.groupBy.isEmpty())
            data.set(utf8(q.name + QStringLiteral("_grupos")), groupsData(r, q, cut));
        advance(reading, 45);
    }

    // Each chart is the value {{{grafico_<query>}}} of the layout.
    for (const ReportChartSpec &c : t.charts) {
        const Rows &r = fetched[c.query];
        const int l = r.columns.indexOf(c.labelColumn);
        const int v = r.columns.indexOf(c.valueColumn);
        if (l < 0 || v < 0)
            throw ReportError(
                ReportError::invalidTemplate,
                QStringLiteral("El gráfico de «%1» usa columnas que la consulta no tiene")
                    .arg(c.query));
        // A chart of rows not all read is not drawn: it is unread.
        if (partial.contains(c.query)) {
            data.set(utf8(QStringLiteral("grafico_") + c.query), utf8(unread()));
            continue;
        }
        ReportChart::Bars bars;
        for (const QVariantList &row : r.rows)
            bars << qMakePair(row[l].toString(), row[v].toDouble());
        data.set(utf8(QStringLiteral("grafico_") + c.query),
                 utf8(ReportChart::html(bars, QStringLiteral("grafico:barra"), bodyWidth)));
    }

    mustache::mustache layout(utf8(t.layout));
    auto invalid = [&] {
        return ReportError(ReportError::invalidTemplate,
                           QStringLiteral("Plantilla de reporte no válida (%1): %2")
                               .arg(t.fileName, QString::fromStdString(layout.error_message())));
    };
    if (!layout.is_valid())
        throw invalid();
    layout.set_custom_escape(
        [](const std::string &s) { return utf8(escapeHtml(QString::fromStdString(s))); });
    const QString rendered = QString::fromStdString(layout.render(data));
    if (!layout.is_valid())
        throw invalid();
    advance(reading, 55);
    return rendered;
}
