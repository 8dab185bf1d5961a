/*
 * Runs the SQL behind purchases: lines gather in temp_compras under a workstation's name, then
 * become a row of compras plus rows of compras_productos. A save reads the buffer with
 * lineasBuffer and stores it through agregarCompra and agregarLineaCompra; copiarAlBuffer goes the
 * other way, from a stored purchase back into the buffer. Nothing here opens or ends a
 * transaction, so a caller that needs several of these writes to stand or fall together must hold
 * one around them. The list functions run no statement themselves: they return the text, values
 * and order for a paged read.
 */
#include "Compras.h"

#include "Compartidos.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

namespace Compras {

using Modulo_Abrir::Conexion;

// ---- the purchase window's line buffer and its save -------------------------

namespace {

// Columns are taken by name, so the same reader serves the buffer's short select and the "select
// *" on compras. A query passed through here must return all five names.
CabeceraCompra cabeceraDe(const Recordset &r)
{
    return {r.field(QStringLiteral("nu_factura")), r.field(QStringLiteral("cod_proveedor")),
            r.field(QStringLiteral("fecha")), r.field(QStringLiteral("condicion")),
            r.field(QStringLiteral("fecha_vigencia"))};
}

} // namespace

void mostrarBuffer(RecordsetModel &grid, const QString &estacion)
{
    grid.abrir(Compartidos::aux10(), Conexion,
               QStringLiteral("select producto,costo,cantidad,subtotal from temp_compras where "
                              "estacion=?"),
               {estacion});
}

double sumaBuffer(const QString &exento, const QString &estacion)
{
    // A sum without "group by" returns one row even when no line matches, with a null in it.
    // numeroDe turns that null into 0, so the eof test is not what covers an empty buffer.
    RecordsetPtr r =
        Modulo_Abrir::ejecutar(Conexion,
                               QStringLiteral("select sum(subtotal) as subtotal from temp_compras "
                                              "where exento=? and estacion=?"),
                               {exento, estacion});
    return r->eof() ? 0.0 : numeroDe(r->field(QStringLiteral("subtotal")));
}

QList<LineaBuffer> lineasBuffer(const QString &estacion)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select cod_producto, producto, costo, cantidad, subtotal, exento from "
                       "temp_compras where estacion=?"),
        {estacion});
    QList<LineaBuffer> lineas;
    // The values follow the order in which LineaBuffer declares its members, the four QVariants
    // first and the two doubles last, not the order of the select. Reordering the struct would put
    // them in the wrong members.
    for (; !r->eof(); r->moveNext())
        lineas << LineaBuffer{r->field(QStringLiteral("cod_producto")),
                              r->field(QStringLiteral("producto")),
                              r->field(QStringLiteral("subtotal")),
                              r->field(QStringLiteral("exento")),
                              numeroDe(r->field(QStringLiteral("costo"))),
                              numeroDe(r->field(QStringLiteral("cantidad")))};
    return lineas;
}

void agregarAlBuffer(const LineaNueva &l, const QString &estacion)
{
    // The subtotal is worked out here and stored with the line: a cost of 2.5 and a quantity of 4
    // store 10. Later reads and sumaBuffer use the stored figure, so a change to cost or quantity
    // alone would leave it behind.
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("insert into temp_compras (nu_factura,cod_proveedor,fecha,condicion,"
                       "cod_producto,producto,costo,cantidad,subtotal,exento,fecha_vigencia,"
                       "estacion) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
        {l.nu_factura, l.cod_proveedor, l.fecha, l.condicion, l.cod_producto, l.producto, l.costo,
         l.cantidad, l.costo * l.cantidad, l.exento, l.fecha_vigencia, estacion});
}

std::optional<CabeceraCompra> cabeceraBuffer(const QString &estacion)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select nu_factura, cod_proveedor, fecha, condicion, fecha_vigencia from "
                       "temp_compras where estacion=?"),
        {estacion});
    if (r->eof())
        return std::nullopt;
    // Each line carries its own copy of the header, and the copies can differ if the boxes changed
    // between lines. The last row read decides.
    r->moveLast();
    return cabeceraDe(*r);
}

void vaciarBuffer(const QString &estacion)
{
    Modulo_Abrir::ejecutar(Conexion, QStringLiteral("delete from temp_compras where estacion=?"),
                           {estacion});
}

std::optional<CabeceraCompra> cabeceraGuardada(const QString &clave)
{
    RecordsetPtr c = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select * from compras where id_compra=?"), {clave});
    if (c->eof())
        return std::nullopt;
    return cabeceraDe(*c);
}

void copiarAlBuffer(const CabeceraCompra &c, const QString &estacion, const QString &clave)
{
    // The server copies the lines in one statement, without bringing them to the client. The
    // stored precio becomes the buffer's costo, and the subtotal is copied, not recalculated. The
    // values follow the placeholders: four header fields, the workstation inside the select, then
    // the key in its where.
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral(
            "insert into temp_compras (nu_factura, cod_proveedor, fecha, condicion, cod_producto, "
            "producto, costo, cantidad, subtotal, exento, estacion) select ?, ?, ?, ?, "
            "cod_producto, producto, precio, cantidad, subtotal, exento, ? from "
            "compras_productos where id_compra=?"),
        {c.nu_factura, c.cod_proveedor, c.fecha, c.condicion, estacion, clave});
}

