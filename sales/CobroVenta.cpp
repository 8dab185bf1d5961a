/*
 * Runs the charge frame of a sale: takes cash, cheque and card payments into the payments buffer,
 * compares their sum with the total and lets the sale be accepted once they cover it. abrir()
 * fixes the total in m_total, in whole cents; each payment is checked, written to the buffer and
 * followed by Llenar_Pagos, which shows the rows and their sum. That sum leads to calcularVuelto,
 * the one place that enables "ACEPTAR", whose click only emits aceptar(). The buffer, not the
 * boxes, holds the payments, so they are read again from it after each change.
 */
#include "CobroVenta.h"

#include "Boton_Imagen.h"
#include "BuffersVenta.h"
#include "Busquedas.h"
#include "Cajas.h"
#include "ColumnaCajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Dinero.h"
#include "Esquema.h"
#include "EstadoVenta.h"
#include "FocusChain.h"
#include "FormatoGrid.h"
#include "Formulario_Documento.h"
#include "Formulario_Maestro.h"
#include "Marcos.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"
#include "Teclas.h"
#include "Twips.h"
#include "VentanaVenta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>

#include <cmath>

using namespace FormatoGrid;

namespace {

const QString montoNoValido = QStringLiteral("El monto indicado no es válido");

// A payment's amount as typed: above 0 and to the cent ("12,50", "Bs. 12,50");
// none otherwise ("-100", "0", "12,505", "abc").
std::optional<double> montoPago(const QString &texto)
{
    const std::optional<double> v = Conversiones::numero(texto);
    // Written as !(v > 0) and not as v <= 0 so that a NaN, for which every comparison is false, is
    // refused too.
    if (!v || !(*v > 0) || !Dinero::cabeEnDecimales(*v, 2))
        return std::nullopt;
    return v;
}

// Rounds to the nearest cent, because a decimal amount is seldom exact in a double: 0.29 * 100
// comes out just under 29, and cutting it off would give 28. Sums and comparisons of money are
// then made on whole numbers.
qint64 centimos(double v)
{
    return std::llround(v * 100);
}

// The cheque and card frames share one place of the charge frame.
QRect lugarPago()
{
    return {Twips::aPixeles(480), Twips::aPixeles(720), Twips::aPixeles(9615),
            Twips::aPixeles(3015)};
}

} // namespace

