#pragma once

#include "DbError.h"
#include "Gui.h"

#include <QString>
#include <QStringList>

class QWidget;
class ScriptedBoxes;

// The benchmark's hands on the real windows, as the tests drive them: keys,
// clicks, picks in lists and grids. A control that is not there raises
// DbError, so that the action shows an error line instead of a figure.
namespace WindowDriver {

// The deleted windows gone and the posted events run.
void settle();

template <typename T = QWidget> T *control(QWidget *w, const QString &name)
{
    T *c = Gui::find<T>(w, name);
    if (!c)
        throw DbError(-1, "no control " + name);
    return c;
}

// Types the text key by key, as a person does; each key may search.
void typeInto(QWidget *w, const QString &name, const QString &text);
void press(QWidget *w, const QString &name);
// Clicks the grid's row whose first column reads the text.
void pickRow(QWidget *w, const QString &grid, const QString &text);
void clickCell(QWidget *w, const QString &grid, int row, int column);
// Chooses the item in a list as a person does: the list's own pick.
void choose(QWidget *w, const QString &list, const QString &item);
// A window not built yet, with the buttons other windows press on it: the
// waiting list's pick is then measured up to the hand-off.
void standIn(const QString &name, const QStringList &buttons);
// Presses the report viewer's export and answers its save dialog.
void exportReport(ScriptedBoxes &boxes, const QString &viewer, const QString &path);

} // namespace WindowDriver
