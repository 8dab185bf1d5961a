/*
 * Holds the SQL that reads and changes the products table, along with its groups and price
 * options, run over Modulo_Abrir::Conexion with the values bound to placeholders. Results leave in
 * several forms: a grid opened on a shared recordset, a recordset standing on its row, plain
 * values or an empty optional, or a ConsultaPaginas that only describes a statement for someone
 * else to run. Stock is changed by a difference computed in the database, so a quantity read
 * earlier does not overwrite what others stored since. The price options live in one shared
 * recordset, which leerPrecios fills and opcionPrecio later reads without asking the server.
 */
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

// The '!' is the escape inside both patterns, so a literal percent sign has to arrive as "!%":
// "50!%%" finds descriptions that begin with "50%". abrirPorGrupo and delGrupo open on the same
// aux1 recordset, so grids filled by these three rest on one shared object.
void abrirPorDescripcion(RecordsetModel &grid, const QString &patron,
                         const QString &patronMayusculas)
{
    grid.abrir(Compartidos::aux1(), Modulo_Abrir::Conexion,
               QStringLiteral("select cod_producto, descripcion, precio from productos where "
                              "descripcion like ? escape '!' or descripcion like ? escape '!' "
                              "order by descripcion asc"),
               {patron, patronMayusculas});
}

// Takes the group by equality, where delGrupo takes a LIKE pattern. The join leaves out products
// whose cod_categoria has no row in categoria.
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
    // The zeros stand as the answer when configuracion has no row.
    std::array<double, 4> p{0, 0, 0, 0};
    if (!config->eof())
        for (int i = 0; i < 4; ++i) {
            // The index is shifted by one to build the column name: i = 0 reads p1 and i = 3 reads
            // p4.
            const QVariant v = config->field(QStringLiteral("p%1").arg(i + 1));
            p[size_t(i)] = v.isNull() ? 0.0 : v.toDouble();
        }
    return p;
}

// The stock is added to inside the statement, and coalesce lets a product with null stock start
// from 0: null plus 5 would stay null, while here it becomes 5.
void recibirDeCompra(const QVariant &codigo, double cantidad, double costo,
                     const std::array<double, 4> &precios,
                     const std::array<double, 4> &preciosConIva)
{
    // The values must follow the placeholders of the statement: quantity, cost, four prices, four
    // prices with VAT and the code last, eleven in all. precios[0] goes to precio and precios[3]
    // to precio3, while preciosConIva[0] goes to preciofinal and preciosConIva[3] to preciofinal4.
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

// Undoes only the quantity part of recibirDeCompra; the cost and prices it wrote stay as they are.
// A null stock counts as 0, so taking back 3 from it gives -3.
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
    // The stock stays a QVariant so that the caller can tell a null stock from 0; a null type, in
    // contrast, reads 0 through toInt.
    return ExistenciaYTipo{producto->field(QStringLiteral("cantidad")),
                           producto->field(QStringLiteral("id_tipoproducto")).toInt()};
}

QStringList nombresDeServicios()
{
    // The code breaks ties between equal names, which keeps the order steady from one read to the
    // next. Names shared by several products appear once for each product.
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
    // The comparison in C++ is exact where the one in SQL may not be. Asked for "Rabia" with rows
    // "Rabia", "RABIA" and "Rabia" in code order, the loop skips the second and ends with the
    // description of the third.
    for (; !r->eof(); r->moveNext())
        if (r->field(0).toString() == nombre)
            encontrada = r->field(1).toString();
    return encontrada;
}

} // namespace Productos

