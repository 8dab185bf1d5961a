#include "Form_cotizacion.h"

#include "Boton_Imagen.h"
#include "BusquedaClientes.h"
#include "Busqueda_Procedimiento.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "Marco_Guardar.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ReportViewerWindow.h"
#include "Teclas.h"
#include "Transaccion.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

using Modulo_Abrir::rs;
using namespace FormatoGrid;
using Marcos::colocar;
using Marcos::mostrar;
using Teclas::esEnter;

namespace {

const QString nombreVentana = QStringLiteral("Form_cotizacion");
const QString tituloPresupuestos = QStringLiteral("Presupuestos");
const QString tituloSistema = QStringLiteral("Información del Sistema");

Formulario_Documento::Configuracion configuracion()
{
    Formulario_Documento::Configuracion c;
    c.nombre = nombreVentana;
    c.titulo = QStringLiteral("Gestión de Presupuestos");
    c.etiquetaNumero = QStringLiteral("N° de Presupuesto");
    c.tooltipBorrar = QStringLiteral("ELiminar Items");
    c.tablasCarga = {QStringLiteral("propietarios"), QStringLiteral("nu_cotizacion"),
                     QStringLiteral("precios"), QStringLiteral("productos"),
                     QStringLiteral("categoria")};
    c.gridEnCarga = false;
    c.columnasGrid = QStringLiteral("descripcion,precio");
    c.formatoGrid = {{0, QStringLiteral(" PRODUCTO "), 5000, {}},
                     {1, QStringLiteral(" PRECIO "), -1, derecha}};
    c.preguntaExistencia = true;
    c.conservaDescuento = true;
    c.buffer =
        BufferDocumento(QStringLiteral("temp_venta"), Modulo_Abrir::Conexion_Local,
                        QStringLiteral("ventana"), nombreVentana, QStringLiteral("id_temp_venta"));
    c.busqueda.titulo = QStringLiteral("Consulta de Codigo ");
    c.busqueda.grupo = {{0, QStringLiteral(" CODIGO "), -1, {}},
                        {1, QStringLiteral(" DESCRIPCION "), 3000, derecha},
                        {2, QStringLiteral(" PRECIO "), 1500, derecha}};
    c.busqueda.descripcion = {{0, QStringLiteral(" CODIGO "), 1000, {}},
                              {1, QStringLiteral(" DESCRIPCION "), 4500, izquierda},
                              {2, QStringLiteral(" PRECIO "), 1000, derecha}};
    c.busqueda.eligeAlMover = true;
    return c;
}

} // namespace

Form_cotizacion::Form_cotizacion(QWidget *parent) : Formulario_Documento(configuracion(), parent)
{
    construir();
    cargar();
}

