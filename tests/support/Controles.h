#pragma once

// A window's controls in tests, found by name and used as a person uses
// them: line boxes and labels read, clicks, Enter, a named grid's cells.

#include "RegistroPrueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace Controles {

using Prueba::ctl;

inline QLineEdit *box(QWidget *w, const QString &name)
{
    return ctl<QLineEdit>(w, name);
}

inline QString label(QWidget *w, const QString &name)
{
    return ctl<QLabel>(w, name)->text();
}

inline void clickOn(QWidget *w, const QString &name)
{
    Gui::mouseClick(ctl(w, name));
}

inline void enterOn(QWidget *w, const QString &name)
{
    Prueba::enter(w, name);
}

inline QStringList gridColumn(QWidget *w, const QString &grid, int column)
{
    QStringList out;
    QAbstractItemModel *m = ctl<QTableView>(w, grid)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data().toString();
    return out;
}

inline void clickCell(QWidget *w, const QString &grid, int row, int column)
{
    auto *g = ctl<QTableView>(w, grid);
    const QModelIndex i = g->model()->index(row, column);
    if (!i.isValid())
        qFatal("no cell %d,%d in %s", row, column, qPrintable(grid));
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

} // namespace Controles
