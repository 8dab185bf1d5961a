#pragma once

#include "Guarded.h"
#include "ModeloPaginas.h"
#include "Productos.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

class DbError;
class QComboBox;
class QLineEdit;
class QModelIndex;
class QTableView;

// The product list of a grid, as the product window and the price lookup
// show it: every product, the products of a group picked or typed in the
// group list, or those whose description holds the word of the search box,
// each read a page at a time as the grid is scrolled.
// The group list is filled again each time the focus enters it. A click on a
// row gives that row's code, whatever cell was clicked. What differs between
// the two windows is named by Forma.
class ListadoProductos : public Guarded<QObject>
{
    Q_OBJECT
public:
    struct Columna
    {
        const char *titulo;
        int ancho; // twips; 0: as the grid sizes it
        Qt::Alignment alineacion;
    };
    struct Forma
    {
        QList<Columna> columnas;
        Productos::Columnas lista; // the columns read, in the order of `columnas`
        bool conTodos;             // the group list ends with "TODOS", which lists every product
        bool vacioListaTodo; // an empty word lists every product, those without a description too
        bool enterFiltra;    // Enter in the group list lists the group typed
    };
    static const Forma productos; // the product window
    static const Forma consulta;  // the price lookup

    // How the window tells a database failure.
    using Fallo = void (*)(const DbError &);

    // The list's controls as both windows have them: the group list Combo2,
    // picked or typed into, adding nothing; the grid DataGrid1, read only,
    // chosen by whole rows.
    static QComboBox *nuevosGrupos(QWidget *parent);
    static QTableView *nuevaGrid(QWidget *parent);

    ListadoProductos(const Forma &forma, QTableView *grid, QComboBox *grupos, QLineEdit *palabra,
                     Fallo fallo, QObject *parent = nullptr);
    ~ListadoProductos() override;

    // Every product, in the order of their codes. Raises DbError.
    void todos();
    // The list of the group, or of the word; a failure is told.
    void filtrarGrupo(const QString &grupo);
    void buscarPalabra(const QString &palabra);
    // The group list emptied and filled again, with nothing chosen.
    void llenarGrupos();

signals:
    void filaElegida(const QString &codigo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grid bound to the list's first page, its captions and widths set
    // again (and the alignments, or the grid's default ones); raises DbError.
    void llenarGrid(const std::function<void(ModeloPaginas &)> &leer, bool alinear);

    const Forma &m_forma;
    QTableView *m_grid;
    ModeloPaginas *m_modelo;
    QComboBox *m_grupos;
    Fallo m_fallo;
};
