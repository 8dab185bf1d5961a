/*
 * Keeps captions, alignments and number formats by column number and applies them to the
 * recordset's cells. data() answers alignment itself and passes other roles, once the row and
 * column are known to exist, to celda(), which reads the stored value and, for display, has
 * textoMostrado() write it. The settings are held apart from the rows, so a column may be set up
 * before it exists; the views are told of a change only for columns already there.
 */
#include "ModeloGrid.h"

#include "Conversiones.h"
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

void ModeloGrid::setFormato(int column, Formato formato)
{
    // A null format takes the entry out, so celda() looks up null for the column and the default
    // writing returns.
    if (formato)
        m_formatos.insert(column, formato);
    else
        m_formatos.remove(column);
    if (column < columnCount() && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

void ModeloGrid::limpiarColumnas()
{
    m_captions.clear();
    m_alignments.clear();
    m_formatos.clear();
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

namespace {

// A decimal as the server writes it ("-31.250000"): sign, digits, a point
// and digits. Trimmed as text, so that no digit is lost to a double.
bool textoDecimal(const QString &t)
{
    // At least one digit is required and a minus only counts in first place: "-", "1.2.3" and
    // "1e5" are all refused, and the caller then shows them as they came.
    bool punto = false, digito = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit())
            digito = true;
        else if (c == u'.' && !punto)
            punto = true;
        else if (!(c == u'-' && i == 0))
            return false;
    }
    return digito;
}

} // namespace

QString ModeloGrid::textoMostrado(const QVariant &stored, bool decimal, Formato formato)
{
    if (stored.isNull())
        return QString();
    const int type = stored.typeId();
    const bool flotante = type == QMetaType::Double || type == QMetaType::Float;
    // The column's format wins over the rules below, for text that reads as a number too. A value
    // that does not convert falls through; nulls have already left as empty text, so they are
    // never formatted as 0.
    if (formato) {
        bool ok = false;
        const double x = stored.toDouble(&ok);
        if (ok)
            return formato(x);
    }
    if (flotante)
        return Conversiones::general(stored.toDouble());
    if (decimal && type == QMetaType::QString) {
        QString t = stored.toString();
        if (!textoDecimal(t))
            return t;
        // Only text with a point is trimmed, or "100" would shrink to "1". "-31.250000" becomes
        // "-31.25" and then "-31,25"; "100.000" becomes "100." and then "100"; "-0.000" ends as
        // "-0", which is shown as "0".
        if (t.contains(u'.')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        if (t == QLatin1String("-0"))
            t = QStringLiteral("0");
        return t.replace(u'.', u',');
    }
    return cellText(stored);
}

QVariant ModeloGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(m_alignments.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    const RecordsetPtr r = recordset();
    if (!r || !r->isOpen() || index.row() >= r->recordCount() || index.column() >= r->columnCount())
        return {};
    return celda(*r, index.row(), index.column(), role);
}

QVariant ModeloGrid::celda(const Recordset &r, int fila, int columna, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = r.value(fila, columna);
    const bool numero = r.isNumeric(columna);
    // Numbers held as text are given as doubles, so that a sort puts 9 before 10 instead of
    // comparing characters.
    if (role == Qt::EditRole)
        return numero && v.typeId() == QMetaType::QString ? QVariant(v.toString().toDouble()) : v;
    return textoMostrado(v, numero, m_formatos.value(columna));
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
    // With a caption needing 60 pixels, 40 becomes 60 and 90 stays. The caption is measured at
    // this moment, so it has to be set before the width.
    grid.setColumnWidth(
        column, px == 0 ? 0 : std::max(px, grid.horizontalHeader()->sectionSizeHint(column)));
}
