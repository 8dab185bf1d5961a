/*
 * Builds a window that lists the pending boosters of a range of dates. Opening it runs one listing
 * for the days ahead, and the Procesar button runs it again with the dates in the two pickers.
 * Both paths meet in listar, which reads through RecordatoriosDatos and lets Gestion::mostrar put
 * the rows in the grid.
 */
#include "Form_RPT_Recordatorios.h"

#include "DbError.h"
#include "Gestion.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "RecordatoriosDatos.h"
#include "ToolbarFlag.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

Form_RPT_Recordatorios::Form_RPT_Recordatorios(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("RECORDATORIOS DE VACUNAS POR FECHA"));
    resize(900, 480);
    m_rango = Gestion::rangoFechas(*this, 900, 480);
    Command1 = Gestion::botonImagen(m_rango.marco, QStringLiteral("Command1"),
                                    QStyle::SP_DialogCloseButton, 830);

    m_grid = new ModeloGrid(this);
    DataGrid1 = Gestion::rejaListado(m_rango.marco, m_grid, 860);

    connect(m_rango.procesar, &QPushButton::clicked, this,
            [this] { listar(m_rango.desde->date(), m_rango.hasta->date()); });
    connect(Command1, &QAbstractButton::clicked, this,
            [] { WindowRegistry::unload(QStringLiteral("Form_RPT_Recordatorios")); });

    Module_centrar::Centrar_Horizontal(*m_rango.marco);
    Llenar_Recordatorios();
}

void Form_RPT_Recordatorios::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}

void Form_RPT_Recordatorios::Llenar_Recordatorios()
{
    const QDate hoy = QDate::currentDate();
    // Both ends count, so this covers eight days: opened on 1 March, it lists the 1st to the 8th.
    listar(hoy, hoy.addDays(7));
}

void Form_RPT_Recordatorios::listar(const QDate &desde, const QDate &hasta)
{
    // By the time the error gets here mostrar has emptied the grid, so no earlier rows stay behind
    // the message.
    try {
        Gestion::mostrar(*m_grid, [&] { return RecordatoriosDatos::pendientes(desde, hasta); });
    } catch (const DbError &e) {
        Gestion::errorBase(e);
    }
}
