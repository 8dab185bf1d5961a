#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Driving windows as a person would: find a control by its name, type into
// it, press keys, click.
namespace Gui {

template <typename T = QWidget> T *find(QWidget *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        if (auto *self = qobject_cast<T *>(root))
            return self;
    return root->findChild<T *>(name);
}

// Focuses the control, replaces its text with the typed one, key by key.
inline void type(QWidget *w, const QString &text)
{
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    QTest::keyClicks(w, text);
}

// Puts the text into the box that has the focus, typed key by key or pasted
// from the clipboard with Ctrl+V.
inline void typeOrPaste(QWidget *w, const QString &text, bool paste)
{
    if (!w)
        return;
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(w, text);
    }
}

inline void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    if (w)
        QTest::keyClick(w, k, m);
}

inline void enter(QWidget *w)
{
    key(w, Qt::Key_Return);
}

inline void click(QAbstractButton *b)
{
    if (b)
        b->click();
}

// Opens the list's pop-up with the mouse (the focus comes with it) and
// clicks the entry of that text in it, then waits until the pop-up has
// closed on it; false when the entry is not listed or was not taken.
inline bool pick(QComboBox *c, const QString &text)
{
    if (!c)
        return false;
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() - 6, c->height() / 2));
    if (!c->view()->isVisible())
        c->showPopup(); // an editable list opens from its arrow only
    const int row = c->findText(text, Qt::MatchExactly);
    if (row < 0) {
        c->hidePopup();
        return false;
    }
    QAbstractItemView *v = c->view();
    const QModelIndex entrada = c->model()->index(row, c->modelColumn());
    QElapsedTimer abierta;
    abierta.start();
    // A click the pop-up did not take (a loaded machine may still be laying
    // it out) is given again: left open, the pop-up would take the keys meant
    // for the next box.
    for (int intento = 0; intento < 10 && v->isVisible(); ++intento) {
        // The pop-up ignores a release that comes within a double click of
        // its opening: that long at least passes before the click.
        const qint64 desde = abierta.elapsed();
        (void)QTest::qWaitFor(
            [&] { return abierta.elapsed() - desde > QApplication::doubleClickInterval() + 50; },
            QApplication::doubleClickInterval() + 5000);
        v->scrollTo(entrada);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(entrada).center());
        if (QTest::qWaitFor([&] { return !v->isVisible(); }, 3000))
            break;
    }
    return QTest::qWaitFor([&] { return !v->isVisible() && c->currentIndex() == row; }, 5000);
}

// Types a date into a date picker, its sections in order as the picker shows
// them ("dd/MM/yyyy": day, month, year), each section entered and typed whole
// as a person clicking on it does.
inline void typeDate(QDateEdit *d, const QString &sections)
{
    if (!d)
        return;
    d->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(d, Qt::Key_Home);
    d->setCurrentSectionIndex(0);
    for (const QString &s : sections.split(u'/')) {
        d->setSelectedSection(d->currentSection());
        QTest::keyClicks(d, s);
    }
}

// A mouse click in the middle of the control, as a person gives it: the
// control takes the focus if it takes it by click.
inline void mouseClick(QWidget *w)
{
    if (w)
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace Gui
