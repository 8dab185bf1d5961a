#pragma once

#include "../../core/tests/ReportTestSupport.h"
#include "Core.h"
#include "Gui.h"
#include "ManagementReports.h"
#include "Module_variable.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

// What the management report tests share: the program on the test
// databases, a workstation identity of the test's choosing, and a person's
// way with the windows.
namespace Informes {

inline void setUp()
{
    QLocale::setDefault(QLocale(QStringLiteral("es_VE")));
    TestDatabases::setUp();
    ReportTestSupport::useSourceTemplates();
    registerManagementReportWindows();
    registerReportWindows();
}

inline void connect()
{
    Modulo_Abrir::Conectar_Servidor();
    Modulo_Abrir::Conectar_Local();
}

inline void cleanup()
{
    ReportTestSupport::closeAll();
    Modulo_Abrir::cerrarTodo();
    Module_variable::limpiar();
}

inline void identidad(const QString &id)
{
    QSettings s(WorkstationSettings::filePath(), QSettings::IniFormat);
    s.setValue(QStringLiteral("estacion/id"), id);
    s.sync();
}

template <typename T = QWidget> T *ctl(QWidget *w, const QString &name)
{
    T *c = Gui::find<T>(w, name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

inline QWidget *open(const QString &name)
{
    QWidget *w = WindowRegistry::show(name);
    if (!w)
        qFatal("window %s did not open", qPrintable(name));
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window did not become active");
    return w;
}

// Enters the list as a person does (which refills it), then types the text.
inline void escribir(QComboBox *c, const QString &text)
{
    c->setFocus(Qt::MouseFocusReason);
    if (!text.isEmpty())
        QTest::keyClicks(c->lineEdit(), text);
}

// Enters the list and picks the entry in its open list with the mouse.
inline bool elegir(QComboBox *c, const QString &text)
{
    c->setFocus(Qt::MouseFocusReason);
    const int row = c->findText(text);
    if (row < 0)
        return false;
    c->showPopup();
    QAbstractItemView *v = c->view();
    const QModelIndex i = v->model()->index(row, c->modelColumn());
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    return c->currentText() == text;
}

inline QStringList headers(QTableView *g)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

inline QStringList column(QTableView *g, int c)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, c).data().toString();
    return out;
}

inline void clickCell(QTableView *g, int row, int column)
{
    const QModelIndex i = g->model()->index(row, column);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

// The rows of a statement, each as its fields joined by "|".
inline QStringList rows(const QString &sql, bool onServer)
{
    QSqlQuery q(onServer ? TestDatabases::server() : TestDatabases::local());
    if (!q.exec(sql))
        qFatal("%s", qPrintable(sql));
    QStringList out;
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < q.record().count(); ++i)
            f << q.value(i).toString();
        out << f.join('|');
    }
    return out;
}

inline QString hoy(int days = 0)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate);
}
inline QString staging(int days = 0)
{
    return QDate::currentDate().addDays(days).toString("dd-MM-yyyy");
}

} // namespace Informes
