#include "ModeloPaginado.h"

#include "DbError.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"

#include <QSqlDatabase>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Pages kept in memory; the least recently used one goes first.
constexpr int paginasGuardadas = 30;

} // namespace

ModeloPaginado::ModeloPaginado(QObject *parent) : ModeloGrid(parent) {}

ModeloPaginado::~ModeloPaginado()
{
    // A count still running has a connection of its own: it ends first.
    for (const std::unique_ptr<QThread> &t : m_conteos)
        t->wait();
}

QString ModeloPaginado::desde() const
{
    QString d = QStringLiteral(" from ") + m_tabla;
    if (!m_indice.isEmpty())
        d += QStringLiteral(" force index (%1)").arg(m_indice);
    return d;
}

void ModeloPaginado::abrir(const QString &conexion, const QString &tabla, const QString &orden,
                           const QString &indice)
{
    beginResetModel();
    ++m_generacion;
    m_conexion = conexion;
    m_tabla = tabla;
    m_orden = orden;
    m_indice = indice;
    m_filas = 0;
    m_contado = false;
    m_columnas.clear();
    m_paginas.clear();
    m_falloMostrado = false;
    try {
        // The first page also gives the columns, even of an empty table.
        RecordsetPtr primera = Modulo_Abrir::nuevo(m_conexion);
        primera->open(QStringLiteral("select *") + desde() +
                      QStringLiteral(" order by %1 limit %2").arg(m_orden).arg(filasPorPagina));
        m_columnas = primera->columnNames();
        m_filas = primera->recordCount();
        if (m_filas > 0)
            m_paginas.insert(0, Pagina{primera, false, ++m_uso});
        // A short first page is the whole table.
        m_contado = m_filas < filasPorPagina;
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
    if (m_contado)
        emit contadas();
    else
        contarAparte();
}

void ModeloPaginado::reabrir()
{
    if (!m_tabla.isEmpty())
        abrir(m_conexion, m_tabla, m_orden, m_indice);
}

void ModeloPaginado::contarAparte()
{
    const int generacion = m_generacion;
    const QString fuente = m_conexion;
    const QString sentencia = QStringLiteral("select count(*)") + desde();
    auto hilo = std::unique_ptr<QThread>(QThread::create([this, fuente, sentencia, generacion] {
        const QString nombre =
            QStringLiteral("conteo_%1").arg(quintptr(QThread::currentThreadId()));
        qint64 filas = -1;
        std::optional<DbError> fallo;
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(fuente, nombre);
            if (!db.open()) {
                fallo = DbError::from(db.lastError());
            } else {
                try {
                    Recordset r(nombre);
                    r.open(sentencia);
                    filas = r.eof() ? 0 : r.field(0).toLongLong();
                } catch (const DbError &e) {
                    fallo = e; // told on the model's thread below
                }
            }
        }
        QSqlDatabase::removeDatabase(nombre);
        // The model waits for this thread before it goes: it is still here.
        QMetaObject::invokeMethod(
            this,
            [this, generacion, filas, fallo] {
                if (fallo) {
                    if (generacion == m_generacion)
                        Mensajes::mostrarError(*fallo);
                    return;
                }
                alContar(generacion, filas);
            },
            Qt::QueuedConnection);
    }));
    hilo->start();
    // The counts that have ended are let go.
    std::erase_if(m_conteos, [](const std::unique_ptr<QThread> &t) { return t->isFinished(); });
    m_conteos.push_back(std::move(hilo));
}

void ModeloPaginado::alContar(int generacion, qint64 filas)
{
    if (generacion != m_generacion || m_contado)
        return;
    const int n = int(std::min<qint64>(filas, std::numeric_limits<int>::max()));
    m_contado = true;
    if (n > m_filas) {
        beginInsertRows({}, m_filas, n - 1);
        m_filas = n;
        endInsertRows();
    } else if (n < m_filas) {
        beginRemoveRows({}, n, m_filas - 1);
        m_filas = n;
        endRemoveRows();
    }
    emit contadas();
}

int ModeloPaginado::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_filas;
}

int ModeloPaginado::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columnas.size());
}

QString ModeloPaginado::descendente() const
{
    QStringList columnas = m_orden.split(QLatin1Char(','));
    for (QString &c : columnas)
        c = c.trimmed() + QStringLiteral(" desc");
    return columnas.join(QLatin1Char(','));
}

const ModeloPaginado::Pagina *ModeloPaginado::pagina(int numero) const
{
    if (auto it = m_paginas.find(numero); it != m_paginas.end()) {
        it->uso = ++m_uso;
        return &*it;
    }
    const int inicio = numero * filasPorPagina;
    const int filas = std::min(filasPorPagina, m_filas - inicio);
    if (filas <= 0)
        return nullptr;
    // A page past the middle is read from the end: the server then walks
    // past at most half of the table to reach it.
    const int trasElla = m_filas - (inicio + filas);
    const bool alReves = m_contado && trasElla < inicio;
    Pagina p;
    p.alReves = alReves;
    try {
        p.filas = Modulo_Abrir::nuevo(m_conexion);
        p.filas->open(QStringLiteral("select *") + desde() +
                      QStringLiteral(" order by %1 limit %2 offset %3")
                          .arg(alReves ? descendente() : m_orden)
                          .arg(filas)
                          .arg(alReves ? trasElla : inicio));
    } catch (const DbError &e) {
        // Asked while the grid paints: said once, after the painting, and the
        // rows stay blank.
        if (!std::exchange(m_falloMostrado, true))
            QTimer::singleShot(0, const_cast<ModeloPaginado *>(this),
                               [e] { Mensajes::mostrarError(e); });
        return nullptr;
    }
    if (m_paginas.size() >= paginasGuardadas) {
        auto viejo =
            std::min_element(m_paginas.begin(), m_paginas.end(),
                             [](const Pagina &a, const Pagina &b) { return a.uso < b.uso; });
        m_paginas.erase(viejo);
    }
    p.uso = ++m_uso;
    return &*m_paginas.insert(numero, p);
}

std::pair<const ModeloPaginado::Pagina *, int> ModeloPaginado::ubicar(int fila) const
{
    const Pagina *p = pagina(fila / filasPorPagina);
    if (!p)
        return {nullptr, -1};
    const int enPagina = fila % filasPorPagina;
    const int n = p->filas->recordCount();
    const int i = p->alReves ? n - 1 - enPagina : enPagina;
    if (i < 0 || i >= n)
        return {nullptr, -1}; // the table lost rows since it was counted
    return {p, i};
}

QVariant ModeloPaginado::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas || index.column() >= m_columnas.size())
        return {};
    if (role != Qt::DisplayRole)
        return ModeloGrid::data(index, role);
    const auto [p, fila] = ubicar(index.row());
    if (!p)
        return {};
    return celda(*p->filas, fila, index.column(), role);
}

QVariant ModeloPaginado::headerData(int section, Qt::Orientation o, int role) const
{
    const QVariant v = ModeloGrid::headerData(section, o, role);
    if (v.isValid() || o != Qt::Horizontal || role != Qt::DisplayRole)
        return v;
    return m_columnas.value(section);
}

QVariant ModeloPaginado::claveDeFila(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_filas || m_columnas.isEmpty())
        return {};
    const auto [p, fila] = ubicar(index.row());
    if (!p)
        return {};
    return p->filas->value(fila, 0);
}
