#include "Snapshot.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

namespace {

size_t g_blockSize = size_t(1) << 20;

constexpr unsigned char nullMark = 251;

size_t lengthBytes(size_t n) { return n < 251 ? 1 : n < (1u << 16) ? 3 : n < (1u << 24) ? 4 : 9; }

unsigned char *putLength(unsigned char *p, size_t n)
{
    if (n < 251) {
        *p++ = static_cast<unsigned char>(n);
    } else if (n < (1u << 16)) {
        *p++ = 252;
        *p++ = static_cast<unsigned char>(n);
        *p++ = static_cast<unsigned char>(n >> 8);
    } else if (n < (1u << 24)) {
        *p++ = 253;
        *p++ = static_cast<unsigned char>(n);
        *p++ = static_cast<unsigned char>(n >> 8);
        *p++ = static_cast<unsigned char>(n >> 16);
    } else {
        *p++ = 254;
        for (int i = 0; i < 8; ++i)
            *p++ = static_cast<unsigned char>(std::uint64_t(n) >> (8 * i));
    }
    return p;
}

// Reads a cell's length; false for NULL.
bool getLength(const unsigned char *&p, size_t &n)
{
    const unsigned char b = *p++;
    if (b < 251) {
        n = b;
        return true;
    }
    if (b == nullMark) {
        n = 0;
        return false;
    }
    const int bytes = b == 252 ? 2 : b == 253 ? 3 : 8;
    n = 0;
    for (int i = 0; i < bytes; ++i)
        n |= size_t(*p++) << (8 * i);
    return true;
}

} // namespace

struct Snapshot::Block
{
    explicit Block(size_t size) : data(new unsigned char[size]), capacity(size) {}
    std::unique_ptr<unsigned char[]> data;
    size_t capacity;
    size_t used = 0;
};

Snapshot::Snapshot() = default;
Snapshot::~Snapshot() = default;
Snapshot::Snapshot(Snapshot &&) noexcept = default;
Snapshot &Snapshot::operator=(Snapshot &&) noexcept = default;

void Snapshot::setBlockSize(size_t bytes) { g_blockSize = std::max<size_t>(bytes, 64); }

void Snapshot::reset(std::vector<Kind> kinds)
{
    m_kinds = std::move(kinds);
    m_blocks.clear();
    m_rows.clear();
    m_rows.shrink_to_fit();
}

unsigned char *Snapshot::place(size_t bytes, std::uint64_t &ref)
{
    if (m_blocks.empty() || m_blocks.back()->capacity - m_blocks.back()->used < bytes) {
        // Small tables stay small: blocks start at 4 KiB and double up to the
        // block size.
        size_t size = m_blocks.empty() ? std::min<size_t>(4096, g_blockSize)
                                       : std::min(m_blocks.back()->capacity * 2, g_blockSize);
        m_blocks.push_back(std::make_unique<Block>(std::max(size, bytes)));
    }
    Block &b = *m_blocks.back();
    ref = (std::uint64_t(m_blocks.size() - 1) << 32) | std::uint64_t(b.used);
    unsigned char *p = b.data.get() + b.used;
    b.used += bytes;
    return p;
}

const unsigned char *Snapshot::rowData(int row) const
{
    const std::uint64_t ref = m_rows[size_t(row)];
    return m_blocks[size_t(ref >> 32)]->data.get() + (ref & 0xffffffffu);
}

void Snapshot::appendRaw(const char *const *cells, const unsigned long *lengths)
{
    const size_t n = m_kinds.size();
    size_t bytes = 0;
    for (size_t c = 0; c < n; ++c)
        bytes += cells[c] ? lengthBytes(lengths[c]) + lengths[c] : 1;
    std::uint64_t ref;
    unsigned char *p = place(bytes, ref);
    for (size_t c = 0; c < n; ++c) {
        if (!cells[c]) {
            *p++ = nullMark;
            continue;
        }
        p = putLength(p, lengths[c]);
        std::memcpy(p, cells[c], lengths[c]);
        p += lengths[c];
    }
    m_rows.push_back(ref);
}

