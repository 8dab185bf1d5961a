#pragma once

#include "ModeloGrid.h"

#include <vector>

// A document's lines in its grid: the lines read whole when the grid is
// filled, and each line entered since read alone and put after them, so
// that entering a line reads that line only, however many come before it.
class ModeloLineas : public ModeloGrid
{
    Q_OBJECT
public:
    explicit ModeloLineas(QObject *parent = nullptr);

    // In place of what the grid held; `propias`: the rows are the buffer's
    // own lines, after which a line entered may be put.
    void bind(RecordsetPtr rs, bool propias = false);
    bool propias() const { return m_propias; }
    // The recordset's rows (the columns of the rows held) after the last row.
    void agregar(const RecordsetPtr &filas);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    int filasBase() const;

    std::vector<RecordsetPtr> m_agregadas;
    int m_filasAgregadas = 0;
    bool m_propias = false;
};
