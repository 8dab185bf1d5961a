#include "Recordset.h"

#include "DbError.h"
#include "Reconnect.h"
#include "RecordsetSql.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

// The recordset's editing: the edit buffer of the current or a new row, and
// its writes to the base table (insert, update, delete), each addressing the
// row by the table's primary key or by all of its original values.

using namespace RecordsetSql;

// What the writes need to know of a base table: its columns in order, which
// of them form the primary key and which one the database numbers itself.
struct Recordset::TableInfo
{
    QStringList columns;
    QStringList primaryKey;
    QString autoColumn;
    // The scale of each DECIMAL column, by its name in lower case.
    QHash<QString, int> decimalScale;
};

// The entries are owned here; a reference handed out stays good until the
// cache is cleared.
static std::map<QString, std::unique_ptr<Recordset::TableInfo>> &tableInfoCache()
{
    static std::map<QString, std::unique_ptr<Recordset::TableInfo>> cache;
    return cache;
}

namespace {

// The columns of the table's primary key as the statement selects them;
// none when the table has no key or the statement leaves part of it out.
std::vector<int> keyColumns(const Recordset &r, const Recordset::TableInfo &info)
{
    std::vector<int> cols;
    for (const QString &k : info.primaryKey)
        cols.push_back(r.columnIndex(k));
    if (std::any_of(cols.begin(), cols.end(), [](int c) { return c < 0; }))
        cols.clear();
    return cols;
}

std::vector<int> allColumns(const Recordset &r)
{
    std::vector<int> cols;
    for (int c = 0; c < r.columnCount(); ++c)
        cols.push_back(c);
    return cols;
}

// Runs a write with its values bound; a failed statement raises a DbError.
void execWrite(QSqlQuery &q, const QString &sql, const QVariantList &params)
{
    if (!q.prepare(sql))
        throw DbError::from(q.lastError());
    bindAll(q, params);
    if (!q.exec())
        throw DbError::from(q.lastError());
}

// Runs a write of the row it addresses; one that matched no row raises the
// DbError that says another workstation changed or deleted it.
void writeRow(const QString &connection, const QString &sql, const QVariantList &params)
{
    Reconnect::run(connection, [&] {
        QSqlQuery q(connectionOf(connection));
        execWrite(q, sql, params);
        if (q.numRowsAffected() < 1)
            throw DbError::filaNoEncontrada();
    });
}

// A plain decimal text rounded to `scale` decimals, halves away from zero,
// as the server rounds a text into a DECIMAL column; none for anything else.
std::optional<QString> roundedDecimal(const QString &text, int scale)
{
    static const QRegularExpression plain(QStringLiteral(R"(^\s*([-+]?)(\d*)(?:\.(\d*))?\s*$)"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    const bool negative = m.captured(1) == QLatin1String("-");
    QString digits = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    QString fraction = m.captured(3);
    const bool up = fraction.size() > scale && fraction.at(scale) >= u'5';
    fraction = fraction.left(scale).leftJustified(scale, u'0');
    QString all = digits + fraction;
    if (up) {
        int i = int(all.size()) - 1;
        for (; i >= 0 && all.at(i) == u'9'; --i)
            all[i] = u'0';
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all.at(i).unicode() + 1);
    }
    QString whole = all.left(all.size() - scale);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    QString out = whole;
    if (scale > 0)
        out += u'.' + all.right(scale);
    const bool zero =
        std::all_of(out.cbegin(), out.cend(), [](QChar ch) { return ch == u'0' || ch == u'.'; });
    if (negative && !zero)
        out.prepend(u'-');
    return out;
}

// A value for a DECIMAL column of `scale` decimals as the column will hold
// it: a double 8.12 is "8.1200" in a DECIMAL(9,4), never the binary
// "8.1199999999999992", so the row written compares equal to itself at the
// next write. Taken from the shortest text of a double, the number the clerk
// typed. Anything that is no plain number is left for the server to judge.
QVariant asStored(const QVariant &v, int scale)
{
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return v;
        if (auto r = roundedDecimal(QString::number(d, 'f', QLocale::FloatingPointShortest), scale))
            return *r;
        return v;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        if (auto r = roundedDecimal(v.toString(), scale))
            return *r;
        return v;
    default:
        return v;
    }
}

} // namespace

void Recordset::normalizeBuffer(const TableInfo &info)
{
    if (info.decimalScale.isEmpty())
        return;
    for (int c = 0; c < columnCount(); ++c) {
        if (!m_changed[size_t(c)])
            continue;
        const auto it = info.decimalScale.constFind(m_columnNames[c].toLower());
        if (it != info.decimalScale.constEnd())
            m_buffer[size_t(c)] = asStored(m_buffer[size_t(c)], *it);
    }
}

