#include "Form_venta.h"

#include "AceptacionVenta.h"
#include "ClienteVenta.h"
#include "CobroVenta.h"
#include "GuardaPorCobrar.h"
#include "MascotaVenta.h"
#include "ProveedorVenta.h"
#include "RetomaPorCobrar.h"
#include "TomaDocumentosVenta.h"

#include "Boton_Imagen.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Linea_Documento.h"
#include "ListasVenta.h"
#include "MDI_ppal.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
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

using Modulo_Abrir::rs;
using namespace FormatoGrid;

namespace {

const QString nombreVentana = QStringLiteral("Form_venta");
const QColor pestanaOscura(11, 43, 153);
const QColor pestanaClara(74, 120, 225);

Formulario_Documento::Configuracion configuracion()
{
    Formulario_Documento::Configuracion c;
    c.nombre = nombreVentana;
    c.titulo = QStringLiteral("Gestion de Ventas");
    c.etiquetaNumero = QStringLiteral("N° de Factura");
    c.tooltipBorrar = QStringLiteral("ELiminar Factura");
    c.tablasCarga = {QStringLiteral("nu_factura"), QStringLiteral("precios"),
                     QStringLiteral("categoria")};
    // Read by key as they stand now; their shared copies by their next readers.
    c.tablasAlUsar = {QStringLiteral("mascotas"), QStringLiteral("propietarios"),
                      QStringLiteral("libro_ventas"), QStringLiteral("productos")};
    c.gridEnCarga = true;
    c.columnasGrid = QStringLiteral("descripcion,precio,cantidad");
    c.formatoGrid = {{0, QStringLiteral(" PRODUCTO "), 4500, {}},
                     {1, QStringLiteral(" PRECIO "), 1500, derecha},
                     {2, QStringLiteral(" CANT "), 800, derecha}};
    c.buffer =
        BufferDocumento(QStringLiteral("temp_venta"), Modulo_Abrir::Conexion_Local,
                        QStringLiteral("ventana"), nombreVentana, QStringLiteral("id_temp_venta"));
    const QList<FormatoColumna> productos{{0, QStringLiteral(" CODIGO "), 1000, {}},
                                          {1, QStringLiteral(" DESCRIPCION "), 4500, izquierda},
                                          {2, QStringLiteral(" PRECIO "), 1000, derecha}};
    c.busqueda = {QStringLiteral("Consulta de Productos"), productos, productos};
    return c;
}

void pintarPestana(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
}

} // namespace

Form_venta::Form_venta(QWidget *parent)
    : Formulario_Documento(configuracion(), parent), m_buffers(m_config.buffer)
{
    construir();
    cargar();
    // An invoice stored just before the program stopped gets its fiscal document now.
    try {
        AceptacionVenta::imprimirInterrumpidas();
    } catch (const DbError &e) {
        fallo(e);
    }
    retomarAceptada();
}

Form_venta::~Form_venta() = default;

qint64 Form_venta::numeroMostrado() const
{
    return Conversiones::enteroInicial(Label_NuFactura->text());
}

