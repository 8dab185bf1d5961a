#pragma once

// What the sales window's own test programs share: the products, groups,
// providers and rate every case starts from, the printer that records, the
// acceptance's products, and paying in the charge frame by each means.

#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "RecordingFiscal.h"
#include "TestDatabases.h"
#include "VentaPrueba.h"
#include "WindowRegistry.h"
#include "mdFPCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

namespace VentaPrueba {

// Records every call, and how many invoices another connection sees each
// time the printer is opened.
class FiscalQueMira : public RecordingFiscal
{
public:
    QList<int> facturasAlAbrir;
    qint32 OpenFpctrl(const QByteArray &port) override
    {
        QSqlQuery q(TestDatabases::openExtra("mira_al_abrir"));
        if (q.exec("select count(*) from facturas") && q.next())
            facturasAlAbrir << q.value(0).toInt();
        return RecordingFiscal::OpenFpctrl(port);
    }
};

// Every case's start: the products (T1 taxed, E1 exempt, S1 a service with
// commissions, and one of each odd group), three providers, VAT at 12 %, the
// next invoice 57, empty buffers, both connections, and a recording printer
// with the system's rates installed.
inline std::shared_ptr<FiscalQueMira> prepararVenta()
{
    TestDatabases::reset({"productos", "categoria", "usuarios", "iva", "precios", "nu_factura",
                          "temp_venta", "temp_servicios_proveedores", "temp_pagos"});
    TestDatabases::exec("delete from temp_impresion_pendiente", false);
    TestDatabases::exec("update iva set por_iva=12");
    TestDatabases::exec("update nu_factura set numero=56");
    TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                        "(1, 'VACUNAS', 0), (2, 'OFERTA', 10), (3, 'A_B', 0), (4, 'AXB', 0), "
                        "(5, 'SIN VALOR', NULL)");
    // code, description, stock, exempt, four prices, group, type, commissions A B C
    TestDatabases::exec(
        "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
        "exento, precio, "
        "precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, porcentaje, "
        "porcentajeb, "
        "porcentajec) values "
        "('T1', 'Taxed', 'VACUNA RABIA', 40, 10, 'NO', 100, 110, 120, 130, 1, 'G1', 1, 0, 0, "
        "0), "
        "('E1', 'Exento', 'GASA', 5, 10, 'SI', 100, 100, 100, 100, 1, '', 1, 0, 0, 0), "
        "('V1', 'Blank', 'VENDA', 5, 10, '', 100, 100, 100, 100, 1, '', 1, 0, 0, 0), "
        "('L1', 'Lower', 'LIMA', 5, 10, 'no', 100, 100, 100, 100, 1, '', 1, 0, 0, 0), "
        "('D1', 'Oferta', 'COLLAR', 5, 10, 'NO', 50, 60, 70, 80, 2, '', 1, 0, 0, 0), "
        "('S1', 'Servicio', 'BANO', 0, 0, 'NO', 50, 50, 50, 50, 1, '', 2, 20, 30, 40), "
        "('AB', 'Primero', 'EN A_B', 1, 5, 'NO', 10, 10, 10, 10, 3, '', 1, 0, 0, 0), "
        "('AX', 'Segundo', 'EN AXB', 1, 5, 'NO', 10, 10, 10, 10, 4, '', 1, 0, 0, 0), "
        "('SV', 'Sin valor', 'SIN VALOR', 1, 5, 'NO', 10, 20, 30, 40, 5, '', 1, 0, 0, 0), "
        "('H1', 'Huerfano', 'SIN GRUPO', 1, 5, 'NO', 10, 20, 30, 40, 99, '', 1, 0, 0, 0)");
    TestDatabases::exec("insert into usuarios (id_usuario, login, clave, nombre_usuario, "
                        "nivel, tipo, pfijo) values "
                        "(7, 'ana', 'x', 'Ana Fijo', 'Medico', 'FIJO', 10), "
                        "(8, 'beto', 'x', 'Beto B', 'Medico', 'B', 0), "
                        "(9, 'caro', 'x', 'Caro Otro', 'Medico', 'X', 0)");
    Modulo_Abrir::Conectar_Servidor();
    Modulo_Abrir::Conectar_Local();
    sesion().Nivel_Usuario = "Admin";
    auto fiscal = std::make_shared<FiscalQueMira>();
    fiscal->setRates(12, 8, 22); // as the VAT of the system
    mdFPCtrl::instalar(fiscal);
    return fiscal;
}

