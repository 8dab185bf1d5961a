#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Numbers, amounts and dates as the clinic's people type and read them:
// decimal comma, "." as thousands separator in shown amounts, two decimals.
// No window parses or formats numbers on its own.
namespace Conversiones {

// The currency sign that the currency format writes before an amount.
inline const QString simboloMoneda = QStringLiteral("Bs.");

// A whole text read as a number: "0,5" → 0.5, "12,5" → 12.5,
// "1.234,56" → 1234.56, "Bs. 1.234,56" → 1234.56, "12.5" and "1.50" → 12.5
// and 1.5 (a typed point not followed by three digits counts as a comma),
// "1.234.567" → 1234567. Empty or non-numeric text has no number, and
// neither has a text with a point that puntoDudoso finds.
//
// The one rule of numero and of the readings built on it (numeroInicial,
// cantidadEscrita, every number box): the comma is the decimal mark; points
// beside a comma or in two or more groups of three group the thousands; a
// point followed by anything but three digits is a decimal point; a single
// point after one to three digits, followed by exactly three digits and no
// comma ("1.500", "0.500"; not "1234.500") may be either, and is read as
// neither.
std::optional<double> numero(const QString &text);

// Whether the text, read as numero reads it, is a number but for a single
// point followed by exactly three digits and no comma ("1.500", "Bs. -0.500").
bool puntoDudoso(const QString &text);
// What the clerk is told of a number refused: how to write it when its point
// is the doubtful one, the window's own message otherwise.
QString motivoNumero(const QString &text, const QString &mensaje);

// The number at the start of a text, 0 when it does not begin with one:
// " 12,5 kg" → 12.5, "3a" → 3, "abc" → 0, "-2" → -2; "1.500 kg" → 0 (the
// doubtful point, as numero).
double numeroInicial(const QString &text);

// numeroInicial, with no number when the text does not begin with one:
// "0" → 0, "abc" and "" → none.
std::optional<double> numeroInicialSiHay(const QString &text);

// A quantity typed into a registry box (a weight, a percentage): the number
// the text begins with, read as numeroInicial reads it, a unit or word after
// it allowed ("5,2 kg" → 5.2); an empty text is 0. None, so that the window
// refuses it, for a text that begins with no number, a negative number, a
// number with more digits after it ("-1e308", "5 kg 3") or one above `maximo`.
std::optional<double> cantidadEscrita(const QString &text, double maximo);

// The whole number at the start of a text ("12,7" → 12), 0 when none.
qint64 enteroInicial(const QString &text);

// The number of a document (invoice, pending invoice, credit note, counter)
// as a person types it: digits alone, blanks at either end allowed, from 1
// to 2,147,483,647 (the number columns are INT). "00123" → 123; "5abc",
// "-3", "0", "12,5", "" and 4294967419 have none.
std::optional<int> numeroDocumento(const QString &text);

// The number at the start of a text as the clinical record reads its boxes:
// blanks before it skipped, an optional sign, digits with at most one decimal
// separator ("." or ","); reading stops at the first character that cannot
// continue the number; 0 without a number. "7.5" and "7,5" → 7.5,
// "12 mg" → 12, "1.234,5" → 1.234 (no thousands groups here).
double numeroAlInicio(const QString &text);

// A whole text as one number with a decimal comma (blanks at either end
// allowed): "4,5" → 4.5, "12" → 12; "12 kg", "4.5" and "" have none.
std::optional<double> decimalComa(const QString &text);

// The weight of a consultation: every "." read as ","; a text that begins
// with a positive number must be a number as a whole ("4.5" → 4.5,
// "12 kg" has none); otherwise the leading number without its decimals
// ("" → 0, "abc" → 0, "-2,5" → -2).
std::optional<double> pesoConsulta(const QString &text);

// The number looked for by a lookup by number: blanks, tabs and line feeds
// anywhere are skipped; an optional sign, digits, a decimal point ("." or
// ",") and an exponent (E or D); "&H" and "&O" begin a hexadecimal or octal
// number; reading stops at the first other character; 0 without a number.
// " 1 2" → 12, "1.2E1" → 12, "&HC" → 12, "2,5" → 2.5. None for a number
// beyond what a double holds ("9E999").
std::optional<double> numeroBuscado(const QString &text);

// Rounding half to even, to the given number of decimals.
double redondeoPar(double value, int decimals = 0);
int enteroPar(double value); // CInt: nearest integer, halves to even

// Currency format: "Bs. 1.234,56", "Bs. -5,50".
QString moneda(double value);
// Fixed format: at least one integer digit, two decimals, no groups: "1234,50".
QString fijo(double value);
// General number: decimal comma, no groups, no trailing zeros: "12,5", "3".
QString general(double value);
// A number as a statement's text wants it: decimal point, no groups: "12.5".
QString textoSql(double value);

// Dates.
QString fechaSql(const QDate &d);     // 'YYYY-MM-DD' for statements
QString fechaStaging(const QDate &d); // "DD-MM-YYYY" for staging tables
QString fechaBarras(const QDate &d);  // "DD/MM/YYYY"
// Reads any of the three forms above; an invalid date when none fits.
QDate leerFecha(const QString &text);

} // namespace Conversiones
