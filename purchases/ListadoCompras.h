#pragma once

#include "Guarded.h"

#include <QVariant>
#include <QWidget>

class Boton_Imagen;
class ModeloPaginas;
class QComboBox;
class QDateEdit;
class QModelIndex;
class QTableView;

// The tab "LISTADO" of the purchase window, Frame2: the stored purchases whose supplier is
// known, all of them or those due within a range of dates, of a supplier and a condition
// whose texts hold the ones typed, by due date and then by key, read a page at a time as the
// grid is scrolled. A click on a row picks that row's purchase.
class ListadoCompras : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit ListadoCompras(QWidget *parent);

    // Lists the stored purchases from the first. Raises DbError.
    void llenar2();
    // Both bounds of the due dates at today.
    void hoy();

signals:
    // The key of the purchase of the row clicked, whichever of its cells.
    void elegida(const QVariant &clave);

private:
    void buscarCompras();
    void columnasCompras();
    void elegir(const QModelIndex &index);

    QComboBox *Combo4, *Combo5;
    QDateEdit *DTPicker3, *DTPicker4;
    Boton_Imagen *Buscar_Bton;
    QTableView *DataGrid3;
    ModeloPaginas *m_compras;
};
