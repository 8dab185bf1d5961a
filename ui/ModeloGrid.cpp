#include "ModeloGrid.h"

#include "Twips.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

ModeloGrid::ModeloGrid(QObject *parent) : RecordsetModel(parent) {}

void ModeloGrid::setColumna(int column, const QString &caption, Qt::Alignment alignment)
{
    m_captions.insert(column, caption);
    m_alignments.insert(column, alignment);
    if (column >= columnCount())
        return;
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void ModeloGrid::limpiarColumnas()
{
    m_captions.clear();
    m_alignments.clear();
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant ModeloGrid::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole && index.isValid())
        return int(m_alignments.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    return RecordsetModel::data(index, role);
}

QVariant ModeloGrid::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && m_captions.contains(section) &&
        section < columnCount())
        return m_captions.value(section);
    return RecordsetModel::headerData(section, o, role);
}

void ModeloGrid::setAncho(QTableView &grid, int column, int twips)
{
    // Never narrower than its caption, but for a column put out of sight
    // with no width at all.
    const int px = Twips::aPixeles(twips);
    grid.setColumnWidth(
        column, px == 0 ? 0 : std::max(px, grid.horizontalHeader()->sectionSizeHint(column)));
}
