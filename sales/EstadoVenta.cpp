/*
 * Keeps the shared state of one sale over a Documento, either borrowed or its own, and relays that
 * document's number changes as its own signal.
 */
#include "EstadoVenta.h"

#include "BuffersVenta.h"

EstadoVenta::EstadoVenta(Documento &documento) : m_documento(documento)
{
    connect(&m_documento, &Documento::numeroCambiado, this, &EstadoVenta::numeroCambiado);
}

// m_propio is declared before m_documento, so the document exists when the reference binds to it.
EstadoVenta::EstadoVenta()
    : m_propio(std::make_unique<Documento>(BufferDocumento())), m_documento(*m_propio)
{
    connect(&m_documento, &Documento::numeroCambiado, this, &EstadoVenta::numeroCambiado);
}

bool EstadoVenta::guardadaYa(const BuffersVenta &buffers)
{
    // Once true, the flag is kept and the buffers are not read again.
    if (!m_guardada)
        m_guardada = buffers.guardada().has_value();
    return m_guardada;
}

AceptacionVenta::Entrada EstadoVenta::entrada(const BuffersVenta &buffers, int idUsuario) const
{
    AceptacionVenta::Entrada e;
    buffers.llenarEntrada(e);
    e.cliente = m_documento.cliente();
    e.agrupar = m_agrupar;
    e.idUsuario = idUsuario;
    e.tipoPrecio = m_documento.tipoPrecio();
    e.porIva = m_documento.porIva();
    return e;
}
