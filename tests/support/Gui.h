#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Driving windows as a person would: find a control by its name, type into
// it, press keys, click.
namespace Gui {

template <typename T = QWidget>
T *find(QWidget *root, const QString &name)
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

inline void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    if (w)
        QTest::keyClick(w, k, m);
}

inline void enter(QWidget *w) { key(w, Qt::Key_Return); }

inline void click(QAbstractButton *b)
{
    if (b)
        b->click();
}

} // namespace Gui
