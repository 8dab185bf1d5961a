/*
 * Checks report windows end to end with Qt Test: SQL rows go into the workstation or server
 * database, a window is opened from the registry, its report is exported to PDF, and the text read
 * back is compared with phrases that must or must not appear. One data table drives a single test
 * body, and each row carries its own tables, statements, parameters and expectations. The order
 * matters: reset the tables, run the fixture, set the session choice, pass parameters to the
 * loaded window, and only then show it. The session object and the open windows are shared between
 * rows, so cleanup restores them after each one. Two further tests cover the chart's labels and
 * the list of windows and template files.
 */
#include "Core.h"
#include "Module_variable.h"
#include "ReportTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

using namespace ReportTestSupport;

// Every window of the family opens its template, runs its statements on the
// right database and prints the staged or stored rows: each row of the table
// stages a small fixture, shows the window, exports the PDF and reads it back.
class TstReportTemplates : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Qt Test calls this once, before the first test. The later lookups by name through
    // WindowRegistry depend on the registration done here.
    void initTestCase()
    {
        connectProgram();
        useSourceTemplates();
        registerReportWindows();
    }
    // Qt Test runs this after each data row, not just after each test function, and also after a
    // row that failed. Without it, a choice of 1 or a window left open would carry over into the
    // next row, and several rows open the same window with a different choice.
    void cleanup()
    {
        closeAll();
        sesion().Con_Recomendacion = false;
        sesion().Tipo_Reporte_Productos = 0;
    }

    // Qt Test pairs this with everyTemplatePrintsItsData by the _data suffix and runs the test
    // once per newRow. The values streamed into a row must follow the order and the types of the
    // columns below, so a new column means a new value in each row.
    void everyTemplatePrintsItsData_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("choice"); // Con_Recomendacion or Tipo_Reporte_Productos
        QTest::addColumn<QStringList>("tables");
        // The statements run in list order. One more prefix is understood besides those named
        // here: "D|first|last" holds two ISO dates that are passed to the window and not run as
        // SQL.
        QTest::addColumn<QStringList>(
            "fixture");                  // "L|" workstation, "S|" server, "P|" Parametro1 passed
        QTest::addColumn<int>("number"); // Parametro2 passed, 0 for none
        // Both lists are matched as exact substrings of the PDF text. A phrase that spans several
        // columns, such as a whole row, therefore also checks the order of the columns and that
        // nothing is printed between them.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");

        // Shared by the owner, invoice and quotation rows. Its status 'activo' matters to the
        // Propietarios row, and its address differs on purpose-built data from the one stored in
        // the quotation.
        const QString owner =
            "S|insert into propietarios (cedulapk, nombre, apellido, direccionh, tlfcasa, status) "
            "values ('V-1', 'Luis', 'Gómez', 'Av. Bolívar 12', '0212-5551234', 'activo')";
        // Two complete invoices, so that a report asked for number 41 can be shown to leave 42
        // out. Invoice 41 is 2 x 50 = 100 plus 16, making 116, paid 'EF'; invoice 42 is a single
        // item of 9 paid 'TD'. The facturas insert names no columns, so its values depend on the
        // column order of that table.
        const QStringList invoices = {
            owner,
            "S|insert into facturas values (41, '2025-03-04', 'V-1', 1, '', 100, 16, 116), "
            "(42, '2025-03-05', 'V-1', 1, '', 9, 0, 9)",
            "S|insert into ventas (nu_factura, precio, cod_producto, descripcion, nombre_producto, "
            "cantidad, subtotal, costo) "
            "values (41, 50, 'A1', '', 'Collar', 2, 100, 30), (42, 9, 'Z9', '', 'Juguete', 1, 9, "
            "1)",
            "S|insert into pagos (numero, banco, fecha, monto, nu_factura, tipo, cedula) "
            "values ('', '', '2025-03-04', 116, 41, 'EF', 'V-1'), ('', '', '2025-03-05', 9, 42, "
            "'TD', 'V-1')",
            "S|insert into categoria (cod_categoria, categoria) values (1, 'Accesorios')",
            "S|insert into productos (cod_producto, nombre_producto, cod_categoria, "
            "id_tipoproducto) "
            "values ('A1', 'Collar', 1, 1), ('Z9', 'Juguete', 1, 1)"};
        // Names each table that the invoices fixture inserts into. A table added to the fixture
        // belongs here too, or its rows would not be reset before the next invoice row inserts
        // them again.
        const QStringList invoiceTables = {"propietarios", "facturas",  "ventas",
                                           "pagos",        "categoria", "productos"};

        // Animal 8 points to owner 'X-0', who does not exist, and is expected to be missing, hence
        // a total of 2 from three inserted rows. Animal 9 is inactive, as is its owner, and still
        // appears; its null birth date and description print as nothing, so "Lima" is followed
        // directly by "Hembra".
        QTest::newRow("Mascotas")
            << "RPT_Mascotas"
            << "LISTADO DE MASCOTAS"
            << "Mascotas.rpt" << 0 << QStringList{"propietarios", "mascotas"}
            << QStringList{"S|insert into propietarios (cedulapk, nombre, apellido, status) "
                           "values ('V-123', 'Ana', 'Pérez', 'activo'), ('E-1', 'Eva', 'Gómez', "
                           "'inactivo')",
                           "S|insert into mascotas (idmascota, nombre, fnacimiento, sexo, "
                           "descripcion, cedulafk, status) values (7, 'Firulais', '2020-03-15', "
                           "'Macho', 'Manchas blancas', 'V-123', 'activo'), (8, 'Sin Dueño', "
                           "null, 'Hembra', null, 'X-0', 'activo'), (9, 'Lima', null, 'Hembra', "
                           "null, 'E-1', 'inactivo')"}
            << 0
            << QStringList{"7 Firulais 15-03-2020 Macho Ana Pérez V-123 Manchas blancas",
                           "9 Lima Hembra Eva Gómez E-1", "Total de mascotas: 2"}
            << QStringList{"Sin Dueño"};
        // Unlike the animal list, this one is expected to leave out inactive records: Marta is
        // stored but must not print, and the total is 1 of 2.
        QTest::newRow("Propietarios")
            << "RPT_Propietarios"
            << "LISTADO DE PROPIETARIOS"
            << "Propietarios.rpt" << 0 << QStringList{"propietarios"}
            << QStringList{owner, "S|insert into propietarios (cedulapk, nombre, apellido, status) "
                                  "values ('V-2', 'Marta', 'Ruiz', 'inactivo')"}
            << 0 << QStringList{"V-1", "Luis", "Gómez", "0212-5551234", "Total de propietarios: 1"}
            << QStringList{"Marta"};
        // The insert names no columns, so its eight values rely on the table's column order. The
        // first name and surname are staged apart and expected joined, as "Carlos Díaz".
        QTest::newRow("formato_diagnostico")
            << "RPT_FormatoDiagnositco"
            << "FORMATO DE DIAGNOSTICO DEL PACIENTES"
            << "formato_diagnostico.rpt" << 0 << QStringList{"rpt_formato_diagnositco"}
            << QStringList{"L|insert into rpt_formato_diagnositco values ('Toby', 'Carlos', "
                           "'Díaz', 'V-9', 'Macho', '3 años', 'Dra. Rosa', 'Vómitos')"}
            << 0 << QStringList{"Toby", "Carlos Díaz", "V-9", "3 años", "Dra. Rosa", "Vómitos"}
            << QStringList{};
        // Used with both prescription templates. The two reminder dates differ so that the test
        // can tell which one is printed, and the recommendation text tells the two templates
        // apart.
        const QString consulta = "L|insert into consulta_rep (fecha, nombre_v, nombre_c, "
                                 "nombre_usuario, recipe, indicaciones, "
                                 "recomendacion, nombre_recordatorio, fecha_recordatorio, "
                                 "fecha2_recordatorio) values ('2025-05-02', "
                                 "'Toby', 'Carlos Díaz', 'Dr. Pérez', 'Amoxicilina 250 mg', 'Cada "
                                 "12 horas', 'Dieta blanda', "
                                 "'Rabia', '20-05-2025', '10-06-2025')";
        // With choice 0 the recommendation "Dieta blanda" must stay off the page. The reminder is
        // expected with the date from fecha2_recordatorio, 10-06-2025, and the one from
        // fecha_recordatorio, 20-05-2025, must not appear.
        QTest::newRow("recipe") << "RPT_Consulta_frm"
                                << "Vista Previa de la Consulta"
                                << "recipe.rpt" << 0 << QStringList{"consulta_rep"}
                                << QStringList{consulta} << 0
                                << QStringList{"RÉCIPE MÉDICO", "02-05-2025",
                                               "Toby",          "Amoxicilina 250 mg",
                                               "Cada 12 horas", "Rabia el 10-06-2025"}
                                << QStringList{"Dieta blanda", "20-05-2025"};
        // The same window, caption and data as the row above; only the choice of 1, which sets
        // Con_Recomendacion, leads to the other template and to the recommendation being printed.
        QTest::newRow("recipe2") << "RPT_Consulta_frm"
                                 << "Vista Previa de la Consulta"
                                 << "recipe2.rpt" << 1 << QStringList{"consulta_rep"}
                                 << QStringList{consulta} << 0
                                 << QStringList{"RECOMENDACIONES", "Amoxicilina 250 mg",
                                                "Dieta blanda"}
                                 << QStringList{};
        // Two reminders of one animal, staged as two rows of the same table the prescriptions use.
        // Both must reach the report, each with its own date.
        QTest::newRow("Report_recordatorio")
            << "RPT_Recordatorios_frm"
            << "Vista Previa de Recordatorios"
            << "Report_recordatorio.rpt" << 0 << QStringList{"consulta_rep"}
            << QStringList{"L|insert into consulta_rep (nombre_v, sintomas, nrorecordatorio, "
                           "nombre_recordatorio, fecha_recordatorio, "
                           "status_recordatorio) values ('Toby', 'Tos seca', 1, 'Rabia', "
                           "'10-06-2025', 'pendiente'), "
                           "('Toby', 'Tos seca', 2, 'Parvovirus', '12-07-2025', 'pendiente')"}
            << 0
            << QStringList{"Toby", "Tos seca", "Rabia", "10-06-2025", "Parvovirus", "12-07-2025"}
            << QStringList{};
        // The dates are staged with slashes and expected with slashes, in contrast to the reports
        // that print dates with dashes.
        QTest::newRow("CertificadoVacunacion")
            << "RPT_CertificadoVacunacion"
            << "CERTIFICADO DE VACUNACIÓN"
            << "CertificadoVacunacion.rpt" << 0 << QStringList{"rpt_vacunas"}
            << QStringList{"L|insert into rpt_vacunas (mascota, especie, propietario, vacuna, "
                           "fecha, fechav, veterinario) values "
                           "('Luna', 'Felino', 'Eva Lara', 'Rabia', '01/02/2025', '01/02/2026', "
                           "'Dr. Pérez'), "
                           "('Luna', 'Felino', 'Eva Lara', 'Triple felina', '03/02/2025', "
                           "'03/02/2026', 'Dr. Pérez')"}
            << 0
            << QStringList{"Luna", "Felino", "Eva Lara", "Rabia", "01/02/2026", "Triple felina"}
            << QStringList{};
        // This fixture is an update, not an insert, so it relies on the table still holding a row
        // after the reset. On an empty table the statement would change nothing and the expected
        // texts would be missing.
        QTest::newRow("Report_peluqueria")
            << "RPT_Peluqueria"
            << "Vista Previa de la Peluquería"
            << "Report_peluqueria.rpt" << 0 << QStringList{"rpt_peluqueria"}
            << QStringList{"L|update rpt_peluqueria set p1 = 'SI', t1 = 'Corto a tijera', t8 = "
                           "'Muy nervioso'"}
            << 0
            << QStringList{"ORDEN DE PELUQUERÍA", "Baño y corte SI", "Corto a tijera",
                           "Muy nervioso"}
            << QStringList{};
        // The amount 19.9 is deliberately not price times quantity (10.5 x 2 = 21), so finding
        // "Bs. 19,90" shows that the stored amount is printed. The period is staged as text in
        // each row.
        const QString sold =
            "L|insert into RPT_venta_productos values "
            "('A1', 'Collar', 10.5, 2, '2025-01-10', '01-01-2025', '31-01-2025', 'Accesorios', "
            "19.9), "
            "('B2', 'Champú', 3, 4, '2025-01-11', '01-01-2025', '31-01-2025', 'Higiene', 12)";
        // The total adds the stored amounts: 19.90 + 12.00 = 31.90. The period in the heading
        // comes from the staged rows; no dates are passed to the window.
        QTest::newRow("ProductosVendidos")
            << "RPT_ProductosVendidos"
            << "REPORTE DE PRODUCTOS O SERVICIOS VENDIDOS"
            << "ProductosVendidos.rpt" << 0 << QStringList{"RPT_venta_productos"}
            << QStringList{sold} << 0
            << QStringList{"Desde 01-01-2025 hasta 31-01-2025",
                           "Collar",
                           "10-01-2025",
                           "Bs. 19,90",
                           "Champú",
                           "Bs. 12,00",
                           "Bs. 31,90"}
            << QStringList{};
        // A return of the period beyond its sales (the invoice of an earlier
        // one): its amount printed negative and the total netting it.
        QTest::newRow("ProductosVendidos, a return beyond the sales")
            << "RPT_ProductosVendidos"
            << "REPORTE DE PRODUCTOS O SERVICIOS VENDIDOS"
            << "ProductosVendidos.rpt" << 0 << QStringList{"RPT_venta_productos"}
            << QStringList{"L|insert into RPT_venta_productos values "
                           "('A1', 'Collar', 10.5, 2, '2025-01-10', '01-01-2025', '31-01-2025', "
                           "'Accesorios', 19.9), "
                           "('B2', 'Alimento', 39.5, -1, '2025-01-11', '01-01-2025', "
                           "'31-01-2025', 'Higiene', -39.5)"}
            << 0
            << QStringList{"Alimento 11-01-2025 -1 Bs. 39,50 Bs. -39,50", "Totales 1 Bs. -19,60"}
            << QStringList{"Bs. 59,40"};
        // Choice 1 sets Tipo_Reporte_Productos, which makes the window of the sold products open
        // the stock template instead. The caption stays the one of the sales report, while the
        // data now comes from the server tables and not from the workstation.
        QTest::newRow("ProductosInventario")
            << "RPT_ProductosVendidos"
            << "REPORTE DE PRODUCTOS O SERVICIOS VENDIDOS"
            << "ProductosInventario.rpt" << 1 << QStringList{"categoria", "productos"}
            << QStringList{"S|insert into categoria (cod_categoria, categoria) values "
                           "(1, 'Accesorios'), (2, 'Higiene')",
                           "S|insert into productos (cod_producto, nombre_producto, cantidad, "
                           "precio, cod_categoria) values ('A1', 'Collar', 2, 10.5, 1), "
                           "('B2', 'Champú', 4, 3, 2)"}
            << 0
            << QStringList{"LISTA DE EXISTENCIAS",   "Accesorios", "Collar", "Bs. 10,50", "Higiene",
                           "Existencia de Higiene 4"}
            << QStringList{};
        // The "D|" entry limits the report to February. The movement of 3 February is inside the
        // range and the one of 1 March is outside, so the count must be 1 and the March date must
        // not print.
        QTest::newRow("inventariofiscal")
            << "RPT_Inventario_Fiscal"
            << "REPORTE INVENTARIO FISCAL"
            << "inventariofiscal.rpt" << 0 << QStringList{"inventario_fiscal", "productos"}
            << QStringList{"S|insert into productos (cod_producto, nombre_producto) values "
                           "('A1', 'Collar')",
                           "S|insert into inventario_fiscal (cod_producto, entrada, salida, "
                           "cantidad, total, costo, fecha) values ('A1', 'X', '', 2, 12, 5.25, "
                           "'2025-02-03'), ('A1', '', 'X', 1, 11, 5.25, '2025-03-01')",
                           "D|2025-02-01|2025-02-28"}
            << 0
            << QStringList{"Desde 01-02-2025 hasta 28-02-2025", "03-02-2025", "Collar", "Bs. 5,25",
                           "Movimientos: 1"}
            << QStringList{"01-03-2025"};
        // Each value is cost times quantity: 3 x 2.5 = 7.50 and 2 x 4 = 8.00. The category total
        // adds both columns, giving 5 units and 15.50.
        QTest::newRow("RP_Inventario_Real")
            << "RPT_InventarioReal"
            << "INVENTARIO REAL"
            << "RP_Inventario_Real.rpt" << 0 << QStringList{"categoria", "productos"}
            << QStringList{"S|insert into categoria (cod_categoria, categoria) values "
                           "(1, 'Accesorios')",
                           "S|insert into productos (cod_producto, nombre_producto, cantidad, "
                           "costo, cod_categoria, id_tipoproducto) values "
                           "('A1', 'Collar', 3, 2.5, 1, 1), ('A2', 'Correa', 2, 4, 1, 1)"}
            << 0 << QStringList{"..:: Morvania ::..", "Collar",   "Bs. 7,50", "Correa", "Bs. 8,00",
                                "Total Accesorios 5", "Bs. 15,50"}
            << QStringList{};
        // Costs of six decimals, as purchases leave them: each printed amount
        // to the cent before it is added, so that the totals foot.
        QTest::newRow("RP_Inventario_Real, costs past the cent")
            << "RPT_InventarioReal"
            << "INVENTARIO REAL"
            << "RP_Inventario_Real.rpt" << 0 << QStringList{"categoria", "productos"}
            << QStringList{"S|insert into categoria (cod_categoria, categoria) values "
                           "(1, 'ANTIBIOTICOS')",
                           "S|insert into productos (cod_producto, nombre_producto, cantidad, "
                           "costo, cod_categoria, id_tipoproducto) values "
                           "('A1', 'Amoxicilina', 1, 0.005, 1, 1), "
                           "('A2', 'Cefalexina', 1, 0.005, 1, 1), "
                           "('A3', 'Doxiciclina', 1, 0.005, 1, 1), "
                           "('A4', 'Penicilina', 3, 0.335, 1, 1)"}
            << 0
            << QStringList{"Amoxicilina 1 Bs. 0,01 Bs. 0,01", "Penicilina 3 Bs. 0,34 Bs. 1,01",
                           "Total ANTIBIOTICOS 6 Bs. 1,04", "Total del inventario 6 Bs. 1,04"}
            << QStringList{"Bs. 1,00", "Bs. 1,02", "Bs. 1,03"};
        // The number 41 is passed as the second parameter with an empty first one. The payment
        // code 'EF' is expected as "Efectivo"; "Juguete" and "Tarjeta" belong to invoice 42 and
        // would show that the filter by number had failed.
        QTest::newRow("FACTURA") << "Form_factura"
                                 << "Impresión de Factura"
                                 << "FACTURA.rpt" << 0 << invoiceTables << invoices << 41
                                 << QStringList{"Nº 41",      "04-03-2025", "Luis Gómez",
                                                "V-1",        "Collar",     "Bs. 50,00",
                                                "Bs. 100,00", "Bs. 16,00",  "Bs. 116,00",
                                                "Efectivo"}
                                 << QStringList{"Juguete", "Tarjeta"};
        // The same invoice, grouped by category. The sales line itself is staged without a
        // category, so within this fixture "Accesorios" is tied to the product through the code in
        // productos.
        QTest::newRow("ResumenFACTURA") << "RPT_Factura_Descriminada"
                                        << "VISTA PREVIA DE FACTURA DESCRIMINADA"
                                        << "ResumenFACTURA.rpt" << 0 << invoiceTables << invoices
                                        << 41 << QStringList{"Nº 41",
                                                             "Luis Gómez",
                                                             "Accesorios",
                                                             "Collar",
                                                             "Subtotal Accesorios Bs. 100,00",
                                                             "Bs. 116,00"}
                                        << QStringList{"Juguete"};
        // Quotation 7 is printed and 8 left out. The address must be the quotation's own, "Av. Sur
        // 4", and not the "Av. Bolívar 12" of the owner's record. The total is 200 + 32 = 232.
        QTest::newRow("Cotizacion")
            << "RPT_Cotizacion"
            << "Vista Previa de Cotización"
            << "Cotizacion.rpt" << 0
            << QStringList{"propietarios", "cotizaciones", "cotizaciones_pc"}
            << QStringList{owner,
                           "S|insert into cotizaciones_pc values (7, '2025-04-01', 'V-1', 1, '', "
                           "200, 32, 232), (8, '2025-04-02', 'V-1', 1, '', 5, 0, 5)",
                           "S|insert into cotizaciones (nu_cotizacion, cedula, nombre, direccion, "
                           "telefono, precio, cod_producto, "
                           "nombre_producto, cantidad, subtotal) values (7, 'V-1', 'Luis Gómez', "
                           "'Av. Sur 4', '555-0101', 100, 'A1', "
                           "'Collar', 2, 200), (8, 'V-1', 'Luis Gómez', 'Av. Sur 4', '555-0101', "
                           "5, 'Z9', 'Juguete', 1, 5)"}
            << 7 << QStringList{"COTIZACIÓN", "Nº 7",   "01-04-2025", "Luis Gómez",
                                "Av. Sur 4",  "Collar", "Bs. 200,00", "Bs. 232,00"}
            << QStringList{"Juguete"};
        // Both rows use the same %1 marker, and one call to arg replaces all its occurrences, so a
        // single name fills the two entries.
        const QString book =
            "L|insert into rpt_libro_compras values ('%1', 'Compra', '2025-01-05', '1', 'F-100', "
            "'C-55', '', '', "
            "116, 0, 100, 16, 16, '2025-01-01', '31-01-2025', 'J-123'), ('%1', 'Compra', "
            "'2025-01-09', '2', "
            "'F-101', 'C-56', '', '', 58, 0, 50, 16, 8, '2025-01-01', '31-01-2025', 'J-123')";
        // The totals add the two staged entries: 116 + 58 = 174, 100 + 50 = 150 and 16 + 8 = 24.
        QTest::newRow("LibroCompras")
            << "RPT_LibroCompras"
            << "IMPRESION DE LIBRO DE COMPRAS"
            << "LibroCompras.rpt" << 0 << QStringList{"rpt_libro_compras"}
            << QStringList{book.arg("Distribuidora Can")} << 0
            << QStringList{"LIBRO DE COMPRAS",  "Desde 01-01-2025 hasta 31-01-2025",
                           "05-01-2025",        "J-123",
                           "Distribuidora Can", "F-100",
                           "Bs. 116,00",        "Bs. 174,00",
                           "Bs. 150,00",        "Bs. 24,00"}
            << QStringList{};
        // The sales book is staged in the same workstation table as the purchases book. What tells
        // the two reports apart is the title and the name heading, which must read "Cliente" and
        // nowhere "Proveedor".
        QTest::newRow("LibroVentas")
            << "RPT_LibroVentas"
            << "IMPRESION DE LIBRO DE VENTAS"
            << "LibroVentas.rpt" << 0 << QStringList{"rpt_libro_compras"}
            << QStringList{book.arg("Luis Gómez")} << 0
            << QStringList{"LIBRO DE VENTAS", "Luis Gómez", "Cliente", "Bs. 174,00"}
            << QStringList{"Proveedor"};
        // The amounts are staged as finished text, currency mark included, and are expected
        // unchanged. The "P|" entry passes 'caja-1' as the first parameter, so the amount of the
        // other station, "Bs. 9,00", must not appear.
        QTest::newRow("rp_ventas")
            << "Form_RP_VentaDiaria"
            << "REPORTE FINAL DE VENTA DIARIA"
            << "rp_ventas.rpt" << 0 << QStringList{"rp_ventas"}
            << QStringList{"S|insert into rp_ventas (estacion, totalventa, subtotal, totaliva, "
                           "totalefectivo, totaldebito) "
                           "values ('caja-1', 'Bs. 1.160,00', 'Bs. 1.000,00', 'Bs. 160,00', 'Bs. "
                           "600,00', 'Bs. 560,00'), "
                           "('caja-2', 'Bs. 9,00', '', '', '', '')",
                           "P|caja-1"}
            << 0
            << QStringList{"Total de ventas Bs. 1.160,00", "Bs. 1.000,00", "Efectivo Bs. 600,00",
                           "Tarjeta de débito Bs. 560,00"}
            << QStringList{"Bs. 9,00"};
        // The total adds the amounts of the two payments, 116 + 50 = 166. The code 'TD' is
        // expected as "Débito" here, whereas the daily sales report spells out "Tarjeta de
        // débito".
        QTest::newRow("rpt_facturas")
            << "RPT_Facturas"
            << "FACTURAS REALIZADAS"
            << "rpt_facturas.rpt" << 0 << QStringList{"rpt_facturas"}
            << QStringList{"L|insert into rpt_facturas values (41, '2025-03-04', 'Luis Gómez', "
                           "116, 'EF', '', 116, 0, 50, 0, "
                           "'..:: Morvania ::..', '01-03-2025', '31-03-2025'), (42, '2025-03-05', "
                           "'Eva Lara', 50, 'TD', 'Banco Sur', "
                           "116, 0, 50, 0, '..:: Morvania ::..', '01-03-2025', '31-03-2025')"}
            << 0 << QStringList{"..:: Morvania ::..", "Desde 01-03-2025 hasta 31-03-2025",
                                "Luis Gómez",         "Efectivo",
                                "Eva Lara",           "Débito",
                                "Banco Sur",          "Total (2 pagos) Bs. 166,00"}
            << QStringList{};
        // Checks the number format as well as the sum: 1500.5 + 300 prints as 1.800,50, with a dot
        // for thousands, a comma for decimals and two decimal places.
        QTest::newRow("Grafico") << "RPT_Grafico"
                                 << "REPORTE DE VENTAS POR CATEGORIAS"
                                 << "Grafico.rpt" << 0 << QStringList{"rpt_grafico"}
                                 << QStringList{"L|insert into rpt_grafico values (1500.5, "
                                                "'Consultas', '01-03-2025', '31-03-2025'), "
                                                "(300, 'Vacunas', '01-03-2025', '31-03-2025')"}
                                 << 0
                                 << QStringList{"Consultas Bs. 1.500,50", "Vacunas Bs. 300,00",
                                                "Total Bs. 1.800,50"}
                                 << QStringList{};
        // The count in each subtotal adds the quantities, not the rows: Pedro has two rows with 1
        // + 2 = 3. The amounts are added as stored, 20 + 30 = 50 and 10 + 15 = 25, without
        // multiplying by the quantity. Over both providers that gives 4, 70 and 33.
        QTest::newRow("TrabajosdeProveedoresdeservicio")
            << "RPT_ProveedoresServicio"
            << "REPORTE DE LOS TRABAJOS DE LOS PROVEEDORES DE SERVICIO"
            << "TrabajosdeProveedoresdeservicio.rpt" << 0
            << QStringList{"rpt_servicios_proveedores"}
            << QStringList{"L|insert into rpt_servicios_proveedores values "
                           "(41, '2025-03-04', 1, 'Baño', 20, 10, 'Pedro Peluquero', 'Toby', "
                           "'01-03-2025', '31-03-2025'), "
                           "(42, '2025-03-05', 2, 'Corte', 30, 15, 'Pedro Peluquero', 'Luna', "
                           "'01-03-2025', '31-03-2025'), "
                           "(43, '2025-03-06', 1, 'Baño', 20, 8, 'Ana Estilista', 'Max', "
                           "'01-03-2025', '31-03-2025')"}
            << 0
            << QStringList{"Total Ana Estilista 1 Bs. 20,00 Bs. 8,00",
                           "Total Pedro Peluquero 3 Bs. 50,00 Bs. 25,00",
                           "Total general 4 Bs. 70,00 Bs. 33,00", "05-03-2025"}
            << QStringList{};
        // The product of type 2, which has no stock, must stay off the list. What remains is 4 x
        // 2.50 = 10.00, so the total describes the one listed product.
        QTest::newRow("RP_Inventario")
            << "Form_rpinventario"
            << "Reporte de Inventario"
            << "RP_Inventario.rpt" << 0 << QStringList{"productos", "categoria"}
            << QStringList{"S|insert into categoria (cod_categoria, categoria) values (1, "
                           "'Accesorios')",
                           "S|insert into productos (cod_producto, nombre_producto, costo, "
                           "cantidad, cantidad_min, cod_categoria, "
                           "id_tipoproducto) values ('A1', 'Collar', 2.5, 4, 1, 1, 1), ('S1', "
                           "'Desparasitación', 0, 0, 0, 1, 2)"}
            << 0
            << QStringList{"REPORTE DE INVENTARIO", "Accesorios", "Collar", "Bs. 2,50",
                           "Total del inventario 4 Bs. 10,00"}
            << QStringList{"Desparasitación"};
    }

    // Runs once per row of the table above. A failed check returns from this function at once, so
    // later checks may rely on earlier ones, and cleanup still runs.
    void everyTemplatePrintsItsData()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, file);
        QFETCH(int, choice);
        QFETCH(QStringList, tables);
        QFETCH(QStringList, fixture);
        QFETCH(int, number);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);

        // The reset has to come before the fixture: rows left by an earlier case would otherwise
        // add to the totals and break the phrases looked for.
        TestDatabases::reset(tables);
        QString parametro1;
        QVariantList fechas; // "D|first|last": both parameters passed as dates
        // Sorts the entries by their two-character prefix, which mid(2) strips. Whatever is
        // neither "P|" nor "D|" is run as SQL, on the server if it starts with "S|" and on the
        // workstation otherwise, so an entry without a prefix would lose its first two characters.
        for (const QString &f : fixture) {
            if (f.startsWith("P|"))
                parametro1 = f.mid(2);
            else if (f.startsWith("D|"))
                for (const QString &d : f.mid(2).split('|'))
                    fechas << QDate::fromString(d, Qt::ISODate);
            else
                TestDatabases::exec(f.mid(2), f.startsWith("S|"));
        }
        // One column feeds both settings, since no row needs them to differ. They must be set
        // before the window is loaded or shown, because the template opened depends on them.
        sesion().Con_Recomendacion = choice != 0;
        sesion().Tipo_Reporte_Productos = choice;

        // Created before the window is loaded, so that a message raised while it opens is counted
        // below.
        ScriptedBoxes boxes;
        // Parameters go to the window after it is loaded and before it is shown. A number of 0
        // with an empty text means that the report takes none; if either is given, both are
        // passed, as in ("", 41) for an invoice or ("caja-1", 0) for a station.
        if (number || !parametro1.isEmpty()) {
            auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::load(window));
            QVERIFY(w);
            w->PasarParametros(parametro1, number);
        }
        // The second way of passing parameters, for a report limited by dates. value(1) gives an
        // invalid QVariant instead of reading past the end if an entry held a single date.
        if (!fechas.isEmpty()) {
            auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::load(window));
            QVERIFY(w);
            w->pasarValores(fechas.value(0), fechas.value(1));
        }
        // The cast gives null both when nothing was shown and when the window is of another class,
        // so the check below covers the two cases.
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show(window));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        // Opening the report must not raise a box; if one appeared, its prompt becomes the failure
        // message.
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.last().prompt));
        // Ties the choice to its effect: two windows serve two templates each, and the caption
        // alone would not reveal that the wrong one had been opened.
        QVERIFY(w->templatePath().endsWith("/Reportes/" + file));
        QVERIFY(w->crViewer()->pageCount() >= 1);

        // Named after the template, so two rows that share a template export to the same path
        // inside the temporary folder.
        const QString pdf = m_dir.filePath(file + ".pdf");
        exportTo(w, boxes, pdf);
        QCOMPARE(boxes.count(), 1); // the save dialog, nothing else
        const QString text = pdfText(pdf);
        // An empty text would satisfy all the "absent" checks, so it is ruled out first.
        QVERIFY2(!text.isEmpty(), "no PDF text");
        // The title is read from the open document and then looked for in the PDF. It must not be
        // empty, because contains() is true for an empty string and the check would prove nothing.
        const QString title = w->crViewer()->document()->title();
        QVERIFY(!title.isEmpty());
        QVERIFY2(text.contains(title), qPrintable(title));
        // Fixtures must stay small enough for one page; a row that grows past it fails here even
        // if its data prints correctly.
        QVERIFY2(text.contains("Página 1 de 1"), qPrintable(text));
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(QString("«%1» not in: %2").arg(e, text)));
        // These are plain substring checks, so a phrase chosen here must not occur inside any text
        // the report rightly prints.
        for (const QString &a : absent)
            QVERIFY2(!text.contains(a),
                     qPrintable(QString("«%1» should not be in: %2").arg(a, text)));
    }

    // The chart's bars carry their names and amounts as text, whole: a
    // one-letter group and one of 30 characters alike. Each row reads twice,
    // in the chart and in the table under it.
    void theChartShowsEveryNameAndAmountWhole()
    {
        // Both ends of the range are tested together: names of one letter and one of 30. The size
        // check guards the literal, as an accent read in the wrong encoding would count as more
        // than one character.
        const QString largo = "Medicamentos y Material Quirúr"; // 30 characters
        QCOMPARE(largo.size(), 30);
        TestDatabases::reset({"rpt_grafico"});
        TestDatabases::exec(
            "insert into rpt_grafico values (1500.5, 'A', '01-03-2025', '31-03-2025'), "
            "(300, 'B', '01-03-2025', '31-03-2025'), "
            "(12, '" +
                largo + "', '01-03-2025', '31-03-2025')",
            false);
        // No parameters or choice are needed here; the staged rows alone make up the chart.
        ScriptedBoxes boxes;
        auto *w = qobject_cast<ReportViewerWindow *>(WindowRegistry::show("RPT_Grafico"));
        QVERIFY(w);
        const QString pdf = m_dir.filePath("chart.pdf");
        exportTo(w, boxes, pdf);
        const QString text = pdfText(pdf);
        // Exactly two matches are required. One would mean that the chart or the table had lost or
        // cut a label; the long name is followed by its amount, so a name shortened or split in
        // either place does not count.
        for (const QString &row :
             QStringList{"A Bs. 1.500,50", "B Bs. 300,00", largo + " Bs. 12,00"})
            QVERIFY2(text.count(row) == 2,
                     qPrintable(QString("«%1» not twice in: %2").arg(row, text)));
    }

    // Guards against a window or template being forgotten: the table of the other test covers just
    // the rows that someone has written.
    void everyWindowIsRegisteredAndEveryTemplateShipped()
    {
        // Twenty windows stand for 22 templates, because RPT_Consulta_frm and
        // RPT_ProductosVendidos each open one of two, depending on the session choice. A new
        // report window has to be added here by hand.
        const QStringList windows = {"RPT_Mascotas",
                                     "RPT_Propietarios",
                                     "RPT_FormatoDiagnositco",
                                     "RPT_Consulta_frm",
                                     "RPT_Recordatorios_frm",
                                     "RPT_CertificadoVacunacion",
                                     "RPT_Peluqueria",
                                     "RPT_ProductosVendidos",
                                     "RPT_Inventario_Fiscal",
                                     "RPT_InventarioReal",
                                     "Form_factura",
                                     "RPT_Factura_Descriminada",
                                     "RPT_Cotizacion",
                                     "RPT_LibroCompras",
                                     "RPT_LibroVentas",
                                     "Form_RP_VentaDiaria",
                                     "RPT_Facturas",
                                     "RPT_Grafico",
                                     "RPT_ProveedoresServicio",
                                     "Form_rpinventario"};
        for (const QString &w : windows)
            QVERIFY2(WindowRegistry::isRegistered(w), qPrintable(w));
        // Looks in the source tree, at the top level of the folder only. The number must change
        // whenever a template is added or removed; a missing folder gives an empty list and fails
        // as well.
        QDir dir(DOVRANA_SOURCE_DIR "/Reportes");
        QCOMPARE(dir.entryList({"*.rpt"}, QDir::Files).size(), 22);
    }
};

// Supplies main() and runs the private slots of the class. Because the Q_OBJECT class is defined
// in a .cpp file, the generated .moc has to be included after it, or the program would not link.
QTEST_MAIN(TstReportTemplates)
#include "tst_report_templates.moc"
