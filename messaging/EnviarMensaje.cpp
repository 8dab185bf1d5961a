/*
 * Runs the message window: a picked machine is turned into an address and connected to, and the
 * typed text is logged, encoded and written on that connection, which is then left to close by
 * itself. m_elegido holds the machine for the next message and m_pendiente a message waiting for
 * its connection. m_conectando marks an attempt under way and m_espera limits its time. Success
 * and failure come back through the socket's signals, so a send may end long after enviar has
 * returned. A refused message ends up as an ERROR line in the log.
 */
#include "EnviarMensaje.h"

#include "Cajas.h"
#include "Cp1252.h"
#include "EntradaFoco.h"
#include "MessageListener.h"
#include "Module_variable.h"
#include "NetAPI.h"
#include "Settings.h"
#include "Teclas.h"
#include "Utilidades.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTcpSocket>
#include <QTextCursor>

using Teclas::esEnter;

namespace {

const QString seleccione = QStringLiteral("SELECCIONE");

// Line breaks travel as CR LF, whatever the box holds.
QString conCrLf(QString texto)
{
    // CR LF is folded first, since replacing single CRs before it would turn one break into two.
    // With each break a plain LF, "a\r\nb\rc" leaves as "a\r\nb\r\nc".
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return texto;
}

} // namespace

