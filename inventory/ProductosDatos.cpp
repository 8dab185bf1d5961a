/*
 * Stands between the product window and the tables, mostly passing calls on to Productos and the
 * settings. guardar and modificar do more: each opens a transaction, writes the product, adds a
 * stock-journal row when one is due, and commits last.
 */
#include "ProductosDatos.h"

#include "Configuracion.h"
#include "ConfiguracionDatos.h"
#include "InventarioFiscal.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

#include <QDate>

using namespace Modulo_Abrir;

namespace ProductosDatos {

namespace {

// Only type 1 is journalled; a product without a type is not.
bool almacenable(const Producto &p)
{
    return !p.tipo.isNull() && p.tipo.toInt() == 1;
}

} // namespace

void guardar(const Producto &p)
{
    Transaccion t(Conexion);
    Productos::insertar(p);
    // The opening quantity is passed twice, as the movement and as the resulting stock.
    if (almacenable(p) && p.cantidad != 0)
        InventarioFiscal::entrada(p.codigo, p.cantidad, p.cantidad, QDate::currentDate(), p.costo);
    t.commit();
}

bool modificar(const QString &codigo, const Producto &p, double cambio)
{
    Transaccion t(Conexion);
    // Read before the update, which moves the stock: with 10 stored and a cambio of -3, the
    // journal gets -3 and 7.
    const std::optional<double> antes = Productos::stockBloqueado(codigo);
    if (!antes)
        return false;
    Productos::actualizar(codigo, p, cambio);
    if (cambio != 0 && almacenable(p))
        InventarioFiscal::entrada(codigo, cambio, *antes + cambio, QDate::currentDate(), p.costo);
    t.commit();
    return true;
}

bool eliminar(const QString &codigo)
{
    return Productos::eliminar(codigo);
}

std::optional<QVariant> stock(const QString &codigo)
{
    return Productos::stock(codigo);
}

void guardarPorcentaje(int indice, double valor)
{
    Configuracion::guardarPorcentaje(indice, valor);
}

std::optional<std::array<QVariant, 4>> porcentajes()
{
    const QVariantList v = ConfiguracionDatos::leer(Configuracion::columnasPorcentaje());
    // No settings row gives an empty list, which must not be indexed.
    if (v.isEmpty())
        return std::nullopt;
    return std::array<QVariant, 4>{v[0], v[1], v[2], v[3]};
}

RecordsetPtr leer(const QString &codigo)
{
    return Productos::leer(codigo);
}

bool hayProductos()
{
    return Productos::hayProductos();
}

RecordsetPtr extremo(bool primero, int saltar)
{
    return Productos::extremo(primero, saltar);
}

RecordsetPtr vecino(const Lugar &lugar, bool despues)
{
    return Productos::vecino(lugar, despues);
}

} // namespace ProductosDatos
