#include "ModeloPaginas.h"

#include "DbError.h"
#include "Modulo_Abrir.h"

#include <algorithm>

namespace {

// The rows after the key in the order of the columns, ascending with nulls
// first, as the server sorts them: (k1 > v1) or (k1 = v1 and k2 > v2) ...
// Spelt column by column, so that the server reads it as ranges of its
// index; a null is spelt as such, for nothing compares equal to one.
QString tras(const QStringList &columnas, const QVariantList &clave, QVariantList &valores)
{
    QStringList alternativas;
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        QStringList partes;
        for (qsizetype j = 0; j < i; ++j) {
            if (clave[j].isNull()) {
                partes << columnas[j] + QStringLiteral(" is null");
            } else {
                partes << columnas[j] + QStringLiteral(" = ?");
                valores << clave[j];
            }
        }
        if (clave[i].isNull()) {
            partes << columnas[i] + QStringLiteral(" is not null"); // every value follows a null
        } else {
            partes << columnas[i] + QStringLiteral(" > ?"); // a null comes before, never after
            valores << clave[i];
        }
        alternativas << QLatin1Char('(') + partes.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    return QLatin1Char('(') + alternativas.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

} // namespace

ModeloPaginas::ModeloPaginas(QObject *parent) : ModeloGrid(parent) {}

int ModeloPaginas::mostradas(const Recordset &pagina) const
{
    if (m_consulta.orden.isEmpty())
        return pagina.recordCount();
    return std::min(pagina.recordCount(), filasPorPagina);
}

RecordsetPtr ModeloPaginas::leerPagina(const Consulta &c, const Recordset *ultima)
{
    if (c.orden.isEmpty())
        return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, c.sentencia, c.valores);
    QStringList columnas;
    for (const QString &k : c.orden)
        columnas << QStringLiteral("b.") + k;
    QVariantList valores = c.valores;
    QString sql = QStringLiteral("select * from (") + c.sentencia + QStringLiteral(") b");
    if (ultima) {
        const int fila = std::min(ultima->recordCount(), filasPorPagina) - 1;
        QVariantList clave;
        for (const QString &k : c.orden)
            clave << ultima->value(fila, ultima->columnIndex(k));
        sql += QStringLiteral(" where ") + tras(columnas, clave, valores);
    }
    // One row past the page says whether another follows.
    sql += QStringLiteral(" order by ") + columnas.join(QLatin1Char(',')) +
           QStringLiteral(" limit ") + QString::number(filasPorPagina + 1);
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
}

void ModeloPaginas::soltarSiguientes()
{
    m_hayMas = false;
    if (m_paginas.size() <= 1)
        return;
    const int primeras = mostradas(*m_paginas.front());
    beginRemoveRows({}, primeras, m_filas - 1);
    m_paginas.resize(1);
    m_filas = primeras;
    endRemoveRows();
}

void ModeloPaginas::abrir(const Consulta &consulta)
{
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
    if (!index.isValid() || index.row() >= m_filas || columna < 0 || columna >= columnCount())
        return {};
    const auto [pagina, fila] = ubicar(index.row());
    return pagina->value(fila, columna);
}
