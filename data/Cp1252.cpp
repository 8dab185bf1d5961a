/*
 * Converts between Unicode text and single bytes. Both directions share the table `high`, whose
 * entry i belongs to byte 0x80 + i: encode() searches it through encodeOne(), and decode() indexes
 * it. Outside that range a byte equals its code point.
 */
#include "Cp1252.h"

#include <QList>
#include <QStringView>

namespace Cp1252 {

namespace {

// 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char32_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeOne(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // `c` is at least 0x80 here, so the zero entries cannot match.
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const QList<uint> codes = text.toUcs4(); // a lone surrogate comes out as U+FFFD
    for (uint c : codes)
        out.append(encodeOne(char32_t(c)));
    return out;
}

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the table range.
        const auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0)
            c = high[b - 0x80] ? high[b - 0x80] : U'?';
        // Table values all fit 16 bits, so one QChar holds each.
        out.append(QChar(char16_t(c)));
    }
    return out;
}

} // namespace Cp1252
