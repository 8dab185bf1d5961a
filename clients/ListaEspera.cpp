/*
 * Lists one day's visits and passes the clicked one to the consultation or the sales window. A
 * click runs through elegir, which checks the row, the permission and the target window, looks up
 * the visit's animal, and only then writes both numbers into the session. The target's buttons are
 * pressed after that, because the windows take the visit from the session. This window closes
 * before the target is shown, and the toolbar flag is set last.
 */
#include "ListaEspera.h"
#include "ClientesDatos.h"

#include "AccessCheck.h"
#include "Banner.h"
#include "Boton_Imagen.h"
#include "Busquedas.h"
#include "DbError.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "SelectorFecha.h"
#include "ToolbarFlag.h"
#include "Utilidades.h"
#include "WindowRegistry.h"

#include <QDateEdit>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableView>

namespace {

void falloBase(const DbError &e)
{
    Mensajes::mostrarError(e);
}

} // namespace

ListaEspera::ListaEspera(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("Lista de Espera"));
    resize(760, 520);

    auto *banner = new Banner(this);
    banner->setObjectName(QStringLiteral("ShockwaveFlash"));
    banner->setMovie(Banner::rutaFlash(QStringLiteral("listaespera.swf")));
    banner->setGeometry(0, 0, width(), 40);

    auto *etiqueta = new QLabel(QStringLiteral("fecha de la Consulta"), this);
    etiqueta->move(10, 56);
    DTPicker1 = SelectorFecha::nuevo(this, QStringLiteral("DTPicker1"));
    DTPicker1->setGeometry(140, 52, 130, 24);

    auto *image2 = new Boton_Imagen(this, Boton_Imagen::Relieve::SinDobleClic);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setText(QStringLiteral("Buscar"));
    image2->setGeometry(280, 48, 80, 32);
    auto *image3 = new Boton_Imagen(this, Boton_Imagen::Relieve::SinDobleClic);
    image3->setObjectName(QStringLiteral("Image3"));
    image3->setToolTip(QStringLiteral("Actualizar Lista de Espera"));
    image3->setText(QStringLiteral("Actualizar"));
    image3->setGeometry(370, 48, 80, 32);

    // Same parent: choosing one clears the other.
    Option1 = new QRadioButton(QStringLiteral("Consulta"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(470, 52, 120, 24);
    Option2 = new QRadioButton(QStringLiteral("Facturación"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(600, 52, 130, 24);

    m_modelo = new ModeloGrid(this);
    RejaConsulta = Busquedas::nuevaReja(this, QStringLiteral("RejaConsulta"), m_modelo,
                                        QRect(10, 90, width() - 20, height() - 100));

    connect(image2, &Boton_Imagen::clicked, this, [this] { listar(DTPicker1->date()); });
    connect(image3, &Boton_Imagen::clicked, this, [this] { listar(QDate::currentDate()); });
    connect(RejaConsulta, &QTableView::clicked, this, [this](const QModelIndex &i) { elegir(i); });

    Utilidades::Centrar_Formulario(*this);
    // The date is set before the first listing, which reads it back from the picker.
    DTPicker1->setDate(QDate::currentDate());
    listar(DTPicker1->date());
}

void ListaEspera::listar(const QDate &dia)
{
    // A failed read is shown and ends here, so the window stays open and another day can be tried.
    try {
        ClientesDatos::mostrarConsultasDelDia(*m_modelo, dia);
    } catch (const DbError &e) {
        falloBase(e);
    }
}

void ListaEspera::elegir(const QModelIndex &index)
{
    // The visit is the row's key column, whatever cell was clicked.
    RecordsetPtr bound = m_modelo->recordset();
    // A click may find no recordset, a closed one or a row beyond its end; each of these ends the
    // pick before a value is read.
    if (!bound || !bound->isOpen() || !index.isValid() || index.row() >= bound->recordCount() ||
        bound->columnCount() == 0)
        return;
    bool ok = false;
    // The conversion's own flag is tested, because toInt gives 0 for a failed conversion as well
    // as for a real zero.
    const int idConsulta = bound->value(index.row(), 0).toInt(&ok);
    if (!ok)
        return;

    // Unless Option1 is marked the pick goes to sales. The permission is asked for the
    // consultation alone.
    const bool aConsulta = Option1->isChecked();
    if (aConsulta && !Mensajes::procede(AccessCheck::permiso(AccessCheck::Rule::NotRecepcion)))
        return;
    const QString destino = aConsulta ? QStringLiteral("Consulta") : QStringLiteral("Form_venta");
    // Tested before the session is touched, so an unavailable window leaves the current visit and
    // animal in place.
    if (!WindowRegistry::isRegistered(destino)) {
        Mensajes::MsgBox(aConsulta ? QStringLiteral("La ventana de consulta aún no está disponible")
                                   : QStringLiteral("La ventana de ventas aún no está disponible"),
                         Mensajes::vbInformation);
        return;
    }

    int mascota = 0;
    try {
        mascota = ClientesDatos::mascotaDeConsulta(idConsulta);
    } catch (const DbError &e) {
        falloBase(e);
        return;
    }
    // Both receiving windows need an animal that exists: a visit that is no
    // longer there hands nothing over.
    if (mascota <= 0)
        return;

    // Kept for the one case that must undo the change: a sale in progress that the clerk does not
    // give up.
    const int consultaAntes = sesion().Id_Consulta;
    const int mascotaAntes = sesion().Id_Mascota;
    sesion().Id_Consulta = idConsulta;
    sesion().Id_Mascota = mascota;
    try {
        if (aConsulta) {
            WindowRegistry::press(QStringLiteral("Consulta"), QStringLiteral("Command4"));
            // Closing runs closeEvent, which sets the toolbar flag to true; the false at the end
            // of elegir has to come after it.
            cerrar();
            WindowRegistry::show(QStringLiteral("Consulta"));
        } else {
            // A new invoice clears Id_Mascota; the visit's animal is set again
            // before it becomes the customer. When it is not cleared, the sale
            // in progress was kept (the clerk would not discard it): it keeps
            // its own animal, and the window lets "Fac" pass over it.
            WindowRegistry::press(QStringLiteral("Form_venta"), QStringLiteral("boton_nuevo"));
            // Say the session held animal 3 and the visit's is 7. If the new invoice clears the
            // number to 0, 7 is read again and becomes the customer. If it is still 7, the old
            // sale was kept, and both the visit and animal 3 are put back.
            if (sesion().Id_Mascota == 0) {
                sesion().Id_Mascota = ClientesDatos::mascotaDeConsulta(idConsulta);
            } else {
                sesion().Id_Consulta = consultaAntes;
                sesion().Id_Mascota = mascotaAntes;
            }
            WindowRegistry::press(QStringLiteral("Form_venta"), QStringLiteral("Bton_Facturar"));
            cerrar();
            WindowRegistry::show(QStringLiteral("Form_venta"));
        }
    } catch (const DbError &e) {
        falloBase(e);
        return;
    }
    // Reached only when the handover succeeded; the failing paths return earlier.
    ToolbarFlag::set(false);
}

// Inside the MDI area the parent is the subwindow, and closing that takes the frame away with its
// content. Anywhere else the widget closes itself.
void ListaEspera::cerrar()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void ListaEspera::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}
