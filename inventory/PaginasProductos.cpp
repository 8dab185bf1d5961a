/*
 * Pages through a product query by key rather than by offset, keeping the recordsets already read
 * in m_paginas and showing at most 100 rows of each. abrir clears the state and reads the first
 * page; the view then calls canFetchMore and fetchMore, which append pages while m_hayMas holds.
 * leerPagina builds its statement from the last page held, so m_paginas must be in step before it
 * runs. A further page is read only after one with more than 100 rows, so each page but the last
 * is full and data and claveDeFila can locate a row by division and remainder.
 */
#include "PaginasProductos.h"

#include "DbError.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"

#include <algorithm>

PaginasProductos::PaginasProductos(QObject *parent) : ModeloGrid(parent) {}

// Without a dot lastIndexOf gives -1, so mid starts at 0 and the whole name is returned.
QString PaginasProductos::nombre(const QString &columna)
{
    return columna.mid(columna.lastIndexOf(u'.') + 1);
}

RecordsetPtr PaginasProductos::leerPagina() const
{
    const Consulta &c = m_consulta;
    QStringList donde;
    QVariantList valores = c.valores;
    // The parentheses keep an "or" inside the condition from mixing with the paging terms joined
    // by "and".
    if (!c.condicion.isEmpty())
        donde << QStringLiteral("(%1)").arg(c.condicion);
    if (!m_paginas.empty()) {
        // After the last row held, in the order "orden, clave" (nulls first).
        const Recordset &ultima = *m_paginas.back();
        // A page of 101 records gives row 99, the last one shown; the 101st is read again as the
        // first row of the next page.
        const int fila = std::min(ultima.recordCount(), filasPorPagina) - 1;
        const QVariant clave = ultima.value(fila, ultima.columnIndex(nombre(c.clave)));
        if (c.orden.isEmpty()) {
            donde << QStringLiteral("%1 > ?").arg(c.clave);
            valores << clave;
        } else {
            const QVariant orden = ultima.value(fila, ultima.columnIndex(nombre(c.orden)));
            if (orden.isNull()) {
                donde << QStringLiteral("((%1 is null and %2 > ?) or %1 is not null)")
                             .arg(c.orden, c.clave);
                valores << clave;
            } else {
                // After ("Arroz", 7) come the names above "Arroz", then "Arroz" with codes above
                // 7. The order value is bound twice, in the order of the question marks.
                donde << QStringLiteral("(%1 > ? or (%1 = ? and %2 > ?))").arg(c.orden, c.clave);
                valores << orden << orden << clave;
            }
        }
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(c.columnas, c.desde);
    if (!donde.isEmpty())
        sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" and "));
    // One row beyond the page, 101, tells whether more follow without a count query.
    sql += QStringLiteral(" order by %1 limit %2")
               .arg(c.orden.isEmpty() ? c.clave : c.orden + u',' + c.clave)
               .arg(filasPorPagina + 1);
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
}

void PaginasProductos::abrir(const Consulta &consulta)
{
    m_consulta = consulta;
    // Emptied before reading, so that leerPagina adds no starting point and asks for the first
    // page.
    m_paginas.clear();
    m_filas = 0;
    m_hayMas = false;
    RecordsetPtr primera;
    try {
        primera = leerPagina();
    } catch (const DbError &) {
        bind(nullptr);
        throw;
    }
    m_paginas.push_back(primera);
    m_filas = std::min(primera->recordCount(), filasPorPagina);
    m_hayMas = primera->recordCount() > filasPorPagina;
    // Bound for the captions the window does not set: the statement's names.
    bind(primera);
}

int PaginasProductos::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_filas;
}

int PaginasProductos::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_paginas.empty() ? 0 : m_paginas.front()->columnCount();
}

QVariant PaginasProductos::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas || index.column() >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return ModeloGrid::data(index, role);
    // Row 250 is row 50 of page 2.
    const Recordset &pagina = *m_paginas[size_t(index.row() / filasPorPagina)];
    return celda(pagina, index.row() % filasPorPagina, index.column(), role);
}

bool PaginasProductos::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_hayMas;
}

void PaginasProductos::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_hayMas)
        return;
    RecordsetPtr pagina;
    try {
        pagina = leerPagina();
    } catch (const DbError &e) {
        m_hayMas = false; // not asked again for every scroll
        Mensajes::mostrarError(e);
        return;
    }
    const int nuevas = std::min(pagina->recordCount(), filasPorPagina);
    m_hayMas = pagina->recordCount() > filasPorPagina;
    // An insertion of no rows would give beginInsertRows a last row before its first.
    if (nuevas == 0)
        return;
    beginInsertRows({}, m_filas, m_filas + nuevas - 1);
    m_paginas.push_back(pagina);
    m_filas += nuevas;
    endInsertRows();
}

QVariant PaginasProductos::claveDeFila(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_filas)
        return {};
    const Recordset &pagina = *m_paginas[size_t(index.row() / filasPorPagina)];
    return pagina.value(index.row() % filasPorPagina, pagina.columnIndex(nombre(m_consulta.clave)));
}
