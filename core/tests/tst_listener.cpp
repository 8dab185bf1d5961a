#include "Core.h"
#include "MDI_ppal.h"
#include "Mensajeria.h"
#include "MessageListener.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// A sender on loopback, as another workstation's message window is.
std::unique_ptr<QTcpSocket> connectTo(quint16 port)
{
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(QHostAddress::LocalHost, port);
    if (!s->waitForConnected(3000))
        return nullptr;
    return s;
}

bool sendAndClose(quint16 port, const QByteArray &data)
{
    auto s = connectTo(port);
    if (!s)
        return false;
    s->write(data);
    s->flush();
    s->waitForBytesWritten(3000);
    s->disconnectFromHost();
    return true;
}

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TstListener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        WorkstationSettings s = WorkstationSettings::load();
        s.messagePort = 0; // any free port
        QVERIFY(s.save());
        registerMainWindow();
    }

    void messagesGatherInTheReceivedMessageWindow()
    {
        auto *mdi = qobject_cast<MDI_ppal *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(mdi);
        auto *tcp = mdi->findChild<MessageListener *>("TCP");
        QVERIFY(tcp && tcp->isListening());
        const quint16 port = tcp->port();

        QVERIFY(sendAndClose(port, "Ana: Hola"));
        QTRY_VERIFY(WindowRegistry::find("Mensajeria"));
        auto *m = qobject_cast<Mensajeria *>(WindowRegistry::find("Mensajeria"));
        QTRY_COMPARE(m->texto(), QString("Ana: Hola\r\n"));
        QTRY_VERIFY(tcp->isListening());
        QCOMPARE(tcp->port(), port);

        // A second connection, a second line; markup is shown as typed.
        QVERIFY(sendAndClose(port, "Luis: <b>chao</b>"));
        QTRY_COMPARE(m->texto(), QString("Ana: Hola\r\nLuis: <b>chao</b>\r\n"));
        QCOMPARE(m->findChild<QPlainTextEdit *>("Mensaje")->toPlainText(),
                 QString("Ana: Hola\nLuis: <b>chao</b>"));
        QVERIFY(m->isWindow());
        QVERIFY(m->isVisible());
        QCOMPARE(m->windowTitle(), QString("Mensajería"));
        QCOMPARE(m->findChild<QLabel *>("Label1")->text(), QString("Tienes un nuevo mensaje"));

        // Closing the window discards what it showed.
        m->findChild<QAbstractButton *>("Salir")->click();
        settle();
        QVERIFY(!WindowRegistry::find("Mensajeria"));
        QTRY_VERIFY(tcp->isListening());
        QVERIFY(sendAndClose(port, "Ana: otra vez"));
        QTRY_VERIFY(WindowRegistry::find("Mensajeria"));
        m = qobject_cast<Mensajeria *>(WindowRegistry::find("Mensajeria"));
        QTRY_COMPARE(m->texto(), QString("Ana: otra vez\r\n"));

        mdi->closeWithoutAsking();
        WindowRegistry::unloadAll();
        settle();
    }

    void theWindowKeepsTheLastMegabyte()
    {
        Mensajeria m;
        // Forty messages of 64 KiB: each is added, not laid out anew with
        // all the others, and the oldest leave from the top.
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 40; ++i)
            m.agregar(QString("%1:").arg(i, 2, 10, QChar('0')) + QString(65533, QChar('a' + i % 26)));
        QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(m.texto().size() <= Mensajeria::maxText);
        QVERIFY(m.texto().size() > Mensajeria::maxText - 65540);
        QVERIFY(m.texto().endsWith(QString(65533, QChar('a' + 39 % 26)) + "\r\n"));
        // Whole messages leave: the box starts where a message starts, and
        // shows what the text holds.
        const int kept = int(m.texto().size() / 65538);
        QCOMPARE(m.texto().left(3), QString("%1:").arg(40 - kept, 2, 10, QChar('0')));
        const QString shown = m.findChild<QPlainTextEdit *>("Mensaje")->toPlainText();
        QCOMPARE(shown, QString(m.texto()).replace("\r\n", "\n").chopped(1));
    }

    void aMessageInPiecesArrivesWhole()
    {
        MessageListener l;
        l.setPort(0);
        l.setQuietTime(400);
        QVERIFY(l.abrirpuerto());
        QSignalSpy got(&l, &MessageListener::messageReceived);

        // The sender keeps its connection open: a pause ends the message.
        auto s = connectTo(l.port());
        QVERIFY(s);
        s->write("Ana: Hola");
        s->flush();
        QTest::qWait(150);
        s->write(" mundo");
        s->flush();
        QVERIFY(got.wait(3000));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().first().toString(), QString("Ana: Hola mundo"));
        QTRY_COMPARE(s->state(), QAbstractSocket::UnconnectedState); // the listener hung up
        QTRY_VERIFY(l.isListening());

        // The sender closes: the message ends there.
        s = connectTo(l.port());
        QVERIFY(s);
        s->write("Luis: uno");
        s->flush();
        QTest::qWait(100);
        s->write(", dos");
        s->disconnectFromHost();
        QVERIFY(got.wait(3000));
        QCOMPARE(got.last().first().toString(), QString("Luis: uno, dos"));
    }

    void aSilentSenderIsDroppedAndTheNextGetsThrough()
    {
        MessageListener l;
        l.setPort(0);
        l.setHoldLimit(500);
        QVERIFY(l.abrirpuerto());
        const quint16 port = l.port();
        QSignalSpy got(&l, &MessageListener::messageReceived);

        auto silent = connectTo(port);
        QVERIFY(silent);
        QTRY_VERIFY(l.isConnected());
        QVERIFY(!l.isListening());
        // While one sender is served the others are refused.
        QTcpSocket refused;
        refused.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!refused.waitForConnected(1000));
        QCOMPARE(refused.error(), QAbstractSocket::ConnectionRefusedError);

        QTRY_COMPARE(silent->state(), QAbstractSocket::UnconnectedState);
        QTRY_VERIFY(l.isListening());
        QCOMPARE(got.size(), 0);

        // A sender that hangs up without a word gives nothing either.
        auto mute = connectTo(port);
        QVERIFY(mute);
        QTRY_VERIFY(l.isConnected());
        mute->disconnectFromHost();
        QTRY_VERIFY(l.isListening());
        QCOMPARE(got.size(), 0);

        QVERIFY(sendAndClose(port, "Ana: ya"));
        QVERIFY(got.wait(3000));
        QCOMPARE(got.first().first().toString(), QString("Ana: ya"));
        QCOMPARE(l.port(), port);
    }

    // A sender that trickles a byte more often than the pause that ends a
    // message still holds the listener only for the hold limit, counted from
    // its accept: a second sender trying meanwhile gets through then.
    void aTricklingSenderCannotKeepTheListenerDeaf()
    {
        MessageListener l; // the workstation's times: 2 s pause, 10 s hold
        l.setPort(0);
        QVERIFY(l.abrirpuerto());
        const quint16 port = l.port();
        QSignalSpy got(&l, &MessageListener::messageReceived);

        auto trickler = connectTo(port);
        QVERIFY(trickler);
        QTRY_VERIFY(l.isConnected());
        QElapsedTimer sinceAccept;
        sinceAccept.start();
        QTimer drip;
        drip.setInterval(1200);
        connect(&drip, &QTimer::timeout, trickler.get(), [&] {
            if (sinceAccept.elapsed() < 15000 &&
                trickler->state() == QAbstractSocket::ConnectedState) {
                trickler->write("x");
                trickler->flush();
            }
        });
        trickler->write("x");
        trickler->flush();
        drip.start();

        // The second sender tries every quarter second until it is taken.
        std::unique_ptr<QTcpSocket> second;
        qint64 through = -1;
        while (sinceAccept.elapsed() < 16000) {
            second = std::make_unique<QTcpSocket>();
            second->connectToHost(QHostAddress::LocalHost, port);
            // The state read just below says how the attempt ended.
            (void)QTest::qWaitFor(
                [&] {
                    return second->state() != QAbstractSocket::ConnectingState &&
                           second->state() != QAbstractSocket::HostLookupState;
                },
                1000);
            if (second->state() == QAbstractSocket::ConnectedState) {
                through = sinceAccept.elapsed();
                break;
            }
            QTest::qWait(250);
        }
        drip.stop();
        QVERIFY2(through >= 9000 && through < 11500, qPrintable(QString::number(through)));
        QTRY_COMPARE(trickler->state(), QAbstractSocket::UnconnectedState); // hung up at the limit
        QCOMPARE(got.size(), 1);
        QVERIFY(got.first().first().toString().startsWith("xxxxx"));

        second->write("Luis: ya");
        second->disconnectFromHost();
        QVERIFY(got.wait(3000));
        QCOMPARE(got.last().first().toString(), QString("Luis: ya"));
    }

    void whatArrivesIsReadAsText_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QString("Ana: Año ñandú").toUtf8() << QString("Ana: Año ñandú");
        QTest::newRow("Windows-1252 of an older sender") << QByteArray("Ana: a\xf1o \xe9") << QString("Ana: año é");
        QTest::newRow("Windows-1252 euro and quotes")
            << QByteArray("Ana: \x80 5 \x93s\xed\x94") << QString::fromUtf8("Ana: € 5 “sí”");
        QTest::newRow("cut at 64 KiB") << QByteArray(70000, 'a') << QString(65536, 'a');
        QTest::newRow("cut inside a character")
            << (QString("x") + QString(40000, QChar(0xe9))).toUtf8() << QString("x") + QString(32767, QChar(0xe9));
    }
    void whatArrivesIsReadAsText()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QString, shown);
        MessageListener l;
        l.setPort(0);
        l.setQuietTime(300);
        QVERIFY(l.abrirpuerto());
        QSignalSpy got(&l, &MessageListener::messageReceived);
        auto s = connectTo(l.port());
        QVERIFY(s);
        s->write(sent);
        // Past the limit the listener reads no further, whatever the sender does.
        QVERIFY(got.wait(3000));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().first().toString(), shown);
        QTRY_VERIFY(l.isListening());
    }
};

QTEST_MAIN(TstListener)
#include "tst_listener.moc"
