/*
 * Builds the document window, loads its tables and ties its controls to a Documento. Data goes
 * both ways: an edit in a customer box sends the whole customer to the document, and the
 * document's signals write the number and the totals into the labels. While it takes lines, the
 * document calls back into the window through the Reglas object. The constructor makes the
 * controls without reading the tables; cargar comes after it, opens them, reads the VAT rate and
 * starts following the customer boxes.
 */
#include "Formulario_Documento.h"

#include "Conversiones.h"

#include "Boton_Imagen.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "Dinero.h"
#include "FabricaControles.h"
#include "LecturasDocumento.h"
#include "Linea_Documento.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "ModeloLineas.h"
#include "Module_centrar.h"
#include "Modulo_Abrir.h"
#include "ToolbarFlag.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

// The document window's controls and its load. Its other parts live beside
// it: Formulario_Documento_Entrada.cpp (the line entry: code, price,
// quantity, discount and "Procesar"), Formulario_Documento_Precios.cpp (the
// VAT rate and the price levels) and Formulario_Documento_Lineas.cpp (the
// document's lines in the buffer, the grid and the totals).

// The window's members write their own columns and rows with the lines the
// document takes; a procedure's line carries the customer as the boxes hold
// him.
class Formulario_Documento::Reglas : public Documento::Reglas
{
public:
    explicit Reglas(Formulario_Documento &w) : m_w(w) {}
    void completarLinea(Linea_Documento &linea) override { m_w.completarLinea(linea); }
    void antesDeLinea(double u, double q) override { m_w.antesDeLinea(u, q); }
    void escribirLinea(const Linea_Documento &linea) override { m_w.escribirLinea(linea); }
    void completarLineaProcedimiento(Linea_Documento &linea) override
    {
        // The customer goes in first, so the window's own completion of the line finds him there
        // and can still change him.
        m_w.clienteDeLinea(linea);
        m_w.completarLineaProcedimiento(linea);
    }
    void despuesDeLineaProcedimiento(double precio, double q) override
    {
        m_w.despuesDeLineaProcedimiento(precio, q);
    }

private:
    // The window owns this object through m_reglas, so the reference stays valid as long as the
    // object lives.
    Formulario_Documento &m_w;
};

