#pragma once

// Driving the consultation window in tests: its boxes' texts, clicks on its
// buttons and grids, picks in its lists, and the owners and animals the
// consultation tests share.

#include "Holgura.h"
#include "RegistroPrueba.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace ConsultaPrueba {

using namespace Prueba;

inline QString text(QWidget *w, const QString &name)
{
    QWidget *c = ctl(w, name);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return e->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(c))
        return t->toPlainText();
    if (auto *b = qobject_cast<QComboBox *>(c))
        return b->currentText();
    if (auto *l = qobject_cast<QLabel *>(c))
        return l->text();
    qFatal("no text in %s", qPrintable(name));
}

// Clicks a button with the mouse, as a person does.
inline void clickOn(QWidget *w, const QString &name)
{
    auto *b = ctl<QAbstractButton>(w, name);
    QVERIFY2(b->isEnabled(), qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Enters the combo box, opens its list and takes the item from the list.
inline void pickInList(QWidget *w, const QString &name, const QString &item)
{
    auto *c = ctl<QComboBox>(w, name);
    c->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    c->showPopup();
    QAbstractItemView *v = c->view();
    QTRY_VERIFY_WITH_TIMEOUT(v->isVisible(), Holgura::esperaMs);
    QApplication::processEvents();
    const int i = c->findText(item, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(name + ": no item " + item));
    const QModelIndex idx = v->model()->index(i, c->modelColumn(), v->rootIndex());
    v->scrollTo(idx);
    // The item is made current in the open list (as the arrow keys or the
    // pointer do) and taken with Enter.
    v->setCurrentIndex(idx);
    QTest::keyClick(v, Qt::Key_Return);
    QApplication::processEvents();
}

inline int rows(QWidget *w, const QString &grid)
{
    return ctl<QTableView>(w, grid)->model()->rowCount();
}

// The texts of one column of a grid, top to bottom.
inline QStringList column(QWidget *w, const QString &grid, int c)
{
    QAbstractItemModel *m = ctl<QTableView>(w, grid)->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// A mouse click on one cell of a grid.
inline void clickCellOf(QWidget *w, const QString &name, int row, int c)
{
    auto *g = ctl<QTableView>(w, name);
    const QModelIndex i = g->model()->index(row, c);
    g->scrollTo(i);
    const QRect r = g->visualRect(i);
    QVERIFY2(r.isValid() && !r.isEmpty(), qPrintable(name + ": cell not shown"));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// Clicks the tab of that caption.
inline void showTab(QWidget *w, const QString &caption)
{
    auto *tabs = ctl<QTabWidget>(w, QStringLiteral("Tabs_Consulta"));
    QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            QCOMPARE(tabs->currentIndex(), i);
            return;
        }
    QFAIL(qPrintable("no tab " + caption));
}

// The widget that has the keyboard focus, by name.
inline QString focused()
{
    QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

inline int count(const QString &sql)
{
    return TestDatabases::scalar(sql).toInt();
}

// The consultation window opened on that animal, as another window hands it
// over.
inline QWidget *abrirConsulta(int mascota)
{
    sesion().Id_Mascota = mascota;
    return open(QStringLiteral("Consulta"));
}

// The tables every consultation test empties first.
inline const QStringList tablas = {"propietarios",  "mascotas",        "especies",   "razas",
                                   "historias",     "consultas",       "fotos",      "fotos_lab",
                                   "recordatorios", "recomendaciones", "rpt_vacunas"};

// The owners Ana Pérez (V-123, with an address) and Luis Mora (V-1234); her
// active animals Max (5) and Maximo (6), inactive Luna (7); his Max (8).
inline void animales()
{
    TestDatabases::exec("insert into especies (idespeciepk, especie) values (1, 'Canino')");
    TestDatabases::exec("insert into razas (idrazapk, raza, idespeciepk) values (3, 'Poodle', 1)");
    TestDatabases::exec(
        "insert into propietarios (cedulapk, nombre, apellido, direccionh, tlfcasa, email) values "
        "('V-123', 'Ana', 'Pérez', 'Av. Bolívar 12', '0212-5550101', 'ana@correo.ve'), "
        "('V-1234', 'Luis', 'Mora', null, null, null)");
    TestDatabases::exec(
        "insert into mascotas (idmascota, nombre, cedulafk, chip, sexo, color, fnacimiento, placa, "
        "idrazafk, idespeciefk, pedigri, status) values "
        "(5, 'Max', 'V-123', '985112', 'M', 'Blanco', '2020-03-15', 'P-77', 3, 1, 1, 'activo'), "
        "(6, 'Maximo', 'V-123', null, 'M', null, null, null, 3, 1, 1, 'activo'), "
        "(7, 'Luna', 'V-123', null, 'H', null, null, null, 3, 1, 1, 'inactivo'), "
        "(8, 'Max', 'V-1234', null, 'M', null, null, null, 3, 1, 1, 'activo')");
}

} // namespace ConsultaPrueba
