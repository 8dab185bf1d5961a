/*
 * Shows the day's sales totals, products sold and invoice payments, and hands the results to three
 * report windows. A query's figures go first to the labels or grids and then to storage the
 * reports use: totales saves the sums under the workstation's identity, while listaPagos and
 * Command3_Click copy a grid's rows into a staging table through CargaListado. A full run goes
 * totales, listaProductos, listaPagos, since the payments carry the sums the first step returns.
 * The products report is staged later, on its own button, from the range and amounts
 * listaProductos kept in the form.
 */
#include "Form_Consulta_VentaDiaria.h"

#include "Cajas.h"
#include "CargaListado.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "Gestion.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "ReportViewerWindow.h"
#include "Settings.h"
#include "Utilidades.h"
#include "VentaDiariaDatos.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

Form_Consulta_VentaDiaria::Form_Consulta_VentaDiaria(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("RESUMEN DE VENTAS DEL DIA"));
    resize(980, 640);

    DTPicker1 = Gestion::nuevaFecha(this, QStringLiteral("DTPicker1"), 20, 20);
    DTPicker2 = Gestion::nuevaFecha(this, QStringLiteral("DTPicker2"), 150, 20);
    FabricaControles::etiqueta(this, QStringLiteral("Label1_0"), QStringLiteral("DESDE"),
                               QPoint(20, 48));
    FabricaControles::etiqueta(this, QStringLiteral("Label1_2"), QStringLiteral("HASTA"),
                               QPoint(150, 48));
    Boton_Procesar = FabricaControles::boton(this, QStringLiteral("Boton_Procesar"),
                                             QStringLiteral("Procesar"), QRect(280, 18, 100, 28));
    Command3 = Gestion::botonImagen(this, QStringLiteral("Command3"),
                                    QStyle::SP_FileDialogDetailedView, 900);
    Command3->setToolTip(QStringLiteral("Reporte de Productos Vendidos"));

    DTPicker3 = Gestion::nuevaFecha(this, QStringLiteral("DTPicker3"), 20, 80);
    DTPicker4 = Gestion::nuevaFecha(this, QStringLiteral("DTPicker4"), 150, 80);
    FabricaControles::etiqueta(this, QStringLiteral("Label1_3"), QStringLiteral("DESDE"),
                               QPoint(20, 108));
    FabricaControles::etiqueta(this, QStringLiteral("Label1_5"), QStringLiteral("HASTA"),
                               QPoint(150, 108));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Cajas::sinColumna(Combo1);
    Combo1->setEditable(true);
    Combo1->setGeometry(280, 80, 180, 24);
    FabricaControles::etiqueta(this, QStringLiteral("Label1_4"), QStringLiteral("VENDEDOR"),
                               QPoint(280, 108));
    Command1 = FabricaControles::boton(this, QStringLiteral("Command1"), QStringLiteral("Procesar"),
                                       QRect(470, 78, 100, 28));

    // The seven amounts, each beside its caption.
    struct Fila
    {
        const char *caption, *captionName, *valueName;
        QLabel **value;
    };
    // Each row holds the address of a label member, so the loop can create the label and store it
    // in the right field through that pointer.
    const Fila filas[] = {
        {"TOTAL VENTA", "Label1_1", "Label2", &Label2},
        {"SUBTOTAL", "Label13", "Label11", &Label11},
        {"TOTAL IVA", "Label12", "Label14", &Label14},
        {"TOTAL EN EFECTIVO", "Label3", "Label4", &Label4},
        {"TOTAL EN CHEQUE", "Label5", "Label6", &Label6},
        {"TOTAL EN TARJETA DE DEBITO", "Label7", "Label8", &Label8},
        {"TOTAL EN TARJETA DE CREDITO", "Label9", "Label10", &Label10},
    };
    // Rows are 24 px apart: the first sits at 140, the seventh at 140 + 6 * 24 = 284 and ends at
    // 304, just above the grid captions at 320. An eighth row would run into them.
    int y = 140;
    for (const Fila &f : filas) {
        FabricaControles::etiqueta(this, QString::fromUtf8(f.captionName),
                                   QString::fromUtf8(f.caption), QRect(20, y, 230, 20));
        *f.value = FabricaControles::etiqueta(this, QString::fromUtf8(f.valueName), QString(),
                                              QRect(260, y, 200, 20));
        (*f.value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        y += 24;
    }

    FabricaControles::etiqueta(this, QStringLiteral("Label1_6"), QStringLiteral("FACTURAS DEL DIA"),
                               QPoint(20, 320));
    FabricaControles::etiqueta(this, QStringLiteral("Label1_7"),
                               QStringLiteral("PRODUCTOS VENDIDOS"), QPoint(500, 320));
    m_facturas = new ModeloGrid(this);
    m_productos = new ModeloGrid(this);
    DataGrid_facturas = Gestion::reja(this, QStringLiteral("DataGrid_facturas"), m_facturas,
                                      QRect(20, 340, 460, 220));
    DataGrid_productos = Gestion::reja(this, QStringLiteral("DataGrid_productos"), m_productos,
                                       QRect(500, 340, 460, 220));
    Command4 = Gestion::botonImagen(this, QStringLiteral("Command4"),
                                    QStyle::SP_FileDialogContentsView, 20, 570);
    Boton_rp = Gestion::botonImagen(this, QStringLiteral("Boton_rp"), QStyle::SP_DialogSaveButton,
                                    500, 570);
    Command2 = Gestion::botonImagen(this, QStringLiteral("Command2"), QStyle::SP_DialogCloseButton,
                                    912, 570);

    // The seller list is not filled here; eventFilter does it when the combo receives the focus.
    Combo1->installEventFilter(this);
    EntradaFoco::seguir();
    connect(Boton_Procesar, &QPushButton::clicked, this, [this] { Boton_Procesar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QAbstractButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QAbstractButton::clicked, this,
            [] { WindowRegistry::show(QStringLiteral("RPT_Facturas")); });
    connect(Boton_rp, &QAbstractButton::clicked, this, [] {
        // This workstation's last run, whatever other workstations ran since.
        if (auto *v = qobject_cast<ReportViewerWindow *>(
                WindowRegistry::load(QStringLiteral("Form_RP_VentaDiaria")))) {
            // The parameters go in between load and show, so the viewer has its station before it
            // is shown. If the cast gives null this block is skipped and show still runs.
            QString estacion = WorkstationSettings::identidadEstacion();
            int ninguno = 0;
            v->PasarParametros(estacion, ninguno);
        }
        WindowRegistry::show(QStringLiteral("Form_RP_VentaDiaria"));
    });
    connect(Command2, &QAbstractButton::clicked, this,
            [this] { WindowRegistry::unload(QStringLiteral("Form_Consulta_VentaDiaria")); });

    // This has to stay last. The widget pointers have no initial value in the class, and Form_Load
    // uses the date boxes, labels, products grid and Command4.
    Form_Load();
}

// Opens with the same first two steps as Boton_Procesar_Click, for today. The payments are left
// out, so their grid stays unfilled until the user presses Procesar.
void Form_Consulta_VentaDiaria::Form_Load()
{
    Utilidades::Centrar_Formulario(*this);
    const QDate hoy = QDate::currentDate();
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker3, DTPicker4})
        d->setDate(hoy);
    // The payments report has nothing staged by this form yet; listaPagos shows its button once
    // rows are in place.
    Command4->setVisible(false);
    try {
        // Both ends are the same day, a one-day period. A DbError here also skips the products
        // list, and the form still opens after the message.
        totales({hoy, hoy});
        listaProductos(hoy, hoy);
    } catch (const DbError &e) {
        Gestion::errorBase(e);
    }
}

