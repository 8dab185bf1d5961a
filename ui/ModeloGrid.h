#pragma once

#include "RecordsetModel.h"

#include <QHash>
#include <QString>

class QTableView;

// A grid's view of a recordset with the captions and alignments the window
// sets after each fill; columns without a caption keep the statement's name.
// Numbers with decimals show as the clinic writes them (decimal comma, no
// trailing zeros), or in the format the window gives their column; the
// stored value stays what a window reads and what a sort compares.
class ModeloGrid : public RecordsetModel
{
    Q_OBJECT
public:
    // How a number column is written: Conversiones::moneda, Conversiones::fijo...
    using Formato = QString (*)(double);

    explicit ModeloGrid(QObject *parent = nullptr);

    void setColumna(int column, const QString &caption,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    void setFormato(int column, Formato formato);
    void limpiarColumnas();

    // What a grid shows for a stored value: numbers with decimals (a decimal
    // column's value, or any floating-point value) as the clinic writes them,
    // any number in the given format; everything else as a cell's text. For
    // every grid model of the system, so that all grids agree.
    static QString textoMostrado(const QVariant &stored, bool decimal, Formato formato = nullptr);

    // DisplayRole: the text above. EditRole: the stored value (numbers as
    // numbers), for sorting and for reading a row.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Column widths are given in twips.
    static void setAncho(QTableView &grid, int column, int twips);

protected:
    // What a cell of one of the recordset's rows gives for the role: the one
    // place where a grid's cells become what it shows, for this model and for
    // a model that reads its rows in pages.
    QVariant celda(const Recordset &r, int fila, int columna, int role) const;

private:
    QHash<int, QString> m_captions;
    QHash<int, Qt::Alignment> m_alignments;
    QHash<int, Formato> m_formatos;
};
