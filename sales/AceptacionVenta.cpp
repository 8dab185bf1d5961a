#include "AceptacionVenta.h"
#include "Compartidos.h"

#include "ComandosFiscales.h"
#include "DbError.h"
#include "EnBloque.h"
#include "FacturasPorCobrar.h"
#include "ImpresionVenta.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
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

// A named lock of the server, held from its taking until the object ends
// (after the transaction that needed it has ended).
class Bloqueo
{
public:
    ~Bloqueo()
    {
        if (!m_nombre.isEmpty()) {
            try {
                Modulo_Abrir::ejecutar(Conexion, QStringLiteral("select release_lock(?)"),
                                       {m_nombre});
            } catch (const DbError &) {
                // The server frees a lock when the connection ends; a failed
                // release leaves nothing behind that outlives the connection.
            }
        }
    }
    // False when another connection held it for 10 seconds.
    bool tomar(const QString &nombre)
    {
        RecordsetPtr r = Modulo_Abrir::ejecutar(
            Conexion, QStringLiteral("select get_lock(?, 10) as ok"), {nombre});
        if (r->eof() || r->field(QStringLiteral("ok")).toInt() != 1)
            return false;
        m_nombre = nombre;
        return true;
    }

private:
    QString m_nombre;
};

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
    EnBloque::bajarExistencias(Conexion, baja);

    // A line's movement carries the stock after it: the stock now and what
    // the later lines of the same product took.
    QList<qint64> despues(lineas.size());
    QMap<QString, qint64> tomado;
    for (qsizetype i = lineas.size() - 1; i >= 0; --i) {
        despues[i] = tomado.value(lineas[i].cod_producto);
        if (lineas[i].pendiente < 1)
            tomado[lineas[i].cod_producto] += EnBloque::milesimas(lineas[i].cantidad);
    }
    for (qsizetype desde = 0; desde < lineas.size(); desde += EnBloque::filasPorSentencia) {
        const qsizetype hasta = std::min(lineas.size(), desde + EnBloque::filasPorSentencia);
        QStringList partes;
        QVariantList valores;
        for (qsizetype i = desde; i < hasta; ++i) {
            const AceptacionVenta::Linea &l = lineas[i];
            partes << QStringLiteral("select ?, '', 'X', ?, cantidad + ? / 1000, ?, ? from "
                                     "productos where cod_producto = ? and id_tipoproducto = 1");
            valores << l.cod_producto << l.cantidad << despues[i] << hoy << n << l.cod_producto;
        }
        Modulo_Abrir::ejecutar(Conexion,
                               QStringLiteral("insert into inventario_fiscal (cod_producto, "
                                              "entrada, salida, cantidad, total, fecha, "
                                              "nu_factura) ") +
                                   partes.join(QStringLiteral(" union all ")),
                               valores);
    }

    QList<QVariantList> ventas, vendidos;
    for (const AceptacionVenta::Linea &l : lineas) {
        ventas << QVariantList{
            n,          l.precio,   l.cod_producto, l.descripcion, l.nombre_producto,
            l.cantidad, l.subtotal, l.costo};
        vendidos << QVariantList{l.cod_producto, l.cantidad, hoy, n};
    }
    EnBloque::insertar(Conexion, QStringLiteral("ventas"),
                       {QStringLiteral("nu_factura"), QStringLiteral("precio"),
                        QStringLiteral("cod_producto"), QStringLiteral("descripcion"),
                        QStringLiteral("nombre_producto"), QStringLiteral("cantidad"),
                        QStringLiteral("subtotal"), QStringLiteral("costo")},
                       ventas);
    EnBloque::insertar(Conexion, QStringLiteral("venta_productos"),
                       {QStringLiteral("cod_producto"), QStringLiteral("cantidad"),
                        QStringLiteral("fecha"), QStringLiteral("nu_factura")},
                       vendidos);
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
    Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
    Recordset &configuracion = *Compartidos::configuracion();
    out.fiscal = configuracion.isOpen() && !configuracion.eof() && !configuracion.bof() &&
                 configuracion.field(QStringLiteral("fiscal")).toInt() == 1;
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
    Bloqueo libro;
    Transaccion t(Conexion);

    // The number first: every row of the sale carries it.
    const int n = tomarSiguienteNumero(Conexion, QStringLiteral("nu_factura"));

    QList<QVariantList> pagos;
    for (const Pago &p : pagosAGuardar())
        pagos << QVariantList{p.numero, p.banco, hoy, p.monto, n, p.tipo_tarjeta, p.tipo, clave};
    EnBloque::insertar(Conexion, QStringLiteral("pagos"),
                       {QStringLiteral("numero"), QStringLiteral("banco"), QStringLiteral("fecha"),
                        QStringLiteral("monto"), QStringLiteral("nu_factura"),
                        QStringLiteral("tipo_tarjeta"), QStringLiteral("tipo"),
                        QStringLiteral("cedula")},
                       pagos);

    // A customer another workstation added a moment ago stays as it is.
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                       "direcciont, tlfcasa, ocupacion, notas, tlftrabajo, email, telf_cel, "
                       "status, fecha_ingreso, tipo_precio) values "
                       "(?,?,'',?,'',?,'','','','','','activo',?,?) "
                       "on duplicate key update cedulapk=cedulapk"),
        {clave, m_e.cliente.nombre, m_e.cliente.direccion, m_e.cliente.telefono, hoy,
         m_e.tipoPrecio + 1});

    QList<QVariantList> servicios;
    for (const Servicio &s : m_e.servicios)
        servicios << QVariantList{n,           s.fecha,  s.cantidad,   s.cod_producto,
                                  s.facturado, s.apagar, s.id_usuario, s.idmascota};
    EnBloque::insertar(Conexion, QStringLiteral("servicios_proveedores"),
                       {QStringLiteral("nu_factura"), QStringLiteral("fecha"),
                        QStringLiteral("cantidad"), QStringLiteral("cod_producto"),
                        QStringLiteral("facturado"), QStringLiteral("apagar"),
                        QStringLiteral("id_usuario"), QStringLiteral("idmascota")},
                       servicios);

    escribirLineas(m_e.lineas, n, hoy);

    const double s = subtotal();
    const double v = iva();
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("insert into facturas (nu_factura, fecha, cedula, id_usuario, "
                       "modo_pago, subtotal, iva, total) values (?,?,?,?,?,?,?,?)"),
        {n, hoy, clave, m_e.idUsuario, modoPago, s, v, s + v});

    // The book's row: the untaxed sales are the invoice's exempt amount, the
    // taxed ones its base; with the VAT they add up to the invoice's total.
    // The operation number of the month, under the sales book's lock.
    if (!libro.tomar(QStringLiteral("libro_ventas")))
        return noGuardada(QStringLiteral("El libro de ventas está ocupado por otra estación"));
    const QDate inicio(hoy.year(), hoy.month(), 1);
    RecordsetPtr op = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select coalesce(max(nu_operacion), 0) + 1 as siguiente from libro_ventas "
                       "where fecha >= ? and fecha < ?"),
        {inicio, inicio.addMonths(1)});
    const int operacion = op->field(QStringLiteral("siguiente")).toInt();
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("insert into libro_ventas (cedulapk, id_tipo_transaccion, fecha, "
                       "nu_operacion, nu_factura, nu_control, ventas_internas, monto, "
                       "base_imponible, alicuota, impuesto_iva, mes) values "
                       "(?,1,?,?,?,?,?,?,?,?,?,?)"),
        {clave, hoy, operacion, n, n, documento().exento(), s + v, baseImponible(), m_e.porIva, v,
         hoy.toString(QStringLiteral("MM"))});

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