// config is moved into m_config, so the code after that must read m_config and not the parameter.
// m_documento is built from m_config.buffer, which needs m_config declared before it in the class,
// since members are initialised in the order of their declaration.
Formulario_Documento::Formulario_Documento(Configuracion config, QWidget *parent)
    : Guarded(parent), m_config(std::move(config)),
      m_documento(new Documento(m_config.buffer, this)), m_reglas(std::make_unique<Reglas>(*this))
{
    // The document gets a bare pointer and does not own the rules; the destructor takes it back.
    m_documento->ponerReglas(m_reglas.get());
    setObjectName(m_config.nombre);
    setWindowTitle(m_config.titulo);
    resize(1090, 700);

    Frame_principal = new QGroupBox(QStringLiteral("Datos del Cliente"), this);
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    Frame_principal->setGeometry(10, 5, 1070, 690);
    QWidget *f = Frame_principal;

    // Header.
    using FabricaControles::etiqueta;
    Labelnameepresa_0 =
        etiqueta(f, QStringLiteral("Labelnameepresa_0"), QString(), QRect(10, 20, 360, 22));
    Label5 =
        etiqueta(f, QStringLiteral("Label5"), m_config.etiquetaNumero, QRect(760, 20, 130, 22));
    Label_NuFactura =
        etiqueta(f, QStringLiteral("Label_NuFactura"), QString(), QRect(890, 20, 120, 22));

    // Document buttons; the members put theirs after these.
    boton_nuevo =
        crearBoton(f, QStringLiteral("boton_nuevo"), QStringLiteral("Nueva Factura"), 10, 50);
    boton_cobrar = crearBoton(f, QStringLiteral("boton_cobrar"), QStringLiteral("Cobrar"), 56, 50);
    boton_imprimir = crearBoton(f, QStringLiteral("boton_imprimir"),
                                QStringLiteral("Imprimir Factura"), 102, 50);
    boton_vista_previa = crearBoton(f, QStringLiteral("boton_vista_previa"),
                                    QStringLiteral("Buscar un Producto"), 148, 50);
    // Every new document is taxed at the rate and priced at the level in
    // force when it starts; this runs before the member's own handler of the
    // button.
    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { leerAlEmpezar(); });
    Command1 = crearBoton(f, QStringLiteral("Command1"), m_config.tooltipBorrar, 194, 50);
    Command2 = crearBoton(f, QStringLiteral("Command2"), QString(), 240, 50);
    boton_nuevo->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    boton_cobrar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    boton_imprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    boton_vista_previa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command1->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    // Price levels.
    Frame6 = new QGroupBox(f);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    Frame6->setGeometry(760, 48, 200, 46);
    // The names and captions count from 1 but the level from 0: the button "3" is Image_p3 and
    // calls elegirNivel(2). The buttons start at 6, 54, 102 and 150, and the last ends at 192,
    // inside the frame's 200.
    for (int i = 0; i < 4; ++i) {
        Image_p[i] = FabricaControles::botonImagen(
            Frame6, QStringLiteral("Image_p%1").arg(i + 1), QString(),
            Boton_Imagen::Relieve::Completo, QString::number(i + 1), QRect(6 + i * 48, 6, 42, 34));
        connect(Image_p[i], &Boton_Imagen::clicked, this, [this, i] { elegirNivel(i); });
    }

    // Line entry.
    crearEtiqueta(f, QStringLiteral("CODIGO"), 10, 100, 120);
    crearEtiqueta(f, QStringLiteral("PRODUCTO"), 135, 100, 260);
    crearEtiqueta(f, QStringLiteral("PRECIO"), 400, 100, 110);
    crearEtiqueta(f, QStringLiteral("CANT."), 515, 100, 70);
    crearEtiqueta(f, QStringLiteral("DESCUENTO"), 590, 100, 100);
    Text_codigo = crearLinea(f, QStringLiteral("Text_codigo"), 10, 120, 120);
    Cajas::sinColumna(Text_codigo);
    Text_Producto = new QTextEdit(f);
    Text_Producto->setObjectName(QStringLiteral("Text_Producto"));
    // Display only: neither Tab nor a click puts the focus here, so the keyboard stays among the
    // entry boxes.
    Text_Producto->setReadOnly(true);
    Text_Producto->setFocusPolicy(Qt::NoFocus);
    Text_Producto->setGeometry(135, 118, 260, 46);
    Text_Precio = crearLinea(f, QStringLiteral("Text_Precio"), 400, 120, 110);
    Text_cantidad = crearLinea(f, QStringLiteral("Text_cantidad"), 515, 120, 70);
    Cajas::sinColumna(Text_cantidad);
    Text_descuento = crearLinea(f, QStringLiteral("Text_descuento"), 590, 120, 100);
    Cajas::sinColumna(Text_descuento);
    for (QLineEdit *e : {Text_codigo, Text_Precio, Text_cantidad, Text_descuento}) {
        e->setAlignment(Qt::AlignCenter);
        // The window's eventFilter sees the events of these four boxes before the boxes do.
        e->installEventFilter(this);
    }
    Boton_Procesar = crearBotonTexto(f, QStringLiteral("Boton_Procesar"),
                                     QStringLiteral("Procesar"), 700, 119, 90, 26);
    Boton_Procesar->setAutoDefault(true); // Enter on it processes the line
    // The window starts with the line entry closed: no code can be typed and "Procesar" cannot be
    // pressed until both are enabled.
    Text_codigo->setEnabled(false);
    Boton_Procesar->setEnabled(false);
    // Only a "Privilegiado" user may change the proposed price.
    Text_Precio->setReadOnly(true);

    // Lines and totals.
    m_lineas = new ModeloLineas(this);
    DataGrid1 =
        Busquedas::nuevaReja(f, QStringLiteral("DataGrid1"), m_lineas, QRect(10, 190, 560, 400));
    crearEtiqueta(f, QStringLiteral("SUBTOTAL"), 330, 600, 100);
    crearEtiqueta(f, QStringLiteral("IVA"), 330, 625, 100);
    crearEtiqueta(f, QStringLiteral("TOTAL"), 330, 650, 100);
    // The three amounts end at 430 + 140 = 570, the same right edge as the grid's 10 + 560.
    label_subtotal =
        etiqueta(f, QStringLiteral("label_subtotal"), QString(), QRect(430, 600, 140, 20));
    Label_iva = etiqueta(f, QStringLiteral("Label_iva"), QString(), QRect(430, 625, 140, 20));
    Label_total = etiqueta(f, QStringLiteral("Label_total"), QString(), QRect(430, 650, 140, 20));
    for (QLabel *l : {label_subtotal, Label_iva, Label_total}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough, leftwards from the grid's right edge, for the largest
        // amount the lines can come to (far past the printer's 12 digits of
        // cents, which the acceptance refuses), so that no total is shown cut.
        const int ancho =
            l->fontMetrics().horizontalAdvance(Conversiones::moneda(99999999999999.99)) +
            2 * l->margin() + 8;
        // The label grows to the left and its right edge stays. If 190 pixels are needed, x
        // becomes 430 + 140 - 190 = 380 and the label still ends at 570.
        if (ancho > l->width())
            l->setGeometry(l->x() + l->width() - ancho, l->y(), ancho, l->height());
    }

    // The labels show the document as it changes.
    connect(m_documento, &Documento::numeroCambiado, this,
            [this](qint64 n) { Label_NuFactura->setText(QString::number(n)); });
    // The totals come in cents and are turned into amounts here, for display; the labels are not a
    // source to calculate from.
    connect(m_documento, &Documento::totalesCambiados, this,
            [this](const BufferDocumento::Totales &t) {
                label_subtotal->setText(Conversiones::moneda(Dinero::aMonto(t.subtotalCentimos)));
                Label_iva->setText(Conversiones::moneda(Dinero::aMonto(t.ivaCentimos)));
                Label_total->setText(Conversiones::moneda(Dinero::aMonto(t.totalCentimos())));
            });

    // Product panel, always shown.
    Frame4 = new Busqueda_Producto(m_config.busqueda, Text_codigo, f);
    Frame4->move(590, 190);

    // The charge frame with the customer boxes, laid over the line grid and
    // hidden until opened.
    Frame5 =
        FabricaControles::marco(this, QStringLiteral("Frame5"), QStringLiteral("Datos del Cliente"),
                                QRect(Twips::aPixeles(2640), Twips::aPixeles(840),
                                      Twips::aPixeles(10575), Twips::aPixeles(8535)));
    const QStringList etiquetas{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                                QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    // Without cajasCliente the loop does not run and Text_Datos stays empty, which cargar, Limpiar
    // and Bloquear allow for. The order of the boxes is fixed, as cargar reads them by index: 0
    // the identity number, 1 the name, 2 the address, 3 the telephones.
    for (int i = 0; m_config.cajasCliente && i < 4; ++i) {
        crearEtiqueta(Frame5, etiquetas[i], 10, 30 + i * 30, 100);
        Text_Datos << crearLinea(Frame5, QStringLiteral("Text_Datos_%1").arg(i), 170, 28 + i * 30,
                                 330);
    }
    // Hidden explicitly, the frame stays hidden when the window is shown. It is a child of the
    // window made after Frame_principal, so it lies on top of it once opened.
    Frame5->hide();

    connect(boton_vista_previa, &Boton_Imagen::clicked, this, [this] { Frame4->enfocarPalabra(); });
    connect(Boton_Procesar, &QPushButton::clicked, this, [this] { procesar(); });
    // Inside an MDI area the subwindow is what must close, or its frame would not be the one asked
    // to go. It closes the widget it holds, so closeEvent runs either way.
    connect(Command2, &Boton_Imagen::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
}

// The table name is the same for each caller, and the value given with "ventana" is what tells one
// window's lines from another's. Two windows passing the same nombre would work on the same lines.
BufferDocumento Formulario_Documento::bufferPropio(const QString &nombre)
{
    return BufferDocumento(QStringLiteral("temp_venta"), Modulo_Abrir::Conexion_Local,
                           QStringLiteral("ventana"), nombre, QStringLiteral("id_temp_venta"));
}

// Fills in the sale's grid and product search and leaves the rest of the configuration to the
// caller. The column numbers in formatoGrid are positions in columnasGrid: 0 descripcion, 1
// precio, 2 cantidad. A change in the order of one needs the same change in the other.
void Formulario_Documento::lineasDeVenta(Configuracion &c)
{
    using namespace FormatoGrid;
    c.columnasGrid = QStringLiteral("descripcion,precio,cantidad");
    c.formatoGrid = {{0, QStringLiteral(" PRODUCTO "), 4500, {}},
                     {1, QStringLiteral(" PRECIO "), 1500, derecha},
                     {2, QStringLiteral(" CANT "), 800, derecha}};
    const QList<FormatoColumna> productos{{0, QStringLiteral(" CODIGO "), 1000, {}},
                                          {1, QStringLiteral(" DESCRIPCION "), 4500, izquierda},
                                          {2, QStringLiteral(" PRECIO "), 1000, derecha}};
    // The one list of formats is given twice, so both of the search's format lists show the code,
    // description and price alike.
    c.busqueda = {QStringLiteral("Consulta de Productos"), productos, productos};
}

Formulario_Documento::~Formulario_Documento()
{
    // The document is a child object, deleted by the QObject base after this class's members are
    // gone, m_reglas among them. Without this line it would hold a pointer to deleted rules in the
    // meantime.
    m_documento->ponerReglas(nullptr);
}

Boton_Imagen *Formulario_Documento::crearBoton(QWidget *parent, const QString &name,
                                               const QString &toolTip, int x, int y, int w, int h)
{
    return FabricaControles::botonImagen(parent, name, toolTip, Boton_Imagen::Relieve::Ninguno,
                                         QString(), QRect(x, y, w, h), true, tamanoImagen);
}

QLineEdit *Formulario_Documento::crearLinea(QWidget *parent, const QString &name, int x, int y,
                                            int w, int h)
{
    return FabricaControles::caja(parent, name, QRect(x, y, w, h));
}

QLabel *Formulario_Documento::crearEtiqueta(QWidget *parent, const QString &text, int x, int y,
                                            int w, int h)
{
    // These captions get an empty object name because nothing looks them up. Labels whose text
    // changes are made with FabricaControles::etiqueta and a name.
    return FabricaControles::etiqueta(parent, QString(), text, QRect(x, y, w, h));
}

QGroupBox *Formulario_Documento::crearMarco(QWidget *parent, const QString &name,
                                            const QString &title, int x, int y, int w, int h)
{
    QGroupBox *g = FabricaControles::marco(parent, name, title, QRect(x, y, w, h));
    // The frame starts hidden, so whoever makes one has to show it when it is needed.
    g->hide();
    return g;
}

QPushButton *Formulario_Documento::crearBotonTexto(QWidget *parent, const QString &name,
                                                   const QString &text, int x, int y, int w, int h)
{
    return FabricaControles::boton(parent, name, text, QRect(x, y, w, h));
}

QComboBox *Formulario_Documento::crearLista(QWidget *parent, const QString &name,
                                            const QStringList &items, int x, int y, int w)
{
    return FabricaControles::lista(parent, name, items, QRect(x, y, w, 24));
}

// Shows the error and returns, so the caller goes on after its catch block.
void Formulario_Documento::fallo(const DbError &e)
{
    Mensajes::mostrarError(e);
}

QString Formulario_Documento::textoCampo(const QVariant &v)
{
    // The test for null is needed because a null number would otherwise come out as "0" instead of
    // an empty text.
    return v.isNull() ? QString() : v.toString();
}

void Formulario_Documento::cargar()
{
    // Centring comes before the resize, which uses the frame's new x. With the frame at x = 120
    // the window needs 120 + 1070 + 10 = 1200 and grows from 1090; with x = 10 it stays at 1090.
    Module_centrar::Centrar_Horizontal(*Frame_principal);
    // The frame stands where the screen puts it; the window grows to hold it.
    resize(std::max(width(), Frame_principal->x() + Frame_principal->width() + 10), height());
    // One try covers the whole reading, so the first failure skips the tables after it, the groups
    // and the VAT rate. The error is shown once, and the customer, the grid and the company label
    // are still dealt with below.
    try {
        for (const QString &t : m_config.tablasCarga)
            Modulo_Abrir::Abrir(t);
        for (const QString &t : m_config.tablasAlUsar)
            Modulo_Abrir::abrirAlUsar(t);
        Frame4->llenarGrupos();
        leerIva();
    } catch (const DbError &e) {
        fallo(e);
    }
    // A window that has already called seguirCliente with its own boxes keeps them, and a second
    // cargar does not connect the same boxes twice. The size is tested because the reader below
    // uses the indexes 0 to 3.
    if (!m_clienteSeguido && Text_Datos.size() == 4)
        seguirCliente({Text_Datos.begin(), Text_Datos.end()}, [this]() -> Documento::Cliente {
            return {Cajas::claveCliente(Text_Datos[0]->text()), Text_Datos[1]->text(),
                    Text_Datos[2]->text(), Text_Datos[3]->text()};
        });
    if (m_config.gridEnCarga)
        Llenar_datagrip();
    Labelnameepresa_0->setText(QStringLiteral("..:: Morvania ::.."));
}

// Keeps the document's customer equal to what the boxes show. Any change in one box calls leer,
// which reads the customer anew, so the document gets him whole and not field by field. Each
// connection holds its own copy of leer, so what leer refers to must live as long as the window.
void Formulario_Documento::seguirCliente(const QList<QWidget *> &cajas,
                                         std::function<Documento::Cliente()> leer)
{
    m_clienteSeguido = true;
    const auto tomar = [this, leer = std::move(leer)] { m_documento->ponerCliente(leer()); };
    // Only these three kinds of box are followed. A box of another kind is passed over without
    // notice, and its content reaches the document only when a followed box changes.
    for (QWidget *w : cajas) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            connect(e, &QLineEdit::textChanged, this, tomar);
        else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            connect(t, &QPlainTextEdit::textChanged, this, tomar);
        else if (auto *l = qobject_cast<QComboBox *>(w))
            connect(l, &QComboBox::currentTextChanged, this, tomar);
    }
    // The first reading is made at once, so the document has the present content, even if empty,
    // without waiting for an edit.
    tomar();
}

// Clearing a box that holds text sends textChanged, so when the boxes are followed the document's
// customer is emptied along with them, one box at a time.
void Formulario_Documento::Limpiar()
{
    for (QLineEdit *e : Text_Datos)
        e->clear();
}

// Disabling stops the user, not the code: a text set by the program still sends textChanged and
// still reaches the document.
void Formulario_Documento::Bloquear()
{
    for (QLineEdit *e : Text_Datos)
        e->setEnabled(false);
}

void Formulario_Documento::closeEvent(QCloseEvent *event)
{
    // The buffer stays as it is: the next opening shows it again.
    ToolbarFlag::set(true);
    // QWidget's handler accepts the event, so the window closes without asking, even with lines in
    // the document.
    QWidget::closeEvent(event);
}
