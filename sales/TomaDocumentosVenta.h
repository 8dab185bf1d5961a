#pragma once

#include "Guarded.h"

#include <QObject>

class Boton_Imagen;
class BuffersVenta;
class EstadoVenta;
class VentanaVenta;
class Busqueda_Procedimiento;
class ListaDocumentosCliente;
class QGroupBox;

// Quotations and procedures taken into a sale: the list of the stored quotations, whose pick
// appends that quotation's lines as quoted, and the procedure panel, whose pick appends the
// procedure's lines priced afresh. A service line of either asks for its provider.
class TomaDocumentosVenta : public Guarded<QObject>
{
    Q_OBJECT
public:
    // Builds the quotation list and the procedure panel into `ventana`; "Buscar un
    // Presupuesto" (`cotizaciones`) and "Buscar Procedimientos" (`procedimientos`) open them.
    // Each line a quotation gives is handed to the window as it is written (its product in
    // hand, a service's provider).
    TomaDocumentosVenta(QWidget &ventana, Boton_Imagen *cotizaciones, Boton_Imagen *procedimientos,
                        const BuffersVenta &buffers, const EstadoVenta &estado,
                        VentanaVenta &venta);

    QGroupBox *marcoCotizaciones() const;

signals:
    // A procedure was picked, before its lines are appended.
    void procedimientoElegido();

private:
    void abrirCotizaciones();
    void tomarCotizacion(qint64 numero);
    void abrirProcedimientos();
    void elegirProcedimiento(qint64 numero);

    const BuffersVenta &m_buffers;
    const EstadoVenta &m_estado;
    VentanaVenta &m_venta;

    ListaDocumentosCliente *m_cotizaciones = nullptr;
    Busqueda_Procedimiento *Frame_Procedimientos = nullptr;
};
