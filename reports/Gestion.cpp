/*
 * Supplies the pieces the report windows are put together from: controls at fixed places, the
 * messages for a failure and for an empty result, and helpers that fill lists and grids. The
 * larger builders rest on the smaller ones: rangoFechas goes through fechaConTitulo to nuevaFecha,
 * and rejaListado through reja. No state is kept here; callers hold the pointers they get back.
 */
#include "Gestion.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "ListaCatalogo.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "SelectorFecha.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace Gestion {

void errorBase(const DbError &e)
{
    Mensajes::mostrarFallo(QStringLiteral("El reporte no se pudo preparar"), e);
}

void sinRegistros()
{
    Mensajes::MsgBox(QStringLiteral("No se encontro Ningun registro"), Mensajes::vbInformation,
                     QStringLiteral(" Busqueda "));
}

QDateEdit *nuevaFecha(QWidget *parent, const QString &name, int x, int y)
{
    QDateEdit *d = SelectorFecha::nuevo(parent, name);
    d->setGeometry(x, y, 120, 24);
    return d;
}

QDateEdit *fechaConTitulo(QWidget *parent, const QString &name, int x, int y,
                          const QString &nombreTitulo, const QString &titulo)
{
    QDateEdit *d = nuevaFecha(parent, name, x, y);
    // The picker is 24 high, so the caption starts 4 pixels below it: a picker at y 20 ends at 44
    // and its caption starts at 48.
    FabricaControles::etiqueta(parent, nombreTitulo, titulo, QPoint(x, y + 28));
    return d;
}

QComboBox *listaAbierta(QWidget *parent, const QString &name, const QRect &r)
{
    QComboBox *c = FabricaControles::lista(parent, name, {}, r);
    c->setEditable(true);
    Cajas::sinColumna(c);
    return c;
}

QComboBox *listaConTitulo(QWidget *parent, const QString &name, const QRect &r,
                          const QString &nombreTitulo, const QString &titulo)
{
    QComboBox *c = listaAbierta(parent, name, r);
    FabricaControles::etiqueta(parent, nombreTitulo, titulo, r.topLeft() + QPoint(0, 28));
    return c;
}

void llenarUsuarios(QComboBox &lista)
{
    lista.clear();
    lista.setEditText(QString());
    const QStringList nombres = ListaCatalogo::usuarios.nombres();
    if (nombres.isEmpty())
        return;
    lista.addItems(nombres);
    // Qt selects the first item added to an empty list, which would leave a user's name in the box
    // as if the clerk had picked it.
    lista.setEditText(QString());
}

bool entraFoco(const QEvent *event, const QComboBox &lista)
{
    // This test has to come first, because the cast below is valid for focus events only.
    if (event->type() != QEvent::FocusIn)
        return false;
    // A list still empty fills when its window first gives it the focus.
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    // With no items, activating the window counts as entering; once the list holds names, the same
    // event is left to EntradaFoco::entra.
    if (reason == Qt::ActiveWindowFocusReason && lista.count() == 0)
        return true;
    return EntradaFoco::entra(&lista, event);
}

QToolButton *botonImagen(QWidget *parent, const QString &name, QStyle::StandardPixmap icon, int x,
                         int y)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    // The icon comes from the parent's style, so the parent must not be null.
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setGeometry(x, y, 48, 48);
    return b;
}

Rango rangoFechas(QWidget &ventana, int ancho, int alto)
{
    auto *f = new QWidget(&ventana);
    f->setObjectName(QStringLiteral("Frame_principal"));
    f->setGeometry(0, 0, ancho, alto);
    Rango r{f, nullptr, nullptr, nullptr};
    r.desde = fechaConTitulo(f, QStringLiteral("DTPicker1"), 20, 20, QStringLiteral("Label1"),
                             QStringLiteral("DESDE"));
    r.hasta = fechaConTitulo(f, QStringLiteral("DTPicker2"), 150, 20, QStringLiteral("Label2"),
                             QStringLiteral("HASTA"));
    // The row leaves gaps of 10: the pickers are 120 wide and start at 20 and 150, so the second
    // ends at 270 and the button starts at 280.
    r.procesar = FabricaControles::boton(f, QStringLiteral("Boton_Procesar"),
                                         QStringLiteral("Procesar"), QRect(280, 18, 100, 28));
    return r;
}

QTableView *reja(QWidget *parent, const QString &name, ModeloGrid *modelo, const QRect &r)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of the model; the caller must keep it alive, as Form_RVC
    // does by being its parent.
    g->setModel(modelo);
    Busquedas::cabecerasEnteras(g);
    g->setGeometry(r);
    return g;
}

QTableView *rejaListado(QWidget *parent, ModeloGrid *modelo, int ancho)
{
    // Starting at 80 clears the picture buttons, which by default end at 58, and ending at 460
    // fits a window 480 high.
    return reja(parent, QStringLiteral("DataGrid1"), modelo, QRect(20, 80, ancho, 380));
}

void mostrar(RecordsetModel &grid, const std::function<RecordsetPtr()> &leer)
{
    try {
        grid.bind(leer());
    } catch (const DbError &) {
        // A read that raises never reached bind, so the rows of the previous listing would still
        // be showing without this.
        grid.bind(nullptr);
        throw;
    }
}

} // namespace Gestion
