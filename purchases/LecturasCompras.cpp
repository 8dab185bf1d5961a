#include "LecturasCompras.h"
#include "Compartidos.h"

#include "Cajas.h"
#include "Modulo_Abrir.h"
#include "ProductoPorCodigo.h"
#include "RecordsetModel.h"

namespace LecturasCompras {

using Modulo_Abrir::Conexion;

namespace {

// The purchases are walked in the due-date index, which gives the list's order and its
// searches' range of dates, each one's supplier then found by its code (the supplier window
// takes a code once): a page reads as many rows for a long history as for a short one.
const QString listaCompras = QStringLiteral(
    "select c.id_compra,c.nu_factura,p.nombre_proveedor as proveedor, c.fecha,c.condicion,"
    "c.fecha_vigencia from compras c force index (ix_compras_fecha_vigencia) straight_join "
    "proveedores p force index (ix_proveedores_cod) on c.cod_proveedor=p.cod_proveedor");

const QStringList ordenCompras{QStringLiteral("fecha_vigencia"), QStringLiteral("id_compra")};

} // namespace

// ---- products ---------------------------------------------------------------

void productosConPalabra(RecordsetModel &grid, const QString &palabra)
{
    grid.abrir(Compartidos::aux1(), Conexion,
               QStringLiteral("select cod_producto, descripcion, precio from productos where "
                              "descripcion like ? escape '!' or descripcion like ? escape '!' "
                              "order by descripcion asc"),
               {Cajas::patronContiene(palabra), Cajas::patronContiene(palabra.toUpper())});
}

void productosDelGrupo(RecordsetModel &grid, const QString &grupo)
{
    grid.abrir(Compartidos::aux1(), Conexion,
               QStringLiteral("select p.cod_producto, p.descripcion, p.precio from productos p, "
                              "categoria c where p.cod_categoria=c.cod_categoria and "
                              "c.categoria=? order by p.nombre_producto asc"),
               {grupo});
}

std::optional<QString> descripcionProducto(const QString &codigo)
{
    const RecordsetPtr p = ProductoPorCodigo::leer(
        QStringLiteral("select cod_producto, descripcion from productos where cod_producto = ?"),
        codigo);
    if (!p)
        return std::nullopt;
    return RecordsetModel::cellText(p->field(QStringLiteral("descripcion")));
}

// ---- stored purchases -------------------------------------------------------

void compras(ModeloPaginas &modelo)
{
    modelo.abrir({listaCompras, {}, ordenCompras});
}

void comprasBuscadas(ModeloPaginas &modelo, const QDate &desde, const QDate &hasta,
                     const QString &proveedor, const QString &condicion)
{
    ModeloPaginas::Consulta c{listaCompras +
                                  QStringLiteral(" where c.fecha_vigencia between ? and ?"),
                              {desde, hasta},
                              ordenCompras};
    if (!proveedor.isEmpty()) {
        c.sentencia += QStringLiteral(" and p.nombre_proveedor like ? escape '!'");
        c.valores << Cajas::patronContiene(proveedor);
    }
    if (!condicion.isEmpty()) {
        c.sentencia += QStringLiteral(" and c.condicion like ? escape '!'");
        c.valores << Cajas::patronContiene(condicion);
    }
    modelo.abrir(c);
}

RecordsetPtr compra(const QVariant &clave)
{
    RecordsetPtr c = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select * from compras where id_compra = ?"), {clave});
    return c->eof() ? nullptr : c;
}

void releerComprasAlUsar(bool conLineas)
{
    Modulo_Abrir::abrirAlUsar(QStringLiteral("compras"));
    if (conLineas)
        Modulo_Abrir::abrirAlUsar(QStringLiteral("compras_productos"));
}

// ---- the VAT books ----------------------------------------------------------

QString tablaLibro(Libro libro)
{
    return libro == Libro::Ventas ? QStringLiteral("libro_ventas")
                                  : QStringLiteral("libro_compras");
}

QString columnaIdLibro(Libro libro)
{
    return libro == Libro::Ventas ? QStringLiteral("id_libro_venta")
                                  : QStringLiteral("id_libro_compra");
}

void releerLibroAlUsar(Libro libro)
{
    Modulo_Abrir::abrirAlUsar(tablaLibro(libro));
}

RecordsetPtr filaNuevaLibro(Libro libro)
{
    return Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select * from %1 limit 0").arg(tablaLibro(libro)));
}

RecordsetPtr filaLibro(Libro libro, const QVariant &id)
{
    RecordsetPtr fila = Modulo_Abrir::ejecutar(Conexion,
                                               QStringLiteral("select * from %1 where %2 = ?")
                                                   .arg(tablaLibro(libro), columnaIdLibro(libro)),
                                               {id});
    return fila->eof() ? nullptr : fila;
}

void abrirListado(RecordsetModel &grid, Libro libro, const QDate &desde, const QDate &hasta)
{
    // The customer is the owner whose key is the book's, letter for letter: the first comparison
    // lets the owners' key index find the candidate.
    const QString ventas = QStringLiteral(
        "select l.nu_operacion, l.fecha, c.nombre, l.cedulapk, l.nu_factura, l.nu_control, "
        "l.nu_nota_debito, l.nu_nota_credito, t.tipo, l.ventas_internas, l.monto, "
        "l.base_imponible, l.alicuota, l.impuesto_iva, l.id_libro_venta, "
        "case when c.cedulapk is null then '' "
        "else concat(coalesce(c.nombre, ''), ' ', coalesce(c.apellido, '')) end as "
        "cliente_impreso, coalesce(l.cedulapk, '') as rif_impreso, coalesce(t.tipo, '') as "
        "tipo_impreso "
        "from libro_ventas l "
        "left join propietarios c on c.cedulapk = l.cedulapk and binary c.cedulapk = binary "
        "l.cedulapk "
        "left join tipo_transacciones t on t.id_tipo_transaccion = l.id_tipo_transaccion "
        "where l.fecha between ? and ? order by l.fecha, l.id_libro_venta");
    const QString compras = QStringLiteral(
        "select l.nu_operacion, l.fecha, p.nombre_proveedor, p.rif, l.nu_factura, l.nu_control, "
        "l.nu_nota_debito, l.nu_nota_credito, t.tipo, l.compras_internas, l.monto, "
        "l.base_imponible, l.alicuota, l.impuesto_iva, l.id_libro_compra, "
        "coalesce(p.nombre_proveedor, '') as proveedor_impreso, coalesce(p.rif, '') as "
        "rif_impreso, coalesce(t.tipo, '') as tipo_impreso "
        "from libro_compras l "
        "left join proveedores p on p.id_proveedor = l.id_proveedor "
        "left join tipo_transacciones t on t.id_tipo_transaccion = l.id_tipo_transaccion "
        "where l.fecha between ? and ? order by l.fecha, l.id_libro_compra");
    grid.abrir(Compartidos::general(), Conexion, libro == Libro::Ventas ? ventas : compras,
               {desde, hasta});
}

bool otraVentaConOperacion(qlonglong numero, const QVariant &propia)
{
    RecordsetPtr q = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select id_libro_venta from libro_ventas where nu_operacion = ?"),
        {numero});
    for (; !q->eof(); q->moveNext())
        if (propia.isNull() || q->field(0).toLongLong() != propia.toLongLong())
            return true;
    return false;
}

} // namespace LecturasCompras
