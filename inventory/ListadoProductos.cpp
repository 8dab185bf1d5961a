#include "ListadoProductos.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "InventarioDatos.h"
#include "ListaCatalogo.h"
#include "Mensajes.h"
#include "Teclas.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>

namespace {

constexpr Qt::Alignment izq = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment der = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment centro = Qt::AlignCenter;

} // namespace

const ListadoProductos::Forma ListadoProductos::productos{
    .columnas = {{" CODIGO ", 3000, izq},
                 {" NOMBRE DEL PRODUCTO ", 5000, izq},
                 {" DESCRIPCION ", 5000, izq},
                 {" COSTO ", 0, der},
                 {" PRECIO ", 0, der},
                 {" CANTIDAD ", 0, centro},
                 {" CANTIDAD MINIMA ", 2000, centro},
                 {" PRECIO FINAL ", 1500, der}},
    .lista = Productos::Columnas::Inventario,
    .conTodos = true,
    .vacioListaTodo = true,
    .enterFiltra = true};

const ListadoProductos::Forma ListadoProductos::consulta{
    .columnas = {{" CODIGO ", 3000, izq},
                 {" NOMBRE DEL PRODUCTO ", 5000, izq},
                 {" DESCRIPCION ", 5000, izq},
                 {" PRECIO ", 2000, izq},
                 {" CANTIDAD ", 1500, izq}},
    .lista = Productos::Columnas::ConsultaPrecio,
    .conTodos = false,
    .vacioListaTodo = false,
    .enterFiltra = false};

QComboBox *ListadoProductos::nuevosGrupos(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("Combo2"));
    Cajas::sinColumna(c);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // As wide as the longest group: its box and its list show every name whole.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

QTableView *ListadoProductos::nuevaGrid(QWidget *parent)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QStringLiteral("DataGrid1"));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// The form is kept by reference and must outlive the list, as the two static ones do. The grid,
// the group list and the word box belong to the caller.
ListadoProductos::ListadoProductos(const Forma &forma, QTableView *grid, QComboBox *grupos,
                                   QLineEdit *palabra, Fallo fallo, QObject *parent)
    : Guarded(parent), m_forma(forma), m_grid(grid), m_grupos(grupos), m_fallo(fallo)
{
    EntradaFoco::seguir();
    // The model is a child of the grid and dies with it, so m_modelo is not to be used once the
    // grid is gone.
    m_modelo = new ModeloPaginas(grid);
    grid->setModel(m_modelo);
    Busquedas::cabecerasEnteras(grid);
    Busquedas::avisarPaginas(grid);
    grupos->installEventFilter(this);
    // The signal activated comes from the user's choice and not from changes made in code, so
    // refilling the list in llenarGrupos does not start a read.
    connect(grupos, &QComboBox::activated, this,
            [this](int i) { filtrarGrupo(m_grupos->itemText(i)); });
    // Runs a new read at each change of the text, whether typed or set by code.
    connect(palabra, &QLineEdit::textChanged, this, &ListadoProductos::buscarPalabra);
    connect(grid, &QTableView::clicked, this, [this](const QModelIndex &index) {
        emit filaElegida(RecordsetModel::cellText(m_modelo->claveDeFila(index)));
    });
}

// Each window lets its list go before its children: an editable combo that
// loses the focus on the way out, holding an item's text, emits activated, and
// that must not reach a list whose grid is already gone.
ListadoProductos::~ListadoProductos()
{
    // The combo must still exist at this point, since it is the sender being disconnected.
    disconnect(m_grupos, nullptr, this, nullptr);
}

void ListadoProductos::llenarGrid(const std::function<void(ModeloPaginas &)> &leer, bool alinear)
{
    auto poner = [&] {
        for (int c = 0; c < m_forma.columnas.size(); ++c) {
            const Columna &k = m_forma.columnas[c];
            m_modelo->setColumna(c, QString::fromLatin1(k.titulo), alinear ? k.alineacion : izq);
            if (k.ancho > 0)
                ModeloGrid::setAncho(*m_grid, c, k.ancho);
        }
    };
    try {
        leer(*m_modelo);
    } catch (const DbError &) {
        poner(); // the grid keeps its captions
        throw;
    }
    poner();
}

void ListadoProductos::todos()
{
    // By the key: the order the server gives a plain read of the table.
    llenarGrid(
        [this](ModeloPaginas &m) {
            InventarioDatos::listaProductos(m, m_forma.lista, Productos::Orden::Codigo);
        },
        true);
}

void ListadoProductos::filtrarGrupo(const QString &grupo)
{
    try {
        if (m_forma.conTodos && grupo == QLatin1String("TODOS")) {
            llenarGrid(
                [this](ModeloPaginas &m) {
                    InventarioDatos::listaProductos(m, m_forma.lista, Productos::Orden::Nombre);
                },
                false);
            return;
        }
        llenarGrid(
            [&](ModeloPaginas &m) { InventarioDatos::listaDelGrupo(m, m_forma.lista, grupo); },
            false);
    } catch (const DbError &e) {
        m_fallo(e);
    }
}

void ListadoProductos::buscarPalabra(const QString &palabra)
{
    try {
        llenarGrid(
            [&](ModeloPaginas &m) {
                InventarioDatos::listaConPalabra(m, m_forma.lista, palabra, m_forma.vacioListaTodo);
            },
            true);
    } catch (const DbError &e) {
        m_fallo(e);
    }
}

void ListadoProductos::llenarGrupos()
{
    m_grupos->clear();
    try {
        m_grupos->addItems(ListaCatalogo::grupos.nombres());
    } catch (const DbError &e) {
        m_fallo(e);
    }
    // Added even when the names could not be read, so the full list can still be chosen.
    if (m_forma.conTodos)
        m_grupos->addItem(QStringLiteral("TODOS"));
    // Qt selects the first item added to an empty combo, so the selection and its text are cleared
    // last.
    m_grupos->setCurrentIndex(-1);
    m_grupos->clearEditText();
}

bool ListadoProductos::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == m_grupos) {
        // Refilling wipes whatever was typed, so a FocusIn alone is not enough: EntradaFoco must
        // also count it as an entry. The event then goes on to the combo, which needs it to take
        // the focus.
        if (event->type() == QEvent::FocusIn && EntradaFoco::entra(m_grupos, event)) {
            llenarGrupos();
        } else if (m_forma.enterFiltra && Teclas::esEnter(event)) {
            // A group name typed in lists as one picked.
            filtrarGrupo(m_grupos->currentText());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