bool facturaGuardada(const QString &numero, const QString &proveedor)
{
    // "for update" holds its lock only inside a transaction; under autocommit it would end with
    // the statement. Call it in the same transaction as the insert that depends on the answer.
    return !Modulo_Abrir::ejecutar(
                Conexion,
                QStringLiteral("select id_compra from compras where nu_factura=? and "
                               "cod_proveedor=? for update"),
                {numero, proveedor})
                ->eof();
}

void agregarCompra(const QString &clave, const QString &numero, const QString &proveedor,
                   const QDate &fecha, const QString &condicion, const QDate &vigencia)
{
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("insert into compras (id_compra, nu_factura, cod_proveedor, fecha, "
                       "condicion, fecha_vigencia) values (?,?,?,?,?,?)"),
        {clave, numero, proveedor, fecha, condicion, vigencia});
}

void agregarLineaCompra(const QString &clave, const LineaBuffer &l)
{
    // The buffer's costo is stored as precio, the reverse of copiarAlBuffer. The subtotal goes in
    // as the buffer held it.
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("insert into compras_productos (id_compra, cod_producto, "
                       "producto, precio, cantidad, subtotal, exento) values "
                       "(?,?,?,?,?,?,?)"),
        {clave, l.cod_producto, l.producto, l.costo, l.cantidad, l.subtotal, l.exento});
}

QList<LineaGuardada> lineasGuardadas(const QString &clave)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral(
            "select cod_producto, cantidad, precio from compras_productos where id_compra=?"),
        {clave});
    QList<LineaGuardada> lineas;
    for (; !r->eof(); r->moveNext())
        lineas << LineaGuardada{r->field(QStringLiteral("cod_producto")),
                                numeroDe(r->field(QStringLiteral("cantidad"))),
                                numeroDe(r->field(QStringLiteral("precio")))};
    return lineas;
}

int borrarCompra(const QString &clave)
{
    // A result of 0 tells the caller that no purchase had this key, for instance because another
    // workstation deleted it first. The lines are removed by a separate call, borrarLineasCompra.
    return Modulo_Abrir::ejecutar(Conexion, QStringLiteral("delete from compras where id_compra=?"),
                                  {clave})
        ->rowsAffected();
}

void borrarLineasCompra(const QString &clave)
{
    Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("delete from compras_productos where id_compra=?"), {clave});
}

// ---- the stored purchases' list ---------------------------------------------

namespace {

// The purchases are walked in the due-date index, which gives the list's order and its
// searches' range of dates, each one's supplier then found by its code (the supplier window
// takes a code once): a page reads as many rows for a long history as for a short one.
const QString lista = QStringLiteral(
    "select c.id_compra,c.nu_factura,p.nombre_proveedor as proveedor, c.fecha,c.condicion,"
    "c.fecha_vigencia from compras c force index (ix_compras_fecha_vigencia) straight_join "
    "proveedores p force index (ix_proveedores_cod) on c.cod_proveedor=p.cod_proveedor");

// Several purchases can share a due date, so the key breaks the tie and gives the pages a definite
// order. Both names are columns of the select above.
const QStringList orden{QStringLiteral("fecha_vigencia"), QStringLiteral("id_compra")};

} // namespace

ConsultaPaginas listaCompras()
{
    return {lista, {}, orden};
}

ConsultaPaginas comprasBuscadas(const QDate &desde, const QDate &hasta,
                                const QString &patronProveedor, const QString &patronCondicion)
{
    // "between" includes both end dates, and a purchase with a null due date never matches it.
    ConsultaPaginas c{
        lista + QStringLiteral(" where c.fecha_vigencia between ? and ?"), {desde, hasta}, orden};
    // Each condition is appended together with its value, which keeps placeholders and values in
    // step. With only a condition pattern given, the values are desde, hasta, patronCondicion,
    // matching the three question marks.
    if (!patronProveedor.isEmpty()) {
        c.sentencia += QStringLiteral(" and p.nombre_proveedor like ? escape '!'");
        c.valores << patronProveedor;
    }
    if (!patronCondicion.isEmpty()) {
        c.sentencia += QStringLiteral(" and c.condicion like ? escape '!'");
        c.valores << patronCondicion;
    }
    return c;
}

RecordsetPtr compra(const QVariant &clave)
{
    RecordsetPtr c = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select * from compras where id_compra = ?"), {clave});
    return c->eof() ? nullptr : c;
}

} // namespace Compras

// ---- what keeps a supplier from being deleted

namespace Compras {

// What is counted is the supplier's own row, kept only if a purchase or a purchase-book row refers
// to it. A supplier with twelve purchases therefore gives 1, not 12, and one with none gives 0:
// read the result as zero or not zero. "exists" lets the server stop at the first match.
qint64 contarComprasDelProveedor(const QVariant &idProveedor)
{
    return Modulo_Abrir::ejecutar(
               Conexion,
               QStringLiteral("select count(*) from proveedores p where p.id_proveedor = ? "
                              "and (exists (select 1 from compras c where c.cod_proveedor = "
                              "p.cod_proveedor) or exists (select 1 from libro_compras l "
                              "where l.id_proveedor = p.id_proveedor))"),
               {idProveedor})
        ->field(0)
        .toLongLong();
}

} // namespace Compras
