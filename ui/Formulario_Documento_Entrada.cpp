/*
 * Takes a document line from the keyboard into the document. Enter in the code box looks the
 * product up and fills the boxes, Enter in the price, quantity or discount box moves the entry one
 * step on, and procesar reads the three boxes again and asks m_documento for the line. The product
 * in hand, held by m_documento, links the lookup to the line, so a code has to be found first. The
 * overridable steps let a member change the proposed price, the focus and the line's columns
 * without rewriting the sequence.
 */
#include "Formulario_Documento.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Documento.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "Linea_Documento.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "Teclas.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

// The document window's line entry: the code looked up, the proposed price,
// the quantity and the discount as the clerk typed them, and the line
// "Procesar" asks the document to take.

namespace {

const QString tituloVerificacion = QStringLiteral("Verificación de la Información");

// Alignment belongs to the text blocks, so it is merged after the text is set and over the entire
// document; a description of several lines is then centred on each of them.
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

void Formulario_Documento::rechazar(QLineEdit *box, const QString &mensaje)
{
    // The box keeps the refused text: the message is made with it, and the selection afterwards
    // lets the next keystroke replace it.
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

// An empty code changes nothing, and a database failure leaves the boxes as they were. Only a
// lookup that ran and found no product clears them.
void Formulario_Documento::buscarCodigo()
{
    const QString codigo = Text_codigo->text();
    if (codigo.isEmpty())
        return;
    // The product and its group by the product's key, as they stand now on
    // the server: a product stored, changed or removed elsewhere since the
    // login counts.
    std::optional<Producto> p;
    try {
        p = Documento::buscarProducto(codigo);
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (!p) {
        // The product in hand stays the last one found.
        Text_Producto->clear();
        Text_Precio->clear();
        Text_cantidad->clear();
        return;
    }
    // The rule receives the product by reference and may change its group, so it runs before the
    // document takes the product; the other way round the document would hold the group and price
    // from before the rule.
    p->precio = reglaPrecio(*p);
    m_documento->ponerProducto(*p);

    ponerProducto(Text_Producto, p->descripcion);
    Text_Precio->setText(Conversiones::moneda(p->precio));
    // Opens the price box for this user level alone; for another level the box is left in the
    // state it had.
    if (sesion().Nivel_Usuario == QLatin1String("Privilegiado")) {
        Text_Precio->setReadOnly(false);
    }
    // Enabled before the focus is moved, since a disabled box cannot take it. The proposed 1 is
    // selected, so typing a quantity replaces it.
    Text_cantidad->setEnabled(true);
    Text_cantidad->setText(QStringLiteral("1"));
    FocusChain::focusAndSelect(Text_cantidad);
}

// The accepted amount is written back in the money format, and that text is what procesar reads
// later, not the number parsed here.
void Formulario_Documento::enterPrecio()
{
    const auto monto = m_documento->montoAdmitido(Text_Precio->text());
    if (!monto) {
        rechazar(Text_Precio, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    Text_Precio->setText(Conversiones::moneda(*monto));
    Text_cantidad->setFocus(Qt::OtherFocusReason);
}

// Both ends are included: with 10 in the price box, 0 and 10 pass while -1 and 10.01 do not. When
// the price box holds no readable amount only the lower limit is checked.
bool Formulario_Documento::descuentoValido(double descuento) const
{
    const auto precio = Documento::leerMonto(Text_Precio->text());
    return descuento >= 0 && (!precio || descuento <= *precio);
}

void Formulario_Documento::enterDescuento()
{
    const auto monto = m_documento->montoAdmitido(Text_descuento->text());
    // The empty result is tested first, so the amount is dereferenced only when there is one.
    if (!monto || !descuentoValido(*monto)) {
        rechazar(Text_descuento, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    Text_descuento->setText(Conversiones::moneda(*monto));
    alConfirmarDescuento();
}

// The button is enabled first because a disabled one cannot take the focus; with the focus on it
// the clerk can go on from the keyboard.
void Formulario_Documento::alConfirmarDescuento()
{
    Boton_Procesar->setEnabled(true);
    Boton_Procesar->setFocus(Qt::OtherFocusReason);
}

// Runs before the boxes are read, so these button states apply to a refused line as well.
// mostrarVaciado turns Command2 on again.
void Formulario_Documento::alEmpezarProceso()
{
    Command2->setEnabled(false);
    boton_cobrar->setEnabled(true);
}

// Needs box 0 in Text_Datos. A member that builds its own customer boxes and leaves that list
// empty has to override this.
void Formulario_Documento::completarLinea(Linea_Documento &linea)
{
    linea.cedula = Text_Datos.value(0)->text();
    clienteDeLinea(linea);
}

// Copies the customer the document holds, not the boxes' text, and leaves the key (cedula) to the
// caller.
void Formulario_Documento::clienteDeLinea(Linea_Documento &linea) const
{
    const Documento::Cliente &c = m_documento->cliente();
    linea.nombre = c.nombre;
    linea.direccion = c.direccion;
    linea.telefono = c.telefono;
}

// Each refusal or failure returns before the boxes are cleared, so the clerk corrects the entry
// and presses again. Clearing waits until the document has taken the line.
void Formulario_Documento::procesar()
{
    alEmpezarProceso();
    // Each box's text read before anything is written; the first that holds
    // no value the line may take is refused.
    std::variant<Documento::Pedido, Documento::Campo> leido;
    try {
        leido = m_documento->leerPedido({Text_Precio->text(), Text_descuento->text(),
                                         Text_cantidad->text(), m_config.precioVacioRechazado});
    } catch (const DbError &e) { // the columns' ranges read
        fallo(e);
        return;
    }
    // The variant holds either the complete request or the one field that was refused. Since this
    // branch returns, the std::get below finds a Pedido.
    if (const auto *campo = std::get_if<Documento::Campo>(&leido)) {
        switch (*campo) {
        case Documento::Campo::Precio:
            rechazar(Text_Precio, QStringLiteral("El monto indicado no es válido"));
            break;
        case Documento::Campo::Descuento:
            rechazar(Text_descuento, QStringLiteral("El monto indicado no es válido"));
            break;
        case Documento::Campo::Cantidad:
            // After a stored line this box is left disabled, and it could not take the focus that
            // rechazar gives it.
            Text_cantidad->setEnabled(true);
            rechazar(Text_cantidad, QStringLiteral("La cantidad indicada no es válida"));
            break;
        }
        return;
    }
    const Documento::Pedido pedido = std::get<Documento::Pedido>(leido);

    // Evaluated from left to right: the stock is compared only if the member asks for it, and the
    // question appears only when it is exceeded. Answering No writes nothing and returns to the
    // quantity.
    if (m_config.preguntaExistencia && m_documento->excedeExistencia(pedido.cantidad) &&
        Mensajes::MsgBox(QStringLiteral("Esta solicitando una cantidad mayor a la existente en "
                                        "inventario, desea continuar"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("Advertencia")) == Mensajes::vbNo) {
        FocusChain::focusAndSelect(Text_cantidad);
        return;
    }
    std::optional<Resultado<Linea_Documento>> entrada;
    try {
        entrada = m_documento->entrarLinea(pedido);
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    // Two kinds of failure are kept apart: a database error arrives as an exception, while a line
    // the document declines comes back as a result with its reason.
    if (entrada->rechazado()) {
        Mensajes::mostrarRechazo(entrada->rechazo(), Mensajes::vbCritical, tituloVerificacion);
        return;
    }
    despuesDeLinea();

    mostrarLineaNueva();
    Text_codigo->clear();
    Text_Producto->clear();
    Text_Precio->clear();
    Text_cantidad->clear();
    // A kept discount stays in the box and is read again with the next line.
    if (!m_config.conservaDescuento)
        Text_descuento->clear();
    Boton_Procesar->setEnabled(false);
    Text_cantidad->setEnabled(false);
    // The focus entering this box passes through eventFilter, which runs TOTALIZAR, so the totals
    // are taken again after the line.
    Text_codigo->setFocus(Qt::OtherFocusReason);
}

// The handler around the whole body keeps a DbError from any step, overrides included, from
// escaping into Qt's event loop. A handled Enter returns true and goes no further, while focus
// events still reach the base class.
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
        // The quantity is not checked here; procesar reads and refuses it.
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
