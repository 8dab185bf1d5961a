/*
 * Turns two labels into tabs that swap two grids laid in the same rectangle. The constructor
 * builds the labels and a second, hidden grid, then watches the labels through its event filter; a
 * mouse release inside a label shows one grid, hides the other and repaints both labels. The
 * commission rows are bound anew each time their tab is shown, while the line grid is only
 * uncovered with whatever its model holds.
 */
#include "PestanasVenta.h"

#include "BuffersVenta.h"
#include "Busquedas.h"
#include "DbError.h"
#include "FormatoGrid.h"
#include "Formulario_Documento.h"
#include "Mensajes.h"
#include "ModeloGrid.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTableView>

namespace {

const QColor pestanaOscura(11, 43, 153);
const QColor pestanaClara(74, 120, 225);

void pintarPestana(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
}

} // namespace

PestanasVenta::PestanasVenta(QWidget &ventana, QWidget *principal, QTableView *lineas,
                             const BuffersVenta &buffers)
    : m_buffers(buffers), DataGrid1(lineas)
{
    QWidget *f = principal;
    Label_ff = Formulario_Documento::crearEtiqueta(f, QStringLiteral("Factura"), 10, 170, 90, 20);
    Label_ff->setObjectName(QStringLiteral("Label_ff"));
    Label11 =
        Formulario_Documento::crearEtiqueta(f, QStringLiteral("Proveedores S."), 102, 170, 110, 20);
    Label11->setObjectName(QStringLiteral("Label11"));
    for (QLabel *l : {Label_ff, Label11}) {
        // A plain child label paints no background of its own; without this the tab colours set in
        // the palette would not be seen.
        l->setAutoFillBackground(true);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
    }
    m_proveedoresServicio = new ModeloGrid(&ventana);
    // Takes the line grid's rectangle as it stands now; a later move or resize of that grid is not
    // followed here.
    DataGrid_PS = Busquedas::nuevaReja(f, QStringLiteral("DataGrid_PS"), m_proveedoresServicio,
                                       DataGrid1->geometry());
    DataGrid_PS->hide();
    marcar(true);
}

void PestanasVenta::marcar(bool lineas)
{
    pintarPestana(Label_ff, lineas ? pestanaOscura : pestanaClara);
    pintarPestana(Label11, lineas ? pestanaClara : pestanaOscura);
}

void PestanasVenta::mostrarProveedores()
{
    DataGrid1->hide();
    DataGrid_PS->show();
    marcar(false);
    try {
        // A failed read is shown and the method goes on, so the tab stays switched and the columns
        // are still formatted.
        m_proveedoresServicio->bind(m_buffers.servicios().abrir());
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
    }
    QList<FormatoColumna> formato{{3, QStringLiteral(" CANTIDAD "), 1500, {}},
                                  {4, QStringLiteral(" COD PRODUCTO "), 2500, {}},
                                  {6, QStringLiteral(" A PAGAR "), 1500, {}},
                                  {7, QStringLiteral(" COD USUARIO "), 1500, {}}};
    // The remaining six of columns 0 to 9 get no title and width 0, which leaves four to read.
    for (int c : {0, 1, 2, 5, 8, 9})
        formato.append({c, QString(), 0, {}});
    FormatoGrid::aplicar(*m_proveedoresServicio, *DataGrid_PS, formato);
}

void PestanasVenta::mostrarLineas()
{
    DataGrid_PS->hide();
    DataGrid1->show();
    marcar(true);
}

bool PestanasVenta::eventFilter(QObject *watched, QEvent *event)
try {
    const auto tipo = event->type();
    if (watched == Label_ff || watched == Label11) {
        auto *l = static_cast<QLabel *>(watched);
        if (tipo == QEvent::MouseButtonPress && l == Label_ff) {
            Label_ff->setFrameStyle(QFrame::Box | QFrame::Plain); // pressed look
        } else if (tipo == QEvent::MouseButtonRelease) {
            Label_ff->setFrameStyle(QFrame::NoFrame);
            // The position is in the label's own coordinates. A press dragged off the label and
            // released outside changes no tab.
            if (l->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
                if (l == Label11)
                    mostrarProveedores();
                else
                    mostrarLineas();
            }
            return true;
        }
    }
    return false;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
