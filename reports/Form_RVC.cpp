/*
 * Runs the sales summary in two steps: VentasPorCategoria::preparar stages the period's rows under
 * this workstation's identity, then filasDeTrabajo reads them back for the grid. Both steps must
 * get the same identity, or the grid would show another station's rows. Printing is offered after
 * a run that staged something, and it closes this window and opens RPT_Grafico.
 */
#include "Form_RVC.h"

#include "Conversiones.h"
#include "CursorEspera.h"
#include "DbError.h"
#include "Gestion.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Settings.h"
#include "ToolbarFlag.h"
#include "VentasPorCategoria.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

Form_RVC::Form_RVC(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("Resumen de Ventas por Categorías"));
    resize(640, 480);
    m_rango = Gestion::rangoFechas(*this, 640, 480);
    QWidget *f = m_rango.marco;
    boton_Impresion = Gestion::botonImagen(f, QStringLiteral("boton_Impresion"),
                                           QStyle::SP_DialogSaveButton, 500);
    Command1 =
        Gestion::botonImagen(f, QStringLiteral("Command1"), QStyle::SP_DialogCloseButton, 560);

    m_grid = new ModeloGrid(this);
    DataGrid1 = Gestion::rejaListado(f, m_grid, 600);

    connect(m_rango.procesar, &QPushButton::clicked, this, [this] { procesar(); });
    connect(boton_Impresion, &QAbstractButton::clicked, this, [this] { imprimir(); });
    connect(Command1, &QAbstractButton::clicked, this,
            [] { WindowRegistry::unload(QStringLiteral("Form_RVC")); });

    boton_Impresion->setVisible(false);
    Module_centrar::Centrar_Horizontal(*m_rango.marco);
}

void Form_RVC::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}

void Form_RVC::procesar()
{
    const QDate desde = m_rango.desde->date(), hasta = m_rango.hasta->date();
    const QString estacion = WorkstationSettings::identidadEstacion();
    bool staged = false;
    CursorEspera espera;
    try {
        // preparar commits before it returns, so the read below finds the rows already stored.
        // False means the period gave no groups, and the read is skipped.
        staged = VentasPorCategoria::preparar({desde, hasta, estacion});
        if (staged)
            Gestion::mostrar(*m_grid, [&] { return VentasPorCategoria::filasDeTrabajo(estacion); });
        m_grid->setFormato(1, Conversiones::moneda);
    } catch (const DbError &e) {
        // The wait cursor is taken off before the message box opens, since the box waits for the
        // clerk.
        espera.quitar();
        Gestion::errorBase(e);
        return;
    }
    espera.quitar();
    if (!staged) {
        // No figures of an earlier run beside the new dates.
        m_grid->bind(nullptr);
        Gestion::sinRegistros();
    }
    // A period without sales also hides a button that an earlier run had shown.
    boton_Impresion->setVisible(staged);
}

void Form_RVC::imprimir()
{
    // No member is used after this call, so the next line does not depend on this window still
    // existing.
    WindowRegistry::unload(QStringLiteral("Form_RVC"));
    WindowRegistry::show(QStringLiteral("RPT_Grafico"));
}
