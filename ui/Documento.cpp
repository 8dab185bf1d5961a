#include "Documento.h"

#include "Conversiones.h"
#include "Dinero.h"
#include "Esquema.h"
#include "IvaVigente.h"
#include "LecturasDocumento.h"
#include "Transaccion.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QString montoNoValido = QStringLiteral("El monto indicado no es válido");
const QString cantidadNoValida = QStringLiteral("La cantidad indicada no es válida");

QString textoCampo(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

double Documento::Pedido::unitario() const
{
    return Dinero::aMonto(Dinero::centimos(precio).value_or(0) -
                          Dinero::centimos(descuento).value_or(0));
}

Documento::Documento(BufferDocumento buffer, QObject *parent)
    : QObject(parent), m_buffer(std::move(buffer))
{
}

void Documento::ponerNumero(qint64 numero)
{
    m_numero = numero;
    emit numeroCambiado(numero);
}

void Documento::ponerCliente(const Cliente &cliente)
{
    if (cliente == m_cliente)
        return;
    m_cliente = cliente;
    emit clienteCambiado();
}

void Documento::ponerTipoPrecio(int nivel)
{
    m_tipoPrecio = nivel;
    emit tipoPrecioCambiado(nivel);
}

void Documento::ponerPorIva(double porIva)
{
    const bool cambia = porIva != m_porIva;
    m_porIva = porIva;
    if (cambia)
        emit porIvaCambiado(porIva);
}

void Documento::leerIva()
{
    // As it stands now on the server, not as the login read it: another
    // workstation may have changed it since. 12.5 stays 12.5.
    if (const auto tasa = IvaVigente::leer())
        ponerPorIva(*tasa);
}

void Documento::ponerProducto(const Producto &producto)
{
    m_producto = producto;
    emit productoCambiado();
}

std::optional<Documento::Producto> Documento::buscarProducto(const QString &codigo)
{
    // The code compares exactly (the column ignores trailing blanks). A
    // product whose group has no row gets no group name (never the previous
    // product's).
    const RecordsetPtr r = LecturasDocumento::producto(codigo);
    if (!r)
        return std::nullopt;
    Producto p = leerProducto(*r);
    p.grupoEncontrado = !r->field(QStringLiteral("grupo_hallado")).isNull();
    p.categoria = textoCampo(r->field(QStringLiteral("nombre_del_grupo")));
    const QVariant pg = r->field(QStringLiteral("porcentaje_del_grupo"));
    if (!pg.isNull())
        p.porcentajeGrupo = pg.toDouble();
    return p;
}

Documento::Producto Documento::leerProducto(const Recordset &r)
{
    // Column by column, as `productos` names them.
    static const std::pair<const char *, QString Producto::*> textos[] = {
        {"cod_producto", &Producto::cod_producto},
        {"nombre_producto", &Producto::nombre_producto},
        {"descripcion", &Producto::descripcion},
        {"garantia", &Producto::garantia},
        {"exento", &Producto::exento}};
    const auto d = [&](const char *c) { return r.field(QLatin1String(c)).toDouble(); };
    Producto p;
    for (const auto &[columna, campo] : textos)
        p.*campo = textoCampo(r.field(QLatin1String(columna)));
    p.costo = d("costo");
    p.cantidad = d("cantidad");
    p.porcentaje = d("porcentaje");
    p.porcentajeb = d("porcentajeb");
    p.porcentajec = d("porcentajec");
    p.precios = {d("precio"), d("precio1"), d("precio2"), d("precio3")};
    p.id_tipoproducto = r.field(QStringLiteral("id_tipoproducto")).toInt();
    return p;
}

std::optional<double> Documento::leerMonto(const QString &text)
{
    bool digitos = false;
    for (const QChar c : text)
        digitos = digitos || c.isDigit();
    if (!digitos)
        return 0.0;
    // One decimal separator, or "." grouping thousands before a decimal comma
    // ("1.234,56"); "1.2.3" is no amount, whatever a lenient reading makes of it.
    QString t = text.trimmed();
    if (t.startsWith(Conversiones::simboloMoneda))
        t = t.mid(Conversiones::simboloMoneda.size()).trimmed();
    static const QRegularExpression forma(
        QStringLiteral("^-?(\\d+([.,]\\d+)?|\\d{1,3}(\\.\\d{3})+(,\\d+)?)$"));
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    return Conversiones::numero(text);
}

std::optional<double> Documento::leerMontoTecleado(const QString &text)
{
    // An empty box reads 0; a text without digits ("abc") is no amount.
    if (text.trimmed().isEmpty())
        return 0.0;
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const auto m = leerMonto(text);
    if (!m || !Dinero::cabeEnDecimales(*m, 2))
        return std::nullopt;
    return m;
}

bool Documento::admite(const QString &columna, double valor) const
{
    return Esquema::rango(m_buffer.conexion(), m_buffer.tabla(), columna).admite(valor);
}

std::optional<double> Documento::montoAdmitido(const QString &text) const
{
    // No line is sold at a negative price, nor at one its buffer cannot hold.
    const auto m = leerMontoTecleado(text);
    if (!m || *m < 0 || !admite(QStringLiteral("precio"), *m))
        return std::nullopt;
    return m;
}

std::variant<Documento::Pedido, Documento::Campo> Documento::leerPedido(const Tecleo &t) const
{
    // Each box's text one number that the buffer's column holds and the line
    // can mean; read before anything is written.
    const std::optional<double> p = montoAdmitido(t.precio);
    const std::optional<double> d = montoAdmitido(t.descuento);
    // The discount within the price typed (a price that is no amount is
    // refused on its own).
    const auto descuentoValido = [&](double descuento) {
        const auto precio = leerMonto(t.precio);
        return descuento >= 0 && (!precio || descuento <= *precio);
    };
    double cantidad = 0;
    bool cantidadValida = false;
    // A quantity is a number above 0 with at most three decimals (what the
    // line stores and the printer prints): "abc", "-2", "0", "" and "0,0004"
    // would store a line that sells nothing or gives stock back, "1,2555" one
    // whose amount is not its quantity's.
    if (const auto q = leerMonto(t.cantidad);
        q && *q > 0 && Dinero::cabeEnDecimales(*q, 3) && admite(QStringLiteral("cantidad"), *q)) {
        cantidad = *q;
        cantidadValida = true;
    }
    if (p && d && cantidadValida && descuentoValido(*d)) {
        // The line's amount fits its column too: a price the product holds
        // times a large quantity may not.
        const auto cp = Dinero::centimos(*p), cd = Dinero::centimos(*d);
        const auto cq = Dinero::milesimas(cantidad);
        const auto importe =
            cp && cd && cq ? Dinero::importe(*cp - *cd, *cq) : std::optional<qint64>();
        cantidadValida = importe && admite(QStringLiteral("subtotal"), Dinero::aMonto(*importe));
    }
    if (!p || (t.precioVacioRechazado && t.precio.trimmed().isEmpty()))
        return Campo::Precio;
    // So that no line has a negative price.
    if (!d || !descuentoValido(*d))
        return Campo::Descuento;
    if (!cantidadValida)
        return Campo::Cantidad;
    return Pedido{*p, *d, cantidad};
}

Resultado<Linea_Documento> Documento::entrarLinea(const Pedido &pedido)
{
    if (pedido.descuento < 0 || pedido.descuento > pedido.precio)
        return Rechazo{montoNoValido};
    if (!(pedido.cantidad > 0))
        return Rechazo{cantidadNoValida};
    const double u = pedido.unitario();
    const double cantidad = pedido.cantidad;

    Linea_Documento linea;
    linea.nu_factura = m_numero;
    linea.precio = u;
    linea.cod_producto = m_producto.cod_producto;
    linea.descripcion = m_producto.descripcion;
    linea.nombre_producto = m_producto.nombre_producto;
    linea.categoria = m_producto.categoria;
    linea.iva = m_porIva;
    linea.cantidad = cantidad;
    linea.subtotal = Dinero::montoLinea(u, cantidad);
    linea.garantia = m_producto.garantia;
    linea.costo = m_producto.costo;
    linea.dividirIva(m_producto.exento, u, cantidad, m_porIva);
    if (m_reglas)
        m_reglas->completarLinea(linea);
    {
        Transaccion t(m_buffer.conexion());
        if (m_reglas) {
            m_reglas->antesDeLinea(u, cantidad);
            m_reglas->escribirLinea(linea);
        } else {
            m_buffer.agregar(linea);
        }
        t.commit();
    }
    m_producto.precio = u;
    emit productoCambiado();
    m_buffer.reabrir();
    emit lineasCambiaron();
    return linea;
}

Resultado<Documento::Expansion> Documento::expandirProcedimiento(qint64 numero)
{
    Expansion out;
    // Read afresh: a product deleted since the window loaded is gone.
    RecordsetPtr lineas = LecturasDocumento::lineasProcedimiento(numero);
    leerIva(); // the procedure's lines are taxed at today's rate
    const int nivelPrecio = nivel();
    // The product in hand as it was, should nothing be added.
    const Producto antes = m_producto;
    std::optional<Producto> ultimo;
    try {
        Transaccion t(m_buffer.conexion());
        for (; !lineas->eof(); lineas->moveNext()) {
            const QString c = textoCampo(lineas->field(QStringLiteral("cod_producto")));
            const double q = lineas->field(QStringLiteral("cantidad")).toDouble();
            // A product whose group is gone gets no group name.
            const RecordsetPtr producto = LecturasDocumento::productoDeLinea(c);
            if (producto->eof()) {
                out.perdidos << c;
                continue;
            }
            Producto p = leerProducto(*producto);
            p.categoria = textoCampo(producto->field(QStringLiteral("nombre_del_grupo")));
            p.grupoEncontrado = !producto->field(QStringLiteral("nombre_del_grupo")).isNull();
            p.precio = p.precios[nivelPrecio];
            // A line its buffer cannot hold is no line of the document: the
            // procedure is refused whole, nothing added.
            const auto cp = Dinero::centimos(p.precio);
            const auto cq = Dinero::milesimas(q);
            const auto importe = cp && cq ? Dinero::importe(*cp, *cq) : std::optional<qint64>();
            const double subtotal = importe ? Dinero::aMonto(*importe) : 0;
            if (!importe || !admite(QStringLiteral("cantidad"), q) ||
                !admite(QStringLiteral("subtotal"), subtotal)) {
                m_producto = antes;
                return Rechazo{montoNoValido + QStringLiteral(": ") + c};
            }
            m_producto = p;
            ultimo = p;

            Linea_Documento linea;
            linea.nu_factura = m_numero;
            linea.precio = p.precio;
            linea.cod_producto = c;
            linea.descripcion = p.descripcion;
            linea.nombre_producto = p.nombre_producto;
            linea.categoria = p.categoria;
            linea.iva = m_porIva;
            linea.cantidad = q;
            linea.subtotal = subtotal;
            linea.garantia = p.garantia;
            linea.costo = p.costo;
            linea.numero_cheque = QStringLiteral("0");
            linea.banco = QStringLiteral("");
            linea.mascota = QStringLiteral("");
            linea.dividirIva(p.exento, p.precio, q, m_porIva);
            // The amount that does not apply holds 0 here.
            if (linea.base.isNull())
                linea.base = 0.0;
            if (linea.exento.isNull())
                linea.exento = 0.0;
            if (m_reglas)
                m_reglas->completarLineaProcedimiento(linea);
            m_buffer.agregar(linea);
            if (m_reglas)
                m_reglas->despuesDeLineaProcedimiento(p.precio, q);
            ++out.agregadas;
        }
        t.commit();
    } catch (...) {
        m_producto = antes; // rolled back: nothing was added
        throw;
    }
    if (ultimo)
        emit productoCambiado();
    m_buffer.reabrir();
    emit lineasCambiaron();
    return out;
}

int Documento::retasar()
{
    leerIva();
    return retasarA(m_porIva);
}

int Documento::retasarA(double porIva)
{
    const int n = LecturasDocumento::retasar(m_buffer, porIva);
    m_tasaLineas = porIva;
    if (n > 0) {
        m_buffer.reabrir();
        emit lineasCambiaron();
    }
    return n;
}

BufferDocumento::Totales Documento::totalizar()
{
    m_totales = m_buffer.totales();
    m_buffer.reabrir();
    emit totalesCambiados(m_totales);
    return m_totales;
}
