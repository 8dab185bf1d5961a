#include "FacturasPorCobrar.h"

#include "BuffersVenta.h"
#include "Configuracion.h"
#include "Dinero.h"
#include "EnBloque.h"
#include "Facturas.h"
#include "Modulo_Abrir.h"
#include "PorCobrar.h"
#include "Productos.h"
#include "Propietarios.h"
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
    Configuracion::bloquearContadorFactura();
    // The lines taken from pending invoices move into this one: those
    // invoices go, so that every line is owed once.
    for (auto p = g.movidas.cbegin(); p != g.movidas.cend(); ++p)
        if (const Resultado<void> r = quitar(s, p.key(), p.value()); !r)
            return Rechazo{QStringLiteral("La factura por cobrar no fue guardada: ") +
                           r.rechazo().texto};
    if (Marco_Guardar::numeroAnexo(d.textoAnexo) < 1 && d.mostrado >= 1 &&
        PorCobrar::bloquear(s, d.mostrado))
        return Rechazo{QStringLiteral("Ya existe una factura por cobrar con ese número")};
    // A new customer; one that exists stays as it is.
    Propietarios::agregarClienteDePorCobrar(g.clave, g.nombre, g.direccion, g.telefono);
    // The counter's row, for a database that lost it.
    Configuracion::asegurarContadorPorCobrar();
    const qint64 numero =
        Marco_Guardar({QStringLiteral("nu_facturaporcobrar"), QStringLiteral("facturas_fpc"),
                       QStringLiteral("facturasporcobrar"), QStringLiteral("nu_factura")})
            .guardar(s, d)
            .numero;
    // Not yet invoiced: no invoice number is theirs. The services and the
    // stock in one statement each, whatever the number of lines.
    QList<Facturas::Servicio> servicios;
    for (const QVariantList &v : g.servicios)
        servicios << Facturas::Servicio{v.value(0),
                                        v.value(1).toDouble(),
                                        v.value(2).toString(),
                                        v.value(3).toDouble(),
                                        v.value(4).toDouble(),
                                        v.value(5).toLongLong(),
                                        v.value(6).toInt()};
    Facturas::agregarServicios(0, servicios);
    QMap<QString, qint64> baja;
    for (const auto &[codigo, cantidad] : g.stock)
        if (!codigo.isNull()) // no product holds a missing code
            baja[codigo.toString()] += EnBloque::milesimas(cantidad);
    Productos::bajarExistencias(baja);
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
    if (!PorCobrar::bloquear(conexion, numero))
        return ausente();
    if (filas.isEmpty()) {
        PorCobrar::quitar(conexion, numero);
        return {};
    }
    if (PorCobrar::quitarFilas(conexion, numero, filas) != filas.size())
        return ausente();
    // The rows annexed meanwhile stay owed, and the header says what they are,
    // by the money rule of every document. A locking read: the rows as they
    // stand now, an annex committed since this transaction first read
    // included, not as that first read saw them.
    const QList<PorCobrar::Importe> quedan = PorCobrar::importesBloqueados(conexion, numero);
    if (quedan.isEmpty()) {
        PorCobrar::quitarCabecera(conexion, numero);
        return {};
    }
    Dinero::Documento d;
    for (const PorCobrar::Importe &i : quedan)
        d.agregar(i.subtotal, i.ivaInd != QLatin1String("(E)"), i.iva);
    PorCobrar::fijarTotales(conexion, numero, d.subtotal(), d.iva(), d.total());
    return {};
}

Resultado<void> eliminar(int numero)
{
    const QString &s = Modulo_Abrir::Conexion;
    Transaccion t(s);
    if (PorCobrar::quitarCabecera(s, numero) < 1) // nothing was deleted: the transaction rolls back
        return Rechazo{QStringLiteral("No existe una factura por cobrar con ese número")};
    PorCobrar::quitarLineas(s, numero);
    t.commit();
    return {};
}

qint64 proponerNumero()
{
    return Configuracion::siguientePorCobrar();
}

RecordsetPtr lineas(int numero)
{
    return PorCobrar::lineas(numero);
}

RecordsetPtr filas(int numero)
{
    return PorCobrar::filas(numero, BuffersVenta::columnasDocumento());
}

} // namespace FacturasPorCobrar
