#pragma once

#include "ReportTemplate.h"

#include <QString>
#include <QVariantMap>

class QDateTime;

// What a report says, before it is cut into pages: the template's statements
// run on their connection with the parameters bound, their rows shown as the
// report prints them (amounts, totals, groups, charts), and the layout filled
// with them into rich text.
namespace ReportContent {

// The filled layout. `bodyWidth` is the width of the page body the charts are
// drawn to, in page units. Raises DbError when a statement fails and
// ReportError when the layout does not parse or names a column a query lacks.
QString html(const ReportTemplate &t, const QVariantMap &parameters, const QDateTime &printedAt,
             double bodyWidth);

} // namespace ReportContent
