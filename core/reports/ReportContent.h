#pragma once

#include "ReportTemplate.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QDateTime;

// What a report says, before it is cut into pages: the template's statements
// run on their connection with the parameters bound, their rows shown as the
// report prints them (amounts, totals, groups, charts), and the layout filled
// with them into rich text.
namespace ReportContent {

// Told how far the reading has come, in percent; returning false stops it.
using Progress = std::function<bool(int percent)>;

// A reading stopped by its progress.
struct Stopped
{
};

// How the statements are read. With `firstRows`, each statement that sets no
// limit of its own reads that many rows at most: a first reading, for the
// first pages of a long listing. A statement that came back with as many
// rows may have more: after its rows the layout gets one row whose every
// value is `unread()`, and each total, count and group subtotal of its rows
// is `unread()` too, so that whatever a partial read cannot know yet is
// marked where the layout places it.
struct Reading
{
    int firstRows = 0; // 0: every row
    Progress progress;
    bool partial = false; // out: some statement may have more rows
};

// What stands for a value not read yet.
QString unread();

// The filled layout. `bodyWidth` is the width of the page body the charts are
// drawn to, in page units. Raises DbError when a statement fails, ReportError
// when the layout does not parse or names a column a query lacks, and Stopped
// when the reading's progress stopped it.
QString html(const ReportTemplate &t, const QVariantMap &parameters, const QDateTime &printedAt,
             double bodyWidth, Reading *reading = nullptr);

} // namespace ReportContent
