/*
 * Loads a statement's whole result into an in-memory snapshot and serves it through a cursor. Rows
 * arrive either straight from the MySQL client or through QSqlQuery; both roads clear the old
 * state in prepareRun, set the column names, the kinds and the rows, and only then mark the
 * recordset open at row 0. A statement that yields no rows set leaves it closed, with just the
 * count of affected rows. Moves change the position and the deleted mark, and field reads come
 * from the edit buffer while an edit is pending, otherwise from the snapshot.
 */
#include "Recordset.h"

#include "DbError.h"
#include "Reconnect.h"
#include "RecordsetSql.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include <mysql.h>

// The recordset's opening and browsing: running a statement into the
// snapshot, moving over its rows and reading their fields. Its writes are in
// RecordsetEditing.cpp.

using namespace RecordsetSql;

Recordset::Recordset(const QString &connection) : m_connection(connection) {}

void Recordset::open(const QString &statement, const QVariantMap &params)
{
    // Reconnect may call this lambda a second time after reopening the connection, so everything
    // the statement needs, preparing and binding included, is done inside it.
    Reconnect::run(m_connection, [&] {
        run(statement, [&](QSqlQuery &q) {
            if (!q.prepare(statement))
                return false;
            // A key may come with or without its colon: "id" and ":id" both bind :id.
            for (auto it = params.begin(); it != params.end(); ++it)
                q.bindValue(it.key().startsWith(':') ? it.key() : ':' + it.key(), it.value());
            return q.exec();
        });
    });
}

void Recordset::open(const QString &statement, const QVariantList &params)
{
    Reconnect::run(m_connection, [&] {
        // runDirect gives back false only before it has sent anything, and raises on failure, so
        // falling through to the query never runs a statement twice.
        if (params.isEmpty() && runDirect(statement))
            return;
        run(statement, [&](QSqlQuery &q) {
            if (params.isEmpty())
                return q.exec(statement);
            if (!q.prepare(statement))
                return false;
            bindAll(q, params);
            return q.exec();
        });
    });
}

// The old rows go before the new statement is sent, so a failed open leaves the recordset closed
// and empty, not holding its former rows.
void Recordset::prepareRun(const QString &statement)
{
    m_open = false;
    m_mode = Mode::None;
    m_deleted = false;
    m_statement = statement;
    setColumnNames({});
    m_rows.reset(0);
    m_pos = -1;
    m_rowsAffected = 0;
    // Finds the table of a plain select: "select * from mascotas where id = 1" gives mascotas,
    // while a join, a comma or an alias after the name gives no match and an empty m_table.
    static const QRegularExpression oneTable(
        QStringLiteral(
            R"(^\s*select\s.+?\sfrom\s+`?([A-Za-z0-9_]+)`?\s*(?:$|where\b|order\b|limit\b|group\b))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto m = oneTable.match(statement);
    m_table = m.hasMatch() ? m.captured(1) : QString();
}

static Snapshot::Kind kindOf(const MYSQL_FIELD &f)
{
    using K = Snapshot::Kind;
    const bool isUnsigned = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
        return K::Int;
    case MYSQL_TYPE_LONG:
        // An unsigned 32-bit column reaches 4294967295, past a signed int, so it takes the wider
        // kind.
        return isUnsigned ? K::Int64 : K::Int;
    case MYSQL_TYPE_LONGLONG:
        return isUnsigned ? K::UInt64 : K::Int64;
    case MYSQL_TYPE_BIT:
        return K::UInt64;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return K::Decimal;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return K::Date;
    case MYSQL_TYPE_TIME:
        return K::Time;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return K::DateTime;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VARCHAR:
        // Text and binary columns share these type codes; the character set tells them apart.
        return f.charsetnr == 63 ? K::Bytes : K::Text; // 63: binary
    default:
        return K::Text;
    }
}

// The same choice for the QSqlQuery road, made from the type the driver reports for the field.
static Snapshot::Kind kindOf(const QSqlField &f)
{
    using K = Snapshot::Kind;
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return K::Int;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return K::Int64;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return K::UInt64;
    case QMetaType::Double:
    case QMetaType::Float:
        return K::Decimal;
    case QMetaType::QDate:
        return K::Date;
    case QMetaType::QTime:
        return K::Time;
    case QMetaType::QDateTime:
        return K::DateTime;
    case QMetaType::QByteArray:
        return K::Bytes;
    default:
        return K::Text;
    }
}

