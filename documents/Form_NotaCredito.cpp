#include "Form_NotaCredito.h"

#include "AceptacionNotaCredito.h"
#include "Boton_Imagen.h"
#include "BusquedaClientes.h"
#include "Busqueda_Procedimiento.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "Linea_Documento.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Modulo_Fiscal.h"
#include "Modulo_SoloNumeros.h"
#include "ReportViewerWindow.h"
#include "Teclas.h"
#include "Transaccion.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using Modulo_Abrir::rs;
using namespace FormatoGrid;
using Marcos::colocar;
using Marcos::mostrar;
using Teclas::esEnter;

namespace {

const QString nombreVentana = QStringLiteral("Form_NotaCredito");

Formulario_Documento::Configuracion configuracion()
{
    Formulario_Documento::Configuracion c;
    c.nombre = nombreVentana;
    c.titulo = QStringLiteral("NOTA DE CREDITO");
    c.etiquetaNumero = QStringLiteral("N° Nota Credito");
    c.tooltipBorrar = QStringLiteral("ELiminar Factura");
    c.tablasCarga = {QStringLiteral("nu_factura"), QStringLiteral("precios"),
                     QStringLiteral("categoria")};
    // The customer and the products are read by key as they stand now; the
    // shared copies of these large tables by their next readers.
    c.tablasAlUsar = {QStringLiteral("mascotas"), QStringLiteral("propietarios"),
                      QStringLiteral("libro_ventas"), QStringLiteral("productos")};
    c.gridEnCarga = true;
    c.cajasCliente = false; // the address takes several lines here
    c.columnasGrid = QStringLiteral("descripcion,precio,cantidad");
    c.formatoGrid = {{0, QStringLiteral(" PRODUCTO "), 4500, {}},
                     {1, QStringLiteral(" PRECIO "), 1500, derecha},
                     {2, QStringLiteral(" CANT "), 800, derecha}};
    c.precioVacioRechazado = true;
    c.buffer =
        BufferDocumento(QStringLiteral("temp_venta"), Modulo_Abrir::Conexion_Local,
                        QStringLiteral("ventana"), nombreVentana, QStringLiteral("id_temp_venta"));
    const QList<FormatoColumna> productos{{0, QStringLiteral(" CODIGO "), 1000, {}},
                                          {1, QStringLiteral(" DESCRIPCION "), 4500, izquierda},
                                          {2, QStringLiteral(" PRECIO "), 1000, derecha}};
    c.busqueda = {QStringLiteral("Consulta de Productos"), productos, productos};
    return c;
}

} // namespace

Form_NotaCredito::Form_NotaCredito(QWidget *parent) : Formulario_Documento(configuracion(), parent)
{
    construir();
    cargar();
    retomarAceptada();
}

