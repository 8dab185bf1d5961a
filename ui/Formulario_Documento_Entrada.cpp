#include "Formulario_Documento.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Dinero.h"
#include "Esquema.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "LecturasDocumento.h"
#include "Linea_Documento.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "Teclas.h"
#include "Transaccion.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

// The document window's line entry: the code looked up, the proposed price,
// the quantity and the discount read as the clerk typed them, and the line
// "Procesar" writes into the buffer.

namespace {

const QString tituloVerificacion = QStringLiteral("Verificación de la Información");

void ponerProducto(QTextEdit *box, const QString &text)
{
    box->setPlainText(text);
    QTextCursor c(box->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(f);
}

} // namespace

std::optional<double> Formulario_Documento::leerMonto(const QString &text)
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

std::optional<double> Formulario_Documento::leerMontoTecleado(const QString &text)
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

Esquema::Rango Formulario_Documento::rangoLinea(const QString &columna) const
{
    return Esquema::rango(m_config.buffer.conexion(), m_config.buffer.tabla(), columna);
}

std::optional<double> Formulario_Documento::montoAdmitido(const QString &text) const
{
    // No line is sold at a negative price, nor at one its buffer cannot hold.
    const auto m = leerMontoTecleado(text);
    if (!m || *m < 0 || !rangoLinea(QStringLiteral("precio")).admite(*m))
        return std::nullopt;
    return m;
}

void Formulario_Documento::rechazar(QLineEdit *box, const QString &mensaje)
{
    Mensajes::MsgBox(Conversiones::motivoNumero(box->text(), mensaje), Mensajes::vbCritical,
                     tituloVerificacion);
    FocusChain::focusAndSelect(box);
}

bool Formulario_Documento::sinCliente(const QString &clave, QLineEdit *caja)
{
    if (!Cajas::claveVacia(clave))
        return false;
    rechazar(caja, QStringLiteral("Debe ingresar la cédula o RIF del cliente"));
    return true;
}

void Formulario_Documento::buscarCodigo()
{
    const QString codigo = Text_codigo->text();
    if (codigo.isEmpty())
        return;
    // The product and its group by the product's key, as they stand now on
    // the server: a product stored, changed or removed elsewhere since the
    // login counts. The code compares exactly (the column ignores trailing
    // blanks). A product whose group has no row gets no group name (never the
    // previous product's).
    bool encontrado = false;
    Producto p;
    try {
        if (const RecordsetPtr r = LecturasDocumento::producto(codigo)) {
            encontrado = true;
            p = leerProducto(*r);
            p.grupoEncontrado = !r->field(QStringLiteral("grupo_hallado")).isNull();
            p.categoria = textoCampo(r->field(QStringLiteral("nombre_del_grupo")));
            const QVariant pg = r->field(QStringLiteral("porcentaje_del_grupo"));
            if (!pg.isNull())
                p.porcentajeGrupo = pg.toDouble();
        }
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (!encontrado) {
        // The product in hand stays the last one found.
        Text_Producto->clear();
        Text_Precio->clear();
        Text_cantidad->clear();
        return;
    }
    p.precio = reglaPrecio(p);
    m_producto = p;

    ponerProducto(Text_Producto, p.descripcion);
    Text_Precio->setText(Conversiones::moneda(p.precio));
    if (sesion().Nivel_Usuario == QLatin1String("Privilegiado")) {
        Text_Precio->setReadOnly(false);
    }
    Text_cantidad->setEnabled(true);
    Text_cantidad->setText(QStringLiteral("1"));
    FocusChain::focusAndSelect(Text_cantidad);
}

Formulario_Documento::Producto Formulario_Documento::leerProducto(const Recordset &r)
{
    const auto t = [&](const char *c) { return textoCampo(r.field(QLatin1String(c))); };
    const auto d = [&](const char *c) { return r.field(QLatin1String(c)).toDouble(); };
    Producto p;
    p.cod_producto = t("cod_producto");
    p.nombre_producto = t("nombre_producto");
    p.descripcion = t("descripcion");
    p.garantia = t("garantia");
    p.exento = t("exento");
    p.costo = d("costo");
    p.cantidad = d("cantidad");
    p.precios = {d("precio"), d("precio1"), d("precio2"), d("precio3")};
    p.id_tipoproducto = r.field(QStringLiteral("id_tipoproducto")).toInt();
    p.porcentaje = d("porcentaje");
    p.porcentajeb = d("porcentajeb");
    p.porcentajec = d("porcentajec");
    return p;
}

void Formulario_Documento::enterPrecio()
{
    const auto monto = montoAdmitido(Text_Precio->text());
    if (!monto) {
        rechazar(Text_Precio, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    Text_Precio->setText(Conversiones::moneda(*monto));
    Text_cantidad->setFocus(Qt::OtherFocusReason);
}

bool Formulario_Documento::descuentoValido(double descuento) const
{
    const auto precio = leerMonto(Text_Precio->text());
    return descuento >= 0 && (!precio || descuento <= *precio);
}

void Formulario_Documento::enterDescuento()
{
    const auto monto = montoAdmitido(Text_descuento->text());
    if (!monto || !descuentoValido(*monto)) {
        rechazar(Text_descuento, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    Text_descuento->setText(Conversiones::moneda(*monto));
    alConfirmarDescuento();
}

void Formulario_Documento::alConfirmarDescuento()
{
    Boton_Procesar->setEnabled(true);
    Boton_Procesar->setFocus(Qt::OtherFocusReason);
}

void Formulario_Documento::alEmpezarProceso()
{
    Command2->setEnabled(false);
    boton_cobrar->setEnabled(true);
}

void Formulario_Documento::completarLinea(Linea_Documento &linea)
{
    linea.cedula = Text_Datos.value(0)->text();
    clienteDeLinea(linea);
}

void Formulario_Documento::clienteDeLinea(Linea_Documento &linea) const
{
    linea.nombre = Text_Datos.value(1)->text();
    linea.direccion = Text_Datos.value(2)->text();
    linea.telefono = Text_Datos.value(3)->text();
}

void Formulario_Documento::procesar()
{
    alEmpezarProceso();
    const qint64 n = Conversiones::enteroInicial(Label_NuFactura->text());
    // Each box's text one number that the buffer's column holds and the line
    // can mean; read before anything is written.
    std::optional<double> p, d;
    double cantidad = 0;
    bool cantidadValida = false;
    try {
        p = montoAdmitido(Text_Precio->text());
        d = montoAdmitido(Text_descuento->text());
        // A quantity is a number above 0 with at most three decimals (what
        // the line stores and the printer prints): "abc", "-2", "0", "" and
        // "0,0004" would store a line that sells nothing or gives stock back,
        // "1,2555" one whose amount is not its quantity's.
        if (const auto q = leerMonto(Text_cantidad->text());
            q && *q > 0 && Dinero::cabeEnDecimales(*q, 3) &&
            rangoLinea(QStringLiteral("cantidad")).admite(*q)) {
            cantidad = *q;
            cantidadValida = true;
        }
        if (p && d && cantidadValida && descuentoValido(*d)) {
            // The line's amount fits its column too: a price the product
            // holds times a large quantity may not.
            const auto cp = Dinero::centimos(*p), cd = Dinero::centimos(*d);
            const auto cq = Dinero::milesimas(cantidad);
            const auto importe =
                cp && cd && cq ? Dinero::importe(*cp - *cd, *cq) : std::optional<qint64>();
            cantidadValida =
                importe && rangoLinea(QStringLiteral("subtotal")).admite(Dinero::aMonto(*importe));
        }
    } catch (const DbError &e) { // the columns' ranges read
        fallo(e);
        return;
    }
    if (!p || (m_config.precioVacioRechazado && Text_Precio->text().trimmed().isEmpty())) {
        rechazar(Text_Precio, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    // So that no line has a negative price.
    if (!d || !descuentoValido(*d)) {
        rechazar(Text_descuento, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    if (!cantidadValida) {
        Text_cantidad->setEnabled(true);
        rechazar(Text_cantidad, QStringLiteral("La cantidad indicada no es válida"));
        return;
    }
    // Both of whole cents: so is the line's price.
    const double u =
        Dinero::aMonto(Dinero::centimos(*p).value_or(0) - Dinero::centimos(*d).value_or(0));

    if (m_config.preguntaExistencia && m_producto.cantidad - cantidad < 0 &&
        Mensajes::MsgBox(QStringLiteral("Esta solicitando una cantidad mayor a la existente en "
                                        "inventario, desea continuar"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("Advertencia")) == Mensajes::vbNo) {
        FocusChain::focusAndSelect(Text_cantidad);
        return;
    }
    m_producto.precio = u;

    Linea_Documento linea;
    linea.nu_factura = n;
    linea.precio = u;
    linea.cod_producto = m_producto.cod_producto;
    linea.descripcion = m_producto.descripcion;
    linea.nombre_producto = m_producto.nombre_producto;
    linea.categoria = m_producto.categoria;
    linea.iva = Por_Iva;
    linea.cantidad = cantidad;
    linea.subtotal = Dinero::montoLinea(u, cantidad);
    linea.garantia = m_producto.garantia;
    linea.costo = m_producto.costo;
    linea.dividirIva(m_producto.exento, u, cantidad, Por_Iva);
    completarLinea(linea);
    try {
        Transaccion t(m_config.buffer.conexion());
        antesDeLinea(u, cantidad);
        escribirLinea(linea);
        t.commit();
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    m_config.buffer.reabrir();
    despuesDeLinea();

    mostrarLineaNueva();
    Text_codigo->clear();
    Text_Producto->clear();
    Text_Precio->clear();
    Text_cantidad->clear();
    if (!m_config.conservaDescuento)
        Text_descuento->clear();
    Boton_Procesar->setEnabled(false);
    Text_cantidad->setEnabled(false);
    Text_codigo->setFocus(Qt::OtherFocusReason);
}

bool Formulario_Documento::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Text_codigo) {
        if (event->type() == QEvent::FocusIn) {
            FocusChain::paint(Text_codigo, Formulario_Maestro::colorFoco);
            TOTALIZAR();
            alEnfocarCodigo();
        } else if (event->type() == QEvent::FocusOut) {
            FocusChain::paint(Text_codigo, Formulario_Maestro::colorNormal);
        } else if (Teclas::esEnter(event)) {
            buscarCodigo();
            return true;
        }
    } else if (watched == Text_Precio && Teclas::esEnter(event)) {
        enterPrecio();
        return true;
    } else if (watched == Text_cantidad && Teclas::esEnter(event)) {
        Text_descuento->setFocus(Qt::OtherFocusReason);
        return true;
    } else if (watched == Text_descuento && Teclas::esEnter(event)) {
        enterDescuento();
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
