#include "Form_venta.h"

#include "AceptacionVenta.h"

#include "Boton_Imagen.h"
#include "BusquedaClientes.h"
#include "Busqueda_Procedimiento.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Linea_Documento.h"
#include "Marco_Guardar.h"
#include "Marcos.h"
#include "MDI_ppal.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "Modulo_SoloNumeros.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "ReportViewerWindow.h"
#include "Teclas.h"
#include "Transaccion.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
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

QStringList criteriosCliente()
{
    return {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")};
}

QTableView *reja(QWidget *parent, const QString &name, QAbstractItemModel *modelo, int x, int y,
                 int w, int h)
{
    QTableView *g = Busquedas::nuevaReja(parent, name, modelo);
    g->setGeometry(x, y, w, h);
    return g;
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
    : Formulario_Documento(configuracion(), parent),
      m_servicios(QStringLiteral("temp_servicios_proveedores"), Modulo_Abrir::Conexion_Local,
                  QStringLiteral("ventana"), nombreVentana, QStringLiteral("id_temp_servicio")),
      m_pagos(QStringLiteral("temp_pagos"), Modulo_Abrir::Conexion_Local, QString(), nombreVentana,
              QStringLiteral("id_temp_pago"))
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
    boton_aceptar->setEnabled(false);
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
    DataGrid_PS = reja(f, QStringLiteral("DataGrid_PS"), m_proveedoresServicio, DataGrid1->x(),
                       DataGrid1->y(), DataGrid1->width(), DataGrid1->height());
    DataGrid_PS->hide();
    marcarPestanas(true);

    // The charge frame: customer, payments, acceptance.
    QWidget *c = Frame5;
    Combo_CI =
        crearLista(c, QStringLiteral("Combo_CI"),
              {QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")},
              112, 28, 54);
    auto *image1 = crearBoton(c, QStringLiteral("Image1"), QString(), 510, 24, 32, 32);
    image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    for (QLineEdit *e : Text_Datos)
        e->installEventFilter(this);
    Modulo_SoloNumeros::filtrar(*Text_Datos[0]);

    crearEtiqueta(c, QStringLiteral("Modo de Pago"), 10, 264, 120);
    Combo_modo_de_pago = crearLista(c, QStringLiteral("Combo_modo_de_pago"),
                               {QStringLiteral("Efectivo"), QStringLiteral("Cheque"),
                                QStringLiteral("Tarjeta de Debito"),
                                QStringLiteral("Tarjeta de Credito")},
                               130, 262, 170);
    Combo_modo_de_pago->installEventFilter(this);
    crearEtiqueta(c, QStringLiteral("PAGO"), 320, 264, 60);
    Text_efectivo = crearLinea(c, QStringLiteral("Text_efectivo"), 380, 262, 150);
    Text_efectivo->installEventFilter(this);
    m_pagosGrid = new ModeloGrid(this);
    DataGrid3 = reja(c, QStringLiteral("DataGrid3"), m_pagosGrid, 10, 296, 330, 180);
    crearEtiqueta(c, QStringLiteral("MONTO"), 360, 302, 90);
    Tex_mt = crearLinea(c, QStringLiteral("Tex_mt"), 460, 300, 150);
    crearEtiqueta(c, QStringLiteral("SUBTOTAL"), 360, 334, 90);
    Text_EfectivoFinal = crearLinea(c, QStringLiteral("Text_EfectivoFinal"), 460, 332, 150);
    crearEtiqueta(c, QStringLiteral("VUELTO"), 360, 366, 90);
    Text_vuelto = crearLinea(c, QStringLiteral("Text_vuelto"), 460, 364, 150);
    for (QLineEdit *e : {Text_EfectivoFinal, Tex_mt, Text_vuelto})
        e->setReadOnly(true);
    Text_EfectivoFinal->installEventFilter(this);

    // The cheque and card frames share one place of the charge frame.
    const QRect lugarPago(Twips::aPixeles(480), Twips::aPixeles(720), Twips::aPixeles(9615),
                          Twips::aPixeles(3015));
    Frame2 = crearMarco(c, QStringLiteral("Frame2"), QStringLiteral("DATOS DEL CHEQUE"), lugarPago.x(),
                   lugarPago.y(), lugarPago.width(), lugarPago.height());
    const QStringList cheque{QStringLiteral("Nº de Cheque"), QStringLiteral("Banco"),
                             QStringLiteral("Monto")};
    for (int i = 0; i < 3; ++i) {
        crearEtiqueta(Frame2, cheque[i], 10, 30 + i * 34, 100);
        Text_datos_2 << crearLinea(Frame2, QStringLiteral("Text_datos_2_%1").arg(i), 120,
                                   28 + i * 34, 260);
        Text_datos_2.last()->installEventFilter(this);
    }
    Boton_ProcesarCheque =
        crearBotonTexto(Frame2, QStringLiteral("Boton_ProcesarCheque"), QStringLiteral("ACEPTAR"), 400, 96);
    Boton_ProcesarCheque->setEnabled(false);
    Frame3 = crearMarco(c, QStringLiteral("Frame3"), QStringLiteral("DATOS DE LA TARJETA DE CREDITO"),
                   lugarPago.x(), lugarPago.y(), lugarPago.width(), lugarPago.height());
    crearEtiqueta(Frame3, QStringLiteral("Banco"), 10, 30, 100);
    Text_datos_3 << crearLinea(Frame3, QStringLiteral("Text_datos_3_0"), 120, 28, 260);
    crearEtiqueta(Frame3, QStringLiteral("Monto"), 10, 64, 100);
    Text_datos_3 << crearLinea(Frame3, QStringLiteral("Text_datos_3_1"), 120, 62, 260);
    for (QLineEdit *e : Text_datos_3)
        e->installEventFilter(this);
    crearEtiqueta(Frame3, QStringLiteral("Tipo de tarjeta"), 10, 98, 100);
    Combo1 = crearLista(Frame3, QStringLiteral("Combo1"),
                   {QStringLiteral("Visa"), QStringLiteral("Master Card"), QStringLiteral("Otra")},
                   120, 96, 260);
    Combo1->setCurrentIndex(-1); // no card type until one is chosen
    Boton_TC = crearBotonTexto(Frame3, QStringLiteral("Boton_TC"), QStringLiteral("ACEPTAR"), 400, 96);
    Boton_TC->setEnabled(false);

    Check1 = new QCheckBox(QStringLiteral("Agrupar Materiales y Medicinas"), c);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(10, 520, 280, 22);
    auto *command12 =
        crearBoton(c, QStringLiteral("Command12"),
                   QStringLiteral("Guardar La Factura en cuentas por cobrar"), 420, 510);
    command12->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(command12, &Boton_Imagen::clicked, this, [this] { sellarCliente(); });
    connect(boton_cobrar, &Boton_Imagen::clicked, this, [this] { cobrar(); });
    boton_aceptar =
        crearBotonTexto(c, QStringLiteral("boton_aceptar"), QStringLiteral("ACEPTAR"), 480, 516, 100);
    boton_aceptar->setEnabled(false);
    connect(boton_aceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    auto *command6 =
        crearBotonTexto(c, QStringLiteral("Command6"), QStringLiteral("X"), c->width() - 34, 8, 24, 22);
    connect(command6, &QPushButton::clicked, Frame5, &QWidget::hide);

    connect(Combo_modo_de_pago, &QComboBox::activated, this, [this] { elegirModoPago(); });
    connect(Boton_ProcesarCheque, &QPushButton::clicked, this, [this] { pagoCheque(); });
    connect(Boton_TC, &QPushButton::clicked, this, [this] { pagoTarjeta(); });
    connect(Text_EfectivoFinal, &QLineEdit::textChanged, this, [this] { calcularVuelto(); });
    connect(DataGrid3, &QTableView::clicked, this, [this] { Llenar_Pagos(); });

    // Customer search, within the charge frame.
    Frame_BusquedaCliente = crearMarco(c, QStringLiteral("Frame_BusquedaCliente"),
                                  QStringLiteral("BUSQUEDA"), Twips::aPixeles(240),
                                  Twips::aPixeles(360), Twips::aPixeles(10095), Twips::aPixeles(7995));
    crearEtiqueta(Frame_BusquedaCliente, QStringLiteral("Buscar por"), 10, 28, 90);
    BuscarPor = crearLista(Frame_BusquedaCliente, QStringLiteral("BuscarPor"),
                      {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")},
                      100, 26, 160);
    crearEtiqueta(Frame_BusquedaCliente, QStringLiteral(" Palabra clave"), 280, 28, 100);
    Palabra = crearLinea(Frame_BusquedaCliente, QStringLiteral("Palabra"), 380, 26, 250);
    m_clientes = new ModeloGrid(this);
    RejaConsulta = reja(Frame_BusquedaCliente, QStringLiteral("RejaConsulta"), m_clientes, 10, 62,
                        Frame_BusquedaCliente->width() - 20,
                        Frame_BusquedaCliente->height() - 120);
    auto *atras = crearBoton(Frame_BusquedaCliente, QStringLiteral("Atras"), QString(), 10,
                             Frame_BusquedaCliente->height() - 50, 40, 40);
    atras->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    connect(atras, &Boton_Imagen::clicked, Frame_BusquedaCliente, &QWidget::hide);
    connect(image1, &Boton_Imagen::clicked, this, [this] { abrirBusquedaCliente(); });
    connect(Palabra, &QLineEdit::textChanged, this,
            [this] { buscarClientes(*BuscarPor, *Palabra, *m_clientes, false); });
    connect(RejaConsulta, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente(i); });

    // Animal search.
    Frame_BuscarMascota =
        crearMarco(this, QStringLiteral("Frame_BuscarMascota"), QStringLiteral("BUSQUEDA DE LA MASCOTA"),
              200, 120, Twips::aPixeles(6495), Twips::aPixeles(5475));
    QWidget *mascota = Frame_BuscarMascota;
    crearEtiqueta(mascota, QStringLiteral("Buscar por"), 10, 26, 90);
    Combo_buscamascotar_por =
        crearLista(mascota, QStringLiteral("Combo_buscamascotar_por"),
              {QStringLiteral("Cédula Propietario"), QStringLiteral("Nombre Mascota"),
               QStringLiteral("Chip"), QStringLiteral("Nombre Propietario"),
               QStringLiteral("Apellido Propietario")},
              100, 24, 180);
    crearEtiqueta(mascota, QStringLiteral(" Palabra clave"), 10, 56, 90);
    text_BuscarMascota = crearLinea(mascota, QStringLiteral("text_BuscarMascota"), 100, 54, 200);
    m_mascotas = new ModeloGrid(this);
    DataGrid_mascota = reja(mascota, QStringLiteral("DataGrid_mascota"), m_mascotas, 10, 86,
                            mascota->width() - 20, 200);
    crearEtiqueta(mascota, QStringLiteral("Mascota Seleccionada"), 10, 298, 140);
    Text_Mascota_Seleccionada =
        crearLinea(mascota, QStringLiteral("Text_Mascota_Seleccionada"), 150, 296, 180);
    Text_Mascota_Seleccionada->setReadOnly(true);
    Command5 = crearBoton(mascota, QStringLiteral("Command5"), QString(), 340, 290, 36, 36);
    Command5->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Command5->setEnabled(false);
    auto *image7 =
        crearBoton(mascota, QStringLiteral("Image7"), QString(), mascota->width() - 40, 10, 30, 30);
    image7->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(image7, &Boton_Imagen::clicked, mascota, &QWidget::hide);
    connect(Image6, &Boton_Imagen::clicked, this, [this] { abrirBusquedaMascota(); });
    connect(text_BuscarMascota, &QLineEdit::textChanged, this, [this] { buscarMascotas(); });
    connect(DataGrid_mascota, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirMascota(i); });
    connect(Command5, &Boton_Imagen::clicked, this, [this] { confirmarMascota(); });

    // Provider of a service line.
    Frame_ProveedoreServicios = crearMarco(this, QStringLiteral("Frame_ProveedoreServicios"),
                                      QStringLiteral("BUSQUEDA DEL PROVEEDOR DEL SERVICIO"), 200,
                                      120, Twips::aPixeles(6495), Twips::aPixeles(5475));
    QWidget *p = Frame_ProveedoreServicios;
    crearEtiqueta(p, QStringLiteral("Nombre"), 10, 28, 60);
    Text_Usuarios = crearLinea(p, QStringLiteral("Text_Usuarios"), 80, 26, 250);
    m_usuarios = new ModeloGrid(this);
    DataGrid_Usuarios =
        reja(p, QStringLiteral("DataGrid_Usuarios"), m_usuarios, 10, 58, p->width() - 20, 210);
    crearEtiqueta(p, QStringLiteral("Proveedor Seleccionado"), 10, 284, 150);
    Text_usuarioselc = crearLinea(p, QStringLiteral("Text_usuarioselc"), 160, 282, 200);
    Text_usuarioselc->setReadOnly(true);
    Boton_PS = crearBotonTexto(p, QStringLiteral("Boton_PS"), QStringLiteral("Aceptar"), 370, 281);
    Image_SFPS =
        crearBoton(p, QStringLiteral("Image_SFPS"), QString(), p->width() - 40, 10, 30, 30);
    Image_SFPS->setRelieve(Boton_Imagen::Relieve::Completo);
    Image_SFPS->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    // A taking's provider of a service line: the users by number.
    Frame_ProveedoreServicios2 =
        crearMarco(this, QStringLiteral("Frame_ProveedoreServicios2"),
                   QStringLiteral("PROVEEDORES DEL SERVICIO"), 250, 150, Twips::aPixeles(6615),
                   Twips::aPixeles(6735));
    m_usuarios2 = new ModeloGrid(this);
    DataGrid_Usuarios2 = reja(Frame_ProveedoreServicios2, QStringLiteral("DataGrid_Usuarios2"),
                              m_usuarios2, 10, 30, Frame_ProveedoreServicios2->width() - 20,
                              Frame_ProveedoreServicios2->height() - 40);

    // The pending-invoice list.
    FrameFPCB = crearMarco(this, QStringLiteral("FrameFPCB"),
                           QStringLiteral("BUSQUEDA DE FACTURAS PÒR COBRAR"), Twips::aPixeles(3360),
                           Twips::aPixeles(3480), Twips::aPixeles(8175), Twips::aPixeles(6135));
    crearEtiqueta(FrameFPCB, QStringLiteral("Buscar por"), 10, 28, 80);
    Combo3 = crearLista(FrameFPCB, QStringLiteral("Combo3"), criteriosCliente(), 90, 26, 120);
    crearEtiqueta(FrameFPCB, QStringLiteral(" Palabra clave"), 220, 28, 90);
    // The mode box beside "Modificar", both inside the frame's 545 pixels.
    Text3 = crearLinea(FrameFPCB, QStringLiteral("Text3"), 310, 26, 120);
    auto *command13 = crearBotonTexto(FrameFPCB, QStringLiteral("Command13"),
                                      QStringLiteral("Modificar"), 436, 25, 70);
    Text1 = crearLinea(FrameFPCB, QStringLiteral("Text1"), 510, 26, 26);
    Text1->hide();
    m_facturas = new ModeloGrid(this);
    DataGrid_facturas = reja(FrameFPCB, QStringLiteral("DataGrid_facturas"), m_facturas, 10, 60,
                             FrameFPCB->width() - 20, FrameFPCB->height() - 70);

    // The quotation list.
    Frame_cotizaciones =
        crearMarco(this, QStringLiteral("Frame_cotizaciones"),
                   QStringLiteral("BUSQUEDA DE PRESUPUESTOS"), Twips::aPixeles(4320),
                   Twips::aPixeles(3240), Twips::aPixeles(7815), Twips::aPixeles(5895));
    crearEtiqueta(Frame_cotizaciones, QStringLiteral("Buscar por"), 10, 28, 80);
    Combo4 = crearLista(Frame_cotizaciones, QStringLiteral("Combo4"), criteriosCliente(), 90, 26,
                        120);
    crearEtiqueta(Frame_cotizaciones, QStringLiteral(" Palabra clave"), 220, 28, 90);
    Text4 = crearLinea(Frame_cotizaciones, QStringLiteral("Text4"), 310, 26, 150);
    m_cotizaciones = new ModeloGrid(this);
    DataGrid_cotizaciones =
        reja(Frame_cotizaciones, QStringLiteral("DataGrid_cotizaciones"), m_cotizaciones, 10, 60,
             Frame_cotizaciones->width() - 20, Frame_cotizaciones->height() - 70);

    // The procedure panel: the filtered list shows number and name only.
    Frame_Procedimientos =
        new Busqueda_Procedimiento(Busqueda_Procedimiento::deDocumento(true), this);
    Frame_Procedimientos->hide();

    // The save frame of a pending invoice, with its own customer search.
    Frame_porcobrar = crearMarco(this, QStringLiteral("Frame_porcobrar"),
                                 QStringLiteral("DATOS DEL CLIENTE - FACTURAS POR COBRAR"),
                                 Twips::aPixeles(3360), Twips::aPixeles(3480),
                                 Twips::aPixeles(8415), Twips::aPixeles(6375));
    QWidget *pc = Frame_porcobrar;
    crearEtiqueta(pc, QStringLiteral("Nº de Factura por Cobrar"), 10, 30, 160);
    Text_nfacporcobrar = crearLinea(pc, QStringLiteral("Text_nfacporcobrar"), 180, 28, 100);
    const QStringList datos{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                            QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    for (int i = 0; i < 4; ++i) {
        crearEtiqueta(pc, datos[i], 10, 74 + i * 32, 120);
        Text_Datos_PorCobrar << crearLinea(pc, QStringLiteral("Text_Datos_PorCobrar_%1").arg(i),
                                           140, 72 + i * 32, 330);
        Text_Datos_PorCobrar.last()->installEventFilter(this);
    }
    auto *image3 = crearBoton(pc, QStringLiteral("Image3"), QString(), 480, 66, 36, 36);
    image3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    crearEtiqueta(pc, QStringLiteral("Anexar a Factura"), 10, 210, 120);
    Text_fpc = crearLinea(pc, QStringLiteral("Text_fpc"), 140, 208, 100);
    botonctaporcobrar = crearBotonTexto(pc, QStringLiteral("botonctaporcobrar"),
                                        QStringLiteral("ACEPTAR"), 140, 250, 100);
    Frame_BusquedaCliente2 = crearMarco(pc, QStringLiteral("Frame_BusquedaCliente2"),
                                        QStringLiteral("BUSQUEDA"), Twips::aPixeles(360),
                                        Twips::aPixeles(600), Twips::aPixeles(7695),
                                        Twips::aPixeles(5355));
    QWidget *b2 = Frame_BusquedaCliente2;
    crearEtiqueta(b2, QStringLiteral("Buscar por"), 10, 28, 80);
    BuscarPor2 = crearLista(b2, QStringLiteral("BuscarPor2"), criteriosCliente(), 90, 26, 120);
    crearEtiqueta(b2, QStringLiteral(" Palabra clave"), 220, 28, 90);
    Palabra2 = crearLinea(b2, QStringLiteral("Palabra2"), 310, 26, 170);
    m_clientes2 = new ModeloGrid(this);
    RejaConsulta2 = reja(b2, QStringLiteral("RejaConsulta2"), m_clientes2, 10, 60,
                         b2->width() - 20, b2->height() - 110);
    auto *image4 = crearBoton(b2, QStringLiteral("Image4"), QString(), 10, b2->height() - 46, 40, 40);
    image4->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));

    // Each "X" hides its frame.
    const QList<QPair<QString, QWidget *>> cierres{
        {QStringLiteral("Command8"), FrameFPCB},
        {QStringLiteral("Command9"), Frame_cotizaciones},
        {QStringLiteral("Command10"), Frame_porcobrar},
        {QStringLiteral("Command14"), Frame_ProveedoreServicios2}};
    for (const auto &[name, frame] : cierres) {
        auto *x = crearBotonTexto(frame, name, QStringLiteral("X"), frame->width() - 34, 8, 24, 22);
        connect(x, &QPushButton::clicked, frame, &QWidget::hide);
    }

    connect(Boton_mover, &Boton_Imagen::clicked, this, [this] { preguntarPorCobrar(); });
    connect(botonctaporcobrar, &QPushButton::clicked, this, [this] { guardarPorCobrar(); });
    connect(image3, &Boton_Imagen::clicked, this, [this] { abrirBusquedaCliente2(); });
    connect(image4, &Boton_Imagen::clicked, Frame_BusquedaCliente2, &QWidget::hide);
    connect(Palabra2, &QLineEdit::textChanged, this,
            [this] { buscarClientes(*BuscarPor2, *Palabra2, *m_clientes2, true); });
    connect(RejaConsulta2, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente2(i); });
    connect(Boton_buscarctaporcobrar, &Boton_Imagen::clicked, this, [this] { abrirPorCobrar(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { filtrarPorCobrar(); });
    connect(DataGrid_facturas, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirPorCobrar(i); });
    connect(boton_cotizaciones, &Boton_Imagen::clicked, this, [this] { abrirCotizaciones(); });
    connect(Text4, &QLineEdit::textChanged, this, [this] { filtrarCotizaciones(); });
    connect(DataGrid_cotizaciones, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCotizacion(i); });
    connect(Command3, &Boton_Imagen::clicked, this, [this] { abrirProcedimientos(); });
    connect(Frame_Procedimientos, &Busqueda_Procedimiento::elegido, this,
            [this](qint64 n) { elegirProcedimiento(n); });

    // "Fac": pressed only by the waiting list, through the window registry.
    auto *facturar =
        crearBotonTexto(this, QStringLiteral("Bton_Facturar"), QStringLiteral("Fac"), 0, 0, 40, 24);
    facturar->hide();
    connect(facturar, &QPushButton::clicked, this, [this] { facturarMascota(); });
    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { nuevaFactura(); });
    boton_nuevo->installEventFilter(this);
    connect(Command1, &Boton_Imagen::clicked, this, [this] { borrarConsumo(); });
    connect(boton_imprimir, &Boton_Imagen::clicked, this,
            [this] { mostrarReporte(QStringLiteral("Form_factura")); });
    connect(Command4, &Boton_Imagen::clicked, this,
            [this] { mostrarReporte(QStringLiteral("RPT_Factura_Descriminada")); });
    connect(Image15, &Boton_Imagen::clicked, this, [this] { Llenar_datagrip(); });
    connect(Image8, &Boton_Imagen::clicked, this, [] { MDI_ppal::startCalculator(); });
    connect(Text_Usuarios, &QLineEdit::textChanged, this, [this] { buscarProveedores(); });
    connect(DataGrid_Usuarios, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirProveedor(i); });
    connect(Boton_PS, &QPushButton::clicked, this, [this] { confirmarProveedor(); });
    connect(Image_SFPS, &Boton_Imagen::clicked, Frame_ProveedoreServicios, &QWidget::hide);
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
    QWidget &p = *Frame_ProveedoreServicios;
    p.resize(Twips::aPixeles(6495), Twips::aPixeles(5475));
    Module_centrar::Centrar_Pantalla(p);
    Marcos::mostrar(p);
    Text_Usuarios->setFocus(Qt::OtherFocusReason);
    try {
        m_usuarios->abrir(QStringLiteral("rs_usuarios"), Modulo_Abrir::Conexion,
                          QStringLiteral("SELECT nombre_usuario from usuarios "));
        Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
    } catch (const DbError &e) {
        fallo(e);
    }
    FormatoGrid::aplicar(*m_usuarios, *DataGrid_Usuarios,
                         {{0, QStringLiteral("PROVEEDOR SERVICIO"), 3500, {}}});
}

