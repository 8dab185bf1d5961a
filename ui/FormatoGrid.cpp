/*
 * Applies a list of column formats to a grid: captions, alignments and number formats go to the
 * model, widths and visibility to the view.
 */
#include "FormatoGrid.h"

#include "ModeloGrid.h"

#include <QTableView>

namespace FormatoGrid {

void aplicar(ModeloGrid &modelo, QTableView &grid, const QList<FormatoColumna> &formato)
{
    modelo.limpiarColumnas();
    for (const FormatoColumna &f : formato) {
        const Qt::Alignment a = f.alineacion ? f.alineacion : izquierda;
        // setColumna takes caption and alignment together, so an alignment given alone sends back
        // the caption the header already shows.
        if (!f.caption.isEmpty() || f.alineacion)
            modelo.setColumna(f.columna,
                              f.caption.isEmpty()
                                  ? modelo.headerData(f.columna, Qt::Horizontal).toString()
                                  : f.caption,
                              a);
        if (f.formato)
            modelo.setFormato(f.columna, f.formato);
        // A width of 1500 also shows a column that an earlier format had hidden with 0.
        if (f.ancho >= 0) {
            grid.setColumnHidden(f.columna, f.ancho == 0);
            if (f.ancho > 0)
                ModeloGrid::setAncho(grid, f.columna, f.ancho);
        }
    }
}

} // namespace FormatoGrid
