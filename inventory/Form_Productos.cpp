#include "Form_Productos.h"

#include "AllCodes.h"
#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FocusChain.h"
#include "Imagenes.h"
#include "MDI_ppal.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Modulo_SoloNumeros.h"
#include "Settings.h"
#include "SuperficiePintor.h"
#include "Teclas.h"
#include "ToolbarFlag.h"
#include "Transaccion.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

using namespace Modulo_Abrir;
using namespace Mensajes;
using Conversiones::moneda;

using Teclas::esEnter;

namespace {

const QString tituloSistema = QStringLiteral("Información del Sistema");

const QString listaSql = QStringLiteral(
    "SELECT cod_producto,nombre_producto,descripcion,costo,precio,cantidad,cantidad_min,"
    "preciofinal FROM productos");

// The price boxes of each level: without VAT, with VAT.
constexpr int sinIva[4] = {9, 11, 13, 15};
constexpr int conIvaDe(int sinIvaBox)
{
    return sinIvaBox - 1;
}

// The boxes whose change refreshes each level's figures.
bool refresca(int nivel, int index)
{
    switch (nivel) {
    case 0:
        return index == 3 || index == 8;
    case 1:
        return index == 3 || index == 10 || index == 11;
    case 2:
        return index == 3 || index == 12;
    case 3:
        return index == 3 || index == 14;
    }
    return false;
}

// The column each price box stores, box 8 first.
const char *const columnasPrecio[8] = {"preciofinal",  "precio",  "preciofinal2", "precio1",
                                       "preciofinal3", "precio2", "preciofinal4", "precio3"};

// How far a handler lets a text pass as an amount: the number the text is
// when it is one, otherwise the number it begins with.
double guarda(const QString &t)
{
    return Conversiones::numero(t).value_or(Conversiones::numeroInicial(t));
}

QString textoNumero(const QVariant &v)
{
    return v.isNull() ? QString() : Conversiones::general(v.toDouble());
}

QString textoMoneda(const QVariant &v)
{
    return v.isNull() ? QString() : moneda(v.toDouble());
}

// The number of a name in a shared recordset: the first row, from the
// first, whose name column equals the text exactly; null when none. The
// recordset is left on its first row.
QVariant numeroDeNombre(const QString &variable, const QString &columnaNombre,
                        const QString &columnaNumero, const QString &nombre)
{
    RecordsetPtr r = rs(variable);
    QVariant numero;
    if (!r->isOpen() || r->recordCount() == 0)
        return numero;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        if (RecordsetModel::cellText(r->field(columnaNombre)) == nombre) {
            numero = r->field(columnaNumero);
            break;
        }
    }
    r->moveFirst();
    return numero;
}

// The name of a number, walked the same way; empty when none.
QString nombreDeNumero(const QString &variable, const QString &columnaNumero,
                       const QString &columnaNombre, const QVariant &numero)
{
    RecordsetPtr r = rs(variable);
    QString nombre;
    if (numero.isNull() || !r->isOpen() || r->recordCount() == 0)
        return nombre;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        const QVariant v = r->field(columnaNumero);
        if (!v.isNull() && v.toLongLong() == numero.toLongLong()) {
            nombre = RecordsetModel::cellText(r->field(columnaNombre));
            break;
        }
    }
    r->moveFirst();
    return nombre;
}

void llenarNombres(QComboBox *combo, const QString &variable, const QString &columna)
{
    RecordsetPtr r = rs(variable);
    if (!r->isOpen() || r->recordCount() == 0)
        return;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        combo->addItem(RecordsetModel::cellText(r->field(columna)));
    r->moveFirst();
}

