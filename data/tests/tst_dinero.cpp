#include "Dinero.h"

#include <QTest>

#include <cmath>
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

    // A correction's negative line counts with its sign: it lowers its
    // rate's base, and a negative base is taxed as its opposite, its VAT
    // negative (0,05 at 12 % is 0,006: -0,01, never 0 nor +0,01).
    void negativeLinesKeepTheirSign_data()
    {
        QTest::addColumn<QList<double>>("gravadas"); // at 12 %
        QTest::addColumn<double>("exenta");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<qint64>("iva");
        QTest::addColumn<qint64>("total");
        QTest::newRow("a negative line lowers its rate's base")
            << QList<double>{30, -10} << 0.0 << qint64(2000) << qint64(240) << qint64(2240);
        QTest::newRow("a negative base alone")
            << QList<double>{-10} << 0.0 << qint64(-1000) << qint64(-120) << qint64(-1120);
        QTest::newRow("its VAT rounded as its opposite's")
            << QList<double>{-0.05} << 0.0 << qint64(-5) << qint64(-1) << qint64(-6);
        QTest::newRow("a negative exempt line")
            << QList<double>{10} << -4.0 << qint64(1000) << qint64(120) << qint64(720);
    }
    void negativeLinesKeepTheirSign()
    {
        QFETCH(QList<double>, gravadas);
        QFETCH(double, exenta);
        Dinero::Documento d;
        for (const double m : gravadas)
            QVERIFY(d.agregar(m, true, 12));
        if (exenta != 0)
            QVERIFY(d.agregar(exenta, false, 12));
        QTEST(d.baseCentimos(), "base");
        QTEST(d.ivaCentimos(), "iva");
        QTEST(d.totalCentimos(), "total");
        QCOMPARE(d.exentoCentimos(), qint64(std::llround(exenta * 100)));
    }

    // The printer's amount fields hold twelve digits of cents: a document of
    // 9.999.999.999,99 fits, one of 10.000.000.000,00 does not, whether its
    // exempt amount, its base, its VAT or only their total reaches it; a
    // negative document (a correction) by the same bounds.
    void printersAmountFields_data()
    {
        QTest::addColumn<qint64>("exento"); // cents
        QTest::addColumn<qint64>("base");   // cents, at 12 %
        QTest::addColumn<bool>("cabe");
        QTest::newRow("one cent below the limit") << qint64(999999999999) << qint64(0) << true;
        QTest::newRow("exactly the limit") << qint64(1000000000000) << qint64(0) << false;
        QTest::newRow("base and VAT one cent below")
            << qint64(0) << qint64(892857142856) << true; // VAT 107.142.857.143
        QTest::newRow("base and VAT exactly the limit")
            << qint64(0) << qint64(892857142857) << false;
        QTest::newRow("base and VAT that fit, their total not")
            << qint64(0) << qint64(900000000000) << false; // VAT 108.000.000.000
        QTest::newRow("exempt and base that fit, their total not")
            << qint64(600000000000) << qint64(400000000000) << false;
        QTest::newRow("a negative document one cent within")
            << qint64(-999999999999) << qint64(0) << true;
        QTest::newRow("a negative document at the limit")
            << qint64(-1000000000000) << qint64(0) << false;
        QTest::newRow("a negative base whose total is beyond")
            << qint64(0) << qint64(-900000000000) << false;
        QTest::newRow("a negative base whose total is within")
            << qint64(0) << qint64(-892857142856) << true;
    }
    void printersAmountFields()
    {
        QFETCH(qint64, exento);
        QFETCH(qint64, base);
        Dinero::Documento d;
        if (exento != 0)
            QVERIFY(d.agregarCentimos(exento, false, 0));
        if (base != 0)
            QVERIFY(d.agregarCentimos(base, true, 1200));
        QTEST(d.cabe(), "cabe");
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
