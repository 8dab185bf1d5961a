#include "Formulario_Documento.h"

#include "Cajas.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Dinero.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "Linea_Documento.h"
#include "Marcos.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "ToolbarFlag.h"
#include "Transaccion.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

using Modulo_Abrir::rs;

namespace {

const QString tituloVerificacion = QStringLiteral("Verificación de la Información");

void ponerProducto(QTextEdit *box, const QString &text)
{
    box->setPlainText(text);
    QTextCursor c(box->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(f);
}

bool esEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(event)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

Formulario_Documento::Formulario_Documento(Configuracion config, QWidget *parent)
    : Guarded(parent), m_config(std::move(config))
{
    setObjectName(m_config.nombre);
    setWindowTitle(m_config.titulo);
    resize(1090, 700);
    Cajas::filtrarCaracteres(this);

    Frame_principal = new QGroupBox(QStringLiteral("Datos del Cliente"), this);
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    Frame_principal->setGeometry(10, 5, 1070, 690);
    QWidget *f = Frame_principal;

    // Header.
    Labelnameepresa_0 = crearEtiqueta(f, QString(), 10, 20, 360, 22);
    Labelnameepresa_0->setObjectName(QStringLiteral("Labelnameepresa_0"));
    Label5 = crearEtiqueta(f, m_config.etiquetaNumero, 760, 20, 130, 22);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label_NuFactura = crearEtiqueta(f, QString(), 890, 20, 120, 22);
    Label_NuFactura->setObjectName(QStringLiteral("Label_NuFactura"));

    // Document buttons; the members put theirs after these.
    boton_nuevo =
        crearBoton(f, QStringLiteral("boton_nuevo"), QStringLiteral("Nueva Factura"), 10, 50);
    boton_cobrar = crearBoton(f, QStringLiteral("boton_cobrar"), QStringLiteral("Cobrar"), 56, 50);
    boton_imprimir = crearBoton(f, QStringLiteral("boton_imprimir"),
                                QStringLiteral("Imprimir Factura"), 102, 50);
    boton_vista_previa = crearBoton(f, QStringLiteral("boton_vista_previa"),
                                    QStringLiteral("Buscar un Producto"), 148, 50);
    // Every new document is taxed at the rate in force when it starts; this
    // runs before the member's own handler of the button.
    connect(boton_nuevo, &Boton_Imagen::clicked, this, [this] { leerIvaMostrando(); });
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
    for (int i = 0; i < 4; ++i) {
        Image_p[i] = new Boton_Imagen(Frame6, Boton_Imagen::Relieve::Completo);
        Image_p[i]->setObjectName(QStringLiteral("Image_p%1").arg(i + 1));
        Image_p[i]->setText(QString::number(i + 1));
        Image_p[i]->setGeometry(6 + i * 48, 6, 42, 34);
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
        e->installEventFilter(this);
    }
    Boton_Procesar = new QPushButton(QStringLiteral("Procesar"), f);
    Boton_Procesar->setObjectName(QStringLiteral("Boton_Procesar"));
    Boton_Procesar->setGeometry(700, 119, 90, 26);
    Boton_Procesar->setAutoDefault(true); // Enter on it processes the line
    Text_codigo->setEnabled(false);
    Boton_Procesar->setEnabled(false);
    // Only a "Privilegiado" user may change the proposed price.
    Text_Precio->setReadOnly(true);

    // Lines and totals.
    m_lineas = new ModeloGrid(this);
    DataGrid1 = new QTableView(f);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setModel(m_lineas);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setGeometry(10, 190, 560, 400);
    crearEtiqueta(f, QStringLiteral("SUBTOTAL"), 330, 600, 100);
    crearEtiqueta(f, QStringLiteral("IVA"), 330, 625, 100);
    crearEtiqueta(f, QStringLiteral("TOTAL"), 330, 650, 100);
    label_subtotal = crearEtiqueta(f, QString(), 430, 600, 140, 20);
    label_subtotal->setObjectName(QStringLiteral("label_subtotal"));
    Label_iva = crearEtiqueta(f, QString(), 430, 625, 140, 20);
    Label_iva->setObjectName(QStringLiteral("Label_iva"));
    Label_total = crearEtiqueta(f, QString(), 430, 650, 140, 20);
    Label_total->setObjectName(QStringLiteral("Label_total"));
    for (QLabel *l : {label_subtotal, Label_iva, Label_total})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Product panel, always shown.
    Frame4 = new Busqueda_Producto(m_config.busqueda, Text_codigo, f);
    Frame4->move(590, 190);

    // The charge frame with the customer boxes, hidden until opened.
    Frame5 = new QGroupBox(QStringLiteral("Datos del Cliente"), this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setGeometry(Twips::aPixeles(2640), Twips::aPixeles(840), Twips::aPixeles(10575),
                        Twips::aPixeles(8535));
    Marcos::cubrir(*Frame5); // laid over the line grid
    const QStringList etiquetas{QStringLiteral("Cédula ó RIF"), QStringLiteral("Nombre"),
                                QStringLiteral("Dirección"), QStringLiteral("Teléfonos")};
    for (int i = 0; m_config.cajasCliente && i < 4; ++i) {
        crearEtiqueta(Frame5, etiquetas[i], 10, 30 + i * 30, 100);
        Text_Datos << crearLinea(Frame5, QStringLiteral("Text_Datos_%1").arg(i), 170, 28 + i * 30,
                                 330);
    }
    Frame5->hide();

    connect(boton_vista_previa, &Boton_Imagen::clicked, this, [this] { Frame4->enfocarPalabra(); });
    connect(Boton_Procesar, &QPushButton::clicked, this, [this] { procesar(); });
    connect(Command2, &Boton_Imagen::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
}

Boton_Imagen *Formulario_Documento::crearBoton(QWidget *parent, const QString &name,
                                               const QString &toolTip, int x, int y, int w, int h)
{
    auto *b = new Boton_Imagen(parent, Boton_Imagen::Relieve::Ninguno);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    b->setGeometry(x, y, w, h);
    b->setIconSize(QSize(w - 10, h - 10));
    return b;
}

QLineEdit *Formulario_Documento::crearLinea(QWidget *parent, const QString &name, int x, int y,
                                            int w, int h)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, w, h);
    return e;
}

QLabel *Formulario_Documento::crearEtiqueta(QWidget *parent, const QString &text, int x, int y,
                                            int w, int h)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

QGroupBox *Formulario_Documento::crearMarco(QWidget *parent, const QString &name,
                                            const QString &title, int x, int y, int w, int h)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(name);
    g->setGeometry(x, y, w, h);
    Marcos::cubrir(*g);
    g->hide();
    return g;
}

QPushButton *Formulario_Documento::crearBotonTexto(QWidget *parent, const QString &name,
                                                   const QString &text, int x, int y, int w, int h)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    return b;
}

