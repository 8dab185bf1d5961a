#pragma once

#include "BufferDocumento.h"
#include "BusquedaClientes.h"
#include "Guarded.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>
#include <utility>

class Boton_Imagen;
class BuffersVenta;
class ControlesVenta;
class ModeloGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

// A sale saved for later as a pending invoice ("Guardar La Factura en
// cuentas por cobrar"): the save frame with the proposed number, the
// customer (typed, read by key, or picked in its own search) and the number
// of a pending invoice to annex it to. The save itself is FacturasPorCobrar's.
class GuardaPorCobrar : public Guarded<QObject>
{
    Q_OBJECT
public:
    // What the frame needs of the sale, called in the order the save goes.
    struct Venta
    {
        // The sale shown was stored already: it is never stored twice.
        std::function<bool()> guardadaYa;
        // The totals shown and returned (raises DbError); a sale of none is refused (told).
        std::function<BufferDocumento::Totales()> totalizar;
        std::function<bool(const BufferDocumento::Totales &)> sinLineas;
        // The last cheque entered: its number as typed and its bank.
        std::function<std::pair<QString, QString>()> cheque;
        // Once stored: the sale is marked stored; then the charge is closed (the cheque
        // forgotten, nothing to accept, the lines shown and locked); the line entry emptied;
        // the window closed to more lines and payments.
        std::function<void()> marcarGuardada, cerrarCobro, limpiar, cerrarVenta;
    };

    // Builds the save frame into `ventana`; "Guardar La Factura en cuentas por cobrar"
    // (`mover`) opens it.
    GuardaPorCobrar(const ControlesVenta &controles, QWidget &ventana, Boton_Imagen *mover,
                    const BuffersVenta &buffers, Venta venta);

    // "Nueva Factura": a new sale starts with the save frame hidden and
    // empty, its customer boxes too (never annexed to the last one's pending
    // invoice, nor stored under the last customer typed).
    void nuevaVenta();

    QGroupBox *marco() const { return Frame_porcobrar; }

private:
    void preguntar();
    void guardar();
    // Enter on customer box i.
    void enter(int i);
    void abrirBusquedaCliente();
    void elegirCliente(const QModelIndex &index);
    // Owner `p`'s name and contact into the save frame's boxes.
    void mostrarPropietario(const BusquedaClientes::Propietario &p);

    const ControlesVenta &m_c;
    const BuffersVenta &m_buffers;
    Venta m_venta;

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