// Builds the controls first and connects most of them at the end. The order of creation matters,
// since Qt's focus order follows it by default. The two payment frames lie on the same place, so
// the code that shows one hides the other.
CobroVenta::CobroVenta(QWidget &ventana, QGroupBox *cobro, QLineEdit *primeraCaja,
                       Boton_Imagen *cobrar, const BuffersVenta &buffers, EstadoVenta &estado,
                       VentanaVenta &venta)
    : m_cobro(cobro), m_primeraCaja(primeraCaja), m_buffers(buffers), m_estado(estado),
      m_venta(venta)
{
    QWidget *c = m_cobro;
    Formulario_Documento::crearEtiqueta(c, QStringLiteral("Modo de Pago"), 10, 264, 120);
    Combo_modo_de_pago = Formulario_Documento::crearLista(
        c, QStringLiteral("Combo_modo_de_pago"),
        {QStringLiteral("Efectivo"), QStringLiteral("Cheque"), QStringLiteral("Tarjeta de Debito"),
         QStringLiteral("Tarjeta de Credito")},
        130, 262, 170);
    Combo_modo_de_pago->installEventFilter(this);
    Formulario_Documento::crearEtiqueta(c, QStringLiteral("PAGO"), 320, 264, 60);
    Text_efectivo =
        Formulario_Documento::crearLinea(c, QStringLiteral("Text_efectivo"), 380, 262, 150);
    Text_efectivo->installEventFilter(this);
    Cajas::sinColumna(Text_efectivo); // an amount
    m_pagosGrid = new ModeloGrid(&ventana);
    DataGrid3 =
        Busquedas::nuevaReja(c, QStringLiteral("DataGrid3"), m_pagosGrid, QRect(10, 296, 330, 180));
    Formulario_Documento::crearEtiqueta(c, QStringLiteral("MONTO"), 360, 302, 90);
    Tex_mt = Formulario_Documento::crearLinea(c, QStringLiteral("Tex_mt"), 460, 300, 150);
    Formulario_Documento::crearEtiqueta(c, QStringLiteral("SUBTOTAL"), 360, 334, 90);
    Text_EfectivoFinal =
        Formulario_Documento::crearLinea(c, QStringLiteral("Text_EfectivoFinal"), 460, 332, 150);
    Formulario_Documento::crearEtiqueta(c, QStringLiteral("VUELTO"), 360, 366, 90);
    Text_vuelto = Formulario_Documento::crearLinea(c, QStringLiteral("Text_vuelto"), 460, 364, 150);
    // These three only show what the code computes. The subtotal is also a link in the chain: a
    // change of its text is what starts calcularVuelto.
    for (QLineEdit *e : {Text_EfectivoFinal, Tex_mt, Text_vuelto})
        e->setReadOnly(true);
    Text_EfectivoFinal->installEventFilter(this);

    const QRect lugar = lugarPago();
    Frame2 = Formulario_Documento::crearMarco(c, QStringLiteral("Frame2"),
                                              QStringLiteral("DATOS DEL CHEQUE"), lugar.x(),
                                              lugar.y(), lugar.width(), lugar.height());
    const QStringList cheque{QStringLiteral("Nº de Cheque"), QStringLiteral("Banco"),
                             QStringLiteral("Monto")};
    // The index is the box's meaning from here on: 0 the number, 1 the bank, 2 the amount. Rows
    // are 34 pixels apart, so the third box falls at 28 + 2 * 34 = 96, level with the button
    // below. Text_datos_3 has no number: there 0 is the bank and 1 the amount.
    for (int i = 0; i < 3; ++i) {
        Formulario_Documento::crearEtiqueta(Frame2, cheque[i], 10, 30 + i * 34, 100);
        Text_datos_2 << Formulario_Documento::crearLinea(
            Frame2, QStringLiteral("Text_datos_2_%1").arg(i), 120, 28 + i * 34, 260);
    }
    Boton_ProcesarCheque = Formulario_Documento::crearBotonTexto(
        Frame2, QStringLiteral("Boton_ProcesarCheque"), QStringLiteral("ACEPTAR"), 400, 96);
    // Enabled by elegirModoPago when the clerk chooses a cheque, and disabled again once the
    // cheque is written, so one choice of the mode gives one payment. Boton_TC follows the same
    // rule for credit cards.
    Boton_ProcesarCheque->setEnabled(false);
    Frame3 = Formulario_Documento::crearMarco(c, QStringLiteral("Frame3"),
                                              QStringLiteral("DATOS DE LA TARJETA DE CREDITO"),
                                              lugar.x(), lugar.y(), lugar.width(), lugar.height());
    Formulario_Documento::crearEtiqueta(Frame3, QStringLiteral("Banco"), 10, 30, 100);
    Text_datos_3 << Formulario_Documento::crearLinea(Frame3, QStringLiteral("Text_datos_3_0"), 120,
                                                     28, 260);
    Formulario_Documento::crearEtiqueta(Frame3, QStringLiteral("Monto"), 10, 64, 100);
    Text_datos_3 << Formulario_Documento::crearLinea(Frame3, QStringLiteral("Text_datos_3_1"), 120,
                                                     62, 260);
    Formulario_Documento::crearEtiqueta(Frame3, QStringLiteral("Tipo de tarjeta"), 10, 98, 100);
    Combo1 = Formulario_Documento::crearLista(
        Frame3, QStringLiteral("Combo1"),
        {QStringLiteral("Visa"), QStringLiteral("Master Card"), QStringLiteral("Otra")}, 120, 96,
        260);
    Combo1->setCurrentIndex(-1); // no card type until one is chosen
    // The cheque's number and the banks are stored with the payment, on the workstation and
    // then on the server: each box takes what both columns hold. The amounts are numbers.
    const auto limitar = [](QWidget *caja, const QString &columna) {
        Cajas::limitarAColumna(caja, Modulo_Abrir::Conexion_Local, QStringLiteral("temp_pagos"),
                               columna);
        Cajas::limitarAColumna(caja, QStringLiteral("pagos"), columna);
    };
    limitar(Text_datos_2[0], QStringLiteral("numero"));
    limitar(Text_datos_2[1], QStringLiteral("banco"));
    limitar(Text_datos_3[0], QStringLiteral("banco"));
    Cajas::sinColumna(Text_datos_2[2]);
    Cajas::sinColumna(Text_datos_3[1]);
    Boton_TC = Formulario_Documento::crearBotonTexto(Frame3, QStringLiteral("Boton_TC"),
                                                     QStringLiteral("ACEPTAR"), 400, 96);
    Boton_TC->setEnabled(false);
    // The cheque boxes take the focus colour; the card boxes keep theirs.
    new ColumnaCajas(
        Text_datos_2, true, [this](int i) { enterPago(Text_datos_2, i, Boton_ProcesarCheque); },
        this);
    new ColumnaCajas(
        Text_datos_3, false, [this](int i) { enterPago(Text_datos_3, i, Boton_TC); }, this);

    Check1 = new QCheckBox(QStringLiteral("Agrupar Materiales y Medicinas"), c);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(10, 520, 280, 22);
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { m_estado.ponerAgrupar(on); });
    auto *command12 = Formulario_Documento::crearBoton(
        c, QStringLiteral("Command12"), QStringLiteral("Guardar La Factura en cuentas por cobrar"),
        420, 510);
    command12->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(command12, &Boton_Imagen::clicked, this, [this] { sellarCliente(); });
    connect(cobrar, &Boton_Imagen::clicked, this, [this] { abrir(); });
    boton_aceptar = Formulario_Documento::crearBotonTexto(c, QStringLiteral("boton_aceptar"),
                                                          QStringLiteral("ACEPTAR"), 480, 516, 100);
    // Only calcularVuelto enables it, so aceptar() is not emitted from here while the payments
    // shown fall short of the total.
    boton_aceptar->setEnabled(false);
    connect(boton_aceptar, &QPushButton::clicked, this, [this] { emit aceptar(); });
    auto *command6 = Formulario_Documento::crearBotonTexto(
        c, QStringLiteral("Command6"), QStringLiteral("X"), c->width() - 34, 8, 24, 22);
    connect(command6, &QPushButton::clicked, m_cobro, &QWidget::hide);

    // activated comes only from the user's own choice, also when he picks the same mode again,
    // which brings its frame back. A setCurrentText from the code does not fire it, so the methods
    // that go back to "Efectivo" hide the payment frame themselves.
    connect(Combo_modo_de_pago, &QComboBox::activated, this, [this] { elegirModoPago(); });
    connect(Boton_ProcesarCheque, &QPushButton::clicked, this, [this] { pagoCheque(); });
    connect(Boton_TC, &QPushButton::clicked, this, [this] { pagoTarjeta(); });
    // textChanged fires for a setText from the code as well, but only when the text differs.
    // Llenar_Pagos relies on the first and works around the second.
    connect(Text_EfectivoFinal, &QLineEdit::textChanged, this, [this] { calcularVuelto(true); });
    connect(DataGrid3, &QTableView::clicked, this, [this] { Llenar_Pagos(); });
}

