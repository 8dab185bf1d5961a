#pragma once

#include "Guarded.h"
#include "ListadoProductos.h"

#include <QColor>
#include <QObject>
#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The list tab of the product window: the product grid with its description
// search and group filter. A click on a row asks for the product of its code
// to be shown, unless "Modificar" has locked the grid; any change of tab
// unlocks it.
class ProductosLista : public Guarded<QObject>
{
    Q_OBJECT
public:
    // How the window paints a box that gains or loses the focus.
    using Pintor = void (*)(QWidget *, const QColor &);

    ProductosLista(QTabWidget *tabs, Pintor pintar, ListadoProductos::Fallo fallo);

    QWidget *tab() const { return m_tab; }
    QGridLayout *rejilla() const { return m_rejilla; } // the stock reports' buttons go in its row 2
    QComboBox *grupos() const { return Combo2; }
    ListadoProductos &listado() const { return *m_listado; }

signals:
    void codigoElegido(const QString &codigo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_tab;
    QGridLayout *m_rejilla;
    QLineEdit *Text2;
    QComboBox *Combo2;
    QPushButton *Command1, *Command2;
    QTableView *DataGrid1;
    Pintor m_pintar;
    std::unique_ptr<ListadoProductos> m_listado;
    int bloqueoGrid = 0;
};