void Form_venta::retomarAceptada()
{
    // Lines stamped by an acceptance under a number the server holds as an
    // invoice are a sale already charged: it is not charged again.
    qint64 n = 0;
    try {
        n = aceptadoEnBuffer(QStringLiteral("cpago='Contado'"),
                             QStringLiteral("select nu_factura from facturas where nu_factura=?"));
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (n < 1)
        return;
    m_guardada = true;
    m_ultimaFactura = int(n);
    Label_NuFactura->setText(QString::number(n));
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
    Boton_buscarctaporcobrar->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    boton_cotizaciones->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    Command3->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    // Procedures are priced at a sale's level: there is none before "Nueva Factura".
    Command3->setEnabled(false);
    Image15->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Image6->setIcon(style()->standardIcon(QStyle::SP_FileDialogStart));
    Image8->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));

    Label_Descuento = crearEtiqueta(f, QString(), 400, 168, 170, 18);
    Label_Descuento->setObjectName(QStringLiteral("Label_Descuento"));
    Label_Descuento->hide();

    // Two tabs over one place: the lines or the sale's provider rows.
    Label_ff = crearEtiqueta(f, QStringLiteral("Factura"), 10, 170, 90, 20);
    Label_ff->setObjectName(QStringLiteral("Label_ff"));
    Label11 = crearEtiqueta(f, QStringLiteral("Proveedores S."), 102, 170, 110, 20);
    Label11->setObjectName(QStringLiteral("Label11"));
    for (QLabel *l : {Label_ff, Label11}) {
        l->setAutoFillBackground(true);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
    }
    m_proveedoresServicio = new ModeloGrid(this);
    DataGrid_PS =
        ListasVenta::reja(f, QStringLiteral("DataGrid_PS"), m_proveedoresServicio, DataGrid1->x(),
                          DataGrid1->y(), DataGrid1->width(), DataGrid1->height());
    DataGrid_PS->hide();
    marcarPestanas(true);

    // The frames, built in the focus order of their controls: the charge
    // frame's customer, payments and customer search, then the floating
    // frames.
    m_cliente = std::make_unique<ClienteVenta>(*this);
    m_cobro = std::make_unique<CobroVenta>(*this);
    m_cliente->construirBusqueda();
    m_mascota = std::make_unique<MascotaVenta>(*this);
    m_proveedor = std::make_unique<ProveedorVenta>(*this);
    m_retoma = std::make_unique<RetomaPorCobrar>(*this);
    m_tomas = std::make_unique<TomaDocumentosVenta>(*this);
    m_guarda = std::make_unique<GuardaPorCobrar>(*this);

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
        if (std::exchange(m_rechazoExterno, false))
            return; // the sale in progress was kept: its customer and animal too
        m_mascota->facturar();
    });
    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { nuevaFactura(); });
    boton_nuevo->installEventFilter(this);
    connect(Command1, &Boton_Imagen::clicked, this, [this] { borrarConsumo(); });
    connect(boton_imprimir, &Boton_Imagen::clicked, this,
            [this] { mostrarReporte(QStringLiteral("Form_factura")); });
    connect(Command4, &Boton_Imagen::clicked, this,
            [this] { mostrarReporte(QStringLiteral("RPT_Factura_Descriminada")); });
    connect(Image15, &Boton_Imagen::clicked, this, [this] { Llenar_datagrip(); });
    connect(Image8, &Boton_Imagen::clicked, this, [] { MDI_ppal::startCalculator(); });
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
    if (m_producto.id_tipoproducto != 2) {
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
    if (m_producto.id_tipoproducto == 2)
        m_proveedor->paso(precio, q, m_producto.cod_producto, m_producto.nombre_producto);
}

void Form_venta::nuevaFactura()
{
    const bool propio = std::exchange(m_clicPropio, false);
    m_rechazoExterno = false;
    // Another window (the waiting list) pressing "Nueva Factura" never drops
    // a sale being entered without asking; a stored sale is no such sale.
    if (!propio && !m_guardada) {
        try {
            if (m_buffers.cuentaLineas() > 0 &&
                Mensajes::MsgBox(
                    QStringLiteral(
                        "La factura en curso tiene productos sin facturar. ¿Desea descartarla?"),
                    Mensajes::vbQuestion + Mensajes::vbYesNo,
                    QStringLiteral("Facturación")) != Mensajes::vbYes) {
                m_rechazoExterno = true;
                return;
            }
        } catch (const DbError &e) {
            fallo(e);
            return;
        }
    }

    for (QWidget *w : std::initializer_list<QWidget *>{
             Frame4->Text2, Frame4->Combo2, boton_vista_previa, Command3, m_cobro->modoPago(),
             Text_codigo, m_cobro->efectivo(), Text_descuento, boton_cotizaciones,
             Boton_buscarctaporcobrar})
        w->setEnabled(true);
    m_guardada = false;
    for (QLineEdit *e : Text_Datos) {
        e->clear();
        e->setEnabled(true);
    }
    sesion().Id_Mascota = 0;
    Desde_FPC = 0;
    m_guarda->olvidarAnexo();
    // The counter as last read on this workstation; the number is taken for
    // good when the sale is accepted.
    int numero = 0;
    Recordset &contador = *rs(QStringLiteral("rs_nu_factura"));
    if (contador.isOpen() && !contador.eof() && !contador.bof())
        numero = contador.field(QStringLiteral("numero")).toInt();
    Label_NuFactura->setText(QString::number(numero + 1));
    Texto_Modo_Pago.clear();
    Text_codigo->clear();
    Text_codigo->setFocus(Qt::OtherFocusReason);
    // The sale reads its customer, animal and products by key as it stands
    // now; the shared copies are re-read by whoever reads them next.
    for (const char *t :
         {"mascotas", "propietarios", "libro_ventas", "productos", "categoria", "ventas"})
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
    boton_cobrar->setEnabled(true);
    Llenar_datagrip();
    Limpiar();
    Command2->setEnabled(true);
    TOTALIZAR();
}

