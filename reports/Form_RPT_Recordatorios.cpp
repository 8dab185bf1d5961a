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
    const Gestion::Rango rango = Gestion::rangoFechas(*this, 900, 480);
    Frame_principal = rango.marco;
    DTPicker1 = rango.desde;
    DTPicker2 = rango.hasta;
    Boton_Procesar = rango.procesar;
    Command1 = Gestion::botonImagen(Frame_principal, QStringLiteral("Command1"),
                                    QStyle::SP_DialogCloseButton, 830);

    m_grid = new ModeloGrid(this);
    DataGrid1 = Gestion::rejaListado(Frame_principal, m_grid, 860);

    connect(Boton_Procesar, &QPushButton::clicked, this,
            [this] { listar(DTPicker1->date(), DTPicker2->date()); });
    connect(Command1, &QAbstractButton::clicked, this,
            [] { WindowRegistry::unload(QStringLiteral("Form_RPT_Recordatorios")); });

    Module_centrar::Centrar_Horizontal(*Frame_principal);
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
    listar(hoy, hoy.addDays(7));
}

void Form_RPT_Recordatorios::listar(const QDate &desde, const QDate &hasta)
{
    try {
        Gestion::mostrar(*m_grid, [&] { return RecordatoriosDatos::pendientes(desde, hasta); });
    } catch (const DbError &e) {
        Gestion::errorBase(e);
    }
}
