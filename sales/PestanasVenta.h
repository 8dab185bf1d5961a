#pragma once

#include "Guarded.h"

#include <QObject>

class BuffersVenta;
class ModeloGrid;
class QLabel;
class QTableView;
class QWidget;

// The two tabs over the sales window's grid place: "Factura", the sale's lines, and
// "Proveedores S.", the commission rows of its service lines, each shown in its own grid in
// the same place; the tab shown is the dark one.
class PestanasVenta : public Guarded<QObject>
{
    Q_OBJECT
public:
    // Builds the tabs into `principal` and the rows' grid over the line grid `lineas`; the
    // grid's model belongs to `ventana`.
    PestanasVenta(QWidget &ventana, QWidget *principal, QTableView *lineas,
                  const BuffersVenta &buffers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void marcar(bool lineas);
    void mostrarProveedores();
    void mostrarLineas();

    const BuffersVenta &m_buffers;
    QTableView *DataGrid1;
    QLabel *Label_ff = nullptr;
    QLabel *Label11 = nullptr;
    QTableView *DataGrid_PS = nullptr;
    ModeloGrid *m_proveedoresServicio = nullptr;
};
