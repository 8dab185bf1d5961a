#pragma once

#include "DbError.h"
#include "Gui.h"

#include <QString>
#include <QWidget>

// The clerk's hands on a workstation's window: controls found by name, clicks,
// Enter, typing where the focus is, a cell of a grid, a pick in a list, and
// amounts and quantities as the clerk types them. A control that is missing
// or not where the clerk's keys leave the focus ends the workstation
// (DbError).
namespace Tecleo {

// A control the sale needs; its absence ends the workstation.
template <typename T = QWidget> T *ctl(QWidget *w, const QString &name)
{
    T *c = Gui::find<T>(w, name);
    if (!c)
        throw DbError(-1, QStringLiteral("no control ") + name);
    return c;
}

// The events posted so far delivered, deferred deletes done.
void settle();
void clickOn(QWidget *w, const QString &name);
void enterOn(QWidget *w, const QString &name);
// Types where the focus is, as the clerk goes on from the previous Enter.
void typeHere(QWidget *w, const QString &name, const QString &text);
void clickCell(QWidget *w, const QString &grid, int row, int column);
void pick(QWidget *w, const QString &combo, const QString &text);
// A line's code, quantity and discount, each followed by Enter, from the code
// box on; the focus is then where the window's keys leave it.
void lineaTecleada(QWidget *w, const QString &codigo, int milesimas, qint64 descuento);
// An amount as the clerk types it: decimal comma.
QString tecleado(qint64 centimos);
// A quantity in thousandths as the clerk types it: whole, or with three decimals.
QString cantidadTecleada(int milesimas);

} // namespace Tecleo
