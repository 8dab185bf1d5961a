/*
 * Drives the real message window with mouse and keys against listeners on the local host, and
 * checks the bytes that arrive, the log and the state label. FakeNet supplies the machine list,
 * and its entries point to the ports of two TestPeer objects that record each connection. Both are
 * made afresh for each test, and cleanup takes the windows down before the peers. The last two
 * tests go further: one reads the machine from the database, the other sends to the main window's
 * own listener.
 */
#include "Core.h"
#include "EnviarMensaje.h"
#include "FakeNet.h"
#include "Gui.h"
#include "Holgura.h"
#include "MDI_ppal.h"
#include "Mensajeria.h"
#include "MessageListener.h"
#include "Messaging.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "RegistroPrueba.h"
#include "Settings.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <vector>

using Prueba::ctl;

namespace {

// Stands in for another workstation's listener: keeps what each connection
// carried and whether the sender closed it.
class TestPeer : public QObject
{
public:
    struct Conexion
    {
        // Gathered piece by piece, since one message may arrive in several reads; complete once
        // terminada is set.
        QByteArray datos;
        bool terminada = false;
        // Becomes null when the socket is deleted, which colgar checks before touching it.
        QPointer<QTcpSocket> socket;
    };

    TestPeer()
    {
        // Port 0 lets the system choose a free one, so two peers can listen side by side; port()
        // tells which it was.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so all of them are taken.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // Shared between the vector and the handlers, so a record stays valid when the
                // vector grows.
                auto c = std::make_shared<Conexion>();
                c->socket = s;
                conexiones.push_back(c);
                connect(s, &QTcpSocket::readyRead, this, [s, c] { c->datos += s->readAll(); });
                connect(s, &QTcpSocket::disconnected, this, [s, c] {
                    // Takes the last bytes that came together with the close, provided the socket
                    // can still be read.
                    if (s->isOpen())
                        c->datos += s->readAll();
                    c->terminada = true;
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    int cuantas() const { return int(conexiones.size()); }
    // Hangs up on every connection without reading a byte.
    void colgar()
    {
        for (auto &c : conexiones)
            if (c->socket && !c->terminada) {
                // The handlers are cut off first, so closing reads nothing and datos shows only
                // what had arrived before. The disconnected handler no longer runs either, hence
                // terminada is set by hand.
                c->socket->disconnect(this);
                c->socket->close();
                c->terminada = true;
            }
    }

    // Declared before the server, so it is destroyed after it and after the sockets the server
    // owns.
    std::vector<std::shared_ptr<Conexion>> conexiones;

private:
    QTcpServer m_server;
};

quint16 puertoSinNadie()
{
    // Borrows a free port from the system and gives it back on return, which leaves a port where a
    // connection should find no listener.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort(); // closed when s goes
}

QString estado(QWidget *w)
{
    return ctl<QLabel>(w, "Label5")->text();
}
QString log(QWidget *w)
{
    return ctl<QPlainTextEdit>(w, "Text1")->toPlainText();
}

void settle()
{
    // Delivers only the pending deleteLater calls, so that closed windows and dropped sockets are
    // really gone before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstEnviarMensaje : public QObject
{
    Q_OBJECT

    FakeNet *m_net = nullptr;
    // Each peer plays one machine, so a test can tell which of the two was connected to.
    TestPeer *m_pc1 = nullptr;
    TestPeer *m_pc2 = nullptr;

    QWidget *abrir()
    {
        QWidget *w = WindowRegistry::show("EnviarMensaje");
        if (!w)
            qFatal("EnviarMensaje is not registered");
        w->activateWindow();
        QApplication::setActiveWindow(w);
        // The host list is filled on a focus event, which needs an active window. A failure here
        // only warns, and the checks that follow decide.
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the message window did not become active");
        return w;
    }
    // A person clicks into the host box, which lists the machines afresh,
    // and picks one in the list's pop-up.
    void elegir(QWidget *w, const QString &entrada)
    {
        Gui::mouseClick(ctl<QPlainTextEdit>(w, "Text2")); // the focus leaves the box first
        auto *c = ctl<QComboBox>(w, "Text4");
        // A failed QVERIFY2 leaves only this helper: the test is marked as failed, but the caller
        // carries on with its next line.
        QVERIFY2(Gui::pick(c, entrada), qPrintable("not listed: " + entrada));
    }
    void escribirYEnviar(QWidget *w, const QString &texto)
    {
        auto *t2 = ctl<QPlainTextEdit>(w, "Text2");
        Gui::mouseClick(t2);
        Prueba::typeText(t2, texto);
        // Sends through the button; the tests that use Enter press the key themselves.
        QTest::mouseClick(ctl<QPushButton>(w, "Command1"), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        TestDatabases::setUp();
        // The main window is registered as well because the last test opens the message window
        // from its toolbar.
        registerMainWindow();
        registerMessagingWindows();
    }
    void init()
    {
        // The session's name starts each message, which is why the expected texts begin with "ana:
        // ".
        sesion().Nombre_Usuario = "ana";
        m_pc1 = new TestPeer;
        m_pc2 = new TestPeer;
        // NetAPI owns the fake; this pointer is good only until another backend is installed.
        m_net = &FakeNet::instalar();
        m_net->nombres = {"PC-01", "PC-02"};
        m_net->destinos = {{"PC-01", {"127.0.0.1", m_pc1->port()}},
                           {"PC-02", {"127.0.0.1", m_pc2->port()}}};
    }
    void cleanup()
    {
        // Windows go first, and settle finishes their deletion, so that their sockets are closed
        // while the peers still exist. Only then is the fake replaced.
        WindowRegistry::unloadAll();
        settle();
        delete m_pc1;
        delete m_pc2;
        NetAPI::setBackend(nullptr);
        Modulo_Abrir::cerrarTodo();
        Module_variable::limpiar();
    }

    void theWindowAsItLoads()
    {
        QWidget *w = abrir();
        QCOMPARE(w->windowTitle(), QString("Enviar Mensaje"));
        QCOMPARE(ctl<QComboBox>(w, "Text4")->currentText(), QString("SELECCIONE"));
        QCOMPARE(ctl<QLabel>(w, "Label1")->text(), QString("IP Remota :"));
        QCOMPARE(estado(w), QString("SIN CONEXION"));
        QCOMPARE(ctl<QLabel>(w, "Label4")->text(), QString("Estado :"));
        QCOMPARE(ctl<QLineEdit>(w, "Text3")->text(),
                 QString::number(WorkstationSettings::load().messagePort));
        QVERIFY(ctl<QLineEdit>(w, "Text3")->isHidden());
        QVERIFY(ctl<QLabel>(w, "Label3")->isHidden());
        // The hidden buttons still follow the connection state, so their enabled flags are checked
        // as part of it: connecting is possible, cancelling is not.
        QVERIFY(ctl<QPushButton>(w, "Command2")->isHidden() &&
                ctl<QPushButton>(w, "Command2")->isEnabled());
        QVERIFY(ctl<QPushButton>(w, "Command3")->isHidden() &&
                !ctl<QPushButton>(w, "Command3")->isEnabled());
        QCOMPARE(ctl<QPushButton>(w, "Command1")->text(), QString("Enviar"));
        // The window holds a socket from the start, before any machine is chosen.
        QVERIFY(w->findChild<QTcpSocket *>("TCP"));
    }

    void theHostListIsBuiltOnEachEntry_data()
    {
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<bool>("sinGrupo");
        QTest::addColumn<bool>("falla");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("machines and workgroup") << QStringList{"PC-01", "PC-02"} << false << false
                                                << QStringList{"PC-01", "PC-02", "GRUPO*"};
        // Without a workgroup the last entry shrinks to "*" but does not disappear.
        QTest::newRow("no workgroup")
            << QStringList{"PC-01", "PC-02"} << true << false << QStringList{"PC-01", "PC-02", "*"};
        // A failed enumeration loses the machines and still leaves the workgroup entry.
        QTest::newRow("enumeration fails")
            << QStringList{"PC-01"} << false << true << QStringList{"GRUPO*"};
        QTest::newRow("both fail") << QStringList{"PC-01"} << true << true << QStringList{"*"};
    }
    void theHostListIsBuiltOnEachEntry()
    {
        QFETCH(QStringList, nombres);
        QFETCH(bool, sinGrupo);
        QFETCH(bool, falla);
        QFETCH(QStringList, lista);
        m_net->nombres = nombres;
        if (sinGrupo)
            m_net->grupoDeRed.reset();
        m_net->enumeracionFalla = falla;
        QWidget *w = abrir();
        auto *c = ctl<QComboBox>(w, "Text4");
        auto *t2 = ctl<QPlainTextEdit>(w, "Text2");
        const auto entradas = [c] {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        // The focus has to be elsewhere first, or clicking the host box would not count as
        // entering it and the list would not be filled.
        Gui::mouseClick(t2);
        Gui::mouseClick(c);
        QVERIFY(c->hasFocus());
        QCOMPARE(entradas(), lista);
        QCOMPARE(c->currentText(), QString("SELECCIONE")); // the box's text stays

        // Typed text stays too, and a machine gone is gone from the next list.
        QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
        Prueba::typeText(c, "OTRA");
        // Changes the source only; the open window learns of it when the box is entered again.
        m_net->nombres.removeFirst();
        Gui::mouseClick(t2);
        Gui::mouseClick(c);
        QCOMPARE(c->currentText(), QString("OTRA"));
        // With two machines the list goes from 3 entries to 2. When the enumeration fails it never
        // held a machine, so its length stays the same.
        QCOMPARE(entradas().size(), lista.size() - (falla ? 0 : 1));
        QCOMPARE(estado(w), QString("SIN CONEXION")); // typing is no choice
        QCOMPARE(m_pc1->cuantas() + m_pc2->cuantas(), 0);
    }

    void theMessageOnTheWire_data()
    {
        QTest::addColumn<QStringList>("lineas"); // typed lines, joined by Ctrl+Enter
        QTest::addColumn<bool>("conEnter");      // sent with Enter in the box, not the button
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("hola") << QStringList{"hola"} << false
                              << QByteArray("\x61\x6E\x61\x3A\x20\x68\x6F\x6C\x61");
        // The ñ must leave as the single byte F1 of Windows-1252, not as the two bytes UTF-8 would
        // use.
        QTest::newRow("a letter of the code page")
            << QStringList{QString::fromUtf8("año")} << true
            << QByteArray("\x61\x6E\x61\x3A\x20\x61\xF1\x6F");
        // Three blanks stand before "hola": the one after the colon and the two that were typed.
        QTest::newRow("blanks around")
            << QStringList{"  hola  "} << false << QByteArray("ana:   hola  ");
        // The break typed with Ctrl+Enter is a single LF in the box and the log, and CR LF on the
        // wire.
        QTest::newRow("two lines") << QStringList{"a", "b"} << true << QByteArray("ana: a\r\nb");
        // A letter that the code page lacks arrives as a question mark (3F) and does not stop the
        // message.
        QTest::newRow("outside the code page")
            << QStringList{QString::fromUtf8("ł")} << false << QByteArray("ana: \x3F");
    }
    void theMessageOnTheWire()
    {
        QFETCH(QStringList, lineas);
        QFETCH(bool, conEnter);
        QFETCH(QByteArray, bytes);
        QWidget *w = abrir();
        elegir(w, "PC-01");
        // Checked without waiting: the label must change with the pick itself, not when the
        // network answers.
        QCOMPARE(estado(w), QString("CONECTANDO..."));
        QVERIFY(!ctl<QPushButton>(w, "Command2")->isEnabled());
        QVERIFY(ctl<QPushButton>(w, "Command3")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(estado(w), QString("CONECTADO AL SERVIDOR"), Holgura::esperaMs);

        auto *t2 = ctl<QPlainTextEdit>(w, "Text2");
        Gui::mouseClick(t2);
        for (int i = 0; i < lineas.size(); ++i) {
            if (i > 0)
                QTest::keyClick(t2, Qt::Key_Return, Qt::ControlModifier);
            Prueba::typeText(t2, lineas[i]);
        }
        if (conEnter)
            QTest::keyClick(t2, Qt::Key_Return);
        else
            QTest::mouseClick(ctl<QPushButton>(w, "Command1"), Qt::LeftButton);

        // The sender closes after its last byte, so once the connection has ended the bytes can be
        // compared as a whole.
        QTRY_VERIFY_WITH_TIMEOUT(m_pc1->cuantas() == 1 && m_pc1->conexiones[0]->terminada,
                                 Holgura::esperaMs);
        QCOMPARE(m_pc1->conexiones[0]->datos, bytes);
        QCOMPARE(log(w), "<ana: > " + lineas.join('\n'));
        QCOMPARE(t2->toPlainText(), QString());
        QVERIFY(t2->hasFocus());
        QCOMPARE(ctl<QComboBox>(w, "Text4")->currentText(), QString("SELECCIONE"));
        QCOMPARE(estado(w), QString("SIN CONEXION"));

        // The machine went with the message: a second one needs a new choice.
        escribirYEnviar(w, "otra");
        // Refused without touching the network, so the log can be read at once.
        QCOMPARE(log(w), "<ana: > " + lineas.join('\n') +
                             "\n<ana: > otra\n<ERROR> No se entregó : ''otra''");
        // Leaves time for an unwanted connection to show up before the peers are counted.
        QTest::qWait(200);
        QCOMPARE(m_pc1->cuantas(), 1);
        QCOMPARE(m_pc2->cuantas(), 0);
    }

    void theLogAndWhatIsNotSent()
    {
        QWidget *w = abrir();
        auto *t1 = ctl<QPlainTextEdit>(w, "Text1");
        auto *t2 = ctl<QPlainTextEdit>(w, "Text2");
        auto *t4 = ctl<QComboBox>(w, "Text4");

        // Before any choice: logged, refused, the box emptied.
        escribirYEnviar(w, "hola");
        // The message is logged before it is refused, so both lines appear, in this order.
        QCOMPARE(log(w), QString("<ana: > hola\n<ERROR> No se entregó : ''hola''"));
        QCOMPARE(estado(w), QString("SIN CONEXION"));
        QCOMPARE(t2->toPlainText(), QString());

        // The user empties the log by hand: the next line starts it again.
        Gui::mouseClick(t1);
        QTest::keyClick(t1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t1, Qt::Key_Delete);
        QCOMPARE(log(w), QString());
        escribirYEnviar(w, "dos");
        // The emptied log starts with the new message, with no blank line above it.
        QCOMPARE(log(w), QString("<ana: > dos\n<ERROR> No se entregó : ''dos''"));

        // Blanks only: nothing logged or sent, the blanks stay, the host box resets.
        Gui::mouseClick(t4);
        QTest::keyClick(t4, Qt::Key_A, Qt::ControlModifier);
        Prueba::typeText(t4, "PC");
        escribirYEnviar(w, "   ");
        QCOMPARE(log(w), QString("<ana: > dos\n<ERROR> No se entregó : ''dos''"));
        QCOMPARE(t2->toPlainText(), QString("   "));
        // Enviar resets the host box before it looks at the message, so the typed "PC" is gone
        // although nothing was sent.
        QCOMPARE(t4->currentText(), QString("SELECCIONE"));
        QCOMPARE(m_pc1->cuantas() + m_pc2->cuantas(), 0);
    }

    void aSlowTypistStillDelivers()
    {
        QWidget *w = abrir();
        elegir(w, "PC-01");
        QTRY_COMPARE_WITH_TIMEOUT(estado(w), QString("CONECTADO AL SERVIDOR"), Holgura::esperaMs);
        // The window may see the connection before the peer has accepted it; without this wait
        // colgar could find nothing to close.
        QTRY_COMPARE_WITH_TIMEOUT(m_pc1->cuantas(), 1, Holgura::esperaMs);
        // The listener tires of waiting and hangs up.
        m_pc1->colgar();
        QTRY_COMPARE_WITH_TIMEOUT(estado(w), QString("SIN CONEXION"), Holgura::esperaMs);
        QVERIFY(ctl<QPushButton>(w, "Command2")->isEnabled());
        QVERIFY(!ctl<QPushButton>(w, "Command3")->isEnabled());

        escribirYEnviar(w, "hola");
        // The second connection shows that the window kept the machine when the peer hung up, and
        // reached it again without a new choice.
        QTRY_VERIFY_WITH_TIMEOUT(m_pc1->cuantas() == 2 && m_pc1->conexiones[1]->terminada,
                                 Holgura::esperaMs);
        // The dropped connection carried nothing, so the message went out once, on the new one.
        QCOMPARE(m_pc1->conexiones[0]->datos, QByteArray());
        QCOMPARE(m_pc1->conexiones[1]->datos, QByteArray("ana: hola"));
        QCOMPARE(log(w), QString("<ana: > hola"));
        QCOMPARE(estado(w), QString("SIN CONEXION"));
    }

    void aMessageSentWhileTheConnectionIsBeingMadeWaitsForIt()
    {
        QWidget *w = abrir();
        elegir(w, "PC-01");
        QCOMPARE(estado(w), QString("CONECTANDO..."));
        // Enter at once, before the connection is reported.
        auto *t2 = ctl<QPlainTextEdit>(w, "Text2");
        t2->setFocus(Qt::OtherFocusReason);
        Prueba::typeText(t2, "ya");
        // The keypad's Enter here, where other tests press Return: both must send.
        QTest::keyClick(t2, Qt::Key_Enter);
        QTRY_VERIFY_WITH_TIMEOUT(m_pc1->cuantas() == 1 && m_pc1->conexiones[0]->terminada,
                                 Holgura::esperaMs);
        // The message was held until the connection stood, then written whole, with no refusal in
        // the log.
        QCOMPARE(m_pc1->conexiones[0]->datos, QByteArray("ana: ya"));
        QCOMPARE(log(w), QString("<ana: > ya"));
    }

    void failedAttemptsSayNoConnection_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::newRow("nothing listens") << "PC-MUERTA";
        // The fake has no address for this entry, so the window tries "GRUPO*" itself as a host
        // name.
        QTest::newRow("the workgroup entry") << "GRUPO*";
    }
    void failedAttemptsSayNoConnection()
    {
        QFETCH(QString, entrada);
        m_net->nombres << "PC-MUERTA";
        // The machine is listed with an address, but no listener is left on its port.
        m_net->destinos.insert("PC-MUERTA", {"127.0.0.1", puertoSinNadie()});
        QWidget *w = abrir();
        elegir(w, entrada);
        QCOMPARE(estado(w), QString("CONECTANDO..."));
        // The limit is 7000 ms, above the window's own 5000, so an attempt that ends only by its
        // timer still passes.
        QTRY_COMPARE_WITH_TIMEOUT(estado(w), QString("SIN CONEXION"),
                                  EnviarMensaje::esperaMs + 2000);
        QVERIFY(ctl<QPushButton>(w, "Command2")->isEnabled());
        QVERIFY(!ctl<QPushButton>(w, "Command3")->isEnabled());
        escribirYEnviar(w, "hola");
        // A failed attempt also forgets the machine, so the message is refused at once instead of
        // starting another attempt.
        QCOMPARE(log(w), QString("<ana: > hola\n<ERROR> No se entregó : ''hola''"));
    }

    void eachArrowStepIsAChoice()
    {
        QWidget *w = abrir();
        auto *c = ctl<QComboBox>(w, "Text4");
        Gui::mouseClick(ctl<QPlainTextEdit>(w, "Text2"));
        Gui::mouseClick(c);
        // Filling the list leaves no current entry, so the first step down lands on the first
        // machine.
        QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentText(), QString("PC-01"));
        QTRY_COMPARE_WITH_TIMEOUT(m_pc1->cuantas(), 1, Holgura::esperaMs);
        QTRY_COMPARE_WITH_TIMEOUT(estado(w), QString("CONECTADO AL SERVIDOR"), Holgura::esperaMs);

        QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentText(), QString("PC-02"));
        // Choosing PC-02 must close the connection to PC-01: the window holds one at a time.
        QTRY_VERIFY_WITH_TIMEOUT(m_pc1->conexiones[0]->terminada, Holgura::esperaMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_pc2->cuantas(), 1, Holgura::esperaMs);

        QTest::keyClick(c, Qt::Key_Up);
        QTRY_VERIFY_WITH_TIMEOUT(m_pc2->conexiones[0]->terminada, Holgura::esperaMs);
        // Stepping back opens a second connection to PC-01 instead of reviving the first.
        QTRY_COMPARE_WITH_TIMEOUT(m_pc1->cuantas(), 2, Holgura::esperaMs);
        QTRY_COMPARE_WITH_TIMEOUT(estado(w), QString("CONECTADO AL SERVIDOR"), Holgura::esperaMs);

        // "Enviar" with nothing typed puts SELECCIONE back and opens nothing.
        QTest::mouseClick(ctl<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(c->currentText(), QString("SELECCIONE"));
        QTest::qWait(300);
        QCOMPARE(m_pc1->cuantas(), 2);
        QCOMPARE(m_pc2->cuantas(), 1);
        // A blank message uses up neither the machine nor the connection.
        QVERIFY(!m_pc1->conexiones[1]->terminada);
        QCOMPARE(estado(w), QString("CONECTADO AL SERVIDOR"));
    }

    void closingTheWindowClosesTheConnection()
    {
        QWidget *w = abrir();
        elegir(w, "PC-01");
        QTRY_COMPARE_WITH_TIMEOUT(m_pc1->cuantas(), 1, Holgura::esperaMs);
        QTRY_COMPARE_WITH_TIMEOUT(estado(w), QString("CONECTADO AL SERVIDOR"), Holgura::esperaMs);
        w->close();
        // The window's destructor is what closes the connection, so its pending deletion is
        // carried out here.
        settle();
        QVERIFY(!WindowRegistry::find("EnviarMensaje"));
        QTRY_VERIFY_WITH_TIMEOUT(m_pc1->conexiones[0]->terminada, Holgura::esperaMs);
        // Closing without a message must not send anything, not even the user's name.
        QCOMPARE(m_pc1->conexiones[0]->datos, QByteArray());
    }

    void aListedWorkstationIsReachedWhereItAnnouncedItself()
    {
        // Puts the database backend back and destroys the fake, so m_net must not be used from
        // here on.
        NetAPI::setBackend(nullptr);
        TestDatabases::reset({"estaciones"});
        // The row is stamped with the current time because the backend asks only for machines seen
        // in the last three minutes. Its port is that of the second peer.
        TestDatabases::exec(
            QString("insert into estaciones values ('PC-DB', '127.0.0.1', %1, now())")
                .arg(m_pc2->port()));
        WorkstationSettings s = WorkstationSettings::load();
        // A name in the settings is preferred to the DNS domain, so the workgroup entry does not
        // depend on the computer running the test.
        s.messageGroup = "GRUPO";
        QVERIFY(s.save());
        Modulo_Abrir::abrirConexion(Modulo_Abrir::Conexion, s.server);

        QWidget *w = abrir();
        elegir(w, "PC-DB");
        QTRY_COMPARE_WITH_TIMEOUT(m_pc2->cuantas(), 1, Holgura::esperaMs);
        auto *c = ctl<QComboBox>(w, "Text4");
        // One machine from the table plus the workgroup entry.
        QCOMPARE(c->count(), 2);
        QCOMPARE(c->itemText(1), QString("GRUPO*"));
        escribirYEnviar(w, "hola");
        QTRY_VERIFY_WITH_TIMEOUT(m_pc2->conexiones[0]->terminada, Holgura::esperaMs);
        QCOMPARE(m_pc2->conexiones[0]->datos, QByteArray("ana: hola"));
        // The settings were saved, so the name is cleared again or it would stay for the next
        // test.
        s.messageGroup.clear();
        QVERIFY(s.save());
    }

    void theWholeRoadToAnotherMainWindow()
    {
        WorkstationSettings s = WorkstationSettings::load();
        s.messagePort = 0; // any free port
        QVERIFY(s.save());
        auto *mdi = qobject_cast<MDI_ppal *>(WindowRegistry::show("MDI_ppal"));
        QVERIFY(mdi);
        mdi->activateWindow();
        QApplication::setActiveWindow(mdi);
        QVERIFY(QTest::qWaitForWindowActive(mdi));
        auto *tcp = mdi->findChild<MessageListener *>("TCP");
        QVERIFY(tcp && tcp->isListening());
        // Replaces the address that init gave PC-01, so the same list entry now leads to the main
        // window's listener on the port it really got.
        m_net->destinos.insert("PC-01", {"127.0.0.1", tcp->port()});

        // The toolbar's CHAT opens the window inside the main window.
        QToolButton *chat = nullptr;
        // The action is found by its object name, and the bar then gives the button that shows it,
        // so the test can make a real click.
        for (QToolBar *bar : mdi->findChildren<QToolBar *>())
            for (QAction *a : bar->actions())
                if (a->objectName() == "Toolbar1_9")
                    chat = qobject_cast<QToolButton *>(bar->widgetForAction(a));
        QVERIFY(chat);
        QVERIFY(chat->isEnabled());
        QTest::mouseClick(chat, Qt::LeftButton);
        QWidget *w = WindowRegistry::find("EnviarMensaje");
        QVERIFY(w);
        // Opened from the toolbar, it must be a child inside the main window and not a window of
        // its own.
        QVERIFY(!w->isWindow());

        elegir(w, "PC-01");
        escribirYEnviar(w, "hola");
        // The sender's close ends the message: no pause is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(WindowRegistry::find("Mensajeria"), 1500);
        auto *m = qobject_cast<Mensajeria *>(WindowRegistry::find("Mensajeria"));
        QVERIFY(m);
        // The receiving window ends each message with CR LF, which the sender did not put on the
        // wire.
        QTRY_COMPARE_WITH_TIMEOUT(m->texto(), QString("ana: hola\r\n"), 1500);

        // The second message waits until the listener is accepting connections again.
        QTRY_VERIFY_WITH_TIMEOUT(tcp->isListening(), Holgura::esperaMs);
        elegir(w, "PC-01");
        escribirYEnviar(w, QString::fromUtf8("¿año?"));
        // The second message is added below the first in the same window, and its accented letters
        // survive the way through the code page.
        QTRY_COMPARE_WITH_TIMEOUT(m->texto(), QString::fromUtf8("ana: hola\r\nana: ¿año?\r\n"),
                                  1500);
        // Only the sent lines are in the log: neither delivery left an ERROR line.
        QCOMPARE(log(w), QString::fromUtf8("<ana: > hola\n<ana: > ¿año?"));

        mdi->closeWithoutAsking();
    }
};

QTEST_MAIN(TstEnviarMensaje)
#include "tst_enviar_mensaje.moc"
