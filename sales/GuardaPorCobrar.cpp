#include "GuardaPorCobrar.h"

#include "Form_venta.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "ClienteVenta.h"
#include "CobroVenta.h"
#include "ColumnaCajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FacturasPorCobrar.h"
#include "FocusChain.h"
#include "ListasVenta.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace {

const QString tituloPorCobrar = QStringLiteral("FACTURAS POR COBRAR");

} // namespace

GuardaPorCobrar::GuardaPorCobrar(Form_venta &venta) : m_v(venta)
{
    Frame_porcobrar = Form_venta::crearMarco(
        &m_v, QStringLiteral("Frame_porcobrar"),
        QStringLiteral("DATOS DEL CLIENTE - FACTURAS POR COBRAR"), Twips::aPixeles(3360),
        Twips::aPixeles(3480), Twips::aPixeles(8415), Twips::aPixeles(6375));
    QWidget *pc = Frame_porcobrar;
    m_v.crearEtiqueta(pc, QStringLiteral("Nº de Factura por Cobrar"), 10, 30, 160);
    Text_nfacporcobrar = m_v.crearLinea(pc, QStringLiteral("Text_nfacporcobrar"), 180, 28, 100);
    const QStringList datos{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                            QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    for (int i = 0; i < 4; ++i) {
        m_v.crearEtiqueta(pc, datos[i], 10, 74 + i * 32, 120);
        Text_Datos_PorCobrar << m_v.crearLinea(pc, QStringLiteral("Text_Datos_PorCobrar_%1").arg(i),
                                               140, 72 + i * 32, 330);
    }
    new ColumnaCajas(
        Text_Datos_PorCobrar, true, [this](int i) { enter(i); }, this);
    // The key typed whole; the customer goes to the owners' table when new
    // and to every line of the pending invoice.
    Cajas::limitarCliente(
        Text_Datos_PorCobrar[0], Text_Datos_PorCobrar[1], Text_Datos_PorCobrar[2],
        Text_Datos_PorCobrar[3], 0,
        {Cajas::columnasPropietario(),
         Cajas::columnasLineas(Modulo_Abrir::Conexion, QStringLiteral("facturasporcobrar"))});
    auto *image3 = m_v.crearBoton(pc, QStringLiteral("Image3"), QString(), 480, 66, 36, 36);
    image3->setIcon(m_v.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_v.crearEtiqueta(pc, QStringLiteral("Anexar a Factura"), 10, 210, 120);
    Text_fpc = m_v.crearLinea(pc, QStringLiteral("Text_fpc"), 140, 208, 100);
    botonctaporcobrar = Form_venta::crearBotonTexto(pc, QStringLiteral("botonctaporcobrar"),
                                                    QStringLiteral("ACEPTAR"), 140, 250, 100);
    Frame_BusquedaCliente2 = Form_venta::crearMarco(
        pc, QStringLiteral("Frame_BusquedaCliente2"), QStringLiteral("BUSQUEDA"),
        Twips::aPixeles(360), Twips::aPixeles(600), Twips::aPixeles(7695), Twips::aPixeles(5355));
    QWidget *b2 = Frame_BusquedaCliente2;
    m_v.crearEtiqueta(b2, QStringLiteral("Buscar por"), 10, 28, 80);
    BuscarPor2 = Form_venta::crearLista(b2, QStringLiteral("BuscarPor2"),
                                        ListasVenta::criteriosCliente(), 90, 26, 120);
    m_v.crearEtiqueta(b2, QStringLiteral(" Palabra clave"), 220, 28, 90);
    Palabra2 = m_v.crearLinea(b2, QStringLiteral("Palabra2"), 310, 26, 170);
    m_clientes2 = new ModeloGrid(&m_v);
    RejaConsulta2 = ListasVenta::reja(b2, QStringLiteral("RejaConsulta2"), m_clientes2, 10, 60,
                                      b2->width() - 20, b2->height() - 110);
    auto *image4 =
        m_v.crearBoton(b2, QStringLiteral("Image4"), QString(), 10, b2->height() - 46, 40, 40);
    image4->setIcon(m_v.style()->standardIcon(QStyle::SP_ArrowBack));

    connect(m_v.Boton_mover, &Boton_Imagen::clicked, this, [this] { preguntar(); });
    connect(botonctaporcobrar, &QPushButton::clicked, this, [this] { guardar(); });
    connect(image3, &Boton_Imagen::clicked, this, [this] { abrirBusquedaCliente(); });
    connect(image4, &Boton_Imagen::clicked, Frame_BusquedaCliente2, &QWidget::hide);
    connect(Palabra2, &QLineEdit::textChanged, this,
            [this] { ClienteVenta::buscarClientes(*BuscarPor2, *Palabra2, *m_clientes2, true); });
    connect(RejaConsulta2, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente(i); });
}

void GuardaPorCobrar::nuevaVenta()
{
    Frame_porcobrar->hide();
    Frame_BusquedaCliente2->hide();
    for (QLineEdit *e : Text_Datos_PorCobrar)
        e->clear();
    Text_fpc->clear();
    Text_nfacporcobrar->clear();
}

void GuardaPorCobrar::preguntar()
{
    if (Mensajes::MsgBox(
            QStringLiteral(" Esta usted seguro de pasar esta cuenta a Facturas por Cobrar"),
            Mensajes::vbQuestion + Mensajes::vbYesNo, tituloPorCobrar) != Mensajes::vbYes)
        return;
    Frame_porcobrar->setGeometry(Twips::aPixeles(3360), Twips::aPixeles(3480),
                                 Twips::aPixeles(8415), Twips::aPixeles(6375));
    Marcos::mostrar(*Frame_porcobrar);
    Text_Datos_PorCobrar[0]->setFocus(Qt::OtherFocusReason);
    try {
        // Only proposed: the number is taken for good by the save.
        Text_nfacporcobrar->setText(QString::number(FacturasPorCobrar::proponerNumero()));
        Modulo_Abrir::Abrir(QStringLiteral("nu_facturaporcobrar"));
    } catch (const DbError &e) {
        Form_venta::fallo(e);
    }
}

void GuardaPorCobrar::enter(int i)
{
    if (i == 0 && m_v.m_cliente->irAPropietario(Text_Datos_PorCobrar[0]->text())) {
        // The customer's name and contact; the price level stays.
        mostrarPropietario();
        botonctaporcobrar->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (i < 3)
        FocusChain::focusAndSelect(Text_Datos_PorCobrar[i + 1]);
}

void GuardaPorCobrar::mostrarPropietario()
{
    const BusquedaClientes::Propietario &p = m_v.m_cliente->propietario();
    Text_Datos_PorCobrar[1]->setText(p.nombre + QLatin1Char(' ') + p.apellido);
    Text_Datos_PorCobrar[2]->setText(p.direccion);
    Text_Datos_PorCobrar[3]->setText(p.telefono);
}

void GuardaPorCobrar::abrirBusquedaCliente()
{
    Frame_BusquedaCliente2->setGeometry(Twips::aPixeles(360), Twips::aPixeles(600),
                                        Twips::aPixeles(7695), Twips::aPixeles(5355));
    Marcos::mostrar(*Frame_BusquedaCliente2);
    FocusChain::focusAndSelect(Palabra2);
}

void GuardaPorCobrar::elegirCliente(const QModelIndex &index)
{
    // Any cell of a row takes that row's customer; the price level stays.
    const QVariant clave = m_clientes2->claveDeFila(index);
    if (clave.isNull() || !m_v.m_cliente->irAPropietario(clave.toString()))
        return;
    Text_Datos_PorCobrar[0]->setText(clave.toString());
    mostrarPropietario();
    Frame_BusquedaCliente2->hide();
    Text_fpc->setFocus(Qt::OtherFocusReason);
}

void GuardaPorCobrar::guardar()
{
    if (m_v.guardadaYa())
        return; // a stored sale is never stored twice
    const auto noGuardada = [](const DbError &e) {
        Mensajes::MsgBox(QStringLiteral("La factura por cobrar no fue guardada: ") +
                             e.description(),
                         Mensajes::vbCritical, tituloPorCobrar);
    };
    FacturasPorCobrar::Datos d;
    d.cliente = {Cajas::claveCliente(Text_Datos_PorCobrar[0]->text()),
                 Text_Datos_PorCobrar[1]->text(), Text_Datos_PorCobrar[2]->text(),
                 Text_Datos_PorCobrar[3]->text()};
    BufferDocumento::Totales totales;
    try {
        totales = m_v.totalizar();
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    if (Form_venta::sinLineas(totales))
        return;
    CobroVenta &cobro = *m_v.m_cobro;
    d.numeroCheque = cobro.numeroCheque();
    d.bancoCheque = cobro.bancoCheque();
    d.subtotal = totales.subtotal;
    d.iva = totales.iva;
    d.mostrado = Conversiones::enteroInicial(Text_nfacporcobrar->text());
    d.textoAnexo = Text_fpc->text();
    d.idUsuario = sesion().Id_Usuario;

    FacturasPorCobrar::Guardado g;
    try {
        g = FacturasPorCobrar::leer(m_v.m_buffers, d);
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    if (g.faltaMascota) {
        Mensajes::MsgBox(QStringLiteral("Debe seleccionar una mascota para esta factura"),
                         Mensajes::vbCritical, QStringLiteral("Verificación de la Información"));
        return;
    }
    qint64 numero = 0;
    try {
        numero = FacturasPorCobrar::escribir(g);
        if (numero < 1) {
            Mensajes::MsgBox(QStringLiteral("Ya existe una factura por cobrar con ese número"),
                             Mensajes::vbCritical, tituloPorCobrar);
            return;
        }
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }

    m_v.m_guardada = true;
    try {
        m_v.m_buffers.sellarPorCobrar(d.cliente, d.numeroCheque, d.bancoCheque, d.subtotal, d.iva,
                                      numero);
    } catch (const DbError &e) {
        // The pending invoice is stored; only the buffer's copy did not follow.
        Form_venta::fallo(e);
    }
    for (const char *t : {"nu_facturaporcobrar", "facturas_fpc", "facturasporcobrar"}) {
        try {
            Modulo_Abrir::Abrir(QLatin1String(t));
        } catch (const DbError &e) {
            Form_venta::fallo(e); // stored; the workstation's copy is read again later
        }
    }
    for (const char *t : {"propietarios", "productos"})
        Modulo_Abrir::abrirAlUsar(QLatin1String(t));
    cobro.olvidarCheque();
    m_v.Command2->setEnabled(true);
    cobro.botonAceptar()->setEnabled(false);
    m_v.Llenar_datagrip();
    m_v.Bloquear();
    Frame_porcobrar->hide();
    m_v.Limpiar();
    Text_fpc->clear();
    cobro.efectivo()->clear();
    m_v.cerrarVentaGuardada();
}
