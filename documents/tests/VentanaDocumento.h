#pragma once

// Driving a document window as the clerk does, for the document windows'
// tests: controls by name, the line entry chain, the buffer rows and grids.

#include "Controles.h"
#include "Core.h"
#include "Documents.h"
#include "Gui.h"
#include "RegistroPrueba.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

namespace Ventana {

// Once before a test's cases: the databases, the report templates and the
// windows a document window reaches.
inline void prepararPruebas()
{
    TestDatabases::setUp();
    qputenv("DOVRANA_REPORTS_DIR", DOVRANA_SOURCE_DIR "/Reportes");
    registerCoreWindows();
    registerDocumentWindows();
}

// The session as a login leaves it, and all closed again after a case.
using Prueba::closeAll;
using Prueba::login;

// Controls by name, clicks, Enter and the grids' cells.
using namespace Controles;

// The trigger a test puts on a document's header table to make its save fail.
inline void sinTrigger()
{
    TestDatabases::exec(QStringLiteral("drop trigger if exists rechaza_cabecera"));
}

inline QVariant valor(const QString &sql)
{
    return TestDatabases::scalar(sql);
}

// Types into the box that has the focus, over its selected text.
inline bool typeHere(QWidget *w, const QString &name, const QString &text)
{
    QLineEdit *e = box(w, name);
    if (!e->hasFocus())
        return false;
    QTest::keyClicks(e, text);
    return true;
}

// A click into a box, its text replaced by typing.
inline void typeInto(QWidget *w, const QString &name, const QString &text)
{
    QLineEdit *e = box(w, name);
    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
}

// One line: code, Enter, quantity, Enter, discount (empty: keep what the box
// holds), Enter, and Enter on "Procesar".
inline void linea(QWidget *w, const QString &codigo, const QString &cantidad,
                  const QString &descuento = QString())
{
    QLineEdit *c = box(w, QStringLiteral("Text_codigo"));
    c->setFocus(Qt::MouseFocusReason);
    c->selectAll();
    QTest::keyClicks(c, codigo);
    enterOn(w, QStringLiteral("Text_codigo"));
    QLineEdit *q = box(w, QStringLiteral("Text_cantidad"));
    if (!q->hasFocus())
        return;
    QTest::keyClicks(q, cantidad);
    enterOn(w, QStringLiteral("Text_cantidad"));
    QLineEdit *d = box(w, QStringLiteral("Text_descuento"));
    if (!d->hasFocus())
        return;
    d->selectAll();
    QTest::keyClicks(d, descuento);
    enterOn(w, QStringLiteral("Text_descuento"));
    auto *p = ctl<QPushButton>(w, QStringLiteral("Boton_Procesar"));
    if (p->hasFocus())
        QTest::keyClick(p, Qt::Key_Return);
}

inline QWidget *abrir(const QString &name)
{
    return Prueba::open(name);
}

// The rows of a statement, as maps of column to value.
inline QList<QVariantMap> filas(const QString &sql, bool onServer = true,
                                const QVariantList &valores = {})
{
    QSqlQuery q(onServer ? TestDatabases::server() : TestDatabases::local());
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    QList<QVariantMap> out;
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
        out << m;
    }
    return out;
}

// A window's own rows of the line buffer, in order.
inline QList<QVariantMap> buffer(const QString &ventana)
{
    return filas(QStringLiteral("select * from temp_venta where ventana=? order by id_temp_venta"),
                 false, {ventana});
}

} // namespace Ventana
