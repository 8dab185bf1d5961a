/*
 * Decides whether "Nueva Factura" may discard the sale in progress, telling the clerk's own click
 * from a press made by code. The event filter sees the mouse release before the button does and
 * sets a flag that admite uses up; a press without that release is asked about when lines exist. A
 * refusal is kept until admiteEntrega reads it, once.
 */
#include "PedidoNuevaVenta.h"

#include "Boton_Imagen.h"
#include "BuffersVenta.h"
#include "Mensajes.h"

#include <QMouseEvent>

PedidoNuevaVenta::PedidoNuevaVenta(Boton_Imagen *nueva, const BuffersVenta &buffers)
    : m_nueva(nueva), m_buffers(buffers)
{
    m_nueva->installEventFilter(this);
}

bool PedidoNuevaVenta::admite(bool guardada)
{
    const bool propio = std::exchange(m_clicPropio, false);
    m_rechazoExterno = false;
    // Another window (the waiting list) pressing "Nueva Factura" never drops
    // a sale being entered without asking; a stored sale is no such sale.
    if (propio || guardada)
        return true;
    if (m_buffers.cuentaLineas() > 0 &&
        Mensajes::MsgBox(
            QStringLiteral("La factura en curso tiene productos sin facturar. ¿Desea descartarla?"),
            Mensajes::vbQuestion + Mensajes::vbYesNo,
            QStringLiteral("Facturación")) != Mensajes::vbYes) {
        m_rechazoExterno = true;
        return false;
    }
    return true;
}

bool PedidoNuevaVenta::admiteEntrega()
{
    return !std::exchange(m_rechazoExterno, false);
}

bool PedidoNuevaVenta::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nueva && event->type() == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(event);
        // A release outside the button, or of another mouse button, is no click and clears the
        // flag.
        m_clicPropio =
            m->button() == Qt::LeftButton && m_nueva->rect().contains(m->position().toPoint());
    }
    // Never consumes the event, so the button still gets its release and emits its click.
    return false;
}
