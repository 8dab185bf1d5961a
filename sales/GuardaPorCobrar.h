#pragma once

#include "Guarded.h"

#include <QList>
#include <QObject>

class Form_venta;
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
    explicit GuardaPorCobrar(Form_venta &venta);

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
    // The customer of the owner last read by key, into the save frame's boxes.
    void mostrarPropietario();

    Form_venta &m_v;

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
