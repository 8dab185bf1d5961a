/*
 * Reads typed text into numbers and dates and writes them back as text, with no state but constant
 * patterns. numero() and the numeroInicial() family cut out a run of characters in their own ways
 * and hand it to readRun(), which holds the rules on points and commas. numeroAlInicio(),
 * decimalComa() and numeroBuscado() have rules of their own, and pesoConsulta() combines the first
 * two. On the way out, moneda() and fijo() share grouped(), while textoSql() rests on general().
 */
#include "Conversiones.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Conversiones {

namespace {

// The sign in front of a run taken off; whether it was a minus.
bool quitarSigno(QString &s)
{
    bool negative = false;
    // U+2212 is the typographic minus, which pasted text may hold in place of the hyphen.
    if (s.startsWith('-') || s.startsWith(QChar(0x2212))) {
        negative = true;
        s.remove(0, 1);
    } else if (s.startsWith('+')) {
        s.remove(0, 1);
    }
    s = s.trimmed();
    return negative;
}

// A run without its sign that is one to three digits, one point and exactly
// three digits (a longer whole part groups nothing):
// a thousands point or a decimal point, and nothing tells which.
bool dudoso(const QString &s)
{
    // "1.500" and "0.500" fit; "1234.500" does not, nor does "1.50". The sign must be off already,
    // or "-1.500" would slip through.
    static const QRegularExpression forma(QStringLiteral(R"(^[0-9]{1,3}\.[0-9]{3}$)"));
    return forma.match(s).hasMatch();
}

// The text as numero reads it: the currency sign and every blank gone.
QString sinMoneda(const QString &text)
{
    QString s = text.trimmed();
    if (s.startsWith(simboloMoneda))
        s = s.mid(simboloMoneda.size()).trimmed();
    // "-Bs. 5,00" as well as "Bs. -5,00".
    if (s.startsWith('-') && s.mid(1).trimmed().startsWith(simboloMoneda))
        s = '-' + s.mid(1).trimmed().mid(simboloMoneda.size()).trimmed();
    s.remove(' ');
    return s;
}

// Reads a run of digits, points and commas with a sign in front.
std::optional<double> readRun(QString s)
{
    // The sign goes first because dudoso() and the size check on the first group expect digits at
    // the start.
    const bool negative = quitarSigno(s);
    if (s.isEmpty() || dudoso(s))
        return std::nullopt;
    const int commas = s.count(',');
    const int points = s.count('.');
    // One number only: at most one decimal comma, and points that group the
    // thousands as a shown amount does ("1.234.567", "1.234,5"). "5,5,5" or
    // "1.2.3" is no number, never another one.
    auto agrupado = [](const QString &entero) {
        // "1.234.567" splits into 1, 234 and 567 and passes; "1234.567" fails on its first group
        // and "1.23.456" on its second.
        const QStringList grupos = entero.split('.');
        if (grupos.first().isEmpty() || grupos.first().size() > 3)
            return false;
        return std::all_of(grupos.begin() + 1, grupos.end(),
                           [](const QString &g) { return g.size() == 3; });
    };
    if (commas > 1)
        return std::nullopt;
    if (commas == 1) {
        const int coma = int(s.indexOf(','));
        QString intPart = s.left(coma);
        if (points > 0) {
            if (!agrupado(intPart))
                return std::nullopt;
            intPart.remove('.');
        }
        s = intPart + '.' + s.mid(coma + 1);
    } else if (points > 1) {
        // A single point without a comma skips this branch and stays as the decimal point: "12.5"
        // is 12.5, and "1234.500" is 1234.5.
        if (!agrupado(s))
            return std::nullopt;
        s.remove('.');
    }
    if (s == QLatin1String(".") || s.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = s.toDouble(&ok);
    if (!ok) {
        // "5." or ".5" are numbers as typed.
        if (s.endsWith('.'))
            v = s.chopped(1).toDouble(&ok);
    }
    if (!ok)
        return std::nullopt;
    return negative ? -v : v;
}

} // namespace

std::optional<double> numero(const QString &text)
{
    const QString s = sinMoneda(text);
    // Asks for at least one digit and lets nothing but digits, points and commas follow the sign,
    // so "12 kg" is refused here while numeroInicial() reads 12 from it.
    static const QRegularExpression whole(QStringLiteral(R"(^[-+−]?[0-9.,]*[0-9][0-9.,]*$)"));
    if (!whole.match(s).hasMatch())
        return std::nullopt;
    return readRun(s);
}

bool puntoDudoso(const QString &text)
{
    QString s = sinMoneda(text);
    quitarSigno(s);
    return dudoso(s);
}

QString motivoNumero(const QString &text, const QString &mensaje)
{
    if (!puntoDudoso(text))
        return mensaje;
    // Both readings written as nothing can misread them: "1500" and "1,5".
    QString s = sinMoneda(text);
    const QString signo = quitarSigno(s) ? QStringLiteral("-") : QString();
    QString miles = s;
    miles.remove('.');
    // One digit is always left: "0.500" gives "500", and "0.000" gives "0".
    while (miles.size() > 1 && miles.startsWith('0'))
        miles.remove(0, 1);
    QString decimales = s;
    decimales.replace('.', ',');
    // The comma stops this loop, so zeros of the whole part survive: "10.000" becomes "10,000",
    // then "10," and at last "10".
    while (decimales.endsWith('0'))
        decimales.chop(1);
    if (decimales.endsWith(','))
        decimales.chop(1);
    return QStringLiteral("El número \"%1\" puede leerse como %2 o como %3: escriba %2, sin punto "
                          "de miles, o %3, con coma decimal")
        .arg(text.trimmed(), signo + miles, signo + decimales);
}

double numeroInicial(const QString &text)
{
    return numeroInicialSiHay(text).value_or(0.0);
}

std::optional<double> numeroInicialSiHay(const QString &text)
{
    // The run has to end in a digit, which leaves closing punctuation out: "5, caja" gives "5".
    // The group is optional, so the pattern matches even without a number and an empty capture is
    // the sign of that.
    static const QRegularExpression lead(QStringLiteral(R"(^\s*([-+]?\s*[0-9.,]*[0-9])?)"));
    static const QRegularExpression leadPoint(QStringLiteral(R"(^\s*([-+]?\s*[.,][0-9]+))"));
    auto m = lead.match(text);
    QString run = m.captured(1);
    if (run.isEmpty()) {
        auto p = leadPoint.match(text);
        run = p.captured(1);
    }
    if (run.isEmpty())
        return std::nullopt;
    run.remove(' ');
    return readRun(run);
}

std::optional<double> cantidadEscrita(const QString &text, double maximo)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    // Used only to find where the number ends, with one closing separator counted in; the value
    // itself comes from numeroInicialSiHay().
    static const QRegularExpression lead(
        QStringLiteral(R"(^\s*[-+]?\s*(?:[0-9.,]*[0-9]|[.,][0-9]+)[.,]?)"));
    const auto m = lead.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString rest = text.mid(m.capturedEnd());
    // Digits further on make the quantity unclear: "5,2 kg" leaves " kg" and passes, but "5 m2"
    // leaves " m2" and is refused.
    if (std::any_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const std::optional<double> v = numeroInicialSiHay(text);
    // `maximo` itself is accepted. A doubtful point such as "1.500 kg" ends here as well, because
    // readRun() gave no value.
    if (!v || !std::isfinite(*v) || *v < 0 || *v > maximo)
        return std::nullopt;
    return *v == 0 ? 0.0 : *v; // never a negative zero
}

qint64 enteroInicial(const QString &text)
{
    // The sign must touch the digits, so "- 5" gives 0. So does a number too long for 64 bits, as
    // toLongLong() returns 0 on overflow.
    static const QRegularExpression lead(QStringLiteral(R"(^\s*([-+]?[0-9]+))"));
    auto m = lead.match(text);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toLongLong();
}

std::optional<int> numeroDocumento(const QString &text)
{
    // Leading zeros stay outside the ten captured digits, so padding of any length is accepted.
    // Ten digits fit a qint64, which lets the range test below see the true value before it is
    // narrowed to int.
    static const QRegularExpression digitos(QStringLiteral(R"(^\s*0*([0-9]{1,10})\s*$)"));
    const auto m = digitos.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 n = m.captured(1).toLongLong();
    if (n < 1 || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return int(n);
}

double numeroAlInicio(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    // The bound is tested before the character, so the loops that use it stop at the end of the
    // text.
    auto blank = [&](int k) { return k < n && (text[k] == ' ' || text[k] == '\t'); };
    while (blank(i))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
        while (blank(i))
            ++i;
    }
    QString run;
    bool separator = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9') {
            run += c;
            // Tracked apart from `run`, since a lone "," puts a point into `run` without making a
            // number.
            digits = true;
        } else if ((c == '.' || c == ',') && !separator) {
            // Both separators are stored as a point, and a second one ends the reading: "1.234,5"
            // leaves "1.234".
            run += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    if (run.endsWith('.'))
        run.chop(1);
    if (run.startsWith('.'))
        run.prepend('0');
    const double v = run.toDouble();
    return negative ? -v : v;
}

std::optional<double> decimalComa(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral(R"(^[-+]?([0-9]+(,[0-9]*)?|,[0-9]+)$)"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    QString s = t;
    // The pattern admits no point and at most one comma, so this yields at most one decimal point.
    s.replace(',', '.');
    if (s.endsWith('.'))
        s.chop(1);
    if (s.startsWith('+'))
        s.remove(0, 1);
    bool ok = false;
    // A zero is put before a bare point: "-,5" has become "-.5" and is read as "-0.5".
    const double v = s.startsWith('.') || s.startsWith(QLatin1String("-."))
                         ? QString(s).insert(s.indexOf('.'), '0').toDouble(&ok)
                         : s.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> pesoConsulta(const QString &text)
{
    QString s = text;
    s.replace('.', ',');
    const double inicio = numeroAlInicio(s);
    // "4.5" becomes "4,5", starts with 4.5 and is read whole. "12 kg" starts with 12 but fails as
    // a whole, so it has no value. Zero and negative starts skip that check: "0 kg" gives 0.
    if (inicio > 0)
        return decimalComa(s);
    return std::trunc(inicio);
}

std::optional<double> numeroBuscado(const QString &text)
{
    QString s;
    for (const QChar c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            s += c;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const bool hex = s[1].toUpper() == 'H';
        double v = 0;
        // Adds one digit at a time in a double, so long codes do not overflow an integer: "&H1F"
        // is 1 * 16 + 15 = 31. A digit outside the base ends the reading, so "&O18" gives 1.
        for (int i = 2; i < s.size(); ++i) {
            bool ok = false;
            const int d = QString(s[i]).toInt(&ok, hex ? 16 : 8);
            if (!ok)
                break;
            v = v * (hex ? 16 : 8) + d;
        }
        return v;
    }
    static const QRegularExpression lead(
        QStringLiteral(R"(^[-+]?([0-9]*)([.,]([0-9]*))?([EeDd][-+]?[0-9]+)?)"));
    const auto m = lead.match(s);
    QString run = m.captured(0);
    // Needed because the pattern also matches a lone sign, a lone point or a bare exponent such as
    // "E5".
    if (m.captured(1).isEmpty() && m.captured(3).isEmpty())
        return 0.0; // no digits: no number
    run.replace(',', '.');
    run.replace('D', 'E');
    run.replace('d', 'E');
    bool ok = false;
    const double v = run.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double redondeoPar(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Work on the shortest decimal text of the value, so that 2.675 counts
    // as the 2.675 that was typed, not as the double just below it.
    const double scaled = std::stod(QString::number(value * scale, 'g', 15).toStdString());
    return std::nearbyint(scaled) / scale; // the default rounding mode is half to even
}

int enteroPar(double value)
{
    // The rounded value has to fit an int, as the cast is undefined beyond its range. 2.5 gives 2
    // and 3.5 gives 4.
    return int(redondeoPar(value, 0));
}

static QString grouped(double value, int decimals, bool groups)
{
    const bool negative = value < 0 && redondeoPar(std::fabs(value), decimals) != 0.0;
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString intPart = digits.section('.', 0, 0);
    QString frac = digits.section('.', 1);
    if (groups)
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, '.');
    QString out = frac.isEmpty() ? intPart : intPart + ',' + frac;
    return negative ? '-' + out : out;
}

QString moneda(double value)
{
    return simboloMoneda + ' ' + grouped(value, 2, true);
}

QString fijo(double value)
{
    return grouped(value, 2, false);
}

QString general(double value)
{
    QString s = QString::number(value, 'g', 15);
    // The 'g' format turns to an exponent for very small or very large values; they are written
    // again with ten decimals, so 0.00001 goes from "1e-05" to "0.0000100000" and ends as
    // "0,00001".
    if (s.contains('e'))
        s = QString::number(value, 'f', 10);
    // Without this test the zeros of a whole number would go too, and "100" would become "1".
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    // A tiny negative value loses all its decimals above and would leave a bare "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace('.', ',');
}

QString textoSql(double value)
{
    // Not meant to be read back by numero(): 1.125 is written "1.125", which that function refuses
    // as doubtful.
    return general(value).replace(',', '.');
}

QString fechaSql(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}
QString fechaStaging(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}
QString fechaBarras(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate leerFecha(const QString &text)
{
    const QString t = text.trimmed();
    // The first form that fits wins. All but the first put the day before the month, so
    // "03/04/2024" is 3 April and "04/13/2024" fits none.
    for (const char *f : {"yyyy-MM-dd", "dd-MM-yyyy", "dd/MM/yyyy", "d/M/yyyy", "d-M-yyyy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return QDate();
}

} // namespace Conversiones