void Form_cotizacion::construir()
{
    QWidget *f = Frame_principal;
    Boton_guardar = crearBoton(f, QStringLiteral("Boton_guardar"),
                               QStringLiteral("Guardar El Presupuesto"), 286, 50);
    Command3 = crearBoton(f, QStringLiteral("Command3"), QStringLiteral("Clientes"), 332, 50);
    Command4 =
        crearBoton(f, QStringLiteral("Command4"), QStringLiteral("Buscar Procedimientos"), 378, 50);
    Command5 =
        crearBoton(f, QStringLiteral("Command5"), QStringLiteral("Eliminar Presupuesto"), 424, 50);
    Boton_guardar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command3->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    Command4->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    Command5->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    Boton_guardar->setEnabled(false);
    boton_cobrar->setEnabled(false);

    // The charge frame: the customer only.
    Frame5->setTitle(QStringLiteral("Cobro de Cuenta"));
    Frame5->setAutoFillBackground(true);
    colocar(*Frame5, 3600, 2040, 8415, 5295);
    auto *titulo =
        crearEtiqueta(Frame5, QStringLiteral("Ingresar los Datos del Cliente"), 10, 22, 300, 18);
    titulo->setObjectName(QStringLiteral("Label_DatosCliente"));
    for (int i = 0; i < 4; ++i) {
        Text_Datos[i]->move(170, 48 + i * 34);
        Text_Datos[i]->setEnabled(false);
        Text_Datos[i]->installEventFilter(this);
    }
    const QStringList etiquetasCobro{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                                     QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    for (QLabel *l : Frame5->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (const int i = etiquetasCobro.indexOf(l->text()); i >= 0)
            l->move(10, 50 + i * 34);
    auto *image1 = crearBoton(Frame5, QStringLiteral("Image1"), QString(), 510, 44, 32, 32);
    image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    boton_aceptar = crearBotonTexto(Frame5, QStringLiteral("boton_aceptar"),
                                    QStringLiteral("ACEPTAR"), 440, Frame5->height() - 40, 100);
    auto *command6 = crearBotonTexto(Frame5, QStringLiteral("Command6"), QStringLiteral("X"),
                                     Frame5->width() - 34, 8, 24, 22);
    connect(command6, &QPushButton::clicked, Frame5, &QWidget::hide);

    Frame_BusquedaCliente = crearMarco(Frame5, QStringLiteral("Frame_BusquedaCliente"),
                                       QStringLiteral("BUSQUEDA"), 0, 0, 100, 100);
    crearEtiqueta(Frame_BusquedaCliente, QStringLiteral("Buscar por"), 10, 26, 90);
    BuscarPor = crearLista(Frame_BusquedaCliente, QStringLiteral("BuscarPor"),
                           {QStringLiteral("Cédula"), QStringLiteral("Nombre")}, 100, 24, 140);
    crearEtiqueta(Frame_BusquedaCliente, QStringLiteral(" Palabra clave"), 250, 26, 100);
    Palabra = crearLinea(Frame_BusquedaCliente, QStringLiteral("Palabra"), 350, 24, 160);
    m_clientes = new ModeloGrid(this);
    RejaConsulta =
        Busquedas::nuevaReja(Frame_BusquedaCliente, QStringLiteral("RejaConsulta"), m_clientes);
    auto *atras =
        crearBoton(Frame_BusquedaCliente, QStringLiteral("Atras"), QString(), 10, 0, 32, 32);
    atras->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    colocar(*Frame_BusquedaCliente, 240, 600, 7935, 4515);
    RejaConsulta->setGeometry(10, 56, Frame_BusquedaCliente->width() - 20,
                              Frame_BusquedaCliente->height() - 100);
    atras->move(10, Frame_BusquedaCliente->height() - 40);
    connect(atras, &Boton_Imagen::clicked, Frame_BusquedaCliente, &QWidget::hide);
    connect(image1, &Boton_Imagen::clicked, this, [this] {
        colocar(*Frame_BusquedaCliente, 240, 600, 7935, 4515);
        mostrar(*Frame_BusquedaCliente);
        BuscarPor->setFocus(Qt::OtherFocusReason);
    });

    // The save frame.
    Frame_porcobrar =
        crearMarco(this, QStringLiteral("Frame_porcobrar"),
                   QStringLiteral("Datos del Cliente - Guardar Presupuesto"), 0, 0, 100, 100);
    colocar(*Frame_porcobrar, 3360, 3480, 8415, 6375);
    QWidget *g = Frame_porcobrar;
    const QStringList etiquetas{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                                QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    for (int i = 0; i < 4; ++i) {
        crearEtiqueta(g, etiquetas[i], 10, 34 + i * 34, 110);
        QLineEdit *e =
            crearLinea(g, QStringLiteral("Text_Datos_PorCobrar_%1").arg(i), 130, 32 + i * 34, 330);
        e->installEventFilter(this);
        Text_Datos_PorCobrar << e;
    }
    auto *image3 = crearBoton(g, QStringLiteral("Image3"), QString(), 470, 28, 32, 32);
    image3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    crearEtiqueta(g, QStringLiteral("Nº de Presupuesto"), 10, 182, 150);
    Text_nfacporcobrar = crearLinea(g, QStringLiteral("Text_nfacporcobrar"), 170, 180, 100);
    Text_nfacporcobrar->setReadOnly(true);
    crearEtiqueta(g, QStringLiteral("Anexar a Presupuesto"), 10, 216, 150);
    Text_fpc = crearLinea(g, QStringLiteral("Text_fpc"), 170, 214, 100);
    botonctaporcobrar = crearBotonTexto(g, QStringLiteral("botonctaporcobrar"),
                                        QStringLiteral("ACEPTAR"), 170, 260, 100);
    auto *command10 = crearBotonTexto(g, QStringLiteral("Command10"), QStringLiteral("X"),
                                      g->width() - 34, 8, 24, 22);
    connect(command10, &QPushButton::clicked, Frame_porcobrar, &QWidget::hide);

    Frame_BusquedaCliente2 = crearMarco(g, QStringLiteral("Frame_BusquedaCliente2"),
                                        QStringLiteral("BUSQUEDA"), 0, 0, 100, 100);
    colocar(*Frame_BusquedaCliente2, 360, 600, 7695, 5355);
    QWidget *b2 = Frame_BusquedaCliente2;
    crearEtiqueta(b2, QStringLiteral("Buscar por"), 10, 26, 90);
    BuscarPor2 =
        crearLista(b2, QStringLiteral("BuscarPor2"),
                   {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")},
                   100, 24, 140);
    // The list's text may be any text, and stays as typed: a beginning of a
    // criterion is not completed into it.
    BuscarPor2->setEditable(true);
    BuscarPor2->setCompleter(nullptr);
    crearEtiqueta(b2, QStringLiteral(" Palabra clave"), 250, 26, 100);
    Palabra2 = crearLinea(b2, QStringLiteral("Palabra2"), 350, 24, 150);
    m_clientes2 = new ModeloGrid(this);
    RejaConsulta2 = Busquedas::nuevaReja(b2, QStringLiteral("RejaConsulta2"), m_clientes2);
    RejaConsulta2->setGeometry(10, 56, b2->width() - 20, b2->height() - 100);
    auto *image4 =
        crearBoton(b2, QStringLiteral("Image4"), QString(), 10, b2->height() - 40, 32, 32);
    image4->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    connect(image4, &Boton_Imagen::clicked, b2, &QWidget::hide);
    connect(image3, &Boton_Imagen::clicked, this, [this] {
        colocar(*Frame_BusquedaCliente2, 360, 600, 7695, 5355);
        mostrar(*Frame_BusquedaCliente2);
        FocusChain::focusAndSelect(Palabra2);
    });

    // The maintenance frame.
    Frame_MP =
        crearMarco(f, QStringLiteral("Frame_MP"), QStringLiteral("MANTENIMIENTO DE PRESUPUESTOS"),
                   0, 0, Twips::aPixeles(6735), Twips::aPixeles(5055));
    crearEtiqueta(Frame_MP, QStringLiteral("Nº DEL PRESUPUESTO"), 20, 60, 160);
    Text_datos_EP = crearLinea(Frame_MP, QStringLiteral("Text_datos_EP"), 190, 58, 120);
    Text_datos_EP->installEventFilter(this);
    Command8 = crearBoton(Frame_MP, QStringLiteral("Command8"), QString(), 190, 110, 48, 48);
    Command8->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Command8->setFocusPolicy(Qt::StrongFocus);
    auto *command9 = crearBotonTexto(Frame_MP, QStringLiteral("Command9"), QStringLiteral("X"),
                                     Frame_MP->width() - 34, 8, 24, 22);
    connect(command9, &QPushButton::clicked, Frame_MP, &QWidget::hide);

    // The procedure panel.
    Frame_Procedimientos =
        new Busqueda_Procedimiento(Busqueda_Procedimiento::deDocumento(false), f);
    Frame_Procedimientos->hide();

    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { nuevaFactura(); });
    connect(Command1, &Boton_Imagen::clicked, this, [this] { borrarItems(); });
    connect(Boton_guardar, &Boton_Imagen::clicked, this, [this] { preguntarGuardar(); });
    connect(botonctaporcobrar, &QPushButton::clicked, this, [this] { guardar(); });
    connect(boton_cobrar, &Boton_Imagen::clicked, this, [this] { cobrar(); });
    connect(boton_aceptar, &QPushButton::clicked, this, [this] { aceptarCobro(); });
    connect(boton_imprimir, &Boton_Imagen::clicked, this, [this] { imprimir(); });
    connect(Command3, &Boton_Imagen::clicked, this,
            [] { WindowRegistry::show(QStringLiteral("Add_Propietarios")); });
    connect(Command4, &Boton_Imagen::clicked, this, [this] { abrirProcedimientos(); });
    connect(Command5, &Boton_Imagen::clicked, this, [this] { abrirMantenimiento(); });
    connect(Command8, &Boton_Imagen::clicked, this, [this] { borrarPresupuesto(); });
    connect(Frame_Procedimientos, &Busqueda_Procedimiento::elegido, this,
            [this](qint64 n) { elegirProcedimiento(n); });
    connect(Palabra, &QLineEdit::textChanged, this, [this] { buscarClientes(0); });
    connect(Palabra2, &QLineEdit::textChanged, this, [this] { buscarClientes(1); });
    connect(RejaConsulta, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente(0, i); });
    connect(RejaConsulta2, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente(1, i); });
}

void Form_cotizacion::nuevaFactura()
{
    qint64 numero = 0;
    Recordset &contador = *rs(QStringLiteral("rs_nu_cotizacion"));
    if (contador.isOpen() && !contador.eof() && !contador.bof())
        numero = contador.field(QStringLiteral("numero")).toLongLong();
    Label_NuFactura->setText(QString::number(numero + 1));
    Frame4->Text2->setEnabled(true);
    Frame4->Combo2->setEnabled(true);
    for (QLineEdit *e : Text_Datos) {
        e->clear();
        e->setEnabled(true);
    }
    // The last save's customer is no part of the new quotation.
    for (QLineEdit *e : Text_Datos_PorCobrar)
        e->clear();
    Text_codigo->clear();
    Text_codigo->setEnabled(true);
    Text_codigo->setFocus(Qt::OtherFocusReason);
    presetNivel();
    try {
        m_config.buffer.vaciar();
    } catch (const DbError &e) {
        fallo(e);
    }
    Llenar_datagrip();
    TOTALIZAR();
    Boton_guardar->setEnabled(true);
    // A later quotation is annexed only to a number typed for it.
    Text_fpc->clear();
    m_ultimoGuardado = 0;
}

void Form_cotizacion::borrarItems()
{
    if (!borrarConsumoConfirmado())
        return;
    boton_cobrar->setEnabled(true);
    Llenar_datagrip();
    Limpiar();
    Command2->setEnabled(true);
    TOTALIZAR();
}

void Form_cotizacion::preguntarGuardar()
{
    if (Mensajes::MsgBox(QStringLiteral(" Desea guardar este presupuesto"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         tituloPresupuestos) != Mensajes::vbYes)
        return;
    colocar(*Frame_porcobrar, 3360, 3480, 8415, 6375);
    mostrar(*Frame_porcobrar);
    Text_Datos_PorCobrar[0]->setFocus(Qt::OtherFocusReason);
    Text_nfacporcobrar->setText(
        QString::number(Conversiones::enteroInicial(Label_NuFactura->text())));
}

QString Form_cotizacion::clave(const QString &texto)
{
    QString c;
    for (const QChar ch : texto)
        if (!ch.isSpace())
            c += ch;
    return c.toUpper();
}

void Form_cotizacion::registrarPropietario(const QString &clave, const QString &nombre,
                                           const QString &direccion, const QString &telefono)
{
    if (clave.isEmpty())
        return;
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open(QStringLiteral("select cedulapk from propietarios where cedulapk=?"), {clave});
    if (!r->eof())
        return; // an existing owner is left as it is
    const QString vacio = QStringLiteral("");
    r->open(QStringLiteral("insert into propietarios (cedulapk,nombre,apellido,direccionh,"
                           "direcciont,tlfcasa,ocupacion,notas,tlftrabajo,email,telf_cel,status) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?)"),
            {clave, nombre, vacio, direccion, vacio, telefono, vacio, vacio, vacio, vacio, vacio,
             QStringLiteral("activo")});
}

void Form_cotizacion::falloGuardar(const DbError &e)
{
    Mensajes::MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()),
                     Mensajes::vbCritical, tituloPresupuestos);
}

