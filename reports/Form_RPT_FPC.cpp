/*
 * Lists the jobs done by service providers, adds up what is owed for them and stages the rows for
 * a printed report. Two rows of search controls, by provider or by provider and service, both end
 * in buscar, which fills the grid, the total and the staging table in one pass of steps. The
 * search is remembered in m_ultima so that eliminar can repeat it after a deletion. Clicking a
 * grid row puts its key in Text1, and that box is what eliminar reads.
 */
#include "Form_RPT_FPC.h"

#include "Boton_Imagen.h"
#include "Cajas.h"
#include "CargaListado.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "Gestion.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_centrar.h"
#include "Modulo_Abrir.h"
#include "ServiciosProveedoresDatos.h"
#include "ToolbarFlag.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

Form_RPT_FPC::Form_RPT_FPC(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("REPORTE DE TRABAJOS  HECHOS POR LOS PROVEEDORES DE SERVICIO"));
    resize(960, 600);
    // The controls hang from this one frame, so centring it at the end of the constructor moves
    // them all together.
    Frame_principal = new QWidget(this);
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    Frame_principal->setGeometry(0, 0, 960, 600);
    QWidget *f = Frame_principal;

    Combo_usuario =
        Gestion::listaConTitulo(f, QStringLiteral("Combo_usuario"), QRect(20, 20, 180, 24),
                                QStringLiteral("Label1"), QStringLiteral("Proveedor Servicio"));
    DTPicker1 = Gestion::fechaConTitulo(f, QStringLiteral("DTPicker1"), 210, 20,
                                        QStringLiteral("Label2"), QStringLiteral("Desde"));
    DTPicker2 = Gestion::fechaConTitulo(f, QStringLiteral("DTPicker2"), 340, 20,
                                        QStringLiteral("Label3"), QStringLiteral("Hasta"));
    Boton_Procesar = FabricaControles::boton(f, QStringLiteral("Boton_Procesar"),
                                             QStringLiteral("Procesar"), QRect(470, 18, 100, 28));
    boton_Impresion = Gestion::botonImagen(f, QStringLiteral("boton_Impresion"),
                                           QStyle::SP_DialogSaveButton, 820);
    Command1 =
        Gestion::botonImagen(f, QStringLiteral("Command1"), QStyle::SP_DialogCloseButton, 880);

    Combo1 =
        Gestion::listaConTitulo(f, QStringLiteral("Combo1"), QRect(20, 80, 180, 24),
                                QStringLiteral("Label4"), QStringLiteral("Proveedor Servicio"));
    Combo2 = Gestion::listaConTitulo(f, QStringLiteral("Combo2"), QRect(210, 80, 180, 24),
                                     QStringLiteral("Label5"), QStringLiteral("Servicio"));
    DTPicker3 = Gestion::fechaConTitulo(f, QStringLiteral("DTPicker3"), 400, 80,
                                        QStringLiteral("Label6"), QStringLiteral("Desde"));
    DTPicker4 = Gestion::fechaConTitulo(f, QStringLiteral("DTPicker4"), 530, 80,
                                        QStringLiteral("Label7"), QStringLiteral("Hasta"));
    Command2 = FabricaControles::boton(f, QStringLiteral("Command2"), QStringLiteral("Procesar"),
                                       QRect(660, 78, 100, 28));

    m_grid = new ModeloGrid(this);
    DataGrid1 = Gestion::reja(f, QStringLiteral("DataGrid1"), m_grid, QRect(20, 140, 920, 360));

    FabricaControles::etiqueta(f, QStringLiteral("Label8"), QStringLiteral("ID Seleccionado"),
                               QPoint(20, 515));
    Text1 = FabricaControles::caja(f, QStringLiteral("Text1"), QRect(130, 512, 100, 24));
    Cajas::sinColumna(Text1);
    // The window's pictures are all of 32 px.
    btn_Eliminar = FabricaControles::botonImagen(f, QStringLiteral("btn_Eliminar"), QString(),
                                                 Boton_Imagen::Relieve::Completo, QString(),
                                                 QRect(240, 507, 36, 36), true, QSize(32, 32));
    btn_Eliminar->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    FabricaControles::etiqueta(f, QStringLiteral("Label9"), QStringLiteral("TOTAL A PAGAR"),
                               QPoint(620, 515));
    Text_suma = FabricaControles::caja(f, QStringLiteral("Text_suma"), QRect(740, 512, 200, 24));
    Cajas::sinColumna(Text_suma);
    Text_suma->setAlignment(Qt::AlignRight);

    // The three combos share this form's filter, which tells them apart and fills each one on
    // taking the focus.
    for (QComboBox *c : {Combo_usuario, Combo1, Combo2})
        c->installEventFilter(this);
    EntradaFoco::seguir();
    connect(Boton_Procesar, &QPushButton::clicked, this, [this] { primeraBusqueda(); });
    connect(Command2, &QPushButton::clicked, this, [this] { segundaBusqueda(); });
    connect(DataGrid1, &QTableView::clicked, this,
            [this](const QModelIndex &i) { elegirClave(i); });
    connect(btn_Eliminar, &QAbstractButton::clicked, this, [this] { eliminar(); });
    connect(boton_Impresion, &QAbstractButton::clicked, this, [this] { imprimir(); });
    connect(Command1, &QAbstractButton::clicked, this,
            [] { WindowRegistry::unload(QStringLiteral("Form_RPT_FPC")); });

    // Stays hidden until buscar has staged rows to print. No search runs on opening.
    boton_Impresion->setVisible(false);
    Module_centrar::Centrar_Horizontal(*Frame_principal);
}

