#include "AceptacionVenta.h"

#include "ComandosFiscales.h"
#include "Configuracion.h"
#include "EnBloque.h"
#include "Facturas.h"
#include "FacturasPorCobrar.h"
#include "ImpresionVenta.h"
#include "InventarioFiscal.h"
#include "Libros.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "Productos.h"
#include "Propietarios.h"
#include "Transaccion.h"

#include <QMap>

#include <algorithm>
#include <cmath>

using Modulo_Abrir::Conexion;

namespace {

// A refusal of the store itself, told as the failures of the store are.
Rechazo noGuardada(const QString &causa)
{
    return Rechazo{QStringLiteral("La factura no fue guardada: ") + causa};
}

qint64 centimos(double v)
{
    return std::llround(v * 100);
}

// The sale's lines in a fixed number of statements, whatever their number:
// the stock of the storable products lowered where it stands (a line of a
// pending invoice left the stock when that invoice was saved), each such
// line's movement with the stock as it stood after that line, then the
// lines and the products sold.
void escribirLineas(const QList<AceptacionVenta::Linea> &lineas, int n, const QDate &hoy)
{
    if (lineas.isEmpty())
        return;
    QMap<QString, qint64> baja;
    for (const AceptacionVenta::Linea &l : lineas)
        if (l.pendiente < 1)
            baja[l.cod_producto] += EnBloque::milesimas(l.cantidad);
    Productos::bajarExistencias(baja);

    // A line's movement carries the stock after it: the stock now and what
    // the later lines of the same product took.
    QList<InventarioFiscal::Salida> salidas(lineas.size());
    QMap<QString, qint64> tomado;
    for (qsizetype i = lineas.size() - 1; i >= 0; --i) {
        salidas[i] = {lineas[i].cod_producto, lineas[i].cantidad,
                      tomado.value(lineas[i].cod_producto)};
        if (lineas[i].pendiente < 1)
            tomado[lineas[i].cod_producto] += EnBloque::milesimas(lineas[i].cantidad);
    }
    InventarioFiscal::agregarSalidas(n, hoy, salidas);

    QList<Facturas::Linea> filas;
    for (const AceptacionVenta::Linea &l : lineas)
        filas << Facturas::Linea{l.precio,   l.cod_producto, l.descripcion, l.nombre_producto,
                                 l.cantidad, l.subtotal,     l.costo};
    Facturas::agregarLineas(n, hoy, filas);
}

} // namespace

AceptacionVenta::AceptacionVenta(Entrada entrada) : m_e(std::move(entrada)) {}

bool AceptacionVenta::faltaMascota() const
{
    if (m_e.desdeFpc)
        return false;
    for (const Servicio &s : m_e.servicios)
        if (s.idmascota <= 0)
            return true;
    return false;
}

Dinero::Documento AceptacionVenta::documento() const
{
    Dinero::Documento d;
    for (const Linea &l : m_e.lineas)
        d.agregar(l.subtotal, l.gravado, l.porIva);
    return d;
}

bool AceptacionVenta::cabeEnImpresora() const
{
    return documento().cabe();
}

QList<qint64> AceptacionVenta::tasasDeLineas() const
{
    return documento().tasasGravadas();
}

double AceptacionVenta::subtotal() const
{
    return documento().subtotal();
}

double AceptacionVenta::iva() const
{
    return documento().iva();
}

double AceptacionVenta::total() const
{
    return documento().total();
}

bool AceptacionVenta::pagosCubren() const
{
    double pagado = 0;
    for (const Pago &p : m_e.pagos)
        pagado += p.monto;
    return centimos(pagado) >= centimos(total());
}

bool AceptacionVenta::agrupada(const Linea &l) const
{
    return m_e.agrupar && l.categoria == categoriaAgrupada;
}

QList<int> AceptacionVenta::pendientes() const
{
    QList<int> out;
    for (const Linea &l : m_e.lineas)
        if (l.pendiente >= 1 && !out.contains(l.pendiente))
            out << l.pendiente;
    return out;
}

