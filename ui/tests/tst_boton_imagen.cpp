#include "Boton_Imagen.h"

#include <QSignalSpy>
#include <QTest>

class TstBotonImagen : public QObject
{
    Q_OBJECT
private slots:
    void pressedLook_data()
    {
        QTest::addColumn<int>("relieve");
        QTest::addColumn<int>("onPress");
        QTest::addColumn<int>("onSecondPress");
        QTest::newRow("full look") << int(Boton_Imagen::Relieve::Completo) << 1 << 1;
        QTest::newRow("not on double click") << int(Boton_Imagen::Relieve::SinDobleClic) << 1 << 0;
        QTest::newRow("plain picture") << int(Boton_Imagen::Relieve::Ninguno) << 0 << 0;
    }
    void pressedLook()
    {
        QFETCH(int, relieve);
        QFETCH(int, onPress);
        QFETCH(int, onSecondPress);
        Boton_Imagen b(nullptr, Boton_Imagen::Relieve(relieve));
        b.resize(40, 40);
        b.show();
        QSignalSpy clicks(&b, &Boton_Imagen::clicked);
        const QPoint c = b.rect().center();
        QTest::mousePress(&b, Qt::LeftButton, {}, c);
        QCOMPARE(b.BorderStyle(), onPress);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, c);
        QCOMPARE(b.BorderStyle(), 0);
        QCOMPARE(clicks.count(), 1);
        // The second press of a double click: pressed look, no second action.
        QTest::mouseDClick(&b, Qt::LeftButton, {}, c);
        QCOMPARE(b.BorderStyle(), onSecondPress);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, c);
        QCOMPARE(b.BorderStyle(), 0);
        QCOMPARE(clicks.count(), 1);
    }
};

QTEST_MAIN(TstBotonImagen)
#include "tst_boton_imagen.moc"
