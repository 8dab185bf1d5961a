#pragma once

#include "Guarded.h"

#include <QList>
#include <QObject>
#include <functional>

class QLineEdit;

// A column of boxes of the sales window's frames: Backspace in an empty box
// goes back to the one before, its text selected; Enter on a box is the
// frame's to handle (given the box's place) and goes no further; with
// `colorear`, the box with the focus takes the focus colour.
class ColumnaCajas : public Guarded<QObject>
{
    Q_OBJECT
public:
    ColumnaCajas(const QList<QLineEdit *> &cajas, bool colorear, std::function<void(int)> enter,
                 QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLineEdit *> m_cajas;
    bool m_colorear;
    std::function<void(int)> m_enter;
};