QList<qint64> AceptacionVenta::filasDePendiente(int numero) const
{
    QList<qint64> out;
    for (const Linea &l : m_e.lineas)
        if (l.pendiente == numero && l.filaPendiente >= 1)
            out << l.filaPendiente;
    return out;
}

QList<AceptacionVenta::Grupo> AceptacionVenta::grupos() const
{
    return ComandosFiscales::agrupar(m_e.lineas, [this](const Linea &l) { return agrupada(l); });
}

double AceptacionVenta::baseImponible() const
{
    return documento().base();
}

std::optional<QString> AceptacionVenta::noImprimible() const
{
    for (const Linea &l : m_e.lineas)
        if (!agrupada(l) && !ComandosFiscales::item(true, l.precio, l.cantidad, l.descripcion))
            return l.descripcion;
    for (const Grupo &g : grupos())
        if (!ComandosFiscales::item(g.gravado, g.monto, 1, categoriaAgrupada))
            return categoriaAgrupada;
    return std::nullopt;
}

QList<AceptacionVenta::Pago> AceptacionVenta::pagosAGuardar() const
{
    double otros = 0;
    for (const Pago &p : m_e.pagos)
        if (p.tipo != QLatin1String("EF"))
            otros += p.monto;
    // What the other means leave to pay in cash; below 0, the change given
    // in cash. The stored rows then add up to the invoice.
    const double efectivo = total() - otros;
    QList<Pago> out;
    bool efectivoPuesto = false;
    for (const Pago &p : m_e.pagos) {
        if (p.tipo != QLatin1String("EF")) {
            out << p;
            continue;
        }
        // The cash entries become one row, where the first of them stood.
        if (efectivoPuesto)
            continue;
        efectivoPuesto = true;
        if (centimos(efectivo) == 0)
            continue;
        Pago e = p;
        e.monto = efectivo;
        out << e;
    }
    if (!efectivoPuesto && centimos(efectivo) < 0)
        out << Pago{QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""),
                    QStringLiteral("EF"), efectivo};
    return out;
}

QString AceptacionVenta::textoModoPago() const
{
    // The means that paid; the change given in cash pays nothing.
    QStringList partes;
    for (const Pago &p : pagosAGuardar()) {
        if (centimos(p.monto) <= 0)
            continue;
        if (p.tipo == QLatin1String("TC"))
            partes << QStringLiteral("Tarjeta de Credito");
        else if (p.tipo == QLatin1String("TD"))
            partes << QStringLiteral("Tarjeta Debito");
        else if (p.tipo == QLatin1String("CH"))
            partes << QStringLiteral("Cheque");
        else if (p.tipo == QLatin1String("EF"))
            partes << QStringLiteral("Efectivo");
    }
    return partes.join(QStringLiteral(" + "));
}

Resultado<AceptacionVenta::Salida> AceptacionVenta::aceptar()
{
    Salida out;
    if (faltaMascota())
        return Rechazo{QStringLiteral("Debe seleccionar una mascota para esta factura")};
    // The total of the lines as they stand now, not the one copied at "Cobrar".
    if (!pagosCubren())
        return Rechazo{QStringLiteral("Los pagos no cubren el total de la factura")};
    // The fiscal switch as it stands now on the server.
    out.fiscal = Configuracion::fiscalActual().activo;
    if (out.fiscal) {
        // Before any row: a document the printer could not total is never stored.
        if (!cabeEnImpresora())
            return Rechazo{
                QStringLiteral("El documento excede el monto que admite la impresora fiscal")};
        if (const auto producto = noImprimible())
            return Rechazo{QStringLiteral("El producto ") + *producto +
                           QStringLiteral(" no puede enviarse a la impresora fiscal")};
        // The printer taxes at its own rate: an invoice it would print with another VAT than
        // the stored one is not stored.
        const Resultado<void> tasa = Modulo_Fiscal::tasaConcuerda(
            QStringLiteral("la factura no fue guardada"), tasasDeLineas());
        if (!tasa)
            return tasa.rechazo();
    }
    const Resultado<int> n = guardar(out.fiscal);
    if (!n)
        return n.rechazo();
    out.numero = n.valor();
    out.desenlace = m_desenlace;
    out.respuestaPerdida = m_perdida;
    return out;
}

