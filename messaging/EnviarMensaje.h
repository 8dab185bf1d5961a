#pragma once

#include "Guarded.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTcpSocket;

// The message window: the user picks a machine of the network, which the
// window connects to, types a text and sends it; the text travels as the
// user's name, ": " and the text, in the workstations' code page, one
// message per connection. The window keeps a log of what was sent, refused
// and received.
//
// The chosen machine is kept until a message has gone to it: a listener
// hangs up on a sender that stays silent, so a message typed slowly finds
// its connection closed and is sent on a new one to the same machine.
class EnviarMensaje : public Guarded<QWidget>
{
    Q_OBJECT
public:
    // How long a connection attempt may take, at the choice and at the send.
    static constexpr int esperaMs = 5000;
    // The most of one connection's incoming data the log shows.
    static constexpr qsizetype maxRecibido = 64 * 1024;

    explicit EnviarMensaje(QWidget *parent = nullptr);
    ~EnviarMensaje() override;

    // Sends what the message box holds, when it is not blank.
    void mandar();
    // Appends the log line "<" + origen + "> " + texto.
    void Agrego_Texto(const QString &origen, const QString &texto);
    // Sends the user's name, ": " and the text to the chosen machine; a
    // message that cannot go is logged as refused.
    void Envio_Texto(const QString &texto);
    // Connects to the entry the host box shows (Conectar al servidor).
    void conectar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Destino
    {
        QString host;
        quint16 puerto = 0;
    };
    struct Pendiente
    {
        QString texto;
        QByteArray bytes;
    };
    enum class Estado { SinConexion, Conectando, Conectado };

    void llenarLista();
    void enviar();
    void cancelar();
    void conectarA(const Destino &d);
    void fijarEstado(Estado e);
    void nuevoSocket();
    void conexionHecha();
    void conexionCerrada();
    void intentoFallido();
    void datosRecibidos();
    void escribir();
    void rechazar(const QString &texto);
    void rechazarPendiente();
    Destino destinoDe(const QString &entrada) const;

    QComboBox *m_text4;
    QPlainTextEdit *m_text1;
    QPlainTextEdit *m_text2;
    QLineEdit *m_text3;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    QLabel *m_label5;
    QTcpSocket *m_tcp = nullptr;
    QTimer m_espera;
    bool m_conectando = false;
    qsizetype m_recibido = 0;
    // The machine the next message goes to.
    std::optional<Destino> m_elegido;
    // A message waiting for its connection.
    std::optional<Pendiente> m_pendiente;
};
