#pragma once

// A clinic's history of a chosen size, and what the program's server
// connection sent for an action: a window that reads what it shows sends as
// much for a short history as for a long one.

#include "Modulo_Abrir.h"
#include "TestDatabases.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace Historia {

// n invoices numbered 1 to n, each with five lines, one payment and its sales
// book row; n owners (V-1 …) with one animal each. The first rows of each
// table, and the invoice counter, are the same whatever n is.
inline void llenar(int n)
{
    TestDatabases::reset({"facturas", "ventas", "pagos", "libro_ventas", "propietarios", "mascotas",
                          "venta_productos", "inventario_fiscal", "servicios_proveedores"});
    const QString seq = QStringLiteral("seq_1_to_%1").arg(n);
    TestDatabases::exec(
        "insert into propietarios (cedulapk, nombre, apellido, direccionh, tlfcasa) "
        "select concat('V-', seq), concat('Nombre ', seq), 'Apellido', "
        "'Calle larga de la ciudad', '0212-5550000' from " +
        seq);
    TestDatabases::exec("insert into mascotas (idmascota, nombre, cedulafk, color) "
                        "select seq, concat('Mascota ', seq), concat('V-', seq), 'Marrón' from " +
                        seq);
    TestDatabases::exec("insert into facturas (nu_factura, fecha, cedula, id_usuario, modo_pago, "
                        "subtotal, iva, total) select seq, date '2016-01-01' + interval seq day, "
                        "concat('V-', seq), 1, 'Efectivo', 100, 16, 116 from " +
                        seq);
    TestDatabases::exec("insert into ventas (nu_factura, precio, cod_producto, descripcion, "
                        "nombre_producto, cantidad, subtotal, costo) select f.seq, 20, "
                        "concat('P', l.seq), 'Producto vendido', 'Producto', 1, 20, 10 from " +
                        seq + " f, seq_1_to_5 l order by f.seq, l.seq");
    TestDatabases::exec("insert into pagos (numero, banco, fecha, monto, nu_factura, tipo, cedula) "
                        "select '0', '', date '2016-01-01' + interval seq day, 116, seq, "
                        "'Efectivo', concat('V-', seq) from " +
                        seq);
    TestDatabases::exec("insert into libro_ventas (id_tipo_transaccion, fecha, nu_operacion, "
                        "nu_factura, nu_control, monto, base_imponible, alicuota, impuesto_iva, "
                        "cedulapk, mes) select 1, date '2016-01-01' + interval seq day, seq, seq, "
                        "seq, 116, 100, 16, 16, concat('V-', seq), '01' from " +
                        seq);
}

// n owners V-100001 … with one active animal each, numbered 100001 …, of
// one species and breed: keys, names and numbers of one length whatever n
// is, so that the first rows of a search and the latest rows of a listing
// read as long for a short registry as for a long one.
inline void llenarClientes(int n)
{
    TestDatabases::reset({"propietarios", "mascotas", "especies", "razas"});
    TestDatabases::exec("insert into especies (idespeciepk, especie) values (1, 'Canino')");
    TestDatabases::exec("insert into razas (idrazapk, raza, idespeciepk) values (1, 'Mestizo', 1)");
    const QString seq = QStringLiteral("seq_1_to_%1").arg(n);
    TestDatabases::exec("insert into propietarios (cedulapk, nombre, apellido, ocupacion, "
                        "direccionh, tlfcasa, status, tipo_precio) "
                        "select concat('V-', 100000 + seq), concat('Nombre ', 100000 + seq), "
                        "'Apellido', 'Oficio', 'Calle larga de la ciudad', '0212-5550000', "
                        "'activo', 1 from " +
                        seq);
    TestDatabases::exec("insert into mascotas (idmascota, nombre, cedulafk, color, idrazafk, "
                        "idespeciefk, pedigri, sexo, status) "
                        "select 100000 + seq, concat('Mascota ', 100000 + seq), "
                        "concat('V-', 100000 + seq), 'Marrón', 1, 1, 1, 'M', 'activo' from " +
                        seq);
}

