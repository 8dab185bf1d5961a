/*
 * Shows the price, stock and photo of one product, found by typing its code or by choosing it in a
 * searchable list on a second tab. Both ways end in consultar, which reads the product afresh,
 * adds the tax in force when it applies and fills the panels of the first tab. The list, its group
 * box and its word box are run by a ListadoProductos, which reports the chosen row by its code.
 * Nothing here changes a product.
 */
#include "Form_consultaprecio.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "FocusChain.h"
#include "Imagenes.h"
#include "InventarioDatos.h"
#include "IvaVigente.h"
#include "ListadoProductos.h"
#include "Mensajes.h"
#include "RecordsetModel.h"
#include "Teclas.h"
#include "ToolbarFlag.h"
#include "Utilidades.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Mensajes;

namespace {

// Background of the code or search box while it has the focus; white otherwise.
const QColor colorFoco{255, 255, 128};

// A free function, so that its address can be given to the listing as its error handler; the
// window reports its own failures through it too.
void fallo(const DbError &e)
{
    mostrarError(e);
}

} // namespace

Form_consultaprecio::Form_consultaprecio(QWidget *parent) : Guarded(parent)
{
    setObjectName(QStringLiteral("Form_consultaprecio"));
    setWindowTitle(QStringLiteral("CONSULTA DE PRECIO"));
    resize(900, 520);

    auto *layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1);

    auto *rapida = new QWidget(SSTab1);
    auto *g = new QGridLayout(rapida);
    Text_codigo = new QLineEdit(rapida);
    Text_codigo->setObjectName(QStringLiteral("Text_codigo"));
    Cajas::sinColumna(Text_codigo);
    using FabricaControles::panel;
    Text_Producto = panel(rapida, QStringLiteral("Text_Producto"), 260);
    text_descripcion = panel(rapida, QStringLiteral("text_descripcion"), 260);
    Text_Precio = panel(rapida, QStringLiteral("Text_Precio"), 260);
    Text_cantidad = panel(rapida, QStringLiteral("Text_cantidad"), 260);
    const struct
    {
        const char *caption;
        QWidget *w;
    } filas[] = {{"CODIGO DEL PRODUCTO", Text_codigo},
                 {"PRODUCTO", Text_Producto},
                 {"DESCRIPCION", text_descripcion},
                 {"PRECIO", Text_Precio},
                 {"CANTIDAD", Text_cantidad}};
    int fila = 0;
    for (const auto &f : filas) {
        g->addWidget(new QLabel(QString::fromLatin1(f.caption), rapida), fila, 0);
        g->addWidget(f.w, fila, 1);
        ++fila;
    }
    auto *Picture1 = new QFrame(rapida);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    auto *marco = new QVBoxLayout(Picture1);
    marco->addWidget(new QLabel(QStringLiteral("IMAGEN"), Picture1));
    Image_foto = new QLabel(Picture1);
    Image_foto->setObjectName(QStringLiteral("Image_foto"));
    Image_foto->setFixedSize(220, 180);
    // The photo is stretched to the fixed 220 by 180 without keeping its proportions: one of 440
    // by 180 is shown at half its width.
    Image_foto->setScaledContents(true);
    marco->addWidget(Image_foto);
    // The frame spans rows 0 to 5 beside the five rows of data, and row 6 takes the spare height,
    // which keeps the fields together at the top.
    g->addWidget(Picture1, 0, 2, 6, 1);
    g->setRowStretch(6, 1);
    SSTab1->addTab(rapida, QStringLiteral("CONSULTA RAPIDA"));

    auto *avanzada = new QWidget(SSTab1);
    auto *a = new QGridLayout(avanzada);
    Combo2 = ListadoProductos::nuevosGrupos(avanzada);
    Text2 = new QLineEdit(avanzada);
    Text2->setObjectName(QStringLiteral("Text2"));
    Cajas::sinColumna(Text2);
    a->addWidget(new QLabel(QStringLiteral("Grupo"), avanzada), 0, 0);
    a->addWidget(Combo2, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), avanzada), 0, 2);
    a->addWidget(Text2, 0, 3);
    DataGrid1 = ListadoProductos::nuevaGrid(avanzada);
    // Built after the grid, the group box and the word box, since it is handed all three.
    m_listado = std::make_unique<ListadoProductos>(ListadoProductos::consulta, DataGrid1, Combo2,
                                                   Text2, &fallo);
    a->addWidget(DataGrid1, 1, 0, 1, 4);
    SSTab1->addTab(avanzada, QStringLiteral("CONSULTA AVANZADA"));

    // The filter paints both boxes as the focus moves and catches Enter in the code box.
    for (QLineEdit *e : {Text_codigo, Text2}) {
        FocusChain::paint(e, Qt::white);
        e->installEventFilter(this);
    }

    connect(m_listado.get(), &ListadoProductos::filaElegida, this,
            &Form_consultaprecio::elegirFila);

    Utilidades::Centrar_Formulario(*this);
    // The first listing may fail; the error is shown and the window opens all the same, with the
    // lookup by code still at hand.
    try {
        m_listado->todos();
    } catch (const DbError &e) {
        fallo(e);
    }
}

