#include "Form_venta.h"

#include "ContadorDocumento.h"
#include "ModeloLineas.h"

#include "AceptacionVenta.h"
#include "ClienteVenta.h"
#include "CobroVenta.h"
#include "ConfiguracionVenta.h"
#include "ConfirmacionDocumento.h"
#include "GuardaPorCobrar.h"
#include "ImpresionVenta.h"
#include "MascotaVenta.h"
#include "PedidoNuevaVenta.h"
#include "PestanasVenta.h"
#include "ProveedorVenta.h"
#include "RetomaPorCobrar.h"
#include "TomaDocumentosVenta.h"

#include "Boton_Imagen.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Linea_Documento.h"
#include "MDI_ppal.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ReportViewerWindow.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <optional>

using namespace FormatoGrid;

Form_venta::Form_venta(QWidget *parent)
    : Formulario_Documento(ConfiguracionVenta::documento(), parent), m_buffers(m_config.buffer),
      m_estado(documento())
{
    construir();
    cargar();
    // A sale whose outcome was not known when the window closed or the
    // program stopped: read before the sending below settles its print, and
    // not stored again before the server is asked.
    try {
        if (const auto i =
                ConfirmacionDocumento::sellado(m_config.buffer, ImpresionFiscal::Tipo::Factura))
            m_incierta = Incierta{i->documento, i->fiscal};
    } catch (const DbError &e) {
        fallo(e);
    }
    // An invoice stored just before the program stopped gets its fiscal document now.
    try {
        ImpresionVenta::imprimirInterrumpidas(Mensajes::avisos());
    } catch (const DbError &e) {
        fallo(e);
    }
    retomarAceptada();
}

Form_venta::~Form_venta() = default;

void Form_venta::retomarAceptada()
{
    // Lines stamped as stored (an invoice, a pending invoice) are a sale that
    // left the buffer: it is not stored or charged again.
    std::optional<BuffersVenta::Guardada> g;
    try {
        g = m_buffers.guardada();
        // Lines an acceptance stamped before the buffer kept what they were
        // stored as (a workstation database brought up to date since).
        if (!g)
            if (const qint64 n = m_buffers.facturaSinEstampa(); n >= 1)
                g = BuffersVenta::Guardada{true, n};
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (!g)
        return;
    m_estado.ponerGuardada(true);
    if (g->factura) {
        m_estado.ponerUltimaFactura(int(g->numero));
        m_estado.ponerNumero(g->numero);
    }
    m_cobro->botonAceptar()->setEnabled(false);
    Bloquear();
    cerrarVentaGuardada();
}

void Form_venta::construir()
{
    QWidget *f = Frame_principal;
    Command4 =
        crearBoton(f, QStringLiteral("Command4"), QStringLiteral("Factura Descriminada"), 286, 50);
    Boton_mover = crearBoton(f, QStringLiteral("Boton_mover"),
                             QStringLiteral("Guardar La Factura en cuentas por cobrar"), 332, 50);
    Boton_buscarctaporcobrar = crearBoton(f, QStringLiteral("Boton_buscarctaporcobrar"),
                                          QStringLiteral("Buscar una factura por Cobrar"), 378, 50);
    boton_cotizaciones = crearBoton(f, QStringLiteral("boton_cotizaciones"),
                                    QStringLiteral("Buscar un Presupuesto"), 424, 50);
    Command3 =
        crearBoton(f, QStringLiteral("Command3"), QStringLiteral("Buscar Procedimientos"), 470, 50);
    Image15 = crearBoton(f, QStringLiteral("Image15"),
                         QStringLiteral("Actualiza La información del Sistema"), 530, 50);
    Image6 = crearBoton(f, QStringLiteral("Image6"), QStringLiteral("Buscar Mascota"), 576, 50);
    Image6->setRelieve(Boton_Imagen::Relieve::Completo);
    Image8 = crearBoton(f, QStringLiteral("Image8"), QString(), 622, 50);
    Command4->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    Boton_mover->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Boton_buscarctaporcobrar->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    boton_cotizaciones->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    Command3->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    // Procedures are priced at a sale's level: there is none before "Nueva Factura".
    Command3->setEnabled(false);
    Image15->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Image6->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image8->setIcon(
        style()->standardIcon(QStyle::SP_FileDialogDetailedView)); // a keypad: the calculator

    Label_Descuento = crearEtiqueta(f, QString(), 400, 168, 170, 18);
    Label_Descuento->setObjectName(QStringLiteral("Label_Descuento"));
    Label_Descuento->hide();

    m_pedido = std::make_unique<PedidoNuevaVenta>(boton_nuevo, m_buffers);
    // Two tabs over one place: the lines or the sale's provider rows.
    m_pestanas = std::make_unique<PestanasVenta>(*this, f, DataGrid1, m_buffers);
    construirMarcos();

    // Each "X" hides its frame.
    const QList<QPair<QString, QWidget *>> cierres{
        {QStringLiteral("Command8"), m_retoma->marco()},
        {QStringLiteral("Command9"), m_tomas->marcoCotizaciones()},
        {QStringLiteral("Command10"), m_guarda->marco()},
        {QStringLiteral("Command14"), m_proveedor->marcoToma()}};
    for (const auto &[name, frame] : cierres) {
        auto *x = crearBotonTexto(frame, name, QStringLiteral("X"), frame->width() - 34, 8, 24, 22);
        connect(x, &QPushButton::clicked, frame, &QWidget::hide);
    }

    // "Fac": pressed only by the waiting list, through the window registry.
    auto *facturar =
        crearBotonTexto(this, QStringLiteral("Bton_Facturar"), QStringLiteral("Fac"), 0, 0, 40, 24);
    facturar->hide();
    connect(facturar, &QPushButton::clicked, this, [this] {
        if (!m_pedido->admiteEntrega())
            return; // the sale in progress was kept: its customer and animal too
        m_mascota->facturar();
    });
    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { nuevaFactura(); });
    connect(Command1, &Boton_Imagen::clicked, this, [this] { borrarConsumo(); });
    connect(boton_imprimir, &Boton_Imagen::clicked, this,
            [this] { mostrarReporte(QStringLiteral("Form_factura")); });
    connect(Command4, &Boton_Imagen::clicked, this,
            [this] { mostrarReporte(QStringLiteral("RPT_Factura_Descriminada")); });
    connect(Image15, &Boton_Imagen::clicked, this, [this] { Llenar_datagrip(); });
    connect(Image8, &Boton_Imagen::clicked, this, [] { MDI_ppal::startCalculator(); });
}

