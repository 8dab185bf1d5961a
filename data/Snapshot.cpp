/*
 * Holds a table of cells as compact text and turns a cell into a QVariant of its column's kind
 * when it is read. reset fixes the kinds, and with them the number of columns by which each stored
 * row is written and read. Rows lie in large blocks, while m_rows points to them in table order,
 * so changing or removing a row alters that index and leaves the old bytes in place until reset.
 * finish trims the last block once the rows are loaded.
 */
#include "Snapshot.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

namespace {

// One value for all snapshots, 1 MiB at first; a change affects the blocks allocated from then on.
size_t g_blockSize = size_t(1) << 20;

// A row is a header byte, a bitmap of its NULL cells when it has any, the
// end offset of each cell in the row's data (1, 2 or 4 bytes each, as narrow
// as the row's data allows), then the cells' bytes one after another. Any
// cell is reached in the same time: its bounds are two offsets away.
constexpr unsigned char widthMask = 3; // 0: 1 byte, 1: 2 bytes, 2: 4 bytes
// The bit lies clear of the two width bits, so one byte carries both: 5 means offsets of 2 bytes
// and a bitmap.
constexpr unsigned char hasNulls = 4;

// The largest offset is the end of the last cell, which equals the row's data size. So 255 bytes
// of data fit 1-byte offsets, 256 need 2 bytes and 65,536 need 4.
int widthCode(size_t dataBytes)
{
    return dataBytes < (1u << 8) ? 0 : dataBytes < (1u << 16) ? 1 : 2;
}

// Puts the number together byte by byte, lowest first, because rows start at any address and an
// offset may not be aligned.
size_t readOffset(const unsigned char *p, int code, size_t i)
{
    switch (code) {
    case 0:
        return p[i];
    case 1:
        return size_t(p[2 * i]) | size_t(p[2 * i + 1]) << 8;
    default: {
        const unsigned char *q = p + 4 * i;
        return size_t(q[0]) | size_t(q[1]) << 8 | size_t(q[2]) << 16 | size_t(q[3]) << 24;
    }
    }
}

void writeOffset(unsigned char *p, int code, size_t i, size_t v)
{
    // The code is the power of two of the width. With code 1, the offset 300 is written as the
    // bytes 44 and 1 (44 + 256).
    const int bytes = 1 << code;
    for (int b = 0; b < bytes; ++b)
        p[size_t(bytes) * i + size_t(b)] = static_cast<unsigned char>(v >> (8 * b));
}

// Where one cell of a stored row lies; null when the cell is NULL.
struct Cell
{
    const unsigned char *data;
    size_t length;
};

// With the cells "ab", NULL and "c" a row is the header 4, the bitmap 2, the ends 2, 2 and 3, then
// "abc". Column 2 begins where column 1 ends, at 2, and is 3 - 2 = 1 byte long. The column count
// must be the one the row was written with, or the offsets are sought in the wrong place.
Cell cellOf(const unsigned char *row, size_t columns, size_t column)
{
    const unsigned char header = *row++;
    const int code = header & widthMask;
    if (header & hasNulls) {
        if (row[column / 8] & (1u << (column % 8)))
            return {nullptr, 0};
        // One bit for each column, rounded up to whole bytes: 8 columns take one byte, 9 take two.
        // appendRaw rounds the same way.
        row += (columns + 7) / 8;
    }
    const unsigned char *cells = row + (columns << code);
    const size_t begin = column ? readOffset(row, code, column - 1) : 0;
    // An empty text also has length 0, but its pointer is not null; that is how callers tell it
    // from NULL.
    return {cells + begin, readOffset(row, code, column) - begin};
}

} // namespace

// Filled from the front, with each row whole inside one block. The first `used` bytes are taken.
struct Snapshot::Block
{
    explicit Block(size_t size) : data(new unsigned char[size]), capacity(size) {}
    std::unique_ptr<unsigned char[]> data;
    size_t capacity;
    size_t used = 0;
};

// Defined here, where Block is complete, as destroying the blocks requires. A move hands over the
// blocks themselves, so the row pointers stay valid.
Snapshot::Snapshot() = default;
Snapshot::~Snapshot() = default;
Snapshot::Snapshot(Snapshot &&) noexcept = default;
Snapshot &Snapshot::operator=(Snapshot &&) noexcept = default;

void Snapshot::setBlockSize(size_t bytes)
{
    g_blockSize = std::max<size_t>(bytes, 64);
}

void Snapshot::reset(std::vector<Kind> kinds)
{
    m_kinds = std::move(kinds);
    m_blocks.clear();
    m_rows.clear();
    // clear() keeps the vector's capacity; this asks for the memory of a large earlier table to be
    // given back.
    m_rows.shrink_to_fit();
}

