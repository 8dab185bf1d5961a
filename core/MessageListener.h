#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

class QTcpServer;

// The workstation's listener for messages from other workstations: it
// listens on one port, takes one connection at a time (while it serves one it
// does not listen, so other senders are refused), reads the message and
// listens again. A message ends when the sender closes, when nothing more
// arrives for a short while, or at 64 KiB; a connection may hold the listener
// only for a limited time, so no sender can keep the workstation deaf.
// Only the clinic's own network is heard: loopback, private and link-local
// peers, and the networks the settings add; anyone else is hung up on unread.
class MessageListener : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype maxMessageBytes = 64 * 1024;

    explicit MessageListener(QObject *parent = nullptr);
    ~MessageListener() override;

    // The port to listen on; 0 takes any free port and keeps it afterwards.
    void setPort(quint16 port) { m_port = port; }
    // The port listened on; 0 while not listening.
    quint16 port() const;
    bool isListening() const;
    bool isConnected() const { return m_peer != nullptr; }

    // How long a pause in the data ends the message (2 s) and how long one
    // connection may hold the listener at most (10 s).
    void setQuietTime(int ms) { m_quiet.setInterval(ms); }
    void setHoldLimit(int ms) { m_hold.setInterval(ms); }

    // Starts listening; false, and nothing said, when it cannot (the port is
    // taken).
    bool abrirpuerto();
    // Listens again after a connection; a failure is retried every few
    // seconds rather than leaving the workstation deaf.
    bool reabrirpuerto();

    // The message's text: UTF-8, or Windows-1252 (the older senders' code
    // page) when the bytes are not UTF-8. With cut, the message was cut at the size
    // limit and a character cut in half there is dropped.
    static QString decode(const QByteArray &data, bool cut = false);

    // A network as an address and its prefix length.
    using Red = QPair<QHostAddress, int>;
    // The settings' list "8.8.8.0/24, 2001:db8::/32"; an entry that is no
    // network is left out with a warning on the log.
    static QList<Red> leerRedes(const QString &lista);
    // Networks heard beyond the built-in ones.
    void setRedes(const QList<Red> &redes) { m_redes = redes; }
    // Whether a peer of that address may send a message.
    static bool alcanza(const QHostAddress &peer, const QList<Red> &redes = {});

signals:
    void messageReceived(const QString &text);

private:
    bool listen();
    void takeConnection();
    void readPeer();
    void finish();

    QTcpServer *m_server;
    QPointer<QTcpSocket> m_peer;
    QByteArray m_data;
    QTimer m_quiet;
    QTimer m_hold;
    QTimer m_retry;
    quint16 m_port = 1234;
    QList<Red> m_redes;
};