QComboBox *lista(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLabel *figura(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(90);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

bool pierdeDeVerdad(QEvent *e)
{
    // A pop-up or another window taking the focus is not the box losing it.
    const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}

} // namespace

// Destroying the children moves the focus out of Combo2, and an editable
// combo that loses the focus with an item's text emits activated: that must
// not reach a window already half destroyed.
Form_Productos::~Form_Productos() { disconnect(Combo2, nullptr, this, nullptr); }

Form_Productos::Form_Productos(QWidget *parent) : Formulario_Maestro(Barra::SieteBotones, parent)
{
    setObjectName(QStringLiteral("Form_Productos"));
    setWindowTitle(QStringLiteral("Control de Productos"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra());

    // The frame is placed by hand across the screen's width.
    auto *area = new QWidget(this);
    layout->addWidget(area, 1);
    Frame3 = new QFrame(area);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *marco = new QVBoxLayout(Frame3);
    SSTab1 = new QTabWidget(Frame3);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    marco->addWidget(SSTab1);

    // ---- DATOS ----
    auto *datos = new QWidget(SSTab1);
    auto *d = new QVBoxLayout(datos);
    auto *ficha = new QGridLayout;
    auto label = [datos](const QString &t) { return new QLabel(t, datos); };
    const struct
    {
        const char *etiqueta;
        int largo;
    } campos[] = {{"Código del Producto", 100},
                  {"Nombre de Producto", 255},
                  {"Descripcion", 255},
                  {"Costo", 0},
                  {"Garantía", 255},
                  {"Cantidad", 0},
                  {"Cantidad Mínima", 0}};
    for (int i = 0; i < 7; ++i) {
        QLineEdit *e = agregarLinea(campos[i].largo);
        ficha->addWidget(label(QString::fromUtf8(campos[i].etiqueta)), i, 0);
        ficha->addWidget(e, i, 1);
    }
    saltarCaja(); // the price boxes are numbered from 8
    QList<QLineEdit *> precios;
    for (int i = 8; i <= 15; ++i)
        precios << agregarLinea(0);
    for (int i = 0; i <= 15; ++i)
        if (auto *e = qobject_cast<QLineEdit *>(caja(i)))
            connect(e, &QLineEdit::textChanged, this, [this, i] { alCambiar(i); });

    Combo_exento = lista(datos, QStringLiteral("Combo_exento"));
    Combo_exento->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    // Its text counts case and all: nothing completes "no" into "NO".
    Combo_exento->setCompleter(nullptr);
    Combo_exento->setCurrentIndex(-1);
    combo_categoria = lista(datos, QStringLiteral("combo_categoria"));
    combo_proveedor = lista(datos, QStringLiteral("combo_proveedor"));
    Combo_Tipo_Producto = lista(datos, QStringLiteral("Combo_Tipo_Producto"));
    for (QComboBox *c : {combo_categoria, combo_proveedor, Combo_Tipo_Producto})
        agregarCombo(c);
    ficha->addWidget(label(QStringLiteral("Exento de iva")), 0, 2);
    ficha->addWidget(Combo_exento, 0, 3);
    ficha->addWidget(label(QStringLiteral("Grupo")), 1, 2);
    ficha->addWidget(combo_categoria, 1, 3);
    ficha->addWidget(label(QStringLiteral("Proveedor")), 2, 2);
    ficha->addWidget(combo_proveedor, 2, 3);
    ficha->addWidget(label(QStringLiteral("Tipo Producto")), 3, 2);
    ficha->addWidget(Combo_Tipo_Producto, 3, 3);
    const char *servicios[3] = {"% SERVICIO A", "% SERVICIO B", "% SERVICIO C"};
    for (int i = 0; i < 3; ++i) {
        Text_Porcentaje[i] = new QLineEdit(datos);
        Text_Porcentaje[i]->setObjectName(QStringLiteral("Text_Porcentaje_%1").arg(i));
        Text_Porcentaje[i]->setEnabled(false);
        ficha->addWidget(label(QString::fromLatin1(servicios[i])), 4 + i, 2);
        ficha->addWidget(Text_Porcentaje[i], 4 + i, 3);
    }
    Check1 = new QCheckBox(QStringLiteral("Ciclico"), datos);
    Check1->setObjectName(QStringLiteral("Check1"));
    ficha->addWidget(Check1, 7, 3);

    auto *foto = new QVBoxLayout;
    Image_foto = new QLabel(datos);
    Image_foto->setObjectName(QStringLiteral("Image_foto"));
    Image_foto->setFixedSize(160, 140);
    Image_foto->setScaledContents(true);
    Image_foto->setFrameShape(QFrame::Box);
    boton_foto = new Boton_Imagen(datos, Boton_Imagen::Relieve::Completo);
    boton_foto->setObjectName(QStringLiteral("boton_foto"));
    boton_foto->setToolTip(QStringLiteral("Agregar Foto"));
    boton_foto->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Image2 = new Boton_Imagen(datos, Boton_Imagen::Relieve::Ninguno);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    foto->addWidget(Image_foto);
    foto->addWidget(boton_foto);
    foto->addWidget(Image2);
    foto->addStretch();
    ficha->addLayout(foto, 0, 4, 8, 1);
    d->addLayout(ficha);

    // The price grid: a row per level.
    auto *niveles = new QGridLayout;
    const char *cabeceras[] = {
        "Precio con IVA", "Precio de venta sin IVA", "PF", "Ganancia", "% de Aumento",
        "% de Ganancia"};
    for (int c = 0; c < 6; ++c)
        niveles->addWidget(label(QString::fromLatin1(cabeceras[c])), 0, c + 1);
    const char *nombresFiguras[4][3] = {
        {"label_ganancia_fija", "Label2", "Label_porcentaje_fijo"},
        {"label_ganancia1", "Label_PorGanancia2", "Label_porcentaje2"},
        {"label_ganancia2", "Label_PorGanancia3", "Label_porcentaje3"},
        {"label_ganancia3", "Label_PorGanancia4", "Label_porcentaje4"}};
    for (int n = 0; n < 4; ++n) {
        const int fila = n + 1;
        niveles->addWidget(label(QStringLiteral("P%1").arg(n + 1)), fila, 0);
        niveles->addWidget(caja(conIvaDe(sinIva[n])), fila, 1);
        niveles->addWidget(caja(sinIva[n]), fila, 2);
        auto *pf = new QHBoxLayout;
        Text_PF[n] = new QLineEdit(datos);
        Text_PF[n]->setObjectName(QStringLiteral("Text_PF_%1").arg(n));
        Text_PF[n]->setMaximumWidth(60);
        Modulo_SoloNumeros::filtrar(*Text_PF[n]);
        Text_PF[n]->installEventFilter(this);
        pf->addWidget(Text_PF[n]);
        pf->addWidget(label(n == 0 ? QStringLiteral("+") : QStringLiteral("-")));
        niveles->addLayout(pf, fila, 3);
        for (int f = 0; f < 3; ++f)
            m_figuras[n][f] = figura(datos, nombresFiguras[n][f]);
        // "Ganancia", "% de Aumento", "% de Ganancia"
        niveles->addWidget(m_figuras[n][0], fila, 4);
        niveles->addWidget(m_figuras[n][2], fila, 5);
        niveles->addWidget(m_figuras[n][1], fila, 6);
    }
    Check_Auto = new QCheckBox(QStringLiteral("Activar Precios Automaticos"), datos);
    Check_Auto->setObjectName(QStringLiteral("Check_Auto"));
    niveles->addWidget(Check_Auto, 5, 1, 1, 3);
    d->addLayout(niveles);

    // The barcode of the code.
    auto *barras = new QGridLayout;
    picBarCode = new QLabel(datos);
    picBarCode->setObjectName(QStringLiteral("picBarCode"));
    picBarCode->setFixedSize(360, 120);
    picBarCode->setFrameShape(QFrame::Box);
    barras->addWidget(picBarCode, 0, 0, 4, 1);
    Code39 = new QRadioButton(QStringLiteral("Code39"), datos);
    Code128 = new QRadioButton(QStringLiteral("Code128"), datos);
    Code25 = new QRadioButton(QStringLiteral("Code 2/5 Interleaved"), datos);
    Codabar = new QRadioButton(QStringLiteral("Codabar"), datos);
    int opcion = 0;
    for (QRadioButton *r : {Code39, Code128, Code25, Codabar})
        barras->addWidget(r, opcion++, 1);
    Code39->setObjectName(QStringLiteral("Code39"));
    Code128->setObjectName(QStringLiteral("Code128"));
    Code25->setObjectName(QStringLiteral("Code25"));
    Codabar->setObjectName(QStringLiteral("Codabar"));
    Code39->setChecked(true);
    cmdPrint = new QPushButton(QStringLiteral("Imprimir"), datos);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdBMP = new QPushButton(QStringLiteral("Crear Imagen"), datos);
    cmdBMP->setObjectName(QStringLiteral("cmdBMP"));
    barras->addWidget(cmdPrint, 0, 2);
    barras->addWidget(cmdBMP, 1, 2);
    barras->setColumnStretch(3, 1);
    d->addLayout(barras);
    d->addWidget(navegacion());
    d->addStretch();
    SSTab1->addTab(datos, QStringLiteral("DATOS"));

    new FocusChain({Text_PF.begin(), Text_PF.end()}, {colorFoco, colorNormal}, nullptr, this);
    new FocusChain({Text_Porcentaje.begin(), Text_Porcentaje.end()}, {colorNormal, colorNormal},
                   nullptr, this);

    // ---- LISTA ----
    auto *listaTab = new QWidget(SSTab1);
    auto *l = new QGridLayout(listaTab);
    Text2 = new QLineEdit(listaTab);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->installEventFilter(this);
    Combo2 = lista(listaTab, QStringLiteral("Combo2"));
    Combo2->installEventFilter(this);
    Command1 = new QPushButton(QStringLiteral("Modificar"), listaTab);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Inventario Total"), listaTab);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->hide();
    l->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), listaTab), 0, 0);
    l->addWidget(Text2, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Grupo"), listaTab), 0, 2);
    l->addWidget(Combo2, 0, 3);
    l->addWidget(Command1, 0, 4);
    DataGrid1 = new QTableView(listaTab);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_modelo = new ModeloGrid(DataGrid1);
    DataGrid1->setModel(m_modelo);
    l->addWidget(DataGrid1, 1, 0, 1, 5);
    Boton_InvReal = new QPushButton(QStringLiteral("Productos"), listaTab);
    Boton_InvReal->setObjectName(QStringLiteral("Boton_InvReal"));
    Command4 = new Boton_Imagen(listaTab, Boton_Imagen::Relieve::Completo);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    l->addWidget(Boton_InvReal, 2, 0);
    l->addWidget(Command4, 2, 1, Qt::AlignLeft);
    SSTab1->addTab(listaTab, QStringLiteral("LISTA"));

    // ---- INVENTARIO FISCAL ----
    auto *fiscal = new QWidget(SSTab1);
    auto *f = new QGridLayout(fiscal);
    DTPicker1 = new QDateEdit(fiscal);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new QDateEdit(fiscal);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    for (QDateEdit *e : {DTPicker1, DTPicker2}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    Boton_procesar = new QPushButton(QStringLiteral("Procesar"), fiscal);
    Boton_procesar->setObjectName(QStringLiteral("Boton_procesar"));
    boton_Impresion = new Boton_Imagen(fiscal, Boton_Imagen::Relieve::Completo);
    boton_Impresion->setObjectName(QStringLiteral("boton_Impresion"));
    boton_Impresion->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    DataGrid2 = new QTableView(fiscal);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    DataGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_movimientos = new ModeloGrid(DataGrid2);
    DataGrid2->setModel(m_movimientos);
    f->addWidget(new QLabel(QStringLiteral("Desde"), fiscal), 0, 0);
    f->addWidget(DTPicker1, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Hasta"), fiscal), 0, 2);
    f->addWidget(DTPicker2, 0, 3);
    f->addWidget(Boton_procesar, 0, 4);
    f->addWidget(boton_Impresion, 0, 5);
    f->addWidget(DataGrid2, 1, 0, 1, 6);
    SSTab1->addTab(fiscal, QStringLiteral("INVENTARIO FISCAL"));

    connect(boton_foto, &QAbstractButton::clicked, this, &Form_Productos::elegirFoto);
    connect(Code39, &QRadioButton::clicked, this, [this] { ShowBarcode(QStringLiteral("39")); });
    connect(Code128, &QRadioButton::clicked, this, [this] { ShowBarcode(QStringLiteral("128")); });
    connect(Codabar, &QRadioButton::clicked, this,
            [this] { ShowBarcode(QStringLiteral("Codabar")); });
    // A number to show what the symbology looks like; the code box stays.
    connect(Code25, &QRadioButton::clicked, this,
            [this] { dibujarBarras(QStringLiteral("2/5"), QStringLiteral("1234567890")); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintBarcode(simbologiaElegida()); });
    connect(cmdBMP, &QPushButton::clicked, this, &Form_Productos::guardarImagenBarras);
    connect(Boton_InvReal, &QPushButton::clicked, this, &Form_Productos::inventarioReal);
    connect(Command4, &QAbstractButton::clicked, this, &Form_Productos::listaExistencias);
    connect(Boton_procesar, &QPushButton::clicked, this, &Form_Productos::movimientos);
    connect(boton_Impresion, &QAbstractButton::clicked, this, &Form_Productos::imprimirMovimientos);
    connect(Image2, &QAbstractButton::clicked, this, [] { MDI_ppal::startCalculator(); });
    connect(Command1, &QPushButton::clicked, this, [this] { bloqueoGrid = 1; });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { bloqueoGrid = 0; });
    connect(DataGrid1, &QTableView::clicked, this, &Form_Productos::elegirFila);
    connect(Combo2, &QComboBox::activated, this,
            [this](int i) { filtrarGrupo(Combo2->itemText(i)); });
    connect(Text2, &QLineEdit::textChanged, this, &Form_Productos::buscarPalabra);

    Frame3->resize(Frame3->sizeHint().expandedTo(QSize(900, 600)));
    Module_centrar::Centrar_Horizontal(*Frame3);
    if (Frame3->x() < 0)
        Frame3->move(0, Frame3->y());
    area->setMinimumSize(Frame3->x() + Frame3->width(), Frame3->height());
    resize(area->minimumSize() + QSize(0, barra()->sizeHint().height()));

    Combo_exento->setEnabled(true);
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    boton_Impresion->hide();
    ShowBarcode(QStringLiteral("39"));
    cargar();
}

RecordsetPtr Form_Productos::recordset() const
{
    return rs(QStringLiteral("rs_productos"));
}

QString Form_Productos::mensajeDuplicado() const
{
    return QStringLiteral(" El número del codigo ya exíste en otro registro");
}
QString Form_Productos::preguntaBuscar() const
{
    return QStringLiteral("INGRESE EL CODIGO DEL PRODUCTO");
}
QString Form_Productos::mensajeNoEncontrado() const
{
    return QStringLiteral("No se ha encontrado un producto con ese codigo, vuelva a intentarlo");
}

void Form_Productos::noEncontrado()
{
    MsgBox(mensajeNoEncontrado(), vbInformation, QStringLiteral("Productos"));
}

// ---- loading and the lists --------------------------------------------------

void Form_Productos::cargar()
{
    // The first step that fails ends the loading; what it says is shown.
    try {
        for (const char *t : {"productos", "proveedores", "categoria", "iva"})
            Abrir(QString::fromLatin1(t));
        combo_categoria->clear();
        llenarNombres(combo_categoria, QStringLiteral("rs_categoria"), QStringLiteral("categoria"));
        combo_categoria->setCurrentIndex(-1);
        combo_proveedor->clear();
        llenarNombres(combo_proveedor, QStringLiteral("rs_proveedores"),
                      QStringLiteral("nombre_proveedor"));
        combo_proveedor->setCurrentIndex(-1);
        llenarGrid(listaSql, {}, true);
        Abrir(QStringLiteral("configuracion"));
        RecordsetPtr conf = rs(QStringLiteral("rs_configuracion"));
        if (conf->isOpen() && !conf->eof())
            for (int i = 0; i < 4; ++i)
                Text_PF[i]->setText(textoNumero(conf->field(QStringLiteral("p%1").arg(i + 1))));
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_Productos::llenarGrid(const QString &sql, const QVariantList &params, bool alinear)
{
    struct Columna
    {
        const char *caption;
        int width; // twips; 0: as the grid sizes it
        Qt::Alignment alignment;
    };
    const Qt::Alignment izq = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment der = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centro = Qt::AlignCenter;
    const Columna columnas[8] = {{" CODIGO ", 3000, izq},
                                 {" NOMBRE DEL PRODUCTO ", 5000, izq},
                                 {" DESCRIPCION ", 5000, izq},
                                 {" COSTO ", 0, der},
                                 {" PRECIO ", 0, der},
                                 {" CANTIDAD ", 0, centro},
                                 {" CANTIDAD MINIMA ", 2000, centro},
                                 {" PRECIO FINAL ", 1500, der}};
    auto poner = [&] {
        for (int c = 0; c < 8; ++c) {
            m_modelo->setColumna(c, QString::fromLatin1(columnas[c].caption),
                                 alinear ? columnas[c].alignment : izq);
            if (columnas[c].width > 0)
                ModeloGrid::setAncho(*DataGrid1, c, columnas[c].width);
        }
    };
    try {
        m_modelo->abrir(QStringLiteral("rs_aux1"), Conexion, sql, params);
    } catch (const DbError &) {
        poner();
        throw;
    }
    poner();
}

void Form_Productos::llenarGrupos(QComboBox *combo, bool conTodos)
{
    combo->clear();
    try {
        llenarNombres(combo, QStringLiteral("rs_categoria"), QStringLiteral("categoria"));
    } catch (const DbError &e) {
        fallo(e);
    }
    if (conTodos)
        combo->addItem(QStringLiteral("TODOS"));
}

void Form_Productos::filtrarGrupo(const QString &grupo)
{
    try {
        if (grupo == QLatin1String("TODOS"))
            llenarGrid(listaSql + QStringLiteral(" order by nombre_producto"), {}, false);
        else
            llenarGrid(QStringLiteral("SELECT p.cod_producto,p.nombre_producto,p.descripcion,"
                                      "p.costo,p.precio,p.cantidad,p.cantidad_min,p.preciofinal "
                                      "FROM productos p, categoria c WHERE "
                                      "p.cod_categoria=c.cod_categoria and c.categoria like ? "
                                      "escape '!' order by p.nombre_producto"),
                       {Cajas::escaparLike(grupo)}, false);
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_Productos::buscarPalabra(const QString &palabra)
{
    try {
        // An empty box lists every product, those without a description too (a NULL is
        // never like '%%').
        if (palabra.isEmpty())
            llenarGrid(listaSql + QStringLiteral(" order by descripcion"), {}, true);
        else
            llenarGrid(listaSql + QStringLiteral(" where descripcion like ? escape '!' or "
                                                 "descripcion like ? escape '!' order by "
                                                 "descripcion"),
                       {Cajas::patronContiene(palabra), Cajas::patronContiene(palabra.toUpper())},
                       true);
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_Productos::elegirFila(const QModelIndex &index)
{
    if (bloqueoGrid != 0)
        return;
    try {
        RecordsetPtr r = recordset();
        if (!r->isOpen() || r->eof())
            return;
        // The row's code, whatever cell of it was clicked.
        const QString codigo = textoCampo(m_modelo->claveDeFila(index));
        for (r->moveFirst(); !r->eof(); r->moveNext()) {
            if (textoCampo(r->field(QStringLiteral("cod_producto"))) == codigo) {
                Botones_Libres();
                Desbloqueo();
                Mostrar();
                SSTab1->setCurrentIndex(0);
                return;
            }
        }
        r->moveFirst();
        MsgBox(QStringLiteral("El número del código no existe"), vbInformation);
    } catch (const DbError &e) {
        fallo(e);
    }
}

// ---- the record -------------------------------------------------------------

void Form_Productos::Nuevo()
{
    fijarBotones(Momento::Nuevo);
    Image_foto->clear();
    Desbloqueo();
    Limpiar();
    ponerTexto(3, QStringLiteral("0"));
}

void Form_Productos::Limpiar()
{
    Formulario_Maestro::Limpiar();
    // A code is typed only for a new product.
    if (auto *e = qobject_cast<QLineEdit *>(caja(0)))
        e->setReadOnly(false);
    for (QLineEdit *e : Text_Porcentaje)
        e->clear();
    Combo_exento->setCurrentIndex(-1);
    Combo_exento->clearEditText();
    Image_foto->clear();
    rutaFotoProducto.clear();
    for (const auto &nivel : m_figuras)
        for (QLabel *f : nivel)
            f->clear();
    m_stockMostrado = 0;
    m_cantidadMostrada.clear();
    combo_categoria->setFocus(Qt::OtherFocusReason);
}

void Form_Productos::Desbloqueo()
{
    Formulario_Maestro::Desbloqueo();
    for (QLineEdit *e : Text_Porcentaje)
        e->setEnabled(true);
    boton_foto->setEnabled(true);
    Combo_exento->setEnabled(true);
}

void Form_Productos::Bloquear_Text()
{
    Formulario_Maestro::Bloquear_Text();
    for (QLineEdit *e : Text_Porcentaje)
        e->setEnabled(false);
    boton_foto->setEnabled(false);
    Combo_exento->setEnabled(false);
}

void Form_Productos::alEnfocar(QWidget *w)
{
    if (w != Combo_Tipo_Producto)
        return;
    // The list is read again; the type shown stays.
    const QString tipo = Combo_Tipo_Producto->currentText();
    Combo_Tipo_Producto->clear();
    try {
        llenarNombres(Combo_Tipo_Producto, QStringLiteral("rs_tipo_producto"),
                      QStringLiteral("tipoproducto"));
    } catch (const DbError &e) {
        fallo(e);
    }
    Combo_Tipo_Producto->setCurrentIndex(-1);
    Combo_Tipo_Producto->setEditText(tipo);
}

bool Form_Productos::leer(Lectura &l)
{
    QList<QWidget *> malos;
    auto amount = [&](QWidget *box, const QString &t, bool vacioEsNada) -> QVariant {
        if (t.isEmpty() && vacioEsNada)
            return {};
        const std::optional<double> n = Conversiones::numero(t);
        if (!n) {
            malos << box;
            return {};
        }
        return *n;
    };
    l.codigo = texto(0).trimmed();
    l.nombre = texto(1);
    l.descripcion = texto(2);
    l.garantia = texto(4);
    l.exento = Combo_exento->currentText();
    l.costo = amount(caja(3), texto(3), false).toDouble();
    l.cantidad = Conversiones::numeroInicial(texto(5));
    l.cantidadMin = Conversiones::numeroInicial(texto(6));
    for (int i = 8; i <= 15; ++i)
        l.precios[size_t(i - 8)] = amount(caja(i), texto(i), true);
    for (int i = 0; i < 3; ++i)
        l.porcentajes[size_t(i)] =
            amount(Text_Porcentaje[i], Text_Porcentaje[i]->text(), true).toDouble();
    l.ciclico = Check1->isChecked() ? 1 : 0;
    if (!malos.isEmpty()) {
        MsgBox(QStringLiteral(" Debe colocar un número válido en los registros en Amarillo"),
               vbCritical, QStringLiteral("Informacion del Sistema"));
        for (QWidget *w : malos)
            pintar(w, colorRequerido);
        return false;
    }
    l.categoria = numeroDeNombre(QStringLiteral("rs_categoria"), QStringLiteral("categoria"),
                                 QStringLiteral("cod_categoria"), combo_categoria->currentText());
    l.tipo = numeroDeNombre(QStringLiteral("rs_tipo_producto"), QStringLiteral("tipoproducto"),
                            QStringLiteral("id_tipoproducto"), Combo_Tipo_Producto->currentText());
    l.proveedor =
        numeroDeNombre(QStringLiteral("rs_proveedores"), QStringLiteral("nombre_proveedor"),
                       QStringLiteral("id_proveedor"), combo_proveedor->currentText());
    return true;
}

QList<QWidget *> Form_Productos::requeridosVacios() const
{
    QList<QWidget *> vacios;
    // A code of blanks is refused without painting: its box is not empty.
    if (texto(0).trimmed().isEmpty())
        vacios << (texto(0).isEmpty() ? caja(0) : nullptr);
    if (texto(1).isEmpty())
        vacios << caja(1);
    // A group counts only when it names one.
    if (numeroDeNombre(QStringLiteral("rs_categoria"), QStringLiteral("categoria"),
                       QStringLiteral("cod_categoria"), combo_categoria->currentText())
            .isNull())
        vacios << combo_categoria;
    return vacios;
}

QVariantList Form_Productos::valores(const Lectura &l) const
{
    // nombre_producto … ciclico, id_proveedor: the columns after the code.
    QVariantList v{l.nombre, l.descripcion, l.costo};
    v << l.cantidad << l.cantidadMin << l.exento;
    for (int k : {1, 3, 5, 7, 0, 2, 4, 6}) // precio … precio3, preciofinal … preciofinal4
        v << l.precios[size_t(k)];
    v << l.categoria << rutaFotoProducto << l.garantia << l.tipo << l.porcentajes[0]
      << l.porcentajes[1] << l.porcentajes[2] << l.ciclico << l.proveedor;
    return v;
}

namespace {

const QString columnasEscritas = QStringLiteral(
    "nombre_producto, descripcion, costo, cantidad, cantidad_min, exento, precio, precio1, "
    "precio2, precio3, preciofinal, preciofinal2, preciofinal3, preciofinal4, cod_categoria, foto, "
    "garantia, id_tipoproducto, porcentaje, porcentajeb, porcentajec, ciclico, id_proveedor");

void asentar(const QString &codigo, double cantidad, double total, double costo)
{
    // A stock-in row of the journal; a decrease is one with a negative quantity.
    nuevo(Conexion)->open(
        QStringLiteral("insert into inventario_fiscal (cod_producto, entrada, salida, cantidad, "
                       "total, fecha, costo) values (?, 'X', '', ?, ?, ?, ?)"),
        {codigo, cantidad, total, QDate::currentDate(), costo});
}

} // namespace

void Form_Productos::Guardar()
{
    Lectura l;
    if (!leer(l))
        return;
    try {
        if (claveRepetidaEnServidor(QStringLiteral("productos"), l.codigo, false)) {
            MsgBox(mensajeDuplicado(), vbCritical, QStringLiteral("Información"));
            return;
        }
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (!requeridosLlenos())
        return;
    try {
        Transaccion t(Conexion);
        QVariantList v{l.codigo};
        v << valores(l);
        nuevo(Conexion)->open(QStringLiteral("insert into productos (cod_producto, %1) values "
                                             "(?%2)")
                                  .arg(columnasEscritas, QStringLiteral(", ?").repeated(23)),
                              v);
        if (!l.tipo.isNull() && l.tipo.toInt() == 1 && l.cantidad != 0)
            asentar(l.codigo, l.cantidad, l.cantidad, l.costo);
        t.commit();
    } catch (const DbError &e) {
        // Stored meanwhile by another workstation: the key refuses it.
        if (e.number() == 1062)
            MsgBox(mensajeDuplicado(), vbCritical, QStringLiteral("Información"));
        else
            fallo(e);
        return;
    }
    terminar(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), Momento::Guardado);
}

void Form_Productos::Modificar()
{
    if (!registroMostrado())
        return;
    Lectura l;
    if (!leer(l) || !requeridosLlenos())
        return;
    // The product shown, by the code it was shown with.
    const QString codigo = textoCampo(identidadMostrada().value(0));
    // The stock moves by what was typed over the stock shown: a sale made
    // meanwhile elsewhere stays counted.
    const double cambio = texto(5) == m_cantidadMostrada ? 0.0 : l.cantidad - m_stockMostrado;
    bool existe = false;
    try {
        Transaccion t(Conexion);
        RecordsetPtr actual = nuevo(Conexion);
        actual->open(
            QStringLiteral("select cantidad from productos where cod_producto = ? for update"),
            {codigo});
        existe = !actual->eof();
        if (existe) {
            const double antes = actual->field(QStringLiteral("cantidad")).toDouble();
            QString sets = columnasEscritas;
            sets.replace(QStringLiteral(", "), QStringLiteral(" = ?, "))
                .append(QStringLiteral(" = ?"));
            sets.replace(QStringLiteral("cantidad = ?,"),
                         QStringLiteral("cantidad = coalesce(cantidad, 0) + ?,"));
            QVariantList v = valores(l);
            v[3] = cambio;
            v << codigo;
            nuevo(Conexion)->open(
                QStringLiteral("update productos set %1 where cod_producto = ?").arg(sets), v);
            if (cambio != 0 && !l.tipo.isNull() && l.tipo.toInt() == 1)
                asentar(codigo, cambio, antes + cambio, l.costo);
            t.commit();
        }
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (!existe) {
        noEncontrado();
        return;
    }
    terminar(QStringLiteral("Los datos fueron Modificados satisfactoriamente"),
             Momento::Modificado);
}

void Form_Productos::terminar(const QString &mensaje, Momento momento)
{
    MsgBox(mensaje, vbInformation, tituloSistema);
    try {
        Abrir(QStringLiteral("productos"));
    } catch (const DbError &e) {
        fallo(e);
    }
    Limpiar();
    Bloquear_Text();
    fijarBotones(momento);
}

void Form_Productos::Eliminar()
{
    if (!registroMostrado())
        return;
    if (MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
               vbYesNo + vbQuestion, QStringLiteral("confirmar")) != vbYes)
        return;
    const QString codigo = textoCampo(identidadMostrada().value(0));
    bool existia = true;
    try {
        // Through the shared recordset when it holds the product, so that
        // the next move goes on from its place; otherwise by statement.
        RecordsetPtr r = recordset();
        if (localizarMostrado(*r)) {
            r->deleteCurrent();
        } else {
            if (r->isOpen() && r->recordCount() > 0)
                r->moveFirst();
            RecordsetPtr q = nuevo(Conexion);
            q->open(QStringLiteral("delete from productos where cod_producto = ?"), {codigo});
            existia = q->rowsAffected() > 0;
        }
    } catch (const DbError &e) {
        if (!e.esFilaNoEncontrada()) { // not a product deleted elsewhere
            fallo(e);
            return;
        }
        existia = false;
    }
    if (!existia) {
        noEncontrado();
        return;
    }
    MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"), vbInformation,
           tituloSistema);
    Limpiar();
    Bloquear_Text();
    fijarBotones(Momento::Eliminado);
}

void Form_Productos::Buscar()
{
    const QString respuesta = InputBox(preguntaBuscar(), QStringLiteral("PRODUCTOS"));
    try {
        RecordsetPtr r = recordset();
        if (r->isOpen() && r->recordCount() > 0) {
            for (r->moveFirst(); !r->eof(); r->moveNext()) {
                if (textoCampo(r->field(QStringLiteral("cod_producto"))) == respuesta) {
                    Botones_Libres();
                    Desbloqueo();
                    Mostrar();
                    return;
                }
            }
            r->moveFirst();
        }
        noEncontrado();
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_Productos::mostrarFila(const Recordset &r)
{
    const QString codigo = textoCampo(r.field(QStringLiteral("cod_producto")));
    // The stock as the server holds it now, not as the snapshot read it.
    QVariant cantidad = r.field(QStringLiteral("cantidad"));
    RecordsetPtr actual = nuevo(Conexion);
    actual->open(QStringLiteral("select cantidad from productos where cod_producto = ?"), {codigo});
    if (!actual->eof())
        cantidad = actual->field(QStringLiteral("cantidad"));

    rutaFotoProducto = textoCampo(r.field(QStringLiteral("foto")));
    const QString grupo =
        nombreDeNumero(QStringLiteral("rs_categoria"), QStringLiteral("cod_categoria"),
                       QStringLiteral("categoria"), r.field(QStringLiteral("cod_categoria")));
    const QString tipo =
        nombreDeNumero(QStringLiteral("rs_tipo_producto"), QStringLiteral("id_tipoproducto"),
                       QStringLiteral("tipoproducto"), r.field(QStringLiteral("id_tipoproducto")));
    combo_proveedor->setEditText(nombreDeNumero(
        QStringLiteral("rs_proveedores"), QStringLiteral("id_proveedor"),
        QStringLiteral("nombre_proveedor"), r.field(QStringLiteral("id_proveedor"))));

    // In this order: each write runs the boxes' change handling.
    ponerTexto(0, codigo);
    ponerTexto(1, textoCampo(r.field(QStringLiteral("nombre_producto"))));
    ponerTexto(2, textoCampo(r.field(QStringLiteral("descripcion"))));
    ponerTexto(3, textoMoneda(r.field(QStringLiteral("costo"))));
    ponerTexto(4, textoCampo(r.field(QStringLiteral("garantia"))));
    ponerTexto(5, textoNumero(cantidad));
    ponerTexto(6, textoNumero(r.field(QStringLiteral("cantidad_min"))));
    Combo_exento->setEditText(textoCampo(r.field(QStringLiteral("exento"))));
    for (int i = 8; i <= 15; ++i)
        ponerTexto(i, textoMoneda(r.field(QString::fromLatin1(columnasPrecio[i - 8]))));
    combo_categoria->setEditText(grupo);
    mostrarFoto();
    Combo_Tipo_Producto->setEditText(tipo);
    const char *porcentajes[3] = {"porcentaje", "porcentajeb", "porcentajec"};
    for (int i = 0; i < 3; ++i)
        Text_Porcentaje[i]->setText(textoNumero(r.field(QString::fromLatin1(porcentajes[i]))));
    Check1->setChecked(r.field(QStringLiteral("ciclico")).toInt() != 0);

    m_stockMostrado = cantidad.toDouble();
    m_cantidadMostrada = texto(5);
    if (auto *e = qobject_cast<QLineEdit *>(caja(0)))
        e->setReadOnly(true);
    for (int n = 0; n < 4; ++n)
        figuras(n);
}

void Form_Productos::mostrarFoto()
{
    // A path this workstation cannot show keeps its place: a later save keeps it.
    const QImage imagen = Imagenes::leer(rutaFotoProducto);
    if (!imagen.isNull())
        Image_foto->setPixmap(QPixmap::fromImage(imagen));
}

void Form_Productos::elegirFoto()
{
    // Qt reads the patterns between the parentheses, separated by blanks.
    const QString filtro = QStringList{QStringLiteral("Mapas de bits (*.bmp *.dib)"),
                                       QStringLiteral("Imágenes JPEG (*.jpe *.jpeg *.jpg)"),
                                       QStringLiteral("Imágenes JPEG 2000 Standar (*.jp2)"),
                                       QStringLiteral("Imágenes GIG (*.gif)"),
                                       QStringLiteral("Metarchivo de Windows (*.wmf)"),
                                       QStringLiteral("Metarchivo mejorado de Windows (*.emf)"),
                                       QStringLiteral("Iconos y Cursores (*.ico *.cur)"),
                                       QStringLiteral("CorelDRAW Graphics 12 (*.cdr)")}
                               .join(QStringLiteral(";;"));
    const QString ruta = AbrirArchivo(QString(), filtro);
    if (ruta.isEmpty())
        return; // cancelled: nothing changes
    const QImage imagen = Imagenes::leer(ruta);
    if (imagen.isNull()) {
        // Not a picture this program can show: no path, the picture stays.
        rutaFotoProducto.clear();
        return;
    }
    rutaFotoProducto = ruta;
    Image_foto->setPixmap(QPixmap::fromImage(imagen));
}

// ---- the price arithmetic ---------------------------------------------------

bool Form_Productos::conIva() const
{
    return Combo_exento->currentText() == QLatin1String("NO");
}

std::optional<double> Form_Productos::porIva() const
{
    // The rate of the shared VAT row as it stands now.
    try {
        RecordsetPtr r = rs(QStringLiteral("rs_iva"));
        if (!r->isOpen() || r->bof() || r->eof())
            return std::nullopt;
        const QVariant v = r->field(QStringLiteral("por_iva"));
        if (v.isNull())
            return std::nullopt;
        return v.toDouble();
    } catch (const DbError &) {
        // No row to read: the computation stops as it does for a box
        // without a number, without a word.
        return std::nullopt;
    }
}

void Form_Productos::alCambiar(int index)
{
    if (index == 0) {
        ShowBarcode(simbologiaElegida()); // the code: only the barcode follows it
        return;
    }
    if ((index == 9 || index == 11 || index == 13 || index == 15) && !convertirSinIva(index))
        return;
    for (int n = 0; n < 4; ++n)
        if (refresca(n, index))
            figuras(n);
}

bool Form_Productos::convertirSinIva(int index)
{
    const QString t = texto(index);
    if (guarda(t) <= 0)
        return true; // the price with VAT stays
    const std::optional<double> p = Conversiones::numero(t);
    if (!p)
        return false;
    double w = *p;
    if (conIva()) {
        const std::optional<double> iva = porIva();
        if (!iva)
            return false;
        w = *p + *iva * *p / 100;
    }
    ponerTexto(conIvaDe(index), moneda(w));
    return true;
}

void Form_Productos::figuras(int nivel)
{
    QLabel *ganancia = m_figuras[nivel][0], *margen = m_figuras[nivel][1],
           *aumento = m_figuras[nivel][2];
    const std::optional<double> c = Conversiones::numero(texto(3));
    const std::optional<double> p = Conversiones::numero(texto(sinIva[nivel]));
    if (!c || !p) {
        // Figures of amounts that are not there are not shown.
        ganancia->clear();
        margen->clear();
        aumento->clear();
        return;
    }
    const double g = *p - *c;
    ganancia->setText(moneda(g));
    double m = 0;
    if (*p > 0) {
        m = 100 * g / *p;
        margen->setText(Conversiones::fijo(m));
    } else {
        margen->clear();
    }
    if (*c == 0)
        aumento->clear(); // no markup over nothing
    else
        aumento->setText(Conversiones::fijo(*p * m / *c));
}

bool Form_Productos::precioAutomatico()
{
    if (!Check_Auto->isChecked())
        return true;
    double pf[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> n = Conversiones::numero(Text_PF[i]->text());
        if (!n)
            return false;
        pf[i] = *n;
    }
    const QString t = texto(3);
    if (guarda(t) <= 0)
        return true;
    const std::optional<double> c = Conversiones::numero(t);
    if (!c)
        return false;
    // Level 1 is the cost and its markup; levels 2 to 4 are discounts from level 1.
    const double l1 = *c + pf[0] * *c / 100;
    const double niveles[4] = {l1, l1 - pf[1] * l1 / 100, l1 - pf[2] * l1 / 100,
                               l1 - pf[3] * l1 / 100};
    for (int n = 0; n < 4; ++n)
        ponerTexto(sinIva[n], moneda(niveles[n]));
    return true;
}

bool Form_Productos::convertirConIva(int index)
{
    const std::optional<double> q = Conversiones::numero(texto(index));
    if (!q)
        return false;
    double sin = *q;
    if (conIva()) {
        const std::optional<double> iva = porIva();
        if (!iva)
            return false;
        sin = *q / (1 + *iva / 100);
    }
    ponerTexto(index + 1, moneda(sin));
    // The box ends holding what was typed, not the amount worked back from it.
    ponerTexto(index, moneda(*q));
    return true;
}

bool Form_Productos::alPulsarEnter(int index)
{
    switch (index) {
    case 3:
        if (const std::optional<double> n = Conversiones::numero(texto(3)))
            ponerTexto(3, moneda(*n));
        return precioAutomatico();
    case 8:
    case 10:
    case 12:
    case 14:
        return convertirConIva(index);
    case 9:
    case 11:
    case 13:
    case 15:
        if (const std::optional<double> n = Conversiones::numero(texto(index)))
            ponerTexto(index, moneda(*n));
        return true;
    default:
        return true;
    }
}

void Form_Productos::guardarPorcentaje(int index)
{
    const QString t = Text_PF[index]->text();
    if (Conversiones::numeroInicial(t) <= 0)
        return;
    const std::optional<double> n = Conversiones::numero(t);
    if (!n || *n <= 0)
        return; // "2/5" and the like are no percentage
    static const char *const columnas[4] = {"p1", "p2", "p3", "p4"};
    try {
        nuevo(Conexion)->open(
            QStringLiteral("update configuracion set %1 = ?").arg(QLatin1String(columnas[index])),
            {*n});
    } catch (const DbError &e) {
        fallo(e);
    }
}

// ---- the barcode ------------------------------------------------------------

QString Form_Productos::simbologiaElegida() const
{
    if (Code39->isChecked())
        return QStringLiteral("39");
    if (Code128->isChecked())
        return QStringLiteral("128");
    if (Code25->isChecked())
        return QStringLiteral("2/5");
    return QStringLiteral("Codabar");
}

void Form_Productos::ShowBarcode(const QString &simbologia)
{
    dibujarBarras(simbologia, texto(0));
}

void Form_Productos::dibujarBarras(const QString &simbologia, const QString &texto)
{
    m_barras = QImage(picBarCode->size(), QImage::Format_RGB32);
    {
        SuperficiePintor superficie(m_barras); // cleared to white
        QString t = texto;                     // the drawing changes its own copy
        AllCodes::DrawBarcode(simbologia, t, superficie, 2, 60, 20, 20);
    }
    picBarCode->setPixmap(QPixmap::fromImage(m_barras));
}

void Form_Productos::PrintBarcode(const QString &simbologia)
{
    QString t = texto(0);
    {
        // A text the symbology cannot encode prints no page.
        QImage prueba(1, 1, QImage::Format_RGB32);
        SuperficiePintor superficie(prueba);
        QString copia = t;
        if (!AllCodes::DrawBarcode(simbologia, copia, superficie, 1, 1, 0, 0))
            return;
    }
    QPrinter impresora(QPrinter::HighResolution);
    // A workstation may send its printouts to a PDF file instead.
    const QString archivo = QSettings(WorkstationSettings::filePath(), QSettings::IniFormat)
                                .value(QStringLiteral("impresora/archivo"))
                                .toString();
    if (!archivo.isEmpty()) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(archivo);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        MsgBox(QStringLiteral("No hay una impresora disponible"), vbCritical);
        return;
    }
    SuperficiePintor superficie(impresora);
    if (!superficie.activa()) {
        MsgBox(QStringLiteral("No hay una impresora disponible"), vbCritical);
        return;
    }
    AllCodes::DrawBarcode(simbologia, t, superficie, 15, 1500, 1000, 500);
    // The page goes to the printer when the painter ends, with the surface.
}

void Form_Productos::guardarImagenBarras()
{
    const QString jpeg = QStringLiteral("Imágenes JPEG (*.JPG)"),
                  bmp = QStringLiteral("Mapas de bits (*.BMP)");
    QString filtro;
    QString ruta = GuardarArchivo(QString(), jpeg + QStringLiteral(";;") + bmp, &filtro);
    if (ruta.isEmpty())
        return; // cancelled: nothing is written
    // The extension names the format; without one that does, the filter chosen.
    const QString ext = QFileInfo(ruta).suffix().toLower();
    const char *formato = nullptr;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        formato = "JPEG";
    else if (ext == QLatin1String("bmp"))
        formato = "BMP";
    else if (filtro == bmp) {
        ruta += QStringLiteral(".BMP");
        formato = "BMP";
    } else {
        ruta += QStringLiteral(".JPG");
        formato = "JPEG";
    }
    if (!m_barras.save(ruta, formato))
        MsgBox(QStringLiteral("No se pudo guardar la imagen del código de barras"), vbCritical);
}

// ---- the stock reports ------------------------------------------------------

namespace {

const QString ningunRegistro = QStringLiteral("No se encontro Ningun registro");
const QString tituloBusqueda = QStringLiteral(" Busqueda ");

// A fresh scratch recordset on the server with the statement's rows.
RecordsetPtr consulta(const QString &variable, const QString &sql, const QVariantList &params = {})
{
    RecordsetPtr &r = rs(variable);
    r = nuevo(Conexion);
    r->open(sql, params);
    return r;
}

} // namespace

RecordsetPtr Form_Productos::vaciarStaging(const QString &tabla)
{
    // The table names are the system's own, never typed.
    RecordsetPtr &r = rs(QStringLiteral("rs_") + tabla);
    r = nuevo(Conexion_Local);
    r->open(QStringLiteral("delete from %1").arg(tabla));
    Abrir(tabla);
    return rs(QStringLiteral("rs_") + tabla);
}

void Form_Productos::inventarioReal()
{
    try {
        RecordsetPtr q = consulta(
            QStringLiteral("rs_general"),
            QStringLiteral("select p.cod_producto, p.nombre_producto, p.cantidad, p.costo, "
                           "c.categoria from productos p inner join categoria c on "
                           "p.cod_categoria = c.cod_categoria where p.id_tipoproducto = 1"));
        RecordsetPtr st = vaciarStaging(QStringLiteral("rpt_inventario_real"));
        bool hay = false;
        for (; !q->eof(); q->moveNext()) {
            st->addNew();
            st->setField(QStringLiteral("codigo"), q->field(QStringLiteral("cod_producto")));
            st->setField(QStringLiteral("nombre_producto"),
                         q->field(QStringLiteral("nombre_producto")));
            st->setField(QStringLiteral("categoria"), q->field(QStringLiteral("categoria")));
            st->setField(QStringLiteral("cantidad"), q->field(QStringLiteral("cantidad")));
            st->setField(QStringLiteral("costo"), q->field(QStringLiteral("costo")));
            st->setField(QStringLiteral("empresa"), QStringLiteral("..:: Morvania ::.."));
            st->update();
            hay = true;
        }
        if (!hay) {
            MsgBox(ningunRegistro, vbInformation, tituloBusqueda);
            return;
        }
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    WindowRegistry::show(QStringLiteral("RPT_InventarioReal"));
}

void Form_Productos::movimientos()
{
    const QDate desde = DTPicker1->date(), hasta = DTPicker2->date();
    bool hay = false;
    try {
        // A product deleted since keeps its movements, under its code.
        m_movimientos->abrir(
            QStringLiteral("rs_aux1"), Conexion,
            QStringLiteral("select i.cantidad as CANTIDAD, i.entrada as ENTRADA, i.salida as "
                           "SALIDA, coalesce(p.nombre_producto, i.cod_producto) as CONCEPTO, "
                           "i.total as TOTAL, i.costo as COSTO, i.fecha as FECHA from "
                           "inventario_fiscal i left join productos p on p.cod_producto = "
                           "i.cod_producto where i.fecha between ? and ? order by i.fecha"),
            {desde, hasta});
        RecordsetPtr q = m_movimientos->recordset();
        RecordsetPtr st = vaciarStaging(QStringLiteral("rpt_inventariofiscal"));
        for (q->moveFirst(); !q->eof(); q->moveNext()) {
            st->addNew();
            st->setField(QStringLiteral("producto"), q->field(QStringLiteral("CONCEPTO")));
            for (const char *c : {"cantidad", "entrada", "salida", "total", "costo", "fecha"})
                st->setField(QString::fromLatin1(c), q->field(QString::fromLatin1(c)));
            st->setField(QStringLiteral("fecha_inicio"), Conversiones::fechaStaging(desde));
            st->setField(QStringLiteral("fecha_final"), Conversiones::fechaStaging(hasta));
            st->update();
            hay = true;
        }
        if (q->recordCount() > 0)
            q->moveFirst();
    } catch (const DbError &e) {
        fallo(e);
        boton_Impresion->hide();
        return;
    }
    boton_Impresion->setVisible(hay);
    if (!hay)
        MsgBox(ningunRegistro, vbInformation, tituloBusqueda);
}

void Form_Productos::imprimirMovimientos()
{
    // The window closes first (the main toolbar comes back), then the report
    // of what the last processing staged.
    if (WindowRegistry::find(objectName()) == this)
        WindowRegistry::unload(objectName());
    else
        close();
    WindowRegistry::show(QStringLiteral("RPT_Inventario_Fiscal"));
}

void Form_Productos::listaExistencias()
{
    const QString grupo = Combo2->currentText();
    const QDate hoy = QDate::currentDate();
    try {
        const QString columnas = QStringLiteral(
            "select p.cod_producto, p.nombre_producto, p.cantidad, p.precio, c.categoria from "
            "productos p ");
        // Every stock list, the whole one too, holds only products of an existing group.
        const QString enGrupo =
            columnas +
            QStringLiteral("inner join categoria c on p.cod_categoria = c.cod_categoria");
        RecordsetPtr q = grupo.isEmpty() || grupo == QLatin1String("TODOS")
                             ? consulta(QStringLiteral("rs_aux1"), enGrupo)
                             : consulta(QStringLiteral("rs_aux1"),
                                        enGrupo + QStringLiteral(" where c.categoria like ? "
                                                                 "escape '!'"),
                                        {Cajas::escaparLike(grupo)});
        RecordsetPtr st = vaciarStaging(QStringLiteral("RPT_venta_productos"));
        bool hay = false;
        for (; !q->eof(); q->moveNext()) {
            st->addNew();
            for (const char *c :
                 {"cod_producto", "nombre_producto", "cantidad", "precio", "categoria"})
                st->setField(QString::fromLatin1(c), q->field(QString::fromLatin1(c)));
            st->setField(QStringLiteral("fecha"), hoy);
            st->setField(QStringLiteral("fecha_inicio"), Conversiones::fechaStaging(hoy));
            st->setField(QStringLiteral("fecha_final"), Conversiones::fechaStaging(hoy));
            st->update();
            hay = true;
        }
        if (!hay) {
            sesion().Tipo_Reporte_Productos = 0;
            MsgBox(ningunRegistro, vbInformation, tituloBusqueda);
            return;
        }
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    sesion().Tipo_Reporte_Productos = 1;
    WindowRegistry::show(QStringLiteral("RPT_ProductosVendidos"));
}

// ---- events -----------------------------------------------------------------

bool Form_Productos::eventFilter(QObject *watched, QEvent *event)
try {
    const int pf = int(std::find(Text_PF.begin(), Text_PF.end(), watched) - Text_PF.begin());
    if (pf < 4 && event->type() == QEvent::FocusOut && pierdeDeVerdad(event))
        guardarPorcentaje(pf);
    if (watched == Text2) {
        if (event->type() == QEvent::FocusIn)
            pintar(Text2, colorFoco);
        else if (event->type() == QEvent::FocusOut && pierdeDeVerdad(event))
            pintar(Text2, colorNormal);
    }
    if (watched == Combo2) {
        if (event->type() == QEvent::FocusIn && EntradaFoco::entra(Combo2, event)) {
            llenarGrupos(Combo2, true);
            Combo2->setCurrentIndex(-1);
            Combo2->clearEditText();
        } else if (esEnter(event)) {
            // A group name typed in lists as one picked.
            filtrarGrupo(Combo2->currentText());
            return true;
        }
    }
    return Formulario_Maestro::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void Form_Productos::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    Formulario_Maestro::closeEvent(event);
}
