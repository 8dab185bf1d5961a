#pragma once

#include "Guarded.h"

#include <QWidget>
#include <memory>

class ListadoProductos;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

// What a product costs: found by its code or picked in a list of all
// products, of a group or of the descriptions holding a word, it shows the
// name, the description, the price with VAT where it applies, the stock and
// the photo. It writes nothing.
class Form_consultaprecio : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit Form_consultaprecio(QWidget *parent = nullptr);
    ~Form_consultaprecio() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool consultar(const QString &codigo); // shows the product, or says it is not there
    void elegirFila(const QString &codigo);

    QTabWidget *SSTab1;
    QLineEdit *Text_codigo, *Text2;
    QLabel *Text_Producto, *text_descripcion, *Text_Precio, *Text_cantidad, *Image_foto;
    QComboBox *Combo2;
    QTableView *DataGrid1;
    // Goes before the window's children do: the group list losing the focus
    // on its way out must not list into a grid already gone.
    std::unique_ptr<ListadoProductos> m_listado;
};
