#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

// The rows of one recordset, held compactly in the workstation's memory.
//
// A clinic's tables grow for years and the login fetches many of them whole,
// so the rows are kept much as the server sends them: each row is its cells'
// bytes one after another behind a small table of where each cell ends, in
// large blocks. Any cell of a row is reached in the same time, the last as
// the first. There is no heap object per cell; a value is made into a
// QVariant of its column's kind only when it is read.
class Snapshot
{
public:
    // What the values of a column are when read.
    enum class Kind : std::uint8_t {
        Text,
        Int,
        Int64,
        UInt64,
        Decimal,
        Date,
        Time,
        DateTime,
        Bytes
    };

    Snapshot();
    ~Snapshot();
    Snapshot(Snapshot &&) noexcept;
    Snapshot &operator=(Snapshot &&) noexcept;

    void reset(std::vector<Kind> kinds);
    void reset(int columns) { reset(std::vector<Kind>(size_t(columns), Kind::Text)); }
    int columns() const { return int(m_kinds.size()); }
    int rows() const { return int(m_rows.size()); }
    Kind kind(int column) const { return m_kinds[size_t(column)]; }

    QVariant value(int row, int column) const;
    // A cell's bytes as stored, without making a value; a null view for
    // NULL. Valid until the snapshot is reset or destroyed.
    QByteArrayView bytes(int row, int column) const;
    void setValue(int row, int column, const QVariant &v);

    void reserveRows(int n) { m_rows.reserve(size_t(n)); }
    // A row as the database client hands it over: one pointer and length per
    // cell, a null pointer for NULL.
    void appendRaw(const char *const *cells, const unsigned long *lengths);
    void appendRow(const std::vector<QVariant> &row);
    void removeRow(int row);
    // The fetch is over: give back what the last block and the row index
    // do not use.
    void finish();

    // Bytes held (blocks and the row index), for measuring.
    size_t memoryUsed() const;

    // Tests use small blocks to cross block boundaries with few rows.
    static void setBlockSize(size_t bytes);

private:
    struct Block;
    const unsigned char *rowData(int row) const;
    // Room for a row of `bytes` bytes; returns where it goes.
    unsigned char *place(size_t bytes);
    QVariant decode(Kind kind, const char *data, size_t length) const;
    QVariant decodeGenerally(Kind kind, const char *data, size_t length) const;
    static QByteArray encode(const QVariant &v);
    std::vector<QByteArray> cellsOf(int row) const;
    const unsigned char *store(const std::vector<QByteArray> &cells,
                               const std::vector<bool> &nulls);

    std::vector<Kind> m_kinds;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<const unsigned char *> m_rows; // where each row starts, in its block
};
