/*
 * Gives one action two triggers on a grid: the clicked signal and an event filter that catches
 * Return and keypad Enter. Both hand the action a model index.
 */
#include "FilaElegida.h"

#include "Guarded.h"

#include <QKeyEvent>
#include <QTableView>

namespace {

class EnterEnReja : public QObject
{
public:
    EnterEnReja(QTableView *grid, std::function<void(const QModelIndex &)> accion)
        : QObject(grid), m_grid(grid), m_accion(guarded(std::move(accion)))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const QModelIndex i = m_grid->currentIndex();
        if (i.isValid())
            m_accion(i);
        // Enter is consumed even when no row is current, so the grid's own handling never sees it.
        return true;
    }

private:
    QTableView *m_grid;
    std::function<void(const QModelIndex &)> m_accion;
};

} // namespace

namespace FilaElegida {

void alElegir(QTableView *grid, QObject *context, std::function<void(const QModelIndex &)> accion)
{
    guardedConnect(grid, &QTableView::clicked, context, accion);
    // The action is moved only here, after the click connection has received it. The grid owns the
    // filter.
    grid->installEventFilter(new EnterEnReja(grid, std::move(accion)));
}

} // namespace FilaElegida