// Every case's end: the windows closed and deleted, the connections and the
// session gone, no printer installed.
inline void terminarVenta()
{
    WindowRegistry::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Modulo_Abrir::cerrarTodo();
    Module_variable::limpiar();
    mdFPCtrl::instalar(nullptr);
}

// The payment buffer's rows, in the order they were entered.
inline QList<QVariantMap> filasPagos()
{
    QSqlQuery q(TestDatabases::local());
    if (!q.exec("select * from temp_pagos order by id_temp_pago"))
        qFatal("temp_pagos");
    QList<QVariantMap> out;
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
        out << m;
    }
    return out;
}

// A sale of one line of the product, its charge frame open.
inline QWidget *abrirCobro(const QString &codigo = "T1")
{
    QWidget *w = abrirVenta();
    entrarLinea(w, codigo, "1");
    procesar(w);
    clickOn(w, "boton_cobrar");
    return w;
}

// The acceptance's products (a group of materials and medicines among them)
// and the server tables a sale writes, emptied; fiscal printing on or off.
inline void aceptacionFixture(int fiscal)
{
    TestDatabases::reset({"facturas", "ventas", "venta_productos", "pagos", "servicios_proveedores",
                          "inventario_fiscal", "libro_ventas", "propietarios", "configuracion"});
    TestDatabases::exec(QString("update configuracion set fiscal=%1").arg(fiscal));
    TestDatabases::exec("insert into categoria (cod_categoria, categoria, porcentaje) values "
                        "(6, 'MATERIALES Y MEDICINAS', 0), (7, 'Materiales y medicinas ', 0)");
    TestDatabases::exec(
        "insert into productos (cod_producto, nombre_producto, descripcion, costo, cantidad, "
        "exento, precio, precio1, precio2, precio3, cod_categoria, garantia, id_tipoproducto, "
        "porcentaje, porcentajeb, porcentajec) values "
        "('VR', 'Vacuna', 'VACUNA RABIA', 4, 10, 'NO', 12.5, 12.5, 12.5, 12.5, 1, '', 1, 0, 0, 0), "
        "('M1', 'Gasa', 'GASA ESTERIL', 1, 10, 'SI', 10, 10, 10, 10, 6, 'GM', 1, 0, 0, 0), "
        "('M2', 'Algodon', 'ALGODON', 1, 10, 'SI', 5.5, 5.5, 5.5, 5.5, 6, '', 1, 0, 0, 0), "
        "('M3', 'Jeringa', 'JERINGA', 1, 10, 'NO', 10, 10, 10, 10, 6, '', 1, 0, 0, 0), "
        "('C110', 'Consulta', 'CONSULTA', 0, 100, 'SI', 110, 110, 110, 110, 1, '', 1, 0, 0, 0), "
        "('M4', 'Venda', 'VENDA', 1, 10, 'SI', 3, 3, 3, 3, 7, '', 1, 0, 0, 0)");
    Modulo_Abrir::Conectar_Servidor();
}

inline void pagarConCheque(QWidget *w, const QString &monto)
{
    QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo_modo_de_pago"), "Cheque"));
    Gui::type(box(w, "Text_datos_2_0"), "9");
    enterOn(w, "Text_datos_2_0");
    typeHere(w, "Text_datos_2_1", "Banco");
    enterOn(w, "Text_datos_2_1");
    box(w, "Text_datos_2_2")->selectAll();
    typeHere(w, "Text_datos_2_2", monto);
    enterOn(w, "Text_datos_2_2");
    clickOn(w, "Boton_ProcesarCheque");
}

inline void pagarConDebito(QWidget *w, const QString &monto)
{
    QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo_modo_de_pago"), "Tarjeta de Debito"));
    pagar(w, monto);
}

inline void pagarConTarjeta(QWidget *w, const QString &monto, const QString &tipo)
{
    QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo_modo_de_pago"), "Tarjeta de Credito"));
    Gui::type(box(w, "Text_datos_3_0"), "Banco");
    enterOn(w, "Text_datos_3_0");
    typeHere(w, "Text_datos_3_1", monto);
    enterOn(w, "Text_datos_3_1");
    QVERIFY(Gui::pick(ctl<QComboBox>(w, "Combo1"), tipo));
    clickOn(w, "Boton_TC");
}

} // namespace VentaPrueba
