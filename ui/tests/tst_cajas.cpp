#include "Cajas.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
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
        // A blank in the dash's place is the dash.
        QTest::newRow("a blank for the dash") << "V"
                                              << "V 123"
                                              << "V 123"
                                              << "V-123";
        QTest::newRow("blanks everywhere") << "V"
                                           << " v-5 55 "
                                           << " v-5 55 "
                                           << "V-555";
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
        QTest::newRow("a tab and line breaks keep words apart on one line") << "a\tb\nc\rd\r\ne"
                                                                            << "a b c d e"
                                                                            << "a b\nc\nd\ne";
        QTest::newRow("line breaks that end a line copied whole") << "Casa 1\r\n"
                                                                  << "Casa 1"
                                                                  << "Casa 1\n";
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
        QTest::newRow("direction marks, zero-width and byte-order marks") << "\ufeffa\u200e"
                                                                             "b\u200f"
                                                                             "c\u200b"
                                                                             "d\u2060"
                                                                             "e"
                                                                          << "abcde"
                                                                          << "abcde";
        QTest::newRow("separators are line breaks") << "a\u2028"
                                                       "b\u2029"
                                                       "c\u2028"
                                                    << "a b c"
                                                    << "a\nb\nc\n";
    }
    void whatAPersonCanType()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, multiline);
        QCOMPARE(Cajas::textoEscribible(text), line);
        QCOMPARE(Cajas::textoEscribible(text, true), multiline);
    }

    // Every window's boxes of each kind, those it has and one it makes
    // later, drop what a person cannot type as it is pasted in, with nothing
    // asked of the window; text the program sets stays as it is (a multi-line
    // box's tab indents), and a password is left as typed.
    void theBoxesOfEveryWindowFilterWhatIsPasted()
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
        // A frame the window builds after it was shown.
        auto *later = new QLineEdit(&window);
        layout->addWidget(later);
        later->show();

        static const char bytes[] = "V-\0"
                                    "1\x1b[0m\t2\u202e"
                                    "3\n4";
        const QString dirty = QString::fromUtf8(bytes, sizeof bytes - 1);
        paste(line, dirty);
        QCOMPARE(line->text(), QString("V-1[0m 23 4"));
        QCOMPARE(line->cursorPosition(), 11);
        paste(list, dirty); // the list has the focus and hands the keys to its edit field
        QCOMPARE(list->currentText(), QString("V-1[0m 23 4"));
        paste(plain, dirty);
        QCOMPARE(plain->toPlainText(), QString("V-1[0m 23\n4"));
        paste(rich, dirty);
        QCOMPARE(rich->toPlainText(), QString("V-1[0m 23\n4"));
        paste(later, dirty);
        QCOMPARE(later->text(), QString("V-1[0m 23 4"));
        paste(password, "a\tb");
        QCOMPARE(password->text(), QString("a\tb"));

        // One step undoes the paste, filter and all.
        plain->setFocus();
        QTest::keyClick(plain, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(plain->toPlainText(), QString());

        // A line separator is held as the one line break a box stores, in the text and on screen.
        paste(plain, QString("fiebre\u2028decaimiento\u200f"));
        QCOMPARE(plain->document()->toRawText(), QString("fiebre\u2029decaimiento"));
        QCOMPARE(plain->blockCount(), 2);
        plain->setPlainText("\t EN BLISTER");
        QCOMPARE(plain->toPlainText(), QString("\t EN BLISTER"));

        line->setText(QString("dato\x1b"));
        QCOMPARE(line->text(), QString("dato\x1b"));
    }

    // A box's length limit (the column's width) cuts what the filter keeps,
    // not what was pasted: every writable character that fits is kept.
    void theFilterComesBeforeTheLimit_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");      // by a single-line box
        QTest::addColumn<QString>("keptPlain"); // by a multi-line one
        const QString word = QString(43, QChar('x'));
        QTest::newRow("two controls inside")
            << "\x1b" + word.left(20) + "\u202e" + word.mid(20) << word << word;
        QTest::newRow("longer than the box") << word + "yz" << word << word;
        QTest::newRow("a tab is one character")
            << word.left(41) + "\t" + "yz" << word.left(41) + " y" << word.left(41) + " y";
        QTest::newRow("CR LF is one character")
            << word.left(41) + "\r\n" + "yz" << word.left(41) + " y" << word.left(41) + "\ny";
    }
    void theFilterComesBeforeTheLimit()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *line = new QLineEdit(&window);
        line->setMaxLength(43);
        auto *plain = new QPlainTextEdit(&window);
        Cajas::limitarLongitud(plain, 43);
        layout->addWidget(line);
        layout->addWidget(plain);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        paste(line, pasted);
        QCOMPARE(line->text(), kept);
        QFETCH(QString, keptPlain);
        paste(plain, pasted);
        QCOMPARE(plain->toPlainText(), keptPlain);
    }

    // What a person types (or an input method commits) loses what the rule drops, and the
    // cursor stays after what was typed, not where the dropped characters would have put it.
    void theCursorFollowsWhatIsKept_data()
    {
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("cursor");
        QTest::newRow("a mark before the letter") << "\u200fX"
                                                  << "abXcd" << 3;
        QTest::newRow("a control and a mark around it") << "\x1bX\ufeff"
                                                        << "abXcd" << 3;
        QTest::newRow("only dropped characters") << "\u202e\u200b"
                                                 << "abcd" << 2;
        QTest::newRow("a tab is a blank") << "\tX"
                                          << "ab Xcd" << 4;
    }
    void theCursorFollowsWhatIsKept()
    {
        QFETCH(QString, committed);
        QFETCH(QString, kept);
        QFETCH(int, cursor);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *line = new QLineEdit(&window);
        layout->addWidget(line);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        line->setFocus();
        QTest::keyClicks(line, "abcd");
        QTest::keyClick(line, Qt::Key_Left);
        QTest::keyClick(line, Qt::Key_Left);
        QInputMethodEvent e;
        e.setCommitString(committed);
        QCoreApplication::sendEvent(line, &e);
        QCOMPARE(line->text(), kept);
        QCOMPARE(line->cursorPosition(), cursor);
    }

    // A multi-line box keeps the tighter of the limits it is given, whichever comes first: the
    // window's own below its column's.
    void theTighterLimitStays()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *plain = new QPlainTextEdit(&window);
        layout->addWidget(plain);
        Cajas::limitarLongitud(plain, 10);
        Cajas::limitarLongitud(plain, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        paste(plain, QString(20, QChar('x')));
        QCOMPARE(plain->toPlainText(), QString(10, QChar('x')));
    }

    // A list opened from a narrow box is as wide as its longest entry, whatever kind of list,
    // and as wide as its box when the entries are short.
    void aListIsAsWideAsItsLongestEntry_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QStringList>("entries");
        const QStringList largas = {"ANTIBIOTICOS", "INMUNIZACIONES",
                                    "SUPLEMENTOS VITAMINICOS PARA FELINOS"};
        QTest::newRow("an editable list, long entries") << true << largas;
        QTest::newRow("a list to pick from, long entries") << false << largas;
        QTest::newRow("short entries") << true << QStringList{"A", "B"};
    }
    void aListIsAsWideAsItsLongestEntry()
    {
        QFETCH(bool, editable);
        QFETCH(QStringList, entries);
        QWidget window;
        window.resize(400, 300);
        auto *lista = new QComboBox(&window);
        lista->setEditable(editable);
        lista->setGeometry(10, 10, 79, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Filled when it is entered, as the windows' lists are.
        lista->addItems(entries);
        QStyleOptionComboBox o;
        o.initFrom(lista);
        o.editable = editable;
        const QRect flecha = lista->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                            QStyle::SC_ComboBoxArrow, lista);
        QTest::mouseClick(lista, Qt::LeftButton, {}, flecha.center());
        QAbstractItemView *v = lista->view();
        QTRY_VERIFY(v->isVisible());
        QVERIFY2(v->viewport()->width() >= v->sizeHintForColumn(0),
                 qPrintable(QString("%1 px for %2 px")
                                .arg(v->viewport()->width())
                                .arg(v->sizeHintForColumn(0))));
        QVERIFY(v->window()->width() >= lista->width());
        lista->hidePopup();
    }

    // A list whose window has no room to widen it tells the entry it shows in its tooltip
    // while its box cuts it, and tells nothing for an entry that fits: picked from its open
    // list, or typed into an editable one.
    void aNarrowListTellsTheEntryItCuts_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("a list to pick from") << false;
        QTest::newRow("an editable list") << true;
    }
    void aNarrowListTellsTheEntryItCuts()
    {
        QFETCH(bool, editable);
        const QString larga = "MEDICAMENTOS ANTIINFLAMATORIOS NO ESTEROIDEOS";
        QWidget window;
        window.resize(400, 300);
        auto *lista = new QComboBox(&window);
        lista->setEditable(editable);
        lista->setGeometry(10, 10, 120, 24);
        lista->addItems({"", "Vacunas", larga});
        Cajas::entradaEnAyuda(lista);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(lista->toolTip(), QString());
        const auto elegir = [&](const QString &entrada) {
            lista->showPopup();
            QAbstractItemView *v = lista->view();
            QTRY_VERIFY(v->isVisible());
            v->setCurrentIndex(v->model()->index(lista->findText(entrada), 0));
            QTest::keyClick(v, Qt::Key_Return);
            QTRY_VERIFY(!v->isVisible());
        };
        elegir(larga);
        QCOMPARE(lista->currentText(), larga);
        QCOMPARE(lista->toolTip(), larga);
        elegir("Vacunas");
        QCOMPARE(lista->toolTip(), QString());
        if (editable) {
            lista->lineEdit()->selectAll();
            QTest::keyClicks(lista->lineEdit(), "INMUNIZACIONES Y DESPARASITANTES");
            QCOMPARE(lista->toolTip(), QString("INMUNIZACIONES Y DESPARASITANTES"));
        }
    }

    // A window marked so (the login) and the boxes inside it take what is
    // typed as it comes.
    void aWindowMayTakeTextAsItComes()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *line = new QLineEdit(&window);
        layout->addWidget(line);
        Cajas::sinFiltro(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        paste(line, "a\tb\u202e");
        QCOMPARE(line->text(), QString("a\tb\u202e"));
    }
};

QTEST_MAIN(TstCajas)
#include "tst_cajas.moc"