void Form_NotaCredito::retomarAceptada()
{
    // Lines stamped by an acceptance under a number whose returns the server
    // holds are a note already accepted: it is not accepted again.
    qint64 n = 0;
    try {
        n = aceptadoEnBuffer(QStringLiteral("sub_final is not null"),
                             QStringLiteral("select nu_factura from venta_productos where "
                                            "nu_factura=? and cantidad<0 limit 1"));
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (n < 1)
        return;
    m_aceptada = true;
    Label_NuFactura->setText(QString::number(n));
    cerrarAceptada();
}

void Form_NotaCredito::cerrarAceptada()
{
    // The window of an accepted note: it takes no more lines.
    boton_aceptar->setEnabled(false);
    Bloquear();
    for (QWidget *w : std::initializer_list<QWidget *>{
             boton_cobrar, boton_vista_previa, Frame4->Text2, Frame4->Combo2, Command1, Text_codigo,
             Command3, Text_cantidad, Text_descuento, Boton_Procesar})
        w->setEnabled(false);
}

void Form_NotaCredito::construir()
{
    QWidget *f = Frame_principal;
    Command3 =
        crearBoton(f, QStringLiteral("Command3"), QStringLiteral("Buscar Procedimientos"), 286, 50);
    Command3->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    Command3->setEnabled(false);
    boton_cobrar->setEnabled(false);

    // The customer frame: key letter, the customer, the credited invoice.
    Combo_CI = crearLista(
        Frame5, QStringLiteral("Combo_CI"),
        {QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")}, 112,
        28, 54);
    // The letter as typed: "v" is not "V".
    Combo_CI->setEditable(true);
    Combo_CI->setCompleter(nullptr);
    // The customer and the credited invoice, in entry order. The address box
    // is taller and takes line breaks (Enter starts a new line there; Tab
    // goes on to the telephone); the printer's header joins its lines.
    const auto nombre = [](int i) { return QStringLiteral("Text_Datos_%1").arg(i); };
    crearEtiqueta(Frame5, QStringLiteral("Cédula ó RIF"), 10, 30, 100);
    Text_Cliente << crearLinea(Frame5, nombre(0), 170, 28, 330);
    crearEtiqueta(Frame5, QStringLiteral("Nombre"), 10, 60, 100);
    Text_Cliente << crearLinea(Frame5, nombre(1), 170, 58, 330);
    crearEtiqueta(Frame5, QStringLiteral("Dirección"), 10, 90, 100);
    Text_Direccion = new QPlainTextEdit(Frame5);
    Text_Direccion->setObjectName(nombre(2));
    Text_Direccion->setGeometry(170, 88, 330, 54);
    Text_Direccion->setTabChangesFocus(true);
    Text_Direccion->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Text_Cliente << Text_Direccion;
    crearEtiqueta(Frame5, QStringLiteral("Teléfonos"), 10, 150, 100);
    Text_Cliente << crearLinea(Frame5, nombre(3), 170, 148, 330);
    crearEtiqueta(Frame5, QStringLiteral("Nº de Factura"), 10, 180, 100);
    Text_Cliente << crearLinea(Frame5, nombre(4), 170, 178, 150);
    for (QWidget *e : Text_Cliente) {
        e->setEnabled(false);
        e->installEventFilter(this);
    }
    Modulo_SoloNumeros::filtrar(*cajaLinea(0));
    // The customer is stamped on the note's lines: each box takes what they
    // hold, the key box its number after a one-letter key and the dash.
    Combo_CI->lineEdit()->setMaxLength(1);
    Cajas::limitarCliente(
        Text_Cliente[0], Text_Cliente[1], Text_Cliente[2], Text_Cliente[3], 2,
        {Cajas::columnasLineas(Modulo_Abrir::Conexion_Local, QStringLiteral("temp_venta"))});
    crearEtiqueta(Frame5, QStringLiteral("MONTO"), 10, 214, 100);
    Tex_mt = crearLinea(Frame5, QStringLiteral("Tex_mt"), 170, 212, 150);
    Tex_mt->setReadOnly(true);
    Check1 = new QCheckBox(QStringLiteral("Agrupar Materiales y Medicinas"), Frame5);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(10, 250, 280, 22);
    auto *image1 = crearBoton(Frame5, QStringLiteral("Image1"), QString(), 510, 24, 32, 32);
    image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    boton_aceptar = crearBotonTexto(Frame5, QStringLiteral("boton_aceptar"),
                                    QStringLiteral("ACEPTAR"), 480, 260, 100);
    boton_aceptar->setEnabled(false);
    auto *command6 = crearBotonTexto(Frame5, QStringLiteral("Command6"), QStringLiteral("X"),
                                     Frame5->width() - 34, 8, 24, 22);
    connect(command6, &QPushButton::clicked, Frame5, &QWidget::hide);

    Frame_BusquedaCliente = crearMarco(this, QStringLiteral("Frame_BusquedaCliente"),
                                       QStringLiteral("BUSQUEDA"), 0, 0, 100, 100);
    colocar(*Frame_BusquedaCliente, 240, 360, 10095, 6435);
    QWidget *b = Frame_BusquedaCliente;
    BuscarPor =
        crearLista(b, QStringLiteral("BuscarPor"),
                   {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Apellido")},
                   100, 24, 140);
    BuscarPor->setEditable(true);
    BuscarPor->setCompleter(nullptr);
    Palabra = crearLinea(b, QStringLiteral("Palabra"), 260, 24, 200);
    m_clientes = new ModeloGrid(this);
    RejaConsulta = Busquedas::nuevaReja(b, QStringLiteral("RejaConsulta"), m_clientes);
    RejaConsulta->setGeometry(10, 56, b->width() - 20, b->height() - 100);
    auto *atras = crearBoton(b, QStringLiteral("Atras"), QString(), 10, b->height() - 40, 32, 32);
    atras->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    connect(atras, &Boton_Imagen::clicked, b, &QWidget::hide);
    connect(image1, &Boton_Imagen::clicked, this, [this] {
        colocar(*Frame_BusquedaCliente, 240, 360, 10095, 6435);
        mostrar(*Frame_BusquedaCliente);
        BuscarPor->setFocus(Qt::OtherFocusReason);
    });

    Frame_Procedimientos =
        new Busqueda_Procedimiento(Busqueda_Procedimiento::deDocumento(true), this);
    Frame_Procedimientos->hide();

    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { nuevaFactura(); });
    connect(Command1, &Boton_Imagen::clicked, this, [this] { descartar(); });
    connect(boton_cobrar, &Boton_Imagen::clicked, this, [this] { cobrar(); });
    connect(boton_aceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(boton_imprimir, &Boton_Imagen::clicked, this, [this] { imprimir(); });
    connect(Command3, &Boton_Imagen::clicked, this, [this] { abrirProcedimientos(); });
    connect(Frame_Procedimientos, &Busqueda_Procedimiento::elegido, this,
            [this](qint64 n) { elegirProcedimiento(n); });
    connect(Palabra, &QLineEdit::textChanged, this, [this] { buscarClientes(); });
    connect(RejaConsulta, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirCliente(i); });
}

void Form_NotaCredito::nuevaFactura()
{
    qint64 numero = 0;
    try {
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
        Recordset &c = *rs(QStringLiteral("rs_configuracion"));
        if (c.isOpen() && !c.eof() && !c.bof())
            numero = c.field(QStringLiteral("nu_notacredito")).toLongLong();
    } catch (const DbError &e) {
        fallo(e);
    }
    Label_NuFactura->setText(QString::number(numero + 1));
    m_aceptada = false;
    m_facturaAcreditada = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{Frame4->Text2, Frame4->Combo2,
                                                       boton_vista_previa, Command3})
        w->setEnabled(true);
    for (int i = 0; i < Text_Cliente.size(); ++i) {
        ponerCliente(i, QString());
        Text_Cliente[i]->setEnabled(true);
    }
    Text_codigo->clear();
    Text_codigo->setEnabled(true);
    Text_descuento->setEnabled(true);
    Text_codigo->setFocus(Qt::OtherFocusReason);
    // The note reads its customer and products by key; the shared copies are
    // re-read by whoever reads them next.
    for (const char *t :
         {"mascotas", "propietarios", "libro_ventas", "productos", "categoria", "ventas"})
        Modulo_Abrir::abrirAlUsar(QLatin1String(t));
    Llenar_datagrip();
    presetNivel();
    try {
        m_config.buffer.vaciar();
    } catch (const DbError &e) {
        fallo(e);
    }
    boton_cobrar->setEnabled(true);
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Limpiar();
    Command2->setEnabled(true);
    TOTALIZAR();
}

void Form_NotaCredito::descartar()
{
    // Only the note's own lines: the sale's provider rows are the sale's.
    if (!borrarConsumoConfirmado())
        return;
    boton_cobrar->setEnabled(true);
    boton_aceptar->setEnabled(false);
    Llenar_datagrip();
    Limpiar();
    Command2->setEnabled(true);
    TOTALIZAR();
}

void Form_NotaCredito::alEmpezarProceso()
{
    Formulario_Documento::alEmpezarProceso();
    Command1->setEnabled(true);
}

void Form_NotaCredito::completarLinea(Linea_Documento &linea)
{
    linea.cedula = QVariant();
    clienteDeLinea(linea);
    linea.mascota = QStringLiteral("");
}

void Form_NotaCredito::clienteDeLinea(Linea_Documento &linea) const
{
    linea.nombre = textoCliente(1);
    linea.direccion = textoCliente(2);
    linea.telefono = textoCliente(3);
}

void Form_NotaCredito::Limpiar()
{
    Formulario_Documento::Limpiar();
    for (int i = 0; i < Text_Cliente.size(); ++i)
        ponerCliente(i, QString());
}

void Form_NotaCredito::Bloquear()
{
    Formulario_Documento::Bloquear();
    for (QWidget *e : Text_Cliente)
        e->setEnabled(false);
}

QLineEdit *Form_NotaCredito::cajaLinea(int i) const
{
    return qobject_cast<QLineEdit *>(Text_Cliente.value(i));
}

QString Form_NotaCredito::textoCliente(int i) const
{
    if (Text_Cliente.value(i) == Text_Direccion)
        return Text_Direccion->toPlainText();
    return cajaLinea(i)->text();
}

void Form_NotaCredito::ponerCliente(int i, const QString &texto)
{
    if (Text_Cliente.value(i) == Text_Direccion) // an older row's CR LF is one line break
        Text_Direccion->setPlainText(
            QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else
        cajaLinea(i)->setText(texto);
}

void Form_NotaCredito::despuesDeLinea()
{
    boton_aceptar->setEnabled(true);
}

void Form_NotaCredito::cobrar()
{
    // Taxed at today's rate before the clerk sees what to return.
    if (!retasarMostrando())
        return;
    colocar(*Frame5, 2640, 840, 10575, 6855);
    mostrar(*Frame5);
    cajaLinea(0)->setFocus(Qt::OtherFocusReason);
    TOTALIZAR();
    cajaLinea(0)->selectAll();
    Tex_mt->setText(Label_total->text());
}

void Form_NotaCredito::aceptar()
{
    if (m_aceptada)
        return; // an accepted note is closed until "Nueva Factura"
    const QString titulo = QStringLiteral("NOTA DE CREDITO");
    // A rate changed since the charge frame showed: the note is taxed again
    // and shown, not stored at the old one.
    const std::optional<int> retasadas = retasarMostrando();
    if (!retasadas || *retasadas > 0) {
        if (retasadas)
            Tex_mt->setText(Label_total->text());
        return;
    }
    AceptacionNotaCredito::Entrada entrada;
    QVariantList filas; // the keys of the note's rows, in the order of its lines
    bool fiscal = false;
    try {
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
        Recordset &c = *rs(QStringLiteral("rs_configuracion"));
        if (c.isOpen() && !c.eof() && !c.bof()) {
            fiscal = c.field(QStringLiteral("fiscal")).toInt() == 1;
            entrada.maquina = textoCampo(c.field(QStringLiteral("id_maquinafiscal")));
        }
        RecordsetPtr lineas = m_config.buffer.abrir();
        for (; !lineas->eof(); lineas->moveNext()) {
            const auto d = [&](const char *k) {
                return lineas->field(QLatin1String(k)).toDouble();
            };
            const auto t = [&](const char *k) {
                return textoCampo(lineas->field(QLatin1String(k)));
            };
            filas << lineas->field(QStringLiteral("id_temp_venta"));
            entrada.lineas << AceptacionNotaCredito::Linea{t("cod_producto"),
                                                           t("descripcion"),
                                                           t("categoria"),
                                                           d("precio"),
                                                           d("cantidad"),
                                                           d("iva_ind2"),
                                                           t("iva_ind") != QLatin1String("(E)"),
                                                           d("iva")};
        }
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, titulo);
        return;
    }
    if (entrada.lineas.isEmpty()) {
        sinLineas({});
        return;
    }

    // The amount and the totals of the lines as they stand now, also those
    // added after "Cobrar": what the labels show is what is stamped.
    BufferDocumento::Totales totales;
    try {
        totales = totalizar();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, titulo);
        return;
    }
    Tex_mt->setText(Label_total->text());
    entrada.clave = Cajas::claveCliente(Combo_CI->currentText(), textoCliente(0));
    entrada.nombre = textoCliente(1);
    entrada.direccion = textoCliente(2);
    entrada.telefono = textoCliente(3);
    const std::optional<int> factura = facturaAcreditada();
    if (!factura)
        return;
    entrada.factura = *factura;
    entrada.monto = Conversiones::numero(Tex_mt->text()).value_or(0);
    entrada.agrupar = Check1->isChecked();
    const double subtotal = totales.subtotal;
    const double iva = totales.iva;
    const AceptacionNotaCredito nota(entrada);
    if (fiscal && !nota.documento().cabe()) {
        Mensajes::MsgBox(
            QStringLiteral("El documento excede el monto que admite la impresora fiscal"),
            Mensajes::vbCritical, titulo);
        return;
    }
    if (fiscal && !nota.cabe()) {
        Mensajes::MsgBox(QStringLiteral("Un precio, una cantidad o el monto de la nota no cabe en "
                                        "la impresora fiscal"),
                         Mensajes::vbCritical, titulo);
        return;
    }
    // The printer taxes at its own rate: a note it would print with another
    // VAT than the note's lines, or than today's, is not stored.
    try {
        if (fiscal &&
            !Modulo_Fiscal::tasaConcuerda(QStringLiteral("la nota de crédito no fue guardada"),
                                          nota.documento().tasasGravadas()))
            return;
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, titulo);
        return;
    }

    int n = 0;
    try {
        n = nota.guardar();
    } catch (const AceptacionNotaCredito::Excede &e) {
        Mensajes::MsgBox(e.mensaje(), Mensajes::vbCritical, titulo);
        return;
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, titulo);
        return;
    }
    m_aceptada = true;
    m_facturaAcreditada = entrada.factura;
    Label_NuFactura->setText(QString::number(n));
    ponerAceptadaEnBuffer(nota, filas, n, subtotal, iva);
    try {
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
    } catch (const DbError &e) {
        fallo(e); // the note is stored; the settings are read again at the next use
    }
    Command2->setEnabled(true);

    Llenar_datagrip();
    Frame5->hide();
    Limpiar();
    cerrarAceptada();

    if (fiscal)
        nota.imprimir();
    imprimir();
}

