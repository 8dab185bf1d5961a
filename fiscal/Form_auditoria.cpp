/*
 * Shows the window that asks the fiscal printer for its memory reports and document copies, by a
 * range of dates or of numbers. Each button is made with an Order that holds its texts, the check
 * its range needs and a function that builds the command; every click ends in run(). run() checks
 * the range, prints pending documents, makes sure the port is open, sends the command and shows a
 * refusal if it was not carried out. The port is opened by the constructor and closed by
 * closeEvent(), but other fiscal jobs may close it in between.
 */
#include "Form_auditoria.h"

#include "ImpresionFiscal.h"

#include "Cajas.h"
#include "FabricaControles.h"
#include "Mensajes.h"
#include "Modulo_Fiscal.h"
#include "SelectorFecha.h"
#include "Utilidades.h"
#include "mdArchivo.h"
#include "mdFPCtrl.h"
#include "mdutil.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using mdArchivo::EscribirLog;

namespace {

const QString auditTip = QStringLiteral("Función Disponible para el Modelo SPR-350");

// Two digits with a leading zero, as the commands need fixed positions: 2008 gives 08 and 9 gives
// 09. The century is dropped.
QString two(int n)
{
    return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
}

// The number fields of the range commands: six digits for the Z numbers,
// seven for the audit memory's document numbers.
constexpr int anchoZ = 6;
constexpr int anchoDocumento = 7;

// Fills up with zeros on the left but never cuts, so a text longer than the width comes back as it
// is. run() turns such texts away before a command is built. An empty field becomes all zeros.
QString padded(const QString &n, int width)
{
    return n.rightJustified(width, u'0');
}

} // namespace

