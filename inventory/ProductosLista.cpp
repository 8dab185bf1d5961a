/*
 * Builds the list tab and decides whether a picked row reaches the window. The search box, group
 * filter and grid are made first and handed to the ListadoProductos, whose filaElegida signal
 * carries a product's code; that code is passed on as codigoElegido only while bloqueoGrid is 0.
 * Command1 sets the flag to 1, and a change of the current tab puts it back to 0.
 */
#include "ProductosLista.h"

#include "Cajas.h"
#include "EntradaFoco.h"
#include "Formulario_Maestro.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

ProductosLista::ProductosLista(QTabWidget *tabs, Pintor pintar, ListadoProductos::Fallo fallo)
    : m_pintar(pintar)
{
    m_tab = new QWidget(tabs);
    m_rejilla = new QGridLayout(m_tab);
    Text2 = new QLineEdit(m_tab);
    Text2->setObjectName(QStringLiteral("Text2"));
    Cajas::sinColumna(Text2);
    Text2->installEventFilter(this);
    Combo2 = ListadoProductos::nuevosGrupos(m_tab);
    Command1 = new QPushButton(QStringLiteral("Modificar"), m_tab);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Inventario Total"), m_tab);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->hide();
    m_rejilla->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), m_tab), 0, 0);
    m_rejilla->addWidget(Text2, 0, 1);
    m_rejilla->addWidget(new QLabel(QStringLiteral("Grupo"), m_tab), 0, 2);
    m_rejilla->addWidget(Combo2, 0, 3);
    m_rejilla->addWidget(Command1, 0, 4);
    DataGrid1 = ListadoProductos::nuevaGrid(m_tab);
    // Takes the grid, the filter and the search box as pointers, so all three must exist by now;
    // the connection to filaElegida below needs the listing in turn.
    m_listado = std::make_unique<ListadoProductos>(ListadoProductos::productos, DataGrid1, Combo2,
                                                   Text2, fallo);
    m_rejilla->addWidget(DataGrid1, 1, 0, 1, 5);
    tabs->addTab(m_tab, QStringLiteral("LISTA"));

    connect(Command1, &QPushButton::clicked, this, [this] { bloqueoGrid = 1; });
    connect(tabs, &QTabWidget::currentChanged, this, [this] { bloqueoGrid = 0; });
    connect(m_listado.get(), &ListadoProductos::filaElegida, this, [this](const QString &codigo) {
        if (bloqueoGrid == 0)
            emit codigoElegido(codigo);
    });
}

bool ProductosLista::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text2) {
        if (event->type() == QEvent::FocusIn) {
            m_pintar(Text2, Formulario_Maestro::colorFoco);
        } else if (event->type() == QEvent::FocusOut && EntradaFoco::sale(event)) {
            m_pintar(Text2, Formulario_Maestro::colorNormal);
        }
    }
    // The event goes on to the box in either case: painting is only a side effect, and swallowing
    // a focus event would keep the box from handling it.
    return QObject::eventFilter(watched, event);
}