void Form_venta::construirMarcos()
{
    // The frames, built in the focus order of their controls: the charge
    // frame's customer, payments and customer search, then the floating
    // frames.
    VentanaVenta &ventana = *this;
    m_cliente = std::make_unique<ClienteVenta>(*this, Frame5, Text_Datos);
    // The sale's customer is what the boxes hold, his key after its letter.
    seguirCliente(m_cliente->cajas(), [this] { return m_cliente->cliente(); });
    m_cobro = std::make_unique<CobroVenta>(*this, Frame5, Text_Datos[0], boton_cobrar, m_buffers,
                                           m_estado, ventana);
    m_cliente->construirBusqueda();
    m_mascota = std::make_unique<MascotaVenta>(*this, Image6, m_buffers);
    m_proveedor =
        std::make_unique<ProveedorVenta>(*this, Boton_Procesar, m_buffers, producto(), m_estado);
    m_retoma = std::make_unique<RetomaPorCobrar>(*this, Boton_buscarctaporcobrar, m_buffers,
                                                 m_estado, ventana);
    m_tomas = std::make_unique<TomaDocumentosVenta>(*this, boton_cotizaciones, Command3, m_buffers,
                                                    m_estado, ventana);
    m_guarda = std::make_unique<GuardaPorCobrar>(*this, Boton_mover, m_buffers, m_estado, ventana);

    connect(m_cliente.get(), &ClienteVenta::nivelPropietario, this, &Form_venta::nivelCliente);
    connect(m_cliente.get(), &ClienteVenta::encontrado, m_cobro.get(), &CobroVenta::enfocarPago);
    connect(m_cliente.get(), &ClienteVenta::completo, m_cobro.get(), &CobroVenta::enfocarModoPago);
    connect(m_cobro.get(), &CobroVenta::aceptar, this, &Form_venta::aceptar);
    connect(m_mascota.get(), &MascotaVenta::nivelPropietario, this, &Form_venta::nivelFactura);
    connect(m_mascota.get(), &MascotaVenta::propietario, this,
            [this](const QString &clave, const BusquedaClientes::Propietario &p) {
                m_cliente->mostrarPropietario(clave, p, QStringLiteral(" "));
            });
    connect(m_tomas.get(), &TomaDocumentosVenta::procedimientoElegido, Boton_mover,
            [this] { Boton_mover->setEnabled(true); });
    connect(m_guarda.get(), &GuardaPorCobrar::guardada, this, &Form_venta::guardadaPorCobrar);
}

