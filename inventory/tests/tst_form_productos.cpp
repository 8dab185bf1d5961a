#include "../../core/tests/ReportTestSupport.h"
#include "AllCodes.h"
#include "Catalogo.h"
#include "Core.h"
#include "Form_Productos.h"
#include "Form_iva.h"
#include "ListaDeProductos.h"
#include "Module_variable.h"
#include "Pegados.h"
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

namespace {

const QString diarioSql = QStringLiteral(
    "select cod_producto, entrada, salida, cantidad+0, total+0, costo+0, fecha = curdate() from "
    "inventario_fiscal order by cantidad");

// An amount as a box or label shows it, without its currency sign.
QString sinSigno(QString t)
{
    return t.remove(QStringLiteral("Bs. "));
}

// The preview a barcode of that text should give.
QImage barras(const QString &simbologia, QString texto, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    {
        SuperficiePintor s(img);
        AllCodes::DrawBarcode(simbologia, texto, s, 2, 60, 20, 20);
    }
    return img;
}

} // namespace

class TstFormProductos : public QObject
{
    Q_OBJECT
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
    QString shown(int i) { return sinSigno(texto(w.get(), i)); }
    template <typename T = QWidget> T *ctl(const QString &name)
    {
        return Gui::find<T>(w.get(), name);
    }
    QString label(const char *name) { return sinSigno(ctl<QLabel>(name)->text()); }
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

private slots:
    void initTestCase()
    {
        ReportTestSupport::connectProgram();
        ReportTestSupport::useSourceTemplates();
        registerReportWindows();
    }
    void cleanup()
    {
        ReportTestSupport::closeAll();
        w.reset();
        boxes.reset();
    }
    void cleanupTestCase() { Modulo_Abrir::cerrarTodo(); }

    // ---- price levels and VAT ---------------------------------------------