// Starts or resumes the charge. The order counts: the lines are taxed again before the total is
// taken, and the total is set before the payments are compared with it. When retasar() returns
// false the frame is not opened.
void CobroVenta::abrir()
{
    // Lines taxed at an older rate (a pending invoice, a window opened
    // before the change) are taxed at today's before the clerk charges them.
    if (!m_venta.retasar())
        return;
    QGroupBox *f = m_cobro;
    f->setGeometry(Twips::aPixeles(2640), Twips::aPixeles(840), Twips::aPixeles(10575),
                   Twips::aPixeles(8535));
    Marcos::mostrar(*f);
    m_primeraCaja->setFocus(Qt::OtherFocusReason);
    m_primeraCaja->selectAll();
    // The amount to pay is copied here only; the payments and the change are
    // shown again against it (the sale may have been taxed again), the focus
    // left in the customer's box.
    m_total = m_venta.totalizarMostrando();
    // m_total is in cents and is turned back into an amount to be shown: 1250 is 12.50. Without a
    // total the box is left empty, and calcularVuelto then keeps "ACEPTAR" disabled.
    Tex_mt->setText(m_total ? Conversiones::moneda(Dinero::aMonto(*m_total)) : QString());
    Llenar_Pagos(false);
}

// Brings the controls, the total and the remembered cheque back to the start of a sale. The
// payment rows are not touched here: the buffer is emptied elsewhere, and Llenar_Pagos reads it
// again when the frame is next opened.
void CobroVenta::nuevaVenta()
{
    m_cobro->hide();
    Frame2->hide();
    Frame3->hide();
    boton_aceptar->setEnabled(false);
    Boton_ProcesarCheque->setEnabled(false);
    Boton_TC->setEnabled(false);
    // When the box was checked this fires toggled, and that clears the grouping in m_estado as
    // well; no separate call is needed.
    Check1->setChecked(false);
    for (QLineEdit *e : {Tex_mt, Text_vuelto, Text_efectivo})
        e->clear();
    // With no total, calcularVuelto has nothing to compare, so a late change of the subtotal
    // cannot enable "ACEPTAR" for the sale left behind.
    m_total.reset();
    for (QLineEdit *e : Text_datos_2 + Text_datos_3)
        e->clear();
    Combo1->setCurrentIndex(-1);
    Combo_modo_de_pago->setCurrentText(QStringLiteral("Efectivo"));
    m_estado.olvidarCheque();
}

