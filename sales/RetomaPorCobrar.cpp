/*
 * Lists the pending invoices and sends a pick one of two ways, depending on the number in Text1: 1
 * shows the invoice's lines in the window's grid, anything else appends them to the sale. The box
 * is the only store of that mode; its textChanged handler merely makes the mode visible. Opening
 * the list sets it back to "0". A DbError on either way is shown and leaves the list open for
 * another pick.
 */
#include "RetomaPorCobrar.h"

#include "Boton_Imagen.h"
#include "BuffersVenta.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EstadoVenta.h"
#include "FacturasPorCobrar.h"
#include "Formulario_Documento.h"
#include "Modulo_Abrir.h"
#include "VentanaVenta.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const ListaDocumentosCliente::Papel porCobrar{.marco = "FrameFPCB",
                                              .criterio = "Combo3",
                                              .palabra = "Text3",
                                              .reja = "DataGrid_facturas",
                                              .titulo =
                                                  QStringLiteral("BUSQUEDA DE FACTURAS PÒR COBRAR"),
                                              .lugar = {3360, 3480, 8175, 6135},
                                              // The mode box beside "Modificar", both inside the
                                              // frame's 545 pixels and clear of its "X".
                                              .anchoPalabra = 90,
                                              .documentos = LecturasVenta::Documentos::PorCobrar,
                                              .tituloNumero = QStringLiteral("NºFactura")};

} // namespace

RetomaPorCobrar::RetomaPorCobrar(QWidget &ventana, Boton_Imagen *boton, const BuffersVenta &buffers,
                                 const EstadoVenta &estado, VentanaVenta &venta)
    : m_buffers(buffers), m_estado(estado), m_venta(venta)
{
    QPushButton *command13 = nullptr;
    // The callback fills command13 and Text1, and must have run by the time the constructor
    // returns, since the connections below use both. The button spans 406 to 476 and the box 480
    // to 506, within the frame's 545 pixels.
    m_lista = new ListaDocumentosCliente(porCobrar, ventana, [&](QGroupBox *f) {
        command13 = Formulario_Documento::crearBotonTexto(f, QStringLiteral("Command13"),
                                                          QStringLiteral("Modificar"), 406, 25, 70);
        Text1 = Formulario_Documento::crearLinea(f, QStringLiteral("Text1"), 480, 26, 26);
        Text1->hide();
    });
    m_lista->setParent(this);

    connect(boton, &Boton_Imagen::clicked, this, [this] { abrir(); });
    connect(m_lista, &ListaDocumentosCliente::elegido, this, [this](int n) { elegir(n); });
    connect(command13, &QPushButton::clicked, this,
            [this] { Text1->setText(QStringLiteral("1")); });
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString &t) {
        // "1" (after "Modificar"): a pick in the pending-invoice list only
        // shows that invoice's lines; the box is then shown in yellow.
        const bool armado = Conversiones::numero(t).value_or(0) == 1;
        Text1->setVisible(armado);
        QPalette pal = Text1->palette();
        pal.setColor(QPalette::Base, armado ? QColor(255, 255, 0) : QColor(Qt::white));
        Text1->setPalette(pal);
    });
}

void RetomaPorCobrar::abrir()
{
    // Done before the list is shown, so that a "Modificar" from an earlier opening does not carry
    // over and turn a pick into a mere view.
    Text1->setText(QStringLiteral("0"));
    m_lista->mostrar();
    // Every pending invoice of an owner with a surname.
    m_lista->listar(QStringLiteral("Apellido"), QString());
}

void RetomaPorCobrar::elegir(int numero)
{
    // Text that is no number counts as 0, so the pick is then taken into the sale.
    if (Conversiones::numero(Text1->text()).value_or(0) == 1)
        ver(numero);
    else
        tomarEnVenta(numero);
}

void RetomaPorCobrar::ver(int numero)
{
    // Shown only: the sale and its buffer stay as they are.
    RecordsetPtr lineas;
    try {
        // Read before anything on screen changes: on failure the grid keeps what it showed.
        lineas = FacturasPorCobrar::lineas(numero);
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return;
    }
    m_venta.verLineas(lineas);
    marco()->hide();
}

void RetomaPorCobrar::tomarEnVenta(int numero)
{
    try {
        // Appends under the number of the sale in progress, so the lines join those already there.
        m_buffers.tomarPendiente(numero, m_estado.numero());
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return;
    }
    // The buffer is reopened first, so that the totals and the grid, refreshed next, take in the
    // appended lines. The frame is hidden only on this successful way.
    m_buffers.lineas().reabrir();
    m_venta.totalizarMostrando();
    marco()->hide();
    m_venta.llenarLineas();
}