void Form_venta::borrarConsumo()
{
    if (Mensajes::MsgBox(QStringLiteral(" Esta usted seguro de borrar el consumo actual "),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("Eliminacion de Venta")) != Mensajes::vbYes)
        return;
    // The payments, the number and the price level stay.
    try {
        m_buffers.vaciarLineas();
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    Desde_FPC = 0;
    boton_cobrar->setEnabled(true);
    Llenar_datagrip();
    Limpiar();
    Command2->setEnabled(true);
    TOTALIZAR();
}

void Form_venta::Llenar_Pagos()
{
    m_cobro->Llenar_Pagos();
}

void Form_venta::marcarPestanas(bool lineas)
{
    pintarPestana(Label_ff, lineas ? pestanaOscura : pestanaClara);
    pintarPestana(Label11, lineas ? pestanaClara : pestanaOscura);
}

void Form_venta::mostrarProveedoresServicio()
{
    DataGrid1->hide();
    DataGrid_PS->show();
    marcarPestanas(false);
    try {
        m_proveedoresServicio->bind(m_buffers.servicios().abrir());
    } catch (const DbError &e) {
        fallo(e);
    }
    QList<FormatoColumna> formato{{3, QStringLiteral(" CANTIDAD "), 1500, {}},
                                  {4, QStringLiteral(" COD PRODUCTO "), 2500, {}},
                                  {6, QStringLiteral(" A PAGAR "), 1500, {}},
                                  {7, QStringLiteral(" COD USUARIO "), 1500, {}}};
    for (int c : {0, 1, 2, 5, 8, 9})
        formato.append({c, QString(), 0, {}});
    FormatoGrid::aplicar(*m_proveedoresServicio, *DataGrid_PS, formato);
}

void Form_venta::mostrarLineas()
{
    DataGrid_PS->hide();
    DataGrid1->show();
    marcarPestanas(true);
}

void Form_venta::mostrarReporte(const QString &ventana)
{
    auto *visor = qobject_cast<ReportViewerWindow *>(WindowRegistry::load(ventana));
    if (!visor)
        return;
    QString texto;
    int numero = m_ultimaFactura;
    visor->PasarParametros(texto, numero);
    WindowRegistry::show(ventana);
}

bool Form_venta::eventFilter(QObject *watched, QEvent *event)
try {
    const auto tipo = event->type();
    if (watched == boton_nuevo && tipo == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(event);
        m_clicPropio =
            m->button() == Qt::LeftButton && boton_nuevo->rect().contains(m->position().toPoint());
    } else if (watched == Label_ff || watched == Label11) {
        auto *l = static_cast<QLabel *>(watched);
        if (tipo == QEvent::MouseButtonPress && l == Label_ff) {
            Label_ff->setFrameStyle(QFrame::Box | QFrame::Plain); // pressed look
        } else if (tipo == QEvent::MouseButtonRelease) {
            Label_ff->setFrameStyle(QFrame::NoFrame);
            if (l->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
                if (l == Label11)
                    mostrarProveedoresServicio();
                else
                    mostrarLineas();
            }
            return true;
        }
    }
    return Formulario_Documento::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void Form_venta::cerrarVentaGuardada()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_cobro->efectivo(), boton_cobrar, boton_vista_previa, Frame4->Text2, Frame4->Combo2,
             Command1, Boton_mover, Text_codigo, Command3, boton_cotizaciones,
             Boton_buscarctaporcobrar})
        w->setEnabled(false);
}

// --- Acceptance -----------------------------------------------------------

