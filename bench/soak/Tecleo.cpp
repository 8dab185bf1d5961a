/*
 * Works a workstation's window with simulated mouse and key events, so that the window's own
 * handlers and focus order are what is tried. Clicks, Enter and picks end in settle(), so that the
 * next step meets the window as the last one left it. A control, row or list entry that cannot be
 * found is thrown as a DbError.
 */
#include "Tecleo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace Tecleo {

void settle()
{
    // Deferred deletes are sent by hand because processEvents alone may leave them waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void clickOn(QWidget *w, const QString &name)
{
    QWidget *c = ctl(w, name);
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    settle();
}

void enterOn(QWidget *w, const QString &name)
{
    QTest::keyClick(ctl(w, name), Qt::Key_Return);
    settle();
}

void typeHere(QWidget *w, const QString &name, const QString &text)
{
    QLineEdit *e = ctl<QLineEdit>(w, name);
    // The focus is checked, not set: the Enter before must have moved it here.
    if (!e->hasFocus())
        throw DbError(-1, name + QStringLiteral(" has no focus"));
    e->selectAll();
    QTest::keyClicks(e, text);
}

void clickCell(QWidget *w, const QString &grid, int row, int column)
{
    auto *g = ctl<QTableView>(w, grid);
    const QModelIndex i = g->model()->index(row, column);
    if (!i.isValid())
        throw DbError(-1, QStringLiteral("no row in ") + grid);
    // The click lands at the cell's place in the viewport, so the cell must be in view first.
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    settle();
}

void pick(QWidget *w, const QString &combo, const QString &text)
{
    if (!Gui::pick(ctl<QComboBox>(w, combo), text))
        throw DbError(-1, text + QStringLiteral(" is not in ") + combo);
    settle();
}

void lineaTecleada(QWidget *w, const QString &codigo, int milesimas, qint64 descuento)
{
    QLineEdit *c = ctl<QLineEdit>(w, QStringLiteral("Text_codigo"));
    c->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(c, codigo);
    enterOn(w, QStringLiteral("Text_codigo"));
    typeHere(w, QStringLiteral("Text_cantidad"), cantidadTecleada(milesimas));
    enterOn(w, QStringLiteral("Text_cantidad"));
    typeHere(w, QStringLiteral("Text_descuento"), descuento ? tecleado(descuento) : QString());
    enterOn(w, QStringLiteral("Text_descuento"));
}

QString tecleado(qint64 centimos)
{
    return QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

QString cantidadTecleada(int milesimas)
{
    // 2000 gives "2", while 332 gives "0,332", padded to three digits.
    if (milesimas % 1000 == 0)
        return QString::number(milesimas / 1000);
    return QStringLiteral("%1,%2")
        .arg(milesimas / 1000)
        .arg(milesimas % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace Tecleo