// --- What the frames ask of the window -------------------------------------

std::optional<qint64> Form_venta::totalizarMostrando()
{
    try {
        return totalizar().totalCentimos();
    } catch (const DbError &e) {
        fallo(e);
        return std::nullopt;
    }
}

BufferDocumento::Totales Form_venta::totalesMostrados()
{
    return totalizar();
}

void Form_venta::llenarLineas()
{
    Llenar_datagrip();
}

void Form_venta::verLineas(const RecordsetPtr &lineas)
{
    m_lineas->bind(lineas);
    FormatoGrid::aplicar(*m_lineas, *DataGrid1,
                         {{0, QStringLiteral(" PRECIO "), 1500, derecha},
                          {1, QStringLiteral(" PRODUCTO "), 4500, {}},
                          {2, QStringLiteral(" CANT "), 800, derecha}});
    TOTALIZAR();
}

bool Form_venta::retasar()
{
    return retasarMostrando().has_value();
}

double Form_venta::ivaDeHoy()
{
    leerIva();
    return porIva();
}

void Form_venta::tomarProcedimiento(qint64 numero)
{
    expandirProcedimiento(numero);
}

void Form_venta::lineaTomada(const BuffersVenta::LineaTomada &l)
{
    // The product in hand is left on the last line taken.
    Producto p = producto();
    p.precio = l.precio;
    // A product no longer sold is taken as quoted, without a provider.
    if (l.productoHallado) {
        p.id_tipoproducto = l.idTipoProducto;
        p.porcentaje = l.porcentaje;
        p.porcentajeb = l.porcentajeb;
        p.porcentajec = l.porcentajec;
    }
    documento().ponerProducto(p);
    if (l.productoHallado && p.id_tipoproducto == 2)
        m_proveedor->paso(l.precio, l.cantidad, l.codigo, l.nombreProducto);
}

void Form_venta::guardadaPorCobrar()
{
    m_estado.olvidarCheque();
    Command2->setEnabled(true);
    m_cobro->botonAceptar()->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    m_guarda->cerrar();
    Limpiar();
    m_cobro->efectivo()->clear();
    cerrarVentaGuardada();
}

void Form_venta::nivelCliente(qint64 nivel)
{
    elegirNivel(nivel > 1 ? int(nivel - 1) : tipoPrecio());
}

void Form_venta::nivelFactura(int nivel)
{
    if (nivel > 1)
        documento().ponerTipoPrecio(nivel - 1);
    Image_p[0]->setBorderStyle(0);
    if (tipoPrecio() >= 0 && tipoPrecio() <= 3)
        Image_p[tipoPrecio()]->setBorderStyle(1);
}

double Form_venta::reglaPrecio(Producto &p)
{
    // A group with no discount value is treated as no group at all.
    if (p.grupoEncontrado && !p.porcentajeGrupo)
        p.categoria.clear();
    const double g = p.porcentajeGrupo.value_or(0);
    if (g == 0) {
        Label_Descuento->hide();
        return Formulario_Documento::reglaPrecio(p);
    }
    // The group's discount takes the first price, whatever the level.
    Label_Descuento->setText(QStringLiteral(" DESCUENTO DEL ") + Conversiones::general(g) +
                             QStringLiteral("%"));
    Label_Descuento->show();
    return p.precios[0] - p.precios[0] * g / 100;
}

void Form_venta::alEnfocarCodigo()
{
    Label_Descuento->hide();
}

void Form_venta::alConfirmarDescuento()
{
    if (producto().id_tipoproducto != 2) {
        Formulario_Documento::alConfirmarDescuento();
        return;
    }
    // A service needs its provider before "Procesar".
    m_proveedor->abrirBusqueda();
}