// Builds the frames, wires the buttons and opens the port. The widgets are owned by their Qt
// parents, so none is deleted by hand.
Form_auditoria::Form_auditoria(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("AUDITORIA DE LA MEMORIA FISCAL"));

    auto *outer = new QVBoxLayout(this);
    QGroupBox *frame9 = FabricaControles::grupo(
        this, QStringLiteral("Frame9"), QStringLiteral("Memoria Fiscal y Memoria de Auditoria"));
    outer->addWidget(frame9);
    auto *both = new QHBoxLayout(frame9);

    // By dates.
    QGroupBox *frame11 = FabricaControles::grupo(frame9, QStringLiteral("Frame11"),
                                                 QStringLiteral("Por Rango de Fecha"));
    both->addWidget(frame11);
    auto *byDate = new QGridLayout(frame11);
    m_desde = SelectorFecha::nuevo(frame11, QStringLiteral("DTPicker1"), QDate(2008, 1, 23));
    m_hasta = SelectorFecha::nuevo(frame11, QStringLiteral("DTPicker4"), QDate(2008, 1, 24));
    for (QDateEdit *p : {m_desde, m_hasta})
        p->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    using FabricaControles::etiqueta;
    byDate->addWidget(etiqueta(frame11, QStringLiteral("Label3"), QStringLiteral("Desde:")), 0, 0);
    byDate->addWidget(m_desde, 0, 1);
    byDate->addWidget(etiqueta(frame11, QStringLiteral("Label4"), QStringLiteral("Hasta:")), 1, 0);
    byDate->addWidget(m_hasta, 1, 1);

    // By numbers. Digits only: what is typed becomes part of a printer command.
    QGroupBox *frame10 = FabricaControles::grupo(frame9, QStringLiteral("Frame10"),
                                                 QStringLiteral("Por Rango de Nro"));
    both->addWidget(frame10);
    auto *byNumber = new QGridLayout(frame10);
    m_text1 = FabricaControles::caja(frame10, QStringLiteral("Text1"));
    m_text2 = FabricaControles::caja(frame10, QStringLiteral("Text2"));
    for (QLineEdit *t : {m_text1, m_text2}) {
        t->setText(QStringLiteral("0001"));
        // The pattern also accepts an empty field, which padded() later turns into zeros.
        t->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), t));
        Cajas::sinColumna(t);
    }
    byNumber->addWidget(etiqueta(frame10, QStringLiteral("Label5"), QStringLiteral("Desde:")), 0,
                        0);
    byNumber->addWidget(m_text1, 0, 1);
    byNumber->addWidget(etiqueta(frame10, QStringLiteral("Label6"), QStringLiteral("Hasta:")), 1,
                        0);
    byNumber->addWidget(m_text2, 1, 1);

    // The layout made here becomes the frame's own, and place() reaches it through f->layout(). A
    // frame must therefore come from this helper before any button is put in it.
    auto buttonFrame = [](const QString &name, const QString &caption, QGroupBox *parent,
                          QGridLayout *grid, int row) {
        QGroupBox *f = FabricaControles::grupo(parent, name, caption);
        grid->addWidget(f, row, 0, 1, 2);
        new QVBoxLayout(f);
        return f;
    };
    QGroupBox *frame12 = buttonFrame(QStringLiteral("Frame12"), QStringLiteral("Memoria Fiscal"),
                                     frame11, byDate, 2);
    QGroupBox *frame14 = buttonFrame(QStringLiteral("Frame14"),
                                     QStringLiteral("Memoria de Auditoria"), frame11, byDate, 3);
    QGroupBox *frame13 = buttonFrame(QStringLiteral("Frame13"), QStringLiteral("Memoria Fiscal"),
                                     frame10, byNumber, 2);
    QGroupBox *frame15 = buttonFrame(QStringLiteral("Frame15"),
                                     QStringLiteral("Memoria de Auditoria"), frame10, byNumber, 3);

    // addButton() creates the button as a child of the form; here it moves into its frame. The
    // click stays connected, as changing the parent does not touch connections.
    auto place = [](QGroupBox *f, QPushButton *b, bool audit) {
        b->setParent(f);
        f->layout()->addWidget(b);
        if (audit)
            b->setToolTip(auditTip);
    };
    // These read the fields when a button is clicked, not while the window is built. The orders
    // below capture them by value, because the lambdas themselves are locals that end with the
    // constructor.
    auto n1 = [this] { return m_text1->text(); };
    auto n2 = [this] { return m_text2->text(); };
    const QString zRefusal = QStringLiteral("Z Final debe ser Mayor que Z Inicial");
    const QString state = QStringLiteral("Imprimiendo Estado de la Memoria de Auditoria");
    const QString stateFailure =
        QStringLiteral("el estado de la memoria de auditoría no fue impreso");

    // The members of an Order are given by position: log text, check, refusal for a wrong order of
    // numbers, command, file name, failure text and number width. An empty file name means the
    // report is printed. With the starting dates this button sends I2A230108240108.
    place(frame12,
          addButton(QStringLiteral("Command1"), QStringLiteral("Imprimir"),
                    {QStringLiteral("**Impresión de los Datos de la Memoria Fiscal Por Fecha...**"),
                     Check::Dates,
                     {},
                     [this] { return QStringLiteral("I2A") + dates(false); },
                     {},
                     QStringLiteral("la memoria fiscal por fecha no fue impresa")}),
          false);
    place(frame12,
          addButton(QStringLiteral("Command8"), QStringLiteral("Archivo .txt"),
                    {QStringLiteral("**Carga de los Datos de la Memoria Fiscal Por Fecha...**"),
                     Check::Dates,
                     {},
                     [this] { return QStringLiteral("U2A") + dates(false); },
                     QStringLiteral("Lectura.txt"),
                     QStringLiteral("el archivo Lectura.txt no fue escrito")}),
          false);
    // The audit memory wants each date as 0yymmdd, hence dates(true): the starting dates give
    // Rf00801230080124.
    place(frame14,
          addButton(
              QStringLiteral("btnImpMemAudFech"), QStringLiteral("Imprimir Copia Factura"),
              {QStringLiteral("**Impresión de los Datos de la Memoria de Auditoria Por Fecha...**"),
               Check::Dates,
               {},
               [this] { return QStringLiteral("Rf") + dates(true); },
               {},
               QStringLiteral("la copia de facturas por fecha no fue impresa")}),
          true);
    // The state concerns the whole memory, so the command takes no range and nothing is checked.
    // Command14 below sends the same one from the numbers side.
    place(frame14,
          addButton(QStringLiteral("Command13"), QStringLiteral("Imprimir Estado de la Memoria"),
                    {state, Check::None, {}, [] { return QStringLiteral("E"); }, {}, stateFailure}),
          true);
    // The width at the end must be the one the command pads with: run() uses it for the length and
    // order checks. The starting texts, 0001 in both fields, give I3A000001000001.
    place(frame13,
          addButton(
              QStringLiteral("Command3"), QStringLiteral("Imprimir"),
              {QStringLiteral("**Impresión de los Datos de la Memoria Fiscal Por Numero de Z...**"),
               Check::Numbers,
               zRefusal,
               [=] { return QStringLiteral("I3A") + padded(n1(), anchoZ) + padded(n2(), anchoZ); },
               {},
               QStringLiteral("la memoria fiscal por número de Z no fue impresa"),
               anchoZ}),
          false);
    place(frame13,
          addButton(
              QStringLiteral("Command9"), QStringLiteral("Archivo .txt"),
              {QStringLiteral("**Carga de los Datos de la Memoria Fiscal Por Numero de Z...**"),
               Check::Numbers, zRefusal,
               [=] { return QStringLiteral("U3A") + padded(n1(), anchoZ) + padded(n2(), anchoZ); },
               QStringLiteral("Reporte.txt"),
               QStringLiteral("el archivo Reporte.txt no fue escrito"), anchoZ}),
          false);
    // Document numbers take seven digits where Z numbers take six, so the starting texts give
    // RF00000010000001.
    place(frame15,
          addButton(
              QStringLiteral("btnImpAudNum"), QStringLiteral("Imprimir Copia Factura"),
              {QStringLiteral(
                   "**Impresión de los Datos de la Memoria de Auditoria por Rango de Números..**"),
               Check::Numbers,
               QStringLiteral("# Final debe ser Mayor que # Inicial"),
               [=] {
                   return QStringLiteral("RF") + padded(n1(), anchoDocumento) +
                          padded(n2(), anchoDocumento);
               },
               {},
               QStringLiteral("la copia de facturas por número no fue impresa"),
               anchoDocumento}),
          true);
    place(frame15,
          addButton(QStringLiteral("Command14"), QStringLiteral("Imprimir Estado de la Memoria"),
                    {state, Check::None, {}, [] { return QStringLiteral("E"); }, {}, stateFailure}),
          true);

    // Loading: the port stands open while the window is open.
    Modulo_Fiscal::AbrirPuertoFiscal();
    // Set whether or not the port could be opened: run() tries again before it sends a command,
    // and closeEvent() needs the flag to know that closing is still due.
    m_holdsPort = true;
}

