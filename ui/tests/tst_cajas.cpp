#include "Cajas.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

// The owner's key and what a box takes from a person: one rule each, used by
// every window that stores them.
class TstCajas : public QObject
{
    Q_OBJECT

    // Pastes into the box as a person does: focused, all of it selected, Ctrl+V.
    static void paste(QWidget *box, const QString &text)
    {
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    // The key the registry stores and the documents look up: the same for
    // every way a person may type or paste the same key.
    void ownersKey_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("clave");
        QTest::newRow("as the sale builds it") << "V"
                                               << "777"
                                               << "V-777";
        QTest::newRow("tab pasted after") << "V"
                                          << "777\t"
                                          << "V-777";
        QTest::newRow("blank inside") << "v"
                                      << "7 77"
                                      << "V-777";
        QTest::newRow("non-breaking space") << "V"
                                            << "\u00a0777"
                                            << "V-777";
        QTest::newRow("control and override characters") << "V"
                                                         << "7\x1b"
                                                            "7\u202e"
                                                            "7"
                                                         << "V-777";
        QTest::newRow("line break") << "E"
                                    << "12\r\n"
                                    << "E-12";
    }
    void ownersKey()
    {
        QFETCH(QString, letra);
        QFETCH(QString, numero);
        QFETCH(QString, clave);
        QCOMPARE(Cajas::claveCliente(letra, numero), clave);
        QCOMPARE(Cajas::claveCliente(letra + "-" + numero), clave);
    }

    // The number box holding the key whole, as the registry shows it: that
    // letter and number as the registry writes a key typed whole, never the
    // list's letter doubled before them. A
    // letter followed at once by a digit is a number of its own.
    void keyTypedWithItsLetter_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("entera"); // the same key typed into one box
        QTest::addColumn<QString>("clave");
        QTest::newRow("as the registry shows it") << "V"
                                                  << "V-9990289"
                                                  << "V-9990289"
                                                  << "V-9990289";
        QTest::newRow("lower case") << "V"
                                    << "v-123"
                                    << "v-123"
                                    << "V-123";
        // As the registry writes "V 123": its blank removed.
        QTest::newRow("a blank for the dash") << "V"
                                              << "V 123"
                                              << "V 123"
                                              << "V123";
        QTest::newRow("blanks around the dash") << "V"
                                                << " v - 12 3"
                                                << " v - 12 3"
                                                << "V-123";
        QTest::newRow("another letter than the list's") << "V"
                                                        << "E-55"
                                                        << "E-55"
                                                        << "E-55";
        QTest::newRow("a passport's number") << "P"
                                             << "A1234"
                                             << "P-A1234"
                                             << "P-A1234";
        // A number box that drops letters keeps "-9990289" of "V-9990289".
        QTest::newRow("the dash left of a dropped letter") << "V"
                                                           << "-9990289"
                                                           << "V-9990289"
                                                           << "V-9990289";
        QTest::newRow("a company's key, dash inside") << "J"
                                                      << "12345678-9"
                                                      << "J-12345678-9"
                                                      << "J-12345678-9";
    }
    void keyTypedWithItsLetter()
    {
        QFETCH(QString, letra);
        QFETCH(QString, numero);
        QFETCH(QString, entera);
        QFETCH(QString, clave);
        QCOMPARE(Cajas::claveCliente(letra, numero), clave);
        QCOMPARE(Cajas::claveCliente(entera), clave);
    }

    void whatAPersonCanType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");      // in a single-line box
        QTest::addColumn<QString>("multiline"); // in a multi-line box
        QTest::newRow("plain, accents and symbols") << "Ñandú € 5 «sí»"
                                                    << "Ñandú € 5 «sí»"
                                                    << "Ñandú € 5 «sí»";
        QTest::newRow("below 32") << QString("a\x01"
                                             "b\x1b"
                                             "c\x1f"
                                             "d")
                                  << "abcd"
                                  << "abcd";
        QTest::newRow("tab and line breaks") << "a\tb\nc\rd"
                                             << "abcd"
                                             << "ab\ncd";
        QTest::newRow("DEL and C1") << "a\u007f"
                                       "b\u0080"
                                       "c\u009f"
                                       "d\u00a0"
                                       "e"
                                    << "abcd\u00a0e"
                                    << "abcd\u00a0e";
        QTest::newRow("direction overrides and isolates") << "\u202a"
                                                             "a\u202b"
                                                             "b\u202c"
                                                             "c\u202d"
                                                             "d\u202e"
                                                             "e\u2066"
                                                             "f\u2067"
                                                             "g\u2068"
                                                             "h\u2069"
                                                          << "abcdefgh"
                                                          << "abcdefgh";
        QTest::newRow("marks that are not overrides stay") << "a\u200e"
                                                              "b\u2029"
                                                              "c"
                                                           << "a\u200e"
                                                              "b\u2029"
                                                              "c"
                                                           << "a\u200e"
                                                              "b\u2029"
                                                              "c";
    }
    void whatAPersonCanType()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, multiline);
        QCOMPARE(Cajas::textoEscribible(text), line);
        QCOMPARE(Cajas::textoEscribible(text, true), multiline);
    }

    // A window's boxes of each kind, those it had when marked and one it
    // makes later, drop what a person cannot type as it is pasted in; text
    // the program sets stays as it is, and a password is left as typed.
    void theBoxesOfAWindowFilterWhatIsPasted()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *line = new QLineEdit(&window);
        auto *list = new QComboBox(&window);
        list->setEditable(true);
        auto *plain = new QPlainTextEdit(&window);
        auto *rich = new QTextEdit(&window);
        rich->setAcceptRichText(false);
        auto *password = new QLineEdit(&window);
        password->setEchoMode(QLineEdit::Password);
        for (QWidget *w : {static_cast<QWidget *>(line), static_cast<QWidget *>(list),
                           static_cast<QWidget *>(plain), static_cast<QWidget *>(rich),
                           static_cast<QWidget *>(password)})
            layout->addWidget(w);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Cajas::filtrarCaracteres(&window);
        // A frame the window builds after it was shown.
        auto *later = new QLineEdit(&window);
        layout->addWidget(later);
        later->show();

        static const char bytes[] = "V-\0"
                                    "1\x1b[0m\t2\u202e"
                                    "3\n4";
        const QString dirty = QString::fromUtf8(bytes, sizeof bytes - 1);
        paste(line, dirty);
        QCOMPARE(line->text(), QString("V-1[0m234"));
        QCOMPARE(line->cursorPosition(), 9);
        paste(list->lineEdit(), dirty);
        QCOMPARE(list->currentText(), QString("V-1[0m234"));
        paste(plain, dirty);
        QCOMPARE(plain->toPlainText(), QString("V-1[0m23\n4"));
        paste(rich, dirty);
        QCOMPARE(rich->toPlainText(), QString("V-1[0m23\n4"));
        paste(later, dirty);
        QCOMPARE(later->text(), QString("V-1[0m234"));
        paste(password, "a\tb");
        QCOMPARE(password->text(), QString("a\tb"));

        // One step undoes the paste, filter and all.
        plain->setFocus();
        QTest::keyClick(plain, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(plain->toPlainText(), QString());

        line->setText(QString("dato\x1b"));
        QCOMPARE(line->text(), QString("dato\x1b"));
    }
};

QTEST_MAIN(TstCajas)
#include "tst_cajas.moc"