Resultado<int> AceptacionVenta::guardar(bool fiscal)
{
    const QDate hoy = QDate::currentDate();
    const QString &clave = m_e.cliente.clave;
    const QString modoPago = textoModoPago();
    Libros::BloqueoVentas libro;
    Transaccion t(Conexion);

    // The number first: every row of the sale carries it.
    const int n = tomarSiguienteNumero(Conexion, QStringLiteral("nu_factura"));

    QList<Facturas::Pago> pagos;
    for (const Pago &p : pagosAGuardar())
        pagos << Facturas::Pago{p.numero, p.banco, p.monto, p.tipo_tarjeta, p.tipo};
    Facturas::agregarPagos(n, hoy, clave, pagos);

    // A customer another workstation added a moment ago stays as it is.
    Propietarios::agregarClienteDeFactura(clave, m_e.cliente.nombre, m_e.cliente.direccion,
                                          m_e.cliente.telefono, hoy, m_e.tipoPrecio + 1);

    QList<Facturas::Servicio> servicios;
    for (const Servicio &s : m_e.servicios)
        servicios << Facturas::Servicio{s.fecha,  s.cantidad,   s.cod_producto, s.facturado,
                                        s.apagar, s.id_usuario, s.idmascota};
    Facturas::agregarServicios(n, servicios);

    escribirLineas(m_e.lineas, n, hoy);

    const double s = subtotal();
    const double v = iva();
    Facturas::agregar({n, hoy, clave, m_e.idUsuario, modoPago, s, v, s + v});

    // The book's row: the untaxed sales are the invoice's exempt amount, the
    // taxed ones its base; with the VAT they add up to the invoice's total.
    // The operation number of the month, under the sales book's lock.
    if (!libro.tomar())
        return noGuardada(QStringLiteral("El libro de ventas está ocupado por otra estación"));
    Libros::agregarVenta({clave, hoy, Libros::siguienteOperacionVentas(hoy), n,
                          documento().exento(), s + v, baseImponible(), m_e.porIva, v});

    // The pending invoices now charged are gone with the same commit.
    for (const int p : pendientes())
        if (const Resultado<void> r = FacturasPorCobrar::quitar(Conexion, p, filasDePendiente(p));
            !r)
            return noGuardada(r.rechazo().texto);
    if (fiscal) {
        // Kept before the commit: a stop after it finds the invoice to print.
        ImpresionVenta::guardarComandos(n, m_e.idUsuario, clave, s + v, comandos());
    }
    m_desenlace = ConfirmacionDocumento::confirmar(t, identidad(n), fiscal, &m_perdida);
    return n;
}

ImpresionFiscal::Documento AceptacionVenta::identidad(int n) const
{
    return {ImpresionFiscal::Tipo::Factura,
            n,
            m_e.idUsuario,
            m_e.cliente.clave,
            subtotal() + iva(),
            {}};
}

QStringList AceptacionVenta::comandos() const
{
    using ComandosFiscales::texto;
    const Cliente &c = m_e.cliente;
    QStringList out{QStringLiteral("i01Nombre: ") + texto(c.nombre),
                    QStringLiteral("i02Cedula: ") + texto(c.clave),
                    QStringLiteral("i03Direccion: ") + texto(c.direccion),
                    QStringLiteral("i04Telefono: ") + texto(c.telefono),
                    QStringLiteral("i05Modo de Pago: ") + texto(textoModoPago())};
    for (const Linea &l : m_e.lineas)
        if (!agrupada(l))
            out << ComandosFiscales::item(l.gravado, l.precio, l.cantidad, l.descripcion)
                       .value_or(QString());
    for (const Grupo &g : grupos())
        out << ComandosFiscales::item(g.gravado, g.monto, 1, categoriaAgrupada).value_or(QString());
    out << QStringLiteral("101");
    return out;
}

bool AceptacionVenta::imprimir(int n, const Avisos &avisos) const
{
    return ImpresionVenta::imprimir(n, avisos);
}