void Form_cotizacion::guardar()
{
    const QString cedula = clave(Text_Datos_PorCobrar[0]->text());
    const QString nombre = Text_Datos_PorCobrar[1]->text();
    const QString direccion = Text_Datos_PorCobrar[2]->text();
    const QString telefono = Text_Datos_PorCobrar[3]->text();
    BufferDocumento::Totales totales;
    try {
        totales = totalizar();
    } catch (const DbError &e) {
        falloGuardar(e);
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
    d.columnas = QStringList{
        "cedula",      "nombre",          "direccion", "telefono",  "precio",        "cod_producto",
        "descripcion", "nombre_producto", "modo_pago", "categoria", "iva",           "cantidad",
        "subtotal",    "garantia",        "costo",     "cheque",    "numero_cheque", "banco",
        "iva_final",   "sub_final",       "iva_ind",   "iva_ind2",  "exento",        "base"};
    d.cabecera = {{QStringLiteral("fecha"), QDate::currentDate()},
                  {QStringLiteral("cedula"), cedula},
                  {QStringLiteral("id_usuario"), sesion().Id_Usuario},
                  {QStringLiteral("modo_pago"), vacio}};
    Marco_Guardar::Resultado hecho;
    try {
        // The lines as they are stored: stamped with this save's customer.
        const QVariantMap estampa{{QStringLiteral("cedula"), cedula},
                                  {QStringLiteral("nombre"), nombre},
                                  {QStringLiteral("direccion"), direccion},
                                  {QStringLiteral("telefono"), telefono},
                                  {QStringLiteral("modo_pago"), vacio},
                                  {QStringLiteral("banco"), vacio},
                                  {QStringLiteral("numero_cheque"), QStringLiteral("0")},
                                  {QStringLiteral("iva_final"), ivaFinal},
                                  {QStringLiteral("sub_final"), subFinal}};
        RecordsetPtr filas = m_config.buffer.abrir();
        for (; !filas->eof(); filas->moveNext())
            d.agregarLinea(*filas, estampa);
        // The header carries what the labels show and the lines are stamped with.
        d.subtotal = subFinal;
        d.iva = ivaFinal;

        Transaccion t(Modulo_Abrir::Conexion);
        registrarPropietario(cedula, nombre, direccion, telefono);
        hecho = Marco_Guardar({QStringLiteral("nu_cotizacion"), QStringLiteral("cotizaciones_pc"),
                               QStringLiteral("cotizaciones"), QStringLiteral("nu_cotizacion")})
                    .guardar(Modulo_Abrir::Conexion, d);
        t.commit();
    } catch (const DbError &e) {
        // Nothing was stored; the frame and the buffer stay as they were.
        falloGuardar(e);
        return;
    }
    m_ultimoGuardado = hecho.numero;
    Command2->setEnabled(true);
    if (!hecho.anexo)
        Label_NuFactura->setText(QString::number(hecho.numero));
    try {
        Modulo_Abrir::Abrir(QStringLiteral("nu_cotizacion"));
        Modulo_Abrir::Abrir(QStringLiteral("propietarios"));
        RecordsetPtr r = Modulo_Abrir::nuevo(m_config.buffer.conexion());
        r->open(QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,telefono=?,"
                               "modo_pago=?,numero_cheque=?,banco=?,sub_final=?,iva_final=?") +
                    m_config.buffer.donde(),
                QVariantList{cedula, nombre, direccion, telefono, vacio, QStringLiteral("0"), vacio,
                             subFinal, ivaFinal} +
                    m_config.buffer.valores());
        m_config.buffer.reabrir();
    } catch (const DbError &e) {
        fallo(e); // the quotation is stored; only the buffer's copy of the customer is not
    }
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame_porcobrar->hide();
    Limpiar();
    for (QWidget *w : std::initializer_list<QWidget *>{boton_cobrar, Boton_guardar, Frame4->Text2,
                                                       Frame4->Combo2})
        w->setEnabled(false);
}

