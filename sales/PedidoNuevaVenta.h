#pragma once

#include "Guarded.h"

#include <QObject>

class BuffersVenta;
class Boton_Imagen;

// Whether "Nueva Factura" may drop the sale in progress. A click of the clerk's own on the
// button always may; a press by another window (the waiting list, through the window
// registry) asks first when the sale has lines, and when the clerk keeps it, that window's
// following hand-over of an animal ("Fac") is ignored.
class PedidoNuevaVenta : public Guarded<QObject>
{
    Q_OBJECT
public:
    PedidoNuevaVenta(Boton_Imagen *nueva, const BuffersVenta &buffers);

    // At "Nueva Factura": whether the sale starts anew; a stored sale (`guardada`) is no sale
    // in progress. Raises DbError, and then it does not.
    bool admite(bool guardada);
    // At "Fac": false once after the clerk kept his sale.
    bool admiteEntrega();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Boton_Imagen *m_nueva;
    const BuffersVenta &m_buffers;
    // Set when the mouse released on "Nueva Factura": a click of the clerk's
    // own, not a press from another window.
    bool m_clicPropio = false;
    // The clerk refused to drop the sale when another window pressed "Nueva
    // Factura": that window's following hand-over of an animal is ignored.
    bool m_rechazoExterno = false;
};
