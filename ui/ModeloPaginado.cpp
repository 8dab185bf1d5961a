#include "ModeloPaginado.h"

#include "DbError.h"
#include "LecturasPaginado.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Pages kept in memory; the least recently used one goes first.
constexpr int paginasGuardadas = 30;

// The counts of models let go before their count ended: each has a
// connection of its own, and the program waits for them only as it ends.
std::vector<std::unique_ptr<QThread>> &huerfanos()
{
    static std::vector<std::unique_ptr<QThread>> h;
    return h;
}

void esperarHuerfanos()
{
    for (const std::unique_ptr<QThread> &t : huerfanos())
        t->wait();
    huerfanos().clear();
}

bool terminado(const std::unique_ptr<QThread> &t)
{
    return t->isFinished();
}

} // namespace

struct ModeloPaginado::Conteo
{
    QMutex cerrojo;
    ModeloPaginado *modelo = nullptr; // null once the model is gone
};

ModeloPaginado::ModeloPaginado(QObject *parent)
    : ModeloGrid(parent), m_conteo(std::make_shared<Conteo>())
{
    m_conteo->modelo = this;
}

LecturasPaginado ModeloPaginado::lecturas() const
{
    return LecturasPaginado(m_conexion, m_tabla, m_orden, m_indice);
}

void ModeloPaginado::leerPagina(Pagina &p, int inicio, int filas, int trasElla) const
{
    LecturasPaginado::Pagina leida = lecturas().pagina(inicio, filas, trasElla, m_contado);
    p.filas = std::move(leida.filas);
    p.alReves = leida.alReves;
}

ModeloPaginado::~ModeloPaginado()
{
    // A count still running reports to no one from here on; the window
    // closes without waiting for it.
    {
        QMutexLocker l(&m_conteo->cerrojo);
        m_conteo->modelo = nullptr;
    }
    static const bool alTerminar = [] {
        qAddPostRoutine(esperarHuerfanos);
        return true;
    }();
    Q_UNUSED(alTerminar);
    std::erase_if(huerfanos(), terminado);
    for (std::unique_ptr<QThread> &t : m_conteos)
        if (!t->isFinished())
            huerfanos().push_back(std::move(t));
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
    m_contando = false;
    m_alFinal.clear();
    m_columnas.clear();
    m_paginas.clear();
    m_falloMostrado = false;
    try {
        // The first page also gives the columns, even of an empty table.
        RecordsetPtr primera = lecturas().primeras(filasPorPagina);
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
}

void ModeloPaginado::reabrir()
{
    if (!m_tabla.isEmpty())
        abrir(m_conexion, m_tabla, m_orden, m_indice);
}

void ModeloPaginado::contar()
{
    if (!m_contado && !m_contando && !m_tabla.isEmpty())
        contarAparte();
}

void ModeloPaginado::vigilar(QAbstractItemView *reja)
{
    reja->installEventFilter(this);
    reja->viewport()->installEventFilter(this);
}

bool ModeloPaginado::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        contar(); // the clerk is in the grid
        break;
    case QEvent::KeyPress: {
        contar();
        const auto *k = static_cast<QKeyEvent *>(event);
        auto *reja = qobject_cast<QAbstractItemView *>(watched);
        if (!m_contado && reja && k->key() == Qt::Key_End &&
            k->modifiers().testFlag(Qt::ControlModifier)) {
            m_alFinal = reja;
            return true;
        }
        break;
    }
    default:
        break;
    }
    return ModeloGrid::eventFilter(watched, event);
}

void ModeloPaginado::completo()
{
    m_contado = true;
    m_contando = false;
    emit contadas();
    // The Ctrl+End held back, handled now as it was typed.
    if (QAbstractItemView *reja = std::exchange(m_alFinal, nullptr))
        QCoreApplication::postEvent(
            reja, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier));
}

bool ModeloPaginado::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_contado && m_filas > 0;
}

