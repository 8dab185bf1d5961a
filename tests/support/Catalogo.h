#pragma once

// What the record window tests share: the program's server connection on
// the test database, a window shown and active as a person has it, and
// reading its controls back.

#include "Filas.h"
#include "Formulario_Maestro.h"
#include "Gui.h"
#include "Modulo_Abrir.h"
#include "ScriptedBoxes.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace Catalogo {

inline void conectar()
{
    TestDatabases::setUp();
    Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, WorkstationSettings::load().server);
}

inline bool mostrar(QWidget &w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

inline QWidget *caja(QWidget *w, int i)
{
    return Gui::find(w, QString("Text_Datos_%1").arg(i));
}

inline QString texto(QWidget *w, int i)
{
    QWidget *c = caja(w, i);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(c))
        return e->toPlainText();
    return QString();
}

// Focuses the box, selects its whole text and types over it.
inline void escribir(QWidget *c, const QString &text)
{
    c->setFocus(Qt::OtherFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        e->selectAll();
    else if (auto *e = qobject_cast<QPlainTextEdit *>(c))
        e->selectAll();
    QTest::keyClicks(c, text);
}

inline void boton(QWidget *w, int index)
{
    Gui::click(Gui::find<QToolButton>(w, QString("Toolbar1_%1").arg(index)));
}

inline QString estados(QWidget *w, int n)
{
    QString s;
    for (int i = 1; i <= n; ++i)
        s += Gui::find<QToolButton>(w, QString("Toolbar1_%1").arg(i))->isEnabled() ? '1' : '0';
    return s;
}

inline QColor color(QWidget *c)
{
    return c->palette().color(QPalette::Base);
}

// One column of a grid, as shown.
inline QStringList columna(QWidget *w, int col)
{
    auto *g = Gui::find<QTableView>(w, "DataGrid1");
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, col).data().toString();
    return out;
}

inline QStringList titulos(QWidget *w)
{
    auto *g = Gui::find<QTableView>(w, "DataGrid1");
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Clicks a cell of the list, on its tab.
inline void clicFila(QWidget *w, int row, int col)
{
    if (auto *t = Gui::find<QTabWidget>(w, "SSTab1"))
        t->setCurrentIndex(1);
    auto *g = Gui::find<QTableView>(w, "DataGrid1");
    const QRect r = g->visualRect(g->model()->index(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

inline QStringList filas(const QString &sql)
{
    QSqlQuery q(TestDatabases::server());
    if (!q.exec(sql))
        qFatal("%s", qPrintable(sql));
    return filasUnidas(q);
}

} // namespace Catalogo
