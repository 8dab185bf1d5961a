/*
 * Builds the purchase list's tab: the search fields, the button and a paged grid over m_compras.
 * The full list and the search both load that one model and then reapply the column formats. A
 * click on the grid is turned into the row's key and sent out by signal, so the owner of the tab
 * decides what to show.
 */
#include "ListadoCompras.h"

#include "Boton_Imagen.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "FabricaControles.h"
#include "FormatoGrid.h"
#include "InformacionSistema.h"
#include "LecturasCompras.h"
#include "ListaFija.h"
#include "ListaProveedores.h"
#include "Mensajes.h"
#include "ModeloPaginas.h"
#include "SelectorFecha.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTableView>

namespace {

const QList<FormatoColumna> columnas{
    {0, QStringLiteral(" CODIGO"), 1500, {}},     {1, QStringLiteral(" NºDE FACTURA"), 2500, {}},
    {2, QStringLiteral(" PROVEEDOR "), 2000, {}}, {3, QStringLiteral(" FECHA "), 2000, {}},
    {4, QStringLiteral(" CONDICIÓN "), -1, {}},   {5, QStringLiteral(" VIGENCIA "), 2000, {}}};

} // namespace

ListadoCompras::ListadoCompras(QWidget *parent) : Guarded(parent)
{
    setObjectName(QStringLiteral("Frame2"));
    auto *listado = new QGridLayout(this);
    // Starts without items; the ListaProveedores attached below fills it when the focus enters.
    Combo4 = ListaFija::nueva(this, QStringLiteral("Combo4"), {}, true);
    Cajas::sinColumna(Combo4);
    Combo5 = ListaFija::nueva(this, QStringLiteral("Combo5"),
                              {QStringLiteral("Contado"), QStringLiteral("Credito")}, true);
    Cajas::sinColumna(Combo5);
    DTPicker3 = SelectorFecha::nuevo(this, QStringLiteral("DTPicker3"));
    DTPicker4 = SelectorFecha::nuevo(this, QStringLiteral("DTPicker4"));
    Buscar_Bton = new Boton_Imagen(this);
    Buscar_Bton->setObjectName(QStringLiteral("Buscar_Bton"));
    Buscar_Bton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    using FabricaControles::etiqueta;
    listado->addWidget(etiqueta(this, {}, QStringLiteral("Busqueda por Proveedor")), 0, 0);
    listado->addWidget(Combo4, 0, 1);
    listado->addWidget(etiqueta(this, {}, QStringLiteral("Condición:")), 0, 2);
    listado->addWidget(Combo5, 0, 3);
    listado->addWidget(etiqueta(this, {}, QStringLiteral("Fecha de Vencimiento")), 1, 0);
    listado->addWidget(etiqueta(this, {}, QStringLiteral("Desde:")), 1, 1);
    listado->addWidget(DTPicker3, 1, 2);
    listado->addWidget(etiqueta(this, {}, QStringLiteral("Hasta:")), 1, 3);
    listado->addWidget(DTPicker4, 1, 4);
    listado->addWidget(Buscar_Bton, 1, 5);
    // Made before the grid, which is built over it.
    m_compras = new ModeloPaginas(this);
    DataGrid3 = Busquedas::nuevaReja(this, QStringLiteral("DataGrid3"), m_compras);
    // Spans six columns because the fields above use columns 0 to 5.
    listado->addWidget(DataGrid3, 2, 0, 1, 6);

    // No pointer is kept: the combo box is the object's parent and deletes it.
    new ListaProveedores(Combo4);
    connect(Buscar_Bton, &QAbstractButton::clicked, this, &ListadoCompras::buscarCompras);
    connect(DataGrid3, &QTableView::clicked, this, &ListadoCompras::elegir);
}

void ListadoCompras::llenar2()
{
    // A DbError passes on to the caller and the columns are then not formatted, whereas
    // buscarCompras shows the error itself.
    LecturasCompras::compras(*m_compras);
    columnasCompras();
}

void ListadoCompras::hoy()
{
    for (QDateEdit *d : {DTPicker3, DTPicker4})
        d->setDate(QDate::currentDate());
}

void ListadoCompras::buscarCompras()
{
    try {
        // The texts are read, not the chosen items, so a part of a name or condition typed by hand
        // can be searched.
        LecturasCompras::comprasBuscadas(*m_compras, DTPicker3->date(), DTPicker4->date(),
                                         Combo4->currentText(), Combo5->currentText());
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
    }
    // Also reached after a failed search, so the grid keeps its titles and widths whatever the
    // model then holds.
    columnasCompras();
}

void ListadoCompras::columnasCompras()
{
    FormatoGrid::aplicar(*m_compras, *DataGrid3, columnas);
}

void ListadoCompras::elegir(const QModelIndex &index)
{
    const QVariant clave = m_compras->claveDeFila(index);
    // A row without a key picks nothing.
    if (!clave.isNull())
        emit elegida(clave);
}
