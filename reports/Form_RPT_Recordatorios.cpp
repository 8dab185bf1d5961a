#include "Form_RPT_Recordatorios.h"

#include "DbError.h"
#include "Gestion.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Modulo_Abrir.h"
#include "ToolbarFlag.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

Form_RPT_Recordatorios::Form_RPT_Recordatorios(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("RECORDATORIOS DE VACUNAS POR FECHA"));
    resize(900, 480);
    Frame_principal = new QWidget(this);
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    Frame_principal->setGeometry(0, 0, 900, 480);
    QWidget *f = Frame_principal;

    DTPicker1 = Gestion::nuevaFecha(f, QStringLiteral("DTPicker1"), 20, 20);
    Gestion::etiqueta(f, QStringLiteral("Label1"), QStringLiteral("DESDE"), 20, 48);
    DTPicker2 = Gestion::nuevaFecha(f, QStringLiteral("DTPicker2"), 150, 20);
    Gestion::etiqueta(f, QStringLiteral("Label2"), QStringLiteral("HASTA"), 150, 48);
    Boton_Procesar = new QPushButton(QStringLiteral("Procesar"), f);
    Boton_Procesar->setObjectName(QStringLiteral("Boton_Procesar"));
    Boton_Procesar->setGeometry(280, 18, 100, 28);
    auto *close = new QToolButton(f);
    close->setObjectName(QStringLiteral("Command1"));
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setIconSize(QSize(32, 32));
    close->setGeometry(830, 10, 48, 48);
    Command1 = close;

    m_grid = new ModeloGrid(this);
    DataGrid1 = new QTableView(f);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setModel(m_grid);
    DataGrid1->setGeometry(20, 80, 860, 380);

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
    // Due dates compared as dates, both ends included; a reminder whose
    // history, animal or owner is missing has nobody to call.
    try {
        m_grid->abrir(
            QStringLiteral("rs_general"), Modulo_Abrir::Conexion,
            QStringLiteral(
                "select pr.nombre as NOMBRE, pr.apellido as `APÈLLIDO`, pr.cedulapk as CEDULA, "
                "pr.tlfcasa as TLFCASA, pr.telf_cel as CELULAR, r.nombre as RECORDATORIO, "
                "r.fecha2 as Fecha_Estimada "
                "from recordatorios r inner join historias h on r.idhistoria = h.idhistoria "
                "inner join mascotas m on h.idmascota = m.idmascota "
                "inner join propietarios pr on pr.cedulapk = m.cedulafk "
                "where r.fecha2 between ? and ? and r.status = 'Por aplicar' "
                "order by r.fecha2, pr.nombre"),
            {desde, hasta});
    } catch (const DbError &e) {
        Gestion::errorBase(e);
    }
}
