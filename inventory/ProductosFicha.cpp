#include "ProductosFicha.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "FabricaControles.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "Imagenes.h"
#include "ListaCatalogo.h"
#include "MDI_ppal.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

using namespace ProductosDatos;

namespace {

QString textoCampo(const QVariant &v)
{
    return RecordsetModel::cellText(v);
}

QString textoNumero(const QVariant &v)
{
    return v.isNull() ? QString() : Conversiones::general(v.toDouble());
}

QString textoMoneda(const QVariant &v)
{
    return v.isNull() ? QString() : Conversiones::moneda(v.toDouble());
}

// The column each price box stores, box 8 first.
const char *const columnasPrecio[8] = {"preciofinal",  "precio",  "preciofinal2", "precio1",
                                       "preciofinal3", "precio2", "preciofinal4", "precio3"};

QVariant grupoDe(const QString &nombre)
{
    return ListaCatalogo::grupos.numero(nombre);
}

// The width a list needs to show its longest entry whole, as its style draws it. Measured here
// rather than by QComboBox::AdjustToContents, which resizes the box to its own hint a moment
// after each change of its entries, against the width the record's grid gives it.
int anchoParaEntradas(const QComboBox *c)
{
    int texto = 0;
    for (int i = 0; i < c->count(); ++i)
        texto = std::max(texto, c->fontMetrics().horizontalAdvance(c->itemText(i)));
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    return c->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(texto, c->sizeHint().height()), c)
        .width();
}

} // namespace

const std::array<ProductosFicha::Campo, 7> ProductosFicha::campos{{{"Código del Producto", 100},
                                                                   {"Nombre de Producto", 255},
                                                                   {"Descripcion", 255},
                                                                   {"Costo", 0},
                                                                   {"Garantía", 255},
                                                                   {"Cantidad", 0},
                                                                   {"Cantidad Mínima", 0}}};

