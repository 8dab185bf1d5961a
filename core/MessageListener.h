#pragma once

#include "Guarded.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpSocket>
#include <QTimer>

class QTcpServer;

// The workstation's listener for messages from other workstations: it
// listens on one port all the time and serves each connection on its own, so
// a slow or silent sender holds up nobody else. A message ends when its sender
// closes, when nothing more arrives for a short while, or at 64 KiB; each
// connection is hung up at the latest a fixed time after it is served, however
// it trickles. At most a few are served at once from one sending address, and a
// few dozen in all; a connection beyond either waits, unread, until a place is
// free, so a peer that opens many connections and says nothing delays only its
// own messages. A waiting sender that has already sent and closed is read at
// once: its message is whole and needs no place. Only a flood beyond hundreds of
// connections from one address, or beyond the file handles the workstation
// spares, is hung up unread. Messages are given in the order they end.
// Only the clinic's own network is heard: loopback, private and link-local
// peers, and the networks the settings add; anyone else is hung up on unread.
class MessageListener : public Guarded<QObject>
{
    Q_OBJECT
public:
    static constexpr qsizetype maxMessageBytes = 64 * 1024;
    // Connections served at once: from one address, and in all.
    static constexpr int maxPerAddress = 4;
    static constexpr int maxConnections = 32;
    // Connections held (served or waiting): from one address, and in all.
    static constexpr int maxHeldPerAddress = 256;
    static constexpr int maxHeld = 512;

    explicit MessageListener(QObject *parent = nullptr);
    ~MessageListener() override;

    // The port to listen on; 0 takes any free port and keeps it afterwards.
    void setPort(quint16 port) { m_port = port; }
    // The port listened on; 0 while not listening.
    quint16 port() const;
    bool isListening() const;
    // Whether some sender is being served, and how many are.
    bool isConnected() const { return !m_peers.isEmpty(); }
    int connectionCount() const { return int(m_peers.size()); }
    // How many connections wait for a place.
    int waitingCount() const { return int(m_waiting.size()); }

    // How long a pause in the data ends a message (2 s) and how long a
    // connection may stay open at most, counted from its opening (10 s).
    void setQuietTime(int ms) { m_quietMs = ms; }
    void setHoldLimit(int ms) { m_holdMs = ms; }

    // Starts listening; false when it cannot (the port is taken), and then it
    // tries again every few seconds (retryMs) until it listens, rather than
    // leaving the workstation deaf.
    static constexpr int retryMs = 5000;
    bool abrirpuerto();
    // Listens again after a connection, retried the same way.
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
    // It listens now, on that port (at the start or after a retry).
    void escuchando(quint16 port);

private:
    // One sender being served: what it sent so far and its pause timer.
    struct Peer
    {
        QByteArray data;
        QTimer *quiet = nullptr;
    };

    bool listen();
    void takeConnections();
    // The number of connections of that address, served and held.
    int servedFrom(const QHostAddress &a) const;
    int heldFrom(const QHostAddress &a) const;
    // Whether the address has room to be served now.
    bool roomFor(const QHostAddress &a) const;
    void wait(QTcpSocket *s);
    // Serves the waiting connections that have room now, oldest first.
    void serveWaiting();
    void serve(QTcpSocket *s);
    void readPeer(QTcpSocket *s);
    void finish(QTcpSocket *s);

    QTcpServer *m_server;
    QHash<QTcpSocket *, Peer> m_peers;
    // Accepted and not served yet, oldest first; each with its address, kept
    // as it was when the connection came (a socket that closed forgets it).
    QList<QPair<QTcpSocket *, QHostAddress>> m_waiting;
    QHash<QTcpSocket *, QHostAddress> m_addresses;
    bool m_servingWaiting = false;
    int m_quietMs = 2000;
    int m_holdMs = 10000;
    QTimer m_retry;
    quint16 m_port = 1234;
    QList<Red> m_redes;
};
