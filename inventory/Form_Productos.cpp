/*
 * Runs the product window, in which one product at a time is picked, stepped to, stored, changed
 * or deleted. The constructor builds helpers for the record, the prices, the barcode, the list and
 * the stock reports; this class passes work between them, the base form and ProductosDatos. m_fila
 * keeps the row last read, and m_lugar the name and code from which the next step goes on. Storing
 * and changing both read the boxes through leer() and finish in terminar(), which forgets the
 * place, while a deletion keeps it.
 */
#include "Form_Productos.h"

#include "ConfiguracionDatos.h"
#include "Conversiones.h"
#include "DbError.h"
#include "ListaCatalogo.h"
#include "Mensajes.h"
#include "Module_centrar.h"
#include "Modulo_Abrir.h"
#include "ProductosBarras.h"
#include "ProductosExistencias.h"
#include "ProductosFicha.h"
#include "ProductosLista.h"
#include "ProductosPrecios.h"
#include "ToolbarFlag.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Modulo_Abrir;
using namespace Mensajes;

namespace {

const QString tituloSistema = QStringLiteral("Información del Sistema");

// The key column is also the only identity column, so identidadMostrada().value(0) is the product
// code in Modificar and Eliminar.
DescripcionRegistro descripcionVentana()
{
    return {.tabla = QStringLiteral("productos"),
            .columnaClave = QStringLiteral("cod_producto"),
            .columnasIdentidad = {QStringLiteral("cod_producto")},
            .preguntaBuscar = QStringLiteral("INGRESE EL CODIGO DEL PRODUCTO"),
            .tituloBuscar = QStringLiteral("PRODUCTOS"),
            .mensajeNoEncontrado = QStringLiteral(
                "No se ha encontrado un producto con ese codigo, vuelva a intentarlo"),
            .tituloNoEncontrado = QStringLiteral("Productos"),
            .mensajeDuplicado = QStringLiteral(" El número del codigo ya exíste en otro registro")};
}

} // namespace

// Defined here, where the helper classes are complete types, as deleting them through their smart
// pointers requires.
Form_Productos::~Form_Productos() = default;