void Form_NotaCredito::ponerAceptadaEnBuffer(const AceptacionNotaCredito &nota,
                                             const QVariantList &filas, int n, double subtotal,
                                             double iva)
{
    const AceptacionNotaCredito::Entrada &e = nota.entrada();
    try {
        Transaccion t(Modulo_Abrir::Conexion_Local);
        RecordsetPtr w = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local);
        w->open(QStringLiteral("update temp_venta set cedula=?,nombre=?,direccion=?,telefono=?,"
                               "sub_final=?,iva_final=?,nu_factura=?") +
                    m_config.buffer.donde(),
                QVariantList{e.clave, e.nombre, e.direccion, e.telefono, subtotal, iva, n} +
                    m_config.buffer.valores());
        if (nota.hayPlegadas()) {
            // The folded lines leave the note's rows by their keys (the
            // table's collation would also match another spelling of the
            // category), and the grouped lines, one per rate, take their place.
            for (qsizetype i = 0; i < e.lineas.size(); ++i)
                if (nota.plegada(e.lineas[i]))
                    w->open(QStringLiteral("delete from temp_venta where id_temp_venta=?"),
                            {filas[i]});
        }
        for (const ComandosFiscales::Grupo &g : nota.grupos()) {
            const double monto = g.monto;
            Linea_Documento l;
            l.nu_factura = n;
            l.cedula = e.clave;
            l.nombre = e.nombre;
            l.direccion = e.direccion;
            l.telefono = e.telefono;
            l.precio = monto;
            l.cod_producto = QStringLiteral("4");
            l.descripcion = AceptacionNotaCredito::categoriaAgrupada;
            l.nombre_producto = AceptacionNotaCredito::categoriaAgrupada;
            l.modo_pago = QStringLiteral("");
            l.categoria = e.lineas.last().categoria;
            l.iva = Por_Iva;
            l.cantidad = 1;
            l.subtotal = monto;
            l.garantia = m_producto.garantia;
            l.costo = 0;
            l.dividirGrupo(g.gravado, monto, g.iva_ind2, Por_Iva);
            l.mascota = QStringLiteral("");
            l.sub_final = subtotal;
            l.iva_final = iva;
            m_config.buffer.agregar(l);
        }
        t.commit();
        m_config.buffer.reabrir();
    } catch (const DbError &err) {
        // The note is stored on the server; only this workstation's copy of
        // it did not follow.
        fallo(err);
    }
}

