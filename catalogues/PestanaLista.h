#pragma once

#include "Busquedas.h"
#include "Guarded.h"

#include <QVariant>
#include <QWidget>

#include <optional>

class ModeloGrid;
class QLineEdit;
class QTableView;

// The LISTA tab of a catalogue window: the word search box `Text_palabra`
// over the grid `DataGrid1` of the table's rows; a click on a row is
// filaElegida.
class PestanaLista : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit PestanaLista(QWidget *parent);

    QLineEdit *palabra() const { return m_palabra; }
    QTableView *grid() const { return m_grid; }
    ModeloGrid *modelo() const { return m_modelo; }

    // Shows the statement's rows through the scratch recordset
    // Compartidos::general(). Raises DbError; the grid then shows nothing.
    void llenar(const Busquedas::Busqueda &busqueda);

    // The value of the named column on that row of the grid, whichever of
    // the row's cells was clicked; none when the row or the column is not
    // in the grid's rows.
    std::optional<QVariant> valorDeFila(int row, const QString &columna) const;

signals:
    void filaElegida(int row);

private:
    QLineEdit *m_palabra;
    QTableView *m_grid;
    ModeloGrid *m_modelo;
};