void Form_venta::buscarProveedores()
{
    try {
        m_usuarios->abrir(
            QStringLiteral("rs_usuarios"), Modulo_Abrir::Conexion,
            QStringLiteral(
                "SELECT nombre_usuario from usuarios where nombre_usuario like ? escape '!'"),
            {Cajas::patronContiene(Text_Usuarios->text())});
        // The grid keeps the list; the shared recordset holds every user again.
        Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
    } catch (const DbError &e) {
        fallo(e);
    }
    FormatoGrid::aplicar(*m_usuarios, *DataGrid_Usuarios,
                         {{0, QStringLiteral("PROVEEDOR SERVICIO"), 3500, {}}});
}

void Form_venta::elegirProveedor(const QModelIndex &index)
{
    const QVariant nombre = m_usuarios->claveDeFila(index);
    if (nombre.isNull())
        return;
    Text_usuarioselc->setText(RecordsetModel::cellText(nombre));
    Boton_PS->setEnabled(true);
    Boton_PS->setFocus(Qt::OtherFocusReason);
}

void Form_venta::confirmarProveedor()
{
    Nombre_Proveedor = Text_usuarioselc->text();
    if (Nombre_Proveedor.isEmpty()) {
        Mensajes::MsgBox(QStringLiteral(" Debe seleccionar un proveedor de servicio"),
                         Mensajes::vbCritical, QStringLiteral("Proveedores de Servicio"));
        return;
    }
    Boton_Procesar->setEnabled(true);
    Frame_ProveedoreServicios->hide();
    Boton_Procesar->setFocus(Qt::OtherFocusReason);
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
    linea.nombre = Text_Datos[1]->text();
    linea.direccion = Text_Datos[2]->text();
    linea.telefono = Text_Datos[3]->text();
    linea.modo_pago = Combo_modo_de_pago->currentText();
    linea.mascota = QStringLiteral("");
}

