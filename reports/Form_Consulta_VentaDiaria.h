#pragma once

#include "Guarded.h"
#include "Recordset.h"
#include "VentaDiariaDatos.h"

#include <QDate>
#include <QHash>
#include <QWidget>

class ModeloGrid;
class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

// The day's sales at a glance: the totals of today, of a period or of one
// seller's period, written for this workstation's final daily report, with
// the period's payments and products sold and their two reports.
class Form_Consulta_VentaDiaria : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_Consulta_VentaDiaria(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One totals run: shown, and written for this workstation's report.
    VentaDiariaDatos::Totales totales(const VentaDiariaDatos::Periodo &periodo);
    void listaProductos(const QDate &desde, const QDate &hasta);
    void listaPagos(const QDate &desde, const QDate &hasta, const VentaDiariaDatos::Totales &sumas);

    void Form_Load();
    void Boton_Procesar_Click();
    void Command1_Click();
    void Command3_Click();

    QDateEdit *DTPicker1, *DTPicker2, *DTPicker3, *DTPicker4;
    QPushButton *Boton_Procesar, *Command1;
    QComboBox *Combo1;
    QLabel *Label2, *Label11, *Label14, *Label4, *Label6, *Label8, *Label10;
    QTableView *DataGrid_facturas, *DataGrid_productos;
    QAbstractButton *Boton_rp, *Command2, *Command3, *Command4;
    ModeloGrid *m_facturas, *m_productos;
    // The range of the run that filled the products list.
    QDate m_productosDesde, m_productosHasta;
    // What each product of that list was sold for in that range, by code.
    QHash<QString, double> m_montos;
};
