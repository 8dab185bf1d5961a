#pragma once

#include <QList>
#include <QString>
#include <Qt>

class ModeloGrid;
class QTableView;

// How a window shows one column of a grid after each fill: its caption, its
// width in twips (0 hides it; unset keeps the grid's default) and its
// alignment (unset keeps the default, left), and for a number column the
// format its values are written in (unset: decimal comma, no trailing zeros).
struct FormatoColumna
{
    int columna = 0;
    QString caption;               // empty: the statement's name
    int ancho = -1;                // twips; -1: unchanged
    Qt::Alignment alineacion = {}; // none: unchanged
    QString (*formato)(double) = nullptr;
};

namespace FormatoGrid {

inline constexpr Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
inline constexpr Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;

void aplicar(ModeloGrid &modelo, QTableView &grid, const QList<FormatoColumna> &formato);

} // namespace FormatoGrid
