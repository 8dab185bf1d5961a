#include "Core.h"
#include "Holgura.h"
#include "MDI_ppal.h"
#include "Mensajeria.h"
#include "MessageListener.h"
#include "Modulo_Abrir.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A sender on loopback, as another workstation's message window is; `from`
// is the loopback address it sends from (127.0.0.2 plays a second workstation).
std::unique_ptr<QTcpSocket> connectTo(quint16 port, const char *from = nullptr)
{
    auto s = std::make_unique<QTcpSocket>();
    if (from && !s->bind(QHostAddress(QString::fromLatin1(from)), 0))
        return nullptr;
    s->connectToHost(QHostAddress::LocalHost, port);
    if (!s->waitForConnected(3000))
        return nullptr;
    return s;
}

bool sendAndClose(quint16 port, const QByteArray &data, const char *from = nullptr)
{
    auto s = connectTo(port, from);
    if (!s)
        return false;
    s->write(data);
    s->flush();
    s->waitForBytesWritten(3000);
    s->disconnectFromHost();
    return true;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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
        QTRY_VERIFY_WITH_TIMEOUT(WindowRegistry::find("Mensajeria"), Holgura::esperaMs);
        auto *m = qobject_cast<Mensajeria *>(WindowRegistry::find("Mensajeria"));
        QTRY_COMPARE_WITH_TIMEOUT(m->texto(), QString("Ana: Hola\r\n"), Holgura::esperaMs);
        QTRY_VERIFY_WITH_TIMEOUT(tcp->isListening(), Holgura::esperaMs);
        QCOMPARE(tcp->port(), port);

        // A second connection, a second line; markup is shown as typed.
        QVERIFY(sendAndClose(port, "Luis: <b>chao</b>"));
        QTRY_COMPARE_WITH_TIMEOUT(m->texto(), QString("Ana: Hola\r\nLuis: <b>chao</b>\r\n"),
                                  Holgura::esperaMs);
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
        QTRY_VERIFY_WITH_TIMEOUT(tcp->isListening(), Holgura::esperaMs);
        QVERIFY(sendAndClose(port, "Ana: otra vez"));
        QTRY_VERIFY_WITH_TIMEOUT(WindowRegistry::find("Mensajeria"), Holgura::esperaMs);
        m = qobject_cast<Mensajeria *>(WindowRegistry::find("Mensajeria"));
        QTRY_COMPARE_WITH_TIMEOUT(m->texto(), QString("Ana: otra vez\r\n"), Holgura::esperaMs);

        mdi->closeWithoutAsking();
        WindowRegistry::unloadAll();
        settle();
    }

    // Another program holds the messages port when the main window opens and
    // lets it go a moment later: the listener takes it within its retry
    // period, the workstation is announced with it, and messages arrive.
    void aPortHeldAtTheStartIsTakenOnceFreed()
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::Any, 0));
        const quint16 port = holder.serverPort();
        const WorkstationSettings before = WorkstationSettings::load();
        WorkstationSettings s = before;
        s.messagePort = port;
        QVERIFY(s.save());
        TestDatabases::reset({"estaciones"});
        Modulo_Abrir::Conectar_Servidor();
        const QString announced =
            QString("select count(*) from estaciones where nombre = '%1' and puerto = %2")
                .arg(WorkstationSettings::identidadEstacion())
                .arg(port);

        auto *mdi = qobject_cast<MDI_ppal *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(before.save());
        QVERIFY(mdi);
        auto *tcp = mdi->findChild<MessageListener *>("TCP");
        QVERIFY(tcp && !tcp->isListening());
        QCOMPARE(TestDatabases::scalar(announced).toInt(), 0);
        QTimer::singleShot(1000, &holder, &QTcpServer::close);

        QTRY_VERIFY_WITH_TIMEOUT(tcp->isListening(), MessageListener::retryMs + 5000);
        QCOMPARE(tcp->port(), port);
        QTRY_COMPARE_WITH_TIMEOUT(TestDatabases::scalar(announced).toInt(), 1, Holgura::esperaMs);
        QVERIFY(sendAndClose(port, "Ana: ya te oigo"));
        QTRY_VERIFY_WITH_TIMEOUT(WindowRegistry::find("Mensajeria"), Holgura::esperaMs);
        auto *m = qobject_cast<Mensajeria *>(WindowRegistry::find("Mensajeria"));
        QTRY_COMPARE_WITH_TIMEOUT(m->texto(), QString("Ana: ya te oigo\r\n"), Holgura::esperaMs);

        mdi->closeWithoutAsking();
        WindowRegistry::unloadAll();
        settle();
        Modulo_Abrir::cerrarTodo();
    }

    void theWindowKeepsTheLastMegabyte()
    {
        Mensajeria m;
        // Forty messages of 64 KiB: each is added, not laid out anew with
        // all the others, and the oldest leave from the top.
        const qint64 antes = Holgura::cpuMs();
        for (int i = 0; i < 40; ++i)
            m.agregar(QString("%1:").arg(i, 2, 10, QChar('0')) +
                      QString(65533, QChar('a' + i % 26)));
        const qint64 ms = Holgura::cpuMs() - antes;
        QVERIFY2(ms < 20000,
                 qPrintable(QString("forty messages took %1 ms of processor time").arg(ms)));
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

    // The box keeps no undo history: with one, every message and every trimmed block stayed in
    // memory however little the window shows.
    void theWindowKeepsNoUndoHistory()
    {
        Mensajeria m;
        QTextDocument *doc = m.findChild<QPlainTextEdit *>("Mensaje")->document();
        // Forty messages of 64 KiB: two and a half times what the box keeps,
        // so that blocks are trimmed from its top.
        const int sent = 40;
        for (int i = 0; i < sent; ++i)
            m.agregar(QString("%1:").arg(i, 3, 10, QChar('0')) +
                      QString(65532, QChar('a' + i % 26)));
        QCOMPARE(doc->availableUndoSteps(), 0);
        QVERIFY(!doc->isUndoAvailable());
        QVERIFY(m.texto().size() <= Mensajeria::maxText);
        QVERIFY(doc->characterCount() <= Mensajeria::maxText + 1);
        QCOMPARE(m.texto().left(4),
                 QString("%1:").arg(sent - m.texto().size() / 65538, 3, 10, QChar('0')));
    }

    void aMessageInPiecesArrivesWhole()
    {
        MessageListener l;
        l.setPort(0);
        // The workstation's own pause, well above the sender's gaps below even
        // when a loaded machine stretches them: a gap past it would split the
        // message in two.
        l.setQuietTime(2000);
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
        QVERIFY(got.wait(15000));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().first().toString(), QString("Ana: Hola mundo"));
        QTRY_COMPARE_WITH_TIMEOUT(s->state(), QAbstractSocket::UnconnectedState,
                                  Holgura::esperaMs); // the listener hung up
        QTRY_VERIFY_WITH_TIMEOUT(l.isListening(), Holgura::esperaMs);

        // The sender closes: the message ends there.
        s = connectTo(l.port());
        QVERIFY(s);
        s->write("Luis: uno");
        s->flush();
        QTest::qWait(100);
        s->write(", dos");
        s->disconnectFromHost();
        QVERIFY(got.wait(15000));
        QCOMPARE(got.last().first().toString(), QString("Luis: uno, dos"));
    }

    // A silent sender and one that trickles a byte a second, faster than the pause that ends a
    // message, are held open while three others are each delivered at once, long before the
    // two are hung up at the deadline counted from their own opening.
    void slowSendersHoldUpNobody()
    {
        // The workstation's times: 2 s pause, 10 s from the opening, 3 s to say a first byte.
        MessageListener l;
        l.setPort(0);
        QVERIFY(l.abrirpuerto());
        const quint16 port = l.port();
        QSignalSpy got(&l, &MessageListener::messageReceived);

        QElapsedTimer sinceOpening;
        sinceOpening.start();
        auto silent = connectTo(port);
        auto trickler = connectTo(port);
        QVERIFY(silent && trickler);
        QTimer drip;
        drip.setInterval(1000);
        connect(&drip, &QTimer::timeout, trickler.get(), [&] {
            if (trickler->state() == QAbstractSocket::ConnectedState) {
                trickler->write("x");
                trickler->flush();
            }
        });
        qint64 silentClosedAt = -1;
        connect(silent.get(), &QTcpSocket::disconnected, this,
                [&] { silentClosedAt = sinceOpening.elapsed(); });
        trickler->write("x");
        trickler->flush();
        drip.start();
        QTRY_COMPARE_WITH_TIMEOUT(l.connectionCount(), 2, Holgura::esperaMs);

        const QStringList texts = {"Ana: uno", "Luis: dos", "Rosa: tres"};
        for (const QString &t : texts) {
            QTest::qWait(1500);
            QElapsedTimer took;
            took.start();
            QVERIFY(sendAndClose(port, t.toUtf8()));
            // Well before the trickle's ten seconds run out: it holds no one up.
            QTRY_VERIFY_WITH_TIMEOUT(got.size() > 0 && got.last().first().toString() == t,
                                     1000 + Holgura::cargaMs);
            QVERIFY2(took.elapsed() < 1000 + Holgura::cargaMs,
                     qPrintable(QString("the message took %1 ms").arg(took.elapsed())));
            QCOMPARE(trickler->state(), QAbstractSocket::ConnectedState);
        }
        // The silent one was let go at its first-byte deadline.
        QVERIFY2(silentClosedAt >= MessageListener::firstByteMs - 500 &&
                     silentClosedAt < MessageListener::firstByteMs + Holgura::cargaMs,
                 qPrintable(QString("the silent one went after %1 ms").arg(silentClosedAt)));

        QTRY_COMPARE_WITH_TIMEOUT(trickler->state(), QAbstractSocket::UnconnectedState,
                                  10000 + Holgura::cargaMs);
        QVERIFY2(sinceOpening.elapsed() >= 9500 &&
                     sinceOpening.elapsed() < 10000 + Holgura::cargaMs,
                 qPrintable(QString("the trickle was let go %1 ms after it connected, for ten "
                                    "seconds of it")
                                .arg(sinceOpening.elapsed())));
        drip.stop();
        QTRY_COMPARE_WITH_TIMEOUT(l.connectionCount(), 0, Holgura::esperaMs);
        // Each message once, in the order they ended; the trickle is the last.
        QCOMPARE(got.size(), 4);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(got.at(i).first().toString(), texts[i]);
        QVERIFY(got.at(3).first().toString().startsWith("xxxxxxxx"));
        QVERIFY(l.isListening());
        QCOMPARE(l.port(), port);

        // A sender that hangs up without a word gives nothing.
        auto mute = connectTo(port);
        QVERIFY(mute);
        QTRY_VERIFY_WITH_TIMEOUT(l.isConnected(), Holgura::esperaMs);
        mute->disconnectFromHost();
        QTRY_VERIFY_WITH_TIMEOUT(!l.isConnected(), Holgura::esperaMs);
        QCOMPARE(got.size(), 4);
    }

    // Forty silent connections from one workstation: four are served, the others wait unread.
    // Another workstation's message is delivered at once, and so is one from the flooding
    // address whose sender has said all and closed; the silent ones are served four at a time
    // as the hold limit lets each go, and those left are hung up at their first-byte deadline.
    void aFloodFromOneAddressDelaysOnlyItself()
    {
        MessageListener l;
        l.setPort(0);
        l.setHoldLimit(1500);
        QVERIFY(l.abrirpuerto());
        const quint16 port = l.port();
        QSignalSpy got(&l, &MessageListener::messageReceived);

        std::vector<std::unique_ptr<QTcpSocket>> flood;
        for (int i = 0; i < 40; ++i) {
            flood.push_back(connectTo(port, "127.0.0.1"));
            QVERIFY(flood.back());
        }
        QTRY_COMPARE_WITH_TIMEOUT(l.connectionCount() + l.waitingCount(), 40, Holgura::esperaMs);
        QCOMPARE(l.connectionCount(), MessageListener::maxPerAddress);
        const auto closed = [&] {
            return int(std::count_if(flood.begin(), flood.end(), [](const auto &p) {
                return p->state() == QAbstractSocket::UnconnectedState;
            }));
        };

        QElapsedTimer took;
        took.start();
        QVERIFY(sendAndClose(port, "Rosa: desde el otro puesto", "127.0.0.2"));
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 1, 1000 + Holgura::cargaMs);
        qInfo("another address's message, beside 40 silent connections: %lld ms", took.elapsed());
        QCOMPARE(got.last().first().toString(), QString("Rosa: desde el otro puesto"));
        QVERIFY(l.waitingCount() > 0); // delivered while the flood still waits
        QVERIFY(sendAndClose(port, "Ana: desde el mismo puesto", "127.0.0.1"));
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, 1000 + Holgura::cargaMs);
        QCOMPARE(got.last().first().toString(), QString("Ana: desde el mismo puesto"));
        QVERIFY(l.waitingCount() > 0);

        // Four at 1.5 s, four more at 3 s, and then the rest at the first-byte deadline.
        QTRY_COMPARE_WITH_TIMEOUT(closed(), 40, MessageListener::firstByteMs + Holgura::cargaMs);
        QVERIFY2(took.elapsed() >= MessageListener::firstByteMs - 500,
                 qPrintable(QString::number(took.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(l.connectionCount() + l.waitingCount(), 0, Holgura::esperaMs);
        QCOMPARE(got.size(), 2);
    }

    // Nine workstations hold four silent connections each: thirty-two are served, the ninth's
    // wait. A tenth's message, sent on an open connection, waits too and is read when a place
    // frees; one sent and closed is read at once. Nothing is hung up unread.
    void aFullListenerMakesNewSendersWaitNotLose()
    {
        MessageListener l;
        l.setPort(0);
        l.setHoldLimit(1500);
        QVERIFY(l.abrirpuerto());
        const quint16 port = l.port();
        QSignalSpy got(&l, &MessageListener::messageReceived);

        std::vector<std::unique_ptr<QTcpSocket>> silent;
        for (int station = 1; station <= 9; ++station) {
            const QByteArray from = "127.0.0." + QByteArray::number(station);
            for (int i = 0; i < 4; ++i) {
                silent.push_back(connectTo(port, from.constData()));
                QVERIFY(silent.back());
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(l.connectionCount() + l.waitingCount(), 36, Holgura::esperaMs);
        QCOMPARE(l.connectionCount(), MessageListener::maxConnections);

        auto open = connectTo(port, "127.0.0.10");
        QVERIFY(open);
        open->write("Luis: sin colgar");
        open->flush();
        QVERIFY(sendAndClose(port, "Ana: y cuelgo", "127.0.0.10"));
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 1, 1000 + Holgura::cargaMs);
        QCOMPARE(got.last().first().toString(), QString("Ana: y cuelgo"));
        QTest::qWait(200);
        QCOMPARE(open->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(got.size(), 1);

        // The first places free at the deadline; then the open one is served and its pause
        // ends its message.
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, 6000 + Holgura::cargaMs);
        QCOMPARE(got.last().first().toString(), QString("Luis: sin colgar"));
        QTRY_COMPARE_WITH_TIMEOUT(l.connectionCount() + l.waitingCount(), 0,
                                  8000 + Holgura::cargaMs);
        QCOMPARE(got.size(), 2);

        QVERIFY(sendAndClose(port, "Rosa: ya"));
        QVERIFY(got.wait(Holgura::esperaMs));
        QCOMPARE(got.last().first().toString(), QString("Rosa: ya"));
    }

    // Two hundred senders of one workstation at once, each sending and closing: every message
    // arrives, once.
    void aBurstFromOneAddressLosesNothing()
    {
        MessageListener l;
        l.setPort(0);
        QVERIFY(l.abrirpuerto());
        const quint16 port = l.port();
        QSignalSpy got(&l, &MessageListener::messageReceived);

        QElapsedTimer took;
        took.start();
        std::vector<std::unique_ptr<QTcpSocket>> senders;
        QStringList sent;
        for (int i = 0; i < 200; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            const QString t = QString("Puesto %1: hola").arg(i);
            // As the message window does: the text once connected, then the hang-up.
            connect(s.get(), &QTcpSocket::connected, s.get(), [s = s.get(), t] {
                s->write(t.toUtf8());
                s->disconnectFromHost(); // after what was written has left
            });
            s->connectToHost(QHostAddress::LocalHost, port);
            senders.push_back(std::move(s));
            sent << t;
        }
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 200, Holgura::esperaMs);
        qInfo("200 messages from one address at once: %lld ms", took.elapsed());
        QStringList shown;
        for (const QList<QVariant> &m : got)
            shown << m.first().toString();
        shown.sort();
        sent.sort();
        QCOMPARE(shown, sent);
        QTRY_COMPARE_WITH_TIMEOUT(l.connectionCount() + l.waitingCount(), 0, Holgura::esperaMs);
    }

    void whatArrivesIsReadAsText_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QString("Ana: Año ñandú").toUtf8() << QString("Ana: Año ñandú");
        QTest::newRow("Windows-1252 of an older sender")
            << QByteArray("Ana: a\xf1o \xe9") << QString("Ana: año é");
        QTest::newRow("Windows-1252 euro and quotes")
            << QByteArray("Ana: \x80 5 \x93s\xed\x94") << QString::fromUtf8("Ana: € 5 “sí”");
        QTest::newRow("cut at 64 KiB") << QByteArray(70000, 'a') << QString(65536, 'a');
        QTest::newRow("cut inside a character")
            << (QString("x") + QString(40000, QChar(0xe9))).toUtf8()
            << QString("x") + QString(32767, QChar(0xe9));
        // Control characters would show as boxes, and direction overrides
        // turn the text around; line breaks are the sender's layout.
        QTest::newRow("control characters dropped")
            << QByteArray("Ana: a\0b\x1b[1mc\x07\x01\x1f", 16) << QString("Ana: ab[1mc");
        QTest::newRow("line breaks kept, a tab a blank")
            << QByteArray("Ana: uno\r\ndos\ttres\ncuatro\rcinco")
            << QString("Ana: uno\r\ndos tres\ncuatro\ncinco");
        QTest::newRow("DEL and C1 codes dropped")
            << QString("Ana: a\u007fb\u0085c\u009bd").toUtf8() << QString("Ana: abcd");
        QTest::newRow("direction overrides and isolates dropped")
            << QString("\u202eanA: \u202aho\u202dla\u2066 \u2067t\u2068\u2069\u202c\u202b").toUtf8()
            << QString("anA: hola t");
        QTest::newRow("control characters of an older sender")
            << QByteArray("Ana: a\xf1o\x1b\x02") << QString("Ana: año");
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
        QVERIFY(got.wait(15000));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().first().toString(), shown);
        QTRY_VERIFY_WITH_TIMEOUT(l.isListening(), Holgura::esperaMs);
    }
};

QTEST_MAIN(TstListener)
#include "tst_listener.moc"
