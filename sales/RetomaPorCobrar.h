#pragma once

#include "Guarded.h"
#include "ListaDocumentosCliente.h"
#include "Recordset.h"

#include <QObject>
#include <functional>

class Boton_Imagen;
class BuffersVenta;
class QLineEdit;

// The pending invoices taken back into a sale ("Buscar una factura por Cobrar"): the list of
// the stored ones; a pick appends that invoice's lines to the sale, or, after "Modificar" (the
// mode box then shows "1" in yellow), only shows them.
class RetomaPorCobrar : public Guarded<QObject>
{
    Q_OBJECT
public:
    // What the frame needs of the sale.
    struct Venta
    {
        std::function<qint64()> numero; // the invoice's number as shown
        // The lines of a pending invoice shown in the window's grid, in place of the sale's.
        std::function<void(const RecordsetPtr &lineas)> verLineas;
        // `tomadas` lines of a pending invoice were appended (maybe none): the totals follow.
        std::function<void(int tomadas)> tomadas;
        std::function<void()> llenarLineas; // the line grid shows the buffer again
    };

    // Builds the frame into `ventana`; "Buscar una factura por Cobrar" (`boton`) opens it.
    RetomaPorCobrar(const ControlesVenta &controles, QWidget &ventana, Boton_Imagen *boton,
                    const BuffersVenta &buffers, Venta venta);

    QGroupBox *marco() const { return m_lista->marco(); }

private:
    void abrir();
    void elegir(int numero);
    void ver(int numero);
    void tomarEnVenta(int numero);

    const ControlesVenta &m_c;
    const BuffersVenta &m_buffers;
    Venta m_venta;
    // The pending invoice picked last, in either mode.
    int Nu_FPC = 0;

    QLineEdit *Text1 = nullptr;
    ListaDocumentosCliente *m_lista = nullptr;
};
