#include "MessageListener.h"

#include "Cajas.h"
#include "Cp1252.h"

#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

MessageListener::MessageListener(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    setObjectName(QStringLiteral("TCP"));
    connect(m_server, &QTcpServer::newConnection, this, &MessageListener::takeConnections);
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, &MessageListener::reabrirpuerto);
}

MessageListener::~MessageListener()
{
    QList<QTcpSocket *> held = m_peers.keys();
    for (const auto &w : std::as_const(m_waiting))
        held.append(w.first);
    for (QTcpSocket *s : held) {
        s->disconnect(this);
        s->abort();
    }
}

namespace {

// A dual-stack listener sees IPv4 peers as ::ffff:a.b.c.d.
QHostAddress plainAddress(const QHostAddress &peer)
{
    bool v4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&v4);
    return v4 ? QHostAddress(ipv4) : peer;
}

} // namespace

quint16 MessageListener::port() const
{
    return m_server->isListening() ? m_server->serverPort() : 0;
}

bool MessageListener::isListening() const
{
    return m_server->isListening();
}

bool MessageListener::listen()
{
    m_server->close();
    // A burst of senders at once (every workstation answering a round) waits in
    // the system's queue until it is taken; a short queue drops the surplus,
    // whose senders believe their message delivered.
    m_server->setListenBacklogSize(maxHeld);
    if (!m_server->listen(QHostAddress::Any, m_port))
        return false;
    m_port = m_server->serverPort();
    emit escuchando(m_port);
    return true;
}

bool MessageListener::abrirpuerto()
{
    return reabrirpuerto();
}

bool MessageListener::reabrirpuerto()
{
    m_retry.stop();
    if (listen())
        return true;
    m_retry.start();
    return false;
}

void MessageListener::takeConnections()
{
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        const QHostAddress a = plainAddress(s->peerAddress());
        // From outside the clinic's network, a flood beyond what one address
        // may hold, or every place held by addresses holding no more than
        // this one: hung up unread.
        if (!alcanza(a, m_redes) || heldFrom(a) >= maxHeldPerAddress ||
            (m_addresses.size() >= maxHeld && !evictFor(a))) {
            s->abort();
            s->deleteLater();
            continue;
        }
        hold(s, a);
        // Those of the address already waiting have no room either, so a
        // new one never passes them.
        if (roomFor(a))
            serve(s);
        else
            wait(s);
    }
}

void MessageListener::hold(QTcpSocket *s, const QHostAddress &a)
{
    m_addresses.insert(s, a);
    ++m_heldCount[a];
    auto *firstByte = new QTimer(s);
    firstByte->setSingleShot(true);
    connect(firstByte, &QTimer::timeout, this, [this, s] { dropIfSilent(s); });
    firstByte->start(m_firstByteMs);
}

bool MessageListener::evictFor(const QHostAddress &a)
{
    QHostAddress most;
    int mostHeld = 0;
    for (auto it = m_heldCount.cbegin(); it != m_heldCount.cend(); ++it)
        if (it.value() > mostHeld) {
            most = it.key();
            mostHeld = it.value();
        }
    if (mostHeld <= heldFrom(a) + 1)
        return false;
    for (qsizetype i = m_waiting.size() - 1; i >= 0; --i) {
        if (m_waiting[i].second != most)
            continue;
        QTcpSocket *victim = m_waiting.takeAt(i).first;
        forget(victim);
        victim->disconnect(this);
        victim->abort();
        victim->deleteLater();
        return true;
    }
    return false;
}

void MessageListener::forget(QTcpSocket *s)
{
    const auto it = m_addresses.find(s);
    if (it == m_addresses.end())
        return;
    if (--m_heldCount[it.value()] <= 0)
        m_heldCount.remove(it.value());
    if (m_peers.contains(s) && --m_servedCount[it.value()] <= 0)
        m_servedCount.remove(it.value());
    m_addresses.erase(it);
}

void MessageListener::dropIfSilent(QTcpSocket *s)
{
    if (s->bytesAvailable() > 0)
        return;
    if (const auto it = m_peers.constFind(s); it != m_peers.cend()) {
        if (it->data.isEmpty())
            finish(s);
        return;
    }
    if (!takeWaiting(s))
        return;
    s->abort();
    s->deleteLater();
}

bool MessageListener::takeWaiting(QTcpSocket *s)
{
    const auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                                 [s](const auto &w) { return w.first == s; });
    if (it == m_waiting.end())
        return false;
    m_waiting.erase(it);
    forget(s);
    s->disconnect(this);
    return true;
}

bool MessageListener::roomFor(const QHostAddress &a) const
{
    return m_peers.size() < maxConnections && servedFrom(a) < maxPerAddress;
}

void MessageListener::wait(QTcpSocket *s)
{
    // What it sends meanwhile stays with the socket, up to one message.
    s->setReadBufferSize(maxMessageBytes);
    m_waiting.append({s, m_addresses.value(s)});
    // A sender that has said all and closed needs no place: its message is
    // whole. One that closed without a word is let go.
    connect(s, &QTcpSocket::disconnected, this, [this, s] {
        if (!takeWaiting(s))
            return;
        const QByteArray data = s->read(maxMessageBytes);
        s->abort();
        s->deleteLater();
        if (!data.isEmpty())
            emit messageReceived(decode(data, data.size() >= maxMessageBytes));
    });
}