// The order of construction matters: the boxes exist before the helpers that receive them,
// m_precios takes a widget from m_ficha, and m_existencias takes the grid and the groups from
// m_lista. Loading comes after all of them because it calls into m_ficha, m_lista and m_precios.
Form_Productos::Form_Productos(QWidget *parent)
    : Formulario_Maestro(descripcionVentana(), parent), m_fila(nuevo(Conexion))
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

    // ---- DATOS: the record, its prices and its barcode ----
    auto *datos = new QWidget(SSTab1);
    auto *d = new QVBoxLayout(datos);
    ProductosFicha::Cajas cajas{};
    for (int i = 0; i < 7; ++i)
        cajas[size_t(i)] = agregarLinea(ProductosFicha::campos[size_t(i)].largo);
    saltarCaja(); // the price boxes are numbered from 8
    // Fills cajas 8 to 15; index 7 keeps its initial value, matching the number skipped by
    // saltarCaja().
    for (int i = 8; i <= 15; ++i)
        cajas[size_t(i)] = agregarLinea(0);
    m_ficha = std::make_unique<ProductosFicha>(datos, d, cajas, rutaFotoProducto);
    for (QComboBox *c : m_ficha->listas())
        agregarCombo(c);
    m_precios = std::make_unique<ProductosPrecios>(datos, d, cajas, m_ficha->exento());
    m_barras = std::make_unique<ProductosBarras>(datos, d, cajas[0]);
    d->addWidget(navegacion());
    // The buttons step by statement, not through a copy of the table.
    const std::pair<const char *, Paso> pasos[] = {{"boton_first", Paso::Primero},
                                                   {"boton_previous", Paso::Previo},
                                                   {"boton_next", Paso::Proximo},
                                                   {"boton_last", Paso::Ultimo}};
    for (const auto &[nombre, paso] : pasos) {
        auto *b = navegacion()->findChild<QToolButton *>(QString::fromLatin1(nombre));
        // Removes the button's existing connections to this window; otherwise one click would run
        // those as well as pasar().
        disconnect(b, &QToolButton::clicked, this, nullptr);
        // The step is copied into the lambda, which outlives the local array pasos.
        connect(b, &QToolButton::clicked, this, [this, p = paso] { pasar(p); });
    }
    d->addStretch();
    SSTab1->addTab(datos, QStringLiteral("DATOS"));

    // ---- LISTA and INVENTARIO FISCAL: the list and the stock reports ----
    m_lista = std::make_unique<ProductosLista>(SSTab1, &Form_Productos::pintar,
                                               [](const DbError &e) { mostrarError(e); });
    m_existencias =
        std::make_unique<ProductosExistencias>(this, m_lista->rejilla(), m_lista->grupos(), SSTab1);
    connect(m_lista.get(), &ProductosLista::codigoElegido, this, &Form_Productos::elegirFila);

    m_existencias->abrir();
    ShowBarcode(QStringLiteral("39"));
    // Errors of the database are caught inside, so the window is still built and sized when
    // loading fails.
    cargar();

    // Sized once the lists hold the groups and suppliers: the longest shows whole.
    Frame3->resize(Frame3->sizeHint().expandedTo(QSize(900, 600)));
    Module_centrar::Centrar_Horizontal(*Frame3);
    // A frame wider than the room it is centred in gets a negative x, say -60, and its left edge
    // would be cut off; it is moved to 0.
    if (Frame3->x() < 0)
        Frame3->move(0, Frame3->y());
    // No layout manages Frame3 inside area, so area has to be told the size that shows the whole
    // frame.
    area->setMinimumSize(Frame3->x() + Frame3->width(), Frame3->height());
    resize(area->minimumSize() + QSize(0, barra()->sizeHint().height()));
}

RecordsetPtr Form_Productos::recordset() const
{
    return m_fila;
}

void Form_Productos::noEncontrado()
{
    MsgBox(descripcion().mensajeNoEncontrado, vbInformation, descripcion().tituloNoEncontrado);
}

void Form_Productos::ShowBarcode(const QString &simbologia)
{
    m_barras->ShowBarcode(simbologia);
}

void Form_Productos::PrintBarcode(const QString &simbologia)
{
    m_barras->PrintBarcode(simbologia);
}

// ---- loading and the list ---------------------------------------------------

