#include "Holgura.h"
#include "MessageListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

// The listener's caps as a host holding many addresses meets them: the
// connections it holds are bounded, and another workstation is heard within
// seconds however the places are held.

namespace {

using Sockets = std::vector<std::unique_ptr<QTcpSocket>>;

// n connections from one loopback address that say nothing.
bool openSilent(Sockets &into, quint16 port, const QString &from, int n)
{
    for (int i = 0; i < n; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        if (!s->bind(QHostAddress(from), 0))
            return false;
        s->connectToHost(QHostAddress::LocalHost, port);
        if (!s->waitForConnected(3000))
            return false;
        into.push_back(std::move(s));
        // The listener takes them as they come, as it would from another machine: the
        // system's queue of connections not yet taken is not what is tested.
        if (i % 64 == 63)
            QCoreApplication::processEvents();
    }
    return true;
}

std::unique_ptr<QTcpSocket> sendFrom(quint16 port, const QString &from, const QByteArray &text,
                                     bool close)
{
    auto s = std::make_unique<QTcpSocket>();
    if (!s->bind(QHostAddress(from), 0))
        return nullptr;
    s->connectToHost(QHostAddress::LocalHost, port);
    if (!s->waitForConnected(3000))
        return nullptr;
    s->write(text);
    s->flush();
    if (close)
        s->disconnectFromHost();
    return s;
}

int closedAmong(const Sockets &sockets)
{
    return int(std::count_if(sockets.begin(), sockets.end(), [](const auto &s) {
        return s->state() == QAbstractSocket::UnconnectedState;
    }));
}

int held(const MessageListener &l)
{
    return l.connectionCount() + l.waitingCount();
}

QString loopback(int n)
{
    return QStringLiteral("127.0.0.%1").arg(n);
}

} // namespace

class TstListenerCaps : public QObject
{
    Q_OBJECT

private slots:
    // Two addresses each open one more silent connection than an address may hold: the last
    // of each is hung up, the others are held, and a third address is heard at once, on a
    // connection it closes and on one it keeps open.
    void twoAddressesHoldingTheirCapLeaveRoom()
    {
        MessageListener l;
        l.setPort(0);
        l.setFirstByteTime(60000); // the count is what is tested here, not the deadline
        QVERIFY(l.abrirpuerto());
        const quint16 port = l.port();
        QSignalSpy got(&l, &MessageListener::messageReceived);

        Sockets three, four;
        QVERIFY(openSilent(three, port, loopback(3), MessageListener::maxHeldPerAddress + 1));
        QVERIFY(openSilent(four, port, loopback(4), MessageListener::maxHeldPerAddress + 1));
        QTRY_COMPARE_WITH_TIMEOUT(closedAmong(three) + closedAmong(four), 2, Holgura::esperaMs);
        QCOMPARE(three.back()->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(four.back()->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(held(l), 2 * MessageListener::maxHeldPerAddress);

        QElapsedTimer took;
        took.start();
        auto closed = sendFrom(port, loopback(2), "Rosa: cerrado", true);
        QVERIFY(closed);
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 1, 1000 + Holgura::cargaMs);
        QCOMPARE(got.last().first().toString(), QString("Rosa: cerrado"));
        auto open = sendFrom(port, loopback(2), "Rosa: abierto", false);
        QVERIFY(open);
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, 2000 + Holgura::cargaMs);
        QCOMPARE(got.last().first().toString(), QString("Rosa: abierto"));
        qInfo("another address heard beside two full addresses: %lld ms", took.elapsed());
        QCOMPARE(closedAmong(three) + closedAmong(four), 2);
    }

    // Ten addresses together open more silent connections than the listener holds in all,
    // so every place, served and waiting, is taken: the waiting ones count, and the surplus
    // is hung up. Another address is still held and heard: at once when its sender closes,
    // and on an open connection as soon as the silent ones reach their first-byte deadline,
    // where every one of them is hung up.
    void tenAddressesFillingEveryPlaceLeaveRoom()
    {
        MessageListener l; // the workstation's first-byte deadline
        l.setPort(0);
        QVERIFY(l.abrirpuerto());
        const quint16 port = l.port();
        QSignalSpy got(&l, &MessageListener::messageReceived);

        const int each = MessageListener::maxHeld / 10 + 1;
        const int opened = 10 * each;
        Sockets silent;
        for (int a = 11; a <= 20; ++a)
            QVERIFY(openSilent(silent, port, loopback(a), each));
        QElapsedTimer sinceOpening;
        sinceOpening.start();
        QTRY_VERIFY_WITH_TIMEOUT(closedAmong(silent) == opened - MessageListener::maxHeld &&
                                     held(l) == MessageListener::maxHeld,
                                 Holgura::cargaMs);
        QCOMPARE(l.connectionCount(), MessageListener::maxConnections);

        auto open = sendFrom(port, loopback(21), "Luis: sin colgar", false);
        auto closed = sendFrom(port, loopback(21), "Ana: y cuelgo", true);
        QVERIFY(open && closed);
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 1, 1000 + Holgura::cargaMs);
        QCOMPARE(got.last().first().toString(), QString("Ana: y cuelgo"));
        // The open one took a flooder's place, and the closed one's, once read, is free.
        QCOMPARE(open->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(held(l), MessageListener::maxHeld - 1);

        // The open one: served when the first place frees, then ended by its pause.
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2,
                                  MessageListener::firstByteMs + 2000 + Holgura::cargaMs);
        QCOMPARE(got.last().first().toString(), QString("Luis: sin colgar"));
        qInfo("an open connection heard beside ten full addresses: %lld ms",
              sinceOpening.elapsed());
        QTRY_COMPARE_WITH_TIMEOUT(closedAmong(silent), opened, Holgura::cargaMs);
        QVERIFY2(sinceOpening.elapsed() < MessageListener::firstByteMs + 2000 + Holgura::cargaMs,
                 qPrintable(QString::number(sinceOpening.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(held(l), 0, Holgura::esperaMs);
        QCOMPARE(got.size(), 2);
    }
};

QTEST_MAIN(TstListenerCaps)
#include "tst_listener_caps.moc"
