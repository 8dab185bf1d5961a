/*
 * Keeps a workstation's purchase lines on the server by handing each call to the Compras queries
 * with the workstation's identity. The object holds no data of its own, so copies of it work on
 * the same lines. Only taking over a stored purchase joins several statements, and so opens a
 * transaction.
 */
#include "BufferCompras.h"

#include "Compras.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "Transaccion.h"

namespace {

// The identity is read at each statement: the settings file may name the workstation anew.
QString estacion()
{
    return WorkstationSettings::identidadEstacion();
}

} // namespace

void BufferCompras::mostrar(RecordsetModel &grid) const
{
    Compras::mostrarBuffer(grid, estacion());
}

BufferCompras::Rangos BufferCompras::rangos()
{
    auto rango = [](const char *columna) {
        return Esquema::rango(Modulo_Abrir::Conexion, QStringLiteral("temp_compras"),
                              QString::fromLatin1(columna));
    };
    Rangos r;
    r.costo = rango("costo");
    r.cantidad = rango("cantidad");
    r.subtotal = rango("subtotal");
    return r;
}

BufferCompras::Sumas BufferCompras::sumas() const
{
    // A sum of -5 reads 0, as does one that is not a number, since the comparison fails for both.
    auto suma = [](const char *exento) {
        const double v = Compras::sumaBuffer(QString::fromLatin1(exento), estacion());
        return v > 0 ? v : 0.0;
    };
    Sumas s;
    s.gravado = suma("NO");
    s.exento = suma("SI");
    return s;
}

QList<BufferCompras::Leida> BufferCompras::lineas() const
{
    return Compras::lineasBuffer(estacion());
}

void BufferCompras::agregar(const Linea &l) const
{
    Compras::agregarAlBuffer(l, estacion());
}

std::optional<BufferCompras::Compra> BufferCompras::pendiente() const
{
    return Compras::cabeceraBuffer(estacion());
}

void BufferCompras::vaciar() const
{
    Compras::vaciarBuffer(estacion());
}

std::optional<BufferCompras::Compra> BufferCompras::tomarCompra(const QString &clave) const
{
    // Opened before the emptying, so that a failure while reading or copying brings the old lines
    // back.
    Transaccion t(Modulo_Abrir::Conexion);
    vaciar();
    // Read from the server: the shared copy of the purchases may be older than this one.
    const std::optional<Compra> compra = Compras::cabeceraGuardada(clave);
    // Committed on this path too: leaving without it would undo the emptying.
    if (!compra) {
        t.commit();
        return std::nullopt;
    }
    Compras::copiarAlBuffer(*compra, estacion(), clave);
    t.commit();
    return compra;
}
