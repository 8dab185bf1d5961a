/*
 * Presents a shared Recordset to Qt views as a read-only table of display text. Opening a
 * statement puts a new recordset into the caller's variable, binds it here and then runs it, and
 * the recordset's signals make the views reload. Without an open recordset the table has no rows
 * or columns.
 */
#include "RecordsetModel.h"

#include "Modulo_Abrir.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModel::bind(RecordsetPtr rs)
{
    beginResetModel();
    // Drops the connections to the previous recordset, which may live on in other holders and
    // would otherwise keep resetting this model.
    disconnect(m_reset);
    disconnect(m_changed);
    m_rs = std::move(rs);
    if (m_rs) {
        // Any added, changed or deleted row resets the whole model, so views lose their selection
        // and current index.
        auto refresh = [this] {
            beginResetModel();
            endResetModel();
        };
        m_reset = connect(m_rs.get(), &Recordset::reset, this, refresh);
        m_changed = connect(m_rs.get(), &Recordset::rowsChanged, this, refresh);
    }
    endResetModel();
}

void RecordsetModel::abrir(const QString &variable, const QString &conexion,
                           const QString &statement, const QVariantList &params)
{
    abrir(Modulo_Abrir::rs(variable), conexion, statement, params);
}

void RecordsetModel::abrir(RecordsetPtr &shared, const QString &conexion, const QString &statement,
                           const QVariantList &params)
{
    shared = Modulo_Abrir::nuevo(conexion);
    // Kept here too: another window may put its own recordset into the
    // variable while this grid still shows this one.
    RecordsetPtr mine = shared;
    bind(mine);
    // Opened only after binding, so the reset signal reaches the grid; if this throws, the
    // variable and the grid already hold the new recordset.
    mine->open(statement, params);
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_rs || !m_rs->isOpen())
        return 0;
    return m_rs->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_rs || !m_rs->isOpen())
        return 0;
    return m_rs->columnCount();
}

QString RecordsetModel::cellText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    // Dates are shown day first: 2024-02-29 becomes 29/02/2024.
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return v.toString();
    }
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || !m_rs || !m_rs->isOpen())
        return {};
    // An index taken before a row was deleted can lie past the shrunken snapshot.
    if (index.row() >= m_rs->recordCount() || index.column() >= m_rs->columnCount())
        return {};
    return cellText(m_rs->value(index.row(), index.column()));
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal && m_rs && section < m_rs->columnCount())
        return m_rs->columnNames().value(section);
    // Rows are numbered from 1, so section 0 shows 1.
    if (o == Qt::Vertical)
        return section + 1;
    return {};
}

QVariant RecordsetModel::claveDeFila(const QModelIndex &index) const
{
    if (!m_rs || !m_rs->isOpen() || !index.isValid() || index.row() >= m_rs->recordCount() ||
        m_rs->columnCount() == 0)
        return {};
    // The key is whatever the statement selects first, returned as the raw value rather than
    // display text.
    return m_rs->value(index.row(), 0);
}
