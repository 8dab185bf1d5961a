/*
 * Keeps the sales and purchase books, libro_ventas and libro_compras. The reading functions take a
 * Libro, which picks the table, its key column or its listing query. The rest serves the sales
 * book alone: a named server lock, the next operation number of a month, and the adding and
 * removing of an invoice's entry. Reading the next number reserves nothing, so BloqueoVentas has
 * to be held from before that read until the new entry is stored and visible to others.
 */
#include "Libros.h"

#include "Compartidos.h"
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

namespace Libros {

using Modulo_Abrir::Conexion;

// Table and column names cannot be bound as parameters, so this and columnaId supply the fixed
// names that are spliced into the SQL.
QString tabla(Libro libro)
{
    return libro == Libro::Ventas ? QStringLiteral("libro_ventas")
                                  : QStringLiteral("libro_compras");
}

QString columnaId(Libro libro)
{
    return libro == Libro::Ventas ? QStringLiteral("id_libro_venta")
                                  : QStringLiteral("id_libro_compra");
}

// The limit of 0 brings the table's columns and no rows, which gives a recordset to add an entry
// to.
RecordsetPtr filaNueva(Libro libro)
{
    return Modulo_Abrir::ejecutar(Conexion,
                                  QStringLiteral("select * from %1 limit 0").arg(tabla(libro)));
}

// Gives a null pointer when no entry has the key, so the caller must test it before use.
RecordsetPtr fila(Libro libro, const QVariant &id)
{
    RecordsetPtr f = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select * from %1 where %2 = ?").arg(tabla(libro), columnaId(libro)), {id});
    return f->eof() ? nullptr : f;
}

// Both queries keep their first fifteen columns in matching positions, the key last of them, so
// one grid layout can serve either book. The left joins keep an entry whose customer, supplier or
// type is missing, and the _impreso columns turn those nulls into empty text. A customer "Ana"
// with no surname prints as "Ana " because the space is always joined in.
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

// Looks through the whole book, whatever the date. `propia` is the key of the entry being edited,
// or null for a new one: if only entry 12 has number 7, asking for 7 gives false with `propia` 12
// and true with null.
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

} // namespace Libros

namespace Libros {

namespace {
// An advisory name known across the server: it holds back only those who ask for the same name and
// does not lock the table. Taking and releasing must use the same text.
const QString nombreBloqueoVentas = QStringLiteral("libro_ventas");
} // namespace

BloqueoVentas::~BloqueoVentas()
{
    if (!m_tomado)
        return;
    // An exception leaving a destructor would end the program, so the DbError has to stop here.
    try {
        Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, QStringLiteral("select release_lock(?)"),
                               {nombreBloqueoVentas});
    } catch (const DbError &) {
        // The server frees a lock when the connection ends; a failed
        // release leaves nothing behind that outlives the connection.
    }
}

// Waits up to ten seconds for another holder. The server answers 1 when the lock is granted, 0 on
// timeout and null on an error; the last two both give false and leave nothing to release.
bool BloqueoVentas::tomar()
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                                            QStringLiteral("select get_lock(?, 10) as ok"),
                                            {nombreBloqueoVentas});
    if (r->eof() || r->field(QStringLiteral("ok")).toInt() != 1)
        return false;
    m_tomado = true;
    return true;
}

// Numbering restarts each month. For 15 March it looks from 1 March up to but excluding 1 April: a
// highest number of 41 gives 42, and a month with no entries gives 1.
int siguienteOperacionVentas(const QDate &fecha)
{
    const QDate inicio(fecha.year(), fecha.month(), 1);
    RecordsetPtr op = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select coalesce(max(nu_operacion), 0) + 1 as siguiente from libro_ventas "
                       "where fecha >= ? and fecha < ?"),
        {inicio, inicio.addMonths(1)});
    return op->field(QStringLiteral("siguiente")).toInt();
}

// The invoice number is bound twice, as nu_factura and as nu_control; quitarVentaDeFactura relies
// on the second. The transaction type is always 1, and mes is the month as two digits, "03" for
// March.
void agregarVenta(const Venta &v)
{
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("insert into libro_ventas (cedulapk, id_tipo_transaccion, fecha, "
                       "nu_operacion, nu_factura, nu_control, ventas_internas, monto, "
                       "base_imponible, alicuota, impuesto_iva, mes) values "
                       "(?,1,?,?,?,?,?,?,?,?,?,?)"),
        {v.cedula, v.fecha, v.operacion, v.factura, v.factura, v.exento, v.monto, v.base,
         v.alicuota, v.iva, v.fecha.toString(QStringLiteral("MM"))});
}

void quitarVentaDeFactura(int factura)
{
    Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                           QStringLiteral("delete from libro_ventas where nu_control=?"),
                           {factura});
}

} // namespace Libros
