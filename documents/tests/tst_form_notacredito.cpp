#include "Boton_Imagen.h"
#include "Conversiones.h"
#include "Core.h"
#include "Documents.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Report.h"
#include "ReportViewer.h"
#include "ReportViewerWindow.h"
#include "ScriptedBoxes.h"
#include "VentanaDocumento.h"

#include <QComboBox>

using Conversiones::moneda;
using namespace Ventana;

namespace {

const QString ventana = QStringLiteral("Form_NotaCredito");

QWidget *abrirNota()
{
    return abrir(ventana);
}

} // namespace

class TstFormNotaCredito : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        qputenv("DOVRANA_REPORTS_DIR", DOVRANA_SOURCE_DIR "/Reportes");
        registerCoreWindows();
        registerDocumentWindows();
    }
    void init()
    {
        TestDatabases::reset({"productos", "categoria", "iva", "precios", "configuracion",
                              "propietarios", "procedimientos", "procedimientos_pc", "temp_venta",
                              "temp_servicios_proveedores"});
        TestDatabases::exec("update iva set por_iva=12");
        TestDatabases::exec("update configuracion set nu_notacredito=41");
        TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                            "(1, 'VACUNAS', 0)");
        TestDatabases::exec(
            "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
            "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto) "
            "values "
            "('T', 'Gravado', 'VACUNA', 4, 0, 'NO', 100, 100, 10.5, 100, 1, 'G', 1), "
            "('S', 'Exento', 'JABON', 2, 0, 'SI', 100, 100, 4, 100, 1, '', 1), "
            "('V', 'Sin marca', 'GASA', 2, 0, '', 100, 100, 100, 100, 1, '', 1), "
            "('L', 'Minusculas', 'LIMA', 2, 0, 'no', 100, 100, 4, 100, 1, '', 1)");
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                            "tlfcasa) values ('V-123', 'Ana', 'Perez', 'Calle 1', '555')");
        Modulo_Abrir::Conectar_Servidor();
        Modulo_Abrir::Conectar_Local();
        sesion().Nivel_Usuario = "Admin";
    }
    void cleanup()
    {
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
    }

    void newNoteTakesNoNumber()
    {
        QWidget *w = abrirNota();
        QCOMPARE(w->windowTitle(), QString("NOTA DE CREDITO"));
        QVERIFY(!ctl(w, "boton_aceptar")->isEnabled());
        for (int vez = 0; vez < 2; ++vez) {
            clickOn(w, "boton_nuevo");
            QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        }
        QCOMPARE(TestDatabases::scalar("select nu_notacredito from configuracion").toInt(), 41);
        QVERIFY(box(w, "Text_codigo")->hasFocus());
        QVERIFY(box(w, "Text_Datos_4")->isEnabled());
        QVERIFY(!ctl(w, "boton_aceptar")->isEnabled());
    }

    void processing_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("ivaInd");
        QTest::addColumn<bool>("gravado");
        QTest::newRow("taxed") << "T"
                               << "10"
                               << "2" << 90.0 << 180.0 << "12" << true;
        QTest::newRow("SI") << "S"
                            << "10"
                            << "2" << 90.0 << 180.0 << "(E)" << false;
        QTest::newRow("empty flag") << "V"
                                    << "10"
                                    << "2" << 90.0 << 180.0 << "(E)" << false;
        QTest::newRow("discount 0,50") << "S"
                                       << "0,50"
                                       << "1" << 99.5 << 99.5 << "(E)" << false;
        QTest::newRow("quantity 1,5") << "S"
                                      << ""
                                      << "1,5" << 100.0 << 150.0 << "(E)" << false;
    }
    void processing()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descuento);
        QFETCH(QString, cantidad);
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, codigo, cantidad, descuento);
        QCOMPARE(boxes.count(), 0);
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 1);
        const QVariantMap r = rows[0];
        QCOMPARE(r["nu_factura"].toInt(), 42);
        QTEST(r["precio"].toDouble(), "precio");
        QTEST(r["subtotal"].toDouble(), "subtotal");
        QTEST(r["iva_ind"].toString(), "ivaInd");
        QFETCH(bool, gravado);
        QFETCH(double, subtotal);
        QCOMPARE(r["iva_ind2"].toDouble(), gravado ? subtotal * 12 / 100 : 0.0);
        QCOMPARE(r["base"].isNull(), !gravado);
        QCOMPARE(r["exento"].isNull(), gravado);
        QCOMPARE(r["mascota"].toString(), QString(""));
        QVERIFY(!r["mascota"].isNull());
        QVERIFY(r["cedula"].isNull());
        QVERIFY(r["modo_pago"].isNull());
        QCOMPARE(box(w, "Text_descuento")->text(), QString());
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
        QVERIFY(!ctl(w, "Command2")->isEnabled());
    }

    void noNumberNoLine()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        QTest::keyClicks(box(w, "Text_codigo"), "NADA");
        enterOn(w, "Text_codigo");
        ctl<QPushButton>(w, "Boton_Procesar")->setEnabled(true);
        clickOn(w, "Boton_Procesar");
        QCOMPARE(buffer(ventana).size(), 0);
        QVERIFY(box(w, "Text_Precio")->hasFocus());
    }

    void customer()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1"); // "ACEPTAR" takes the focus only over a note with lines
        clickOn(w, "boton_cobrar");
        QVERIFY(box(w, "Text_Datos_0")->hasFocus());
        QTest::keyClicks(box(w, "Text_Datos_0"), "12a b/-");
        QCOMPARE(box(w, "Text_Datos_0")->text(), QString("12/-"));
        typeInto(w, "Text_Datos_0", "123");
        enterOn(w, "Text_Datos_0");
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Ana-Perez"));
        QCOMPARE(box(w, "Text_Datos_2")->text(), QString("Calle 1"));
        QCOMPARE(box(w, "Text_Datos_3")->text(), QString("555"));
        QVERIFY(box(w, "Text_Datos_0")->hasFocus());
        QCOMPARE(box(w, "Text_Datos_0")->selectedText(), QString("123"));
        // A lower-case letter is another key.
        auto *ci = ctl<QComboBox>(w, "Combo_CI");
        ci->setFocus(Qt::MouseFocusReason);
        ci->lineEdit()->selectAll();
        QTest::keyClicks(ci, "v");
        box(w, "Text_Datos_0")->setFocus(Qt::MouseFocusReason);
        enterOn(w, "Text_Datos_0");
        QVERIFY(box(w, "Text_Datos_1")->hasFocus());
        typeInto(w, "Text_Datos_3", "");
        QTest::keyClick(box(w, "Text_Datos_3"), Qt::Key_Backspace);
        QVERIFY(box(w, "Text_Datos_2")->hasFocus());
        box(w, "Text_Datos_4")->setFocus(Qt::MouseFocusReason);
        enterOn(w, "Text_Datos_4");
        QVERIFY(ctl(w, "boton_aceptar")->hasFocus());
    }

    void customerSearch()
    {
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido) values "
                            "('J-7120', '12 Patas', 'Tienda'), ('E-9', 'Tienda 12', 'Sur')");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        clickOn(w, "boton_cobrar");
        clickOn(w, "Image1");
        QVERIFY(ctl(w, "BuscarPor")->hasFocus());
        typeInto(w, "Palabra", "12");
        QCOMPARE(gridColumn(w, "RejaConsulta", 0).size(), 2); // V-123, J-7120
        QVERIFY(Gui::pick(ctl<QComboBox>(w, "BuscarPor"), "Nombre"));
        typeInto(w, "Palabra", "12");
        QCOMPARE(gridColumn(w, "RejaConsulta", 0), QStringList{"J-7120"});
        // An owner added elsewhere after the load, picked on its name.
        TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                            "tlfcasa) values ('V-4000', 'Nuevo', 'Dueno', 'Lejos', '321')");
        typeInto(w, "Palabra", "Nue");
        clickCell(w, "RejaConsulta", 0, 1);
        QCOMPARE(ctl<QComboBox>(w, "Combo_CI")->currentText(), QString("V"));
        QCOMPARE(box(w, "Text_Datos_0")->text(), QString("4000"));
        QCOMPARE(box(w, "Text_Datos_1")->text(), QString("Nuevo Dueno"));
        QCOMPARE(box(w, "Text_Datos_3")->text(), QString("321"));
        QVERIFY(!ctl(w, "Frame_BusquedaCliente")->isVisibleTo(w));
    }

    void discardKeepsOtherBuffers_data()
    {
        QTest::addColumn<bool>("si");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void discardKeepsOtherBuffers()
    {
        QFETCH(bool, si);
        TestDatabases::exec("insert into temp_venta (descripcion, ventana) values "
                            "('DE LA VENTA', 'Form_venta')",
                            false);
        TestDatabases::exec("insert into temp_servicios_proveedores (nu_factura, ventana) values "
                            "(7, 'Form_venta')",
                            false);
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1");
        si ? boxes.answerYes() : boxes.answerNo();
        clickOn(w, "Command1");
        QCOMPARE(buffer(ventana).size(), si ? 0 : 1);
        QCOMPARE(ctl(w, "boton_aceptar")->isEnabled(), !si);
        QCOMPARE(label(w, "Label_NuFactura"), QString("42"));
        QCOMPARE(buffer("Form_venta").size(), 1);
        QCOMPARE(
            TestDatabases::scalar("select count(*) from temp_servicios_proveedores", false).toInt(),
            1);
    }

    void chargeFrameAndPrint()
    {
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        linea(w, "T", "1");
        clickOn(w, "boton_cobrar");
        QCOMPARE(box(w, "Tex_mt")->text(), label(w, "Label_total"));
        QCOMPARE(box(w, "Tex_mt")->text(), moneda(112));
        typeInto(w, "Text_Datos_4", "00123abc");
        clickOn(w, "boton_imprimir");
        auto *v = qobject_cast<ReportViewerWindow *>(WindowRegistry::find("Form_factura"));
        QVERIFY(v && v->crViewer()->reportSource());
        QCOMPARE(v->crViewer()->reportSource()->parameterValue("Parametro2").toInt(), 123);
    }

    void proceduresPulledIn()
    {
        TestDatabases::exec("insert into procedimientos_pc (nu_procedimiento, procedimiento, "
                            "subtotal, iva, total) values (1, 'Uno', 1, 0, 1), (5, 'Cinco', 1, "
                            "0, 1), (10, 'Diez', 1, 0, 1), (21, 'Veintiuno', 1, 0, 1), (100, "
                            "'Cien', 1, 0, 1)");
        TestDatabases::exec("insert into procedimientos (nu_procedimiento, cod_producto, "
                            "cantidad) values (5, 'T', 3), (5, 'L', 2)");
        TestDatabases::exec("update precios set opcion=2");
        ScriptedBoxes boxes;
        QWidget *w = abrirNota();
        clickOn(w, "boton_nuevo");
        clickOn(w, "Command3");
        QVERIFY(box(w, "Text_NProcedimiento")->hasFocus());
        typeInto(w, "Text_Nu_Procedimiento", "1");
        QCOMPARE(gridColumn(w, "DataGrid_Procedimientos", 0),
                 (QStringList{"1", "10", "21", "100"}));
        QCOMPARE(ctl<QTableView>(w, "DataGrid_Procedimientos")->columnWidth(2), 0);
        typeInto(w, "Text_Nu_Procedimiento", "5");
        clickCell(w, "DataGrid_Procedimientos", 0, 1);
        QVERIFY(!ctl(w, "Frame_Procedimientos")->isVisibleTo(w));
        const auto rows = buffer(ventana);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]["nu_factura"].toInt(), 42);
        QCOMPARE(rows[0]["precio"].toDouble(), 10.5);
        QCOMPARE(rows[0]["subtotal"].toDouble(), 31.5);
        QCOMPARE(rows[0]["iva_ind2"].toDouble(), 3.78);
        QCOMPARE(rows[0]["exento"].toDouble(), 0.0);
        QCOMPARE(rows[1]["iva_ind"].toString(), QString("(E)"));
        QCOMPARE(rows[1]["exento"].toDouble(), 8.0);
        QCOMPARE(rows[1]["iva"].toDouble(), 12.0);
        QCOMPARE(label(w, "label_subtotal"), moneda(39.5));
        QCOMPARE(label(w, "Label_iva"), moneda(3.78));
        QCOMPARE(label(w, "Label_total"), moneda(43.28));
        QVERIFY(ctl(w, "boton_aceptar")->isEnabled());
    }
};

QTEST_MAIN(TstFormNotaCredito)
#include "tst_form_notacredito.moc"
