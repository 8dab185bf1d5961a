#include "Busqueda_Producto.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "LecturasBusqueda.h"
#include "ListaCatalogo.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Recordset.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QTableView>

Busqueda_Producto::Busqueda_Producto(const Formatos &formatos, QLineEdit *codigo, QWidget *parent)
    : Guarded(formatos.titulo, parent), m_formatos(formatos), m_codigo(codigo)
{
    setObjectName(QStringLiteral("Frame4"));
    auto *grupos = new QLabel(QStringLiteral("Grupos"), this);
    grupos->setGeometry(10, 22, 140, 18);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(10, 40, 200, 24);
    // The frame holds the search word beside it: a long group's name is told whole.
    Cajas::entradaEnAyuda(Combo2);
    auto *palabra = new QLabel(QStringLiteral("Busqueda por Palabra"), this);
    palabra->setGeometry(220, 22, 200, 18);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Cajas::sinColumna(Text2);
    Text2->setGeometry(220, 40, 200, 24);
    Command7 = new QPushButton(QStringLiteral("X"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setGeometry(430, 8, 24, 22);

    m_modelo = new ModeloGrid(this);
    DataGrid2 =
        Busquedas::nuevaReja(this, QStringLiteral("DataGrid2"), m_modelo, QRect(10, 72, 444, 170));
    resize(464, 252);

    Text2->installEventFilter(this);
    Combo2->installEventFilter(this);
    connect(Combo2, &QComboBox::activated, this, [this] { productosDelGrupo(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { productosPorPalabra(); });
    // A click on a row and Enter (or a double click) on it pick the same way.
    connect(DataGrid2, &QTableView::clicked, this, [this](const QModelIndex &i) { elegir(i); });
    connect(DataGrid2, &QTableView::activated, this, [this](const QModelIndex &i) { elegir(i); });
    if (m_formatos.eligeAlMover)
        connect(DataGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &i) {
                    // Only the clerk's own move: a refill of the grid picks nothing.
                    if (DataGrid2->hasFocus())
                        elegir(i);
                });
    // Hidden for the rest of the window's life: nothing shows it again.
    connect(Command7, &QPushButton::clicked, this, &QWidget::hide);
}

void Busqueda_Producto::llenarGrupos()
{
    Combo2->clear();
    Combo2->addItems(ListaCatalogo::grupos.nombres());
}

void Busqueda_Producto::enfocarPalabra()
{
    Text2->setFocus(Qt::OtherFocusReason);
}

void Busqueda_Producto::productosDelGrupo()
{
    // The group's own name, its % and _ matched as themselves.
    try {
        LecturasBusqueda::productosDelGrupo(*m_modelo, Combo2->currentText());
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("La búsqueda no se pudo hacer"), e);
    }
    FormatoGrid::aplicar(*m_modelo, *DataGrid2, m_formatos.grupo);
}

void Busqueda_Producto::productosPorPalabra()
{
    const QString t = Text2->text();
    try {
        const auto patron =
            m_formatos.palabraAlInicio ? Cajas::patronEmpieza : Cajas::patronContiene;
        LecturasBusqueda::productosPorDescripcion(*m_modelo, patron(t), patron(t.toUpper()));
    } catch (const DbError &e) {
        Mensajes::mostrarFallo(QStringLiteral("La búsqueda no se pudo hacer"), e);
    }
    FormatoGrid::aplicar(*m_modelo, *DataGrid2, m_formatos.descripcion);
}

void Busqueda_Producto::elegir(const QModelIndex &index)
{
    // The code of the picked row, whatever cell was clicked; a closed code box
    // or an empty grid takes nothing.
    const QVariant codigo = m_modelo->claveDeFila(index);
    if (codigo.isNull() || !m_codigo->isEnabled())
        return;
    m_codigo->setText(RecordsetModel::cellText(codigo));
    m_codigo->setFocus(Qt::OtherFocusReason);
}

bool Busqueda_Producto::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Text2) {
        if (event->type() == QEvent::FocusIn)
            FocusChain::paint(Text2, Formulario_Maestro::colorFoco);
        else if (event->type() == QEvent::FocusOut)
            FocusChain::paint(Text2, Formulario_Maestro::colorNormal);
    }
    // Its own pop-up closing gives the list the focus back: not a new entry.
    if (watched == Combo2 && event->type() == QEvent::FocusIn && m_formatos.gruposAlEnfocar &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        const QString elegido = Combo2->currentText();
        llenarGrupos();
        Combo2->setCurrentIndex(Combo2->findText(elegido));
    }
    return QGroupBox::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
