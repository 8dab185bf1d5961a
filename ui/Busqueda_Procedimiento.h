#pragma once

#include "FormatoGrid.h"
#include "Guarded.h"
#include "LecturasBusqueda.h"

#include <QGroupBox>

class ModeloPaginas;
class QLineEdit;
class QPushButton;
class QTableView;

// The procedure panel of a document window: the stored procedures listed
// whole or filtered by part of their name or of their number, a page at a
// time as the grid is scrolled, and the pick of one. What it shows (columns, captions, widths) is
// the window's.
class Busqueda_Procedimiento : public Guarded<QGroupBox>
{
    Q_OBJECT
public:
    struct Formatos
    {
        QString titulo; // the frame's caption
        ::Procedimientos::Columnas columnas =
            ::Procedimientos::Columnas::Panel; // what is read of each
        QList<FormatoColumna> todos;           // the grid after the whole list
        QList<FormatoColumna> filtro;          // after a filter; empty: as the whole list
    };

    // The panel of the sale, quotation and credit note windows: number, name
    // and the three amounts; with `soloNombre`, a filtered list shows the
    // number and a wide name only.
    static Formatos deDocumento(bool soloNombre);

    explicit Busqueda_Procedimiento(Formatos formatos, QWidget *parent);

    // Every procedure, whatever the filter boxes hold.
    void mostrarTodos();
    // The last list again, as it now stands in the database.
    void refrescar();

    QLineEdit *Text_NProcedimiento = nullptr;
    QLineEdit *Text_Nu_Procedimiento = nullptr;
    QTableView *DataGrid_Procedimientos = nullptr;
    QPushButton *Command11 = nullptr;
    ModeloPaginas *modelo() const { return m_modelo; }

signals:
    // A row was picked: its procedure's number, whatever cell was clicked.
    void elegido(qint64 numero);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void listar(LecturasBusqueda::Procedimientos cuales, const QString &patron,
                const QList<FormatoColumna> &formato);

    Formatos m_formatos;
    LecturasBusqueda::Procedimientos m_cuales = LecturasBusqueda::Procedimientos::Todos;
    QString m_patron;
    QList<FormatoColumna> m_formato;
    ModeloPaginas *m_modelo = nullptr;
};
