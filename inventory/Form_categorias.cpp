/*
 * Edits the rows of categoria (name, class and discount) through the record operations of
 * Formulario_Maestro, set up by one description and a handful of overrides. On the way to the
 * database the discount is checked by valoresAdmitidos, the class name becomes a number in
 * buscarReferencias, and agregarFila writes what both left ready. On the way back mostrarFila
 * keeps the class number and name it showed, which a later change compares with. The grid below is
 * filled apart from the record, whole or by class, and is listed whole again after a save, change
 * or delete.
 */
#include "Form_categorias.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "InventarioDatos.h"
#include "ListaCatalogo.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Utilidades.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Modulo_Abrir;
using namespace Mensajes;

namespace {

// Set as edit text and not as an item, so it cannot be picked; left in the box, it is looked up
// like a typed name.
const QString seleccione = QStringLiteral("Seleccione...");

// The class lists: picked or typed into, adding nothing, "Seleccione..." at first.
QComboBox *listaDeClases(QWidget *parent, const QString &name)
{
    QComboBox *c = FabricaControles::listaEditable(parent, name);
    Cajas::sinColumna(c);
    c->setEditText(seleccione);
    return c;
}

// The name is the key of the search and the duplicate check, while cod_categoria identifies the
// row.
DescripcionRegistro descripcionVentana()
{
    return {.tabla = QStringLiteral("categoria"),
            .columnaClave = QStringLiteral("categoria"),
            .columnasIdentidad = {QStringLiteral("cod_categoria")},
            .claveSinBlancos = true,
            .preguntaBuscar = QStringLiteral("Ingrese el nombre de la categoria  a buscar "),
            .mensajeNoEncontrado = QStringLiteral("La categoria no existe"),
            .mensajeDuplicado = QStringLiteral(" El número del código ya exíste en otro registro"),
            .revisarAlModificar = true,
            .revisarDuplicadoAlModificar = true};
}

} // namespace

Form_categorias::Form_categorias(QWidget *parent) : Formulario_Maestro(descripcionVentana(), parent)
{
    setWindowTitle(QStringLiteral("Control de Grupos"));
    resize(640, 520);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barra());

    auto *datos = new QWidget(this);
    auto *g = new QGridLayout(datos);
    using FabricaControles::etiqueta;
    // The order of these two calls gives the box numbers used below: 0 is the name, 1 the
    // discount.
    QLineEdit *nombre = agregarLinea(0);
    QLineEdit *descuento = agregarLinea(0);
    limitarCajas(QStringLiteral("categoria"), {QStringLiteral("categoria")});
    m_clase = listaDeClases(datos, QStringLiteral("combo_grupos"));
    agregarCombo(m_clase);
    g->addWidget(etiqueta(datos, {}, QStringLiteral("Grupo")), 0, 0);
    g->addWidget(nombre, 0, 1);
    g->addWidget(etiqueta(datos, {}, QStringLiteral("Porcentaje de Descuento")), 1, 0);
    g->addWidget(descuento, 1, 1);
    g->addWidget(etiqueta(datos, {}, QStringLiteral("Categoría")), 2, 0);
    g->addWidget(m_clase, 2, 1);
    layout->addWidget(datos);
    layout->addWidget(navegacion());

    auto *lista = new QWidget(this);
    auto *l = new QGridLayout(lista);
    m_filtro = listaDeClases(lista, QStringLiteral("Combo1"));
    m_filtro->installEventFilter(this);
    l->addWidget(new QLabel(QStringLiteral("Categoría"), lista), 0, 0);
    l->addWidget(m_filtro, 0, 1);
    m_modelo = new ModeloGrid(lista);
    m_grid = Busquedas::nuevaReja(lista, QStringLiteral("DataGrid1"), m_modelo);
    l->addWidget(m_grid, 1, 0, 1, 2);
    layout->addWidget(lista, 1);

    // activated comes only from the user's choice, so emptying or refilling the filter from code
    // does not list the groups again.
    connect(m_filtro, &QComboBox::activated, this,
            [this](int i) { filtrar(m_filtro->itemText(i)); });

    // A failed read is reported and the window still opens.
    try {
        ListaCatalogo::clases.releer();
    } catch (const DbError &e) {
        fallo(e);
    }
    Utilidades::Centrar_Formulario(*this);
    Llenar_datagrip();
}

// The range of the column is joined with 0 to 100, so a value must fit both. Reading the column
// can raise DbError, so callers need to be ready for it.
std::optional<double> Form_categorias::leerDescuento(const QString &text)
{
    Esquema::Rango porCiento;
    porCiento.minimo = 0;
    porCiento.maximo = 100;
    return Cajas::numeroAdmitido(text,
                                 Esquema::rango(Modulo_Abrir::Conexion, QStringLiteral("categoria"),
                                                QStringLiteral("porcentaje"))
                                     .y(porCiento));
}

// The test is for a value being present, not for its size: an empty box reads as 0 and is
// admitted. When the column cannot be read, only the database error is shown, since nothing is
// known about the number typed.
bool Form_categorias::valoresAdmitidos()
{
    try {
        if (leerDescuento(texto(1)))
            return true;
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
        return false;
    }
    Mensajes::MsgBox(QStringLiteral("El descuento debe ser un número de 0 a 100"),
                     Mensajes::vbExclamation, QStringLiteral("Información del Sistema"));
    Cajas::enfocar(caja(1));
    return false;
}

QVariant Form_categorias::claseDe(const QString &nombre) const
{
    return ListaCatalogo::clases.numero(nombre);
}

