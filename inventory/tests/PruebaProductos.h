#pragma once

// The product window's test fixture, shared by the programs that test it:
// the window opened on a few groups, one supplier and the given products,
// and the helpers that type, pick and read as a person does.
#include "../../core/tests/ReportTestSupport.h"
#include "AllCodes.h"
#include "Catalogo.h"
#include "Core.h"
#include "Form_Productos.h"
#include "Form_iva.h"
#include "ListaDeProductos.h"
#include "Module_variable.h"
#include "Pegados.h"
#include "ReportListing.h"
#include "SuperficiePintor.h"
#include "ToolbarFlag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>

using namespace Catalogo;
using Modulo_Abrir::Abrir;

namespace ProductosPrueba {

inline const QString diarioSql = QStringLiteral(
    "select cod_producto, entrada, salida, cantidad+0, total+0, costo+0, fecha = curdate() from "
    "inventario_fiscal order by cantidad");

// An amount as a box or label shows it, without its currency sign.
inline QString sinSigno(QString t)
{
    return t.remove(QStringLiteral("Bs. "));
}

// The preview a barcode of that text should give.
inline QImage barras(const QString &simbologia, QString texto, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    {
        SuperficiePintor s(img);
        AllCodes::DrawBarcode(simbologia, texto, s, 2, 60, 20, 20);
    }
    return img;
}

} // namespace ProductosPrueba

class PruebaProductos : public QObject
{
protected:
    std::unique_ptr<ScriptedBoxes> boxes;
    std::unique_ptr<Form_Productos> w;

    // Two groups, one supplier, the installation's types, VAT and settings;
    // each product a row of values for (cod_producto, nombre_producto,
    // descripcion, cantidad, id_tipoproducto, cod_categoria).
    void abrir(const QStringList &productos = {})
    {
        TestDatabases::reset({"productos", "inventario_fiscal", "categoria", "proveedores",
                              "tipo_producto", "iva", "configuracion"});
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'Vacunas', 0), (2, 'Medicinas', 0), (3, '100%', 0)");
        TestDatabases::exec(
            "insert into proveedores (cod_proveedor, nombre_proveedor) values ('S1', 'Sur')");
        for (const QString &p : productos)
            TestDatabases::exec(
                "insert into productos (cod_producto, nombre_producto, descripcion, cantidad, "
                "id_tipoproducto, cod_categoria) values (" +
                p + ")");
        TestDatabases::exec("update productos set costo = 0");
        Abrir("tipo_producto"); // as the login does
        boxes = std::make_unique<ScriptedBoxes>();
        w = std::make_unique<Form_Productos>();
        QVERIFY(mostrar(*w));
    }

    QWidget *box(int i) { return caja(w.get(), i); }
    QString shown(int i) { return ProductosPrueba::sinSigno(texto(w.get(), i)); }
    template <typename T = QWidget> T *ctl(const QString &name)
    {
        return Gui::find<T>(w.get(), name);
    }
    QString label(const char *name) { return ProductosPrueba::sinSigno(ctl<QLabel>(name)->text()); }
    void typeIn(int i, const QString &t) { escribir(box(i), t); }
    void enterIn(int i) { Gui::enter(box(i)); }

    // A new product, as a person fills it.
    void nuevo(const QString &code, const QString &name, const QString &group, const QString &type,
               const QString &qty, const QString &cost)
    {
        boton(w.get(), 1);
        typeIn(0, code);
        typeIn(1, name);
        if (!group.isEmpty() && !Gui::pick(ctl<QComboBox>("combo_categoria"), group))
            escribir(ctl<QComboBox>("combo_categoria"), group);
        if (!type.isEmpty())
            QVERIFY(Gui::pick(ctl<QComboBox>("Combo_Tipo_Producto"), type));
        typeIn(5, qty);
        typeIn(3, cost);
    }
    void buscar(const QString &code)
    {
        boxes->answer(code);
        boton(w.get(), 4);
    }
    void exento(const QString &t)
    {
        // The list's own items are picked; anything else is typed.
        auto *c = ctl<QComboBox>("Combo_exento");
        if (t != "SI" && t != "NO")
            escribir(c, t);
        else
            QVERIFY(Gui::pick(c, t));
    }
    void ponerPF(const QStringList &values)
    {
        for (int i = 0; i < 4; ++i) {
            auto *e = ctl<QLineEdit>(QString("Text_PF_%1").arg(i));
            e->setFocus(Qt::OtherFocusReason);
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, values[i]);
        }
    }
    QString p(int i)
    {
        return TestDatabases::scalar(QString("select p%1+0 from configuracion").arg(i)).toString();
    }

    // What every case starts and ends with.
    void preparar()
    {
        ReportTestSupport::connectProgram();
        ReportTestSupport::useSourceTemplates();
        registerReportWindows();
    }
    void limpiar()
    {
        ReportTestSupport::closeAll();
        w.reset();
        boxes.reset();
    }
    void terminar() { Modulo_Abrir::cerrarTodo(); }
};
