#pragma once

#include "FiscalSums.h"
#include "PrinterWords.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The virtual fiscal printer's document commands: they open a document in the
// memory ("open"), add to it, and close it into the day's documents. Each
// command is kept whole in the document, beside the lines it printed.
//   i<text>             header line (customer, tax number, …)
//   @<text>             comment line
//   <r><price:10><qty:8><description>   invoice item; r is the rate mark
//                       ' ' exempt, '!' general, '"' reduced, '#' additional;
//                       price with 2 decimals, quantity with 3
//   d<r><price:10><qty:8><description>   credit-note item; r is the rate
//                       digit 0-3, or the mark ' ' exempt, '!' general
//   3                   subtotal
//   1<nn>               payment in full with medium nn: closes the document
//   f<nn><amount:12>    closes the open credit note (medium nn, the amount
//                       sent kept beside the totals of its items)
//   7                   annuls the open document
// A "d" or "f" command whose fields are not digits of their widths fails
// with BadParameter; an item of the other kind than the open document, or
// "f" without a credit note open, with WrongState. An item whose sums, or
// the day's with it, would not count exactly fails with BadParameter.
namespace FiscalDocument {

// The status read "S1": the last document the printer closed, as
// <kind><number:8><total:12><customer>, kind "F" an invoice, "N" a credit
// note, "0" none yet (number and total zeros, no customer); the customer is
// the text of the document's header line "i02" after its code. It survives
// Z reports and restarts, so that a program that stopped can tell whether
// the printer holds the document it was sending. A memory of the older
// version, which kept no record of it, answers its last closed document: the
// day's last, or the last the last Z archived.
QString lastClosed(const QJsonObject &memory);

// Acts on a document command at `now`; UnknownCommand for any other text.
// `changed` tells whether the memory changed.
CommandOutcome act(QJsonObject &memory, bool &changed, const QString &command, const QDateTime &now,
                   FiscalSums::DayTotals &dayTotals);

} // namespace FiscalDocument