void Form_Productos::cargar()
{
    // The first step that fails ends the loading; what it says is shown.
    try {
        // The list tab reads its own columns; a search, a pick or a step
        // reads its product by key.
        ListaCatalogo::proveedores.releer();
        // If this fails, the steps after it do not run: the combo boxes, the list and the
        // percentages stay as they were.
        ListaCatalogo::grupos.releer();
        ConfiguracionDatos::releerIva();
        m_ficha->llenarListas();
        m_lista->listado().todos();
        m_precios->leerPorcentajes();
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_Productos::mostrarProducto(const Recordset &fila)
{
    Botones_Libres();
    Desbloqueo();
    mostrarRegistro(fila);
}

// Reads the product afresh by its code, since the list holds only its own columns. m_fila changes
// only once a row is found, so a vanished product leaves the record as it was, and the window
// turns to the DATOS tab only after the product is shown.
void Form_Productos::elegirFila(const QString &codigo)
{
    try {
        const RecordsetPtr r = ProductosDatos::leer(codigo);
        if (!r) {
            // Gone meanwhile; with no product left, nothing is said.
            if (ProductosDatos::hayProductos())
                MsgBox(QStringLiteral("El número del código no existe"), vbInformation);
            return;
        }
        m_fila = r;
        mostrarProducto(*r);
        SSTab1->setCurrentIndex(0);
    } catch (const DbError &e) {
        fallo(e);
    }
}

// ---- the walk -----------------------------------------------------------------

void Form_Productos::pasar(Paso paso)
{
    // As on a walk through the whole list: a step past either end stays
    // on that end; with no product nothing happens. A failure ends the
    // step and changes nothing.
    try {
        RecordsetPtr r;
        switch (paso) {
        case Paso::Primero:
            r = ProductosDatos::extremo(true);
            break;
        case Paso::Ultimo:
            r = ProductosDatos::extremo(false);
            break;
        case Paso::Proximo:
            // With a known place, the neighbour after it is asked for; with none, the walk counts
            // as standing on the first product, so Next looks one further. No row means the end
            // was passed, or there is only one product, and the last product is shown.
            r = m_lugar ? ProductosDatos::vecino(*m_lugar, true) : ProductosDatos::extremo(true, 1);
            if (!r)
                r = ProductosDatos::extremo(false);
            break;
        // With no place, or with nothing before it, Previous shows the first product.
        case Paso::Previo:
            r = m_lugar ? ProductosDatos::vecino(*m_lugar, false) : nullptr;
            if (!r)
                r = ProductosDatos::extremo(true);
            break;
        }
        // Both directions fall back to an end of the list, so a null row here means there is no
        // product at all.
        if (!r)
            return;
        m_fila = r;
        Desbloqueo();
        mostrarRegistro(*r);
    } catch (const DbError &e) {
        falloAlMover(e);
    }
}

// ---- the record -------------------------------------------------------------

void Form_Productos::Nuevo()
{
    // Desbloqueo comes before Limpiar because Limpiar ends by focusing the group, and Qt gives no
    // focus to a disabled widget. The "0" goes in last, so that the clearing cannot remove it.
    // m_lugar is not touched: a step after this goes on from the product shown before.
    fijarBotones(Momento::Nuevo);
    m_ficha->quitarFoto();
    Desbloqueo();
    Limpiar();
    ponerTexto(3, QStringLiteral("0"));
}

void Form_Productos::Limpiar()
{
    Formulario_Maestro::Limpiar();
    m_ficha->limpiar();
    m_precios->limpiarFiguras();
    m_ficha->enfocarGrupo();
}

// The base handles its own boxes and m_ficha the rest of the record; Bloquear_Text undoes both
// halves, so the two methods must be changed together.
void Form_Productos::Desbloqueo()
{
    Formulario_Maestro::Desbloqueo();
    m_ficha->habilitar(true);
}

void Form_Productos::Bloquear_Text()
{
    Formulario_Maestro::Bloquear_Text();
    m_ficha->habilitar(false);
}

void Form_Productos::alEnfocar(QWidget *w)
{
    m_ficha->alEnfocar(w);
}

bool Form_Productos::alPulsarEnter(int index)
{
    return m_precios->alPulsarEnter(index);
}

QList<QWidget *> Form_Productos::requeridosVacios() const
{
    return m_ficha->requeridosVacios();
}

// Fills p from the boxes and returns true only if every value could be read. On false the user has
// already been told why, so callers just return and must not use p.
bool Form_Productos::leer(ProductosDatos::Producto &p)
{
    QList<QWidget *> malos;
    try {
        malos = m_ficha->leer(p);
    } catch (const DbError &e) { // the columns' ranges read
        Mensajes::mostrarError(e);
        return false;
    }
    if (malos.isEmpty())
        return true;
    // A number whose point may group thousands or mark decimals is told how to write it.
    QString mensaje = QStringLiteral(" Debe colocar un número válido en los registros en Amarillo");
    // One message serves all the bad boxes: each doubtful number passes the text so far to
    // motivoNumero, so the last such box decides. Widgets that are not line edits fail the cast
    // and are passed over.
    for (QWidget *w : malos)
        if (auto *caja = qobject_cast<QLineEdit *>(w);
            caja && Conversiones::puntoDudoso(caja->text()))
            mensaje = Conversiones::motivoNumero(caja->text(), mensaje);
    MsgBox(mensaje, vbCritical, QStringLiteral("Informacion del Sistema"));
    for (QWidget *w : malos)
        pintar(w, colorRequerido);
    return false;
}

// Checks in order: readable values, a code not yet in use, then the required boxes. Each failure
// returns before terminar(), so what was typed stays in the boxes for another try.
void Form_Productos::Guardar()
{
    ProductosDatos::Producto p;
    if (!leer(p))
        return;
    // A failure names the product as not stored, under the save's own title.
    const auto noGuardado = [](const DbError &e) {
        Mensajes::mostrarNoGuardado(
            QStringLiteral("El producto no fue guardado"),
            QStringLiteral("No se sabe si el producto quedó guardado (búsquelo antes de "
                           "guardarlo otra vez)"),
            e, QStringLiteral("Información del Sistema"));
    };
    try {
        // Catches a repeated code before the insert; another one can still be stored between this
        // check and guardar(), hence the second test below.
        if (claveRepetida(p.codigo, false)) {
            MsgBox(descripcion().mensajeDuplicado, vbCritical, QStringLiteral("Información"));
            return;
        }
    } catch (const DbError &e) {
        noGuardado(e);
        return;
    }
    if (!requeridosLlenos())
        return;
    try {
        ProductosDatos::guardar(p);
    } catch (const DbError &e) {
        // Stored meanwhile by another workstation: the key refuses it.
        if (e.number() == 1062)
            MsgBox(descripcion().mensajeDuplicado, vbCritical, QStringLiteral("Información"));
        else
            noGuardado(e);
        return;
    }
    terminar(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), Momento::Guardado);
}

void Form_Productos::Modificar()
{
    if (!registroMostrado())
        return;
    ProductosDatos::Producto p;
    if (!leer(p) || !requeridosLlenos())
        return;
    // The product shown, by the code it was shown with.
    const QString codigo = textoCampo(identidadMostrada().value(0));
    bool existe = false;
    try {
        // codigo names the row to change while p carries the typed values: a product shown as "A1"
        // and retyped as "A2" is still looked up as "A1".
        existe = ProductosDatos::modificar(codigo, p, m_ficha->cambioDeStock(p));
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

// Common end of Guardar and Modificar. With m_lugar empty, Previous then leads to the first
// product and Next to the one after it. The boxes are emptied before they are locked, and the
// buttons are set last for the given moment.
void Form_Productos::terminar(const QString &mensaje, Momento momento)
{
    MsgBox(mensaje, vbInformation, tituloSistema);
    // The walk starts over from the first product.
    m_lugar.reset();
    Limpiar();
    Bloquear_Text();
    fijarBotones(momento);
}

// Does its own clearing instead of calling terminar(), which would reset m_lugar. The name and
// code kept there still mark a position once the row is gone, so Next finds the product that
// followed it.
void Form_Productos::Eliminar()
{
    if (!registroMostrado())
        return;
    // Any answer other than Yes leaves the product in place.
    if (MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
               vbYesNo + vbQuestion, QStringLiteral("confirmar")) != vbYes)
        return;
    const QString codigo = textoCampo(identidadMostrada().value(0));
    bool existia = true;
    try {
        // The next step goes on from the deleted product's place.
        existia = ProductosDatos::eliminar(codigo);
    } catch (const DbError &e) {
        fallo(e);
        return;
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

// Records the place of the row shown, which pasar() starts from; the code goes with the name so
// that products of equal name remain distinct. The price figures follow m_ficha->mostrar() because
// both helpers work on the same boxes.
void Form_Productos::mostrarFila(const Recordset &r)
{
    m_lugar.emplace(r.field(QStringLiteral("nombre_producto")),
                    r.field(QStringLiteral("cod_producto")));
    m_ficha->mostrar(r);
    m_precios->figuras();
}

// The flag is set before the base handles the event, so it is set whatever the base decides about
// closing.
void Form_Productos::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    Formulario_Maestro::closeEvent(event);
}