// The order is moved into the connected lambda and lives as long as the connection, so callers can
// pass a temporary. With the form as context, the connection ends when the form is destroyed.
QPushButton *Form_auditoria::addButton(const QString &name, const QString &caption, Order order)
{
    QPushButton *b = FabricaControles::boton(this, name, caption);
    connect(b, &QPushButton::clicked, this, [this, order = std::move(order)] { run(order); });
    return b;
}

// dd mm yy of both dates, or "0" yy mm dd of each for the audit memory.
QString Form_auditoria::dates(bool yearFirst) const
{
    auto one = [yearFirst](const QDate &d) {
        return yearFirst ? QStringLiteral("0") + two(d.year()) + two(d.month()) + two(d.day())
                         : two(d.day()) + two(d.month()) + two(d.year());
    };
    return one(m_desde->date()) + one(m_hasta->date());
}

// Padded to the field's width the texts sort as the numbers they write: "9"
// comes before "10".
bool Form_auditoria::numbersInOrder(int width) const
{
    // Comparing as text is right only when both sides have the same length. With a width of 6,
    // 1234567 would wrongly sort before 200000, so run() must check the lengths first.
    return padded(m_text1->text(), width) <= padded(m_text2->text(), width);
}

// The order of the steps matters: range checks come first so that a wrong range neither prints nor
// touches the port, and the port is tested after the pending documents because printing them can
// close it.
void Form_auditoria::run(const Order &order)
{
    m_trace = order.trace;
    EscribirLog(m_trace);
    if (order.check == Check::Dates && m_desde->date() > m_hasta->date()) {
        Mensajes::MsgBox(QStringLiteral("Fecha Final debe ser Mayor que Fecha Inicial"),
                         Mensajes::vbOKOnly);
        return;
    }
    // Has to come before numbersInOrder(), which relies on texts no longer than the width. It also
    // keeps the command at its fixed length.
    if (order.check == Check::Numbers &&
        (m_text1->text().size() > order.width || m_text2->text().size() > order.width)) {
        Mensajes::MsgBox(QStringLiteral("El número es demasiado largo para esta consulta"),
                         Mensajes::vbOKOnly);
        return;
    }
    if (order.check == Check::Numbers && !numbersInOrder(order.width)) {
        Mensajes::MsgBox(order.refusal, Mensajes::vbOKOnly);
        return;
    }
    // The documents stored and not yet printed go first: a document a stop
    // left open is annulled and sent again before the audit reads the memory.
    ImpresionFiscal::imprimirPendientes(Mensajes::avisos());
    // Another fiscal job of this workstation (a sale, an X or Z report) closes
    // the port when it ends; take it again rather than talk to a closed port.
    if (!mdFPCtrl::portOpen() && !Modulo_Fiscal::AbrirPuertoFiscal()) {
        // No command has been sent at this point, so there is no printer error to pass on and 0 is
        // given.
        Mensajes::mostrarRechazo(
            Modulo_Fiscal::rechazoFallo(order.failure, 0, Modulo_Fiscal::Objeto::Reporte),
            Mensajes::vbExclamation);
        return;
    }

    // The command is built here from what the fields hold now, and kept in a member together with
    // the result, status and error of the exchange.
    m_command = order.command();
    if (order.file.isEmpty())
        m_result = mdFPCtrl::SendCmd(m_status, m_error, m_command);
    else
        m_result = mdFPCtrl::UploadReportCmd(m_status, m_error, m_command, order.file);
    // The outcome is logged before any message box is shown, so the log has it while the user has
    // yet to answer.
    m_trace = mdutil::ResultadoComando(order.file.isEmpty() ? QStringLiteral("SendCmd")
                                                            : QStringLiteral("UploadReportCmd"),
                                       m_result, m_status, m_error);
    EscribirLog(m_trace);
    // A refusal is told with the printer's reason; silence as silence.
    if (!Modulo_Fiscal::impreso(m_result, m_error))
        Mensajes::mostrarRechazo(
            Modulo_Fiscal::rechazoFallo(order.failure, m_error, Modulo_Fiscal::Objeto::Reporte),
            Mensajes::vbExclamation);
}

void Form_auditoria::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    // A window gets this event each time it is shown again, for instance after being minimized.
    // The flag keeps it from being centred a second time and losing the place the user gave it.
    m_placed = true;
    // Placed once it stands in its frame inside the main window.
    Utilidades::Centrar_Formulario(*this);
}

void Form_auditoria::closeEvent(QCloseEvent *event)
{
    if (m_holdsPort) {
        // Cleared before the port is closed, so a second close event does not close a port that
        // another fiscal job may have opened since.
        m_holdsPort = false;
        Modulo_Fiscal::CerrarPuertoFiscal();
    }
    QWidget::closeEvent(event);
}
