#include "Dinero.h"

#include <QTest>

#include <limits>

// The money rule: each line to the cent as the printer rounds an item, the
// VAT of a rate on its base, typed values never rounded silently.
class TstDinero : public QObject
{
    Q_OBJECT
private slots:
    // Awkward lines at 12 %: the amount and the VAT of one line on its own.
    void lines_data()
    {
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<qint64>("monto"); // cents
        QTest::addColumn<qint64>("iva");   // cents, at 12 %
        QTest::newRow("3,33 x 1,5: 4,995 is 5,00") << 3.33 << 1.5 << qint64(500) << qint64(60);
        QTest::newRow("0,99 x 0,5: 0,495 is 0,50") << 0.99 << 0.5 << qint64(50) << qint64(6);
        QTest::newRow("1,00 x 0,333") << 1.00 << 0.333 << qint64(33) << qint64(4);
        QTest::newRow("1,20: VAT 0,144 is 0,14") << 1.20 << 1.0 << qint64(120) << qint64(14);
        QTest::newRow("12,49 x 1,255") << 12.49 << 1.255 << qint64(1567) << qint64(188);
        QTest::newRow("9,995 read as stored, 9.99499...")
            << 9.995 << 1.0 << qint64(1000) << qint64(120);
        QTest::newRow("a cent") << 0.01 << 1.0 << qint64(1) << qint64(0);
    }
    void lines()
    {
        QFETCH(double, precio);
        QFETCH(double, cantidad);
        QFETCH(qint64, monto);
        QFETCH(qint64, iva);
        QCOMPARE(*Dinero::centimos(Dinero::montoLinea(precio, cantidad)), monto);
        QCOMPARE(*Dinero::centimos(Dinero::ivaLinea(Dinero::montoLinea(precio, cantidad), 12)),
                 iva);
        // The printer's own arithmetic on the fields it receives.
        QCOMPARE(*Dinero::importe(*Dinero::centimos(precio), *Dinero::milesimas(cantidad)), monto);
    }

    // The VAT of a document is its rate's, on its base: three TORUNDA at 1,20
    // are 3,60 + 0,43, not three times 0,144 (0,432) nor 3 × 0,14.
    void documentTaxesEachRateOnce()
    {
        Dinero::Documento d;
        for (int i = 0; i < 3; ++i)
            QVERIFY(d.agregar(1.20, true, 12));
        QVERIFY(d.agregar(0.99, false, 12));
        QCOMPARE(d.subtotalCentimos(), qint64(459));
        QCOMPARE(d.baseCentimos(), qint64(360));
        QCOMPARE(d.exentoCentimos(), qint64(99));
        QCOMPARE(d.ivaCentimos(), qint64(43));
        QCOMPARE(d.totalCentimos(), qint64(502));
        QCOMPARE(d.tasasGravadas(), QList<qint64>{1200});
        // A line taxed at another rate keeps its own base and tax.
        QVERIFY(d.agregar(10, true, 8));
        QCOMPARE(d.tasasGravadas(), (QList<qint64>{1200, 800}));
        QCOMPARE(d.ivaCentimos(), qint64(43 + 80));
    }

    // Every rate from 0,00 to 30,00 (and the two a sale was refused at) to
    // the hundredth; truncating the product would lose 144 of them.
    void ratesToTheHundredth()
    {
        int perdidas = 0;
        for (int h = 0; h <= 3000; ++h)
            perdidas += *Dinero::centesimasTasa(h / 100.0) != h;
        QCOMPARE(perdidas, 0);
        QCOMPARE(*Dinero::centesimasTasa(8.12), qint64(812));
        QCOMPARE(*Dinero::centesimasTasa(4.35), qint64(435));
    }

    void decimals_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("1,2555 as a quantity") << 1.2555 << 3 << false;
        QTest::newRow("0,0004 as a quantity") << 0.0004 << 3 << false;
        QTest::newRow("0,001 as a quantity") << 0.001 << 3 << true;
        QTest::newRow("2,5 as a quantity") << 2.5 << 3 << true;
        QTest::newRow("12,495 as a price") << 12.495 << 2 << false;
        QTest::newRow("0,005 as a discount") << 0.005 << 2 << false;
        QTest::newRow("12,49 as a price") << 12.49 << 2 << true;
        QTest::newRow("12,345 as a rate") << 12.345 << 2 << false;
        QTest::newRow("99,99 as a rate") << 99.99 << 2 << true;
        QTest::newRow("a large price") << 99999999.99 << 2 << true;
    }
    void decimals()
    {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QTEST(Dinero::cabeEnDecimales(valor, decimales), "cabe");
    }

    // Sums that would not fit are refused, never wrapped.
    void overflowIsRefused()
    {
        const qint64 max = std::numeric_limits<qint64>::max();
        QVERIFY(!Dinero::sumar(max, 1));
        QVERIFY(!Dinero::importe(max / 10, 1000 * 100));
        QVERIFY(!Dinero::impuesto(max / 100, 9999));
        QVERIFY(!Dinero::centimos(-1));
        QVERIFY(!Dinero::centimos(std::numeric_limits<double>::infinity()));
        // The printer's largest item (10 digits of price, 8 of quantity), eight
        // times: each fits, the document does not fit the amount fields.
        Dinero::Documento d;
        for (int i = 0; i < 8; ++i)
            QVERIFY(d.agregarCentimos(*Dinero::importe(9999999999, 99999999), true, 1200));
        QVERIFY(!d.cabe());
        Dinero::Documento pequeno;
        pequeno.agregar(99999.99, true, 12);
        QVERIFY(pequeno.cabe());
    }
};

QTEST_GUILESS_MAIN(TstDinero)
#include "tst_dinero.moc"
