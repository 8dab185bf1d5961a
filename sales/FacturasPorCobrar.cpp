#include "FacturasPorCobrar.h"

#include "BuffersVenta.h"
#include "Dinero.h"
#include "EnBloque.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

#include <QDate>
#include <QMap>

namespace FacturasPorCobrar {

Guardado leer(const BuffersVenta &buffers, const Datos &d)
{
    const QString vacio = QStringLiteral("");
    Guardado g;
    g.clave = d.cliente.clave;
    g.nombre = d.cliente.nombre;
    g.direccion = d.cliente.direccion;
    g.telefono = d.cliente.telefono;
    Marco_Guardar::Documento &doc = g.documento;
    doc.mostrado = d.mostrado;
    doc.textoAnexo = d.textoAnexo;
    doc.columnas = BuffersVenta::columnasDocumento();
    doc.cabecera = {{QStringLiteral("fecha"), QDate::currentDate()},
                    {QStringLiteral("cedula"), g.clave},
                    {QStringLiteral("id_usuario"), d.idUsuario},
                    {QStringLiteral("modo_pago"), vacio},
                    {QStringLiteral("estado"), QStringLiteral("POR COBRAR")}};
    // Stored as the stamp after the save leaves the buffer.
    const QVariantMap estampa{{QStringLiteral("cedula"), g.clave},
                              {QStringLiteral("nombre"), g.nombre},
                              {QStringLiteral("direccion"), g.direccion},
                              {QStringLiteral("telefono"), g.telefono},
                              {QStringLiteral("modo_pago"), vacio},
                              {QStringLiteral("numero_cheque"), d.numeroCheque},
                              {QStringLiteral("banco"), d.bancoCheque},
                              {QStringLiteral("sub_final"), d.subtotal},
                              {QStringLiteral("iva_final"), d.iva}};
    RecordsetPtr filas = buffers.lineas().abrir();
    for (; !filas->eof(); filas->moveNext()) {
        doc.agregarLinea(*filas, estampa);
        const int pendiente = filas->field(QStringLiteral("nu_facturaporcobrar")).toInt();
        if (pendiente >= 1) {
            QList<qint64> &movidas = g.movidas[pendiente];
            const qint64 fila = filas->field(QStringLiteral("id_facturaporcobrar")).toLongLong();
            if (fila >= 1)
                movidas << fila;
        } else {
            g.stock << qMakePair(filas->field(QStringLiteral("cod_producto")),
                                 filas->field(QStringLiteral("cantidad")).toDouble());
        }
    }
    // The header carries what the labels show and the lines are stamped with.
    doc.subtotal = d.subtotal;
    doc.iva = d.iva;
    RecordsetPtr comisiones = buffers.servicios().abrir();
    for (; !comisiones->eof(); comisiones->moveNext()) {
        const auto f = [&](const char *c) { return comisiones->field(QLatin1String(c)); };
        g.servicios << QVariantList{f("fecha"),  f("cantidad"),   f("cod_producto"), f("facturado"),
                                    f("apagar"), f("id_usuario"), f("idmascota")};
        if (g.movidas.isEmpty() && f("idmascota").toInt() <= 0) {
            g.faltaMascota = true;
            break;
        }
    }
    return g;
}

Resultado<qint64> escribir(const Guardado &g)
{
    const Marco_Guardar::Documento &d = g.documento;
    const QString &s = Modulo_Abrir::Conexion;
    Transaccion t(s);
    // The invoice counter's row first, as an acceptance takes it: the saves
    // that lower the stock then follow one another instead of locking the
    // same products in opposite orders (a deadlock).
    Modulo_Abrir::ejecutar(s, QStringLiteral("select numero from nu_factura for update"), {});
    // The lines taken from pending invoices move into this one: those
    // invoices go, so that every line is owed once.
    for (auto p = g.movidas.cbegin(); p != g.movidas.cend(); ++p)
        if (const Resultado<void> r = quitar(s, p.key(), p.value()); !r)
            return Rechazo{QStringLiteral("La factura por cobrar no fue guardada: ") +
                           r.rechazo().texto};
    if (Marco_Guardar::numeroAnexo(d.textoAnexo) < 1 && d.mostrado >= 1 &&
        !Modulo_Abrir::ejecutar(
             s, QStringLiteral("select nu_factura from facturas_fpc where nu_factura=? for update"),
             {d.mostrado})
             ->eof())
        return Rechazo{QStringLiteral("Ya existe una factura por cobrar con ese número")};
    // A new customer; one that exists stays as it is.
    Modulo_Abrir::ejecutar(
        s,
        QStringLiteral("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                       "direcciont, tlfcasa, ocupacion, notas, tlftrabajo, email, "
                       "telf_cel, status) values (?,?,'',?,'',?,'','','','','','activo') "
                       "on duplicate key update cedulapk=cedulapk"),
        {g.clave, g.nombre, g.direccion, g.telefono});
    // The counter's row, for a database that lost it.
    Modulo_Abrir::ejecutar(
        s,
        QStringLiteral("insert into nu_facturaporcobrar (numero) select 0 from dual "
                       "where not exists (select 1 from nu_facturaporcobrar)"),
        {});
    const qint64 numero =
        Marco_Guardar({QStringLiteral("nu_facturaporcobrar"), QStringLiteral("facturas_fpc"),
                       QStringLiteral("facturasporcobrar"), QStringLiteral("nu_factura")})
            .guardar(s, d)
            .numero;
    // Not yet invoiced: no invoice number is theirs. The services and the
    // stock in one statement each, whatever the number of lines.
    QList<QVariantList> servicios;
    for (const QVariantList &v : g.servicios)
        servicios << QVariantList{0} + v;
    EnBloque::insertar(s, QStringLiteral("servicios_proveedores"),
                       {QStringLiteral("nu_factura"), QStringLiteral("fecha"),
                        QStringLiteral("cantidad"), QStringLiteral("cod_producto"),
                        QStringLiteral("facturado"), QStringLiteral("apagar"),
                        QStringLiteral("id_usuario"), QStringLiteral("idmascota")},
                       servicios);
    QMap<QString, qint64> baja;
    for (const auto &[codigo, cantidad] : g.stock)
        if (!codigo.isNull()) // no product holds a missing code
            baja[codigo.toString()] += EnBloque::milesimas(cantidad);
    EnBloque::bajarExistencias(s, baja);
    t.commit();
    return numero;
}

Resultado<void> quitar(const QString &conexion, int numero, const QList<qint64> &filas)
{
    // Its rows are gone: charged, annexed to another invoice or deleted, here or at another
    // workstation; nothing left tells which, so the message names every way.
    const auto ausente = [numero] {
        return Rechazo{
            QStringLiteral("La factura por cobrar %1 ya no existe: fue cobrada, pasada a "
                           "otra factura o eliminada")
                .arg(numero)};
    };
    // The header first: its row lock makes a second workstation charging or
    // annexing to the same pending invoice wait here.
    if (Modulo_Abrir::ejecutar(
            conexion,
            QStringLiteral("select nu_factura from facturas_fpc where nu_factura=? for update"),
            {numero})
            ->eof())
        return ausente();
    if (filas.isEmpty()) {
        Modulo_Abrir::ejecutar(
            conexion, QStringLiteral("delete from facturasporcobrar where nu_factura=?"), {numero});
        Modulo_Abrir::ejecutar(
            conexion, QStringLiteral("delete from facturas_fpc where nu_factura=?"), {numero});
        return {};
    }
    QStringList marcas;
    QVariantList valores{numero};
    for (const qint64 f : filas) {
        marcas << QStringLiteral("?");
        valores << f;
    }
    if (Modulo_Abrir::ejecutar(
            conexion,
            QStringLiteral("delete from facturasporcobrar where nu_factura=? and "
                           "id_facturaporcobrar in (%1)")
                .arg(marcas.join(',')),
            valores)
            ->rowsAffected() != filas.size())
        return ausente();
    // The rows annexed meanwhile stay owed, and the header says what they are,
    // by the money rule of every document. A locking read: the rows as they
    // stand now, an annex committed since this transaction first read
    // included, not as that first read saw them.
    RecordsetPtr quedan =
        Modulo_Abrir::ejecutar(conexion,
                               QStringLiteral("select subtotal, iva_ind, iva from "
                                              "facturasporcobrar where nu_factura=? for update"),
                               {numero});
    if (quedan->eof()) {
        Modulo_Abrir::ejecutar(
            conexion, QStringLiteral("delete from facturas_fpc where nu_factura=?"), {numero});
        return {};
    }
    Dinero::Documento d;
    for (; !quedan->eof(); quedan->moveNext())
        d.agregar(quedan->field(QStringLiteral("subtotal")).toDouble(),
                  quedan->field(QStringLiteral("iva_ind")).toString() != QLatin1String("(E)"),
                  quedan->field(QStringLiteral("iva")).toDouble());
    Modulo_Abrir::ejecutar(conexion,
                           QStringLiteral("update facturas_fpc set subtotal=?, iva=?, total=? "
                                          "where nu_factura=?"),
                           {d.subtotal(), d.iva(), d.total(), numero});
    return {};
}

Resultado<void> eliminar(int numero)
{
    const QString &s = Modulo_Abrir::Conexion;
    Transaccion t(s);
    if (Modulo_Abrir::ejecutar(s, QStringLiteral("delete from facturas_fpc where nu_factura=?"),
                               {numero})
            ->rowsAffected() < 1) // nothing was deleted: the transaction rolls back
        return Rechazo{QStringLiteral("No existe una factura por cobrar con ese número")};
    Modulo_Abrir::ejecutar(s, QStringLiteral("delete from facturasporcobrar where nu_factura=?"),
                           {numero});
    t.commit();
    return {};
}

qint64 proponerNumero()
{
    RecordsetPtr r =
        Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                               QStringLiteral("select coalesce(max(numero), 0) + 1 as codigo "
                                              "from nu_facturaporcobrar "),
                               {});
    return r->field(QStringLiteral("codigo")).toLongLong();
}

RecordsetPtr lineas(int numero)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select precio, descripcion, cantidad from facturasporcobrar "
                       "where nu_factura=? order by id_facturaporcobrar"),
        {numero});
}

RecordsetPtr filas(int numero)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select id_facturaporcobrar, %1 from facturasporcobrar where nu_factura=? "
                       "order by id_facturaporcobrar")
            .arg(BuffersVenta::columnasDocumento().join(',')),
        {numero});
}

} // namespace FacturasPorCobrar
