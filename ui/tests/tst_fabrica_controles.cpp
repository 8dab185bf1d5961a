#include "FabricaControles.h"
#include "Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

class TstFabricaControles : public QObject
{
    Q_OBJECT
private slots:
    // What is typed in a written list stays as typed: no item completes it
    // and Enter adds none.
    void aWrittenListKeepsWhatIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the beginning of an item") << "Per";
        QTest::newRow("a word of no item") << "Gato";
        QTest::newRow("an item whole") << "Perro Adulto";
    }
    void aWrittenListKeepsWhatIsTyped()
    {
        QFETCH(QString, typed);
        QWidget window;
        QComboBox *lista = FabricaControles::listaEscrita(
            new QComboBox(&window), QStringLiteral("Combo"), QRect(10, 10, 200, 24));
        lista->addItems({QStringLiteral("Perro Adulto"), QStringLiteral("Perro Senil")});
        lista->setCurrentIndex(-1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        lista->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(lista->lineEdit(), typed);
        QTest::keyClick(lista->lineEdit(), Qt::Key_Return);
        QCOMPARE(lista->currentText(), typed);
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->objectName(), QStringLiteral("Combo"));
    }

    // A frame placed in twips keeps the twips given, steps smaller than a
    // pixel included, and paints over what lies beneath it.
    void aFramePlacedInTwipsKeepsThem()
    {
        QWidget window;
        QGroupBox *g =
            FabricaControles::marco(&window, QStringLiteral("Frame"), QStringLiteral("BUSQUEDA"),
                                    FabricaControles::EnTwips{245, 607, 7935, 4515});
        QCOMPARE(Twips::left(*g), 245.0);
        QCOMPARE(Twips::top(*g), 607.0);
        QCOMPARE(g->size(), QSize(Twips::aPixeles(7935), Twips::aPixeles(4515)));
        QVERIFY(g->autoFillBackground());
        QCOMPARE(g->title(), QStringLiteral("BUSQUEDA"));
    }
};

QTEST_MAIN(TstFabricaControles)
#include "tst_fabrica_controles.moc"
