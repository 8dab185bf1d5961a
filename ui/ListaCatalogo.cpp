/*
 * Answers every question about a catalogue by walking its table's shared snapshot, one constant
 * object standing for each catalogue. The lookups differ only in the test they hand to buscar,
 * which moves the cursor, copies the matching rows out through leida and returns the cursor to the
 * first row. The objects hold only the table's and columns' names, so the rows are those of the
 * snapshot at the time of the call, and a releer is seen by the next read.
 */
#include "ListaCatalogo.h"
#include "Compartidos.h"

#include "LecturasRegistro.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

// Each catalogue by its table, whose shared snapshot is rs_<table>, its name column and its
// number column.
const ListaCatalogo ListaCatalogo::grupos("categoria", "categoria", "cod_categoria");
// The table named grupos belongs to this constant; the constant named grupos reads categoria.
const ListaCatalogo ListaCatalogo::clases("grupos", "grupo", "id_grupo");
const ListaCatalogo ListaCatalogo::proveedores("proveedores", "nombre_proveedor", "id_proveedor");
const ListaCatalogo ListaCatalogo::tiposProducto("tipo_producto", "tipoproducto",
                                                 "id_tipoproducto");
const ListaCatalogo ListaCatalogo::tiposTransaccion("tipo_transacciones", "tipo",
                                                    "id_tipo_transaccion");
const ListaCatalogo ListaCatalogo::usuarios("usuarios", "nombre_usuario", "id_usuario");
const ListaCatalogo ListaCatalogo::especies("especies", "especie", "idespeciepk");
const ListaCatalogo ListaCatalogo::razas("razas", "raza", "idrazapk");
const ListaCatalogo ListaCatalogo::presentaciones("presentaciones", "presentacion",
                                                  "id_presentacion");
const ListaCatalogo ListaCatalogo::tiposConsulta("tipoconsultas", "nombre", "id");
// With no number column, leida leaves numero null in its rows.
const ListaCatalogo ListaCatalogo::tiempos("tiempos", "tiempo", "");

namespace {

bool mismoNumero(const QVariant &a, const QVariant &b)
{
    // A null converts to 0, so without the null tests it would match a row numbered 0. The
    // conversion lets the text "2" match a stored 2.
    return !a.isNull() && !b.isNull() && a.toLongLong() == b.toLongLong();
}

} // namespace

// Keeps names only and reads nothing, so the constants can be built before main, when no
// connection exists yet.
ListaCatalogo::ListaCatalogo(const char *tabla, const char *columnaNombre,
                             const char *columnaNumero)
    : m_tabla(QString::fromLatin1(tabla)), m_columnaNombre(QString::fromLatin1(columnaNombre)),
      m_columnaNumero(QString::fromLatin1(columnaNumero))
{
}

QVariant ListaCatalogo::Fila::valor(const char *columna) const
{
    return columnas.value(QString::fromLatin1(columna));
}

RecordsetPtr &ListaCatalogo::copia() const
{
    return Compartidos::deTabla(m_tabla);
}

ListaCatalogo::Fila ListaCatalogo::leida(const Recordset &r) const
{
    Fila f;
    for (const QString &c : r.columnNames())
        f.columnas.insert(c, r.field(c));
    if (!m_columnaNumero.isEmpty())
        f.numero = f.columnas.value(m_columnaNumero);
    // The name goes through cellText, as a grid's cell does, while columnas keeps the stored
    // value; filaMostrada compares the same text, so a name from nombres() finds its row again.
    f.nombre = RecordsetModel::cellText(f.columnas.value(m_columnaNombre));
    return f;
}

// Walks the rows in the snapshot's order and copies those that pass the test. The test sees the
// recordset standing on the row in question and must not move it.
template <typename Cumple>
QList<ListaCatalogo::Fila> ListaCatalogo::buscar(Cumple cumple, bool todas) const
{
    QList<Fila> halladas;
    if (vacia())
        return halladas;
    Recordset &r = *copia();
    // Without todas the walk ends once one row is held: if rows 2 and 5 match, only row 2 is
    // returned.
    for (r.moveFirst(); !r.eof() && (todas || halladas.isEmpty()); r.moveNext())
        if (cumple(r))
            halladas << leida(r);
    r.moveFirst();
    return halladas;
}

bool ListaCatalogo::vacia() const
{
    const Recordset &r = *copia();
    return !r.isOpen() || r.recordCount() == 0;
}

QStringList ListaCatalogo::nombres() const
{
    QStringList n;
    for (const Fila &f : buscar([](const Recordset &) { return true; }, true))
        n << f.nombre;
    return n;
}

QVariant ListaCatalogo::numero(const QString &nombre) const
{
    // A row found with a null number and no row at all both give a null here; filaMostrada tells
    // them apart.
    const std::optional<Fila> f = filaMostrada(m_columnaNombre, nombre);
    return f ? f->numero : QVariant();
}

std::optional<ListaCatalogo::Fila> ListaCatalogo::filaMostrada(const QString &columna,
                                                               const QString &texto) const
{
    const QList<Fila> f = buscar(
        [&](const Recordset &r) { return RecordsetModel::cellText(r.field(columna)) == texto; },
        false);
    return f.isEmpty() ? std::nullopt : std::optional<Fila>(f.first());
}

QString ListaCatalogo::nombre(const QVariant &numero) const
{
    const std::optional<Fila> f = fila(numero);
    return f ? f->nombre : QString();
}

std::optional<ListaCatalogo::Fila> ListaCatalogo::fila(const QVariant &numero) const
{
    // Leaves before the walk, since mismoNumero would refuse a null on every row anyway.
    if (numero.isNull())
        return std::nullopt;
    const QList<Fila> f = buscar(
        [&](const Recordset &r) { return mismoNumero(r.field(m_columnaNumero), numero); }, false);
    return f.isEmpty() ? std::nullopt : std::optional<Fila>(f.first());
}

std::optional<ListaCatalogo::Fila> ListaCatalogo::filaDeNombre(const QString &nombre) const
{
    const QList<Fila> f = buscar(
        [&](const Recordset &r) {
            // Compares the stored value and not its shown text, which is the one difference from
            // filaMostrada on the name column.
            return LecturasRegistro::iguales(r.field(m_columnaNombre), nombre);
        },
        false);
    return f.isEmpty() ? std::nullopt : std::optional<Fila>(f.first());
}

QList<ListaCatalogo::Fila> ListaCatalogo::filas(const QString &columna, const QVariant &valor) const
{
    return buscar(
        [&](const Recordset &r) { return LecturasRegistro::iguales(r.field(columna), valor); },
        true);
}

std::optional<ListaCatalogo::Descrita> ListaCatalogo::descrita(const QVariant &numero) const
{
    const std::optional<Fila> f = fila(numero);
    if (!f)
        return std::nullopt;
    // Meant for catalogues with a descripcion column; where the row has none, valor gives an
    // invalid QVariant.
    return Descrita{f->nombre, RecordsetModel::cellText(f->valor("descripcion"))};
}

void ListaCatalogo::releer() const
{
    Modulo_Abrir::Abrir(m_tabla);
}
