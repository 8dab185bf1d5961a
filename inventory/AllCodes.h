#pragma once

#include <QString>

class SuperficieDibujo;

// Barcodes: four encoders that turn a text into element widths (one digit
// per element, bars and spaces alternating from a bar) and the drawing of
// those widths on any surface. No widget and no database here.
namespace AllCodes {

// The widths of the last encoding, whoever asked for it.
const QString &BarPattern();

// Each replaces BarPattern and returns it. Characters a symbology cannot
// encode are left out.
QString EncodeCode39(const QString &texto);
QString EncodeCode128(const QString &texto); // code set B, with its check value
// An even number of digits, at most 20; anything else has no pattern (empty).
QString EncodeCode25(const QString &texto);
QString EncodeCodabar(const QString &texto); // start and stop always "A"

// Encodes the text with the symbology named "39", "128", "2/5" or "Codabar",
// draws the bars from (x, y), bars digit × unidad wide and alto high, spaces
// 1.3 times as wide, then prints the text in size 16 at (x, y × 1.2 + alto).
// "39" and "Codabar" upper-case the text, "2/5" puts a "0" in front of an odd
// number of characters (the value stays the same); the caller's text is
// changed so. False, and nothing drawn, when the text has no pattern.
bool DrawBarcode(const QString &simbologia, QString &texto, SuperficieDibujo &destino, int unidad,
                 double alto, double x, double y);

} // namespace AllCodes
