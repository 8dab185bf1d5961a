/*
 * Checks the conversions between text and numbers, dates and code page 1252 bytes. Most checks are
 * tables: a method ending in _data lays out the rows, and Qt Test runs the method of the same name
 * once for each, which fetches the columns by name. Readers that can refuse a text return an
 * optional, so their tables carry a has column; others answer 0 when they find no number. The same
 * text appears in several tables on purpose, since the readers differ in how they take points,
 * units, exponents and empty boxes. No test depends on another or on a database.
 */
#include "Conversiones.h"
#include "Cp1252.h"

#include <QTest>
#include <cmath>

using namespace Conversiones;

class TstConversiones : public QObject
{
    Q_OBJECT
private slots:
    // The comma marks decimals and may appear once; points before it group digits by three. A
    // point with no comma is a decimal mark when it cannot be a group separator.
    void numero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "0,5" << true << 0.5;
        QTest::newRow("twelve and a half") << "12,5" << true << 12.5;
        QTest::newRow("thousands and decimals") << "1.234,56" << true << 1234.56;
        // Only one digit follows the point, and a group needs three, so this is 12.5 and not 125.
        QTest::newRow("typed point") << "12.5" << true << 12.5;
        // Two points cannot both mark decimals, and three digits follow each, so they group.
        QTest::newRow("several points group") << "1.234.567" << true << 1234567.0;
        QTest::newRow("currency format") << "Bs. 1.234,56" << true << 1234.56;
        // A text of several numbers is none of them.
        QTest::newRow("several commas") << "5,5,5" << false << 0.0;
        // Two commas are refused even where another convention would read 1234.56.
        QTest::newRow("several commas after the currency sign") << "Bs. 1,234,56" << false << 0.0;
        QTest::newRow("points that group nothing") << "5.5.5" << false << 0.0;
        // The comma leaves the point only the role of grouping, and the single digit 2 is no group
        // of three.
        QTest::newRow("points and a comma that group nothing") << "1.2,5" << false << 0.0;
        // Refused whole, neither 100 nor the leading 1; numeroBuscado is the reader that takes
        // exponents.
        QTest::newRow("an exponent") << "1e2" << false << 0.0;
        QTest::newRow("negative currency") << "Bs. -5,50" << true << -5.5;
        // The minus counts the same on either side of the currency sign.
        QTest::newRow("sign before currency") << "-Bs. 5,50" << true << -5.5;
        QTest::newRow("blanks around") << "  7 " << true << 7.0;
        QTest::newRow("below one") << "0,75" << true << 0.75;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("trailing letters") << "12kg" << false << 0.0;
    }
    void numero()
    {
        QFETCH(QString, text);
        QFETCH(bool, has);
        QFETCH(double, value);
        // The qualification is needed: inside the class, plain numero names this test slot and
        // hides the function, whatever the using directive brings in.
        auto n = Conversiones::numero(text);
        QCOMPARE(n.has_value(), has);
        // An empty optional must not be dereferenced, so value is compared only when there is a
        // number. QCOMPARE allows doubles a tiny relative difference, but against 0.0 nothing
        // except zero passes.
        if (has)
            QCOMPARE(*n, value);
    }

    // What a number box makes of what a clerk types: the number stored, or the refusal, told
    // with how to write it when the point may group thousands or mark decimals.
    void unaSolaLectura_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("told");   // empty: the window's own message
        // Marks the rows where the point is not in doubt: puntoDudoso must then be false and the
        // message the caller's own.
        const QString otro;
        // One to three digits before a single point and exactly three after it fit both readings,
        // 1500 and 1,5, so neither is stored.
        QTest::newRow("a point before three digits")
            << "1.500"
            << ""
            << "El número \"1.500\" puede leerse como 1500 o como 1,5: escriba 1500, sin punto de "
               "miles, o 1,5, con coma decimal";
        // A leading zero does not settle the doubt: the grouped reading would be 500.
        QTest::newRow("the same below one")
            << "0.500"
            << ""
            << "El número \"0.500\" puede leerse como 500 o como 0,5: escriba 500, sin punto de "
               "miles, o 0,5, con coma decimal";
        // The message quotes the text without its leading blank but with the currency sign; the
        // two suggestions keep the minus and drop the currency.
        QTest::newRow("the same with the sign and no zeros")
            << " Bs. -2.125"
            << ""
            << "El número \"Bs. -2.125\" puede leerse como -2125 o como -2,125: escriba -2125, sin "
               "punto de miles, o -2,125, con coma decimal";
        // The comma settles the matter: the point before it can only group, so three digits after
        // it raise no doubt.
        QTest::newRow("thousands and decimals") << "1.234,56"
                                                << "1234.56" << otro;
        QTest::newRow("two groups") << "1.234.567"
                                    << "1234567" << otro;
        QTest::newRow("decimal comma") << "12,5"
                                       << "12.5" << otro;
        QTest::newRow("a point before one digit") << "12.5"
                                                  << "12.5" << otro;
        QTest::newRow("a point before two digits") << "1.50"
                                                   << "1.5" << otro;
        // Grouped, this number would need another point after the 1, so the point can only mark
        // decimals.
        QTest::newRow("a point after four digits") << "1234.500"
                                                   << "1234.5" << otro;
        // Four digits after the point are no group either, which leaves 1.5.
        QTest::newRow("a point before four digits") << "1.5000"
                                                    << "1.5" << otro;
        QTest::newRow("below one") << "0,5"
                                   << "0.5" << otro;
        // Refused without being doubtful, so the clerk is told the window's own message.
        QTest::newRow("letters") << "abc"
                                 << "" << otro;
        QTest::newRow("several commas") << "5,5,5"
                                        << "" << otro;
    }
    void unaSolaLectura()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, told);
        const std::optional<double> n = Conversiones::numero(text);
        // Comparing as text covers both outcomes in one column: a refusal is the empty text, and
        // 1.50 is stored as 1.5 because textoSql drops needless zeros.
        QCOMPARE(n ? textoSql(*n) : QString(), stored);
        QCOMPARE(puntoDudoso(text), !told.isEmpty());
        const QString propio = QStringLiteral("El monto indicado no es válido");
        // The caller's message comes back for accepted texts such as 12,5 too, so motivoNumero
        // does not tell whether a number was read; that has to be known from numero first.
        QCOMPARE(motivoNumero(text, propio), told.isEmpty() ? propio : told);
        if (!told.isEmpty()) {
            // The number at the start of a text is not guessed either.
            QCOMPARE(Conversiones::numeroInicial(text + QStringLiteral(" kg")), 0.0);
            // The limit of 1e9 lies far above 1500 and 500, so size is not what refuses those two.
            QVERIFY(!Conversiones::cantidadEscrita(text, 1e9));
        }
    }

    // Reads the number a text starts with and ignores what follows. A result of 0 may be a typed
    // zero or no number at all; the caller cannot tell them apart.
    void numeroInicial_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("number and unit") << " 12,5 kg" << 12.5;
        QTest::newRow("digit then letter") << "3a" << 3.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("negative") << "-2" << -2.0;
        // Grouping works as in numero, with the word after the amount left out.
        QTest::newRow("grouped amount") << "1.234,56 total" << 1234.56;
        // The digits and separators at the start are taken as one piece: it is not cut back to
        // 1,234 when the second comma spoils it.
        QTest::newRow("several commas: no number") << "1,234,5 kg" << 0.0;
        QTest::newRow("comma first") << ",5" << 0.5;
        QTest::newRow("empty") << "" << 0.0;
        // The currency sign is not skipped here, though numero accepts it, so the text starts with
        // no number.
        QTest::newRow("currency sign first") << "Bs. 5" << 0.0;
    }
    void numeroInicial()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Conversiones::numeroInicial(text), value);
    }

    // Point and comma are both decimal marks here and nothing groups, so a point before three
    // digits is never in doubt.
    void numeroAlInicio_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "7.5" << 7.5;
        QTest::newRow("comma") << "7,5" << 7.5;
        QTest::newRow("number and unit") << "12 mg" << 12.0;
        // The point is taken as the decimal mark and reading ends at the comma, giving 1.234;
        // numeroInicial reads such a text as grouped thousands.
        QTest::newRow("no groups: stops at the second separator") << "1.234,5" << 1.234;
        QTest::newRow("blanks before") << "   3,25" << 3.25;
        QTest::newRow("negative") << "-2,5" << -2.5;
        QTest::newRow("plus sign") << "+4" << 4.0;
        QTest::newRow("separator first") << ",5" << 0.5;
        // A separator with no digits after it adds nothing and does not spoil the number before
        // it.
        QTest::newRow("trailing separator") << "8," << 8.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("letter first") << "x12" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("a shown value reads back") << "0,19" << 0.19;
    }
    void numeroAlInicio()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Conversiones::numeroAlInicio(text), value);
    }

    // The strictest of these readers: apart from blanks at the ends, the whole text must be one
    // number with at most one comma.
    void decimalComa_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "4,5" << true << 4.5;
        QTest::newRow("whole") << "12" << true << 12.0;
        QTest::newRow("blanks at both ends") << " 0,75 " << true << 0.75;
        QTest::newRow("negative") << "-2,5" << true << -2.5;
        QTest::newRow("unit after") << "12 kg" << false << 0.0;
        // A point is refused outright, neither read as 4.5 nor dropped to make 45.
        QTest::newRow("point is not a decimal comma") << "4.5" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void decimalComa()
    {
        QFETCH(QString, text);
        QFETCH(bool, has);
        QFETCH(double, value);
        auto n = Conversiones::decimalComa(text);
        QCOMPARE(n.has_value(), has);
        if (has)
            QCOMPARE(*n, value);
    }

    // Empty and letters count as a weight of 0, while a number followed by a unit is refused. A
    // value of 0 therefore does not prove that a zero was typed.
    void pesoConsulta_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has");
        QTest::addColumn<double>("value");
        QTest::newRow("typed point") << "4.5" << true << 4.5;
        QTest::newRow("comma") << "4,5" << true << 4.5;
        QTest::newRow("below one") << "0,75" << true << 0.75;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("letters") << "abc" << true << 0.0;
        // The decimals of a negative are cut toward zero: -2,5 gives -2, not -3. A positive such
        // as 4,5 keeps its decimals.
        QTest::newRow("negative keeps its whole part") << "-2,5" << true << -2.0;
        QTest::newRow("whole") << "12" << true << 12.0;
        QTest::newRow("weight and unit") << "12 kg" << false << 0.0;
    }
    void pesoConsulta()
    {
        QFETCH(QString, text);
        QFETCH(bool, has);
        QFETCH(double, value);
        auto n = Conversiones::pesoConsulta(text);
        QCOMPARE(n.has_value(), has);
        if (has)
            QCOMPARE(*n, value);
    }

    // A quantity of a registry box: as typed, or refused.
    void cantidadEscrita_data()
    {
        // An empty box is the quantity 0 here, whereas numero gives no value for it. One unit may
        // follow the number, but no further digits.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "12,5" << true << 12.5;
        QTest::newRow("typed point") << "4.5" << true << 4.5;
        QTest::newRow("with its unit") << "5,2 kg" << true << 5.2;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("blanks") << "  " << true << 0.0;
        QTest::newRow("top of the column") << "9999999,999" << true << 9999999.999;
        QTest::newRow("negative") << "-2,5" << false << 0.0;
        // The minus alone does not refuse the text; the value must come back as a plain zero,
        // without the sign a double can keep.
        QTest::newRow("negative zero is zero") << "-0" << true << 0.0;
        QTest::newRow("exponent") << "-1e308" << false << 0.0;
        QTest::newRow("positive exponent") << "1e3" << false << 0.0;
        // Reading only the leading 5 would silently lose the 3, so the whole text is refused.
        QTest::newRow("digits after the unit") << "5 kg 3" << false << 0.0;
        QTest::newRow("no number") << "abc" << false << 0.0;
        QTest::newRow("beyond the column") << "10000000" << false << 0.0;
    }
    void cantidadEscrita()
    {
        QFETCH(QString, text);
        QFETCH(bool, has);
        QFETCH(double, value);
        // The limit itself is allowed: 9999999,999 passes and 10000000 does not.
        const auto n = Conversiones::cantidadEscrita(text, 9999999.999);
        QCOMPARE(n.has_value(), has);
        if (has) {
            QCOMPARE(*n, value);
            // QCOMPARE takes -0.0 and 0.0 as equal, so the sign has to be checked on its own.
            QVERIFY(!std::signbit(*n));
        }
    }

    // A lenient reader: blanks, tabs and line feeds inside the number are skipped, reading stops
    // at the first character that does not fit, and a text without a number is 0.
    void numeroBuscado_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "2" << true << 2.0;
        QTest::newRow("blank inside") << " 1 2" << true << 12.0;
        QTest::newRow("tab inside") << "1\t2" << true << 12.0;
        QTest::newRow("line feed inside") << "1\n2" << true << 12.0;
        // Hexadecimal C is 12.
        QTest::newRow("hexadecimal") << "&HC" << true << 12.0;
        // Octal 14 is 1 × 8 + 4 = 12.
        QTest::newRow("octal") << "&O14" << true << 12.0;
        QTest::newRow("exponent") << "1.2E1" << true << 12.0;
        // D introduces an exponent just as E does: 12 × 10 to the power 0 is 12.
        QTest::newRow("exponent D") << "12D0" << true << 12.0;
        QTest::newRow("point decimals") << "2.5" << true << 2.5;
        QTest::newRow("comma decimals") << "2,5" << true << 2.5;
        QTest::newRow("sign") << "-3" << true << -3.0;
        QTest::newRow("stops at a letter") << "7x8" << true << 7.0;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("letters") << "abc" << true << 0.0;
        // A double ends near 1.8 × 10 to the power 308. This is the one row of the table without a
        // value.
        QTest::newRow("beyond a double") << "9E999" << false << 0.0;
    }
    void numeroBuscado()
    {
        QFETCH(QString, text);
        QFETCH(bool, has);
        QFETCH(double, value);
        auto n = Conversiones::numeroBuscado(text);
        QCOMPARE(n.has_value(), has);
        if (has)
            QCOMPARE(*n, value);
    }

    // Accepts digits alone, with blanks at the ends and leading zeros allowed, from 1 to
    // 2147483647.
    void numeroDocumento_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("numero"); // -1: none
        QTest::newRow("plain") << "5" << 5;
        QTest::newRow("blanks and zeros") << " 00123 " << 123;
        QTest::newRow("largest INT") << "2147483647" << 2147483647;
        QTest::newRow("beyond INT") << "2147483648" << -1;
        // This is 2 to the power 32 plus 123. Cut to 32 bits it would become 123 and name another
        // document, so the range must be checked before narrowing.
        QTest::newRow("beyond 32 bits") << "4294967419" << -1;
        // Too long even for a 64-bit integer, so the reading itself has to notice the overflow.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << -1;
        QTest::newRow("trailing letters") << "5abc" << -1;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("zeros") << " 000 " << -1;
        QTest::newRow("negative") << "-3" << -1;
        QTest::newRow("sign") << "+3" << -1;
        QTest::newRow("decimal") << "12,5" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("inner blank") << "1 2" << -1;
    }
    void numeroDocumento()
    {
        QFETCH(QString, texto);
        QFETCH(int, numero);
        // No document is numbered 0: "0" names none, as letters do.
        QCOMPARE(Conversiones::numeroDocumento(texto).value_or(-1), numero);
    }

    // Takes the whole number at the start of a text, or 0 when the text starts with none.
    void enteroInicial()
    {
        // The decimals are cut, not rounded: 12,7 gives 12 and not 13.
        QCOMPARE(Conversiones::enteroInicial("12,7"), 12);
        // 40000 is above 32767, the top of a 16-bit integer, so the result needs a wider one.
        QCOMPARE(Conversiones::enteroInicial(" 40000 perros"), 40000);
        QCOMPARE(Conversiones::enteroInicial("x1"), 0);
    }

    // An exact half goes to the neighbour whose last digit is even, so halves do not all push a
    // sum upwards.
    void redondeo_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("half down to even") << 2.5 << 0 << 2.0;
        QTest::newRow("half up to even") << 3.5 << 0 << 4.0;
        QTest::newRow("negative half") << -2.5 << 0 << -2.0;
        QTest::newRow("not a half") << 2.51 << 0 << 3.0;
        // The double nearest to 2.675 lies slightly below it, so rounding its exact binary value
        // would give 2.67. The expected 2.68 holds only if the half is judged on the decimal
        // number as written.
        QTest::newRow("cents half even") << 2.675 << 2 << 2.68;
        // The 6 is already even, so this half goes down to 2.66.
        QTest::newRow("cents half even down") << 2.665 << 2 << 2.66;
        QTest::newRow("vat 12.5") << 12.5 << 0 << 12.0;
    }
    void redondeo()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        QCOMPARE(redondeoPar(value, decimals), expected);
    }

    // One value goes through four writers: moneda with currency sign, grouping and two decimals;
    // fijo with two decimals and no grouping; general with a comma and the decimals it has;
    // textoSql the same with a point.
    void formatos_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("generalText");
        QTest::addColumn<QString>("sql");
        QTest::newRow("zero") << 0.0 << "Bs. 0,00"
                              << "0,00"
                              << "0"
                              << "0";
        QTest::newRow("half") << 12.5 << "Bs. 12,50"
                              << "12,50"
                              << "12,5"
                              << "12.5";
        QTest::newRow("thousands") << 1234567.891 << "Bs. 1.234.567,89"
                                   << "1234567,89"
                                   << "1234567,891"
                                   << "1234567.891";
        // The minus goes after the currency sign, a form that numero reads back.
        QTest::newRow("negative") << -5.5 << "Bs. -5,50"
                                  << "-5,50"
                                  << "-5,5"
                                  << "-5.5";
        // At two decimals this rounds to zero, and the minus must go with it, or the amount would
        // show as -0,00. The writers that do not round keep both the sign and the value.
        QTest::newRow("tiny negative is zero") << -0.001 << "Bs. 0,00"
                                               << "0,00"
                                               << "-0,001"
                                               << "-0.001";
        QTest::newRow("below one") << 0.75 << "Bs. 0,75"
                                   << "0,75"
                                   << "0,75"
                                   << "0.75";
    }
    void formatos()
    {
        QFETCH(double, value);
        QFETCH(QString, currency);
        QFETCH(QString, fixed);
        QFETCH(QString, generalText);
        QFETCH(QString, sql);
        QCOMPARE(moneda(value), currency);
        QCOMPARE(fijo(value), fixed);
        QCOMPARE(general(value), generalText);
        QCOMPARE(textoSql(value), sql);
        // What the currency format writes reads back as the same amount.
        QCOMPARE(*Conversiones::numero(moneda(value)),
                 redondeoPar(value, 2) == 0 ? 0.0 : redondeoPar(value, 2));
    }

    // Every byte of 0x80 to 0x9F, where the code page departs from Latin-1:
    // the character it stands for (none for the five undefined bytes).
    void codePageHighRange_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("character"); // 0: undefined
        const int page[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
        // Entry i belongs to byte 0x80 + i, so the position in the array matters; each row is
        // named after its byte in hexadecimal.
        for (int i = 0; i < 32; ++i)
            QTest::addRow("0x%X", 0x80 + i) << 0x80 + i << page[i];
    }
    void codePageHighRange()
    {
        QFETCH(int, byte);
        QFETCH(int, character);
        // Where char is signed these bytes become negative numbers, but the eight bits stay the
        // same.
        const QByteArray b(1, char(byte));
        if (character) {
            QCOMPARE(Cp1252::decode(b), QString(QChar(character)));
            QCOMPARE(Cp1252::encode(QString(QChar(character))), b);
        } else {
            // Only decoding is checked here: the question mark no longer tells which byte it came
            // from, so there is no way back.
            QCOMPARE(Cp1252::decode(b), QString("?"));
        }
        // The control character of the same number is not in the code page.
        QCOMPARE(Cp1252::encode(QString(QChar(byte))), QByteArray("?"));
    }

    void fechas()
    {
        const QDate d(2008, 1, 23);
        QCOMPARE(fechaSql(d), QString("2008-01-23"));
        QCOMPARE(fechaStaging(d), QString("23-01-2008"));
        QCOMPARE(fechaBarras(d), QString("23/01/2008"));
        // Year first or day first, dashes or slashes, and a month of one digit all read as the
        // same day. As 23 cannot be a month, swapping day and month would show.
        for (const QString &t :
             {fechaSql(d), fechaStaging(d), fechaBarras(d), QString("23/1/2008")})
            QCOMPARE(leerFecha(t), d);
        // An impossible day gives an invalid date; it is not carried over into March.
        QVERIFY(!leerFecha("31/02/2008").isValid());
        QVERIFY(!leerFecha("ayer").isValid());
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include that follows is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstConversiones)
#include "tst_conversiones.moc"