// Statements without values to bind go straight through the client library:
// the rows are read one by one as the server sends them into the snapshot,
// without the whole result being buffered first.
bool Recordset::runDirect(const QString &statement)
{
    QSqlDatabase db = connectionOf(m_connection);
    const QVariant handle = db.driver()->handle();
    // The handle is cast only when its type name says it holds a MYSQL pointer; another driver's
    // connection takes the QSqlQuery road.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0))
        return false;
    MYSQL *mysql = *static_cast<MYSQL *const *>(handle.constData());
    if (!mysql)
        return false;

    prepareRun(statement);
    const QByteArray sql = statement.toUtf8();
    // The error is copied first: it lives on the connection, and a slot answering reset() could
    // run a statement that overwrites it.
    auto fail = [&] {
        DbError e(int(mysql_errno(mysql)), QString::fromUtf8(mysql_error(mysql)));
        m_rows.reset(0);
        emit reset();
        throw e;
    };
    if (mysql_real_query(mysql, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        fail();
    // A null result means either a statement that returns no rows or a failure; the field count,
    // zero only for the former, decides which.
    MYSQL_RES *res = mysql_use_result(mysql);
    if (!res) {
        if (mysql_field_count(mysql) != 0)
            fail();
        m_rowsAffected = qint64(mysql_affected_rows(mysql));
        emit reset();
        return true;
    }
    const unsigned n = mysql_num_fields(res);
    const MYSQL_FIELD *fields = mysql_fetch_fields(res);
    std::vector<Snapshot::Kind> kinds;
    kinds.reserve(n);
    QStringList names;
    for (unsigned c = 0; c < n; ++c) {
        // Names are copied because the field descriptions belong to the result and go when it is
        // freed.
        names << QString::fromUtf8(fields[c].name, int(fields[c].name_length));
        kinds.push_back(kindOf(fields[c]));
    }
    setColumnNames(std::move(names));
    m_rows.reset(std::move(kinds));
    // Every row must be fetched before the connection can take another statement. The lengths are
    // those of the row just fetched, so they are asked for each time.
    while (MYSQL_ROW row = mysql_fetch_row(res))
        m_rows.appendRaw(row, mysql_fetch_lengths(res));
    // The fetch gives null both at the end and on a lost connection; only the error number
    // separates them. After a failure the rows already read are dropped, so no partial result is
    // shown.
    const bool broken = mysql_errno(mysql) != 0;
    if (broken) {
        DbError e(int(mysql_errno(mysql)), QString::fromUtf8(mysql_error(mysql)));
        mysql_free_result(res);
        setColumnNames({});
        m_rows.reset(0);
        emit reset();
        throw e;
    }
    // Freed before reset() is emitted, so that a slot can use the connection.
    mysql_free_result(res);
    m_rows.finish();
    m_open = true;
    m_pos = 0;
    emit reset();
    return true;
}

void Recordset::run(const QString &statement, const std::function<bool(QSqlQuery &)> &exec)
{
    prepareRun(statement);
    QSqlDatabase db = connectionOf(m_connection);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Decimals come as text, keeping digits that a double would round.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!exec(q)) {
        emit reset();
        throw DbError::from(q.lastError());
    }
    m_rowsAffected = q.numRowsAffected();
    // A write ends here with m_open still false: reading a field afterwards raises.
    if (q.isSelect()) {
        QSqlRecord rec = q.record();
        const int n = rec.count();
        std::vector<Snapshot::Kind> kinds;
        QStringList names;
        for (int c = 0; c < n; ++c) {
            names << rec.fieldName(c);
            kinds.push_back(kindOf(rec.field(c)));
        }
        setColumnNames(std::move(names));
        m_rows.reset(std::move(kinds));
        std::vector<QVariant> row(static_cast<size_t>(n));
        while (q.next()) {
            for (int c = 0; c < n; ++c)
                row[size_t(c)] = q.value(c);
            m_rows.appendRow(row);
        }
        m_rows.finish();
        m_open = true;
        m_pos = 0;
    }
    emit reset();
}

void Recordset::setTable(const QString &table)
{
    // Holds until the next open, which works the name out again from its statement.
    m_table = table;
}

// A deleted row stays current until the next move: neither end is reached.
bool Recordset::bof() const
{
    // The position runs from -1, before the first row, to rows(), after the last; a closed or
    // empty recordset is at both ends at once.
    return !m_deleted && (!m_open || m_rows.rows() == 0 || m_pos < 0);
}
bool Recordset::eof() const
{
    return !m_deleted && (!m_open || m_rows.rows() == 0 || m_pos >= m_rows.rows());
}

void Recordset::requireOpen() const
{
    if (!m_open)
        throw DbError(3704,
                      QStringLiteral("La operación no está permitida si el objeto está cerrado."));
}

void Recordset::requireCurrent() const
{
    requireOpen();
    // The deleted mark needs its own test, since bof() and eof() are both false on a deleted row.
    if (m_deleted || bof() || eof())
        throw DbError(3021, QStringLiteral("BOF o EOF es True, o el registro actual se eliminó."));
}

QString Recordset::name() const
{
    if (!objectName().isEmpty())
        return objectName();
    return m_table.isEmpty() ? m_statement : m_table;
}

void Recordset::leaveRow()
{
    requireOpen();
    // Changes not yet written are neither written nor dropped by a move.
    if (m_mode != Mode::None)
        throw DbError(3219, QStringLiteral("%1: la fila actual tiene cambios sin guardar; "
                                           "guárdelos o cancélelos antes de moverse.")
                                .arg(name()));
}

void Recordset::moveFirst()
{
    leaveRow();
    m_deleted = false;
    m_pos = 0;
}

void Recordset::moveLast()
{
    leaveRow();
    m_deleted = false;
    // With no rows the position is 0, and the row count alone puts it at both ends.
    m_pos = m_rows.rows() ? m_rows.rows() - 1 : 0;
}

void Recordset::moveNext()
{
    leaveRow();
    if (m_deleted) {
        // The row after the deleted one already stands at its place.
        m_deleted = false;
        return;
    }
    // Stepping off the last row is allowed, a further step is not: with 3 rows, 2 moves to 3,
    // which is eof, and the next call raises.
    if (eof())
        throw DbError(3021, QStringLiteral("BOF o EOF es True, o el registro actual se eliminó."));
    ++m_pos;
}

void Recordset::movePrevious()
{
    leaveRow();
    if (!m_deleted && bof())
        throw DbError(3021, QStringLiteral("BOF o EOF es True, o el registro actual se eliminó."));
    m_deleted = false;
    // Unlike moveNext, this steps back after a deletion too: the previous row still stands one
    // place before.
    --m_pos;
}

void Recordset::moveTo(int row)
{
    leaveRow();
    m_deleted = false;
    // A row out of range lands at the nearest end instead of raising.
    m_pos = std::clamp(row, -1, m_rows.rows());
}

namespace {
// Where a name goes in the table in front of the name hashes: its length and
// three of its letters, cheap to take; the slot's spelling is then compared.
size_t nameSlot(QStringView n, size_t mask)
{
    const size_t len = size_t(n.size());
    size_t h = len;
    if (len)
        h = ((h * 31 + n[0].unicode()) * 31 + n[len / 2].unicode()) * 31 + n[len - 1].unicode();
    // The mask keeps only low bits, so higher ones are folded in first. For "id" in 16 slots h is
    // 163687, and 7 xor 11 gives slot 12.
    return (h ^ (h >> 5)) & mask;
}
} // namespace

void Recordset::setColumnNames(QStringList names)
{
    m_columnNames = std::move(names);
    m_columnBySpelling.clear();
    m_columnByFolded.clear();
    for (int i = 0; i < m_columnNames.size(); ++i) {
        const QString folded = m_columnNames[i].toCaseFolded();
        // The first of several columns with one name wins, whatever the case: with "id" and "ID"
        // selected, both spellings lead to column 0.
        if (!m_columnByFolded.contains(folded))
            m_columnByFolded.insert(folded, i);
        if (!m_columnBySpelling.contains(m_columnNames[i]))
            m_columnBySpelling.insert(m_columnNames[i], m_columnByFolded.value(folded));
    }
    m_resolved.assign(size_t(m_columnNames.size()), 0);
    // A power of two, so that the mask works, and at least four times the columns: 5 columns take
    // 32 slots. Free slots therefore remain, and they are what ends a search.
    size_t slotCount = 16;
    while (slotCount < size_t(m_columnNames.size()) * 4)
        slotCount *= 2;
    m_nameSlots.assign(m_columnNames.isEmpty() ? 0 : slotCount, 0);
    for (int i = 0; i < m_columnNames.size(); ++i) {
        m_resolved[size_t(i)] = m_columnByFolded.value(m_columnNames[i].toCaseFolded());
        // A taken slot passes the name on to the next one.
        size_t slot = nameSlot(m_columnNames[i], slotCount - 1);
        // Slots hold the index plus one, leaving 0 for a free slot. A repeated spelling stops at
        // its first entry and is not stored again.
        while (m_nameSlots[slot] && m_columnNames[m_nameSlots[slot] - 1] != m_columnNames[i])
            slot = (slot + 1) & (slotCount - 1);
        if (!m_nameSlots[slot])
            m_nameSlots[slot] = i + 1;
    }
}

bool Recordset::isNumeric(int column) const
{
    // An unknown column, such as the -1 from columnIndex, is simply not numeric; nothing is
    // raised.
    if (column < 0 || column >= m_rows.columns())
        return false;
    using K = Snapshot::Kind;
    const K k = m_rows.kind(column);
    return k == K::Int || k == K::Int64 || k == K::UInt64 || k == K::Decimal;
}

// Tries the exact spelling first and folds case last, giving -1 when no column has the name.
int Recordset::columnIndex(const QString &name) const
{
    if (!m_nameSlots.empty()) {
        const size_t mask = m_nameSlots.size() - 1;
        for (size_t slot = nameSlot(name, mask); m_nameSlots[slot]; slot = (slot + 1) & mask) {
            // The same text as the column's own name (a copy of it shares
            // it) needs no comparing.
            const QString &spelt = m_columnNames[m_nameSlots[slot] - 1];
            if (spelt.size() == name.size() &&
                (spelt.constData() == name.constData() || spelt == name))
                return m_resolved[size_t(m_nameSlots[slot] - 1)];
        }
    }
    // Callers mostly spell a column as the statement does: that needs no
    // case folding.
    if (auto it = m_columnBySpelling.constFind(name); it != m_columnBySpelling.cend())
        return *it;
    return m_columnByFolded.value(name.toCaseFolded(), -1);
}

QVariant Recordset::field(int column) const
{
    requireColumn(*this, column);
    // During an edit the buffer answers without a current row being required.
    if (m_mode != Mode::None)
        return m_buffer[size_t(column)];
    requireCurrent();
    return m_rows.value(m_pos, column);
}

QVariant Recordset::field(const QString &name) const
{
    return field(columnNamed(*this, name));
}

// The view owns no text: use it before the recordset is opened again or its rows change.
QUtf8StringView Recordset::fieldText(int column) const
{
    requireColumn(*this, column);
    if (m_mode != Mode::None)
        throw DbError(
            -1, QStringLiteral("La fila de %1 se está editando: su texto guardado no es el actual.")
                    .arg(name()));
    requireCurrent();
    const QByteArrayView b = m_rows.bytes(m_pos, column);
    // A null stays a null view, not an empty text.
    return b.isNull() ? QUtf8StringView() : QUtf8StringView(b.data(), b.size());
}

QUtf8StringView Recordset::fieldText(const QString &name) const
{
    return fieldText(columnNamed(*this, name));
}