// Refills the sellers when Combo1 takes the focus, then passes the event on so the combo still
// handles it. After a DbError it returns true, which in Qt stops the event from reaching the
// combo.
bool Form_Consulta_VentaDiaria::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Combo1 && Gestion::entraFoco(event, *Combo1))
        Gestion::llenarUsuarios(*Combo1);
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

// One query result feeds the labels, the saved row and the return value, so the three agree. The
// labels are set before guardar: if that throws, the new sums are already on screen, but the
// caller's next steps do not run.
VentaDiariaDatos::Totales Form_Consulta_VentaDiaria::totales(const VentaDiariaDatos::Periodo &p)
{
    const VentaDiariaDatos::Totales t = VentaDiariaDatos::totales(p);
    Label2->setText(Conversiones::moneda(t.venta));
    Label11->setText(Conversiones::moneda(t.subtotal));
    Label14->setText(Conversiones::moneda(t.iva));
    Label4->setText(Conversiones::moneda(t.efectivo));
    Label6->setText(Conversiones::moneda(t.cheque));
    Label8->setText(Conversiones::moneda(t.debito));
    Label10->setText(Conversiones::moneda(t.credito));
    // Saved under the same identity string that the Boton_rp handler passes to its viewer. Seller
    // runs from Command1_Click come through here too.
    VentaDiariaDatos::guardar(WorkstationSettings::identidadEstacion(), t);
    return t;
}

