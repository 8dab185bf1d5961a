/*
 * Runs the entry of purchase lines as one cycle of lookup, entry, check and store. Enter in the
 * code box looks the product up and enables the button; Enter then leads through cost, quantity
 * and exemption to the button, whose click runs Procesar. Procesar tests the typed values, adds
 * the line to the buffer, reloads the grid, empties the row and returns to the code box. The
 * buffer holds the lines: grid and totals are both read back from it. The button's enabled state
 * carries the result of the lookup from one step to the next, so code that changes the product
 * code must also disable it.
 */
#include "LineasCompra.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "ConsultaProductos.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EntradaFoco.h"
#include "FabricaControles.h"
#include "FocusChain.h"
#include "FormatoGrid.h"
#include "Formulario_Maestro.h"
#include "InformacionSistema.h"
#include "IvaVigente.h"
#include "LecturasCompras.h"
#include "ListaFija.h"
#include "Mensajes.h"
#include "ModeloGrid.h"
#include "Teclas.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using Mensajes::MsgBox;
using Mensajes::vbCritical;
using Teclas::esEnter;

namespace {

const QString sinCosto = QStringLiteral("Debe Ingresar el costo del producto");
const QString tituloProcesar = QStringLiteral("Procesar Producto");

const QList<FormatoColumna> columnasLineas{
    {0, QStringLiteral(" PRODUCTO "), 4200, FormatoGrid::izquierda},
    {1, QStringLiteral(" PRECIO "), 1000, FormatoGrid::derecha},
    {2, QStringLiteral(" CANT "), 600, FormatoGrid::centro},
    {3, QStringLiteral(" SUBTOTAL "), 1000, FormatoGrid::derecha}};

} // namespace

