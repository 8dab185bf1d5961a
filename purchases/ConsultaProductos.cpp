/*
 * Searches the products by word or by group and shows the result in one grid. Both searches run
 * through buscar, which reads into the shared model and then lays out the columns, so the latest
 * search replaces the one before, whichever kind it was. A click on a row sends its product code
 * out as a signal, and the owner decides what to do with it. The groups must be filled in
 * separately after construction.
 */
#include "ConsultaProductos.h"
#include "LecturasCompras.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "EntradaFoco.h"
#include "FormatoGrid.h"
#include "Formulario_Maestro.h"
#include "InformacionSistema.h"
#include "ListaCatalogo.h"
#include "ListaFija.h"
#include "Mensajes.h"
#include "ModeloGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using FormatoGrid::derecha;
using FormatoGrid::izquierda;

namespace {

// The price shown is the first sales level, not the cost.
const QList<FormatoColumna> porPalabra{{0, QStringLiteral(" CODIGO "), 800, {}},
                                       {1, QStringLiteral(" DESCRIPCION "), 4500, izquierda},
                                       {2, QStringLiteral(" PRECIO "), 1000, derecha}};
const QList<FormatoColumna> porGrupo{{0, QStringLiteral(" CODIGO "), -1, {}},
                                     {1, QStringLiteral(" DESCRIPCION "), 3000, derecha},
                                     {2, QStringLiteral(" PRECIO "), 1500, derecha}};

} // namespace

// Builds the frame with an empty group list and touches no product data until the user searches.
ConsultaProductos::ConsultaProductos(QWidget *parent) : Guarded(parent)
{
    setObjectName(QStringLiteral("Frame4"));
    setFrameShape(QFrame::StyledPanel);
    auto *busqueda = new QGridLayout(this);
    busqueda->addWidget(new QLabel(QStringLiteral("Consulta de Productos"), this), 0, 0, 1, 3);
    Command7 = new QPushButton(QStringLiteral("X"), this); // it has no action
    Command7->setObjectName(QStringLiteral("Command7"));
    busqueda->addWidget(Command7, 0, 3);
    Combo2 = ListaFija::nueva(this, QStringLiteral("Combo2"), {}, false);
    // The groups come when the window loads, after the frame was laid out:
    // the list widens to its longest group name as it is filled, and the
    // search box beside it gives way rather than the list.
    Combo2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Combo2->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Cajas::sinColumna(Text2);
    busqueda->addWidget(new QLabel(QStringLiteral("Grupo"), this), 1, 0);
    busqueda->addWidget(Combo2, 1, 1);
    busqueda->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), this), 1, 2);
    busqueda->addWidget(Text2, 1, 3);
    m_productos = new ModeloGrid(this);
    DataGrid2 = Busquedas::nuevaReja(this, QStringLiteral("DataGrid2"), m_productos);
    busqueda->addWidget(DataGrid2, 2, 0, 1, 4);

    Text2->installEventFilter(this);
    Formulario_Maestro::pintar(Text2, Formulario_Maestro::colorNormal);
    // Fires at each change of the text, also when it is emptied, so each keystroke runs a search.
    connect(Text2, &QLineEdit::textChanged, this, &ConsultaProductos::buscarPorPalabra);
    // The signal activated comes only from a choice by the user, also of the group already chosen.
    // Filling the list or resetting its index therefore starts no search.
    connect(Combo2, &QComboBox::activated, this,
            [this](int i) { buscarPorGrupo(Combo2->itemText(i)); });
    connect(DataGrid2, &QTableView::clicked, this, &ConsultaProductos::elegir);
}

void ConsultaProductos::llenarGrupos()
{
    // The names are added to those already there, so a second call would list each group twice.
    // They are read before the list is touched: a failure leaves it as it was.
    Combo2->addItems(ListaCatalogo::grupos.nombres());
    // Qt selects the first item when an empty list is filled; -1 takes that back.
    Combo2->setCurrentIndex(-1);
}

void ConsultaProductos::buscarPorPalabra(const QString &palabra)
{
    // The word is captured by reference, which holds because buscar calls the reader before it
    // returns.
    buscar(
        [&palabra](RecordsetModel &grid) { LecturasCompras::productosConPalabra(grid, palabra); },
        porPalabra);
}

void ConsultaProductos::buscarPorGrupo(const QString &grupo)
{
    buscar([&grupo](RecordsetModel &grid) { LecturasCompras::productosDelGrupo(grid, grupo); },
           porGrupo);
}

void ConsultaProductos::buscar(const std::function<void(RecordsetModel &)> &leer,
                               const QList<FormatoColumna> &formato)
{
    // A failed search is told, and the grid keeps the columns of its kind.
    try {
        leer(*m_productos);
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
    }
    // Applied after the read, whether it worked or not, because the two kinds of search give the
    // same three columns different widths.
    FormatoGrid::aplicar(*m_productos, *DataGrid2, formato);
}

void ConsultaProductos::elegir(const QModelIndex &index)
{
    // The row's code, whichever of its cells was clicked.
    const QVariant codigo = m_productos->claveDeFila(index);
    // A row without a key sends nothing, so a receiver of elegido isn't handed a code made from
    // null.
    if (!codigo.isNull())
        emit elegido(RecordsetModel::cellText(codigo));
}

// Only colours the search box as the focus comes and goes. Where EntradaFoco::sale doesn't count a
// focus loss as leaving, the box keeps its focus colour.
bool ConsultaProductos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text2) {
        if (event->type() == QEvent::FocusIn)
            Formulario_Maestro::pintar(Text2, Formulario_Maestro::colorFoco);
        else if (event->type() == QEvent::FocusOut && EntradaFoco::sale(event))
            Formulario_Maestro::pintar(Text2, Formulario_Maestro::colorNormal);
    }
    // Returning false lets the event go on to the box; true would keep its own focus handling from
    // running.
    return false;
}