// Fills the products grid and keeps what Command3_Click needs later: the range that was asked for
// and the amount per product code.
void Form_Consulta_VentaDiaria::listaProductos(const QDate &desde, const QDate &hasta)
{
    m_productos->limpiarColumnas();
    Gestion::mostrar(*m_productos,
                     [&] { return VentaDiariaDatos::productosVendidos(desde, hasta); });
    // Kept only after mostrar has returned, so a failed query leaves the earlier range. The date
    // boxes cannot serve instead, because the user may change them between this run and the
    // report.
    m_productosDesde = desde;
    m_productosHasta = hasta;
    // What each product brought in, line by line at the price it was sold
    // at (before VAT), on the invoices of the same period: the amount of its
    // report, which the invoices' subtotals add up to.
    m_montos = VentaDiariaDatos::montosPorProducto(desde, hasta);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Column numbers are positions in the query result, so a change to the order of its fields
    // must be followed here and in the widths below.
    m_productos->setColumna(0, QStringLiteral(" CODIGO "));
    m_productos->setColumna(1, QStringLiteral(" DESCRIPCION "), right);
    m_productos->setColumna(2, QStringLiteral(" PRECIO "), right);
    m_productos->setFormato(2, Conversiones::moneda);
    m_productos->setColumna(3, QStringLiteral(" CANTIDAD "));
    ModeloGrid::setAncho(*DataGrid_productos, 1, 3000);
    ModeloGrid::setAncho(*DataGrid_productos, 2, 1500);
    ModeloGrid::setAncho(*DataGrid_productos, 3, 600);
}

// Shows the period's payments, then stages the same rows in rpt_facturas for the report behind
// Command4. The sums are passed in rather than queried again, so they match the labels.
void Form_Consulta_VentaDiaria::listaPagos(const QDate &desde, const QDate &hasta,
                                           const VentaDiariaDatos::Totales &sumas)
{
    Gestion::mostrar(*m_facturas, [&] { return VentaDiariaDatos::pagosDelPeriodo(desde, hasta); });
    m_facturas->setFormato(4, Conversiones::moneda);
    // This is the grid's own recordset, not a copy, so the loop below moves its cursor and has to
    // put it back.
    RecordsetPtr pagos = m_facturas->recordset();

    // The thirteen names pair by position with the thirteen values given to agregar; add or move
    // one in both places. For example, td receives sumas.debito and tc receives sumas.credito.
    CargaListado carga(QStringLiteral("rpt_facturas"),
                       {QStringLiteral("nu_factura"), QStringLiteral("fecha"),
                        QStringLiteral("nombre"), QStringLiteral("monto"), QStringLiteral("tipo"),
                        QStringLiteral("banco"), QStringLiteral("efectivo"),
                        QStringLiteral("cheque"), QStringLiteral("td"), QStringLiteral("tc"),
                        QStringLiteral("veterinaria"), QStringLiteral("fecha_inicio"),
                        QStringLiteral("fecha_final")},
                       this);
    carga.total(pagos->recordCount());
    const QString inicio = Conversiones::fechaStaging(desde);
    const QString final_ = Conversiones::fechaStaging(hasta);
    // An empty result skips the loop but still reaches terminar, which decides the outcome.
    if (pagos->recordCount() > 0) {
        for (pagos->moveFirst(); !pagos->eof(); pagos->moveNext()) {
            // With both parts null the name is left empty instead of becoming a lone space. With
            // only one null, the space remains: "Ana" and null give "Ana ".
            const QVariant nombre = pagos->field(QStringLiteral("nombre"));
            const QVariant apellido = pagos->field(QStringLiteral("apellido"));
            // The four sums repeat on each row and cover the whole period, so adding them up over
            // the rows would multiply them. A false result ends the loop early, and terminar still
            // runs.
            if (!carga.agregar({pagos->field(QStringLiteral("nu_factura")),
                                pagos->field(QStringLiteral("fecha")),
                                nombre.isNull() && apellido.isNull()
                                    ? QString()
                                    : nombre.toString() + ' ' + apellido.toString(),
                                pagos->field(QStringLiteral("monto")),
                                pagos->field(QStringLiteral("tipo")),
                                pagos->field(QStringLiteral("banco")), sumas.efectivo, sumas.cheque,
                                sumas.debito, sumas.credito, QStringLiteral("..:: Morvania ::.."),
                                inicio, final_}))
                break;
        }
        pagos->moveFirst();
    }
    // Three outcomes: a cancelled load hides the report button and leaves without a message, a
    // filled one shows the button, and anything else reports that there are no records and hides
    // it.
    const CargaListado::Escenificado hecho = carga.terminar();
    if (hecho == CargaListado::Escenificado::Cancelado) {
        Command4->hide();
        return;
    }
    const bool staged = hecho == CargaListado::Escenificado::Lleno;
    if (!staged)
        Gestion::sinRegistros();
    Command4->setVisible(staged);
}