QComboBox *Formulario_Documento::crearLista(QWidget *parent, const QString &name,
                                            const QStringList &items, int x, int y, int w)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setGeometry(x, y, w, 24);
    return c;
}

void Formulario_Documento::fallo(const DbError &e)
{
    if (e.esFilaNoEncontrada())
        Mensajes::mostrarError(e);
    else
        Mensajes::MsgBox(e.description(), Mensajes::vbCritical);
}

QString Formulario_Documento::textoCampo(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

std::optional<double> Formulario_Documento::leerMonto(const QString &text)
{
    bool digitos = false;
    for (const QChar c : text)
        digitos = digitos || c.isDigit();
    if (!digitos)
        return 0.0;
    // One decimal separator, or "." grouping thousands before a decimal comma
    // ("1.234,56"); "1.2.3" is no amount, whatever a lenient reading makes of it.
    QString t = text.trimmed();
    if (t.startsWith(Conversiones::simboloMoneda))
        t = t.mid(Conversiones::simboloMoneda.size()).trimmed();
    static const QRegularExpression forma(
        QStringLiteral("^-?(\\d+([.,]\\d+)?|\\d{1,3}(\\.\\d{3})+(,\\d+)?)$"));
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    return Conversiones::numero(text);
}

std::optional<double> Formulario_Documento::leerMontoTecleado(const QString &text,
                                                              bool letrasSonCero)
{
    // An empty box reads 0; a discount without digits ("abc") is no amount.
    if (text.trimmed().isEmpty())
        return 0.0;
    if (!letrasSonCero &&
        std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const auto m = leerMonto(text);
    if (!m || !Dinero::cabeEnDecimales(*m, 2))
        return std::nullopt;
    return m;
}

void Formulario_Documento::rechazar(QLineEdit *box, const QString &mensaje)
{
    Mensajes::MsgBox(mensaje, Mensajes::vbCritical, tituloVerificacion);
    FocusChain::focusAndSelect(box);
}

void Formulario_Documento::cargar()
{
    Module_centrar::Centrar_Horizontal(*Frame_principal);
    // The frame stands where the screen puts it; the window grows to hold it.
    resize(std::max(width(), Frame_principal->x() + Frame_principal->width() + 10), height());
    try {
        for (const QString &t : m_config.tablasCarga)
            Modulo_Abrir::Abrir(t);
        for (const QString &t : m_config.tablasAlUsar)
            Modulo_Abrir::abrirAlUsar(t);
        Frame4->llenarGrupos(*rs(QStringLiteral("rs_categoria")));
        leerIva();
    } catch (const DbError &e) {
        fallo(e);
    }
    if (m_config.gridEnCarga)
        Llenar_datagrip();
    Labelnameepresa_0->setText(QStringLiteral("..:: Morvania ::.."));
}

void Formulario_Documento::leerIva()
{
    // As it stands now on the server, not as the login read it: another
    // workstation may have changed it since. 12.5 stays 12.5.
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open(QStringLiteral("select por_iva from iva limit 1"));
    if (!r->eof() && !r->field(0).isNull())
        Por_Iva = r->field(0).toDouble();
}

bool Formulario_Documento::leerIvaMostrando()
{
    try {
        leerIva();
        return true;
    } catch (const DbError &e) {
        fallo(e);
        return false;
    }
}

int Formulario_Documento::retasar()
{
    leerIva();
    const BufferDocumento &b = m_config.buffer;
    const QString y = b.donde().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    // The taxed lines at another rate than today's, each taxed again.
    RecordsetPtr viejas = Modulo_Abrir::nuevo(b.conexion());
    viejas->open(QStringLiteral("select count(*) from %1%2%3coalesce(iva_ind,'(E)')<>'(E)' "
                                "and (iva is null or iva<>?)")
                     .arg(b.tabla(), b.donde(), y),
                 b.valores() + QVariantList{Por_Iva});
    const int n = viejas->eof() ? 0 : viejas->field(0).toInt();
    if (n == 0)
        return 0;
    // The VAT of a line to the cent, as Dinero::ivaLinea takes it (halves up).
    const auto tasa = Dinero::centesimasTasa(Por_Iva).value_or(0);
    RecordsetPtr w = Modulo_Abrir::nuevo(b.conexion());
    w->open(
        QStringLiteral("update %1 set iva=?, iva_ind=?, "
                       "iva_ind2=floor(round(coalesce(base, subtotal), 2) * ? / 100 + 0.5) / 100"
                       "%2%3coalesce(iva_ind,'(E)')<>'(E)' and (iva is null or iva<>?)")
            .arg(b.tabla(), b.donde(), y),
        QVariantList{Por_Iva, Conversiones::general(Por_Iva), tasa} + b.valores() +
            QVariantList{Por_Iva});
    b.reabrir();
    TOTALIZAR();
    Llenar_datagrip();
    Mensajes::MsgBox(QStringLiteral("El IVA cambió a %1 %: el documento se calculó de nuevo")
                         .arg(Conversiones::general(Por_Iva)),
                     Mensajes::vbExclamation, windowTitle());
    return n;
}

std::optional<int> Formulario_Documento::retasarMostrando()
{
    try {
        return retasar();
    } catch (const DbError &e) {
        fallo(e);
        return std::nullopt;
    }
}

void Formulario_Documento::elegirNivel(int nivel)
{
    Tipo_Precio = nivel;
    for (int i = 0; i < 4; ++i)
        Image_p[i]->setBorderStyle(i == nivel ? 1 : 0);
}

void Formulario_Documento::presetNivel()
{
    double opcion = 0;
    Recordset &precios = *rs(QStringLiteral("rs_precios"));
    if (precios.isOpen() && !precios.eof() && !precios.bof())
        opcion = precios.field(QStringLiteral("opcion")).toDouble();
    for (Boton_Imagen *b : Image_p)
        b->setBorderStyle(0);
    if (opcion == 1 || opcion == 2 || opcion == 3)
        elegirNivel(int(opcion));
    else
        elegirNivel(0);
}

double Formulario_Documento::reglaPrecio(Producto &p)
{
    return p.precios[Tipo_Precio >= 1 && Tipo_Precio <= 3 ? Tipo_Precio : 0];
}

void Formulario_Documento::buscarCodigo()
{
    const QString codigo = Text_codigo->text();
    if (codigo.isEmpty())
        return;
    // The product and its group by the product's key, as they stand now on
    // the server: a product stored, changed or removed elsewhere since the
    // login counts. The code compares exactly (the column ignores trailing
    // blanks). A product whose group has no row gets no group name (never the
    // previous product's).
    bool encontrado = false;
    Producto p;
    try {
        RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        r->open(
            QStringLiteral("select p.*, g.cod_categoria as grupo_hallado, "
                           "g.categoria as nombre_del_grupo, g.porcentaje as porcentaje_del_grupo "
                           "from productos p left join categoria g "
                           "on g.cod_categoria=p.cod_categoria where p.cod_producto=?"),
            {codigo});
        for (; !r->eof() && !encontrado; r->moveNext()) {
            if (r->field(QStringLiteral("cod_producto")).toString() != codigo)
                continue;
            encontrado = true;
            p = leerProducto(*r);
            p.grupoEncontrado = !r->field(QStringLiteral("grupo_hallado")).isNull();
            p.categoria = textoCampo(r->field(QStringLiteral("nombre_del_grupo")));
            const QVariant pg = r->field(QStringLiteral("porcentaje_del_grupo"));
            if (!pg.isNull())
                p.porcentajeGrupo = pg.toDouble();
        }
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    if (!encontrado) {
        // The product in hand stays the last one found.
        Text_Producto->clear();
        Text_Precio->clear();
        Text_cantidad->clear();
        return;
    }
    p.precio = reglaPrecio(p);
    m_producto = p;

    ponerProducto(Text_Producto, p.descripcion);
    Text_Precio->setText(Conversiones::moneda(p.precio));
    if (sesion().Nivel_Usuario == QLatin1String("Privilegiado")) {
        Text_Precio->setReadOnly(false);
    }
    Text_cantidad->setEnabled(true);
    Text_cantidad->setText(QStringLiteral("1"));
    FocusChain::focusAndSelect(Text_cantidad);
}

Formulario_Documento::Producto Formulario_Documento::leerProducto(const Recordset &r)
{
    const auto t = [&](const char *c) { return textoCampo(r.field(QLatin1String(c))); };
    const auto d = [&](const char *c) { return r.field(QLatin1String(c)).toDouble(); };
    Producto p;
    p.cod_producto = t("cod_producto");
    p.nombre_producto = t("nombre_producto");
    p.descripcion = t("descripcion");
    p.garantia = t("garantia");
    p.exento = t("exento");
    p.costo = d("costo");
    p.cantidad = d("cantidad");
    p.precios = {d("precio"), d("precio1"), d("precio2"), d("precio3")};
    p.id_tipoproducto = r.field(QStringLiteral("id_tipoproducto")).toInt();
    p.porcentaje = d("porcentaje");
    p.porcentajeb = d("porcentajeb");
    p.porcentajec = d("porcentajec");
    return p;
}

int Formulario_Documento::expandirProcedimiento(qint64 numero)
{
    const qint64 d = Conversiones::enteroInicial(Label_NuFactura->text());
    const int nivel = Tipo_Precio >= 1 && Tipo_Precio <= 3 ? Tipo_Precio : 0;
    QStringList perdidos;
    int agregadas = 0;
    try {
        // Read afresh: a product deleted since the window loaded is gone.
        RecordsetPtr lineas = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        lineas->open(QStringLiteral("select cod_producto,cantidad from procedimientos "
                                    "where nu_procedimiento=?"),
                     {numero});
        RecordsetPtr producto = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        leerIva(); // the procedure's lines are taxed at today's rate
        Transaccion t(m_config.buffer.conexion());
        for (; !lineas->eof(); lineas->moveNext()) {
            const QString c = textoCampo(lineas->field(QStringLiteral("cod_producto")));
            const double q = lineas->field(QStringLiteral("cantidad")).toDouble();
            // A product whose group is gone gets no group name.
            producto->open(QStringLiteral("select p.*, g.categoria as nombre_del_grupo "
                                          "from productos p left join categoria g "
                                          "on g.cod_categoria=p.cod_categoria "
                                          "where p.cod_producto=? limit 1"),
                           {c});
            if (producto->eof()) {
                perdidos << c;
                continue;
            }
            Producto p = leerProducto(*producto);
            p.categoria = textoCampo(producto->field(QStringLiteral("nombre_del_grupo")));
            p.grupoEncontrado = !producto->field(QStringLiteral("nombre_del_grupo")).isNull();
            p.precio = p.precios[nivel];
            m_producto = p;

            Linea_Documento linea;
            linea.nu_factura = d;
            clienteDeLinea(linea);
            linea.precio = p.precio;
            linea.cod_producto = c;
            linea.descripcion = p.descripcion;
            linea.nombre_producto = p.nombre_producto;
            linea.categoria = p.categoria;
            linea.iva = Por_Iva;
            linea.cantidad = q;
            linea.subtotal = Dinero::montoLinea(p.precio, q);
            linea.garantia = p.garantia;
            linea.costo = p.costo;
            linea.numero_cheque = QStringLiteral("0");
            linea.banco = QStringLiteral("");
            linea.mascota = QStringLiteral("");
            linea.dividirIva(p.exento, p.precio, q, Por_Iva);
            // The amount that does not apply holds 0 here.
            if (linea.base.isNull())
                linea.base = 0.0;
            if (linea.exento.isNull())
                linea.exento = 0.0;
            completarLineaProcedimiento(linea);
            m_config.buffer.agregar(linea);
            despuesDeLineaProcedimiento(p.precio, q);
            ++agregadas;
        }
        t.commit();
    } catch (const DbError &e) {
        fallo(e);
        agregadas = 0;
    }
    m_config.buffer.reabrir();
    if (!perdidos.isEmpty())
        Mensajes::MsgBox(QStringLiteral("El número del código no existe: ") +
                             perdidos.join(QStringLiteral(", ")),
                         Mensajes::vbInformation, QStringLiteral("BUSQUEDA DE PROCEDIMIENTOS"));
    TOTALIZAR();
    Llenar_datagrip();
    return agregadas;
}

void Formulario_Documento::enterPrecio()
{
    const auto monto = leerMontoTecleado(Text_Precio->text(), true);
    // No line is sold at a negative price.
    if (!monto || *monto < 0) {
        rechazar(Text_Precio, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    Text_Precio->setText(Conversiones::moneda(*monto));
    Text_cantidad->setFocus(Qt::OtherFocusReason);
}

bool Formulario_Documento::descuentoValido(double descuento) const
{
    const auto precio = leerMonto(Text_Precio->text());
    return descuento >= 0 && (!precio || descuento <= *precio);
}

void Formulario_Documento::enterDescuento()
{
    const auto monto = leerMontoTecleado(Text_descuento->text(), false);
    if (!monto || !descuentoValido(*monto)) {
        rechazar(Text_descuento, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    Text_descuento->setText(Conversiones::moneda(*monto));
    alConfirmarDescuento();
}

void Formulario_Documento::alConfirmarDescuento()
{
    Boton_Procesar->setEnabled(true);
    Boton_Procesar->setFocus(Qt::OtherFocusReason);
}

void Formulario_Documento::alEmpezarProceso()
{
    Command2->setEnabled(false);
    boton_cobrar->setEnabled(true);
}

void Formulario_Documento::completarLinea(Linea_Documento &linea)
{
    linea.cedula = Text_Datos.value(0)->text();
    clienteDeLinea(linea);
}

void Formulario_Documento::clienteDeLinea(Linea_Documento &linea) const
{
    linea.nombre = Text_Datos.value(1)->text();
    linea.direccion = Text_Datos.value(2)->text();
    linea.telefono = Text_Datos.value(3)->text();
}

void Formulario_Documento::procesar()
{
    alEmpezarProceso();
    const qint64 n = Conversiones::enteroInicial(Label_NuFactura->text());
    const auto p = leerMontoTecleado(Text_Precio->text(), true);
    if (!p || *p < 0 ||
        (m_config.precioVacioRechazado && Text_Precio->text().trimmed().isEmpty())) {
        rechazar(Text_Precio, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    // So that no line has a negative price.
    const auto d = leerMontoTecleado(Text_descuento->text(), false);
    if (!d || !descuentoValido(*d)) {
        rechazar(Text_descuento, QStringLiteral("El monto indicado no es válido"));
        return;
    }
    // A quantity is a number above 0 with at most three decimals (what the
    // line stores and the printer prints): "abc", "-2", "0", "" and
    // "0,0004" would store a line that sells nothing or gives stock back,
    // "1,2555" one whose amount is not its quantity's.
    const auto q = leerMonto(Text_cantidad->text());
    if (!q || *q <= 0 || !Dinero::cabeEnDecimales(*q, 3)) {
        Text_cantidad->setEnabled(true);
        rechazar(Text_cantidad, QStringLiteral("La cantidad indicada no es válida"));
        return;
    }
    // Both of whole cents: so is the line's price.
    const double u =
        Dinero::aMonto(Dinero::centimos(*p).value_or(0) - Dinero::centimos(*d).value_or(0));

    if (m_config.preguntaExistencia && m_producto.cantidad - *q < 0 &&
        Mensajes::MsgBox(QStringLiteral("Esta solicitando una cantidad mayor a la existente en "
                                        "inventario, desea continuar"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("Advertencia")) == Mensajes::vbNo) {
        FocusChain::focusAndSelect(Text_cantidad);
        return;
    }
    m_producto.precio = u;

    Linea_Documento linea;
    linea.nu_factura = n;
    linea.precio = u;
    linea.cod_producto = m_producto.cod_producto;
    linea.descripcion = m_producto.descripcion;
    linea.nombre_producto = m_producto.nombre_producto;
    linea.categoria = m_producto.categoria;
    linea.iva = Por_Iva;
    linea.cantidad = *q;
    linea.subtotal = Dinero::montoLinea(u, *q);
    linea.garantia = m_producto.garantia;
    linea.costo = m_producto.costo;
    linea.dividirIva(m_producto.exento, u, *q, Por_Iva);
    completarLinea(linea);
    try {
        Transaccion t(m_config.buffer.conexion());
        antesDeLinea(u, *q);
        escribirLinea(linea);
        t.commit();
    } catch (const DbError &e) {
        fallo(e);
        return;
    }
    m_config.buffer.reabrir();
    despuesDeLinea();

    Llenar_datagrip();
    Text_codigo->clear();
    Text_Producto->clear();
    Text_Precio->clear();
    Text_cantidad->clear();
    if (!m_config.conservaDescuento)
        Text_descuento->clear();
    Boton_Procesar->setEnabled(false);
    Text_cantidad->setEnabled(false);
    Text_codigo->setFocus(Qt::OtherFocusReason);
}

bool Formulario_Documento::borrarConsumoConfirmado()
{
    if (Mensajes::MsgBox(QStringLiteral(" Esta usted seguro de borrar el consumo actual "),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("Eliminacion de Venta")) != Mensajes::vbYes)
        return false;
    try {
        m_config.buffer.vaciar();
    } catch (const DbError &e) {
        fallo(e);
        return false;
    }
    return true;
}

void Formulario_Documento::escribirLinea(const Linea_Documento &linea)
{
    m_config.buffer.agregar(linea);
}

void Formulario_Documento::Llenar_datagrip()
{
    try {
        m_lineas->bind(m_config.buffer.abrir(m_config.columnasGrid));
        FormatoGrid::aplicar(*m_lineas, *DataGrid1, m_config.formatoGrid);
        m_config.buffer.reabrir();
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Formulario_Documento::TOTALIZAR()
{
    try {
        totalizar();
    } catch (const DbError &err) {
        fallo(err);
    }
}

BufferDocumento::Totales Formulario_Documento::totalizar()
{
    const BufferDocumento::Totales t = m_config.buffer.totales();
    m_config.buffer.reabrir();
    label_subtotal->setText(Conversiones::moneda(t.subtotal));
    Label_iva->setText(Conversiones::moneda(t.iva));
    Label_total->setText(Conversiones::moneda(t.total()));
    return t;
}

qint64 Formulario_Documento::aceptadoEnBuffer(const QString &estampada,
                                              const QString &guardado) const
{
    const BufferDocumento &b = m_config.buffer;
    RecordsetPtr r = Modulo_Abrir::nuevo(b.conexion());
    const QString y = b.donde().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    r->open(QStringLiteral("select nu_factura from %1%2%3(%4) limit 1")
                .arg(b.tabla(), b.donde(), y, estampada),
            b.valores());
    if (r->eof())
        return 0;
    const qint64 n = r->field(QStringLiteral("nu_factura")).toLongLong();
    if (n < 1)
        return 0;
    RecordsetPtr s = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    s->open(guardado, {n});
    return s->eof() ? 0 : n;
}

bool Formulario_Documento::sinLineas(const BufferDocumento::Totales &t)
{
    if (t.lineas > 0)
        return false;
    Mensajes::MsgBox(QStringLiteral("El documento no tiene productos"), Mensajes::vbCritical,
                     tituloVerificacion);
    return true;
}

void Formulario_Documento::Limpiar()
{
    for (QLineEdit *e : Text_Datos)
        e->clear();
}

void Formulario_Documento::Bloquear()
{
    for (QLineEdit *e : Text_Datos)
        e->setEnabled(false);
}

bool Formulario_Documento::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Text_codigo) {
        if (event->type() == QEvent::FocusIn) {
            FocusChain::paint(Text_codigo, Formulario_Maestro::colorFoco);
            TOTALIZAR();
            alEnfocarCodigo();
        } else if (event->type() == QEvent::FocusOut) {
            FocusChain::paint(Text_codigo, Formulario_Maestro::colorNormal);
        } else if (esEnter(event)) {
            buscarCodigo();
            return true;
        }
    } else if (watched == Text_Precio && esEnter(event)) {
        enterPrecio();
        return true;
    } else if (watched == Text_cantidad && esEnter(event)) {
        Text_descuento->setFocus(Qt::OtherFocusReason);
        return true;
    } else if (watched == Text_descuento && esEnter(event)) {
        enterDescuento();
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void Formulario_Documento::closeEvent(QCloseEvent *event)
{
    // The buffer stays as it is: the next opening shows it again.
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}
