#include "Form_RVC.h"

#include "Conversiones.h"
#include "DbError.h"
#include "Gestion.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "ToolbarFlag.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

using Modulo_Abrir::rs;

namespace {

// Lines whose product, group or invoice is missing are left out; two groups
// of one name are one.
const QString ventasPorGrupo =
    QStringLiteral("select c.categoria as categoria, sum(v.precio * v.cantidad) as monto "
                   "from ventas v inner join productos p on v.cod_producto = p.cod_producto "
                   "inner join categoria c on p.cod_categoria = c.cod_categoria "
                   "inner join facturas f on v.nu_factura = f.nu_factura "
                   "where f.fecha between ? and ? group by c.categoria order by monto desc");

// The VAT of the taxed lines at the rate in force today.
const QString ivaPorGrupo = QStringLiteral(
    "select c.categoria as categoria, sum(v.precio * v.cantidad * i.por_iva / 100) as iva "
    "from ventas v inner join productos p on v.cod_producto = p.cod_producto "
    "inner join categoria c on p.cod_categoria = c.cod_categoria "
    "inner join facturas f on v.nu_factura = f.nu_factura "
    "cross join iva i "
    "where f.fecha between ? and ? and p.exento = 'NO' group by c.categoria");

} // namespace

Form_RVC::Form_RVC(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("Resumen de Ventas por Categorías"));
    resize(640, 480);
    const Gestion::Rango rango = Gestion::rangoFechas(*this, 640, 480);
    Frame_principal = rango.marco;
    DTPicker1 = rango.desde;
    DTPicker2 = rango.hasta;
    Boton_Procesar = rango.procesar;
    QWidget *f = Frame_principal;
    boton_Impresion = Gestion::botonImagen(f, QStringLiteral("boton_Impresion"),
                                           QStyle::SP_DialogSaveButton, 500);
    Command1 =
        Gestion::botonImagen(f, QStringLiteral("Command1"), QStyle::SP_DialogCloseButton, 560);

    m_grid = new ModeloGrid(this);
    DataGrid1 = Gestion::rejaListado(f, m_grid, 600);

    connect(Boton_Procesar, &QPushButton::clicked, this, [this] { procesar(); });
    connect(boton_Impresion, &QAbstractButton::clicked, this, [this] { imprimir(); });
    connect(Command1, &QAbstractButton::clicked, this,
            [] { WindowRegistry::unload(QStringLiteral("Form_RVC")); });

    boton_Impresion->setVisible(false);
    Module_centrar::Centrar_Horizontal(*Frame_principal);
}

void Form_RVC::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}

void Form_RVC::procesar()
{
    const QDate desde = DTPicker1->date(), hasta = DTPicker2->date();
    const QString estacion = WorkstationSettings::identidadEstacion();
    bool staged = false;
    try {
        // This workstation's working rows only: another's run is left alone.
        RecordsetPtr &trabajo = rs(QStringLiteral("rs_ventas_categorias"));
        trabajo = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        trabajo->open(QStringLiteral("DELETE from ventas_categorias where estacion = ?"),
                      {estacion});

        RecordsetPtr &ventas = rs(QStringLiteral("rs_aux11"));
        ventas = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        ventas->open(ventasPorGrupo, {desde, hasta});
        struct Grupo
        {
            QString categoria;
            double monto;
        };
        QList<Grupo> grupos;
        for (ventas->moveFirst(); !ventas->eof(); ventas->moveNext())
            grupos.append({ventas->field(QStringLiteral("categoria")).toString(),
                           ventas->field(QStringLiteral("monto")).toDouble()});

        // The VAT joins its group's row; the order stays that of the amounts
        // before VAT.
        RecordsetPtr &iva = rs(QStringLiteral("rs_aux2"));
        iva = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
        iva->open(ivaPorGrupo, {desde, hasta});
        for (iva->moveFirst(); !iva->eof(); iva->moveNext()) {
            const QString categoria = iva->field(QStringLiteral("categoria")).toString();
            for (Grupo &g : grupos)
                if (g.categoria == categoria) {
                    g.monto += iva->field(QStringLiteral("iva")).toDouble();
                    break;
                }
        }

        int orden = 0;
        for (const Grupo &g : grupos)
            Modulo_Abrir::nuevo(Modulo_Abrir::Conexion)
                ->open(QStringLiteral(
                           "insert into ventas_categorias (categoria, monto, estacion, orden) "
                           "values (?, ?, ?, ?)"),
                       {g.categoria, g.monto, estacion, ++orden});

        RecordsetPtr &grafico = rs(QStringLiteral("rs_rpt_grafico"));
        grafico = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local);
        grafico->open(QStringLiteral("DELETE from rpt_grafico"));
        Modulo_Abrir::Abrir(QStringLiteral("rpt_grafico"));
        Recordset &s = *rs(QStringLiteral("rs_rpt_grafico"));
        for (const Grupo &g : grupos) {
            s.addNew();
            s.setField(QStringLiteral("monto"), g.monto);
            s.setField(QStringLiteral("categoria"), g.categoria);
            s.setField(QStringLiteral("fecha_inicio"), Conversiones::fechaStaging(desde));
            s.setField(QStringLiteral("fecha_final"), Conversiones::fechaStaging(hasta));
            s.update();
            staged = true;
        }

        if (staged)
            m_grid->abrir(
                QStringLiteral("rs_ventas_categorias"), Modulo_Abrir::Conexion,
                QStringLiteral("select categoria, monto from ventas_categorias where estacion = ? "
                               "order by orden"),
                {estacion});
    } catch (const DbError &e) {
        Gestion::errorBase(e);
        return;
    }
    if (!staged) {
        // No figures of an earlier run beside the new dates.
        m_grid->bind(nullptr);
        Gestion::sinRegistros();
    }
    boton_Impresion->setVisible(staged);
}

void Form_RVC::imprimir()
{
    WindowRegistry::unload(QStringLiteral("Form_RVC"));
    WindowRegistry::show(QStringLiteral("RPT_Grafico"));
}
