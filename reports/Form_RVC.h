#pragma once

#include "Gestion.h"
#include "Guarded.h"

#include <QWidget>

class ModeloGrid;
class QAbstractButton;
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

    Gestion::Rango m_rango; // Frame_principal, DTPicker1, DTPicker2, Boton_Procesar
    QTableView *DataGrid1;
    QAbstractButton *boton_Impresion, *Command1;
    ModeloGrid *m_grid;
};