void Form_cotizacion::cobrar()
{
    colocar(*Frame5, 3600, 2040, 8415, 5295);
    mostrar(*Frame5);
    Text_Datos[0]->setFocus(Qt::OtherFocusReason);
    TOTALIZAR();
    Text_Datos[0]->selectAll();
}

void Form_cotizacion::aceptarCobro()
{
    const QString cedula = clave(Text_Datos[0]->text());
    const QString nombre = Text_Datos[1]->text();
    const QString direccion = Text_Datos[2]->text();
    const QString telefono = Text_Datos[3]->text();
    BufferDocumento::Totales totales;
    try {
        totales = totalizar();
    } catch (const DbError &e) {
        falloGuardar(e);
        return;
    }
    const double subFinal = totales.subtotal;
    const double ivaFinal = totales.iva;
    const qint64 numero = Conversiones::enteroInicial(Label_NuFactura->text());
    const QString vacio = QStringLiteral("");
    try {
        Transaccion t(Modulo_Abrir::Conexion);
        registrarPropietario(cedula, nombre, direccion, telefono);
        // The counter only ever moves up; with no number shown it is left alone.
        if (numero >= 1) {
            RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
            r->open(QStringLiteral("update nu_cotizacion set numero=greatest(numero, ?)"),
                    {numero});
        }
        t.commit();
        Modulo_Abrir::Abrir(QStringLiteral("nu_cotizacion"));
        Modulo_Abrir::Abrir(QStringLiteral("propietarios"));
        RecordsetPtr r = Modulo_Abrir::nuevo(m_config.buffer.conexion());
        r->open(QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,telefono=?,"
                               "modo_pago=?,numero_cheque=?,banco=?,sub_final=?,iva_final=?,"
                               "cpago=?") +
                    m_config.buffer.donde(),
                QVariantList{cedula, nombre, direccion, telefono, vacio, QStringLiteral("0"), vacio,
                             subFinal, ivaFinal, vacio} +
                    m_config.buffer.valores());
        m_config.buffer.reabrir();
    } catch (const DbError &e) {
        falloGuardar(e);
        return;
    }
    Command2->setEnabled(true);
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame5->hide();
    Limpiar();
    boton_cobrar->setEnabled(false);
}

