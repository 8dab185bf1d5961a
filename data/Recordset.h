#pragma once

#include "Snapshot.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUtf8StringView>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Recordset;
class QSqlQuery;
using RecordsetPtr = std::shared_ptr<Recordset>;

// The system's recordset: a client-side snapshot of a statement's rows with
// optimistic writes. Changes made elsewhere are seen only after the statement
// is opened again. Writes go to one base table and address the row by the
// table's primary key, or by all of the row's original values where the
// table has none; a write that matches no row raises a DbError.
class Recordset : public QObject
{
    Q_OBJECT
public:
    struct TableInfo;

    explicit Recordset(const QString &connection = QString());
    static RecordsetPtr create(const QString &connection)
    {
        return std::make_shared<Recordset>(connection);
    }

    QString connection() const { return m_connection; }
    void setActiveConnection(const QString &connection) { m_connection = connection; }

    // Runs a statement. A selecting statement fills the snapshot and stands on
    // its first row (or at EOF when empty); an action statement leaves the
    // recordset closed. Values are bound, by position ('?') or by name (':x').
    void open(const QString &statement, const QVariantList &params = {});
    void open(const QString &statement, const QVariantMap &params);

    bool isOpen() const { return m_open; }
    QString statement() const { return m_statement; }
    qint64 rowsAffected() const { return m_rowsAffected; }

    // The table that writes go to. Taken from "select ... from <table>"
    // statements over one table; set it for any other statement.
    QString table() const { return m_table; }
    void setTable(const QString &table);

    // Navigation. A move off a row with changes not yet written raises a
    // DbError naming the recordset. After deleteCurrent the deleted row stays
    // current (its fields cannot be read) until the next move, which lands
    // on the row after it (or before it, moving back).
    bool bof() const;
    bool eof() const;
    int recordCount() const { return m_rows.rows(); }
    int position() const
    {
        return m_pos;
    } // 0-based; -1 before the first, recordCount() after the last
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void moveTo(int row);

    // Columns, as the statement named them (aliases included).
    int columnCount() const { return m_columnNames.size(); }
    QStringList columnNames() const { return m_columnNames; }
    // Case-insensitive, the first of equal names; -1 when absent. A hash
    // lookup: a loop over many rows may still resolve the column once.
    int columnIndex(const QString &name) const;

    // The current row's fields (the edit buffer while a row is being edited).
    QVariant field(const QString &name) const;
    QVariant field(int column) const;
    void setField(const QString &name, const QVariant &value);
    void setField(int column, const QVariant &value);

    // The current row's field as the snapshot holds it, without making a
    // value: UTF-8 text, numbers, dates and times in the server's own text
    // form ("42", "2024-02-29", "2024-02-29 10:30:00", "1234.50"), or for a
    // row written through this recordset as it was written ("0.5" for a
    // double); a null view for NULL. For loops that compare many rows. The
    // view stays valid until the recordset is opened again. Not while a row
    // is being edited (a DbError): the edit buffer holds values, not stored
    // text.
    QUtf8StringView fieldText(const QString &name) const;
    QUtf8StringView fieldText(int column) const;

    // Any cell of the snapshot, for grids.
    QVariant value(int row, int column) const { return m_rows.value(row, column); }
    // Whether a column holds numbers (whole or with decimals), for grids that
    // show them as the clinic writes them.
    bool isNumeric(int column) const;
    // Bytes the snapshot holds, for measuring.
    size_t memoryUsed() const { return m_rows.memoryUsed(); }

    // Writing.
    void addNew();
    void update();
    void cancelUpdate();
    void deleteCurrent();
    bool editing() const { return m_mode != Mode::None; }

    // Forget what is known of the tables' keys (after a new connection).
    static void clearTableInfoCache();

signals:
    void reset();       // the snapshot was replaced
    void rowsChanged(); // a row was added, changed or deleted

private:
    enum class Mode { None, Editing, Adding };

    void prepareRun(const QString &statement);
    bool runDirect(const QString &statement);
    void run(const QString &statement, const std::function<bool(QSqlQuery &)> &exec);
    void setColumnNames(QStringList names);
    void requireOpen() const;
    void requireCurrent() const;
    void leaveRow();
    QString name() const; // for errors: the variable's name, else the table or the statement
    void beginEdit();
    std::vector<QVariant> currentRow() const;
    void insertRow();
    void updateRow();
    const TableInfo &tableInfo() const;
    // The changed DECIMAL cells of the edit buffer as their columns will
    // hold them, before they are written and kept in the snapshot.
    void normalizeBuffer(const TableInfo &info);
    QString compareTo(int column) const;
    QString whereOriginal(const std::vector<int> &keyColumns,
                          const std::vector<int> &compareColumns,
                          const std::vector<QVariant> &original, QVariantList &params) const;

    QString m_connection;
    QString m_statement;
    QString m_table;
    bool m_open = false;
    qint64 m_rowsAffected = 0;
    QStringList m_columnNames;
    // Column by name: the names as spelt and case-folded, each to the first
    // column of that name (built once per statement).
    QHash<QString, int> m_columnBySpelling;
    QHash<QString, int> m_columnByFolded;
    // In front of the hashes: a small open-addressed table from a cheap sum
    // of a name's length and three of its letters to the columns spelt that
    // way, and the column each column's spelling resolves to. A name spelt
    // as no column is goes on to the hashes.
    std::vector<int> m_nameSlots; // column + 1; 0: empty
    std::vector<int> m_resolved;
    Snapshot m_rows;
    int m_pos = -1;
    bool m_deleted = false; // the current row was deleted: m_pos is the row after it

    Mode m_mode = Mode::None;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_changed;
};
