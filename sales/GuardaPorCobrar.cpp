#include "GuardaPorCobrar.h"

#include "Boton_Imagen.h"
#include "BuffersVenta.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "ColumnaCajas.h"
#include "ControlesVenta.h"
#include "Conversiones.h"
#include "CriteriosCliente.h"
#include "DbError.h"
#include "FacturasPorCobrar.h"
#include "FocusChain.h"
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

GuardaPorCobrar::GuardaPorCobrar(const ControlesVenta &controles, QWidget &ventana,
                                 Boton_Imagen *mover, const BuffersVenta &buffers, Venta venta)
    : m_c(controles), m_buffers(buffers), m_venta(std::move(venta))
{
    Frame_porcobrar =
        m_c.marco(&ventana, QStringLiteral("Frame_porcobrar"),
                  QStringLiteral("DATOS DEL CLIENTE - FACTURAS POR COBRAR"), Twips::aPixeles(3360),
                  Twips::aPixeles(3480), Twips::aPixeles(8415), Twips::aPixeles(6375));
    QWidget *pc = Frame_porcobrar;
    m_c.etiqueta(pc, QStringLiteral("Nº de Factura por Cobrar"), 10, 30, 160);
    Text_nfacporcobrar = m_c.linea(pc, QStringLiteral("Text_nfacporcobrar"), 180, 28, 100);
    Cajas::sinColumna(Text_nfacporcobrar); // numbers: the pending invoice's, and the one annexed to
    const QStringList datos{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                            QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    for (int i = 0; i < 4; ++i) {
        m_c.etiqueta(pc, datos[i], 10, 74 + i * 32, 120);
        Text_Datos_PorCobrar << m_c.linea(pc, QStringLiteral("Text_Datos_PorCobrar_%1").arg(i), 140,
                                          72 + i * 32, 330);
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
    auto *image3 = m_c.boton(pc, QStringLiteral("Image3"), QString(), 480, 66, 36, 36);
    image3->setIcon(m_c.icono(QStyle::SP_FileDialogContentsView));
    m_c.etiqueta(pc, QStringLiteral("Anexar a Factura"), 10, 210, 120);
    Text_fpc = m_c.linea(pc, QStringLiteral("Text_fpc"), 140, 208, 100);
    Cajas::sinColumna(Text_fpc);
    botonctaporcobrar = m_c.botonTexto(pc, QStringLiteral("botonctaporcobrar"),
                                       QStringLiteral("ACEPTAR"), 140, 250, 100);
    Frame_BusquedaCliente2 = m_c.marco(
        pc, QStringLiteral("Frame_BusquedaCliente2"), QStringLiteral("BUSQUEDA"),
        Twips::aPixeles(360), Twips::aPixeles(600), Twips::aPixeles(7695), Twips::aPixeles(5355));
    QWidget *b2 = Frame_BusquedaCliente2;
    m_c.etiqueta(b2, QStringLiteral("Buscar por"), 10, 28, 80);
    BuscarPor2 =
        m_c.lista(b2, QStringLiteral("BuscarPor2"), CriteriosCliente::lista(), 90, 26, 120);
    m_c.etiqueta(b2, QStringLiteral(" Palabra clave"), 220, 28, 90);
    Palabra2 = m_c.linea(b2, QStringLiteral("Palabra2"), 310, 26, 170);
    Cajas::sinColumna(Palabra2); // a word searched for
    m_clientes2 = new ModeloGrid(&ventana);
    RejaConsulta2 = Busquedas::nuevaReja(b2, QStringLiteral("RejaConsulta2"), m_clientes2,
                                         QRect(10, 60, b2->width() - 20, b2->height() - 110));
    auto *image4 =
        m_c.boton(b2, QStringLiteral("Image4"), QString(), 10, b2->height() - 46, 40, 40);
    image4->setIcon(m_c.icono(QStyle::SP_ArrowBack));

    connect(mover, &Boton_Imagen::clicked, this, [this] { preguntar(); });
    connect(botonctaporcobrar, &QPushButton::clicked, this, [this] { guardar(); });
    connect(image3, &Boton_Imagen::clicked, this, [this] { abrirBusquedaCliente(); });
    connect(image4, &Boton_Imagen::clicked, Frame_BusquedaCliente2, &QWidget::hide);
    connect(Palabra2, &QLineEdit::textChanged, this, [this] {
        try {
            CriteriosCliente::buscarPropietarios(BuscarPor2->currentText(), Palabra2->text(),
                                                 *m_clientes2, true);
        } catch (const DbError &e) {
            m_c.fallo(e);
        }
    });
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
        m_c.fallo(e);
    }
}

void GuardaPorCobrar::enter(int i)
{
    if (i == 0) {
        // The owner the pending invoice will be stored under, by the one rule.
        if (const auto p =
                BusquedaClientes::buscar(Cajas::claveCliente(Text_Datos_PorCobrar[0]->text()))) {
            // The customer's name and contact; the price level stays.
            mostrarPropietario(*p);
            botonctaporcobrar->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (i < 3)
        FocusChain::focusAndSelect(Text_Datos_PorCobrar[i + 1]);
}

void GuardaPorCobrar::mostrarPropietario(const BusquedaClientes::Propietario &p)
{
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
    if (clave.isNull())
        return;
    const auto p = BusquedaClientes::buscar(clave.toString());
    if (!p)
        return;
    Text_Datos_PorCobrar[0]->setText(clave.toString());
    mostrarPropietario(*p);
    Frame_BusquedaCliente2->hide();
    Text_fpc->setFocus(Qt::OtherFocusReason);
}

void GuardaPorCobrar::guardar()
{
    if (m_venta.guardadaYa())
        return; // a stored sale is never stored twice
    const auto noGuardada = [](const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("La factura por cobrar no fue guardada"), e,
                               tituloPorCobrar);
    };
    FacturasPorCobrar::Datos d;
    d.cliente = {Cajas::claveCliente(Text_Datos_PorCobrar[0]->text()),
                 Text_Datos_PorCobrar[1]->text(), Text_Datos_PorCobrar[2]->text(),
                 Text_Datos_PorCobrar[3]->text()};
    BufferDocumento::Totales totales;
    try {
        totales = m_venta.totalizar();
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    if (m_venta.sinLineas(totales))
        return;
    std::tie(d.numeroCheque, d.bancoCheque) = m_venta.cheque();
    d.subtotal = totales.subtotal;
    d.iva = totales.iva;
    d.mostrado = Conversiones::enteroInicial(Text_nfacporcobrar->text());
    d.textoAnexo = Text_fpc->text();
    d.idUsuario = sesion().Id_Usuario;

    FacturasPorCobrar::Guardado g;
    try {
        g = FacturasPorCobrar::leer(m_buffers, d);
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

    m_venta.marcarGuardada();
    try {
        m_buffers.sellarPorCobrar(d.cliente, d.numeroCheque, d.bancoCheque, d.subtotal, d.iva,
                                  numero);
    } catch (const DbError &e) {
        // The pending invoice is stored; only the buffer's copy did not follow.
        m_c.fallo(e);
    }
    for (const char *t : {"nu_facturaporcobrar", "facturas_fpc", "facturasporcobrar"}) {
        try {
            Modulo_Abrir::Abrir(QLatin1String(t));
        } catch (const DbError &e) {
            m_c.fallo(e); // stored; the workstation's copy is read again later
        }
    }
    for (const char *t : {"propietarios", "productos"})
        Modulo_Abrir::abrirAlUsar(QLatin1String(t));
    m_venta.cerrarCobro();
    Frame_porcobrar->hide();
    m_venta.limpiar();
    Text_fpc->clear();
    m_venta.cerrarVenta();
}
