/*
 * Shows a query's result as a growing list of pages. abrir() reads the first one, and the view
 * brings in the rest through canFetchMore() and fetchMore(), each page read from the key of the
 * last row shown before it. A page may hold more than filasPorPagina rows: the surplus is not
 * shown and only tells that another page follows. A query without an order has no key to continue
 * from, so it is one page shown whole.
 */
#include "ModeloPaginas.h"

#include "DbError.h"

#include <algorithm>

ModeloPaginas::ModeloPaginas(QObject *parent) : ModeloGrid(parent) {}

int ModeloPaginas::mostradas(const Recordset &pagina) const
{
    if (m_consulta.orden.isEmpty())
        return pagina.recordCount();
    return std::min(pagina.recordCount(), filasPorPagina);
}

RecordsetPtr ModeloPaginas::leerPagina(const Consulta &c, const Recordset *ultima)
{
    QVariantList clave;
    if (ultima && !c.orden.isEmpty()) {
        // The key comes from the last row shown, not the last one held; starting from a surplus
        // row would skip it, as it was never on screen.
        const int fila = std::min(ultima->recordCount(), filasPorPagina) - 1;
        for (const QString &k : c.orden)
            clave << ultima->value(fila, ultima->columnIndex(k));
    }
    return ::leerPagina(c, clave, filasPorPagina);
}

void ModeloPaginas::soltarSiguientes()
{
    m_hayMas = false;
    if (m_paginas.size() <= 1)
        return;
    // mostradas() depends on m_consulta, so this has to run before the query is replaced.
    const int primeras = mostradas(*m_paginas.front());
    beginRemoveRows({}, primeras, m_filas - 1);
    m_paginas.resize(1);
    m_filas = primeras;
    endRemoveRows();
}

void ModeloPaginas::abrir(const Consulta &consulta)
{
    // The old first page stays in place during the read; the new query and its page are stored
    // together only once the read succeeds, and a DbError leaves the model empty.
    soltarSiguientes();
    RecordsetPtr primera;
    try {
        primera = leerPagina(consulta, nullptr);
    } catch (const DbError &) {
        vaciar();
        throw;
    }
    beginResetModel();
    m_consulta = consulta;
    m_paginas = {primera};
    m_filas = mostradas(*primera);
    m_hayMas = !consulta.orden.isEmpty() && primera->recordCount() > filasPorPagina;
    endResetModel();
}

void ModeloPaginas::vaciar()
{
    soltarSiguientes();
    beginResetModel();
    m_consulta = {};
    m_paginas.clear();
    m_filas = 0;
    endResetModel();
}

int ModeloPaginas::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_filas;
}

int ModeloPaginas::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_paginas.empty() ? 0 : m_paginas.front()->columnCount();
}

std::pair<const Recordset *, int> ModeloPaginas::ubicar(int fila) const
{
    // Every page but the last shows a page's worth.
    if (m_consulta.orden.isEmpty())
        return {m_paginas.front().get(), fila};
    // Holds because fetchMore() only adds after a page that had surplus rows, hence a full one.
    // Were filasPorPagina 50, row 120 would be row 20 of page 2, counting from 0. Callers check
    // the row against m_filas first, so there is a page to index.
    return {m_paginas[size_t(fila / filasPorPagina)].get(), fila % filasPorPagina};
}

QVariant ModeloPaginas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas || index.column() >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return ModeloGrid::data(index, role);
    const auto [pagina, fila] = ubicar(index.row());
    return celda(*pagina, fila, index.column(), role);
}

QVariant ModeloPaginas::headerData(int section, Qt::Orientation o, int role) const
{
    const QVariant v = ModeloGrid::headerData(section, o, role);
    // The section check also covers a model with no pages, whose columnCount() is 0, before
    // front() is used below.
    if (v.isValid() || o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return v;
    // Without a caption of the window's: the statement's name.
    return m_paginas.front()->columnNames().value(section);
}

bool ModeloPaginas::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_hayMas;
}

void ModeloPaginas::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Not asked again while the box is up, nor after a failure.
    m_hayMas = false;
    RecordsetPtr pagina;
    try {
        pagina = leerPagina(m_consulta, m_paginas.back().get());
    } catch (const DbError &e) {
        emit paginaNoLeida(e);
        return;
    }
    const int nuevas = mostradas(*pagina);
    // Set before the early return, so an empty page leaves it false and ends the fetching.
    m_hayMas = pagina->recordCount() > filasPorPagina;
    if (nuevas == 0)
        return;
    beginInsertRows({}, m_filas, m_filas + nuevas - 1);
    m_paginas.push_back(std::move(pagina));
    m_filas += nuevas;
    endInsertRows();
}

QVariant ModeloPaginas::claveDeFila(const QModelIndex &index) const
{
    return valorDeFila(index, 0);
}

QVariant ModeloPaginas::valorDeFila(const QModelIndex &index, int columna) const
{
    // The value is returned as stored, without the conversions celda() makes for a grid.
    if (!index.isValid() || index.row() >= m_filas || columna < 0 || columna >= columnCount())
        return {};
    const auto [pagina, fila] = ubicar(index.row());
    return pagina->value(fila, columna);
}
