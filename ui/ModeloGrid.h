#pragma once

#include "RecordsetModel.h"

#include <QHash>
#include <QString>

class QTableView;

// A grid's view of a recordset with the captions and alignments the window
// sets after each fill; columns without a caption keep the statement's name.
class ModeloGrid : public RecordsetModel
{
    Q_OBJECT
public:
    explicit ModeloGrid(QObject *parent = nullptr);

    void setColumna(int column, const QString &caption,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    void limpiarColumnas();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Column widths are given in twips.
    static void setAncho(QTableView &grid, int column, int twips);

private:
    QHash<int, QString> m_captions;
    QHash<int, Qt::Alignment> m_alignments;
};