// The dates are read once, so the three steps work on the same range even if a box changes
// meanwhile. A DbError in one step skips the later ones, and what the earlier ones showed stays.
void Form_Consulta_VentaDiaria::Boton_Procesar_Click()
{
    const QDate desde = DTPicker1->date(), hasta = DTPicker2->date();
    try {
        const VentaDiariaDatos::Totales s = totales({desde, hasta});
        listaProductos(desde, hasta);
        listaPagos(desde, hasta, s);
    } catch (const DbError &e) {
        Gestion::errorBase(e);
    }
}

void Form_Consulta_VentaDiaria::Command1_Click()
{
    try {
        // The last two values add the seller filter that the other runs leave out. Only the sums
        // change; both grids keep their rows.
        totales({DTPicker3->date(), DTPicker4->date(), true, Combo1->currentText()});
    } catch (const DbError &e) {
        Gestion::errorBase(e);
    }
}

void Form_Consulta_VentaDiaria::Command3_Click()
{
    // Declared outside the try so that carga is already destroyed when the messages or the report
    // window come up.
    bool staged = false;
    try {
        // Names and values pair by position again, but the source fields differ: cantidad is read
        // from cantv, and monto comes from m_montos rather than from the list.
        CargaListado carga(QStringLiteral("RPT_venta_productos"),
                           {QStringLiteral("cod_producto"), QStringLiteral("nombre_producto"),
                            QStringLiteral("precio"), QStringLiteral("cantidad"),
                            QStringLiteral("fecha"), QStringLiteral("fecha_inicio"),
                            QStringLiteral("fecha_final"), QStringLiteral("monto")},
                           this);
        const QString inicio = Conversiones::fechaStaging(m_productosDesde);
        const QString final_ = Conversiones::fechaStaging(m_productosHasta);
        // The list this grid shows, never the shared recordset it came from.
        RecordsetPtr lista = m_productos->recordset();
        // The list can be missing or closed, for instance when its query failed on opening. That
        // case ends like an empty list, through terminar.
        if (lista && lista->isOpen() && lista->recordCount() > 0) {
            carga.total(lista->recordCount());
            for (lista->moveFirst(); !lista->eof(); lista->moveNext()) {
                // The code is the key into m_montos; a product without an entry there is staged
                // with an amount of 0.0.
                const QVariant codigo = lista->field(QStringLiteral("cod_producto"));
                if (!carga.agregar({codigo, lista->field(QStringLiteral("nombre_producto")),
                                    lista->field(QStringLiteral("precio")),
                                    lista->field(QStringLiteral("cantv")),
                                    lista->field(QStringLiteral("FECHA")), inicio, final_,
                                    m_montos.value(codigo.toString(), 0.0)}))
                    break;
            }
            // The grid shares this recordset, so the cursor goes back to the first row.
            lista->moveFirst();
        }
        const CargaListado::Escenificado hecho = carga.terminar();
        if (hecho == CargaListado::Escenificado::Cancelado)
            return;
        staged = hecho == CargaListado::Escenificado::Lleno;
    } catch (const DbError &e) {
        Gestion::errorBase(e);
        return;
    }
    if (!staged) {
        Gestion::sinRegistros();
        return;
    }
    // Set before show, so the value is in place when the report window opens.
    sesion().Tipo_Reporte_Productos = 0;
    WindowRegistry::show(QStringLiteral("RPT_ProductosVendidos"));
}