// Returns uninitialised room for one row. If the last block cannot take it whole, the rest of that
// block is left unused and a new one is opened, so rows already placed do not move.
unsigned char *Snapshot::place(size_t bytes)
{
    if (m_blocks.empty() || m_blocks.back()->capacity - m_blocks.back()->used < bytes) {
        // Small tables stay small: blocks start at 4 KiB and double up to the
        // block size.
        size_t size = m_blocks.empty() ? std::min<size_t>(4096, g_blockSize)
                                       : std::min(m_blocks.back()->capacity * 2, g_blockSize);
        // A row larger than the block size gets a block of exactly its own size.
        m_blocks.push_back(std::make_unique<Block>(std::max(size, bytes)));
    }
    Block &b = *m_blocks.back();
    unsigned char *p = b.data.get() + b.used;
    b.used += bytes;
    return p;
}

const unsigned char *Snapshot::rowData(int row) const
{
    return m_rows[size_t(row)];
}

// Measures the cells first, so that the offset width is known and the row takes exactly the room
// it needs. A null pointer marks a NULL cell, and its length is not read. Lengths count bytes, so
// a cell may contain zero bytes.
void Snapshot::appendRaw(const char *const *cells, const unsigned long *lengths)
{
    const size_t n = m_kinds.size();
    size_t data = 0;
    bool nulls = false;
    for (size_t c = 0; c < n; ++c) {
        data += cells[c] ? lengths[c] : 0;
        nulls = nulls || !cells[c];
    }
    const int code = widthCode(data);
    const size_t bitmap = nulls ? (n + 7) / 8 : 0;
    unsigned char *const row = place(1 + bitmap + (n << code) + data);
    unsigned char *p = row;
    *p++ = static_cast<unsigned char>(code | (nulls ? hasNulls : 0));
    if (nulls) {
        std::memset(p, 0, bitmap);
        for (size_t c = 0; c < n; ++c)
            if (!cells[c])
                p[c / 8] |= static_cast<unsigned char>(1u << (c % 8));
        p += bitmap;
    }
    unsigned char *out = p + (n << code);
    size_t end = 0;
    for (size_t c = 0; c < n; ++c) {
        if (cells[c]) {
            std::memcpy(out + end, cells[c], lengths[c]);
            end += lengths[c];
        }
        // Written for NULL cells too, repeating the previous end, because the next cell takes its
        // beginning from here.
        writeOffset(p, code, c, end);
    }
    m_rows.push_back(row);
}

// Lets appendRaw write the row, then takes its entry off the index again, so the caller decides
// whether the row is a new one or replaces another. Both vectors need one element for each column.
const unsigned char *Snapshot::store(const std::vector<QByteArray> &cells,
                                     const std::vector<bool> &nulls)
{
    std::vector<const char *> ptrs(cells.size());
    std::vector<unsigned long> lens(cells.size());
    for (size_t c = 0; c < cells.size(); ++c) {
        ptrs[c] = nulls[c] ? nullptr : cells[c].constData();
        lens[c] = static_cast<unsigned long>(cells[c].size());
    }
    appendRaw(ptrs.data(), lens.data());
    const unsigned char *row = m_rows.back();
    m_rows.pop_back();
    return row;
}

// Writes the forms that decode reads back. Milliseconds appear only when there are some, so a
// plain time stays at the 8 characters its quick reading expects.
QByteArray Snapshot::encode(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        return t.toString(t.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"))
            .toLatin1();
    }
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d
            .toString(d.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                      : QStringLiteral("yyyy-MM-dd hh:mm:ss"))
            .toLatin1();
    }
    case QMetaType::Bool:
        return v.toBool() ? "1" : "0";
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough to read back the same double.
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return v.toByteArray();
    default:
        return v.toString().toUtf8();
    }
}

// Columns the row has no value for become NULL, and values beyond the last column are dropped.
void Snapshot::appendRow(const std::vector<QVariant> &row)
{
    std::vector<QByteArray> cells(m_kinds.size());
    std::vector<bool> nulls(m_kinds.size(), true);
    for (size_t c = 0; c < m_kinds.size() && c < row.size(); ++c) {
        if (row[c].isNull())
            continue;
        nulls[c] = false;
        cells[c] = encode(row[c]);
    }
    const unsigned char *stored = store(cells, nulls); // may grow the row index
    m_rows.push_back(stored);
}

