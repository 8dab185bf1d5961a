/*
 * Sets password echo on a box and gives it a proxy style shared by the boxes, which answers two
 * password hints itself and passes the rest on.
 */
#include "PasswordEcho.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>

namespace {

class AsteriskStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        // No delay, so a typed character is masked at once.
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *asteriskStyle()
{
    // One for the program, owned by the application.
    static QPointer<QStyle> s;
    // The QPointer turns null if the style is destroyed, and the next call makes another.
    if (!s) {
        s = new AsteriskStyle;
        s->setParent(qApp);
    }
    return s;
}

} // namespace

void showAsterisks(QLineEdit &box)
{
    box.setEchoMode(QLineEdit::Password);
    box.setStyle(asteriskStyle());
}
