#pragma once

#include "BuffersVenta.h"
#include "Formulario_Documento.h"
#include "Guarded.h"

#include <QObject>
#include <functional>

class Boton_Imagen;
class Busqueda_Procedimiento;
class ControlesVenta;
class ListaDocumentosCliente;
class QGroupBox;

// Quotations and procedures taken into a sale: the list of the stored quotations, whose pick
// appends that quotation's lines as quoted, and the procedure panel, whose pick appends the
// procedure's lines priced afresh. A service line of either asks for its provider.
class TomaDocumentosVenta : public Guarded<QObject>
{
    Q_OBJECT
public:
    // What the frame needs of the sale; each may raise DbError.
    struct Venta
    {
        std::function<qint64()> numero; // the invoice's number as shown
        // Today's VAT percent, read afresh: a quotation's taxed lines take it.
        std::function<double()> leerIva;
        // The provider of a service line taken in, asked for, and his commission row.
        std::function<void(double precio, double cantidad, const QString &codigo,
                           const QString &nombreProducto)>
            proveedor;
        // The lines of stored procedure `numero` appended to the sale.
        std::function<void(qint64 numero)> procedimiento;
        std::function<void()> totalizar, llenarLineas;
    };

    // Builds the quotation list and the procedure panel into `ventana`; "Buscar un
    // Presupuesto" (`cotizaciones`) and "Buscar Procedimientos" (`procedimientos`) open them.
    // `producto` is the window's product in hand, left on the last line a quotation gave.
    TomaDocumentosVenta(const ControlesVenta &controles, QWidget &ventana,
                        Boton_Imagen *cotizaciones, Boton_Imagen *procedimientos,
                        const BuffersVenta &buffers, Formulario_Documento::Producto &producto,
                        Venta venta);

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
    Formulario_Documento::Producto &m_producto;
    Venta m_venta;

    ListaDocumentosCliente *m_cotizaciones = nullptr;
    Busqueda_Procedimiento *Frame_Procedimientos = nullptr;
};