LineasCompra::LineasCompra(QWidget *frame, QVBoxLayout *datos, BufferCompras buffer,
                           std::function<BufferCompras::Linea()> cabecera)
    : Guarded(frame), m_buffer(std::move(buffer)), m_cabecera(std::move(cabecera))
{
    using FabricaControles::caja;
    auto *entrada = new QGridLayout;
    Text_codigo = caja(frame, QStringLiteral("Text_codigo"));
    Cajas::sinColumna(Text_codigo);
    Text_Producto = caja(frame, QStringLiteral("Text_Producto"));
    Cajas::limitarAColumna(Text_Producto, QStringLiteral("temp_compras"),
                           QStringLiteral("producto"));
    Text_Precio = caja(frame, QStringLiteral("Text_Precio"));
    Cajas::sinColumna(Text_Precio);
    Text_cantidad = caja(frame, QStringLiteral("Text_cantidad"));
    Cajas::sinColumna(Text_cantidad);
    Combo_exento = ListaFija::nueva(frame, QStringLiteral("Combo_exento"),
                                    {QStringLiteral("SI"), QStringLiteral("NO")}, true);
    Cajas::limitarAColumna(Combo_exento, QStringLiteral("temp_compras"), QStringLiteral("exento"));
    Boton_Procesar = new QPushButton(QStringLiteral("Procesar"), frame);
    Boton_Procesar->setObjectName(QStringLiteral("Boton_Procesar"));
    const QList<QWidget *> fila{Text_codigo, Text_Producto, Text_Precio, Text_cantidad,
                                Combo_exento};
    const char *titulos[] = {"CODIGO DEL PRODUCTO", "PRODUCTO", "COSTO", "CANTIDAD",
                             "Exento de iva"};
    // titulos is read with the index of fila, so a box added to one needs its heading at the same
    // place in the other. The five boxes take columns 0 to 4, which leaves column 5 for the
    // button.
    for (int i = 0; i < fila.size(); ++i) {
        entrada->addWidget(fila[i], 0, i);
        entrada->addWidget(new QLabel(QString::fromLatin1(titulos[i]), frame), 1, i);
    }
    entrada->setColumnStretch(1, 3);
    entrada->addWidget(Boton_Procesar, 0, 5);
    datos->addLayout(entrada);

    m_consulta = new ConsultaProductos(frame);

    m_lineas = new ModeloGrid(frame);
    DataGrid1 = Busquedas::nuevaReja(frame, QStringLiteral("DataGrid1"), m_lineas);
    auto *medio = new QHBoxLayout;
    medio->addWidget(DataGrid1, 3);
    medio->addWidget(m_consulta, 2);
    // Of the three layouts added here only this one has a stretch factor, so spare height goes to
    // the grid and the search, which share the width 3 to 2.
    datos->addLayout(medio, 1);

    auto *totales = new QGridLayout;
    auto *Image1 = new QFrame(frame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    Image1->setMinimumSize(120, 60);
    totales->addWidget(Image1, 0, 0, 3, 1);
    totales->setColumnStretch(1, 1);
    label_subtotal = new QLabel(frame);
    label_subtotal->setObjectName(QStringLiteral("label_subtotal"));
    Label_iva = new QLabel(frame);
    Label_iva->setObjectName(QStringLiteral("Label_iva"));
    Label_total = new QLabel(frame);
    Label_total->setObjectName(QStringLiteral("Label_total"));
    const QList<QLabel *> montos{label_subtotal, Label_iva, Label_total};
    const char *nombres[] = {"SUBTOTAL", "IVA", "TOTAL"};
    // nombres and montos are paired by index: row 0 is the subtotal, row 1 the VAT, row 2 the
    // total.
    for (int i = 0; i < 3; ++i) {
        totales->addWidget(new QLabel(QString::fromLatin1(nombres[i]), frame), i, 2);
        montos[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        montos[i]->setMinimumWidth(140);
        totales->addWidget(montos[i], i, 3);
    }
    datos->addLayout(totales);

    // Text_Producto is left out: eventFilter has no step for it, so Enter there does not move the
    // focus on from here.
    for (QWidget *w :
         QList<QWidget *>{Text_codigo, Text_Precio, Text_cantidad, Combo_exento, Boton_Procesar})
        w->installEventFilter(this);
    Formulario_Maestro::pintar(Text_codigo, Formulario_Maestro::colorNormal);
    // Only a product looked up makes a line.
    Boton_Procesar->setEnabled(false);

    connect(Boton_Procesar, &QPushButton::clicked, this, &LineasCompra::Procesar);
    connect(m_consulta, &ConsultaProductos::elegido, this, &LineasCompra::ponerCodigo);
    // A click on the grid adds the buffer up again, without waiting for the code box to take the
    // focus.
    connect(DataGrid1, &QTableView::clicked, this, [this] { TOTALIZAR(); });
    // A code changed after its lookup is not the product found: it needs its own.
    connect(Text_codigo, &QLineEdit::textEdited, this,
            [this] { Boton_Procesar->setEnabled(false); });
}

// The button is not in the list because its state follows the lookup and not the window's locking.
QList<QWidget *> LineasCompra::cajas() const
{
    return {Text_codigo, Text_Producto, Text_Precio, Text_cantidad, Combo_exento};
}

// ---- the buffer's lines and their totals ------------------------------------

void LineasCompra::Llenar_datagrip()
{
    m_buffer.mostrar(*m_lineas);
    FormatoGrid::aplicar(*m_lineas, *DataGrid1, columnasLineas);
}

void LineasCompra::TOTALIZAR()
{
    try {
        // The sums are read before a label is touched, so a failed read leaves the three earlier
        // amounts standing together.
        const BufferCompras::Sumas s = m_buffer.sumas();
        const double subtotal = s.gravado + s.exento;
        // With 200 taxed, 50 exempt and a rate of 16, the subtotal is 250, the VAT 32 and the
        // total 282. Until leerIva has read a rate, m_porIva is 0 and the total equals the
        // subtotal.
        const double iva = s.gravado * m_porIva / 100; // the exempt lines bear none
        label_subtotal->setText(Conversiones::moneda(subtotal));
        Label_iva->setText(Conversiones::moneda(iva));
        Label_total->setText(Conversiones::moneda(subtotal + iva));
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
    }
}

void LineasCompra::leerIva()
{
    // A table without a rate keeps the one last read.
    if (const std::optional<double> v = IvaVigente::leer())
        m_porIva = *v;
}

// ---- the entry row ----------------------------------------------------------

void LineasCompra::limpiar()
{
    for (QLineEdit *e : {Text_codigo, Text_Producto, Text_Precio, Text_cantidad})
        e->clear();
    vaciarExento();
}

// An editable list can hold typed text with no item selected, so the selection and the text are
// each cleared.
void LineasCompra::vaciarExento()
{
    Combo_exento->setCurrentIndex(-1);
    Combo_exento->clearEditText();
}

// An unknown code and a product with an empty description both end as an empty string, and so
// count as not found. In that case the code stays in its box to be corrected while the rest of the
// row is emptied. An empty code changes nothing, and neither does a failed read.
void LineasCompra::buscarProducto()
{
    const QString codigo = Text_codigo->text();
    if (codigo.isEmpty())
        return;
    QString descripcion;
    try {
        // The product by its key, as the server holds it now.
        descripcion = LecturasCompras::descripcionProducto(codigo).value_or(QString());
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
        return;
    }
    Text_Producto->setText(descripcion);
    if (!descripcion.isEmpty()) {
        // Every line starts as taxed, whatever the product's own exemption.
        Text_cantidad->setEnabled(true);
        Text_cantidad->setText(QStringLiteral("1"));
        Combo_exento->setEditText(QStringLiteral("NO"));
        Combo_exento->setCurrentIndex(Combo_exento->findText(QStringLiteral("NO")));
        Boton_Procesar->setEnabled(true);
        // The lookup brings no cost, so the price box is the next one to fill.
        FocusChain::focusAndSelect(Text_Precio);
    } else {
        for (QLineEdit *e : {Text_Producto, Text_Precio, Text_cantidad})
            e->clear();
        vaciarExento();
        // Only a product that exists can become a line.
        Boton_Procesar->setEnabled(false);
    }
}

// A blank box counts as 0 and is rewritten as a formatted zero, which is no longer the empty text
// that Procesar refuses. The sign is not tested here: a negative cost is formatted too, and is
// refused in Procesar.
void LineasCompra::formatearCosto()
{
    const QString texto = Text_Precio->text();
    double costo = 0;
    if (!texto.trimmed().isEmpty()) {
        const std::optional<double> n = Conversiones::numero(texto);
        if (!n)
            return; // not a number: left for the user to mend
        costo = *n;
    }
    Text_Precio->setText(Conversiones::moneda(costo));
    // The quantity box is disabled after a line is added and enabled again by a successful lookup;
    // while it is disabled the focus stays on the price.
    if (Text_cantidad->isEnabled())
        FocusChain::focusAndSelect(Text_cantidad);
    else
        Text_Precio->selectAll();
}

// The checks come before the buffer is touched, and an early return from them leaves the row as
// typed. The rate is read first, so the totals that follow the new line use the current one.
void LineasCompra::Procesar()
{
    try {
        leerIva();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
        return;
    }
    if (Text_Precio->text().isEmpty()) {
        MsgBox(sinCosto, vbCritical, tituloProcesar);
        return;
    }
    // A negative cost or a quantity not above 0 would lower the stock or the
    // cost when the purchase is saved; a value its column cannot hold (or its
    // line's subtotal) would lose the line.
    BufferCompras::Rangos rangos;
    try {
        rangos = BufferCompras::rangos();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
        return;
    }
    const std::optional<double> costo = Conversiones::numero(Text_Precio->text());
    // A cost of 0 passes the sign test and -1 does not. The order matters: the number is read only
    // once it is known to exist.
    if (!costo || *costo < 0 || !rangos.costo.admite(*costo)) {
        MsgBox(Conversiones::motivoNumero(Text_Precio->text(), sinCosto), vbCritical,
               tituloProcesar);
        FocusChain::focusAndSelect(Text_Precio);
        return;
    }
    // An empty quantity box stays a line of 0.
    double cantidad = 0;
    if (!Text_cantidad->text().trimmed().isEmpty()) {
        const std::optional<double> n = Conversiones::numero(Text_cantidad->text());
        rangos.subtotal.decimales = -1; // the product of the two, unrounded
        // A typed 0 is refused, unlike an empty box. The subtotal is tested as well as the two
        // factors, since each may fit its own column while their product does not: a cost of 12.5
        // and a quantity of 3 are tested as 37.5.
        if (!n || *n <= 0 || !rangos.cantidad.admite(*n) || !rangos.subtotal.admite(*costo * *n)) {
            MsgBox(Conversiones::motivoNumero(
                       Text_cantidad->text(),
                       QStringLiteral("Debe Ingresar la cantidad del producto")),
                   vbCritical, tituloProcesar);
            FocusChain::focusAndSelect(Text_cantidad);
            return;
        }
        cantidad = *n;
    }
    try {
        // The header columns come first and the entry row's are written over them. The call is
        // inside the try because it may raise DbError.
        BufferCompras::Linea linea = m_cabecera();
        linea.cod_producto = Text_codigo->text();
        linea.producto = Text_Producto->text();
        linea.costo = *costo;
        linea.cantidad = cantidad;
        linea.exento = Combo_exento->currentText();
        m_buffer.agregar(linea);
        Llenar_datagrip();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e, InformacionSistema::titulo);
        return;
    }
    limpiar();
    // limpiar does not touch the button, and clear() does not emit textEdited, so it has to be
    // disabled here for the next line to need its own lookup.
    Boton_Procesar->setEnabled(false);
    Text_cantidad->setEnabled(false);
    // Setting the focus on a box that already has it sends no FocusIn, so in that case the totals
    // are run directly.
    if (Text_codigo->hasFocus())
        TOTALIZAR();
    else
        Text_codigo->setFocus(Qt::OtherFocusReason); // its focus runs TOTALIZAR
}

// Only places the code: the lookup still waits for Enter in the code box. setText does not emit
// textEdited, so the button is disabled by hand.
void LineasCompra::ponerCodigo(const QString &codigo)
{
    Text_codigo->setText(codigo);
    Boton_Procesar->setEnabled(false);
    Text_codigo->setFocus(Qt::OtherFocusReason);
}

// Returning true consumes Enter, so it does not also reach the control or the window behind it;
// focus events return false and go on to the box. The try covers the whole body because an
// exception must not pass through Qt's event delivery.
bool LineasCompra::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == Text_codigo) {
        if (event->type() == QEvent::FocusIn) {
            Formulario_Maestro::pintar(Text_codigo, Formulario_Maestro::colorFoco);
            TOTALIZAR();
        } else if (event->type() == QEvent::FocusOut) {
            if (EntradaFoco::sale(event))
                Formulario_Maestro::pintar(Text_codigo, Formulario_Maestro::colorNormal);
        } else if (esEnter(event)) {
            buscarProducto();
            return true;
        }
    }
    if (watched == Text_Precio && esEnter(event)) {
        formatearCosto();
        return true;
    }
    // The quantity is not checked on Enter; Procesar does that when the line is added.
    if (watched == Text_cantidad && esEnter(event)) {
        Combo_exento->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == Combo_exento && esEnter(event)) {
        // A disabled button cannot take the focus, so without a lookup Enter is consumed and the
        // focus stays on the list.
        if (Boton_Procesar->isEnabled())
            Boton_Procesar->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == Boton_Procesar && esEnter(event)) {
        // click() does nothing on a disabled button, so Enter obeys the same condition as the
        // mouse.
        Boton_Procesar->click();
        return true;
    }
    return false;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