// n purchases of three suppliers, one a day from 2016-01-02 and due two weeks
// later, each with two lines, and n purchase-book rows, one a day from
// 2016-01-02: keys, numbers and dates of one length whatever n is (purchase
// 100001-P02 …, book row 100001 numbered C-100001 …), so that the first rows
// by due date, by key or by row number, and a month's rows, read as long for
// a short history as for a long one.
inline void llenarCompras(int n)
{
    TestDatabases::reset(
        {"compras", "compras_productos", "temp_compras", "libro_compras", "proveedores"});
    TestDatabases::exec("insert into proveedores (id_proveedor, cod_proveedor, nombre_proveedor, "
                        "rif) values (1, 'P01', 'Farma Uno', 'J-1'), (2, 'P02', 'Farma Dos', "
                        "'J-2'), (3, 'P03', 'Farma Tres', 'J-3')");
    const QString seq = QStringLiteral("seq_1_to_%1").arg(n);
    TestDatabases::exec("insert into compras (id_compra, nu_factura, cod_proveedor, fecha, "
                        "condicion, fecha_vigencia) select concat(100000 + seq, '-P0', 1 + seq % "
                        "3), 100000 + seq, concat('P0', 1 + seq % 3), date '2016-01-01' + "
                        "interval seq day, if(seq % 2, 'Contado', 'Credito'), date '2016-01-15' + "
                        "interval seq day from " +
                        seq);
    TestDatabases::exec("insert into compras_productos (id_compra, cod_producto, producto, precio, "
                        "cantidad, subtotal, exento) select c.id_compra, concat('P', l.seq), "
                        "'Producto comprado', 10, 2, 20, 'NO' from compras c, seq_1_to_2 l");
    TestDatabases::exec("insert into libro_compras (id_libro_compra, id_proveedor, "
                        "id_tipo_transaccion, fecha, nu_operacion, nu_factura, nu_control, monto, "
                        "base_imponible, alicuota, impuesto_iva) select 100000 + seq, 1 + seq % 3, "
                        "1, date '2016-01-01' + interval seq day, concat('C-', 100000 + seq), "
                        "100000 + seq, 100000 + seq, 116, 100, 16, 16 from " +
                        seq);
}

struct Envio
{
    qint64 sentencias = 0; // statements the server received
    qint64 bytes = 0;      // bytes it sent back
};

// The program's server connection's own counters (or the named
// connection's), as the benchmarks read them (this reading counts too).
inline Envio enviado(const QString &conexion = Modulo_Abrir::Conexion)
{
    RecordsetPtr r = Modulo_Abrir::nuevo(conexion);
    r->open(QStringLiteral("select variable_name, variable_value from "
                           "information_schema.session_status "
                           "where variable_name in ('QUESTIONS', 'BYTES_SENT')"));
    Envio e;
    for (; !r->eof(); r->moveNext())
        (r->field(0).toString() == QLatin1String("QUESTIONS") ? e.sentencias : e.bytes) =
            r->field(1).toLongLong();
    return e;
}

// The rows the server's tables have given up so far to answer the server
// connection (its handlers' reads): a statement that finds its rows by an
// index reads as many for a long table as for a short one, a scan does not.
// The reading itself reads a number of its own, the same each time.
inline qint64 filasLeidas()
{
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open(QStringLiteral("select sum(variable_value) from information_schema.session_status "
                           "where variable_name like 'HANDLER!_READ!_%' escape '!'"));
    return r->eof() ? 0 : r->field(0).toLongLong();
}

inline Envio operator-(const Envio &a, const Envio &b)
{
    return {a.sentencias - b.sentencias, a.bytes - b.bytes};
}

// What the action sent after a history of 200 invoices and after one of
// 2,000 (or of the sizes given), each filled and then logged into afresh;
// `despues` closes what the action opened.
inline QList<Envio> porTamano(const std::function<void()> &accion,
                              const std::function<void()> &despues,
                              const QList<int> &tamanos = {200, 2000},
                              const std::function<void(int)> &llenarCon = llenar)
{
    QList<Envio> envios;
    for (int n : tamanos) {
        llenarCon(n);
        Modulo_Abrir::Conectar_Servidor();
        // The reading's own answer is as long as the counters' digits,
        // which the history's login changes: it is taken off.
        const Envio primera = enviado();
        const Envio antes = enviado();
        const Envio lectura = antes - primera;
        accion();
        envios << enviado() - antes - lectura;
        despues();
    }
    return envios;
}

} // namespace Historia