void Recordset::beginEdit()
{
    requireCurrent();
    m_mode = Mode::Editing;
    m_buffer = currentRow();
    m_changed.assign(size_t(columnCount()), false);
}

void Recordset::setField(int column, const QVariant &value)
{
    requireOpen();
    requireColumn(*this, column);
    if (m_mode == Mode::None)
        beginEdit();
    m_buffer[size_t(column)] = value;
    m_changed[size_t(column)] = true;
}

void Recordset::setField(const QString &name, const QVariant &value)
{
    setField(columnNamed(*this, name), value);
}

void Recordset::addNew()
{
    requireOpen();
    m_mode = Mode::Adding;
    m_buffer.assign(size_t(columnCount()), QVariant());
    m_changed.assign(size_t(columnCount()), false);
}

void Recordset::cancelUpdate()
{
    m_mode = Mode::None;
    m_buffer.clear();
    m_changed.clear();
}

const Recordset::TableInfo &Recordset::tableInfo() const
{
    if (m_table.isEmpty())
        throw DbError(
            -1, QStringLiteral("El recordset no se puede actualizar: no tiene una tabla base."));
    const QString key = m_connection + '\x1f' + m_table;
    auto &cache = tableInfoCache();
    if (auto it = cache.find(key); it != cache.end())
        return *it->second;
    auto info = std::make_unique<TableInfo>();
    Reconnect::run(m_connection, [&] {
        *info = TableInfo();
        QSqlQuery q(connectionOf(m_connection));
        q.prepare(QStringLiteral("select COLUMN_NAME, COLUMN_KEY, EXTRA, DATA_TYPE, NUMERIC_SCALE "
                                 "from information_schema.COLUMNS "
                                 "where TABLE_SCHEMA = database() and TABLE_NAME = ? "
                                 "order by ORDINAL_POSITION"));
        q.bindValue(0, m_table);
        if (!q.exec())
            throw DbError::from(q.lastError());
        while (q.next()) {
            const QString col = q.value(0).toString();
            info->columns << col;
            if (q.value(1).toString() == QLatin1String("PRI"))
                info->primaryKey << col;
            if (q.value(2).toString().contains(QLatin1String("auto_increment"),
                                               Qt::CaseInsensitive))
                info->autoColumn = col;
            if (q.value(3).toString().compare(QLatin1String("decimal"), Qt::CaseInsensitive) == 0)
                info->decimalScale.insert(col.toLower(), q.value(4).toInt());
        }
    });
    if (info->columns.isEmpty())
        throw DbError(1146, QStringLiteral("La tabla '%1' no existe").arg(m_table));
    return *cache.emplace(key, std::move(info)).first->second;
}

void Recordset::clearTableInfoCache()
{
    tableInfoCache().clear();
}

// Texts are compared with their original values byte for byte: under the
// tables' case-insensitive collation "8h" and "8H" would be the same row.
// Other kinds compare as themselves (a decimal never equals a binary text).
QString Recordset::compareTo(int column) const
{
    return m_rows.kind(column) == Snapshot::Kind::Text ? QStringLiteral(" <=> binary ?")
                                                       : QStringLiteral(" <=> ?");
}

QString Recordset::whereOriginal(const std::vector<int> &keyColumns,
                                 const std::vector<int> &compareColumns,
                                 const std::vector<QVariant> &original, QVariantList &params) const
{
    QStringList terms;
    for (int c : keyColumns) {
        terms << quoteIdentifier(m_columnNames[c]) + compareTo(c);
        params << original[size_t(c)];
    }
    for (int c : compareColumns) {
        if (std::find(keyColumns.begin(), keyColumns.end(), c) != keyColumns.end())
            continue;
        terms << quoteIdentifier(m_columnNames[c]) + compareTo(c);
        params << original[size_t(c)];
    }
    return terms.join(QStringLiteral(" and "));
}

std::vector<QVariant> Recordset::currentRow() const
{
    std::vector<QVariant> row;
    row.reserve(static_cast<size_t>(columnCount()));
    for (int c = 0; c < columnCount(); ++c)
        row.push_back(m_rows.value(m_pos, c));
    return row;
}