std::optional<int> Form_NotaCredito::facturaAcreditada()
{
    // The number as a whole: "5abc", or a number beyond the column's, would
    // name another invoice on the printer and in the report. No number
    // names none.
    const QString texto = textoCliente(4);
    if (texto.trimmed().isEmpty())
        return 0;
    const std::optional<int> n = Conversiones::numeroDocumento(texto);
    if (!n) {
        Mensajes::MsgBox(QStringLiteral("El número indicado no es válido"), Mensajes::vbCritical,
                         QStringLiteral("NOTA DE CREDITO"));
        FocusChain::focusAndSelect(Text_Cliente[4]);
    }
    return n;
}

void Form_NotaCredito::imprimir()
{
    auto *visor =
        qobject_cast<ReportViewerWindow *>(WindowRegistry::load(QStringLiteral("Form_factura")));
    if (!visor)
        return;
    QString texto;
    // An accepted note's boxes are empty: its credited invoice was kept.
    int numero = int(m_facturaAcreditada);
    if (!m_aceptada) {
        const std::optional<int> factura = facturaAcreditada();
        if (!factura)
            return;
        numero = *factura;
    }
    visor->PasarParametros(texto, numero);
    WindowRegistry::show(QStringLiteral("Form_factura"));
}

void Form_NotaCredito::abrirProcedimientos()
{
    // The panel reads its list, and a pick its lines, from the server.
    Modulo_Abrir::abrirAlUsar(QStringLiteral("procedimientos"));
    Modulo_Abrir::abrirAlUsar(QStringLiteral("procedimientos_pc"));
    colocar(*Frame_Procedimientos, 3360, 3480, 8295, 6135);
    mostrar(*Frame_Procedimientos);
    Frame_Procedimientos->Text_NProcedimiento->setFocus(Qt::OtherFocusReason);
    Frame_Procedimientos->mostrarTodos();
}

