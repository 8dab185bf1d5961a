#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The boxes of a window as one chain: Enter moves to the next box and
// selects its text, Enter in the last box moves to the accept control (or
// does nothing when there is none), Backspace in an empty box goes back to
// the previous one and selects its text; the box with the focus takes one
// colour and a box that loses it another.
class FocusChain : public QObject
{
    Q_OBJECT
public:
    struct Colours
    {
        QColor withFocus;
        QColor withoutFocus = Qt::white;
    };

    // afterLast: where Enter in the last box goes; null: it stays.
    FocusChain(const QList<QWidget *> &boxes, Colours colours, QWidget *afterLast, QObject *parent);

    // Focus on the box and its whole text selected.
    static void focusAndSelect(QWidget *box);
    // The box's open look (enabled, with or without the focus) in that colour.
    static void paint(QWidget *box, const QColor &colour);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_boxes;
    Colours m_colours;
    QPointer<QWidget> m_afterLast;
};
