#include "MessageListener.h"

#include "Cajas.h"
#include "Cp1252.h"

#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

MessageListener::MessageListener(QObject *parent) : Guarded(parent), m_server(new QTcpServer(this))
{
    setObjectName(QStringLiteral("TCP"));
    connect(m_server, &QTcpServer::newConnection, this, &MessageListener::takeConnections);
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, &MessageListener::reabrirpuerto);
}

MessageListener::~MessageListener()
{
    for (QTcpSocket *s : m_peers.keys()) {
        s->disconnect(this);
        s->abort();
    }
}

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
        // Beyond the limit, or from outside the clinic's network: hung up unread.
        if (m_peers.size() >= maxConnections || !alcanza(s->peerAddress(), m_redes)) {
            s->abort();
            s->deleteLater();
            continue;
        }
        serve(s);
    }
}

void MessageListener::serve(QTcpSocket *s)
{
    Peer &p = m_peers[s];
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
    // Data may have come with the connection itself.
    if (s->bytesAvailable())
        readPeer(s);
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
    // sender's own form ("\r\n" or "\n").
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
    // A dual-stack listener sees IPv4 peers as ::ffff:a.b.c.d.
    QHostAddress address = peer;
    bool v4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&v4);
    if (v4)
        address = QHostAddress(ipv4);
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
