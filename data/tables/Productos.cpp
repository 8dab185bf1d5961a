#include "Productos.h"

// ---- what the purchases and the management reports read and change of the products

#include "Compartidos.h"
#include "EnBloque.h"
#include "Modulo_Abrir.h"
#include "ProductoPorCodigo.h"
#include "RecordsetModel.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>

namespace Productos {

void abrirPorDescripcion(RecordsetModel &grid, const QString &patron,
                         const QString &patronMayusculas)
{
    grid.abrir(Compartidos::aux1(), Modulo_Abrir::Conexion,
               QStringLiteral("select cod_producto, descripcion, precio from productos where "
                              "descripcion like ? escape '!' or descripcion like ? escape '!' "
                              "order by descripcion asc"),
               {patron, patronMayusculas});
}

void abrirPorGrupo(RecordsetModel &grid, const QString &grupo)
{
    grid.abrir(Compartidos::aux1(), Modulo_Abrir::Conexion,
               QStringLiteral("select p.cod_producto, p.descripcion, p.precio from productos p, "
                              "categoria c where p.cod_categoria=c.cod_categoria and "
                              "c.categoria=? order by p.nombre_producto asc"),
               {grupo});
}

std::optional<QString> descripcionDeCodigo(const QString &codigo)
{
    const RecordsetPtr p = ProductoPorCodigo::leer(
        QStringLiteral("select cod_producto, descripcion from productos where cod_producto = ?"),
        codigo);
    if (!p)
        return std::nullopt;
    return RecordsetModel::cellText(p->field(QStringLiteral("descripcion")));
}

std::array<double, 4> margenesDePrecio()
{
    RecordsetPtr config = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion, QStringLiteral("select p1,p2,p3,p4 from configuracion"));
    std::array<double, 4> p{0, 0, 0, 0};
    if (!config->eof())
        for (int i = 0; i < 4; ++i) {
            const QVariant v = config->field(QStringLiteral("p%1").arg(i + 1));
            p[size_t(i)] = v.isNull() ? 0.0 : v.toDouble();
        }
    return p;
}

void recibirDeCompra(const QVariant &codigo, double cantidad, double costo,
                     const std::array<double, 4> &precios,
                     const std::array<double, 4> &preciosConIva)
{
    QVariantList valores{cantidad, costo};
    for (double n : precios)
        valores << n;
    for (double n : preciosConIva)
        valores << n;
    valores << codigo;
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("update productos set cantidad=coalesce(cantidad,0)+?, costo=?, "
                       "precio=?, precio1=?, precio2=?, precio3=?, preciofinal=?, "
                       "preciofinal2=?, preciofinal3=?, preciofinal4=? where "
                       "cod_producto=?"),
        valores);
}

void devolverDeCompra(const QVariant &codigo, double cantidad)
{
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("update productos set cantidad=coalesce(cantidad,0)-? where cod_producto=?"),
        {cantidad, codigo});
}

std::optional<ExistenciaYTipo> existenciaYTipo(const QVariant &codigo)
{
    RecordsetPtr producto = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select cantidad, id_tipoproducto from productos where cod_producto=?"),
        {codigo});
    if (producto->eof())
        return std::nullopt;
    return ExistenciaYTipo{producto->field(QStringLiteral("cantidad")),
                           producto->field(QStringLiteral("id_tipoproducto")).toInt()};
}

QStringList nombresDeServicios()
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select nombre_producto from productos where id_tipoproducto = 2 "
                       "order by nombre_producto, cod_producto"));
    QStringList nombres;
    for (; !r->eof(); r->moveNext())
        nombres << r->field(0).toString();
    return nombres;
}

QStringList nombresDeGrupo(double codCategoria)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select nombre_producto from productos where cod_categoria = ? "
                       "order by nombre_producto, cod_producto"),
        {codCategoria});
    QStringList lista;
    for (; !r->eof(); r->moveNext())
        lista << r->field(0).toString();
    return lista;
}

std::optional<QString> descripcionDeNombre(const QString &nombre)
{
    // Of two products of one name the last read is taken.
    std::optional<QString> encontrada;
    RecordsetPtr r =
        Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                               QStringLiteral("select nombre_producto, descripcion from productos "
                                              "where nombre_producto = ? order by cod_producto"),
                               {nombre});
    for (; !r->eof(); r->moveNext())
        if (r->field(0).toString() == nombre)
            encontrada = r->field(1).toString();
    return encontrada;
}

} // namespace Productos

namespace Productos {

void bajarExistencias(const QMap<QString, qint64> &milesimasPorCodigo)
{
    const QStringList codigos = milesimasPorCodigo.keys();
    for (qsizetype desde = 0; desde < codigos.size(); desde += EnBloque::filasPorSentencia) {
        const qsizetype n = std::min(EnBloque::filasPorSentencia, codigos.size() - desde);
        // The column compares each code exactly (its collation is binary).
        QString casos;
        QVariantList valores, claves;
        for (qsizetype i = desde; i < desde + n; ++i) {
            casos += QStringLiteral(" when ? then ?");
            valores << codigos[i] << milesimasPorCodigo.value(codigos[i]);
            claves << codigos[i];
        }
        Modulo_Abrir::ejecutar(
            Modulo_Abrir::Conexion,
            QStringLiteral("update productos set cantidad = cantidad - (case cod_producto%1 "
                           "else 0 end) / 1000 where cod_producto in (%2) and "
                           "id_tipoproducto = 1")
                .arg(casos, EnBloque::marcas(1, n).mid(1).chopped(1)),
            valores + claves);
    }
}

std::optional<TipoYPorcentajes> tipoYPorcentajes(const QString &codigo)
{
    RecordsetPtr producto = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select id_tipoproducto, porcentaje, porcentajeb, porcentajec "
                       "from productos where cod_producto=? limit 1"),
        {codigo});
    if (producto->eof())
        return std::nullopt;
    TipoYPorcentajes t;
    t.idTipoProducto = producto->field(QStringLiteral("id_tipoproducto")).toInt();
    t.porcentaje = producto->field(QStringLiteral("porcentaje")).toDouble();
    t.porcentajeb = producto->field(QStringLiteral("porcentajeb")).toDouble();
    t.porcentajec = producto->field(QStringLiteral("porcentajec")).toDouble();
    return t;
}

} // namespace Productos