namespace Productos {

// Works through the codes in batches, each lowered by one update whose case expression picks the
// amount for the row's own code. The map holds a code once, so a caller with several lines of one
// product has to add them up before calling.
void bajarExistencias(const QMap<QString, qint64> &milesimasPorCodigo)
{
    const QStringList codigos = milesimasPorCodigo.keys();
    for (qsizetype desde = 0; desde < codigos.size(); desde += EnBloque::filasPorSentencia) {
        // The last batch takes what remains: if a batch held 100 rows, 250 codes would go as 100,
        // 100 and 50.
        const qsizetype n = std::min(EnBloque::filasPorSentencia, codigos.size() - desde);
        // The column compares each code exactly (its collation is binary).
        QString casos;
        // Two lists are kept because the codes are bound twice, first as pairs in the case and
        // then alone in the in list. For A with 1500 and B with 250 the bound order is A, 1500, B,
        // 250, A, B.
        QVariantList valores, claves;
        for (qsizetype i = desde; i < desde + n; ++i) {
            casos += QStringLiteral(" when ? then ?");
            valores << codigos[i] << milesimasPorCodigo.value(codigos[i]);
            claves << codigos[i];
        }
        // The division by 1000 turns thousandths into units, so 1500 lowers the stock by 1.5. The
        // marks lose their first and last characters because the statement already writes the
        // parentheses of the in list. That list also keeps the update from visiting products
        // outside the batch.
        Modulo_Abrir::ejecutar(
            Modulo_Abrir::Conexion,
            QStringLiteral("update productos set cantidad = cantidad - (case cod_producto%1 "
                           "else 0 end) / 1000 where cod_producto in (%2) and "
                           "id_tipoproducto = 1")
                .arg(casos, EnBloque::marcas(1, n).mid(1).chopped(1)),
            valores + claves);
    }
}

// A percent stored as null reads 0, so only the empty optional tells that the product is missing.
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

// ---- what the inventory windows and the document windows read and change of the products

namespace Productos {

using namespace Modulo_Abrir;

namespace {

// These 23 columns serve both insertar and actualizar, and several places depend on their form:
// valores gives its items in this order, insertar repeats its placeholder 23 times, actualizar
// expects cantidad at index 3 and splits on a comma followed by one blank. A column added here
// needs all of them looked at. The code is absent on purpose of use: insertar puts it in front and
// actualizar uses it only to find the row.
const QString columnasEscritas = QStringLiteral(
    "nombre_producto, descripcion, costo, cantidad, cantidad_min, exento, precio, precio1, "
    "precio2, precio3, preciofinal, preciofinal2, preciofinal3, preciofinal4, cod_categoria, foto, "
    "garantia, id_tipoproducto, porcentaje, porcentajeb, porcentajec, ciclico, id_proveedor");

// The values of columnasEscritas, in its order.
QVariantList valores(const Producto &p)
{
    QVariantList v{p.nombre, p.descripcion, p.costo};
    v << p.cantidad << p.cantidadMin << p.exento;
    // The array interleaves the two kinds of price: odd positions hold precio to precio3 and even
    // ones preciofinal to preciofinal4. Thus precios[1] goes to precio, precios[0] to preciofinal
    // and precios[6] to preciofinal4.
    for (int k : {1, 3, 5, 7, 0, 2, 4, 6}) // precio … precio3, preciofinal … preciofinal4
        v << p.precios[size_t(k)];
    v << p.categoria << p.foto << p.garantia << p.tipo << p.porcentajes[0] << p.porcentajes[1]
      << p.porcentajes[2] << p.ciclico << p.proveedor;
    return v;
}

// The walk's order and its reverse.
const QString porNombre = QStringLiteral(" order by nombre_producto, cod_producto limit 1");
// Both keys are turned round, since reversing the name alone would walk products of equal name in
// the wrong direction. The limit comes last in both texts so that extremo can append an offset.
const QString alReves = QStringLiteral(" order by nombre_producto desc, cod_producto desc limit 1");

// A count without grouping returns one row even when nothing matches, so the first field is read
// without testing for the end.
qint64 contar(const QString &sentencia, const QVariant &valor)
{
    return ejecutar(Conexion, sentencia, {valor})->field(0).toLongLong();
}

} // namespace

void insertar(const Producto &p)
{
    QVariantList v{p.codigo};
    // This appends the 23 values as separate items, not as one nested list, which makes 24 with
    // the code and matches the one placeholder plus 23 repeated ones below.
    v << valores(p);
    ejecutar(Conexion,
             QStringLiteral("insert into productos (cod_producto, %1) values (?%2)")
                 .arg(columnasEscritas, QStringLiteral(", ?").repeated(23)),
             v);
}

// Meant to be called inside a transaction, because the row lock taken by "for update" lasts only
// as long as the transaction does. A row whose stock is null gives 0, not an empty optional.
std::optional<double> stockBloqueado(const QString &codigo)
{
    const RecordsetPtr actual =
        ejecutar(Conexion,
                 QStringLiteral("select cantidad from productos where cod_producto = ? for update"),
                 {codigo});
    if (actual->eof())
        return std::nullopt;
    return actual->field(QStringLiteral("cantidad")).toDouble();
}

// Builds the assignments from columnasEscritas and moves the stock by a difference in place of
// writing p.cantidad. If 10 was shown, a sale has since left 8 and cambio is 5, the row ends at
// 13. The code itself is not changed, whatever p.codigo holds.
void actualizar(const QString &codigo, const Producto &p, double cambio)
{
    QString sets = columnasEscritas;
    // Each separator gains a placeholder and the last column gets its own at the end: "a, b"
    // becomes "a = ?, b = ?".
    sets.replace(QStringLiteral(", "), QStringLiteral(" = ?, ")).append(QStringLiteral(" = ?"));
    // Only the stock column matches this text; cantidad_min does not, because an underscore
    // follows the word there.
    sets.replace(QStringLiteral("cantidad = ?,"),
                 QStringLiteral("cantidad = coalesce(cantidad, 0) + ?,"));
    QVariantList v = valores(p);
    // Index 3 is the place of cantidad in columnasEscritas, so the difference takes the place of
    // the absolute quantity that valores put there.
    v[3] = cambio;
    v << codigo;
    ejecutar(Conexion, QStringLiteral("update productos set %1 where cod_producto = ?").arg(sets),
             v);
}

bool eliminar(const QString &codigo)
{
    return ejecutar(Conexion, QStringLiteral("delete from productos where cod_producto = ?"),
                    {codigo})
               ->rowsAffected() > 0;
}

// Has three outcomes: no row gives an empty optional, a null stock gives a null QVariant, and
// otherwise the value comes back. Unlike stockBloqueado it takes no lock, so the figure may be out
// of date by the time it is used.
std::optional<QVariant> stock(const QString &codigo)
{
    const RecordsetPtr actual =
        ejecutar(Conexion, QStringLiteral("select cantidad from productos where cod_producto = ?"),
                 {codigo});
    if (actual->eof())
        return std::nullopt;
    return actual->field(QStringLiteral("cantidad"));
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

// With primero and saltar 2 this returns the third product by name. A skip past the end finds no
// row and gives null, and a skip of zero or less adds no offset.
RecordsetPtr extremo(bool primero, int saltar)
{
    RecordsetPtr r = ejecutar(
        Conexion, QStringLiteral("select * from productos") + (primero ? porNombre : alReves) +
                      (saltar > 0 ? QStringLiteral(" offset %1").arg(saltar) : QString()));
    return r->eof() ? nullptr : r;
}

// Finds the neighbour by comparing name and code with the place, not by counting rows, so it still
// works when the product at that place has been deleted meanwhile. The condition keeps one side of
// the place and the order with its limit picks the nearest row. After ("Gasa", "B2") comes
// ("Gasa", "B7") if there is one, and only then a later name.
RecordsetPtr vecino(const Lugar &lugar, bool despues)
{
    const auto &[nombre, codigo] = lugar;
    // Names sort nulls first.
    QString donde;
    QVariantList valores;
    // A comparison with null is never true in SQL, so a place without a name needs conditions of
    // its own. After it come the other unnamed products with a higher code and then all named
    // ones; before it are only unnamed ones with a lower code.
    if (nombre.isNull()) {
        donde = despues ? QStringLiteral("(nombre_producto is null and cod_producto > ?) or "
                                         "nombre_producto is not null")
                        : QStringLiteral("nombre_producto is null and cod_producto < ?");
        valores = {codigo};
    } else {
        // Going back from a named product must also admit the unnamed ones, which sort before it;
        // going forward they can't follow, so they are not mentioned.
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

RecordsetPtr consultaDePrecio(const QString &codigo)
{
    return ProductoPorCodigo::leer(
        QStringLiteral("select cod_producto, nombre_producto, descripcion, precio, exento, "
                       "cantidad, foto from productos where cod_producto = ?"),
        codigo);
}

// The aliases cross over: the column categoria is shown as GRUPO and the column grupo as
// CATEGORIA. No pattern means no filter, which differs from an empty pattern, since that would
// match only an empty class name.
void listarGrupos(RecordsetModel &grid, const std::optional<QString> &patronClase)
{
    QString sql = QStringLiteral(
        "SELECT categoria AS GRUPO, grupo as CATEGORIA, porcentaje FROM categoria c, grupos g "
        "WHERE c.id_grupo=g.id_grupo");
    QVariantList valores;
    if (patronClase) {
        sql += QStringLiteral(" and g.grupo like ? escape '!'");
        valores << *patronClase;
    }
    grid.abrir(Compartidos::general(), Conexion, sql, valores);
}

qint64 contarDelGrupo(const QVariant &codCategoria)
{
    return contar(QStringLiteral("select count(*) from productos where cod_categoria = ?"),
                  codCategoria);
}

qint64 contarDelProveedor(const QVariant &idProveedor)
{
    return contar(QStringLiteral("select count(*) from productos where id_proveedor = ?"),
                  idProveedor);
}

RecordsetPtr leerPrecios()
{
    // This is a reference to the shared pointer, so the assignments below replace what other users
    // of Compartidos::precios() see, and opcionPrecio returns 0 after a failed read.
    RecordsetPtr &precios = Compartidos::precios();
    precios = nuevo(Conexion); // closed until the read below has come back
    precios = ejecutar(Conexion, QStringLiteral("select * from precios"));
    return precios;
}

bool guardarPrecios(const std::array<QString, 3> &nombres, int opcion)
{
    const RecordsetPtr r = ejecutar(
        Conexion,
        QStringLiteral(
            "update precios set nombre1 = ?, nombre2 = ?, nombre3 = ?, opcion = ? limit 1"),
        {nombres[0], nombres[1], nombres[2], opcion});
    return r->rowsAffected() > 0;
}

namespace {

QStringList nombresDeColumnas(Columnas columnas)
{
    switch (columnas) {
    case Columnas::Inventario:
        return {QStringLiteral("cod_producto"), QStringLiteral("nombre_producto"),
                QStringLiteral("descripcion"),  QStringLiteral("costo"),
                QStringLiteral("precio"),       QStringLiteral("cantidad"),
                QStringLiteral("cantidad_min"), QStringLiteral("preciofinal")};
    case Columnas::ConsultaPrecio:
        // The price lookup's columns are returned after the switch, so the function has a result
        // on every path.
        break;
    }
    return {QStringLiteral("cod_producto"), QStringLiteral("nombre_producto"),
            QStringLiteral("descripcion"), QStringLiteral("precio"), QStringLiteral("cantidad")};
}

// An empty result means that no column comes ahead of the code; lista tests for it.
QString columnaDeOrden(Orden orden)
{
    switch (orden) {
    case Orden::Codigo:
        break;
    case Orden::Nombre:
        return QStringLiteral("nombre_producto");
    case Orden::Descripcion:
        return QStringLiteral("descripcion");
    }
    return QString();
}

} // namespace

// The statement carries no order; the sort columns travel apart as keys. The code is always the
// last key and settles ties, so Orden::Nombre gives nombre_producto, cod_producto and
// Orden::Codigo only cod_producto. The text ends without a condition, which lets
// listaPorDescripcion append its own.
ConsultaPaginas lista(Columnas columnas, Orden orden)
{
    QStringList claves{QStringLiteral("cod_producto")};
    if (const QString o = columnaDeOrden(orden); !o.isEmpty())
        claves.prepend(o);
    return {QStringLiteral("select ") + nombresDeColumnas(columnas).join(u',') +
                QStringLiteral(" from productos"),
            {},
            claves};
}

ConsultaPaginas listaDelGrupo(Columnas columnas, const QString &patronGrupo)
{
    QStringList c;
    // The prefix ties each column to products, since the statement also joins categoria and a name
    // found in both tables would be ambiguous.
    for (const QString &k : nombresDeColumnas(columnas))
        c << QStringLiteral("p.") + k;
    return {
        QStringLiteral("select ") + c.join(u',') +
            QStringLiteral(" from productos p, categoria c where p.cod_categoria=c.cod_categoria "
                           "and c.categoria like ? escape '!'"),
        {patronGrupo},
        {QStringLiteral("nombre_producto"), QStringLiteral("cod_producto")}};
}

ConsultaPaginas listaPorDescripcion(Columnas columnas, const QString &patron,
                                    const QString &patronMayusculas)
{
    // Starting from lista keeps its columns and its keys, description and then code; only the
    // condition and its two values are added.
    ConsultaPaginas consulta = lista(columnas, Orden::Descripcion);
    consulta.sentencia += QStringLiteral(" where descripcion like ? escape '!' or "
                                         "descripcion like ? escape '!'");
    consulta.valores = {patron, patronMayusculas};
    return consulta;
}

bool hayInventarioReal()
{
    // The viewer reads the server itself, a page at a time: only whether it
    // has a row to show is asked here, by the same join its listing makes.
    RecordsetPtr q =
        ejecutar(Conexion, QStringLiteral("select 1 from productos p inner join categoria c on "
                                          "p.cod_categoria = c.cod_categoria where "
                                          "p.id_tipoproducto = 1 limit 1"));
    return !q->eof();
}

// An empty pattern drops the condition altogether, because LIKE with an empty pattern would match
// only groups with an empty name.
bool hayExistencias(const QString &patronGrupo)
{
    const QString enGrupo = QStringLiteral("select 1 from productos p inner join categoria c on "
                                           "p.cod_categoria = c.cod_categoria");
    RecordsetPtr q =
        patronGrupo.isEmpty()
            ? ejecutar(Conexion, enGrupo + QStringLiteral(" limit 1"))
            : ejecutar(Conexion,
                       enGrupo + QStringLiteral(" where c.categoria like ? escape '!' limit 1"),
                       {patronGrupo});
    return !q->eof();
}

void delGrupo(RecordsetModel &modelo, const QString &patronGrupo)
{
    modelo.abrir(
        Compartidos::aux1(), Conexion,
        QStringLiteral("select p.cod_producto,p.descripcion,p.precio from productos p "
                       "inner join categoria c on c.cod_categoria=p.cod_categoria "
                       "where c.categoria like ? escape '!' order by p.nombre_producto asc"),
        {patronGrupo});
}

// The left join keeps a product whose group is gone. Its own cod_categoria may still hold a number
// then, so grupo_hallado, taken from categoria, is what shows whether the group exists. The
// group's percent has an alias because p.* already brings a porcentaje.
RecordsetPtr conGrupo(const QString &codigo)
{
    return ProductoPorCodigo::leer(
        QStringLiteral("select p.*, g.cod_categoria as grupo_hallado, "
                       "g.categoria as nombre_del_grupo, g.porcentaje as "
                       "porcentaje_del_grupo from productos p left join categoria g "
                       "on g.cod_categoria=p.cod_categoria where p.cod_producto=?"),
        codigo);
}

// Unlike conGrupo, a missing product gives a recordset at its end and not a null pointer, so the
// caller tests eof.
RecordsetPtr deLinea(const QString &codigo)
{
    return ejecutar(Conexion,
                    QStringLiteral("select p.*, g.categoria as nombre_del_grupo "
                                   "from productos p left join categoria g "
                                   "on g.cod_categoria=p.cod_categoria "
                                   "where p.cod_producto=? limit 1"),
                    {codigo});
}

// Runs no query: the answer is as old as the last leerPrecios. The state is tested before the
// field is read, and a null option reads 0.
double opcionPrecio()
{
    const Recordset &r = *Compartidos::precios();
    if (!r.isOpen() || r.eof() || r.bof())
        return 0;
    return r.field(QStringLiteral("opcion")).toDouble();
}

} // namespace Productos
