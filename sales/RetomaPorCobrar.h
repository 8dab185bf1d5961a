#pragma once

#include "Guarded.h"

#include <QObject>

class Form_venta;
class ModeloGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QTableView;

// The pending invoices taken back into a sale: the list of the stored ones
// ("Buscar una factura por Cobrar"), filtered by the owner's key or names;
// a pick appends that invoice's lines to the sale, or, after "Modificar",
// only shows them.
class RetomaPorCobrar : public Guarded<QObject>
{
    Q_OBJECT
public:
    explicit RetomaPorCobrar(Form_venta &venta);

    QGroupBox *marco() const { return FrameFPCB; }

private:
    void abrir();
    void filtrar();
    void listar(const QString &columna, const QString &palabra);
    void elegir(const QModelIndex &index);
    void ver(int numero);
    void tomar(int numero);

    Form_venta &m_v;
    // The pending invoice picked last, in either mode.
    int Nu_FPC = 0;

    QGroupBox *FrameFPCB = nullptr;
    QComboBox *Combo3 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text1 = nullptr;
    QTableView *DataGrid_facturas = nullptr;
    ModeloGrid *m_facturas = nullptr;
};