void Form_NotaCredito::elegirProcedimiento(qint64 numero)
{
    Frame_Procedimientos->hide();
    if (expandirProcedimiento(numero) > 0)
        boton_aceptar->setEnabled(true);
}

bool Form_NotaCredito::teclaCliente(int i, QKeyEvent *k)
{
    if (k->key() == Qt::Key_Backspace) {
        if (i == 0 || !textoCliente(i).isEmpty())
            return false;
        FocusChain::focusAndSelect(Text_Cliente[i - 1]);
        return true;
    }
    if (!esEnter(k) || Text_Cliente[i] == Text_Direccion)
        return false; // Enter in the address is a line break
    if (i == 4) {
        boton_aceptar->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (i > 0) {
        FocusChain::focusAndSelect(Text_Cliente[i + 1]);
        return true;
    }
    // The key as typed, letter and number, case included.
    const QString clave = Combo_CI->currentText() + QLatin1Char('-') + textoCliente(0);
    if (const auto p = BusquedaClientes::buscar(clave)) {
        ponerCliente(1, p->nombre + QLatin1Char('-') + p->apellido);
        ponerCliente(2, p->direccion);
        ponerCliente(3, p->telefono);
        FocusChain::focusAndSelect(Text_Cliente[0]);
    } else {
        FocusChain::focusAndSelect(Text_Cliente[1]);
    }
    return true;
}

void Form_NotaCredito::buscarClientes()
{
    const QString por = BuscarPor->currentText();
    const QString t = Palabra->text();
    QString donde;
    QString patron;
    if (por == QStringLiteral("Cédula")) {
        donde = QStringLiteral("cedulapk");
        patron = Cajas::patronContiene(t);
    } else if (por == QStringLiteral("Nombre") || por == QStringLiteral("Apellido")) {
        donde =
            por == QStringLiteral("Nombre") ? QStringLiteral("nombre") : QStringLiteral("apellido");
        patron = Cajas::patronEmpieza(t);
    } else {
        return;
    }
    try {
        BusquedaClientes::abrir(*m_clientes, donde, patron);
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_NotaCredito::elegirCliente(const QModelIndex &index)
{
    const QVariant cedula = m_clientes->claveDeFila(index);
    RecordsetPtr r = m_clientes->recordset();
    if (cedula.isNull() || !r)
        return;
    const auto celda = [&](int c) { return textoCampo(r->value(index.row(), c)); };
    const QString clave = celda(0);
    Combo_CI->setCurrentText(clave.left(1));
    ponerCliente(0, clave.mid(2));
    ponerCliente(1, celda(1) + QLatin1Char(' ') + celda(2));
    ponerCliente(2, celda(3));
    ponerCliente(3, celda(4));
    Frame_BusquedaCliente->hide();
}

bool Form_NotaCredito::eventFilter(QObject *watched, QEvent *event)
try {
    const int i =
        watched->isWidgetType() ? int(Text_Cliente.indexOf(static_cast<QWidget *>(watched))) : -1;
    if (i >= 0) {
        if (event->type() == QEvent::FocusIn)
            FocusChain::paint(Text_Cliente[i], Formulario_Maestro::colorFoco);
        else if (event->type() == QEvent::FocusOut)
            FocusChain::paint(Text_Cliente[i], Formulario_Maestro::colorNormal);
        else if (event->type() == QEvent::KeyPress &&
                 teclaCliente(i, static_cast<QKeyEvent *>(event)))
            return true;
    }
    return Formulario_Documento::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
