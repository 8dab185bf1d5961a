/*
 * Brings the lines of a stored quotation or procedure into the sale in progress. A quotation goes
 * through the buffers, which call back to the window for the lines they write; afterwards the
 * buffers are reopened and the totals and grid refreshed here. A procedure is left to the window,
 * and only the announcement, the hiding of the panel and the reopening of the commission rows
 * happen here. Both lists are built once and merely shown again at each opening.
 */
#include "TomaDocumentosVenta.h"

#include "Boton_Imagen.h"
#include "BuffersVenta.h"
#include "Busqueda_Procedimiento.h"
#include "DbError.h"
#include "EstadoVenta.h"
#include "ListaDocumentosCliente.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "Twips.h"
#include "VentanaVenta.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

const ListaDocumentosCliente::Papel listaCotizaciones{
    .marco = "Frame_cotizaciones",
    .criterio = "Combo4",
    .palabra = "Text4",
    .reja = "DataGrid_cotizaciones",
    .titulo = QStringLiteral("BUSQUEDA DE PRESUPUESTOS"),
    .lugar = {4320, 3240, 7815, 5895},
    .anchoPalabra = 150,
    .documentos = LecturasVenta::Documentos::Cotizaciones,
    .tituloNumero = QStringLiteral("NºCotización")};

} // namespace

TomaDocumentosVenta::TomaDocumentosVenta(QWidget &ventana, Boton_Imagen *cotizaciones,
                                         Boton_Imagen *procedimientos, const BuffersVenta &buffers,
                                         const EstadoVenta &estado, VentanaVenta &venta)
    : m_buffers(buffers), m_estado(estado), m_venta(venta)
{
    m_cotizaciones = new ListaDocumentosCliente(listaCotizaciones, ventana);
    // Ties the list's lifetime to this object, which deletes it as its child.
    m_cotizaciones->setParent(this);

    // The procedure panel: the filtered list shows number and name only.
    Frame_Procedimientos =
        new Busqueda_Procedimiento(Busqueda_Procedimiento::deDocumento(true), &ventana);
    Frame_Procedimientos->hide();

    connect(cotizaciones, &Boton_Imagen::clicked, this, [this] { abrirCotizaciones(); });
    connect(m_cotizaciones, &ListaDocumentosCliente::elegido, this,
            [this](int n) { tomarCotizacion(n); });
    connect(procedimientos, &Boton_Imagen::clicked, this, [this] { abrirProcedimientos(); });
    connect(Frame_Procedimientos, &Busqueda_Procedimiento::elegido, this,
            [this](qint64 n) { elegirProcedimiento(n); });
}

QGroupBox *TomaDocumentosVenta::marcoCotizaciones() const
{
    return m_cotizaciones->marco();
}

void TomaDocumentosVenta::abrirCotizaciones()
{
    m_cotizaciones->mostrar();
    // The list is read by its own statement, a pick by its number.
    // Every quotation whose customer is a registered owner.
    m_cotizaciones->listar(QString(), QString());
}

void TomaDocumentosVenta::tomarCotizacion(qint64 numero)
{
    const QString titulo = QStringLiteral("VERIFICACIÓN DE LA INFORMACIÓN");
    try {
        // Read once, before any line is written, so that a single rate holds for the whole
        // quotation.
        const double porIva = m_venta.ivaDeHoy(); // the quotation's taxed lines at today's rate
        // The window is called while the lines are still being taken in: it makes each one the
        // product in hand and, for a service, waits for the provider's number.
        const Resultado<void> r = m_buffers.tomarCotizacion(
            numero, m_estado.numero(), porIva,
            [this](const BuffersVenta::LineaTomada &l) { m_venta.lineaTomada(l); });
        // A refusal comes back as a result with its text, a database failure as DbError. Both ways
        // reopen the two buffers, so that what is shown next rests on their actual content, and
        // leave the list open.
        if (!r) {
            m_buffers.lineas().reabrir();
            m_buffers.servicios().reabrir();
            Mensajes::MsgBox(r.rechazo().texto, Mensajes::vbCritical, titulo);
            return;
        }
    } catch (const DbError &e) {
        m_buffers.lineas().reabrir();
        m_buffers.servicios().reabrir();
        Mensajes::mostrarFallo(QStringLiteral("El presupuesto no pudo agregarse"), e, titulo);
        return;
    }
    // Both buffers, since a service line adds a commission row besides the line itself. The totals
    // and the grid come after, to include the new lines.
    m_buffers.lineas().reabrir();
    m_buffers.servicios().reabrir();
    m_venta.totalizarMostrando();
    m_venta.llenarLineas();
    marcoCotizaciones()->hide();
}

void TomaDocumentosVenta::abrirProcedimientos()
{
    // Set at each opening, so the panel returns to its place and size whatever happened to it
    // before.
    Frame_Procedimientos->setGeometry(Twips::aPixeles(3360), Twips::aPixeles(3480),
                                      Twips::aPixeles(8295), Twips::aPixeles(6135));
    Marcos::mostrar(*Frame_Procedimientos);
    Frame_Procedimientos->Text_NProcedimiento->setFocus(Qt::OtherFocusReason);
    Frame_Procedimientos->mostrarTodos();
}

void TomaDocumentosVenta::elegirProcedimiento(qint64 numero)
{
    // Emitted first: a directly connected slot has finished before any of the procedure's lines is
    // appended.
    emit procedimientoElegido();
    // Out of the way before the lines are taken, since a service among them puts up the provider
    // frame and its question.
    Frame_Procedimientos->hide();
    m_venta.tomarProcedimiento(numero);
    // Commission rows may have been added meanwhile. The line grid and the totals are not
    // refreshed here but left to the window's tomarProcedimiento.
    m_buffers.servicios().reabrir();
}
