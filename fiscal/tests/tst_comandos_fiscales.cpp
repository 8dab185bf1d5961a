/*
 * Checks how amounts and texts become the fixed-width fields of the printer's commands, row by row
 * from data tables. An item is a rate mark, ten digits of cents, eight digits of thousandths of a
 * unit and the description; an amount alone is twelve digits of cents. The builders return an
 * optional that the tests turn into an empty string, so an empty expected value means the input
 * was refused.
 */
#include "ComandosFiscales.h"

#include <QTest>

// The item fields of the fiscal documents, and the text rule of the values
// sent to the printer.
class TstComandosFiscales : public QObject
{
    Q_OBJECT
private slots:
    void items_data()
    {
        QTest::addColumn<bool>("gravado");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("item"); // empty: does not fit
        // 0.50 is 50 cents, 0000000050, and 1 unit is 1000 thousandths, 00001000; the blank in
        // front marks the exempt item, where a taxed one has an exclamation mark.
        QTest::newRow("exempt half") << false << 0.5 << 1.0 << "GASA"
                                     << " 000000005000001000GASA";
        QTest::newRow("taxed") << true << 12.5 << 3.0 << "VACUNA RABIA"
                               << "!000000125000003000VACUNA RABIA";
        QTest::newRow("rounds up") << true << 9.999 << 1.0 << "X"
                                   << "!000000100000001000X";
        // 9.995 has no exact binary form, yet the half cent must go up to 1000 cents and not down
        // to 999.
        QTest::newRow("half away from zero") << true << 9.995 << 1.0 << "X"
                                             << "!000000100000001000X";
        QTest::newRow("a million") << true << 1000000.0 << 1.0 << "X"
                                   << "!010000000000001000X";
        QTest::newRow("widest price") << true << 99999999.99 << 1.0 << "X"
                                      << "!999999999900001000X";
        // 100000000.00 is 10000000000 cents, eleven digits for a field of ten, so the item is
        // refused rather than cut.
        QTest::newRow("price too wide") << true << 100000000.0 << 1.0 << "X"
                                        << "";
        QTest::newRow("twelve") << true << 1.0 << 12.0 << "X"
                                << "!000000010000012000X";
        QTest::newRow("two and a half") << true << 1.0 << 2.5 << "X"
                                        << "!000000010000002500X";
        QTest::newRow("9999") << true << 1.0 << 9999.0 << "X"
                              << "!000000010009999000X";
        QTest::newRow("three decimals") << true << 1.0 << 1.255 << "X"
                                        << "!000000010000001255X";
        // 100000 units are 100000000 thousandths, nine digits for a field of eight.
        QTest::newRow("quantity too wide") << true << 1.0 << 100000.0 << "X"
                                           << "";
        QTest::newRow("negative price") << true << -1.0 << 1.0 << "X"
                                        << "";
        QTest::newRow("negative quantity") << false << 1.0 << -1.0 << "X"
                                           << "";
        // Blanks at both ends and the double blank inside stay: the item builder does not tidy the
        // description.
        QTest::newRow("description as typed") << false << 1.0 << 1.0 << " Ñandú  ó "
                                              << " 000000010000001000 Ñandú  ó ";
    }
    void items()
    {
        QFETCH(bool, gravado);
        QFETCH(double, precio);
        QFETCH(double, cantidad);
        QFETCH(QString, descripcion);
        QFETCH(QString, item);
        QCOMPARE(ComandosFiscales::item(gravado, precio, cantidad, descripcion).value_or(QString()),
                 item);
    }

    void amounts_data()
    {
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("campo");
        QTest::newRow("small") << 0.5 << "000000000050";
        QTest::newRow("cents") << 4321.56 << "000000432156";
        QTest::newRow("large") << 1234567890.12 << "123456789012";
        // 1000000000000 cents need thirteen digits, one more than the field has.
        QTest::newRow("too wide") << 10000000000.0 << "";
    }
    void amounts()
    {
        QFETCH(double, monto);
        QTEST(ComandosFiscales::monto(monto).value_or(QString()), "campo");
    }

    void textRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("plain") << "Av 1, casa 2"
                               << "Av 1, casa 2";
        QTest::newRow("line break") << "Calle 1\nCasa 2"
                                    << "Calle 1 Casa 2";
        // The four characters between the letters give one blank, while the control characters of
        // the next row vanish without leaving one.
        QTest::newRow("run of breaks and tabs") << "A\r\n\t\nB"
                                                << "A B";
        QTest::newRow("other control characters")
            << QString("A") + QChar(7) + "B" + QChar(127) << "AB";
        QTest::newRow("blanks kept") << "  x  "
                                     << "  x  ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void textRule()
    {
        QFETCH(QString, typed);
        QTEST(ComandosFiscales::texto(typed), "sent");
    }
};

QTEST_GUILESS_MAIN(TstComandosFiscales)
#include "tst_comandos_fiscales.moc"
