#pragma once

#include "Guarded.h"

#include <QDate>
#include <QString>
#include <QWidget>

class Boton_Imagen;
class ModeloGrid;
class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

// The services the service providers performed in a period, with what each
// line billed and what is owed to the provider; deletes one entry and
// prints the list.
class Form_RPT_FPC : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_RPT_FPC(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Busqueda
    {
        int cual = 0; // 0 none yet, 1 the first row's search, 2 the second's
        QDate desde, hasta;
        QString proveedor, servicio;
    };

    // Runs a search; a database failure is raised.
    void buscar(const Busqueda &b);
    void primeraBusqueda();
    void segundaBusqueda();
    void llenarServicios();
    void elegirClave(const QModelIndex &index);
    void eliminar();
    void imprimir();

    QComboBox *Combo_usuario, *Combo1, *Combo2;
    QDateEdit *DTPicker1, *DTPicker2, *DTPicker3, *DTPicker4;
    QPushButton *Boton_Procesar, *Command2;
    QTableView *DataGrid1;
    QLineEdit *Text_suma, *Text1;
    Boton_Imagen *btn_Eliminar;
    QAbstractButton *boton_Impresion, *Command1;
    QWidget *Frame_principal;
    ModeloGrid *m_grid;
    Busqueda m_ultima;
};
