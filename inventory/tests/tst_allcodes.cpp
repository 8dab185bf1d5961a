/*
 * Checks how AllCodes turns a text into a pattern of bar and space widths and draws it on a
 * surface. A recording surface keeps rectangles and text for exact comparison, while
 * SuperficiePintor paints a real picture and a PDF page. DrawBarcode takes the text by reference
 * and may rewrite it, upper-cased or padded, so the cases compare the variable afterwards.
 * BarPattern gives the pattern of the latest drawing, so it is read right after the call it
 * belongs to.
 */
#include "AllCodes.h"
#include "SuperficieDibujo.h"
#include "SuperficiePintor.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps every call, in order.
class SuperficieGrabada : public SuperficieDibujo
{
public:
    struct Barra
    {
        double x, y, ancho, alto;
    };
    QList<Barra> barras;
    int letra = 0;
    double textoX = -1, textoY = -1;
    QString texto;

    void rectangulo(double x, double y, double ancho, double alto, const QColor &) override
    {
        barras << Barra{x, y, ancho, alto};
    }
    void tamanoLetra(int puntos) override { letra = puntos; }
    void imprimir(const QString &t) override
    {
        textoX = m_x;
        textoY = m_y;
        texto = t;
    }
};

} // namespace

class TstAllCodes : public QObject
{
    Q_OBJECT
private slots:
    // The patterns are worked from the published symbologies.
    void encodesAsTheSymbologiesSay_data()
    {
        QTest::addColumn<QString>("simbologia");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("impreso");
        QTest::addColumn<QString>("patron");
        QTest::newRow("39 upper-cases") << "39"
                                        << "abc"
                                        << "ABC"
                                        << "1211212111211112112111211211212121121111121121211";
        // Start and stop are the same nine digits with a gap of 1 between them: 9 + 1 + 9 = 19
        // digits.
        QTest::newRow("39 empty") << "39"
                                  << ""
                                  << ""
                                  << "1211212111121121211";
        QTest::newRow("39 star as start") << "39"
                                          << "*"
                                          << "*"
                                          << "1211212111121121211"
                                             "1121121211";
        // After the start and the three letters comes the check symbol, (104 + 65 * 1 + 66 * 2 +
        // 67 * 3) mod 103 = 90, drawn as 214121 before the stop 2331112.
        QTest::newRow("128 keeps case") << "128"
                                        << "abc"
                                        << "abc"
                                        << "2112141211241214211411222141212331112";
        QTest::newRow("128 empty") << "128"
                                   << ""
                                   << ""
                                   << "2112142221222331112";
        // Digits go in pairs, the first in the bars and the second in the spaces, so an odd count
        // gets a leading zero, which is printed too.
        QTest::newRow("2/5 zero in front") << "2/5"
                                           << "123"
                                           << "0123"
                                           << "111113113131131333111131311";
        QTest::newRow("2/5 empty") << "2/5"
                                   << ""
                                   << ""
                                   << "1111311";
        QTest::newRow("2/5 pair") << "2/5"
                                  << "12"
                                  << "12"
                                  << "11113113111133311";
        QTest::newRow("2/5 letter") << "2/5"
                                    << "12a4"
                                    << "12a4"
                                    << "";
        // Padded to 22 digits and then refused: the text keeps its new zero although nothing is
        // drawn.
        QTest::newRow("2/5 too long") << "2/5" << QString(21, '1') << "0" + QString(21, '1') << "";
    }
    void encodesAsTheSymbologiesSay()
    {
        QFETCH(QString, simbologia);
        QFETCH(QString, texto);
        QFETCH(QString, impreso);
        QFETCH(QString, patron);
        SuperficieGrabada s;
        const bool dibujado = AllCodes::DrawBarcode(simbologia, texto, s, 2, 60, 20, 20);
        QCOMPARE(texto, impreso);
        // A refused text leaves an empty pattern, not the one of an earlier drawing.
        QCOMPARE(AllCodes::BarPattern(), patron);
        QCOMPARE(dibujado, !patron.isEmpty());
        // Bars are the digits at even places, counting from 0: 19 digits give (19 + 1) / 2 = 10
        // bars, and an empty pattern gives 1 / 2 = 0.
        QCOMPARE(s.barras.size(), (patron.size() + 1) / 2);
        QCOMPARE(s.texto, patron.isEmpty() ? QString() : impreso);
    }