void Recordset::insertRow()
{
    const TableInfo &info = tableInfo();
    normalizeBuffer(info);
    QStringList cols, marks;
    QVariantList params;
    for (int c = 0; c < columnCount(); ++c) {
        if (!m_changed[size_t(c)])
            continue;
        cols << quoteIdentifier(m_columnNames[c]);
        marks << QStringLiteral("?");
        params << m_buffer[size_t(c)];
    }
    QString sql = cols.isEmpty()
                      ? QStringLiteral("insert into %1 () values ()").arg(quoteIdentifier(m_table))
                      : QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(quoteIdentifier(m_table), cols.join(','), marks.join(','));
    QVariant insertId;
    Reconnect::run(m_connection, [&] {
        QSqlQuery q(connectionOf(m_connection));
        execWrite(q, sql, params);
        insertId = q.lastInsertId();
    });

    std::vector<QVariant> row = m_buffer;
    if (!info.autoColumn.isEmpty()) {
        int c = columnIndex(info.autoColumn);
        if (c >= 0 && !m_changed[size_t(c)])
            row[size_t(c)] = insertId;
    }
    // Read back what the database filled in (defaults, the assigned number)
    // when the row can be found again by its key.
    bool allReal = true;
    for (const QString &n : m_columnNames)
        if (!info.columns.contains(n, Qt::CaseInsensitive))
            allReal = false;
    const std::vector<int> keyCols = keyColumns(*this, info);
    bool keyKnown = !keyCols.empty() && std::all_of(keyCols.begin(), keyCols.end(), [&](int c) {
        return !row[size_t(c)].isNull();
    });
    if (allReal && keyKnown) {
        QStringList sel;
        for (const QString &n : m_columnNames)
            sel << quoteIdentifier(n);
        QVariantList kp;
        QString where = whereOriginal(keyCols, {}, row, kp);
        QSqlQuery r(connectionOf(m_connection));
        r.setNumericalPrecisionPolicy(QSql::HighPrecision);
        r.prepare(QStringLiteral("select %1 from %2 where %3")
                      .arg(sel.join(','), quoteIdentifier(m_table), where));
        bindAll(r, kp);
        if (r.exec() && r.next())
            for (int c = 0; c < columnCount(); ++c)
                row[size_t(c)] = r.value(c);
    }
    m_rows.appendRow(row);
    m_pos = m_rows.rows() - 1;
    m_deleted = false;
}

void Recordset::updateRow()
{
    const TableInfo &info = tableInfo();
    std::vector<int> changedCols;
    for (int c = 0; c < columnCount(); ++c)
        if (m_changed[size_t(c)])
            changedCols.push_back(c);
    if (changedCols.empty())
        return;
    normalizeBuffer(info);
    const std::vector<QVariant> original = currentRow();

    const std::vector<int> keyCols = keyColumns(*this, info);
    const bool keyed = !keyCols.empty();

    QStringList sets;
    QVariantList params;
    for (int c : changedCols) {
        sets << quoteIdentifier(m_columnNames[c]) + QStringLiteral(" = ?");
        params << m_buffer[size_t(c)];
    }
    // The key finds the row; the changed columns' original values tell
    // whether another workstation changed them since the snapshot.
    const QString where = keyed ? whereOriginal(keyCols, changedCols, original, params)
                                : whereOriginal(allColumns(*this), {}, original, params);
    QString sql = QStringLiteral("update %1 set %2 where %3%4")
                      .arg(quoteIdentifier(m_table), sets.join(','), where,
                           keyed ? QString() : QStringLiteral(" limit 1"));
    writeRow(m_connection, sql, params);
    for (int c : changedCols)
        m_rows.setValue(m_pos, c, m_buffer[size_t(c)]);
}

void Recordset::update()
{
    requireOpen();
    if (m_mode == Mode::None)
        return;
    if (m_mode == Mode::Adding)
        insertRow();
    else
        updateRow();
    cancelUpdate();
    emit rowsChanged();
}

void Recordset::deleteCurrent()
{
    requireCurrent();
    cancelUpdate();
    const TableInfo &info = tableInfo();
    const std::vector<QVariant> original = currentRow();
    const std::vector<int> keyCols = keyColumns(*this, info);
    const bool keyed = !keyCols.empty();
    QVariantList params;
    const QString where = whereOriginal(keyed ? keyCols : allColumns(*this), {}, original, params);
    writeRow(
        m_connection,
        QStringLiteral("delete from %1 where %2%3")
            .arg(quoteIdentifier(m_table), where, keyed ? QString() : QStringLiteral(" limit 1")),
        params);
    // The deleted row stays current, unreadable, until the next move, which
    // lands on the row after it.
    m_rows.removeRow(m_pos);
    m_deleted = true;
    emit rowsChanged();
}