void Form_venta::antesDeLinea(double u, double q)
{
    m_proveedorUsado = false;
    if (Nombre_Proveedor.isEmpty())
        return;
    // Any line added while a provider is chosen carries the commission row.
    Recordset &usuarios = *rs(QStringLiteral("rs_usuarios"));
    int idUsuario = 0;
    QString tipo;
    double pfijo = 0;
    if (usuarios.isOpen() && usuarios.recordCount() > 0) {
        for (usuarios.moveFirst(); !usuarios.eof(); usuarios.moveNext()) {
            if (usuarios.field(QStringLiteral("nombre_usuario")).toString() != Nombre_Proveedor)
                continue;
            idUsuario = usuarios.field(QStringLiteral("id_usuario")).toInt();
            tipo = textoCampo(usuarios.field(QStringLiteral("tipo")));
            pfijo = usuarios.field(QStringLiteral("pfijo")).toDouble();
            break;
        }
        usuarios.moveFirst();
    }
    if (idUsuario == 0)
        return; // not found: no row, and the name stays chosen
    const double porcentaje = porcentajeProveedor(tipo, pfijo);
    const double facturado = u * q;
    const int mascota = sesion().Id_Mascota >= 1 ? sesion().Id_Mascota : 0;
    m_servicios.agregar(
        {QStringLiteral("nu_factura"), QStringLiteral("fecha"), QStringLiteral("cantidad"),
         QStringLiteral("cod_producto"), QStringLiteral("facturado"), QStringLiteral("apagar"),
         QStringLiteral("id_usuario"), QStringLiteral("idmascota")},
        {Conversiones::enteroInicial(Label_NuFactura->text()), QDate::currentDate(), q,
         m_producto.cod_producto, facturado, porcentaje * facturado / 100, idUsuario, mascota});
    m_proveedorUsado = true;
}

double Form_venta::porcentajeProveedor(const QString &tipo, double pfijo) const
{
    // A type that is none of these earns nothing.
    if (tipo == QLatin1String("FIJO"))
        return pfijo;
    if (tipo == QLatin1String("A"))
        return m_producto.porcentaje;
    if (tipo == QLatin1String("B"))
        return m_producto.porcentajeb;
    if (tipo == QLatin1String("C"))
        return m_producto.porcentajec;
    return 0;
}

void Form_venta::despuesDeLinea()
{
    if (std::exchange(m_proveedorUsado, false)) {
        Nombre_Proveedor.clear();
        m_servicios.reabrir();
    }
}

void Form_venta::nuevaFactura()
{
    const bool propio = std::exchange(m_clicPropio, false);
    m_rechazoExterno = false;
    // Another window (the waiting list) pressing "Nueva Factura" never drops
    // a sale being entered without asking; a stored sale is no such sale.
    if (!propio && !m_guardada) {
        try {
            RecordsetPtr lineas = m_config.buffer.abrir(QStringLiteral("count(*) as n"));
            if (!lineas->eof() && lineas->field(QStringLiteral("n")).toInt() > 0 &&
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
             Frame4->Text2, Frame4->Combo2, boton_vista_previa, Command3, Combo_modo_de_pago,
             Text_codigo, Text_efectivo, Text_descuento, boton_cotizaciones,
             Boton_buscarctaporcobrar})
        w->setEnabled(true);
    m_guardada = false;
    for (QLineEdit *e : Text_Datos) {
        e->clear();
        e->setEnabled(true);
    }
    Tipo_Precio_Cliente = 0;
    sesion().Id_Mascota = 0;
    Desde_FPC = 0;
    // A new sale is never annexed to the last one's pending invoice.
    Text_fpc->clear();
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
        Transaccion t(Modulo_Abrir::Conexion_Local);
        m_config.buffer.vaciar();
        m_servicios.vaciar();
        m_pagos.vaciar();
        t.commit();
    } catch (const DbError &e) {
        fallo(e);
    }
    Text_vuelto->clear();
    Llenar_Pagos();
    boton_cobrar->setEnabled(true);
    Llenar_datagrip();
    Limpiar();
    Command2->setEnabled(true);
    TOTALIZAR();
}

