/*
 * Turns text into barcode element widths and draws them. Each encoder leaves its result in the
 * shared patron, one digit per element, and returns it; DrawBarcode picks an encoder by name and
 * then walks patron. Code 39, Codabar and 2/5 start from narrow/wide tables that anchos turns into
 * digits, while the table of Code 128 holds digits already. An even position in patron is a bar
 * and an odd one a space, so whatever is added must keep that alternation.
 */
#include "AllCodes.h"

#include "SuperficieDibujo.h"

#include <QHash>
#include <QStringList>

#include <initializer_list>

namespace AllCodes {

namespace {

// Shared by the encoders, so a reference taken from BarPattern changes its content with the next
// encoding.
QString patron;

// Narrow (n) and wide (w) elements written out with the symbology's widths.
QString anchos(const char *nw, char ancho)
{
    QString out;
    // Only 'w' takes the width ancho: "nwn" gives "121" with '2' and "131" with '3'.
    for (const char *c = nw; *c; ++c)
        out += QLatin1Char(*c == 'w' ? ancho : '1');
    return out;
}

// A symbol's bars and spaces, narrow (n) and wide (w).
struct Simbolo
{
    char c;
    const char *nw;
};

// The symbols by character, each as its widths (a wide one twice a narrow one).
QHash<QChar, QString> porCaracter(std::initializer_list<Simbolo> simbolos)
{
    QHash<QChar, QString> h;
    for (const Simbolo &d : simbolos)
        h.insert(QLatin1Char(d.c), anchos(d.nw, '2'));
    return h;
}

const QHash<QChar, QString> &tablaCode39()
{
    static const QHash<QChar, QString> t = porCaracter({
        {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"},
        {'4', "nnnwwnnnw"}, {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"},
        {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"}, {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"},
        {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"}, {'F', "nnwnwwnnn"},
        {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
        {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"},
        {'O', "wnnnwnnwn"}, {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"},
        {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"}, {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"},
        {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"}, {'Z', "nwwnwnnnn"},
        {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'*', "nwnnwnwnn"},
        {'$', "nwnwnwnnn"}, {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"},
    });
    return t;
}

const QHash<QChar, QString> &tablaCodabar()
{
    static const QHash<QChar, QString> t = porCaracter({
        {'0', "nnnnnww"}, {'1', "nnnnwwn"}, {'2', "nnnwnnw"}, {'3', "wwnnnnn"}, {'4', "nnwnnwn"},
        {'5', "wnnnnwn"}, {'6', "nwnnnnw"}, {'7', "nwnnwnn"}, {'8', "nwwnnnn"}, {'9', "wnnwnnn"},
        {'-', "nnnwwnn"}, {'$', "nnwwnnn"}, {':', "wnnnwnw"}, {'/', "wnwnnnw"}, {'.', "wnwnwnn"},
        {'+', "nnwnwnw"}, {'A', "nnwwnwn"}, {'B', "nwnwnnw"}, {'C', "nnnwnww"}, {'D', "nnnwwwn"},
    });
    return t;
}

// The 107 symbols of Code 128, by value.
const QStringList &tablaCode128()
{
    static const QStringList t =
        QStringLiteral(
            "212222 222122 222221 121223 121322 131222 122213 122312 132212 221213 221312 231212 "
            "112232 122132 122231 113222 123122 123221 223211 221132 221231 213212 223112 312131 "
            "311222 321122 321221 312212 322112 322211 212123 212321 232121 111323 131123 131321 "
            "112313 132113 132311 211313 231113 231311 112133 112331 132131 113123 113321 133121 "
            "313121 211331 231131 213113 213311 213131 311123 311321 331121 312113 312311 332111 "
            "314111 221411 431111 111224 111422 121124 121421 141122 141221 112214 112412 122114 "
            "122411 142112 142211 241211 221114 413111 241112 134111 111242 121142 121241 114212 "
            "124112 124211 411212 421112 421211 212141 214121 412121 111143 111341 131141 114113 "
            "114311 411113 411311 113141 114131 311141 411131 211412 211214 211232 2331112")
            .split(QLatin1Char(' '));
    return t;
}

const char *const code25[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                              "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

// Puts extremo at both ends and a narrow gap after each symbol but the last. The symbols have 9 or
// 7 elements, both odd, so the gap brings the next symbol back to an even position, where a bar
// belongs. Codabar "7" gives 1122121, 1, 1211211, 1, 1122121 in one string.
QString conPausas(const QHash<QChar, QString> &tabla, const QString &extremo, const QString &texto)
{
    QString out = extremo + QLatin1Char('1');
    for (const QChar c : texto) {
        const auto it = tabla.constFind(c);
        // An unknown character is dropped together with its gap, which keeps bars and spaces
        // alternating.
        if (it != tabla.constEnd())
            out += *it + QLatin1Char('1');
    }
    return out + extremo;
}

} // namespace

const QString &BarPattern()
{
    return patron;
}

// The table has capitals only: a lower-case letter passed here directly is left out, which is why
// DrawBarcode upper-cases first.
QString EncodeCode39(const QString &texto)
{
    patron = conPausas(tablaCode39(), tablaCode39().value(QLatin1Char('*')), texto);
    return patron;
}

QString EncodeCodabar(const QString &texto)
{
    patron = conPausas(tablaCodabar(), tablaCodabar().value(QLatin1Char('A')), texto);
    return patron;
}

QString EncodeCode128(const QString &texto)
{
    const QStringList &t = tablaCode128();
    QString out = t[104]; // Start B
    int suma = 104, n = 0;
    for (const QChar c : texto) {
        // The symbol's value is the character code less 32: a space is 0, "A" (65) is 33 and "~"
        // is 94.
        const int valor = int(c.unicode()) - 32;
        if (valor < 0 || valor > 94)
            continue; // only space to "~" are characters of code set B
        // Counts encoded characters only, so a skipped one does not shift the weights in the check
        // value.
        ++n;
        out += t[valor];
        suma += valor * n;
    }
    // For "A" the sum is 104 + 33 × 1 = 137, and 137 % 103 = 34 picks the check symbol. The stop,
    // t[106], has seven elements, so the pattern ends on a bar.
    patron = out + t[suma % 103] + t[106];
    return patron;
}

QString EncodeCode25(const QString &texto)
{
    // Cleared first, so that the early returns leave an empty pattern and not the one before.
    patron.clear();
    if (texto.size() % 2 != 0 || texto.size() > 20)
        return patron;
    // Accepting only 0 to 9 keeps digitValue() within the ten entries of code25.
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return patron;
    QString out = QStringLiteral("1111");
    for (int i = 0; i < texto.size(); i += 2) {
        // The first digit of a pair sets the bars, the second the spaces: "12" gives 31113 and
        // 13113, interleaved as 3113111133.
        const QString barras = anchos(code25[texto[i].digitValue()], '3');
        const QString espacios = anchos(code25[texto[i + 1].digitValue()], '3');
        for (int k = 0; k < 5; ++k) {
            out += barras[k];
            out += espacios[k];
        }
    }
    patron = out + QStringLiteral("311");
    return patron;
}

bool DrawBarcode(const QString &simbologia, QString &texto, SuperficieDibujo &destino, int unidad,
                 double alto, double x, double y)
{
    if (simbologia == QLatin1String("39")) {
        texto = texto.toUpper();
        EncodeCode39(texto);
    } else if (simbologia == QLatin1String("128")) {
        EncodeCode128(texto);
    } else if (simbologia == QLatin1String("2/5")) {
        // A zero in front keeps the number's value; one behind would make it another.
        if (texto.size() % 2 != 0)
            texto.prepend(QLatin1Char('0'));
        EncodeCode25(texto);
    } else if (simbologia == QLatin1String("Codabar")) {
        texto = texto.toUpper();
        EncodeCodabar(texto);
    } else {
        // An unknown name must not leave the previous pattern to be drawn.
        patron.clear();
    }
    if (patron.isEmpty())
        return false;

    double pos = x;
    for (int i = 0; i < patron.size(); ++i) {
        // With unidad 2, the digits 1 and 2 make a bar 2 wide and a space of 2 × 2 × 1.3 = 5.2, so
        // the next bar starts at x + 7.2.
        const double w = patron[i].digitValue() * unidad;
        if (i % 2 == 0) { // a bar
            destino.rectangulo(pos, y, w, alto, Qt::black);
            pos += w;
        } else {
            pos += w * 1.3;
        }
    }
    destino.tamanoLetra(16);
    destino.posicion(x, y * 1.2 + alto);
    destino.imprimir(texto);
    return true;
}

} // namespace AllCodes
