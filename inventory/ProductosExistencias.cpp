/*
 * Runs the product window's stock reports from buttons it adds to the list tab and from a tab it
 * builds itself. Each handler asks ProductosInformes to load the data, tells the user when nothing
 * was found, and shows database errors here rather than letting them out. The movements take two
 * steps: movimientos fills the grid and records its range, and imprimirMovimientos later prints
 * that recorded range. The print button links the two, since it is visible only after a processing
 * that found rows.
 */
#include "ProductosExistencias.h"

#include "Boton_Imagen.h"
#include "Busquedas.h"
#include "DbError.h"
#include "InventarioDatos.h"
#include "Mensajes.h"
#include "ModeloPaginas.h"
#include "Module_variable.h"
#include "ProductosInformes.h"
#include "SelectorFecha.h"
#include "VisorExistencias.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

using namespace Mensajes;

namespace {

const QString ningunRegistro = QStringLiteral("No se encontro Ningun registro");
const QString tituloBusqueda = QStringLiteral(" Busqueda ");

} // namespace

ProductosExistencias::ProductosExistencias(QWidget *ventana, QGridLayout *lista, QComboBox *grupos,
                                           QTabWidget *tabs)
    : m_ventana(ventana), m_grupos(grupos)
{
    // The layout must already belong to a widget: the buttons become children of that widget, and
    // its style supplies an icon.
    QWidget *listaTab = lista->parentWidget();
    Boton_InvReal = new QPushButton(QStringLiteral("Productos"), listaTab);
    Boton_InvReal->setObjectName(QStringLiteral("Boton_InvReal"));
    Command4 = new Boton_Imagen(listaTab, Boton_Imagen::Relieve::Completo);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setIcon(listaTab->style()->standardIcon(QStyle::SP_FileDialogListView));
    lista->addWidget(Boton_InvReal, 2, 0);
    lista->addWidget(Command4, 2, 1, Qt::AlignLeft);

    auto *fiscal = new QWidget(tabs);
    auto *f = new QGridLayout(fiscal);
    DTPicker1 = SelectorFecha::nuevo(fiscal, QStringLiteral("DTPicker1"));
    DTPicker2 = SelectorFecha::nuevo(fiscal, QStringLiteral("DTPicker2"));
    Boton_procesar = new QPushButton(QStringLiteral("Procesar"), fiscal);
    Boton_procesar->setObjectName(QStringLiteral("Boton_procesar"));
    boton_Impresion = new Boton_Imagen(fiscal, Boton_Imagen::Relieve::Completo);
    boton_Impresion->setObjectName(QStringLiteral("boton_Impresion"));
    boton_Impresion->setIcon(fiscal->style()->standardIcon(QStyle::SP_DialogApplyButton));
    DataGrid2 = new QTableView(fiscal);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    DataGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table is the model's parent, so the model is deleted with it.
    m_movimientos = new ModeloPaginas(DataGrid2);
    DataGrid2->setModel(m_movimientos);
    Busquedas::cabecerasEnteras(DataGrid2);
    Busquedas::avisarPaginas(DataGrid2);
    f->addWidget(new QLabel(QStringLiteral("Desde"), fiscal), 0, 0);
    f->addWidget(DTPicker1, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Hasta"), fiscal), 0, 2);
    f->addWidget(DTPicker2, 0, 3);
    f->addWidget(Boton_procesar, 0, 4);
    f->addWidget(boton_Impresion, 0, 5);
    f->addWidget(DataGrid2, 1, 0, 1, 6);
    tabs->addTab(fiscal, QStringLiteral("INVENTARIO FISCAL"));

    connect(Boton_InvReal, &QPushButton::clicked, this, &ProductosExistencias::inventarioReal);
    connect(Command4, &QAbstractButton::clicked, this, &ProductosExistencias::listaExistencias);
    connect(Boton_procesar, &QPushButton::clicked, this, &ProductosExistencias::movimientos);
    connect(boton_Impresion, &QAbstractButton::clicked, this,
            &ProductosExistencias::imprimirMovimientos);
}

// Sets up each opening of the window. Hiding the print button also keeps a range left by an
// earlier processing from being printed.
void ProductosExistencias::abrir()
{
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    boton_Impresion->hide();
}

// The report window is shown only once its data has loaded; an empty result or a database error
// ends with a message instead.
void ProductosExistencias::inventarioReal()
{
    try {
        if (ProductosInformes::inventarioReal() == CargaListado::Escenificado::Vacio) {
            MsgBox(ningunRegistro, vbInformation, tituloBusqueda);
            return;
        }
    } catch (const DbError &e) {
        mostrarError(e);
        return;
    }
    WindowRegistry::show(QStringLiteral("RPT_InventarioReal"));
}

void ProductosExistencias::movimientos()
{
    // The dates are taken once, so the range queried is the same one recorded at the end.
    const QDate desde = DTPicker1->date(), hasta = DTPicker2->date();
    CargaListado::Escenificado r = CargaListado::Escenificado::Vacio;
    try {
        r = ProductosInformes::movimientos(*m_movimientos, desde, hasta);
    } catch (const DbError &e) {
        mostrarError(e);
        // A print button left visible by an earlier processing would offer a range that the user
        // has just tried to replace.
        boton_Impresion->hide();
        return;
    }
    // The movement's number after the shown columns only orders the pages.
    for (int c = InventarioDatos::columnasMovimientos; c < m_movimientos->columnCount(); ++c)
        DataGrid2->setColumnHidden(c, true);
    boton_Impresion->setVisible(r == CargaListado::Escenificado::Lleno);
    if (r == CargaListado::Escenificado::Vacio) {
        MsgBox(ningunRegistro, vbInformation, tituloBusqueda);
        return;
    }
    // Recorded only when movements were found. If days 1 to 15 are processed and the end date is
    // then changed to 31 without processing again, printing still gives 1 to 15.
    m_desde = desde;
    m_hasta = hasta;
}

void ProductosExistencias::imprimirMovimientos()
{
    // The window closes first (the main toolbar comes back), then the report
    // of the range the last processing showed. Nothing of this frame is used
    // after the window is closed.
    const QDate desde = m_desde, hasta = m_hasta;
    // Copied to locals, like the two dates, because closing the window may destroy this object and
    // its members.
    const QString ventana = m_ventana->objectName();
    // The window is unloaded by name only when the registry holds this very window under that
    // name; otherwise unloading could close another one, so this one is closed directly.
    if (WindowRegistry::find(ventana) == m_ventana)
        WindowRegistry::unload(ventana);
    else
        m_ventana->close();
    // Needs nothing from this object, only the local dates.
    ProductosInformes::mostrarMovimientos(desde, hasta);
}

// Loads the stock of the chosen group and then shows the report for that same group text.
void ProductosExistencias::listaExistencias()
{
    try {
        const QString grupo = m_grupos->currentText();
        if (ProductosInformes::existencias(grupo) == CargaListado::Escenificado::Vacio) {
            // With nothing to show, the report type kept in the session goes back to 0 before the
            // message.
            sesion().Tipo_Reporte_Productos = 0;
            MsgBox(ningunRegistro, vbInformation, tituloBusqueda);
            return;
        }
        // Inside the try as well, so that a database error raised while showing the report is also
        // reported.
        ProductosInformes::mostrarExistencias(grupo);
    } catch (const DbError &e) {
        mostrarError(e);
    }
}
