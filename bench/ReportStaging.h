#pragma once

#include <QDate>
#include <QString>

#include <functional>

// How the benchmark opens each report viewer window as the clerk meets it:
// its staging table filled by the program's own code for it (the window that
// prints it, driven as a person does, or the module that window calls) and
// the viewer shown, timed together from the click to the shown page; its
// parameters passed as the window that shows it passes them.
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
    QString how;                           // after the window's name on the bench's line
    std::function<void()> set;             // untimed, once: what the runs look up beforehand
    std::function<void()> prepare = [] {}; // untimed, before each run: the printing window ready
    std::function<void()> open;            // timed: the staging and the viewer shown
    std::function<void()> after;           // untimed, after each run: the windows closed
};
// For a viewer window of the program's list; a window that is not a report
// viewer gets a plain opening.
Opening opening(const QString &window, const Period &p);

} // namespace ReportStaging