void Form_cotizacion::imprimir()
{
    auto *visor =
        qobject_cast<ReportViewerWindow *>(WindowRegistry::load(QStringLiteral("RPT_Cotizacion")));
    if (!visor)
        return;
    QString texto;
    int numero = int(m_ultimoGuardado >= 1 ? m_ultimoGuardado
                                           : Conversiones::enteroInicial(Label_NuFactura->text()));
    visor->PasarParametros(texto, numero);
    WindowRegistry::show(QStringLiteral("RPT_Cotizacion"));
}

void Form_cotizacion::abrirMantenimiento()
{
    Module_centrar::Centrar_Contenedor(*Frame_MP, *Frame_principal);
    mostrar(*Frame_MP);
    Frame_MP->resize(Twips::aPixeles(6735), Twips::aPixeles(5055));
    Text_datos_EP->setFocus(Qt::OtherFocusReason);
}

void Form_cotizacion::borrarPresupuesto()
{
    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    // Only a whole number names a quotation: the server would read "abc" as 0
    // and "12abc" as 12.
    static const QRegularExpression entero(QStringLiteral("^\\s*[-+]?\\d{1,18}\\s*$"));
    const QString texto = Text_datos_EP->text();
    qint64 borradas = 0;
    if (entero.match(texto).hasMatch()) {
        const qint64 n = texto.trimmed().toLongLong();
        try {
            Transaccion t(Modulo_Abrir::Conexion);
            RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
            r->open(QStringLiteral("delete from cotizaciones where nu_cotizacion=?"), {n});
            borradas += r->rowsAffected();
            r->open(QStringLiteral("delete from cotizaciones_pc where nu_cotizacion=? limit 1"),
                    {n});
            borradas += r->rowsAffected();
            t.commit();
        } catch (const DbError &e) {
            fallo(e);
            return;
        }
    }
    Mensajes::MsgBox(borradas > 0 ? QStringLiteral("El Registro fue Eliminado Satisfactoriamente")
                                  : QStringLiteral("No se ha encontrado un registro con ese "
                                                   "codigo, vuelva a intentarlo"),
                     Mensajes::vbInformation, tituloSistema);
}