    void automaticPrices_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("pf0");
        QTest::addColumn<QStringList>("sinIva");
        QTest::addColumn<QStringList>("conIva");
        QTest::addColumn<int>("focus");
        QTest::newRow("ticked") << true << "30"
                                << QStringList{"130,00", "117,00", "104,00", "123,50"}
                                << QStringList{"150,80", "135,72", "120,64", "143,26"} << 4;
        QTest::newRow("unticked") << false << "30" << QStringList{"", "", "", ""}
                                  << QStringList{"", "", "", ""} << 4;
        QTest::newRow("an empty percentage")
            << true << "" << QStringList{"", "", "", ""} << QStringList{"", "", "", ""} << 3;
    }
    void automaticPrices()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, pf0);
        QFETCH(QStringList, sinIva);
        QFETCH(QStringList, conIva);
        QFETCH(int, focus);
        abrir();
        boton(w.get(), 1);
        exento("NO");
        ponerPF({pf0, "10", "20", "5"});
        if (ticked) {
            auto *auto_ = ctl<QCheckBox>("Check_Auto"); // a click on its box
            QTest::mouseClick(auto_, Qt::LeftButton, {}, QPoint(8, auto_->height() / 2));
            QVERIFY(auto_->isChecked());
        }
        typeIn(3, "100");
        enterIn(3);
        QCOMPARE(shown(3), QString("100,00"));
        for (int n = 0; n < 4; ++n) {
            QCOMPARE(shown(9 + 2 * n), sinIva[n]);
            QCOMPARE(shown(8 + 2 * n), conIva[n]);
        }
        QVERIFY2(box(focus)->hasFocus(), qPrintable(QString::number(focus)));
        if (focus == 4 && ticked) {
            QCOMPARE(label("label_ganancia_fija"), QString("30,00"));
            QCOMPARE(label("Label2"), QString("23,08"));
            QCOMPARE(label("Label_porcentaje_fijo"), QString("30,00"));
            QCOMPARE(label("label_ganancia1"), QString("17,00"));
            QCOMPARE(label("Label_PorGanancia2"), QString("14,53"));
            QCOMPARE(label("Label_porcentaje2"), QString("17,00"));
        }
    }

    void pricesWithAndWithoutVat_data()
    {
        QTest::addColumn<QString>("exencion");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("con");
        QTest::addColumn<QString>("sin");
        QTest::addColumn<int>("focus");
        QTest::newRow("1,50 without") << "NO" << 9 << "1,50" << false << "1,74"
                                      << "1,50" << 9;
        QTest::newRow("0,50 without") << "NO" << 9 << "0,50" << false << "0,58"
                                      << "0,50" << 9;
        QTest::newRow("116 with") << "NO" << 8 << "116" << true << "116,00"
                                  << "100,00" << 9;
        QTest::newRow("1,20 with") << "NO" << 8 << "1,20" << true << "1,20"
                                   << "1,03" << 9;
        QTest::newRow("exempt in lower case") << "no" << 9 << "100" << true << "100,00"
                                              << "100,00" << 10;
        QTest::newRow("no exemption") << "" << 9 << "100" << false << "100,00"
                                      << "100" << 9;
        QTest::newRow("an empty with-VAT box") << "NO" << 8 << "" << true << ""
                                               << "" << 8;
        QTest::newRow("Enter in box 15 stays") << "NO" << 15 << "10" << true << ""
                                               << "" << 15;
    }
    void pricesWithAndWithoutVat()
    {
        QFETCH(QString, exencion);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, con);
        QFETCH(QString, sin);
        QFETCH(int, focus);
        abrir();
        boton(w.get(), 1);
        if (!exencion.isEmpty())
            exento(exencion);
        typeIn(index, typed);
        if (enter)
            enterIn(index);
        QCOMPARE(shown(8), con);
        QCOMPARE(shown(9), sin);
        QVERIFY(box(focus)->hasFocus());
    }

    void theBoxesChainOverTheMissingSeven()
    {
        abrir();
        boton(w.get(), 1);
        exento("NO");
        typeIn(6, "1");
        enterIn(6);
        QVERIFY(box(8)->hasFocus());
        Gui::key(box(8), Qt::Key_Backspace);
        QVERIFY(box(6)->hasFocus());
        QCOMPARE(box(6)->objectName(), QString("Text_Datos_6"));
        QVERIFY(!box(7));
        // Clearing a price without VAT leaves its price with VAT.
        typeIn(11, "10");
        QCOMPARE(shown(10), QString("11,60"));
        Gui::key(box(11), Qt::Key_A, Qt::ControlModifier);
        Gui::key(box(11), Qt::Key_Delete);
        QCOMPARE(shown(10), QString("11,60"));
        // A rate saved through the shared VAT row counts at once.
        RecordsetPtr iva = Modulo_Abrir::rs("rs_iva");
        iva->setField("por_iva", 12);
        iva->update();
        typeIn(13, "100");
        QCOMPARE(shown(12), QString("112,00"));
        // So does one saved by another workstation.
        TestDatabases::exec("update iva set por_iva = 8");
        typeIn(15, "100");
        QCOMPARE(shown(14), QString("108,00"));
    }

    void profitFiguresLevelByLevel()
    {
        abrir();
        boton(w.get(), 1);
        typeIn(9, "0");
        typeIn(11, "100");
        typeIn(13, "80");
        typeIn(15, "60");
        typeIn(3, "50");
        QCOMPARE(label("label_ganancia_fija"), QString("-50,00"));
        QCOMPARE(label("Label2"), QString());
        QCOMPARE(label("Label_porcentaje_fijo"), QString("0,00"));
        QCOMPARE(label("Label_PorGanancia2"), QString("50,00"));
        QCOMPARE(label("Label_porcentaje2"), QString("100,00"));
        // No markup over a cost of 0; the other figures of every level follow.
        typeIn(3, "0");
        for (const char *l : {"Label_porcentaje_fijo", "Label_porcentaje2", "Label_porcentaje3",
                              "Label_porcentaje4"})
            QCOMPARE(label(l), QString());
        QCOMPARE(label("label_ganancia1"), QString("100,00"));
        QCOMPARE(label("Label_PorGanancia4"), QString("100,00"));
        // An empty level 2 does not stop levels 3 and 4.
        typeIn(11, "");
        Gui::key(box(11), Qt::Key_Delete);
        typeIn(3, "40");
        QCOMPARE(label("label_ganancia1"), QString());
        QCOMPARE(label("label_ganancia2"), QString("40,00"));
        QCOMPARE(label("label_ganancia3"), QString("20,00"));
        QCOMPARE(label("Label_PorGanancia3"), QString("50,00"));
    }

    void percentagesAreSavedOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("25") << "25"
                            << "25";
        QTest::newRow("0") << "0"
                           << "30";
        QTest::newRow("empty") << ""
                               << "30";
        QTest::newRow("negative") << "-5"
                                  << "30";
        QTest::newRow("two numbers") << "2/5"
                                     << "30";
        QTest::newRow("letters and comma are not typed") << "2a,5"
                                                         << "25";
    }
    void percentagesAreSavedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        abrir();
        TestDatabases::exec("update configuracion set p1 = 30");
        TestDatabases::exec("insert into configuracion (fiscal, p1) values (0, 30)");
        w.reset();
        w = std::make_unique<Form_Productos>();
        QVERIFY(mostrar(*w));
        auto *pf = ctl<QLineEdit>("Text_PF_0");
        QCOMPARE(pf->text(), QString("30"));
        pf->setFocus(Qt::OtherFocusReason);
        QCOMPARE(color(pf), Formulario_Maestro::colorFoco);
        pf->selectAll();
        QTest::keyClick(pf, Qt::Key_Delete);
        QTest::keyClicks(pf, typed);
        Gui::enter(pf);
        QVERIFY(ctl<QLineEdit>("Text_PF_1")->hasFocus());
        QCOMPARE(color(pf), Formulario_Maestro::colorNormal);
        QCOMPARE(filas("select p1 from configuracion"), QStringList({stored, stored}));
        QCOMPARE(boxes->count(), 0);
    }

    // ---- saving, the stock journal ------------------------------------------

    void aNewStockedProductWritesItsStockIn_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("stocked, 5") << "PRODUCTO"
                                    << "5" << QStringList{"P1|X||5|5|2|1"};
        QTest::newRow("stocked, 0") << "PRODUCTO"
                                    << "0" << QStringList{};
        QTest::newRow("a service") << "SERVICIO"
                                   << "5" << QStringList{};
    }
    void aNewStockedProductWritesItsStockIn()
    {
        QFETCH(QString, type);
        QFETCH(QString, qty);
        QFETCH(QStringList, journal);
        abrir();
        nuevo("  P1 ", "Gasa", "Vacunas", type, qty, "2");
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(boxes->last().titulo, QString("Información del Sistema"));
        QCOMPARE(filas("select cod_producto, nombre_producto, cod_categoria, cantidad+0 from "
                       "productos"),
                 QStringList{"P1|Gasa|1|" + qty});
        QCOMPARE(filas(diarioSql), journal);
        QCOMPARE(estados(w.get(), 7), QString("1001001"));
        QVERIFY(!box(0)->isEnabled());
        QCOMPARE(Modulo_Abrir::rs("rs_productos")->recordCount(), 1);
    }

    // A product's name stores what a person can type of what was pasted.
    void aPastedNameIsStoredAsAPersonCanTypeIt_data() { Pegados::filas(255, false); }
    void aPastedNameIsStoredAsAPersonCanTypeIt()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, guardado);
        abrir();
        nuevo("P1", "Gasa", "Vacunas", "SERVICIO", "0", "2");
        Pegados::pegar(box(1), pegado);
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(filas("select nombre_producto from productos"), QStringList{guardado});
    }

    // The four price levels are stored in the columns they are shown in:
    // the level without VAT in precio … precio3, with VAT in preciofinal …
    // preciofinal4.
    void priceLevelsAreStoredInTheirColumns()
    {
        abrir();
        nuevo("P1", "Gasa", "Vacunas", "PRODUCTO", "0", "2");
        exento("NO");
        const QStringList sinIva{"10,00", "20,00", "30,00", "40,00"};
        QStringList conIva;
        for (int n = 0; n < 4; ++n) {
            typeIn(9 + 2 * n, sinIva[n]);
            enterIn(9 + 2 * n);
            conIva << shown(8 + 2 * n);
        }
        QCOMPARE(conIva, (QStringList{"11,60", "23,20", "34,80", "46,40"}));
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(filas("select precio+0, precio1+0, precio2+0, precio3+0 from productos"),
                 QStringList{"10|20|30|40"});
        QCOMPARE(filas("select preciofinal+0, preciofinal2+0, preciofinal3+0, preciofinal4+0 "
                       "from productos"),
                 QStringList{"11.6|23.2|34.8|46.4"});
    }

    void codesAreComparedExactlyAndWithTheServer()
    {
        abrir({"'P1', 'Gasa', '', 0, 1, 1"});
        nuevo("p1", "Gasa chica", "Vacunas", "PRODUCTO", "0", "1");
        boton(w.get(), 2);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron almacenados satisfactoriamente"));
        for (const QString code : {"P1", "Q9"}) {
            // Q9: stored by another workstation after this one read the table.
            if (code == "Q9")
                TestDatabases::exec("insert into productos (cod_producto) values ('Q9')");
            nuevo(code, "Otra", "Vacunas", "PRODUCTO", "0", "1");
            boxes->clear();
            boton(w.get(), 2);
            QCOMPARE(boxes->count(), 1);
            QCOMPARE(boxes->last().prompt,
                     QString(" El número del codigo ya exíste en otro registro"));
            QCOMPARE(boxes->last().titulo, QString("Información"));
            QCOMPARE(estados(w.get(), 7), QString("1100011")); // still a new product
        }
        QCOMPARE(filas("select count(*) from productos"), QStringList{"3"});
    }

    void refusedSavesStoreNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("yellow");
        const QString llenar = " Debe llenar los registros en Amarillo necesariamennte";
        QTest::newRow("no name") << "P1"
                                 << ""
                                 << "Vacunas"
                                 << "1" << llenar << QStringList{"Text_Datos_1"};
        QTest::newRow("a code of blanks") << "   "
                                          << "Gasa"
                                          << "Vacunas"
                                          << "1" << llenar << QStringList{};
        QTest::newRow("no such group") << "P1"
                                       << "Gasa"
                                       << "Vacunaz"
                                       << "1" << llenar << QStringList{"combo_categoria"};
        QTest::newRow("a cost that is no number")
            << "P1"
            << "Gasa"
            << "Vacunas"
            << "abc"
            << " Debe colocar un número válido en los registros en Amarillo"
            << QStringList{"Text_Datos_3"};
        QTest::newRow("a negative cost")
            << "P1"
            << "Gasa"
            << "Vacunas"
            << "-2"
            << " Debe colocar un número válido en los registros en Amarillo"
            << QStringList{"Text_Datos_3"};
        QTest::newRow("a cost beyond its column")
            << "P1"
            << "Gasa"
            << "Vacunas"
            << "123456789012345"
            << " Debe colocar un número válido en los registros en Amarillo"
            << QStringList{"Text_Datos_3"};
        QTest::newRow("a cost of several numbers")
            << "P1"
            << "Gasa"
            << "Vacunas"
            << "5,5,5"
            << " Debe colocar un número válido en los registros en Amarillo"
            << QStringList{"Text_Datos_3"};
    }
    void refusedSavesStoreNothing()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, cost);
        QFETCH(QString, prompt);
        QFETCH(QStringList, yellow);
        abrir();
        nuevo(code, name, group, "PRODUCTO", "5", cost);
        box(4)->setFocus(); // out of the boxes checked
        boton(w.get(), 2);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt, prompt);
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
        QCOMPARE(boxes->last().titulo, QString("Informacion del Sistema"));
        for (const char *n : {"Text_Datos_0", "Text_Datos_1", "combo_categoria", "Text_Datos_3"})
            QCOMPARE(color(ctl(n)) == Formulario_Maestro::colorRequerido, yellow.contains(n));
        QVERIFY(filas("select * from productos").isEmpty());
        QVERIFY(filas(diarioSql).isEmpty());
        QCOMPARE(texto(w.get(), 1), name);
        QCOMPARE(estados(w.get(), 7), QString("1100011"));
    }

    // The stock and the minimum stock: one number, not negative, that the
    // column holds; anything else is refused, painted, and nothing stored.
    void stockQuantitiesAreBounded_data()
    {
        QTest::addColumn<int>("caja"); // 5 the stock, 6 the minimum
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("guardada"); // empty: refused
        for (int c : {5, 6}) {
            const QByteArray n = c == 5 ? "stock" : "minimum";
            QTest::newRow(n + " letters") << c << "abc"
                                          << "";
            QTest::newRow(n + " negative") << c << "-2"
                                           << "";
            QTest::newRow(n + " trailing letters") << c << "5abc"
                                                   << "";
            QTest::newRow(n + " several numbers") << c << "5,5,5"
                                                  << "";
            QTest::newRow(n + " an exponent") << c << "1e2"
                                              << "";
            QTest::newRow(n + " four decimals") << c << "1,0005"
                                                << "";
            QTest::newRow(n + " beyond its column") << c << "123456789012"
                                                    << "";
            QTest::newRow(n + " below one") << c << "0,5"
                                            << "0.5";
            QTest::newRow(n + " empty") << c << ""
                                        << "0";
            QTest::newRow(n + " the largest") << c << "99999999999,999"
                                              << "99999999999.999";
        }
    }
    void stockQuantitiesAreBounded()
    {
        QFETCH(int, caja);
        QFETCH(QString, cantidad);
        QFETCH(QString, guardada);
        abrir();
        nuevo("P1", "Gasa", "Vacunas", "PRODUCTO", caja == 5 ? cantidad : "1", "2");
        if (caja == 6)
            typeIn(6, cantidad);
        box(4)->setFocus(); // out of the boxes checked
        boton(w.get(), 2);
        QCOMPARE(boxes->count(), 1);
        if (!guardada.isEmpty()) {
            QCOMPARE(boxes->last().prompt,
                     QString("Los datos fueron almacenados satisfactoriamente"));
            QCOMPARE(filas(caja == 5 ? "select cantidad+0 from productos"
                                     : "select cantidad_min+0 from productos"),
                     QStringList{guardada});
            return;
        }
        QCOMPARE(boxes->last().prompt,
                 QString(" Debe colocar un número válido en los registros en Amarillo"));
        QCOMPARE(color(box(caja)), Formulario_Maestro::colorRequerido);
        QVERIFY(filas("select * from productos").isEmpty());
        QVERIFY(filas(diarioSql).isEmpty());
        QCOMPARE(texto(w.get(), caja), cantidad);
    }

    // A stock below 0 (sold beyond it) shown and left as it is saves with
    // the product's other changes, and stays as the server holds it.
    void aStockBelowZeroLeftAsShownIsKept()
    {
        abrir({"'P1', 'Gasa', '', -3, 1, 1"});
        buscar("P1");
        QCOMPARE(texto(w.get(), 5), QString("-3"));
        typeIn(9, "10");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        QCOMPARE(filas("select cantidad+0, precio+0 from productos"), QStringList{"-3|10"});
        QVERIFY(filas(diarioSql).isEmpty());
    }

    void aJournalRowRefusedLeavesNoProduct()
    {
        abrir();
        TestDatabases::exec("create trigger rechaza_diario before insert on inventario_fiscal for "
                            "each row signal sqlstate '45000' set message_text = 'diario "
                            "rechazado'");
        nuevo("P1", "Gasa", "Vacunas", "PRODUCTO", "5", "2");
        boton(w.get(), 2);
        TestDatabases::exec("drop trigger rechaza_diario");
        QCOMPARE(boxes->count(), 1);
        QVERIFY2(boxes->last().prompt.contains("diario rechazado"),
                 qPrintable(boxes->last().prompt));
        QVERIFY(filas("select * from productos").isEmpty());
        QCOMPARE(texto(w.get(), 1), QString("Gasa"));
    }

    // ---- changing -------------------------------------------------------------

    void aChangeMovesTheStockByWhatWasTyped()
    {
        abrir({"'P1', 'Gasa', '', 5, 1, 1"});
        buscar("P1");
        QCOMPARE(texto(w.get(), 5), QString("5"));
        TestDatabases::exec("update productos set cantidad = 3"); // a sale elsewhere
        typeIn(9, "10");
        boton(w.get(), 3);
        QCOMPARE(boxes->last().prompt, QString("Los datos fueron Modificados satisfactoriamente"));
        QCOMPARE(filas("select cantidad+0, precio+0 from productos"), QStringList{"3|10"});
        QVERIFY(filas(diarioSql).isEmpty());
        QCOMPARE(estados(w.get(), 7), QString("1001001"));

        buscar("P1");
        QCOMPARE(texto(w.get(), 5), QString("3"));
        QVERIFY(qobject_cast<QLineEdit *>(box(0))->isReadOnly());
        typeIn(5, "10");
        boton(w.get(), 3);
        buscar("P1");
        typeIn(5, "8");
        boton(w.get(), 3);
        QCOMPARE(filas("select cantidad+0 from productos"), QStringList{"8"});
        QCOMPARE(filas(diarioSql), QStringList({"P1|X||-2|8|0|1", "P1|X||7|10|0|1"}));
    }

    // Prices with decimals changed, then changed again in the same window:
    // each change finds the row the one before it wrote.
    void pricesChangedTwiceInARowAreStoredEachTime_data()
    {
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("8,12 then 12") << QStringList{"8,12", "12"} << QStringList{"8.12", "12"};
        QTest::newRow("99,99 then 16,01")
            << QStringList{"99,99", "16,01"} << QStringList{"99.99", "16.01"};
    }
    void pricesChangedTwiceInARowAreStoredEachTime()
    {
        QFETCH(QStringList, costs);
        QFETCH(QStringList, stored);
        abrir({"'P1', 'Gasa', '', 5, 1, 1"});
        for (int i = 0; i < costs.size(); ++i) {
            buscar("P1");
            boxes->clear();
            typeIn(3, costs[i]);
            typeIn(9, costs[i]);
            boton(w.get(), 3);
            QCOMPARE(boxes->count(), 1);
            QCOMPARE(boxes->last().prompt,
                     QString("Los datos fueron Modificados satisfactoriamente"));
            QCOMPARE(filas("select costo+0, precio+0 from productos"),
                     QStringList{stored[i] + "|" + stored[i]});
        }
    }

    void typesAndDecimalStocks_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("a service") << "SERVICIO"
                                   << "SERVICIO"
                                   << "9" << QStringList{};
        QTest::newRow("service to stocked") << "SERVICIO"
                                            << "PRODUCTO"
                                            << "9" << QStringList{"P1|X||4|9|0|1"};
        QTest::newRow("decimal comma") << "PRODUCTO"
                                       << "PRODUCTO"
                                       << "2,5" << QStringList{"P1|X||-2.5|2.5|0|1"};
    }
    void typesAndDecimalStocks()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, qty);
        QFETCH(QStringList, journal);
        abrir({QString("'P1', 'Gasa', '', 5, %1, 1").arg(before == "PRODUCTO" ? 1 : 2)});
        buscar("P1");
        QCOMPARE(ctl<QComboBox>("Combo_Tipo_Producto")->currentText(), before);
        if (after != before)
            QVERIFY(Gui::pick(ctl<QComboBox>("Combo_Tipo_Producto"), after));
        typeIn(5, qty);
        boton(w.get(), 3);
        QCOMPARE(filas(diarioSql), journal);
        // Shown again and saved unchanged: the stock and the journal stay.
        buscar("P1");
        QCOMPARE(texto(w.get(), 5), qty);
        // Tabbing through the type keeps it.
        ctl("Combo_Tipo_Producto")->setFocus(Qt::TabFocusReason);
        box(4)->setFocus(Qt::TabFocusReason);
        QCOMPARE(ctl<QComboBox>("Combo_Tipo_Producto")->currentText(), after);
        boton(w.get(), 3);
        QCOMPARE(filas(diarioSql), journal);
        QCOMPARE(filas("select id_tipoproducto from productos"),
                 QStringList{after == "PRODUCTO" ? "1" : "2"});
    }

    void aProductGoneMeanwhileIsNotChanged()
    {
        abrir({"'P1', 'Gasa', '', 5, 1, 1"});
        buscar("P1");
        TestDatabases::exec("delete from productos");
        typeIn(5, "9");
        boxes->clear();
        boton(w.get(), 3);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().prompt,
                 QString("No se ha encontrado un producto con ese codigo, vuelva a intentarlo"));
        QCOMPARE(boxes->last().titulo, QString("Productos"));
        QVERIFY(filas(diarioSql).isEmpty());
    }

    void showingRecomputesTheVatAndKeepsEmptyPrices()
    {
        abrir({"'P1', 'Gasa', '', 5, 1, 1", "'P2', 'Hilo', '', 5, 1, 1"});
        TestDatabases::exec("update productos set exento = 'NO', costo = 80, precio = 100, "
                            "preciofinal = 112 where cod_producto = 'P1'");
        Abrir("productos");
        buscar("P1");
        QCOMPARE(shown(8), QString("116,00"));
        QCOMPARE(shown(9), QString("100,00"));
        QCOMPARE(label("label_ganancia_fija"), QString("20,00"));
        buscar("P2");
        for (int i = 8; i <= 15; ++i)
            QCOMPARE(shown(i), QString());
        boton(w.get(), 3);
        QCOMPARE(filas("select coalesce(precio, 'null'), coalesce(preciofinal4, 'null') from "
                       "productos where cod_producto = 'P2'"),
                 QStringList{"null|null"});
    }

    // ---- deleting, searching, moving ----------------------------------------

    void theShownProductIsTheOneDeleted()
    {
        abrir({"'A1', 'Alfa', '', 0, 1, 1", "'M1', 'Mono', '', 0, 1, 1",
               "'Z1', 'Zeta', '', 0, 1, 1", "'ZZ', 'Zulu', '', 0, 1, 1"});
        TestDatabases::exec("insert into inventario_fiscal (cod_producto, cantidad) values "
                            "('Z1', 1)");
        buscar("Z1");
        buscar("nada"); // leaves the shared recordset on Alfa
        Abrir("productos");
        boxes->answerYes();
        boton(w.get(), 5);
        QCOMPARE(boxes->boxes().at(boxes->count() - 2).prompt,
                 QString(" ¿Esta usted seguro de querer borrar este registro?"));
        QCOMPARE(boxes->last().prompt, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(filas("select cod_producto from productos order by cod_producto"),
                 QStringList({"A1", "M1", "ZZ"}));
        QCOMPARE(filas("select cod_producto from inventario_fiscal"), QStringList{"Z1"});
        Gui::click(ctl<QAbstractButton>("boton_next"));
        QCOMPARE(texto(w.get(), 1), QString("Zulu"));
        // Gone elsewhere in between.
        TestDatabases::exec("delete from productos where cod_producto = 'ZZ'");
        boxes->clear();
        boxes->answerYes();
        boton(w.get(), 5);
        QCOMPARE(boxes->last().prompt,
                 QString("No se ha encontrado un producto con ese codigo, vuelva a intentarlo"));
        QCOMPARE(texto(w.get(), 1), QString("Zulu"));
    }

    void searchIsExact_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("exact") << "P1"
                               << "Gasa";
        QTest::newRow("other case") << "p1" << QString();
        QTest::newRow("blanks") << " P1" << QString();
        QTest::newRow("empty or cancelled") << "" << QString();
    }
    void searchIsExact()
    {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        abrir({"'P1', 'Gasa', '', 0, 1, 1"});
        buscar(answer);
        QCOMPARE(boxes->boxes().at(0).prompt, QString("INGRESE EL CODIGO DEL PRODUCTO"));
        QCOMPARE(boxes->boxes().at(0).titulo, QString("PRODUCTOS"));
        QCOMPARE(texto(w.get(), 1), name);
        if (name.isEmpty()) {
            QCOMPARE(
                boxes->last().prompt,
                QString("No se ha encontrado un producto con ese codigo, vuelva a intentarlo"));
            QCOMPARE(boxes->last().titulo, QString("Productos"));
        } else {
            QCOMPARE(estados(w.get(), 7), QString("1011101"));
        }
    }

    void navigationIsClampedAndHarmlessWhenEmpty()
    {
        abrir();
        for (const char *b : {"boton_first", "boton_previous", "boton_next", "boton_last"})
            Gui::click(ctl<QAbstractButton>(b));
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(texto(w.get(), 0), QString());
        abrir({"'A1', 'Alfa', '', 0, 1, 1", "'B1', 'Beta', '', 0, 1, 1"});
        Gui::click(ctl<QAbstractButton>("boton_previous"));
        QCOMPARE(texto(w.get(), 1), QString("Alfa"));
        Gui::click(ctl<QAbstractButton>("boton_last"));
        Gui::click(ctl<QAbstractButton>("boton_next"));
        QCOMPARE(texto(w.get(), 1), QString("Beta"));
        QVERIFY(box(1)->isEnabled());
        QCOMPARE(boxes->count(), 0);
    }

    // The steps walk the products by name, the code breaking ties, through
    // missing names, names the server compares equal and both ends.
    void theStepsWalkByName()
    {
        abrir({"'B2', 'gasa', '', 0, 1, 1", "'A9', 'Gasa', '', 0, 1, 1", "'C1', null, '', 0, 1, 1",
               "'A1', null, '', 0, 1, 1", "'Z0', 'Alcohol', '', 0, 1, 1",
               "'M5', 'Zinc', '', 0, 1, 1", "'M4', 'Gasa ', '', 0, 1, 1"});
        const QStringList orden =
            filas("select cod_producto from productos order by nombre_producto, cod_producto");
        QCOMPARE(orden.size(), 7);
        auto clic = [&](const char *b) {
            Gui::click(ctl<QAbstractButton>(b));
            return texto(w.get(), 0);
        };
        QStringList adelante{clic("boton_first")};
        for (int i = 1; i < orden.size() + 1; ++i)
            adelante << clic("boton_next");
        QCOMPARE(adelante, orden + QStringList{orden.last()}); // the last stays
        QStringList atras{clic("boton_last")};
        for (int i = 1; i < orden.size() + 1; ++i)
            atras.prepend(clic("boton_previous"));
        QCOMPARE(atras, QStringList{orden.first()} + orden);
        // From a product searched for, on to its neighbour.
        buscar("B2");
        QCOMPARE(clic("boton_next"), orden.value(orden.indexOf("B2") + 1));
        buscar("B2");
        QCOMPARE(clic("boton_previous"), orden.value(orden.indexOf("B2") - 1));
        QCOMPARE(boxes->count(), 2); // the searches' questions
    }

    // ---- the photo ------------------------------------------------------------

    void photos()
    {
        QTemporaryDir dir;
        const QString bmp = dir.filePath("gasa.bmp"), cdr = dir.filePath("x.cdr"),
                      fifo = dir.filePath("tuberia.jpg");
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(bmp, "BMP"));
        QFile f(cdr);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        abrir();
        nuevo("P1", "Gasa", "Vacunas", "PRODUCTO", "0", "1");
        auto *foto = ctl<QAbstractButton>("boton_foto");
        boxes->answer(bmp);
        Gui::mouseClick(foto);
        QCOMPARE(boxes->last().tipo, Mensajes::Caja::Tipo::Abrir);
        QVERIFY(boxes->last().filtro.startsWith("Mapas de bits (*.bmp *.dib);;Imágenes JPEG "
                                                "(*.jpe *.jpeg *.jpg);;"));
        QVERIFY(!ctl<QLabel>("Image_foto")->pixmap().isNull());
        boxes->answer(cdr);
        Gui::mouseClick(foto);
        QCOMPARE(w->rutaFotoProducto, QString());
        QVERIFY(!ctl<QLabel>("Image_foto")->pixmap().isNull());
        boxes->answer(bmp);
        Gui::mouseClick(foto);
        Gui::mouseClick(foto); // cancelled
        QCOMPARE(w->rutaFotoProducto, bmp);
        boton(w.get(), 2);
        QCOMPARE(filas("select foto from productos"), QStringList{bmp});

        // A path that names a pipe shows at once, without a picture, and stays.
        TestDatabases::exec(QString("update productos set foto = '%1'").arg(fifo));
        Abrir("productos");
        buscar("P1");
        QVERIFY(ctl<QLabel>("Image_foto")->pixmap().isNull());
        boton(w.get(), 3);
        QCOMPARE(filas("select foto from productos"), QStringList{fifo});
    }

    // ---- the list -------------------------------------------------------------

    void theListFiltersAndPicks()
    {
        abrir({"'V1', 'Vacuna 50% dosis', 'Vacuna 50% dosis', 0, 1, 1",
               "'V2', 'Vacuna 500 mg', 'Vacuna 500 mg', 0, 1, 1",
               "'M1', 'Amoxicilina', 'Jarabe ''dulce''', 0, 1, 2"});
        QCOMPARE(titulos(w.get()).first(), QString(" CODIGO "));
        QCOMPARE(titulos(w.get()).last(), QString(" PRECIO FINAL "));
        auto *grupo = ctl<QComboBox>("Combo2");
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        QVERIFY(Gui::pick(grupo, "TODOS"));
        QCOMPARE(columna(w.get(), 0), QStringList({"M1", "V1", "V2"}));
        QVERIFY(Gui::pick(grupo, "100%"));
        QVERIFY(columna(w.get(), 0).isEmpty());
        QVERIFY(Gui::pick(grupo, "Vacunas"));
        QCOMPARE(columna(w.get(), 0), QStringList({"V1", "V2"}));
        escribir(grupo, "Nada");
        Gui::enter(grupo);
        QVERIFY(columna(w.get(), 0).isEmpty());

        auto *palabra = ctl<QLineEdit>("Text2");
        escribir(palabra, "50%");
        QCOMPARE(columna(w.get(), 0), QStringList{"V1"});
        escribir(palabra, "'");
        QCOMPARE(columna(w.get(), 0), QStringList{"M1"});
        QCOMPARE(boxes->count(), 0);

        // A click on the name cell shows that row's product.
        clicFila(w.get(), 0, 1);
        QCOMPARE(Gui::find<QTabWidget>(w.get(), "SSTab1")->currentIndex(), 0);
        QCOMPARE(texto(w.get(), 0), QString("M1"));
        // After "Modificar" clicks do nothing until the tab changes.
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        escribir(palabra, "Vacuna");
        Gui::mouseClick(ctl<QAbstractButton>("Command1"));
        clicFila(w.get(), 0, 0);
        QCOMPARE(texto(w.get(), 0), QString("M1"));
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(0);
        clicFila(w.get(), 0, 0);
        QCOMPARE(texto(w.get(), 0), QString("V1"));
        QVERIFY(!ctl("Command2")->isVisible());
    }

    // ---- the barcode -----------------------------------------------------------

    void theBarcodeFollowsTheCodeAndTheOption()
    {
        abrir();
        auto *pic = ctl<QLabel>("picBarCode");
        auto shows = [&](const QString &s, const QString &t) {
            return pic->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
                   barras(s, t, pic->size());
        };
        QVERIFY(shows("39", ""));
        boton(w.get(), 1);
        typeIn(0, "ab1");
        QVERIFY(shows("39", "ab1"));
        Gui::mouseClick(ctl<QRadioButton>("Code128"));
        QVERIFY(shows("128", "ab1"));
        typeIn(0, "xy");
        QVERIFY(shows("128", "xy"));
        Gui::mouseClick(ctl<QRadioButton>("Code25"));
        QVERIFY(shows("2/5", "1234567890"));
        QCOMPARE(texto(w.get(), 0), QString("xy"));
        typeIn(0, "12a4"); // no Interleaved 2 of 5 of it: an empty preview
        QImage blanco(pic->size(), QImage::Format_RGB32);
        blanco.fill(Qt::white);
        QCOMPARE(pic->pixmap().toImage().convertToFormat(QImage::Format_RGB32), blanco);
    }

    void printingGivesOnePage()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("barras.pdf");
        QSettings(WorkstationSettings::filePath(), QSettings::IniFormat)
            .setValue("impresora/archivo", pdf);
        abrir();
        boton(w.get(), 1);
        Gui::mouseClick(ctl<QRadioButton>("Code25"));
        typeIn(0, "12a4");
        Gui::mouseClick(ctl<QPushButton>("cmdPrint"));
        QVERIFY(!QFile::exists(pdf)); // nothing to print
        typeIn(0, "1234");
        Gui::mouseClick(ctl<QPushButton>("cmdPrint"));
        QSettings(WorkstationSettings::filePath(), QSettings::IniFormat).remove("impresora");
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString datos = QString::fromLatin1(f.readAll());
        QCOMPARE(datos.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
        QCOMPARE(boxes->count(), 0);
    }

    void thePictureTakesTheFormatItsNameSays_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("begins");
        QTest::newRow("jpg") << QVariant("x.JPG") << "x.JPG" << QByteArray("\xFF\xD8");
        QTest::newRow("bmp") << QVariant("x.bmp") << "x.bmp" << QByteArray("BM");
        QTest::newRow("no extension, bitmap filter")
            << QVariant(QStringList{"x", "Mapas de bits (*.BMP)"}) << "x.BMP" << QByteArray("BM");
        QTest::newRow("no extension, first filter")
            << QVariant("x") << "x.JPG" << QByteArray("\xFF\xD8");
    }
    void thePictureTakesTheFormatItsNameSays()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, file);
        QFETCH(QByteArray, begins);
        QTemporaryDir dir;
        abrir();
        boton(w.get(), 1);
        typeIn(0, "P1");
        if (answer.typeId() == QMetaType::QStringList) {
            QStringList a = answer.toStringList();
            a[0] = dir.filePath(a[0]);
            boxes->answer(a);
        } else {
            boxes->answer(dir.filePath(answer.toString()));
        }
        Gui::mouseClick(ctl<QPushButton>("cmdBMP"));
        QCOMPARE(boxes->last().tipo, Mensajes::Caja::Tipo::Guardar);
        QCOMPARE(boxes->last().filtro, QString("Imágenes JPEG (*.JPG);;Mapas de bits (*.BMP)"));
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith(begins));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void aPictureNotWrittenIsSaid()
    {
        QTemporaryDir dir;
        abrir();
        Gui::mouseClick(ctl<QPushButton>("cmdBMP")); // cancelled
        QCOMPARE(boxes->count(), 1);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        boxes->answer(dir.filePath("no/existe/x.jpg"));
        Gui::mouseClick(ctl<QPushButton>("cmdBMP"));
        QCOMPARE(boxes->last().prompt,
                 QString("No se pudo guardar la imagen del código de barras"));
        QCOMPARE(boxes->last().estilo, int(Mensajes::vbCritical));
    }

    // ---- the stock reports ------------------------------------------------------

    QStringList local(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(TestDatabases::local());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(sql));
        while (q.next()) {
            QStringList cols;
            for (int c = 0; c < q.record().count(); ++c)
                cols << q.value(c).toString();
            out << cols.join('|');
        }
        return out;
    }

    void movementsOfARange()
    {
        TestDatabases::reset({"rpt_inventariofiscal"});
        abrir({"'P1', 'Gasa', '', 0, 1, 1"});
        const QDate d = QDate::currentDate();
        for (int i = -1; i <= 2; ++i)
            TestDatabases::exec(QString("insert into inventario_fiscal (cod_producto, entrada, "
                                        "salida, cantidad, total, fecha) values ('%1', 'X', '', "
                                        "%2, %2, '%3')")
                                    .arg(i == 1 ? "X9" : "P1") // X9: deleted since
                                    .arg(i + 2)
                                    .arg(d.addDays(i).toString("yyyy-MM-dd")));
        auto *hasta = Gui::find<QDateEdit>(w.get(), "DTPicker2");
        QCOMPARE(Gui::find<QDateEdit>(w.get(), "DTPicker1")->date(), d);
        QCOMPARE(hasta->date(), d);
        hasta->setDate(d.addDays(1));
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(2);
        auto *imprimir = ctl<QAbstractButton>("boton_Impresion");
        QVERIFY(!imprimir->isVisible());
        Gui::mouseClick(ctl<QAbstractButton>("Boton_procesar"));
        QCOMPARE(boxes->count(), 0);
        const QString i = d.toString("dd-MM-yyyy"), f = d.addDays(1).toString("dd-MM-yyyy");
        QCOMPARE(local("select producto, cantidad+0, entrada, fecha_inicio, fecha_final from "
                       "rpt_inventariofiscal"),
                 QStringList({"Gasa|2|X|" + i + "|" + f, "X9|3|X|" + i + "|" + f}));
        auto *grid = ctl<QTableView>("DataGrid2");
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QString("CONCEPTO"));
        QCOMPARE(grid->model()->index(1, 3).data().toString(), QString("X9"));
        QVERIFY(imprimir->isVisible());

        ToolbarFlag::set(false);
        Gui::mouseClick(imprimir);
        QVERIFY(!w->isVisible());
        QVERIFY(ToolbarFlag::visible());
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_Inventario_Fiscal");
        QVERIFY(v && v->isVisible());
        QTemporaryDir dir;
        ReportTestSupport::exportTo(v, *boxes, dir.filePath("f.pdf"));
        const QString text = ReportTestSupport::pdfText(dir.filePath("f.pdf"));
        QVERIFY2(text.contains("Gasa") && text.contains("X9"), qPrintable(text));

        // A first day after the last finds nothing.
        w->show();
        Gui::find<QDateEdit>(w.get(), "DTPicker1")->setDate(d.addDays(2));
        boxes->clear();
        Gui::mouseClick(ctl<QAbstractButton>("Boton_procesar"));
        QCOMPARE(boxes->last().prompt, QString("No se encontro Ningun registro"));
        QCOMPARE(boxes->last().titulo, QString(" Busqueda "));
        QVERIFY(!imprimir->isVisible());
    }

    void theRealInventory()
    {
        TestDatabases::reset({"rpt_inventario_real"});
        abrir({"'P1', 'Gasa', '', 4, 1, 1", "'S1', 'Consulta', '', 0, 2, 1",
               "'P2', 'Huerfano', '', 3, 1, 99"});
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        Gui::mouseClick(ctl<QAbstractButton>("Boton_InvReal"));
        QCOMPARE(local("select codigo, nombre_producto, categoria, cantidad+0, empresa, "
                       "coalesce(rif, 'null'), coalesce(direccion, 'null') from "
                       "rpt_inventario_real"),
                 QStringList{"P1|Gasa|Vacunas|4|..:: Morvania ::..|null|null"});
        QVERIFY(ReportTestSupport::viewerWindow("RPT_InventarioReal"));
        QVERIFY(w->isVisible());
        ReportTestSupport::closeAll();
        TestDatabases::exec("delete from productos where id_tipoproducto = 1");
        Gui::mouseClick(ctl<QAbstractButton>("Boton_InvReal"));
        QCOMPARE(boxes->last().prompt, QString("No se encontro Ningun registro"));
        QVERIFY(!ReportTestSupport::viewerWindow("RPT_InventarioReal"));
    }

    void theStockList_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QStringList>("rows");
        const QStringList todos{"M1|Jarabe|Medicinas", "P1|Gasa|Vacunas", "S1|Consulta|Vacunas",
                                "X1|Dosis|100%", "X2|Mil|1000"};
        QTest::newRow("TODOS") << "TODOS" << todos;
        QTest::newRow("empty") << "" << todos;
        QTest::newRow("one group")
            << "Vacunas" << QStringList({"P1|Gasa|Vacunas", "S1|Consulta|Vacunas"});
        QTest::newRow("a percent sign") << "100%" << QStringList{"X1|Dosis|100%"};
        QTest::newRow("nothing") << "Sin productos" << QStringList{};
    }
    void theStockList()
    {
        QFETCH(QString, grupo);
        QFETCH(QStringList, rows);
        TestDatabases::reset({"RPT_venta_productos"});
        // H1's group does not exist and H2 has none: no stock list holds them.
        abrir({"'P1', 'Gasa', '', 4, 1, 1", "'S1', 'Consulta', '', 0, 2, 1",
               "'M1', 'Jarabe', '', 1, 1, 2", "'X1', 'Dosis', '', 1, 1, 3",
               "'X2', 'Mil', '', 1, 1, 4", "'H1', 'Huerfano', '', 2, 1, 99",
               "'H2', 'Suelto', '', 2, 1, null"});
        TestDatabases::exec("insert into categoria (cod_categoria, categoria) values (4, '1000'), "
                            "(5, 'Sin productos')");
        Abrir("categoria");
        sesion().Tipo_Reporte_Productos = 5;
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        if (!grupo.isEmpty())
            QVERIFY(Gui::pick(ctl<QComboBox>("Combo2"), grupo));
        Gui::mouseClick(ctl<QAbstractButton>("Command4"));
        QCOMPARE(local("select cod_producto, nombre_producto, categoria from RPT_venta_productos "
                       "order by cod_producto"),
                 rows);
        ReportViewerWindow *v = ReportTestSupport::viewerWindow("RPT_ProductosVendidos");
        if (rows.isEmpty()) {
            QCOMPARE(boxes->last().prompt, QString("No se encontro Ningun registro"));
            QCOMPARE(sesion().Tipo_Reporte_Productos, 0);
            QVERIFY(!v);
        } else {
            const QString hoy = QDate::currentDate().toString("dd-MM-yyyy");
            QCOMPARE(local("select distinct fecha = curdate(), fecha_inicio, fecha_final from "
                           "RPT_venta_productos"),
                     QStringList{"1|" + hoy + "|" + hoy});
            QCOMPARE(sesion().Tipo_Reporte_Productos, 1);
            QVERIFY(v);
            QVERIFY(v->templatePath().endsWith("ProductosInventario.rpt"));
        }
    }

    // A group typed into the stock list's combo box is the one listed, however the focus left
    // it before the button's click: the combo refills itself only when the focus enters it.
    void theStockListTakesATypedGroup_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("enVentanaPrincipal");
        for (bool mdi : {false, true})
            for (const char *way :
                 {"click the button", "Tab", "the list's popup", "another window and back"})
                QTest::newRow(qPrintable(QString(way) + (mdi ? ", in the main window" : "")))
                    << way << mdi;
        // The click that brings the window back to the front is the button's own.
        QTest::newRow("another child window, then the button at once")
            << "another child window" << true;
    }
    void theStockListTakesATypedGroup()
    {
        QFETCH(QString, way);
        QFETCH(bool, enVentanaPrincipal);
        TestDatabases::reset({"RPT_venta_productos"});
        abrir({"'P1', 'Gasa', '', 4, 1, 1", "'M1', 'Jarabe', '', 1, 1, 2"});
        // The program's child windows live in the main window's area; there a click on a
        // button that takes no focus hands it to the child window's frame and back.
        std::unique_ptr<QMdiArea> area;
        const auto suelta = qScopeGuard([&] {
            if (area && w)
                w->setParent(nullptr); // the test owns the window, not the area
        });
        if (enVentanaPrincipal) {
            area = std::make_unique<QMdiArea>();
            area->resize(1300, 950);
            QMdiSubWindow *sub = area->addSubWindow(w.get());
            sub->resize(1250, 900);
            sub->show();
            QVERIFY(mostrar(*area));
        }
        QWidget *ventana = w->window();
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        auto *grupo = ctl<QComboBox>("Combo2");
        QTest::mouseClick(grupo->lineEdit(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), grupo);
        QCOMPARE(grupo->currentText(), QString());
        QTest::keyClicks(grupo, "VACUNAS");
        if (way == "Tab") {
            QTest::keyClick(grupo, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != grupo);
        } else if (way == "the list's popup") {
            QTest::mouseClick(grupo, Qt::LeftButton, {},
                              QPoint(grupo->width() - 6, grupo->height() / 2));
            if (!grupo->view()->isVisible())
                grupo->showPopup(); // an editable list opens from its arrow only
            QTRY_VERIFY(grupo->view()->isVisible());
            QTest::keyClick(grupo->view(), Qt::Key_Escape);
            QTRY_VERIFY(!grupo->view()->isVisible());
        } else if (way == "another window and back") {
            QWidget otra;
            otra.resize(200, 100);
            QVERIFY(mostrar(otra));
            otra.close();
            ventana->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(ventana));
            QCOMPARE(QApplication::focusWidget(), grupo);
        } else if (way == "another child window") {
            auto *iva = new Form_iva;
            area->addSubWindow(iva)->show();
            auto *caja = iva->findChild<QLineEdit *>();
            QVERIFY(caja);
            Gui::mouseClick(caja);
            QTRY_COMPARE(area->activeSubWindow()->widget(), iva);
            QVERIFY(QApplication::focusWidget() != grupo);
        }
        // The list's completion may give the group's own capitals.
        QCOMPARE(grupo->currentText().toUpper(), QString("VACUNAS"));
        Gui::mouseClick(ctl<QAbstractButton>("Command4"));
        QCOMPARE(grupo->currentText().toUpper(), QString("VACUNAS"));
        QCOMPARE(local("select cod_producto, categoria from RPT_venta_productos"),
                 QStringList{"P1|Vacunas"});
        ReportTestSupport::closeAll();
    }

    // An empty search box lists every product, also those with no description.
    void anEmptySearchListsEveryProduct()
    {
        abrir({"'V1', 'Vacuna', 'Vacuna 50%', 0, 1, 1", "'M1', 'Amoxicilina', null, 0, 1, 2",
               "'M2', 'Gasa', '', 0, 1, 2"});
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        auto *palabra = ctl<QLineEdit>("Text2");
        QTest::mouseClick(palabra, Qt::LeftButton);
        QTest::keyClicks(palabra, "va");
        QCOMPARE(columna(w.get(), 0), QStringList{"V1"});
        QTest::keyClick(palabra, Qt::Key_Backspace);
        QTest::keyClick(palabra, Qt::Key_Backspace);
        QCOMPARE(palabra->text(), QString());
        QStringList todos = columna(w.get(), 0);
        todos.sort();
        QCOMPARE(todos, (QStringList{"M1", "M2", "V1"}));
    }

    // The window reads what it shows: opening it, each step, the search,
    // the list's picks, words and next page and a pick of a row send as much
    // with 500 products as with 5,000.
    void whatItReadsDoesNotGrowWithTheProducts()
    {
        QList<QList<Historia::Envio>> porTamano;
        QStringList nombres;
        QList<int> trasLaPagina; // the rows the grid holds after its next page
        for (int n : {500, 5000}) {
            boxes.reset(); // the new one answers
            abrir();
            w.reset();
            ListaDeProductos::llenar(n);
            const QString ultimo = QString("P%1").arg(n, 5, 10, QChar('0'));
            auto tabs = [&] { return Gui::find<QTabWidget>(w.get(), "SSTab1"); };
            auto grid = [&] { return ctl<QTableView>("DataGrid1"); };
            auto enLista = [&] { return grid()->model()->rowCount(); };
            auto nav = [&](const char *b) { Gui::click(ctl<QAbstractButton>(b)); };
            const QList<std::pair<QString, std::function<void()>>> pasos = {
                {"opening",
                 [&] {
                     w = std::make_unique<Form_Productos>();
                     QVERIFY(mostrar(*w));
                     QCOMPARE(enLista(), 100);
                 }},
                {"first",
                 [&] {
                     nav("boton_first");
                     QCOMPARE(texto(w.get(), 0), QString("P00001"));
                 }},
                {"next",
                 [&] {
                     nav("boton_next");
                     QCOMPARE(texto(w.get(), 0), QString("P00002"));
                 }},
                {"previous",
                 [&] {
                     nav("boton_previous");
                     QCOMPARE(texto(w.get(), 0), QString("P00001"));
                 }},
                {"last",
                 [&] {
                     nav("boton_last");
                     QCOMPARE(texto(w.get(), 0), QString(ultimo));
                 }},
                {"search",
                 [&] {
                     buscar("P00003");
                     QCOMPARE(texto(w.get(), 1), QString("Producto 00003"));
                 }},
                {"next page",
                 [&] {
                     tabs()->setCurrentIndex(1);
                     ListaDeProductos::paginaSiguiente(grid());
                     trasLaPagina << enLista();
                 }},
                {"TODOS",
                 [&] {
                     QVERIFY(Gui::pick(ctl<QComboBox>("Combo2"), "TODOS"));
                     QCOMPARE(enLista(), 100);
                 }},
                {"a group",
                 [&] {
                     QVERIFY(Gui::pick(ctl<QComboBox>("Combo2"), "Vacunas"));
                     QCOMPARE(columna(w.get(), 0).value(1), QString("P00003"));
                 }},
                {"a word",
                 [&] {
                     escribir(ctl<QLineEdit>("Text2"), "Descripcion 0000");
                     QCOMPARE(enLista(), 9);
                 }},
                {"no word",
                 [&] {
                     QTest::keyClick(ctl<QLineEdit>("Text2"), Qt::Key_A, Qt::ControlModifier);
                     QTest::keyClick(ctl<QLineEdit>("Text2"), Qt::Key_Backspace);
                     QCOMPARE(enLista(), 100);
                 }},
                {"a row picked",
                 [&] {
                     clicFila(w.get(), 4, 1);
                     QCOMPARE(tabs()->currentIndex(), 0);
                     QCOMPARE(texto(w.get(), 0), QString("P00005"));
                 }},
            };
            QList<Historia::Envio> envios;
            nombres.clear();
            for (const auto &[nombre, paso] : pasos) {
                envios << ListaDeProductos::medir(paso);
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(nombre));
                nombres << nombre;
            }
            porTamano << envios;
        }
        QCOMPARE(trasLaPagina[1], trasLaPagina[0]);
        for (int i = 0; i < nombres.size(); ++i) {
            QVERIFY2(porTamano[1][i].sentencias == porTamano[0][i].sentencias,
                     qPrintable(nombres[i]));
            QVERIFY2(porTamano[1][i].bytes == porTamano[0][i].bytes, qPrintable(nombres[i]));
            QVERIFY2(porTamano[0][i].bytes < 1000000, qPrintable(nombres[i]));
        }
        QCOMPARE(boxes->count(), 1); // the search's question
    }

    // Each list reads page after page from where the last one ended, to the
    // last product and no further, through names and descriptions that
    // repeat and that are missing.
    void theListsPagesFollowOneAnother_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("esperado");
        const QString orden = "select p.cod_producto from productos p, categoria c where "
                              "p.cod_categoria = c.cod_categoria and %1 order by %2, cod_producto";
        QTest::newRow("opening: every product by code")
            << ""
            << ""
            << "select cod_producto from productos order by cod_producto";
        QTest::newRow("TODOS: by name")
            << "TODOS"
            << ""
            << "select cod_producto from productos order by nombre_producto, cod_producto";
        QTest::newRow("a group: by name")
            << "Medicinas"
            << "" << orden.arg("c.categoria = 'Medicinas'", "nombre_producto");
        QTest::newRow("no word: by description")
            << ""
            << "x"
            << "select cod_producto from productos order by descripcion, cod_producto";
        QTest::newRow("a word: by description")
            << ""
            << "a"
            << "select cod_producto from productos where descripcion like '%a%' order by "
               "descripcion, cod_producto";
    }
    void theListsPagesFollowOneAnother()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, palabra);
        QFETCH(QString, esperado);
        abrir();
        w.reset();
        // Names: one in seven missing, five repeated; descriptions: one in
        // five missing, the others of three kinds.
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, cod_categoria) "
            "select concat('C', seq), if(seq % 7 = 0, null, concat('Nombre ', seq % 5)), "
            "case seq % 5 when 0 then null when 1 then 'Vacuna' when 2 then 'Jarabe' else "
            "concat('Gasa ', seq % 3) end, 1 + seq % 2 from seq_1_to_333");
        w = std::make_unique<Form_Productos>();
        QVERIFY(mostrar(*w));
        Gui::find<QTabWidget>(w.get(), "SSTab1")->setCurrentIndex(1);
        if (!grupo.isEmpty())
            QVERIFY(Gui::pick(ctl<QComboBox>("Combo2"), grupo));
        if (!palabra.isEmpty()) {
            auto *e = ctl<QLineEdit>("Text2");
            escribir(e, palabra);
            if (palabra == "x") // typed, then taken back: every product
                QTest::keyClick(e, Qt::Key_Backspace);
        }
        ListaDeProductos::hastaElFinal(ctl<QTableView>("DataGrid1"));
        QCOMPARE(columna(w.get(), 0), filas(esperado));
        QCOMPARE(boxes->count(), 0);
    }

    void anEmptyGroupTableAndClosing()
    {
        abrir();
        TestDatabases::exec("delete from categoria");
        w.reset();
        ToolbarFlag::set(false);
        w = std::make_unique<Form_Productos>();
        QVERIFY(mostrar(*w));
        QCOMPARE(ctl<QComboBox>("combo_categoria")->count(), 0);
        QCOMPARE(ctl<QComboBox>("combo_proveedor")->count(), 1);
        QCOMPARE(ctl<QLineEdit>("Text_PF_0")->text(), QString("0"));
        QVERIFY(ctl("Combo_exento")->isEnabled());
        QVERIFY(!ctl("combo_categoria")->isEnabled());
        QVERIFY(!ctl("Text_Porcentaje_0")->isEnabled());
        QCOMPARE(w->windowTitle(), QString("Control de Productos"));
        boton(w.get(), 7);
        QVERIFY(ToolbarFlag::visible());
    }
};

QTEST_MAIN(TstFormProductos)
#include "tst_form_productos.moc"