void Form_venta::aceptar()
{
    if (m_guardada)
        return; // a stored sale is never stored twice
    const QString tituloVerificacion = QStringLiteral("Verificación de la Información");
    const auto noGuardada = [&](const DbError &e) {
        Mensajes::MsgBox(QStringLiteral("La factura no fue guardada: ") + e.description(),
                         Mensajes::vbCritical, tituloVerificacion);
    };

    // A rate changed since the charge frame showed: the sale is taxed again
    // and shown to the clerk, not stored at the old one.
    const std::optional<int> retasadas = retasarMostrando();
    if (!retasadas)
        return;
    if (*retasadas > 0) {
        m_cobro->abrir();
        return;
    }
    AceptacionVenta::Entrada entrada;
    bool fiscal = false;
    try {
        m_buffers.llenarEntrada(entrada);
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    if (entrada.lineas.isEmpty()) {
        sinLineas({});
        return;
    }
    entrada.cliente = m_cliente->cliente();
    entrada.agrupar = m_cobro->agrupar();
    entrada.idUsuario = sesion().Id_Usuario;
    entrada.tipoPrecio = Tipo_Precio;
    entrada.porIva = Por_Iva;
    AceptacionVenta venta(entrada);
    // The labels show what is stored.
    TOTALIZAR();

    if (venta.faltaMascota()) {
        Mensajes::MsgBox(QStringLiteral("Debe seleccionar una mascota para esta factura"),
                         Mensajes::vbCritical, tituloVerificacion);
        return;
    }
    // The total of the lines as they stand now, not the one copied at "Cobrar".
    if (!venta.pagosCubren()) {
        Mensajes::MsgBox(QStringLiteral("Los pagos no cubren el total de la factura"),
                         Mensajes::vbCritical, tituloVerificacion);
        return;
    }
    // The fiscal switch as it stands now on the server.
    try {
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
        Recordset &configuracion = *rs(QStringLiteral("rs_configuracion"));
        fiscal = configuracion.isOpen() && !configuracion.eof() && !configuracion.bof() &&
                 configuracion.field(QStringLiteral("fiscal")).toInt() == 1;
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    if (fiscal) {
        // Before any row: a document the printer could not total is never stored.
        if (!venta.cabeEnImpresora()) {
            Mensajes::MsgBox(
                QStringLiteral("El documento excede el monto que admite la impresora fiscal"),
                Mensajes::vbCritical, tituloVerificacion);
            return;
        }
        if (const auto producto = venta.noImprimible()) {
            Mensajes::MsgBox(QStringLiteral("El producto ") + *producto +
                                 QStringLiteral(" no puede enviarse a la impresora fiscal"),
                             Mensajes::vbCritical, tituloVerificacion);
            return;
        }
        // The printer taxes at its own rate: an invoice it would print with
        // another VAT than the stored one is not stored.
        try {
            if (!Modulo_Fiscal::tasaConcuerda(QStringLiteral("la factura no fue guardada"),
                                              venta.tasasDeLineas()))
                return;
        } catch (const DbError &e) {
            noGuardada(e);
            return;
        }
    }

    int n = 0;
    try {
        n = venta.guardar(fiscal);
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    m_guardada = true;
    m_ultimaFactura = n;
    try {
        m_buffers.ponerAceptada(venta, n, m_cliente->cliente(), m_cobro->numeroCheque(),
                                m_cobro->bancoCheque(), m_producto.garantia, Por_Iva);
    } catch (const DbError &e) {
        // The invoice is stored on the server; only this workstation's copy
        // of it did not follow.
        fallo(e);
    }
    Llenar_Pagos();
    try {
        Modulo_Abrir::Abrir(QStringLiteral("nu_factura"));
    } catch (const DbError &e) {
        fallo(e); // the sale is stored; the workstation's copy is read again later
    }
    for (const char *t : {"propietarios", "productos"})
        Modulo_Abrir::abrirAlUsar(QLatin1String(t));

    // The window of a stored sale: it takes no more lines or payments.
    Command2->setEnabled(true);
    m_cobro->botonAceptar()->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame5->hide();
    Limpiar();
    m_cobro->efectivo()->clear();
    cerrarVentaGuardada();
    Desde_FPC = 0;
    Label_NuFactura->setText(QString::number(n));
    m_cobro->olvidarCheque();

    if (fiscal)
        venta.imprimir(n);
    mostrarReporte(QStringLiteral("Form_factura"));
}

void Form_venta::Bloquear()
{
    Formulario_Documento::Bloquear();
    m_cobro->modoPago()->setEnabled(false);
}
