#pragma once

// What the sales window's tests share: finding its controls, typing and
// clicking as the clerk does, and reading the workstation's buffers.

#include "Controles.h"
#include "Core.h"
#include "Gui.h"
#include "Sales.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

namespace VentaPrueba {

using namespace Controles;

// The start of a program of the sale's window tests: the databases, the report templates
// read from the checkout's Reportes folder, and the core and sales windows registered.
inline void iniciarVentanas()
{
    TestDatabases::setUp();
    qputenv("DOVRANA_REPORTS_DIR", DOVRANA_SOURCE_DIR "/Reportes");
    registerCoreWindows();
    registerSalesWindows();
}

// Types into a box that has the focus, replacing its selected text.
inline void typeHere(QWidget *w, const QString &name, const QString &text)
{
    QLineEdit *e = box(w, name);
    QVERIFY2(e->hasFocus(), qPrintable(name + " has no focus"));
    QTest::keyClicks(e, text);
}

// The clerk's chain of one line: code, Enter, quantity, Enter, discount,
// Enter, and Enter on "Procesar" when it took the focus.
inline void entrarLinea(QWidget *w, const QString &codigo, const QString &cantidad,
                        const QString &descuento = QString())
{
    QLineEdit *c = box(w, "Text_codigo");
    c->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(c, codigo);
    enterOn(w, "Text_codigo");
    typeHere(w, "Text_cantidad", cantidad);
    enterOn(w, "Text_cantidad");
    QLineEdit *d = box(w, "Text_descuento");
    QVERIFY(d->hasFocus());
    d->selectAll();
    QTest::keyClicks(d, descuento);
    enterOn(w, "Text_descuento");
}

inline void procesar(QWidget *w)
{
    auto *b = ctl<QPushButton>(w, "Boton_Procesar");
    QVERIFY(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Return);
}

inline QWidget *abrir(const QString &name = "Form_venta")
{
    return Prueba::open(name);
}

// The buffer rows of one window, in order, as maps of column to value.
inline QList<QVariantMap> filas(const QString &table, const QString &ventana)
{
    QSqlQuery q(TestDatabases::local());
    const QString orden = table == "temp_venta" ? "id_temp_venta" : "id_temp_servicio";
    q.prepare("select * from " + table + " where ventana=? order by " + orden);
    q.addBindValue(ventana);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastQuery()));
    QList<QVariantMap> out;
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
        out << m;
    }
    return out;
}

// A sale just started.
inline QWidget *abrirVenta()
{
    QWidget *w = abrir();
    clickOn(w, "boton_nuevo");
    return w;
}

// A new customer typed into the charge frame: nobody has the key.
inline void escribirCliente(QWidget *w)
{
    Gui::type(box(w, "Text_Datos_0"), "12345678");
    enterOn(w, "Text_Datos_0");
    typeHere(w, "Text_Datos_1", "Juan Perez");
    enterOn(w, "Text_Datos_1");
    typeHere(w, "Text_Datos_2", "Av 1");
    enterOn(w, "Text_Datos_2");
    typeHere(w, "Text_Datos_3", "555-1234");
}

// A customer's key in the charge frame: no sale is stored without one.
inline void teclearCliente(QWidget *w, const QString &numero = "123")
{
    Gui::type(box(w, "Text_Datos_0"), numero);
}

inline void pagar(QWidget *w, const QString &monto)
{
    Gui::type(box(w, "Text_efectivo"), monto);
    enterOn(w, "Text_efectivo");
}

} // namespace VentaPrueba