void MessageListener::serveWaiting()
{
    // serve() may end a connection at once, which frees a place and asks
    // again: the one pass under way takes it.
    if (m_servingWaiting)
        return;
    m_servingWaiting = true;
    while (!m_waiting.isEmpty() && m_peers.size() < maxConnections) {
        qsizetype pick = -1;
        int least = maxPerAddress;
        for (qsizetype i = 0; i < m_waiting.size() && least > 0; ++i) {
            const int served = servedFrom(m_waiting[i].second);
            if (served < least) {
                least = served;
                pick = i;
            }
        }
        if (pick < 0)
            break;
        QTcpSocket *s = m_waiting.takeAt(pick).first;
        s->disconnect(this);
        s->setReadBufferSize(0);
        serve(s);
    }
    m_servingWaiting = false;
}

void MessageListener::serve(QTcpSocket *s)
{
    Peer &p = m_peers[s];
    ++m_servedCount[m_addresses.value(s)];
    p.quiet = new QTimer(s);
    p.quiet->setSingleShot(true);
    p.quiet->setInterval(m_quietMs);
    connect(p.quiet, &QTimer::timeout, this, [this, s] { finish(s); });
    // The deadline runs from the opening; what the sender trickles meanwhile does not move it.
    auto *hold = new QTimer(s);
    hold->setSingleShot(true);
    connect(hold, &QTimer::timeout, this, [this, s] { finish(s); });
    hold->start(m_holdMs);
    connect(s, &QTcpSocket::readyRead, this, [this, s] { readPeer(s); });
    connect(s, &QTcpSocket::disconnected, this, [this, s] {
        readPeer(s);
        finish(s);
    });
    connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError)
            finish(s);
    });
    // Data may have come with the connection itself, or while it waited.
    if (s->bytesAvailable())
        readPeer(s);
    if (m_peers.contains(s) && s->state() != QAbstractSocket::ConnectedState)
        finish(s);
}

void MessageListener::readPeer(QTcpSocket *s)
{
    const auto it = m_peers.find(s);
    if (it == m_peers.end())
        return;
    Peer &p = it.value();
    const qsizetype room = maxMessageBytes - p.data.size();
    if (room > 0)
        p.data += s->read(room);
    if (p.data.size() >= maxMessageBytes) {
        finish(s);
        return;
    }
    if (!p.data.isEmpty())
        p.quiet->start();
}

void MessageListener::finish(QTcpSocket *s)
{
    const auto it = m_peers.find(s);
    if (it == m_peers.end())
        return;
    const QByteArray data = it->data;
    forget(s);
    m_peers.erase(it);
    s->disconnect(this);
    s->abort();
    s->deleteLater(); // its timers with it
    const bool cut = data.size() >= maxMessageBytes;
    // A sender that closes without a word, or a broken connection, gives no message.
    if (!data.isEmpty())
        emit messageReceived(decode(data, cut));
    if (!isListening())
        reabrirpuerto();
    serveWaiting();
}

QString MessageListener::decode(const QByteArray &data, bool cut)
{
    QByteArray bytes = data;
    // A character cut in half at the size limit goes; elsewhere an unfinished
    // sequence means the text is not UTF-8.
    if (cut) {
        for (int back = 1; back <= 3 && back <= bytes.size(); ++back) {
            const uchar c = uchar(bytes.at(bytes.size() - back));
            if ((c & 0xC0) == 0x80)
                continue; // a continuation byte: look further back
            const int length = (c & 0xE0) == 0xC0   ? 2
                               : (c & 0xF0) == 0xE0 ? 3
                               : (c & 0xF8) == 0xF0 ? 4
                                                    : 1;
            if (length > back)
                bytes.chop(back);
            break;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = Cp1252::decode(data);
    // What a box would not take: control characters would be drawn as
    // boxes, and a direction override would turn the text (and the sender's
    // name in it) around on screen. The sender's line breaks stay, in the
    // sender's own form ("\r\n", or "\n" for any other break), a tab a blank.
    QStringList lineas = text.split(QStringLiteral("\r\n"));
    for (QString &l : lineas)
        l = Cajas::textoEscribible(l, true);
    return lineas.join(QStringLiteral("\r\n"));
}

QList<MessageListener::Red> MessageListener::leerRedes(const QString &lista)
{
    QList<Red> redes;
    for (const QString &parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString texto = parte.trimmed();
        if (texto.isEmpty())
            continue;
        const Red red = QHostAddress::parseSubnet(texto);
        if (red.first.isNull())
            qWarning("messages/redes: \"%s\" is not a network (address/prefix); left out",
                     qPrintable(texto));
        else
            redes.append(red);
    }
    return redes;
}

bool MessageListener::alcanza(const QHostAddress &peer, const QList<Red> &redes)
{
    const QHostAddress address = plainAddress(peer);
    static const QList<Red> propias = [] {
        QList<Red> r;
        for (const char *red : {"127.0.0.0/8", "::1/128", "10.0.0.0/8", "172.16.0.0/12",
                                "192.168.0.0/16", "169.254.0.0/16", "fc00::/7", "fe80::/10"})
            r.append(QHostAddress::parseSubnet(QLatin1String(red)));
        return r;
    }();
    const auto dentro = [&address](const Red &red) { return address.isInSubnet(red); };
    return std::any_of(propias.begin(), propias.end(), dentro) ||
           std::any_of(redes.begin(), redes.end(), dentro);
}
