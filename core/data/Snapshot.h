/*
 * Keeps a table of values in one flat vector, row after row, and finds a cell by arithmetic on the
 * column count. reset() must set that count before rows are added, since the row count and every
 * index derive from it.
 */
#pragma once

#include <QVariant>
#include <vector>

// The rows of one recordset, held in the workstation's memory, row-major.
class Snapshot
{
public:
    void reset(int columns)
    {
        m_columns = columns;
        m_cells.clear();
    }
    int columns() const { return m_columns; }
    // Without columns there are no rows, which also avoids a division by zero.
    int rows() const { return m_columns ? int(m_cells.size() / size_t(m_columns)) : 0; }

    QVariant value(int row, int column) const { return m_cells[index(row, column)]; }
    void setValue(int row, int column, const QVariant &v) { m_cells[index(row, column)] = v; }

    void reserveRows(int n) { m_cells.reserve(size_t(n) * size_t(m_columns)); }
    // The row must hold exactly columns() values, or the cells of later rows shift.
    void appendRow(std::vector<QVariant> &&row)
    {
        for (auto &v : row)
            m_cells.push_back(std::move(v));
    }
    void removeRow(int row)
    {
        auto first = m_cells.begin() + std::ptrdiff_t(index(row, 0));
        m_cells.erase(first, first + m_columns);
    }

private:
    // With 4 columns, row 2, column 1 is cell 2 * 4 + 1 = 9. The caller keeps both in range.
    size_t index(int row, int column) const { return size_t(row) * size_t(m_columns) + size_t(column); }

    int m_columns = 0;
    std::vector<QVariant> m_cells;
};