void Form_venta::alEmpezarProceso()
{
    Formulario_Documento::alEmpezarProceso();
    Command1->setEnabled(true);
    Boton_mover->setEnabled(true);
}

void Form_venta::completarLinea(Linea_Documento &linea)
{
    // The customer key is stamped when the sale is stored.
    linea.cedula = QVariant();
    clienteDeLinea(linea);
    linea.modo_pago = m_cobro->modoPago()->currentText();
    linea.mascota = QStringLiteral("");
}

void Form_venta::antesDeLinea(double u, double q)
{
    m_proveedor->comisionLinea(u, q);
}

void Form_venta::despuesDeLinea()
{
    m_proveedor->despuesDeLinea();
}

void Form_venta::completarLineaProcedimiento(Linea_Documento &linea)
{
    linea.modo_pago = m_cobro->modoPago()->currentText();
}

void Form_venta::despuesDeLineaProcedimiento(double precio, double q)
{
    if (producto().id_tipoproducto == 2)
        m_proveedor->paso(precio, q, producto().cod_producto, producto().nombre_producto);
}

void Form_venta::nuevaFactura()
{
    bool admitida = false;
    try {
        admitida = m_pedido->admite(m_estado.guardada());
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (!admitida)
        return;
    // A sale whose store is not known is left: its invoice, if the server
    // holds it, is printed by the next fiscal job, and it is not stored again.
    m_incierta.reset();

    for (QWidget *w : std::initializer_list<QWidget *>{
             Frame4->Text2, Frame4->Combo2, boton_vista_previa, Command3, m_cobro->modoPago(),
             Text_codigo, m_cobro->efectivo(), Text_descuento, boton_cotizaciones,
             Boton_buscarctaporcobrar})
        w->setEnabled(true);
    m_estado.ponerGuardada(false);
    for (QLineEdit *e : Text_Datos) {
        e->clear();
        e->setEnabled(true);
    }
    sesion().Id_Mascota = 0;
    m_guarda->nuevaVenta();
    m_cobro->nuevaVenta();
    // The counter as it stands now (another workstation may have sold since
    // it was last read here); the number is taken for good when the sale is
    // accepted.
    try {
        ContadorDocumento::releer(QStringLiteral("nu_factura"));
    } catch (const DbError &e) {
        fallo(e);
    }
    m_estado.ponerNumero(ContadorDocumento::siguiente(QStringLiteral("nu_factura")));
    Text_codigo->clear();
    Text_codigo->setFocus(Qt::OtherFocusReason);
    // The sale reads its customer, animal and products by key as it stands
    // now; the shared copies are re-read by whoever reads them next.
    for (const char *t : {"libro_ventas", "categoria"})
        Modulo_Abrir::abrirAlUsar(QLatin1String(t));
    Llenar_datagrip();
    presetNivel();
    try {
        m_buffers.vaciar();
    } catch (const DbError &e) {
        fallo(e);
    }
    m_cobro->vuelto()->clear();
    Llenar_Pagos();
    mostrarVaciado();
}

void Form_venta::borrarConsumo()
{
    // The payments, the number and the price level stay.
    if (borrarConsumoConfirmado())
        mostrarVaciado();
}

void Form_venta::vaciarConsumo()
{
    // The service lines' commission rows go with them.
    m_buffers.vaciarLineas();
}

void Form_venta::Llenar_Pagos()
{
    m_cobro->Llenar_Pagos();
}

void Form_venta::mostrarReporte(const QString &ventana)
{
    auto *visor = qobject_cast<ReportViewerWindow *>(WindowRegistry::load(ventana));
    if (!visor)
        return;
    QString texto;
    int numero = m_estado.ultimaFactura();
    visor->PasarParametros(texto, numero);
    WindowRegistry::show(ventana);
}

void Form_venta::cerrarVentaGuardada()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_cobro->efectivo(), boton_cobrar, boton_vista_previa, Frame4->Text2, Frame4->Combo2,
             Command1, Boton_mover, Text_codigo, Command3, boton_cotizaciones,
             Boton_buscarctaporcobrar})
        w->setEnabled(false);
}

void Form_venta::Bloquear()
{
    Formulario_Documento::Bloquear();
    m_cobro->modoPago()->setEnabled(false);
}