// Both provider combos get the users, and Combo2 gets the services. The event then goes on to the
// combo, except after a DbError, where returning true stops it.
bool Form_RPT_FPC::eventFilter(QObject *watched, QEvent *event)
try {
    auto *lista = qobject_cast<QComboBox *>(watched);
    if (lista && Gestion::entraFoco(event, *lista)) {
        if (watched == Combo_usuario || watched == Combo1)
            Gestion::llenarUsuarios(*static_cast<QComboBox *>(watched));
        else if (watched == Combo2)
            llenarServicios();
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void Form_RPT_FPC::closeEvent(QCloseEvent *event)
{
    // Set on each close event, before the base class handles it.
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}

// Reloads the list from the database, which drops any earlier choice. The list is cleared before
// the query, so a DbError leaves it empty.
void Form_RPT_FPC::llenarServicios()
{
    Combo2->clear();
    Combo2->setEditText(QString());
    Combo2->addItems(ServiciosProveedoresDatos::servicios());
    // Blanked again because Qt makes the first item current when an empty combo is filled, which
    // would put that service in the edit line and in the search unasked.
    Combo2->setEditText(QString());
}

// Runs one search from start to end: grid, total, staging, print button. Errors are left to the
// callers, which each catch DbError.
void Form_RPT_FPC::buscar(const Busqueda &b)
{
    // Stored before the query, so a search that fails is still the one eliminar repeats. When
    // eliminar passes m_ultima itself, this assignment changes nothing.
    m_ultima = b;
    Gestion::mostrar(*m_grid, [&] {
        // The flag is true only for the second row of controls, the one that also supplies a
        // service.
        return ServiciosProveedoresDatos::trabajos(
            {b.desde, b.hasta, b.proveedor, b.cual == 2, b.servicio});
    });
    // The grid's own recordset; the passes below for the total and the staging both move its
    // cursor.
    RecordsetPtr r = m_grid->recordset();
    // What was invoiced and what is owed, as amounts are written.
    for (const char *monto : {"facturado", "apagar"})
        if (const int c = r->columnIndex(QString::fromLatin1(monto)); c >= 0)
            m_grid->setFormato(c, Conversiones::moneda);

    // A null amount counts as zero: 100, null and 50 give 150.
    double total = 0;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        total += r->field(QStringLiteral("apagar")).toDouble();
    Text_suma->setText(Conversiones::moneda(total));

    // The first seven names serve both as source fields and as staging columns, so the loop below
    // depends on their order. The last three are added by hand, making ten values for ten columns.
    static const QStringList columnas{
        QStringLiteral("nu_factura"), QStringLiteral("fecha"),     QStringLiteral("cantidad"),
        QStringLiteral("producto"),   QStringLiteral("facturado"), QStringLiteral("apagar"),
        QStringLiteral("usuario"),    QStringLiteral("mascota"),   QStringLiteral("fecha_inicio"),
        QStringLiteral("fecha_final")};
    CargaListado carga(QStringLiteral("rpt_servicios_proveedores"), columnas, this);
    carga.total(r->recordCount());
    const QString desde = Conversiones::fechaStaging(b.desde);
    const QString hasta = Conversiones::fechaStaging(b.hasta);
    // The total's loop left the cursor at the end; without this step the staging loop would stop
    // at once and stage nothing.
    if (r->recordCount() > 0)
        r->moveFirst();
    for (; !r->eof(); r->moveNext()) {
        QVariantList fila;
        // Runs from nu_factura (0) to usuario (6). The limit must follow if a directly copied
        // column is added to the list.
        for (int c = 0; c < 7; ++c)
            fila << r->field(columnas[c]);
        fila << r->field(QStringLiteral("mascota")).toString() << desde << hasta;
        // Staging stops at the first refusal, and terminar below tells whether that was a
        // cancellation.
        if (!carga.agregar(fila))
            break;
    }
    const CargaListado::Escenificado hecho = carga.terminar();
    // On cancelling, only the print button changes; the grid and the total already show the new
    // search.
    if (hecho == CargaListado::Escenificado::Cancelado) {
        boton_Impresion->hide();
        return;
    }
    const bool staged = hecho == CargaListado::Escenificado::Lleno;
    // Puts the shared cursor back on the first row after staging.
    if (r->recordCount() > 0)
        r->moveFirst();
    if (!staged)
        Gestion::sinRegistros();
    boton_Impresion->setVisible(staged);
}

// Searches by provider and dates only. After a failure it also tries to reconnect, but does not
// repeat the search: the user has to press Procesar again.
void Form_RPT_FPC::primeraBusqueda()
{
    try {
        buscar({1, DTPicker1->date(), DTPicker2->date(), Combo_usuario->currentText(), QString()});
    } catch (const DbError &e) {
        Gestion::errorBase(e);
        // A lost server connection is opened again with its shared recordsets.
        try {
            Modulo_Abrir::Conectar_Servidor();
        } catch (const DbError &again) {
            Gestion::errorBase(again);
        }
    }
}

void Form_RPT_FPC::segundaBusqueda()
{
    try {
        // The 2 marks the search that includes the service, which buscar turns into the query's
        // flag.
        buscar({2, DTPicker3->date(), DTPicker4->date(), Combo1->currentText(),
                Combo2->currentText()});
    } catch (const DbError &e) {
        Gestion::errorBase(e);
    }
}

void Form_RPT_FPC::elegirClave(const QModelIndex &index)
{
    // The row's key, whatever cell of the row was clicked.
    const QVariant key = m_grid->claveDeFila(index);
    // A click that yields no key leaves the earlier one in Text1, where eliminar would still read
    // it.
    if (key.isNull())
        return;
    Text1->setText(RecordsetModel::cellText(key));
    Text1->setFocus(Qt::OtherFocusReason);
}

// Asks first, then deletes the entry whose key is in Text1, whether it was typed or came from a
// click. The search is repeated only after the deletion has succeeded.
void Form_RPT_FPC::eliminar()
{
    if (Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"),
                         Mensajes::vbQuestion + Mensajes::vbYesNo,
                         QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    // Declared outside the try because a deletion can fail in two ways: a DbError is caught at
    // once, while a refusal comes back as a result with its own text and is checked afterwards.
    Resultado<void> hecho;
    try {
        hecho = ServiciosProveedoresDatos::eliminar(Text1->text());
    } catch (const DbError &e) {
        Gestion::errorBase(e);
        return;
    }
    if (hecho.rechazado()) {
        Mensajes::MsgBox(hecho.rechazo().texto, Mensajes::vbInformation,
                         QStringLiteral("Información del Sistema"));
        return;
    }
    Mensajes::MsgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"),
                     Mensajes::vbInformation, QStringLiteral("Información del Sistema"));
    // What is shown and staged no longer holds the deleted entry.
    if (m_ultima.cual != 0) {
        // Searches carry 1 or 2, so 0 means there is none to repeat. The separate try reports a
        // failed refresh by itself, after the deletion has been confirmed.
        try {
            buscar(m_ultima);
        } catch (const DbError &e) {
            Gestion::errorBase(e);
        }
    }
}

// Prints what the last buscar staged, since the button is visible only then. Both calls go by
// window name and use no member of the form, which must hold for anything added after the unload.
void Form_RPT_FPC::imprimir()
{
    WindowRegistry::unload(QStringLiteral("Form_RPT_FPC"));
    WindowRegistry::show(QStringLiteral("RPT_ProveedoresServicio"));
}