void CobroVenta::sellarCliente()
{
    try {
        m_buffers.sellarCliente(m_estado.cliente(), Combo_modo_de_pago->currentText());
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
    }
}

void CobroVenta::enfocarModoPago()
{
    Combo_modo_de_pago->setFocus(Qt::OtherFocusReason);
}

void CobroVenta::enfocarPago()
{
    FocusChain::focusAndSelect(Text_efectivo);
}

// The function-level try covers the whole handler, because Qt does not let an exception pass
// through its event delivery. After an error the event is reported as handled, so the control does
// not act on it further.
bool CobroVenta::eventFilter(QObject *watched, QEvent *event)
try {
    const auto tipo = event->type();
    // The mode list takes the focus colour.
    if ((tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) && watched == Combo_modo_de_pago)
        FocusChain::paint(Combo_modo_de_pago, tipo == QEvent::FocusIn
                                                  ? Formulario_Maestro::colorFoco
                                                  : Formulario_Maestro::colorNormal);
    // Enter is consumed in both boxes, so neither the control nor its parents act on the same key
    // again. In the amount box it takes the payment; in the mode list it moves on to the amount.
    if (Teclas::esEnter(event)) {
        if (watched == Text_efectivo) {
            pagoEfectivo();
            return true;
        }
        if (watched == Combo_modo_de_pago) {
            Text_efectivo->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    // A click on the read-only subtotal reads the payments again. The event still goes on to the
    // box, since false is returned below.
    if (watched == Text_EfectivoFinal &&
        (tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseButtonDblClick))
        Llenar_Pagos();
    return false;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

// Shows the frame that the chosen mode needs and enables its button. A debit card has no frame of
// its own: its amount is typed in Text_efectivo, and pagoEfectivo tells it from cash by the mode
// still selected in the list.
void CobroVenta::elegirModoPago()
{
    const QString modo = Combo_modo_de_pago->currentText();
    const QRect lugar = lugarPago();
    if (modo == QLatin1String("Cheque")) {
        Frame2->setGeometry(lugar);
        Marcos::mostrar(*Frame2);
        Boton_ProcesarCheque->setEnabled(true);
        Frame3->hide();
    } else if (modo == QLatin1String("Tarjeta de Credito")) {
        Frame3->setGeometry(lugar);
        Marcos::mostrar(*Frame3);
        Frame2->hide();
        Boton_TC->setEnabled(true);
    } else if (modo == QLatin1String("Efectivo")) {
        Frame2->hide();
        Frame3->hide();
    }
}

// Adds to the payment what is the same for every means: the sale's number and the customer's key,
// both taken from m_estado at the moment of writing. A DbError is left to the three callers, which
// report it and keep the typed boxes as they are.
void CobroVenta::agregarPago(const QVariant &numero, const QString &banco, double monto,
                             const QString &tipoTarjeta, const QString &tipo)
{
    m_buffers.agregarPago(
        {numero, banco, monto, m_estado.numero(), tipoTarjeta, tipo, m_estado.cliente().clave});
}

// Applies montoPago first and then the ranges of the two columns. A text such as "12,505" is
// already empty after the first step, so the schema is not asked about it. Reading the ranges may
// raise DbError, which the callers catch.
std::optional<double> CobroVenta::montoAdmitido(const QString &texto) const
{
    std::optional<double> monto = montoPago(texto);
    // The buffer's row and the stored payment hold it.
    const BufferDocumento &pagos = m_buffers.pagos();
    if (monto && !Esquema::rango(pagos.conexion(), pagos.tabla(), QStringLiteral("monto"))
                      .y(Esquema::rango(Modulo_Abrir::Conexion, QStringLiteral("pagos"),
                                        QStringLiteral("monto")))
                      .admite(*monto))
        monto.reset();
    return monto;
}

// Tells whether the amount in `caja` may be taken, and shows the reason when it may not. A true
// result also promises that montoPago reads that same text, which the callers rely on when they
// take its value without a test. `cubreConCambio` is true for cheques and for both kinds of card,
// false for cash.
bool CobroVenta::pagoAdmitido(QLineEdit *caja, bool cubreConCambio)
{
    std::optional<double> monto;
    try {
        monto = montoAdmitido(caja->text());
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return false;
    }
    if (!monto) {
        Formulario_Documento::rechazar(caja, montoNoValido);
        return false;
    }
    if (!cubreConCambio)
        return true;
    // A cheque or card above what is owed is taken, the change given in
    // cash; once the cheques and cards alone cover the total, a further one
    // is too much. Cash counts for nothing here: it is what the customer
    // hands over, and the sale keeps of it the total less the other means.
    qint64 otros = 0;
    // The new amount is not part of this sum. With a total of 100.00 and a cheque of 60.00 stored,
    // otros is 6000, below 10000, so a card of 70.00 is taken and 30.00 is change. A further card
    // then finds 13000 and is refused.
    try {
        RecordsetPtr pagos = m_buffers.pagos().abrir(QStringLiteral("monto, tipo"));
        for (; !pagos->eof(); pagos->moveNext())
            if (pagos->field(QStringLiteral("tipo")).toString() != QLatin1String("EF"))
                otros += centimos(pagos->field(QStringLiteral("monto")).toDouble());
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return false;
    }
    if (m_total && otros >= *m_total) {
        Formulario_Documento::rechazar(caja,
                                       QStringLiteral("El pago excede el monto de la factura"));
        return false;
    }
    return true;
}

void CobroVenta::pagoEfectivo()
{
    // Amounts are read as typed: "0,75" is 0.75 and "12.50" is 12.5. A debit
    // card is a card: the rule of the cheques and cards holds for it too.
    const bool debito = Combo_modo_de_pago->currentText() == QLatin1String("Tarjeta de Debito");
    if (!pagoAdmitido(Text_efectivo, debito))
        return;
    // Not empty here: pagoAdmitido has just accepted the same text. The same holds for the cheque
    // and the card.
    const double monto = *montoPago(Text_efectivo->text());
    const QString tipo = debito ? QStringLiteral("TD") : QStringLiteral("EF");
    try {
        agregarPago(QStringLiteral("0"), QStringLiteral(""), monto, QStringLiteral(""), tipo);
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return;
    }
    // Reached only once the row is written. After a failure the method has already returned, and
    // the amount stays in the box to be tried again.
    Text_efectivo->clear();
    Text_efectivo->setFocus(Qt::OtherFocusReason);
    // Back to cash after a debit card; otherwise the next amount typed here would be stored as
    // "TD" too.
    Combo_modo_de_pago->setCurrentText(QStringLiteral("Efectivo"));
    // Last: the change may move the focus on to "ACEPTAR".
    Llenar_Pagos();
}

void CobroVenta::pagoCheque()
{
    if (!pagoAdmitido(Text_datos_2[2], true))
        return;
    const QString numero = Text_datos_2[0]->text();
    const QString banco = Text_datos_2[1]->text();
    const double monto = *montoPago(Text_datos_2[2]->text());
    try {
        agregarPago(numero, banco, monto, QStringLiteral(""), QStringLiteral("CH"));
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return;
    }
    // The last cheque's number and bank go on the lines at acceptance.
    m_estado.ponerCheque(numero, banco);
    Text_datos_2[0]->clear();
    Text_datos_2[1]->clear();
    // Off until a cheque is chosen again in the list, so a second click cannot store the same
    // payment twice.
    Boton_ProcesarCheque->setEnabled(false);
    m_venta.llenarLineas();
    Frame2->hide();
    Text_efectivo->setFocus(Qt::OtherFocusReason);
    Combo_modo_de_pago->setCurrentText(QStringLiteral("Efectivo"));
    Llenar_Pagos();
}

void CobroVenta::pagoTarjeta()
{
    if (!pagoAdmitido(Text_datos_3[1], true))
        return;
    const QString banco = Text_datos_3[0]->text();
    const double monto = *montoPago(Text_datos_3[1]->text());
    try {
        // No card number is asked for or kept.
        const QString tipo =
            Combo1->currentIndex() < 0 ? QStringLiteral("") : Combo1->currentText();
        // The number goes as a null QVariant, where cash stores "0". With no card type chosen, the
        // type goes as the same empty text that cash and cheques pass, not as the null string
        // currentText() gives for index -1.
        agregarPago(QVariant(), banco, monto, tipo, QStringLiteral("TC"));
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return;
    }
    Text_datos_3[0]->clear();
    Text_datos_3[1]->clear();
    Boton_TC->setEnabled(false);
    Frame3->hide();
    Text_efectivo->setFocus(Qt::OtherFocusReason);
    Combo_modo_de_pago->setCurrentText(QStringLiteral("Efectivo"));
    Llenar_Pagos();
}

// Enter in the boxes of a cheque or a card: each passes the focus to the next, and the last, which
// must be the amount, is formatted and leads to the button `aceptar`. The payment itself is not
// taken here but by the click on that button.
void CobroVenta::enterPago(const QList<QLineEdit *> &cajas, int i, QPushButton *aceptar)
{
    if (i < cajas.size() - 1) {
        FocusChain::focusAndSelect(cajas[i + 1]);
        return;
    }
    // The amount shown back in the currency format; a text that is no
    // amount to the cent stays as typed, to be refused as it is.
    QLineEdit *caja = cajas[i];
    try {
        // The button reads the amount back from this box, so the text moneda() writes has to be
        // one that Conversiones::numero reads as the same value.
        if (const auto monto = montoAdmitido(caja->text()))
            caja->setText(Conversiones::moneda(*monto));
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return;
    }
    aceptar->setFocus(Qt::OtherFocusReason);
}

// Shows the payments and their sum again, then has the change computed. With `enfocar` a new sum
// also moves the focus on, to the amount box or to "ACEPTAR"; without it the focus stays where it
// is, as abrir() needs. On a DbError it returns before the sum and the change are touched.
void CobroVenta::Llenar_Pagos(bool enfocar)
{
    QVariant suma;
    try {
        RecordsetPtr pagos = m_buffers.pagos().abrir();
        m_pagosGrid->bind(pagos);
        QList<FormatoColumna> formato;
        const QStringList columnas = pagos->columnNames();
        // The positions come from the names of the columns read, so the format does not depend on
        // their order in the table. Columns other than the amount and the type get no title and
        // width 0.
        for (int i = 0; i < columnas.size(); ++i) {
            if (columnas[i] == QLatin1String("monto"))
                formato.append({i, QStringLiteral(" MONTO "), 2200, derecha, Conversiones::moneda});
            else if (columnas[i] == QLatin1String("tipo"))
                formato.append({i, QStringLiteral(" TIPO "), 1500, centro});
            else
                formato.append({i, QString(), 0, {}});
        }
        FormatoGrid::aplicar(*m_pagosGrid, *DataGrid3, formato);
        suma = m_buffers.sumaPagos();
    } catch (const DbError &e) {
        Formulario_Documento::fallo(e);
        return;
    }
    const QString texto = suma.isNull() ? QString() : Conversiones::moneda(suma.toDouble());
    // A new sum computes the change as it is shown (and moves on from there);
    // the same sum is still compared again, the total may have moved.
    if (enfocar && texto != Text_EfectivoFinal->text()) {
        // The text differs, so this fires textChanged and calcularVuelto(true) runs inside the
        // call. Going on to the lines below would compute the change a second time.
        Text_EfectivoFinal->setText(texto);
        return;
    }
    {
        // Blocked so that a changed text does not run calcularVuelto(true) and take the focus. The
        // inner block ends the silence before the explicit call below. That call is also needed
        // when the text is the same: with 100.00 paid and a total gone from 100.00 to 116.00, no
        // signal would come, yet "ACEPTAR" has to be disabled.
        const QSignalBlocker quieto(Text_EfectivoFinal);
        Text_EfectivoFinal->setText(texto);
    }
    calcularVuelto(false);
}

void CobroVenta::calcularVuelto(bool enfocar)
{
    // Nothing to compare until both amounts are shown.
    const auto pagado = Conversiones::numero(Text_EfectivoFinal->text());
    if (!m_total || !pagado) {
        Text_vuelto->clear();
        boton_aceptar->setEnabled(false);
        return;
    }
    // In whole cents on both sides, so an exact payment gives exactly 0 and is accepted. With
    // 120.00 paid on a total of 116.50 it is 12000 - 11650 = 350, shown as 3.50.
    const qint64 vuelto = centimos(*pagado) - *m_total;
    if (vuelto < 0) {
        // Short of the total (again, once the sale was taxed again): nothing
        // to accept until the rest is paid.
        Text_vuelto->clear();
        boton_aceptar->setEnabled(false);
        if (enfocar)
            FocusChain::focusAndSelect(Text_efectivo);
        return;
    }
    Text_vuelto->setText(Conversiones::moneda(Dinero::aMonto(vuelto)));
    // Enabled before the focus is given, because a disabled widget does not take it.
    boton_aceptar->setEnabled(true);
    if (enfocar)
        boton_aceptar->setFocus(Qt::OtherFocusReason);
}