std::vector<QByteArray> Snapshot::cellsOf(int row) const
{
    std::vector<QByteArray> out(m_kinds.size());
    const unsigned char *p = rowData(row);
    for (size_t c = 0; c < m_kinds.size(); ++c) {
        const Cell cell = cellOf(p, m_kinds.size(), c);
        if (cell.data) // a null QByteArray stands for NULL
            out[c] = QByteArray(reinterpret_cast<const char *>(cell.data), qsizetype(cell.length));
    }
    return out;
}

// The whole row is written again because a cell of another length shifts the offsets after it and
// may change their width. Row and column must exist.
void Snapshot::setValue(int row, int column, const QVariant &v)
{
    // A changed row is written anew at the end; its old bytes stay unused.
    std::vector<QByteArray> cells = cellsOf(row);
    std::vector<bool> nulls(cells.size());
    for (size_t c = 0; c < cells.size(); ++c)
        nulls[c] = cells[c].isNull();
    nulls[size_t(column)] = v.isNull();
    cells[size_t(column)] = v.isNull() ? QByteArray() : encode(v);
    const unsigned char *stored = store(cells, nulls); // may grow the row index: assign afterwards
    m_rows[size_t(row)] = stored;
}

void Snapshot::removeRow(int row)
{
    m_rows.erase(m_rows.begin() + row);
}

// The view points into the block without copying. It ends with reset or the snapshot's
// destruction, and finish may move the bytes. After setValue it still shows the old value.
QByteArrayView Snapshot::bytes(int row, int column) const
{
    const Cell cell = cellOf(rowData(row), m_kinds.size(), size_t(column));
    return cell.data ? QByteArrayView(cell.data, qsizetype(cell.length)) : QByteArrayView();
}

QVariant Snapshot::value(int row, int column) const
{
    const Cell cell = cellOf(rowData(row), m_kinds.size(), size_t(column));
    if (!cell.data)
        return QVariant();
    return decode(m_kinds[size_t(column)], reinterpret_cast<const char *>(cell.data), cell.length);
}

namespace {

// The server writes integers as digits with an optional minus. Those are read
// here without building anything; anything else (and twenty digits) goes the
// general way.
bool plainDigits(const char *p, size_t n, bool &negative, std::uint64_t &magnitude)
{
    negative = n && *p == '-';
    if (negative) {
        ++p;
        --n;
    }
    // Nineteen digits fit 64 bits whatever they are, so the loop cannot overflow. An empty text
    // and a lone "-" are refused too.
    if (n == 0 || n > 19)
        return false;
    std::uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so a character below '0' wraps round to a huge number and the one comparison
        // rejects both sides.
        const unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (d > 9)
            return false;
        v = v * 10 + d;
    }
    magnitude = v;
    return true;
}

// Fixed-width digits of a date or a time, or -1.
int digitsAt(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (d > 9)
            return -1;
        v = v * 10 + int(d);
    }
    return v;
}

// "YYYY-MM-DD" as the server writes a date; an invalid QDate otherwise.
QDate plainDate(const char *p, size_t n)
{
    // The length is tested first, so the positions read next exist.
    if (n < 10 || p[4] != '-' || p[7] != '-')
        return QDate();
    const int y = digitsAt(p, 4), m = digitsAt(p + 5, 2), d = digitsAt(p + 8, 2);
    // Zero parts are refused as well, which leaves "0000-00-00" to the general reading.
    return y > 0 && m > 0 && d > 0 ? QDate(y, m, d) : QDate();
}

// "hh:mm:ss"; an invalid QTime otherwise.
QTime plainTime(const char *p, size_t n)
{
    if (n != 8 || p[2] != ':' || p[5] != ':')
        return QTime();
    const int h = digitsAt(p, 2), m = digitsAt(p + 3, 2), s = digitsAt(p + 6, 2);
    return h >= 0 && m >= 0 && s >= 0 ? QTime(h, m, s) : QTime();
}

} // namespace