void Form_cotizacion::abrirProcedimientos()
{
    Module_centrar::Centrar_Contenedor(*Frame_Procedimientos, *Frame_principal);
    mostrar(*Frame_Procedimientos);
    Frame_Procedimientos->resize(Twips::aPixeles(8175), Twips::aPixeles(6135));
    Frame_Procedimientos->Text_NProcedimiento->setFocus(Qt::OtherFocusReason);
    Frame_Procedimientos->mostrarTodos();
}

void Form_cotizacion::elegirProcedimiento(qint64 numero)
{
    expandirProcedimiento(numero);
    Frame_Procedimientos->hide();
}

bool Form_cotizacion::teclaCliente(int juego, int i, QKeyEvent *k)
{
    const QList<QLineEdit *> &cajas = juego == 0 ? Text_Datos : Text_Datos_PorCobrar;
    QLineEdit *caja = cajas[i];
    if (k->key() == Qt::Key_Backspace) {
        if (i == 0 || !caja->text().isEmpty())
            return false;
        FocusChain::focusAndSelect(cajas[i - 1]);
        return true;
    }
    if (!esEnter(k))
        return false;
    if (juego == 1 && i > 0) {
        // The save frame looks the key up from its first box only.
        if (i < 3)
            FocusChain::focusAndSelect(cajas[i + 1]);
        return true;
    }
    if (const auto p = BusquedaClientes::buscar(cajas[0]->text())) {
        if (juego == 0) {
            cajas[1]->setText(p->nombre + QLatin1Char('-') + p->apellido);
            cajas[2]->setText(p->direccion);
            cajas[3]->setText(p->telefono);
            FocusChain::focusAndSelect(caja);
        } else {
            cajas[1]->setText(p->nombre);
            cajas[2]->setText(p->direccion);
            cajas[3]->setText(p->telefono);
            botonctaporcobrar->setFocus(Qt::OtherFocusReason);
        }
    } else if (i < 3) {
        FocusChain::focusAndSelect(cajas[i + 1]);
    }
    return true;
}

