#pragma once

#include "BusquedaClientes.h"
#include "Guarded.h"

#include <QList>
#include <QObject>

class Boton_Imagen;
class BuffersVenta;
class EstadoVenta;
class ModeloGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class VentanaVenta;

// A sale saved for later as a pending invoice ("Guardar La Factura en
// cuentas por cobrar"): the save frame with the proposed number, the
// customer (typed, read by key, or picked in its own search) and the number
// of a pending invoice to annex it to. The save itself is FacturasPorCobrar's.
class GuardaPorCobrar : public Guarded<QObject>
{
    Q_OBJECT
public:
    // Builds the save frame into `ventana`; "Guardar La Factura en cuentas por cobrar"
    // (`mover`) opens it. The save stores the sale as it stands (`estado`) with the totals
    // the window shows, and marks it stored.
    GuardaPorCobrar(QWidget &ventana, Boton_Imagen *mover, const BuffersVenta &buffers,
                    EstadoVenta &estado, VentanaVenta &venta);

    // "Nueva Factura": a new sale starts with the save frame hidden and
    // empty, its customer boxes too (never annexed to the last one's pending
    // invoice, nor stored under the last customer typed).
    void nuevaVenta();

    QGroupBox *marco() const { return Frame_porcobrar; }
    // Once stored: the frame hidden, its annex box empty.
    void cerrar();

signals:
    // The sale was stored as a pending invoice (and marked stored): the window closes the
    // charge and the sale.
    void guardada();

private:
    void preguntar();
    void guardar();
    // Enter on customer box i.
    void enter(int i);
    void abrirBusquedaCliente();
    void elegirCliente(const QModelIndex &index);
    // Owner `p`'s name and contact into the save frame's boxes.
    void mostrarPropietario(const BusquedaClientes::Propietario &p);

    const BuffersVenta &m_buffers;
    EstadoVenta &m_estado;
    VentanaVenta &m_venta;

    QGroupBox *Frame_porcobrar = nullptr;
    QLineEdit *Text_nfacporcobrar = nullptr;
    QList<QLineEdit *> Text_Datos_PorCobrar;
    QLineEdit *Text_fpc = nullptr;
    QPushButton *botonctaporcobrar = nullptr;
    QGroupBox *Frame_BusquedaCliente2 = nullptr;
    QComboBox *BuscarPor2 = nullptr;
    QLineEdit *Palabra2 = nullptr;
    QTableView *RejaConsulta2 = nullptr;
    ModeloGrid *m_clientes2 = nullptr;
};
