#pragma once

#include "AceptacionVenta.h"
#include "Documento.h"

#include <QObject>
#include <QString>
#include <memory>

class BuffersVenta;

// The sale in hand as the sales window and its frames share it, without a widget: the sale's
// part of its document (Documento: the invoice's number shown, the customer as his boxes hold
// him, the last cheque entered, the price level and the rate), the grouping of materials and
// medicines, whether the sale shown is stored, and the last invoice accepted. Each frame writes
// what it owns and reads what the others wrote; the window shows the number as it changes. The
// acceptance's input is built from it, its document and the buffers.
class EstadoVenta : public QObject
{
    Q_OBJECT
public:
    // The state of the sale that `documento` holds.
    explicit EstadoVenta(Documento &documento);
    // A sale of a document of its own (no window shows it).
    EstadoVenta();

    Documento &documento() { return m_documento; }
    const Documento &documento() const { return m_documento; }

    // A cheque's number as typed (leading zeros kept; "0": none) and its bank.
    using Cheque = Documento::Cheque;

    // The number of the invoice being built, as shown (0 before "Nueva Factura"); a stored
    // one's once accepted.
    qint64 numero() const { return m_documento.numero(); }
    void ponerNumero(qint64 numero) { m_documento.ponerNumero(numero); }

    const AceptacionVenta::Cliente &cliente() const { return m_documento.cliente(); }
    void ponerCliente(const AceptacionVenta::Cliente &cliente)
    {
        m_documento.ponerCliente(cliente);
    }

    // The last cheque entered; forgotten once it went on a stored sale's lines.
    const Cheque &cheque() const { return m_documento.cheque(); }
    void ponerCheque(const QString &numero, const QString &banco)
    {
        m_documento.ponerCheque(numero, banco);
    }
    void olvidarCheque() { m_documento.olvidarCheque(); }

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

    // The acceptance's input: what the buffers hold, with this sale's customer, grouping, price
    // level and rate, taken by user `idUsuario`. Raises DbError.
    AceptacionVenta::Entrada entrada(const BuffersVenta &buffers, int idUsuario) const;

signals:
    void numeroCambiado(qint64 numero);

private:
    std::unique_ptr<Documento> m_propio; // the document of a state without a window
    Documento &m_documento;
    bool m_agrupar = false;
    bool m_guardada = false;
    int m_ultimaFactura = 0;
};
