/*
 * Drives real windows through synthetic key and mouse events, so that the widgets' own signals and
 * handlers do the work being timed. Steps that act on a window finish with settle(), so the next
 * one meets its results. What can't be found is thrown as DbError.
 */
#include "WindowDriver.h"

#include "ScriptedBoxes.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace WindowDriver {

void settle()
{
    // processEvents() alone leaves deleteLater() objects alive when no event loop encloses it, so
    // they are flushed by name first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void typeInto(QWidget *w, const QString &name, const QString &text)
{
    auto *e = w->findChild<QWidget *>(name);
    if (!e)
        throw DbError(-1, "no control " + name);
    e->setFocus(Qt::OtherFocusReason);
    // Old text is erased by a key, not clear(), because only user edits emit textEdited.
    if (auto *line = qobject_cast<QLineEdit *>(e)) {
        line->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(e, &erase);
    }
    for (const QChar ch : text) {
        // Qt numbers letter keys by their capitals: "v" (0x76) is sent as Key_V (0x56), while the
        // event's text keeps the small letter.
        const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &release);
    }
    settle();
}

void press(QWidget *w, const QString &name)
{
    Gui::click(control<QAbstractButton>(w, name));
    settle();
}

void pickRow(QWidget *w, const QString &grid, const QString &text)
{
    QTableView *g = control<QTableView>(w, grid);
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        const QModelIndex i = g->model()->index(r, 0);
        if (i.data().toString() == text) {
            // A row scrolled out of view has a rectangle outside the viewport, where the click
            // would miss it.
            g->scrollTo(i);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
            settle();
            return;
        }
    }
    throw DbError(-1, "no row " + text + " in " + grid);
}

void clickCell(QWidget *w, const QString &grid, int row, int column)
{
    QTableView *g = control<QTableView>(w, grid);
    const QModelIndex i = g->model()->index(row, column);
    // An empty grid ends here, even for row 0.
    if (!i.isValid())
        throw DbError(-1, "no cell in " + grid);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    settle();
}

void standIn(const QString &name, const QStringList &buttons)
{
    if (WindowRegistry::isRegistered(name))
        return;
    WindowRegistry::registerWindow(name, [buttons] {
        auto *w = new QWidget;
        for (const QString &b : buttons)
            (new QPushButton(b, w))->setObjectName(b);
        return w;
    });
}

void choose(QWidget *w, const QString &list, const QString &item)
{
    auto *c = control<QComboBox>(w, list);
    c->setCurrentIndex(c->findText(item));
    // setCurrentIndex() never emits activated, which Qt keeps for a user's pick.
    emit c->activated(c->currentIndex());
    settle();
}

void exportReport(ScriptedBoxes &boxes, const QString &viewer, const QString &path)
{
    QWidget *w = WindowRegistry::find(viewer);
    if (!w || !w->isVisible())
        throw DbError(-1, "no report window " + viewer);
    // Queued before the press, since the file is checked as soon as the press returns.
    boxes.answer(path);
    press(w, "exportar");
    if (!QFile::exists(path))
        throw DbError(-1, "no PDF written by " + viewer + "; last box: " +
                              (boxes.count() ? boxes.last().prompt.left(90) : QString()));
    // A leftover file would let a later failed export to the same path pass the check above.
    QFile::remove(path);
}

} // namespace WindowDriver