void Form_cotizacion::buscarClientes(int juego)
{
    const QString por = juego == 0 ? BuscarPor->currentText() : BuscarPor2->currentText();
    const QString texto = juego == 0 ? Palabra->text() : Palabra2->text();
    QString columna;
    if (por == QStringLiteral("Cédula"))
        columna = QStringLiteral("cedulapk");
    else if (juego == 0 || por == QStringLiteral("Nombre"))
        columna = QStringLiteral("nombre");
    else if (por == QStringLiteral("Apellido"))
        columna = QStringLiteral("apellido");
    else
        return; // the save frame's search knows no other field: the grid stays
    ModeloGrid *modelo = juego == 0 ? m_clientes : m_clientes2;
    try {
        BusquedaClientes::abrir(*modelo, columna, Cajas::patronContiene(texto));
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_cotizacion::elegirCliente(int juego, const QModelIndex &index)
{
    ModeloGrid *modelo = juego == 0 ? m_clientes : m_clientes2;
    const QVariant cedula = modelo->claveDeFila(index);
    RecordsetPtr r = modelo->recordset();
    if (cedula.isNull() || !r)
        return;
    // The picked row itself: an owner added elsewhere since the window
    // loaded is taken too.
    const auto celda = [&](int c) { return textoCampo(r->value(index.row(), c)); };
    if (juego == 0) {
        Text_Datos[0]->setText(celda(0));
        Text_Datos[1]->setText(celda(1));
        Text_Datos[2]->setText(celda(3));
        Text_Datos[3]->setText(celda(4));
        Frame_BusquedaCliente->hide();
        boton_aceptar->setEnabled(true);
    } else {
        Text_Datos_PorCobrar[0]->setText(celda(0));
        Text_Datos_PorCobrar[1]->setText(celda(1) + QLatin1Char(' ') + celda(2));
        Text_Datos_PorCobrar[2]->setText(celda(3));
        Text_Datos_PorCobrar[3]->setText(celda(4));
        Frame_BusquedaCliente2->hide();
        Text_fpc->setFocus(Qt::OtherFocusReason);
    }
}

bool Form_cotizacion::eventFilter(QObject *watched, QEvent *event)
try {
    for (int juego = 0; juego < 2; ++juego) {
        const QList<QLineEdit *> &cajas = juego == 0 ? Text_Datos : Text_Datos_PorCobrar;
        const int i = cajas.indexOf(qobject_cast<QLineEdit *>(watched));
        if (i < 0)
            continue;
        if (event->type() == QEvent::FocusIn)
            FocusChain::paint(cajas[i], Formulario_Maestro::colorFoco);
        else if (event->type() == QEvent::FocusOut)
            FocusChain::paint(cajas[i], Formulario_Maestro::colorNormal);
        else if (event->type() == QEvent::KeyPress &&
                 teclaCliente(juego, i, static_cast<QKeyEvent *>(event)))
            return true;
        return Formulario_Documento::eventFilter(watched, event);
    }
    if (watched == Text_datos_EP && event->type() == QEvent::KeyPress &&
        esEnter(static_cast<QKeyEvent *>(event))) {
        Command8->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return Formulario_Documento::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
