#pragma once

#include "FormatoGrid.h"
#include "Guarded.h"

#include <QGroupBox>

class ModeloGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// The product panel of a document window: the products of a group or those
// whose description holds a word, and the pick that hands a product's code
// to the window's code box. Its caption and grid formats are the window's.
class Busqueda_Producto : public Guarded<QGroupBox>
{
    Q_OBJECT
public:
    struct Formatos
    {
        QString titulo;                    // the frame's caption
        QList<FormatoColumna> grupo;       // the products of a group
        QList<FormatoColumna> descripcion; // the products found by a word
        bool eligeAlMover = false;         // a keyboard move of the grid's current cell picks too
        bool gruposAlEnfocar = false;      // the group list is filled afresh at each focus
        bool palabraAlInicio = false;      // the word begins the description (else anywhere)
    };

    // codigo: the window's code box, which a pick fills.
    Busqueda_Producto(const Formatos &formatos, QLineEdit *codigo, QWidget *parent);

    // The group list: the groups' names (ListaCatalogo::grupos).
    void llenarGrupos();
    // "Buscar un Producto": the focus into the word box.
    void enfocarPalabra();

    QComboBox *Combo2 = nullptr;
    QLineEdit *Text2 = nullptr;
    QTableView *DataGrid2 = nullptr;
    QPushButton *Command7 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void productosDelGrupo();
    void productosPorPalabra();
    void elegir(const QModelIndex &index);

    Formatos m_formatos;
    QLineEdit *m_codigo;
    ModeloGrid *m_modelo;
};
