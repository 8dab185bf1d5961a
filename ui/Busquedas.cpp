/*
 * Keeps a table of named search readers and builds the grids that show their rows. One part stores
 * a reader with registrar, which has to happen before mostrar asks for that name, since an unknown
 * name is passed over silently. nuevaReja joins the grid helpers: it sets the model first, then
 * hooks up heading widths and page errors on it.
 */
#include "Busquedas.h"

#include "DbError.h"
#include "Mensajes.h"
#include "ModeloPaginas.h"
#include "RecordsetModel.h"

#include <QAbstractButton>
#include <QHash>
#include <QHeaderView>
#include <QTableView>

namespace Busquedas {

namespace {
QHash<QString, Lector> &lectores()
{
    // Built on the first call, so a registration made during static initialization already finds
    // the table ready.
    static QHash<QString, Lector> l;
    return l;
}
} // namespace

void registrar(const QString &nombre, Lector lector)
{
    // A second reader under the same name replaces the first.
    lectores().insert(nombre, std::move(lector));
}

void mostrar(RecordsetModel &modelo, const QString &nombre, const QString &campo,
             const QVariant &valor)
{
    const auto it = lectores().constFind(nombre);
    if (it == lectores().constEnd())
        return;
    try {
        (*it)(modelo, campo, valor);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
}

void cabecerasEnteras(QTableView *grid)
{
    QAbstractItemModel *modelo = grid->model();
    if (!modelo)
        return;
    const auto ensanchar = [grid] {
        QHeaderView *h = grid->horizontalHeader();
        // Widths only grow: with a hint of 65, a column of 40 becomes 65 and one of 90 stays.
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c) && h->sectionSize(c) > 0 &&
                h->sectionSize(c) < h->sectionSizeHint(c))
                h->resizeSection(c, h->sectionSizeHint(c));
    };
    // Queued: the window sets its own widths right after a fill.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grid, ensanchar,
                     Qt::QueuedConnection);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, grid, ensanchar,
                     Qt::QueuedConnection);
    QObject::connect(modelo, &QAbstractItemModel::headerDataChanged, grid, ensanchar,
                     Qt::QueuedConnection);
    QObject::connect(modelo, &QAbstractItemModel::columnsInserted, grid, ensanchar,
                     Qt::QueuedConnection);
    ensanchar();
}

void avisarPaginas(QTableView *grid)
{
    if (auto *paginas = qobject_cast<ModeloPaginas *>(grid->model()))
        QObject::connect(paginas, &ModeloPaginas::paginaNoLeida, grid,
                         [](const DbError &e) { Mensajes::mostrarError(e); });
}

QTableView *nuevaReja(QWidget *parent, const QString &name, QAbstractItemModel *modelo)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Must precede the two calls below, which read grid->model() and connect to that model alone.
    g->setModel(modelo);
    cabecerasEnteras(g);
    avisarPaginas(g);
    return g;
}

QTableView *nuevaReja(QWidget *parent, const QString &name, QAbstractItemModel *modelo,
                      const QRect &lugar)
{
    QTableView *g = nuevaReja(parent, name, modelo);
    g->setGeometry(lugar);
    return g;
}

void elegirConBoton(QAbstractButton *boton, QTableView *grid)
{
    // Emitting the grid's own signal runs whatever is connected to a row click.
    QObject::connect(boton, &QAbstractButton::clicked, grid, [grid] {
        const QModelIndex i = grid->currentIndex();
        if (i.isValid())
            emit grid->clicked(i);
    });
}

} // namespace Busquedas