// Leaves in m_idGrupo what agregarFila stores. Say a group was shown with id_grupo 7 and class
// "A": if "A" no longer gives a number, 7 is kept; if the box now holds an unknown "B", 0 is
// stored. A new group with an unknown class stores null.
void Form_categorias::buscarReferencias()
{
    const QString nombre = m_clase->currentText();
    m_idGrupo = claseDe(nombre);
    if (!m_idGrupo.isNull() || !registroMostrado())
        return; // a new group without a known class has none
    // A change keeps the group's class while its shown name stands; any
    // other name that no class has means no class.
    m_idGrupo = nombre == m_claseMostrada ? m_idGrupoMostrado : QVariant(0);
}

// The key to be saved decides, not the raw text. An empty box is returned to be painted; a name of
// three blanks gives an empty key but a box with text, and falls to the last return, whose single
// null still makes the list non-empty and so refuses the save.
QList<QWidget *> Form_categorias::requeridosVacios() const
{
    if (!claveGuardar().isEmpty())
        return {};
    // A name of blanks is refused without painting: its box is not empty.
    if (texto(0).isEmpty())
        return {caja(0)};
    return {nullptr};
}

// Serves new rows and changes alike. It needs m_idGrupo already set by buscarReferencias, and
// takes the name from claveGuardar, the same value requeridosVacios tested.
void Form_categorias::agregarFila(Recordset &r)
{
    r.setField(QStringLiteral("categoria"), claveGuardar());
    r.setField(QStringLiteral("id_grupo"), m_idGrupo);
    // Checked before anything was sent (valoresAdmitidos).
    r.setField(QStringLiteral("porcentaje"), leerDescuento(texto(1)).value_or(0.0));
}

void Form_categorias::escribirFila(Recordset &r)
{
    agregarFila(r);
}

// A null discount is shown as an empty box, which leerDescuento reads as 0, so saving that group
// again stores 0 in place of null.
void Form_categorias::mostrarFila(const Recordset &r)
{
    m_idGrupoMostrado = r.field(QStringLiteral("id_grupo"));
    // Emptied before the lookup below: if that were interrupted, the previous group's class name
    // would stand beside this group's number, and buscarReferencias could keep the wrong class.
    m_claseMostrada.clear();
    ponerTexto(0, textoCampo(r.field(QStringLiteral("categoria"))));
    const QVariant porcentaje = r.field(QStringLiteral("porcentaje"));
    ponerTexto(1, porcentaje.isNull() ? QString() : Conversiones::general(porcentaje.toDouble()));
    m_claseMostrada = ListaCatalogo::clases.nombre(m_idGrupoMostrado);
    m_clase->setEditText(m_claseMostrada);
}

// Qt selects the first item added to an empty combo, which also replaces the edit text, so callers
// must set the index and the text again afterwards. If the read fails, the list stays empty.
void Form_categorias::llenarClases(QComboBox *combo)
{
    combo->clear();
    try {
        combo->addItems(ListaCatalogo::clases.nombres());
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Form_categorias::alEnfocar(QWidget *w)
{
    if (w != m_clase)
        return;
    // The list is read again; the class shown stays in the box.
    const QString texto = m_clase->currentText();
    // The text was copied first because the refill overwrites it; without the two lines after this
    // one the box would show the first class, and a save would store it.
    llenarClases(m_clase);
    m_clase->setCurrentIndex(-1);
    m_clase->setEditText(texto);
}

QWidget *Form_categorias::trasUltimaCaja() const
{
    return m_clase;
}

// Entering the filter reads the classes again and empties its box; the grid keeps its rows until a
// class is picked. The catch covers the whole body because an exception must not pass through Qt's
// event dispatch.
bool Form_categorias::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == m_filtro && event->type() == QEvent::FocusIn &&
        EntradaFoco::entra(m_filtro, event)) {
        llenarClases(m_filtro);
        m_filtro->setCurrentIndex(-1);
        m_filtro->clearEditText();
    }
    return Formulario_Maestro::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

// No class lists every group, which is not the same request as an empty text. The captions follow
// the column order of listarGrupos and are set even when the read fails.
void Form_categorias::llenarGrid(const std::optional<QString> &clase)
{
    try {
        InventarioDatos::listarGrupos(*m_modelo, clase);
    } catch (const DbError &e) {
        fallo(e);
    }
    // Set on the grid: the server trims the blank off the front of an alias.
    const struct
    {
        const char *caption;
        int width;
    } columnas[] = {{" GRUPO ", 3500}, {" CATEGORIA ", 0}, {" PORCENTAJE ", -1}};
    for (int c = 0; c < 3; ++c) {
        m_modelo->setColumna(c, QString::fromLatin1(columnas[c].caption));
        // A negative width leaves the column as it is, while 0 is passed on like any other width.
        if (columnas[c].width >= 0)
            ModeloGrid::setAncho(*m_grid, c, columnas[c].width);
    }
}

void Form_categorias::Llenar_datagrip()
{
    llenarGrid(std::nullopt);
}

void Form_categorias::filtrar(const QString &clase)
{
    llenarGrid(clase);
}

bool Form_categorias::puedeEliminar()
{
    return sinReferencias(
        InventarioDatos::contarProductosDelGrupo,
        QStringLiteral("El grupo tiene productos asociados y no puede ser eliminado"));
}

// Lists every group, so the new row appears even if the filter box still names another class.
void Form_categorias::despuesDeGuardar()
{
    Llenar_datagrip();
}

void Form_categorias::despuesDeModificar()
{
    // A change can rename the group, so the shared list of groups is read again before the grid.
    ListaCatalogo::grupos.releer();
    Llenar_datagrip();
}

void Form_categorias::despuesDeEliminar()
{
    Llenar_datagrip();
}
