#include "ProductosDatos.h"

#include "ConfiguracionDatos.h"
#include "Modulo_Abrir.h"
#include "ProductoPorCodigo.h"
#include "Transaccion.h"

#include <QDate>

using namespace Modulo_Abrir;

namespace ProductosDatos {

namespace {

const QString columnasEscritas = QStringLiteral(
    "nombre_producto, descripcion, costo, cantidad, cantidad_min, exento, precio, precio1, "
    "precio2, precio3, preciofinal, preciofinal2, preciofinal3, preciofinal4, cod_categoria, foto, "
    "garantia, id_tipoproducto, porcentaje, porcentajeb, porcentajec, ciclico, id_proveedor");

// The values of columnasEscritas, in its order.
QVariantList valores(const Producto &p)
{
    QVariantList v{p.nombre, p.descripcion, p.costo};
    v << p.cantidad << p.cantidadMin << p.exento;
    for (int k : {1, 3, 5, 7, 0, 2, 4, 6}) // precio … precio3, preciofinal … preciofinal4
        v << p.precios[size_t(k)];
    v << p.categoria << p.foto << p.garantia << p.tipo << p.porcentajes[0] << p.porcentajes[1]
      << p.porcentajes[2] << p.ciclico << p.proveedor;
    return v;
}

// The walk's order and its reverse.
const QString porNombre = QStringLiteral(" order by nombre_producto, cod_producto limit 1");
const QString alReves = QStringLiteral(" order by nombre_producto desc, cod_producto desc limit 1");

bool almacenable(const Producto &p)
{
    return !p.tipo.isNull() && p.tipo.toInt() == 1;
}

void asentar(const QString &codigo, double cantidad, double total, double costo)
{
    // A stock-in row of the journal; a decrease is one with a negative quantity.
    ejecutar(Conexion,
             QStringLiteral("insert into inventario_fiscal (cod_producto, entrada, salida, "
                            "cantidad, total, fecha, costo) values (?, 'X', '', ?, ?, ?, ?)"),
             {codigo, cantidad, total, QDate::currentDate(), costo});
}

} // namespace

void guardar(const Producto &p)
{
    Transaccion t(Conexion);
    QVariantList v{p.codigo};
    v << valores(p);
    ejecutar(Conexion,
             QStringLiteral("insert into productos (cod_producto, %1) values (?%2)")
                 .arg(columnasEscritas, QStringLiteral(", ?").repeated(23)),
             v);
    if (almacenable(p) && p.cantidad != 0)
        asentar(p.codigo, p.cantidad, p.cantidad, p.costo);
    t.commit();
}

bool modificar(const QString &codigo, const Producto &p, double cambio)
{
    Transaccion t(Conexion);
    const RecordsetPtr actual =
        ejecutar(Conexion,
                 QStringLiteral("select cantidad from productos where cod_producto = ? for update"),
                 {codigo});
    if (actual->eof())
        return false;
    const double antes = actual->field(QStringLiteral("cantidad")).toDouble();
    QString sets = columnasEscritas;
    sets.replace(QStringLiteral(", "), QStringLiteral(" = ?, ")).append(QStringLiteral(" = ?"));
    sets.replace(QStringLiteral("cantidad = ?,"),
                 QStringLiteral("cantidad = coalesce(cantidad, 0) + ?,"));
    QVariantList v = valores(p);
    v[3] = cambio;
    v << codigo;
    ejecutar(Conexion, QStringLiteral("update productos set %1 where cod_producto = ?").arg(sets),
             v);
    if (cambio != 0 && almacenable(p))
        asentar(codigo, cambio, antes + cambio, p.costo);
    t.commit();
    return true;
}

bool eliminar(const QString &codigo)
{
    return ejecutar(Conexion, QStringLiteral("delete from productos where cod_producto = ?"),
                    {codigo})
               ->rowsAffected() > 0;
}

std::optional<QVariant> stock(const QString &codigo)
{
    const RecordsetPtr actual =
        ejecutar(Conexion, QStringLiteral("select cantidad from productos where cod_producto = ?"),
                 {codigo});
    if (actual->eof())
        return std::nullopt;
    return actual->field(QStringLiteral("cantidad"));
}

namespace {
const char *const columnasPorcentaje[4] = {"p1", "p2", "p3", "p4"};
}

void guardarPorcentaje(int indice, double valor)
{
    ejecutar(Conexion,
             QStringLiteral("update configuracion set %1 = ?")
                 .arg(QLatin1String(columnasPorcentaje[indice])),
             {valor});
}

std::optional<std::array<QVariant, 4>> porcentajes()
{
    QStringList columnas;
    for (const char *c : columnasPorcentaje)
        columnas << QString::fromLatin1(c);
    const QVariantList v = ConfiguracionDatos::leer(columnas);
    if (v.isEmpty())
        return std::nullopt;
    return std::array<QVariant, 4>{v[0], v[1], v[2], v[3]};
}

RecordsetPtr leer(const QString &codigo)
{
    return ProductoPorCodigo::leer(QStringLiteral("select * from productos where cod_producto = ?"),
                                   codigo);
}

bool hayProductos()
{
    return !ejecutar(Conexion, QStringLiteral("select 1 from productos limit 1"))->eof();
}

RecordsetPtr extremo(bool primero, int saltar)
{
    RecordsetPtr r = ejecutar(
        Conexion, QStringLiteral("select * from productos") + (primero ? porNombre : alReves) +
                      (saltar > 0 ? QStringLiteral(" offset %1").arg(saltar) : QString()));
    return r->eof() ? nullptr : r;
}

RecordsetPtr vecino(const Lugar &lugar, bool despues)
{
    const auto &[nombre, codigo] = lugar;
    // Names sort nulls first.
    QString donde;
    QVariantList valores;
    if (nombre.isNull()) {
        donde = despues ? QStringLiteral("(nombre_producto is null and cod_producto > ?) or "
                                         "nombre_producto is not null")
                        : QStringLiteral("nombre_producto is null and cod_producto < ?");
        valores = {codigo};
    } else {
        donde = despues ? QStringLiteral("nombre_producto > ? or (nombre_producto = ? and "
                                         "cod_producto > ?)")
                        : QStringLiteral("nombre_producto < ? or (nombre_producto = ? and "
                                         "cod_producto < ?) or nombre_producto is null");
        valores = {nombre, nombre, codigo};
    }
    RecordsetPtr r = ejecutar(Conexion,
                              QStringLiteral("select * from productos where ") + donde +
                                  (despues ? porNombre : alReves),
                              valores);
    return r->eof() ? nullptr : r;
}

} // namespace ProductosDatos
