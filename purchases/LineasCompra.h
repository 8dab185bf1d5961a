#pragma once

#include "BufferCompras.h"
#include "Guarded.h"

#include <QList>
#include <QObject>
#include <functional>

class ConsultaProductos;
class ModeloGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

// The lines of the purchase on the tab "DATOS": the entry row (a product looked up by its code,
// its cost, quantity and VAT exemption, and the button that adds the line to the buffer), the
// product search, the grid of the buffer's lines and the totals, with the VAT percent they use.
// A line can only be added after a product was found by its code, and needs its own lookup.
class LineasCompra : public Guarded<QObject>
{
    Q_OBJECT
public:
    // Builds its controls in the tab's frame, below what the column `datos` holds already. It
    // belongs to the frame and goes before the controls it built: none of its handlers runs on
    // the way out. cabecera: the header columns of a line, as the window's boxes hold them when
    // it is added; it may raise DbError.
    LineasCompra(QWidget *frame, QVBoxLayout *datos, BufferCompras buffer,
                 std::function<BufferCompras::Linea()> cabecera);

    ConsultaProductos *consulta() const { return m_consulta; }
    // The boxes of the entry row that the window opens and locks with its own.
    QList<QWidget *> cajas() const;

    // The line grid shows the buffer again. Raises DbError.
    void Llenar_datagrip();
    // The three totals from the buffer; a failure is told.
    void TOTALIZAR();
    // The VAT percent the totals and the save use, read again as the server
    // holds it now. Raises DbError.
    void leerIva();
    double porIva() const { return m_porIva; }
    // The entry row emptied: its four boxes and the exemption.
    void limpiar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buscarProducto();
    void formatearCosto();
    void Procesar();
    void ponerCodigo(const QString &codigo);
    void vaciarExento();

    const BufferCompras m_buffer;
    std::function<BufferCompras::Linea()> m_cabecera;
    QLineEdit *Text_codigo, *Text_Producto, *Text_Precio, *Text_cantidad;
    QComboBox *Combo_exento;
    QPushButton *Boton_Procesar;
    ConsultaProductos *m_consulta;
    QTableView *DataGrid1;
    ModeloGrid *m_lineas;
    QLabel *label_subtotal, *Label_iva, *Label_total;

    double m_porIva = 0; // iva.por_iva as last read
};
