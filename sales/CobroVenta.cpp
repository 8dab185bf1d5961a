#include "CobroVenta.h"

#include "Form_venta.h"

#include "Boton_Imagen.h"
#include "ClienteVenta.h"
#include "ColumnaCajas.h"
#include "Conversiones.h"
#include "DbError.h"
#include "FocusChain.h"
#include "FormatoGrid.h"
#include "Formulario_Maestro.h"
#include "ListasVenta.h"
#include "Marcos.h"
#include "ModeloGrid.h"
#include "Teclas.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using namespace FormatoGrid;

namespace {

// The cheque and card frames share one place of the charge frame.
QRect lugarPago()
{
    return {Twips::aPixeles(480), Twips::aPixeles(720), Twips::aPixeles(9615),
            Twips::aPixeles(3015)};
}

} // namespace

CobroVenta::CobroVenta(Form_venta &venta) : m_v(venta)
{
    QWidget *c = m_v.Frame5;
    m_v.crearEtiqueta(c, QStringLiteral("Modo de Pago"), 10, 264, 120);
    Combo_modo_de_pago = Form_venta::crearLista(
        c, QStringLiteral("Combo_modo_de_pago"),
        {QStringLiteral("Efectivo"), QStringLiteral("Cheque"), QStringLiteral("Tarjeta de Debito"),
         QStringLiteral("Tarjeta de Credito")},
        130, 262, 170);
    Combo_modo_de_pago->installEventFilter(this);
    m_v.crearEtiqueta(c, QStringLiteral("PAGO"), 320, 264, 60);
    Text_efectivo = m_v.crearLinea(c, QStringLiteral("Text_efectivo"), 380, 262, 150);
    Text_efectivo->installEventFilter(this);
    m_pagosGrid = new ModeloGrid(&m_v);
    DataGrid3 = ListasVenta::reja(c, QStringLiteral("DataGrid3"), m_pagosGrid, 10, 296, 330, 180);
    m_v.crearEtiqueta(c, QStringLiteral("MONTO"), 360, 302, 90);
    Tex_mt = m_v.crearLinea(c, QStringLiteral("Tex_mt"), 460, 300, 150);
    m_v.crearEtiqueta(c, QStringLiteral("SUBTOTAL"), 360, 334, 90);
    Text_EfectivoFinal = m_v.crearLinea(c, QStringLiteral("Text_EfectivoFinal"), 460, 332, 150);
    m_v.crearEtiqueta(c, QStringLiteral("VUELTO"), 360, 366, 90);
    Text_vuelto = m_v.crearLinea(c, QStringLiteral("Text_vuelto"), 460, 364, 150);
    for (QLineEdit *e : {Text_EfectivoFinal, Tex_mt, Text_vuelto})
        e->setReadOnly(true);
    Text_EfectivoFinal->installEventFilter(this);

    const QRect lugar = lugarPago();
    Frame2 = Form_venta::crearMarco(c, QStringLiteral("Frame2"), QStringLiteral("DATOS DEL CHEQUE"),
                                    lugar.x(), lugar.y(), lugar.width(), lugar.height());
    const QStringList cheque{QStringLiteral("Nº de Cheque"), QStringLiteral("Banco"),
                             QStringLiteral("Monto")};
    for (int i = 0; i < 3; ++i) {
        m_v.crearEtiqueta(Frame2, cheque[i], 10, 30 + i * 34, 100);
        Text_datos_2 << m_v.crearLinea(Frame2, QStringLiteral("Text_datos_2_%1").arg(i), 120,
                                       28 + i * 34, 260);
    }
    Boton_ProcesarCheque = Form_venta::crearBotonTexto(
        Frame2, QStringLiteral("Boton_ProcesarCheque"), QStringLiteral("ACEPTAR"), 400, 96);
    Boton_ProcesarCheque->setEnabled(false);
    Frame3 = Form_venta::crearMarco(c, QStringLiteral("Frame3"),
                                    QStringLiteral("DATOS DE LA TARJETA DE CREDITO"), lugar.x(),
                                    lugar.y(), lugar.width(), lugar.height());
    m_v.crearEtiqueta(Frame3, QStringLiteral("Banco"), 10, 30, 100);
    Text_datos_3 << m_v.crearLinea(Frame3, QStringLiteral("Text_datos_3_0"), 120, 28, 260);
    m_v.crearEtiqueta(Frame3, QStringLiteral("Monto"), 10, 64, 100);
    Text_datos_3 << m_v.crearLinea(Frame3, QStringLiteral("Text_datos_3_1"), 120, 62, 260);
    m_v.crearEtiqueta(Frame3, QStringLiteral("Tipo de tarjeta"), 10, 98, 100);
    Combo1 = Form_venta::crearLista(
        Frame3, QStringLiteral("Combo1"),
        {QStringLiteral("Visa"), QStringLiteral("Master Card"), QStringLiteral("Otra")}, 120, 96,
        260);
    Combo1->setCurrentIndex(-1); // no card type until one is chosen
    Boton_TC = Form_venta::crearBotonTexto(Frame3, QStringLiteral("Boton_TC"),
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
    auto *command12 =
        m_v.crearBoton(c, QStringLiteral("Command12"),
                       QStringLiteral("Guardar La Factura en cuentas por cobrar"), 420, 510);
    command12->setIcon(m_v.style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(command12, &Boton_Imagen::clicked, this, [this] { sellarCliente(); });
    connect(m_v.boton_cobrar, &Boton_Imagen::clicked, this, [this] { abrir(); });
    boton_aceptar = Form_venta::crearBotonTexto(c, QStringLiteral("boton_aceptar"),
                                                QStringLiteral("ACEPTAR"), 480, 516, 100);
    boton_aceptar->setEnabled(false);
    connect(boton_aceptar, &QPushButton::clicked, this, [this] { m_v.aceptar(); });
    auto *command6 = Form_venta::crearBotonTexto(c, QStringLiteral("Command6"), QStringLiteral("X"),
                                                 c->width() - 34, 8, 24, 22);
    connect(command6, &QPushButton::clicked, m_v.Frame5, &QWidget::hide);

    connect(Combo_modo_de_pago, &QComboBox::activated, this, [this] { elegirModoPago(); });
    connect(Boton_ProcesarCheque, &QPushButton::clicked, this, [this] { pagoCheque(); });
    connect(Boton_TC, &QPushButton::clicked, this, [this] { pagoTarjeta(); });
    connect(Text_EfectivoFinal, &QLineEdit::textChanged, this, [this] { calcularVuelto(); });
    connect(DataGrid3, &QTableView::clicked, this, [this] { Llenar_Pagos(); });
}

void CobroVenta::abrir()
{
    // Lines taxed at an older rate (a pending invoice, a window opened
    // before the change) are taxed at today's before the clerk charges them.
    if (!m_v.retasarMostrando())
        return;
    QGroupBox *f = m_v.Frame5;
    f->setGeometry(Twips::aPixeles(2640), Twips::aPixeles(840), Twips::aPixeles(10575),
                   Twips::aPixeles(8535));
    Marcos::mostrar(*f);
    m_v.Text_Datos[0]->setFocus(Qt::OtherFocusReason);
    m_v.Text_Datos[0]->selectAll();
    m_v.TOTALIZAR();
    // The amount to pay is copied here only.
    Tex_mt->setText(m_v.Label_total->text());
}

void CobroVenta::sellarCliente()
{
    try {
        m_v.m_buffers.sellarCliente(m_v.m_cliente->cliente(), Combo_modo_de_pago->currentText());
    } catch (const DbError &e) {
        Form_venta::fallo(e);
    }
}

void CobroVenta::olvidarCheque()
{
    Numero_Cheque = QStringLiteral("0");
    Banco_Cheque.clear();
}

bool CobroVenta::agrupar() const
{
    return Check1->isChecked();
}

bool CobroVenta::eventFilter(QObject *watched, QEvent *event)
try {
    const auto tipo = event->type();
    // The mode list takes the focus colour.
    if ((tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) && watched == Combo_modo_de_pago)
        FocusChain::paint(Combo_modo_de_pago, tipo == QEvent::FocusIn
                                                  ? Formulario_Maestro::colorFoco
                                                  : Formulario_Maestro::colorNormal);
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
    if (watched == Text_EfectivoFinal &&
        (tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseButtonDblClick))
        Llenar_Pagos();
    return false;
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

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

void CobroVenta::agregarPago(const QVariant &numero, const QString &banco, double monto,
                             const QString &tipoTarjeta, const QString &tipo)
{
    m_v.m_buffers.agregarPago(
        {numero, banco, monto, m_v.numeroMostrado(), tipoTarjeta, tipo, m_v.m_cliente->clave()});
}

void CobroVenta::pagoEfectivo()
{
    // Amounts are read as typed: "0,75" is 0.75 and "12.50" is 12.5.
    const double monto = Conversiones::numero(Text_efectivo->text()).value_or(0);
    if (monto <= 0) {
        Text_efectivo->setText(Conversiones::moneda(monto));
        Text_efectivo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString tipo = Combo_modo_de_pago->currentText() == QLatin1String("Tarjeta de Debito")
                             ? QStringLiteral("TD")
                             : QStringLiteral("EF");
    try {
        agregarPago(QStringLiteral("0"), QStringLiteral(""), monto, QStringLiteral(""), tipo);
    } catch (const DbError &e) {
        Form_venta::fallo(e);
        return;
    }
    Text_efectivo->clear();
    Text_efectivo->setFocus(Qt::OtherFocusReason);
    Combo_modo_de_pago->setCurrentText(QStringLiteral("Efectivo"));
    // Last: the change may move the focus on to "ACEPTAR".
    Llenar_Pagos();
}

void CobroVenta::pagoCheque()
{
    const QString numero = Text_datos_2[0]->text();
    const QString banco = Text_datos_2[1]->text();
    const double monto = Conversiones::numero(Text_datos_2[2]->text()).value_or(0);
    try {
        agregarPago(numero, banco, monto, QStringLiteral(""), QStringLiteral("CH"));
    } catch (const DbError &e) {
        Form_venta::fallo(e);
        return;
    }
    // The last cheque's number and bank go on the lines at acceptance.
    Numero_Cheque = numero;
    Banco_Cheque = banco;
    Text_datos_2[0]->clear();
    Text_datos_2[1]->clear();
    Boton_ProcesarCheque->setEnabled(false);
    m_v.Llenar_datagrip();
    Frame2->hide();
    Text_efectivo->setFocus(Qt::OtherFocusReason);
    Combo_modo_de_pago->setCurrentText(QStringLiteral("Efectivo"));
    Llenar_Pagos();
}

void CobroVenta::pagoTarjeta()
{
    const QString banco = Text_datos_3[0]->text();
    const double monto = Conversiones::numero(Text_datos_3[1]->text()).value_or(0);
    try {
        // No card number is asked for or kept.
        const QString tipo =
            Combo1->currentIndex() < 0 ? QStringLiteral("") : Combo1->currentText();
        agregarPago(QVariant(), banco, monto, tipo, QStringLiteral("TC"));
    } catch (const DbError &e) {
        Form_venta::fallo(e);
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

void CobroVenta::enterPago(const QList<QLineEdit *> &cajas, int i, QPushButton *aceptar)
{
    if (i < cajas.size() - 1) {
        FocusChain::focusAndSelect(cajas[i + 1]);
        return;
    }
    // The amount shown back in the currency format; a text that is no
    // number stays as typed.
    QLineEdit *caja = cajas[i];
    if (const auto monto = Conversiones::numero(caja->text()))
        caja->setText(Conversiones::moneda(*monto));
    aceptar->setFocus(Qt::OtherFocusReason);
}

void CobroVenta::Llenar_Pagos()
{
    QVariant suma;
    try {
        RecordsetPtr pagos = m_v.m_buffers.pagos().abrir();
        m_pagosGrid->bind(pagos);
        QList<FormatoColumna> formato;
        const QStringList columnas = pagos->columnNames();
        for (int i = 0; i < columnas.size(); ++i) {
            if (columnas[i] == QLatin1String("monto"))
                formato.append({i, QStringLiteral(" MONTO "), 2200, derecha});
            else if (columnas[i] == QLatin1String("tipo"))
                formato.append({i, QStringLiteral(" TIPO "), 1500, centro});
            else
                formato.append({i, QString(), 0, {}});
        }
        FormatoGrid::aplicar(*m_pagosGrid, *DataGrid3, formato);
        suma = m_v.m_buffers.sumaPagos();
    } catch (const DbError &e) {
        Form_venta::fallo(e);
        return;
    }
    Text_EfectivoFinal->setText(suma.isNull() ? QString() : Conversiones::moneda(suma.toDouble()));
}

void CobroVenta::calcularVuelto()
{
    // Nothing to compare until both amounts are shown.
    const auto total = Conversiones::numero(Tex_mt->text());
    const auto pagado = Conversiones::numero(Text_EfectivoFinal->text());
    if (!total || !pagado)
        return;
    const double vuelto = *pagado - *total;
    if (vuelto < 0) {
        Text_vuelto->clear();
        FocusChain::focusAndSelect(Text_efectivo);
        return;
    }
    Text_vuelto->setText(Conversiones::moneda(vuelto));
    boton_aceptar->setEnabled(true);
    boton_aceptar->setFocus(Qt::OtherFocusReason);
}
