#include "Form_compras.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FocusChain.h"
#include "MarcoPrincipal.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "Teclas.h"
#include "ToolbarFlag.h"
#include "Transaccion.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Mensajes;
using namespace Modulo_Abrir;

using Teclas::esEnter;

namespace {

const QString tituloSistema = QStringLiteral("Información del Sistema");
const QString sinCosto = QStringLiteral("Debe Ingresar el costo del producto");

const QString listaCompras = QStringLiteral(
    "select c.id_compra,nu_factura,p.nombre_proveedor as proveedor, c.fecha,c.condicion,"
    "c.fecha_vigencia from compras c, proveedores p where c.cod_proveedor=p.cod_proveedor");

QString estacion()
{
    return WorkstationSettings::identidadEstacion();
}

QDateEdit *fecha(QWidget *parent, const QString &name)
{
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QLineEdit *linea(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

double numeroDe(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// One statement on the server connection; its rows, if it selects.
RecordsetPtr ejecutar(const QString &sql, const QVariantList &params = {})
{
    RecordsetPtr r = nuevo(Conexion);
    r->open(sql, params);
    return r;
}

} // namespace

Form_compras::Form_compras(QWidget *parent) : Formulario_Maestro(Barra::SieteBotones, parent)
{
    setObjectName(QStringLiteral("Form_compras"));
    setWindowTitle(QStringLiteral("Gestion de Compras"));

    auto *marco = new MarcoPrincipal(*this, *barra(), *navegacion());
    Frame_principal = marco;
    TABLAS = marco->tablas();

    // ---- DATOS ----
    auto *Frame1 = new QWidget(TABLAS);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *datos = new QVBoxLayout(Frame1);
    auto label = [](QWidget *p, const QString &t) { return new QLabel(t, p); };

    auto *cabecera = new QGridLayout;
    m_factura = agregarLinea(50);
    Combo1 = combo(Frame1, QStringLiteral("Combo1"), {}, true);
    DTPicker1 = fecha(Frame1, QStringLiteral("DTPicker1"));
    Combo_condicion = combo(Frame1, QStringLiteral("Combo_condicion"),
                            {QStringLiteral("Contado"), QStringLiteral("Credito")}, true);
    DTPicker2 = fecha(Frame1, QStringLiteral("DTPicker2"));
    cabecera->addWidget(label(Frame1, QStringLiteral("Nº de Factura:")), 0, 0);
    cabecera->addWidget(m_factura, 0, 1);
    cabecera->addWidget(label(Frame1, QStringLiteral("Proveedor:")), 0, 2);
    cabecera->addWidget(Combo1, 0, 3);
    cabecera->addWidget(label(Frame1, QStringLiteral("Fecha de Compra:")), 1, 0);
    cabecera->addWidget(DTPicker1, 1, 1);
    cabecera->addWidget(label(Frame1, QStringLiteral("Condición:")), 1, 2);
    cabecera->addWidget(Combo_condicion, 1, 3);
    cabecera->addWidget(label(Frame1, QStringLiteral("Fecha de Vencimiento")), 2, 0);
    cabecera->addWidget(DTPicker2, 2, 1);
    datos->addLayout(cabecera);

    auto *entrada = new QGridLayout;
    Text_codigo = linea(Frame1, QStringLiteral("Text_codigo"));
    Text_Producto = linea(Frame1, QStringLiteral("Text_Producto"));
    Text_Precio = linea(Frame1, QStringLiteral("Text_Precio"));
    Text_cantidad = linea(Frame1, QStringLiteral("Text_cantidad"));
    Combo_exento = combo(Frame1, QStringLiteral("Combo_exento"),
                         {QStringLiteral("SI"), QStringLiteral("NO")}, true);
    Boton_Procesar = new QPushButton(QStringLiteral("Procesar"), Frame1);
    Boton_Procesar->setObjectName(QStringLiteral("Boton_Procesar"));
    const QList<QWidget *> fila{Text_codigo, Text_Producto, Text_Precio, Text_cantidad,
                                Combo_exento};
    const char *titulos[] = {"CODIGO DEL PRODUCTO", "PRODUCTO", "COSTO", "CANTIDAD",
                             "Exento de iva"};
    for (int i = 0; i < fila.size(); ++i) {
        entrada->addWidget(fila[i], 0, i);
        entrada->addWidget(label(Frame1, QString::fromLatin1(titulos[i])), 1, i);
    }
    entrada->setColumnStretch(1, 3);
    entrada->addWidget(Boton_Procesar, 0, 5);
    datos->addLayout(entrada);

    auto *Frame4 = new QFrame(Frame1);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setFrameShape(QFrame::StyledPanel);
    auto *busqueda = new QGridLayout(Frame4);
    busqueda->addWidget(label(Frame4, QStringLiteral("Consulta de Productos")), 0, 0, 1, 3);
    Command7 = new QPushButton(QStringLiteral("X"), Frame4);
    Command7->setObjectName(QStringLiteral("Command7"));
    busqueda->addWidget(Command7, 0, 3);
    Combo2 = combo(Frame4, QStringLiteral("Combo2"), {}, false);
    Text2 = linea(Frame4, QStringLiteral("Text2"));
    busqueda->addWidget(label(Frame4, QStringLiteral("Grupo")), 1, 0);
    busqueda->addWidget(Combo2, 1, 1);
    busqueda->addWidget(label(Frame4, QStringLiteral("Busqueda por Palabra")), 1, 2);
    busqueda->addWidget(Text2, 1, 3);
    DataGrid2 = new QTableView(Frame4);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    m_productos = new ModeloGrid(DataGrid2);
    busqueda->addWidget(DataGrid2, 2, 0, 1, 4);

    DataGrid1 = new QTableView(Frame1);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_lineas = new ModeloGrid(DataGrid1);

    auto *medio = new QHBoxLayout;
    medio->addWidget(DataGrid1, 3);
    medio->addWidget(Frame4, 2);
    datos->addLayout(medio, 1);

    auto *totales = new QGridLayout;
    auto *Image1 = new QFrame(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    Image1->setMinimumSize(120, 60);
    totales->addWidget(Image1, 0, 0, 3, 1);
    totales->setColumnStretch(1, 1);
    label_subtotal = new QLabel(Frame1);
    label_subtotal->setObjectName(QStringLiteral("label_subtotal"));
    Label_iva = new QLabel(Frame1);
    Label_iva->setObjectName(QStringLiteral("Label_iva"));
    Label_total = new QLabel(Frame1);
    Label_total->setObjectName(QStringLiteral("Label_total"));
    const QList<QLabel *> montos{label_subtotal, Label_iva, Label_total};
    const char *nombres[] = {"SUBTOTAL", "IVA", "TOTAL"};
    for (int i = 0; i < 3; ++i) {
        totales->addWidget(label(Frame1, QString::fromLatin1(nombres[i])), i, 2);
        montos[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        montos[i]->setMinimumWidth(140);
        totales->addWidget(montos[i], i, 3);
    }
    datos->addLayout(totales);
    TABLAS->addTab(Frame1, QStringLiteral("DATOS"));

    // ---- LISTADO ----
    auto *Frame2 = new QWidget(TABLAS);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *listado = new QGridLayout(Frame2);
    Combo4 = combo(Frame2, QStringLiteral("Combo4"), {}, true);
    Combo5 = combo(Frame2, QStringLiteral("Combo5"),
                   {QStringLiteral("Contado"), QStringLiteral("Credito")}, true);
    DTPicker3 = fecha(Frame2, QStringLiteral("DTPicker3"));
    DTPicker4 = fecha(Frame2, QStringLiteral("DTPicker4"));
    Buscar_Bton = new Boton_Imagen(Frame2);
    Buscar_Bton->setObjectName(QStringLiteral("Buscar_Bton"));
    Buscar_Bton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    listado->addWidget(label(Frame2, QStringLiteral("Busqueda por Proveedor")), 0, 0);
    listado->addWidget(Combo4, 0, 1);
    listado->addWidget(label(Frame2, QStringLiteral("Condición:")), 0, 2);
    listado->addWidget(Combo5, 0, 3);
    listado->addWidget(label(Frame2, QStringLiteral("Fecha de Vencimiento")), 1, 0);
    listado->addWidget(label(Frame2, QStringLiteral("Desde:")), 1, 1);
    listado->addWidget(DTPicker3, 1, 2);
    listado->addWidget(label(Frame2, QStringLiteral("Hasta:")), 1, 3);
    listado->addWidget(DTPicker4, 1, 4);
    listado->addWidget(Buscar_Bton, 1, 5);
    DataGrid3 = new QTableView(Frame2);
    DataGrid3->setObjectName(QStringLiteral("DataGrid3"));
    m_compras = new ModeloGrid(DataGrid3);
    listado->addWidget(DataGrid3, 2, 0, 1, 6);
    TABLAS->addTab(Frame2, QStringLiteral("LISTADO"));

    for (QTableView *g : {DataGrid1, DataGrid2, DataGrid3}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    DataGrid1->setModel(m_lineas);
    DataGrid2->setModel(m_productos);
    DataGrid3->setModel(m_compras);

    // Focus colours of the three boxes that take them, and the keys.
    for (QWidget *w : QList<QWidget *>{Text_codigo, Text2, Combo1, Combo4, Text_Precio,
                                       Text_cantidad, Combo_exento, Boton_Procesar, m_factura})
        w->installEventFilter(this);
    for (QWidget *w : QList<QWidget *>{Text_codigo, Text2})
        pintar(w, colorNormal);

    connect(Boton_Procesar, &QPushButton::clicked, this, &Form_compras::Procesar);
    connect(Text2, &QLineEdit::textChanged, this, &Form_compras::buscarPorPalabra);
    connect(Combo2, &QComboBox::activated, this,
            [this](int i) { buscarPorGrupo(Combo2->itemText(i)); });
    connect(DataGrid2, &QTableView::clicked, this, &Form_compras::elegirProducto);
    connect(DataGrid1, &QTableView::clicked, this, [this] { TOTALIZAR(); });
    // A code changed after its lookup is not the product found: it needs its own.
    connect(Text_codigo, &QLineEdit::textEdited, this,
            [this] { Boton_Procesar->setEnabled(false); });
    connect(Buscar_Bton, &QAbstractButton::clicked, this, &Form_compras::buscarCompras);
    connect(DataGrid3, &QTableView::clicked, this, &Form_compras::elegirCompra);

    // Load: the frame across the screen, then the data.
    marco->colocar(QSize(900, 560));

    Bloquear();
    Boton_Procesar->setEnabled(false);
    try {
        Abrir(QStringLiteral("productos"));
        Abrir(QStringLiteral("iva"));
        Abrir(QStringLiteral("configuracion"));
        leerIva();
        Abrir(QStringLiteral("categoria"));
        RecordsetPtr grupos = rs(QStringLiteral("rs_categoria"));
        if (grupos->isOpen()) {
            for (grupos->moveFirst(); !grupos->eof(); grupos->moveNext())
                Combo2->addItem(textoCampo(grupos->field(QStringLiteral("categoria"))));
            grupos->moveFirst();
        }
        Combo2->setCurrentIndex(-1);
        Llenar_datagrip();
        TOTALIZAR();
        llenar2();
    } catch (const DbError &e) {
        falloBase(e);
    }
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker3, DTPicker4})
        d->setDate(QDate::currentDate());
}

RecordsetPtr Form_compras::recordset() const
{
    return rs(QStringLiteral("rs_compras"));
}

QString Form_compras::mensajeDuplicado() const
{
    return QStringLiteral(" El número del factura ya exíste en otro registro");
}

QString Form_compras::mensajeNoEncontrado() const
{
    return QStringLiteral("El número del código no existe");
}

void Form_compras::falloBase(const DbError &e)
{
    MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()), vbCritical,
           tituloSistema);
}

void Form_compras::leerIva()
{
    RecordsetPtr iva = rs(QStringLiteral("rs_iva"));
    if (iva->isOpen() && !iva->eof())
        m_porIva = numeroDe(iva->field(QStringLiteral("por_iva")));
}

QString Form_compras::codigoProveedor(const QString &nombre) const
{
    RecordsetPtr p = rs(QStringLiteral("rs_proveedores"));
    QString codigo;
    if (!p->isOpen())
        return codigo;
    for (p->moveFirst(); !p->eof(); p->moveNext()) {
        if (textoCampo(p->field(QStringLiteral("nombre_proveedor"))) == nombre) {
            codigo = textoCampo(p->field(QStringLiteral("cod_proveedor")));
            break;
        }
    }
    p->moveFirst();
    return codigo;
}

// ---- the line buffer, its grid and totals -----------------------------------

void Form_compras::Llenar_datagrip()
{
    m_lineas->abrir(
        QStringLiteral("rs_aux10"), Conexion,
        QStringLiteral(
            "SELECT producto,costo,cantidad,subtotal FROM temp_compras where estacion=?"),
        {estacion()});
    const struct
    {
        const char *caption;
        int width;
        Qt::Alignment align;
    } columnas[] = {
        {" PRODUCTO ", 4200, Qt::AlignLeft | Qt::AlignVCenter},
        {" PRECIO ", 1000, Qt::AlignRight | Qt::AlignVCenter},
        {" CANT ", 600, Qt::AlignCenter},
        {" SUBTOTAL ", 1000, Qt::AlignRight | Qt::AlignVCenter},
    };
    for (int c = 0; c < 4; ++c) {
        m_lineas->setColumna(c, QString::fromLatin1(columnas[c].caption), columnas[c].align);
        ModeloGrid::setAncho(*DataGrid1, c, columnas[c].width);
    }
}

void Form_compras::TOTALIZAR()
{
    try {
        auto suma = [](const char *exento) {
            RecordsetPtr r =
                ejecutar(QStringLiteral("select sum(subtotal) as subtotal from temp_compras "
                                        "where exento=? and estacion=?"),
                         {QString::fromLatin1(exento), estacion()});
            const double v = r->eof() ? 0.0 : numeroDe(r->field(QStringLiteral("subtotal")));
            return v > 0 ? v : 0.0;
        };
        const double gravado = suma("NO");
        const double exento = suma("SI");
        const double subtotal = gravado + exento;
        const double iva = gravado * m_porIva / 100;
        label_subtotal->setText(Conversiones::moneda(subtotal));
        Label_iva->setText(Conversiones::moneda(iva));
        Label_total->setText(Conversiones::moneda(subtotal + iva));
    } catch (const DbError &e) {
        falloBase(e);
    }
}

void Form_compras::Borrar_Temporal()
{
    ejecutar(QStringLiteral("delete from temp_compras where estacion=?"), {estacion()});
}

// ---- record-state methods ---------------------------------------------------

void Form_compras::Limpiar()
{
    Formulario_Maestro::Limpiar();
    for (QLineEdit *e : {Text_codigo, Text_Producto, Text_Precio, Text_cantidad})
        e->clear();
    for (QComboBox *c : {Combo1, Combo_condicion, Combo_exento}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    DTPicker1->setDate(QDate::currentDate());
}

void Form_compras::Bloquear()
{
    Formulario_Maestro::Bloquear_Text();
    for (QWidget *w : QList<QWidget *>{Combo1, DTPicker1, DTPicker2, Combo_condicion, Text_codigo,
                                       Text_Producto, Text_Precio, Text_cantidad, Combo_exento})
        w->setEnabled(false);
}

void Form_compras::Desbloqueo()
{
    Formulario_Maestro::Desbloqueo();
    for (QWidget *w : QList<QWidget *>{Combo1, DTPicker1, DTPicker2, Combo_condicion, Text_codigo,
                                       Text_Producto, Text_Precio, Text_cantidad, Combo_exento})
        w->setEnabled(true);
}

void Form_compras::Nuevo()
{
    fijarBotones(Momento::Nuevo);
    Desbloqueo();
    Limpiar();
    try {
        Borrar_Temporal();
        Llenar_datagrip();
        TOTALIZAR();
        Abrir(QStringLiteral("proveedores"));
    } catch (const DbError &e) {
        falloBase(e);
    }
    FocusChain::focusAndSelect(m_factura);
}

void Form_compras::Cancelar()
{
    // The lines stay in the buffer for the next purchase.
    fijarBotones(Momento::Cancelado);
    Limpiar();
}

// ---- line entry -------------------------------------------------------------

void Form_compras::buscarProducto()
{
    const QString codigo = Text_codigo->text();
    if (codigo.isEmpty())
        return;
    QString descripcion;
    try {
        RecordsetPtr p = rs(QStringLiteral("rs_productos"));
        if (p->isOpen() && !p->eof()) {
            for (p->moveFirst(); !p->eof(); p->moveNext()) {
                if (textoCampo(p->field(QStringLiteral("cod_producto"))) == codigo) {
                    descripcion = textoCampo(p->field(QStringLiteral("descripcion")));
                    break;
                }
            }
            p->moveFirst();
        }
    } catch (const DbError &e) {
        falloBase(e);
        return;
    }
    Text_Producto->setText(descripcion);
    if (!descripcion.isEmpty()) {
        Text_cantidad->setEnabled(true);
        Text_cantidad->setText(QStringLiteral("1"));
        Combo_exento->setEditText(QStringLiteral("NO"));
        Combo_exento->setCurrentIndex(Combo_exento->findText(QStringLiteral("NO")));
        Boton_Procesar->setEnabled(true);
        FocusChain::focusAndSelect(Text_Precio);
    } else {
        for (QLineEdit *e : {Text_Producto, Text_Precio, Text_cantidad})
            e->clear();
        Combo_exento->setCurrentIndex(-1);
        Combo_exento->clearEditText();
        // Only a product that exists can become a line.
        Boton_Procesar->setEnabled(false);
    }
}

void Form_compras::formatearCosto()
{
    const QString texto = Text_Precio->text();
    double costo = 0;
    if (!texto.trimmed().isEmpty()) {
        const std::optional<double> n = Conversiones::numero(texto);
        if (!n)
            return; // not a number: left for the user to mend
        costo = *n;
    }
    Text_Precio->setText(Conversiones::moneda(costo));
    if (Text_cantidad->isEnabled())
        FocusChain::focusAndSelect(Text_cantidad);
    else
        Text_Precio->selectAll();
}

void Form_compras::Procesar()
{
    leerIva();
    if (Text_Precio->text().isEmpty()) {
        MsgBox(sinCosto, vbCritical, QStringLiteral("Procesar Producto"));
        return;
    }
    // A negative cost or a quantity not above 0 would lower the stock or the
    // cost when the purchase is saved.
    const std::optional<double> costo = Conversiones::numero(Text_Precio->text());
    if (!costo || *costo < 0) {
        MsgBox(sinCosto, vbCritical, QStringLiteral("Procesar Producto"));
        FocusChain::focusAndSelect(Text_Precio);
        return;
    }
    // An empty quantity box stays a line of 0.
    double cantidad = 0;
    if (!Text_cantidad->text().trimmed().isEmpty()) {
        const std::optional<double> n = Conversiones::numero(Text_cantidad->text());
        if (!n || *n <= 0) {
            MsgBox(QStringLiteral("Debe Ingresar la cantidad del producto"), vbCritical,
                   QStringLiteral("Procesar Producto"));
            FocusChain::focusAndSelect(Text_cantidad);
            return;
        }
        cantidad = *n;
    }
    try {
        const QString proveedor = codigoProveedor(Combo1->currentText());
        ejecutar(
            QStringLiteral("insert into temp_compras (nu_factura, cod_proveedor, fecha, condicion, "
                           "cod_producto, producto, costo, cantidad, subtotal, exento, "
                           "fecha_vigencia, estacion) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
            {m_factura->text().trimmed(), proveedor.isEmpty() ? QVariant() : QVariant(proveedor),
             DTPicker1->date(), Combo_condicion->currentText(), Text_codigo->text(),
             Text_Producto->text(), *costo, cantidad, *costo * cantidad,
             Combo_exento->currentText(), DTPicker2->date(), estacion()});
        Llenar_datagrip();
    } catch (const DbError &e) {
        falloBase(e);
        return;
    }
    for (QLineEdit *e : {Text_codigo, Text_Producto, Text_Precio, Text_cantidad})
        e->clear();
    Combo_exento->setCurrentIndex(-1);
    Combo_exento->clearEditText();
    Boton_Procesar->setEnabled(false);
    Text_cantidad->setEnabled(false);
    if (Text_codigo->hasFocus())
        TOTALIZAR();
    else
        Text_codigo->setFocus(Qt::OtherFocusReason); // its focus runs TOTALIZAR
}

// ---- product search ---------------------------------------------------------

void Form_compras::buscarPorPalabra(const QString &palabra)
{
    try {
        m_productos->abrir(
            QStringLiteral("rs_aux1"), Conexion,
            QStringLiteral("select cod_producto, descripcion, precio from productos where "
                           "descripcion like ? escape '!' or descripcion like ? escape '!' "
                           "order by descripcion asc"),
            {Cajas::patronContiene(palabra), Cajas::patronContiene(palabra.toUpper())});
    } catch (const DbError &e) {
        falloBase(e);
    }
    columnasProductos(true);
}

void Form_compras::buscarPorGrupo(const QString &grupo)
{
    try {
        m_productos->abrir(
            QStringLiteral("rs_aux1"), Conexion,
            QStringLiteral("select p.cod_producto, p.descripcion, p.precio from productos p, "
                           "categoria c where p.cod_categoria=c.cod_categoria and "
                           "c.categoria=? order by p.nombre_producto asc"),
            {grupo});
    } catch (const DbError &e) {
        falloBase(e);
    }
    columnasProductos(false);
}

void Form_compras::columnasProductos(bool porPalabra)
{
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    m_productos->setColumna(0, QStringLiteral(" CODIGO "));
    m_productos->setColumna(1, QStringLiteral(" DESCRIPCION "), porPalabra ? izquierda : derecha);
    m_productos->setColumna(2, QStringLiteral(" PRECIO "), derecha);
    if (porPalabra) {
        ModeloGrid::setAncho(*DataGrid2, 0, 800);
        ModeloGrid::setAncho(*DataGrid2, 1, 4500);
        ModeloGrid::setAncho(*DataGrid2, 2, 1000);
    } else {
        ModeloGrid::setAncho(*DataGrid2, 1, 3000);
        ModeloGrid::setAncho(*DataGrid2, 2, 1500);
    }
}

void Form_compras::elegirProducto(const QModelIndex &index)
{
    // The row's code, whichever of its cells was clicked.
    const QVariant codigo = m_productos->claveDeFila(index);
    if (codigo.isNull())
        return;
    Text_codigo->setText(textoCampo(codigo));
    Boton_Procesar->setEnabled(false);
    Text_codigo->setFocus(Qt::OtherFocusReason);
}

void Form_compras::llenarProveedores(QComboBox *c)
{
    const QString escrito = c->currentText();
    c->clear();
    try {
        RecordsetPtr p = rs(QStringLiteral("rs_proveedores"));
        if (p->isOpen() && !p->eof()) {
            for (p->moveFirst(); !p->eof(); p->moveNext())
                c->addItem(textoCampo(p->field(QStringLiteral("nombre_proveedor"))));
            p->moveFirst();
        }
    } catch (const DbError &e) {
        falloBase(e);
    }
    c->setCurrentIndex(-1);
    c->setEditText(escrito);
}

// ---- save -------------------------------------------------------------------

void Form_compras::Guardar()
{
    const QString numero = m_factura->text().trimmed();
    const QString nombre = Combo1->currentText();
    const QString proveedor = nombre.isEmpty() ? QString() : codigoProveedor(nombre);
    enum class Fin { Guardado, Duplicado, Faltan } fin = Fin::Guardado;
    try {
        Abrir(QStringLiteral("proveedores"));
        Transaccion t(Conexion);
        // Asked of the server, inside the save: a purchase stored at another
        // workstation a moment ago counts.
        if (!ejecutar(QStringLiteral("select id_compra from compras where nu_factura=? and "
                                     "cod_proveedor=? for update"),
                      {numero, proveedor})
                 ->eof())
            fin = Fin::Duplicado;
        else if (numero.isEmpty() || proveedor.isEmpty())
            fin = Fin::Faltan;
        else {
            const QString clave = numero + '-' + proveedor;
            try {
                ejecutar(QStringLiteral(
                             "insert into compras (id_compra, nu_factura, cod_proveedor, fecha, "
                             "condicion, fecha_vigencia) values (?,?,?,?,?,?)"),
                         {clave, numero, proveedor, DTPicker1->date(),
                          Combo_condicion->currentText(), DTPicker2->date()});
            } catch (const DbError &e) {
                if (e.number() != 1062) // the key taken meanwhile: the same duplicate
                    throw;
                fin = Fin::Duplicado;
            }
            if (fin == Fin::Guardado) {
                RecordsetPtr config =
                    ejecutar(QStringLiteral("select p1,p2,p3,p4 from configuracion"));
                double p[4] = {0, 0, 0, 0};
                if (!config->eof())
                    for (int i = 0; i < 4; ++i)
                        p[i] = numeroDe(config->field(QStringLiteral("p%1").arg(i + 1)));
                leerIva();
                const double iva = m_porIva;
                RecordsetPtr lineas = ejecutar(
                    QStringLiteral(
                        "select cod_producto, producto, costo, cantidad, subtotal, exento from "
                        "temp_compras where estacion=?"),
                    {estacion()});
                for (; !lineas->eof(); lineas->moveNext()) {
                    const QVariant codigo = lineas->field(QStringLiteral("cod_producto"));
                    const double costo = numeroDe(lineas->field(QStringLiteral("costo")));
                    const double cantidad = numeroDe(lineas->field(QStringLiteral("cantidad")));
                    ejecutar(
                        QStringLiteral("insert into compras_productos (id_compra, cod_producto, "
                                       "producto, precio, cantidad, subtotal, exento) values "
                                       "(?,?,?,?,?,?,?)"),
                        {clave, codigo, lineas->field(QStringLiteral("producto")), costo, cantidad,
                         lineas->field(QStringLiteral("subtotal")),
                         lineas->field(QStringLiteral("exento"))});
                    // Level 1 is the cost plus its margin; levels 2 to 4 are
                    // each taken off level 1, and each has its price with VAT.
                    const double n1 = costo + costo * p[0] / 100;
                    const double niveles[4] = {n1, n1 - n1 * p[1] / 100, n1 - n1 * p[2] / 100,
                                               n1 - n1 * p[3] / 100};
                    QVariantList valores{cantidad, costo};
                    for (double n : niveles)
                        valores << n;
                    for (double n : niveles)
                        valores << n + n * iva / 100;
                    valores << codigo;
                    // The stock moves by the quantity, so a sale made meanwhile elsewhere stays
                    // counted.
                    ejecutar(QStringLiteral(
                                 "update productos set cantidad=coalesce(cantidad,0)+?, costo=?, "
                                 "precio=?, precio1=?, precio2=?, precio3=?, preciofinal=?, "
                                 "preciofinal2=?, preciofinal3=?, preciofinal4=? where "
                                 "cod_producto=?"),
                             valores);
                    RecordsetPtr producto = ejecutar(
                        QStringLiteral(
                            "select cantidad, id_tipoproducto from productos where cod_producto=?"),
                        {codigo});
                    if (!producto->eof() &&
                        producto->field(QStringLiteral("id_tipoproducto")).toInt() == 1)
                        ejecutar(
                            QStringLiteral(
                                "insert into inventario_fiscal (cod_producto, entrada, salida, "
                                "cantidad, total, fecha, costo) values (?,'X','',?,?,?,?)"),
                            {codigo, cantidad, producto->field(QStringLiteral("cantidad")),
                             QDate::currentDate(), costo});
                }
                t.commit();
            }
        }
    } catch (const DbError &e) {
        falloBase(e);
        return;
    }

    if (fin == Fin::Duplicado) {
        MsgBox(mensajeDuplicado(), vbCritical, QStringLiteral("Información"));
        return;
    }
    if (fin == Fin::Faltan) {
        MsgBox(QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte"), vbCritical,
               QStringLiteral("Informacion del Sistema"));
        if (m_factura->text().isEmpty())
            pintar(m_factura, colorRequerido);
        if (proveedor.isEmpty())
            pintar(Combo1, colorRequerido);
        return;
    }

    MsgBox(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), vbInformation,
           tituloSistema);
    Limpiar();
    try {
        Borrar_Temporal();
        Llenar_datagrip();
        TOTALIZAR();
        Abrir(QStringLiteral("productos"));
        Abrir(QStringLiteral("compras"));
    } catch (const DbError &e) {
        falloBase(e);
    }
    fijarBotones(Momento::Guardado);
}

// ---- delete -----------------------------------------------------------------

void Form_compras::eliminarMostrado()
{
    // The purchase on the screen, by its key, as the server holds it.
    const QString clave = textoCampo(identidadMostrada().value(0));
    Transaccion t(Conexion);
    RecordsetPtr lineas = ejecutar(
        QStringLiteral(
            "select cod_producto, cantidad, precio from compras_productos where id_compra=?"),
        {clave});
    for (; !lineas->eof(); lineas->moveNext()) {
        const QVariant codigo = lineas->field(QStringLiteral("cod_producto"));
        const double cantidad = numeroDe(lineas->field(QStringLiteral("cantidad")));
        ejecutar(QStringLiteral(
                     "update productos set cantidad=coalesce(cantidad,0)-? where cod_producto=?"),
                 {cantidad, codigo});
        RecordsetPtr producto = ejecutar(
            QStringLiteral("select cantidad, id_tipoproducto from productos where cod_producto=?"),
            {codigo});
        // The stock taken back is a movement of the journal like any other.
        if (!producto->eof() && producto->field(QStringLiteral("id_tipoproducto")).toInt() == 1)
            ejecutar(QStringLiteral(
                         "insert into inventario_fiscal (cod_producto, entrada, salida, cantidad, "
                         "total, fecha, costo) values (?,'X','',?,?,?,?)"),
                     {codigo, -cantidad, producto->field(QStringLiteral("cantidad")),
                      QDate::currentDate(), numeroDe(lineas->field(QStringLiteral("precio")))});
    }
    RecordsetPtr cabecera =
        ejecutar(QStringLiteral("delete from compras where id_compra=?"), {clave});
    if (cabecera->rowsAffected() < 1)
        throw DbError::filaNoEncontrada();
    ejecutar(QStringLiteral("delete from compras_productos where id_compra=?"), {clave});
    t.commit();
}

void Form_compras::despuesDeEliminar()
{
    Abrir(QStringLiteral("productos"));
    Abrir(QStringLiteral("compras"));
    Abrir(QStringLiteral("compras_productos"));
}

// ---- stored purchases -------------------------------------------------------

void Form_compras::mostrarFila(const Recordset &fila)
{
    const QString clave = textoCampo(fila.field(QStringLiteral("id_compra")));
    Borrar_Temporal();
    // Read again from the server: the shared copy may be older than the purchase.
    RecordsetPtr c = ejecutar(QStringLiteral("select * from compras where id_compra=?"), {clave});
    if (c->eof())
        throw DbError(-1, mensajeNoEncontrado());
    const QVariant numero = c->field(QStringLiteral("nu_factura"));
    const QVariant proveedor = c->field(QStringLiteral("cod_proveedor"));
    const QVariant fecha = c->field(QStringLiteral("fecha"));
    const QVariant condicion = c->field(QStringLiteral("condicion"));
    ejecutar(
        QStringLiteral(
            "insert into temp_compras (nu_factura, cod_proveedor, fecha, condicion, cod_producto, "
            "producto, costo, cantidad, subtotal, exento, estacion) select ?, ?, ?, ?, "
            "cod_producto, producto, precio, cantidad, subtotal, exento, ? from "
            "compras_productos where id_compra=?"),
        {numero, proveedor, fecha, condicion, estacion(), clave});
    QString nombre;
    RecordsetPtr p = rs(QStringLiteral("rs_proveedores"));
    if (p->isOpen()) {
        for (p->moveFirst(); !p->eof(); p->moveNext()) {
            if (textoCampo(p->field(QStringLiteral("cod_proveedor"))) == textoCampo(proveedor)) {
                nombre = textoCampo(p->field(QStringLiteral("nombre_proveedor")));
                break;
            }
        }
        p->moveFirst();
    }
    m_factura->setText(textoCampo(numero));
    Combo1->setEditText(nombre);
    DTPicker1->setDate(fecha.toDate());
    Combo_condicion->setEditText(textoCampo(condicion));
    const QDate vigencia = c->field(QStringLiteral("fecha_vigencia")).toDate();
    if (vigencia.isValid())
        DTPicker2->setDate(vigencia);
    Llenar_datagrip();
    TOTALIZAR();
}

void Form_compras::llenar2()
{
    m_compras->abrir(QStringLiteral("rs_aux9"), Conexion, listaCompras);
    columnasCompras();
}

void Form_compras::buscarCompras()
{
    QString sql = listaCompras + QStringLiteral(" and c.fecha_vigencia between ? and ?");
    QVariantList params{DTPicker3->date(), DTPicker4->date()};
    if (!Combo4->currentText().isEmpty()) {
        sql += QStringLiteral(" and p.nombre_proveedor like ? escape '!'");
        params << Cajas::patronContiene(Combo4->currentText());
    }
    if (!Combo5->currentText().isEmpty()) {
        sql += QStringLiteral(" and c.condicion like ? escape '!'");
        params << Cajas::patronContiene(Combo5->currentText());
    }
    try {
        m_compras->abrir(QStringLiteral("rs_aux9"), Conexion, sql, params);
    } catch (const DbError &e) {
        falloBase(e);
    }
    columnasCompras();
}

void Form_compras::columnasCompras()
{
    const char *captions[] = {" CODIGO", " NºDE FACTURA", " PROVEEDOR ",
                              " FECHA ", " CONDICIÓN ",   " VIGENCIA "};
    const int widths[] = {1500, 2500, 2000, 2000, 0, 2000};
    for (int c = 0; c < 6; ++c) {
        m_compras->setColumna(c, QString::fromUtf8(captions[c]));
        if (widths[c] > 0)
            ModeloGrid::setAncho(*DataGrid3, c, widths[c]);
    }
}

void Form_compras::elegirCompra(const QModelIndex &index)
{
    // The row's key, whichever of its cells was clicked.
    const QVariant clave = m_compras->claveDeFila(index);
    if (clave.isNull())
        return;
    try {
        Abrir(QStringLiteral("compras")); // a purchase stored elsewhere since the load is found too
        RecordsetPtr c = recordset();
        if (c->isOpen()) {
            for (c->moveFirst(); !c->eof(); c->moveNext()) {
                if (textoCampo(c->field(QStringLiteral("id_compra"))) == textoCampo(clave)) {
                    Botones_Libres();
                    Desbloqueo();
                    Mostrar();
                    TABLAS->setCurrentIndex(0);
                    return;
                }
            }
            c->moveFirst();
        }
    } catch (const DbError &e) {
        falloBase(e);
        return;
    }
    MsgBox(mensajeNoEncontrado(), vbInformation);
}

// ---- focus, keys, closing ---------------------------------------------------

bool Form_compras::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == m_factura && esEnter(event)) {
        Combo1->setFocus(Qt::OtherFocusReason);
        if (Combo1->lineEdit())
            Combo1->lineEdit()->selectAll();
        return true;
    }
    if (watched == Text_codigo || watched == Text2) {
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::FocusIn) {
            pintar(w, colorFoco);
            if (watched == Text_codigo)
                TOTALIZAR();
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
                pintar(w, colorNormal);
        } else if (watched == Text_codigo && esEnter(event)) {
            buscarProducto();
            return true;
        }
    }
    if ((watched == Combo1 || watched == Combo4) && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
            llenarProveedores(static_cast<QComboBox *>(watched));
    }
    if (watched == Text_Precio && esEnter(event)) {
        formatearCosto();
        return true;
    }
    if (watched == Text_cantidad && esEnter(event)) {
        Combo_exento->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == Combo_exento && esEnter(event)) {
        if (Boton_Procesar->isEnabled())
            Boton_Procesar->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == Boton_Procesar && esEnter(event)) {
        Boton_Procesar->click();
        return true;
    }
    return Formulario_Maestro::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void Form_compras::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    Formulario_Maestro::closeEvent(event);
}