    void charactersOutsideASymbologyAreLeftOut()
    {
        const QString ab = AllCodes::EncodeCode128("ab");
        QCOMPARE(AllCodes::EncodeCode128(QString::fromUtf8("añb")), ab);
        QString codabar = "abc";
        SuperficieGrabada s;
        AllCodes::DrawBarcode("Codabar", codabar, s, 2, 60, 20, 20);
        QCOMPARE(AllCodes::BarPattern(), AllCodes::EncodeCodabar("ABC"));
        QCOMPARE(codabar, QString("ABC"));
        // Seven digits a character with gaps of 1 between: the encoder adds an A at both ends of
        // ABC, so 5 * 7 + 4 = 39.
        QCOMPARE(AllCodes::BarPattern().size(), 39);
        QVERIFY(AllCodes::BarPattern().startsWith("112212111122121"));
        QVERIFY(AllCodes::BarPattern().endsWith("1122121"));
    }

    void barsSpacesAndTextAreWhereTheyBelong_data()
    {
        QTest::addColumn<int>("unidad");
        QTest::addColumn<double>("alto");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("segunda");
        QTest::addColumn<double>("textoY");
        // The second bar follows a narrow bar and a wide space of 2.6 units: 20 + 2 + 5.2 = 27.2,
        // and in twips 1000 + 15 + 39 = 1054. The text lies a fifteenth of the height under the
        // bars: 20 + 60 + 4 = 84 and 500 + 1500 + 100 = 2100.
        QTest::newRow("preview") << 2 << 60.0 << 20.0 << 20.0 << 27.2 << 84.0;
        QTest::newRow("printer, twips") << 15 << 1500.0 << 1000.0 << 500.0 << 1054.0 << 2100.0;
    }
    void barsSpacesAndTextAreWhereTheyBelong()
    {
        QFETCH(int, unidad);
        QFETCH(double, alto);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, segunda);
        QFETCH(double, textoY);
        QString texto = "abc";
        SuperficieGrabada s;
        AllCodes::DrawBarcode("39", texto, s, unidad, alto, x, y);
        QCOMPARE(s.barras[0].x, x);
        QCOMPARE(s.barras[0].y, y);
        QCOMPARE(s.barras[0].ancho, double(unidad));
        QCOMPARE(s.barras[0].alto, alto);
        QVERIFY(qAbs(s.barras[1].x - segunda) < 1e-9);
        QCOMPARE(s.letra, 16);
        QCOMPARE(s.textoX, x);
        QCOMPARE(s.textoY, textoY);
        QCOMPARE(s.texto, QString("ABC"));
    }

    void thePreviewPaintsBlackBarsOnWhite()
    {
        QImage img(300, 120, QImage::Format_RGB32);
        QString texto = "1";
        {
            SuperficiePintor p(img);
            QVERIFY(AllCodes::DrawBarcode("39", texto, p, 2, 60, 20, 20));
        }
        // The first bar runs from x 20 to 22 and the space after it to 27.2, so pixel 20 is black
        // and 23 white; y 50 lies within the bars' 20 to 80.
        QCOMPARE(QColor(img.pixel(20, 50)), QColor(Qt::black));
        QCOMPARE(QColor(img.pixel(23, 50)), QColor(Qt::white)); // the first space
        QCOMPARE(QColor(img.pixel(5, 5)), QColor(Qt::white));
    }

    void thePrinterPrintsOnePageWithTheText()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("barras.pdf");
        QString texto = "p-01";
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // Declared after the printer, so the painter ends first and the printer then finishes
            // the file; the block closes before pdfinfo opens it.
            SuperficiePintor p(printer);
            QVERIFY(p.activa());
            QVERIFY(AllCodes::DrawBarcode("39", texto, p, 15, 1500, 1000, 500));
        }
        QProcess info;
        // Needs pdfinfo and pdftotext on the machine: a program that cannot start makes
        // waitForFinished false and fails the case.
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished());
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+1\\n")));
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        QVERIFY(text.waitForFinished());
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains("P-01"));
    }
};

QTEST_MAIN(TstAllCodes)
#include "tst_allcodes.moc"
