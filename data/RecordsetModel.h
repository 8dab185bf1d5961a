#pragma once

#include "Recordset.h"

#include <QAbstractTableModel>

// A grid's view of one recordset: its columns in order, headed by their
// names (the statement's aliases). The grid keeps the recordset it was bound
// to, even after the shared variable it came from holds another one.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordsetModel(QObject *parent = nullptr);

    void bind(RecordsetPtr rs); // a null or closed recordset shows an empty grid
    // Puts a new recordset on the connection into the shared variable (for
    // example "rs_general"), shows it and opens the statement in it. Raises
    // DbError; the grid then shows the new, closed recordset: nothing.
    void abrir(const QString &variable, const QString &conexion, const QString &statement,
               const QVariantList &params = {});
    // The same into a shared variable handed out by Compartidos
    // (Compartidos::general()).
    void abrir(RecordsetPtr &shared, const QString &conexion, const QString &statement,
               const QVariantList &params = {});
    RecordsetPtr recordset() const { return m_rs; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // The key of the index's row: its first column, whatever cell was
    // clicked; null when the index is not a row of the bound recordset.
    QVariant claveDeFila(const QModelIndex &index) const;

    // The text a cell shows (what a click on it reads).
    static QString cellText(const QVariant &v);

private:
    RecordsetPtr m_rs;
    QMetaObject::Connection m_reset, m_changed;
};
