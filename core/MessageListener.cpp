#include "MessageListener.h"

#include "Cp1252.h"

#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

MessageListener::MessageListener(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    setObjectName(QStringLiteral("TCP"));
    m_server->setMaxPendingConnections(1);
    connect(m_server, &QTcpServer::newConnection, this, &MessageListener::takeConnection);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(2000);
    m_hold.setSingleShot(true);
    m_hold.setInterval(10000);
    m_retry.setSingleShot(true);
    m_retry.setInterval(5000);
    connect(&m_quiet, &QTimer::timeout, this, &MessageListener::finish);
    connect(&m_hold, &QTimer::timeout, this, &MessageListener::finish);
    connect(&m_retry, &QTimer::timeout, this, &MessageListener::reabrirpuerto);
}

MessageListener::~MessageListener()
{
    if (m_peer)
        m_peer->abort();
}

quint16 MessageListener::port() const { return m_server->isListening() ? m_server->serverPort() : 0; }

bool MessageListener::isListening() const { return m_server->isListening(); }

bool MessageListener::listen()
{
    m_server->close();
    if (!m_server->listen(QHostAddress::Any, m_port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

bool MessageListener::abrirpuerto() { return listen(); }

bool MessageListener::reabrirpuerto()
{
    m_retry.stop();
    if (listen())
        return true;
    m_retry.start();
    return false;
}

void MessageListener::takeConnection()
{
    QTcpSocket *s = m_server->nextPendingConnection();
    // One sender at a time: stop listening while this one is served.
    m_server->close();
    if (!s)
        return;
    if (m_peer) {
        s->abort();
        s->deleteLater();
        return;
    }
    if (!alcanza(s->peerAddress(), m_redes)) {
        s->abort();
        s->deleteLater();
        reabrirpuerto();
        return;
    }
    m_peer = s;
    m_data.clear();
    connect(s, &QTcpSocket::readyRead, this, &MessageListener::readPeer);
    connect(s, &QTcpSocket::disconnected, this, [this] {
        readPeer();
        finish();
    });
    connect(s, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError)
            finish();
    });
    m_hold.start();
    // Data may have come with the connection itself.
    if (s->bytesAvailable())
        readPeer();
}

void MessageListener::readPeer()
{
    if (!m_peer)
        return;
    const qsizetype room = maxMessageBytes - m_data.size();
    if (room > 0)
        m_data += m_peer->read(room);
    if (m_data.size() >= maxMessageBytes) {
        finish();
        return;
    }
    if (!m_data.isEmpty())
        m_quiet.start();
}

void MessageListener::finish()
{
    if (!m_peer)
        return;
    m_quiet.stop();
    m_hold.stop();
    QTcpSocket *s = m_peer;
    m_peer = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    const QByteArray data = std::exchange(m_data, QByteArray());
    const bool cut = data.size() >= maxMessageBytes;
    // A sender that closes without a word, or a broken connection, gives no
    // message; either way the listener comes back.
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
            const int length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
            if (length > back)
                bytes.chop(back);
            break;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Cp1252::decode(data);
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
