#pragma once

#include "FormatoGrid.h"
#include "Guarded.h"

#include <QFrame>
#include <functional>

class ModeloGrid;
class RecordsetModel;
class QComboBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

// The product search of the purchase window, the frame Frame4 "Consulta de Productos": the
// products whose description holds a word, or those of a group, each with its code, description
// and first sales price. A click on a row hands that row's code to the line entry.
class ConsultaProductos : public Guarded<QFrame>
{
    Q_OBJECT
public:
    explicit ConsultaProductos(QWidget *parent);

    // The group list, from the groups' shared recordset, which is left on its first row; none
    // chosen. Raises DbError.
    void llenarGrupos();

signals:
    void elegido(const QString &codigo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buscarPorPalabra(const QString &palabra);
    void buscarPorGrupo(const QString &grupo);
    // The grid opened by `leer`, then given the columns of its kind.
    void buscar(const std::function<void(RecordsetModel &)> &leer,
                const QList<FormatoColumna> &formato);
    void elegir(const QModelIndex &index);

    QPushButton *Command7;
    QComboBox *Combo2;
    QLineEdit *Text2;
    QTableView *DataGrid2;
    ModeloGrid *m_productos;
};