QVariant Snapshot::decode(Kind kind, const char *data, size_t length) const
{
    // The common shapes first: what the server writes for each kind, read
    // without an intermediate string. They give what the general reading
    // below gives for the same text.
    bool negative = false;
    std::uint64_t magnitude = 0;
    switch (kind) {
    // Texts and decimals are most of the cells: straight to their string.
    case Kind::Text:
        return QString::fromUtf8(data, qsizetype(length));
    case Kind::Decimal:
        // Decimals stay text, so "0.10" keeps its digits instead of passing through a double.
        return QString::fromLatin1(data, qsizetype(length));
    case Kind::Int:
        // The negative side reaches one further: -2147483648 is an int, 2147483648 is not. The
        // sign is applied in 64 bits because that magnitude does not fit an int.
        if (plainDigits(data, length, negative, magnitude) &&
            magnitude <= (negative ? 2147483648u : 2147483647u))
            return negative ? int(-std::int64_t(magnitude)) : int(magnitude);
        break;
    case Kind::Int64:
        // The subtraction is unsigned, where wrapping is defined, so the lowest value, with
        // magnitude 2^63, needs no signed negation that would overflow.
        if (plainDigits(data, length, negative, magnitude) &&
            magnitude <= (negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1))
            return negative ? qlonglong(0 - magnitude) : qlonglong(magnitude);
        break;
    case Kind::UInt64:
        if (plainDigits(data, length, negative, magnitude) && !negative)
            return qulonglong(magnitude);
        break;
    case Kind::Date:
        // plainDate ignores what follows the tenth character, so longer texts are kept out here.
        if (length == 10)
            if (const QDate d = plainDate(data, length); d.isValid())
                return d;
        break;
    case Kind::Time:
        if (const QTime t = plainTime(data, length); t.isValid())
            return t;
        break;
    case Kind::DateTime:
        if (length == 19 && data[10] == ' ') {
            const QDate d = plainDate(data, 10);
            const QTime t = plainTime(data + 11, 8);
            if (d.isValid() && t.isValid())
                return QDateTime(d, t);
        }
        break;
    default:
        break;
    }
    return decodeGenerally(kind, data, length);
}

// Reads what the quick forms left over, such as fractions of a second or twenty-digit numbers. A
// text that does not fit its kind leaves the switch and is returned as a string, so the time
// "25:00:00" is still shown.
QVariant Snapshot::decodeGenerally(Kind kind, const char *data, size_t length) const
{
    // Refers to the row's bytes without copying them, so it must not outlive this call.
    const QByteArray bytes = QByteArray::fromRawData(data, qsizetype(length));
    bool ok = false;
    switch (kind) {
    case Kind::Int: {
        int v = bytes.toInt(&ok);
        if (ok)
            return v;
        break;
    }
    case Kind::Int64: {
        qlonglong v = bytes.toLongLong(&ok);
        if (ok)
            return v;
        break;
    }
    case Kind::UInt64: {
        qulonglong v = bytes.toULongLong(&ok);
        if (ok)
            return v;
        break;
    }
    case Kind::Decimal:
        return QString::fromLatin1(data, qsizetype(length));
    case Kind::Date: {
        QDate d = QDate::fromString(QString::fromLatin1(data, qsizetype(length)), Qt::ISODate);
        // A zero date is returned as an invalid QDate, not as its text.
        if (d.isValid() || bytes.startsWith("0000-00-00"))
            return d;
        break;
    }
    case Kind::Time: {
        QTime t =
            QTime::fromString(QString::fromLatin1(data, qsizetype(length)), Qt::ISODateWithMs);
        if (t.isValid())
            return t;
        break;
    }
    case Kind::DateTime: {
        QString s = QString::fromLatin1(data, qsizetype(length));
        s.replace(' ', 'T');
        QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (d.isValid() || s.startsWith(QLatin1String("0000-00-00")))
            return d;
        break;
    }
    case Kind::Bytes:
        // A real copy, unlike `bytes` above, because the result may outlive the row.
        return QByteArray(data, qsizetype(length));
    case Kind::Text:
        break;
    }
    // Text, or a value a window put in that is not of the column's kind.
    return QString::fromUtf8(data, qsizetype(length));
}

// Moves the last block into an allocation of just the bytes used and redirects the rows inside it.
// Rows may still be added later: the full block makes place open a new one.
void Snapshot::finish()
{
    if (!m_blocks.empty()) {
        Block &b = *m_blocks.back();
        if (b.used < b.capacity) {
            std::unique_ptr<unsigned char[]> trimmed(
                new unsigned char[std::max<size_t>(b.used, 1)]);
            std::memcpy(trimmed.get(), b.data.get(), b.used);
            // The rows in the block move with it.
            const unsigned char *from = b.data.get(), *to = from + b.used;
            // Each row keeps its distance from the start of the block: one at byte 300 is again at
            // byte 300. Rows of other blocks fall outside the range.
            for (const unsigned char *&row : m_rows)
                if (row >= from && row < to)
                    row = trimmed.get() + (row - from);
            // Frees the old bytes, so the rows must have been redirected before this.
            b.data = std::move(trimmed);
            b.capacity = std::max<size_t>(b.used, 1);
        }
    }
    m_rows.shrink_to_fit();
}

// Counts the room reserved, including the bytes of replaced and removed rows, but not the small
// Block objects.
size_t Snapshot::memoryUsed() const
{
    size_t bytes = m_rows.capacity() * sizeof(m_rows[0]);
    for (const auto &b : m_blocks)
        bytes += b->capacity;
    return bytes;
}
