// The sales window's acceptance: the checks the window makes, the
// acceptance's outcome told, the window brought in line with what was stored.
#include "Form_venta.h"

#include "AceptacionVenta.h"
#include "CobroVenta.h"
#include "ConfirmacionDocumento.h"

#include "Boton_Imagen.h"
#include "DbError.h"
#include "Mensajes.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"

#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

const QString tituloVerificacion = QStringLiteral("Verificación de la Información");

} // namespace

bool Form_venta::guardadaYa()
{
    try {
        return m_estado.guardadaYa(m_buffers);
    } catch (const DbError &e) {
        fallo(e);
        return true; // not stored while it is not known that it was not
    }
}

std::optional<AceptacionVenta::Entrada> Form_venta::entradaDeVenta()
{
    try {
        return m_estado.entrada(m_buffers, sesion().Id_Usuario);
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("La factura no fue guardada"), e, tituloVerificacion);
        return std::nullopt;
    }
}

bool Form_venta::resolverIncierta()
{
    using ConfirmacionDocumento::Desenlace;
    const Incierta pendiente = *m_incierta;
    switch (ConfirmacionDocumento::averiguar(pendiente.documento, pendiente.fiscal)) {
    case Desenlace::Desconocido:
        Mensajes::MsgBox(ConfirmacionDocumento::textoDesconocido(pendiente.documento),
                         Mensajes::vbExclamation, tituloVerificacion);
        return true;
    case Desenlace::NoGuardado:
        m_incierta.reset();
        try {
            ConfirmacionDocumento::quitarSello(m_config.buffer);
        } catch (const DbError &) {
            // Left, the mark is overwritten when the sale is stored now, or
            // names an invoice the server does not hold at the next opening.
        }
        return false; // nothing was stored: the sale is accepted now
    case Desenlace::Guardado:
        break;
    }
    const std::optional<AceptacionVenta::Entrada> entrada = entradaDeVenta();
    if (!entrada)
        return true;
    m_incierta.reset();
    AceptacionVenta venta(*entrada);
    Mensajes::MsgBox(ConfirmacionDocumento::textoGuardadoTrasPerdida(pendiente.documento),
                     Mensajes::vbInformation, tituloVerificacion);
    trasGuardar(venta, pendiente.documento.numero, pendiente.fiscal);
    return true;
}

void Form_venta::aceptar()
{
    // Whatever fails before the invoice is stored says that it was not.
    std::optional<Mensajes::Tarea> tarea(std::in_place,
                                         QStringLiteral("La factura no fue guardada"));
    if (guardadaYa())
        return; // a stored sale is never stored twice
    // A sale whose commit's answer was lost is stored again only once the
    // server says it does not hold it.
    if (m_incierta && resolverIncierta())
        return;
    if (sinCliente(m_estado.cliente().clave, Text_Datos[0]))
        return;

    // A rate changed since the charge frame showed: the sale is taxed again
    // and shown to the clerk, not stored at the old one.
    int retasadas = 0;
    try {
        retasadas = Formulario_Documento::retasar();
    } catch (const DbError &e) {
        // Nothing stored: told as the acceptance's other failures, under its title.
        Mensajes::mostrarFallo(QStringLiteral("La factura no fue guardada"), e, tituloVerificacion);
        return;
    }
    if (retasadas > 0) {
        m_cobro->abrir();
        return;
    }
    const std::optional<AceptacionVenta::Entrada> entrada = entradaDeVenta();
    if (!entrada)
        return;
    if (entrada->lineas.isEmpty()) {
        sinLineas({});
        return;
    }
    AceptacionVenta venta(*entrada);
    // The labels show what is stored.
    TOTALIZAR();

    std::optional<Resultado<AceptacionVenta::Salida>> aceptada;
    try {
        aceptada = venta.aceptar();
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("La factura no fue guardada"), e, tituloVerificacion);
        return;
    }
    if (aceptada->rechazado()) {
        Mensajes::mostrarRechazo(aceptada->rechazo(), Mensajes::vbCritical, tituloVerificacion);
        return;
    }
    const AceptacionVenta::Salida &salida = aceptada->valor();
    const ImpresionFiscal::Documento documento = venta.identidad(salida.numero);
    if (salida.desenlace == ConfirmacionDocumento::Desenlace::Desconocido) {
        m_incierta = Incierta{documento, salida.fiscal};
        try {
            ConfirmacionDocumento::sellar(m_config.buffer, {documento, salida.fiscal});
        } catch (const DbError &) {
            // While the window lives it holds the sale; its kept print stays
            // marked, so no sending prints it unasked.
        }
        Mensajes::MsgBox(ConfirmacionDocumento::textoDesconocido(documento),
                         Mensajes::vbExclamation, tituloVerificacion);
        return;
    }
    tarea.reset();
    if (salida.respuestaPerdida)
        Mensajes::MsgBox(ConfirmacionDocumento::textoGuardadoTrasPerdida(documento),
                         Mensajes::vbInformation, tituloVerificacion);
    trasGuardar(venta, salida.numero, salida.fiscal);
}

void Form_venta::trasGuardar(const AceptacionVenta &venta, int n, bool fiscal)
{
    m_estado.ponerGuardada(true);
    m_estado.ponerUltimaFactura(n);
    // The invoice is stored on the server: a failure from here on is of this
    // workstation's copy of it, and the clerk hears that it was stored.
    const Mensajes::Tarea tarea(
        QStringLiteral("La factura %1 quedó guardada y no debe aceptarse de nuevo; la estación "
                       "no pudo anotarla")
            .arg(n));
    try {
        m_buffers.ponerAceptada(venta, n, m_estado);
    } catch (const DbError &e) {
        fallo(e);
    }
    Llenar_Pagos();
    try {
        Modulo_Abrir::Abrir(QStringLiteral("nu_factura"));
    } catch (const DbError &e) {
        fallo(e); // the workstation's copy of the counter is read again later
    }

    // The window of a stored sale: it takes no more lines or payments.
    Command2->setEnabled(true);
    m_cobro->botonAceptar()->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame5->hide();
    Limpiar();
    m_cobro->efectivo()->clear();
    cerrarVentaGuardada();
    m_estado.ponerNumero(n);
    m_estado.olvidarCheque();

    if (fiscal)
        venta.imprimir(n, Mensajes::avisos());
    mostrarReporte(QStringLiteral("Form_factura"));
}