ProductosFicha::ProductosFicha(QWidget *datos, QBoxLayout *destino, const Cajas &cajas,
                               QString &rutaFoto)
    : m_cajas(cajas), m_rutaFoto(rutaFoto)
{
    auto *ficha = new QGridLayout;
    using FabricaControles::etiqueta;
    for (int i = 0; i < 7; ++i) {
        ficha->addWidget(etiqueta(datos, {}, QString::fromUtf8(campos[size_t(i)].etiqueta)), i, 0);
        ficha->addWidget(m_cajas[size_t(i)], i, 1);
    }

    Combo_exento = FabricaControles::listaEditable(datos, QStringLiteral("Combo_exento"));
    ::Cajas::limitarAColumna(Combo_exento, QStringLiteral("productos"), QStringLiteral("exento"));
    Combo_exento->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    // Its text counts case and all: nothing completes "no" into "NO". It is
    // open from the start, the other lists only with a record.
    Combo_exento->setCompleter(nullptr);
    Combo_exento->setCurrentIndex(-1);
    combo_categoria = FabricaControles::listaEditable(datos, QStringLiteral("combo_categoria"));
    ::Cajas::sinColumna(combo_categoria);
    combo_proveedor = FabricaControles::listaEditable(datos, QStringLiteral("combo_proveedor"));
    ::Cajas::sinColumna(combo_proveedor);
    Combo_Tipo_Producto =
        FabricaControles::listaEditable(datos, QStringLiteral("Combo_Tipo_Producto"));
    ::Cajas::sinColumna(Combo_Tipo_Producto);
    ficha->addWidget(etiqueta(datos, {}, QStringLiteral("Exento de iva")), 0, 2);
    ficha->addWidget(Combo_exento, 0, 3);
    ficha->addWidget(etiqueta(datos, {}, QStringLiteral("Grupo")), 1, 2);
    ficha->addWidget(combo_categoria, 1, 3);
    ficha->addWidget(etiqueta(datos, {}, QStringLiteral("Proveedor")), 2, 2);
    ficha->addWidget(combo_proveedor, 2, 3);
    ficha->addWidget(etiqueta(datos, {}, QStringLiteral("Tipo Producto")), 3, 2);
    ficha->addWidget(Combo_Tipo_Producto, 3, 3);
    const char *servicios[3] = {"% SERVICIO A", "% SERVICIO B", "% SERVICIO C"};
    for (int i = 0; i < 3; ++i) {
        Text_Porcentaje[i] = new QLineEdit(datos);
        Text_Porcentaje[i]->setObjectName(QStringLiteral("Text_Porcentaje_%1").arg(i));
        ::Cajas::sinColumna(Text_Porcentaje[i]);
        Text_Porcentaje[i]->setEnabled(false);
        ficha->addWidget(etiqueta(datos, {}, QString::fromLatin1(servicios[i])), 4 + i, 2);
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
    boton_foto->setIcon(datos->style()->standardIcon(QStyle::SP_DirOpenIcon));
    Image2 = new Boton_Imagen(datos, Boton_Imagen::Relieve::Ninguno);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setIcon(datos->style()->standardIcon(QStyle::SP_ComputerIcon));
    foto->addWidget(Image_foto);
    foto->addWidget(boton_foto);
    foto->addWidget(Image2);
    foto->addStretch();
    ficha->addLayout(foto, 0, 4, 8, 1);
    destino->addLayout(ficha);

    connect(boton_foto, &QAbstractButton::clicked, this, &ProductosFicha::elegirFoto);
    connect(Image2, &QAbstractButton::clicked, this, [] { MDI_ppal::startCalculator(); });
    new FocusChain({Text_Porcentaje.begin(), Text_Porcentaje.end()},
                   {Formulario_Maestro::colorNormal, Formulario_Maestro::colorNormal}, nullptr,
                   this);
}

QList<QComboBox *> ProductosFicha::listas() const
{
    return {combo_categoria, combo_proveedor, Combo_Tipo_Producto};
}

QString ProductosFicha::texto(int index) const
{
    return m_cajas[size_t(index)]->text();
}

void ProductosFicha::llenarListas()
{
    combo_categoria->clear();
    combo_categoria->addItems(ListaCatalogo::grupos.nombres());
    combo_categoria->setCurrentIndex(-1);
    combo_proveedor->clear();
    combo_proveedor->addItems(ListaCatalogo::proveedores.nombres());
    combo_proveedor->setCurrentIndex(-1);
    // The longest group or supplier shows whole in its box: the record's grid gives the lists
    // no less than that. The type list, read again each time it is entered, is as wide as its
    // column; its open list shows every type whole.
    for (QComboBox *c : {combo_categoria, combo_proveedor})
        c->setMinimumWidth(anchoParaEntradas(c));
}

void ProductosFicha::alEnfocar(QWidget *w)
{
    if (w != Combo_Tipo_Producto)
        return;
    // The list is read again; the type shown stays.
    const QString tipo = Combo_Tipo_Producto->currentText();
    Combo_Tipo_Producto->clear();
    try {
        Combo_Tipo_Producto->addItems(ListaCatalogo::tiposProducto.nombres());
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
    }
    Combo_Tipo_Producto->setCurrentIndex(-1);
    Combo_Tipo_Producto->setEditText(tipo);
}

QList<QWidget *> ProductosFicha::leer(Producto &p) const
{
    QList<QWidget *> malos;
    // A cost, a price or a percentage: one number, not negative (a percentage
    // at most 100), that its column holds.
    auto amount = [&](QWidget *box, const QString &t, bool vacioEsNada, const char *columna,
                      double maximo = std::numeric_limits<double>::max(),
                      std::optional<double> vacio = std::nullopt) -> QVariant {
        if (t.isEmpty() && vacioEsNada)
            return {};
        Esquema::Rango sentido;
        sentido.minimo = 0;
        sentido.maximo = maximo;
        const std::optional<double> n = ::Cajas::numeroAdmitido(
            t,
            Esquema::rango(Modulo_Abrir::Conexion, QStringLiteral("productos"),
                           QString::fromLatin1(columna))
                .y(sentido),
            vacio);
        if (!n) {
            malos << box;
            return {};
        }
        return *n;
    };
    p.codigo = texto(0).trimmed();
    p.nombre = texto(1);
    p.descripcion = texto(2);
    p.garantia = texto(4);
    p.exento = Combo_exento->currentText();
    p.costo = amount(m_cajas[3], texto(3), false, "costo").toDouble();
    // The stocks as typed, empty 0, never below 0; a stock shown and left as
    // it was (below 0 after sales beyond it) is kept as the server holds it.
    const bool stockComoSeMostro = !m_cantidadMostrada.isEmpty() && texto(5) == m_cantidadMostrada;
    const auto max = std::numeric_limits<double>::max();
    p.cantidad = stockComoSeMostro
                     ? m_stockMostrado
                     : amount(m_cajas[5], texto(5), false, "cantidad", max, 0.0).toDouble();
    p.cantidadMin = amount(m_cajas[6], texto(6), false, "cantidad_min", max, 0.0).toDouble();
    // Text_Datos 8 to 15: each level's price with VAT, then without.
    for (int i = 8; i <= 15; ++i)
        p.precios[size_t(i - 8)] =
            amount(m_cajas[size_t(i)], texto(i), true, columnasPrecio[i - 8]);
    const char *const columnasPorcentaje[] = {"porcentaje", "porcentajeb", "porcentajec"};
    for (int i = 0; i < 3; ++i)
        p.porcentajes[size_t(i)] =
            amount(Text_Porcentaje[i], Text_Porcentaje[i]->text(), true, columnasPorcentaje[i], 100)
                .toDouble();
    p.ciclico = Check1->isChecked() ? 1 : 0;
    p.foto = m_rutaFoto;
    if (!malos.isEmpty())
        return malos;
    p.categoria = grupoDe(combo_categoria->currentText());
    p.tipo = ListaCatalogo::tiposProducto.numero(Combo_Tipo_Producto->currentText());
    p.proveedor = ListaCatalogo::proveedores.numero(combo_proveedor->currentText());
    return {};
}

QList<QWidget *> ProductosFicha::requeridosVacios() const
{
    QList<QWidget *> vacios;
    // A code of blanks is refused without painting: its box is not empty.
    if (texto(0).trimmed().isEmpty())
        vacios << (texto(0).isEmpty() ? m_cajas[0] : nullptr);
    if (texto(1).isEmpty())
        vacios << m_cajas[1];
    // A group counts only when it names one.
    if (grupoDe(combo_categoria->currentText()).isNull())
        vacios << combo_categoria;
    return vacios;
}

double ProductosFicha::cambioDeStock(const Producto &p) const
{
    return texto(5) == m_cantidadMostrada ? 0.0 : p.cantidad - m_stockMostrado;
}

void ProductosFicha::mostrar(const Recordset &r)
{
    const QString codigo = textoCampo(r.field(QStringLiteral("cod_producto")));
    // The stock as the server holds it now, not as the snapshot read it.
    const QVariant cantidad = stock(codigo).value_or(r.field(QStringLiteral("cantidad")));

    m_rutaFoto = textoCampo(r.field(QStringLiteral("foto")));
    const QString grupo = ListaCatalogo::grupos.nombre(r.field(QStringLiteral("cod_categoria")));
    const QString tipo =
        ListaCatalogo::tiposProducto.nombre(r.field(QStringLiteral("id_tipoproducto")));
    combo_proveedor->setEditText(
        ListaCatalogo::proveedores.nombre(r.field(QStringLiteral("id_proveedor"))));

    // In this order: each write runs the boxes' change handling.
    auto poner = [this](int i, const QString &t) { m_cajas[size_t(i)]->setText(t); };
    poner(0, codigo);
    poner(1, textoCampo(r.field(QStringLiteral("nombre_producto"))));
    poner(2, textoCampo(r.field(QStringLiteral("descripcion"))));
    poner(3, textoMoneda(r.field(QStringLiteral("costo"))));
    poner(4, textoCampo(r.field(QStringLiteral("garantia"))));
    poner(5, textoNumero(cantidad));
    poner(6, textoNumero(r.field(QStringLiteral("cantidad_min"))));
    Combo_exento->setEditText(textoCampo(r.field(QStringLiteral("exento"))));
    for (int i = 8; i <= 15; ++i)
        poner(i, textoMoneda(r.field(QString::fromLatin1(columnasPrecio[i - 8]))));
    combo_categoria->setEditText(grupo);
    mostrarFoto();
    Combo_Tipo_Producto->setEditText(tipo);
    const char *porcentajes[3] = {"porcentaje", "porcentajeb", "porcentajec"};
    for (int i = 0; i < 3; ++i)
        Text_Porcentaje[i]->setText(textoNumero(r.field(QString::fromLatin1(porcentajes[i]))));
    Check1->setChecked(r.field(QStringLiteral("ciclico")).toInt() != 0);

    m_stockMostrado = cantidad.toDouble();
    m_cantidadMostrada = texto(5);
    m_cajas[0]->setReadOnly(true);
}

void ProductosFicha::limpiar()
{
    // A code is typed only for a new product.
    m_cajas[0]->setReadOnly(false);
    for (QLineEdit *e : Text_Porcentaje)
        e->clear();
    Combo_exento->setCurrentIndex(-1);
    Combo_exento->clearEditText();
    Image_foto->clear();
    m_rutaFoto.clear();
    m_stockMostrado = 0;
    m_cantidadMostrada.clear();
}

void ProductosFicha::enfocarGrupo()
{
    combo_categoria->setFocus(Qt::OtherFocusReason);
}

void ProductosFicha::quitarFoto()
{
    Image_foto->clear();
}

void ProductosFicha::habilitar(bool si)
{
    for (QLineEdit *e : Text_Porcentaje)
        e->setEnabled(si);
    boton_foto->setEnabled(si);
    Combo_exento->setEnabled(si);
}

void ProductosFicha::mostrarFoto()
{
    // A path this workstation cannot show keeps its place: a later save keeps it.
    const QImage imagen = Imagenes::leer(m_rutaFoto);
    if (!imagen.isNull())
        Image_foto->setPixmap(QPixmap::fromImage(imagen));
}

void ProductosFicha::elegirFoto()
{
    const QString filtro = Imagenes::filtro({QStringLiteral("Mapas de bits (*.bmp *.dib)"),
                                             QStringLiteral("Imágenes JPEG (*.jpe *.jpeg *.jpg)")});
    const QString ruta = Mensajes::AbrirArchivo(QString(), filtro);
    if (ruta.isEmpty())
        return; // cancelled: nothing changes
    const QImage imagen = Imagenes::leer(ruta);
    if (imagen.isNull()) {
        // Not a picture this program can show: no path, the picture stays.
        m_rutaFoto.clear();
        return;
    }
    m_rutaFoto = ruta;
    Image_foto->setPixmap(QPixmap::fromImage(imagen));
}