// Defined here, where ListadoProductos is a complete type, as deleting it through m_listado
// requires.
Form_consultaprecio::~Form_consultaprecio() = default;

// True only when a product was found and shown. A missing product and a database error both give
// false, but the error is reported alone, without the message that the product was not found.
bool Form_consultaprecio::consultar(const QString &codigo)
{
    bool hallado = false;
    try {
        // The product by its key and the rate in force, as the server holds
        // them now.
        const RecordsetPtr r = InventarioDatos::consultaDePrecio(codigo);
        if (r) {
            // The rate is a percentage and is added only when exento reads "NO": a price of 200 at
            // a rate of 16 shows 200 + 200 * 16 / 100 = 232. Any other value of exento shows the
            // stored price. The rate is read before the first panel is filled, so a failure there
            // does not mix two products on screen.
            double precio = r->field(QStringLiteral("precio")).toDouble();
            // A rate not stored adds nothing.
            if (RecordsetModel::cellText(r->field(QStringLiteral("exento"))) == QLatin1String("NO"))
                precio += precio * IvaVigente::leer().value_or(0) / 100;
            Text_Producto->setText(
                RecordsetModel::cellText(r->field(QStringLiteral("nombre_producto"))));
            text_descripcion->setText(
                RecordsetModel::cellText(r->field(QStringLiteral("descripcion"))));
            Text_Precio->setText(Conversiones::moneda(precio));
            // An unknown quantity is shown as blank, to tell it from a stock of 0.
            const QVariant cantidad = r->field(QStringLiteral("cantidad"));
            Text_cantidad->setText(cantidad.isNull() ? QString()
                                                     : Conversiones::general(cantidad.toDouble()));
            // With no image to show, the label is cleared, or the previous product's photo would
            // stay beside this one.
            const QImage foto =
                Imagenes::leer(RecordsetModel::cellText(r->field(QStringLiteral("foto"))));
            if (foto.isNull())
                Image_foto->clear();
            else
                Image_foto->setPixmap(QPixmap::fromImage(foto));
            hallado = true;
        }
    } catch (const DbError &e) {
        fallo(e);
        return false;
    }
    // All the panels are emptied before the message, so no earlier price is on view next to a code
    // that was not found. The focus goes to the code box once the message is closed.
    if (!hallado) {
        for (QLabel *l : {Text_Producto, text_descripcion, Text_Precio, Text_cantidad, Image_foto})
            l->clear();
        MsgBox(QStringLiteral("Producto no encontrado"), vbInformation,
               QStringLiteral("busqueda de precios"));
        Text_codigo->setFocus(Qt::OtherFocusReason);
    }
    return hallado;
}

// The first tab comes forward only when the product was shown; otherwise the list stays in view
// for another choice. The cast gives null when the focus is not in a line edit, and then nothing
// is selected.
void Form_consultaprecio::elegirFila(const QString &codigo)
{
    if (consultar(codigo))
        SSTab1->setCurrentIndex(0);
    // The next code typed replaces the last one.
    if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
        e->selectAll();
}

bool Form_consultaprecio::eventFilter(QObject *watched, QEvent *event)
try {
    // Painting does not consume the event: it goes on to the base call below, and the box still
    // handles its own focus. The casts hold because watched is one of the two line edits.
    if (watched == Text_codigo || watched == Text2) {
        if (event->type() == QEvent::FocusIn)
            FocusChain::paint(static_cast<QWidget *>(watched), colorFoco);
        else if (event->type() == QEvent::FocusOut && EntradaFoco::sale(event))
            FocusChain::paint(static_cast<QWidget *>(watched), Qt::white);
    }
    // Enter with a code looks it up and is consumed here. With an empty box it passes on as an
    // ordinary key, and no message appears.
    if (watched == Text_codigo && Teclas::esEnter(event) && !Text_codigo->text().isEmpty()) {
        consultar(Text_codigo->text());
        if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
            e->selectAll();
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

// The toolbar flag is set before the base class handles the close.
void Form_consultaprecio::closeEvent(QCloseEvent *event)
{
    ToolbarFlag::set(true);
    QWidget::closeEvent(event);
}
