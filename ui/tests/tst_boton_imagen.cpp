/*
 * Tests a Boton_Imagen in two ways: how it is drawn when disabled, and what BorderStyle and the
 * clicked signal report through a press, a release and a double click. Each test runs once for
 * every row of its _data function and builds a fresh button, so no state passes between rows.
 */
#include "Boton_Imagen.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

class TstBotonImagen : public QObject
{
    Q_OBJECT
private slots:
    void aDisabledButtonLooksDisabled_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("text");
        QTest::newRow("picture") << true << "";
        QTest::newRow("word") << false << "Guardar";
        QTest::newRow("picture and word") << true << "Buscar";
    }
    void aDisabledButtonLooksDisabled()
    {
        QFETCH(bool, picture);
        QFETCH(QString, text);
        Boton_Imagen b;
        if (picture)
            b.setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
        b.setIconSize(QSize(32, 32));
        b.setText(text);
        b.resize(80, 60);
        b.show();
        // Both grabs come from the same button at the same size, so only the enabled state can
        // make them differ.
        const QImage enabled = b.grab().toImage();
        b.setEnabled(false);
        const QImage disabled = b.grab().toImage();
        QVERIFY(enabled != disabled);
        // Greyed: the disabled drawing holds no colour that is not grey.
        for (int y = 0; y < disabled.height(); ++y)
            for (int x = 0; x < disabled.width(); ++x) {
                // Every pixel counts, background included, so the style's own background must be
                // near grey too.
                const QColor c = disabled.pixelColor(x, y);
                // Neighbouring channels may differ by up to 39: (100, 139, 178) passes, (100, 140,
                // 140) fails.
                QVERIFY2(qAbs(c.red() - c.green()) < 40 && qAbs(c.green() - c.blue()) < 40,
                         qPrintable(QString("colour at %1,%2").arg(x).arg(y)));
            }
    }
    void pressedLook_data()
    {
        // The look travels as an int and is cast back when the button is built.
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
        // The count stays at 1 through the second release below, so a double click acts once.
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
