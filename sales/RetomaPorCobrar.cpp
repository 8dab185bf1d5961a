#include "RetomaPorCobrar.h"

#include "Boton_Imagen.h"
#include "BuffersVenta.h"
#include "ControlesVenta.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FacturasPorCobrar.h"
#include "Modulo_Abrir.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const ListaDocumentosCliente::Papel porCobrar{
    .marco = "FrameFPCB",
    .criterio = "Combo3",
    .palabra = "Text3",
    .reja = "DataGrid_facturas",
    .titulo = QStringLiteral("BUSQUEDA DE FACTURAS PÒR COBRAR"),
    .lugar = {3360, 3480, 8175, 6135},
    // The mode box beside "Modificar", both inside the frame's 545 pixels and clear of
    // its "X".
    .anchoPalabra = 90,
    .tabla = QStringLiteral("facturas_fpc"),
    .columnaNumero = QStringLiteral("nu_factura"),
    .orden = QStringLiteral("facturas_fpc.fecha desc, facturas_fpc.nu_factura desc"),
    .tituloNumero = QStringLiteral("NºFactura")};

} // namespace

RetomaPorCobrar::RetomaPorCobrar(const ControlesVenta &controles, QWidget &ventana,
                                 Boton_Imagen *boton, const BuffersVenta &buffers, Venta venta)
    : m_c(controles), m_buffers(buffers), m_venta(std::move(venta))
{
    QPushButton *command13 = nullptr;
    m_lista = new ListaDocumentosCliente(porCobrar, m_c, ventana, [&](QGroupBox *f) {
        command13 = m_c.botonTexto(f, QStringLiteral("Command13"), QStringLiteral("Modificar"), 406,
                                   25, 70);
        Text1 = m_c.linea(f, QStringLiteral("Text1"), 480, 26, 26);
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
    try {
        Modulo_Abrir::Abrir(QStringLiteral("facturasporcobrar"));
        Modulo_Abrir::Abrir(QStringLiteral("facturas_fpc"));
    } catch (const DbError &e) {
        m_c.fallo(e);
    }
    Text1->setText(QStringLiteral("0"));
    m_lista->mostrar();
    // Every pending invoice of an owner with a surname.
    m_lista->listar(QStringLiteral("propietarios.apellido"), QString());
}

void RetomaPorCobrar::elegir(int numero)
{
    Nu_FPC = numero;
    if (Conversiones::numero(Text1->text()).value_or(0) == 1)
        ver(Nu_FPC);
    else
        tomarEnVenta(Nu_FPC);
}

void RetomaPorCobrar::ver(int numero)
{
    // Shown only: the sale and its buffer stay as they are.
    RecordsetPtr lineas;
    try {
        lineas = FacturasPorCobrar::lineas(numero);
    } catch (const DbError &e) {
        m_c.fallo(e);
        return;
    }
    m_venta.verLineas(lineas);
    marco()->hide();
}

void RetomaPorCobrar::tomarEnVenta(int numero)
{
    int tomadas = 0;
    try {
        tomadas = m_buffers.tomarPendiente(numero, m_venta.numero());
    } catch (const DbError &e) {
        m_c.fallo(e);
        return;
    }
    m_buffers.lineas().reabrir();
    m_venta.tomadas(tomadas);
    marco()->hide();
    m_venta.llenarLineas();
}
