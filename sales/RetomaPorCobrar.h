#pragma once

#include "Guarded.h"
#include "ListaDocumentosCliente.h"
#include "Recordset.h"

#include <QObject>

class Boton_Imagen;
class BuffersVenta;
class EstadoVenta;
class QLineEdit;
class VentanaVenta;

// The pending invoices taken back into a sale ("Buscar una factura por Cobrar"): the list of
// the stored ones; a pick appends that invoice's lines to the sale, or, after "Modificar" (the
// mode box then shows "1" in yellow), only shows them.
class RetomaPorCobrar : public Guarded<QObject>
{
    Q_OBJECT
public:
    // Builds the frame into `ventana`; "Buscar una factura por Cobrar" (`boton`) opens it.
    RetomaPorCobrar(QWidget &ventana, Boton_Imagen *boton, const BuffersVenta &buffers,
                    const EstadoVenta &estado, VentanaVenta &venta);

    QGroupBox *marco() const { return m_lista->marco(); }

private:
    void abrir();
    void elegir(int numero);
    void ver(int numero);
    void tomarEnVenta(int numero);

    const BuffersVenta &m_buffers;
    const EstadoVenta &m_estado;
    VentanaVenta &m_venta;

    QLineEdit *Text1 = nullptr;
    ListaDocumentosCliente *m_lista = nullptr;
};
