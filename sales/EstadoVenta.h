#pragma once

#include "AceptacionVenta.h"

#include <QObject>
#include <QString>

class BuffersVenta;

// The sale in hand as the sales window and its frames share it, without a widget: the
// invoice's number shown, the customer as his boxes hold him, the last cheque entered, the
// grouping of materials and medicines, whether the sale shown is stored, and the last invoice
// accepted. Each frame writes what it owns and reads what the others wrote; the window shows
// the number as it changes. The acceptance's input is built from it and the buffers.
class EstadoVenta : public QObject
{
    Q_OBJECT
public:
    // A cheque's number as typed (leading zeros kept; "0": none) and its bank.
    struct Cheque
    {
        QString numero = QStringLiteral("0");
        QString banco;
    };

    // The number of the invoice being built, as shown (0 before "Nueva Factura"); a stored
    // one's once accepted.
    qint64 numero() const { return m_numero; }
    void ponerNumero(qint64 numero);

    const AceptacionVenta::Cliente &cliente() const { return m_cliente; }
    void ponerCliente(const AceptacionVenta::Cliente &cliente) { m_cliente = cliente; }

    // The last cheque entered; forgotten once it went on a stored sale's lines.
    const Cheque &cheque() const { return m_cheque; }
    void ponerCheque(const QString &numero, const QString &banco) { m_cheque = {numero, banco}; }
    void olvidarCheque() { m_cheque = {}; }

    bool agrupar() const { return m_agrupar; }
    void ponerAgrupar(bool agrupar) { m_agrupar = agrupar; }

    // The sale shown is stored, as an invoice or as a pending invoice: its buffers stay
    // until "Nueva Factura", and it is never stored twice.
    bool guardada() const { return m_guardada; }
    void ponerGuardada(bool guardada) { m_guardada = guardada; }
    // Stored, as marked or as the lines' stamp says (the window was closed after the
    // store). Raises DbError.
    bool guardadaYa(const BuffersVenta &buffers);

    // The last invoice accepted (0 before any).
    int ultimaFactura() const { return m_ultimaFactura; }
    void ponerUltimaFactura(int numero) { m_ultimaFactura = numero; }

    // The acceptance's input: what the buffers hold, with this sale's customer and grouping,
    // taken by user `idUsuario` at price level `tipoPrecio` and `porIva` percent of VAT.
    // Raises DbError.
    AceptacionVenta::Entrada entrada(const BuffersVenta &buffers, int idUsuario, int tipoPrecio,
                                     double porIva) const;

signals:
    void numeroCambiado(qint64 numero);

private:
    qint64 m_numero = 0;
    AceptacionVenta::Cliente m_cliente;
    Cheque m_cheque;
    bool m_agrupar = false;
    bool m_guardada = false;
    int m_ultimaFactura = 0;
};
