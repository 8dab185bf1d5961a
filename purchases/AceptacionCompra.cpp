#include "AceptacionCompra.h"

#include "Compras.h"
#include "DbError.h"
#include "InventarioFiscal.h"
#include "Modulo_Abrir.h"
#include "Productos.h"
#include "Transaccion.h"

#include <array>

using Modulo_Abrir::Conexion;

const QString AceptacionCompra::textoDuplicada =
    QStringLiteral(" El número del factura ya exíste en otro registro");

namespace {

Rechazo duplicada()
{
    return {AceptacionCompra::textoDuplicada, Rechazo::Caja::Critica,
            QStringLiteral("Información")};
}

} // namespace

AceptacionCompra::AceptacionCompra(Entrada entrada) : m_e(std::move(entrada)) {}

Resultado<void> AceptacionCompra::guardar() const
{
    Transaccion t(Conexion);
    // Asked of the server, inside the save: a purchase stored at another workstation a moment
    // ago counts.
    if (Compras::facturaGuardada(m_e.numero, m_e.proveedor))
        return duplicada();
    if (m_e.numero.isEmpty() || m_e.proveedor.isEmpty())
        return Rechazo{QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte"),
                       Rechazo::Caja::Critica, QStringLiteral("Informacion del Sistema")};
    const QString clave = m_e.numero + '-' + m_e.proveedor;
    try {
        Compras::agregarCompra(clave, m_e.numero, m_e.proveedor, m_e.fecha, m_e.condicion,
                               m_e.vigencia);
    } catch (const DbError &e) {
        if (e.number() != 1062) // the key taken meanwhile: the same duplicate
            throw;
        return duplicada();
    }
    const std::array<double, 4> p = Productos::margenesDePrecio();
    const double iva = m_e.porIva();
    for (const BufferCompras::Leida &l : m_e.lineas) {
        Compras::agregarLineaCompra(clave, l);
        // Level 1 is the cost plus its margin; levels 2 to 4 are each taken off level 1, and
        // each has its price with VAT.
        const double n1 = l.costo + l.costo * p[0] / 100;
        const std::array<double, 4> niveles{n1, n1 - n1 * p[1] / 100, n1 - n1 * p[2] / 100,
                                            n1 - n1 * p[3] / 100};
        std::array<double, 4> conIva{};
        for (size_t i = 0; i < niveles.size(); ++i)
            conIva[i] = niveles[i] + niveles[i] * iva / 100;
        // The stock moves by the quantity, so a sale made meanwhile elsewhere stays counted.
        Productos::recibirDeCompra(l.cod_producto, l.cantidad, l.costo, niveles, conIva);
        const std::optional<Productos::ExistenciaYTipo> producto =
            Productos::existenciaYTipo(l.cod_producto);
        if (producto && producto->id_tipoproducto == 1)
            InventarioFiscal::entrada(l.cod_producto, l.cantidad, producto->cantidad,
                                      QDate::currentDate(), l.costo);
    }
    m_e.buffer.vaciar();
    t.commit();
    return {};
}

void AceptacionCompra::eliminar(const QString &clave)
{
    Transaccion t(Conexion);
    for (const Compras::LineaGuardada &l : Compras::lineasGuardadas(clave)) {
        Productos::devolverDeCompra(l.cod_producto, l.cantidad);
        const std::optional<Productos::ExistenciaYTipo> producto =
            Productos::existenciaYTipo(l.cod_producto);
        // The stock taken back is a movement of the journal like any other.
        if (producto && producto->id_tipoproducto == 1)
            InventarioFiscal::entrada(l.cod_producto, -l.cantidad, producto->cantidad,
                                      QDate::currentDate(), l.precio);
    }
    if (Compras::borrarCompra(clave) < 1)
        throw DbError::filaNoEncontrada();
    Compras::borrarLineasCompra(clave);
    t.commit();
}
