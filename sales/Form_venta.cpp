#include "Form_venta.h"

#include "AceptacionVenta.h"

#include "Boton_Imagen.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Linea_Documento.h"
#include "MDI_ppal.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Modulo_SoloNumeros.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "ReportViewerWindow.h"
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
    c.tablasCarga = {QStringLiteral("nu_factura"),   QStringLiteral("precios"),
                     QStringLiteral("mascotas"),     QStringLiteral("propietarios"),
                     QStringLiteral("libro_ventas"), QStringLiteral("productos"),
                     QStringLiteral("categoria")};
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

QGroupBox *marco(QWidget *parent, const QString &name, const QString &title, int x, int y, int w,
                 int h)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(name);
    g->setGeometry(x, y, w, h);
    g->setAutoFillBackground(true);
    g->hide();
    return g;
}

QPushButton *boton(QWidget *parent, const QString &name, const QString &text, int x, int y,
                   int w = 90, int h = 26)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    return b;
}

QComboBox *lista(QWidget *parent, const QString &name, const QStringList &items, int x, int y,
                 int w)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setGeometry(x, y, w, 24);
    return c;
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
        lista(c, QStringLiteral("Combo_CI"),
              {QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")},
              112, 28, 54);
    auto *image1 = crearBoton(c, QStringLiteral("Image1"), QString(), 510, 24, 32, 32);
    image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    for (QLineEdit *e : Text_Datos)
        e->installEventFilter(this);
    Modulo_SoloNumeros::filtrar(*Text_Datos[0]);

    crearEtiqueta(c, QStringLiteral("Modo de Pago"), 10, 264, 120);
    Combo_modo_de_pago = lista(c, QStringLiteral("Combo_modo_de_pago"),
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
    Frame2 = marco(c, QStringLiteral("Frame2"), QStringLiteral("DATOS DEL CHEQUE"), lugarPago.x(),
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
        boton(Frame2, QStringLiteral("Boton_ProcesarCheque"), QStringLiteral("ACEPTAR"), 400, 96);
    Boton_ProcesarCheque->setEnabled(false);
    Frame3 = marco(c, QStringLiteral("Frame3"), QStringLiteral("DATOS DE LA TARJETA DE CREDITO"),
                   lugarPago.x(), lugarPago.y(), lugarPago.width(), lugarPago.height());
    crearEtiqueta(Frame3, QStringLiteral("Banco"), 10, 30, 100);
    Text_datos_3 << crearLinea(Frame3, QStringLiteral("Text_datos_3_0"), 120, 28, 260);
    crearEtiqueta(Frame3, QStringLiteral("Monto"), 10, 64, 100);
    Text_datos_3 << crearLinea(Frame3, QStringLiteral("Text_datos_3_1"), 120, 62, 260);
    for (QLineEdit *e : Text_datos_3)
        e->installEventFilter(this);
    crearEtiqueta(Frame3, QStringLiteral("Tipo de tarjeta"), 10, 98, 100);
    Combo1 = lista(Frame3, QStringLiteral("Combo1"),
                   {QStringLiteral("Visa"), QStringLiteral("Master Card"), QStringLiteral("Otra")},
                   120, 96, 260);
    Combo1->setCurrentIndex(-1); // no card type until one is chosen
    Boton_TC = boton(Frame3, QStringLiteral("Boton_TC"), QStringLiteral("ACEPTAR"), 400, 96);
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
        boton(c, QStringLiteral("boton_aceptar"), QStringLiteral("ACEPTAR"), 480, 516, 100);
    boton_aceptar->setEnabled(false);
    connect(boton_aceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    auto *command6 =
        boton(c, QStringLiteral("Command6"), QStringLiteral("X"), c->width() - 34, 8, 24, 22);
    connect(command6, &QPushButton::clicked, Frame5, &QWidget::hide);

    connect(Combo_modo_de_pago, &QComboBox::activated, this, [this] { elegirModoPago(); });
    connect(Boton_ProcesarCheque, &QPushButton::clicked, this, [this] { pagoCheque(); });
    connect(Boton_TC, &QPushButton::clicked, this, [this] { pagoTarjeta(); });
    connect(Text_EfectivoFinal, &QLineEdit::textChanged, this, [this] { calcularVuelto(); });
    connect(DataGrid3, &QTableView::clicked, this, [this] { Llenar_Pagos(); });

    // Customer search, within the charge frame.
    Frame_BusquedaCliente = marco(c, QStringLiteral("Frame_BusquedaCliente"),
                                  QStringLiteral("BUSQUEDA"), Twips::aPixeles(240),
                                  Twips::aPixeles(360), Twips::aPixeles(10095), Twips::aPixeles(7995));
    crearEtiqueta(Frame_BusquedaCliente, QStringLiteral("Buscar por"), 10, 28, 90);
    BuscarPor = lista(Frame_BusquedaCliente, QStringLiteral("BuscarPor"),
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
    connect(Palabra, &QLineEdit::textChanged, this, [this] { buscarClientes(); });
    connect(RejaConsulta, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente(i); });

    // Animal search.
    Frame_BuscarMascota =
        marco(this, QStringLiteral("Frame_BuscarMascota"), QStringLiteral("BUSQUEDA DE LA MASCOTA"),
              200, 120, Twips::aPixeles(6495), Twips::aPixeles(5475));
    QWidget *mascota = Frame_BuscarMascota;
    crearEtiqueta(mascota, QStringLiteral("Buscar por"), 10, 26, 90);
    Combo_buscamascotar_por =
        lista(mascota, QStringLiteral("Combo_buscamascotar_por"),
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
    Frame_ProveedoreServicios = marco(this, QStringLiteral("Frame_ProveedoreServicios"),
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
    Boton_PS = boton(p, QStringLiteral("Boton_PS"), QStringLiteral("Aceptar"), 370, 281);
    Image_SFPS =
        crearBoton(p, QStringLiteral("Image_SFPS"), QString(), p->width() - 40, 10, 30, 30);
    Image_SFPS->setRelieve(Boton_Imagen::Relieve::Completo);
    Image_SFPS->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    auto *proveedores2 = marco(this, QStringLiteral("Frame_ProveedoreServicios2"),
                               QStringLiteral("PROVEEDORES DE SERVICIO"), 250, 150, 420, 320);
    reja(proveedores2, QStringLiteral("DataGrid_Usuarios2"), new ModeloGrid(this), 10, 30, 400,
         280);

    // Pending invoices, quotations, procedures, and the pending-invoice save.
    auto *fpcb = marco(this, QStringLiteral("FrameFPCB"), QStringLiteral("FACTURAS POR COBRAR"),
                       Twips::aPixeles(3360), Twips::aPixeles(3480), Twips::aPixeles(8175),
                       Twips::aPixeles(6135));
    lista(fpcb, QStringLiteral("Combo3"),
          {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")}, 10, 26,
          140);
    crearLinea(fpcb, QStringLiteral("Text3"), 160, 26, 200);
    reja(fpcb, QStringLiteral("DataGrid_facturas"), new ModeloGrid(this), 10, 58,
         fpcb->width() - 20, 300);
    auto *command13 =
        boton(fpcb, QStringLiteral("Command13"), QStringLiteral("Modificar"), 370, 25);
    Text1 = crearLinea(fpcb, QStringLiteral("Text1"), 470, 26, 40);
    Text1->hide();

    auto *cotizaciones = marco(this, QStringLiteral("Frame_cotizaciones"),
                               QStringLiteral("PRESUPUESTOS"), Twips::aPixeles(4320),
                               Twips::aPixeles(3240), Twips::aPixeles(7815), Twips::aPixeles(5895));
    lista(cotizaciones, QStringLiteral("Combo4"),
          {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")}, 10, 26,
          140);
    crearLinea(cotizaciones, QStringLiteral("Text4"), 160, 26, 200);
    reja(cotizaciones, QStringLiteral("DataGrid_cotizaciones"), new ModeloGrid(this), 10, 58,
         cotizaciones->width() - 20, 300);

    auto *procedimientos = marco(
        this, QStringLiteral("Frame_Procedimientos"), QStringLiteral("BUSQUEDA DE PROCEDIMIENTOS"),
        Twips::aPixeles(3360), Twips::aPixeles(3480), Twips::aPixeles(8295), Twips::aPixeles(6135));
    crearEtiqueta(procedimientos, QStringLiteral("Nombre del Procedimiento"), 10, 26, 170);
    crearLinea(procedimientos, QStringLiteral("Text_NProcedimiento"), 180, 24, 200);
    crearEtiqueta(procedimientos, QStringLiteral("Nº de Procedimiento"), 10, 56, 170);
    crearLinea(procedimientos, QStringLiteral("Text_Nu_Procedimiento"), 180, 54, 100);
    reja(procedimientos, QStringLiteral("DataGrid_Procedimientos"), new ModeloGrid(this), 10, 86,
         procedimientos->width() - 20, 300);

    auto *porcobrar = marco(this, QStringLiteral("Frame_porcobrar"),
                            QStringLiteral("FACTURAS POR COBRAR"), 200, 120, 600, 330);
    const QStringList datos{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                            QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    for (int i = 0; i < 4; ++i) {
        crearEtiqueta(porcobrar, datos[i], 10, 60 + i * 30, 100);
        crearLinea(porcobrar, QStringLiteral("Text_Datos_PorCobrar_%1").arg(i), 120, 58 + i * 30,
                   330);
    }
    crearEtiqueta(porcobrar, QStringLiteral("N° de Factura por Cobrar"), 10, 28, 160);
    crearLinea(porcobrar, QStringLiteral("Text_nfacporcobrar"), 170, 26, 100)->setReadOnly(true);
    crearEtiqueta(porcobrar, QStringLiteral("Fecha"), 10, 182, 100);
    crearLinea(porcobrar, QStringLiteral("Text_fpc"), 120, 180, 150);
    auto *image3 = crearBoton(porcobrar, QStringLiteral("Image3"), QString(), 460, 54, 32, 32);
    image3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    boton(porcobrar, QStringLiteral("botonctaporcobrar"), QStringLiteral("Guardar"), 120, 220);
    auto *busqueda2 = marco(porcobrar, QStringLiteral("Frame_BusquedaCliente2"),
                            QStringLiteral("BUSQUEDA DEL CLIENTE"), 10, 20, 580, 300);
    lista(busqueda2, QStringLiteral("BuscarPor2"),
          {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")}, 10, 24,
          140);
    crearLinea(busqueda2, QStringLiteral("Palabra2"), 160, 24, 250);
    reja(busqueda2, QStringLiteral("RejaConsulta2"), new ModeloGrid(this), 10, 56, 560, 200);
    auto *image4 = crearBoton(busqueda2, QStringLiteral("Image4"), QString(), 10, 260, 32, 32);
    image4->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));

    // Each "X" hides its frame.
    const QList<QPair<QString, QWidget *>> cierres{{QStringLiteral("Command8"), fpcb},
                                                   {QStringLiteral("Command9"), cotizaciones},
                                                   {QStringLiteral("Command10"), porcobrar},
                                                   {QStringLiteral("Command11"), procedimientos},
                                                   {QStringLiteral("Command14"), proveedores2}};
    for (const auto &[name, frame] : cierres) {
        auto *x = boton(frame, name, QStringLiteral("X"), frame->width() - 34, 8, 24, 22);
        connect(x, &QPushButton::clicked, frame, &QWidget::hide);
    }

    // "Fac": pressed only by the waiting list, through the window registry.
    auto *facturar =
        boton(this, QStringLiteral("Bton_Facturar"), QStringLiteral("Fac"), 0, 0, 40, 24);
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
        // "1" arms the pick of the pending-invoice list, shown in yellow.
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
    p.show();
    p.raise();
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
    double porcentaje = 0;
    if (tipo == QLatin1String("FIJO"))
        porcentaje = pfijo;
    else if (tipo == QLatin1String("A"))
        porcentaje = m_producto.porcentaje;
    else if (tipo == QLatin1String("B"))
        porcentaje = m_producto.porcentajeb;
    else if (tipo == QLatin1String("C"))
        porcentaje = m_producto.porcentajec;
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
    if (!propio && !m_aceptada) {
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
    m_aceptada = false;
    for (QLineEdit *e : Text_Datos) {
        e->clear();
        e->setEnabled(true);
    }
    Tipo_Precio_Cliente = 0;
    sesion().Id_Mascota = 0;
    Desde_FPC = 0;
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
    try {
        for (const char *t :
             {"mascotas", "propietarios", "libro_ventas", "productos", "categoria", "ventas"})
            Modulo_Abrir::Abrir(QLatin1String(t));
    } catch (const DbError &e) {
        fallo(e);
    }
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
        r->open(QStringLiteral("select mascotas.cedulafk from mascotas "
                               "inner join razas on mascotas.idrazafk=razas.idrazapk "
                               "inner join especies on mascotas.idespeciefk=especies.idespeciepk "
                               "inner join propietarios on propietarios.cedulapk=mascotas.cedulafk "
                               "where mascotas.idmascota=?"),
                {idMascota});
        if (r->eof())
            return;
        Cedula_Cliente = textoCampo(r->field(0));

        if (irAPropietario(Cedula_Cliente)) {
            Recordset &propietarios = *rs(QStringLiteral("rs_propietarios"));
            Tipo_Precio_Cliente = Conversiones::enteroPar(
                Conversiones::numero(textoCampo(propietarios.field(QStringLiteral("tipo_precio"))))
                    .value_or(0));
            if (Tipo_Precio_Cliente > 1)
                Tipo_Precio = Tipo_Precio_Cliente - 1;
            // Only the first picture is released; the level's is pressed.
            Image_p[0]->setBorderStyle(0);
            if (Tipo_Precio >= 0 && Tipo_Precio <= 3)
                Image_p[Tipo_Precio]->setBorderStyle(1);
            mostrarPropietario(Cedula_Cliente, QStringLiteral(" "));
            propietarios.moveFirst();
        }

        QString nombre;
        Recordset &mascotas = *rs(QStringLiteral("rs_mascotas"));
        if (mascotas.isOpen() && mascotas.recordCount() > 0) {
            for (mascotas.moveFirst(); !mascotas.eof(); mascotas.moveNext())
                if (mascotas.field(QStringLiteral("idmascota")).toInt() == idMascota) {
                    nombre = textoCampo(mascotas.field(QStringLiteral("nombre")));
                    break;
                }
            mascotas.moveFirst();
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
    Frame5->show();
    Frame5->raise();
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
{
    const auto tipo = event->type();
    // Boxes that take the focus colour: the customer block, the mode list and
    // the cheque boxes (the card boxes keep theirs).
    if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && (Text_Datos.contains(w) || Text_datos_2.contains(w) || w == Combo_modo_de_pago))
            FocusChain::paint(w, tipo == QEvent::FocusIn ? Formulario_Maestro::colorFoco
                                                         : Formulario_Maestro::colorNormal);
    }
    if (tipo == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        bool consumida = false;
        if (auto *e = qobject_cast<QLineEdit *>(watched)) {
            if (const int i = int(Text_Datos.indexOf(e)); i >= 0)
                teclaCliente(i, k, consumida);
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
}

// --- Customer block -------------------------------------------------------

void Form_venta::teclaCliente(int i, QKeyEvent *k, bool &consumida)
{
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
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
    Recordset &propietarios = *rs(QStringLiteral("rs_propietarios"));
    if (!propietarios.isOpen() || propietarios.recordCount() == 0)
        return false;
    for (propietarios.moveFirst(); !propietarios.eof(); propietarios.moveNext())
        if (textoCampo(propietarios.field(QStringLiteral("cedulapk"))) == clave)
            return true;
    propietarios.moveFirst();
    return false;
}

void Form_venta::aplicarNivelCliente()
{
    // An empty or non-numeric level reads 0 and leaves the level in force.
    const Recordset &propietarios = *rs(QStringLiteral("rs_propietarios"));
    const qint64 nivel =
        Conversiones::enteroInicial(textoCampo(propietarios.field(QStringLiteral("tipo_precio"))));
    if (nivel > 1)
        Tipo_Precio = int(nivel - 1);
    for (int j = 0; j < 4; ++j)
        Image_p[j]->setBorderStyle(j == Tipo_Precio ? 1 : 0);
}

void Form_venta::mostrarPropietario(const QString &clave, const QString &separador)
{
    const Recordset &propietarios = *rs(QStringLiteral("rs_propietarios"));
    const auto campo = [&](const char *c) {
        return textoCampo(propietarios.field(QLatin1String(c)));
    };
    Combo_CI->setCurrentText(clave.left(1));
    Text_Datos[0]->setText(clave.mid(2));
    Text_Datos[1]->setText(campo("nombre") + separador + campo("apellido"));
    Text_Datos[2]->setText(campo("direccionh"));
    Text_Datos[3]->setText(campo("tlfcasa"));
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
    const Recordset &propietarios = *rs(QStringLiteral("rs_propietarios"));
    Text_Datos[1]->setText(textoCampo(propietarios.field(QStringLiteral("nombre"))) +
                           QLatin1Char('-') +
                           textoCampo(propietarios.field(QStringLiteral("apellido"))));
    Text_Datos[2]->setText(textoCampo(propietarios.field(QStringLiteral("direccionh"))));
    Text_Datos[3]->setText(textoCampo(propietarios.field(QStringLiteral("tlfcasa"))));
    FocusChain::focusAndSelect(Text_efectivo);
}

void Form_venta::abrirBusquedaCliente()
{
    Frame_BusquedaCliente->setGeometry(Twips::aPixeles(240), Twips::aPixeles(360),
                                       Twips::aPixeles(10095), Twips::aPixeles(7995));
    Frame_BusquedaCliente->show();
    Frame_BusquedaCliente->raise();
    BuscarPor->setFocus(Qt::OtherFocusReason);
}

void Form_venta::buscarClientes()
{
    const QString criterio = BuscarPor->currentText();
    QString columna;
    QString patron;
    if (criterio == QStringLiteral("Cédula")) {
        columna = QStringLiteral("cedulapk");
        patron = Cajas::patronContiene(Palabra->text());
    } else if (criterio == QLatin1String("Nombre")) {
        columna = QStringLiteral("nombre");
        patron = Cajas::patronEmpieza(Palabra->text());
    } else if (criterio == QLatin1String("Apellido")) {
        columna = QStringLiteral("apellido");
        patron = Cajas::patronEmpieza(Palabra->text());
    } else {
        return;
    }
    try {
        m_clientes->abrir(QStringLiteral("rs_general"), Modulo_Abrir::Conexion,
                          QStringLiteral("select cedulapk AS CEDULA, nombre AS NOMBRE, apellido AS "
                                         "APELLIDO, direccionH AS DIRECCION_HAB, tlfcasa AS "
                                         "TELEFONO from propietarios where ") +
                              columna + QStringLiteral(" like ? escape '!'"),
                          {patron});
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
        Frame2->show();
        Frame2->raise();
        Boton_ProcesarCheque->setEnabled(true);
        Frame3->hide();
    } else if (modo == QLatin1String("Tarjeta de Credito")) {
        Frame3->setGeometry(lugar);
        Frame3->show();
        Frame3->raise();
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
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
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
    Frame_BuscarMascota->show();
    Frame_BuscarMascota->raise();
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
    Recordset &mascotas = *rs(QStringLiteral("rs_mascotas"));
    if (!mascotas.isOpen() || mascotas.recordCount() == 0)
        return;
    for (mascotas.moveFirst(); !mascotas.eof(); mascotas.moveNext()) {
        if (mascotas.field(QStringLiteral("idmascota")).toInt() != Id_Mascota_Seleccionada)
            continue;
        Text_Mascota_Seleccionada->setText(textoCampo(mascotas.field(QStringLiteral("nombre"))));
        Cedula_Cliente = textoCampo(mascotas.field(QStringLiteral("cedulafk")));
        Command5->setEnabled(true);
        Command5->setFocus(Qt::OtherFocusReason);
        return;
    }
    mascotas.moveFirst();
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
    if (irAPropietario(Cedula_Cliente)) {
        mostrarPropietario(Cedula_Cliente, QStringLiteral(" "));
        rs(QStringLiteral("rs_propietarios"))->moveFirst();
    }
    Frame_BuscarMascota->hide();
    Command5->setEnabled(false);
}

// --- Acceptance -----------------------------------------------------------

void Form_venta::aceptar()
{
    if (m_aceptada)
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
    entrada.cliente = {claveCliente(), Text_Datos[1]->text(), Text_Datos[2]->text(),
                       Text_Datos[3]->text()};
    entrada.agrupar = Check1->isChecked();
    entrada.idUsuario = sesion().Id_Usuario;
    entrada.tipoPrecio = Tipo_Precio;
    entrada.porIva = Por_Iva;
    entrada.desdeFpc = Desde_FPC != 0;
    entrada.nuFpc = Nu_FPC;
    AceptacionVenta venta(entrada);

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
    }

    int n = 0;
    try {
        n = venta.guardar();
    } catch (const DbError &e) {
        noGuardada(e);
        return;
    }
    m_aceptada = true;
    m_ultimaFactura = n;
    ponerAceptadaEnBuffers(venta, n);
    for (const char *t : {"nu_factura", "propietarios", "productos"}) {
        try {
            Modulo_Abrir::Abrir(QLatin1String(t));
        } catch (const DbError &e) {
            fallo(e); // the sale is stored; the workstation's copy is read again later
        }
    }

    // The window of a stored sale: it takes no more lines or payments.
    Command2->setEnabled(true);
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame5->hide();
    Limpiar();
    Text_efectivo->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{
             Text_efectivo, boton_cobrar, boton_vista_previa, Frame4->Text2, Frame4->Combo2,
             Command1, Boton_mover, Text_codigo, Command3, boton_cotizaciones,
             Boton_buscarctaporcobrar})
        w->setEnabled(false);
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
    const QVariant sub = Conversiones::numero(label_subtotal->text()).value_or(0);
    const QVariant iva = Conversiones::numero(Label_iva->text()).value_or(0);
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
                        QStringLiteral(" and categoria=?"),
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
                l.iva_ind = g.gravado ? Conversiones::general(Por_Iva) : QStringLiteral("(E)");
                l.iva_ind2 = g.gravado ? g.iva_ind2 : 0.0;
                l.exento = g.gravado ? 0.0 : g.monto;
                l.base = g.gravado ? g.monto : 0.0;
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
