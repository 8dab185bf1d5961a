/*
 * Walks a chain of three boxes with Enter and Backspace, checking focus, selection and background
 * colour at each step. A second, separate test checks the strip that shows a still picture in
 * place of a movie, first with no picture on disk and then with one.
 */
#include "Banner.h"
#include "FocusChain.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The chain as the record windows use it: light yellow with the focus, and
// Enter in the last box stays there.
class TstFocusChain : public QObject
{
    Q_OBJECT
private slots:
    void enterInTheLastBoxDoesNothing()
    {
        QWidget w;
        auto *a = new QLineEdit(&w);
        auto *b = new QComboBox(&w);
        b->setEditable(true);
        auto *c = new QLineEdit(&w);
        // A focusable widget left out of the chain, so Enter in the last box has somewhere it
        // could wrongly go.
        new QPushButton("x", &w);
        const QColor yellow(255, 255, 128), white(255, 255, 255);
        new FocusChain({a, b, c}, {yellow, white}, nullptr, &w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        a->setFocus();
        QCOMPARE(a->palette().color(QPalette::Base), yellow);
        // Gives the combo a text, so that arriving by Enter or Backspace shows as a full
        // selection.
        b->setEditText("Canino");
        QTest::keyClick(a, Qt::Key_Return);
        QVERIFY(b->hasFocus());
        QCOMPARE(b->lineEdit()->selectedText(), QString("Canino"));
        QCOMPARE(b->palette().color(QPalette::Base), yellow);
        QCOMPARE(a->palette().color(QPalette::Base), white);
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY(c->hasFocus());
        QTest::keyClick(c, Qt::Key_Return);
        QVERIFY(c->hasFocus());
        QCOMPARE(c->palette().color(QPalette::Base), yellow);
        // The last box is empty, so Backspace steps back to the combo.
        QTest::keyClick(c, Qt::Key_Backspace);
        QCOMPARE(b->lineEdit()->selectedText(), QString("Canino"));
    }

    void bannerStandsInForItsMovie()
    {
        QTemporaryDir dir;
        Banner banner;
        banner.setMovie(dir.path() + "/password.swf");
        QVERIFY(!banner.showsPicture()); // nothing there: the plain strip
        banner.resize(300, 60);
        QVERIFY(!banner.grab().isNull());
        QPixmap pic(10, 10);
        pic.fill(Qt::red);
        QVERIFY(pic.save(dir.path() + "/password.png"));
        // Same movie name as before: the picture is found by its base name, password.png for
        // password.swf.
        banner.setMovie(dir.path() + "/password.swf");
        QVERIFY(banner.showsPicture());
        QCOMPARE(Banner::rutaFlash("mascota.swf"),
                 QCoreApplication::applicationDirPath() + "/Flash/mascota.swf");
    }
};

QTEST_MAIN(TstFocusChain)
#include "tst_focus_chain.moc"
