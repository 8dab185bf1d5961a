#include "InventarioDatos.h"
#include "Compartidos.h"

#include "Cajas.h"
#include "DbError.h"
#include "EscrituraRegistro.h"
#include "Modulo_Abrir.h"
#include "ProductoPorCodigo.h"
#include "RecordsetModel.h"
#include "Transaccion.h"
#include "VersionEsquema.h"

using namespace Modulo_Abrir;

namespace InventarioDatos {

void listarGrupos(RecordsetModel &grid, const std::optional<QString> &clase)
{
    QString sql = QStringLiteral(
        "SELECT categoria AS GRUPO, grupo as CATEGORIA, porcentaje FROM categoria c, grupos g "
        "WHERE c.id_grupo=g.id_grupo");
    QVariantList valores;
    if (clase) {
        sql += QStringLiteral(" and g.grupo like ? escape '!'");
        valores << Cajas::patronEmpieza(*clase);
    }
    grid.abrir(Compartidos::general(), Conexion, sql, valores);
}

qint64 contarProductosDelGrupo(const QVariant &codCategoria)
{
    return EscrituraRegistro::contar(
        QStringLiteral("select count(*) from productos where cod_categoria = ?"), codCategoria);
}

qint64 contarProductosDelProveedor(const QVariant &idProveedor)
{
    return EscrituraRegistro::contar(
        QStringLiteral("select count(*) from productos where id_proveedor = ?"), idProveedor);
}

qint64 contarComprasDelProveedor(const QVariant &idProveedor)
{
    return EscrituraRegistro::contar(
        QStringLiteral("select count(*) from proveedores p where p.id_proveedor = ? and (exists "
                       "(select 1 from compras c where c.cod_proveedor = p.cod_proveedor) or "
                       "exists (select 1 from libro_compras l where l.id_proveedor = "
                       "p.id_proveedor))"),
        idProveedor);
}

RecordsetPtr consultaDePrecio(const QString &codigo)
{
    return ProductoPorCodigo::leer(
        QStringLiteral("select cod_producto, nombre_producto, descripcion, precio, exento, "
                       "cantidad, foto from productos where cod_producto = ?"),
        codigo);
}

const QString noModificado = QStringLiteral(
    " No se puede modificar el registro en este momento sino realiza ningún cambio ");

std::optional<double> leerIva()
{
    Abrir(QStringLiteral("iva"));
    const RecordsetPtr iva = Compartidos::iva();
    if (!iva->isOpen() || iva->eof())
        return std::nullopt;
    const QVariant v = iva->field(QStringLiteral("por_iva"));
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

Resultado<void> guardarIva(double porcentaje)
{
    const RecordsetPtr iva = Compartidos::iva();
    if (!iva->isOpen() || iva->recordCount() == 0)
        return Rechazo{noModificado};
    Transaccion t(Conexion);
    iva->moveFirst();
    try {
        iva->setField(QStringLiteral("por_iva"), porcentaje);
        iva->update();
    } catch (const DbError &e) {
        iva->cancelUpdate();
        // The row is not as this workstation read it: another one stored a
        // rate since. Nothing was written.
        if (e.esFilaNoEncontrada())
            return Rechazo{noModificado};
        throw;
    }
    try {
        t.commit();
    } catch (const DbError &) {
        // The copy holds a rate the server may not: it is read again.
        abrirAlUsar(QStringLiteral("iva"));
        throw;
    }
    return {};
}

RecordsetPtr leerPrecios()
{
    RecordsetPtr &precios = Compartidos::precios();
    precios = nuevo(Conexion); // closed until the read below has come back
    precios = ejecutar(Conexion, QStringLiteral("select * from precios"));
    return precios;
}

std::optional<NombresPrecios> nombresPrecios()
{
    const RecordsetPtr precios = leerPrecios();
    if (precios->eof())
        return std::nullopt;
    NombresPrecios p;
    for (int i = 0; i < 3; ++i)
        p.nombres[size_t(i)] =
            RecordsetModel::cellText(precios->field(QStringLiteral("nombre%1").arg(i + 1)));
    p.opcion = precios->field(QStringLiteral("opcion")).toInt();
    return p;
}

Resultado<void> guardarPrecios(const std::array<QString, 3> &nombres, int opcion)
{
    {
        Transaccion t(Conexion);
        const RecordsetPtr r = ejecutar(
            Conexion,
            QStringLiteral(
                "update precios set nombre1 = ?, nombre2 = ?, nombre3 = ?, opcion = ? limit 1"),
            {nombres[0], nombres[1], nombres[2], opcion});
        if (r->rowsAffected() <= 0)
            return Rechazo{noModificado};
        t.commit();
    }
    // Whoever reads the shared copy next reads what was stored.
    abrirAlUsar(QStringLiteral("precios"));
    return {};
}

namespace {

ModeloPaginas::Consulta consultaProductos(const QStringList &columnas, const QString &orden)
{
    QStringList claves{QStringLiteral("cod_producto")};
    if (!orden.isEmpty())
        claves.prepend(orden);
    return {QStringLiteral("select ") + columnas.join(u',') + QStringLiteral(" from productos"),
            {},
            claves};
}

ModeloPaginas::Consulta consultaDelGrupo(const QStringList &columnas, const QString &grupo)
{
    QStringList c;
    for (const QString &k : columnas)
        c << QStringLiteral("p.") + k;
    return {
        QStringLiteral("select ") + c.join(u',') +
            QStringLiteral(" from productos p, categoria c where p.cod_categoria=c.cod_categoria "
                           "and c.categoria like ? escape '!'"),
        {Cajas::escaparLike(grupo)},
        {QStringLiteral("nombre_producto"), QStringLiteral("cod_producto")}};
}

ModeloPaginas::Consulta consultaConPalabra(const QStringList &columnas, const QString &palabra,
                                           bool vacioEsTodo)
{
    ModeloPaginas::Consulta consulta = consultaProductos(columnas, QStringLiteral("descripcion"));
    if (!palabra.isEmpty() || !vacioEsTodo) {
        consulta.sentencia += QStringLiteral(" where descripcion like ? escape '!' or "
                                             "descripcion like ? escape '!'");
        consulta.valores = {Cajas::patronContiene(palabra),
                            Cajas::patronContiene(palabra.toUpper())};
    }
    return consulta;
}

ModeloPaginas::Consulta consultaMovimientos(const QDate &desde, const QDate &hasta)
{
    const QString columnas = QStringLiteral(
        "select i.cantidad as CANTIDAD, i.entrada as ENTRADA, i.salida as SALIDA, "
        "coalesce(p.nombre_producto, i.cod_producto) as CONCEPTO, i.total as TOTAL, i.costo as "
        "COSTO, i.fecha as FECHA");
    const QString desdeDiario =
        QStringLiteral(" from inventario_fiscal i force index (ix_inventario_fiscal_fecha) left "
                       "join productos p on p.cod_producto = i.cod_producto where i.fecha between "
                       "? and ?");
    if (!VersionEsquema::alDia())
        return {columnas + desdeDiario + QStringLiteral(" order by i.fecha"), {desde, hasta}, {}};
    return {columnas + QStringLiteral(", i.id_movimiento") + desdeDiario,
            {desde, hasta},
            {QStringLiteral("FECHA"), QStringLiteral("id_movimiento")}};
}

} // namespace

void listaProductos(ModeloPaginas &modelo, const QStringList &columnas, const QString &orden)
{
    modelo.abrir(consultaProductos(columnas, orden));
}

void listaDelGrupo(ModeloPaginas &modelo, const QStringList &columnas, const QString &grupo)
{
    modelo.abrir(consultaDelGrupo(columnas, grupo));
}

void listaConPalabra(ModeloPaginas &modelo, const QStringList &columnas, const QString &palabra,
                     bool vacioEsTodo)
{
    modelo.abrir(consultaConPalabra(columnas, palabra, vacioEsTodo));
}

void movimientos(ModeloPaginas &modelo, const QDate &desde, const QDate &hasta)
{
    modelo.abrir(consultaMovimientos(desde, hasta));
}

} // namespace InventarioDatos
