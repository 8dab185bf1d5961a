/*
 * Shows a search a page at a time in one grid. The first page is the recordset bound to the base
 * grid; each later page is a recordset of its own in m_siguientes, with m_filasSiguientes as their
 * total of rows. When the view asks for more, fetchMore builds a statement that continues after
 * the last row held, instead of counting an offset. Each new search or listing calls olvidar
 * first, so pages of two searches never mix.
 */
#include "ModeloBusqueda.h"

#include "DbError.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"

ModeloBusqueda::ModeloBusqueda(QObject *parent) : ModeloGrid(parent) {}

void ModeloBusqueda::olvidar()
{
    m_busqueda = {};
    m_orden.clear();
    m_hayMas = false;
    if (m_filasSiguientes == 0)
        return;
    // The grid hears of the later pages' going before the first page is
    // replaced.
    const int primera = ModeloGrid::rowCount();
    // With 50 rows in the first page and 70 in later ones, rows 50 to 119 go. The pages are
    // dropped between the begin and end calls, as Qt requires, so views still find the rows when
    // told of the removal.
    beginRemoveRows({}, primera, primera + m_filasSiguientes - 1);
    m_siguientes.clear();
    m_filasSiguientes = 0;
    endRemoveRows();
}

void ModeloBusqueda::vaciar()
{
    olvidar();
    bind(Modulo_Abrir::rs(QStringLiteral("rs_vacio")));
}

void ModeloBusqueda::mostrarEntera(const Busquedas::Busqueda &busqueda)
{
    // No order or search is kept, so m_hayMas stays false and scrolling asks for nothing.
    olvidar();
    Busquedas::mostrar(*this, busqueda);
}

void ModeloBusqueda::buscar(const Busquedas::Busqueda &busqueda, const QStringList &orden)
{
    olvidar();
    m_busqueda = busqueda;
    m_orden = orden;
    QVariantList valores;
    const QString sentencia = sentenciaPagina(false, valores);
    try {
        abrir(QStringLiteral("rs_general"), Modulo_Abrir::Conexion, sentencia, valores);
    } catch (const DbError &e) {
        // The search is forgotten before the message appears, so nothing tries to continue it
        // meanwhile.
        olvidar();
        Mensajes::mostrarError(e);
        return;
    }
    // A full page means there may be more. If the matches end exactly there, the next fetch brings
    // no rows and ends the paging.
    m_hayMas = recordset()->recordCount() == filasPorPagina;
}

QString ModeloBusqueda::sentenciaPagina(bool tras, QVariantList &valores) const
{
    // The search's own statement as a derived table: the server merges it,
    // so the order and the page's end reach its tables and their indexes.
    valores = m_busqueda.valores;
    QStringList orden;
    for (const QString &c : m_orden)
        orden << QStringLiteral("b.") + c;
    QString donde;
    if (tras) {
        // After the last row held: (k1 > v1) or (k1 = v1 and k2 > v2) ...
        const Recordset *ultima =
            m_siguientes.empty() ? recordset().get() : m_siguientes.back().get();
        // An empty statement tells fetchMore that there is no row to continue from.
        if (!ultima || ultima->recordCount() == 0)
            return {};
        const int fila = ultima->recordCount() - 1;
        QVariantList clave;
        for (const QString &c : m_orden) {
            const int columna = ultima->columnIndex(c);
            const QVariant v = columna < 0 ? QVariant() : ultima->value(fila, columna);
            if (v.isNull())
                return {}; // a key without a value has no place to go on from
            clave << v;
        }
        QStringList alternativas;
        // For the order NOMBRE, CEDULA and a last row Ana, 12 this gives (b.NOMBRE > ?) or
        // (b.NOMBRE = ? and b.CEDULA > ?), with Ana, Ana, 12 bound. The values follow the search's
        // own, because its placeholders come first in the statement. The order's last column must
        // tell equal rows apart, or those left over at a page's end would be skipped.
        for (qsizetype i = 0; i < orden.size(); ++i) {
            QStringList partes;
            for (qsizetype j = 0; j < i; ++j) {
                partes << orden[j] + QStringLiteral(" = ?");
                valores << clave[j];
            }
            partes << orden[i] + QStringLiteral(" > ?");
            valores << clave[i];
            alternativas << QLatin1Char('(') + partes.join(QStringLiteral(" and ")) +
                                QLatin1Char(')');
        }
        donde = QStringLiteral(" where ") + alternativas.join(QStringLiteral(" or "));
    }
    return QStringLiteral("select * from (%1) b%2 order by %3 limit %4")
        .arg(m_busqueda.sentencia, donde, orden.join(QLatin1Char(',')))
        .arg(filasPorPagina);
}

int ModeloBusqueda::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return ModeloGrid::rowCount(parent) + m_filasSiguientes;
}

// Finds the later page holding a grid row, and the row within it. With 50 rows in the first page
// and later pages of 50 and 20, row 107 becomes 57, then 7: row 7 of the second later page. Past
// the end the page is null, which callers test.
std::pair<const Recordset *, int> ModeloBusqueda::ubicar(int fila) const
{
    fila -= ModeloGrid::rowCount();
    for (const RecordsetPtr &p : m_siguientes) {
        if (fila < p->recordCount())
            return {p.get(), fila};
        fila -= p->recordCount();
    }
    return {nullptr, 0};
}

QVariant ModeloBusqueda::data(const QModelIndex &index, int role) const
{
    // The base class answers for its own rows, and for roles other than text in the later ones.
    if (!index.isValid() || index.row() < ModeloGrid::rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return ModeloGrid::data(index, role);
    const auto [pagina, fila] = ubicar(index.row());
    if (!pagina || index.column() >= pagina->columnCount())
        return {};
    return celda(*pagina, fila, index.column(), role);
}

QVariant ModeloBusqueda::claveDeFila(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < ModeloGrid::rowCount())
        return RecordsetModel::claveDeFila(index);
    const auto [pagina, fila] = ubicar(index.row());
    if (!pagina || pagina->columnCount() == 0)
        return {};
    // Column 0 holds the key, so a search's statement must select it first.
    return pagina->value(fila, 0);
}

bool ModeloBusqueda::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_hayMas;
}

void ModeloBusqueda::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QVariantList valores;
    const QString sentencia = sentenciaPagina(true, valores);
    m_hayMas = false; // until this page says otherwise
    if (sentencia.isEmpty())
        return;
    RecordsetPtr pagina = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    try {
        pagina->open(sentencia, valores);
    } catch (const DbError &e) {
        // The grid keeps the rows it holds; no further page is asked for.
        Mensajes::mostrarError(e);
        return;
    }
    const int filas = pagina->recordCount();
    // Qt's insertion range cannot be empty, so an empty page is dropped here, with m_hayMas
    // already false.
    if (filas == 0)
        return;
    // Taken before the page is added, since rowCount includes m_filasSiguientes.
    const int primera = rowCount();
    beginInsertRows({}, primera, primera + filas - 1);
    m_siguientes.push_back(std::move(pagina));
    m_filasSiguientes += filas;
    endInsertRows();
    m_hayMas = filas == filasPorPagina;
}
