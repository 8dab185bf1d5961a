#pragma once

#include "Guarded.h"

#include <QVariant>
#include <QWidget>

#include <initializer_list>
#include <optional>

class ModeloGrid;
class QLineEdit;
class QTabWidget;
class QTableView;

// The LISTA tab of a catalogue window: the word search box `Text_palabra`
// over the grid `DataGrid1` of the table's rows; a click on a row gives the
// row's code (its column `columnaCodigo`) as codigoElegido.
class PestanaLista : public Guarded<QWidget>
{
    Q_OBJECT
public:
    // Made in the window's tabs and added to them as their page LISTA.
    PestanaLista(QTabWidget *pestanas, const QString &columnaCodigo);

    QLineEdit *palabra() const { return m_palabra; }
    QTableView *grid() const { return m_grid; }
    ModeloGrid *modelo() const { return m_modelo; }

    // The grid's columns, in order: caption, width in twips, alignment.
    struct Columna
    {
        const char *titulo;
        int ancho;
        Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    };
    void ponerColumnas(std::initializer_list<Columna> columnas);

    // The value of the named column on that row of the grid, whichever of
    // the row's cells was clicked; none when the row or the column is not
    // in the grid's rows.
    std::optional<QVariant> valorDeFila(int row, const QString &columna) const;

signals:
    // The code of the row clicked; not given for a row or a column the
    // grid's rows do not hold.
    void codigoElegido(const QVariant &codigo);

private:
    QString m_columnaCodigo;
    QLineEdit *m_palabra;
    QTableView *m_grid;
    ModeloGrid *m_modelo;
};