void Snapshot::store(const std::vector<QByteArray> &cells, const std::vector<bool> &nulls, std::uint64_t &ref)
{
    std::vector<const char *> ptrs(cells.size());
    std::vector<unsigned long> lens(cells.size());
    for (size_t c = 0; c < cells.size(); ++c) {
        ptrs[c] = nulls[c] ? nullptr : cells[c].constData();
        lens[c] = static_cast<unsigned long>(cells[c].size());
    }
    appendRaw(ptrs.data(), lens.data());
    ref = m_rows.back();
    m_rows.pop_back();
}

QByteArray Snapshot::encode(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        return t.toString(t.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss")).toLatin1();
    }
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.toString(d.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                          : QStringLiteral("yyyy-MM-dd hh:mm:ss"))
            .toLatin1();
    }
    case QMetaType::Bool: return v.toBool() ? "1" : "0";
    case QMetaType::Double:
    case QMetaType::Float: return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray: return v.toByteArray();
    default: return v.toString().toUtf8();
    }
}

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
    std::uint64_t ref;
    store(cells, nulls, ref);
    m_rows.push_back(ref);
}

std::vector<QByteArray> Snapshot::cellsOf(int row) const
{
    std::vector<QByteArray> out(m_kinds.size());
    const unsigned char *p = rowData(row);
    for (size_t c = 0; c < m_kinds.size(); ++c) {
        size_t n;
        if (getLength(p, n))
            out[c] = QByteArray(reinterpret_cast<const char *>(p), qsizetype(n));
        else
            out[c] = QByteArray(); // null
        p += n;
    }
    return out;
}

void Snapshot::setValue(int row, int column, const QVariant &v)
{
    // A changed row is written anew at the end; its old bytes stay unused.
    std::vector<QByteArray> cells = cellsOf(row);
    std::vector<bool> nulls(cells.size());
    for (size_t c = 0; c < cells.size(); ++c)
        nulls[c] = cells[c].isNull();
    nulls[size_t(column)] = v.isNull();
    cells[size_t(column)] = v.isNull() ? QByteArray() : encode(v);
    std::uint64_t ref;
    store(cells, nulls, ref); // may grow the row index: assign afterwards
    m_rows[size_t(row)] = ref;
}

void Snapshot::removeRow(int row) { m_rows.erase(m_rows.begin() + row); }

QVariant Snapshot::value(int row, int column) const
{
    const unsigned char *p = rowData(row);
    size_t n = 0;
    for (int c = 0; c < column; ++c) {
        if (getLength(p, n))
            p += n;
    }
    if (!getLength(p, n))
        return QVariant();
    return decode(m_kinds[size_t(column)], reinterpret_cast<const char *>(p), n);
}

QVariant Snapshot::decode(Kind kind, const char *data, size_t length) const
{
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
    case Kind::Decimal: return QString::fromLatin1(data, qsizetype(length));
    case Kind::Date: {
        QDate d = QDate::fromString(QString::fromLatin1(data, qsizetype(length)), Qt::ISODate);
        if (d.isValid() || bytes.startsWith("0000-00-00"))
            return d;
        break;
    }
    case Kind::Time: {
        QTime t = QTime::fromString(QString::fromLatin1(data, qsizetype(length)), Qt::ISODateWithMs);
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
    case Kind::Bytes: return QByteArray(data, qsizetype(length));
    case Kind::Text: break;
    }
    // Text, or a value a window put in that is not of the column's kind.
    return QString::fromUtf8(data, qsizetype(length));
}

void Snapshot::finish()
{
    if (!m_blocks.empty()) {
        Block &b = *m_blocks.back();
        if (b.used < b.capacity) {
            std::unique_ptr<unsigned char[]> trimmed(new unsigned char[std::max<size_t>(b.used, 1)]);
            std::memcpy(trimmed.get(), b.data.get(), b.used);
            b.data = std::move(trimmed);
            b.capacity = std::max<size_t>(b.used, 1);
        }
    }
    m_rows.shrink_to_fit();
}

size_t Snapshot::memoryUsed() const
{
    size_t bytes = m_rows.capacity() * sizeof(std::uint64_t);
    for (const auto &b : m_blocks)
        bytes += b->capacity;
    return bytes;
}
