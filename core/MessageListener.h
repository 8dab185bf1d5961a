#pragma once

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
// it trickles, and one that has said nothing a few seconds after it opened is
// hung up then. At most a few are served at once from one sending address, and
// a few dozen in all; a connection beyond either waits, unread, until a place
// is free, and the free place goes to the address served least, so a peer (or a
// machine with many addresses) that opens many connections and says nothing
// delays only its own messages. A waiting sender that has already sent and
// closed is read at once: its message is whole and needs no place. Messages are
// given in the order they end.
// Only the clinic's own network is heard: loopback, private and link-local
// peers, and the networks the settings add; anyone else is hung up on unread.
// It reads no database and tells the clerk nothing: what it hears it gives as
// a signal, and the window that shows a message guards its own slot.
class MessageListener : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype maxMessageBytes = 64 * 1024;
    // The limits that keep the listener open to every workstation, in one place.
    // A connection's first byte must come within firstByteMs of its opening:
    // without it a silent connection would hold its place (served or waiting)
    // for as long as its peer likes, and a burst renewed every few seconds
    // would hold every place for ever. Served at once: maxPerAddress from one
    // address, maxConnections in all, each for at most the hold limit (10 s).
    // Held (served or waiting): maxHeldPerAddress from one address, enough for
    // every workstation's answer to a round at once, and maxHeld in all, well
    // within the file handles a workstation spares. No choice of these numbers
    // alone keeps a host with many addresses from filling maxHeld, so when it is
    // full a connection from an address holding fewer takes the place of the
    // newest waiting one of the address holding the most: a new address is
    // always held, served as soon as any place frees (at the latest when the
    // silent ones reach their first-byte deadline) and so heard within seconds.
    static constexpr int firstByteMs = 3000;
    static constexpr int maxPerAddress = 4;
    static constexpr int maxConnections = 32;
    static constexpr int maxHeldPerAddress = 256;
    static constexpr int maxHeld = 1024;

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
    // The first-byte deadline (firstByteMs); tests that fill the caps slowly lengthen it.
    void setFirstByteTime(int ms) { m_firstByteMs = ms; }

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
    // Takes a new connection of that address into the held ones.
    void hold(QTcpSocket *s, const QHostAddress &a);
    // Makes room for a connection of address a when every place is held: the
    // newest waiting connection of the address holding the most is hung up,
    // if that address holds more than a would. False when there is none.
    bool evictFor(const QHostAddress &a);
    // The connection leaves the held ones (its socket is not touched).
    void forget(QTcpSocket *s);
    // A waiting connection leaves the waiting and the held ones, its signals no more heard
    // here; false when it was not waiting.
    bool takeWaiting(QTcpSocket *s);
    // Hangs up a connection that has said nothing by its first-byte deadline.
    void dropIfSilent(QTcpSocket *s);
    int servedFrom(const QHostAddress &a) const { return m_servedCount.value(a); }
    int heldFrom(const QHostAddress &a) const { return m_heldCount.value(a); }
    // Whether the address has room to be served now.
    bool roomFor(const QHostAddress &a) const;
    void wait(QTcpSocket *s);
    // Serves the waiting connections that have room now: each free place to
    // the address served least, oldest first among equals.
    void serveWaiting();
    void serve(QTcpSocket *s);
    void readPeer(QTcpSocket *s);
    void finish(QTcpSocket *s);

    QTcpServer *m_server;
    QHash<QTcpSocket *, Peer> m_peers;
    // Accepted and not served yet, oldest first; each with its address, kept
    // as it was when the connection came (a socket that closed forgets it).
    QList<QPair<QTcpSocket *, QHostAddress>> m_waiting;
    // Every held connection's address, and how many each address holds and has served.
    QHash<QTcpSocket *, QHostAddress> m_addresses;
    QHash<QHostAddress, int> m_heldCount;
    QHash<QHostAddress, int> m_servedCount;
    bool m_servingWaiting = false;
    int m_quietMs = 2000;
    int m_holdMs = 10000;
    int m_firstByteMs = firstByteMs;
    QTimer m_retry;
    quint16 m_port = 1234;
    QList<Red> m_redes;
};
