#pragma once

#include "Gestion.h"
#include "Guarded.h"

#include <QWidget>

class ModeloGrid;
class QAbstractButton;
class QDate;
class QTableView;

// The vaccine boosters still pending that fall due in a range of dates, with
// the owner's name, identity number and telephones, for the clinic to call.
class Form_RPT_Recordatorios : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_RPT_Recordatorios(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void listar(const QDate &desde, const QDate &hasta);
    void Llenar_Recordatorios();

    Gestion::Rango m_rango; // Frame_principal, DTPicker1, DTPicker2, Boton_Procesar
    QTableView *DataGrid1;
    QAbstractButton *Command1;
    ModeloGrid *m_grid;
};
