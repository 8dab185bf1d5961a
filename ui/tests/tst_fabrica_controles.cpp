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

    // A row of buttons: each stands one step right of the last, a click runs
    // its own action only, and a button of no action does nothing.
    void aRowOfButtonsWiresEachToItsOwn()
    {
        QWidget window;
        QStringList hechos;
        const QList<Boton_Imagen *> fila = FabricaControles::filaDeBotones(
            &window, Boton_Imagen::Relieve::Completo, QRect(10, 8, 48, 44), 56, QSize(32, 32),
            {{"Buscar", QStyle::SP_FileDialogContentsView, [&] { hechos << "Buscar"; }},
             {"Ninguna", QStyle::SP_TrashIcon, {}},
             {"Salir", QStyle::SP_DialogCloseButton, [&] { hechos << "Salir"; }}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(fila.size(), 3);
        for (int i = 0; i < fila.size(); ++i) {
            QCOMPARE(fila[i]->geometry(), QRect(10 + 56 * i, 8, 48, 44));
            QCOMPARE(fila[i]->iconSize(), QSize(32, 32));
            QCOMPARE(fila[i]->relieve(), Boton_Imagen::Relieve::Completo);
            QVERIFY(!fila[i]->icon().isNull());
        }
        QCOMPARE(window.findChild<Boton_Imagen *>(QStringLiteral("Salir")), fila[2]);
        for (Boton_Imagen *b : {fila[2], fila[1], fila[0]})
            QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(hechos, (QStringList{QStringLiteral("Salir"), QStringLiteral("Buscar")}));
    }
};

QTEST_MAIN(TstFabricaControles)
#include "tst_fabrica_controles.moc"