void Form_venta::facturarMascota()
{
    if (std::exchange(m_rechazoExterno, false))
        return; // the sale in progress was kept: its customer and animal too
    const int idMascota = sesion().Id_Mascota;
    try {
        // The owner of an animal whose breed, species and owner rows exist.
        RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        r->open(QStringLiteral("select mascotas.cedulafk,mascotas.nombre from mascotas "
                               "inner join razas on mascotas.idrazafk=razas.idrazapk "
                               "inner join especies on mascotas.idespeciefk=especies.idespeciepk "
                               "inner join propietarios on propietarios.cedulapk=mascotas.cedulafk "
                               "where mascotas.idmascota=?"),
                {idMascota});
        if (r->eof())
            return;
        Cedula_Cliente = textoCampo(r->field(0));
        const QString nombre = textoCampo(r->field(1)); // as it stands now

        if (irAPropietario(Cedula_Cliente)) {
            Tipo_Precio_Cliente = Conversiones::enteroPar(
                Conversiones::numero(m_propietario->tipoPrecio).value_or(0));
            if (Tipo_Precio_Cliente > 1)
                Tipo_Precio = Tipo_Precio_Cliente - 1;
            // Only the first picture is released; the level's is pressed.
            Image_p[0]->setBorderStyle(0);
            if (Tipo_Precio >= 0 && Tipo_Precio <= 3)
                Image_p[Tipo_Precio]->setBorderStyle(1);
            mostrarPropietario(Cedula_Cliente, QStringLiteral(" "));
        }

        // The animal on this window's lines and commission rows, together.
        Transaccion t(Modulo_Abrir::Conexion_Local);
        RecordsetPtr w = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local);
        w->open(QStringLiteral("update temp_venta set mascota=?") + m_config.buffer.donde(),
                QVariantList{nombre} + m_config.buffer.valores());
        w->open(QStringLiteral("update temp_servicios_proveedores set idmascota=?") +
                    m_servicios.donde(),
                QVariantList{idMascota} + m_servicios.valores());
        t.commit();
        m_config.buffer.reabrir();
        m_servicios.reabrir();
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_venta::cobrar()
{
    Frame5->setGeometry(Twips::aPixeles(2640), Twips::aPixeles(840), Twips::aPixeles(10575),
                        Twips::aPixeles(8535));
    Marcos::mostrar(*Frame5);
    Text_Datos[0]->setFocus(Qt::OtherFocusReason);
    Text_Datos[0]->selectAll();
    TOTALIZAR();
    // The amount to pay is copied here only.
    Tex_mt->setText(Label_total->text());
}

QString Form_venta::claveCliente() const
{
    QString clave = Combo_CI->currentText() + QLatin1Char('-') + Text_Datos[0]->text();
    clave.remove(QLatin1Char(' '));
    return clave.toUpper();
}

void Form_venta::sellarCliente()
{
    try {
        RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local);
        r->open(QStringLiteral(
                    "update temp_venta set cedula=?,nombre=?,direccion=?,telefono=?,modo_pago=?") +
                    m_config.buffer.donde(),
                QVariantList{claveCliente(), Text_Datos[1]->text(), Text_Datos[2]->text(),
                             Text_Datos[3]->text(), Combo_modo_de_pago->currentText()} +
                    m_config.buffer.valores());
        m_config.buffer.reabrir();
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_venta::borrarConsumo()
{
    if (Mensajes::MsgBox(QStringLiteral(" Esta usted seguro de borrar el consumo actual "),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("Eliminacion de Venta")) != Mensajes::vbYes)
        return;
    // The payments, the number and the price level stay.
    try {
        Transaccion t(Modulo_Abrir::Conexion_Local);
        m_config.buffer.vaciar();
        m_servicios.vaciar();
        t.commit();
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
        m_proveedoresServicio->bind(m_servicios.abrir());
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
    // Boxes that take the focus colour: the customer block, the mode list and
    // the cheque boxes (the card boxes keep theirs).
    if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && (Text_Datos.contains(w) || Text_datos_2.contains(w) ||
                  Text_Datos_PorCobrar.contains(w) || w == Combo_modo_de_pago))
            FocusChain::paint(w, tipo == QEvent::FocusIn ? Formulario_Maestro::colorFoco
                                                         : Formulario_Maestro::colorNormal);
    }
    if (tipo == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = Teclas::esEnter(k);
        bool consumida = false;
        if (auto *e = qobject_cast<QLineEdit *>(watched)) {
            if (const int i = int(Text_Datos.indexOf(e)); i >= 0)
                teclaCliente(i, k, consumida);
            else if (const int j = int(Text_Datos_PorCobrar.indexOf(e)); j >= 0)
                teclaPorCobrar(j, k, consumida);
            else if (Text_datos_2.contains(e) || Text_datos_3.contains(e))
                teclaPagoMarco(e, k, consumida);
            else if (e == Text_efectivo && enter) {
                pagoEfectivo();
                consumida = true;
            }
        } else if (watched == Combo_modo_de_pago && enter) {
            Text_efectivo->setFocus(Qt::OtherFocusReason);
            consumida = true;
        }
        if (consumida)
            return true;
    }
    if (watched == Text_EfectivoFinal &&
        (tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseButtonDblClick)) {
        Llenar_Pagos();
        return false;
    }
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

// --- Customer block -------------------------------------------------------

void Form_venta::teclaCliente(int i, QKeyEvent *k, bool &consumida)
{
    const bool enter = Teclas::esEnter(k);
    if (!enter) {
        if (k->key() == Qt::Key_Backspace && i > 0 && Text_Datos[i]->text().isEmpty()) {
            FocusChain::focusAndSelect(Text_Datos[i - 1]);
            consumida = true;
        }
        return;
    }
    consumida = true;
    if (i == 0) {
        buscarCliente();
    } else if (i < 3) {
        FocusChain::focusAndSelect(Text_Datos[i + 1]);
    } else {
        Combo_modo_de_pago->setFocus(Qt::OtherFocusReason);
    }
}

bool Form_venta::irAPropietario(const QString &clave)
{
    m_propietario = BusquedaClientes::buscar(clave);
    return m_propietario.has_value();
}

void Form_venta::aplicarNivelCliente()
{
    // An empty or non-numeric level reads 0 and leaves the level in force.
    const qint64 nivel = Conversiones::enteroInicial(m_propietario->tipoPrecio);
    if (nivel > 1)
        Tipo_Precio = int(nivel - 1);
    for (int j = 0; j < 4; ++j)
        Image_p[j]->setBorderStyle(j == Tipo_Precio ? 1 : 0);
}

void Form_venta::mostrarPropietario(const QString &clave, const QString &separador)
{
    const BusquedaClientes::Propietario &p = *m_propietario;
    Combo_CI->setCurrentText(clave.left(1));
    Text_Datos[0]->setText(clave.mid(2));
    Text_Datos[1]->setText(p.nombre + separador + p.apellido);
    Text_Datos[2]->setText(p.direccion);
    Text_Datos[3]->setText(p.telefono);
}

void Form_venta::buscarCliente()
{
    // The key as it stands: no blank removed, no case changed.
    const QString clave = Combo_CI->currentText() + QLatin1Char('-') + Text_Datos[0]->text();
    if (!irAPropietario(clave)) {
        // A new customer: the clerk types the rest; the acceptance adds him.
        FocusChain::focusAndSelect(Text_Datos[1]);
        return;
    }
    aplicarNivelCliente();
    const BusquedaClientes::Propietario &p = *m_propietario;
    Text_Datos[1]->setText(p.nombre + QLatin1Char('-') + p.apellido);
    Text_Datos[2]->setText(p.direccion);
    Text_Datos[3]->setText(p.telefono);
    FocusChain::focusAndSelect(Text_efectivo);
}

void Form_venta::abrirBusquedaCliente()
{
    Frame_BusquedaCliente->setGeometry(Twips::aPixeles(240), Twips::aPixeles(360),
                                       Twips::aPixeles(10095), Twips::aPixeles(7995));
    Marcos::mostrar(*Frame_BusquedaCliente);
    BuscarPor->setFocus(Qt::OtherFocusReason);
}

void Form_venta::buscarClientes(const QComboBox &criterio, const QLineEdit &palabra,
                                ModeloGrid &modelo, bool todosContienen)
{
    const QString c = criterio.currentText();
    const QString texto = palabra.text();
    QString columna;
    QString patron;
    if (c == QStringLiteral("Cédula")) {
        columna = QStringLiteral("cedulapk");
        patron = Cajas::patronContiene(texto);
    } else if (c == QLatin1String("Nombre") || c == QLatin1String("Apellido")) {
        columna = c == QLatin1String("Nombre") ? QStringLiteral("nombre") : QStringLiteral("apellido");
        patron = todosContienen ? Cajas::patronContiene(texto) : Cajas::patronEmpieza(texto);
    } else {
        return;
    }
    try {
        BusquedaClientes::abrir(modelo, columna, patron);
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_venta::elegirCliente(const QModelIndex &index)
{
    // Any cell of a row takes that row's customer.
    const QVariant clave = m_clientes->claveDeFila(index);
    if (clave.isNull() || !irAPropietario(clave.toString()))
        return;
    aplicarNivelCliente();
    mostrarPropietario(clave.toString(), QStringLiteral(" "));
    Frame_BusquedaCliente->hide();
    Combo_modo_de_pago->setFocus(Qt::OtherFocusReason);
}

// --- Payments -------------------------------------------------------------

void Form_venta::elegirModoPago()
{
    const QString modo = Combo_modo_de_pago->currentText();
    const QRect lugar(Twips::aPixeles(480), Twips::aPixeles(720), Twips::aPixeles(9615),
                      Twips::aPixeles(3015));
    if (modo == QLatin1String("Cheque")) {
        Frame2->setGeometry(lugar);
        Marcos::mostrar(*Frame2);
        Boton_ProcesarCheque->setEnabled(true);
        Frame3->hide();
    } else if (modo == QLatin1String("Tarjeta de Credito")) {
        Frame3->setGeometry(lugar);
        Marcos::mostrar(*Frame3);
        Frame2->hide();
        Boton_TC->setEnabled(true);
    } else if (modo == QLatin1String("Efectivo")) {
        Frame2->hide();
        Frame3->hide();
    }
}

void Form_venta::agregarPago(const QVariant &numero, const QString &banco, double monto,
                             const QString &tipoTarjeta, const QString &tipo)
{
    m_pagos.agregar({QStringLiteral("numero"), QStringLiteral("banco"), QStringLiteral("fecha"),
                     QStringLiteral("monto"), QStringLiteral("nu_factura"),
                     QStringLiteral("tipo_tarjeta"), QStringLiteral("tipo"),
                     QStringLiteral("cedula")},
                    {numero, banco, QDate::currentDate(), monto,
                     Conversiones::enteroInicial(Label_NuFactura->text()), tipoTarjeta, tipo,
                     claveCliente()});
    m_pagos.reabrir();
}

void Form_venta::pagoEfectivo()
{
    // Amounts are read as typed: "0,75" is 0.75 and "12.50" is 12.5.
    const double monto = Conversiones::numero(Text_efectivo->text()).value_or(0);
    if (monto <= 0) {
        Text_efectivo->setText(Conversiones::moneda(monto));
        Text_efectivo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString tipo =
        Combo_modo_de_pago->currentText() == QLatin1String("Tarjeta de Debito") ? QStringLiteral("TD")
                                                                                : QStringLiteral("EF");
    try {
        agregarPago(QStringLiteral("0"), QStringLiteral(""), monto, QStringLiteral(""), tipo);
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    Text_efectivo->clear();
    Text_efectivo->setFocus(Qt::OtherFocusReason);
    Combo_modo_de_pago->setCurrentText(QStringLiteral("Efectivo"));
    // Last: the change may move the focus on to "ACEPTAR".
    Llenar_Pagos();
}

void Form_venta::pagoCheque()
{
    const QString numero = Text_datos_2[0]->text();
    const QString banco = Text_datos_2[1]->text();
    const double monto = Conversiones::numero(Text_datos_2[2]->text()).value_or(0);
    try {
        agregarPago(numero, banco, monto, QStringLiteral(""), QStringLiteral("CH"));
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    // The last cheque's number and bank go on the lines at acceptance.
    Numero_Cheque = numero;
    Banco_Cheque = banco;
    Text_datos_2[0]->clear();
    Text_datos_2[1]->clear();
    Boton_ProcesarCheque->setEnabled(false);
    Llenar_datagrip();
    Frame2->hide();
    Text_efectivo->setFocus(Qt::OtherFocusReason);
    Combo_modo_de_pago->setCurrentText(QStringLiteral("Efectivo"));
    Llenar_Pagos();
}

void Form_venta::pagoTarjeta()
{
    const QString banco = Text_datos_3[0]->text();
    const double monto = Conversiones::numero(Text_datos_3[1]->text()).value_or(0);
    try {
        // No card number is asked for or kept.
        const QString tipo = Combo1->currentIndex() < 0 ? QStringLiteral("") : Combo1->currentText();
        agregarPago(QVariant(), banco, monto, tipo, QStringLiteral("TC"));
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    Text_datos_3[0]->clear();
    Text_datos_3[1]->clear();
    Boton_TC->setEnabled(false);
    Frame3->hide();
    Text_efectivo->setFocus(Qt::OtherFocusReason);
    Combo_modo_de_pago->setCurrentText(QStringLiteral("Efectivo"));
    Llenar_Pagos();
}

void Form_venta::teclaPagoMarco(QLineEdit *caja, QKeyEvent *k, bool &consumida)
{
    const bool esCheque = Text_datos_2.contains(caja);
    const QList<QLineEdit *> &cajas = esCheque ? Text_datos_2 : Text_datos_3;
    const int i = int(cajas.indexOf(caja));
    const bool enter = Teclas::esEnter(k);
    if (!enter) {
        if (k->key() == Qt::Key_Backspace && i > 0 && caja->text().isEmpty()) {
            FocusChain::focusAndSelect(cajas[i - 1]);
            consumida = true;
        }
        return;
    }
    consumida = true;
    if (i < cajas.size() - 1) {
        FocusChain::focusAndSelect(cajas[i + 1]);
        return;
    }
    // The amount shown back in the currency format; a text that is no
    // number stays as typed.
    if (const auto monto = Conversiones::numero(caja->text()))
        caja->setText(Conversiones::moneda(*monto));
    (esCheque ? Boton_ProcesarCheque : Boton_TC)->setFocus(Qt::OtherFocusReason);
}

void Form_venta::Llenar_Pagos()
{
    QVariant suma;
    try {
        RecordsetPtr pagos = m_pagos.abrir();
        m_pagosGrid->bind(pagos);
        QList<FormatoColumna> formato;
        const QStringList columnas = pagos->columnNames();
        for (int i = 0; i < columnas.size(); ++i) {
            if (columnas[i] == QLatin1String("monto"))
                formato.append({i, QStringLiteral(" MONTO "), 2200, derecha});
            else if (columnas[i] == QLatin1String("tipo"))
                formato.append({i, QStringLiteral(" TIPO "), 1500, centro});
            else
                formato.append({i, QString(), 0, {}});
        }
        FormatoGrid::aplicar(*m_pagosGrid, *DataGrid3, formato);
        RecordsetPtr total = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local);
        total->open(QStringLiteral("select sum(monto) as total from temp_pagos"));
        if (!total->eof())
            suma = total->field(QStringLiteral("total"));
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    Text_EfectivoFinal->setText(suma.isNull() ? QString() : Conversiones::moneda(suma.toDouble()));
}

void Form_venta::calcularVuelto()
{
    // Nothing to compare until both amounts are shown.
    const auto total = Conversiones::numero(Tex_mt->text());
    const auto pagado = Conversiones::numero(Text_EfectivoFinal->text());
    if (!total || !pagado)
        return;
    const double vuelto = *pagado - *total;
    if (vuelto < 0) {
        Text_vuelto->clear();
        FocusChain::focusAndSelect(Text_efectivo);
        return;
    }
    Text_vuelto->setText(Conversiones::moneda(vuelto));
    boton_aceptar->setEnabled(true);
    boton_aceptar->setFocus(Qt::OtherFocusReason);
}

// --- Animal ---------------------------------------------------------------

void Form_venta::abrirBusquedaMascota()
{
    Frame_BuscarMascota->resize(Twips::aPixeles(6495), Twips::aPixeles(5475));
    Module_centrar::Centrar_Pantalla(*Frame_BuscarMascota);
    Marcos::mostrar(*Frame_BuscarMascota);
    Combo_buscamascotar_por->setFocus(Qt::OtherFocusReason);
}

void Form_venta::buscarMascotas()
{
    static const QList<QPair<QString, QString>> criterios{
        {QStringLiteral("Cédula Propietario"), QStringLiteral("mascotas.cedulafk")},
        {QStringLiteral("Nombre Mascota"), QStringLiteral("mascotas.nombre")},
        {QStringLiteral("Chip"), QStringLiteral("mascotas.chip")},
        {QStringLiteral("Nombre Propietario"), QStringLiteral("propietarios.nombre")},
        {QStringLiteral("Apellido Propietario"), QStringLiteral("propietarios.apellido")}};
    QString columna;
    for (const auto &[criterio, c] : criterios)
        if (criterio == Combo_buscamascotar_por->currentText())
            columna = c;
    if (columna.isEmpty())
        return;
    try {
        m_mascotas->abrir(
            QStringLiteral("rs_general"), Modulo_Abrir::Conexion,
            QStringLiteral("select mascotas.idmascota AS ID, mascotas.nombre AS MASCOTA, "
                           "propietarios.nombre AS PROPIETARIO, propietarios.apellido AS APELLIDO "
                           "from propietarios inner join mascotas on "
                           "propietarios.cedulapk=mascotas.cedulafk where ") +
                columna + QStringLiteral(" like ? escape '!'"),
            {Cajas::patronContiene(text_BuscarMascota->text())});
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_venta::elegirMascota(const QModelIndex &index)
{
    // Any cell of a row takes that row's animal, by its ID.
    const QVariant id = m_mascotas->claveDeFila(index);
    if (id.isNull())
        return;
    Id_Mascota_Seleccionada = id.toInt();
    try {
        // The animal as it stands now, by its key: one removed since the
        // search is not taken.
        RecordsetPtr m = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        m->open(QStringLiteral("select nombre,cedulafk from mascotas where idmascota=?"),
                {Id_Mascota_Seleccionada});
        if (m->eof())
            return;
        Text_Mascota_Seleccionada->setText(textoCampo(m->field(0)));
        Cedula_Cliente = textoCampo(m->field(1));
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    Command5->setEnabled(true);
    Command5->setFocus(Qt::OtherFocusReason);
}

void Form_venta::confirmarMascota()
{
    try {
        Transaccion t(Modulo_Abrir::Conexion_Local);
        RecordsetPtr w = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local);
        w->open(QStringLiteral("update temp_venta set mascota=?") + m_config.buffer.donde(),
                QVariantList{Text_Mascota_Seleccionada->text()} + m_config.buffer.valores());
        w->open(QStringLiteral("update temp_servicios_proveedores set idmascota=?") +
                    m_servicios.donde(),
                QVariantList{Id_Mascota_Seleccionada} + m_servicios.valores());
        t.commit();
        m_config.buffer.reabrir();
        m_servicios.reabrir();
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    // The owner becomes the customer; the price level stays.
    if (irAPropietario(Cedula_Cliente))
        mostrarPropietario(Cedula_Cliente, QStringLiteral(" "));
    Frame_BuscarMascota->hide();
    Command5->setEnabled(false);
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

    AceptacionVenta::Entrada entrada;
    bool fiscal = false;
    try {
        RecordsetPtr lineas = m_config.buffer.abrir();
        for (; !lineas->eof(); lineas->moveNext()) {
            const auto d = [&](const char *c) { return lineas->field(QLatin1String(c)).toDouble(); };
            const auto t = [&](const char *c) { return textoCampo(lineas->field(QLatin1String(c))); };
            AceptacionVenta::Linea l;
            l.cod_producto = t("cod_producto");
            l.descripcion = t("descripcion");
            l.nombre_producto = t("nombre_producto");
            l.categoria = t("categoria");
            l.precio = d("precio");
            l.cantidad = d("cantidad");
            l.subtotal = d("subtotal");
            l.costo = d("costo");
            l.iva_ind2 = d("iva_ind2");
            l.base = d("base");
            l.pendiente = lineas->field(QStringLiteral("nu_facturaporcobrar")).toInt();
            if (l.pendiente >= 1)
                entrada.desdeFpc = true;
            entrada.lineas << l;
        }
        RecordsetPtr pagos = m_pagos.abrir();
        for (; !pagos->eof(); pagos->moveNext())
            entrada.pagos << AceptacionVenta::Pago{
                pagos->field(QStringLiteral("numero")),
                textoCampo(pagos->field(QStringLiteral("banco"))),
                textoCampo(pagos->field(QStringLiteral("tipo_tarjeta"))),
                textoCampo(pagos->field(QStringLiteral("tipo"))),
                pagos->field(QStringLiteral("monto")).toDouble()};
        RecordsetPtr servicios = m_servicios.abrir();
        for (; !servicios->eof(); servicios->moveNext()) {
            const auto f = [&](const char *c) { return servicios->field(QLatin1String(c)); };
            entrada.servicios << AceptacionVenta::Servicio{
                f("fecha"),           f("cantidad").toDouble(),     f("facturado").toDouble(),
                f("apagar").toDouble(), textoCampo(f("cod_producto")), f("id_usuario").toInt(),
                f("idmascota").toInt()};
        }
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    if (entrada.lineas.isEmpty()) {
        sinLineas({});
        return;
    }
    entrada.cliente = {claveCliente(), Text_Datos[1]->text(), Text_Datos[2]->text(),
                       Text_Datos[3]->text()};
    entrada.agrupar = Check1->isChecked();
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
        if (const auto producto = venta.noImprimible()) {
            Mensajes::MsgBox(QStringLiteral("El producto ") + *producto +
                                 QStringLiteral(" no puede enviarse a la impresora fiscal"),
                             Mensajes::vbCritical, tituloVerificacion);
            return;
        }
        // The printer taxes at its own rate: an invoice it would print with
        // another VAT than the stored one is not stored.
        try {
            if (!Modulo_Fiscal::tasaConcuerda(QStringLiteral("la factura no fue guardada")))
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
    ponerAceptadaEnBuffers(venta, n);
    try {
        Modulo_Abrir::Abrir(QStringLiteral("nu_factura"));
    } catch (const DbError &e) {
        fallo(e); // the sale is stored; the workstation's copy is read again later
    }
    for (const char *t : {"propietarios", "productos"})
        Modulo_Abrir::abrirAlUsar(QLatin1String(t));

    // The window of a stored sale: it takes no more lines or payments.
    Command2->setEnabled(true);
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame5->hide();
    Limpiar();
    Text_efectivo->clear();
    cerrarVentaGuardada();
    Desde_FPC = 0;
    Label_NuFactura->setText(QString::number(n));
    Numero_Cheque = QStringLiteral("0");
    Banco_Cheque.clear();

    if (fiscal)
        venta.imprimir(n);
    mostrarReporte(QStringLiteral("Form_factura"));
}

void Form_venta::Bloquear()
{
    Formulario_Documento::Bloquear();
    Combo_modo_de_pago->setEnabled(false);
}

void Form_venta::ponerAceptadaEnBuffers(const AceptacionVenta &venta, int n)
{
    const QString modoPago = venta.textoModoPago();
    const QString clave = claveCliente();
    // Stamped as the header was stored.
    const QVariant sub = venta.subtotal();
    const QVariant iva = venta.iva();
    try {
        Transaccion t(Modulo_Abrir::Conexion_Local);
        RecordsetPtr w = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local);
        // The payments as the server received them.
        m_pagos.vaciar();
        for (const AceptacionVenta::Pago &p : venta.pagosAGuardar())
            m_pagos.agregar({QStringLiteral("numero"), QStringLiteral("banco"),
                             QStringLiteral("fecha"), QStringLiteral("monto"),
                             QStringLiteral("nu_factura"), QStringLiteral("tipo_tarjeta"),
                             QStringLiteral("tipo"), QStringLiteral("cedula")},
                            {p.numero, p.banco, QDate::currentDate(), p.monto, n, p.tipo_tarjeta,
                             p.tipo, clave});
        w->open(QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,telefono=?,"
                               "modo_pago=?,numero_cheque=?,banco=?,sub_final=?,iva_final=?,"
                               "cpago='Contado',nu_factura=?") +
                    m_config.buffer.donde(),
                QVariantList{clave, Text_Datos[1]->text(), Text_Datos[2]->text(),
                             Text_Datos[3]->text(), modoPago, Numero_Cheque, Banco_Cheque, sub,
                             iva, n} +
                    m_config.buffer.valores());
        w->open(QStringLiteral("update temp_servicios_proveedores set nu_factura=?") +
                    m_servicios.donde(),
                QVariantList{n} + m_servicios.valores());
        const QList<AceptacionVenta::Grupo> grupos = venta.grupos();
        if (!grupos.isEmpty()) {
            // The grouped lines leave the buffer; their groups take their place.
            RecordsetPtr ultima = m_config.buffer.abrir();
            ultima->moveLast();
            const QString categoria = textoCampo(ultima->field(QStringLiteral("categoria")));
            w->open(QStringLiteral("delete from temp_venta") + m_config.buffer.donde() +
                        QStringLiteral(" and binary categoria=?"),
                    m_config.buffer.valores() + QVariantList{AceptacionVenta::categoriaAgrupada});
            for (const AceptacionVenta::Grupo &g : grupos) {
                Linea_Documento l;
                l.nu_factura = n;
                l.cedula = clave;
                l.nombre = Text_Datos[1]->text();
                l.direccion = Text_Datos[2]->text();
                l.telefono = Text_Datos[3]->text();
                l.precio = g.monto;
                l.cod_producto = QStringLiteral("4");
                l.descripcion = AceptacionVenta::categoriaAgrupada;
                l.nombre_producto = AceptacionVenta::categoriaAgrupada;
                l.modo_pago = modoPago;
                l.categoria = categoria;
                l.iva = Por_Iva;
                l.cantidad = 1;
                l.subtotal = g.monto;
                l.garantia = m_producto.garantia;
                l.costo = 0;
                l.dividirGrupo(g.gravado, g.monto, g.iva_ind2, Por_Iva);
                l.mascota = QStringLiteral("");
                l.sub_final = sub;
                l.iva_final = iva;
                m_config.buffer.agregar(l);
            }
        }
        t.commit();
        m_config.buffer.reabrir();
        m_servicios.reabrir();
    } catch (const DbError &e) {
        // The invoice is stored on the server; only this workstation's copy
        // of it did not follow.
        fallo(e);
    }
    Llenar_Pagos();
}

// --- Pending invoices ------------------------------------------------------

namespace {

const QString tituloPorCobrar = QStringLiteral("FACTURAS POR COBRAR");

// The 24 columns a pending invoice's line keeps of a sale's line.
const QStringList columnasPorCobrar{
    "cedula",      "nombre",          "direccion", "telefono",  "precio",        "cod_producto",
    "descripcion", "nombre_producto", "modo_pago", "categoria", "iva",           "cantidad",
    "subtotal",    "garantia",        "costo",     "cheque",    "numero_cheque", "banco",
    "iva_final",   "sub_final",       "iva_ind",   "iva_ind2",  "exento",        "base"};

// The pending-invoice and quotation lists: number, date, owner's names, key
// and amounts.
const QList<FormatoColumna> formatoLista(const QString &numero)
{
    return {{0, numero, -1, {}},
            {1, QStringLiteral("FECHA"), 1000, {}},
            {2, QStringLiteral("NOMBRE"), 1200, {}},
            {3, QStringLiteral("APELLIDO"), 1000, derecha},
            {4, QStringLiteral("CI/RIF"), 1000, derecha},
            {5, QStringLiteral("SUBTOTAL"), 1000, derecha}};
}

// The column of the owners' lists a criterion names; empty for any other text.
QString columnaCriterio(const QString &criterio, const QString &tablaCabecera)
{
    if (criterio == QStringLiteral("Cédula"))
        return tablaCabecera + QStringLiteral(".cedula");
    if (criterio == QLatin1String("Nombre"))
        return QStringLiteral("propietarios.nombre");
    if (criterio == QLatin1String("Apellido"))
        return QStringLiteral("propietarios.apellido");
    return {};
}

RecordsetPtr ejecutar(const QString &conexion, const QString &sql, const QVariantList &valores)
{
    RecordsetPtr r = Modulo_Abrir::nuevo(conexion);
    r->open(sql, valores);
    return r;
}

} // namespace

void Form_venta::preguntarPorCobrar()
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
        RecordsetPtr r = ejecutar(Modulo_Abrir::Conexion,
                                  QStringLiteral("select coalesce(max(numero), 0) + 1 as codigo "
                                                 "from nu_facturaporcobrar "),
                                  {});
        Text_nfacporcobrar->setText(QString::number(r->field(QStringLiteral("codigo")).toLongLong()));
        Modulo_Abrir::Abrir(QStringLiteral("nu_facturaporcobrar"));
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_venta::teclaPorCobrar(int i, QKeyEvent *k, bool &consumida)
{
    const bool enter = Teclas::esEnter(k);
    if (!enter) {
        if (k->key() == Qt::Key_Backspace && i > 0 && Text_Datos_PorCobrar[i]->text().isEmpty()) {
            FocusChain::focusAndSelect(Text_Datos_PorCobrar[i - 1]);
            consumida = true;
        }
        return;
    }
    consumida = true;
    if (i == 0 && irAPropietario(Text_Datos_PorCobrar[0]->text())) {
        // The customer's name and contact; the price level stays.
        const BusquedaClientes::Propietario &p = *m_propietario;
        Text_Datos_PorCobrar[1]->setText(p.nombre + QLatin1Char(' ') + p.apellido);
        Text_Datos_PorCobrar[2]->setText(p.direccion);
        Text_Datos_PorCobrar[3]->setText(p.telefono);
        botonctaporcobrar->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (i < 3)
        FocusChain::focusAndSelect(Text_Datos_PorCobrar[i + 1]);
}

void Form_venta::abrirBusquedaCliente2()
{
    Frame_BusquedaCliente2->setGeometry(Twips::aPixeles(360), Twips::aPixeles(600),
                                        Twips::aPixeles(7695), Twips::aPixeles(5355));
    Marcos::mostrar(*Frame_BusquedaCliente2);
    FocusChain::focusAndSelect(Palabra2);
}

void Form_venta::elegirCliente2(const QModelIndex &index)
{
    // Any cell of a row takes that row's customer; the price level stays.
    const QVariant clave = m_clientes2->claveDeFila(index);
    if (clave.isNull() || !irAPropietario(clave.toString()))
        return;
    const BusquedaClientes::Propietario &p = *m_propietario;
    Text_Datos_PorCobrar[0]->setText(clave.toString());
    Text_Datos_PorCobrar[1]->setText(p.nombre + QLatin1Char(' ') + p.apellido);
    Text_Datos_PorCobrar[2]->setText(p.direccion);
    Text_Datos_PorCobrar[3]->setText(p.telefono);
    Frame_BusquedaCliente2->hide();
    Text_fpc->setFocus(Qt::OtherFocusReason);
}

void Form_venta::guardarPorCobrar()
{
    if (m_guardada)
        return; // a stored sale is never stored twice
    const QString tituloVerificacion = QStringLiteral("Verificación de la Información");
    const auto noGuardada = [](const DbError &e) {
        Mensajes::MsgBox(QStringLiteral("La factura por cobrar no fue guardada: ") +
                             e.description(),
                         Mensajes::vbCritical, tituloPorCobrar);
    };
    QString clave = Text_Datos_PorCobrar[0]->text();
    clave.remove(QLatin1Char(' '));
    clave = clave.toUpper();
    const QString nombre = Text_Datos_PorCobrar[1]->text();
    const QString direccion = Text_Datos_PorCobrar[2]->text();
    const QString telefono = Text_Datos_PorCobrar[3]->text();
    BufferDocumento::Totales totales;
    try {
        totales = totalizar();
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    if (sinLineas(totales))
        return;
    const double subFinal = totales.subtotal;
    const double ivaFinal = totales.iva;
    const QString vacio = QStringLiteral("");

    Marco_Guardar::Documento d;
    d.mostrado = Conversiones::enteroInicial(Text_nfacporcobrar->text());
    d.textoAnexo = Text_fpc->text();
    d.columnas = columnasPorCobrar;
    d.cabecera = {{QStringLiteral("fecha"), QDate::currentDate()},
                  {QStringLiteral("cedula"), clave},
                  {QStringLiteral("id_usuario"), sesion().Id_Usuario},
                  {QStringLiteral("modo_pago"), vacio},
                  {QStringLiteral("estado"), QStringLiteral("POR COBRAR")}};
    // The lines whose stock this save lowers, and the pending invoices whose
    // lines it moves.
    QList<QPair<QVariant, double>> stock;
    QList<int> movidas;
    QList<QVariantList> servicios;
    try {
        // Stored as the stamp below leaves the buffer.
        const QVariantMap estampa{{QStringLiteral("cedula"), clave},
                                  {QStringLiteral("nombre"), nombre},
                                  {QStringLiteral("direccion"), direccion},
                                  {QStringLiteral("telefono"), telefono},
                                  {QStringLiteral("modo_pago"), vacio},
                                  {QStringLiteral("numero_cheque"), Numero_Cheque},
                                  {QStringLiteral("banco"), Banco_Cheque},
                                  {QStringLiteral("sub_final"), subFinal},
                                  {QStringLiteral("iva_final"), ivaFinal}};
        RecordsetPtr filas = m_config.buffer.abrir();
        for (; !filas->eof(); filas->moveNext()) {
            d.agregarLinea(*filas, estampa);
            const int pendiente = filas->field(QStringLiteral("nu_facturaporcobrar")).toInt();
            if (pendiente >= 1) {
                if (!movidas.contains(pendiente))
                    movidas << pendiente;
            } else {
                stock << qMakePair(filas->field(QStringLiteral("cod_producto")),
                                   filas->field(QStringLiteral("cantidad")).toDouble());
            }
        }
        // The header carries what the labels show and the lines are stamped with.
        d.subtotal = subFinal;
        d.iva = ivaFinal;
        RecordsetPtr comisiones = m_servicios.abrir();
        for (; !comisiones->eof(); comisiones->moveNext()) {
            const auto f = [&](const char *c) { return comisiones->field(QLatin1String(c)); };
            servicios << QVariantList{f("fecha"),     f("cantidad"),   f("cod_producto"),
                                      f("facturado"), f("apagar"),     f("id_usuario"),
                                      f("idmascota")};
            if (movidas.isEmpty() && f("idmascota").toInt() <= 0) {
                Mensajes::MsgBox(QStringLiteral("Debe seleccionar una mascota para esta factura"),
                                 Mensajes::vbCritical, tituloVerificacion);
                return;
            }
        }
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }

    // False when the new number is already a pending invoice's: nothing is
    // then stored.
    const auto escribir = [&] {
        const QString &s = Modulo_Abrir::Conexion;
        Transaccion t(s);
        // The invoice counter's row first, as an acceptance takes it: the
        // saves that lower the stock then follow one another instead of
        // locking the same products in opposite orders (a deadlock).
        ejecutar(s, QStringLiteral("select numero from nu_factura for update"), {});
        // The lines taken from pending invoices move into this one: those
        // invoices go, so that every line is owed once.
        for (const int p : movidas)
            AceptacionVenta::quitarPendiente(s, p);
        if (Marco_Guardar::numeroAnexo(d.textoAnexo) < 1 && d.mostrado >= 1 &&
            !ejecutar(s,
                      QStringLiteral(
                          "select nu_factura from facturas_fpc where nu_factura=? for update"),
                      {d.mostrado})
                 ->eof())
            return false;
        // A new customer; one that exists stays as it is.
        ejecutar(s,
                 QStringLiteral("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                                "direcciont, tlfcasa, ocupacion, notas, tlftrabajo, email, "
                                "telf_cel, status) values (?,?,'',?,'',?,'','','','','','activo') "
                                "on duplicate key update cedulapk=cedulapk"),
                 {clave, nombre, direccion, telefono});
        // The counter's row, for a database that lost it.
        ejecutar(s,
                 QStringLiteral("insert into nu_facturaporcobrar (numero) select 0 from dual "
                                "where not exists (select 1 from nu_facturaporcobrar)"),
                 {});
        Marco_Guardar({QStringLiteral("nu_facturaporcobrar"), QStringLiteral("facturas_fpc"),
                       QStringLiteral("facturasporcobrar"), QStringLiteral("nu_factura")})
            .guardar(s, d);
        // Not yet invoiced: no invoice number is theirs.
        for (const QVariantList &v : servicios)
            ejecutar(s,
                     QStringLiteral("insert into servicios_proveedores (nu_factura, fecha, "
                                    "cantidad, cod_producto, facturado, apagar, id_usuario, "
                                    "idmascota) values (0,?,?,?,?,?,?,?)"),
                     v);
        for (const auto &[codigo, cantidad] : stock)
            ejecutar(s,
                     QStringLiteral("update productos set cantidad=cantidad-? "
                                    "where cod_producto=? and id_tipoproducto=1"),
                     {cantidad, codigo});
        t.commit();
        return true;
    };
    try {
        if (!escribir()) {
            Mensajes::MsgBox(QStringLiteral("Ya existe una factura por cobrar con ese número"),
                             Mensajes::vbCritical, tituloPorCobrar);
            return;
        }
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }

    m_guardada = true;
    try {
        ejecutar(Modulo_Abrir::Conexion_Local,
                 QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,telefono=?,"
                                "modo_pago=?,numero_cheque=?,banco=?,sub_final=?,iva_final=?") +
                     m_config.buffer.donde(),
                 QVariantList{clave, nombre, direccion, telefono, vacio, Numero_Cheque,
                              Banco_Cheque, subFinal, ivaFinal} +
                     m_config.buffer.valores());
        m_config.buffer.reabrir();
    } catch (const DbError &e) {
        fallo(e); // the pending invoice is stored; only the buffer's copy did not follow
    }
    for (const char *t : {"nu_facturaporcobrar", "facturas_fpc", "facturasporcobrar"}) {
        try {
            Modulo_Abrir::Abrir(QLatin1String(t));
        } catch (const DbError &e) {
            fallo(e); // stored; the workstation's copy is read again later
        }
    }
    for (const char *t : {"propietarios", "productos"})
        Modulo_Abrir::abrirAlUsar(QLatin1String(t));
    Numero_Cheque = QStringLiteral("0");
    Banco_Cheque.clear();
    Command2->setEnabled(true);
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame_porcobrar->hide();
    Limpiar();
    Text_fpc->clear();
    Text_efectivo->clear();
    cerrarVentaGuardada();
}

void Form_venta::cerrarVentaGuardada()
{
    // A stored sale takes no more lines or payments until "Nueva Factura".
    for (QWidget *w : std::initializer_list<QWidget *>{
             Text_efectivo, boton_cobrar, boton_vista_previa, Frame4->Text2, Frame4->Combo2,
             Command1, Boton_mover, Text_codigo, Command3, boton_cotizaciones,
             Boton_buscarctaporcobrar})
        w->setEnabled(false);
}

void Form_venta::abrirPorCobrar()
{
    try {
        Modulo_Abrir::Abrir(QStringLiteral("facturasporcobrar"));
        Modulo_Abrir::Abrir(QStringLiteral("facturas_fpc"));
    } catch (const DbError &e) {
        fallo(e);
    }
    Text1->setText(QStringLiteral("0"));
    FrameFPCB->setGeometry(Twips::aPixeles(3360), Twips::aPixeles(3480), Twips::aPixeles(8175),
                           Twips::aPixeles(6135));
    Marcos::mostrar(*FrameFPCB);
    Text3->setFocus(Qt::OtherFocusReason);
    // Every pending invoice of an owner with a surname.
    listarPorCobrar(QStringLiteral("propietarios.apellido"), QString());
}

void Form_venta::filtrarPorCobrar()
{
    const QString columna = columnaCriterio(Combo3->currentText(), QStringLiteral("facturas_fpc"));
    if (columna.isEmpty()) {
        FormatoGrid::aplicar(*m_facturas, *DataGrid_facturas,
                             formatoLista(QStringLiteral("NºFactura")));
        return;
    }
    listarPorCobrar(columna, Text3->text());
}

void Form_venta::listarPorCobrar(const QString &columna, const QString &palabra)
{
    try {
        m_facturas->abrir(
            QStringLiteral("rs_general"), Modulo_Abrir::Conexion,
            QStringLiteral("select facturas_fpc.nu_factura, facturas_fpc.fecha AS FECHA, "
                           "propietarios.nombre AS NOMBRE, propietarios.apellido AS APELLIDO, "
                           "facturas_fpc.cedula, facturas_fpc.subtotal AS SUBTOTAL, "
                           "facturas_fpc.iva AS IVA, facturas_fpc.total AS TOTAL "
                           "from facturas_fpc inner join propietarios "
                           "on propietarios.cedulapk=facturas_fpc.cedula where ") +
                columna +
                QStringLiteral(" like ? escape '!' "
                               "order by facturas_fpc.fecha desc, facturas_fpc.nu_factura desc"),
            {Cajas::patronContiene(palabra)});
    } catch (const DbError &e) {
        fallo(e);
    }
    FormatoGrid::aplicar(*m_facturas, *DataGrid_facturas, formatoLista(QStringLiteral("NºFactura")));
}

void Form_venta::elegirPorCobrar(const QModelIndex &index)
{
    // The row's number, whatever cell was clicked.
    const QVariant clave = m_facturas->claveDeFila(index);
    if (clave.isNull())
        return;
    const qint64 n = Conversiones::enteroInicial(RecordsetModel::cellText(clave));
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return;
    Nu_FPC = int(n);
    if (Conversiones::numero(Text1->text()).value_or(0) == 1)
        verPorCobrar(Nu_FPC);
    else
        tomarPorCobrar(Nu_FPC);
}

void Form_venta::verPorCobrar(int numero)
{
    // Shown only: the sale and its buffer stay as they are.
    try {
        RecordsetPtr r = ejecutar(Modulo_Abrir::Conexion,
                                  QStringLiteral("select precio, descripcion, cantidad from "
                                                 "facturasporcobrar where nu_factura=? "
                                                 "order by id_facturaporcobrar"),
                                  {numero});
        m_lineas->bind(r);
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    FormatoGrid::aplicar(*m_lineas, *DataGrid1,
                         {{0, QStringLiteral(" PRECIO "), 1500, derecha},
                          {1, QStringLiteral(" PRODUCTO "), 4500, {}},
                          {2, QStringLiteral(" CANT "), 800, derecha}});
    TOTALIZAR();
    FrameFPCB->hide();
}

void Form_venta::tomarPorCobrar(int numero)
{
    const QVariant nuFactura = Conversiones::enteroInicial(Label_NuFactura->text());
    int tomadas = 0;
    try {
        // Its lines once: a second time they would be charged twice with
        // their stock lowered once.
        RecordsetPtr ya = ejecutar(Modulo_Abrir::Conexion_Local,
                                   QStringLiteral("select count(*) as n from temp_venta") +
                                       m_config.buffer.donde() +
                                       QStringLiteral(" and nu_facturaporcobrar=?"),
                                   m_config.buffer.valores() + QVariantList{numero});
        if (ya->field(QStringLiteral("n")).toInt() == 0) {
            RecordsetPtr lineas = ejecutar(
                Modulo_Abrir::Conexion,
                QStringLiteral("select %1 from facturasporcobrar where nu_factura=? "
                               "order by id_facturaporcobrar")
                    .arg(columnasPorCobrar.join(',')),
                {numero});
            const QStringList columnas = QStringList{QStringLiteral("nu_factura"),
                                                     QStringLiteral("nu_facturaporcobrar")} +
                                         columnasPorCobrar;
            Transaccion t(Modulo_Abrir::Conexion_Local);
            for (; !lineas->eof(); lineas->moveNext()) {
                QVariantList v{nuFactura, numero};
                for (const QString &c : columnasPorCobrar)
                    v << lineas->field(c);
                m_config.buffer.agregar(columnas, v);
                ++tomadas;
            }
            t.commit();
        }
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (tomadas > 0)
        Desde_FPC = 1;
    m_config.buffer.reabrir();
    TOTALIZAR();
    FrameFPCB->hide();
    Llenar_datagrip();
}

// --- Quotations and procedures taken into a sale -------------------------

void Form_venta::abrirCotizaciones()
{
    Frame_cotizaciones->setGeometry(Twips::aPixeles(4320), Twips::aPixeles(3240),
                                    Twips::aPixeles(7815), Twips::aPixeles(5895));
    Marcos::mostrar(*Frame_cotizaciones);
    Text4->setFocus(Qt::OtherFocusReason);
    try {
        Modulo_Abrir::Abrir(QStringLiteral("cotizaciones"));
        Modulo_Abrir::Abrir(QStringLiteral("cotizaciones_pc"));
    } catch (const DbError &e) {
        fallo(e);
    }
    // Every quotation whose customer is a registered owner.
    listarCotizaciones(QString(), QString());
}

void Form_venta::filtrarCotizaciones()
{
    const QString columna =
        columnaCriterio(Combo4->currentText(), QStringLiteral("cotizaciones_pc"));
    if (columna.isEmpty()) {
        FormatoGrid::aplicar(*m_cotizaciones, *DataGrid_cotizaciones,
                             formatoLista(QStringLiteral("NºCotización")));
        return;
    }
    listarCotizaciones(columna, Text4->text());
}

void Form_venta::listarCotizaciones(const QString &columna, const QString &palabra)
{
    QString sql = QStringLiteral(
        "select cotizaciones_pc.nu_cotizacion, cotizaciones_pc.fecha AS FECHA, "
        "propietarios.nombre AS NOMBRE, propietarios.apellido AS APELLIDO, cotizaciones_pc.cedula, "
        "cotizaciones_pc.subtotal AS SUBTOTAL, cotizaciones_pc.iva AS IVA, "
        "cotizaciones_pc.total AS TOTAL from cotizaciones_pc inner join propietarios "
        "on propietarios.cedulapk=cotizaciones_pc.cedula");
    QVariantList valores;
    if (!columna.isEmpty()) {
        sql += QStringLiteral(" where ") + columna + QStringLiteral(" like ? escape '!'");
        valores << Cajas::patronContiene(palabra);
    }
    sql += QStringLiteral(" order by cotizaciones_pc.nu_cotizacion desc");
    try {
        m_cotizaciones->abrir(QStringLiteral("rs_general"), Modulo_Abrir::Conexion, sql, valores);
    } catch (const DbError &e) {
        fallo(e);
    }
    FormatoGrid::aplicar(*m_cotizaciones, *DataGrid_cotizaciones,
                         formatoLista(QStringLiteral("NºCotización")));
}

void Form_venta::elegirCotizacion(const QModelIndex &index)
{
    // The row's number, whatever cell was clicked.
    const QVariant clave = m_cotizaciones->claveDeFila(index);
    if (!clave.isNull())
        tomarCotizacion(Conversiones::enteroInicial(RecordsetModel::cellText(clave)));
}

void Form_venta::tomarCotizacion(qint64 numero)
{
    const QVariant nuFactura = Conversiones::enteroInicial(Label_NuFactura->text());
    try {
        RecordsetPtr lineas = ejecutar(
            Modulo_Abrir::Conexion,
            QStringLiteral("select %1 from cotizaciones where nu_cotizacion=?")
                .arg(columnasPorCobrar.join(',')),
            {numero});
        RecordsetPtr producto = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        const QStringList columnas = QStringList{QStringLiteral("nu_factura")} + columnasPorCobrar;
        // All its lines or none.
        Transaccion t(Modulo_Abrir::Conexion_Local);
        for (; !lineas->eof(); lineas->moveNext()) {
            const QString codigo = textoCampo(lineas->field(QStringLiteral("cod_producto")));
            const QVariant precio = lineas->field(QStringLiteral("precio"));
            if (precio.isNull())
                throw DbError(-1, QStringLiteral("la línea de ") + codigo +
                                      QStringLiteral(" no tiene precio"));
            // The sale's VAT on a taxed line: charged and booked alike.
            const bool exenta = textoCampo(lineas->field(QStringLiteral("iva_ind"))) ==
                                QLatin1String("(E)");
            QVariantList v{nuFactura};
            for (const QString &c : columnasPorCobrar) {
                if (!exenta && c == QLatin1String("iva"))
                    v << Por_Iva;
                else if (!exenta && c == QLatin1String("iva_ind"))
                    v << Conversiones::general(Por_Iva);
                else if (!exenta && c == QLatin1String("iva_ind2"))
                    v << lineas->field(QStringLiteral("base")).toDouble() * Por_Iva / 100;
                else
                    v << lineas->field(c);
            }
            m_config.buffer.agregar(columnas, v);

            const double cantidad = lineas->field(QStringLiteral("cantidad")).toDouble();
            m_producto.precio = precio.toDouble();
            producto->open(QStringLiteral("select id_tipoproducto, porcentaje, porcentajeb, "
                                          "porcentajec from productos where cod_producto=? "
                                          "limit 1"),
                           {codigo});
            // A product no longer sold is taken as quoted, without a provider.
            if (producto->eof())
                continue;
            m_producto.id_tipoproducto = producto->field(QStringLiteral("id_tipoproducto")).toInt();
            m_producto.porcentaje = producto->field(QStringLiteral("porcentaje")).toDouble();
            m_producto.porcentajeb = producto->field(QStringLiteral("porcentajeb")).toDouble();
            m_producto.porcentajec = producto->field(QStringLiteral("porcentajec")).toDouble();
            if (m_producto.id_tipoproducto == 2)
                pasoProveedor(m_producto.precio, cantidad, codigo,
                              textoCampo(lineas->field(QStringLiteral("nombre_producto"))));
        }
        t.commit();
    } catch (const DbError &e) {
        m_config.buffer.reabrir();
        m_servicios.reabrir();
        Mensajes::MsgBox(QStringLiteral("El presupuesto no pudo agregarse: ") + e.description(),
                         Mensajes::vbCritical, QStringLiteral("VERIFICACIÓN DE LA INFORMACIÓN"));
        return;
    }
    m_config.buffer.reabrir();
    m_servicios.reabrir();
    TOTALIZAR();
    Llenar_datagrip();
    Frame_cotizaciones->hide();
}

void Form_venta::abrirProcedimientos()
{
    try {
        Modulo_Abrir::Abrir(QStringLiteral("procedimientos"));
        Modulo_Abrir::Abrir(QStringLiteral("procedimientos_pc"));
    } catch (const DbError &e) {
        fallo(e);
    }
    Frame_Procedimientos->setGeometry(Twips::aPixeles(3360), Twips::aPixeles(3480),
                                      Twips::aPixeles(8295), Twips::aPixeles(6135));
    Marcos::mostrar(*Frame_Procedimientos);
    Frame_Procedimientos->Text_NProcedimiento->setFocus(Qt::OtherFocusReason);
    Frame_Procedimientos->mostrarTodos();
}

void Form_venta::elegirProcedimiento(qint64 numero)
{
    Boton_mover->setEnabled(true);
    Frame_Procedimientos->hide();
    expandirProcedimiento(numero);
    m_servicios.reabrir();
}

void Form_venta::completarLineaProcedimiento(Linea_Documento &linea)
{
    linea.modo_pago = Combo_modo_de_pago->currentText();
}

void Form_venta::despuesDeLineaProcedimiento(double precio, double q)
{
    if (m_producto.id_tipoproducto == 2)
        pasoProveedor(precio, q, m_producto.cod_producto, m_producto.nombre_producto);
}

void Form_venta::pasoProveedor(double precio, double q, const QString &codigo,
                               const QString &nombreProducto)
{
    QWidget &marco = *Frame_ProveedoreServicios2;
    marco.resize(Twips::aPixeles(6615), Twips::aPixeles(6735));
    Marcos::mostrar(marco);
    // The grid keeps the list; the shared recordset holds every user again.
    m_usuarios2->abrir(QStringLiteral("rs_usuarios"), Modulo_Abrir::Conexion,
                       QStringLiteral("SELECT id_usuario,nombre_usuario from usuarios "));
    Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
    FormatoGrid::aplicar(*m_usuarios2, *DataGrid_Usuarios2,
                         {{0, QStringLiteral("ID USUARIO"), 1300, {}},
                          {1, QStringLiteral("PROVEEDOR SERVICIO"), 3500, {}}});
    // Asked until the answer is a user's number.
    RecordsetPtr usuario = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    qint64 id = 0;
    for (;;) {
        id = Conversiones::enteroInicial(Mensajes::InputBox(
            nombreProducto, QStringLiteral("INGRESE EL ID DEL PROVEEDOR DE SERVICIO")));
        if (id != 0) {
            usuario->open(QStringLiteral("select tipo, pfijo from usuarios where id_usuario=?"),
                          {id});
            if (!usuario->eof())
                break;
        }
        Mensajes::MsgBox(QStringLiteral("DEBE COLOCAR UN ID DE PROVEEDOR"), Mensajes::vbCritical,
                         QStringLiteral("VERIFICACIÓN DE LA INFORMACIÓN"));
    }
    const double porcentaje =
        porcentajeProveedor(textoCampo(usuario->field(QStringLiteral("tipo"))),
                            usuario->field(QStringLiteral("pfijo")).toDouble());
    const double facturado = precio * q;
    m_servicios.agregar(
        {QStringLiteral("nu_factura"), QStringLiteral("fecha"), QStringLiteral("cantidad"),
         QStringLiteral("cod_producto"), QStringLiteral("facturado"), QStringLiteral("apagar"),
         QStringLiteral("id_usuario"), QStringLiteral("idmascota")},
        {Conversiones::enteroInicial(Label_NuFactura->text()), QDate::currentDate(), q, codigo,
         facturado, porcentaje * facturado / 100, id, 0});
    marco.hide();
}