EnviarMensaje::EnviarMensaje(QWidget *parent) : Guarded(parent)
{
    setWindowTitle(QStringLiteral("Enviar Mensaje"));
    resize(480, 420);

    auto *label1 = new QLabel(QStringLiteral("IP Remota :"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_text4 = new QComboBox(this);
    m_text4->setObjectName(QStringLiteral("Text4"));
    Cajas::sinColumna(m_text4);
    m_text4->setEditable(true);
    // Typing a name is no choice: nothing typed joins the list, and no
    // completion picks an entry behind the user's back.
    m_text4->setInsertPolicy(QComboBox::NoInsert);
    m_text4->setCompleter(nullptr);
    m_text4->setEditText(seleccione);
    m_text4->installEventFilter(this);
    EntradaFoco::seguir();
    label1->setBuddy(m_text4);

    auto *label3 = new QLabel(QStringLiteral("Puerto Remoto :"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    // Read once, when the window is built. The hidden box then serves destinoDe as the port for a
    // host that the machine list does not know.
    m_text3 = new QLineEdit(QString::number(WorkstationSettings::load().messagePort), this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    label3->hide();
    m_text3->hide();

    // Both boxes are plain text: a log line is shown as it came.
    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    Cajas::sinColumna(m_text1);
    m_text1->installEventFilter(this);
    m_text2 = new QPlainTextEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    Cajas::sinColumna(m_text2);
    m_text2->setMaximumHeight(90);
    m_text2->installEventFilter(this);

    m_command1 = new QPushButton(QStringLiteral("Enviar"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    // Qt lets Enter press a default button only within a QDialog. This is a plain widget, so
    // eventFilter and keyPressEvent bring Enter to enviar themselves.
    m_command1->setDefault(true);
    m_command2 = new QPushButton(QStringLiteral("Conectar al servidor"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command3 = new QPushButton(QStringLiteral("Cancelar todo..."), this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command2->hide();
    m_command3->hide();

    auto *label4 = new QLabel(QStringLiteral("Estado :"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    m_label5 = new QLabel(this);
    m_label5->setObjectName(QStringLiteral("Label5"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_text4, 0, 1, 1, 2);
    grid->addWidget(label3, 1, 0);
    grid->addWidget(m_text3, 1, 1, 1, 2);
    grid->addWidget(m_text1, 2, 0, 1, 3);
    grid->addWidget(m_text2, 3, 0, 1, 2);
    grid->addWidget(m_command1, 3, 2, Qt::AlignTop);
    auto *botones = new QHBoxLayout;
    botones->addWidget(m_command2);
    botones->addWidget(m_command3);
    grid->addLayout(botones, 4, 0, 1, 3);
    auto *estado = new QHBoxLayout;
    estado->addWidget(label4);
    estado->addWidget(m_label5, 1);
    grid->addLayout(estado, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    setTabOrder(m_text4, m_text2);
    setTabOrder(m_text2, m_command1);
    setTabOrder(m_command1, m_text1);

    connect(m_command1, &QPushButton::clicked, this, &EnviarMensaje::enviar);
    connect(m_command2, &QPushButton::clicked, this, &EnviarMensaje::conectar);
    connect(m_command3, &QPushButton::clicked, this, &EnviarMensaje::cancelar);
    // A pick with the mouse, Enter in the open list, or a step with the arrow
    // keys in the closed box; setting the text is none of them.
    connect(m_text4, &QComboBox::activated, this, [this](int) { conectar(); });

    // One shot for each attempt: conectarA starts it, a send during the attempt starts it again,
    // and any outcome stops it.
    m_espera.setSingleShot(true);
    m_espera.setInterval(esperaMs);
    connect(&m_espera, &QTimer::timeout, this, [this] {
        if (m_conectando)
            intentoFallido();
    });

    // Gives m_tcp a socket before any choice, so Envio_Texto can ask for its state at any time.
    // fijarEstado touches the label and both hidden buttons, hence its place after they are built.
    nuevoSocket();
    fijarEstado(Estado::SinConexion);
    Utilidades::Centrar_Formulario(*this);
}

EnviarMensaje::~EnviarMensaje()
{
    // Unloading closes the connection. A message still waiting for its
    // connection goes with the window that would have told of it.
    if (m_tcp) {
        // Signals are cut before the abort, which would otherwise report the closing to a window
        // that is being taken apart.
        m_tcp->disconnect(this);
        m_tcp->abort();
    }
}

bool EnviarMensaje::eventFilter(QObject *watched, QEvent *event)
try {
    // The list is rebuilt as the focus enters the box, and the event still goes on to the base
    // class so that the box takes the focus as usual.
    if (watched == m_text4 && event->type() == QEvent::FocusIn &&
        EntradaFoco::entra(m_text4, event))
        llenarLista();
    if ((watched == m_text1 || watched == m_text2) && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (esEnter(k)) {
            // Ctrl+Enter breaks the line in whichever of the two boxes has the focus; Enter alone
            // sends, even from the log. Both are consumed, or the box would add a line break of
            // its own.
            if (k->modifiers() & Qt::ControlModifier)
                static_cast<QPlainTextEdit *>(watched)->textCursor().insertText(
                    QStringLiteral("\n"));
            else
                enviar(); // Enviar is the window's default button
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}

void EnviarMensaje::keyPressEvent(QKeyEvent *event)
try {
    // Receives the key presses that the focused child has not used, so Enter sends from outside
    // the two text boxes too.
    if (esEnter(event)) {
        enviar();
        return;
    }
    QWidget::keyPressEvent(event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
}

void EnviarMensaje::llenarLista()
{
    // Refilling changes the edit text, because the first item added to an empty box becomes the
    // current one. The text is therefore saved, the index put at -1 and the text written back.
    // With no current entry, the first Down key lands on the first machine.
    const QString texto = m_text4->currentText();
    QSignalBlocker quieto(m_text4);
    m_text4->clear();
    m_text4->addItems(NetAPI::Listar_Servidores(NetBackend::tipoEstacion));
    // Added even when the workgroup is unknown; the entry is then a lone "*".
    m_text4->addItem(NetAPI::Obtener_Dominio() + QLatin1Char('*'));
    m_text4->setCurrentIndex(-1);
    m_text4->setEditText(texto);
}

void EnviarMensaje::enviar()
{
    // The box is reset even if the message turns out blank. That does not undo the choice, which
    // lives in m_elegido and not in the box's text.
    m_text4->setEditText(seleccione);
    mandar();
}

void EnviarMensaje::mandar()
{
    const QString texto = m_text2->toPlainText();
    // Trimming only decides whether there is something to send; the blanks around a text are
    // logged and sent with it.
    if (texto.trimmed().isEmpty())
        return;
    // Logged before the send, so that a refusal appears below the message it refers to. The box is
    // emptied whatever the outcome.
    Agrego_Texto(sesion().Nombre_Usuario + QStringLiteral(": "), texto);
    Envio_Texto(texto);
    m_text2->clear();
    m_text2->setFocus(Qt::OtherFocusReason);
}

void EnviarMensaje::Agrego_Texto(const QString &origen, const QString &texto)
{
    QString linea = QLatin1Char('<') + origen + QStringLiteral("> ") + texto;
    linea.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // An empty log takes the line as its whole text, since adding a break first would leave a
    // blank line on top. Otherwise a cursor of its own appends at the end, wherever the user's
    // cursor or selection stands.
    if (m_text1->document()->isEmpty()) {
        m_text1->setPlainText(linea);
    } else {
        QTextCursor c(m_text1->document());
        c.movePosition(QTextCursor::End);
        c.insertText(QLatin1Char('\n') + linea);
    }
    m_text1->verticalScrollBar()->setValue(m_text1->verticalScrollBar()->maximum());
}

void EnviarMensaje::Envio_Texto(const QString &texto)
{
    // No machine chosen, or the last one already used up by a message: the text is refused at
    // once.
    if (!m_elegido) {
        rechazar(texto);
        return;
    }
    // The message takes the machine: the next one needs a new choice.
    const Destino d = *m_elegido;
    m_elegido.reset();
    // Stored before the state is looked at: escribir takes the message from here, either now or
    // when conexionHecha calls it. The plain text is kept beside the bytes for the log line of a
    // failure.
    m_pendiente = Pendiente{
        texto, Cp1252::encode(sesion().Nombre_Usuario + QStringLiteral(": ") + conCrLf(texto))};
    if (m_tcp->state() == QAbstractSocket::ConnectedState)
        escribir();
    else if (m_conectando)
        m_espera.start(); // the attempt under way, for a while longer
    else
        conectarA(d); // the peer hung up while the message was typed
}

void EnviarMensaje::conectar()
{
    // A message still waiting for the former machine is refused first, so it cannot go out on the
    // connection to the new one.
    rechazarPendiente();
    m_elegido = destinoDe(m_text4->currentText());
    conectarA(*m_elegido);
}

void EnviarMensaje::cancelar()
{
    // Besides dropping the connection, this forgets the machine, so the next message needs a new
    // choice.
    rechazarPendiente();
    m_elegido.reset();
    m_conectando = false;
    m_espera.stop();
    nuevoSocket();
    fijarEstado(Estado::SinConexion);
}

EnviarMensaje::Destino EnviarMensaje::destinoDe(const QString &entrada) const
{
    // A listed machine gives its announced address and port. Any other text is used as the host
    // itself, with the port of the hidden box; a port that does not parse, such as "" or "70000",
    // becomes 0, which conectarA treats as a failed attempt.
    if (const auto d = NetAPI::destino(entrada))
        return {d->direccion, d->puerto};
    bool ok = false;
    const quint16 puerto = m_text3->text().trimmed().toUShort(&ok);
    return {entrada, ok ? puerto : quint16(0)};
}

void EnviarMensaje::conectarA(const Destino &d)
{
    // Replacing the socket closes the connection to the machine chosen before. The count of
    // received bytes starts again, since its limit is per connection.
    nuevoSocket();
    m_recibido = 0;
    m_conectando = true;
    fijarEstado(Estado::Conectando);
    m_espera.start();
    if (d.puerto == 0) {
        // No port to reach: the attempt fails as one that nobody answers.
        QTimer::singleShot(0, this, guarded([this] {
                               if (m_conectando)
                                   intentoFallido();
                           }));
        return;
    }
    m_tcp->connectToHost(d.host, d.puerto);
}

void EnviarMensaje::nuevoSocket()
{
    if (m_tcp) {
        // Silenced before the abort, so that closing the old socket is not taken for an event of
        // the new one. Deletion is deferred because this can run inside a signal of that same
        // socket, as when intentoFallido answers errorOccurred.
        m_tcp->disconnect(this);
        m_tcp->abort();
        m_tcp->deleteLater();
    }
    m_tcp = new QTcpSocket(this);
    m_tcp->setObjectName(QStringLiteral("TCP"));
    connect(m_tcp, &QTcpSocket::connected, this, &EnviarMensaje::conexionHecha);
    connect(m_tcp, &QTcpSocket::disconnected, this, &EnviarMensaje::conexionCerrada);
    connect(m_tcp, &QTcpSocket::readyRead, this, &EnviarMensaje::datosRecibidos);
    // During an attempt an error means failure and the choice is dropped. Afterwards it counts as
    // a closed connection, and the machine is kept.
    connect(m_tcp, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_conectando)
            intentoFallido();
        else if (m_tcp->state() == QAbstractSocket::UnconnectedState)
            conexionCerrada();
    });
}

void EnviarMensaje::fijarEstado(Estado e)
{
    switch (e) {
    case Estado::SinConexion:
        m_label5->setText(QStringLiteral("SIN CONEXION"));
        break;
    case Estado::Conectando:
        m_label5->setText(QStringLiteral("CONECTANDO..."));
        break;
    case Estado::Conectado:
        m_label5->setText(QStringLiteral("CONECTADO AL SERVIDOR"));
        break;
    }
    // Only sets the label and the buttons: m_conectando is a separate flag that the callers must
    // keep in step.
    m_command2->setEnabled(e == Estado::SinConexion);
    m_command3->setEnabled(e != Estado::SinConexion);
}

void EnviarMensaje::conexionHecha()
{
    // Cleared before writing, so that an error from here on is no longer taken for a failed
    // attempt.
    m_conectando = false;
    m_espera.stop();
    fijarEstado(Estado::Conectado);
    if (m_pendiente)
        escribir();
}

void EnviarMensaje::conexionCerrada()
{
    // The chosen machine stays: a message typed now connects to it again.
    if (!m_conectando)
        fijarEstado(Estado::SinConexion);
}

void EnviarMensaje::intentoFallido()
{
    m_conectando = false;
    m_espera.stop();
    // The machine is forgotten too, so later messages are refused until a new choice. The waiting
    // message is refused last, once the state is settled.
    nuevoSocket();
    m_elegido.reset();
    fijarEstado(Estado::SinConexion);
    rechazarPendiente();
}

void EnviarMensaje::datosRecibidos()
{
    const QByteArray datos = m_tcp->readAll();
    // Everything is read, but only what fits under the limit is shown. With 65000 bytes already
    // counted, a block of 1000 shows 536 and drops the rest; later blocks then find no room.
    const qsizetype cabe = std::min(maxRecibido - m_recibido, datos.size());
    if (cabe <= 0)
        return;
    m_recibido += cabe;
    Agrego_Texto(QStringLiteral("SERVIDOR"), MessageListener::decode(datos.left(cabe)));
}

void EnviarMensaje::escribir()
{
    // Taken out of m_pendiente before the write, so the same message cannot be sent or refused
    // twice.
    const Pendiente p = *m_pendiente;
    m_pendiente.reset();
    QTcpSocket *s = m_tcp;
    if (s->write(p.bytes) != p.bytes.size()) {
        rechazar(p.texto);
        return;
    }
    // The connection that carries the message closes once its bytes have
    // left, on its own: the window's socket is free for the next choice, and
    // closing the window does not cut the message short.
    s->disconnect(this);
    // Without this, nuevoSocket below would abort the connection that is still delivering. The
    // application becomes the parent so that the socket can outlive the window.
    m_tcp = nullptr;
    s->setParent(QCoreApplication::instance());
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    // Tied to the window, so it goes when the window does. Only an error that finds bytes still
    // unsent is logged as a failed delivery.
    connect(s, &QTcpSocket::errorOccurred, this,
            [this, s, texto = p.texto](QAbstractSocket::SocketError) {
                if (s->bytesToWrite() > 0)
                    Agrego_Texto(QStringLiteral("ERROR"),
                                 QStringLiteral("No se entregó : ''%1''").arg(texto));
            });
    connect(s, &QTcpSocket::errorOccurred, s, &QObject::deleteLater);
    // A peer that never takes the bytes does not keep the connection forever.
    QTimer::singleShot(4 * esperaMs, s, [s] {
        // Runs 20 seconds after the send (4 × 5000 ms). The timer is bound to the socket, so it
        // lapses if the socket has been deleted by then.
        s->abort();
        s->deleteLater();
    });
    // Closes after the buffered bytes are written. The handlers are connected first because with
    // nothing left to write the closing can be immediate.
    s->disconnectFromHost();
    m_conectando = false;
    m_espera.stop();
    nuevoSocket();
    fijarEstado(Estado::SinConexion);
}

void EnviarMensaje::rechazar(const QString &texto)
{
    Agrego_Texto(QStringLiteral("ERROR"),
                 QStringLiteral("No se entregó : ''") + texto + QStringLiteral("''"));
    // Refusing also drops the current connection or attempt, so the window is back at rest after
    // the log line.
    m_conectando = false;
    m_espera.stop();
    nuevoSocket();
    fijarEstado(Estado::SinConexion);
}

void EnviarMensaje::rechazarPendiente()
{
    if (!m_pendiente)
        return;
    // Copied and cleared before refusing, so the message is reported once.
    const QString texto = m_pendiente->texto;
    m_pendiente.reset();
    rechazar(texto);
}
