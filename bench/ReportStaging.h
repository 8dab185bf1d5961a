#pragma once

#include <QDate>
#include <QString>

#include <functional>

// How the benchmark opens each report viewer window: its staging table
// filled first by the program's own code for it (the window that prints it,
// driven as a person does, or the module that window calls), its parameters
// passed as the window that shows it passes them, then the viewer opened by
// itself. The staging is made once, untimed, before the first run: opening
// the viewer leaves it as it was.
namespace ReportStaging {

// The generated history's dates the stagings read.
struct Period
{
    QDate day;   // the last day with invoices
    QDate month; // the first day of its month
};
Period period();

struct Opening
{
    QString how;               // after the window's name on the bench's line
    std::function<void()> set; // the staging, untimed, once; empty: nothing to stage
    std::function<void()> open;
};
// For a viewer window of the program's list; a window that is not a report
// viewer gets a plain opening.
Opening opening(const QString &window, const Period &p);

} // namespace ReportStaging