void ModeloPaginado::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    contar();
    // Until the count is in, every page held is whole: the next one starts
    // where the grid ends.
    const int numero = m_filas / filasPorPagina;
    Pagina p;
    try {
        leerPagina(p, m_filas, filasPorPagina, 0);
    } catch (const DbError &e) {
        avisar(e);
        return;
    }
    const int n = p.filas->recordCount();
    if (n > 0) {
        beginInsertRows({}, m_filas, m_filas + n - 1);
        guardar(numero, std::move(p));
        m_filas += n;
        endInsertRows();
    }
    if (n < filasPorPagina)
        completo(); // the table's end, reached without counting it
}

void ModeloPaginado::contarAparte()
{
    const int generacion = m_generacion;
    const QString fuente = m_conexion;
    auto hilo = std::unique_ptr<QThread>(
        QThread::create([conteo = m_conteo, fuente, tabla = lecturas(), generacion] {
            const QString nombre =
                QStringLiteral("conteo_%1").arg(quintptr(QThread::currentThreadId()));
            qint64 filas = -1;
            std::optional<DbError> fallo;
            try {
                Modulo_Abrir::ConexionAparte aparte(fuente, nombre);
                filas = tabla.contar(aparte.nombre());
            } catch (const DbError &e) {
                fallo = e; // told on the model's thread below
            }
            // Posted while the model is known to live; a model gone before the
            // answer is handled takes its posted answer with it.
            QMutexLocker l(&conteo->cerrojo);
            if (ModeloPaginado *m = conteo->modelo)
                QMetaObject::invokeMethod(
                    m,
                    [m, generacion, filas, fallo] {
                        if (fallo) {
                            if (generacion == m->m_generacion) {
                                m->m_contando = false;
                                m->m_alFinal.clear();
                                Mensajes::mostrarError(*fallo);
                            }
                            return;
                        }
                        m->alContar(generacion, filas);
                    },
                    Qt::QueuedConnection);
        }));
    m_contando = true;
    hilo->start();
    // The counts that have ended are let go.
    std::erase_if(m_conteos, terminado);
    m_conteos.push_back(std::move(hilo));
}

void ModeloPaginado::alContar(int generacion, qint64 filas)
{
    if (generacion != m_generacion)
        return;
    m_contando = false;
    if (m_contado)
        return;
    const int n = int(std::min<qint64>(filas, std::numeric_limits<int>::max()));
    if (n > m_filas) {
        beginInsertRows({}, m_filas, n - 1);
        m_filas = n;
        endInsertRows();
    } else if (n < m_filas) {
        beginRemoveRows({}, n, m_filas - 1);
        m_filas = n;
        endRemoveRows();
    }
    completo();
}

int ModeloPaginado::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_filas;
}

int ModeloPaginado::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columnas.size());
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
    // A page nearer the end is read from the end: the server then walks
    // past the lesser part of the table to reach it.
    const int trasElla = m_filas - (inicio + filas);
    Pagina p;
    try {
        leerPagina(p, inicio, filas, trasElla);
    } catch (const DbError &e) {
        avisar(e);
        return nullptr; // the rows stay blank
    }
    return guardar(numero, std::move(p));
}

const ModeloPaginado::Pagina *ModeloPaginado::guardar(int numero, Pagina p) const
{
    if (m_paginas.size() >= paginasGuardadas) {
        auto viejo =
            std::min_element(m_paginas.begin(), m_paginas.end(),
                             [](const Pagina &a, const Pagina &b) { return a.uso < b.uso; });
        m_paginas.erase(viejo);
    }
    p.uso = ++m_uso;
    return &*m_paginas.insert(numero, p);
}

void ModeloPaginado::avisar(const DbError &e) const
{
    // Asked while the grid paints or scrolls: said once, after it.
    if (!std::exchange(m_falloMostrado, true))
        QTimer::singleShot(0, const_cast<ModeloPaginado *>(this),
                           [e] { Mensajes::mostrarError(e); });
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
