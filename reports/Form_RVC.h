#pragma once

#include "Guarded.h"

#include <QWidget>

class ModeloGrid;
class QAbstractButton;
class QDateEdit;
class QPushButton;
class QTableView;

// The sales of a period by product group (the clinic's business areas), the
// VAT of each group's taxed lines added, largest group before VAT first.
class Form_RVC : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_RVC(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void procesar();
    void imprimir();

    QDateEdit *DTPicker1, *DTPicker2;
    QPushButton *Boton_Procesar;
    QTableView *DataGrid1;
    QAbstractButton *boton_Impresion, *Command1;
    QWidget *Frame_principal;
    ModeloGrid *m_grid;
};
