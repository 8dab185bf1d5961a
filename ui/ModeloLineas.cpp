/*
 * Joins the bound recordset and the recordsets added later into one run of rows, the added ones
 * last and in the order they came. Row numbers below filasBase() go to the base class; data()
 * looks for the others in m_agregadas.
 */
#include "ModeloLineas.h"

ModeloLineas::ModeloLineas(QObject *parent) : ModeloGrid(parent) {}

void ModeloLineas::bind(RecordsetPtr rs, bool propias)
{
    // Added rows go while the old recordset is still bound, since their positions count from
    // filasBase().
    if (!m_agregadas.empty()) {
        beginRemoveRows({}, filasBase(), filasBase() + m_filasAgregadas - 1);
        m_agregadas.clear();
        m_filasAgregadas = 0;
        endRemoveRows();
    }
    m_propias = propias;
    RecordsetModel::bind(std::move(rs));
}

int ModeloLineas::filasBase() const
{
    return RecordsetModel::rowCount();
}

void ModeloLineas::agregar(const RecordsetPtr &filas)
{
    // An empty recordset would give beginInsertRows() a last row before its first.
    if (!filas || !filas->isOpen() || filas->recordCount() == 0)
        return;
    const int desde = filasBase() + m_filasAgregadas;
    beginInsertRows({}, desde, desde + filas->recordCount() - 1);
    m_agregadas.push_back(filas);
    m_filasAgregadas += filas->recordCount();
    endInsertRows();
}

int ModeloLineas::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : filasBase() + m_filasAgregadas;
}

QVariant ModeloLineas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < filasBase() || role == Qt::TextAlignmentRole)
        return ModeloGrid::data(index, role);
    // With 5 bound rows and added sets of 2 and 3, row 8 gives 3, then 3 - 2 = 1: the second row
    // of the second set.
    int fila = index.row() - filasBase();
    for (const RecordsetPtr &r : m_agregadas) {
        if (fila < r->recordCount())
            return index.column() < r->columnCount() ? celda(*r, fila, index.column(), role)
                                                     : QVariant();
        fila -= r->recordCount();
    }
    return {};
}
