#pragma once

#include "Guarded.h"

#include <QDate>
#include <QObject>

class Boton_Imagen;
class ModeloPaginas;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QPushButton;
class QTabWidget;
class QTableView;

// The three stock reports of the product window: on the list tab the real
// inventory and the stock list of the group chosen there; on the tab of their
// own the movements of a range of days, shown and printable as the fiscal
// inventory. Printing the movements closes the window first.
class ProductosExistencias : public Guarded<QObject>
{
    Q_OBJECT
public:
    // lista: the list tab's layout, its row 2 for the two buttons; grupos: its group list.
    ProductosExistencias(QWidget *ventana, QGridLayout *lista, QComboBox *grupos, QTabWidget *tabs);

    // As the window opens: the range is today, and nothing to print yet.
    void abrir();

private:
    void inventarioReal();
    void movimientos();
    void imprimirMovimientos();
    void listaExistencias();

    QWidget *m_ventana;
    QComboBox *m_grupos;
    QPushButton *Boton_InvReal, *Boton_procesar;
    Boton_Imagen *Command4, *boton_Impresion;
    QDateEdit *DTPicker1, *DTPicker2;
    QTableView *DataGrid2;
    ModeloPaginas *m_movimientos;
    // The range of the last processing that found movements: the one printed.
    QDate m_desde, m_hasta;
};
