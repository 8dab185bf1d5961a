/*
 * Holds the lines, services and payments of a sale in progress in three local buffer tables and
 * carries them to and from AceptacionVenta. Lines come in from a quotation or a pending invoice;
 * llenarEntrada() turns the buffers into the input of an acceptance, and ponerAceptada() writes
 * the stored outcome back. Changes made of several steps share one transaction on the local
 * connection, so a failure midway leaves the buffers as they were. The stamp put on the lines at
 * the end is what guardada() reads to tell what the sale became.
 */
#include "BuffersVenta.h"
#include "EstadoVenta.h"
#include "FacturasPorCobrar.h"

#include "Buffers.h"
#include "Conversiones.h"
#include "Cotizaciones.h"
#include "Dinero.h"
#include "Facturas.h"
#include "LineaAgrupada.h"
#include "Linea_Documento.h"
#include "Modulo_Abrir.h"
#include "Productos.h"
#include "Transaccion.h"

#include <QDate>

namespace {

const QString nombreVentana = QStringLiteral("Form_venta");

// A null column reads as empty text. In llenarEntrada() this means a line with a null iva_ind
// counts as taxed, since only "(E)" marks an exempt one.
QString textoCampo(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

Buffers::Cliente cliente(const AceptacionVenta::Cliente &c)
{
    return {c.clave, c.nombre, c.direccion, c.telefono};
}

// guardada() takes these apart again by their first and last words: the two first words must stay
// different, and the number must stay last after a space.
const QString estampaFactura = QStringLiteral("factura %1");
const QString estampaPorCobrar = QStringLiteral("por cobrar %1");

// agregarPago() and ponerAceptada() give their values by position in this order; a column moved
// here must move in both.
const QStringList columnasPago{QStringLiteral("numero"),     QStringLiteral("banco"),
                               QStringLiteral("fecha"),      QStringLiteral("monto"),
                               QStringLiteral("nu_factura"), QStringLiteral("tipo_tarjeta"),
                               QStringLiteral("tipo"),       QStringLiteral("cedula")};

} // namespace

// The services are told apart by the "ventana" column, while the payments get no such column name;
// sumaPagos() likewise passes no window.
BuffersVenta::BuffersVenta(BufferDocumento lineas)
    : m_lineas(std::move(lineas)),
      m_servicios(QStringLiteral("temp_servicios_proveedores"), Modulo_Abrir::Conexion_Local,
                  QStringLiteral("ventana"), nombreVentana, QStringLiteral("id_temp_servicio")),
      m_pagos(QStringLiteral("temp_pagos"), Modulo_Abrir::Conexion_Local, QString(), nombreVentana,
              QStringLiteral("id_temp_pago"))
{
}

// Payments go too: any left behind would be read by llenarEntrada() as paying for the next sale.
void BuffersVenta::vaciar() const
{
    Transaccion t(Modulo_Abrir::Conexion_Local);
    m_lineas.vaciar();
    m_servicios.vaciar();
    m_pagos.vaciar();
    t.commit();
}

// The payments stay, unlike in vaciar(). The services go with the lines, as llenarEntrada() would
// otherwise still hand them over to be stored with the invoice.
void BuffersVenta::vaciarLineas() const
{
    Transaccion t(Modulo_Abrir::Conexion_Local);
    m_lineas.vaciar();
    m_servicios.vaciar();
    t.commit();
}

int BuffersVenta::cuentaLineas() const
{
    RecordsetPtr lineas = m_lineas.abrir(QStringLiteral("count(*) as n"));
    return lineas->eof() ? 0 : lineas->field(QStringLiteral("n")).toInt();
}

// The lines carry the animal's name and the services its id, so both change in one transaction.
// The id is what faltaMascota() checks: 0 or less refuses the sale, unless it holds lines of a
// pending invoice.
void BuffersVenta::ponerMascota(const QString &nombre, int idMascota) const
{
    Transaccion t(Modulo_Abrir::Conexion_Local);
    Buffers::ponerMascota(m_lineas.ventana(), nombre);
    Buffers::ponerMascotaServicios(m_servicios.ventana(), idMascota);
    t.commit();
    // The updates went by window name and not through these objects, so both are opened again once
    // the commit has made the values final.
    m_lineas.reabrir();
    m_servicios.reabrir();
}

void BuffersVenta::sellarCliente(const AceptacionVenta::Cliente &c, const QString &modoPago) const
{
    Buffers::sellarCliente(m_lineas.ventana(), cliente(c), modoPago);
    m_lineas.reabrir();
}

void BuffersVenta::agregarServicio(const Servicio &s) const
{
    m_servicios.agregar({QStringLiteral("nu_factura"), QStringLiteral("fecha"),
                         QStringLiteral("cantidad"), QStringLiteral("cod_producto"),
                         QStringLiteral("facturado"), QStringLiteral("apagar"),
                         QStringLiteral("id_usuario"), QStringLiteral("idmascota")},
                        {s.nuFactura, QDate::currentDate(), s.cantidad, s.codProducto, s.facturado,
                         s.apagar, s.idUsuario, s.idMascota});
}

// The invoice number given here is provisional: ponerAceptada() replaces these rows with ones
// carrying the number really taken.
void BuffersVenta::agregarPago(const Pago &p) const
{
    m_pagos.agregar(columnasPago, {p.numero, p.banco, QDate::currentDate(), p.monto, p.nuFactura,
                                   p.tipoTarjeta, p.tipo, p.cedula});
    m_pagos.reabrir();
}

QVariant BuffersVenta::sumaPagos() const
{
    return Buffers::sumaPagos();
}

// Appends to the lists of `entrada` without clearing them, so it expects them empty. The customer,
// the user, the price type, the grouping switch and the sale's VAT rate are left for the caller to
// fill.
void BuffersVenta::llenarEntrada(AceptacionVenta::Entrada &entrada) const
{
    RecordsetPtr lineas = m_lineas.abrir();
    for (; !lineas->eof(); lineas->moveNext()) {
        const auto d = [&](const char *c) { return lineas->field(QLatin1String(c)).toDouble(); };
        const auto t = [&](const char *c) { return textoCampo(lineas->field(QLatin1String(c))); };
        AceptacionVenta::Linea l;
        l.cod_producto = t("cod_producto");
        l.descripcion = t("descripcion");
        l.nombre_producto = t("nombre_producto");
        l.categoria = t("categoria");
        // Each line by the money rule, as the printer will count it: a line
        // kept from before it (a pending invoice) is stored as printed.
        l.precio = Dinero::aMonto(Dinero::centimos(d("precio")).value_or(0));
        l.cantidad = Dinero::aCantidad(Dinero::milesimas(d("cantidad")).value_or(0));
        // Worked out again from the rounded price, ignoring the stored subtotal: a price of 10.333
        // becomes 10.33, and two units come to 20.66, not the 20.67 of the unrounded price.
        l.subtotal = Dinero::montoLinea(l.precio, l.cantidad);
        l.costo = d("costo");
        l.gravado = t("iva_ind") != QLatin1String("(E)");
        l.porIva = d("iva");
        l.base = l.gravado ? l.subtotal : 0;
        // The line's own VAT only. The invoice's tax does not add these up:
        // AceptacionVenta::documento() works from the subtotals and rates.
        l.iva_ind2 = l.gravado ? Dinero::ivaLinea(l.base, l.porIva) : 0;
        l.pendiente = lineas->field(QStringLiteral("nu_facturaporcobrar")).toInt();
        l.filaPendiente = lineas->field(QStringLiteral("id_facturaporcobrar")).toLongLong();
        // One such line is enough to lift the demand for an animal from the whole sale.
        if (l.pendiente >= 1)
            entrada.desdeFpc = true;
        entrada.lineas << l;
    }
    // The payment's number stays a QVariant so that the null of a card reaches the server as null
    // and not as empty text.
    RecordsetPtr pagos = m_pagos.abrir();
    for (; !pagos->eof(); pagos->moveNext())
        entrada.pagos << AceptacionVenta::Pago{
            pagos->field(QStringLiteral("numero")),
            textoCampo(pagos->field(QStringLiteral("banco"))),
            textoCampo(pagos->field(QStringLiteral("tipo_tarjeta"))),
            textoCampo(pagos->field(QStringLiteral("tipo"))),
            pagos->field(QStringLiteral("monto")).toDouble()};
    RecordsetPtr servicios = m_servicios.abrir();
    for (; !servicios->eof(); servicios->moveNext()) {
        const auto f = [&](const char *c) { return servicios->field(QLatin1String(c)); };
        // A null animal id becomes 0 here, which faltaMascota() counts as missing.
        entrada.servicios << AceptacionVenta::Servicio{f("fecha"),
                                                       f("cantidad").toDouble(),
                                                       f("facturado").toDouble(),
                                                       f("apagar").toDouble(),
                                                       textoCampo(f("cod_producto")),
                                                       f("id_usuario").toInt(),
                                                       f("idmascota").toInt()};
    }
}

// Call it after aceptar() has returned `n`, with that same `venta`: payments, totals and groups
// are worked out again from its input, so another one would leave the buffers at odds with the
// server.
void BuffersVenta::ponerAceptada(const AceptacionVenta &venta, int n,
                                 const EstadoVenta &estado) const
{
    const AceptacionVenta::Cliente &c = estado.cliente();
    const QString &numeroCheque = estado.cheque().numero;
    const QString &bancoCheque = estado.cheque().banco;
    const QString &garantia = estado.documento().producto().garantia;
    const double porIva = estado.documento().porIva();
    const QString modoPago = venta.textoModoPago();
    Transaccion t(Modulo_Abrir::Conexion_Local);
    // The payments as the server received them.
    m_pagos.vaciar();
    // These can differ from what was entered. For a total of 80, cash of 100 becomes one row of
    // 80; a card of 100 keeps its row and gains a cash row of -20 for the change.
    for (const AceptacionVenta::Pago &p : venta.pagosAGuardar())
        m_pagos.agregar(columnasPago, {p.numero, p.banco, QDate::currentDate(), p.monto, n,
                                       p.tipo_tarjeta, p.tipo, c.clave});
    // Stamped as the header was stored.
    Buffers::sellarFactura(m_lineas.ventana(), {cliente(c), modoPago, numeroCheque, bancoCheque,
                                                venta.subtotal(), venta.iva(), n});
    Buffers::ponerFacturaServicios(m_servicios.ventana(), n);
    const QList<AceptacionVenta::Grupo> grupos = venta.grupos();
    if (!grupos.isEmpty()) {
        // The grouped lines leave the buffer; their groups take their place.
        RecordsetPtr ultima = m_lineas.abrir();
        // Read before the removal below, which may take this very line. Groups exist only if the
        // sale had lines, so there is a last one to move to.
        ultima->moveLast();
        const QString categoria = textoCampo(ultima->field(QStringLiteral("categoria")));
        // Removing by category alone is enough: there are groups only when grouping is on, and
        // then every line of this category belongs to one.
        Buffers::quitarCategoria(m_lineas.ventana(), AceptacionVenta::categoriaAgrupada);
        const LineaAgrupada::Documento d{n,          c.clave,          c.nombre,   c.direccion,
                                         c.telefono, modoPago,         categoria,  garantia,
                                         porIva,     venta.subtotal(), venta.iva()};
        for (const AceptacionVenta::Grupo &g : grupos)
            m_lineas.agregar(LineaAgrupada::linea(d, g));
    }
    // Every line, the grouped ones too: the sale is an invoice now.
    Buffers::estampar(m_lineas.ventana(), estampaFactura.arg(n));
    t.commit();
    m_lineas.reabrir();
    m_servicios.reabrir();
}

void BuffersVenta::sellarPorCobrar(const AceptacionVenta::Cliente &c, const QString &numeroCheque,
                                   const QString &bancoCheque, double subFinal, double ivaFinal,
                                   qint64 numero) const
{
    Buffers::sellarPorCobrar(m_lineas.ventana(), {cliente(c), numeroCheque, bancoCheque, subFinal,
                                                  ivaFinal, estampaPorCobrar.arg(numero)});
    m_lineas.reabrir();
}

// Nothing when the lines carry no stamp. Otherwise "factura 120" gives an invoice numbered 120,
// and "por cobrar 45" gives `factura` false with 45.
std::optional<BuffersVenta::Guardada> BuffersVenta::guardada() const
{
    // A sale of unknown outcome is not stored (ConfirmacionDocumento::sellar).
    const std::optional<QString> leida = Buffers::estampa(m_lineas.ventana());
    if (!leida)
        return std::nullopt;
    const QString &estampa = *leida;
    Guardada g;
    // The first word is compared with its trailing space, so a longer word that merely begins
    // alike does not match.
    g.factura = estampa.startsWith(estampaFactura.section(' ', 0, 0) + QLatin1Char(' '));
    g.numero = Conversiones::enteroInicial(estampa.section(' ', -1));
    return g;
}

// The number the buffer gives counts only if the server has that invoice; 0 stands for none, and a
// number below 1 is not looked up.
qint64 BuffersVenta::facturaSinEstampa() const
{
    const qint64 n = Buffers::facturaSinEstampa(m_lineas.ventana());
    return n >= 1 && Facturas::existe(n) ? n : 0;
}

int BuffersVenta::lineasDePendiente(int numero) const
{
    return Buffers::lineasDePendiente(m_lineas.ventana(), numero);
}

// Read by name from quotations and pending invoices and written under the same names to the sale's
// lines, so each name must exist in all three. tomarCotizacion() also picks out "iva", "iva_ind"
// and "iva_ind2" by name.
const QStringList &BuffersVenta::columnasDocumento()
{
    static const QStringList columnas{
        "cedula",      "nombre",          "direccion", "telefono",  "precio",        "cod_producto",
        "descripcion", "nombre_producto", "modo_pago", "categoria", "iva",           "cantidad",
        "subtotal",    "garantia",        "costo",     "cheque",    "numero_cheque", "banco",
        "iva_final",   "sub_final",       "iva_ind",   "iva_ind2",  "exento",        "base"};
    return columnas;
}

// Adds the quotation's lines with the sale's VAT rate in place of the quoted one. `despues` runs
// after each line while the transaction is still open: whatever it does outside the local database
// stays done if a later line is refused.
Resultado<void>
BuffersVenta::tomarCotizacion(qint64 numero, qint64 nuFactura, double porIva,
                              const std::function<void(const LineaTomada &)> &despues) const
{
    const QStringList &documento = columnasDocumento();
    RecordsetPtr lineas = Cotizaciones::lineasParaVenta(numero, documento);
    const QStringList columnas = QStringList{QStringLiteral("nu_factura")} + documento;
    // All its lines or none.
    Transaccion t(Modulo_Abrir::Conexion_Local);
    for (; !lineas->eof(); lineas->moveNext()) {
        const QString codigo = textoCampo(lineas->field(QStringLiteral("cod_producto")));
        const QVariant precio = lineas->field(QStringLiteral("precio"));
        // Leaving here, before the commit, also undoes the lines already added.
        if (precio.isNull())
            return Rechazo{QStringLiteral("El presupuesto no pudo agregarse: la línea de ") +
                           codigo + QStringLiteral(" no tiene precio")};
        // The sale's VAT on a taxed line: charged and booked alike.
        const bool exenta =
            textoCampo(lineas->field(QStringLiteral("iva_ind"))) == QLatin1String("(E)");
        QVariantList v{nuFactura};
        // With a rate of 16, a taxed line with a base of 100 gets 16 as `iva`, its text as
        // `iva_ind` and a tax of 16 as `iva_ind2`. The base is taken as quoted, and exempt lines
        // are copied whole.
        for (const QString &c : documento) {
            if (!exenta && c == QLatin1String("iva"))
                v << porIva;
            else if (!exenta && c == QLatin1String("iva_ind"))
                v << Conversiones::general(porIva);
            else if (!exenta && c == QLatin1String("iva_ind2"))
                v << Dinero::ivaLinea(lineas->field(QStringLiteral("base")).toDouble(), porIva);
            else
                v << lineas->field(c);
        }
        m_lineas.agregar(columnas, v);

        LineaTomada l;
        l.codigo = codigo;
        l.nombreProducto = textoCampo(lineas->field(QStringLiteral("nombre_producto")));
        l.cantidad = lineas->field(QStringLiteral("cantidad")).toDouble();
        l.precio = precio.toDouble();
        const std::optional<Productos::TipoYPorcentajes> producto =
            Productos::tipoYPorcentajes(codigo);
        // A quoted product no longer found does not stop the line: it is added all the same, and
        // the callback learns of it through this flag.
        l.productoHallado = producto.has_value();
        if (producto) {
            l.idTipoProducto = producto->idTipoProducto;
            l.porcentaje = producto->porcentaje;
            l.porcentajeb = producto->porcentajeb;
            l.porcentajec = producto->porcentajec;
        }
        despues(l);
    }
    t.commit();
    return {};
}

// Returns how many lines were added; 0 means either that the sale already holds some of this
// pending invoice or that it has no rows. Unlike a quotation's, the lines keep the VAT they were
// saved with.
int BuffersVenta::tomarPendiente(int numero, qint64 nuFactura) const
{
    // Its lines once: a second time they would be charged twice with their
    // stock lowered once.
    if (lineasDePendiente(numero) != 0)
        return 0;
    const QStringList &documento = columnasDocumento();
    RecordsetPtr lineas = FacturasPorCobrar::filas(numero);
    // Each line keeps its row's key: the sale settles exactly the rows it took.
    const QStringList columnas =
        QStringList{QStringLiteral("nu_factura"), QStringLiteral("nu_facturaporcobrar"),
                    QStringLiteral("id_facturaporcobrar")} +
        documento;
    // All of them in one statement: they stand or fall together.
    QList<QVariantList> filas;
    for (; !lineas->eof(); lineas->moveNext()) {
        // In the order of the three leading columns above. llenarEntrada() reads the last two
        // back, and the acceptance uses them to take those rows off the pending invoice.
        QVariantList v{nuFactura, numero, lineas->field(QStringLiteral("id_facturaporcobrar"))};
        for (const QString &c : documento)
            v << lineas->field(c);
        filas << v;
    }
    m_lineas.agregarFilas(columnas, filas);
    return int(filas.size());
}
