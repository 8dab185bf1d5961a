#include "EstadoVenta.h"

#include "BuffersVenta.h"

void EstadoVenta::ponerNumero(qint64 numero)
{
    m_numero = numero;
    emit numeroCambiado(numero);
}

bool EstadoVenta::guardadaYa(const BuffersVenta &buffers)
{
    if (!m_guardada)
        m_guardada = buffers.guardada().has_value();
    return m_guardada;
}

AceptacionVenta::Entrada EstadoVenta::entrada(const BuffersVenta &buffers, int idUsuario,
                                              int tipoPrecio, double porIva) const
{
    AceptacionVenta::Entrada e;
    buffers.llenarEntrada(e);
    e.cliente = m_cliente;
    e.agrupar = m_agrupar;
    e.idUsuario = idUsuario;
    e.tipoPrecio = tipoPrecio;
    e.porIva = porIva;
    return e;
}
