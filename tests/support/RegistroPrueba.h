#pragma once

// Driving the registry windows in tests: controls by name, the grid's cells,
// the lists, and a fresh session against the test databases.

#include "Compartidos.h"
#include "Gui.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace Prueba {

template <typename T = QWidget> T *ctl(QWidget *w, const QString &name)
{
    T *c = Gui::find<T>(w, name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

inline void press(QWidget *w, const QString &name)
{
    Gui::click(ctl<QAbstractButton>(w, name));
}
// Types the text key by key into the control, replacing what a line box
// holds; any character, "%" and "_" included.
inline void typeText(QWidget *c, const QString &text)
{
    c->setFocus(Qt::OtherFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        e->selectAll();
    for (const QChar ch : text) {
        const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c, &release);
    }
}

inline void typeIn(QWidget *w, const QString &name, const QString &text)
{
    typeText(ctl(w, name), text);
}
inline void enter(QWidget *w, const QString &name)
{
    Gui::enter(ctl(w, name));
}

// Opens a window by its registry name, shown and active, as the menu does.
inline QWidget *open(const QString &name)
{
    QWidget *w = WindowRegistry::show(name);
    if (!w)
        qFatal("window %s is not registered", qPrintable(name));
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window %s did not become active", qPrintable(name));
    return w;
}

inline QTableView *grid(QWidget *w)
{
    return ctl<QTableView>(w, QStringLiteral("RejaConsulta"));
}

inline void clickCell(QWidget *w, int row, int column)
{
    QTableView *g = grid(w);
    const QModelIndex i = g->model()->index(row, column);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

inline QStringList gridColumn(QWidget *w, int column)
{
    QStringList out;
    QAbstractItemModel *m = grid(w)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data().toString();
    return out;
}

// The row of the grid whose given column reads the text.
inline int gridRow(QWidget *w, int column, const QString &text)
{
    return int(gridColumn(w, column).indexOf(text));
}

// Enters the list (as a person clicking into it) and chooses the item.
inline void choose(QWidget *w, const QString &name, const QString &item)
{
    auto *c = ctl<QComboBox>(w, name);
    c->setFocus(Qt::MouseFocusReason);
    const int i = c->findText(item, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(name + ": no item " + item));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Every shared recordset opened again, as a login leaves them.
inline void login(const QString &nivel = QStringLiteral("Admin"))
{
    Modulo_Abrir::Conectar_Servidor();
    Modulo_Abrir::Conectar_Local();
    sesion().Nivel_Usuario = nivel;
}

// The table's shared recordset, as the next window to read it gets it, holds
// what a full re-open of its statement holds now, cell by cell.
inline void compareWithAFullReopen(const QString &tabla)
{
    RecordsetPtr full =
        Modulo_Abrir::nuevo(Modulo_Abrir::tabla(tabla)->base == Modulo_Abrir::Base::Servidor
                                ? Modulo_Abrir::Conexion
                                : Modulo_Abrir::Conexion_Local);
    full->open(Modulo_Abrir::tabla(tabla)->sentencia);
    const RecordsetPtr shared = Compartidos::deTabla(tabla);
    QCOMPARE(shared->recordCount(), full->recordCount());
    QCOMPARE(shared->columnNames(), full->columnNames());
    for (int r = 0; r < full->recordCount(); ++r)
        for (int c = 0; c < full->columnCount(); ++c)
            QCOMPARE(shared->value(r, c), full->value(r, c));
}

inline void closeAll()
{
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Modulo_Abrir::cerrarTodo();
    Module_variable::limpiar();
}

} // namespace Prueba
